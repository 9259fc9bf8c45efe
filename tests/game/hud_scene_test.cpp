// The mission HUD in the running game: the Type-12's sight, the DLS panel with
// the machine and a friend, a scenario picture, the script's HUD colour, and
// what hiding the HUD keeps.
#include <gtest/gtest.h>

#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground, the Type-12 at the origin facing +z, a friendly machine 18000
// to its +x, a help picture, a green HUD; the HUD is hidden at frame 40.
constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 OBJ CREA 14 -1 18000 0 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 SCR CHAR 14 400 1 0\n"
    "0 SCR HUDC 0 255 0\n"
    "40 SCR INVI\n";

// The director draws the HUD at brightness 254, so colours land a step darker.
bool Near(std::uint32_t pixel, std::uint32_t rgb) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
    if (a < b - 2 || a > b) return false;
  }
  return true;
}

TEST(HudScene, SightPanelAndPicturesThenHidden) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kScene);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 70;
  o.enter_state = CubSceneState::Tutorial;
  std::uint32_t sight[2] = {}, own[2] = {}, friend_[2] = {};
  std::string reticle[2];
  bool picture[2] = {};
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    if (auto* p = CubPlayerOf(root->ObjectManager.GetPlayer())) p->Weapon = CubPlayer_CL::kWeaponMg;
    // What the previous pass presented.
    const int i = pass == 35 ? 0 : pass == 65 ? 1 : -1;
    if (i < 0) return;
    sight[i] = kit::test::PresentedPixel(312, 240);
    own[i] = kit::test::PresentedPixel(80, 400);
    friend_[i] = kit::test::PresentedPixel(70, 400);
    reticle[i] = root->Director.GameGui.LastReticle;
    picture[i] = root->Director.GameGui.IsPictureVisible(14);
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(Near(sight[0], 0x00FF00u)) << std::hex << sight[0];
  EXPECT_TRUE(Near(own[0], 0xFFFF00u)) << std::hex << own[0];
  EXPECT_TRUE(Near(friend_[0], 0x0096FFu)) << std::hex << friend_[0];
  EXPECT_EQ(reticle[0], "mg");
  EXPECT_TRUE(picture[0]);

  EXPECT_FALSE(Near(sight[1], 0x00FF00u)) << std::hex << sight[1];
  EXPECT_FALSE(Near(own[1], 0xFFFF00u)) << std::hex << own[1];
  EXPECT_FALSE(Near(friend_[1], 0x0096FFu)) << std::hex << friend_[1];
  EXPECT_TRUE(picture[1]);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
