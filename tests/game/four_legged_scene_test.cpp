// The V19E1s and the SpiderCrub in the running game on flat ground: their
// roots and part trees as the factory joins them, and the largest of the
// size series, struck down by its script, leaving its five ammunition boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <map>
#include <set>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_body.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"
#include "Object/cub_joint_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr char kField[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 OBJ CREA 23 -1 -30000 -1100 -90000 0 18000 0\n"
    "0 OBJ CREA 24 -1 30000 -1100 -90000 0 18000 0\n"
    "0 OBJ CREA 5 -1 0 -1100 15000 0 0 0\n"
    "0 OBJ CREA 50 1256 0 -1100 -200000 0 18000 0\n";
constexpr char kStrike[] = "10 POB DEAD\n";
constexpr int kPasses = 50;

struct Tree {
  std::int32_t type = 0;
  std::multiset<std::int32_t> parts;
  double gun = 0, leg = 0;  // root to the gun's and to the first upper leg's pivot
  // The SpiderCrub's feet (legs 3, 4, 5, 6) from their hips: how far ahead
  // along the body and how far out to their own side.
  double ahead[4] = {}, out[4] = {};
};

// Measures each foot against its hip in the frame the four hips span.
void Stance(CubJointManager_CL* j, Tree* t) {
  double hip[4][3], foot[4][3];
  for (int k = 0; k < 4; ++k) {
    const CubObjBase_CL* upper = j->FindJoint(static_cast<std::uint32_t>(3 + k))->part;
    const CubPose f = j->FindJoint(static_cast<std::uint32_t>(31 + 10 * k))->part->GetPointWorld(42);
    const double h[3] = {static_cast<double>(upper->Pose.x), static_cast<double>(upper->Pose.y),
                         static_cast<double>(upper->Pose.z)};
    const double g[3] = {static_cast<double>(f.x), static_cast<double>(f.y), static_cast<double>(f.z)};
    std::copy(h, h + 3, hip[k]);
    std::copy(g, g + 3, foot[k]);
  }
  double forward[3], right[3];
  for (int a = 0; a < 3; ++a) {
    forward[a] = (hip[0][a] + hip[1][a]) / 2 - (hip[2][a] + hip[3][a]) / 2;
    right[a] = hip[0][a] - hip[1][a];
  }
  auto unit = [](double* v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int a = 0; a < 3; ++a) v[a] /= n;
  };
  unit(forward);
  unit(right);
  for (int k = 0; k < 4; ++k) {
    double d[3];
    for (int a = 0; a < 3; ++a) d[a] = foot[k][a] - hip[k][a];
    t->ahead[k] = d[0] * forward[0] + d[1] * forward[1] + d[2] * forward[2];
    t->out[k] = (k % 2 ? -1 : 1) * (d[0] * right[0] + d[1] * right[1] + d[2] * right[2]);
  }
}

