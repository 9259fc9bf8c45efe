// The eleven campaign missions: their routes agree with the briefings', and
// what each judge reads is there when it reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Control/cub_object_manager.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_senario_executant.h"
#include "Control/cub_system_manager.h"
#include "Control/cub_type_table.h"
#include "Object/Concreate/aircraft/cub_an225.h"
#include "Object/Concreate/ch47j/cub_ch47j_body.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_dummy.h"
#include "Object/cub_ground.h"
#include "kit/kit_test.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/missions/cub_stage_judge02.h"
#include "Object/Concreate/missions/cub_stage_judge03.h"
#include "Object/Concreate/missions/cub_stage_judge04.h"
#include "Object/Concreate/missions/cub_stage_judge05.h"
#include "Object/Concreate/missions/cub_stage_judge06.h"
#include "Object/Concreate/missions/cub_stage_judge07.h"
#include "Object/Concreate/missions/cub_stage_judge08.h"
#include "Object/Concreate/missions/cub_stage_judge09.h"
#include "Object/Concreate/missions/cub_stage_judge10.h"
#include "Object/Concreate/missions/cub_stage_judge11.h"
#include "Object/Concreate/vehicles/cub_siberia_train01.h"
#include "Object/Concreate/weapons/cub_resuplly.h"
#include "Object/Concreate/vehicles/cub_siberia_train_base.h"
#include "Object/Concreate/weapons/cub_supply_tables.h"
#include "Object/cub_game_object.h"
#include "Object/cub_ground.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/campaign_pilot.h"
#include "tests/game/script_lines.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Code = CubScenarioCode;
namespace Target = CubScenarioTarget;

constexpr std::int32_t kFirePoint = 6;  // the waypoint kind an MLRS launches on
constexpr std::int32_t kFollowPlayer = 4;  // the waypoint kind that sends a unit after the player
constexpr std::int32_t kStay = 1;          // the waypoint kind that holds a unit where it is

using script_lines::Line;
using script_lines::Scene;
using script_lines::ObjectScript;

// The waypoints of a route script: kind, frames, radius, x, z.
std::vector<std::vector<std::int32_t>> Route(const std::vector<Line>& script, std::int32_t target,
                                             std::int32_t frame_offset = 0) {
  std::vector<std::vector<std::int32_t>> out;
  for (const Line& l : script)
    if (l.target == target && l.code == Code::Wayp)
      out.push_back({l.p[0], l.p[1] - frame_offset, l.p[2], l.p[3], l.p[5]});
  return out;
}

TEST(CampaignRoutes, EachBriefingShowsItsMapAndARisingOwnRoute) {
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    bool map = false;
    int own_routes = 0;
    for (const Line& l : Scene(2000 + n)) {
      if (l.target != Target::Obj || l.code != Code::Crea) continue;
      map = map || l.p[0] == 37100 + n;
      if (l.p[0] != 37000) continue;
      ++own_routes;
      const auto route = Route(ObjectScript(l.p[1]), Target::Pob);
      ASSERT_GE(route.size(), 2u);
      for (std::size_t i = 1; i < route.size(); ++i) EXPECT_GT(route[i][1], route[i - 1][1]) << i;
    }
    EXPECT_TRUE(map);
    EXPECT_EQ(own_routes, 1);
  }
}

// The mission's units and the player run the routes the briefing drew: the
// k-th friendly (37001) and enemy (37002) arrow's script is the mission's
// 50000 + n*100 + 10 + k and 20 + k (a launcher's also holds its fire
// points, which the briefing does not draw); the own route is handed to the player
// with its arrival times on the frame counter, which starts a mission at 31.
// An enemy arrow on the briefing's script 20000 + n*100 + 30 is a train's run:
// the mission sets the locomotive down at its start at its first time, and the
// train, at its own speed, is at the arrow's end at its last time.
TEST(CampaignRoutes, MissionsRunTheBriefedRoutes) {
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    int friendly = 0, enemy = 0;
    for (const Line& l : Scene(2000 + n)) {
      if (l.target != Target::Obj || l.code != Code::Crea || l.p[0] < 37000 || l.p[0] > 37002)
        continue;
      const auto briefed = Route(ObjectScript(l.p[1]), Target::Pob);
      if (l.p[0] == 37000) {
        EXPECT_EQ(Route(Scene(n), Target::Ply, 31), briefed) << "own route";
      } else if (l.p[0] == 37001) {
        // A launcher's fire points are no leg of its route: it fires on them
        // where it stands. The mission's copy ends holding where the briefed
        // route ends.
        auto route = Route(ObjectScript(50000 + n * 100 + 10 + friendly++), Target::Pob);
        std::erase_if(route, [](const std::vector<std::int32_t>& w) { return w[0] == kFirePoint; });
        ASSERT_FALSE(route.empty());
        const auto held = route.back();
        route.pop_back();
        EXPECT_EQ(route, briefed);
        EXPECT_EQ(held[0], kStay) << "the route's end holds";
        EXPECT_EQ((std::vector<std::int32_t>{held[3], held[4]}),
                  (std::vector<std::int32_t>{briefed.back()[3], briefed.back()[4]}))
            << "where the briefed route ends";
      } else if (l.p[0] == 37002 && l.p[1] == 20000 + n * 100 + 30) {
        ASSERT_EQ(briefed.size(), 2u) << "the train's run: its start, then its end";
        int trains = 0;
        for (const Line& c : Scene(n)) {
          if (c.target != Target::Obj || c.code != Code::Crea || c.p[0] != CubSiberiaTrain01_CL::kTypeId) continue;
          ++trains;
          EXPECT_EQ(std::vector<std::int32_t>({static_cast<std::int32_t>(c.frame), c.p[2], c.p[4]}),
                    std::vector<std::int32_t>({briefed[0][1], l.p[2], l.p[4]}))
              << "the locomotive's frame, x and z";
          const std::int32_t run = (l.p[2] - briefed[1][3]) / CubSiberiaTrainBase_CL::kSpeed;
          EXPECT_EQ(briefed[1][1] - briefed[0][1], run) << "frames to the arrow's end";
          EXPECT_EQ(briefed[1][4], l.p[4]) << "the train runs along x";
        }
        EXPECT_EQ(trains, 1);
      } else if (l.p[0] == 37002) {
        EXPECT_EQ(Route(ObjectScript(50000 + n * 100 + 20 + enemy++), Target::Pob), briefed);
      }
    }
    EXPECT_GE(enemy, 1);
  }
}

