// The result page: play time, points and ranks, what it writes (and when it
// writes nothing), its sounds and where its keys lead.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Scene/cub_result.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;

// Drives the result page by hand. A test sets what the director's fields need, calls Finish to run
// Init, steps Update with Frames, then releases keys or calls Draw. The outcome is read from the
// page's fields, the director's state, the sound volumes and the call log.
class ResultTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir_->WriteFile("senario/Senario90000.sen", "");
    // DrewText and the picture checks read this log, so without it they would find no calls.
    kit::test::EnableCallLog(true);
  }
  CubResult_CL& result() { return root().Director.Result; }
  CubGameDirector_CL& director() { return root().Director; }

  // A finished mission: kills of other units make the total (75 points each).
  void Finish(std::int32_t mission, std::uint8_t cleared, std::int32_t other_kills,
              std::int32_t play_time = 900, std::int32_t penalty = 0) {
    // Only these five inputs are set here. Other kill counts, the clear bonus and the time limit
    // keep what the test gave the director, so they must be set before Finish.
    director().MissionNumber = static_cast<std::uint8_t>(mission);
    director().MissionCleared = cleared;
    director().OtherKills = other_kills;
    director().PlayTime = play_time;
    director().DamagePenalty = penalty;
    // Init works out the time, points and records at once; several tests read them without a
    // single Update.
    result().Init(&root());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) result().Update();
  }
  bool Played(int id) {
    // A volume of 255 marks the sound as played. Reading clears the mark, so a second question
    // about the same sound answers false until it plays again.
    const bool on = root().SoundManager.LastVolumes[id] == 255;
    root().SoundManager.LastVolumes[id] = 0;
    return on;
  }
  bool DrewText(const std::string& text) {
    // The log keeps earlier calls too, so callers clear it just before Draw. The text may stand
    // anywhere in the arguments.
    for (const auto& e : kit::test::CallLog())
      if ((e.name == "DrawStringToHandle" || e.name == "DrawString") &&
          e.args.find(text) != std::string::npos)
        return true;
    return false;
  }
};

// The cases fit 15 frames to a second: 1000 frames are 66 seconds and 10 frames over. Each frame
// left over counts 6.6 hundredths, cut down: 10 give 66 and 14 give 92. 89985 is exactly 99:59:00;
// one more frame shows the ceiling, and 0 frames count as no time.
TEST_F(ResultTest, PlayTimeAsShown) {
  const struct {
    std::int32_t frames;
    const char* shown;
  } cases[] = {{0, "--:--:--"}, {1000, "01:06:66"}, {89985, "99:59:00"}, {89986, "99:59:99"},
               {14, "00:00:92"}};
  for (const auto& c : cases) {
    Finish(1, 0, 0, c.frames);
    char text[16];
    if (result().TimeValid)
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", result().Minutes, result().Seconds,
                    result().Hundredths);
    else
      std::snprintf(text, sizeof text, "--:--:--");
    EXPECT_STREQ(text, c.shown) << c.frames;
  }
}

TEST_F(ResultTest, ScoreTimeAndDamageRanks) {
  // Set directly, without Init, because the rank functions depend on it. Rank 0 is the best and 6
  // the worst; the pairs 10000/9999 and 975/976 sit on either side of a limit.
  result().Cleared = 1;
  EXPECT_EQ(result().GetScoreRank(10000, 1), 0);
  EXPECT_EQ(result().GetScoreRank(9999, 1), 1);
  EXPECT_EQ(result().GetScoreRank(6999, 1), 3);
  EXPECT_EQ(result().GetTimeRank(975, 1), 0);
  EXPECT_EQ(result().GetTimeRank(976, 1), 1);
  EXPECT_EQ(result().GetTimeRank(1576, 1), 3);
  // Survival stages: any total ranks, longer is better.
  EXPECT_EQ(result().GetScoreRank(50000, 14), 0);
  EXPECT_EQ(result().GetScoreRank(15000, 14), 4);
  EXPECT_EQ(result().GetTimeRank(21600, 12), 0);
  EXPECT_EQ(result().GetTimeRank(4499, 13), 6);
  // Mission numbers 0 and 15 get the worst rank whatever the score.
  EXPECT_EQ(result().GetScoreRank(99999, 0), 6);
  EXPECT_EQ(result().GetScoreRank(99999, 15), 6);
  result().Cleared = 0;
  EXPECT_EQ(result().GetScoreRank(3000, 1), 4);
  EXPECT_EQ(result().GetScoreRank(1499, 1), 6);
  EXPECT_EQ(result().GetTimeRank(10, 1), 6);

  // Damage as a percentage of an amount that depends on the kind: 450 is half for kind 1, while
  // 1500 is full for kind 0. A single point for kind 0 already shows 1, not 0, and kind 6 gives 0.
  const struct {
    std::uint32_t damage;
    std::int32_t kind, rate;
  } rates[] = {{0, 0, 0}, {1, 0, 1}, {1500, 0, 100}, {450, 1, 50}, {600, 2, 100},
               {300, 3, 50}, {750, 5, 50}, {10, 6, 0}};
  for (const auto& r : rates)
    EXPECT_EQ(CubResult_CL::GetDamageRate(r.damage, r.kind), r.rate) << r.damage << "/" << r.kind;
}

