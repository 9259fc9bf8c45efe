// The player's files: save masks, emblem table and score records, their
// bytes on disk, damaged and unreadable files, and writes that fail halfway.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Control/Files/cub_player_file.h"
#include "Control/Online/cub_http_client.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "Control/Scene/cub_select_mission.h"
#include "Control/Scene/cub_score.h"
#include "Control/Scene/cub_special.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/game_fixture.h"
#include "tests/game/road_mission.h"
#include "tests/harness/harness.h"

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
    CubPlayerFile_CL::FailReadsOf("./save.dat", 0);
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
    bool damaged;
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
    // Read twice: the same content, and the file stays where it is.
    for (int read = 0; read < 2; ++read) {
      select().ReadSaveFile();
      EXPECT_EQ(select().ClearedMask, c.cleared);
      EXPECT_EQ(select().SecondMask, c.second);
      EXPECT_EQ(ReadFile("save.dat"), c.bytes);
      EXPECT_FALSE(fs::exists("save.dat.bad"));
    }
    // The next write stores what was taken; a damaged original is kept first.
    select().WriteSaveFile();
    const std::string pair1 = Bytes({0, 0, 0, static_cast<int>(c.cleared), 0xFF, 0xFF, 0xFF,
                                     static_cast<int>(~c.cleared & 0xFF)});
    EXPECT_EQ(ReadFile("save.dat").substr(0, 8), pair1);
    EXPECT_EQ(fs::exists("save.dat.bad"), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(ReadFile("save.dat.bad"), c.bytes);
    }
  }
  const std::string log = Log();
  EXPECT_NE(log.find("./save.dat: the cleared mask and its check share a bit; kept the cleared "
                     "mask 0 and the second mask 0; the file stays as it is until the game next "
                     "saves it, which first copies it to ./save.dat.bad"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("./save.dat: more than 16 bytes; kept the cleared mask 7 and the second "
                     "mask 256"),
            std::string::npos)
      << log;
}

TEST_F(PlayerFilesTest, TheKeptCopyNeverOverwritesAnEarlierBadFile) {
  WriteFile("save.dat.bad", "first");
  WriteFile("save.dat", Bytes({0, 0, 0, 7, 0, 0, 0, 7}));
  select().ReadSaveFile();
  EXPECT_NE(Log().find("first copies it to ./save.dat.bad2"), std::string::npos) << Log();
  select().MarkMissionCleared(1);
  EXPECT_EQ(ReadFile("save.dat.bad"), "first");
  EXPECT_EQ(ReadFile("save.dat.bad2"), Bytes({0, 0, 0, 7, 0, 0, 0, 7}));
  // Kept once: later writes leave the copies alone.
  select().MarkMissionCleared(2);
  EXPECT_FALSE(fs::exists("save.dat.bad3"));
  EXPECT_EQ(ReadFile("save.dat").substr(0, 8), Bytes({0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFC}));
}

