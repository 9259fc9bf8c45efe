// The emblem awards of a result: star medals, the counts-as-cleared rules,
// the CCV's exclusions, the kill thresholds, replays and service awards.
#include <gtest/gtest.h>

#include "Control/Scene/cub_result.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class EmblemAwardsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (auto& kind : root().EmblemTable)
      for (CubEmblemRecord& r : kind) r = CubEmblemRecord{};
    director().MissionNumber = 2;
    director().MachineKind = 0;
    director().SetClearBonus(1000);
    // A clean mission: every "did something wrong" flag stays 0.
    for (std::uint8_t& s : director().MedalStats) s = 0;
    director().PlayTime = 1000;
    director().TurretTurnFrames = 0;
    director().JumpFrames = 0;
    director().EnemyAliveCount = 1;
  }
  CubGameDirector_CL& director() { return root().Director; }
  CubEmblemRecord& Rec(int kind, int mission, int record) {
    return root().EmblemTable[kind][(mission - 1) * 44 + record];
  }
  void Update(std::uint32_t total = 0, int score_rank = 6, int time_rank = 6) {
    for (auto& kind : root().EmblemTable)
      for (CubEmblemRecord& r : kind) r.newFlag = 0;
    director().Result.Root = &root();
    director().Result.UpdateEmblems(total, score_rank, time_rank);
  }
};

TEST_F(EmblemAwardsTest, TheTenthSRankGivesTheStarMedal) {
  for (int i = 0; i < 9; ++i) Update(0, 0);
  EXPECT_EQ(Rec(0, 2, 4).count, 9);
  EXPECT_EQ(Rec(0, 2, 0).count, 0);
  EXPECT_EQ(Rec(0, 2, 0).newFlag, 0);
  Update(0, 0);
  EXPECT_EQ(Rec(0, 2, 4).count, 10);
  EXPECT_EQ(Rec(0, 2, 0).count, 1);
  EXPECT_EQ(Rec(0, 2, 0).newFlag, 1);
  // Star counts always follow the plain ones.
  Rec(0, 2, 7).count = 25;
  Update(0, 3);
  EXPECT_EQ(Rec(0, 2, 3).count, 2);
}

TEST_F(EmblemAwardsTest, CcvNeverEarnsTheWeaponAndManoeuvreEmblems) {
  std::uint8_t* s = director().MedalStats;
  for (int i : {CubMedalStat::TopAttackKills, CubMedalStat::CloseRangeKills,
                CubMedalStat::BeyondVisualKills, CubMedalStat::LongRangeKills,
                CubMedalStat::UndetectedKills})
    s[i] = 10;
  s[CubMedalStat::GlidingMachineKills] = 1;
  director().TurretTurnFrames = 1000;
  for (int kind : {0, 3}) {
    director().MachineKind = static_cast<std::uint8_t>(kind);
    Update();
    for (int record : {12, 13, 14, 21, 22, 23, 24, 27, 32, 34}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " record " << record);
      EXPECT_EQ(Rec(kind, 2, record).count, kind == 3 ? 0 : 1);
    }
    EXPECT_EQ(Rec(kind, 2, 15).count, 1);  // the rest go to the CCV as well
  }
}

TEST_F(EmblemAwardsTest, NotClearedEarnsNoConductEmblems) {
  director().SetClearBonus(0);
  Update(0, 4, 4);
  for (int record = 0; record < 36; ++record) EXPECT_EQ(Rec(0, 2, record).count, 0) << record;
  // A survival stage counts as cleared without a bonus.
  director().MissionNumber = 12;
  Update();
  EXPECT_EQ(Rec(0, 12, 25).count, 1);
}

