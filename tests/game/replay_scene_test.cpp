// A mission recorded in the running game, saved, and played back through the
// replay list repeats its state frame for frame under fast forward (every
// camera is tried on every campaign entry by the determinism test); the
// browser's refusals, deletion and its state after a playback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Replay/cub_replay.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {



namespace {

namespace fs = std::filesystem;
// The sample scene, played under a campaign mission's number: only those are
// recorded, and only their replays are played.
constexpr int kSampleMission = 1;

// Every numbered object and the player; the parts hanging on machines are
// placed by drawing, which fast forward skips, so they are left out.
std::string Snapshot(CubSystemManager_CL& root) {
  harness::StateFields& f = harness::ExtraStateFields();
  std::istringstream objects(f["objects"](root));
  std::string line, out;
  while (std::getline(objects, line))
    if (line.find("\"id\": -1,") == std::string::npos) out += line + "\n";
  return out + f["player"](root);
}

class ReplayScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new harness::TempGameDir(true);
    // The result screen's own scene script, empty here.
    if (!fs::exists(fs::path(dir_->path()) / "senario" / "Senario90000.sen"))
      dir_->WriteFile("senario/Senario90000.sen", "");
    const fs::path scripts = fs::path(dir_->path()) / "senario";
    fs::copy_file(scripts / "Senario00020.sen", scripts / "Senario00001.sen",
                  fs::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override { SetCubEndProcessHandler([] { throw CubProcessEnded{}; }); }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }

  harness::RunResult RunGame(int enter, int frames, const std::string& script,
                             std::function<void(CubSystemManager_CL&, int)> look) {
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = frames;
    o.enter_state = enter;
    o.mission = kSampleMission;
    std::string error;
    EXPECT_TRUE(harness::ParseInputScript(script, &o.input, &error)) << error;
    o.on_pass = [&](int pass) {
      if (CubSystemManager_CL* root = CurrentRoot()) look(*root, pass);
    };
    return harness::Run(o);
  }

  static harness::TempGameDir* dir_;
};

harness::TempGameDir* ReplayScene::dir_ = nullptr;

TEST_F(ReplayScene, PlaybackRepeatsEveryFrameUnderFastForward) {
  fs::remove_all(fs::path(dir_->path()) / "replay");
  // Keys, mouse and a stick all in play while recording.
  const std::string recording_input =
      "5 key 17 down\n"
      "20 mouse 40 -10\n"
      "30 key 57 down\n"
      "32 key 57 up\n"
      "40 stick 0 0 20000 -15000\n"
      "60 key 17 up\n"
      "70 key 30 down\n"
      "90 key 30 up\n"
      "95 stick 0 0 0 0\n"
      "100 mouse -30 25\n"
      "110 pad 0 down\n"
      "112 pad 0 up\n";
  constexpr int kFrames = 160;
  std::map<std::uint32_t, std::string> recorded;
  std::string written;
  // The mission is ended after kFrames; the result screen saves on the
  // release of the FLIR key (G here) from its 20th frame.
  const harness::RunResult run = RunGame(CubSceneState::Mission, kFrames + 30, recording_input + "183 key 34 down\n184 key 34 up\n",
          [&](CubSystemManager_CL& root, int pass) {
            CubReplay_CL& r = root.Replay;
            root.KeyTable[43] = 34;
            if (r.RecordingFlag) recorded[r.PlayedFrames()] = Snapshot(root);
            if (pass == kFrames) {
              // The sample mission has no score table; the result is shown as mission 1's.
              root.Director.MissionNumber = 1;
              root.Director.SetState(CubSceneState::Result);
            }
            written = r.LastWritten;
          });
  ASSERT_FALSE(run.fatal.has_value()) << run.fatal->source << " " << run.fatal->line << " " << kit::Cp932ToUtf8(run.fatal->message) << run.error;
  ASSERT_FALSE(written.empty());
  ASSERT_GE(recorded.size(), 140u);
  ASSERT_NE(recorded.begin()->second, recorded.rbegin()->second);  // the mission moved on

  // Played back from the list, in the free camera with fast forward held.
  const std::string playback_input =
      "3 key 28 down\n"
      "4 key 28 up\n"
      "30 key 33 down\n"
      "120 key 33 up\n";
  std::map<std::uint32_t, std::string> played;
  int mismatches = 0;
  RunGame(CubSceneState::Replay, kFrames + 40, playback_input,
          [&](CubSystemManager_CL& root, int) {
            CubReplay_CL& r = root.Replay;
            root.KeyTable[46] = 33;  // fast forward on F
            if (std::string(r.ModeName()) != "playing") return;
            r.CameraMode = 8;
            played[r.PlayedFrames()] = Snapshot(root);
            mismatches += r.CheckMismatch;
          });
  EXPECT_EQ(mismatches, 0);
  ASSERT_GE(played.size(), 140u);
  int compared = 0;
  for (const auto& [frame, state] : played) {
    auto it = recorded.find(frame);
    if (it == recorded.end()) continue;
    ++compared;
    ASSERT_EQ(state, it->second) << "frame " << frame;
  }
  EXPECT_GE(compared, 140);
}

