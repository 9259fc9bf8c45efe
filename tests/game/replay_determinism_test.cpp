// Every campaign entry recorded in the running game and played back from the
// replay list, the playback drawn through every camera in turn (the normal
// one, modes 1 to 8 and a free camera far from the fight): the state of every
// numbered object must be the recorded one frame for frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Control/cub_mission_result.h"
#include "Control/Replay/cub_replay.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

// The scripts copied, the rest of the game folder linked, a replay folder.
class RunFolder : public harness::LinkedGameDir {
 public:
  RunFolder() { std::filesystem::create_directory(std::filesystem::path(path()) / "replay"); }
};

// One numbered object as the game logic left it.
enum Field { kType, kId, kX, kY, kZ, kPitch, kHeading, kRoll, kHp, kFields };
constexpr const char* kFieldNames[kFields] = {"type", "id",      "x",    "y", "z",
                                              "pitch", "heading", "roll", "hp"};
using Row = std::array<std::int64_t, kFields>;

void AddRows(const CubObjectList& list, CubObjBase_CL* player, std::vector<Row>* rows) {
  for (CubObjectListNode* n = list.first; n; n = n->next) {
    CubObjBase_CL* o = n->object;
    if (o->ObjectId == -1 && o != player) continue;
    rows->push_back({o->GetTypeId(), o->ObjectId, o->Pose.x, o->Pose.y, o->Pose.z, o->Angles.pitch,
                     o->Angles.heading, o->Angles.roll, o->HitPoints});
  }
}

std::vector<Row> Snapshot(CubSystemManager_CL& root) {
  CubObjectManager_CL& m = root.ObjectManager;
  CubObjBase_CL* player = m.GetPlayer();
  std::vector<Row> rows;
  AddRows(m.MainList, player, &rows);
  for (auto& row : m.GridA)
    for (CubObjectList& cell : row) AddRows(cell, player, &rows);
  AddRows(m.SpareA, player, &rows);
  for (auto& row : m.GridB)
    for (CubObjectList& cell : row) AddRows(cell, player, &rows);
  AddRows(m.SpareB, player, &rows);
  return rows;
}

// The cameras the playback goes through, 60 frames each; 9 is mode 8 held
// far from the fight.
constexpr int kCameraSteps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kFramesPerCamera = 60;
int CameraAt(std::uint32_t frame) {
  return kCameraSteps[(frame / kFramesPerCamera) % std::size(kCameraSteps)];
}

// Driving, turning and firing, so that the enemies meet the machine; held
// Shift lifts the AH-64D.
constexpr char kDriving[] =
    "5 key 17 down\n"
    "10 key 42 down\n"
    "40 mouse 60 0\n"
    "90 key 42 up\n"
    "120 mouse -40 5\n"
    "150 button 1 down\n"
    "170 button 1 up\n"
    "200 key 30 down\n"
    "230 key 30 up\n"
    "260 mouse 80 -5\n"
    "300 button 1 down\n"
    "330 button 1 up\n"
    "360 key 17 up\n"
    "361 key 31 down\n"
    "400 key 31 up\n"
    "401 key 17 down\n"
    "450 mouse -90 0\n"
    "500 button 1 down\n"
    "520 button 1 up\n"
    "560 key 32 down\n"
    "600 key 32 up\n"
    "640 button 1 down\n"
    "660 button 1 up\n";

struct Entry {
  int mission, kind;
};

std::string EntryName(const testing::TestParamInfo<Entry>& info) {
  return "Mission" + std::to_string(info.param.mission) + "Kind" + std::to_string(info.param.kind);
}

class ReplayDeterminism : public testing::TestWithParam<Entry> {
 protected:
  void SetUp() override { SetCubEndProcessHandler([] { throw CubProcessEnded{}; }); }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }
};

constexpr int kRecordedPasses = 780;

