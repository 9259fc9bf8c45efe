// The ZO-1 in the real game: in a ring of six trees its data link drops and
// held W only walks it; its HUD shows the fuel gauge with the reserve band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground (map 4), the ZO-1 facing -z in the player's hands, a ring of
// six trees 1500 around it: all six stay within 3500 for its first 2000 ahead.
constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 90004 -1 0 -900 0 0 0 0\n"
    "0 OBJ CREA 30000 -1 1500 0 0 0 0 0\n"
    "0 OBJ CREA 30000 -1 -1500 0 0 0 0 0\n"
    "0 OBJ CREA 30000 -1 750 0 1300 0 0 0\n"
    "0 OBJ CREA 30000 -1 -750 0 1300 0 0 0\n"
    "0 OBJ CREA 30000 -1 750 0 -1300 0 0 0\n"
    "0 OBJ CREA 30000 -1 -750 0 -1300 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";

// W held over passes 10..25.
constexpr char kInput[] =
    "10 key 17 down\n"
    "26 key 17 up\n";

class Vw1Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<harness::TempGameDir>(true);
    dir_->WriteFile("senario/Senario01000.sen", kScene);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    dir_.reset();
  }
  std::unique_ptr<harness::TempGameDir> dir_;
};

TEST_F(Vw1Scene, AmongTreesTheLinkDropsAndTheMachineWalks) {
  harness::RunOptions o;
  o.data_dir = dir_->path();
  o.frames = 40;
  o.kind = 5;
  o.enter_state = CubSceneState::Tutorial;
  std::string error;
  ASSERT_TRUE(harness::ParseInputScript(kInput, &o.input, &error)) << error;

  int blocked = -1;
  std::uint32_t cover = 0;
  std::int32_t fastest = 0;
  std::uint32_t yellow_pixel = 0, red_pixel = 0;
  bool seen = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    auto* p = dynamic_cast<CubPlayerVW1_CL*>(root->ObjectManager.GetPlayer());
    if (!p) return;
    seen = true;
    if (pass >= 12) fastest = std::max(fastest, std::abs(p->ForwardSpeed));
    if (pass == 40) {
      blocked = p->RemoteViewBlocked;
      cover = p->CoverCount;
      yellow_pixel = kit::test::BackBufferPixel(626, 200);
      red_pixel = kit::test::BackBufferPixel(626, 300);
    }
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  ASSERT_TRUE(seen);

  EXPECT_EQ(blocked, 1);
  EXPECT_GE(cover, 6u);
  EXPECT_GT(fastest, 0);
  EXPECT_LE(fastest, 110);
  const auto near = [](std::uint32_t c, int red, int g, int b) {
    const std::uint32_t want = GetColor(red, g, b);
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 3)
        return false;
    return true;
  };
  EXPECT_TRUE(near(yellow_pixel, 250, 250, 100)) << std::hex << yellow_pixel;
  EXPECT_TRUE(near(red_pixel, 250, 100, 100)) << std::hex << red_pixel;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