double Apart(const CubObjBase_CL* a, const CubObjBase_CL* b) {
  const double dx = a->Pose.x - b->Pose.x, dy = a->Pose.y - b->Pose.y, dz = a->Pose.z - b->Pose.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Collect(const CubJointNode* node, std::multiset<std::int32_t>* out) {
  for (const CubJointNode* c = node ? node->firstChild : nullptr; c; c = c->nextSibling) {
    if (c->part) out->insert(c->part->GetTypeId());
    Collect(c, out);
  }
}

TEST(FourLeggedScene, RootsStandWithTheirTreesAndTheLargestLeavesFiveBoxes) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  dir.WriteFile("obj_senario/ObjSenario01256.sen", kStrike);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  std::map<std::int32_t, Tree> trees;  // by size variant, or 5 for the SpiderCrub
  std::vector<std::int32_t> made;
  int big_last = -1;
  bool observing = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;
    if (!observing) {
      root->ObjectFactory.SetCreationObserver(
          [&](const CubCreationRecord& r) { made.push_back(r.typeId); });
      observing = true;
    }
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* u = dynamic_cast<CubGameObject_CL*>(n->object);
      if (!u || u->IsRemoved()) continue;
      std::int32_t key = -1;
      std::uint32_t gun_path = 0, leg_path = 0;
      if (auto* v = dynamic_cast<CubV19e1Body_CL*>(u)) {
        key = v->SizeVariant ? v->SizeVariant : v->GetTypeId();
        gun_path = 1;
        leg_path = 5;
        if (v->SizeVariant == 50) big_last = pass;
      } else if (dynamic_cast<CubSpiderCrubBody_CL*>(u)) {
        key = 5;
        gun_path = 2;
        leg_path = 3;
      } else {
        continue;
      }
      // Measured once they stand, a few frames in.
      if (pass < 5 || trees.count(key)) continue;
      Tree& t = trees[key];
      t.type = u->GetTypeId();
      CubJointManager_CL* j = u->GetJointManager();
      Collect(j->FindJoint(0), &t.parts);
      t.gun = Apart(u, j->FindJoint(gun_path)->part);
      t.leg = Apart(u, j->FindJoint(leg_path)->part);
      if (key == 5) Stance(j, &t);
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  ASSERT_EQ(trees.size(), 4u);
  EXPECT_EQ(trees[23].type, 23);
  EXPECT_EQ(trees[24].type, 24);
  EXPECT_EQ(trees[50].type, 24);
  EXPECT_EQ(trees[5].type, 5);
  const std::multiset<std::int32_t> plain = {50251, 50252, 50252, 50257, 50253, 50253, 50253,
                                             50253, 50254, 50254, 50254, 50254, 50255, 50255,
                                             50255, 50255};
  std::multiset<std::int32_t> roller = plain;
  roller.erase(50255);
  roller.insert({50256, 50256, 50256, 50256});
  EXPECT_EQ(trees[23].parts, plain);
  EXPECT_EQ(trees[24].parts, roller);
  EXPECT_EQ(trees[50].parts, roller);
  EXPECT_EQ(trees[5].parts, (std::multiset<std::int32_t>{50061, 50064, 50065, 50062, 50062, 50062,
                                                         50062, 50063, 50063, 50063, 50063}));
  // Pivots: the gun at body point 93 (0, 0, -164), the first leg at 95
  // (72, 20, -64), at scale 2.7 and 48.6; the SpiderCrub's head at 69
  // (-44, 0, -80) and its leg at 72 (80, 44, -48), at 3.2.
  EXPECT_NEAR(trees[23].gun, 164 * 2.7, 2);
  EXPECT_NEAR(trees[24].leg, std::sqrt(72.0 * 72 + 20 * 20 + 64 * 64) * 2.7, 2);
  EXPECT_NEAR(trees[50].gun, 164 * 48.6, 10);
  EXPECT_NEAR(trees[5].gun, std::sqrt(44.0 * 44 + 80 * 80) * 3.2, 2);
  EXPECT_NEAR(trees[5].leg, std::sqrt(80.0 * 80 + 44 * 44 + 48 * 48) * 3.2, 2);
  // Its legs rest spread: the front feet ahead of their hips, the rear feet
  // behind theirs, every foot out to its own side.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(3 + k);
    if (k < 2) {
      EXPECT_GT(trees[5].ahead[k], 50);
    } else {
      EXPECT_LT(trees[5].ahead[k], -50);
    }
    EXPECT_GT(trees[5].out[k], 20);
  }

  // Struck at 10, the largest dies for 30 frames and leaves five boxes.
  EXPECT_EQ(std::count(made.begin(), made.end(), 40214), 5);
  EXPECT_GE(big_last, 10 + 28);
  EXPECT_LE(big_last, 10 + 32);
}

// Both machines start their motion in their first frame: without its file
// the run ends on the loader's fatal report.
TEST(FourLeggedScene, AMissingMotionFileIsTheLoadersFatalReport) {
  struct Case {
    std::int32_t type, motion;
  };
  for (const Case& c : {Case{23, 600}, Case{51, 600}, Case{5, 7}}) {
    SCOPED_TRACE(c.type);
    harness::TempGameDir dir(true);
    dir.WriteFile("senario/Senario01000.sen",
                  "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
                  "0 PLY MANU\n0 OBJ CREA " + std::to_string(c.type) + " -1 0 -1100 -20000 0 0 0\n");
    char name[64];
    std::snprintf(name, sizeof name, "/joint_senario/JointSenario%05d.sen", c.motion);
    ASSERT_EQ(std::remove((dir.path() + name).c_str()), 0);
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.frames = 5;
    o.enter_state = CubSceneState::Tutorial;
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    const harness::RunResult r = harness::Run(o);
    SetCubEndProcessHandler(nullptr);
    ASSERT_TRUE(r.fatal.has_value());
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.fatal->message, "モーション制御ファイルが見つかりません");
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