// A mission with a train shows the player where and when it runs: the
// briefing draws its run, and the player's route reaches the railway ahead of
// it, a steer point on the line the locomotive runs that is due before the
// train passes there.
TEST(CampaignRoutes, ATrainsRailwayHasASteerPointDueBeforeTheTrainPasses) {
  int trains = 0;
  for (int n = 1; n <= 11; ++n) {
    for (const Line& c : Scene(n)) {
      if (c.target != Target::Obj || c.code != Code::Crea || c.p[0] != CubSiberiaTrain01_CL::kTypeId) continue;
      SCOPED_TRACE(n);
      ++trains;
      bool briefed = false;
      for (const Line& l : Scene(2000 + n))
        briefed = briefed || (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == 37002 &&
                              l.p[1] == 20000 + n * 100 + 30);
      EXPECT_TRUE(briefed) << "the briefing draws no run of the train";
      const std::int32_t x0 = c.p[2], z = c.p[4];
      bool ahead = false;
      for (const auto& w : Route(Scene(n), Target::Ply, 31)) {
        const std::int32_t x = w[3];
        if (std::abs(w[4] - z) > w[2] || x > x0) continue;  // not on the line it runs ahead of it
        const std::int64_t passes = std::int64_t{c.frame} + (x0 - x) / CubSiberiaTrainBase_CL::kSpeed;
        ahead = ahead || w[1] < passes;
      }
      EXPECT_TRUE(ahead) << "no steer point on the railway is due before the train passes it";
    }
  }
  EXPECT_GE(trains, 1);
}

// The mission time at which each mission judge ends its mission at the latest.
const std::map<std::int32_t, std::uint32_t>& TimeUp() {
  static const std::map<std::int32_t, std::uint32_t> time_up = {
      {CubStageJudge01_CL::kTypeId, CubStageJudge01_CL::kTimeUp},
      {CubStageJudge02_CL::kTypeId, CubStageJudge02_CL::kTimeUp},
      {CubStageJudge03_CL::kTypeId, CubStageJudge03_CL::kTimeUp},
      {CubStageJudge04_CL::kTypeId, CubStageJudge04_CL::kTimeUp},
      {CubStageJudge05_CL::kTypeId, CubStageJudge05_CL::kTimeUp},
      {CubStageJudge06_CL::kTypeId, CubStageJudge06_CL::kTimeUp},
      {CubStageJudge07_CL::kTypeId, CubStageJudge07_CL::kTimeUp},
      {CubStageJudge08_CL::kTypeId, CubStageJudge08_CL::kTimeUp},
      {CubStageJudge09_CL::kTypeId, CubStageJudge09_CL::kTimeUp},
      {CubStageJudge10_CL::kTypeId, CubStageJudge10_CL::kTimeUp},
      {CubStageJudge11_CL::kTypeId, CubStageJudge11_CL::kTimeUp}};
  return time_up;
}

// The type id of the judge a scene creates, 0 for none.
std::int32_t JudgeOf(const std::vector<Line>& scene) {
  std::int32_t judge = 0;
  for (const Line& l : scene)
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] >= CubStageJudge01_CL::kTypeId &&
        l.p[0] < CubStageJudge01_CL::kTypeId + 100)
      judge = l.p[0];
  return judge;
}

// The mission time a scene's judge ends the mission at, 0 with no judge.
std::int64_t JudgeTimeUp(const std::vector<Line>& scene) {
  const std::int32_t judge = JudgeOf(scene);
  if (judge == 0) return 0;
  EXPECT_EQ(TimeUp().count(judge), 1u) << "judge " << judge << " with no known end";
  return TimeUp().count(judge) ? TimeUp().at(judge) : 0;
}

// Every mission ends when its time runs out, lost or won by holding out (4,
// 8, 9 and 10 are won so; 6 is won so but lost in the CCV): a player who keeps
// to the briefed times reaches every steer point of the route, the resupply
// point among them, with time left to do there what it was sent for. The
// route's times and the judge's are on the same clock (the judge's time starts
// at frame 31, as the own route does).
TEST(CampaignRoutes, EverySteerPointIsDueBeforeTheMissionEnds) {
  constexpr std::int32_t kTimeLeft = 225;  // a quarter of a minute left after any point's time
  int judged = 0;
  for (int n = 1; n < 100; ++n) {
    const std::vector<Line> scene = Scene(n);
    const auto route = Route(scene, Target::Ply, 31);
    if (route.empty()) continue;
    SCOPED_TRACE(n);
    const std::int64_t end = JudgeTimeUp(scene);
    if (end == 0) continue;  // no judge ends it by time
    ++judged;
    for (std::size_t i = 0; i < route.size(); ++i)
      EXPECT_LE(route[i][1] + kTimeLeft, end)
          << "steer point " << i + 1 << (route[i][0] == 1 ? " (resupply)" : "") << " due at " << route[i][1]
          << ", the mission ends at " << end;
  }
  EXPECT_GE(judged, 11);
}