TEST_P(ReplayDeterminism, PlaybackRepeatsTheRecordingInEveryCamera) {
  const auto [mission, kind] = GetParam();
  RunFolder dir;

  // The recording: drawing skipped, the file written when the mission ends or
  // at the last pass.
  std::map<std::uint32_t, std::vector<Row>> recorded;
  bool written = false;
  {
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Mission;
    o.mission = mission;
    o.kind = kind;
    o.frames = kRecordedPasses;
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript(kDriving, &o.input, &error)) << error;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL& root = *CurrentRoot();
      root.FrameSkip = 2;
      CubReplay_CL& r = root.Replay;
      if (written) return;
      if (r.RecordingFlag) recorded[r.PlayedFrames()] = Snapshot(root);
      const bool over = !recorded.empty() && root.Director.GetState() != CubSceneState::Mission;
      if (over || pass == kRecordedPasses) written = r.WriteReplayFile(CubMissionResult{});
    };
    const harness::RunResult run = harness::Run(o);
    ASSERT_FALSE(run.fatal.has_value()) << run.fatal->source << " " << run.fatal->line;
    ASSERT_EQ(run.error, "");
  }
  ASSERT_TRUE(written);
  ASSERT_GE(recorded.size(), 100u);

  // The playback from the list's first row, drawn every frame.
  std::map<std::uint32_t, std::vector<Row>> played;
  std::map<std::uint32_t, int> camera;
  int mismatch_at = -1;
  {
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Replay;
    o.frames = static_cast<int>(recorded.size()) + 40;
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript("3 key 28 down\n4 key 28 up\n", &o.input, &error));
    o.on_pass = [&](int) {
      CubSystemManager_CL& root = *CurrentRoot();
      CubReplay_CL& r = root.Replay;
      if (std::string(r.ModeName()) != "playing") return;
      const std::uint32_t frame = r.PlayedFrames();
      const int step = CameraAt(frame);
      r.CameraMode = static_cast<std::uint8_t>(step == 9 ? 8 : step);
      if (step == 9) {
        if (const CubObjBase_CL* p = root.ObjectManager.GetPlayer()) {
          root.Camera.Position = p->GetPose();
          root.Camera.Position.x += 250000;
          root.Camera.Position.y -= 60000;
          root.Camera.Position.z += 250000;
        }
      }
      played[frame] = Snapshot(root);
      camera[frame] = step;
      if (r.CheckMismatch && mismatch_at < 0) mismatch_at = static_cast<int>(frame);
    };
    const harness::RunResult run = harness::Run(o);
    ASSERT_FALSE(run.fatal.has_value()) << run.fatal->source << " " << run.fatal->line;
  }

  // The first difference, named by frame, camera, object and field.
  int compared = 0;
  for (const auto& [frame, rows] : played) {
    const auto it = recorded.find(frame);
    if (it == recorded.end()) continue;
    ++compared;
    const std::vector<Row>& want = it->second;
    const std::string at = "frame " + std::to_string(frame) + " (camera " +
                           (camera[frame] == 9 ? std::string("far free") : std::to_string(camera[frame])) + ")";
    for (std::size_t i = 0; i < std::min(rows.size(), want.size()); ++i)
      for (int f = 0; f < kFields; ++f)
        ASSERT_EQ(rows[i][f], want[i][f])
            << at << ": object id " << want[i][kId] << " type " << want[i][kType] << ", "
            << kFieldNames[f];
    ASSERT_EQ(rows.size(), want.size()) << at << ": numbered objects";
  }
  EXPECT_GE(compared, static_cast<int>(recorded.size()) - 2);
  EXPECT_EQ(mismatch_at, -1) << "the check value went out of step at frame " << mismatch_at;
}

std::vector<Entry> Entries() {
  std::vector<Entry> out;
  // The campaign's missions and survival stages: the tutorial records nothing.
  for (int mission = 1; mission <= 14; ++mission) out.push_back({mission, 0});
  for (int kind = 1; kind <= 5; ++kind) out.push_back({1, kind});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, ReplayDeterminism, testing::ValuesIn(Entries()), EntryName);

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
