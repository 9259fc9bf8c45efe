// A fight of M16s recorded close up plays back frame for frame while the
// free camera watches from far off: the dust, made only near the camera,
// leaves the playback in step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "Control/cub_object_factory.h"
#include "Control/Replay/cub_replay.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
// Played as a campaign mission's number: only those are recorded and played.
constexpr int kSampleMission = 1;

// The sample mission's field with an M16 of each kind 9000 ahead of the
// player's machine, walking and dashing at it.
constexpr char kMission[] =
    "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 24999 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 25001 -1 0 -60000 0 0 0 0\n"
    "0 OBJ CREA 39900 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 -20000 0 18000 0\n"
    "0 OBJ CREA 18 -1 -2000 -1100 -11000 0 0 0\n"
    "0 OBJ CREA 19 -1 2000 -1100 -11000 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";

std::string Snapshot(CubSystemManager_CL& root) {
  harness::StateFields& f = harness::ExtraStateFields();
  std::istringstream objects(f["objects"](root));
  std::string line, out;
  while (std::getline(objects, line))
    if (line.find("\"id\": -1,") == std::string::npos) out += line + "\n";
  return out + f["walkers"](root);
}

harness::RunResult RunGame(const std::string& data, int enter, int frames, const std::string& script,
                           std::function<void(CubSystemManager_CL&, int)> look) {
  harness::RunOptions o;
  o.data_dir = data;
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

TEST(KervM16Replay, TheFightPlaysBackInStepWatchedFromFarOff) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario00001.sen", kMission);
  if (!fs::exists(fs::path(dir.path()) / "senario" / "Senario90000.sen"))
    dir.WriteFile("senario/Senario90000.sen", "");
  constexpr int kFrames = 80;
  std::map<std::uint32_t, std::string> recorded;
  std::string written;
  int walkers_seen = 0;
  int dust[2] = {0, 0};  // recording, playback
  auto count_dust = [&](CubSystemManager_CL& root, int* n) {
    root.ObjectFactory.SetCreationObserver([n](const CubCreationRecord& c) { *n += c.typeId == 31006; });
  };
  const harness::RunResult run = RunGame(
      dir.path(), CubSceneState::Mission, kFrames + 30, "103 key 34 down\n104 key 34 up\n",
      [&](CubSystemManager_CL& root, int pass) {
        CubReplay_CL& r = root.Replay;
        if (pass == 1) count_dust(root, &dust[0]);
        root.KeyTable[43] = 34;
        if (r.RecordingFlag) {
          recorded[r.PlayedFrames()] = Snapshot(root);
          walkers_seen += recorded[r.PlayedFrames()].find("\"type\": 19") != std::string::npos;
        }
        if (pass == kFrames) {
          root.Director.MissionNumber = 1;
          root.Director.SetState(CubSceneState::Result);
        }
        written = r.LastWritten;
      });
  ASSERT_FALSE(run.fatal.has_value()) << run.error;
  ASSERT_FALSE(written.empty());
  ASSERT_GT(walkers_seen, 60);

  std::map<std::uint32_t, std::string> played;
  int mismatches = 0;
  RunGame(dir.path(), CubSceneState::Replay, kFrames + 40, "3 key 28 down\n4 key 28 up\n",
          [&](CubSystemManager_CL& root, int pass) {
            CubReplay_CL& r = root.Replay;
            if (pass == 1) count_dust(root, &dust[1]);
            r.CameraMode = 8;
            root.Camera.SetPose(CubPose{0, -60000, 250000}, CubAngles{});
            if (std::string(r.ModeName()) != "playing") return;
            played[r.PlayedFrames()] = Snapshot(root);
            mismatches += r.CheckMismatch;
          });
  SetCubEndProcessHandler(nullptr);
  // Dust rose all along near the recording's camera; far off only in the
  // first frame, before any camera had measured the machines' distance.
  EXPECT_GT(dust[0], 10);
  EXPECT_LE(dust[1], 2);
  EXPECT_EQ(mismatches, 0);
  int compared = 0;
  for (const auto& [frame, state] : played) {
    auto it = recorded.find(frame);
    if (it == recorded.end()) continue;
    ++compared;
    ASSERT_EQ(state, it->second) << "frame " << frame;
  }
  EXPECT_GE(compared, 60);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