// A unit with nothing left of its route drives after whatever enemy its side
// sees, wherever that leads it. So every friendly unit a mission gives a
// route ends it on a node that is never done before the judge ends the
// mission: one that holds it where it stands (by a time beyond the end, or a
// look that never ends) or keeps it with the player. A node done on arrival
// is done whenever the unit gets there. A node's time counts from the frame
// its command runs: the unit's creation plus the command's own frame.
TEST(CampaignRoutes, EveryFriendlyRouteHoldsUntilTheMissionEnds) {
  const auto& time_up = TimeUp();
  int judged = 0, routes = 0;
  for (int n = 1; n < 100; ++n) {
    const std::vector<Line> scene = Scene(n);
    const std::int32_t judge = JudgeOf(scene);
    if (judge == 0 || time_up.count(judge) == 0) continue;
    SCOPED_TRACE(n);
    ++judged;
    const std::int64_t end = time_up.at(judge);
    std::set<std::int32_t> checked;  // one report a script
    for (const Line& l : scene) {
      if (l.target != Target::Obj || l.code != Code::Crea || l.p[1] <= 0) continue;
      const CubTypeEntry* type = CubTypeTable::Find(l.p[0]);
      if (!type || type->kind != CubRegisterKind::FriendlyUnit) continue;
      std::optional<Line> last;
      for (const Line& c : ObjectScript(l.p[1]))
        if (c.target == Target::Pob && c.code == Code::Wayp) last = c;
      // A scripted flight (the JH-7s, a transport's pass) has a script but
      // no route: it flies its own course.
      if (!last) continue;
      ++routes;
      if (!checked.insert(l.p[1]).second) continue;
      const std::int32_t kind = last->p[0], frames = last->p[1], radius = last->p[2];
      const std::int64_t due = std::int64_t{l.frame} + last->frame + frames;
      bool holds = false;
      switch (kind) {
        case 4:
        case 5:
          holds = true;  // follows the player
          break;
        case 7:
          holds = radius == 0 && frames != 0;
          break;
        case 1:
        case 2:
        case 3:
        case 6:
        case 9:
          holds = due >= end;
          break;
        default:
          holds = false;  // done on arrival (0, 8, 10) or no kind the route list knows
      }
      const bool arrival = kind == 0 || kind == 8 || kind == 10;
      EXPECT_TRUE(holds) << "type " << l.p[0] << " on script " << l.p[1] << ": its last node, kind " << kind
                         << (arrival ? ", is done on arrival" : ", is done at " + std::to_string(due))
                         << "; the mission ends at " << end;
    }
  }
  EXPECT_GE(judged, 11);
  EXPECT_GT(routes, 11);
}

// The steepest rise, in height per unit driven, that a unit meets on its way
// from (x0, z0) to (x1, z1): it drives at the point in steps of a frame's
// stride, its heading swinging a little as it steers, and not always on the
// line itself. Sets (at_x, at_z) to where it meets it.
double SteepestRise(const CubGround_CL& ground, double x0, double z0, double x1, double z1, std::int32_t& at_x,
                    std::int32_t& at_z) {
  constexpr double kStride = 100;                       // a frame's drive at full speed
  constexpr double kAside = 1536;                       // half a terrain cell either side of the line
  constexpr double kSwing = 10 * 3.14159265358979 / 180;  // the heading's swing either way
  const double length = std::hypot(x1 - x0, z1 - z0);
  if (length < 1) return 0;
  const double ux = (x1 - x0) / length, uz = (z1 - z0) / length;
  const auto height = [&](double x, double z) {
    return ground.HeightAt(static_cast<std::int32_t>(x), 0, static_cast<std::int32_t>(z));
  };
  double worst = 0;
  for (double aside : {-kAside, 0.0, kAside})
    for (double swing : {-kSwing, 0.0, kSwing}) {
      const double dx = ux * std::cos(swing) - uz * std::sin(swing), dz = ux * std::sin(swing) + uz * std::cos(swing);
      for (double s = 0; s <= length; s += kStride) {
        const double x = x0 - uz * aside + ux * s, z = z0 + ux * aside + uz * s;
        // y grows downwards: ground ahead that rises has the smaller height.
        const double rise = (height(x, z) - height(x + dx * kStride, z + dz * kStride)) / kStride;
        if (rise > worst) {
          worst = rise;
          at_x = static_cast<std::int32_t>(x), at_z = static_cast<std::int32_t>(z);
        }
      }
    }
  return worst;
}

// A friendly unit on the ground drives its route straight at each point in
// turn and turns for the next once within the point's radius, cutting the
// corner by up to that radius. Wherever it drives, the ground must let it
// keep its pace: nothing on a leg, or on the cut corner's chord, rises as
// steeply as the slope at which the unit drops to a walk or, with one limit
// for both, stops. Rows: every friendly unit on the ground that a judged
// mission starts on a route, with its limits and the ground as the running
// mission has them.
TEST(CampaignRoutes, EveryFriendlyGroundRouteClimbsWithinItsUnitsLimit) {
  int units = 0;
  for (int n = 1; n < 100; ++n) {
    if (JudgeOf(Scene(n)) == 0) continue;
    SCOPED_TRACE(n);
    harness::RunOptions o;
    o.data_dir = harness::GameFolder();
    o.frames = 60;
    o.enter_state = CubSceneState::Mission;
    o.mission = n;
    o.summary = false;
    bool looked = false;
    std::uint32_t start = 0;
    o.on_pass = [&](int) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || looked || root->Director.GetState() != CubSceneState::Mission) return;
      // Set down from where they were made, the units stand on the ground.
      const auto now = static_cast<std::uint32_t>(root->FrameCounter);
      if (!start) start = now;
      if (now < start + 30) return;
      looked = true;
      const CubGround_CL* ground = root->ObjectManager.GetGround();
      ASSERT_NE(ground, nullptr);
      for (CubObjectListNode* node = root->ObjectManager.MainList.first; node; node = node->next) {
        auto* unit = dynamic_cast<CubGameObject_CL*>(node->object);
        if (!unit || unit == root->ObjectManager.GetPlayer() || unit->Side != 0 || unit->IsRemoved() ||
            unit->AirFlag != 0 || !(unit->OnGround || unit->WasOnGround) || !unit->RouteList)
          continue;
        const double limit = std::min(unit->FirstSlopeRatio, unit->SecondSlopeRatio);
        double x = unit->GetPose().x, z = unit->GetPose().z;
        bool legs = false;
        int leg = 0;
        for (const CubWaypoint* w = unit->RouteList; w; w = w->next) {
          if (w->kind == 4 || w->kind == 5) break;  // with the player from here on
          if (w->kind == 6 || w->kind == 7 || w->kind > 9) continue;  // no drive
          ++leg;
          legs = true;
          std::int32_t ax = 0, az = 0;
          const double rise = SteepestRise(*ground, x, z, w->x, w->z, ax, az);
          EXPECT_LT(rise, limit) << "type " << unit->GetTypeId() << " from " << static_cast<int>(x) << " "
                                 << static_cast<int>(z) << " to point " << leg << " (" << w->x << " " << w->z
                                 << ") climbs " << rise << " at " << ax << " " << az << ", beyond its " << limit;
          // Where it turns for the next point: the radius short of this one.
          const double length = std::hypot(w->x - x, w->z - z);
          const double cut = length > w->radius ? (length - w->radius) / length : 0;
          x += (w->x - x) * cut, z += (w->z - z) * cut;
          const CubWaypoint* next = w->next;
          while (next && (next->kind == 6 || next->kind == 7 || next->kind > 9)) next = next->next;
          if (next && next->kind != 4 && next->kind != 5) {
            const double chord = SteepestRise(*ground, x, z, next->x, next->z, ax, az);
            EXPECT_LT(chord, limit) << "type " << unit->GetTypeId() << " cutting the corner at point " << leg
                                    << " climbs " << chord << " at " << ax << " " << az << ", beyond its "
                                    << limit;
          }
          x = w->x, z = w->z;
        }
        if (legs) ++units;
      }
      kit::test::RequestClose();
    };
    harness::Run(o);
    EXPECT_TRUE(looked);
  }
  EXPECT_GE(units, 11);
}

