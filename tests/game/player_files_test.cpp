// The player's files: save masks, emblem table and score records, their
// bytes on disk, damaged files set aside, and writes that fail halfway.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_player_file.h"
#include "Control/Scene/cub_select_mission.h"
#include "Control/Scene/cub_score.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class PlayerFilesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    fs::remove("save.dat");
    fs::remove("emblem.dat");
    fs::remove("error_v300.log");
    score().Init(&root());
  }
  void TearDown() override {
    CubPlayerFile_CL::FailWritesAfter(-1);
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  CubSelectMission_CL& select() { return root().Director.SelectMission; }
  CubScore_CL& score() { return root().Director.Score; }
  std::string Log() { return ReadFile("error_v300.log"); }
};

TEST_F(PlayerFilesTest, MarkingMissionsClearedWritesBothMasksAndComplements) {
  select().MarkMissionCleared(1);
  EXPECT_EQ(ReadFile("save.dat"), Bytes({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 1, 0xFF,
                                         0xFF, 0xFF, 0xFE}));
  select().MarkMissionCleared(2);
  select().MarkMissionCleared(3);
  const std::string pair = Bytes({0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xF8});
  EXPECT_EQ(ReadFile("save.dat"), pair + pair);

  // After a taken-over replay only the first mask learns the mission.
  root().Replay.TakenOver = 1;
  select().MarkMissionCleared(4);
  select().ReadSaveFile();
  EXPECT_EQ(select().ClearedMask, 0xFu);
  EXPECT_EQ(select().SecondMask, 7u);
}

TEST_F(PlayerFilesTest, SaveFileReadingTakesOnlyPairsWithoutCommonBits) {
  struct Case {
    std::string bytes;
    std::uint32_t cleared, second;
    bool set_aside;
  };
  const std::vector<Case> cases = {
      {Bytes({0, 0, 0, 7, 0, 0, 0, 0}), 7, 0, false},  // an older 8-byte file
      {Bytes({0, 0, 0, 7, 0, 0, 0, 7}), 0, 0, true},
      {Bytes({0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}), 7, 0x100, false},
      {Bytes({0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}), 7, 0, true},
      {Bytes({0, 0, 0, 7, 0, 0, 0}), 0, 0, true},                          // cut
      {Bytes({0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 9}), 7, 0x100, true},  // long
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    fs::remove("save.dat.bad");
    WriteFile("save.dat", c.bytes);
    select().ReadSaveFile();
    EXPECT_EQ(select().ClearedMask, c.cleared);
    EXPECT_EQ(select().SecondMask, c.second);
    EXPECT_EQ(fs::exists("save.dat.bad"), c.set_aside);
    EXPECT_EQ(fs::exists("save.dat"), !c.set_aside);
    if (c.set_aside) {
      EXPECT_EQ(ReadFile("save.dat.bad"), c.bytes);
    }
  }
  EXPECT_NE(Log().find("./save.dat: "), std::string::npos);
}

TEST_F(PlayerFilesTest, SetAsideNeverOverwritesAnEarlierBadFile) {
  WriteFile("save.dat.bad", "first");
  WriteFile("save.dat", Bytes({0, 0, 0, 7, 0, 0, 0, 7}));
  select().ReadSaveFile();
  EXPECT_EQ(ReadFile("save.dat.bad"), "first");
  EXPECT_EQ(ReadFile("save.dat.bad2"), Bytes({0, 0, 0, 7, 0, 0, 0, 7}));
}

TEST_F(PlayerFilesTest, MissionOverFourteenStopsWithoutTouchingTheFile) {
  WriteFile("save.dat", Bytes({0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0xFA}));
  select().ReadSaveFile();
  EXPECT_THROW(select().MarkMissionCleared(15), CubProcessEnded);
  EXPECT_EQ(ReadFile("save.dat"), Bytes({0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0xFA}));
  const std::string log = Log();
  EXPECT_NE(log.find(", 15, 5, 5, 0\n"), std::string::npos) << log;

  EXPECT_THROW(score().InsertRecord(15, 0, 0, 0, 100, 0), CubProcessEnded);
  EXPECT_NE(Log().find(", 15\n"), std::string::npos);
}

