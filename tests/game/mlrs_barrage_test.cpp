// The MLRS's barrage in the campaign missions that field one, as played with
// the player left idle: the launcher lives to fire all its rockets, every
// rocket comes down on enemy machines, and every enemy column on the move
// gets its salvo. Impacts are measured against the enemy units themselves at
// the moment each rocket lands, never against the points the script names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/vehicles/cub_mlrs_body.h"
#include "main.h"
#include "tests/game/script_lines.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace Code = CubScenarioCode;
namespace Target = CubScenarioTarget;
using script_lines::Line;
using script_lines::ObjectScript;
using script_lines::Scene;

constexpr std::int32_t kMlrs = 26;
constexpr std::int32_t kRocket = 40013;
constexpr int kRockets = CubMlrsBody_CL::kRockets;
// A rocket's blast reaches 10000; a salvo that lands within two blasts of a
// machine has been laid on it.
constexpr double kOnTarget = 20000;
// A machine the salvo has just struck still marks the column where it fell:
// for as long as the launcher takes to ripple a salvo of six.
constexpr std::uint32_t kStruckFrames = 6 * 11;
constexpr int kFrames = 3000;  // well beyond the last fire mission

struct Machine {
  CubPose at;
  std::uint32_t seen = 0;     // frame counter when last seen in play
  std::int32_t route = -1;    // the object script it was created with
};

struct Impact {
  CubPose at;
  double nearest = 1e12;      // to the nearest enemy machine
  std::int32_t route = -1;    // that machine's route
};

struct Barrage {
  int launched = 0;
  bool launcher_lost_first = false;  // destroyed with rockets left
  std::vector<Impact> impacts;
  std::vector<std::int32_t> enemy_routes;  // of the enemy machines on the ground
};

// The scene's creation lines of units on a script, by where they stand.
struct Creation {
  std::int32_t x, z, script;
};

std::vector<Creation> Creations(int n) {
  std::vector<Creation> out;
  for (const Line& l : Scene(n))
    if (l.target == Target::Obj && l.code == Code::Crea && l.frame == 0 && l.p[1] > 0)
      out.push_back({l.p[2], l.p[4], l.p[1]});
  return out;
}

Barrage Play(int n, int kind) {
  const std::vector<Creation> creations = Creations(n);
  harness::LinkedGameDir dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), n, kind, kFrames);
  o.summary = false;  // judged by its own look
  Barrage b;
  std::map<std::int32_t, Machine> enemies;
  std::map<CubObjBase_CL*, CubPose> flying;
  bool had_launcher = false;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;
    if (root.Director.GetState() != CubSceneState::Mission) return;
    const auto frame = static_cast<std::uint32_t>(root.FrameCounter);
    for (CubUnitListNode* u = root.ObjectManager.Units.first; u; u = u->next) {
      CubObjBase_CL* e = u->object;
      if (e->Side != 1 || e->AirFlag != 0 || e->GetHitPoints() == 0) continue;
      Machine& m = enemies[e->ObjectId];
      if (m.seen == 0)  // just created: it stands where its creation line put it
        for (const Creation& c : creations)
          if (std::hypot(double(c.x - e->Pose.x), double(c.z - e->Pose.z)) < 1500) m.route = c.script;
      m.at = e->Pose;
      m.seen = frame;
    }
    std::map<CubObjBase_CL*, CubPose> now;
    const CubMlrsBody_CL* launcher = nullptr;
    for (CubObjectListNode* node = root.ObjectManager.MainList.first; node; node = node->next) {
      CubObjBase_CL* object = node->object;
      if (object->RemoveFlag) continue;
      if (object->GetTypeId() == kRocket) now[object] = object->Pose;
      if (object->GetTypeId() == CubMlrsBody_CL::kTypeId)
        launcher = static_cast<const CubMlrsBody_CL*>(object);
    }
    if (launcher) {
      had_launcher = true;
      b.launched = kRockets - launcher->RocketsLeft;
      if (launcher->GetHitPoints() == 0 && launcher->RocketsLeft > 0) b.launcher_lost_first = true;
    } else if (had_launcher && b.launched < kRockets) {
      b.launcher_lost_first = true;
    }
    for (const auto& [rocket, at] : flying) {
      if (now.count(rocket)) continue;
      Impact impact;
      impact.at = at;
      for (const auto& [id, m] : enemies) {
        if (m.seen + kStruckFrames < frame) continue;
        const double d = std::hypot(double(m.at.x - at.x), double(m.at.z - at.z));
        if (d < impact.nearest) {
          impact.nearest = d;
          impact.route = m.route;
        }
      }
      b.impacts.push_back(impact);
    }
    flying = now;
    if (b.impacts.size() >= static_cast<std::size_t>(kRockets) || b.launcher_lost_first)
      kit::test::RequestClose();
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_FALSE(r.fatal.has_value());
  for (const auto& [id, m] : enemies)
    if (m.route > 0 && std::find(b.enemy_routes.begin(), b.enemy_routes.end(), m.route) == b.enemy_routes.end())
      b.enemy_routes.push_back(m.route);
  return b;
}

// The enemy columns on the move: routes whose first point is a route point
// (kind 0) rather than a place to hold.
bool Marches(std::int32_t route) {
  for (const Line& w : ObjectScript(route))
    if (w.target == Target::Pob && w.code == Code::Wayp) return w.p[0] == 0;
  return false;
}

bool FieldsAnMlrs(int n) {
  for (const Line& l : Scene(n))
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == kMlrs) return true;
  return false;
}

std::string MissionKindName(const testing::TestParamInfo<std::tuple<int, int>>& p) {
  return "Mission" + std::to_string(std::get<0>(p.param)) + "_Kind" + std::to_string(std::get<1>(p.param));
}

class MlrsBarrage : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(MlrsBarrage, LaysASalvoOnEachEnemyColumn) {
  const auto [n, kind] = GetParam();
  const Barrage b = Play(n, kind);
  EXPECT_FALSE(b.launcher_lost_first) << "the launcher was lost after " << b.launched << " rockets";
  EXPECT_EQ(b.launched, kRockets);
  ASSERT_EQ(b.impacts.size(), static_cast<std::size_t>(kRockets));
  std::map<std::int32_t, int> struck;
  std::ostringstream misses;
  for (const Impact& i : b.impacts) {
    if (i.nearest <= kOnTarget)
      ++struck[i.route];
    else
      misses << " (" << i.at.x << ", " << i.at.z << ") " << static_cast<int>(i.nearest) << " off;";
  }
  EXPECT_TRUE(misses.str().empty()) << "rockets far from any enemy machine:" << misses.str();
  int columns = 0;
  for (std::int32_t route : b.enemy_routes) {
    if (!Marches(route)) continue;
    ++columns;
    EXPECT_GE(struck[route], kRockets / 4) << "the column on route " << route << " got "
                                           << struck[route] << " rockets";
  }
  EXPECT_GT(columns, 0);
}

std::vector<int> MlrsMissions() {
  std::vector<int> out;
  for (int n = 1; n <= 11; ++n)
    if (FieldsAnMlrs(n)) out.push_back(n);
  return out;
}

// The Type-12, and the CCV, whose own run brings the dug-in force more machines.
INSTANTIATE_TEST_SUITE_P(Campaign, MlrsBarrage,
                         testing::Combine(testing::ValuesIn(MlrsMissions()), testing::Values(0, 3)),
                         MissionKindName);

}  // namespace TORVAX_TEST_FILE
}  // namespace