// A kept copy is a file of its own. A save.dat.bad that is the save under a
// second name holds the damaged bytes only until the file is written over
// itself; one that is a link holds whatever its target comes to hold, and a
// link to no file, or to itself, holds nothing. None counts, nor is its name
// free: the original goes to a copy of its own, and a link stays as it is.
TEST_F(PlayerFilesTest, ACopyNameThatIsNoFileOfItsOwnIsNoCopy) {
  const std::string damaged = Bytes({0, 0, 0, 7, 0, 0, 0, 7});
  const struct {
    const char* name;
    std::function<int()> make;
  } rows[] = {
      {"a second name of the save", [] { return ::link("save.dat", "save.dat.bad"); }},
      {"a link to the same bytes elsewhere",
       [&] {
         fs::create_directory("saves");
         WriteFile("saves/copy.dat", damaged);
         return ::symlink("saves/copy.dat", "save.dat.bad");
       }},
      {"a link to no file", [] { return ::symlink("saves/gone.dat", "save.dat.bad"); }},
      {"a link to itself", [] { return ::symlink("save.dat.bad", "save.dat.bad"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string here = std::string("case ") + row.name;
    fs::create_directory(here);
    harness::ScopedCwd in(here);
    WriteFile("save.dat", damaged);
    ASSERT_EQ(row.make(), 0);
    std::error_code no_link;
    const fs::path link_to = fs::read_symlink("save.dat.bad", no_link);
    select().ReadSaveFile();
    select().WriteSaveFile();
    EXPECT_EQ(ReadFile("save.dat.bad2"), damaged) << Log();
    EXPECT_FALSE(fs::is_symlink("save.dat.bad2"));
    EXPECT_EQ(ReadFile("save.dat").substr(0, 8), Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Log().find("already kept"), std::string::npos) << Log();
    EXPECT_EQ(fs::read_symlink("save.dat.bad", no_link), link_to) << "the link stays";
    EXPECT_FALSE(fs::exists("saves/gone.dat"));
  }
}

// With every name for a copy taken, the log promises none, and the damaged
// file stays as it is, however often it is saved; the refusal is logged once.
TEST_F(PlayerFilesTest, WithEveryCopyNameTakenTheLogPromisesNoCopy) {
  WriteFile("save.dat.bad", "first");
  for (int n = 2; n <= 999; ++n) WriteFile("save.dat.bad" + std::to_string(n), "");
  const std::string damaged = Bytes({0, 0, 0, 7, 0, 0, 0, 7});
  WriteFile("save.dat", damaged);
  select().ReadSaveFile();
  select().MarkMissionCleared(1);
  select().MarkMissionCleared(2);
  EXPECT_EQ(ReadFile("save.dat"), damaged);
  EXPECT_FALSE(fs::exists("save.dat.bad1000"));
  const std::string log = Log();
  EXPECT_NE(log.find("the game will not save over it, as ./save.dat.bad to ./save.dat.bad999 "
                     "are all taken"),
            std::string::npos)
      << log;
  const std::string refused = "./save.dat: not written, as its damaged original could not be kept";
  EXPECT_NE(log.find(refused), std::string::npos) << log;
  EXPECT_EQ(log.find(refused), log.rfind(refused)) << log;
  EXPECT_EQ(log.find("copies it to"), std::string::npos) << log;
  for (int n = 2; n <= 999; ++n) fs::remove("save.dat.bad" + std::to_string(n));
  fs::remove("save.dat.bad");
}

TEST_F(PlayerFilesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  // Only "no such file" means missing. A folder of the file's name, or a file
  // the player may not read: what the game holds stays, nothing replaces it.
  const std::string save = Bytes({0, 0, 0, 0x3F, 0xFF, 0xFF, 0xFF, 0xC0, 0, 0, 0, 1, 0xFF, 0xFF,
                                  0xFF, 0xFE});
  WriteFile("save.dat", save);
  select().ReadSaveFile();
  ASSERT_EQ(select().ClearedMask, 0x3Fu);
  CubPlayerFile_CL::FailReadsOf("./save.dat", EACCES);
  select().MarkMissionCleared(7);
  EXPECT_EQ(select().ClearedMask, 0x7Fu);  // the masks held, plus the mission
  EXPECT_EQ(ReadFile("save.dat"), save);
  CubPlayerFile_CL::FailReadsOf("./save.dat", 0);
  select().WriteSaveFile();  // for the rest of the run
  EXPECT_EQ(ReadFile("save.dat"), save);
  EXPECT_NE(Log().find("./save.dat: could not be read (Permission denied)"), std::string::npos)
      << Log();

  fs::create_directory("emblem.dat");
  root().EmblemTable[1][5].count = 4;
  select().ReadEmblemFile();
  EXPECT_EQ(root().EmblemTable[1][5].count, 4);
  select().WriteEmblemFile();
  EXPECT_TRUE(fs::is_directory("emblem.dat"));
  EXPECT_NE(Log().find("./emblem.dat: could not be read (Is a directory)"), std::string::npos);
}

// After a change of machine kind, the new kind's save file that cannot be read
// shows no progress: the masks held were the other kind's. The same file
// unreadable later keeps what was read of it.
TEST_F(PlayerFilesTest, AnUnreadableSaveOfAnotherKindShowsNoneOfTheHeldMasks) {
  WriteFile("save.dat", Bytes({0, 0, 0x3F, 0xFF, 0xFF, 0xFF, 0xC0, 0, 0, 0, 0, 5, 0xFF, 0xFF,
                               0xFF, 0xFA}));
  WriteFile("save1.dat", Bytes({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE}));
  CubPlayerFile_CL::FailReadsOf("./save1.dat", EACCES);
  root().Director.MachineKind = 0;
  select().ReadSaveFile();
  ASSERT_EQ(select().ClearedMask, 0x3FFFu);
  root().Director.MachineKind = 1;
  select().ReadSaveFile();
  EXPECT_EQ(select().ClearedMask, 0u);
  EXPECT_EQ(select().SecondMask, 0u);

  CubPlayerFile_CL::FailReadsOf("./save1.dat", 0);
  root().Director.MachineKind = 0;
  select().ReadSaveFile();
  CubPlayerFile_CL::FailReadsOf("./save.dat", EIO);
  select().ReadSaveFile();
  EXPECT_EQ(select().ClearedMask, 0x3FFFu);
  EXPECT_EQ(select().SecondMask, 5u);
  fs::remove("save1.dat");
}

TEST_F(PlayerFilesTest, SavingOffLeavesADamagedFileWhereItIs) {
  root().Director.HiddenFlags[9] = 1;
  const std::string save = Bytes({0, 0, 0, 7, 0, 0, 0, 0, 9});
  const std::string emblem(100, '\1');
  const std::string scores = "0100000012300000000000\ngarbage\n";
  WriteFile("save.dat", save);
  WriteFile("emblem.dat", emblem);
  WriteFile("score.dat", scores);
  select().ReadSaveFile();
  select().ReadEmblemFile();
  score().ReadScoreFile();
  EXPECT_EQ(select().ClearedMask, 7u);
  select().MarkMissionCleared(1);
  select().WriteSaveFile();
  select().WriteEmblemFile();
  EXPECT_FALSE(score().InsertRecord(1, 0, 0, 0, 999, 0));
  EXPECT_EQ(ReadFile("save.dat"), save);
  EXPECT_EQ(ReadFile("emblem.dat"), emblem);
  EXPECT_EQ(ReadFile("score.dat"), scores);
  for (const char* copy : {"save.dat.bad", "emblem.dat.bad", "score.dat.bad"})
    EXPECT_FALSE(fs::exists(copy)) << copy;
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
  EXPECT_EQ(ReadFile("emblem.dat"), bytes.substr(0, 7630));
  select().WriteEmblemFile();
  EXPECT_EQ(ReadFile("emblem.dat.bad"), bytes.substr(0, 7630));
  EXPECT_EQ(ReadFile("emblem.dat").size(), 22176u);
  EXPECT_NE(Log().find("./emblem.dat: 7630 bytes, not 22176; kept its first 1271 whole entries"),
            std::string::npos)
      << Log();

  // An oversized file gives its 3,696 entries, and is kept the same way.
  WriteFile("emblem.dat", bytes + "xx");
  select().ReadEmblemFile();
  EXPECT_EQ(root().EmblemTable[2][39].count, 1);
  select().WriteEmblemFile();
  EXPECT_EQ(ReadFile("emblem.dat.bad2"), bytes + "xx");
  EXPECT_EQ(ReadFile("emblem.dat"), bytes);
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
  const std::string original = ReadFile("score.dat");
  score().ClearList();
  score().ReadScoreFile();
  const std::vector<std::pair<int, int>> want = {{1, 7}, {2, 9}, {2, 5}};
  EXPECT_EQ(Missions(score()), want);
  EXPECT_EQ(score().MissionsWithRecords, 2);
  // Read again: the same records; the file stays until the next write keeps it.
  score().ReadScoreFile();
  EXPECT_EQ(Missions(score()), want);
  EXPECT_FALSE(fs::exists("score.dat.bad"));

  // A clean file stays where it is; clamped values round-trip.
  score().InsertRecord(4, 120, 75, 130, 5, 200000);
  EXPECT_EQ(ReadFile("score.dat.bad"), original);
  const std::string text = ReadFile("score.dat");
  EXPECT_EQ(text.find("0100000000700000000000\n0200000000900000000000\n0200000000500000000000\n"),
            0u)
      << text;
  EXPECT_NE(text.find("0400000000599999995999\n"), std::string::npos) << text;
  fs::remove("score.dat.bad");
  score().ClearList();
  score().ReadScoreFile();
  EXPECT_FALSE(fs::exists("score.dat.bad"));
  EXPECT_EQ(Missions(score()).size(), 4u);
}

// A score line as the game writes it.
std::string ScoreLine(int mission, int score, int destroyed) {
  char line[32];
  std::snprintf(line, sizeof line, "%02d%09d%05d000000\n", mission, score, destroyed);
  return line;
}

// `count` score lines of one mission, the best first.
std::string Records(int mission, int count) {
  std::string text;
  for (int i = count; i >= 1; --i) text += ScoreLine(mission, 100 * i, 0);
  return text;
}

// Records of one mission with the same score keep the file's order through a
// read and a write, whatever else tells them apart.
TEST_F(PlayerFilesTest, TiedScoresKeepTheFilesOrderThroughAReadAndAWrite) {
  WriteFile("score.dat", ScoreLine(2, 500, 1) + ScoreLine(1, 700, 9) + ScoreLine(2, 500, 3) +
                             ScoreLine(2, 900, 4) + ScoreLine(2, 500, 2));
  score().ReadScoreFile();
  std::vector<std::pair<int, int>> destroyed;
  for (const CubScoreRecord* r = score().Head; r; r = r->next)
    destroyed.push_back({r->score, r->destroyed});
  const std::vector<std::pair<int, int>> want = {{700, 9}, {900, 4}, {500, 1}, {500, 3}, {500, 2}};
  EXPECT_EQ(destroyed, want);
  score().WriteScoreFile();
  EXPECT_EQ(ReadFile("score.dat"), ScoreLine(1, 700, 9) + ScoreLine(2, 900, 4) +
                                       ScoreLine(2, 500, 1) + ScoreLine(2, 500, 3) +
                                       ScoreLine(2, 500, 2));
  EXPECT_FALSE(fs::exists("score.dat.bad"));
}

TEST_F(PlayerFilesTest, AScoreLineOver255CharactersIsReadInPieces) {
  // 255 characters make a line: what follows on the same line is the next.
  WriteFile("score.dat", "0100000012300000000000" + std::string(233, 'x') +
                             "0200000004500000000000\n0300000000700000000000\n");
  score().ReadScoreFile();
  const std::vector<std::pair<int, int>> want = {{1, 123}, {2, 45}, {3, 7}};
  EXPECT_EQ(Missions(score()), want);
}

// A file the game replaces keeps its mode, owner and group: a player's 0600
// file stays theirs, and a 0640 file stays readable by its group alone. A
// file with no write bit was made read-only on purpose: root could write it,
// and the game does not. Run as root or as an ordinary user; a row whose
// file this user cannot hand to another user or group is not made.
TEST_F(PlayerFilesTest, AReplacedFileKeepsItsModeAndOwnersAndAReadOnlyOneStays) {
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t me = ::geteuid();
  const gid_t my_group = ::getegid();
  uid_t other = me;
  gid_t other_group = my_group;
  if (me == 0 && nobody) {
    other = nobody->pw_uid;
    other_group = nobody->pw_gid;
  } else if (me != 0) {
    // An ordinary user may give a file only to another group of their own.
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i)
      if (groups[i] != my_group) other_group = groups[i];
  }
  const struct {
    const char* name;
    mode_t mode;
    uid_t uid;
    gid_t gid;
    bool replaced;
    bool needs_user, needs_group;  // another user's, a group besides the player's
  } rows[] = {
      {"another_users.dat", 0600, other, other_group, true, true, true},
      {"group_alone_differs.dat", 0640, me, other_group, true, false, true},
      {"read_only.dat", 0444, me, my_group, false, false, false},
  };
  std::string not_made;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if ((row.needs_user && other == me) || (row.needs_group && other_group == my_group)) {
      not_made += std::string(" ") + row.name;
      continue;
    }
    WriteFile(row.name, "old");
    ASSERT_EQ(::chown(row.name, row.uid, row.gid), 0);
    ASSERT_EQ(::chmod(row.name, row.mode), 0);
    struct stat was, now;
    ASSERT_EQ(::stat(row.name, &was), 0);
    const std::string game_path = std::string("./") + row.name;
    EXPECT_EQ(CubPlayerFile_CL::WriteWhole(game_path.c_str(), std::string("new")), row.replaced);
    ASSERT_EQ(::stat(row.name, &now), 0);
    EXPECT_EQ(now.st_mode, was.st_mode);
    EXPECT_EQ(now.st_uid, row.uid);
    EXPECT_EQ(now.st_gid, row.gid);
    EXPECT_EQ(now.st_ino != was.st_ino, row.replaced);
    EXPECT_EQ(ReadFile(row.name), row.replaced ? "new" : "old");
    const std::string refused = game_path + ": not written, as the game may not write to it";
    EXPECT_EQ(Log().find(refused) != std::string::npos, !row.replaced) << Log();
  }
  if (!not_made.empty())
    GTEST_SKIP() << "user " << me << " may not hand a file to another user or to a group "
                 << "besides its own, so these were not made:" << not_made;
}

// A damaged file whose write fails after its original was kept is kept once:
// the reader that finds it damaged again asks for no further copy.
TEST_F(PlayerFilesTest, ADamagedOriginalIsKeptOnceHoweverOftenItsWriteFails) {
  const std::string damaged = Bytes({0, 0, 0, 7, 0, 0, 0, 7});
  WriteFile("save.dat", damaged);
  CubPlayerFile_CL::FailWritesAfter(0);
  for (int attempt = 0; attempt < 3; ++attempt) {
    select().ReadSaveFile();
    select().WriteSaveFile();
  }
  EXPECT_EQ(ReadFile("save.dat"), damaged);
  EXPECT_EQ(ReadFile("save.dat.bad"), damaged);
  EXPECT_FALSE(fs::exists("save.dat.bad2"));
  CubPlayerFile_CL::FailWritesAfter(-1);
  select().ReadSaveFile();
  select().WriteSaveFile();
  EXPECT_EQ(ReadFile("save.dat").substr(0, 8), Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(ReadFile("save.dat.bad"), damaged);
  EXPECT_FALSE(fs::exists("save.dat.bad2"));
}

// A pipe under a file's name that no one opens at its other end: the error
// log's writers, the account and online settings readers, the settings
// backup's send and the save's reader and writer take it as a file that
// cannot be opened, and the game goes on. Should any of them wait on a pipe,
// its other end is opened at last, so that the test fails instead of hanging.
TEST_F(PlayerFilesTest, APipeUnderAFilesNameNeverHoldsTheGame) {
  const char* const pipes[] = {"error_v300.log", "user_signature.dat", "online.cfg", "config.dat",
                               "save.dat"};
  for (const char* name : pipes) ASSERT_EQ(::mkfifo(name, 0600), 0) << name;
  std::atomic<bool> done{false}, freed{false};
  std::thread watchdog([&] {
    for (int waited = 0; waited < 10000 && !done; waited += 10) ::usleep(10000);
    std::map<std::string, int> readers;
    while (!done) {
      freed = true;
      for (const char* name : pipes) {
        // A read end held open lets a writer go on; a write end opened and
        // closed gives a reader the end of the file.
        if (!readers.count(name)) readers[name] = ::open(name, O_RDONLY | O_NONBLOCK);
        if (const int fd = ::open(name, O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
      }
      ::usleep(10000);
    }
    for (const auto& [name, fd] : readers)
      if (fd >= 0) ::close(fd);
  });
  AppendErrorNumbers("a line", nullptr, 0);
  root().LogTrace("a trace");
  root().FatalLog("a report", "main", 1);
  CubVLSimInetControl_CL& online = *root().InetControl;
  online.ReadOnlineSettings();
  EXPECT_FALSE(online.ReadUserSignature());
  CubHttpClient_CL client;
  EXPECT_FALSE(client.PostMultipart("http://127.0.0.1:1/users/backup_config", "./config.dat",
                                    "configfile", "config.dat", "application/octet-stream",
                                    nullptr));
  EXPECT_EQ(client.ErrorKind(), 0x100001u);
  select().ReadSaveFile();
  select().WriteSaveFile();
  done = true;
  watchdog.join();
  EXPECT_FALSE(freed) << "a pipe held the game until its other end was opened";
  for (const char* name : pipes) EXPECT_EQ(fs::status(name).type(), fs::file_type::fifo) << name;
}

// A player file that is a link is written where the link leads, however the
// link reads: to a file not there yet, that file is made. A link that leads
// nowhere the game can write, or round in a loop, fails as a write: logged,
// and the link stays as it was.
TEST_F(PlayerFilesTest, ALinkedFileIsWrittenWhereItsLinkLeadsOrNotAtAll) {
  fs::create_directory("saves");
  const std::string saves = fs::absolute("saves").string();
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link -> what it reads
    const char* written;  // where the bytes land; null: nowhere
    const char* error;
  } rows[] = {
      {"to a file in another folder", {{"a.dat", "saves/a.dat"}}, "saves/a.dat", nullptr},
      {"to a file not there yet", {{"b.dat", "saves/b.dat"}}, "saves/b.dat", nullptr},
      {"over two links, one absolute",
       {{"c.dat", "saves/c2.dat"}, {"saves/c2.dat", saves + "/c.dat"}}, "saves/c.dat", nullptr},
      // The second link reads from its own folder: saves/f.dat, not the f.dat beside the game.
      {"over two relative links",
       {{"f2.dat", "saves/f2.dat"}, {"saves/f2.dat", "f.dat"}}, "saves/f.dat", nullptr},
      {"into a folder not there", {{"d.dat", "gone/d.dat"}}, nullptr, "No such file or directory"},
      {"round a loop", {{"e.dat", "e.dat"}}, nullptr, "Too many levels of symbolic links"},
  };
  WriteFile("saves/a.dat", "old");
  ASSERT_EQ(::chmod("saves/a.dat", 0640), 0);
  WriteFile("saves/c.dat", "old");
  WriteFile("f.dat", "beside the game");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& [link, to] : row.links) fs::create_symlink(to, link);
    const std::string first = row.links.front().first;
    const bool existed = row.written && fs::exists(row.written);
    const fs::perms mode = existed ? fs::status(row.written).permissions() : fs::perms::none;
    const std::string game_path = "./" + first;
    EXPECT_EQ(CubPlayerFile_CL::WriteWhole(game_path.c_str(), std::string("new")),
              row.written != nullptr);
    for (const auto& [link, to] : row.links) {
      ASSERT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link).string(), to);
    }
    for (const char* folder : {".", "saves"})
      for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    EXPECT_EQ(ReadFile("f.dat"), "beside the game");
    if (row.written) {
      EXPECT_EQ(ReadFile(row.written), "new");
      if (existed) {
        EXPECT_EQ(fs::status(row.written).permissions(), mode);
      }
    } else {
      EXPECT_NE(Log().find("could not write " + game_path + " (" + row.error + ")"),
                std::string::npos)
          << Log();
    }
  }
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

