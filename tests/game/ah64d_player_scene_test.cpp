// The AH-64D chosen as the machine kind, in the running game on flat ground:
// the walk-in placeholder hands over to it, it climbs from rest, held Shift
// takes it up to the full collective, held fire with the rockets spends one
// a frame, and its HUD shows the engine-power gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_ah64d_dummy.h"
#include "Object/Concreate/player/cub_player_ah64d.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground; the walk-in placeholder at the origin hands over to the
// chosen machine at once, which the scene then gives the controls.
constexpr char kField[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 99997 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "2 PLY MANU\n";
constexpr int kShift = 42;
constexpr int kKey2 = 3;  // the rockets
constexpr int kRestPasses = 150;
constexpr int kShiftFrom = 160, kShiftTo = 200;
constexpr int kFireFrom = 330, kFireTo = 340;
constexpr int kPasses = 341;

harness::InputEvent Event(int pass, harness::InputEvent::Kind kind, int a, bool down) {
  harness::InputEvent e;
  e.pass = pass;
  e.kind = kind;
  e.a = a;
  e.down = down;
  return e;
}

TEST(Ah64dPlayerScene, ItClimbsFromRestRisesOnShiftFiresRocketsAndShowsItsGauge) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  using E = harness::InputEvent;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  o.kind = 2;
  o.input = {Event(kShiftFrom, E::kKey, kShift, true), Event(kShiftTo, E::kKey, kShift, false),
             Event(kFireFrom - 2, E::kKey, kKey2, true), Event(kFireFrom - 1, E::kKey, kKey2, false),
             Event(kFireFrom, E::kButton, MOUSE_INPUT_LEFT, true),
             Event(kFireTo, E::kButton, MOUSE_INPUT_LEFT, false)};
  std::int32_t rest_height = 0, shift_collective = 0, high_height = 0;
  std::int32_t rockets_at_fire = -1, rockets_after = -1;
  std::uint32_t gauge_pixel = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    // Pictures only for the last passes.
    root->FrameSkip = pass < kPasses - 1 ? 2 : 0;
    auto* p = dynamic_cast<CubPlayerAh64d_CL*>(root->ObjectManager.GetPlayer());
    const CubGround_CL* ground = root->ObjectManager.GetGround();
    if (!p || !ground) return;
    const std::int32_t above = ground->HeightAt(p->Pose.x, p->Pose.y, p->Pose.z) - p->Pose.y;
    if (pass == kRestPasses) rest_height = above;
    if (pass == kShiftTo) shift_collective = p->Collective;
    if (pass == kFireFrom) {
      high_height = above;
      rockets_at_fire = p->Rockets;
    }
    if (pass == kFireTo) rockets_after = p->Rockets;
    if (pass == kPasses) gauge_pixel = kit::test::PresentedPixel(630, 300);
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_GE(rest_height, 3000);
  EXPECT_LE(rest_height, 6000);
  EXPECT_EQ(shift_collective, 100);
  EXPECT_GE(high_height, 11000);
  EXPECT_LE(high_height, 15000);
  EXPECT_EQ(rockets_at_fire - rockets_after, kFireTo - kFireFrom);
  const std::string& player = r.state.at("player");
  EXPECT_NE(player.find("\"type\": 90001"), std::string::npos) << player;
  EXPECT_NE(player.find("\"machine\": {\"collective\": 100"), std::string::npos) << player;
  EXPECT_NE(r.state.at("hud").find("\"machine\": 90001"), std::string::npos);
  // The state names the reticle this HUD drew: the rockets' frame.
  EXPECT_NE(r.state.at("hud").find("\"reticle\": \"rp\""), std::string::npos) << r.state.at("hud");
  EXPECT_NE(r.state.at("companion").find("\"type\": 50245"), std::string::npos);
  // The gauge's blue (70, 150, 255), within the frame's rounding.
  const int rgb[3] = {static_cast<int>(gauge_pixel >> 16 & 0xFF),
                      static_cast<int>(gauge_pixel >> 8 & 0xFF), static_cast<int>(gauge_pixel & 0xFF)};
  EXPECT_NEAR(rgb[0], 70, 2);
  EXPECT_NEAR(rgb[1], 150, 2);
  EXPECT_NEAR(rgb[2], 255, 2);
}

// Lost in the running game: at pass 30 the machine has no hit points left
// and its body is shown, as the outro shows a lost machine. The wreck falls
// onto the flat ground, tips 600 a frame and then holds its 60-degree lean
// (roll 6000) for good, frame after frame.
TEST(Ah64dPlayerScene, AWreckOnTheGroundHoldsItsLean) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 160;
  o.enter_state = CubSceneState::Tutorial;
  o.kind = 2;
  std::vector<std::int32_t> rolls;
  bool grounded = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = pass < o.frames - 1 ? 2 : 0;
    auto* p = dynamic_cast<CubPlayerAh64d_CL*>(root->ObjectManager.GetPlayer());
    if (!p || !p->BodyModel) return;
    if (pass == 30) {
      p->HitPoints = 0;
      p->Collective = 0;
      p->ShowBody = 1;
    }
    if (pass > 120) {
      grounded = grounded || p->OnGround;
      rolls.push_back(p->BodyModel->Angles.roll);
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_TRUE(grounded);
  ASSERT_FALSE(rolls.empty());
  for (const std::int32_t roll : rolls) EXPECT_EQ(roll, 6000);
}

// Without its sheets the machine still flies and fights: the body's faces
// have no picture and draw nothing, and the files are named as missing.
TEST(Ah64dPlayerScene, WithoutItsSheetsTheBodyDrawsNothingAndTheMissionGoesOn) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  namespace fs = std::filesystem;
  int removed = 0;
  for (const auto& e : fs::directory_iterator(fs::path(dir.path()) / "Res" / "texture" / "model" / "ah64d"))
    removed += fs::remove(e.path()) ? 1 : 0;
  ASSERT_GT(removed, 0);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 40;
  o.enter_state = CubSceneState::Tutorial;
  o.kind = 2;
  int with_picture = -1;
  bool flying = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    auto* p = dynamic_cast<CubPlayerAh64d_CL*>(root->ObjectManager.GetPlayer());
    if (!p || pass != o.frames) return;
    flying = p->GetHitPoints() > 0;
    auto* body = dynamic_cast<CubAh64dDummy_CL*>(p->BodyModel);
    if (!body || !body->TextureTable) return;
    with_picture = 0;
    for (int i = 1; i <= 131; ++i) with_picture += body->TextureTable[i] != -1 ? 1 : 0;
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_TRUE(flying);
  EXPECT_EQ(with_picture, 0);
  bool named = false;
  for (const std::string& f : r.missing_files) named = named || f.find("ah64d/texture2") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
