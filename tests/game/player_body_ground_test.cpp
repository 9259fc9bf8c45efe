// The player's own machine seen from outside: a stand, a sidestep and a dash
// that turns one way and then the other, recorded by key presses and mouse
// motion and played back through the replay camera. From the
// first frame the body is seen on the ground, the lowest point of its feet
// must rest on the ground under it, for every machine whose body has feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Control/Replay/cub_replay.h"
#include "Control/cub_mission_result.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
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

// The feet: the ends of the legs, leaves of the body's tree three joints or
// more below its root, outside the upper body's branch (path 1) where the
// arms and guns hang.
std::vector<const CubObjBase_CL*> FeetOf(const CubObjBase_CL* body) {
  std::vector<const CubObjBase_CL*> feet;
  const CubJointManager_CL* joints = body ? body->GetJointManager() : nullptr;
  const CubJointNode* root = joints ? joints->GetRootNode() : nullptr;
  if (!root) return feet;
  std::vector<std::pair<const CubJointNode*, int>> stack;
  for (const CubJointNode* c = root->firstChild; c; c = c->nextSibling)
    if (c != root->firstChild) stack.push_back({c, 1});
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    if (!node->firstChild && depth >= 3 && node->part && node->part->ModelPoints)
      feet.push_back(node->part);
    for (const CubJointNode* c = node->firstChild; c; c = c->nextSibling)
      stack.push_back({c, depth + 1});
  }
  return feet;
}

// The lowest point of the feet, and how far it stands above the ground under
// it and above the ground under the body (negative: in the ground).
struct LowestFoot {
  std::int32_t overGround = 0;
  std::int32_t overBodyGround = 0;
};
LowestFoot LowestFootOf(const CubPlayer_CL& p, const CubGround_CL& ground) {
  const CubObjBase_CL* body = VisibleBody(p);
  CubPose lowest;
  lowest.y = INT32_MIN;
  for (const CubObjBase_CL* foot : FeetOf(body)) {
    for (std::uint32_t i = 0; i < foot->ModelPointCount; ++i) {
      const CubPose at = foot->GetPointWorld(static_cast<std::int32_t>(i));
      if (at.y > lowest.y) lowest = at;
    }
  }
  return {ground.HeightAt(lowest.x, lowest.y, lowest.z) - lowest.y,
          ground.HeightAt(body->Pose.x, body->Pose.y, body->Pose.z) - lowest.y};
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
// the A key, then dashing on W, straight, then turned by the mouse to one
// side and then to the other, as hard as the body's legs lean.
constexpr int kTurnFrom = 165, kTurnPasses = 25;
constexpr int kMouseTurn = 50;  // per pass: a turn input of the full lean (300)
constexpr int kRecordedPasses = kTurnFrom + 2 * kTurnPasses + 5;
std::string StandWalkDashAndTurn() {
  std::string script = "90 key 30 down\n130 key 30 up\n135 key 17 down\n";
  for (int i = 0; i < 2 * kTurnPasses; ++i) {
    const int dx = i < kTurnPasses ? -kMouseTurn : kMouseTurn;
    script += std::to_string(kTurnFrom + i) + " mouse " + std::to_string(dx) + " 0\n";
  }
  return script;
}
// The body is held by the ground under its root: the ground's slope across
// the stance (some 500 to the lower sole) leaves the sole a little off it.
constexpr std::int32_t kSoleTolerance = 60;
// Against the ground under the body, which no slope blurs, the lowest foot
// point holds one depth within this whatever the machine does: a foot tipped
// onto its toe or heel, or a body set from stale feet, shows as a step.
constexpr std::int32_t kHeldDepth = 30;

// A row of the machine kinds' table.
class PlayerBodyGround : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { SetCubEndProcessHandler([] { throw CubProcessEnded{}; }); }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }
};

