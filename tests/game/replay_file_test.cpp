// Replay files byte for byte, the readers' refusals, recording with its
// destroy events, and playback with its check values and cameras.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_input_bits.h"
#include "Control/Replay/cub_replay.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/cub_scene_state.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Long enough (35 characters or more) to be listed.
constexpr const char* kName = "20110305_140709_M03_0_012345pts.dat";

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Slice(const Bytes& b, std::size_t at, std::size_t n) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at),
               b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

using Lines = std::vector<std::string>;

constexpr const char* kReadFaultText = "ファイルの読込み不正";
constexpr const char* kMissingText = "指定のリプレイファイルが存在しません";

const Lines kBroken = {"リプレイデータが壊れています。",
                       "----------------------------------------------------",
                       "This replay file is broken."};
const Lines kCannotPlay = {"リプレイデータのバージョンが異なっているため、", "再生できません。",
                           "----------------------------------------------------",
                           "It was not able to play because the version of ",
                           "replay-file are different"};
const Lines kCannotUpload = {"リプレイデータのバージョンが異なっているため、",
                             "アップロードできません。",
                             "----------------------------------------------------",
                             "It was not able to upload because the version of ",
                             "replay-file are different"};

class ReplayFileTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    fs::create_directory("replay");
    // Replays are recorded of a campaign mission; the scene scripts of other
    // numbers are there too, so that only the mission number refuses them.
    for (const char* script : {"senario/Senario00003.sen", "senario/Senario00014.sen",
                               "senario/Senario00020.sen",
                               "senario/Senario00100.sen", "senario/Senario00200.sen"})
      dir_->WriteFile(script, "");
    root().Director.MissionNumber = 3;
    // The readers' dialogs wait for a key: each is noted at its first poll
    // and answered with Return pressed at the second and released at the third.
    kit::test::SetPumpHook([this](int) {
      const CubVLSimInetControl_CL& online = *root().InetControl;
      switch (++dialog_poll_) {
        case 1:
          if (online.ModalKind == "ok") shown_.push_back(online.ModalLines);
          break;
        case 2: kit::test::SetKey(KEY_INPUT_RETURN, true); break;
        default:
          kit::test::SetKey(KEY_INPUT_RETURN, false);
          dialog_poll_ = 0;
      }
    });
  }
  void TearDown() override {
    kit::test::SetPumpHook(nullptr);
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  // The dialogs shown since the last call.
  std::vector<Lines> TakeShown() { return std::exchange(shown_, {}); }
  CubReplay_CL& replay() { return root().Replay; }

  // Records the given number of frames, frame i carrying input bits i + 1.
  void Record(int frames) {
    replay().StartRecording();
    for (int i = 0; i < frames; ++i) RecordFrame(static_cast<std::uint32_t>(i + 1));
  }
  void RecordFrame(std::uint32_t bits, std::int32_t move_x = 0) {
    std::int32_t mx = move_x, my = 0, tx = 0, ty = 0, rx = 0, ry = 0;
    std::uint8_t ms = 2, ts = 1, s1 = 2, s2 = 1, s3 = 0;
    replay().RecordOrPlayFrame(bits, mx, my, tx, ty, rx, ry, ms, ts, s1, s2, s3);
  }
  std::uint32_t PlayFrame() {
    std::uint32_t bits = 0;
    std::int32_t mx = 0, my = 0, tx = 0, ty = 0, rx = 0, ry = 0;
    std::uint8_t ms = 0, ts = 0, s1 = 0, s2 = 0, s3 = 0;
    replay().RecordOrPlayFrame(bits, mx, my, tx, ty, rx, ry, ms, ts, s1, s2, s3);
    return bits;
  }
  // Puts bytes in the replay folder as the one listed file and loads it.
  bool Load(const Bytes& bytes) {
    WriteAll(std::string("replay/") + kName, bytes);
    replay().ListLocalReplays();
    return replay().LoadReplayFile(0);
  }
  int dialog_poll_ = 0;
  std::vector<Lines> shown_;

  std::string ErrorLog() {
    std::ifstream in("error_v300.log");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
};

TEST_F(ReplayFileTest, FileBytesFollowTheLayout) {
  root().Director.MissionNumber = 3;
  root().Director.MachineKind = 0;
  root().Director.MachineColour = 1;
  root().EmblemTable[0][39].value = 7;
  replay().StartRecording();
  RecordFrame(0x201, -3);
  replay().Blocks[0]->frames[0].check = 17;
  replay().HeaderScore = 12345;
  const std::uint32_t t = replay().StartTime;

  CubMissionResult result;
  const Bytes full = replay().SerializeReplay(&result);
  ASSERT_EQ(full.size(), 6679u);
  EXPECT_EQ(replay().SerializeReplay(nullptr).size(), 6639u);
  const Bytes head = {0, 0, 0, 0x69, std::uint8_t(t >> 24), std::uint8_t(t >> 16),
                      std::uint8_t(t >> 8), std::uint8_t(t), 3, 0, 1, 0, 0, 0x30, 0x39, 0, 0, 0, 7,
                      0, 0, 0, 1};
  EXPECT_EQ(Slice(full, 0, 23), head);
  EXPECT_EQ(Slice(full, 23, 4), (Bytes{0, 0, 0, 1}));  // frames used in the block
  EXPECT_EQ(Slice(full, 27, 8), (Bytes{0, 0, 2, 1, 0xFF, 0xFF, 0xFF, 0xFD}));
  EXPECT_EQ(Slice(full, 27 + 28, 8), (Bytes{1, 2, 1, 2, 0, 0, 0x11, 0}));
  EXPECT_EQ(Slice(full, 27 + 44, 44), Bytes(44, 0));  // unused records are zero
  EXPECT_EQ(Slice(full, 23 + 6616, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Slice(full, 6676, 3), (Bytes{255, 255, 255}));

  // Saved on 5 March 2011 at 14:07:09, into a replay folder made on the way.
  fs::remove_all("replay");
  kit::test::SetVirtualDate(2011, 3, 5, 14, 7, 9);
  ASSERT_TRUE(replay().WriteReplayFile(result));
  EXPECT_EQ(replay().LastWritten, kName);
  EXPECT_EQ(ReadAll(std::string("replay/") + kName), full);
}

TEST_F(ReplayFileTest, FileNamesCarryScoreDigits) {
  const struct {
    std::int32_t score;
    const char* name;
  } cases[] = {
      {12345, "20110305_140709_M03_0_012345pts.dat"},
      {0, "20110305_140709_M03_0_000000pts.dat"},
      {999999999, "20110305_140709_M03_0_999999999pts.dat"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CubReplay_CL::ReplayFileName(2011, 3, 5, 14, 7, 9, 3, 0, c.score), c.name);
}

// A save the disk cannot take (here the file-size limit) fails, leaves no
// part of a replay, and is named in the error log.
TEST_F(ReplayFileTest, ASaveTheDiskCannotTakeIsLoggedAndLeavesNothing) {
  Record(160);
  kit::test::SetVirtualDate(2011, 3, 5, 14, 7, 9);
  replay().HeaderScore = 12345;
  bool saved = true;
  {
    FileSizeLimit disk_full(4096);
    saved = replay().WriteReplayFile(CubMissionResult{});
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(fs::is_empty("replay"));
  EXPECT_NE(ErrorLog().find(std::string("could not write ./replay/") + kName + " (File too large)"),
            std::string::npos)
      << ErrorLog();
}

TEST_F(ReplayFileTest, WriteWithoutRecordingFailsAndWritesNothing) {
  EXPECT_FALSE(replay().WriteReplayFile(CubMissionResult{}));
  EXPECT_TRUE(fs::is_empty("replay"));
}

TEST_F(ReplayFileTest, ReadersTakeOldFormatAndBothVersions) {
  Record(3);
  CubMissionResult result;
  result.pitchReverse = 1;
  result.playTime = 777;
  const Bytes full = replay().SerializeReplay(&result);

  // Cut right after the blocks: the old format, with the user's pitch reverse.
  root().PitchReverse = 1;
  ASSERT_TRUE(Load(Slice(full, 0, 23 + 6616)));
  EXPECT_EQ(replay().NeedsTrailer, 1);
  EXPECT_EQ(replay().RecordedPitchReverse, 1);
  EXPECT_EQ(replay().FileName, kName);
  EXPECT_EQ(replay().Blocks[0]->frames[2].inputBits, 3u);

  // Version 104 with a trailer: the load skips its pitch byte, the header reader takes it.
  root().PitchReverse = 0;
  Bytes v104 = full;
  v104[3] = 104;
  ASSERT_TRUE(Load(v104));
  EXPECT_EQ(replay().NeedsTrailer, 0);
  EXPECT_EQ(replay().RecordedPitchReverse, 0);
  EXPECT_EQ(root().LogicVersion, 104);
  CubReplaySummary s;
  ASSERT_TRUE(replay().ReadReplayHeader(kName, &s));
  EXPECT_EQ(s.version, 104u);
  EXPECT_EQ(s.pitchReverse, 1);
  EXPECT_EQ(s.playTime, 777);
  EXPECT_EQ(s.oldFormat, 0);
}

// A header whose blocks would run past the end of the file, or that names a
// mission or machine kind the game has no scenario for, is broken for both
// readers: neither plays nor uploads it, and the file stays as it was.
TEST_F(ReplayFileTest, HeadersTheFileCannotHoldOrTheGameCannotPlayAreBroken) {
  Record(3);  // one block, not full: the loader would stop after it
  CubMissionResult result;
  const Bytes full = replay().SerializeReplay(&result);
  auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    Bytes b = full;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  const struct {
    const char* what;
    Bytes bytes;
    bool broken;
  } cases[] = {
      {"the count written", full, false},
      {"count 0x7FFFFFFF", with(19, {0x7F, 0xFF, 0xFF, 0xFF}), true},
      {"one block past the end", with(19, {0, 0, 0, 2}), true},
      // 0x20000001 blocks come to one block's length in 32 bits.
      {"a count that wraps to the file's length", with(19, {0x20, 0, 0, 1}), true},
      {"mission 99", with(8, {99}), true},
      {"machine kind 6", with(9, {6}), true},
      // Scene scripts that are no recorded mission: the tutorial's ground, the
      // sample scene, the ending's and the credits' scenes.
      {"mission 0", with(8, {0}), true},
      {"mission 20", with(8, {20}), true},
      {"mission 100", with(8, {100}), true},
      {"mission 200", with(8, {200}), true},
      {"mission 14, the last survival stage", with(8, {14}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    root().LogicVersion = 104;
    EXPECT_EQ(Load(c.bytes), !c.broken);
    EXPECT_EQ(root().LogicVersion, c.broken ? 104 : 105);
    CubReplaySummary s;
    EXPECT_EQ(replay().ReadReplayHeader(kName, &s), !c.broken);
    if (c.broken) {
      EXPECT_EQ(TakeShown(), (std::vector<Lines>{kBroken, kBroken}));
    } else {
      EXPECT_EQ(TakeShown(), std::vector<Lines>{});
      EXPECT_EQ(s.oldFormat, 0);
    }
    EXPECT_EQ(ReadAll(std::string("replay/") + kName), c.bytes);
  }
}

// Only the header, the counted blocks and the trailer are read: what a file
// carries after them costs nothing, and the replay loads as it would without;
// it is not offered for upload, as no download would take it.
TEST_F(ReplayFileTest, ReadersStopAtTheTrailer) {
  Record(160);  // two blocks
  CubMissionResult result;
  result.pitchReverse = 1;
  result.playTime = 777;
  const std::string path = std::string("replay/") + kName;
  WriteAll(path, replay().SerializeReplay(&result));
  constexpr std::uintmax_t kPadding = 64u << 20;
  fs::resize_file(path, fs::file_size(path) + kPadding);  // sparse: no disk
  replay().ListLocalReplays();
  root().PitchReverse = 0;

  const long long before = BytesRead();
  ASSERT_GE(before, 0) << "no read counts for this process";
  ASSERT_TRUE(replay().LoadReplayFile(0));
  CubReplaySummary s;
  EXPECT_FALSE(replay().ReadReplayHeader(kName, &s));
  const long long read = BytesRead() - before;
  EXPECT_LT(read, 8 << 20);  // the refusal panel's pictures, not the padding
  EXPECT_EQ(TakeShown(), std::vector<Lines>{kBroken});

  EXPECT_EQ(replay().NeedsTrailer, 0);
  EXPECT_EQ(replay().RecordedPitchReverse, 1);
  ASSERT_EQ(replay().Blocks.size(), 2u);
  EXPECT_EQ(replay().Blocks[1]->frameCount, 10u);
  EXPECT_EQ(replay().Blocks[1]->frames[9].inputBits, 160u);
}

TEST_F(ReplayFileTest, RefusedFilesChangeNothingElse) {
  Record(3);
  const Bytes full = replay().SerializeReplay(nullptr);
  const struct {
    const char* what;
    Bytes bytes;
    const char* log_line;  // "" for a refused version
    Lines dialog;
  } cases[] = {
      {"version 103", [&] { Bytes b = full; b[3] = 103; return b; }(), "", kCannotPlay},
      {"version 106", [&] { Bytes b = full; b[3] = 106; return b; }(), "", kCannotPlay},
      {"cut inside the blocks", Slice(full, 0, 23 + 3000), "Control/cub_replay 316", kBroken},
      {"cut in the header bytes", Slice(full, 0, 9), "Control/cub_replay 347", kBroken},
  };
  for (const auto& c : cases) {
    fs::remove("error_v300.log");
    root().LogicVersion = 104;
    ASSERT_NO_THROW(EXPECT_FALSE(Load(c.bytes)) << c.what);
    EXPECT_EQ(root().LogicVersion, 104) << c.what;
    ASSERT_EQ(replay().Blocks.size(), 1u) << c.what;  // an empty first block in its place
    EXPECT_EQ(replay().Blocks[0]->frameCount, 0u) << c.what;
    EXPECT_EQ(TakeShown(), std::vector<Lines>{c.dialog}) << c.what;
    EXPECT_EQ(root().InetControl->ModalKind, "") << c.what;  // the dialog is down again
    EXPECT_EQ(ReadAll(std::string("replay/") + kName), c.bytes) << c.what;
    if (*c.log_line) {
      EXPECT_NE(ErrorLog().find(c.log_line), std::string::npos) << c.what;
    }
  }

  // A whole file that only lacks its last byte.
  CubMissionResult result;
  Bytes cut = replay().SerializeReplay(&result);
  cut.pop_back();
  fs::remove("error_v300.log");
  EXPECT_FALSE(Load(cut));
  EXPECT_NE(ErrorLog().find("Control/cub_replay 347"), std::string::npos);
  EXPECT_EQ(TakeShown(), std::vector<Lines>{kBroken});

  // The header reader refuses the upload of another version, and a broken header.
  const struct {
    const char* what;
    Bytes bytes;
    Lines dialog;
  } headers[] = {
      {"version 103", [&] { Bytes b = full; b[3] = 103; return b; }(), kCannotUpload},
      {"cut in the header bytes", Slice(full, 0, 9), kBroken},
  };
  for (const auto& c : headers) {
    WriteAll(std::string("replay/") + kName, c.bytes);
    CubReplaySummary s;
    s.totalScore = 5;
    EXPECT_FALSE(replay().ReadReplayHeader(kName, &s)) << c.what;
    EXPECT_EQ(s.totalScore, 0) << c.what;
    EXPECT_EQ(TakeShown(), std::vector<Lines>{c.dialog}) << c.what;
  }

  // No entry at the cursor: refused, not the end of the game.
  fs::remove_all("replay");
  replay().ListLocalReplays();
  EXPECT_FALSE(replay().LoadReplayFile(0));
  EXPECT_EQ(TakeShown(), std::vector<Lines>{});
}

TEST_F(ReplayFileTest, BlockChainsOnLoadAndTheEndOfPlayback) {
  // 0 blocks: the playback ends at its first frame.
  Record(0);
  Bytes none = replay().SerializeReplay(nullptr);
  none[22] = 0;
  none.resize(23);
  ASSERT_TRUE(Load(none));
  replay().StartPlayback();
  PlayFrame();
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Result);

  // 300 frames: two full blocks, and one empty block more after loading.
  root().Director.SetState(CubSceneState::Title);
  root().Director.MissionNumber = 3;  // the title forgets the mission
  Record(300);
  EXPECT_EQ(replay().Blocks.size(), 2u);
  ASSERT_TRUE(Load(replay().SerializeReplay(nullptr)));
  ASSERT_EQ(replay().Blocks.size(), 3u);
  EXPECT_EQ(replay().Blocks[2]->frameCount, 0u);
  replay().StartPlayback();
  for (int i = 0; i < 300; ++i) ASSERT_EQ(PlayFrame(), static_cast<std::uint32_t>(i + 1));
  EXPECT_EQ(replay().CheckMismatch, 0);
  EXPECT_NE(root().Director.GetState(), CubSceneState::Result);
  PlayFrame();
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Result);
  EXPECT_EQ(replay().CheckMismatch, 0);
}

TEST_F(ReplayFileTest, DestroyEventsLandTwentyNineFramesBack) {
  auto events = [&] {
    std::vector<std::pair<std::size_t, int>> at;
    for (std::size_t b = 0; b < replay().Blocks.size(); ++b)
      for (int i = 0; i < 150; ++i)
        if (replay().Blocks[b]->frames[i].destroyedObject != 0) at.push_back({b, i});
    return at;
  };
  Record(29);
  replay().RecordDestroyEvent(5, 6);
  EXPECT_TRUE(events().empty());  // too early: dropped

  Record(30);
  replay().RecordDestroyEvent(5, 6);
  replay().RecordDestroyEvent(8, 9);  // the same frame: dropped
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0], (std::pair<std::size_t, int>{0, 0}));
  EXPECT_EQ(replay().Blocks[0]->frames[0].destroyer, 6);

  Record(150 + 29);
  replay().RecordDestroyEvent(5, 6);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0], (std::pair<std::size_t, int>{0, 149}));
}

