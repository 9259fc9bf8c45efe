// The CCV Type-82 in the running game, on flat ground with friendly trucks
// ahead: driving, an AGM called onto the truck in the sight, a call with the
// sight turned away, a loss on the map, the squad order, and the wheel's way
// back to the centre after a tap of the steering key.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/cub_geometry.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr int kPasses = 70;
constexpr int kAgmClick = 25;
constexpr int kTurnFrom = 37, kTurnTo = 44;
constexpr int kCasClick = 46;

TEST(CcvType82Scene, DrivesCallsAnAgmOntoTheTruckAndOrdersTheSquad) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 90002 -1 0 -3000 0 0 0 0\n"
                "0 PLY MANU\n"
                "0 CMR AUTO\n"
                "0 OBJ CREA 34 -1 0 -3000 -20000 0 0 0\n"
                "0 OBJ CREA 34 1270 30000 -3000 -60000 0 0 0\n");
  // The second truck falls to its own script.
  dir.WriteFile("obj_senario/ObjSenario01270.sen", "40 POB DEAD\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  o.kind = 3;
  std::string script =
      "20 key 3 down\n21 key 3 up\n" +                                  // item 7, AGM
      std::to_string(kAgmClick) + " button 1 down\n" + std::to_string(kAgmClick + 1) +
      " button 1 up\n"
      "30 key 16 down\n31 key 16 up\n33 key 16 down\n34 key 16 up\n"    // Q twice
      "35 key 4 down\n36 key 4 up\n";                                   // item 8, CAS
  for (int pass = kTurnFrom; pass < kTurnTo; ++pass)
    script += std::to_string(pass) + " mouse 900 0\n";                  // the sight away
  script += std::to_string(kCasClick) + " button 1 down\n" + std::to_string(kCasClick + 1) +
            " button 1 up\n"
            "49 key 17 down\n";                                         // W held
  std::string error;
  ASSERT_TRUE(harness::ParseInputScript(script, &o.input, &error)) << error;
  std::int32_t cooldown_after_call = -1, candidate_at_cas = -1, truck_x = 1;
  std::int32_t yaw_at_cas = 0;
  std::uint32_t move_pixel = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = pass < kPasses - 1 ? 2 : 0;
    auto* p = dynamic_cast<CubPlayerCcvType82_CL*>(root->ObjectManager.GetPlayer());
    if (!p) return;
    if (cooldown_after_call < 0 && p->SupportStock[0] == 2) {
      cooldown_after_call = p->SupportCooldown[0];
      if (CubObjBase_CL* t = root->ObjectManager.FindById(p->RadarLockId))
        truck_x = t->GetPose().x;
    }
    if (pass == kCasClick - 1) {
      candidate_at_cas = p->RadarCandidateId;
      yaw_at_cas = p->TurretYaw;
    }
    if (pass == kPasses) move_pixel = kit::test::PresentedPixel(160, 104);
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");
  const std::string& player = r.state["player"];
  EXPECT_NE(player.find("\"type\": 90002"), std::string::npos) << player;
  EXPECT_NE(player.find("\"throttle\": -80"), std::string::npos) << player;
  // One AGM gone, its cool-down running from the frame of the call; the CAS
  // call with nothing in the sight left its stock and cool-down alone.
  EXPECT_NE(player.find("\"support_stock\": [2, 5, 2, 2]"), std::string::npos) << player;
  EXPECT_EQ(cooldown_after_call, 374);
  EXPECT_EQ(truck_x, 0);
  EXPECT_NE(yaw_at_cas, 0);
  EXPECT_EQ(candidate_at_cas, 0);
  EXPECT_NE(r.state["objects"].find("\"type\": 40011"), std::string::npos);
  // The AGM's mark at the truck, then the scripted loss at the other truck.
  const std::string agm = "{\"x\": 0, \"z\": -20000, ";
  const std::size_t at_agm = player.find(agm);
  EXPECT_NE(at_agm, std::string::npos) << player;
  EXPECT_NE(player.find("\"kind\": 4096}", at_agm), std::string::npos) << player;
  const std::size_t at_loss = player.find("{\"x\": 30000, \"z\": -60000, ");
  EXPECT_NE(at_loss, std::string::npos) << player;
  EXPECT_NE(player.find("\"kind\": 268435456}", at_loss), std::string::npos) << player;
  EXPECT_EQ(player.find("\"kind\": 8192"), std::string::npos) << player;
  // Two Q presses: STOP, its MOVE box outlined in red.
  EXPECT_NE(player.find("\"squad_order\": 2"), std::string::npos) << player;
  // (255, 50, 0) as presented, within a step of the output's rounding.
  EXPECT_GE(move_pixel >> 16 & 0xFF, 253u);
  EXPECT_NEAR(static_cast<int>(move_pixel >> 8 & 0xFF), 50, 2);
  EXPECT_LE(move_pixel & 0xFF, 2u);
  EXPECT_NE(r.state["companion"].find("\"type\": 50390"), std::string::npos);
}

