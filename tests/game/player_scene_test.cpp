// The Type-12 driven through the real game: keys and mouse reach it in a scene
// on flat terrain, its companion waits out of sight in the cockpit view, and
// the same input gives the same machine on every run.
#include <gtest/gtest.h>

#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground (map 4), the Type-12 facing -z, in the player's hands.
constexpr char kFlatScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";

constexpr int kKeyW = 17;

struct Sample {
  int x = 0, z = 0, heading = 0;
  bool seen = false;
};

class PlayerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<harness::TempGameDir>(true);
    dir_->WriteFile("senario/Senario01000.sen", kFlatScene);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    dir_.reset();
  }

  harness::RunOptions Options() {
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = 90;
    o.enter_state = CubSceneState::Tutorial;
    auto key = [](int pass, bool down) {
      harness::InputEvent e;
      e.pass = pass;
      e.kind = harness::InputEvent::kKey;
      e.a = kKeyW;
      e.down = down;
      return e;
    };
    harness::InputEvent mouse;
    mouse.pass = 70;
    mouse.kind = harness::InputEvent::kMouse;
    mouse.a = 40;
    o.input = {key(30, true), key(60, false), mouse};
    return o;
  }

  std::unique_ptr<harness::TempGameDir> dir_;
};

TEST_F(PlayerScene, KeysAndMouseDriveTheType12) {
  harness::RunOptions o = Options();
  Sample before_walk, after_walk, before_turn, after_turn;
  int parts_out_of_sight = 0, parts = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    const CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer());
    if (!p) return;
    const Sample s{p->Pose.x, p->Pose.z, p->Angles.heading, true};
    if (pass == 29) before_walk = s;
    if (pass == 60) after_walk = s;
    if (pass == 69) before_turn = s;
    if (pass == 72) after_turn = s;
    if (pass == 80 && p->Companion && p->Companion->GetJointManager()) {
      for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next) {
        // The parts hung on the model itself: body, waist and joint holder.
        if (n->object->GetParent() != p->Companion) continue;
        ++parts;
        const CubPose at = n->object->GetPose();
        if (at.x > 268000000 && at.y > 268000000 && at.z > 268000000) ++parts_out_of_sight;
      }
    }
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  ASSERT_TRUE(before_walk.seen && after_walk.seen && before_turn.seen && after_turn.seen);

  EXPECT_LT(after_walk.z, before_walk.z - 3000);  // forward is -z at heading 0
  EXPECT_EQ(after_walk.x, before_walk.x);
  EXPECT_EQ(before_turn.heading, before_walk.heading);
  EXPECT_NE(after_turn.heading, before_turn.heading);
  EXPECT_EQ(parts, 3);
  EXPECT_EQ(parts_out_of_sight, parts);
  ASSERT_EQ(r.state.count("player"), 1u);
}

TEST_F(PlayerScene, TheSameInputGivesTheSameMachine) {
  harness::RunResult first = harness::Run(Options());
  harness::RunResult second = harness::Run(Options());
  ASSERT_EQ(first.exit_status, 0);
  ASSERT_EQ(first.state.count("player"), 1u);
  EXPECT_EQ(first.state["player"], second.state["player"]);
  EXPECT_NE(first.state["player"].find("\"in_jump\": 0"), std::string::npos);
}

TEST(PlayerSceneState, NoPlayerNoKey) {
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = 5;
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.state.count("player"), 0u);  // the title has no machine
  EXPECT_EQ(r.state.count("objects"), 1u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