TEST_F(ReplayFileTest, AKillWithoutANumberedDestroyerNamesNone) {
  // A missile carries no owner (0x80000000); the director writes 0 for it.
  struct Case {
    std::int32_t attacker, written;
  };
  for (const Case& c : {Case{static_cast<std::int32_t>(0x80000000u), 0}, Case{-1, 0}, Case{42, 42}}) {
    SCOPED_TRACE(c.attacker);
    Record(40);
    CubObjBase_CL victim;
    victim.ObjectId = 7;
    root().Director.OnObjectDestroyed(&victim, c.attacker, 0, CubKillClass::Vehicle);
    EXPECT_EQ(replay().Blocks[0]->frames[10].destroyedObject, 7);
    EXPECT_EQ(replay().Blocks[0]->frames[10].destroyer, c.written);
  }
}

TEST_F(ReplayFileTest, ChangedCheckSetsMismatchOnceAndOldFilesGetNoTrailer) {
  Record(10);
  CubReplayFrame& f = replay().Blocks[0]->frames[3];
  f.check = static_cast<std::uint8_t>((f.check + 1) % 201);
  const Bytes old = replay().SerializeReplay(nullptr);
  ASSERT_TRUE(Load(old));
  replay().StartPlayback();
  for (int i = 0; i < 4; ++i) PlayFrame();
  EXPECT_EQ(replay().CheckMismatch, 1);
  EXPECT_EQ(root().SoundManager.LastVolumes[26], 255);
  root().SoundManager.LastVolumes[26] = 0;
  for (int i = 4; i < 10; ++i) PlayFrame();
  EXPECT_EQ(root().SoundManager.LastVolumes[26], 0);  // once only

  EXPECT_FALSE(replay().AppendResultTrailer(kName, CubMissionResult{}));
  EXPECT_EQ(ReadAll(std::string("replay/") + kName), old);

  // An exact playback completes the file.
  replay().CheckMismatch = 0;
  ASSERT_TRUE(replay().AppendResultTrailer(kName, CubMissionResult{}));
  EXPECT_EQ(ReadAll(std::string("replay/") + kName).size(), old.size() + 40);
  CubReplaySummary s;
  ASSERT_TRUE(replay().ReadReplayHeader(kName, &s));
  EXPECT_EQ(s.oldFormat, 0);
  // A name that cannot be opened is logged, and the game goes on.
  EXPECT_FALSE(replay().AppendResultTrailer("missing.dat", CubMissionResult{}));
  EXPECT_NE(ErrorLog().find("Control/cub_replay 3577"), std::string::npos);
}

