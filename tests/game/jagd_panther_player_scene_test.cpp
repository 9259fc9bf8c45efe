// The JagdPanther in the running game on flat ground: a standing jump, then
// the twin guns held, and its body parked far away in the own view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Negative y is up and the machine's box reaches 1000 below its origin, so y -1000 puts its feet
// at y 0.
constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 90000 -1 0 -1000 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";

// Left Shift (jump) tapped at 20; the left button (fire) held from 60. The
// game takes a pass's input in the pass after it.
constexpr char kInput[] =
    "20 key 42 down\n"
    "21 key 42 up\n"
    "60 button 1 down\n";

TEST(JagdPantherPlayerScene, AStandingJumpThenTheTwinGunsHeld) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kScene);
  harness::RunOptions o;
  o.data_dir = dir.path();
  // The hook's last reading is at pass 65, so a shorter run would leave parts_parked at 0.
  o.frames = 66;
  o.enter_state = CubSceneState::Tutorial;
  std::string error;
  ASSERT_TRUE(harness::ParseInputScript(kInput, &o.input, &error)) << error;

  std::int32_t vertical[2] = {0, 0};
  std::uint32_t charges = 0;
  // Staying at -1 tells a pass 61 without a player apart from one in which nothing was fired.
  int rounds_first_frame = -1;
  std::uint32_t heat[3] = {};
  int parts_parked = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    auto* p = dynamic_cast<CubPlayerJagdPanther_CL*>(root->ObjectManager.GetPlayer());
    if (!p) return;
    if (pass == 21 || pass == 22) vertical[pass - 21] = p->VerticalSpeed;
    if (pass == 21) charges = p->JumpCharges;
    if (pass == 61) {
      rounds_first_frame = 0;
      // Only rounds with an age of at most 1 count, so the 2 expected below is one round from each
      // gun.
      for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next)
        if (n->object->GetTypeId() == 40001 && n->object->Age <= 1) ++rounds_first_frame;
    }
    if (pass >= 62 && pass <= 64) heat[pass - 62] = p->MgHeat;
    if (pass == 65 && p->BodyModel) {
      const CubJointManager_CL* j = p->BodyModel->GetJointManager();
      // Each further digit goes one joint down a limb, as in 2, 21, 211, 2111. The parts sit at
      // offsets from the parked root, hence the slack of 20000.
      for (std::uint32_t path : {1u, 11u, 12u, 13u, 14u, 15u, 2u, 21u, 211u, 2111u, 22u, 221u, 2211u}) {
        const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
        if (node && node->part &&
            std::abs(node->part->Pose.y - CubPlayer_CL::kOutOfSight) < 20000 &&
            std::abs(node->part->Pose.x - CubPlayer_CL::kOutOfSight) < 20000)
          ++parts_parked;
      }
    }
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  // The press gives -280, then each of two impulse frames takes 280 more while the boost gives 35
  // back: -280 - 280 + 35 = -525, then -525 - 280 + 35 = -770.
  EXPECT_EQ(vertical[0], -525);
  EXPECT_EQ(vertical[1], -770);
  EXPECT_EQ(charges, 2u);
  EXPECT_EQ(rounds_first_frame, 2);
  // The readings are unsigned, so if they were never taken this fails too: 0 - 1 wraps to the
  // largest value.
  EXPECT_EQ(heat[1], heat[0] - 1);
  EXPECT_EQ(heat[2], heat[1] - 1);
  EXPECT_EQ(parts_parked, 13);
  const std::string& player = r.state["player"];
  // The state reports the machine kind as the type; the player object's own GetTypeId() is 0.
  EXPECT_NE(player.find("\"type\": 90000"), std::string::npos) << player;
  // The lift needs a forward speed beyond -760, which a standing jump does not have.
  EXPECT_NE(player.find("\"machine\": {\"jump_lift\": 0}"), std::string::npos) << player;
  EXPECT_NE(r.state["companion"].find("\"type\": 50329"), std::string::npos) << r.state["companion"];
  EXPECT_NE(r.state["hud"].find("\"machine\": 90000"), std::string::npos);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
