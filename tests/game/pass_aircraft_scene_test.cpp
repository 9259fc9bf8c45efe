// The C-17s and the scripted jets in the running game on flat ground: the
// landing C-17 taxis, is cleared and climbs, rams a friendly truck in its way;
// a transport and a JH-7 sent DEAD fall and crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_c17.h"
#include "Object/Concreate/aircraft/cub_c17_landing.h"
#include "Object/Concreate/aircraft/cub_jh7.h"
#include "Object/Concreate/tanks/cub_4w_truck.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground, the player's machine at the origin. Three landing C-17s facing
// -x: one taxis on its route and is cleared at 100, one is cleared at once
// with a friendly truck on its runway, one parked far off is sent DEAD at 5
// with the transport and the JH-7 overhead.
std::string Scene() {
  std::string s;
  s += "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n";
  s += "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n";
  s += "0 PLY MANU\n";
  s += "0 CMR AUTO\n";
  s += "0 OBJ CREA 9994 1274 0 -1000 -100000 0 9000 0\n";
  s += "0 OBJ CREA 9994 1275 0 -1000 100000 0 9000 0\n";
  s += "0 OBJ CREA 34 -1 -40000 -200 100000 0 0 0\n";
  s += "0 OBJ CREA 9994 1276 0 -1000 -300000 0 9000 0\n";
  s += "0 OBJ CREA 11000 1276 60000 -3000 0 0 9000 0\n";
  s += "0 OBJ CREA 10001 1276 -60000 -20000 0 0 27000 0\n";
  return s;
}

struct Seen {
  std::vector<std::int32_t> x, y, pitch;  // per pass
  std::uint32_t hitPoints = 0;
};

TEST(PassAircraftScene, LandingC17sTaxiTakeOffAndRamAndWrecksCrash) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", Scene());
  std::string route = "0 POB WAYP 0 0 10000 -2000000 0 -100000\n";
  route += "100 POB ATAK 0\n";
  dir.WriteFile("obj_senario/ObjSenario01274.sen", route);
  std::string runway = "0 POB WAYP 0 0 10000 -2000000 0 100000\n";
  runway += "0 POB ATAK 0\n";
  dir.WriteFile("obj_senario/ObjSenario01275.sen", runway);
  dir.WriteFile("obj_senario/ObjSenario01276.sen", "5 POB DEAD\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 830;
  o.enter_state = CubSceneState::Tutorial;
  std::map<std::int32_t, CubObjBase_CL*> by_id;
  Seen taxi, rammer, wreck;
  int wreck_dead = -1, wreck_gone = -1;
  std::uint32_t truck_hp = 1;
  std::vector<CubCreationRecord> made;
  std::map<int, std::vector<CubCreationRecord>> by_pass;
  int pass_now = 0;
  bool observing = false;
  std::int32_t losses = -1;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    pass_now = pass;
    root->FrameSkip = 2;
    if (!observing) {
      root->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) { by_pass[pass_now].push_back(r); });
      observing = true;
    }
    losses = root->Director.EventFlagA;
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* c = dynamic_cast<CubC17Landing_CL*>(n->object);
      if (c && c->Pose.z < -200000) {
        // The first pass that sees it destroyed, and the first that sees it no more.
        if (c->Dead == 1 && wreck_dead < 0) wreck_dead = pass;
        if (!c->IsRemoved()) wreck_gone = pass + 1;
        continue;
      }
      if (c && !c->IsRemoved()) {
        Seen& s = c->Pose.z < 0 ? taxi : rammer;
        s.x.push_back(c->Pose.x);
        s.y.push_back(c->Pose.y);
        s.pitch.push_back(c->Angles.pitch);
        s.hitPoints = c->HitPoints;
      }
      if (dynamic_cast<Cub4wTruck_CL*>(n->object) && n->object->Side == 0) truck_hp = n->object->HitPoints;
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  // Taxiing at no more than 80 a frame, and steadily at 80, before the clearance.
  ASSERT_GT(taxi.x.size(), 300u);
  std::int32_t fastest = 0;
  for (std::size_t i = 1; i < 95; ++i) fastest = std::max(fastest, taxi.x[i - 1] - taxi.x[i]);
  EXPECT_EQ(fastest, 80);
  EXPECT_EQ(taxi.x[90] - taxi.x[91], 80);
  // Cleared, it runs up past 650 and lifts its nose, 0.05 degree a frame.
  const std::size_t last = taxi.x.size() - 1;
  EXPECT_GT(taxi.x[last - 1] - taxi.x[last], 650);
  EXPECT_GT(taxi.pitch[last], 32995);
  EXPECT_LT(taxi.pitch[last], 36000);
  EXPECT_EQ(taxi.pitch[last - 1] - taxi.pitch[last], 5);
  // Cleared at 100, it is well up 700 frames later (the runway at -1000 - 912).
  ASSERT_GT(taxi.y.size(), 801u);
  EXPECT_LT(taxi.y[800], -50000);

  // Destroyed on the runway, the third crashes 15 frames later.
  EXPECT_GT(wreck_dead, 0);
  EXPECT_EQ(wreck_gone - wreck_dead, 15);

  // The truck in the way is rammed to 0; the C-17 pays 600 a contact frame.
  EXPECT_EQ(truck_hp, 0u);
  EXPECT_LT(rammer.hitPoints, 3000u);
  EXPECT_EQ((3000u - rammer.hitPoints) % 600u, 0u);

  // The transport crashes in one pass: 8 marks and 7 lasting fires at y -1.
  int crash_pass = -1;
  for (const auto& [pass, records] : by_pass) {
    int marks = 0, fires = 0;
    for (const CubCreationRecord& c : records) {
      if (c.typeId == 31014 && c.pose.y == -1) ++marks;
      if (c.typeId == 33001 && c.pose.y == -1) ++fires;
    }
    if (marks == 8 && fires == 7) crash_pass = pass;
  }
  EXPECT_GT(crash_pass, 5);
  // The JH-7 shot down by its script is one loss, in the state as well.
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(r.state.at("mission").find("\"jh7_losses\": 1") != std::string::npos, true)
      << r.state.at("mission");
}