// A playback completes an old replay by writing the trailer onto its end in
// place: the file keeps its inode and its mode, and only its length grows.
// Only a file that ends where the reader stopped is completed; a read-only
// one, or one with bytes after its counted blocks (where no reader would look
// for the trailer), stays exactly as it was, however long it is.
TEST_F(ReplayFileTest, TheTrailerGoesOntoTheEndOfAFileThatEndsWhereTheReaderStopped) {
  Record(160);  // two blocks
  CubMissionResult result;
  result.playTime = 777;
  const Bytes old = replay().SerializeReplay(nullptr);
  const Bytes whole = replay().SerializeReplay(&result);
  const std::string path = std::string("replay/") + kName;
  constexpr fs::perms kOwn = fs::perms::owner_read | fs::perms::owner_write;
  constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;
  const struct {
    const char* what;
    std::uintmax_t after;  // bytes after the blocks
    fs::perms mode;
    bool completed;
  } cases[] = {
      {"ending at its blocks", 0, kOwn | fs::perms::group_read, true},
      {"read-only", 0, kReadOnly, false},
      {"three bytes after its blocks", 3, kOwn, false},
      {"64 MiB after its blocks", 64u << 20, kOwn, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    WriteAll(path, old);
    fs::resize_file(path, old.size() + c.after);  // sparse: no disk
    fs::permissions(path, c.mode);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    replay().ListLocalReplays();
    ASSERT_TRUE(replay().LoadReplayFile(0));
    ASSERT_EQ(replay().NeedsTrailer, 1);

    const long long read_from = BytesRead();
    EXPECT_EQ(replay().AppendResultTrailer(kName, result), c.completed);
    EXPECT_LT(BytesRead() - read_from, 1 << 20);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (c.completed) {
      EXPECT_EQ(ReadAll(path), whole);
      CubReplaySummary s;
      ASSERT_TRUE(replay().ReadReplayHeader(kName, &s));
      EXPECT_EQ(s.oldFormat, 0);
      EXPECT_EQ(s.playTime, 777);
    } else {
      EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), old.size() + c.after);
      std::ifstream in(path, std::ios::binary);
      Bytes head(old.size());
      in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
      EXPECT_EQ(head, old);
    }
    EXPECT_EQ(TakeShown(), std::vector<Lines>{});
  }
}