// --- damaged and unreadable files through the game's own road ---


std::string SaveBytes(std::uint32_t cleared, std::uint32_t second) {
  std::string b;
  for (std::uint32_t v : {cleared, ~cleared, second, ~second})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>(v >> shift);
  return b;
}

// 22176 bytes with kind 1's record 5 of mission 1 at count 5, value 7 (entry
// 621, byte 3726) and kind 2's record 39 at count 1, value 1 (entry 1271,
// byte 7626).
std::string EmblemBytes() {
  std::string b(22176, '\0');
  b.replace(3726, 6, Bytes({0, 5, 0, 0, 0, 7}));
  b.replace(7626, 6, Bytes({0, 1, 0, 0, 0, 1}));
  return b;
}

// What the player was shown along the road: the progress at the mission
// select, the unlocks and the score list at the score records.
struct Seen {
  std::uint32_t cleared = 0;
  int kind1Record5 = -1, kind2Record39 = -1;
  std::uint32_t unlocks = 0;
  std::vector<std::pair<int, int>> scores;
  bool select = false, records = false;
};

struct RoadRun {
  Seen seen;
  std::string log;
  std::map<std::string, std::string> after;  // file name -> bytes ("" when gone)
  std::string result;
  std::string road;  // pass:scene at each change, to tell what went wrong
  int mission = 0;   // the mission played
};

// Every mission the select may offer plays `mission`, with an empty briefing.
template <class Dir>
void WriteEveryMission(Dir& dir, const std::string& mission) {
  for (int m = 1; m <= 13; ++m) {
    char file[64];
    std::snprintf(file, sizeof file, "senario/Senario%05d.sen", m);
    dir.WriteFile(file, mission);
    std::snprintf(file, sizeof file, "senario/Senario%05d.sen", 2000 + m);
    dir.WriteFile(file, "");
  }
}

// Whichever mission the select offers first, it is the short road mission.
void WriteRoadMissions(harness::TempGameDir& dir) { WriteEveryMission(dir, kRoadMission); }

// Title, mission select, briefing, mission 1 (cleared), result, the score
// records and back to the select, with `name` holding `bytes`, read as
// unreadable when `unreadable`. At the last pass the score, unlock and config
// writers run once more, as the next write of each.
RoadRun RunRoad(const std::string& name, const std::string& bytes, bool unreadable) {
  harness::TempGameDir dir(true);
  WriteRoadMissions(dir);
  const char* const files[] = {"save.dat", "score.dat", "emblem.dat", "sp_save.dat",
                               "config.dat", "error_v300.log"};
  for (const char* f : files) std::remove((dir.path() + "/" + f).c_str());
  dir.WriteFile(name, bytes);
  const std::string game_path = "./" + name;
  if (unreadable) {
    harness::ScopedCwd in(dir.path());
    CubPlayerFile_CL::FailReadsOf(game_path.c_str(), EACCES);
  }
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.date = "2026-06-01T12:00:00";
  auto tap = [&](int pass) {
    o.input.push_back({pass, harness::InputEvent::kKey, 28, 0, 0, 0, true, ""});
    o.input.push_back({pass + 1, harness::InputEvent::kKey, 28, 0, 0, 0, false, ""});
  };
  tap(20);   // title: GAME START
  tap(60);   // select: mission 1
  tap(90);   // briefing: the narrated map, then
  tap(110);  // the routes' map
  for (int pass : {220, 240, 260, 280}) tap(pass);  // result, three score pages
  o.frames = 320;
  RoadRun run;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    CubGameDirector_CL& d = root->Director;
    const std::string at = ":" + std::to_string(d.GetState()) + " ";
    if (run.road.size() < at.size() || run.road.compare(run.road.size() - at.size(), at.size(), at) != 0)
      run.road += std::to_string(pass) + at;
    if (d.GetState() == CubSceneState::MissionSelect && !run.seen.select) {
      run.seen.select = true;
      run.seen.cleared = d.SelectMission.ClearedMask;
      run.seen.kind1Record5 = root->EmblemTable[1][5].count;
      run.seen.kind2Record39 = root->EmblemTable[2][39].count;
      run.seen.unlocks = d.UnlockFlags;
    }
    if (d.GetState() == CubSceneState::Result && run.result.empty())
    {
      run.result = std::to_string(d.Result.TotalPoints);
      run.mission = d.Result.Mission;
    }
    if (d.GetState() == CubSceneState::ScoreRecords && !run.seen.records) {
      run.seen.records = true;
      for (const CubScoreRecord* r = d.Score.Head; r; r = r->next)
        run.seen.scores.push_back({r->mission, r->score});
    }
    if (pass == o.frames) {
      d.Score.WriteScoreFile();  // the road's mission scores no points to record
      d.Special.SaveUnlocks(d.UnlockFlags);
      d.Settings.WriteConfigFile();
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  if (unreadable) {
    harness::ScopedCwd in(dir.path());
    CubPlayerFile_CL::FailReadsOf(game_path.c_str(), 0);
  }
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.fatal.has_value());
  run.log = ReadFile(dir.path() + "/error_v300.log");
  for (const char* f : files) {
    const std::string path = dir.path() + "/" + f;
    run.after[f] = fs::exists(path) ? ReadFile(path) : "";
    run.after[std::string(f) + ".bad"] = fs::exists(path + ".bad") ? ReadFile(path + ".bad") : "";
  }
  return run;
}

