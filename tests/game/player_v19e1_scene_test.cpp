// The V19E1 in the real game: W rolls it up to the limit, a double tap of W
// bursts only inside its window, the secondary fire throws marker smoke that
// calls the AC-130's shell, two friendly V19E1 take their wingman slots, and
// its HUD shows the light gun's charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground (map 4), the V19E1 facing -z in the player's hands, two
// friendly V19E1 behind it.
constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 90003 -1 0 -900 0 0 0 0\n"
    "0 OBJ CREA 51 -1 12000 -900 12000 0 0 0\n"
    "0 OBJ CREA 51 -1 -12000 -900 12000 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";

// W held over passes 10..59 (50 frames); the right button (secondary fire)
// tapped at 70.
constexpr char kInput[] =
    "10 key 17 down\n"
    "61 key 17 up\n"
    "70 button 2 down\n"
    "71 button 2 up\n";

class V19e1Scene : public ::testing::Test {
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

TEST_F(V19e1Scene, RollsThrowsMarkerSmokeAndLeadsItsWingmen) {
  harness::RunOptions o;
  o.data_dir = dir_->path();
  o.frames = 200;
  o.enter_state = CubSceneState::Tutorial;
  std::string error;
  ASSERT_TRUE(harness::ParseInputScript(kInput, &o.input, &error)) << error;

  std::uint32_t limit_at_60 = 0;
  std::int32_t speed_at_60 = 0;
  std::int32_t smokes_at_71 = -1, delay_at_71 = -1;
  std::int32_t gunship = 0;
  std::int32_t slots[2] = {};
  int support_from_gunship = 0;
  std::uint32_t bar_pixel = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    auto* p = dynamic_cast<CubPlayerV19e1_CL*>(root->ObjectManager.GetPlayer());
    if (!p) return;
    if (pass == 60) {
      limit_at_60 = p->SpeedLimit;
      speed_at_60 = Hypot2D(p->VelocityX, p->VelocityZ);
      bar_pixel = kit::test::BackBufferPixel(606, 376);
    }
    if (pass == 71) {
      smokes_at_71 = p->SmokeGrenades;
      delay_at_71 = p->GrenadeDelay;
      gunship = p->GunshipId;
      slots[0] = p->WingmanSlots[0];
      slots[1] = p->WingmanSlots[1];
    }
    // The support shell leaves from the gunship, credited to the player.
    const CubObjBase_CL* ship = root->ObjectManager.FindById(p->GunshipId);
    for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next)
      if (ship && n->object->GetTypeId() == 40017 && n->object->Age <= 1 &&
          n->object->OwnerId == p->ObjectId &&
          Hypot2D(n->object->Pose.x - ship->Pose.x, n->object->Pose.z - ship->Pose.z) < 20000)
        ++support_from_gunship;
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  EXPECT_EQ(limit_at_60, 300u);
  EXPECT_EQ(speed_at_60, 300);
  EXPECT_EQ(smokes_at_71, 4);
  EXPECT_EQ(delay_at_71, 44);
  EXPECT_NE(gunship, 0);
  EXPECT_NE(slots[0], 0);
  EXPECT_NE(slots[1], 0);
  EXPECT_NE(slots[0], slots[1]);
  EXPECT_GE(support_from_gunship, 1);
  // The light gun's full charge: its list bar is blue (the frame's pixels
  // may differ by a step of rounding from the colour asked for).
  const auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  const std::uint32_t blue = GetColor(50, 100, 255);
  for (int shift : {0, 8, 16})
    EXPECT_NEAR(channel(bar_pixel, shift), channel(blue, shift), 3) << shift;
  // The state summary: the machine's own fields, its body as the companion,
  // and the HUD made for it.
  const std::string& player = r.state.at("player");
  EXPECT_NE(player.find("\"gunship_id\": " + std::to_string(gunship)), std::string::npos) << player;
  EXPECT_NE(player.find("\"machine\": {\"speed_limit\": "), std::string::npos) << player;
  // The object the id names is a 10004 in the object list.
  EXPECT_NE(r.state.at("objects").find("{\"type\": 10004, \"id\": " + std::to_string(gunship) + ","),
            std::string::npos);
  EXPECT_NE(r.state.at("companion").find("\"type\": 50418"), std::string::npos) << r.state.at("companion");
  EXPECT_NE(r.state.at("hud").find("\"machine\": 90003"), std::string::npos) << r.state.at("hud");
}

