// The training ground's scenes in the running game: the tutorial's field,
// free practice, the ending and its credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_test_anim.h"
#include "Object/Concreate/vehicles/cub_dummy_mlrs.h"
#include "Object/Concreate/vehicles/cub_mlrs_body.h"
#include "Object/Concreate/weapons/cub_bullet10.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "Object/Concreate/weapons/cub_rocket_pod.h"
#include "Object/cub_obj_3d.h"
#include "Object/cub_obj_billbord.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/script_lines.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr int kEscape = 1;
constexpr std::int32_t kTraining = 1000, kFreePractice = 1900, kEnding = 90000, kCredits = 90010;

// A model that stands in the world on its own: no unit (the units' physics
// sets them down), no joined part (its root stands for it), no sprite but a
// script's picture that stands on its foot (BIMG).
struct Standing {
  const CubObjBase_CL* object;
  bool picture;
  bool solid;  // a structure: units collide with its box
  std::int32_t type;
  CubPose pose;
  CubBoundingBox box;  // in the world
};

// The static grids hold scenery only; of the main list, only what the scene
// built as it opened (effects come and go while it runs). Objects in grid A
// age only near the camera, so their age says nothing.
std::vector<Standing> Models(CubSystemManager_CL& root) {
  const std::uint32_t opened = root.Director.Executant.GetFrameCount() - 1;
  std::vector<Standing> out;
  auto take = [&](const CubObjectList& list, bool built_at_opening) {
    for (CubObjectListNode* n = list.first; n; n = n->next) {
      CubObjBase_CL* o = n->object;
      const auto* picture = dynamic_cast<CubTestAnim_CL*>(o);
      const bool on_its_foot = picture && picture->Anchored;
      if (o->RemoveFlag || (!on_its_foot && (n->unit || o->IsAttached() || !dynamic_cast<CubObj3d_CL*>(o) ||
                                             dynamic_cast<CubObjBillbord_CL*>(o) ||
                                             (built_at_opening && o->Age < opened))))
        continue;
      out.push_back({o, on_its_foot, o->GetCollisionClass() == kCollisionStructure, o->GetTypeId(), o->GetPose(),
                     CubWorldBox(o)});
    }
  };
  take(root.ObjectManager.MainList, true);
  for (auto& row : root.ObjectManager.GridA)
    for (const CubObjectList& cell : row) take(cell, false);
  take(root.ObjectManager.SpareA, false);
  for (auto& row : root.ObjectManager.GridB)
    for (const CubObjectList& cell : row) take(cell, false);
  take(root.ObjectManager.SpareB, false);
  return out;
}

// The statics of a scene: the models that stood still, whole and with a plan,
// between two looks a second apart.
std::vector<Standing> StoodStill(const std::vector<Standing>& first, const std::vector<Standing>& second) {
  std::vector<Standing> out;
  for (const Standing& s : second) {
    // No plan: a jointed display stands by its joints.
    if (!s.picture && s.box.sizeX <= 0 && s.box.sizeZ <= 0) continue;
    for (const Standing& f : first)
      if (f.object == s.object && f.type == s.type && f.pose.x == s.pose.x && f.pose.y == s.pose.y &&
          f.pose.z == s.pose.z) {
        out.push_back(s);
        break;
      }
  }
  return out;
}

struct Row {
  std::int32_t scene;
  Standing s;
  std::int32_t atSpot, highest;  // the surface under its spot; the highest under its plan
  std::int32_t cornerGap;        // the deepest the surface falls below its base at a corner of its plan
};

// A unit of the running scene, by its box.
struct Unit {
  std::int32_t type;
  CubPose pose;
  CubBoundingBox box;
};

std::vector<Unit> Units(CubSystemManager_CL& root) {
  std::vector<Unit> out;
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
    if (n->unit && !n->object->RemoveFlag)
      out.push_back({n->object->GetTypeId(), n->object->GetPose(), CubWorldBox(n->object)});
  return out;
}

// An object by its id, in whichever list its kind keeps it.
const CubObjBase_CL* Find(CubSystemManager_CL& root, std::int32_t id) {
  auto in = [&](const CubObjectList& list) -> const CubObjBase_CL* {
    for (CubObjectListNode* n = list.first; n; n = n->next)
      if (n->object->ObjectId == id) return n->object;
    return nullptr;
  };
  CubObjectManager_CL& m = root.ObjectManager;
  const CubObjBase_CL* found = in(m.MainList);
  for (auto& row : m.GridA)
    for (const CubObjectList& cell : row) found = found ? found : in(cell);
  for (auto& row : m.GridB)
    for (const CubObjectList& cell : row) found = found ? found : in(cell);
  for (const CubObjectList* spare : {&m.SpareA, &m.SpareB}) found = found ? found : in(*spare);
  return found;
}