TEST(PlayerFilesRoadTest, WhatAFileHeldIsShownKeptAndSavedAgain) {
  struct Case {
    const char* what;
    std::string name, bytes;
    bool unreadable;
    std::function<void(const Seen&)> shown;
    // The file after the road, given the bit of the mission played; "" = as it was.
    std::function<std::string(std::uint32_t)> after;
  };
  const auto is = [](std::string text) { return [text](std::uint32_t) { return text; }; };
  const std::string emblem = EmblemBytes();
  std::string emblem_cut_after(22176, '\0');  // entry 621 held, entry 1271 cut off
  emblem_cut_after.replace(3726, 6, Bytes({0, 5, 0, 0, 0, 7}));
  const auto progress = [](std::uint32_t mask) {
    return [mask](const Seen& s) { EXPECT_EQ(s.cleared, mask); };
  };
  const std::vector<Case> cases = {
      {"save cut to 12 bytes", "save.dat", SaveBytes(0x3F, 0).substr(0, 12), false,
       progress(0x3F), [](std::uint32_t bit) { return SaveBytes(0x3F | bit, bit); }},
      {"save a byte long", "save.dat", SaveBytes(0x3F, 0x3E) + "\x01", false, progress(0x3F),
       [](std::uint32_t bit) { return SaveBytes(0x3F | bit, 0x3E | bit); }},
      {"save unreadable", "save.dat", SaveBytes(0x3F, 0x3F), true, progress(0), is("")},
      {"save followed by 2 MiB", "save.dat", SaveBytes(0x3F, 0) + std::string(2u << 20, '\0'),
       false, progress(0x3F), [](std::uint32_t bit) { return SaveBytes(0x3F | bit, bit); }},
      {"emblems cut", "emblem.dat", emblem.substr(0, 7000), false,
       [](const Seen& s) {
         EXPECT_EQ(s.kind1Record5, 5);
         EXPECT_EQ(s.kind2Record39, 0);
       },
       is("emblem-cut")},
      {"emblems a byte long", "emblem.dat", emblem + "x", false,
       [](const Seen& s) {
         EXPECT_EQ(s.kind1Record5, 5);
         EXPECT_EQ(s.kind2Record39, 1);
       },
       is("emblem-whole")},
      {"emblems followed by 2 MiB", "emblem.dat", emblem + std::string(2u << 20, '\0'), false,
       [](const Seen& s) {
         EXPECT_EQ(s.kind1Record5, 5);
         EXPECT_EQ(s.kind2Record39, 1);
       },
       is("emblem-whole")},
      {"emblems unreadable", "emblem.dat", emblem, true,
       [](const Seen& s) { EXPECT_EQ(s.kind1Record5, 0); }, is("")},
      {"scores with a garbage line", "score.dat",
       "0100000012300000000000\ngarbage\n0200000004500000000000\n", false,
       [](const Seen& s) {
         EXPECT_NE(std::find(s.scores.begin(), s.scores.end(), std::make_pair(1, 123)),
                   s.scores.end());
         EXPECT_NE(std::find(s.scores.begin(), s.scores.end(), std::make_pair(2, 45)),
                   s.scores.end());
       },
       is("scores")},
      {"scores unreadable", "score.dat", "0100000012300000000000\n", true,
       [](const Seen& s) { EXPECT_TRUE(s.scores.empty()); }, is("")},
      {"unlocks with a garbage field", "sp_save.dat", "0000000007x000000000\n", false,
       [](const Seen& s) { EXPECT_EQ(s.unlocks, 7u); }, is("00000000074294967288\n")},
      {"unlocks followed by 2 MiB", "sp_save.dat",
       "00000000074294967288\n" + std::string(2u << 20, '\0'), false,
       [](const Seen& s) { EXPECT_EQ(s.unlocks, 7u); }, is("00000000074294967288\n")},
      {"unlocks unreadable", "sp_save.dat", "00000000074294967288\n", true,
       [](const Seen& s) { EXPECT_EQ(s.unlocks, 0u); }, is("")},
      {"settings unreadable", "config.dat", "MouseSp:9\n", true, [](const Seen&) {}, is("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RoadRun run = RunRoad(c.name, c.bytes, c.unreadable);
    ASSERT_TRUE(run.seen.select) << run.road;
    ASSERT_TRUE(run.seen.records) << run.road << " points " << run.result;
    c.shown(run.seen);
    ASSERT_GE(run.mission, 1);
    ASSERT_LE(run.mission, 11);
    const std::string expected = c.after(1u << (run.mission - 1));
    const std::string& now = run.after.at(c.name);
    if (c.unreadable) {
      // Never written over, no copy: the player's file is as it was.
      EXPECT_EQ(now, c.bytes);
      EXPECT_EQ(run.after.at(c.name + ".bad"), "");
      EXPECT_NE(run.log.find("./" + c.name + ": could not be read (Permission denied)"),
                std::string::npos)
          << run.log;
      continue;
    }
    // The original survives in the copy; the file holds what was taken.
    const std::string& kept = run.after.at(c.name + ".bad");
    EXPECT_TRUE(kept == c.bytes) << kept.size() << " bytes kept of " << c.bytes.size();
    EXPECT_NE(run.log.find("./" + c.name + ": "), std::string::npos) << run.log;
    if (expected == "emblem-cut" || expected == "emblem-whole") {
      ASSERT_EQ(now.size(), 22176u);
      EXPECT_EQ(now.substr(3726, 6), Bytes({0, 5, 0, 0, 0, 7}));
      EXPECT_EQ(now.substr(7626, 6),
                expected == "emblem-cut" ? Bytes({0, 0, 0, 0, 0, 0}) : Bytes({0, 1, 0, 0, 0, 1}));
    } else if (expected == "scores") {
      EXPECT_NE(now.find("0100000012300000000000\n"), std::string::npos) << now;
      EXPECT_NE(now.find("0200000004500000000000\n"), std::string::npos) << now;
      EXPECT_EQ(now.find("garbage"), std::string::npos) << now;
    } else {
      EXPECT_EQ(now, expected);
    }
  }
}

// The road mission watched by mission 1's judge: with no enemy about it is
// cleared at once and earns the clear bonus, so its result records a score.
// The outcome scene is cut to the clear and the result.
template <class Dir>
void WriteScoringMissions(Dir& dir) {
  std::string mission = kRoadMission;
  mission = mission.substr(0, mission.find("50 SEN SAVE")) +
            "0 OBJ CREA 40200 -1 0 0 0 0 0 0\n"
            "0 OBJ CREA 6 -1 0 3000 -6000 0 18000 0\n";  // the judge wants a command vehicle
  WriteEveryMission(dir, mission);
  dir.WriteFile("senario/Senario00100.sen", "0 SEN SAVE 0\n1 SEN TITL\n");
}

struct Played {
  std::vector<int> missions;                      // the mission of each result
  std::vector<std::vector<std::string>> copies;   // score.dat.* after each result
  std::string road;
};

// From the title through `results` missions, each to its result and the score
// records and back to the select, all by Enter alone.
Played PlayResults(const std::string& dir, int results) {
  harness::RunOptions o;
  o.data_dir = dir;
  o.date = "2026-06-01T12:00:00";
  o.frames = 400 * results + 200;  // a bound
  Played played;
  int last = -1, entered = 0, held = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    if (held) kit::test::SetKey(held, false);
    held = 0;
    CubGameDirector_CL& d = root->Director;
    const int state = d.GetState();
    if (state != last) {
      played.road += std::to_string(pass) + ":" + std::to_string(state) + " ";
      if (last == CubSceneState::Result) {
        played.copies.emplace_back();
        for (const auto& e : fs::directory_iterator(dir)) {
          const std::string name = e.path().filename().string();
          if (name.rfind("score.dat.", 0) == 0) played.copies.back().push_back(name);
        }
        std::sort(played.copies.back().begin(), played.copies.back().end());
      }
      if (state == CubSceneState::Result) played.missions.push_back(d.Result.Mission);
      last = state;
      entered = pass;
    }
    const int age = pass - entered;
    if (state == CubSceneState::MissionSelect && age == 6 &&
        static_cast<int>(played.missions.size()) == results) {
      kit::test::RequestClose();
      return;
    }
    if (state == CubSceneState::Mission || age == 0 || age % 6 != 0) return;
    kit::test::SetKey(KEY_INPUT_RETURN, true);
    held = KEY_INPUT_RETURN;
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.fatal.has_value());
  return played;
}

// A damaged score file is kept aside once; what the game writes then reads
// back clean, so the results that follow make no further copy. Here survival
// 1 has 32 records, out of order, with blank lines among them and NULs after
// them: its best 30 stay, and the junk is no record at all.
TEST(PlayerFilesRoadTest, ADamagedScoreFileIsKeptOnceAndHealsForTheResultsAfterIt) {
  const std::string best30 = Records(12, 30);  // survival 1: never played here
  const std::string bytes = ScoreLine(12, 1, 0) + best30.substr(0, 23) + std::string(40, '\n') +
                            best30.substr(23) + ScoreLine(12, 2, 0) + std::string(9000, '\0');
  harness::LinkedGameDir dir;
  WriteScoringMissions(dir);
  for (const char* f : {"save.dat", "emblem.dat", "sp_save.dat", "config.dat", "error_v300.log"})
    std::remove((dir.path() + "/" + f).c_str());
  dir.WriteFile("score.dat", bytes);
  const Played played = PlayResults(dir.path(), 3);
  ASSERT_EQ(played.missions.size(), 3u) << played.road;
  // Kept once, at the first result, and never again.
  const std::vector<std::string> once = {"score.dat.bad"};
  for (const auto& copies : played.copies) EXPECT_EQ(copies, once) << played.road;
  EXPECT_EQ(ReadFile(dir.path() + "/score.dat.bad"), bytes);
  // Read back: no fault, survival 1's best 30 and a record of each result.
  const std::string now = ReadFile(dir.path() + "/score.dat");
  const CubScore_CL::ScoreFileContents back = CubScore_CL::ParseScoreFile(now);
  EXPECT_EQ(back.fault, "") << now;
  std::vector<std::pair<int, int>> want;
  for (int m : played.missions) want.push_back({m, -1});
  for (int i = 30; i >= 1; --i) want.push_back({12, 100 * i});
  std::vector<std::pair<int, int>> got;
  for (const CubScoreRecord& r : back.records)
    got.push_back({r.mission, r.mission == 12 ? r.score : (r.score > 0 ? -1 : 0)});
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want) << now;
}

// The program itself and its environment for a child run of its hidden test
// `test` in `dir`: the shard settings go, so that the filter alone decides.
struct ChildRun {
  std::string exe, filter, game;
  std::vector<std::string> env;
  rlim_t file_limit = RLIM_INFINITY;  // the largest file it may write
};

ChildRun PrepareChild(const std::string& test, const std::string& dir) {
  ChildRun run{fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + test,
               harness::GameFolder(), {}};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("GTEST_", 0) != 0) run.env.push_back(*e);
  run.env.push_back("TORVAX_PLAY_DIR=" + dir);
  return run;
}

// The ordinary user a road test plays as: this user, or `nobody` when the
// tests run as root (root opens any file); nothing when there is none.
struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
  bool root_here;
};
std::optional<OrdinaryUser> PlayAs() {
  if (::geteuid() != 0) return OrdinaryUser{::geteuid(), ::getegid(), false};
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return std::nullopt;
  return OrdinaryUser{nobody->pw_uid, nobody->pw_gid, true};
}