// The briefed resupply point (the player's kind-1 steer point, time on the
// frame counter) and the CH-47J's landing spot beside it: the kind-1 node of
// its route nearest the point, past its first (where it waits at home).
struct SupplyPlan {
  std::int64_t due = 0, px = 0, pz = 0;
  bool heli = false;
  std::int64_t lx = 0, lz = 0;
  std::int64_t leaves = 0;  // the frame its landing node runs out
  std::vector<std::vector<std::int32_t>> route;  // the helicopter's
  std::uint32_t created = 0;
};

std::optional<SupplyPlan> SupplyOf(const std::vector<Line>& scene) {
  const auto own = Route(scene, Target::Ply, 31);
  const auto zone = std::find_if(own.begin(), own.end(), [](const auto& w) { return w[0] == 1; });
  if (zone == own.end()) return std::nullopt;
  SupplyPlan s;
  s.due = (*zone)[1], s.px = (*zone)[3], s.pz = (*zone)[4];
  for (const Line& l : scene) {
    if (l.target != Target::Obj || l.code != Code::Crea || l.p[0] != CubCh47jBody_CL::kTypeId) continue;
    s.route = Route(ObjectScript(l.p[1]), Target::Pob);
    s.created = l.frame;
    double best = 0;
    for (std::size_t i = 1; i < s.route.size(); ++i) {
      const auto& w = s.route[i];
      const double d = std::hypot(static_cast<double>(w[3] - s.px), static_cast<double>(w[4] - s.pz));
      if (w[0] != 1 || (s.heli && d >= best)) continue;
      s.heli = true, best = d, s.lx = w[3], s.lz = w[4];
      s.leaves = std::int64_t{l.frame} + w[1];
    }
  }
  return s;
}

// Every scene that marks a resupply on its player's route, with its plan.
struct ResupplyScene {
  int n;
  std::vector<Line> scene;
  SupplyPlan plan;
};

std::vector<ResupplyScene> ResupplyScenes() {
  std::vector<ResupplyScene> out;
  for (int n = 1; n < 100; ++n) {
    std::vector<Line> scene = Scene(n);
    if (auto plan = SupplyOf(scene)) out.push_back({n, std::move(scene), std::move(*plan)});
  }
  return out;
}

// The CH-47J will not come down on its zone while any enemy stands within
// its reach of it, seen or not; and an enemy that passes by the zone at any
// time may be there, or be drawn back to it, when the helicopter comes (the
// chasers that follow a player there). So the spot it comes down on lies
// beyond that reach, with a margin, of every point of every enemy route and
// of where an enemy without one is set down. A unit stands down anywhere
// within the radius a point is reached at (at least 10000, however the
// script gives it), and a little beyond where its column pushed it aside:
// in play, units that reach their route's end unengaged stand up to 10900
// from it (radius 10000). Where a fight leaves a unit cannot be told from
// the scripts; the helicopter is checked down at its time in play.
TEST(CampaignRoutes, EveryResupplyZoneIsClearOfWhereTheEnemyStands) {
  constexpr std::int64_t kReachedWithin = 10000;  // the least radius a route point is reached at
  constexpr std::int64_t kPushedBeyond = 1500;
  const std::vector<ResupplyScene> resupplies = ResupplyScenes();
  for (const auto& [n, scene, plan] : resupplies) {
    const SupplyPlan* supply = &plan;
    SCOPED_TRACE(n);
    ASSERT_TRUE(supply->heli) << "no helicopter comes down by the resupply point";
    const std::int64_t zx = supply->lx, zz = supply->lz;
    int enemies = 0;
    std::set<std::tuple<std::int64_t, std::int64_t>> checked;  // one report a place
    for (const Line& l : scene) {
      if (l.target != Target::Obj || l.code != Code::Crea) continue;
      const CubTypeEntry* type = CubTypeTable::Find(l.p[0]);
      if (!type || type->kind != CubRegisterKind::EnemyUnit) continue;
      ++enemies;
      // (x, z, radius, what) of each place it comes to.
      std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::string>> places;
      auto points = l.p[1] > 0 ? Route(ObjectScript(l.p[1]), Target::Pob) : std::vector<std::vector<std::int32_t>>{};
      std::erase_if(points, [](const auto& w) { return w[0] == kFollowPlayer; });
      if (points.empty()) places.emplace_back(l.p[2], l.p[4], 0, "set down");
      for (std::size_t i = 0; i < points.size(); ++i)
        places.emplace_back(points[i][3], points[i][4], points[i][2], "point " + std::to_string(i + 1));
      for (const auto& [x, z, radius, what] : places) {
        if (!checked.emplace(x, z).second) continue;
        const double d = std::hypot(static_cast<double>(x - zx), static_cast<double>(z - zz));
        EXPECT_GE(d, CubCh47jBody_CL::kHotZoneReach + std::max(radius, kReachedWithin) + kPushedBeyond)
            << "type " << l.p[0] << " on script " << l.p[1] << ": its " << what << " at " << x << " " << z
            << " is " << static_cast<std::int64_t>(d) << " from the landing spot at " << zx << " " << zz;
      }
    }
    EXPECT_GT(enemies, 0);
  }
  EXPECT_GE(resupplies.size(), 3u);
}