// Two boxes share room: their plans overlap and so do their heights (y grows
// downwards, a box rises from its bottom by its height).
bool Meet(const CubBoundingBox& a, const CubBoundingBox& b) {
  return a.xMin < b.xMin + b.sizeX && b.xMin < a.xMin + a.sizeX && a.zMin < b.zMin + b.sizeZ &&
         b.zMin < a.zMin + a.sizeZ && a.yBottom - a.height < b.yBottom && b.yBottom - b.height < a.yBottom;
}

// What a static stands on at a point: the ground, or the top of another
// static whose box covers the point and does not reach above its base.
std::int32_t Surface(const CubGround_CL& ground, const std::vector<Standing>& statics, const Standing& on,
                     std::int32_t x, std::int32_t z, std::int32_t tolerance) {
  std::int32_t y = ground.HeightAt(x, 0, z);
  for (const Standing& other : statics) {
    if (other.object == on.object) continue;
    const CubBoundingBox& b = other.box;
    if (x < b.xMin || x > b.xMin + b.sizeX || z < b.zMin || z > b.zMin + b.sizeZ) continue;
    const std::int32_t top = b.yBottom - b.height;
    if (top >= on.pose.y - tolerance) y = std::min(y, top);
  }
  return y;
}

}  // namespace

// Every static of the training ground's four scenes, as each scene builds it
// in the running game, stands on what lies under it: its base no deeper than
// the surface at its spot, no higher than the highest surface under its
// plan, and on level enough ground that no corner of its plan hangs far over
// the surface. The statics the engine does not set down itself (houses, the
// village, walls, containers, signs, the wind-power towers) take their
// height from the script; a script picture standing on its foot (BIMG)
// cannot be placed at all. No unit stands in a static: their boxes keep
// apart. The hidden launchers stand where the ground sets a launcher vehicle,
// so their rockets leave from above it. Free practice is started as a
// lesson's target starts it; the credits come by Escape out of the ending.
TEST(TrainingGroundStatics, EveryStaticStandsOnTheSurfaceUnderIt) {
  constexpr std::uint32_t kFirstLook = 30, kSecondLook = 45;  // script frames, the field built
  constexpr std::int32_t kTolerance = 40;
  constexpr std::int32_t kMaxCornerGap = 250;  // a gentle slope under a plan
  constexpr std::int32_t kHiddenLauncher = 33105, kLauncherVehicle = 50270;
  harness::LinkedGameDir dir;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Tutorial;
  o.frames = 400;  // a bound; the run closes after the credits' look
  std::map<std::int32_t, std::vector<Standing>> first, statics;
  std::set<std::int32_t> grounded;  // scenes that stood on a ground
  std::vector<Row> rows;
  std::vector<std::string> units_in_statics, launchers_off_ground;
  std::set<std::int32_t> launchers_seen;  // scenes with hidden launchers
  bool closed = false, escaped = false;
  int lit_at_practice_open = -1;  // pixels not black in the frame free practice's frame 0 drew
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (closed) return;
    const std::int32_t scene = root.Director.Executant.Number;
    const std::uint32_t frame = root.Director.Executant.GetFrameCount();
    // Free practice clears the field and builds its houses a frame later:
    // the frame between is shown black.
    if (scene == kFreePractice && frame == 1 && lit_at_practice_open < 0) {
      lit_at_practice_open = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) lit_at_practice_open += (kit::test::PresentedPixel(x, y) & 0xFFFFFFu) != 0;
    }
    if (frame == kFirstLook && !first.count(scene)) first[scene] = Models(root);
    if (frame != kSecondLook || statics.count(scene) || !first.count(scene)) return;
    statics[scene] = StoodStill(first[scene], Models(root));
    if (const CubGround_CL* ground = root.ObjectManager.GetGround()) {
      grounded.insert(scene);
      for (const Standing& s : statics[scene]) {
        Row row{scene, s, Surface(*ground, statics[scene], s, s.pose.x, s.pose.z, kTolerance), 0, 0};
        row.highest = row.atSpot;
        for (int i = 0; i <= 8; ++i)
          for (int k = 0; k <= 8; ++k) {
            const std::int32_t under = Surface(*ground, statics[scene], s, s.box.xMin + s.box.sizeX * i / 8,
                                               s.box.zMin + s.box.sizeZ * k / 8, kTolerance);
            row.highest = std::min(row.highest, under);
            if ((i == 0 || i == 8) && (k == 0 || k == 8)) row.cornerGap = std::max(row.cornerGap, under - s.pose.y);
          }
        rows.push_back(row);
      }
      // Where the ground sets a launcher vehicle: the height its own vehicles
      // of the scene stand at over the ground under them.
      std::vector<std::int32_t> vehicle_lift;
      for (const Unit& u : Units(root))
        if (u.type == kLauncherVehicle) vehicle_lift.push_back(u.pose.y - ground->HeightAt(u.pose.x, 0, u.pose.z));
      for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
        if (n->object->RemoveFlag || n->object->GetTypeId() != kHiddenLauncher) continue;
        launchers_seen.insert(scene);
        const CubPose at = n->object->GetPose();
        const std::int32_t lift = at.y - ground->HeightAt(at.x, 0, at.z);
        if (vehicle_lift.empty() || std::abs(lift - vehicle_lift.front()) > kTolerance)
          launchers_off_ground.push_back("scene " + std::to_string(scene) + ": launcher at " + std::to_string(at.x) +
                                         " " + std::to_string(at.z) + " stands " + std::to_string(lift) +
                                         " from the ground, a launcher vehicle " +
                                         (vehicle_lift.empty() ? std::string("(none here)")
                                                               : std::to_string(vehicle_lift.front())));
        // Its rockets leave from its spot: not from inside a unit or a structure.
        CubBoundingBox spot;
        spot.xMin = at.x, spot.zMin = at.z, spot.yBottom = at.y, spot.sizeX = spot.sizeZ = spot.height = 1;
        for (const Unit& u : Units(root))
          if (Meet(spot, u.box))
            launchers_off_ground.push_back("scene " + std::to_string(scene) + ": launcher at " + std::to_string(at.x) +
                                           " " + std::to_string(at.z) + " stands in unit type " +
                                           std::to_string(u.type));
        for (const Standing& s : statics[scene])
          if (s.solid && Meet(spot, s.box))
            launchers_off_ground.push_back("scene " + std::to_string(scene) + ": launcher at " + std::to_string(at.x) +
                                           " " + std::to_string(at.z) + " stands in static type " +
                                           std::to_string(s.type));
      }
    }
    for (const Unit& u : Units(root))
      for (const Standing& s : statics[scene]) {
        if (!s.solid || !Meet(u.box, s.box)) continue;
        units_in_statics.push_back("scene " + std::to_string(scene) + ": unit type " + std::to_string(u.type) +
                                   " at " + std::to_string(u.pose.x) + " " + std::to_string(u.pose.z) +
                                   " stands in static type " + std::to_string(s.type) + " at " +
                                   std::to_string(s.pose.x) + " " + std::to_string(s.pose.z));
      }
    if (scene == kTraining) {
      root.Director.Executant.StartScenario(kFreePractice);
    } else if (scene == kFreePractice) {
      root.Director.SetState(CubSceneState::Ending);
    } else if (scene == kEnding && !escaped) {
      kit::test::QueueKeyEvent(kEscape, true);
      kit::test::QueueKeyEvent(kEscape, false);
      escaped = true;
    } else if (scene == kCredits) {
      kit::test::RequestClose();
      closed = true;
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_TRUE(closed) << "the run ended after " << r.passes << " passes";
  for (const std::int32_t scene : {kTraining, kFreePractice, kEnding, kCredits}) {
    EXPECT_TRUE(grounded.count(scene)) << "scene " << scene << " stood on no ground";
    EXPECT_FALSE(statics[scene].empty()) << "scene " << scene << " has no statics";
  }
  EXPECT_EQ(lit_at_practice_open, 0) << "free practice showed its field before its houses stood";
  int houses = 0;
  for (const Row& row : rows) {
    const CubPose& at = row.s.pose;
    houses += row.s.type >= 12000 && row.s.type <= 12020;
    EXPECT_TRUE(at.y <= row.atSpot + kTolerance && at.y >= row.highest - kTolerance)
        << "scene " << row.scene << ": type " << row.s.type << " at " << at.x << " " << at.y << " " << at.z
        << " stands " << (at.y > row.atSpot ? at.y - row.atSpot : row.highest - at.y)
        << (at.y > row.atSpot ? " deep in" : " above") << " the surface (" << row.atSpot << " at its spot, "
        << row.highest << " the highest under its plan)";
    EXPECT_LE(row.cornerGap, kMaxCornerGap) << "scene " << row.scene << ": type " << row.s.type << " at " << at.x << " "
                                            << at.y << " " << at.z << " hangs " << row.cornerGap
                                            << " over the ground at a corner of its plan";
  }
  for (const std::string& u : units_in_statics) ADD_FAILURE() << u;
  for (const std::string& l : launchers_off_ground) ADD_FAILURE() << l;
  EXPECT_TRUE(launchers_seen.count(kFreePractice)) << "free practice has no hidden launchers";
  EXPECT_GE(houses, 4 * 4) << "the hamlet's houses stand in every scene";
  RecordProperty("statics", static_cast<int>(rows.size()));
}