// Runs it as the user `uid` (root becomes that user first), with the limit's
// signal as a fresh process has it; its exit status, 128 + the signal that
// ended it, 126 when the user could not be taken on, 125 when that user
// cannot reach the program or the game's folder.
int RunChild(const ChildRun& run, uid_t uid, gid_t gid) {
  std::vector<char*> argv = {const_cast<char*>(run.exe.c_str()),
                             const_cast<char*>(run.filter.c_str()),
                             const_cast<char*>("--gtest_also_run_disabled_tests"),
                             const_cast<char*>("--gtest_brief=1"), nullptr};
  std::vector<char*> envp;
  for (const std::string& e : run.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const bool become = ::geteuid() == 0;
  const pid_t child = ::fork();
  if (child == 0) {
    if (become && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
      ::_exit(126);
    std::signal(SIGXFSZ, SIG_DFL);  // an ignored signal would be inherited
    rlimit limit{};
    if (run.file_limit != RLIM_INFINITY) {
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = run.file_limit;
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    if (::access(argv[0], X_OK) != 0 || ::access(run.game.c_str(), R_OK | X_OK) != 0) ::_exit(125);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child's part: one mission to its result, in the folder it was given.
TEST(PlayerFilesRoadTest, DISABLED_OneResultInTheGivenFolder) {
  const char* dir = std::getenv("TORVAX_PLAY_DIR");
  if (!dir) GTEST_SKIP() << "run by the tests of a result in a folder of their making";
  const Played played = PlayResults(dir, 1);
  ASSERT_EQ(played.missions.size(), 1u) << played.road;
}

// An ordinary user, who may write the game's folder, plays a mission to its
// result. The files that user may not write, made read-only or another user's,
// stay as they are; the others are replaced and keep their mode. Root opens
// any file, so the game runs as `nobody` in a child process (as the user this
// test runs as, when that is not root).
TEST(PlayerFilesRoadTest, AResultLeavesWhatItMayNotWriteAndKeepsTheModeOfTheRest) {
  const std::optional<OrdinaryUser> user = PlayAs();
  if (!user) GTEST_SKIP() << "no ordinary user to run as";
  const auto [uid, gid, root_here] = *user;
  struct File {
    const char* name;
    std::string bytes;
    fs::perms mode;
    bool others;  // owned by root, not by the player
  };
  const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
  // Read-only to all; the player's own and private; another user's, which
  // only that user may write. Every one of them is written by the result.
  const File files[] = {
      {"save.dat", SaveBytes(0, 0), r, false},
      {"score.dat", ScoreLine(12, 100, 0), own, false},
      {"emblem.dat", EmblemBytes(), r | fs::perms::owner_write, true},
      {"sp_save.dat", "00000000004294967295\n", r, false},
  };
  harness::LinkedGameDir dir;
  WriteScoringMissions(dir);
  for (const char* f : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat", "config.dat",
                        "error_v300.log"})
    std::remove((dir.path() + "/" + f).c_str());
  std::map<std::string, struct stat> before;
  for (const File& f : files) {
    if (f.others && !root_here) continue;  // only root can hand a file to another user
    const std::string path = dir.path() + "/" + f.name;
    dir.WriteFile(f.name, f.bytes);
    fs::permissions(path, f.mode);
    if (!f.others) {
      ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    }
    ASSERT_EQ(::stat(path.c_str(), &before[f.name]), 0);
  }
  ASSERT_EQ(::chown(dir.path().c_str(), uid, gid), 0);
  const int status = RunChild(
      PrepareChild("PlayerFilesRoadTest.DISABLED_OneResultInTheGivenFolder", dir.path()), uid, gid);
  if (status == 126) GTEST_SKIP() << "could not become an ordinary user";
  if (status == 125) GTEST_SKIP() << "the build is out of an ordinary user's reach";
  ASSERT_EQ(status, 0);
  const std::string log = ReadFile(dir.path() + "/error_v300.log");
  for (const File& f : files) {
    if (!before.count(f.name)) continue;
    SCOPED_TRACE(f.name);
    const std::string path = dir.path() + "/" + f.name;
    const struct stat& was = before.at(f.name);
    struct stat now;
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_mode, was.st_mode);
    EXPECT_EQ(now.st_uid, was.st_uid);
    EXPECT_FALSE(fs::exists(path + ".bad"));
    const bool writable = !f.others && (f.mode & fs::perms::owner_write) != fs::perms::none;
    const std::string refused =
        std::string("./") + f.name + ": not written, as the game may not write to it";
    if (writable) {
      EXPECT_NE(now.st_ino, was.st_ino) << "not replaced";
      EXPECT_EQ(log.find(refused), std::string::npos) << log;
    } else {
      EXPECT_EQ(now.st_ino, was.st_ino);
      EXPECT_EQ(ReadFile(path), f.bytes);
      EXPECT_NE(log.find(refused), std::string::npos) << log;
    }
  }
}

// A result in a folder with planted links, under a file-size limit that the
// emblem file (22176 bytes) does not fit, played as root and as an ordinary
// user. The emblem write fails as a write and is logged; the emblems on disk
// stay. A leftover save.dat.tmp links to another file, which stays as it is;
// score.dat links into another folder, and the new record goes there;
// sp_save.dat links to the player's file in a folder only root may write,
// where an ordinary user's write goes over the file itself, logged.
TEST(PlayerFilesRoadTest, AResultUnderAFileSizeLimitWithPlantedLinks) {
  const passwd* nobody = ::getpwnam("nobody");
  std::vector<std::pair<uid_t, gid_t>> players = {{::geteuid(), ::getegid()}};
  if (::geteuid() == 0 && nobody) players.push_back({nobody->pw_uid, nobody->pw_gid});
  for (const auto& [uid, gid] : players) {
    SCOPED_TRACE("played as user " + std::to_string(uid));
    harness::LinkedGameDir dir;
    WriteScoringMissions(dir);
    for (const char* f : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat", "config.dat",
                          "error_v300.log"})
      std::remove((dir.path() + "/" + f).c_str());
    const std::string at = dir.path() + "/";
    const std::string victim = "elsewhere, only linked to\n";
    dir.WriteFile("emblem.dat", EmblemBytes());
    dir.WriteFile("saves/score.dat", ScoreLine(12, 100, 0));
    dir.WriteFile("saves/victim.txt", victim);
    fs::create_symlink(at + "saves/victim.txt", at + "save.dat.tmp");
    fs::create_symlink("saves/score.dat", at + "score.dat");
    const std::string unlocks = "00000000004294967295\n";
    dir.WriteFile("roots/sp_save.dat", unlocks);
    fs::create_symlink("roots/sp_save.dat", at + "sp_save.dat");
    for (const char* f : {"", "saves", "emblem.dat", "saves/score.dat", "saves/victim.txt",
                          "roots/sp_save.dat"})
      ASSERT_EQ(::chown((at + f).c_str(), uid, gid), 0) << f;
    ASSERT_EQ(::chmod((at + "roots").c_str(), 0555), 0);  // only root writes there
    struct stat unlocks_before;
    ASSERT_EQ(::stat((at + "roots/sp_save.dat").c_str(), &unlocks_before), 0);
    ChildRun run = PrepareChild("PlayerFilesRoadTest.DISABLED_OneResultInTheGivenFolder", dir.path());
    run.file_limit = 16384;
    const int status = RunChild(run, uid, gid);
    ::chmod((at + "roots").c_str(), 0755);
    if (uid != ::geteuid() && (status == 126 || status == 125)) continue;  // no such user here
    EXPECT_EQ(status, 0) << "128 + 25: ended by the limit's signal";
    const std::string log = ReadFile(at + "error_v300.log");
    EXPECT_EQ(ReadFile(at + "emblem.dat"), EmblemBytes());
    EXPECT_NE(log.find("could not write ./emblem.dat (File too large)"), std::string::npos) << log;
    EXPECT_EQ(ReadFile(at + "saves/victim.txt"), victim);
    EXPECT_FALSE(fs::is_symlink(at + "save.dat"));
    const std::string save = ReadFile(at + "save.dat");
    ASSERT_EQ(save.size(), 16u);
    std::uint32_t cleared = 0;
    for (int i = 0; i < 4; ++i) cleared = cleared << 8 | static_cast<std::uint8_t>(save[i]);
    EXPECT_EQ(save, SaveBytes(cleared, cleared));
    EXPECT_EQ(std::popcount(cleared), 1) << "a mission's bit";
    std::error_code no_link;
    EXPECT_EQ(fs::read_symlink(at + "score.dat", no_link), "saves/score.dat");
    const CubScore_CL::ScoreFileContents scores =
        CubScore_CL::ParseScoreFile(ReadFile(at + "saves/score.dat"));
    EXPECT_EQ(scores.fault, "");
    EXPECT_EQ(scores.records.size(), 2u) << "the survival record and the new one";
    EXPECT_EQ(fs::read_symlink(at + "sp_save.dat", no_link), "roots/sp_save.dat");
    struct stat unlocks_after;
    ASSERT_EQ(::stat((at + "roots/sp_save.dat").c_str(), &unlocks_after), 0);
    const bool root_folder_writable = uid == 0;
    EXPECT_EQ(unlocks_after.st_ino != unlocks_before.st_ino, root_folder_writable);
    EXPECT_EQ(ReadFile(at + "roots/sp_save.dat").size(), unlocks.size());
    EXPECT_EQ(log.find("./sp_save.dat: written over itself, as no new file may be made beside it "
                       "(Permission denied)") != std::string::npos,
              !root_folder_writable)
        << log;
    for (const char* folder : {"", "saves", "roots"})
      for (const auto& e : fs::directory_iterator(at + folder))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

// The child's part: each player file in the folder it was given and in its
// folder "locked" written as the game writes them; big.dat gets 20,000 bytes.
TEST(PlayerFilesRoadTest, DISABLED_WritesEachFileInTheGivenFolder) {
  const char* dir = std::getenv("TORVAX_PLAY_DIR");
  if (!dir) GTEST_SKIP() << "run by the tests of a folder of their making";
  harness::ScopedCwd in(dir);
  for (const std::string folder : {".", "./locked"})
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().extension() != ".dat") continue;
      const std::string name = folder + "/" + e.path().filename().string();
      const std::string bytes =
          e.path().filename() == "big.dat" ? std::string(20000, 'n') : "new " + name;
      CubPlayerFile_CL::WriteWhole(name.c_str(), bytes);
    }
}

// An ordinary user's files that no new file may replace: in a folder the
// user may not write (no temporary file beside them), or of a group the user
// is not in (which a new file of theirs could not have). Each is written over
// itself, keeping its mode, owner and group, and the log says so; one that
// does not fit under the file-size limit is put back as it was.
TEST(PlayerFilesRoadTest, AFileNoNewFileMayReplaceIsWrittenOverItself) {
  const std::optional<OrdinaryUser> user = PlayAs();
  if (!user) GTEST_SKIP() << "no ordinary user to run as";
  const auto [uid, gid, root_here] = *user;
  harness::TempGameDir dir(false);
  const std::string at = dir.path() + "/";
  dir.WriteFile("locked/save.dat", "old save");
  dir.WriteFile("locked/big.dat", "old big");
  for (const char* f : {"", "locked", "locked/save.dat", "locked/big.dat"})
    ASSERT_EQ(::chown((at + f).c_str(), uid, gid), 0) << f;
  ASSERT_EQ(::chmod((at + "locked/save.dat").c_str(), 0640), 0);
  // Only root can give the player's file a group the player is not in: root's own.
  const bool group_made = root_here && gid != 0;
  if (group_made) {
    dir.WriteFile("group.dat", "old group");
    ASSERT_EQ(::chown((at + "group.dat").c_str(), uid, 0), 0);
    ASSERT_EQ(::chmod((at + "group.dat").c_str(), 0660), 0);
  }
  ASSERT_EQ(::chmod((at + "locked").c_str(), 0555), 0);
  std::map<std::string, struct stat> before;
  for (const char* f : {"locked/save.dat", "locked/big.dat", "group.dat"})
    if (::stat((at + f).c_str(), &before[f]) != 0) before.erase(f);
  ChildRun run = PrepareChild("PlayerFilesRoadTest.DISABLED_WritesEachFileInTheGivenFolder",
                              dir.path());
  run.file_limit = 16384;
  const int status = RunChild(run, uid, gid);
  ::chmod((at + "locked").c_str(), 0755);
  if (status == 126) GTEST_SKIP() << "could not become an ordinary user";
  if (status == 125) GTEST_SKIP() << "the build is out of an ordinary user's reach";
  ASSERT_EQ(status, 0);
  const std::string log = ReadFile(at + "error_v300.log");
  for (const auto& [name, was] : before) {
    SCOPED_TRACE(name);
    struct stat now;
    ASSERT_EQ(::stat((at + name).c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_EQ(now.st_mode, was.st_mode);
    EXPECT_EQ(now.st_uid, was.st_uid);
    EXPECT_EQ(now.st_gid, was.st_gid);
  }
  const std::string locked = ": written over itself, as no new file may be made beside it "
                             "(Permission denied)";
  EXPECT_EQ(ReadFile(at + "locked/save.dat"), "new ./locked/save.dat");
  EXPECT_NE(log.find("./locked/save.dat" + locked), std::string::npos) << log;
  EXPECT_EQ(ReadFile(at + "locked/big.dat"), "old big");
  EXPECT_NE(log.find("could not write ./locked/big.dat (File too large)"), std::string::npos)
      << log;
  for (const auto& e : fs::directory_iterator(at + "locked"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  if (!group_made)
    GTEST_SKIP() << "only root can give the user " << uid
                 << " a file of a group the user is not in; the rest held";
  EXPECT_EQ(ReadFile(at + "group.dat"), "new ./group.dat");
  EXPECT_NE(log.find("./group.dat: written over itself, to keep its owner and group"),
            std::string::npos)
      << log;
}

// The player files a mission's result writes into a folder that has none:
// the rows of the tests that follow each of the game's write paths.
const std::vector<std::string>& FilesAResultWrites() {
  static const std::vector<std::string> files = [] {
    harness::LinkedGameDir dir;
    WriteScoringMissions(dir);
    std::vector<std::string> before, made;
    for (const auto& e : fs::directory_iterator(dir.path()))
      before.push_back(e.path().filename().string());
    const Played played = PlayResults(dir.path(), 1);
    EXPECT_EQ(played.missions.size(), 1u) << played.road;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && name != "error_v300.log" &&
          std::find(before.begin(), before.end(), name) == before.end())
        made.push_back(name);
    }
    std::sort(made.begin(), made.end());
    return made;
  }();
  return files;
}

// 12 bytes no player file takes whole: a save cut inside its second pair.
const std::string kDamaged = SaveBytes(0x3F, 1).substr(0, 12);

// NAME.bad, NAME.bad2, ... beside `path`, by name, with what each holds:
// the name of those `known` bytes, else how many bytes.
std::map<std::string, std::string> CopiesOf(
    const std::string& path, const std::map<std::string, std::string>& known) {
  std::map<std::string, std::string> copies;
  const std::string name = fs::path(path).filename().string() + ".bad";
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string other = e.path().filename().string();
    if (other.rfind(name, 0) != 0 || other.find(".tmp") != std::string::npos) continue;
    const std::string bytes = ReadFile(e.path().string());
    copies[other] = std::to_string(bytes.size()) + " other bytes";
    for (const auto& [what, them] : known)
      if (bytes == them) copies[other] = what;
  }
  return copies;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// How many lines of the error log speak of the player file `f` and say `what`.
int LinesSaying(const std::string& log, const std::string& f, const std::string& what) {
  std::istringstream lines(log);
  int times = 0;
  for (std::string line; std::getline(lines, line);)
    times += line.find("./" + f + ": ") != std::string::npos &&
             line.find(what) != std::string::npos;
  return times;
}

constexpr const char* kAlreadyKept = "its original is already kept in";
constexpr const char* kNotKept = "not written, as its damaged original could not be kept";

// An ordinary user's damaged player files that no new file may replace, along
// a result that saves them: of a group the user is not in, or in a shared
// folder where another user's leftover holds the temporary file's name. Each
// is written over itself, and its original, kept first, stays in NAME.bad as
// a file of its own: a second link to the file would take the new bytes too.
// An original too long to copy under the file-size limit cannot be kept so,
// and the file is not written. Every file a result writes is a row.
TEST(PlayerFilesRoadTest, ADamagedFileWrittenOverItselfKeepsItsOriginalApart) {
  const std::optional<OrdinaryUser> user = PlayAs();
  if (!user) GTEST_SKIP() << "no ordinary user to run as";
  const auto [uid, gid, root_here] = *user;
  if (!root_here || gid == 0)
    GTEST_SKIP() << "only root can give user " << uid << " a file of root's group, or leave "
                 << "a file of its own where that user writes";
  const std::vector<std::string>& files = FilesAResultWrites();
  ASSERT_FALSE(files.empty());
  const std::string too_long = kDamaged + std::string(20000, '\0');
  const struct {
    const char* name;
    std::string bytes;
    bool shared;  // root's sticky folder, open to all, holding root's leftovers
    rlim_t file_limit;
    const char* written;  // how the log says it was written; null: not at all
  } places[] = {
      {"of root's group", kDamaged, false, RLIM_INFINITY, "to keep its owner and group"},
      {"in a shared folder", kDamaged, true, RLIM_INFINITY,
       "as no new file may be made beside it (Operation not permitted)"},
      {"of root's group, longer than the file-size limit", too_long, false, 16384, nullptr},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    harness::LinkedGameDir dir;
    WriteScoringMissions(dir);
    const std::string at = dir.path() + "/";
    for (const std::string& f : files) {
      dir.WriteFile(f, place.bytes);
      ASSERT_EQ(::chown((at + f).c_str(), uid, place.shared ? gid : 0), 0) << f;
      ASSERT_EQ(::chmod((at + f).c_str(), 0660), 0) << f;
      if (place.shared) dir.WriteFile(f + ".tmp", "root's leftover");
    }
    if (place.shared) {
      ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    } else {
      ASSERT_EQ(::chown(dir.path().c_str(), uid, gid), 0);
    }
    ChildRun run =
        PrepareChild("PlayerFilesRoadTest.DISABLED_OneResultInTheGivenFolder", dir.path());
    run.file_limit = place.file_limit;
    const int status = RunChild(run, uid, gid);
    if (status == 126) GTEST_SKIP() << "could not become an ordinary user";
    if (status == 125) GTEST_SKIP() << "the build is out of an ordinary user's reach";
    ASSERT_EQ(status, 0);
    const std::string log = ReadFile(at + "error_v300.log");
    std::vector<std::string> kept;
    for (const std::string& f : files) {
      SCOPED_TRACE(f);
      // A file without a damage check (any bytes do) has nothing to keep.
      if (log.find("which first copies it to ./" + f + ".bad") == std::string::npos) continue;
      kept.push_back(f);
      if (!place.written) {
        // No copy: the original is whole in the file alone.
        EXPECT_EQ(CopiesOf(at + f, {}), (std::map<std::string, std::string>{}));
        EXPECT_TRUE(ReadFile(at + f) == place.bytes) << "written";
        EXPECT_EQ(LinesSaying(log, f, kNotKept), 1) << log;
        continue;
      }
      const std::map<std::string, std::string> want = {{f + ".bad", "damaged"}};
      EXPECT_EQ(CopiesOf(at + f, {{"damaged", place.bytes}}), want);
      EXPECT_NE(ReadFile(at + f), place.bytes) << "not saved";
      EXPECT_FALSE(SameFile(at + f, at + f + ".bad"));
      EXPECT_NE(log.find("./" + f + ": written over itself, " + place.written), std::string::npos)
          << log;
    }
    EXPECT_NE(std::find(kept.begin(), kept.end(), "save.dat"), kept.end()) << log;
    ::chmod(dir.path().c_str(), 0755);
  }
}

// The child's part: one mission to its result in the folder it was given,
// with every write failing as on a full disk.
TEST(PlayerFilesRoadTest, DISABLED_OneResultWithEveryWriteFailing) {
  const char* dir = std::getenv("TORVAX_PLAY_DIR");
  if (!dir) GTEST_SKIP() << "run by the tests of a result in a folder of their making";
  CubPlayerFile_CL::FailWritesAfter(0);
  const Played played = PlayResults(dir, 1);
  CubPlayerFile_CL::FailWritesAfter(-1);
  ASSERT_EQ(played.missions.size(), 1u) << played.road;
}

// Starts that each find the same damaged file and cannot save it keep one
// copy of it: the copy holding its bytes is known by those bytes, as nothing
// else of an earlier start is left. Once damaged otherwise, the file is other
// bytes the player may want back, and they get a copy of their own. Played
// in a folder of the player's, and as an ordinary user over files of root's
// group, which are written over themselves. Every file a result writes is a
// row.
TEST(PlayerFilesRoadTest, StartsThatCannotSaveADamagedFileKeepOneCopyOfIt) {
  const std::vector<std::string>& files = FilesAResultWrites();
  ASSERT_FALSE(files.empty());
  const std::optional<OrdinaryUser> user = PlayAs();
  struct Place {
    const char* name;
    uid_t uid;
    gid_t gid;
    bool in_place;
  };
  std::vector<Place> places = {{"the player's folder", ::geteuid(), ::getegid(), false}};
  const bool group_made = user && user->root_here && user->gid != 0;
  if (group_made) places.push_back({"of root's group", user->uid, user->gid, true});
  const std::string again = SaveBytes(0x7, 0).substr(0, 12);  // damaged otherwise
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    harness::LinkedGameDir dir;
    WriteScoringMissions(dir);
    const std::string at = dir.path() + "/";
    ASSERT_EQ(::chown(dir.path().c_str(), place.uid, place.gid), 0);
    const auto damage = [&](const std::string& bytes) {
      for (const std::string& f : files) {
        dir.WriteFile(f, bytes);
        ASSERT_EQ(::chown((at + f).c_str(), place.uid, place.in_place ? 0 : place.gid), 0);
        ASSERT_EQ(::chmod((at + f).c_str(), 0660), 0);
      }
    };
    const auto start = [&] {
      return RunChild(
          PrepareChild("PlayerFilesRoadTest.DISABLED_OneResultWithEveryWriteFailing", dir.path()),
          place.uid, place.gid);
    };
    damage(kDamaged);
    constexpr int kStarts = 3;
    int status = 0;
    for (int run = 0; run < kStarts && status == 0; ++run) status = start();
    if (place.uid != ::geteuid() && (status == 126 || status == 125)) continue;
    ASSERT_EQ(status, 0);
    const std::string log = ReadFile(at + "error_v300.log");
    std::vector<std::string> kept;
    for (const std::string& f : files) {
      SCOPED_TRACE(f);
      const std::map<std::string, std::string> copies = CopiesOf(at + f, {{"damaged", kDamaged}});
      EXPECT_EQ(ReadFile(at + f), kDamaged) << "never saved";
      if (copies.empty()) continue;  // a file without a damage check
      kept.push_back(f);
      const std::map<std::string, std::string> want = {{f + ".bad", "damaged"}};
      EXPECT_EQ(copies, want);
      if (place.in_place) {
        EXPECT_FALSE(SameFile(at + f, at + f + ".bad"));
      }
      EXPECT_NE(log.find("its original is already kept in ./" + f + ".bad\n"), std::string::npos)
          << log;
      EXPECT_LE(LinesSaying(log, f, kAlreadyKept), kStarts) << "not once a start\n" << log;
    }
    EXPECT_NE(std::find(kept.begin(), kept.end(), "save.dat"), kept.end()) << log;
    // The file damaged otherwise: a copy of those bytes too, the first stays.
    damage(again);
    ASSERT_EQ(start(), 0);
    for (const std::string& f : kept) {
      SCOPED_TRACE(f + ", damaged otherwise");
      const std::map<std::string, std::string> want = {{f + ".bad", "damaged"},
                                                       {f + ".bad2", "damaged otherwise"}};
      EXPECT_EQ(CopiesOf(at + f, {{"damaged", kDamaged}, {"damaged otherwise", again}}), want);
    }
  }
}

// A kept copy is a file of its own. A player file that is a link to its
// NAME.bad, or a NAME.bad that is a link to the file, shows the damaged bytes
// under both names, and a write through the link would take them from both;
// a NAME.bad that is a link to no file, or to itself, holds nothing, and a
// copy under its name would replace the player's link. None counts as the
// copy, nor is its name free, so a result's save keeps the original in
// NAME.bad2 first. The links stay, and the save goes where the file's link
// leads. The log speaks of the copy once a file. Every file a result writes
// is a row.
TEST(PlayerFilesRoadTest, ALinkBetweenAFileAndItsCopyNameIsNoCopy) {
  const std::vector<std::string>& files = FilesAResultWrites();
  ASSERT_FALSE(files.empty());
  // Names as suffixes of the player file's: the link, where it leads.
  const struct {
    const char* name;
    const char* link;
    const char* to;
  } places[] = {{"the file a link to its copy name", "", ".bad"},
                {"the copy name a link to the file", ".bad", ""},
                {"the copy name a link to no file", ".bad", ".gone"},
                {"the copy name a link to itself", ".bad", ".bad"}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    harness::LinkedGameDir dir;
    WriteScoringMissions(dir);
    const std::string at = dir.path() + "/";
    for (const std::string& f : files) {
      std::remove((at + f + place.link).c_str());
      // The damaged bytes are in the file, or in the copy name it links to.
      dir.WriteFile(*place.link == '\0' ? f + place.to : f, kDamaged);
      fs::create_symlink(f + place.to, at + f + place.link);
    }
    ASSERT_EQ(RunChild(PrepareChild("PlayerFilesRoadTest.DISABLED_OneResultInTheGivenFolder",
                                    dir.path()),
                       ::geteuid(), ::getegid()),
              0);
    const std::string log = ReadFile(at + "error_v300.log");
    std::vector<std::string> kept;
    for (const std::string& f : files) {
      SCOPED_TRACE(f);
      std::error_code no_link;
      EXPECT_EQ(fs::read_symlink(at + f + place.link, no_link), f + place.to);
      EXPECT_FALSE(fs::exists(at + f + ".gone"));
      // A file without a damage check (any bytes do) has nothing to keep.
      if (log.find("./" + f + ".bad") == std::string::npos) continue;
      kept.push_back(f);
      EXPECT_NE(ReadFile(at + f), kDamaged) << "not saved";
      EXPECT_EQ(ReadFile(at + f + ".bad2"), kDamaged) << log;
      EXPECT_FALSE(fs::is_symlink(at + f + ".bad2"));
      EXPECT_FALSE(SameFile(at + f, at + f + ".bad2"));
      EXPECT_EQ(LinesSaying(log, f, "which first copies it to ./" + f + ".bad2"), 1) << log;
      EXPECT_EQ(LinesSaying(log, f, kAlreadyKept), 0) << log;
    }
    EXPECT_NE(std::find(kept.begin(), kept.end(), "save.dat"), kept.end()) << log;
  }
}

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

// A run from the title to the road's mission by keys, W held for 40 passes
// once the mission is under way: how far the player's machine went, and what
// config.dat holds afterwards (`config`: its bytes, unreadable when set; none
// when empty).
struct Walk {
  bool walked = false;
  CubPose from, to;
  std::string config_after, log;
};

Walk WalkWithW(const std::string& config) {
  harness::TempGameDir dir(true);
  WriteRoadMissions(dir);
  for (const char* f : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat", "config.dat",
                        "error_v300.log"})
    std::remove((dir.path() + "/" + f).c_str());
  if (!config.empty()) {
    dir.WriteFile("config.dat", config);
    harness::ScopedCwd in(dir.path());
    CubPlayerFile_CL::FailReadsOf("./config.dat", EACCES);
  }
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.date = "2026-06-01T12:00:00";
  for (int pass : {20, 60, 90, 110}) {  // title, select, briefing's two maps
    o.input.push_back({pass, harness::InputEvent::kKey, 28, 0, 0, 0, true, ""});
    o.input.push_back({pass + 1, harness::InputEvent::kKey, 28, 0, 0, 0, false, ""});
  }
  o.frames = 200;
  Walk walk;
  int mission_from = -1;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || root->Director.GetState() != CubSceneState::Mission) return;
    if (mission_from < 0) mission_from = pass;
    CubObjBase_CL* player = root->ObjectManager.GetPlayer();
    if (!player) return;
    if (pass == mission_from + 5) {
      walk.from = player->GetPose();
      kit::test::SetKey(KEY_INPUT_W, true);
    } else if (pass == mission_from + 45) {
      walk.to = player->GetPose();
      walk.walked = true;
      kit::test::SetKey(KEY_INPUT_W, false);
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  if (!config.empty()) {
    harness::ScopedCwd in(dir.path());
    CubPlayerFile_CL::FailReadsOf("./config.dat", 0);
  }
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.fatal.has_value());
  walk.config_after = fs::exists(dir.path() + "/config.dat") ? ReadFile(dir.path() + "/config.dat") : "";
  walk.log = ReadFile(dir.path() + "/error_v300.log");
  return walk;
}

TEST(PlayerFilesRoadTest, AnUnreadableConfigLeavesTheKeysOfAGameWithoutOne) {
  const Walk none = WalkWithW("");
  const Walk refused = WalkWithW("MouseSp:9\nFpsKey1:57\n");
  ASSERT_TRUE(none.walked);
  ASSERT_TRUE(refused.walked);
  // The machine stands at heading 18000, so forward (its own -z) is world +z:
  // W moves it along z and not across.
  EXPECT_EQ(none.to.x - none.from.x, 0);
  EXPECT_GT(none.to.z - none.from.z, 1000);
  // Exactly as far as with no config file at all: W is the default key.
  EXPECT_EQ(refused.to.x - refused.from.x, none.to.x - none.from.x);
  EXPECT_EQ(refused.to.y - refused.from.y, none.to.y - none.from.y);
  EXPECT_EQ(refused.to.z - refused.from.z, none.to.z - none.from.z);
  // The settings screen was never visited, and the file stays the player's.
  EXPECT_EQ(refused.config_after, "MouseSp:9\nFpsKey1:57\n");
  EXPECT_NE(refused.log.find("./config.dat: could not be read (Permission denied)"),
            std::string::npos)
      << refused.log;
}

// With the Type-12's scores on disk, the score records from the title; then
// the JagdPanther chosen on the special screen, its score records, and the
// title's clear-everything code typed, all by keys. The JagdPanther's files
// have never been read when the code writes its save file.
TEST(PlayerFilesRoadTest, AfterAMachineChangeTheNewKindsFilesAreReadBeforeAnyIsReplaced) {
  struct Case {
    const char* what;
    std::string save1;  // ./save1.dat before the road
    bool unreadable;
    std::string after, copy;  // ./save1.dat and ./save1.dat.bad after it
    const char* logged;
  };
  // Every mission's bit, 0x3FFF; the second mask of the Type-12's missing file, 0.
  const std::string cleared = Bytes({0, 0, 0x3F, 0xFF, 0xFF, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0xFF,
                                     0xFF, 0xFF, 0xFF});
  const std::string seven = Bytes({0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xF8, 0, 0, 0, 0, 0xFF, 0xFF,
                                   0xFF, 0xFF});
  const Case cases[] = {
      {"unreadable", seven, true, seven, "", "./save1.dat: not written, as it could not be read"},
      {"cut to 12 bytes", seven.substr(0, 12), false, cleared, seven.substr(0, 12),
       "./save1.dat: 12 bytes, not 8 or 16"},
      {"sound", seven, false, cleared, "", nullptr},
  };
  const std::map<char, int> keys = {{'P', 25}, {'R', 19}, {'O', 24}, {'B', 48},
                                    {'E', 18}, {'_', 57}, {'L', 38}, {'G', 34},
                                    {'S', 31}, {'A', 30}, {'V', 47}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::TempGameDir dir(true);
    for (const char* f : {"save.dat", "save1.dat", "score.dat", "score1.dat", "emblem.dat",
                          "sp_save.dat", "config.dat", "error_v300.log"})
      std::remove((dir.path() + "/" + f).c_str());
    dir.WriteFile("score.dat", "0100000012300000000000\n");
    dir.WriteFile("score1.dat", "0200000004500000000000\n");
    dir.WriteFile("save1.dat", c.save1);
    // The JagdPanther unlocked: 256 and its complement.
    dir.WriteFile("sp_save.dat", "00000002564294967039\n");
    {
      harness::ScopedCwd in(dir.path());
      CubPlayerFile_CL::FailReadsOf("./score1.dat", EACCES);
      if (c.unreadable) CubPlayerFile_CL::FailReadsOf("./save1.dat", EACCES);
    }
    harness::RunOptions o;
    o.data_dir = dir.path();
    int pass = 20;
    auto tap = [&](int code, int wait) {
      o.input.push_back({pass, harness::InputEvent::kKey, code, 0, 0, 0, true, ""});
      o.input.push_back({pass + 2, harness::InputEvent::kKey, code, 0, 0, 0, false, ""});
      pass += wait;
    };
    const int down = KEY_INPUT_DOWN, up = KEY_INPUT_UP, decide = 28, cancel = KEY_INPUT_LSHIFT;
    for (int i = 0; i < 3; ++i) tap(down, 4);  // title: SCORE
    tap(decide, 30);
    tap(cancel, 30);                           // back to the title
    for (int i = 0; i < 2; ++i) tap(down, 4);  // SPECIAL
    tap(decide, 30);
    for (int i = 0; i < 5; ++i) tap(up, 4);    // from the first row up to the JagdPanther's
    tap(decide, 10);
    tap(cancel, 30);
    for (int i = 0; i < 3; ++i) tap(down, 4);
    tap(decide, 30);
    tap(cancel, 30);
    for (char ch : std::string("PROBE_LOG_SAVE")) tap(keys.at(ch), 4);
    tap(decide, 20);
    o.frames = pass;
    // The score list at each visit to the score records, as (mission, score).
    std::vector<std::vector<std::pair<int, int>>> shown;
    std::string road;
    int last_state = -1, kind = -1;
    o.on_pass = [&](int at) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      const int state = root->Director.GetState();
      if (state != last_state) road += std::to_string(at) + ":" + std::to_string(state) + " ";
      if (state == CubSceneState::ScoreRecords) {
        if (last_state != state) shown.emplace_back();
        shown.back().clear();
        for (const CubScoreRecord* r = root->Director.Score.Head; r; r = r->next)
          shown.back().push_back({r->mission, r->score});
      }
      last_state = state;
      kind = root->Director.MachineKind;
    };
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    const harness::RunResult r = harness::Run(o);
    SetCubEndProcessHandler(nullptr);
    {
      harness::ScopedCwd in(dir.path());
      CubPlayerFile_CL::FailReadsOf("./score1.dat", 0);
      CubPlayerFile_CL::FailReadsOf("./save1.dat", 0);
    }
    ASSERT_EQ(r.error, "");
    ASSERT_FALSE(r.fatal.has_value());
    EXPECT_EQ(kind, 1) << road;
    // The Type-12's records, then none: the JagdPanther's file could not be read.
    ASSERT_EQ(shown.size(), 2u) << road;
    EXPECT_EQ(shown[0], (std::vector<std::pair<int, int>>{{1, 123}}));
    EXPECT_TRUE(shown[1].empty());
    EXPECT_EQ(ReadFile(dir.path() + "/score1.dat"), "0200000004500000000000\n");
    EXPECT_EQ(ReadFile(dir.path() + "/save1.dat"), c.after);
    EXPECT_EQ(fs::exists(dir.path() + "/save1.dat.bad") ? ReadFile(dir.path() + "/save1.dat.bad") : "",
              c.copy);
    const std::string log = ReadFile(dir.path() + "/error_v300.log");
    if (c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
  }
}

// A save file the mission select has shown that can no longer be read (a
// folder now stands in its place): back at the title and in again by keys, the
// same entries are offered, with the cursor on the next mission to clear.
TEST(PlayerFilesRoadTest, ASaveThatBecomesUnreadableKeepsShowingItsProgress) {
  harness::TempGameDir dir(true);
  for (const char* f : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat", "error_v300.log"})
    std::remove((dir.path() + "/" + f).c_str());
  dir.WriteFile("save.dat", SaveBytes(0x3F, 0));  // missions 1 to 6 cleared
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.date = "2026-06-01T12:00:00";  // no seasonal stage
  auto tap = [&](int pass, int code) {
    o.input.push_back({pass, harness::InputEvent::kKey, code, 0, 0, 0, true, ""});
    o.input.push_back({pass + 1, harness::InputEvent::kKey, code, 0, 0, 0, false, ""});
  };
  tap(20, 28);                // title: GAME START
  tap(60, KEY_INPUT_LSHIFT);  // mission select: back to the title
  tap(100, 28);               // GAME START again
  o.frames = 140;
  struct Visit {
    std::vector<int> listed;
    int mission = -1;
  };
  std::vector<Visit> visits;
  std::string road;
  int last_state = -1;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    CubGameDirector_CL& d = root->Director;
    const int state = d.GetState();
    if (state != last_state) road += std::to_string(pass) + ":" + std::to_string(state) + " ";
    if (state == CubSceneState::MissionSelect) {
      if (last_state != state) visits.emplace_back();
      const CubSelectMission_CL& select = d.SelectMission;
      visits.back().listed.assign(select.Entries, select.Entries + select.EntryCount);
      visits.back().mission = select.CurrentMission();
    }
    last_state = state;
    if (pass == 80) {
      std::filesystem::remove(dir.path() + "/save.dat");
      std::filesystem::create_directory(dir.path() + "/save.dat");
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_EQ(r.error, "");
  ASSERT_FALSE(r.fatal.has_value());
  ASSERT_EQ(visits.size(), 2u) << road;
  const std::vector<int> listed = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13};
  for (const Visit& v : visits) {
    EXPECT_EQ(v.listed, listed) << road;
    EXPECT_EQ(v.mission, 7) << road;
  }
  EXPECT_TRUE(fs::is_directory(dir.path() + "/save.dat"));
  EXPECT_NE(ReadFile(dir.path() + "/error_v300.log").find("./save.dat: could not be read (Is a directory)"),
            std::string::npos);
}

// Whether the game reads a file first or writes over it unread, it finds the
// same files damaged; a damaged file, whose bytes a write would not give
// back, is kept in NAME.bad before it is replaced.
TEST_F(PlayerFilesTest, TheReaderAndTheCheckBeforeAWriteFindTheSameFilesDamaged) {
  CubSpecial_CL& special = root().Director.Special;
  const std::map<std::string, std::function<void()>> reads = {
      {"save.dat", [&] { select().ReadSaveFile(); }},
      {"emblem.dat", [&] { select().ReadEmblemFile(); }},
      {"score.dat", [&] { score().ReadScoreFile(); }},
      {"sp_save.dat", [&] { special.LoadUnlocks(); }},
  };
  const std::map<std::string, std::function<void()>> writes = {
      {"save.dat", [&] { select().WriteSaveFile(); }},
      {"emblem.dat", [&] { select().WriteEmblemFile(); }},
      {"score.dat", [&] { score().WriteScoreFile(); }},
      {"sp_save.dat", [&] { special.SaveUnlocks(special.Flags); }},
  };
  const std::string unlocks = "00000000074294967288";
  // Mission 1, score 123, 00:00.00; and mission 2, score 45.
  const std::string line = "0100000012300000000000", other = "0200000004500000000000";
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    bool damaged;
  };
  const Case cases[] = {
      {"unlocks without a final newline", "sp_save.dat", unlocks, false},
      {"unlocks with CR LF", "sp_save.dat", unlocks + "\r\n", false},
      {"unlocks and a second line", "sp_save.dat", unlocks + "\n0000000001\n", true},
      {"unlocks, a NUL and more", "sp_save.dat", unlocks + std::string("\0x\n", 3), true},
      {"unlocks cut short", "sp_save.dat", unlocks.substr(0, 15), true},
      {"scores without a final newline", "score.dat", line + "\n" + other, false},
      {"scores with CR LF", "score.dat", line + "\r\n" + other + "\r\n", false},
      {"a NUL inside a score line", "score.dat", line + std::string("\0lost\n", 6), true},
      {"a score line over 255 characters", "score.dat", line + std::string(233, 'x') + other + "\n",
       true},
      {"the same padded with NULs", "score.dat", line + std::string(233, '\0') + other + "\n", true},
      {"a score time of 75 seconds", "score.dat", "0100000012300000007500\n", true},
      {"a score line of mission 16", "score.dat", "1600000012300000000000\n", true},
      // The list keeps 30 records of a mission: the next one recorded would drop the rest.
      {"30 records of one mission", "score.dat", Records(2, 30), false},
      {"31 records of one mission", "score.dat", Records(2, 31), true},
      {"a save of 8 bytes", "save.dat", SaveBytes(7, 0).substr(0, 8), false},
      {"a save a byte long", "save.dat", SaveBytes(7, 0) + "x", true},
      {"a whole emblem file", "emblem.dat", EmblemBytes(), false},
      {"an emblem file a byte short", "emblem.dat", EmblemBytes().substr(1), true},
  };
  int folder = 0;
  for (const Case& c : cases) {
    for (const bool read_first : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (read_first ? ", read first" : ", written unread"));
      // A folder of its own: the game has never seen the file there.
      const std::string here = "case" + std::to_string(folder++);
      fs::create_directory(here);
      harness::ScopedCwd in(here);
      WriteFile(c.name, c.bytes);
      if (read_first) reads.at(c.name)();
      writes.at(c.name)();
      const std::string copy = std::string(c.name) + ".bad";
      EXPECT_EQ(fs::exists(copy), c.damaged);
      if (c.damaged) {
        EXPECT_EQ(ReadFile(copy), c.bytes);
      }
    }
  }
}