// The modal part of the online state: null, or the dialog with its lines.
std::string OnlineModal(CubSystemManager_CL& root) {
  const std::string state = harness::ExtraStateFields()["online"](root);
  const std::size_t at = state.find("\"modal\": ");
  if (at == std::string::npos) return "";
  return state.substr(at + 9, state.size() - at - 10);
}

// A refused replay shows its lines in the online panel until a key answers
// it; the browser then goes on with its list as it was.
TEST_F(ReplayScene, RefusedFilesShowThePanelAndTheListStays) {
  const fs::path folder = fs::path(dir_->path()) / "replay";
  const std::string name = "20110305_140709_M03_0_012345pts.dat";
  const char* const broken =
      "{\"kind\": \"ok\", \"lines\": [\"リプレイデータが壊れています。\", "
      "\"----------------------------------------------------\", "
      "\"This replay file is broken.\"]}";
  // A whole replay of no blocks (version 105), for a mission and machine kind.
  auto empty_replay = [](char mission, char kind) {
    return std::string("\0\0\0i\0\0\0\1", 8) + mission + kind + std::string(13, '\0');
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* modal;  // code page 932
  } cases[] = {
      {"a broken file", std::string("\0\0\0i\0\0\0\1\3", 9), broken},
      // The game has no scenario for these: played, they would end the game.
      {"mission 99", empty_replay(99, 0), broken},
      {"machine kind 6", empty_replay(3, 6), broken},
      // Scene scripts the game has, but no mission it records: the tutorial's
      // ground, the sample scene, the ending's and the credits' scenes.
      {"mission 0", empty_replay(0, 0), broken},
      {"mission 20", empty_replay(20, 0), broken},
      {"mission 100", empty_replay(100, 0), broken},
      {"mission 200", empty_replay(static_cast<char>(200), 0), broken},
      {"another version", std::string("\0\0\0j\0\0\0\1\3", 9),
       "{\"kind\": \"ok\", \"lines\": [\"リプレイデータのバージョンが異なっているため、\", "
       "\"再生できません。\", \"----------------------------------------------------\", "
       "\"It was not able to play because the version of \", "
       "\"replay-file are different\"]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << c.bytes;
    std::vector<std::string> modals;  // each change of the modal state
    int opened_at = 0, scene = -1;
    std::uint32_t count = 0;
    const harness::RunResult r =
        RunGame(CubSceneState::Replay, 30, "3 key 28 down\n4 key 28 up\n",
                [&](CubSystemManager_CL& root, int pass) {
                  const std::string modal = OnlineModal(root);
                  if (modals.empty() || modals.back() != modal) modals.push_back(modal);
                  if (modal != "null" && opened_at == 0) opened_at = pass;
                  // Return pressed and released while the dialog waits.
                  if (opened_at != 0 && pass == opened_at + 1)
                    kit::test::SetKey(KEY_INPUT_RETURN, true);
                  if (opened_at != 0 && pass == opened_at + 2)
                    kit::test::SetKey(KEY_INPUT_RETURN, false);
                  scene = root.Director.GetState();
                  count = root.Replay.LocalCount;
                });
    EXPECT_FALSE(r.fatal.has_value());
    EXPECT_EQ(r.exit_status, 0);
    ASSERT_EQ(modals.size(), 3u);
    EXPECT_EQ(modals[0], "null");
    EXPECT_EQ(modals[1], kit::Cp932ToUtf8(c.modal));
    EXPECT_EQ(modals[2], "null");
    EXPECT_EQ(scene, CubSceneState::Replay);
    EXPECT_EQ(count, 1u);
    std::ifstream in(folder / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
  }
}

// A listed replay that is gone when it is chosen: the broken-file dialog, the
// list read again without it, and the game goes on. One that is there but
// cannot be opened (a folder in its place) is refused the same way, logged
// as unreadable rather than missing, and its row stays.
TEST_F(ReplayScene, AFileGoneOrUnreadableWhenChosenIsRefusedAndTheGameGoesOn) {
  const fs::path folder = fs::path(dir_->path()) / "replay";
  const std::string chosen = "20101201_180509_M01_0_000000pts.dat";
  const std::string kept = "20101202_180509_M02_0_001000pts.dat";
  const struct {
    const char* what;
    bool folder;  // else removed
    std::uint32_t rows_after;
    const char* logged;  // code page 932
  } cases[] = {
      {"removed", false, 1, "指定のリプレイファイルが存在しません"},
      {"a folder in its place", true, 2, "ファイルの読込み不正"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path log = fs::path(dir_->path()) / "error_v300.log";
    fs::remove(log);
    for (const std::string& name : {chosen, kept})
      std::ofstream(folder / name, std::ios::binary) << std::string("\0\0\0i\0\0\0\1\3", 9);
    std::vector<std::string> modals;
    std::uint32_t count_before = 0, count_after = 0;
    int scene = -1;
    const harness::RunResult r =
        RunGame(CubSceneState::Replay, 30, "3 key 28 down\n4 key 28 up\n",
                [&](CubSystemManager_CL& root, int pass) {
                  if (pass == 2) {
                    count_before = root.Replay.LocalCount;
                    // After the listing, before the load.
                    fs::remove(folder / chosen);
                    if (c.folder) fs::create_directory(folder / chosen);
                  }
                  const std::string modal = OnlineModal(root);
                  if (modals.empty() || modals.back() != modal) modals.push_back(modal);
                  if (modal != "null") {
                    kit::test::SetKey(KEY_INPUT_RETURN, pass % 2 == 0);
                  } else {
                    kit::test::SetKey(KEY_INPUT_RETURN, false);
                  }
                  scene = root.Director.GetState();
                  count_after = root.Replay.LocalCount;
                });
    EXPECT_FALSE(r.fatal.has_value());
    EXPECT_EQ(r.exit_status, 0);
    ASSERT_GE(modals.size(), 2u);
    EXPECT_NE(modals[1].find("This replay file is broken."), std::string::npos) << modals[1];
    EXPECT_EQ(scene, CubSceneState::Replay);
    EXPECT_EQ(count_before, 2u);
    EXPECT_EQ(count_after, c.rows_after);
    std::ifstream in(log, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find(std::string("Control/cub_replay 3310\n") + c.logged), std::string::npos);
  }
}

// Played back from the second row in camera 5, under a recording made with
// the pitch reversed: back in the browser the row and the camera are the
// ones of the playback, and the player's own pitch setting is in force again.
TEST_F(ReplayScene, AfterAPlaybackTheBrowserKeepsItsRowAndCameraAndThePitchIsThePlayers) {
  const fs::path folder = fs::path(dir_->path()) / "replay";
  fs::remove_all(folder);
  constexpr int kFrames = 60;
  std::string written;
  RunGame(CubSceneState::Mission, kFrames + 30, "83 key 34 down\n84 key 34 up\n",
          [&](CubSystemManager_CL& root, int pass) {
            root.KeyTable[43] = 34;
            root.PitchReverse = 1;
            if (pass == kFrames) {
              root.Director.MissionNumber = 1;
              root.Director.SetState(CubSceneState::Result);
            }
            written = root.Replay.LastWritten;
          });
  ASSERT_FALSE(written.empty());
  // A second row after it: the same replay under a later name.
  fs::copy_file(folder / written, folder / "29991231_235959_M01_0_000000pts.dat");

  int playback_pitch = -1, mode_back = -1, own_pitch_back = -1;
  std::uint32_t cursor_back = 99;
  bool played = false;
  // Down to the second row, Enter; after the playback Enter on the result.
  std::string input = "3 key 208 down\n4 key 208 up\n6 key 28 down\n7 key 28 up\n";
  for (int pass = 120; pass < 200; pass += 10)
    input += std::to_string(pass) + " key 28 down\n" + std::to_string(pass + 1) + " key 28 up\n";
  RunGame(CubSceneState::Replay, 210, input, [&](CubSystemManager_CL& root, int pass) {
    if (pass == 1) root.PitchReverse = 0;
    CubReplay_CL& r = root.Replay;
    if (std::string(r.ModeName()) == "playing") {
      played = true;
      r.CameraMode = 5;
      playback_pitch = root.PitchReverse;
    }
    if (played && root.Director.GetState() == CubSceneState::Replay && mode_back < 0) {
      mode_back = r.CameraMode;
      cursor_back = r.LocalCursor;
      own_pitch_back = root.PitchReverse;
    }
  });
  ASSERT_TRUE(played);
  EXPECT_EQ(playback_pitch, 1);
  EXPECT_EQ(cursor_back, 1u);
  EXPECT_EQ(mode_back, 5);
  EXPECT_EQ(own_pitch_back, 0);
}

// Keys only, over a folder of replays: the rows shown, a move, a deletion
// that removes exactly one file, and a broken replay chosen and refused.
TEST_F(ReplayScene, BrowserDeletesOneFileAndRefusesABrokenOne) {
  const fs::path folder = fs::path(dir_->path()) / "replay";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::map<std::string, std::string> files;
  for (int i = 0; i < 12; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "201012%02d_180509_M%02d_0_%06dpts.dat", i + 1, i + 1,
                  i * 1000);
    files[name] = std::string("\0\0\0i\0\0\0\1\3", 9) + std::to_string(i);
    std::ofstream(folder / name, std::ios::binary) << files[name];
  }
  // Down, then the delete key (X) and Enter, then Enter on the row now there.
  const std::string input =
      "3 key 208 down\n4 key 208 up\n"
      "6 key 45 down\n7 key 45 up\n"
      "9 key 28 down\n10 key 28 up\n"
      "12 key 28 down\n13 key 28 up\n";
  std::string rows_at_start;
  std::uint32_t count = 0, cursor = 0, countdown = 99;
  int scene = -1;
  const harness::RunResult r =
      RunGame(CubSceneState::Replay, 30, input, [&](CubSystemManager_CL& root, int pass) {
        const std::string state = harness::ExtraStateFields()["replay"](root);
        if (pass == 1) rows_at_start = state;
        scene = root.Director.GetState();
        count = root.Replay.LocalCount;
        cursor = root.Replay.LocalCursor;
        countdown = root.Replay.StartCountdown;
      });
  EXPECT_FALSE(r.fatal.has_value());
  EXPECT_NE(rows_at_start.find("\"2010/12/01 18:05:09      01           ZUZI12         0pts\""),
            std::string::npos)
      << rows_at_start;
  EXPECT_NE(rows_at_start.find("\"count\": 12"), std::string::npos);
  EXPECT_EQ(scene, CubSceneState::Replay);
  EXPECT_EQ(count, 11u);
  EXPECT_EQ(cursor, 1u);
  EXPECT_EQ(countdown, 0u);
  int left = 0;
  for (const auto& [name, bytes] : files) {
    if (!fs::exists(folder / name)) {
      EXPECT_EQ(name, "20101202_180509_M02_0_001000pts.dat");
      continue;
    }
    ++left;
    std::ifstream in(folder / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << name;
  }
  EXPECT_EQ(left, 11);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