// A trailer that the disk takes only in part is cut back off: the file is
// again the old replay it was, and a later playback still completes it.
TEST_F(ReplayFileTest, AHalfWrittenTrailerIsCutBackOff) {
  Record(160);
  CubMissionResult result;
  result.playTime = 777;
  const Bytes old = replay().SerializeReplay(nullptr);
  const Bytes whole = replay().SerializeReplay(&result);
  const std::string path = std::string("replay/") + kName;
  WriteAll(path, old);
  replay().ListLocalReplays();
  ASSERT_TRUE(replay().LoadReplayFile(0));
  ASSERT_EQ(replay().NeedsTrailer, 1);
  bool appended = true;
  {
    FileSizeLimit disk_full(old.size() + 17);  // 17 of the trailer's 40 bytes fit
    appended = replay().AppendResultTrailer(kName, result);
  }
  EXPECT_FALSE(appended);
  EXPECT_EQ(fs::file_size(path), old.size());
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(replay().NeedsTrailer, 1);
  ASSERT_TRUE(replay().AppendResultTrailer(kName, result));
  EXPECT_EQ(ReadAll(path), whole);
}

// The own-uploads page offers a file for upload only when another player's
// download check would take it into the cache: one check serves both.
TEST_F(ReplayFileTest, AnUploadPassesTheCheckOfADownload) {
  Record(160);  // two blocks
  CubMissionResult result;
  const Bytes whole = replay().SerializeReplay(&result);
  const Bytes old = replay().SerializeReplay(nullptr);
  auto with = [](Bytes b, std::size_t at, std::uint8_t v) {
    b[at] = v;
    return b;
  };
  auto plus = [](Bytes b, std::initializer_list<std::uint8_t> more) {
    b.insert(b.end(), more);
    return b;
  };
  Bytes cut = whole;
  cut.pop_back();
  const struct {
    const char* what;
    Bytes bytes;
    bool taken;
  } cases[] = {
      {"a whole replay", whole, true},
      {"an old one", old, true},
      {"a byte after the trailer", plus(whole, {0}), false},
      {"bytes after an old one's blocks", plus(old, {1, 2, 3, 4, 5}), false},
      {"151 frames in a block", with(whole, 23 + 3, 151), false},
      {"no terminator before the result", with(whole, 23 + 2 * 6616, 0), false},
      {"cut inside the result", cut, false},
      {"a block count past the end", with(whole, 22, 3), false},
      {"version 106", with(whole, 3, 106), false},
      {"mission 20", with(whole, 8, 20), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(std::string("replay/") + kName, c.bytes);
    CubReplaySummary s;
    const bool offered = replay().ReadReplayHeader(kName, &s);
    fs::remove("replay/cache/7.dat");
    WriteAll("replay_download.tmp", c.bytes);
    const bool cached = root().InetControl->StoreDownload("./replay_download.tmp", 7);
    EXPECT_EQ(offered, c.taken);
    EXPECT_EQ(cached, c.taken);
    EXPECT_EQ(fs::exists("replay/cache/7.dat"), c.taken);
    EXPECT_EQ(TakeShown().size(), c.taken ? 0u : 2u);  // a refusal from each
  }
}

// The shared check takes replays up to the limit a download may reach. A
// replay is a header, whole blocks and maybe a trailer, so the sizes nearest
// the limit are the largest whole file within it and the shortest past it.
TEST_F(ReplayFileTest, TheSharedCheckTakesReplaysUpToTheDownloadLimit) {
  Record(3);
  CubMissionResult result;
  const Bytes whole = replay().SerializeReplay(&result);
  const std::uint64_t header = CubReplay_CL::kHeaderBytes, block = CubReplay_CL::kBlockBytes,
                      trailer = CubReplay_CL::kTrailerBytes,
                      limit = CubReplay_CL::kMostSharedBytes;
  ASSERT_EQ(whole.size(), header + block + trailer);
  const std::uint32_t blocks = static_cast<std::uint32_t>((limit - header - trailer) / block);
  const struct {
    const char* what;
    std::uint32_t blocks;
    bool trailer;
    bool taken;
  } cases[] = {
      {"the largest within the limit", blocks, true, true},
      {"the shortest past it", blocks + 1, false, false},
      {"70 MiB", static_cast<std::uint32_t>((70ull << 20) / block), true, false},
  };
  const std::string path = std::string("replay/") + kName;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    Bytes head = Slice(whole, 0, header);
    for (int i = 0; i < 4; ++i) head[header - 1 - i] = static_cast<std::uint8_t>(c.blocks >> (8 * i));
    WriteAll(path, head);
    const std::uint64_t end = header + std::uint64_t{c.blocks} * block;
    fs::resize_file(path, end);  // sparse: empty blocks, no disk
    if (c.trailer) {
      std::ofstream out(path, std::ios::binary | std::ios::app);
      out.write(reinterpret_cast<const char*>(whole.data() + whole.size() - trailer),
                static_cast<std::streamsize>(trailer));
    }
    const std::uint64_t size = fs::file_size(path);
    EXPECT_EQ(size <= limit, c.taken) << size;
    CubReplaySummary s;
    EXPECT_EQ(replay().ReadReplayHeader(kName, &s), c.taken) << size;
    EXPECT_EQ(TakeShown(), c.taken ? std::vector<Lines>{} : std::vector<Lines>{kBroken});
  }
}