// A player file longer than its format holds is read by its head: what the
// head holds is taken, and the rest counts as damage, so the next write keeps
// the whole original in NAME.bad first. Reading it takes the head alone, and
// keeping it reads none of it: NAME.bad is the original file itself. Only
// where links are refused is it copied, mode and all.
TEST_F(PlayerFilesTest, AFileLongerThanItsFormatIsReadByItsHeadAndKeptWhole) {
  CubSpecial_CL& special = root().Director.Special;
  constexpr std::uintmax_t kMore = 2u << 20;  // zeros after what the game wrote
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void()> read, write;
    std::function<void()> shown;
  };
  const Case cases[] = {
      {"save.dat", SaveBytes(7, 0), [&] { select().ReadSaveFile(); },
       [&] { select().WriteSaveFile(); }, [&] { EXPECT_EQ(select().ClearedMask, 7u); }},
      {"emblem.dat", EmblemBytes(), [&] { select().ReadEmblemFile(); },
       [&] { select().WriteEmblemFile(); },
       [&] {
         EXPECT_EQ(root().EmblemTable[1][5].count, 5);
         EXPECT_EQ(root().EmblemTable[2][39].value, 1);
       }},
      {"score.dat", ScoreLine(1, 123, 0), [&] { score().ReadScoreFile(); },
       [&] { score().WriteScoreFile(); },
       [&] { EXPECT_EQ(Missions(score()), (std::vector<std::pair<int, int>>{{1, 123}})); }},
      {"sp_save.dat", "00000000074294967288\n", [&] { special.LoadUnlocks(); },
       [&] { special.SaveUnlocks(special.Flags); }, [&] { EXPECT_EQ(special.Flags, 7u); }},
  };
  for (const bool links : {true, false}) {
    CubPlayerFile_CL::FailLinks(!links);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (links ? "" : ", links refused"));
      const std::string copy = std::string(c.name) + ".bad";
      fs::remove(copy);
      WriteFile(c.name, c.bytes);
      fs::resize_file(c.name, c.bytes.size() + kMore);
      fs::permissions(c.name, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read);
      struct stat original;
      ASSERT_EQ(::stat(c.name, &original), 0);
      const long long read_from = BytesRead();
      ASSERT_GE(read_from, 0) << "no read counts for this process";
      c.read();
      EXPECT_LT(BytesRead() - read_from, 64 << 10);
      c.shown();
      EXPECT_FALSE(fs::exists(copy));
      const long long write_from = BytesRead();
      c.write();
      // The original is kept whole, and the file holds what was taken.
      ASSERT_TRUE(fs::exists(copy));
      struct stat kept;
      ASSERT_EQ(::stat(copy.c_str(), &kept), 0);
      EXPECT_EQ(kept.st_size, static_cast<off_t>(c.bytes.size() + kMore));
      EXPECT_EQ(kept.st_mode, original.st_mode);
      if (links) {
        EXPECT_EQ(kept.st_ino, original.st_ino);
        EXPECT_LT(BytesRead() - write_from, 64 << 10);
      } else {
        EXPECT_NE(kept.st_ino, original.st_ino);
      }
      EXPECT_TRUE(ReadFile(copy).compare(0, c.bytes.size(), c.bytes) == 0);
      EXPECT_EQ(ReadFile(c.name), c.bytes);
      EXPECT_NE(Log().find(std::string("./") + c.name + ": more than "), std::string::npos) << Log();
    }
  }
  CubPlayerFile_CL::FailLinks(false);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