TEST_F(EmblemAwardsTest, AirKillThresholdHasItsOwnAh64dColumn) {
  director().MachineKind = 2;
  director().MedalStats[CubMedalStat::AirKillsOfPlayer] = 4;
  Update();
  EXPECT_EQ(Rec(2, 2, 20).count, 0);
  director().MedalStats[CubMedalStat::AirKillsOfPlayer] = 5;
  Update();
  EXPECT_EQ(Rec(2, 2, 20).count, 1);
  EXPECT_EQ(Rec(2, 2, 20).value, 5);
  // The Type-12 needs 2 in the same mission.
  director().MachineKind = 0;
  director().MedalStats[CubMedalStat::AirKillsOfPlayer] = 2;
  Update();
  EXPECT_EQ(Rec(0, 2, 20).count, 1);
}

TEST_F(EmblemAwardsTest, TurretTimeThresholdIsThirtyPercent) {
  director().TurretTurnFrames = 299;
  Update();
  EXPECT_EQ(Rec(0, 2, 32).count, 0);
  director().TurretTurnFrames = 300;
  Update();
  EXPECT_EQ(Rec(0, 2, 32).count, 1);
}

TEST_F(EmblemAwardsTest, AReplayMarksButCountsNothing) {
  root().ReplayPlayback = 1;
  root().Replay.HeaderScore = 99990;
  root().Replay.HeaderCounter = 9;
  director().MedalStats[CubMedalStat::DlsOrderedKills] = 6;
  Update(20, 0, 0);
  for (int record : {4, 8, 25, 26, 15}) {
    EXPECT_EQ(Rec(0, 2, record).newFlag, 1) << record;
    EXPECT_EQ(Rec(0, 2, record).count, 0) << record;
    EXPECT_EQ(Rec(0, 2, record).value, 0) << record;
  }
  EXPECT_EQ(Rec(0, 1, 36).newFlag, 1);  // 99,990 + 20 passes 100,000
  EXPECT_EQ(Rec(0, 1, 36).value, 0);
  EXPECT_EQ(Rec(0, 1, 40).newFlag, 1);  // the tenth sortie
  EXPECT_EQ(Rec(0, 1, 39).newFlag, 0);
  EXPECT_EQ(Rec(0, 1, 40).value, 0);
  EXPECT_EQ(root().NewEmblemFlag, 1);
}

TEST_F(EmblemAwardsTest, ServiceAwardsRunAcrossKindsAndSorties) {
  director().MachineKind = 4;
  Update(60000);
  EXPECT_EQ(Rec(4, 1, 39).count, 1);  // first sortie of the V19E1
  EXPECT_EQ(Rec(4, 1, 39).value, 1);
  EXPECT_EQ(Rec(0, 1, 39).count, 0);
  director().MachineKind = 1;
  Update(50000);
  // The score sum lives once, in kind 0's mission-1 block.
  EXPECT_EQ(Rec(0, 1, 36).value, 110000);
  EXPECT_EQ(Rec(0, 1, 36).count, 1);
  EXPECT_EQ(Rec(0, 1, 37).value, 110000);
  EXPECT_EQ(Rec(0, 1, 37).count, 0);
  EXPECT_EQ(Rec(1, 1, 36).value, 0);
  for (int i = 2; i <= 10; ++i) Update();
  EXPECT_EQ(Rec(1, 1, 40).count, 1);  // the tenth sortie of the JagdPanther
  EXPECT_EQ(Rec(1, 1, 41).value, 10);
}

TEST_F(EmblemAwardsTest, NewEmblemFlagCoversMarksOfEveryMission) {
  // Mission 2's marks alone raise the flag, not only mission 1's block.
  Rec(0, 1, 39).value = 5;  // no sortie award this time
  for (int i = 40; i < 44; ++i) Rec(0, 1, i).value = 5;
  Update(0, 0);
  EXPECT_EQ(Rec(0, 2, 4).newFlag, 1);
  EXPECT_EQ(root().NewEmblemFlag, 1);
}

TEST_F(EmblemAwardsTest, MissionZeroAndSavingOffAwardNothing) {
  director().MissionNumber = 0;
  Update(1000000, 0, 0);
  director().MissionNumber = 2;
  director().HiddenFlags[9] = 1;
  Update(1000000, 0, 0);
  for (auto& kind : root().EmblemTable)
    for (CubEmblemRecord& r : kind) ASSERT_EQ(r.count, 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
