/*
 * Checks how a unit of the game picks, keeps and drops its target, how it remembers friends and
 * holds fire for them, and how its aim is corrected. Tests place objects through the fixture, then
 * either run a driver pass with Search or call one finder or correction directly. Results are read
 * from the returned situation and from fields the pass writes on searcher and enemies, such as
 * hold, spotted frame, threats and jamming. All fixture tests share the root's state: object
 * manager, frame counter, logic version and scene. Tests that loop over rows mostly empty the
 * manager before each one, so that units of an earlier row cannot be found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_manager.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;

// Object type that the searches accept as a target even with 0 hit points and no collision class;
// the rows below rely on both.
constexpr std::int32_t kFlare = 33002;

// A unit that collides as a unit and keeps still unless the test drives it.
class Unit : public CubGameObject_CL {
 public:
  // Reads a field rather than a constant, so a test can change what the object counts as without
  // another class.
  std::uint8_t GetCollisionClass() override { return collision; }
  std::int32_t GetTypeId() override { return type; }
  std::uint8_t collision = kCollisionUnit;
  std::int32_t type = 1;
};

// Anything of a given type and collision class that is not a unit.
class Thing : public CubObjBase_CL {
 public:
  Thing(std::int32_t t, std::uint8_t c) : type(t), collision(c) {}
  std::uint8_t GetCollisionClass() override { return collision; }
  std::int32_t GetTypeId() override { return type; }
  void Update() override {}
  std::int32_t type;
  std::uint8_t collision;
};

// A point d away from the origin along heading a (hundredths of a degree): a
// unit at heading 0 faces -z.
CubPose Off(std::int32_t d, double hundredths) {
  // Angles are in hundredths of a degree, so 9000 is 90 degrees and Off(9000, 9000) gives (-9000,
  // 0, 0): a positive angle goes towards -x. Casting cuts towards zero, so a point can lie up to
  // one unit nearer on each axis than asked.
  const double r = hundredths / 100.0 * 3.14159265358979 / 180.0;
  return At(static_cast<std::int32_t>(-d * std::sin(r)), 0, static_cast<std::int32_t>(-d * std::cos(r)));
}

// Holds the helpers shared by the searches and the aim tests. Objects are created with new and
// handed to the object manager; no test deletes one itself.
class TargetSearchTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A frame well above 15 leaves room for spots that are too old: an object last spotted at
    // frame 0 is 1000 frames back, far outside the 15 frames the spotted fallback accepts.
    root().FrameCounter = 1000;
  }
  CubObjectManager_CL& om() { return root().ObjectManager; }
  template <class T>
  T* Add(T* object, std::int32_t kind, CubPose at, std::int32_t heading = 0) {
    // Hit points and id are set after Init, so the test's values are the ones that stand, and
    // before Register, so the manager receives an object that already has its id.
    object->Init(&root(), at, CubAngles{0, heading, 0});
    object->HitPoints = 100;
    object->ObjectId = next_id_++;
    om().Register(object, kind);
    return object;
  }
  // Stands at the origin with heading 0 and so looks along -z. Points with negative z are ahead of
  // it, positive z behind.
  Unit* Searcher(std::int32_t kind = Kind::FriendlyUnit) { return Add(new Unit, kind, At(0, 0, 0)); }
  Unit* Enemy(CubPose at) { return Add(new Unit, Kind::EnemyUnit, at); }
  // Turns the unit's aim apart from its body: a part on path 1 as its yaw
  // joint, turned by `joint` hundredths of a degree.
  void TurnAim(Unit* u, std::int32_t joint) {
    // The part joins the same lists as the other objects. Type 0 without a collision class makes
    // it neither unit nor flare, so the searches pass over it and a turned searcher does not find
    // its own part.
    auto* part = Add(new Thing(0, kCollisionNone), Kind::Append, u->Pose);
    auto* joints = new CubJointManager_CL;
    u->AttachJointManager(joints);
    // The inner call runs first and makes the unit itself joint 0; its result is the parent of the
    // part, which becomes joint 1. The angles and YawJoint below depend on that numbering.
    joints->AddJoint(joints->AddJoint(nullptr, u, 0), part, 0);
    joints->SetJointAngles(1, CubAngles{0, joint, 0});
    // The joints are brought up to date after the angles are set, so the search that follows sees
    // the turned aim.
    joints->UpdateJoints();
    u->YawJoint = 1;
  }
  // Steps 1 to 6 of the pass.
  CubAiSituation Search(Unit* u) {
    // The begin step has to come first: it lowers the countdowns, so a hold of 1 set by a test is
    // already used up when the target is looked for, while 10 survives. The filled situation is
    // returned by value for the test to read.
    CubAiSituation sit;
    u->DriverBeginPass(&sit);
    u->DriverFindTarget(&sit);
    return sit;
  }
  // Starts at 1 because a TargetId of 0 means no target. Emptying the manager does not set it
  // back, so ids stay distinct across the rows of one test.
  std::int32_t next_id_ = 1;
};

// ---- the driver's search ----

TEST_F(TargetSearchTest, SensorsReachTheConeOrTheAllRoundRange) {
  struct Case {
    const char* name;
    // The half angle is in hundredths of a degree: 60 is 0.6 degrees to either side, which is why
    // 0.5 is seen and 0.7 is not. An all_round of 0 leaves only the cone.
    std::uint32_t cone_range, half_angle, all_round;
    std::int32_t heading, joint;  // the body's heading and the yaw joint's turn
    CubPose at;
    bool seen;
  };
  // The turned rows: body at 90 degrees, its yaw joint 30 more, so the cone
  // points along 120 degrees, the direction (-sin 120, -cos 120) = (-0.866,
  // 0.5) in x and z; a point d away at angle a lies at (-d sin a, -d cos a):
  // 120.5 degrees at 20000 is (-17232, 10150), 119.5 is (-17407, 9848),
  // 120.7 is (-17197, 10210), 119.3 is (-17441, 9787); 210 degrees (90 off
  // the aim) at 9000 is (4500, 7794), at 11000 (5500, 9526); 120 degrees at
  // 35500 is (-30743, 17749).
  const Case cases[] = {
      {"default cone, 0.5 degrees", 35000, 60, 0, 0, 0, Off(20000, 50), true},
      {"default cone, -0.5 degrees", 35000, 60, 0, 0, 0, Off(20000, -50), true},
      {"default cone, 0.7 degrees", 35000, 60, 0, 0, 0, Off(20000, 70), false},
      {"default cone, 90 degrees", 35000, 60, 0, 0, 0, Off(5000, 9000), false},
      {"default cone, beyond its range", 35000, 60, 0, 0, 0, Off(35500, 0), false},
      {"all-round range beside", 35000, 60, 10000, 0, 0, Off(9000, 9000), true},
      {"beside, beyond the all-round range", 35000, 60, 10000, 0, 0, Off(11000, 9000), false},
      {"all-round range farther than the cone", 20000, 60, 30000, 0, 0, Off(25000, 0), true},
      {"turned, 0.5 degrees past the aim", 35000, 60, 0, 9000, 3000, At(-17232, 0, 10150), true},
      {"turned, 0.5 degrees short of the aim", 35000, 60, 0, 9000, 3000, At(-17407, 0, 9848), true},
      {"turned, 0.7 degrees past the aim", 35000, 60, 0, 9000, 3000, At(-17197, 0, 10210), false},
      {"turned, 0.7 degrees short of the aim", 35000, 60, 0, 9000, 3000, At(-17441, 0, 9787), false},
      {"turned, along the body, not the aim", 35000, 60, 0, 9000, 3000, At(-5000, 0, 0), false},
      {"turned, along heading 0", 35000, 60, 0, 9000, 3000, At(0, 0, -20000), false},
      {"turned, along the aim beyond its range", 35000, 60, 0, 9000, 3000, At(-30743, 0, 17749),
       false},
      {"turned, all-round range beside the aim", 35000, 60, 10000, 9000, 3000, At(4500, 0, 7794),
       true},
      {"turned, beside, beyond the all-round range", 35000, 60, 10000, 9000, 3000,
       At(5500, 0, 9526), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Add(new Unit, Kind::FriendlyUnit, At(0, 0, 0), c.heading);
    // Rows without a joint turn get no joint manager at all, so they also cover a unit whose aim
    // is simply its body heading.
    if (c.joint != 0) TurnAim(s, c.joint);
    s->SetSensorRanges(c.cone_range, c.half_angle, c.all_round);
    Unit* e = Enemy(c.at);
    const CubAiSituation sit = Search(s);
    EXPECT_EQ(sit.target, c.seen ? e : nullptr);
    // The target is reported twice, as a pointer for this pass and as an id that lasts between
    // passes. Both must agree, with id 0 where nothing is seen.
    EXPECT_EQ(s->TargetId, c.seen ? e->ObjectId : 0);
    if (c.seen) {
      EXPECT_EQ(s->TargetHoldCountdown, 75);
    }
  }
}

// A tie goes to the unit registered later. The two points 50 to either side at 20000 are equally
// far and about 0.14 degrees off the aim, well inside the cone; the mirrored row shows that order
// decides, not the side.
TEST_F(TargetSearchTest, NearestCandidateWinsAndTheLaterUnitOnATie) {
  struct Case {
    const char* name;
    std::vector<CubPose> enemies;
    int expected;
  };
  const Case cases[] = {
      {"equal distance: the later one", {At(50, 0, -20000), At(-50, 0, -20000)}, 1},
      {"equal distance, mirrored", {At(-50, 0, -20000), At(50, 0, -20000)}, 1},
      {"nearer first", {At(0, 0, -10000), At(0, 0, -20000)}, 0},
      {"nearer last", {At(0, 0, -20000), At(0, 0, -10000), At(0, 0, -30000)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Searcher();
    std::vector<Unit*> units;
    // Registration follows the row's order, so the expected index is also the place in the list.
    for (const CubPose& p : c.enemies) units.push_back(Enemy(p));
    EXPECT_EQ(Search(s).target, units[c.expected]);
  }
}

// The limit is strict. A kept target at 22000 against a candidate at 12000 is exactly 10000
// farther and stays; at 24000 the gap is 12000 and the candidate takes over. The 100 sideways in
// these rows is under 0.3 degrees, so the kept unit is still inside the cone and could be picked
// itself.
TEST_F(TargetSearchTest, KeptTargetStaysUnlessTheCandidateIsMoreThan10000Nearer) {
  struct Case {
    const char* name;
    CubPose kept, candidate;
    bool replaced;
  };
  const Case cases[] = {
      {"kept 8000 farther stays", At(100, 0, -20000), At(0, 0, -12000), false},
      {"kept 10000 farther stays", At(100, 0, -22000), At(0, 0, -12000), false},
      {"kept 12000 farther is replaced", At(100, 0, -24000), At(0, 0, -12000), true},
      // Outside the cone the kept one is no candidate; being nearer it loses.
      {"kept nearer than the candidate is replaced", At(3000, 0, -10000), At(0, 0, -20000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Searcher();
    Unit* kept = Enemy(c.kept);
    Unit* candidate = Enemy(c.candidate);
    s->TargetId = kept->ObjectId;
    // Large enough to outlast the pass, so the kept target is not lost to an expired hold before
    // distances are compared.
    s->TargetHoldCountdown = 10;
    const CubAiSituation sit = Search(s);
    Unit* expected = c.replaced ? candidate : kept;
    EXPECT_EQ(sit.target, expected);
    EXPECT_EQ(s->TargetId, expected->ObjectId);
    EXPECT_EQ(sit.targetDistance,
              static_cast<std::uint32_t>(CubObjBase_CL::Distance3D(s->Pose, expected->Pose)));
    // The hold starts again at 75 whether the old target stays or a new one takes its place.
    EXPECT_EQ(s->TargetHoldCountdown, 75);
  }
}

// Lists what releases a held target: distance past the cone range, an expired hold, or death. A
// designation overrides range and hold, switching the search off keeps even a dead unit, and a
// flare is held at 200000 with neither hit points nor hold left. A hold of 1 counts as run out
// because the pass lowers it to 0 first.
TEST_F(TargetSearchTest, KeptTargetRule) {
  struct Case {
    const char* name;
    bool flare;
    std::int32_t distance;
    std::uint32_t hit_points;
    std::int32_t hold;
    std::uint8_t designation, search_off;
    bool kept;
  };
  const Case cases[] = {
      {"flare far away with 0 hit points", true, 200000, 0, 0, 0, 0, true},
      {"unit beyond the cone range", false, 40000, 100, 10, 0, 0, false},
      {"unit beyond the cone range, designated", false, 40000, 100, 0, 5, 0, true},
      {"unit whose hold ran out", false, 20000, 100, 1, 0, 0, false},
      {"unit within reach and hold", false, 20000, 100, 10, 0, 0, true},
      {"dead unit", false, 20000, 0, 10, 0, 0, false},
      {"dead unit, search off", false, 20000, 0, 10, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Searcher();
    CubObjBase_CL* held;
    // Behind the searcher: the search itself never picks it.
    if (c.flare) {
      held = Add(new Thing(kFlare, kCollisionNone), Kind::Append, At(0, 0, c.distance));
    } else {
      held = Enemy(At(0, 0, c.distance));
    }
    held->HitPoints = c.hit_points;
    s->TargetId = held->ObjectId;
    s->TargetHoldCountdown = c.hold;
    s->DesignationCountdown = c.designation;
    s->SearchOff = c.search_off;
    // An old spot would let the fallback pick it up again.
    held->LastSpottedFrame = 0;
    const CubAiSituation sit = Search(s);
    EXPECT_EQ(sit.target, c.kept ? held : nullptr);
    EXPECT_EQ(s->TargetId, c.kept ? held->ObjectId : 0);
  }
}

TEST_F(TargetSearchTest, AVanishedTargetIsDroppedWithoutBeingTouched) {
  Unit* s = Searcher();
  Unit* e = Enemy(At(0, 0, -20000));
  s->TargetId = e->ObjectId;
  s->TargetHoldCountdown = 10;
  // Remove alone does not free the object; the manager's Update does. From then on e points to
  // freed memory, so the test goes on with ids only.
  e->Remove();
  om().Update();  // deletes it
  ASSERT_EQ(om().FindById(s->TargetId), nullptr);
  // An id that the manager cannot resolve must end as no target and TargetId 0, even though the
  // hold of 10 has not run out.
  s->TargetId = 4242;  // and an id nobody ever had
  const CubAiSituation sit = Search(s);
  EXPECT_EQ(sit.target, nullptr);
  EXPECT_EQ(s->TargetId, 0);
}

// While jammed, a searcher reaches 30000 but not 40000 although its sensors are set to 60000. From
// the rows, version 104 exempts a unit that is jamming others from this limit, and version 105
// does not.
TEST_F(TargetSearchTest, JammingLimitsTheSearchByLogicVersion) {
  struct Case {
    const char* name;
    std::int32_t version;
    std::uint8_t ecm;
    std::int32_t distance;
    bool reached;  // targeted, or with ECM jammed
  };
  const Case cases[] = {
      {"105, searching, far", 105, 0, 40000, false},
      {"105, searching, near", 105, 0, 30000, true},
      {"105, jamming, far", 105, 1, 40000, false},
      {"104, searching, far", 104, 0, 40000, false},
      {"104, jamming, far", 104, 1, 40000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    root().LogicVersion = c.version;
    Unit* s = Searcher();
    s->SetSensorRanges(60000, 60, 0);
    s->EcmFlag = c.ecm;
    s->JammedCountdown = 2;  // still 1 after the pass lowers it
    Unit* e = Enemy(At(0, 0, -c.distance));
    const CubAiSituation sit = Search(s);
    // With the flag set the pass jams what it reaches instead of targeting it: the enemy gets a
    // countdown of 15 and the situation stays without a target.
    if (c.ecm) {
      EXPECT_EQ(sit.target, nullptr);
      EXPECT_EQ(e->JammedCountdown, c.reached ? 15 : 0);
      // Below version 105 a jammer that reaches an enemy also records a threat and a spotted frame
      // on itself. In 105 neither happens.
      const bool self_threat = c.reached && c.version < 105;
      EXPECT_EQ(s->ThreatCount, self_threat ? 1 : 0);
      EXPECT_EQ(s->LastSpottedFrame, self_threat ? 1000 : 0);
      EXPECT_EQ(e->LastSpottedFrame, 0) << "a jammer does not spot";
    } else {
      EXPECT_EQ(sit.target, c.reached ? e : nullptr);
    }
  }
  // The last row leaves 104 in the shared root, so the version is put back.
  root().LogicVersion = 105;
}

// The cone range of 35000 grows to 35000 * 1.2 = 42000, so 41000 is jammed and 42500 is not. Both
// enemies are straight ahead, which leaves distance as the only difference.
TEST_F(TargetSearchTest, EcmStretchesTheRangeByAFifth) {
  Unit* s = Searcher();
  s->EcmFlag = 1;
  Unit* inside = Enemy(At(0, 0, -41000));
  Unit* outside = Enemy(At(0, 0, -42500));
  Search(s);
  EXPECT_EQ(inside->JammedCountdown, 15);
  EXPECT_EQ(outside->JammedCountdown, 0);
}

// Spotting and threats apply to every unit seen here, not just to the one chosen: the farther
// enemy is marked as well although the nearer becomes the target.
TEST_F(TargetSearchTest, SeenUnitsAreSpottedAndCountTheirThreats) {
  Unit* s = Searcher();
  Unit* e = Enemy(At(0, 0, -20000));
  Unit* saturated = Enemy(At(0, 0, -25000));
  // With 15 threats already counted, one more raises the count to 16 but must not overwrite entry
  // 14, so the count can exceed the number of bearings stored. The 77 is a marker to detect a
  // write.
  saturated->ThreatCount = 15;
  saturated->ThreatBearings[14] = 77;
  Search(s);
  EXPECT_EQ(e->LastSpottedFrame, 1000);
  EXPECT_EQ(e->ThreatCount, 1);
  // From the enemy ahead (-z) the searcher lies at heading 18000.
  EXPECT_EQ(e->ThreatBearings[0], 18000);
  EXPECT_EQ(saturated->ThreatCount, 16);
  EXPECT_EQ(saturated->ThreatBearings[14], 77);
  EXPECT_EQ(saturated->LastSpottedFrame, 1000);
}

// Here filter 1 accepts air units only and 2 refuses them. FindTargets reads the same numbers
// differently, with 1 for ground and 2 for air, so a filter value cannot be passed from one to the
// other.
TEST_F(TargetSearchTest, FilterOneMeansAirUnitsForTheDriver) {
  struct Case {
    std::uint8_t filter, air;
    bool seen;
  };
  const Case cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, false}, {1, 1, true}, {2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "filter " << int{c.filter} << " air " << int{c.air});
    om().Reset(&root());
    Unit* s = Searcher();
    s->TargetFilter = c.filter;
    Unit* e = Enemy(At(0, 0, -20000));
    e->AirFlag = c.air;
    EXPECT_EQ(Search(s).target, c.seen ? e : nullptr);
    EXPECT_EQ(e->LastSpottedFrame, c.seen ? 1000 : 0) << "only units that pass the filter are spotted";
  }
}

TEST_F(TargetSearchTest, CandidatesMustLieInsideTheMapButAreSpottedAnyway) {
  Unit* s = Searcher();
  // From here the enemy outside the map is 10000 ahead and the one inside is 20000 behind. The
  // outside one would win by distance, so only the map limit explains the result; the all-round
  // range of 30000 lets the searcher reach the one behind.
  s->Pose.z = -300000;
  s->SetSensorRanges(35000, 60, 30000);
  Unit* outside = Enemy(At(0, 0, -310000));  // beyond the 307200 of a world without ground
  Unit* inside = Enemy(At(0, 0, -280000));
  EXPECT_EQ(Search(s).target, inside);
  EXPECT_EQ(outside->LastSpottedFrame, 1000);
}

// When the pass finds nothing itself, it falls back on enemies that someone spotted lately. At
// frame 1000 a spot from 985 is 15 frames old and still counts; 984 is 16 and does not. A target
// found this way gets the full hold of 75 too.
TEST_F(TargetSearchTest, SpottedFallbackTakesEnemiesSeenInTheLast15Frames) {
  struct Case {
    std::int32_t spotted;
    bool found;
  };
  for (const Case& c : {Case{985, true}, Case{984, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.spotted);
    om().Reset(&root());
    Unit* s = Searcher();
    // At 90000 the enemy is far past the 35000 cone range, so only its spotted frame can make it a
    // target.
    Unit* e = Enemy(At(0, 0, -90000));  // behind and far: no search sees it
    e->LastSpottedFrame = c.spotted;
    const CubAiSituation sit = Search(s);
    EXPECT_EQ(sit.target, c.found ? e : nullptr);
    EXPECT_EQ(s->TargetHoldCountdown, c.found ? 75 : 0);
  }
}

TEST_F(TargetSearchTest, NoSearchWhileDesignatedDeadOrSearchOff) {
  struct Case {
    const char* name;
    std::uint8_t designation, search_off;
    std::uint32_t hit_points;
  };
  const Case cases[] = {
      {"designated", 5, 0, 100}, {"dead", 0, 0, 0}, {"search off", 0, 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Searcher();
    // Stands directly in the line of fire. Had the search run, it would fill a friend slot and
    // block the line at heading 0, so empty slots and a clear line both show that nothing was
    // searched.
    Unit* buddy = Add(new Unit, Kind::FriendlyUnit, At(0, 0, -10000));
    (void)buddy;
    Unit* e = Enemy(At(0, 0, -20000));
    s->DesignationCountdown = c.designation;
    s->SearchOff = c.search_off;
    s->HitPoints = c.hit_points;
    CubAiSituation sit = Search(s);
    EXPECT_EQ(e->LastSpottedFrame, 0);
    EXPECT_EQ(s->FriendSlots[0].object, nullptr);
    sit.aimHeading = 0;
    EXPECT_TRUE(s->IsLineClear(&sit));
  }
}

// ---- friend slots and the friendly-fire check ----

TEST_F(TargetSearchTest, FriendSlotsKeepTheNearestSix) {
  // There are six slots. The farthest friend, at 35000, sits in slot 1 rather than first or last,
  // so the test tells replacing the farthest from replacing an end slot. A newcomer at 12000 takes
  // over that very slot and the others are not shifted; at 40000 it is dropped.
  struct Case {
    const char* name;
    std::int32_t seventh;
    bool kept;
  };
  const Case cases[] = {
      {"nearer than the farthest replaces it", 12000, true},
      {"farther than all six is not kept", 40000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Searcher();
    std::vector<Unit*> six;
    for (std::int32_t d : {10000, 35000, 15000, 20000, 25000, 30000})
      six.push_back(Add(new Unit, Kind::FriendlyUnit, At(d, 0, 0)));
    // Called directly, without a pass, so the slots fill in exactly the order of the list above.
    for (Unit* f : six) s->RememberFriend(f);
    Unit* seventh = Add(new Unit, Kind::FriendlyUnit, At(0, 0, c.seventh));
    s->RememberFriend(seventh);
    EXPECT_EQ(s->FriendSlots[1].object, c.kept ? seventh : six[1]);
    EXPECT_EQ(s->FriendSlots[1].distance, static_cast<std::uint32_t>(c.kept ? c.seventh : 35000));
  }
}

// The limit includes 56000 itself. The refused friend uses up no slot, so the next one lands in
// slot 0, and straight ahead along -z is stored as yaw 0.
TEST_F(TargetSearchTest, FriendsBeyond56000AreNotRemembered) {
  Unit* s = Searcher();
  Unit* far = Add(new Unit, Kind::FriendlyUnit, At(0, 0, -56001));
  Unit* near = Add(new Unit, Kind::FriendlyUnit, At(0, 0, -56000));
  s->RememberFriend(far);
  EXPECT_EQ(s->FriendSlots[0].object, nullptr);
  s->RememberFriend(near);
  EXPECT_EQ(s->FriendSlots[0].object, near);
  EXPECT_EQ(s->FriendSlots[0].yaw, 0);
}

// The blocked cone narrows with the friend's distance. At 20000 a yaw difference of 25 degrees
// still blocks and 26 does not; at 40000 7 degrees blocks and 8 does not. Pitch has its own
// tighter limit, and both must be within bounds to block: at 40000, 5 degrees of pitch blocks and
// 6 does not. In the ending scene friends do not block at all.
TEST_F(TargetSearchTest, LineIsBlockedByAFriendInsideTheCone) {
  struct Case {
    const char* name;
    std::int32_t distance, yaw_off, pitch_off;
    std::int32_t scene;
    bool clear;
  };
  const Case cases[] = {
      {"near friend dead ahead", 20000, 0, 0, CubSceneState::Mission, false},
      {"near friend at 25 degrees", 20000, 2500, 0, CubSceneState::Mission, false},
      {"near friend at 26 degrees", 20000, 2600, 0, CubSceneState::Mission, true},
      {"near friend 11 degrees above", 20000, 0, 1100, CubSceneState::Mission, true},
      {"far friend at 7 degrees", 40000, 700, 500, CubSceneState::Mission, false},
      {"far friend at 8 degrees", 40000, 800, 0, CubSceneState::Mission, true},
      {"far friend 6 degrees above", 40000, 0, 600, CubSceneState::Mission, true},
      {"ending scene", 20000, 0, 0, CubSceneState::Ending, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* s = Searcher();
    // The slot is written by hand, with pitch 1000, yaw 3000 and the distance, so that the offsets
    // below are exact. A non-null object marks it as occupied; which unit it is does not matter
    // here.
    s->FriendSlots[0] = CubFriendSlot{s, 1000, 3000, static_cast<std::uint32_t>(c.distance)};
    root().Director.SceneState = c.scene;
    CubAiSituation sit;
    sit.aimHeading = 3000 + c.yaw_off;
    sit.aimPitch = 1000 - c.pitch_off;
    EXPECT_EQ(s->IsLineClear(&sit), c.clear);
    // The director belongs to the shared root, so the scene is set back after each row.
    root().Director.SceneState = CubSceneState::Title;
  }
}

// ---- ready-made searches ----

TEST_F(TargetSearchTest, FindTargetsTakesMainListOrderUpToTheCount) {
  // FindTargets takes an angle limit, a range, the output array, a filter and a count. It fills
  // the array in list order and stops at the count, so it does not look for the nearest.
  Unit* s = Searcher();
  s->HitPoints = 0;  // the searcher would find itself: there is no side test
  std::vector<Unit*> ahead;
  // The searcher's model faces -z: that is where it looks.
  for (int i = 0; i < 5; ++i) ahead.push_back(Enemy(At(0, 0, -10000 - 1000 * i)));
  // Prefilled with the searcher, so an entry the call leaves alone can be told from one it clears
  // to null.
  CubObjBase_CL* out[4] = {s, s, s, s};
  s->FindTargets(500, 50000, out, 0, 3);
  EXPECT_EQ(out[0], ahead[0]);
  EXPECT_EQ(out[1], ahead[1]);
  EXPECT_EQ(out[2], ahead[2]);
  EXPECT_EQ(out[3], s) << "only count entries are touched";
}

// The rows share a limit of 10 degrees and a range of 30000. Objects are registered as Append, not
// as enemies, and are still found, because only collision class, type, hit points, position and
// filter are tested. Filter 0 takes both ground and air.
TEST_F(TargetSearchTest, FindTargetsTests) {
  struct Case {
    const char* name;
    std::int32_t type;
    std::uint8_t collision, air, filter;
    std::uint32_t hit_points;
    CubPose at;
    bool found;
  };
  const Case cases[] = {
      {"unit ahead", 1, kCollisionUnit, 0, 0, 100, At(0, 0, -20000), true},
      {"unit behind", 1, kCollisionUnit, 0, 0, 100, At(0, 0, 20000), false},
      {"unit beyond range", 1, kCollisionUnit, 0, 0, 100, At(0, 0, -30001), false},
      {"dead unit", 1, kCollisionUnit, 0, 0, 0, At(0, 0, -20000), false},
      {"structure", 1, kCollisionStructure, 0, 0, 100, At(0, 0, -20000), false},
      {"flare with 0 hit points", kFlare, kCollisionNone, 0, 0, 0, At(0, 0, -20000), true},
      {"filter 1 takes ground", 1, kCollisionUnit, 0, 1, 100, At(0, 0, -20000), true},
      {"filter 1 refuses air", 1, kCollisionUnit, 1, 1, 100, At(0, 0, -20000), false},
      {"filter 2 takes air", 1, kCollisionUnit, 1, 2, 100, At(0, 0, -20000), true},
      {"filter 3 takes nothing", 1, kCollisionUnit, 0, 3, 100, At(0, 0, -20000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Searcher();
    s->HitPoints = 0;  // keeps the searcher itself out
    auto* q = Add(new Thing(c.type, c.collision), Kind::Append, c.at);
    q->AirFlag = c.air;
    q->HitPoints = c.hit_points;
    CubObjBase_CL* out[1] = {};
    s->FindTargets(1000, 30000, out, c.filter, 1);
    EXPECT_EQ(out[0], c.found ? q : nullptr);
  }
}

// The limits match directions cut to whole hundredths: 357.138 degrees becomes 35713, and 36000 -
// 35713 = 287, not 286. In the same way 12000 - 11656 = 344 and 12302 - 12000 = 302.
TEST_F(TargetSearchTest, FindTargetsAngleLimitIsInclusive) {
  // The direction to a unit at (x, z) is the heading that faces it: 180 +
  // atan(x / z) degrees for z > 0, 360 + atan(x / z) for x > 0 > z.
  // (1000, -20000): 360 - 2.862 = 357.138, 287 from heading 0. With the body
  // at 90 and the yaw joint 30 more the aim is 120: (-20000, 10000) lies at
  // 180 - 63.435 = 116.565, 344 short of it; (-20000, 13000) at 180 - 56.976
  // = 123.024, 302 past it.
  struct Case {
    const char* name;
    std::int32_t heading, joint;
    CubPose at;
    std::int32_t limit;
  } const cases[] = {
      {"heading 0", 0, 0, At(1000, 0, -20000), 287},
      {"turned aim, short of it", 9000, 3000, At(-20000, 0, 10000), 344},
      {"turned aim, past it", 9000, 3000, At(-20000, 0, 13000), 302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Add(new Unit, Kind::FriendlyUnit, At(0, 0, 0), c.heading);
    if (c.joint != 0) TurnAim(s, c.joint);
    s->HitPoints = 0;
    Unit* e = Enemy(c.at);
    CubObjBase_CL* out[1] = {};
    s->FindTargets(c.limit, 50000, out, 0, 1);
    EXPECT_EQ(out[0], e);
    // One hundredth less must lose the unit. The array still holds e from the first call, so this
    // also requires FindTargets to clear entries it does not fill.
    s->FindTargets(c.limit - 1, 50000, out, 0, 1);
    EXPECT_EQ(out[0], nullptr);
  }
}

// Unlike FindTargets, this search tests the side and takes only enemies spotted at most 15 frames
// ago, whoever spotted them. The ring's far edge is included, while 9999 falls short of its near
// edge.
TEST_F(TargetSearchTest, FindTargetsInRingTakesOnlyRecentlySpottedEnemies) {
  struct Case {
    const char* name;
    std::int32_t kind, spotted, z;
    bool found;
  };
  const Case cases[] = {
      {"spotted 15 frames ago", Kind::EnemyUnit, 985, -20000, true},
      {"spotted 16 frames ago", Kind::EnemyUnit, 984, -5000, false},
      {"friend", Kind::FriendlyUnit, 1000, -20000, false},
      {"nearer than the ring", Kind::EnemyUnit, 1000, -9999, false},
      {"at the ring's far edge", Kind::EnemyUnit, 1000, -30000, true},
      {"beyond the ring", Kind::EnemyUnit, 1000, -30001, false},
      {"behind", Kind::EnemyUnit, 1000, 20000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    Unit* s = Searcher();
    Unit* q = Add(new Unit, c.kind, At(0, 0, c.z));
    q->LastSpottedFrame = c.spotted;
    CubObjBase_CL* out[2] = {};
    // The third argument is the ring's width, not its far edge: 10000 + 20000 puts the edge at
    // 30000.
    s->FindTargetsInRing(1000, 10000, 20000, out, 0, 2);
    EXPECT_EQ(out[0], c.found ? q : nullptr);
  }
}

// Takes structures and flares but no units, so the unit at 40000 is passed over although it lies
// between the two hits. Results come out in the order the cells ahead are reached: with cells
// 25000 wide, z -30000 is in row -1 and -60000 in row -2. The structure at -120000 is in row -4,
// beyond a reach of 70000.
TEST_F(TargetSearchTest, FindTargetsInGridFindsStructuresAndFlaresAhead) {
  Unit* s = Searcher();
  auto* building = Add(new Thing(5, kCollisionStructure), Kind::StaticAlways, At(0, 0, -30000));
  auto* flare = Add(new Thing(kFlare, kCollisionNone), Kind::StaticAlways, At(0, 0, -60000));
  flare->HitPoints = 0;
  Add(new Thing(1, kCollisionUnit), Kind::StaticAlways, At(0, 0, -40000));
  Add(new Thing(5, kCollisionStructure), Kind::StaticAlways, At(0, 0, 30000));   // behind
  Add(new Thing(5, kCollisionStructure), Kind::StaticAlways, At(0, 0, -120000));  // too far
  // Left uninitialized on purpose of the check below: the call itself has to write the null after
  // the last hit.
  CubObjBase_CL* out[32];
  s->FindTargetsInGrid(70000, out);
  EXPECT_EQ(out[0], building);
  EXPECT_EQ(out[1], flare);
  EXPECT_EQ(out[2], nullptr);
}

// A searcher at the origin turned to `heading` faces (-sin h, -cos h) in x and
// z; the mirrored point has the other sign of x. At 90 degrees: ahead
// (-d, 0), mirrored (d, 0), behind it. At 30 degrees: ahead (-d/2, -0.866 d),
// mirrored (d/2, -0.866 d), 60 degrees off the aim.
struct AheadAndMirrored {
  std::int32_t heading;
  CubPose ahead, mirrored;
};

// Guards the sign of x in the facing. At heading 0 both signs give the same direction, so only a
// turned searcher can show a mix-up.
TEST_F(TargetSearchTest, FindTargetsInRingTakesTheEnemyAheadNotItsMirrorImage) {
  // 20000 out, inside the ring 10000..30000; limit 10 degrees.
  const AheadAndMirrored cases[] = {
      {9000, At(-20000, 0, 0), At(20000, 0, 0)},
      {3000, At(-10000, 0, -17320), At(10000, 0, -17320)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    om().Reset(&root());
    Unit* s = Add(new Unit, Kind::FriendlyUnit, At(0, 0, 0), c.heading);
    Unit* mirrored = Enemy(c.mirrored);  // first in the list: taken first if it passed
    Unit* ahead = Enemy(c.ahead);
    // Equal spotted frames and equal distances leave the angle as the only thing that separates
    // the two.
    mirrored->LastSpottedFrame = ahead->LastSpottedFrame = 1000;
    CubObjBase_CL* out[2] = {};
    s->FindTargetsInRing(1000, 10000, 20000, out, 0, 2);
    EXPECT_EQ(out[0], ahead);
    EXPECT_EQ(out[1], nullptr);
  }
}

TEST_F(TargetSearchTest, FindTargetsInGridProbesTheCellsAhead) {
  // 70000 out; probes every 10000 up to 70000 along the facing, in cells 25000
  // wide (column x / 25000, truncated). At 90 degrees the probes at 50000..70000
  // fall in column -2 with the structure; at 30 degrees those at 60000 and
  // 70000, (-30000, -51961) and (-35000, -60622), share its cell (-1, -2).
  // Probes walked the mirrored way (+x) never leave the columns x >= 0.
  const AheadAndMirrored cases[] = {
      {9000, At(-70000, 0, 0), At(70000, 0, 0)},
      {3000, At(-35000, 0, -60622), At(35000, 0, -60622)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    om().Reset(&root());
    Unit* s = Add(new Unit, Kind::FriendlyUnit, At(0, 0, 0), c.heading);
    // Registered before the one ahead, so it would come first if the search followed registration
    // order and accepted it.
    Add(new Thing(5, kCollisionStructure), Kind::StaticAlways, c.mirrored);  // never taken
    auto* ahead = Add(new Thing(5, kCollisionStructure), Kind::StaticAlways, c.ahead);
    CubObjBase_CL* out[32];
    s->FindTargetsInGrid(70000, out);
    EXPECT_EQ(out[0], ahead);
    EXPECT_EQ(out[1], nullptr);
  }
}

// Squad members are recognized by bit 0x20 of the flag word. The three others each fail one test:
// wrong flag, wrong side, or 80000 against a range of 70000. The expected unit stands behind the
// searcher, so direction plays no part, and the nearer units that fail do not take its place.
TEST_F(TargetSearchTest, FindSquadUnitsTakesFriendlySquadUnitsOnly) {
  Unit* s = Searcher();
  Unit* squad = Add(new Unit, Kind::FriendlyUnit, At(0, 0, 20000));
  squad->FlagWord = 0x20;
  Unit* other = Add(new Unit, Kind::FriendlyUnit, At(0, 0, 10000));
  other->FlagWord = 0x10;
  Unit* enemy = Enemy(At(0, 0, 5000));
  enemy->FlagWord = 0x20;
  Unit* far = Add(new Unit, Kind::FriendlyUnit, At(0, 0, 80000));
  far->FlagWord = 0x20;
  CubObjBase_CL* out[4];
  s->FindSquadUnits(70000, out, 4);
  EXPECT_EQ(out[0], squad);
  EXPECT_EQ(out[1], nullptr);
}

// ---- aim correction ----

TEST(BallisticElevationTest, RaisesThePitchByTheShellsDrop) {
  struct Case {
    std::uint32_t distance, speed, max_fall, step;
    std::int32_t drop;
  };
  // The drop is summed over whole frames of flight, with the fall speed starting at 0 and growing
  // by step. 35000 / 3500 = 10 frames give 0 + 10 + ... + 90 = 450. 140000 / 3500 = 40 frames give
  // 1900 for the first 20 and 20 * 200 = 4000 at the maximum speed, 5900 in all. 3000 / 3500 is 0
  // frames, so no drop.
  const Case cases[] = {
      {35000, 3500, 200, 10, 450},     // falls freely all the way
      {140000, 3500, 200, 10, 5900},   // reaches its maximum fall speed
      {3000, 3500, 200, 10, 0},        // no whole frame of flight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // The start at 35900 lies just below a full turn. The change must equal e up to full turns and
    // also stay under half a turn, so the result may not be wrapped: 36141 - 35900 = 241 would
    // pass, 141 - 35900 = -35759 would not.
    for (std::int32_t start : {0, 1000, 35900}) {
      std::int32_t pitch = start;
      CubGameObject_CL::AddBallisticElevation(&pitch, c.distance, c.speed, c.max_fall, c.step);
      const std::int32_t e =
          CubCommonCalc_CL::GetVectorAngle(-static_cast<std::int32_t>(c.distance), c.drop);
      EXPECT_EQ(CubCommonCalc_CL::NormalizeAngle(pitch - start), e);
      EXPECT_LT(std::abs(pitch - start), 18000) << "the short way round";
    }
  }
}

// Adds nothing to the fixture; it gives the aim tests a suite name of their own while keeping the
// searcher and the root.
class AimCorrectionTest : public TargetSearchTest {};

// Each weapon type has its own mix of elevation for the shell's drop, a fixed pitch offset and
// random scatter. The type 12345 stands for types without a rule of their own and is lowered by
// 150.
TEST_F(AimCorrectionTest, WeaponTypesAndTheirDrawsInOrder) {
  struct Case {
    std::int32_t type;
    std::int32_t elevation_speed, max_fall, step;  // 0: no elevation
    std::int32_t fixed;                            // pitch offset without draws
    int draws;                                     // 0, or pitch and heading ranges
    std::int32_t pitch_range, heading_range;
  };
  const Case cases[] = {
      {40000, 3500, 200, 10, 0, 0, 0, 0},  {40006, 3500, 200, 10, 0, 0, 0, 0},
      {40001, 4500, 250, 12, 0, 0, 0, 0},  {40002, 2300, 100, 5, 0, 2, 1000, 1200},
      {40009, 0, 0, 0, -50, 0, 0, 0},      {40022, 0, 0, 0, 0, 2, 400, 400},
      {12345, 0, 0, 0, -150, 0, 0, 0},
  };
  Unit* s = Searcher();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::int32_t distance = 60000;
    std::int32_t pitch = 2000;
    if (c.elevation_speed)
      CubGameObject_CL::AddBallisticElevation(&pitch, distance, c.elevation_speed, c.max_fall, c.step);
    std::int32_t heading = 5000;
    // The expected values come from the same generator and seed as the call under test. Pitch must
    // be drawn before heading: swapping the two would give each the other's number.
    SRand(77);
    if (c.draws) {
      pitch += GetRand(c.pitch_range) - c.pitch_range / 2;
      heading += GetRand(c.heading_range) - c.heading_range / 2;
    }
    // One further draw records where the generator stands. Comparing it after the call catches a
    // correction that draws too often or too seldom, which would shift every later random number.
    const int after = GetRand(1000000);
    pitch += c.fixed;

    SRand(77);
    CubAngles a{2000, 5000, 0};
    s->AimCorrection(0, c.type, &a, distance);
    EXPECT_EQ(a.pitch, pitch);
    EXPECT_EQ(a.heading, heading);
    EXPECT_EQ(GetRand(1000000), after) << "generator position";
  }
}

// Sway depends on the pitch left after the weapon's correction. It is full at 0 and below, absent
// from 1 to 27000, full again from 27001 to 33000, then fades to nothing at 35500: at 34000 it is
// (35500 - 34000) / 2500 = 60 percent, and at 35499 the 0.04 percent is cut to 0.
TEST_F(AimCorrectionTest, SwayActsOnRaisedAims) {
  struct Case {
    const char* name;
    std::int32_t pitch_after_correction;
    std::int32_t strength;  // c
  };
  const Case cases[] = {
      {"level: full", 0, 100},           {"one up: none", 1, 0},
      {"27000: none", 27000, 0},         {"27001: full", 27001, 100},
      {"33000: full", 33000, 100},       {"34000: fading", 34000, 60},
      {"35499: nearly gone", 35499, 0},  {"35500: none", 35500, 0},
      {"negative 5000: full", -5000, 100},
  };
  Unit* s = Searcher();
  // With the id at 0 the phase expected below is the age alone.
  s->ObjectId = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint32_t age : {0u, 5u}) {
      s->Age = age;
      // The default correction lowers by 150 first.
      CubAngles a{c.pitch_after_correction + 150, 1000, 0};
      s->AimCorrection(1, 12345, &a, 1000);
      const std::int32_t amp = 3 * c.strength;
      const float q = static_cast<float>(age);
      // The products are formed in double and then narrowed to float, and the heading is doubled
      // before it is cut to an integer. Another order of these steps could change the last digit,
      // and the comparison is exact.
      const std::int32_t dp =
          amp + static_cast<std::int32_t>(std::sin(static_cast<float>(12.0 * q) * kCubRadian) *
                                          static_cast<float>(amp));
      const std::int32_t dh = static_cast<std::int32_t>(
          std::cos(static_cast<float>(6.0 * q) * kCubRadian) * static_cast<float>(amp) * 2.0f);
      EXPECT_EQ(a.pitch, c.pitch_after_correction + dp);
      EXPECT_EQ(a.heading, 1000 + dh);
    }
  }
  // Repeats the level case with plain numbers, independent of the formula above: 150 - 150 = 0
  // gives the full strength, and at age 0 the sine is 0 and the cosine 1, so pitch becomes 300 and
  // heading 2 * 300 = 600.
  s->Age = 0;
  CubAngles level{150, 0, 0};
  s->AimCorrection(1, 12345, &level, 1000);
  EXPECT_EQ(level.pitch, 300);
  EXPECT_EQ(level.heading, 600);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