// Its work done, the CH-47J flies home and stays there: its route ends on a
// node held (kind 1) past the mission's end, so it is never left without a
// route (it would turn on the nearest enemy, or set down wherever it was,
// on a runway in the C-17's way). It is called off on the way there, on a
// node it passes (kind 0). Nothing built stands where it lands by the
// point: it would set down on a roof, and the zones it lays there would pass
// over a machine on the ground.
TEST(CampaignRoutes, TheResupplyHelicopterLandsInTheOpenAndStaysHome) {
  constexpr std::int64_t kClearOfStatics = 6000;  // where it may come to rest, and its own size
  constexpr std::int64_t kMachine = 1000;         // half a machine's width
  const std::vector<ResupplyScene> resupplies = ResupplyScenes();
  for (const auto& [n, scene, plan] : resupplies) {
    const SupplyPlan* supply = &plan;
    SCOPED_TRACE(n);
    ASSERT_TRUE(supply->heli) << "no helicopter comes down by the resupply point";
    const std::int64_t end = JudgeTimeUp(scene);
    ASSERT_GT(end, 0) << "no judge ends the mission";
    const auto& route = supply->route;
    ASSERT_GE(route.size(), 2u);
    const auto& home = route.back();
    EXPECT_EQ(home[0], 1) << "its route ends on a node it leaves";
    EXPECT_GT(std::int64_t{supply->created} + home[1], end + 31) << "its home node runs out before the mission ends";
    EXPECT_EQ(route[route.size() - 2][0], 0) << "no node to be called off on";
    // It comes down beside the point, not on it: a machine standing on the
    // point is clear of the helicopter's box, and within the zones it lays.
    const std::int64_t dx = supply->px - supply->lx, dz = supply->pz - supply->lz;
    const CubBoundingBox heli = CubCh47jBody_CL().GetBoundingBox(), zone = CubResuplly_CL().GetBoundingBox();
    const auto meets = [&](const CubBoundingBox& b) {
      return dx + kMachine >= b.xMin && dx - kMachine <= b.xMin + b.sizeX && dz + kMachine >= b.zMin &&
             dz - kMachine <= b.zMin + b.sizeZ;
    };
    EXPECT_FALSE(meets(heli)) << "it comes down over the point, " << dx << " " << dz << " from it";
    EXPECT_TRUE(meets(zone)) << "the point, " << dx << " " << dz << " from where it comes down, is beyond its zones";
    for (const Line& l : scene) {
      if (l.target != Target::Obj || l.code != Code::Crea) continue;
      const CubTypeEntry* type = CubTypeTable::Find(l.p[0]);
      if (!type || (type->kind != CubRegisterKind::StaticVisible && type->kind != CubRegisterKind::StaticAlways))
        continue;
      const double d = std::hypot(static_cast<double>(l.p[2] - supply->lx), static_cast<double>(l.p[4] - supply->lz));
      EXPECT_GT(d, kClearOfStatics) << "type " << l.p[0] << " at " << l.p[2] << " " << l.p[4] << " stands "
                                    << static_cast<std::int64_t>(d) << " from the landing spot";
    }
  }
  EXPECT_GE(resupplies.size(), 3u);
}

// The zones that fill a machine of any kind from empty, repaired to the most
// any machine is armoured to, out of the stocks the mission's skill leaves
// the helicopter: the engine's own portions, caps and stocks.
int LongestRefill(int mission) {
  CubGameDirector_CL director;
  director.MissionNumber = mission;
  director.SetSkillLevel();
  CubCh47jBody_CL heli;
  heli.SkillLevel = director.SkillLevel;
  heli.SetStocks();
  int longest = 0;
  for (const CubSupply::ZoneRow& row : CubSupply::ZoneRows()) {
    CubSupply::Stocks stocks = heli.Stocks;
    CubSupply::Values v;
    v.maxHitPoints = 3000;
    int zones = 0;
    while (CubSupply::ApplyZone(row, row.kind == CubSupply::kZo1, &v, &stocks)) ++zones;
    longest = std::max(longest, zones);
  }
  return longest;
}

// Down by the point, the CH-47J stays on after the player's time no longer
// than a refill from empty takes (a zone every 60 frames, and one more for
// his time to fall between two): enemies drawn to a player standing by it
// shot it up while it waited on. It stays that long where nothing comes
// sooner; where it must leave earlier, it comes that much earlier, so that it
// stands there a whole refill all the same. It cannot be down before it has
// flown from its home to the spot at its top speed.
TEST(CampaignRoutes, TheResupplyHelicopterLeavesOnceARefillIsDone) {
  constexpr std::int64_t kZoneEvery = 60;
  constexpr double kTopSpeed = 300;  // a frame
  const std::vector<ResupplyScene> resupplies = ResupplyScenes();
  for (const auto& [n, scene, plan] : resupplies) {
    const SupplyPlan* supply = &plan;
    SCOPED_TRACE(n);
    ASSERT_TRUE(supply->heli) << "no helicopter comes down by the resupply point";
    ASSERT_GE(supply->route.size(), 3u);
    const std::int64_t refill = LongestRefill(n) * kZoneEvery;
    const std::int64_t stay = supply->leaves - supply->due;
    EXPECT_LE(stay, refill + kZoneEvery) << "it stays on after a refill is done";
    // From its home (the first node, held until it sets off) by the nodes
    // before the spot.
    double way = 0;
    std::int64_t x = supply->route[0][3], z = supply->route[0][4];
    for (std::size_t i = 1; i < supply->route.size(); ++i) {
      const auto& w = supply->route[i];
      way += std::hypot(static_cast<double>(w[3] - x), static_cast<double>(w[4] - z));
      x = w[3], z = w[4];
      if (x == supply->lx && z == supply->lz) break;
    }
    const std::int64_t down_by = supply->created + supply->route[0][1] + static_cast<std::int64_t>(way / kTopSpeed);
    EXPECT_GE(supply->leaves - down_by, refill) << "it is not down a whole refill before it leaves";
    EXPECT_LE(down_by, supply->due) << "it cannot be down by the player's time";
  }
  EXPECT_GE(resupplies.size(), 3u);
}

