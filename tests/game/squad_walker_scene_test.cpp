// The Type-13 and the Korat in the running game on flat ground: friendly
// units with their whole trees, counted among the friends, and a Korat laid
// on a fire point with no enemy about that empties its launchers there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13.h"
#include "Object/cub_joint_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// The player at the origin; a Type-13 and a Korat beside it, the Korat laid
// on a fire point 40000 ahead.
constexpr char kField[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "5 OBJ CREA 28 -1 -4000 -1100 -3000 0 0 0\n"
    "5 OBJ CREA 29 1244 4000 -1100 -3000 0 0 0\n";
constexpr char kFirePoint[] = "1 POB WAYP 6 99999 20000 4000 0 -43000\n";
constexpr int kPasses = 320;

double Apart(const CubObjBase_CL* a, const CubObjBase_CL* b) {
  const double dx = a->Pose.x - b->Pose.x, dy = a->Pose.y - b->Pose.y, dz = a->Pose.z - b->Pose.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST(SquadWalkerScene, BothStandTheirTreesCountAsFriendsAndTheKoratEmptiesItsLaunchersOnAPoint) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  dir.WriteFile("obj_senario/ObjSenario01244.sen", kFirePoint);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  struct Missile {
    std::int32_t target, owner, ownerType;
  };
  std::vector<CubObjBase_CL*> fresh;  // read in the pass after their creation
  std::vector<Missile> missiles;
  std::map<std::int32_t, std::multiset<std::int32_t>> parts;  // by root type
  std::map<std::int32_t, double> body_to_foot;
  std::int32_t friends_before = -1, friends_after = -1, korat_id = -2;
  bool observing = false;
  o.on_pass = [&](int /*pass*/) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;  // counted, not looked at
    if (!observing) {
      friends_before = root->Director.FriendlyAliveCount;
      root->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) {
        if (r.typeId == 40010) fresh.push_back(r.object);
      });
      observing = true;
    }
    friends_after = root->Director.FriendlyAliveCount;
    for (CubObjBase_CL* m : fresh) {
      auto* g = dynamic_cast<CubGameObject_CL*>(m);
      ASSERT_NE(g, nullptr);
      missiles.push_back({g->TargetId, g->OwnerId, g->OwnerType});
    }
    fresh.clear();
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* u = dynamic_cast<CubGameObject_CL*>(n->object);
      if (!u || u->IsRemoved() || parts.count(u->GetTypeId())) continue;
      const bool t13 = dynamic_cast<CubKervType13_CL*>(u) != nullptr;
      if (!t13 && !dynamic_cast<CubKervKorat_CL*>(u)) continue;
      EXPECT_EQ(u->Side, 0);
      if (!t13) korat_id = u->ObjectId;
      CubJointManager_CL* j = u->GetJointManager();
      for (std::uint32_t p : {1u, 11u, 12u, 13u, 2u, 21u, 211u, 2111u, 22u, 221u, 2211u}) {
        const CubJointNode* node = j->FindJoint(p);
        if (node && node->part) parts[u->GetTypeId()].insert(node->part->GetTypeId());
      }
      body_to_foot[u->GetTypeId()] =
          Apart(j->FindJoint(2)->part, j->FindJoint(t13 ? 211 : 2111)->part);
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  EXPECT_EQ(parts[28], (std::multiset<std::int32_t>{50280, 50281, 50281, 50282, 50283, 50284,
                                                    50284, 50285, 50285}));
  EXPECT_EQ(parts[29], (std::multiset<std::int32_t>{50290, 50291, 50292, 50293, 50294, 50294,
                                                    50295, 50295, 50296, 50296}));
  // Waist to foot at rest: the scaled pivots' chain.
  EXPECT_NEAR(body_to_foot[28], std::sqrt(276.0 * 276 + 324.0 * 324 + 145.0 * 145), 2);
  EXPECT_NEAR(body_to_foot[29], std::sqrt(213.0 * 213 + 659.0 * 659 + 46.0 * 46), 2);
  EXPECT_EQ(friends_after - friends_before, 2);

  // Four missiles at the point, none aimed at a unit, all the Korat's.
  ASSERT_EQ(missiles.size(), 4u);
  for (const Missile& m : missiles) {
    EXPECT_EQ(m.target, 0);
    EXPECT_EQ(m.owner, korat_id);
    EXPECT_EQ(m.ownerType, 29);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