// A listed replay that is there but cannot be opened is refused as broken by
// both readers and logged as unreadable, not as missing; its row stays.
TEST_F(ReplayFileTest, AReplayThatCannotBeOpenedIsLoggedAsUnreadable) {
  Record(3);
  const Bytes bytes = replay().SerializeReplay(nullptr);
  const std::string path = std::string("replay/") + kName;
  const struct {
    const char* what;
    bool needs_user;  // the superuser opens a file whatever its mode
    std::function<void()> spoil;
  } cases[] = {
      {"a folder in its place", false, [&] { fs::remove(path); fs::create_directory(path); }},
      {"mode 000", true, [&] { fs::permissions(path, fs::perms::none); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_user && ::geteuid() == 0) continue;
    fs::remove_all(path);
    fs::remove("error_v300.log");
    WriteAll(path, bytes);
    replay().ListLocalReplays();
    c.spoil();
    EXPECT_FALSE(replay().LoadReplayFile(0));
    EXPECT_EQ(replay().LocalCount, 1u);
    CubReplaySummary s;
    EXPECT_FALSE(replay().ReadReplayHeader(kName, &s));
    EXPECT_EQ(replay().LocalCount, 1u);
    EXPECT_EQ(TakeShown(), (std::vector<Lines>{kBroken, kBroken}));
    const std::string log = ErrorLog();
    EXPECT_NE(log.find(std::string("Control/cub_replay 3310\n") + kReadFaultText),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(std::string("Control/cub_replay 3455\n") + kReadFaultText),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(kMissingText), std::string::npos) << log;
  }
}

TEST_F(ReplayFileTest, FreeCameraSpeedCyclesWithZoomToggle) {
  replay().CameraMode = 8;
  replay().FreeCameraSpeedSetting = 30;
  std::vector<int> shown;
  for (int i = 0; i < 10; ++i) {
    replay().OnPlaybackKeysReleased(0x80000000u | CubInputBits::ZoomToggle);
    shown.push_back(replay().FreeCameraSpeedSetting / 10);
  }
  EXPECT_EQ(shown, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 1, 2, 3}));
}