// A caption that sends the player to a steer point by its number names a
// point of the route, and one the HUD still shows when the caption comes up:
// a point the HUD passes at its time (a sweep or resupply point, kinds 1 to
// 3) is due after the caption. A route point moved or added without the
// caption, or the other way round, sends the player somewhere else.
TEST(CampaignRoutes, ACaptionNamesASteerPointTheRouteStillHolds) {
  int named = 0;
  for (int n = 1; n < 100; ++n) {
    const std::vector<Line> scene = Scene(n);
    const auto route = Route(scene, Target::Ply, 31);
    for (const Line& l : scene) {
      if (l.target != Target::Scr || l.code != Code::Spek) continue;
      for (const int k : campaign_pilot::NamedSteerPoints(l.text)) {
        char what[64];
        std::snprintf(what, sizeof what, "mission %d, the caption at %u names WP%02d", n, l.frame, k);
        SCOPED_TRACE(what);
        ++named;
        ASSERT_GE(k, 1);
        ASSERT_LE(static_cast<std::size_t>(k), route.size()) << "the route has " << route.size() << " points";
        const auto& w = route[k - 1];
        if (w[0] >= 1 && w[0] <= 3) {
          EXPECT_GT(w[1], static_cast<std::int32_t>(l.frame)) << "kind " << w[0] << ", due at " << w[1];
        }
      }
    }
  }
  EXPECT_GE(named, 4);
}

// Where a machine on the ground stands in a scene, and the route it is given:
// what the player has once the scene hands the machine over.
struct Standing {
  std::string what;
  CubBoundingBox box;  // in the world
};

struct HandedOver {
  bool done = false;
  CubPose start;
  CubBoundingBox machine;  // the machine's own box, about its position
  std::vector<CubPose> route;
  std::vector<Standing> standing;
};

// A unit stands while it has no route, or while the node at the head of it
// holds it where it is.
bool StandsStill(const CubObjBase_CL* unit) {
  const CubWaypoint* w = unit->RouteList;
  if (!w) return true;
  if (w->kind != kStay) return false;
  return std::hypot(double(w->x) - unit->Pose.x, double(w->z) - unit->Pose.z) <= w->radius;
}

// Mission n in the Type-12 up to the pass after the scene gave the player its
// route: the machine, its route, and every box a machine walking the route
// could run into there. Every friendly unit that stands (an enemy on the way
// is what the route leads to fight), and every structure of the collision
// grid that stands on the ground where it is.
HandedOver HandOver(int n) {
  HandedOver h;
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = 400;
  o.enter_state = CubSceneState::Mission;
  o.mission = n;
  o.kind = campaign_pilot::kKind;
  o.summary = false;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || h.done || root->Director.GetState() != CubSceneState::Mission) return;
    CubObjBase_CL* object = root->ObjectManager.GetPlayer();
    CubPlayer_CL* me = CubPlayerOf(object);
    if (!me || dynamic_cast<CubPlayerDummy_CL*>(me) || !me->RouteList) return;
    h.done = true;
    h.start = me->Pose;
    h.machine = me->GetBoundingBox();
    for (const CubWaypoint* w = me->RouteList; w; w = w->next) {
      CubPose p;
      p.x = w->x, p.z = w->z;
      h.route.push_back(p);
    }
    for (CubUnitListNode* u = root->ObjectManager.Units.first; u; u = u->next) {
      CubObjBase_CL* unit = u->object;
      if (unit == object || unit->IsRemoved() || unit->Side != 0 || unit->GetCollisionClass() != kCollisionUnit ||
          !StandsStill(unit))
        continue;
      h.standing.push_back({"unit " + std::to_string(unit->GetTypeId()), CubWorldBox(unit)});
    }
    const CubGround_CL* ground = root->ObjectManager.GetGround();
    auto statics = [&](CubObjectList& cell) {
      for (CubObjectListNode* s = cell.first; s; s = s->next) {
        CubObjBase_CL* it = s->object;
        if (it->IsRemoved() || it->GetCollisionClass() != kCollisionStructure) continue;
        const CubBoundingBox box = CubWorldBox(it);
        if (box.sizeX <= 0 || box.sizeZ <= 0 || box.height <= 0) continue;
        // Up off the ground (a cable between pylons), or buried: nothing to walk into.
        const std::int64_t floor = ground ? ground->HeightAt(it->Pose.x, it->Pose.y, it->Pose.z) : 0;
        if (std::int64_t{box.yBottom} - box.height >= floor || box.yBottom < floor - h.machine.height) continue;
        h.standing.push_back({"static " + std::to_string(it->GetTypeId()), box});
      }
    };
    for (auto& row : root->ObjectManager.GridB)
      for (CubObjectList& cell : row) statics(cell);
    statics(root->ObjectManager.SpareB);
    kit::test::RequestClose();
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_FALSE(r.fatal.has_value());
  return h;
}