TEST_P(PlayerBodyGround, TheLowerSoleRestsOnTheGroundStandingWalkingAndDashing) {
  const CubMachineKindInfo& info = CubMachineKind::kTable[GetParam()];
  RunFolder dir;

  // The recording, drawing skipped; a machine whose body has no feet ends it
  // as soon as the player takes control.
  bool decided = false, written = false;
  std::size_t feet = 0;
  {
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Mission;
    o.mission = 1;
    o.kind = info.kind;
    o.frames = kRecordedPasses;
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript(StandWalkDashAndTurn(), &o.input, &error)) << error;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || written || (decided && feet == 0)) return;
      root->FrameSkip = 2;
      const CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer());
      if (!decided && p && p->IsInputEnabled()) {
        decided = true;
        feet = FeetOf(VisibleBody(*p)).size();
        if (feet == 0) kit::test::RequestClose();
      }
      if (pass == kRecordedPasses) written = root->Replay.WriteReplayFile(CubMissionResult{});
    };
    const harness::RunResult run = harness::Run(o);
    ASSERT_FALSE(run.fatal.has_value()) << run.fatal->source << " " << run.fatal->line;
  }
  ASSERT_TRUE(decided);
  if (feet == 0) GTEST_SKIP() << info.name << " has no body on feet";
  ASSERT_TRUE(written);

  // The playback from the list's first row, in the camera that circles the
  // machine. Frames are taken from the first one the body is seen in on the
  // ground, while the body stays in view and the machine is not in a jump;
  // a machine in the air may leave its body off the ground (a landing pushes
  // the machine after its body is placed), but never in it.
  // Each phase against the ground under the lowest foot point and against the
  // ground under the body; a turn is told by the heading the machine takes.
  struct Phase {
    Reach ground, body;
  } standing, walking, dashing, turning_left, turning_right;
  Reach held;
  std::int32_t last_heading = -1;
  {
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Replay;
    o.frames = kRecordedPasses + 15;
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript("3 key 28 down\n4 key 28 up\n", &o.input, &error));
    o.on_pass = [&](int) {
      CubSystemManager_CL& root = *CurrentRoot();
      CubReplay_CL& r = root.Replay;
      if (std::string(r.ModeName()) != "playing") return;
      r.CameraMode = 1;
      const CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer());
      const CubGround_CL* ground = root.ObjectManager.GetGround();
      // A machine made this pass (the scene hands the player a new one) has
      // not placed its body yet.
      if (!p || !ground || p->Age == 0 || p->InJump ||
          VisibleBody(*p)->Pose.y == CubPlayer_CL::kOutOfSight) {
        last_heading = -1;
        return;
      }
      // Headings grow turning right (a machine facing -z has -x on its right).
      const std::int32_t heading = p->Angles.heading;
      const std::int32_t turn =
          last_heading < 0 ? 0 : (heading - last_heading + 54000) % 36000 - 18000;
      last_heading = heading;
      const LowestFoot foot = LowestFootOf(*p, *ground);
      if (!p->OnGround && foot.overGround > 0) return;
      held.Add(foot.overBodyGround);
      Phase* phase = nullptr;
      if (p->DashingNow)
        phase = turn < 0 ? &turning_left : turn > 0 ? &turning_right : &dashing;
      else if (p->WalkingNow)
        phase = &walking;
      else if (p->ForwardSpeed == 0 && p->SlideSpeed == 0)
        phase = &standing;
      if (phase) {
        phase->ground.Add(foot.overGround);
        phase->body.Add(foot.overBodyGround);
      }
    };
    const harness::RunResult run = harness::Run(o);
    ASSERT_FALSE(run.fatal.has_value()) << run.fatal->source << " " << run.fatal->line;
  }
  const struct {
    const char* name;
    const Phase& phase;
    int least_frames;
  } phases[] = {{"standing", standing, 15},
                // Rollers glide where legs step sideways.
                {"walking", walking, feet == 2 ? 20 : 0},
                {"dashing", dashing, 10},
                {"dashing in a turn to the left", turning_left, 10},
                {"dashing in a turn to the right", turning_right, 10}};
  std::string depths;
  for (const auto& phase : phases) {
    ASSERT_GE(phase.phase.ground.frames, phase.least_frames) << phase.name;
    EXPECT_TRUE(phase.phase.ground.low >= -kSoleTolerance &&
                phase.phase.ground.high <= kSoleTolerance)
        << phase.name << ": the lowest foot point stands " << phase.phase.ground.Text()
        << " above the ground";
    depths += std::string("\n  ") + phase.name + ": " + phase.phase.body.Text();
  }
  EXPECT_LE(held.high - held.low, kHeldDepth)
      << "the lowest foot point stands " << held.Text() << " above the ground under the body:"
      << depths;
}

std::string KindName(const testing::TestParamInfo<int>& info) {
  return "Kind" + std::to_string(CubMachineKind::kTable[info.param].kind);
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, PlayerBodyGround, testing::Range(0, CubMachineKind::kCount),
                         KindName);

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