TEST_F(ReplayFileTest, TrimsMoveOnlyUnderTheirTitleCodeAndWeaponKeysResetThem) {
  replay().CameraMode = 0;
  CubPose& trim = root().Camera.BaseEyeOffset;
  trim = CubPose{};
  root().Director.HiddenFlags[12] = 0;
  replay().OnPlaybackKeysHeld(0x1u | 0x8u | 0x80u);
  EXPECT_EQ(trim.x, 0);
  EXPECT_EQ(trim.z, 0);
  root().Director.HiddenFlags[12] = 1;
  replay().OnPlaybackKeysHeld(0x1u | 0x8u | 0x80u);  // z up, x up, y up
  EXPECT_EQ(trim.x, 10);
  EXPECT_EQ(trim.y, 10);
  EXPECT_EQ(trim.z, 10);
  replay().OnPlaybackKeysHeld(0x2u | 0x4u | 0x200u | CubInputBits::JumpBoost);
  EXPECT_EQ(trim.x, -90);
  EXPECT_EQ(trim.y, -90);
  EXPECT_EQ(trim.z, -90);
  replay().OnPlaybackKeysHeld(CubInputBits::ZoomToggle);
  EXPECT_EQ(trim.x, 0);
  EXPECT_EQ(trim.y, 0);
  EXPECT_EQ(trim.z, 0);
  root().Director.HiddenFlags[12] = 0;
}

