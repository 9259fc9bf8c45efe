// JagdPanthers in the running game: a plain one and the heavy-gun variant
// against the player's machine on flat ground, their trees, their guns and
// how a wreck leaves the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther.h"
#include "Object/cub_joint_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// The player at the origin facing -z; the plain machine (35) to the left,
// the variant (44) to the right, 25000 ahead and facing it. The plain one is
// wrecked by its script at frame 150.
constexpr char kFight[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 OBJ CREA 35 1241 -4000 -1100 -25000 0 18000 0\n"
    "0 OBJ CREA 44 -1 4000 -1100 -25000 0 18000 0\n";
constexpr char kWreckScript[] = "150 POB DEAD\n";
constexpr int kPasses = 200;

constexpr std::uint32_t kPaths[] = {1, 11, 12, 13, 14, 15, 2, 21, 211, 2111, 22, 221, 2211};

struct Seen {
  CubJagdPanther_CL* machine = nullptr;
  std::uint32_t hitPoints = 0;
  int parts = 0, strayPaths = 0, bornPass = -1, lastPass = -1;
  double bodyToArm = 0, shinToFoot = 0;
  std::vector<CubObjBase_CL*> partObjects;
};

double Apart(const CubObjBase_CL* a, const CubObjBase_CL* b) {
  const double dx = a->Pose.x - b->Pose.x, dy = a->Pose.y - b->Pose.y, dz = a->Pose.z - b->Pose.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST(JagdPantherScene, BothTreesStandTheirGunsFireTheirRoundsAndAWreckLeavesTheField) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kFight);
  dir.WriteFile("obj_senario/ObjSenario01241.sen", kWreckScript);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  std::map<std::uint8_t, Seen> seen;  // by variant flag
  std::vector<std::pair<int, CubCreationRecord>> made;
  std::vector<std::int32_t> enemies;
  std::set<CubObjBase_CL*> listed_after;
  int pass_now = 0;
  bool observing = false;
  o.on_pass = [&](int pass) {
    pass_now = pass;
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->Director.SkillLevel = 5;
    if (!observing) {
      root->ObjectFactory.SetCreationObserver(
          [&](const CubCreationRecord& r) { made.push_back({pass_now, r}); });
      observing = true;
    }
    enemies.push_back(root->Director.EnemyAliveCount);
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* m = dynamic_cast<CubJagdPanther_CL*>(n->object);
      if (!m || m->IsRemoved()) continue;
      Seen& s = seen[m->VariantFlag];
      if (!s.machine) {
        s.machine = m;
        s.bornPass = pass;
        CubJointManager_CL* j = m->GetJointManager();
        for (std::uint32_t p : kPaths) {
          const CubJointNode* node = j->FindJoint(p);
          if (node && node->part) s.partObjects.push_back(node->part);
        }
        s.parts = static_cast<int>(s.partObjects.size());
        for (std::uint32_t p : {16u, 23u, 111u, 212u, 2112u, 3u}) s.strayPaths += j->FindJoint(p) != nullptr;
        s.bodyToArm = Apart(j->FindJoint(1)->part, j->FindJoint(11)->part);
        s.shinToFoot = Apart(j->FindJoint(211)->part, j->FindJoint(2111)->part);
      }
      s.hitPoints = std::max(s.hitPoints, m->HitPoints);
      s.lastPass = pass;
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  ASSERT_EQ(seen.size(), 2u);
  const Seen& plain = seen[0];
  const Seen& heavy = seen[1];
  EXPECT_EQ(plain.hitPoints, 300u);
  EXPECT_EQ(heavy.hitPoints, 600u);
  for (const Seen* s : {&plain, &heavy}) {
    EXPECT_EQ(s->machine ? 35 : 0, 35);
    EXPECT_EQ(s->parts, 13);
    EXPECT_EQ(s->strayPaths, 0);
    EXPECT_NEAR(s->bodyToArm, 566, 2);
    EXPECT_NEAR(s->shinToFoot, 327, 2);
  }

  // The plain machine's shells leave on the left, the variant's heavy rounds
  // on the right, and neither gun speaks in its first 60 frames.
  int shells = 0, heavies = 0;
  for (const auto& [pass, c] : made) {
    if (c.typeId != 40001 && c.typeId != 40008) continue;
    const bool left = c.pose.x < 0;
    EXPECT_EQ(c.typeId == 40001, left) << "round " << c.typeId << " at x " << c.pose.x;
    // Seen first in the pass after its creation: 59 passes later is its 60th frame.
    EXPECT_GE(pass - (left ? plain.bornPass : heavy.bornPass), 59);
    (c.typeId == 40001 ? shells : heavies) += 1;
  }
  EXPECT_GT(shells, 0);
  EXPECT_GT(heavies, 0);

  // Wrecked at 150: 30 frames of dying, then the root and its parts are gone
  // and one enemy fewer counts.
  EXPECT_GE(plain.lastPass, 150 + 28);
  EXPECT_LE(plain.lastPass, 150 + 31);
  EXPECT_EQ(heavy.lastPass, kPasses);
  ASSERT_FALSE(enemies.empty());
  EXPECT_EQ(*std::max_element(enemies.begin(), enemies.end()) - enemies.back(), 1);
  EXPECT_EQ(std::count_if(made.begin(), made.end(),
                          [](const auto& m) { return m.second.typeId == 33001; }),
            1);
}

// The same pair facing a friendly truck, the player far behind them out of
// their sight: each fires only its own round at the truck. The plain one is
// wrecked by its script, and its thirteen parts leave the object list with
// it, 30 passes later.
constexpr char kTruck[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 95000 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 OBJ CREA 34 -1 0 0 -10000 0 0 0\n"
    "0 OBJ CREA 35 1242 -4000 -1100 -25000 0 18000 0\n"
    "0 OBJ CREA 44 -1 4000 -1100 -25000 0 18000 0\n";

std::string Key(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size() + 4;
  return json.substr(from, json.find_first_of(",}", from) - from);
}

TEST(JagdPantherScene, AgainstAFriendlyTruckEachFiresItsOwnRoundAndAWrecksPartsGoWithIt) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kTruck);
  dir.WriteFile("obj_senario/ObjSenario01242.sen", kWreckScript);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  std::map<std::uint8_t, Seen> seen;
  std::vector<std::pair<int, CubCreationRecord>> made;
  int pass_now = 0, parts_last_listed = -1;
  std::vector<std::int32_t> part_types;
  bool observing = false;
  o.on_pass = [&](int pass) {
    pass_now = pass;
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;
    root->Director.SkillLevel = 5;
    if (!observing) {
      root->ObjectFactory.SetCreationObserver(
          [&](const CubCreationRecord& r) { made.push_back({pass_now, r}); });
      observing = true;
    }
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* m = dynamic_cast<CubJagdPanther_CL*>(n->object);
      if (!m || m->IsRemoved()) continue;
      Seen& s = seen[m->VariantFlag];
      if (!s.machine) {
        s.machine = m;
        s.bornPass = pass;
        for (std::uint32_t p : kPaths)
          if (const CubJointNode* node = m->GetJointManager()->FindJoint(p); node && node->part)
            s.partObjects.push_back(node->part);
      }
      s.lastPass = pass;
    }
    // The wreck's parts, as long as any of them is still in the object list
    // (by address and type: a freed part's memory may hold a new effect).
    if (part_types.empty())
      for (CubObjBase_CL* part : seen[0].partObjects) part_types.push_back(part->GetTypeId());
    const std::vector<CubObjBase_CL*>& parts = seen[0].partObjects;
    for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next) {
      const auto at = std::find(parts.begin(), parts.end(), n->object);
      if (at == parts.end() || n->object->IsRemoved()) continue;
      if (n->object->GetTypeId() == part_types[static_cast<std::size_t>(at - parts.begin())])
        parts_last_listed = pass;
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  ASSERT_EQ(seen.size(), 2u);
  const Seen& plain = seen[0];
  const Seen& heavy = seen[1];
  ASSERT_EQ(plain.partObjects.size(), 13u);

  int shells = 0, heavies = 0;
  for (const auto& [pass, c] : made) {
    if (c.typeId < 40000 || c.typeId > 40099) continue;
    const bool left = c.pose.x < 0;
    EXPECT_EQ(c.typeId, left ? 40001 : 40008) << "at x " << c.pose.x << " in pass " << pass;
    EXPECT_GE(pass - (left ? plain.bornPass : heavy.bornPass), 59);
    (c.typeId == 40001 ? shells : heavies) += 1;
  }
  EXPECT_GT(shells, 0);
  EXPECT_GT(heavies, 0);

  // DEAD in frame 150; 30 frames of dying; root and parts leave together.
  EXPECT_GE(plain.lastPass, 150 + 28);
  EXPECT_LE(plain.lastPass, 150 + 31);
  EXPECT_EQ(parts_last_listed, plain.lastPass);
  EXPECT_EQ(Key(r.state.at("mission"), "enemies"), "1") << r.state.at("mission");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