// Free practice's opening, its player idle: the scene's own barrages (the
// MLRS's ripple, the hidden launchers' two salvos each and the ordnance the
// script itself drops north-east of the field; the unseen battery's shells
// are sprites that strike nothing) destroy none of its friends. Every
// friendly unit the running scene fields is watched. A round belongs to the
// barrages when it leaves one of their launchers as that fires, or where a
// line of the scene makes it; a friend fell to one when it fell as the round
// struck it or within the blast the round left.
struct Opening {
  const char* date;
  int kind;
};

void PrintTo(const Opening& o, std::ostream* out) { *out << o.date << " kind " << o.kind; }

class FreePracticeFriends : public testing::TestWithParam<Opening> {};

TEST_P(FreePracticeFriends, NoneFallsToItsOwnSidesBarrage) {
  // The hidden launchers' second salvos leave by frame 560 and are down
  // within 150 frames.
  constexpr std::uint32_t kOpeningFrames = 750;
  constexpr std::int64_t kLeftFrom = 3000;  // a round's first sight from where it left
  constexpr std::int64_t kStruck = 3000;    // a round's last sight from what it struck
  constexpr std::int64_t kMoved = 1000;     // how far a machine moves while its blast lasts
  constexpr std::uint32_t kLately = 2;      // frames a round's strike or blast takes to tell
  const Opening opening = GetParam();
  const std::vector<script_lines::Line> scene = script_lines::Scene(kFreePractice);

  struct Burst {
    std::int32_t type;
    std::string from;
    CubPose at;
    std::uint32_t frame = 0;
    std::int64_t radius = 0;  // of its blast; 0 for a strike
  };
  std::map<const CubObjBase_CL*, Burst> flying;
  std::vector<Burst> bursts;
  std::map<std::int32_t, bool> friends;  // by object id: fallen
  std::map<const CubObjBase_CL*, bool> looked;  // the rounds of the last look: flagged for removal
  std::map<const CubObjBase_CL*, std::int64_t> fired;  // each launcher's count of rockets, as last seen
  std::vector<std::string> fallen_to_own;
  int mlrs_left = CubMlrsBody_CL::kRockets;
  bool started = false, closed = false;
  auto dist = [](const CubPose& a, const CubPose& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
  };

  harness::LinkedGameDir dir;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Tutorial;
  o.kind = opening.kind;
  o.date = opening.date;
  o.frames = kOpeningFrames + 50;  // a bound
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;  // the opening is watched, not looked at
    if (root.Director.GetState() != CubSceneState::Tutorial || closed) return;
    if (!started) {
      root.Director.Executant.StartScenario(kFreePractice);
      started = true;
      return;
    }
    const std::uint32_t frame = root.Director.Executant.GetFrameCount();
    // The launchers that fired since the last look.
    std::vector<CubObjBase_CL*> launchers;
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      std::int64_t count = 0;
      if (const auto* mlrs = dynamic_cast<const CubMlrsBody_CL*>(n->object))
        count = mlrs_left = mlrs->RocketsLeft;
      else if (const auto* hidden = dynamic_cast<const CubDummyMlrs_CL*>(n->object))
        count = hidden->RocketCount;
      else
        continue;
      const auto last = fired.find(n->object);
      if (last != fired.end() && last->second != count) launchers.push_back(n->object);
      fired[n->object] = count;
    }
    // Rounds: a round that struck is flagged for removal in the frame it
    // struck, and gone the next.
    std::set<const CubObjBase_CL*> now;
    std::map<const CubObjBase_CL*, bool> looked_now;
    std::vector<CubExploadRange_CL*> blasts;
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* r = n->object;
      if (n->unit || r->GetCollisionClass() != kCollisionProjectile) continue;
      looked_now[r] = r->RemoveFlag;
      // A deleted object's memory serves the next one made: a round is new
      // when it was not there at the last look, or was there to be deleted.
      const auto before = looked.find(r);
      if (before != looked.end() && !before->second) {
        if (auto it = flying.find(r); it != flying.end()) {
          it->second.at = r->GetPose();
          if (!r->RemoveFlag) now.insert(r);
        }
        continue;
      }
      const CubPose at = r->GetPose();
      if (auto* blast = dynamic_cast<CubExploadRange_CL*>(r)) {
        blasts.push_back(blast);
        continue;
      }
      std::string from;
      for (CubObjBase_CL* l : launchers)
        if (dist(l->GetPose(), at) < kLeftFrom) from = "launcher type " + std::to_string(l->GetTypeId());
      for (const script_lines::Line& l : scene)
        if (l.target == CubScenarioTarget::Obj && l.code == CubScenarioCode::Crea && l.p[0] == r->GetTypeId() &&
            l.frame + kLately >= frame && l.frame <= frame && dist(CubPose{l.p[2], l.p[3], l.p[4]}, at) < kLeftFrom)
          from = "the scene's line at frame " + std::to_string(l.frame);
      if (from.empty()) continue;
      flying[r] = Burst{r->GetTypeId(), from, at};
      if (!r->RemoveFlag) now.insert(r);
    }
    for (auto it = flying.begin(); it != flying.end();) {
      if (now.count(it->first)) {
        ++it;
        continue;
      }
      it->second.frame = frame;
      bursts.push_back(it->second);
      it = flying.erase(it);
    }
    looked = std::move(looked_now);
    // A blast that a round of the barrages left where it burst.
    for (CubExploadRange_CL* blast : blasts)
      for (const Burst& b : std::vector<Burst>(bursts))
        if (b.radius == 0 && b.frame + kLately >= frame && dist(b.at, blast->GetPose()) < kStruck)
          bursts.push_back(Burst{b.type, b.from, blast->GetPose(), frame, blast->Radius});
    for (CubUnitListNode* u = root.ObjectManager.Units.first; u; u = u->next) {
      CubObjBase_CL* e = u->object;
      if (e->Side != 0) continue;
      bool& fallen = friends[e->ObjectId];
      if (fallen || e->GetHitPoints() > 0) continue;
      fallen = true;
      for (const Burst& b : bursts) {
        const std::int64_t off = dist(b.at, e->GetPose());
        if (b.frame + kLately < frame || off > (b.radius ? b.radius + kMoved : kStruck)) continue;
        fallen_to_own.push_back("friend type " + std::to_string(e->GetTypeId()) + " at " +
                                std::to_string(e->GetPose().x) + " " + std::to_string(e->GetPose().y) + " " +
                                std::to_string(e->GetPose().z) + " fell at frame " + std::to_string(frame) + " to " +
                                (b.radius ? "the blast of " : "") + "a round of type " + std::to_string(b.type) +
                                " from " + b.from + ", " + std::to_string(off) + " off");
        break;
      }
    }
    if (frame >= kOpeningFrames) {
      kit::test::RequestClose();
      closed = true;
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_TRUE(closed) << "the opening ended after " << r.passes << " passes";
  EXPECT_GT(friends.size(), 10u) << "free practice fields its friends";
  EXPECT_EQ(mlrs_left, 0) << "the MLRS kept rockets";
  for (const std::string& f : fallen_to_own) ADD_FAILURE() << f;
}