// The distance on the ground from the leg a to b to the box.
double LegToBox(const CubPose& a, const CubPose& b, double x0, double z0, double x1, double z1) {
  auto point_to_box = [&](double x, double z) {
    const double dx = std::max({x0 - x, 0.0, x - x1}), dz = std::max({z0 - z, 0.0, z - z1});
    return std::hypot(dx, dz);
  };
  auto point_to_leg = [&](double x, double z) {
    const double lx = double(b.x) - a.x, lz = double(b.z) - a.z, len2 = lx * lx + lz * lz;
    const double u = len2 > 0 ? std::clamp(((x - a.x) * lx + (z - a.z) * lz) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + u * lx - x, a.z + u * lz - z);
  };
  // A leg that enters the box crosses one of its edges, or starts inside it.
  auto crosses = [&](double px, double pz, double qx, double qz) {
    auto side = [](double ax, double az, double bx, double bz, double cx, double cz) {
      const double c = (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
      return (c > 0) - (c < 0);
    };
    return side(a.x, a.z, b.x, b.z, px, pz) * side(a.x, a.z, b.x, b.z, qx, qz) <= 0 &&
           side(px, pz, qx, qz, a.x, a.z) * side(px, pz, qx, qz, b.x, b.z) <= 0;
  };
  if (point_to_box(a.x, a.z) == 0 || crosses(x0, z0, x1, z0) || crosses(x1, z0, x1, z1) ||
      crosses(x1, z1, x0, z1) || crosses(x0, z1, x0, z0))
    return 0;
  return std::min({point_to_box(a.x, a.z), point_to_box(b.x, b.z), point_to_leg(x0, z0), point_to_leg(x1, z0),
                   point_to_leg(x1, z1), point_to_leg(x0, z1)});
}

// A machine that walks its briefed route, from where the scene hands it over
// through each steer point, passes every parked aircraft, friendly unit that
// stands, and structure it could run into at least its own width clear: its
// box, swept along each leg, keeps that far from theirs. Brushing a corner
// stops it against it (the HUD's obstacle notice), and a unit it pushes
// creeps along with it.
TEST(CampaignRoutes, EveryBriefedLegPassesClearOfWhatStands) {
  int legs = 0, boxes = 0;
  for (const int n : campaign_pilot::Missions()) {
    SCOPED_TRACE("mission " + std::to_string(n));
    const HandedOver h = HandOver(n);
    ASSERT_TRUE(h.done) << "the scene never handed the machine over with its route";
    const CubBoundingBox& m = h.machine;
    const double width = std::max(m.sizeX, m.sizeZ);
    ASSERT_GT(width, 0);
    boxes += static_cast<int>(h.standing.size());
    std::vector<CubPose> points{h.start};
    points.insert(points.end(), h.route.begin(), h.route.end());
    for (std::size_t i = 1; i < points.size(); ++i) {
      ++legs;
      const CubPose &a = points[i - 1], &b = points[i];
      for (const Standing& s : h.standing) {
        // Their box grown by the machine's about its centre: the centre on the
        // leg keeps the machine's box that far from theirs.
        const double x0 = double(s.box.xMin) - (m.xMin + m.sizeX), x1 = double(s.box.xMin) + s.box.sizeX - m.xMin;
        const double z0 = double(s.box.zMin) - (m.zMin + m.sizeZ), z1 = double(s.box.zMin) + s.box.sizeZ - m.zMin;
        const double gap = LegToBox(a, b, x0, z0, x1, z1);
        EXPECT_GE(gap, width) << "the leg to " << (i == 1 ? "WP01" : "WP0" + std::to_string(i)) << " from "
                              << a.x << " " << a.z << " to " << b.x << " " << b.z << " passes "
                              << static_cast<std::int64_t>(gap) << " from the " << s.what << " at "
                              << s.box.xMin << ".." << s.box.xMin + s.box.sizeX << " " << s.box.zMin << ".."
                              << s.box.zMin + s.box.sizeZ;
      }
    }
  }
  EXPECT_GE(legs, 11 * 3);
  EXPECT_GT(boxes, 11);
}

TEST(CampaignMissions, MissionFourSendsItsSixJh7BeforeTheLastStellaCall) {
  int jets = 0;
  for (const Line& l : Scene(4))
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == 10001 && l.frame < 4500) ++jets;
  EXPECT_EQ(jets, 6);
}

// Runs a mission of the Type-12 and calls `check` at the start of the pass
// in which its judge has the given age, before the judge reads.
void AtJudgeAge(int mission, std::uint32_t age, const std::function<void(CubSystemManager_CL&)>& check) {
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = 20;
  o.enter_state = CubSceneState::Mission;
  o.mission = mission;
  bool checked = false;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || checked) return;
    for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next)
      if (n->object->GetTypeId() == 40199 + mission && n->object->Age == age) {
        check(*root);
        checked = true;
      }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.exit_status, 0) << r.error;
  EXPECT_TRUE(checked) << "the judge never reached age " << age;
}

TEST(CampaignMissions, MissionTenHasItsLandedC17WhenTheJudgeLooks) {
  AtJudgeAge(10, 1, [](CubSystemManager_CL& root) {
    int transports = 0;
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next)
      if (n->object->GetTypeId() == 9994) ++transports;
    EXPECT_EQ(transports, 1);
  });
}

// The landed C-17 of mission 10: its pose and script age at each pass of a
// run (age -1 while there is none).
struct C17Sample {
  std::int64_t age = -1;
  CubPose at;
};

std::vector<C17Sample> TrackC17(harness::RunOptions o) {
  std::vector<C17Sample> track;
  o.on_pass = [&](int) {
    C17Sample s;
    if (CubSystemManager_CL* root = CurrentRoot())
      for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next)
        if (n->object->GetTypeId() == 9994) s = {n->object->Age, n->object->Pose};
    track.push_back(s);
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_FALSE(r.fatal.has_value());
  EXPECT_EQ(track.size(), static_cast<std::size_t>(o.frames));
  return track;
}

// The scene sets it down at x -40000, z -150000, mid-runway. Its side spots
// the enemy across the field within the first thousand frames; the transport
// still stands there through the frames the idle Type-12 lives.
TEST(CampaignMissions, MissionTenC17StaysOnTheRunwayWhileItsSideSpotsEnemies) {
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.enter_state = CubSceneState::Mission;
  o.mission = 10;
  o.frames = 1500;
  int seen = 0;
  for (const C17Sample& s : TrackC17(o)) {
    if (s.age < 0) continue;
    ++seen;
    ASSERT_EQ(s.at.x, -40000) << "age " << s.age;
    ASSERT_EQ(s.at.z, -150000) << "age " << s.age;
  }
  EXPECT_GT(seen, 1400);
}