TEST_F(ReplayFileTest, FastForwardDrawsOneFrameInFiveOrTwenty) {
  // The main loop's count-down: a frame is drawn when the counter is 0 after it.
  for (const auto& [bit, every] : {std::pair{CubInputBits::SteerPointNext, 5},
                                   std::pair{CubInputBits::SteerPointPrevious, 20}}) {
    root().FrameSkip = 0;
    int drawn = 0;
    for (int frame = 0; frame < 100; ++frame) {
      replay().OnPlaybackKeysHeld(bit);
      if (root().FrameSkip != 0) --root().FrameSkip;
      drawn += root().FrameSkip == 0;
    }
    EXPECT_EQ(drawn, 100 / every);
    int undrawn_after = 0;
    while (root().FrameSkip != 0) {
      --root().FrameSkip;
      ++undrawn_after;
    }
    EXPECT_LE(undrawn_after, every - 1);
  }
}

TEST_F(ReplayFileTest, CameraTargetsStepThroughUnitsInTheArea) {
  std::vector<std::int32_t> ids;
  for (std::int32_t y : {0, 0, -50000, 0}) {  // the third flies too high to be chosen
    CubObjBase_CL* o = root().ObjectFactory.CreateObject(34, At(1000, y, 2000), {}, 0);
    ASSERT_NE(o, nullptr);
    if (y == 0) ids.push_back(o->ObjectId);
  }
  ASSERT_EQ(ids.size(), 3u);
  replay().CameraMode = 1;
  auto next = [&] { replay().OnPlaybackKeysReleased(0x80000000u | CubInputBits::FireWeapon); };
  auto previous = [&] {
    replay().OnPlaybackKeysReleased(0x80000000u | CubInputBits::TurretModifier);
  };
  std::vector<std::int32_t> forward, backward;
  for (int i = 0; i < 4; ++i) {
    next();
    forward.push_back(replay().CameraTarget);
  }
  for (int i = 0; i < 4; ++i) {
    previous();
    backward.push_back(replay().CameraTarget);
  }
  EXPECT_EQ(forward, (std::vector<std::int32_t>{ids[0], ids[1], ids[2], 0}));
  EXPECT_EQ(backward, (std::vector<std::int32_t>{ids[2], ids[1], ids[0], 0}));
}

TEST_F(ReplayFileTest, OrbitDownToItsFloorViewsFromTheSubject) {
  CubObjBase_CL* unit = root().ObjectFactory.CreateObject(34, At(1000, 0, 2000), {}, 0);
  ASSERT_NE(unit, nullptr);
  replay().CameraMode = 1;
  replay().CameraTarget = unit->ObjectId;
  replay().OrbitDistance = 1200;
  replay().OrbitYaw = 4500;
  replay().OnPlaybackKeysHeld(CubInputBits::Forward);
  replay().UpdatePlaybackCamera();
  CubPose at;
  CubAngles angles;
  root().Camera.GetPose(&at, &angles);
  EXPECT_EQ(replay().OrbitDistance, 1000);
  EXPECT_EQ(at.x, 1000);
  EXPECT_EQ(at.z, 2000);
  EXPECT_EQ(unit->Visible, 0);  // hidden for this frame
  EXPECT_EQ(replay().OrbitYaw, 4500);

  // One step more: the floor holds and the orbit angles start again.
  replay().OnPlaybackKeysHeld(CubInputBits::Forward);
  replay().UpdatePlaybackCamera();
  EXPECT_EQ(replay().OrbitDistance, 1000);
  EXPECT_EQ(replay().OrbitYaw, 0);
}

