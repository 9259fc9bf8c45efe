// The player's own machine seen from outside: a stand, a sidestep and a dash
// recorded by key presses and played back through the replay camera. The
// lower sole of the body the player sees must rest on the ground under it,
// for every machine whose body walks on two feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Control/Replay/cub_replay.h"
#include "Control/cub_mission_result.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class RunFolder : public harness::LinkedGameDir {
 public:
  RunFolder() { std::filesystem::create_directory(std::filesystem::path(path()) / "replay"); }
};

// The body the player sees from outside: its own model, or the companion.
CubObjBase_CL* VisibleBody(const CubPlayer_CL& p) {
  CubObjBase_CL* own = p.GetBodyModel();
  return own ? own : p.Companion;
}

const CubObjBase_CL* Foot(const CubObjBase_CL* body, std::uint32_t path) {
  const CubJointManager_CL* joints = body ? body->GetJointManager() : nullptr;
  const CubJointNode* node = joints ? joints->FindJoint(path) : nullptr;
  return node && node->part && node->part->ModelPoints ? node->part : nullptr;
}

bool WalksOnTwoFeet(const CubPlayer_CL& p) {
  const CubObjBase_CL* body = VisibleBody(p);
  return Foot(body, 2111) && Foot(body, 2211);
}

// The point of the feet the body stands on.
std::int32_t SolePoint(const CubPlayer_CL& p) {
  return p.GetMachineKind() == CubPlayerJagdPanther_CL::kMachine
             ? CubPlayerJagdPanther_CL::kBodySolePoint
             : CubPlayer_CL::kCompanionSolePoint;
}

// How far the lower sole stands above the ground under it (negative: in the ground).
std::int32_t LowerSoleAboveGround(const CubPlayer_CL& p, const CubGround_CL& ground) {
  CubPose lower;
  lower.y = INT32_MIN;
  for (std::uint32_t path : {2111u, 2211u}) {
    const CubPose at = Foot(VisibleBody(p), path)->GetPointWorld(SolePoint(p));
    if (at.y > lower.y) lower = at;
  }
  return ground.HeightAt(lower.x, lower.y, lower.z) - lower.y;
}

struct Reach {
  int frames = 0;
  std::int32_t low = INT32_MAX, high = INT32_MIN;
  void Add(std::int32_t v) {
    ++frames;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  std::string Text() const {
    return std::to_string(low) + ".." + std::to_string(high) + " over " + std::to_string(frames) +
           " frames";
  }
};

// The player takes control near pass 62: standing, then walking sideways on
// the A key, then dashing on W.
constexpr char kStandWalkDash[] = "90 key 30 down\n130 key 30 up\n135 key 17 down\n";
constexpr int kRecordedPasses = 165;
// The body is held by the ground under its root: the ground's slope across
// the stance (some 500 to the lower sole) leaves the sole a little off it.
constexpr std::int32_t kSoleTolerance = 60;

// A row of the machine kinds' table.
class PlayerBodyGround : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { SetCubEndProcessHandler([] { throw CubProcessEnded{}; }); }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }
};

TEST_P(PlayerBodyGround, TheLowerSoleRestsOnTheGroundStandingWalkingAndDashing) {
  const CubMachineKindInfo& info = CubMachineKind::kTable[GetParam()];
  RunFolder dir;

  // The recording, drawing skipped; a machine whose body has no two feet
  // ends it as soon as the player takes control.
  bool decided = false, two_feet = false, written = false;
  {
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Mission;
    o.mission = 1;
    o.kind = info.kind;
    o.frames = kRecordedPasses;
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript(kStandWalkDash, &o.input, &error)) << error;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || written || (decided && !two_feet)) return;
      root->FrameSkip = 2;
      const CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer());
      if (!decided && p && p->IsInputEnabled()) {
        decided = true;
        two_feet = WalksOnTwoFeet(*p);
        if (!two_feet) kit::test::RequestClose();
      }
      if (pass == kRecordedPasses) written = root->Replay.WriteReplayFile(CubMissionResult{});
    };
    const harness::RunResult run = harness::Run(o);
    ASSERT_FALSE(run.fatal.has_value()) << run.fatal->source << " " << run.fatal->line;
  }
  ASSERT_TRUE(decided);
  if (!two_feet) GTEST_SKIP() << info.name << " has no body on two feet";
  ASSERT_TRUE(written);

  // The playback from the list's first row, in the camera that circles the
  // machine. Frames are taken while the machine stays on the ground and the
  // body stays in view: a landing pushes the machine after its body is placed.
  Reach standing, walking, dashing;
  {
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Replay;
    o.frames = kRecordedPasses + 15;
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript("3 key 28 down\n4 key 28 up\n", &o.input, &error));
    bool steady_before = false;
    o.on_pass = [&](int) {
      CubSystemManager_CL& root = *CurrentRoot();
      CubReplay_CL& r = root.Replay;
      if (std::string(r.ModeName()) != "playing") return;
      r.CameraMode = 1;
      const CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer());
      const CubGround_CL* ground = root.ObjectManager.GetGround();
      const bool steady = p && ground && p->OnGround && !p->InJump &&
                          VisibleBody(*p)->Pose.y != CubPlayer_CL::kOutOfSight;
      const bool measure = steady && steady_before;
      steady_before = steady;
      if (!measure) return;
      const std::int32_t above = LowerSoleAboveGround(*p, *ground);
      if (p->DashingNow)
        dashing.Add(above);
      else if (p->WalkingNow)
        walking.Add(above);
      else if (p->ForwardSpeed == 0 && p->SlideSpeed == 0)
        standing.Add(above);
    };
    const harness::RunResult run = harness::Run(o);
    ASSERT_FALSE(run.fatal.has_value()) << run.fatal->source << " " << run.fatal->line;
  }
  const struct {
    const char* name;
    const Reach& reach;
    int least_frames;
  } phases[] = {{"standing", standing, 15}, {"walking", walking, 20}, {"dashing", dashing, 10}};
  for (const auto& phase : phases) {
    ASSERT_GE(phase.reach.frames, phase.least_frames) << phase.name;
    EXPECT_TRUE(phase.reach.low >= -kSoleTolerance && phase.reach.high <= kSoleTolerance)
        << phase.name << ": the lower sole stands " << phase.reach.Text() << " above the ground";
  }
}

std::string KindName(const testing::TestParamInfo<int>& info) {
  return "Kind" + std::to_string(CubMachineKind::kTable[info.param].kind);
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, PlayerBodyGround, testing::Range(0, CubMachineKind::kCount),
                         KindName);

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