// An AGM called onto a map point, with the CCV turned off the axes and the
// point off to one side, comes down within its 15000 blast of the point.
TEST(CcvType82Scene, AnAgmOnAMapPointComesDownOnIt) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 90002 -1 0 -3000 0 0 12000 0\n"
                "0 PLY MANU\n"
                "0 CMR AUTO\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 260;
  o.enter_state = CubSceneState::Tutorial;
  o.kind = 3;
  const CubPose point{40000, 0, 25000};
  CubPose last{};
  bool called = false, flew = false, landed = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;
    auto* p = dynamic_cast<CubPlayerCcvType82_CL*>(root->ObjectManager.GetPlayer());
    if (!p) return;
    if (pass == 20) {
      CubPose at = point;
      p->CallSupportAt(CubPlayerCcvType82_CL::kAgm, &at);
      called = true;
    }
    if (!called || landed) return;
    if (CubObjBase_CL* agm = root->ObjectManager.FindByTypeId(40011)) {
      last = agm->GetPose();
      flew = true;
    } else if (flew) {
      landed = true;
    }
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(flew);
  ASSERT_TRUE(landed);
  EXPECT_LT(Hypot2D(last.x - point.x, last.z - point.z), 15000)
      << last.x << " " << last.y << " " << last.z;
}

// A tap of the steering key while driving turns the hull; once the wheel is
// back at the centre the hull holds its heading, whatever the tap's length.
TEST(CcvType82Scene, TheWheelComesBackToTheCentreAfterATap) {
  constexpr int kTapAt = 40;
  constexpr int kCentred = 10;  // the wheel's longest way back here: 180 at 20 a frame
  constexpr int kHold = 40;
  for (int tap = 1; tap <= 6; ++tap) {
    SCOPED_TRACE("tap of " + std::to_string(tap) + " frames");
    harness::TempGameDir dir(true);
    dir.WriteFile("senario/Senario01000.sen",
                  "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                  "0 OBJ CREA 90002 -1 0 -3000 0 0 0 0\n"
                  "0 PLY MANU\n"
                  "0 CMR AUTO\n");
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Tutorial;
    o.kind = 3;
    const int settled = kTapAt + tap + kCentred;
    o.frames = settled + kHold;
    // W held from the start, D held for the tap.
    std::string error;
    ASSERT_TRUE(harness::ParseInputScript("10 key 17 down\n" + std::to_string(kTapAt) + " key 32 down\n" +
                                              std::to_string(kTapAt + tap) + " key 32 up\n",
                                          &o.input, &error))
        << error;
    std::int32_t before = -1, at_centre = -1, after = -1, speed = 0;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      root->FrameSkip = 2;
      CubObjBase_CL* p = root->ObjectManager.GetPlayer();
      if (!p) return;
      if (pass == kTapAt) before = p->Angles.heading;
      if (pass == settled) at_centre = p->Angles.heading;
      if (pass == o.frames) {
        after = p->Angles.heading;
        speed = CubPlayerOf(p)->ForwardSpeed;
      }
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_EQ(r.error, "");
    EXPECT_LT(speed, -200) << "not driving";
    EXPECT_NE(AngleDiff(before, at_centre), 0) << "the tap did not steer";
    EXPECT_EQ(AngleDiff(at_centre, after), 0) << "the hull kept turning with no key held";
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