TEST_F(ReplayFileTest, OverlayShowsBannerHelpAndFastForward) {
  kit::test::EnableCallLog(true);
  auto drew = [](const std::string& text) {
    for (const auto& e : kit::test::CallLog())
      if (e.name.rfind("Draw", 0) == 0 && e.args.find(text) != std::string::npos) return true;
    return false;
  };
  replay().CheckMismatch = 1;
  replay().PlaybackFlag = 1;
  replay().HelpPanel = 1;
  replay().CameraMode = 8;
  replay().FreeCameraSpeedSetting = 30;
  root().FastForward = 1;
  kit::test::ClearCallLog();
  replay().DrawPlaybackOverlay();
  EXPECT_TRUE(drew("detected incorrect replay-data."));
  EXPECT_TRUE(drew("free (9/9)"));
  EXPECT_TRUE(drew(": 3"));  // the speed setting over ten
  int pictures = 0;
  for (const auto& e : kit::test::CallLog()) pictures += e.name == "DrawGraph";
  EXPECT_EQ(pictures, 1);

  // Taken over: the banner stays, the help goes.
  replay().TakenOver = 1;
  kit::test::ClearCallLog();
  replay().DrawPlaybackOverlay();
  EXPECT_TRUE(drew("detected incorrect replay-data."));
  EXPECT_FALSE(drew("Camera mode"));
}

TEST_F(ReplayFileTest, AServerReplayShowsItsPlayersNameFadingOverItsLast30Frames) {
  kit::test::EnableCallLog(true);
  CubServerReplayEntry entry;
  std::snprintf(entry.UserName, sizeof entry.UserName, "%s", "ace%s%n");
  replay().ServerPlayback = 1;  // a replay from the service is playing
  replay().PlaybackFlag = 1;
  replay().HelpPanel = 0;
  const auto calls = [](const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : kit::test::CallLog())
      if (e.name == name) out.push_back(e.args);
    return out;
  };
  struct Case {
    bool selected;
    std::int32_t countdown;
    std::vector<std::string> blends;  // band, outline, name, off
  };
  // f = min(countdown, 30) / 30: the band at 20 f + 10, the outline at
  // 180 f, the name at 255 f.
  const Case cases[] = {
      {true, 105, {"1 30", "1 180", "1 255", "0 0"}},
      {true, 15, {"1 20", "1 90", "1 127", "0 0"}},
      {true, 0, {}},
      {false, 105, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    replay().SelectedEntry = c.selected ? &entry : nullptr;
    replay().BannerCountdown = c.countdown;
    kit::test::ClearCallLog();
    replay().DrawPlaybackOverlay();
    const auto names = calls("DrawFormatStringToHandle");
    if (c.blends.empty()) {
      EXPECT_TRUE(names.empty());
      EXPECT_TRUE(calls("DrawTriangle").empty());
      continue;
    }
    EXPECT_EQ(calls("SetDrawBlendMode"), c.blends);
    const auto triangles = calls("DrawTriangle");
    ASSERT_EQ(triangles.size(), 5u);
    EXPECT_EQ(triangles[0].rfind("0 20 0 60 640 20 ", 0), 0u) << triangles[0];
    EXPECT_EQ(triangles[4].rfind("0 0 0 40 640 0 ", 0), 0u) << triangles[4];
    EXPECT_EQ(calls("DrawBox").size(), 4u);
    ASSERT_EQ(names.size(), 5u);
    // Four black outlines around the white name, the name read as text.
    const std::string white = std::to_string(GetColor(255, 255, 255));
    EXPECT_EQ(names[0].rfind("9 10 ", 0), 0u);
    EXPECT_EQ(names[4], "10 10 " + white + " " + std::to_string(replay().Font20) + " Player : ace%s%n");
  }
  replay().SelectedEntry = nullptr;
}

// The name belongs to a replay from the service: a local replay played while
// a row of the server page is still selected shows no banner.
TEST_F(ReplayFileTest, ThePlayersNameShowsOnlyOverAServerReplay) {
  kit::test::EnableCallLog(true);
  CubServerReplayEntry entry;
  std::snprintf(entry.UserName, sizeof entry.UserName, "%s", "ace");
  replay().SelectedEntry = &entry;
  Record(20);
  const Bytes bytes = replay().SerializeReplay(nullptr);
  fs::create_directories("replay/cache");
  WriteAll("replay/cache/77.dat", bytes);
  const auto banner = [this] {
    replay().PlaybackFlag = 1;
    replay().TakenOver = 0;
    replay().HelpPanel = 0;
    replay().BannerCountdown = 105;
    kit::test::ClearCallLog();
    replay().DrawPlaybackOverlay();
    for (const auto& e : kit::test::CallLog())
      if (e.name == "DrawFormatStringToHandle" && e.args.find("Player : ") != std::string::npos)
        return true;
    return false;
  };
  ASSERT_TRUE(replay().LoadReplayFile(77));
  EXPECT_TRUE(banner());
  ASSERT_TRUE(Load(bytes));
  EXPECT_FALSE(banner());
  ASSERT_TRUE(replay().LoadReplayFile(77));
  EXPECT_TRUE(banner());
  replay().SelectedEntry = nullptr;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