// Its held node runs out with the frame the take-off route comes (age 8400):
// until then it has not moved; cleared at 8410, it gains at most 5 a frame,
// so 150 frames on it has rolled at most 10 x 80 + (5 + 10 + ... + 750)
// = 57425 east along the runway (heading 27000 faces +x, away from the
// player's start), and well over 20000 unless the hold outlasted the route.
TEST(CampaignMissions, MissionTenC17TakesOffWhenItsRouteComes) {
  harness::LinkedGameDir dir;
  dir.WriteFile("senario/Senario00001.sen",
                "0 OBJ CREA 20009 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 0 -1 0 -900 0 0 18000 0\n"
                "0 PLY MANU\n"
                "0 CMR AUTO\n"
                "0 OBJ CREA 9994 51032 -40000 -100 -150000 0 27000 0\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Mission;
  o.mission = 1;
  o.frames = 8610;
  bool rolled = false;
  for (const C17Sample& s : TrackC17(o)) {
    if (s.age < 0) continue;
    SCOPED_TRACE(s.age);
    if (s.age <= 8400) {
      ASSERT_EQ(s.at.x, -40000);
      ASSERT_EQ(s.at.z, -150000);
    } else if (s.age == 8560) {
      rolled = true;
      EXPECT_GT(s.at.x, -40000 + 20000);
      EXPECT_LE(s.at.x, -40000 + 57425);
      EXPECT_EQ(s.at.z, -150000);
    }
  }
  EXPECT_TRUE(rolled);
}

// The objective: the first caption held for a set time.
std::string Objective(int n) {
  for (const Line& l : Scene(n))
    if (l.target == Target::Scr && l.code == Code::Spek && l.p[0] > 0) return l.text;
  return "";
}

// Where a computer CCV commands, its loss loses the mission: the objective
// says so, in English too.
TEST(CampaignMissions, ObjectivesWarnThatLosingTheCcvLosesTheMission) {
  constexpr std::int32_t kCcv = 6;
  for (int n = 1; n <= 11; ++n) {
    bool ccv = false;
    for (const Line& l : Scene(n)) ccv = ccv || (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == kCcv);
    if (!ccv) continue;
    const std::string objective = Objective(n);
    EXPECT_NE(objective.find("Lose the CCV"), std::string::npos) << "mission " << n << ": " << objective;
  }
}

// Mission 10's C-17 takes off as its script clears it (ATAK 0); a caption
// marks the moment, so it does not go unannounced.
TEST(CampaignMissions, MissionTenAnnouncesTheC17sTakeOff) {
  constexpr std::int32_t kC17 = 9994;
  std::int64_t cleared = -1;
  for (const Line& l : Scene(10))
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == kC17)
      for (const Line& o : ObjectScript(l.p[1]))
        if (o.code == Code::Atak && o.p[0] == 0) cleared = l.frame + o.frame;
  ASSERT_GE(cleared, 0) << "the C-17 is never cleared";
  bool announced = false;
  for (const Line& l : Scene(10))
    if (l.target == Target::Scr && l.code == Code::Spek && l.frame + 30 >= cleared && l.frame <= cleared + 30)
      announced = announced || l.text.find("C-17") != std::string::npos;
  EXPECT_TRUE(announced) << "nothing marks the take-off at frame " << cleared;
}

// A caption that warns of a late threat comes before it, and not long
// before: a held group's as it sets off, the transport's ahead of its drop.
TEST(CampaignMissions, EachWarningComesShortlyBeforeWhatItWarnsOf) {
  constexpr std::int64_t kAhead = 600;  // forty seconds
  // The frame at which the units on a held group's script leave their hold.
  auto sets_off = [](int n, std::int32_t script) {
    std::int64_t at = -1;
    for (const Line& l : Scene(n))
      if (l.target == Target::Obj && l.code == Code::Crea && l.p[1] == script)
        for (const Line& o : ObjectScript(script))
          if (o.code == Code::Wayp && o.p[0] == 1) {
            if (at < 0 || l.frame + o.p[1] < at) at = l.frame + o.p[1];
            break;
          }
    return at;
  };
  // The frame at which mission 9's transport drops its first walker.
  auto drops = [] {
    std::int64_t judge = -1;
    for (const Line& l : Scene(9))
      if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == CubStageJudge09_CL::kTypeId &&
          (judge < 0 || l.frame < judge))
        judge = l.frame;
    if (judge < 0) return judge;
    for (const Line& o : ObjectScript(CubStageJudge09_CL::kTransportScenario))
      if (o.code == Code::Atak && static_cast<std::uint32_t>(o.p[0]) >= CubAn225_CL::kFirstDropMessage)
        return judge + CubStageJudge09_CL::kTransportAge + o.frame;
    return std::int64_t{-1};
  };
  struct Warning {
    int n;
    const char* words;  // of the caption's English line
    std::int64_t event;
  };
  const Warning warnings[] = {{8, "last enemy column", sets_off(8, 50837)},
                              {9, "from the west", sets_off(9, 50936)},
                              {9, "from the south", sets_off(9, 50937)},
                              {9, "transport", drops()},
                              {10, "down the runway", sets_off(10, 51036)}};
  for (const Warning& w : warnings) {
    SCOPED_TRACE(std::to_string(w.n) + ": " + w.words);
    ASSERT_GE(w.event, 0) << "nothing to warn of";
    std::int64_t shown = -1;
    for (const Line& l : Scene(w.n))
      if (l.target == Target::Scr && l.code == Code::Spek && l.text.find(w.words) != std::string::npos) {
        shown = l.frame;
        break;
      }
    ASSERT_GE(shown, 0) << "no caption";
    EXPECT_LE(shown, w.event) << "the warning comes after it, at " << shown;
    EXPECT_GE(shown + kAhead, w.event) << "the warning comes long before it, at " << shown;
  }
}

TEST(CampaignMissions, MissionElevenHasEnemiesAliveWhenTheJudgeFirstCounts) {
  AtJudgeAge(11, 2, [](CubSystemManager_CL& root) {
    EXPECT_GT(root.Director.EnemyAliveCount, 0);
    bool radar_site = false;
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next)
      radar_site = radar_site || n->object->GetTypeId() == 32;
    EXPECT_TRUE(radar_site);
  });
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