// A parked C-17 and a friendly truck whose route runs into its side, 3,000
// off its middle, the truck first in the object list so that it meets the
// transport as the mover. The truck drives up against the transport and
// keeps pressing; the transport stays where it was parked.
TEST(PassAircraftScene, AParkedC17StaysPutWhileAMachinePressesAgainstIt) {
  harness::TempGameDir dir(true);
  std::string s;
  s += "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n";
  s += "0 OBJ CREA 0 -1 0 -900 -200000 0 0 0\n";
  s += "0 PLY MANU\n";
  s += "0 CMR AUTO\n";
  s += "0 OBJ CREA 34 1277 -10000 -200 3000 0 27000 0\n";
  s += "0 OBJ CREA 9994 -1 0 -1000 0 0 27000 0\n";
  dir.WriteFile("senario/Senario01000.sen", s);
  dir.WriteFile("obj_senario/ObjSenario01277.sen", "0 POB WAYP 0 0 3000 30000 0 3000\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 900;
  o.enter_state = CubSceneState::Tutorial;
  CubPose parked{}, furthest{};
  bool seen = false;
  std::int32_t truck_x = INT32_MIN;
  double drift = 0;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      if (auto* c = dynamic_cast<CubC17Landing_CL*>(n->object)) {
        if (!seen) parked = c->Pose, seen = true;
        const double d = std::hypot(double(c->Pose.x - parked.x), double(c->Pose.z - parked.z));
        if (d > drift) drift = d, furthest = c->Pose;
      }
      if (dynamic_cast<Cub4wTruck_CL*>(n->object)) truck_x = std::max(truck_x, n->object->Pose.x);
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  ASSERT_TRUE(seen);
  // The truck came up against the transport's west edge at -4,200.
  EXPECT_GT(truck_x, -5000);
  EXPECT_EQ(drift, 0.0) << "towed to (" << furthest.x << ", " << furthest.z << ")";
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