// The openings where the wingman walked into the MLRS's first rocket, and
// more dates in every machine.
INSTANTIATE_TEST_SUITE_P(
    Openings, FreePracticeFriends,
    testing::Values(Opening{"2026-01-01T12:00:00", 0}, Opening{"2026-02-08T05:13:17", 0},
                    Opening{"2026-04-22T15:39:51", 1}, Opening{"2026-01-01T12:36:24", 1},
                    Opening{"2026-03-14T09:26:53", 2}, Opening{"2026-06-30T21:05:42", 3},
                    Opening{"2026-09-09T06:48:10", 4}, Opening{"2026-12-20T17:04:35", 5},
                    Opening{"2026-07-17T14:22:08", 0}, Opening{"2026-10-03T02:51:36", 1}),
    [](const testing::TestParamInfo<Opening>& p) {
      std::string name = std::string(p.param.date) + "_Kind" + std::to_string(p.param.kind);
      for (char& c : name)
        if (c == '-' || c == ':' || c == 'T') c = c == 'T' ? '_' : 'x';
      return name;
    });

// Free practice's scripted rounds in play, each followed from the pass its
// line makes it: none bursts as it is made, the artillery shells dive for
// several passes and the rockets fly a real distance before they burst. Made
// inside the hill under them, the shells burst on the pass they were made and
// the rockets without moving.
TEST(FreePracticeRounds, ShellsDiveAndRocketsFlyBeforeTheyBurst) {
  constexpr std::uint32_t kDivePasses = 4;       // a shell's passes in the air, as before the hill
  constexpr std::int64_t kRocketFlight = 20000;  // a rocket's way from where it was made
  const std::vector<script_lines::Line> rounds = script_lines::Rounds(script_lines::Scene(kFreePractice));
  ASSERT_FALSE(rounds.empty());
  std::uint32_t last_line = 0;
  for (const script_lines::Line& l : rounds) last_line = std::max(last_line, l.frame);
  const std::uint32_t last_look = last_line + CubRocketPod_CL::kLife + 5;

  struct Flight {
    std::int32_t id = -1;  // of the object; -1: never made
    CubPose at;
    std::uint32_t made = 0, ended = 0;  // frames; ended 0: not ended at the last look
  };
  std::vector<Flight> flights(rounds.size());
  bool started = false, closed = false;
  harness::LinkedGameDir dir;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Tutorial;
  o.frames = static_cast<int>(last_look) + 50;  // a bound
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;  // the rounds are followed, not looked at
    if (root.Director.GetState() != CubSceneState::Tutorial || closed) return;
    if (!started) {
      root.Director.Executant.StartScenario(kFreePractice);
      // A line's round: its type made at its frame, where it says.
      root.ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) {
        const std::uint32_t frame = CurrentRoot()->Director.Executant.GetFrameCount();
        for (std::size_t i = 0; i < rounds.size(); ++i) {
          const script_lines::Line& l = rounds[i];
          if (r.object && flights[i].id < 0 && l.p[0] == r.typeId && l.frame == frame && l.p[2] == r.pose.x &&
              l.p[3] == r.pose.y && l.p[4] == r.pose.z)
            flights[i] = Flight{r.object->ObjectId, r.pose, frame};
        }
      });
      started = true;
      return;
    }
    const std::uint32_t frame = root.Director.Executant.GetFrameCount();
    for (Flight& f : flights) {
      if (f.id < 0 || f.ended) continue;
      const CubObjBase_CL* round = Find(root, f.id);
      if (round) f.at = round->GetPose();
      if (!round || round->RemoveFlag) f.ended = frame;
    }
    if (frame >= last_look) {
      kit::test::RequestClose();
      closed = true;
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_TRUE(closed) << "the run ended after " << r.passes << " passes";
  int shells = 0, rockets = 0;
  std::string flown_all;
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const script_lines::Line& l = rounds[i];
    const Flight& f = flights[i];
    const std::string what = "type " + std::to_string(l.p[0]) + " of the line at frame " + std::to_string(l.frame);
    if (f.id < 0) {
      ADD_FAILURE() << what << " was never made";
      continue;
    }
    const double dx = f.at.x - l.p[2], dy = f.at.y - l.p[3], dz = f.at.z - l.p[4];
    const auto flown = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
    const std::uint32_t passes = (f.ended ? f.ended : last_look) - f.made;
    flown_all += what + ": " + std::to_string(passes) + " passes, " + std::to_string(flown) + " flown to " +
                 std::to_string(f.at.x) + " " + std::to_string(f.at.y) + " " + std::to_string(f.at.z) + "; ";
    EXPECT_GT(passes, 1u) << what << " burst as it was made";
    if (l.p[0] == CubBullet10_CL::kTypeId) {
      ++shells;
      EXPECT_TRUE(f.ended && passes >= kDivePasses) << "the shell " << what << " dived " << passes << " passes";
    } else if (l.p[0] == CubRocketPod_CL::kTypeId) {
      ++rockets;
      EXPECT_TRUE(f.ended && flown >= kRocketFlight) << "the rocket " << what << " flew " << flown;
    }
  }
  EXPECT_GT(shells, 0) << "free practice makes no artillery shell";
  EXPECT_GT(rockets, 0) << "free practice makes no rocket";
  RecordProperty("flights", flown_all);
}

}  // namespace TORVAX_TEST_FILE
}  // namespace