TEST_F(ResultTest, RankSoundAtFrameFifteen) {
  const struct {
    std::int32_t kills;  // mission 1 cleared: 134 kills make 10,050 points (rank 0)
    int sound;
  } cases[] = {{134, 72}, {120, 72}, {94, 73}, {0, 74}};
  for (const auto& c : cases) {
    Finish(1, 1, c.kills);
    Frames(14);
    // All three must be silent for this to pass. The check after frame 15 clears the mark it
    // finds, so the next case starts silent.
    EXPECT_FALSE(Played(72) || Played(73) || Played(74)) << c.kills;
    Frames(1);
    EXPECT_TRUE(Played(c.sound)) << c.kills;
  }
}

TEST_F(ResultTest, PointsAndTotal) {
  director().WalkingMachineKills = 2;
  director().AircraftKills = 1;
  director().FriendlyAliveCount = 3;
  director().TimeLimit = 1000;
  director().SetClearBonus(5000);
  Finish(2, 1, 4, 400, 250);
  EXPECT_EQ(result().BattlePoints, 600 + 600 + 300);
  EXPECT_EQ(result().DamagePenalty, -250);
  // 1000 - 400 frames left give 600, the bonus 5000, and three surviving friends 300 each. The
  // penalty is kept negative, so the total is 1500 + 6500 - 250 = 7750.
  EXPECT_EQ(result().SpecialPoints, 600 + 5000 + 900);
  EXPECT_EQ(result().TotalPoints, 1500 + 6500 - 250);
  // A large penalty without a bonus shows and records 0.
  director().SetClearBonus(0);
  // Finish does not reset these counts, so the kills above would otherwise be scored again.
  director().WalkingMachineKills = 0;
  director().AircraftKills = 0;
  Finish(2, 0, 1, 400, 100000);
  EXPECT_EQ(result().TotalPoints, 0);
  EXPECT_EQ(result().NewRecord, 0);
}

TEST_F(ResultTest, SurvivalCountsAsClearedButMarksOnlyFromSixThousand) {
  const struct {
    std::int32_t penalty;
    bool marked;
  } cases[] = {{1, false}, {0, true}};
  // The unmarked case goes first, since a mark left by the other would hide a wrong one. Mission
  // 12 is bit 11 of the mask, 0x800; 80 kills make 6000, and a penalty of 1 leaves 5999.
  for (const auto& c : cases) {
    std::filesystem::remove("save.dat");
    Finish(12, 0, 80, 5000, c.penalty);  // 6,000 less the penalty
    EXPECT_EQ(result().Cleared, 1);
    EXPECT_EQ(director().MissionCleared, 1);
    EXPECT_EQ((director().SelectMission.ClearedMask & 0x800) != 0, c.marked) << c.penalty;
  }
}