TEST_F(PlayerFilesTest, SavingOffWritesNothing) {
  root().Director.HiddenFlags[9] = 1;
  select().ClearedMask = 3;
  select().WriteSaveFile();
  select().MarkMissionCleared(1);
  select().WriteEmblemFile();
  EXPECT_FALSE(score().InsertRecord(3, 1, 2, 3, 100, 1));
  EXPECT_FALSE(fs::exists("save.dat"));
  EXPECT_FALSE(fs::exists("emblem.dat"));
  EXPECT_FALSE(fs::exists("score.dat"));
}

TEST_F(PlayerFilesTest, EmblemFileIsWrittenWholeAndReadUpToItsLastWholeEntry) {
  // Kind 2, mission 1, record 39: entry (2 x 14 + 0) x 44 + 39 = 1271, byte 7626.
  root().EmblemTable[2][39].count = 1;
  root().EmblemTable[2][39].value = 1;
  root().EmblemTable[0][0].count = 3;
  select().WriteEmblemFile();
  const std::string bytes = ReadFile("emblem.dat");
  ASSERT_EQ(bytes.size(), 22176u);
  EXPECT_EQ(bytes.substr(7626, 6), Bytes({0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(bytes.substr(0, 6), Bytes({0, 3, 0, 0, 0, 0}));

  // Cut inside the entry at 7626: the entries before it stay, it does not.
  WriteFile("emblem.dat", bytes.substr(0, 7630));
  root().NewEmblemFlag = 1;
  select().ReadEmblemFile();
  EXPECT_EQ(root().EmblemTable[0][0].count, 3);
  EXPECT_EQ(root().EmblemTable[2][39].count, 0);
  EXPECT_EQ(root().NewEmblemFlag, 0);
  EXPECT_EQ(ReadFile("emblem.dat.bad"), bytes.substr(0, 7630));

  // An oversized file gives its 3,696 entries and is set aside too.
  WriteFile("emblem.dat", bytes + "xx");
  select().ReadEmblemFile();
  EXPECT_EQ(root().EmblemTable[2][39].count, 1);
  EXPECT_TRUE(fs::exists("emblem.dat.bad2"));
}

TEST_F(PlayerFilesTest, AWriteFailingHalfwayLeavesTheOldFile) {
  select().ClearedMask = 1;
  select().WriteSaveFile();
  const std::string before = ReadFile("save.dat");
  CubPlayerFile_CL::FailWritesAfter(6);
  select().ClearedMask = 3;
  select().WriteSaveFile();
  EXPECT_EQ(ReadFile("save.dat"), before);
  EXPECT_FALSE(fs::exists("save.dat.tmp"));
  EXPECT_NE(Log().find("./save.dat"), std::string::npos);

  select().WriteEmblemFile();
  EXPECT_FALSE(fs::exists("emblem.dat"));
  EXPECT_FALSE(fs::exists("emblem.dat.tmp"));
}

// --- score records ---

std::vector<std::pair<int, int>> Missions(const CubScore_CL& s) {
  std::vector<std::pair<int, int>> out;
  for (const CubScoreRecord* r = s.Head; r; r = r->next) out.push_back({r->mission, r->score});
  return out;
}

TEST_F(PlayerFilesTest, ScoreRecordLineAndRanks) {
  ASSERT_TRUE(score().InsertRecord(3, 1, 23, 45, 12345, 17));
  EXPECT_EQ(ReadFile("score.dat"), "0300001234500017012345\n");
  EXPECT_EQ(score().NewRank, 1);
  // An equal score ranks above the older one.
  ASSERT_TRUE(score().InsertRecord(3, 2, 0, 0, 12345, 1));
  EXPECT_EQ(score().NewRank, 1);
  EXPECT_EQ(score().Head->minutes, 2);
  EXPECT_EQ(score().Head->next->minutes, 1);
  EXPECT_FALSE(score().InsertRecord(3, 0, 0, 0, 0, 0));  // no points, no record
}

TEST_F(PlayerFilesTest, ThirtyRecordsPerMission) {
  for (int i = 1; i <= 30; ++i) ASSERT_TRUE(score().InsertRecord(2, 0, 0, 0, 100 * i, 0));
  ASSERT_TRUE(score().InsertRecord(5, 0, 0, 0, 1, 0));
  // Below 30 better ones: refused, nothing changes.
  const auto before = Missions(score());
  EXPECT_FALSE(score().InsertRecord(2, 0, 0, 0, 50, 0));
  EXPECT_EQ(Missions(score()), before);
  // The 31st better record drops the lowest of its mission only.
  ASSERT_TRUE(score().InsertRecord(2, 0, 0, 0, 150, 0));
  EXPECT_EQ(score().NewRank, 30);
  const auto after = Missions(score());
  ASSERT_EQ(after.size(), 31u);
  EXPECT_EQ(after[28], std::make_pair(2, 200));
  EXPECT_EQ(after[29], std::make_pair(2, 150));
  EXPECT_EQ(after[30], std::make_pair(5, 1));
}

TEST_F(PlayerFilesTest, ScoreFileReading) {
  // CR LF and LF ends, a last line without one, a mission-16 line dropped.
  WriteFile("score.dat",
            "0200000000500000000000\r\n"
            "0100000000700000000000\n"
            "1600000009900000000000\n"
            "0200000000900000000000");
  score().ClearList();
  score().ReadScoreFile();
  const std::vector<std::pair<int, int>> want = {{1, 7}, {2, 9}, {2, 5}};
  EXPECT_EQ(Missions(score()), want);
  EXPECT_EQ(score().MissionsWithRecords, 2);
  EXPECT_TRUE(fs::exists("score.dat.bad"));

  // A clean file stays where it is; clamped values round-trip.
  score().InsertRecord(4, 120, 75, 130, 5, 200000);
  const std::string text = ReadFile("score.dat");
  EXPECT_NE(text.find("0400000000599999995999\n"), std::string::npos) << text;
  fs::remove("score.dat.bad");
  score().ClearList();
  score().ReadScoreFile();
  EXPECT_FALSE(fs::exists("score.dat.bad"));
  EXPECT_EQ(Missions(score()).size(), 4u);
}

TEST_F(PlayerFilesTest, ScoreFileNamesByKind) {
  EXPECT_STREQ(CubScore_CL::ScoreFileName(0), "./score.dat");
  EXPECT_STREQ(CubScore_CL::ScoreFileName(5), "./score5.dat");
  EXPECT_STREQ(CubScore_CL::ScoreFileName(6), "./score.dat");
  EXPECT_STREQ(CubSelectMission_CL::SaveFileName(2), "./save2.dat");
  EXPECT_STREQ(CubSelectMission_CL::SaveFileName(9), "./save.dat");
}

}  // namespace

namespace {

// The title's clear-everything code over an existing save file, in the real game.
TEST(PlayerFilesScenarioTest, ClearEverythingCodeKeepsTheSecondMask) {
  harness::TempGameDir game(true);
  game.WriteFile("save.dat", Bytes({0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0xFA, 0, 0, 1, 0, 0xFF, 0xFF,
                                    0xFE, 0xFF}));
  const std::map<char, int> keys = {{'P', 25}, {'R', 19}, {'O', 24}, {'B', 48},
                                    {'E', 18}, {'_', 57}, {'L', 38}, {'G', 34},
                                    {'S', 31}, {'A', 30}, {'V', 47}};
  std::string script;
  int frame = 60;
  auto tap = [&](int code) {
    script += std::to_string(frame) + " key " + std::to_string(code) + " down\n";
    script += std::to_string(frame + 2) + " key " + std::to_string(code) + " up\n";
    frame += 4;
  };
  for (char ch : std::string("PROBE_LOG_SAVE")) tap(keys.at(ch));
  tap(28);
  harness::RunOptions o;
  o.data_dir = game.path();
  o.frames = frame + 10;
  std::string error;
  ASSERT_TRUE(harness::ParseInputScript(script, &o.input, &error)) << error;
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(ReadFile(game.path() + "/save.dat"),
            Bytes({0, 0, 0x3F, 0xFF, 0xFF, 0xFF, 0xC0, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFE, 0xFF}));
  EXPECT_EQ(ReadFile(game.path() + "/sp_save.dat"), "00000079674294959328\n");
  const std::string progress = r.state.at("progress");
  EXPECT_NE(progress.find("\"cleared\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]"),
            std::string::npos)
      << progress;
  EXPECT_NE(progress.find("\"unlocks\": 7967"), std::string::npos) << progress;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