// A wingman sent 120000 up the player's line: it starts in its slot behind
// and to the right of the player (heading 33 degrees, standing still), dashes
// forward, and must pass the player without entering its line of fire. It
// starts its turn away 80 degrees off the player's line within 20000, so
// within 40000 it keeps 60 degrees or more off that line (turned the wrong
// way, it came within 35 degrees).
constexpr char kCrossingScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 90003 -1 0 -900 0 0 3300 0\n"
    "0 OBJ CREA 51 1201 0 -900 0 0 3300 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";
// 120000 along heading 3300: (-120000 sin 33, -120000 cos 33).
constexpr char kUpTheLine[] = "0 POB WAYP 0 0 10000 -65356 -900 -100639\n";

TEST_F(V19e1Scene, AWingmanPassingThePlayerKeepsOutOfItsLineOfFire) {
  dir_->WriteFile("senario/Senario01000.sen", kCrossingScene);
  dir_->WriteFile("obj_senario/ObjSenario01201.sen", kUpTheLine);
  harness::RunOptions o;
  o.data_dir = dir_->path();
  o.frames = 260;
  o.enter_state = CubSceneState::Tutorial;
  int seen = 0, ahead = 0;
  std::int32_t closest = 18000;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    CubObjBase_CL* p = root->ObjectManager.GetPlayer();
    if (!p) return;
    for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* w = n->object;
      if (w->GetTypeId() != 51) continue;
      ++seen;
      const std::int32_t d = Hypot2D(w->Pose.x - p->Pose.x, w->Pose.z - p->Pose.z);
      const std::int32_t r =
          AngleDiff(p->Angles.heading, CubObjBase_CL::FacingAngles(p->Pose, w->Pose).heading);
      if (d > 40000) continue;
      if (std::abs(r) < 9000) ++ahead;
      closest = std::min(closest, std::abs(r));
    }
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_GT(seen, 200);
  EXPECT_GT(ahead, 20);  // it did come round to the front
  EXPECT_GE(closest, 6000);
}


// W tapped at pass 20 (down 20, up 21) opens a five-frame window: its updates
// at passes 21 to 25 run it down to 0, so a press at 23 or 25 sees it open and
// one at 26 sees it closed, which does nothing. Every press and release
// after the second repeats the tap one frame apart; a second burst needs a
// window that the first left.
TEST_F(V19e1Scene, ADoubleTapCountsOnlyWhileItsWindowIsOpen) {
  constexpr char kFlat[] =
      "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 90003 -1 0 -900 0 0 0 0\n"
      "0 PLY MANU\n"
      "0 CMR AUTO\n";
  dir_->WriteFile("senario/Senario01000.sen", kFlat);
  // A tap alone: 21 held gives -11 after the update's 10, the limit 6 cuts it
  // to -6; the release leaves -1 more, 7 under the limit 12 (z -13); then the
  // limit falls to 0 and the machine stands.
  // A burst: the limit 0 + 300, the push -300 - 11 = -311, cut to the limit
  // 300 + 6 = 306; the release adds -1 (-307 under 312); the next press (a
  // new tap) adds -12 (-319 cut to 318), its release -2 (-320 under 324);
  // then it rolls at the limit 309, 294, ... falling 15 a frame.
  struct Case {
    int second;  // pass of the second press
    std::uint32_t limit;  // at the start of pass 40
    std::int32_t z;
  } cases[] = {
      // Burst at 23: -13 - 306 - 307 - 318 - 320 - (309 + 294 + ... + 129).
      {23, 129, -4111},
      // The window's last frame, burst at 25: two frames later, 309 .. 159.
      {25, 159, -3838},
      // The first frame after it: no burst; the presses at 26 and 28 only
      // roll it: -13 - 6 - 7 - 18 (-19 cut) - 20 - 9.
      {26, 0, -73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = 40;
    o.enter_state = CubSceneState::Tutorial;
    std::string script = "20 key 17 down\n21 key 17 up\n";
    for (int k = 0; k < 4; ++k)
      script += std::to_string(c.second + k) + " key 17 " + (k % 2 ? "up" : "down") + "\n";
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript(script, &o.input, &error)) << error;
    std::uint32_t limit = 1;
    std::int32_t x = 1, z = 1;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || pass != 40) return;
      auto* p = dynamic_cast<CubPlayerV19e1_CL*>(root->ObjectManager.GetPlayer());
      if (!p) return;
      limit = p->SpeedLimit;
      x = p->Pose.x;
      z = p->Pose.z;
    };
    harness::RunResult r = harness::Run(o);
    ASSERT_EQ(r.exit_status, 0) << r.error;
    EXPECT_EQ(limit, c.limit);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, c.z);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