TEST_F(ResultTest, SavingOffAndPlaybackWriteNothing) {
  for (int mode : {0, 1}) {
    if (mode == 0) director().HiddenFlags[9] = 1;
    if (mode == 1) {
      director().HiddenFlags[9] = 0;
      root().ReplayPlayback = 1;
    }
    director().SetClearBonus(3000);
    // 200 kills make 15,000 points before the bonus, so a low score is not why nothing is
    // recorded.
    Finish(1, 1, 200);
    for (const char* f : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat"})
      EXPECT_FALSE(std::filesystem::exists(f)) << mode << " " << f;
    EXPECT_EQ(result().RecordRank, 255);
    // Keys are ignored before frame 20; a shorter wait would let the silent save key below pass
    // for the wrong reason.
    Frames(20);
    kit::test::ClearCallLog();
    result().Draw();
    EXPECT_FALSE(DrewText("to save replay data.")) << mode;
    // The save key does nothing either.
    result().OnKeysReleased(Bits::FlirToggle);
    EXPECT_FALSE(Played(22) || Played(26)) << mode;
  }
}

TEST_F(ResultTest, ReplaySaveThatFailsKeepsThePrompt) {
  root().Replay.StartRecording();  // the mission was recorded
  // A plain file under the folder's name keeps the folder from being created, so the save fails.
  std::ofstream("replay") << "a file where the replay folder belongs";
  Finish(1, 0, 10);
  Frames(19);
  result().OnKeysReleased(Bits::FlirToggle);
  EXPECT_FALSE(Played(26));  // keys wait for frame 20
  Frames(1);
  kit::test::ClearCallLog();
  result().Draw();
  EXPECT_TRUE(DrewText("to save replay data."));
  result().OnKeysReleased(Bits::FlirToggle);
  EXPECT_TRUE(Played(26));
  // Sound 26 answers the failed save, and the flag stays 0. The score, 10 x 75 = 750, is already
  // in the replay header by then.
  EXPECT_EQ(result().ReplaySaved, 0);
  EXPECT_EQ(root().Replay.HeaderScore, 750u);
}

TEST_F(ResultTest, PendingUnlocksTakeTwoDecides) {
  Finish(1, 0, 0);
  Frames(20);
  // A new record or emblem would lead to the score records instead, so both are cleared after
  // Init.
  result().NewRecord = 0;
  root().NewEmblemFlag = 0;
  director().NewUnlocks = 0x101;
  result().OnKeysReleased(Bits::Decide);
  EXPECT_EQ(director().GetState(), CubSceneState::Title);  // the fixture's start
  // The first key moves the pending bits into the notice and leaves the scene alone; the second
  // key, here Cancel, leaves the page.
  EXPECT_EQ(result().UnlockNotice, 0x101u);
  EXPECT_EQ(director().NewUnlocks, 0u);
  EXPECT_TRUE(Played(22));
  kit::test::ClearCallLog();
  result().Draw();
  EXPECT_TRUE(DrewText("SPECIAL OPTION"));
  result().OnKeysReleased(Bits::Cancel);
  EXPECT_EQ(director().GetState(), CubSceneState::MissionSelect);
}

TEST_F(ResultTest, WhereDecideLeads) {
  const struct {
    const char* name;
    std::uint8_t playback, record, emblem, cleared;
    std::int32_t mission, state;
  } cases[] = {
      {"playback", 1, 1, 1, 1, 11, CubSceneState::Replay},
      {"new record", 0, 1, 0, 0, 3, CubSceneState::ScoreRecords},
      {"new emblem", 0, 0, 1, 1, 11, CubSceneState::ScoreRecords},
      {"mission 11 cleared, nothing new", 0, 0, 0, 1, 11, CubSceneState::Ending},
      {"mission 11 failed", 0, 0, 0, 0, 11, CubSceneState::MissionSelect},
      {"mission 4 cleared", 0, 0, 0, 1, 4, CubSceneState::MissionSelect},
  };
  // Playback outranks everything, then a record or emblem, then the ending for a cleared mission
  // 11. The flags are set after Finish so that Init's own findings do not decide the case.
  for (const auto& c : cases) {
    director().SetState(CubSceneState::Title);
    Finish(c.mission, c.cleared, 0);
    Frames(20);
    root().ReplayPlayback = c.playback;
    result().NewRecord = c.record;
    root().NewEmblemFlag = c.emblem;
    director().NewUnlocks = 0;
    result().OnKeysReleased(Bits::Decide);
    EXPECT_EQ(director().GetState(), c.state) << c.name;
    root().ReplayPlayback = 0;
  }
  EXPECT_EQ(director().Score.Page, 0);
}

TEST_F(ResultTest, NewEmblemsInTheirPlaces) {
  director().HiddenFlags[9] = 1;  // no awards of its own: the marks below are the test's
  Finish(1, 1, 0);
  Frames(15);
  CubEmblemRecord* block = root().EmblemTable[0];
  for (int i : {7, 12, 13, 20, 21, 30, 36, 40}) block[i].newFlag = 1;
  kit::test::ClearCallLog();
  result().Draw();
  std::vector<std::string> places;
  for (const auto& e : kit::test::CallLog()) {
    if (e.name != "DrawGraph") continue;
    std::istringstream in(e.args);
    int x = 0, y = 0;
    in >> x >> y;
    // Drops the background, drawn at 0,0. The rest stay in drawing order, which the comparison
    // below also checks.
    if (x || y) places.push_back(std::to_string(x) + "," + std::to_string(y));
  }
  // The badge, then the sortie award four pixels on; the mission's own from
  // 309, five to a row.
  EXPECT_EQ(places, (std::vector<std::string>{"426,28", "306,68", "389,68", "309,116", "389,116",
                                              "469,116", "549,116", "309,141"}));
  // Mission 0 shows none of them.
  director().MissionNumber = 0;
  // Changed without Finish, so the marks are still set and only the mission number can hide them.
  result().Mission = 0;
  kit::test::ClearCallLog();
  result().Draw();
  int pictures = 0;
  for (const auto& e : kit::test::CallLog()) pictures += e.name == "DrawGraph";
  EXPECT_EQ(pictures, 1);  // the background
}

TEST_F(ResultTest, ContinuousPlaybackNeverStaysStuck) {
  for (std::int32_t mode : {0, 1, 2, 7}) {
    director().SetState(CubSceneState::Title);
    root().ReplayPlayback = 1;
    Finish(1, 0, 0);
    // Set after Init, so the single Update below must both clear it and go back to the replay
    // list, for each list mode including 7.
    root().Replay.ContinuousPlayback = 1;
    root().Replay.ListMode = mode;
    result().Update();
    EXPECT_EQ(root().Replay.ContinuousPlayback, 0) << mode;
    EXPECT_EQ(director().GetState(), CubSceneState::Replay) << mode;
    root().ReplayPlayback = 0;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
