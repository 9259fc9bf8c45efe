/*
 * Checks the base object: wrapping of angles and positions, the scenario pass, damage, projection,
 * the model transform, the bounding box and the objects it makes. Most tests set up a TinyObject
 * with Place, which initialises it without registering it, then call a method and read public
 * fields. The camera, frame counter and director belong to the shared root, so a test sets those
 * it depends on before the call. Code that handles many points at once is compared with the same
 * code given one point. SpawnTest adds a creation observer and its own type entries, so that it
 * can see what was made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scenario_command.h"
#include "Control/Sound/cub_sound_manager.h"
#include "Control/Textures/cub_texture_recipes.h"
#include "Control/cub_type_table.h"
#include "Object/cub_geometry.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A model of a few points whose local coordinates are rebuilt on every transform.
class TinyObject : public CubObjBase_CL {
 public:
  // ModelPoints points into points_, so that vector must not be resized and the object must stay
  // where it was built. Without points the pointer is null and the count is 0, which the bounding
  // box test relies on.
  explicit TinyObject(std::vector<CubModelPoint> local = {}) : local_(std::move(local)) {
    points_ = local_;
    ModelPoints = points_.empty() ? nullptr : points_.data();
    ModelPointCount = static_cast<std::uint32_t>(points_.size());
  }
  // The transform overwrites points_ in place, so the untouched coordinates are kept in local_ and
  // copied back each time; otherwise a second transform would turn an already turned model. Only
  // x, y and z are restored, and the projected fields keep their values.
  void BuildModel(std::uint8_t) override {
    for (std::size_t i = 0; i < local_.size(); ++i) {
      points_[i].x = local_[i].x;
      points_[i].y = local_[i].y;
      points_[i].z = local_[i].z;
    }
  }
  std::int32_t GetTypeId() override { return type_id; }
  void OnDestroyed(CubObjBase_CL* attacker) override {
    ++destroyed;
    last_attacker = attacker;
  }
  // Commands of code 1 hold the frame, as GOTO does; every call is recorded.
  bool ExecuteScenarioCommand(CubScenarioCommand* command) override {
    // The tag in params[0] tells commands apart, and the age shows on which frame each one ran.
    executed.push_back({Age, command->params[0]});
    return command->code != 1;
  }

  struct Run {
    std::uint32_t age;
    std::int32_t tag;
    bool operator==(const Run&) const = default;
  };
  std::int32_t type_id = 0;
  int destroyed = 0;
  CubObjBase_CL* last_attacker = nullptr;
  std::vector<Run> executed;
  std::vector<CubModelPoint> local_;
  std::vector<CubModelPoint> points_;
};

CubModelPoint Pt(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubModelPoint p;
  p.x = x, p.y = y, p.z = z;
  return p;
}

class ObjBaseTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LookFrom(At(0, 0, 0), CubAngles{});
  }
  void LookFrom(const CubPose& eye, const CubAngles& angles) { root().Camera.SetPose(eye, angles); }
  // An initialised object at the position, not registered anywhere.
  void Place(CubObjBase_CL* o, const CubPose& at, CubAngles angles = {}) {
    o->Init(&root(), at, angles);
  }
};

// ---- angles ----

TEST_F(ObjBaseTest, SetAnglesWrapsEachAngle) {
  // The results match a remainder by 36000 followed by adding a full turn when the input is
  // negative. So -1 becomes 35999, while -36000 leaves remainder 0 and is stored as 36000, not as
  // 0. Code that compares stored angles has to expect both forms of a whole turn.
  struct Case {
    std::int32_t in, stored;
  } cases[] = {{-36000, 36000}, {36000, 0}, {-1, 35999}, {35999, 35999},
               {72001, 1},      {-72000, 36000}, {-36001, 35999}, {0, 0}};
  TinyObject o;
  Place(&o, At(0, 0, 0));
  for (const Case& c : cases) {
    // Cleared each time, so that the check below proves SetAngles itself marks the model for
    // rebuilding.
    o.ModelDirty = 0;
    o.SetAngles({c.in, c.in, c.in});
    const CubAngles a = o.GetAngles();
    EXPECT_EQ(a.pitch, c.stored) << c.in;
    EXPECT_EQ(a.heading, c.stored) << c.in;
    EXPECT_EQ(a.roll, c.stored) << c.in;
    EXPECT_EQ(o.ModelDirty, 1);
  }
}

TEST_F(ObjBaseTest, AddAnglesAndWorldAnglesWrap) {
  TinyObject o;
  Place(&o, At(0, 0, 0), {35900, 100, 0});
  // The sums are 36100, -200 and -36000, which wrap to 100, 35800 and 36000.
  o.AddAngles({200, -300, -36000});
  EXPECT_EQ(o.GetAngles().pitch, 100);
  EXPECT_EQ(o.GetAngles().heading, 35800);
  EXPECT_EQ(o.GetAngles().roll, 36000);  // an exact negative turn stays 36000

  // World angles are the object's own plus its joint's, wrapped again: 100 + 35950 gives 50, and
  // the stored roll of 36000 comes out as 0.
  o.SetJointAngles({35950, 300, 0});
  const CubAngles w = o.GetWorldAngles();
  EXPECT_EQ(w.pitch, 50);
  EXPECT_EQ(w.heading, 100);
  EXPECT_EQ(w.roll, 0);
}

// Script values reach positions, offsets and angles with any 32-bit value: they
// wrap as the machine word does.
TEST_F(ObjBaseTest, ExtremeMovesOffsetsAndTurnsWrap) {
  TinyObject o({Pt(INT32_MAX, 0, 0)});
  Place(&o, At(INT32_MAX, INT32_MIN, 0), {35999, 0, 100});
  o.MoveBy(At(1, -1, INT32_MIN));
  EXPECT_EQ(o.GetPose().x, INT32_MIN);
  EXPECT_EQ(o.GetPose().y, INT32_MAX);
  EXPECT_EQ(o.GetPose().z, INT32_MIN);

  o.SetModelOffset(At(INT32_MAX, INT32_MIN, 0));
  o.AddModelOffset(At(1, -1, 0));
  EXPECT_EQ(o.ModelOffset.x, INT32_MIN);
  EXPECT_EQ(o.ModelOffset.y, INT32_MAX);

  // The addition wraps at 32 bits before the angle does. For pitch, 35999 + INT32_MAX wraps to
  // -2147447650, whose remainder is -11650, and a full turn more gives 24350. Heading has no wrap
  // at 32 bits and is just INT32_MAX % 36000, or 11647.
  o.AddAngles({INT32_MAX, INT32_MAX, INT32_MIN});
  EXPECT_EQ(o.GetAngles().pitch, 24350);
  EXPECT_EQ(o.GetAngles().heading, 11647);
  EXPECT_EQ(o.GetAngles().roll, 24452);
  // The joint angle is kept unwrapped: 24350 + INT32_MAX wraps at 32 bits and ends at 12701. Had
  // it been reduced to 11647 first, the sum would be 35997.
  o.SetJointAngles({INT32_MAX, 0, 0});
  EXPECT_EQ(o.GetWorldAngles().pitch, 12701);

  o.SetPosition(At(1, 0, 0));
  EXPECT_EQ(o.GetPointWorld(0).x, INT32_MIN);
  o.StartOfFramePose = At(INT32_MIN, 0, 0);
  o.SetPosition(At(INT32_MAX, 0, 0));
  // The start of the frame minus the present position: INT32_MIN - INT32_MAX is 1 in 32 bits. The
  // other way round the answer would be -1, so the vector points back to where the object was.
  EXPECT_EQ(o.GetFrameDisplacement().x, 1);
  // With no turn the offset is added as it is, so INT32_MAX + 1 wraps to INT32_MIN.
  o.SetAngles({0, 0, 0});
  o.SetModelOffset(At(1, 0, 0));
  EXPECT_EQ(o.GetOffsetPointWorld().x, INT32_MIN);
}

TEST_F(ObjBaseTest, TheFarPreviousPoseProjectsWhereAnObjectThereWould) {
  root().FrameCounter = 31;  // not a catching-up frame
  TinyObject o;
  Place(&o, At(INT32_MAX, 0, 1000));
  // The two x values differ by more than 32 bits can hold. Even so, the previous pose must land
  // exactly where an object placed there would, whatever the distance between the two.
  o.PreviousPose = At(INT32_MIN, 0, 2000);
  o.ProjectModel();
  TinyObject there;
  Place(&there, At(INT32_MIN, 0, 2000));
  there.ProjectModel();
  EXPECT_EQ(o.PreviousPose.screenX, there.GetPose().screenX);
  EXPECT_EQ(o.PreviousPose.screenY, there.GetPose().screenY);
  EXPECT_EQ(o.PreviousPose.depth, there.GetPose().depth);
  EXPECT_EQ(o.PreviousPose.distance, there.GetPose().distance);
}

TEST_F(ObjBaseTest, AHugeScaleSaturatesTheModelPoints) {
  TinyObject o({Pt(1000, -1000, 0)});
  Place(&o, At(0, 0, 0));
  // The scale is about 21.5 million, so 1000 grows to about 2.1e10, well past 32 bits, and must
  // stop at the limit of its sign instead of wrapping.
  o.SetScale(INT32_MAX / 100.0);  // SCAL with the largest percentage
  o.TransformModel(0);
  EXPECT_EQ(o.ModelPoints[0].x, INT32_MAX);
  EXPECT_EQ(o.ModelPoints[0].y, INT32_MIN);
  o.SetMirrorX(1);
  o.TransformModel(0);
  EXPECT_EQ(o.ModelPoints[0].x, INT32_MIN);  // -INT32_MAX rounds to -2^31 in single precision
}

// ---- initialisation and visibility ----

TEST_F(ObjBaseTest, FreshObjectIsInvisibleAndUnprojectedUntilShownAndUpdated) {
  root().Director.SkillLevel = 7;
  TinyObject o({Pt(0, 0, 0)});
  Place(&o, At(10, 20, 3000), {-1, 0, 0});
  const CubPose p = o.GetPose();
  EXPECT_FALSE(o.IsVisible());
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.z, 3000);
  for (std::int32_t v : {p.screenX, p.screenY, p.depth, p.distance}) EXPECT_EQ(v, kCubUnprojected);
  for (std::int32_t v : {o.SpawnPose.screenX, o.SpawnPose.screenY, o.SpawnPose.depth,
                         o.SpawnPose.distance})
    EXPECT_EQ(v, kCubUnprojected);
  EXPECT_EQ(o.GetAngles().pitch, 35999);
  EXPECT_EQ(o.GetSkillLevel(), 7);
  // Together these make objects start to fade at 61000 - 6000, or 55000. The detail distance is 0
  // here because only a 3D object's Init3d raises it.
  EXPECT_EQ(o.DrawDistance, 61000);
  EXPECT_EQ(o.FadeBand, 6000);
  EXPECT_EQ(o.DetailDistance, 0);
  EXPECT_FALSE(o.IsInputEnabled());
  // The first and last entries stand for the whole list: -1 means no point.
  EXPECT_EQ(o.LodPoints[0], -1);
  EXPECT_EQ(o.LodPoints[CubObjBase_CL::kLodPoints - 1], -1);

  o.Update();
  EXPECT_FALSE(o.IsVisible());  // the factory shows it, an update does not
  EXPECT_EQ(o.GetPose().depth, 3000);
  EXPECT_NE(o.GetPose().screenX, kCubUnprojected);

  o.Show();
  o.Update();
  EXPECT_TRUE(o.IsVisible());
}

TEST_F(ObjBaseTest, HideForOneFrameLastsUntilTheAgeMovesOn) {
  TinyObject o;
  Place(&o, At(0, 0, 1000));
  o.Show();
  o.Update();
  // The first Update left the age at 1, and the hiding is tied to that age. The next Update still
  // runs at age 1 and only then moves on to 2, so it takes a second one to see that the age has
  // changed.
  o.HideForOneFrame();
  EXPECT_FALSE(o.IsVisible());
  o.Update();  // still the age at which it was hidden
  EXPECT_FALSE(o.IsVisible());
  o.Update();
  EXPECT_TRUE(o.IsVisible());
}

TEST_F(ObjBaseTest, HiddenObjectStaysHiddenWhileAGotoHoldsTheAge) {
  TinyObject o;
  Place(&o, At(0, 0, 1000));
  o.Show();
  // Not deleted here: the object takes the list over and lets go of it once it is spent.
  auto* hold = new CubScenarioCommand;
  hold->target = 7;
  hold->code = 1;
  // Each of three updates uses up one loop and is held, so the age stays at 0, the age at which
  // the object was hidden. The fourth finds no loop left and lets the age reach 1.
  hold->loopCount = hold->loopsLeft = 3;
  o.SetScenario(hold, 0);
  o.HideForOneFrame();  // at age 0
  for (int i = 0; i < 3; ++i) {
    o.Update();
    EXPECT_EQ(o.Age, 0u);
    EXPECT_FALSE(o.IsVisible());
  }
  o.Update();  // the hold has run out: the age advances, then the next frame shows it
  EXPECT_EQ(o.Age, 1u);
  o.Update();
  EXPECT_TRUE(o.IsVisible());
}

TEST_F(ObjBaseTest, RootParentIsTheTopOfTheChainOrNull) {
  TinyObject a, b, c;
  // Without a parent the answer is null and not the object itself, so callers have to check for it
  // before asking anything of the root.
  EXPECT_EQ(a.GetRootParent(), nullptr);
  b.SetParent(&a);
  c.SetParent(&b);
  EXPECT_EQ(b.GetRootParent(), &a);
  EXPECT_EQ(c.GetRootParent(), &a);
}

// ---- scenario pass ----

CubScenarioCommand* Command(std::uint32_t start, std::uint32_t loops, std::int32_t tag,
                            std::int32_t code = 0) {
  // Both loop fields start out equal. A command with 0 loops runs once at its start frame, and one
  // with n loops runs on n frames in a row.
  auto* c = new CubScenarioCommand;
  c->target = 7;
  c->code = code;
  c->startFrame = start;
  c->loopCount = c->loopsLeft = loops;
  c->params[0] = tag;
  return c;
}

TEST_F(ObjBaseTest, ScenarioPassRunsCommandsAtTheirAgesAndFreesTheSpentList) {
  TinyObject o;
  Place(&o, At(0, 0, 1000));
  // Commands a and b share start frame 1 and run in list order. Then b goes on alone at ages 2 and
  // 3, nothing happens at 4, and c runs at 5.
  CubScenarioCommand* a = Command(1, 0, 1);
  CubScenarioCommand* b = Command(1, 3, 2);
  CubScenarioCommand* c = Command(5, 0, 3);
  CubScenarioCommand* never = Command(UINT32_MAX, 0, 4);
  a->next = b;
  b->next = c;
  c->next = never;
  o.SetScenario(a, 9);
  EXPECT_EQ(o.ScenarioParameter, 9);
  // Eight updates run at ages 0 to 7, past the last start frame that can be reached.
  for (int i = 0; i < 8; ++i) o.Update();
  using Run = TinyObject::Run;
  EXPECT_EQ(o.executed, (std::vector<Run>{{1, 1}, {1, 2}, {2, 2}, {3, 2}, {5, 3}}));
  // A start frame of -1 never comes, and holds the list.
  EXPECT_NE(o.ScenarioList, nullptr);

  o.executed.clear();
  // The age was 8 by now, yet the command runs at 0 and 1: a new scenario starts the age over and
  // replaces whatever was still held.
  o.SetScenario(Command(0, 2, 5), 0);
  for (int i = 0; i < 3; ++i) o.Update();
  EXPECT_EQ(o.executed, (std::vector<Run>{{0, 5}, {1, 5}}));
  EXPECT_EQ(o.ScenarioList, nullptr);
}

TEST_F(ObjBaseTest, FalseConditionalBlockRunsOnlyEdifAndCancelsLoops) {
  TinyObject o;
  Place(&o, At(0, 0, 1000));
  CubScenarioCommand* looped = Command(0, 5, 1);
  // In a false block every command is passed over except the one with this code, so the pass can
  // still find the end of the block.
  CubScenarioCommand* edif = Command(0, 0, 2, 0x480000);
  looped->next = edif;
  o.SetScenario(looped, 0);
  o.ConditionalDepth = 1;  // an open block whose flag is 0
  o.Update();
  EXPECT_EQ(o.executed, (std::vector<TinyObject::Run>{{0, 2}}));
  // The five loops are dropped as the command is skipped, so it does not start running late once
  // the block has closed.
  EXPECT_EQ(looped->loopsLeft, 0u);
}

// ---- damage ----

enum class Shot { kNone, kPlayer, kOther };

TEST_F(ObjBaseTest, EnemiesIgnoreDamageEarlyInASceneUnlessThePlayerShot) {
  auto* player = new CubPlayer_CL;
  player->Init(&root(), At(0, 0, 0), {});
  // Set after Init, to the number that the bullets below carry as their owner.
  player->ObjectId = 42;
  root().ObjectManager.Register(player, 1);

  struct Case {
    // A target of side 1 ignores damage up to scene frame 104 and takes it from 105 on. The
    // player's shots are let through earlier only from logic version 105: at frame 10 they count
    // with 105 and not with 104. Side 0 takes damage even at frame 0.
    std::int32_t version, frames;
    Shot shot;
    std::uint8_t side;
    bool damaged;
  } cases[] = {
      {105, 10, Shot::kPlayer, 1, true},  {104, 10, Shot::kPlayer, 1, false},
      {105, 10, Shot::kOther, 1, false},  {104, 10, Shot::kOther, 1, false},
      {105, 10, Shot::kNone, 1, false},   {105, 104, Shot::kOther, 1, false},
      {104, 105, Shot::kOther, 1, true},  {105, 105, Shot::kNone, 1, true},
      {104, 0, Shot::kNone, 0, true},
  };
  for (const Case& c : cases) {
    root().LogicVersion = c.version;
    root().Director.SceneFrameCount = c.frames;
    TinyObject target, bullet;
    Place(&target, At(0, 0, 0));
    target.Side = c.side;
    target.SetHitPoints(100);
    // The shot is credited through the attacker's OwnerId and not the attacker itself, so a bullet
    // with owner 42 counts as the player's. An attacker may also be null, which counts as nobody's
    // shot.
    bullet.OwnerId = c.shot == Shot::kPlayer ? 42 : 7;
    target.TakeDamage(30, c.shot == Shot::kNone ? nullptr : &bullet);
    EXPECT_EQ(target.GetHitPoints(), c.damaged ? 70u : 100u)
        << "version " << c.version << " frames " << c.frames << " side " << int(c.side);
  }

  // The player itself counts whatever its side.
  root().LogicVersion = 104;
  root().Director.SceneFrameCount = 0;
  player->Side = 1;
  player->SetHitPoints(50);
  player->TakeDamage(20, nullptr);
  EXPECT_EQ(player->GetHitPoints(), 30u);
}

TEST_F(ObjBaseTest, DamageBeyondHitPointsDestroysOnce) {
  TinyObject o, shooter;
  Place(&o, At(0, 0, 0));
  o.SetHitPoints(10);
  // Read as signed this would be -16. Compared as unsigned it exceeds the 10 points left, so they
  // drop to 0 and not to the wrapped difference.
  o.TakeDamage(0xFFFFFFF0u, &shooter);  // larger as unsigned
  EXPECT_EQ(o.GetHitPoints(), 0u);
  EXPECT_EQ(o.destroyed, 1);
  EXPECT_EQ(o.last_attacker, &shooter);
  // With no points left there is nothing more to destroy, so OnDestroyed is not called a second
  // time.
  o.TakeDamage(5, &shooter);
  EXPECT_EQ(o.destroyed, 1);

  o.SetHitPoints(0);  // storing never destroys
  EXPECT_EQ(o.destroyed, 1);
  // New points make the object destructible again, and damage equal to the points is enough: 10
  // less 10 destroys it.
  o.SetHitPoints(10);
  o.TakeDamage(10, nullptr);
  EXPECT_EQ(o.destroyed, 2);
  EXPECT_EQ(o.last_attacker, nullptr);
}

TEST_F(ObjBaseTest, InvulnerabilityCountsDownInUpdate) {
  TinyObject o;
  Place(&o, At(0, 0, 0));
  o.SetHitPoints(10);
  // Each Update takes one off. The hits at 2 and at 1 are ignored, and the one at 0 lands.
  o.InvulnerableCountdown = 2;
  o.TakeDamage(5, nullptr);
  EXPECT_EQ(o.GetHitPoints(), 10u);
  o.Update();
  o.TakeDamage(5, nullptr);
  EXPECT_EQ(o.GetHitPoints(), 10u);
  o.Update();
  o.TakeDamage(5, nullptr);
  EXPECT_EQ(o.GetHitPoints(), 5u);
}

// ---- projection ----

struct Projected {
  std::int32_t sx, sy, depth, distance;
};

Projected ProjectAt(CubObjBase_CL& o, const CubPose& offset) {
  // ProjectToScreen writes its results into the pose it is given, so a copy is used. The
  // coordinates are an offset from the object's own position, which is the world position here
  // only because most callers place the object at the origin.
  CubPose r = offset;
  o.ProjectToScreen(&r);
  return {r.screenX, r.screenY, r.depth, r.distance};
}

TEST_F(ObjBaseTest, ProjectsPointsOntoTheScreen) {
  // For x 100 at depth 1000 the divisor is 1000 + 600, so 100 x 300 / 1600 x 1.95 is 36.56, cut to
  // 36, and the screen x is 356. At depth -100 the divisor is 500 and the same x gives 117, or
  // 437. At 40000 ahead the sink of 100 is less than two pixels, which gives y 241.
  struct Case {
    const char* what;
    CubPose point;
    Projected expected;
  } cases[] = {
      {"at the camera", At(0, 0, 0), {320, 240, 0, 0}},
      {"ahead and right", At(100, 0, 1000), {356, 240, 1000, 1004}},
      // Behind the camera the divisor is 500: still a finite position.
      {"behind", At(100, 50, -100), {437, 298, -100, 149}},
      // 40000 ahead sinks 100 units; 500000 ahead sinks the most, 10000.
      {"40000 ahead", At(0, 0, 40000), {320, 241, 40000, 40000}},
      {"500000 ahead", At(0, 0, 500000), {320, 251, 500000, 500000}},
  };
  TinyObject o;
  Place(&o, At(0, 0, 0));
  for (const Case& c : cases) {
    const Projected p = ProjectAt(o, c.point);
    EXPECT_EQ(p.sx, c.expected.sx) << c.what;
    EXPECT_EQ(p.sy, c.expected.sy) << c.what;
    EXPECT_EQ(p.depth, c.expected.depth) << c.what;
    EXPECT_EQ(p.distance, c.expected.distance) << c.what;
  }
}

TEST_F(ObjBaseTest, FarPointsDropBeforeTheTurn) {
  // Looking straight up, a drop shows as lost depth.
  LookFrom(At(0, 0, 0), {9000, 0, 0});
  TinyObject o;
  Place(&o, At(0, 0, 0));
  // Up is negative y, and the drop adds to y before the camera's turn, so 40000 straight up
  // becomes 39900 of depth. A drop applied after the turn would move the point on the screen and
  // leave the depth alone. At 1000 the drop is 10 x 10 / 1600, which truncates to nothing.
  EXPECT_EQ(ProjectAt(o, At(0, -40000, 0)).depth, 40000 - 100);
  EXPECT_EQ(ProjectAt(o, At(0, -500000, 0)).depth, 500000 - 10000);
  EXPECT_EQ(ProjectAt(o, At(0, -1000, 0)).depth, 1000);
}

TEST_F(ObjBaseTest, ZoomScalesScreenOffsets) {
  TinyObject o;
  Place(&o, At(0, 0, 0));
  const CubPose points[] = {At(100, 0, 1000), At(-250, 130, 2000), At(40, -70, 300)};
  for (const CubPose& pt : points) {
    root().Camera.SetZoom(1.0);
    const Projected one = ProjectAt(o, pt);
    root().Camera.SetZoom(2.0);
    const Projected two = ProjectAt(o, pt);
    // Both positions are truncated to whole pixels, so twice the first may be one less than the
    // second. Depth must not change with the zoom at all.
    EXPECT_NEAR(two.sx - 320, 2 * (one.sx - 320), 1);
    EXPECT_NEAR(two.sy - 240, 2 * (one.sy - 240), 1);
    EXPECT_EQ(two.depth, one.depth);
  }
}

// The projection keeps its own sines and cosines; they must give exactly the
// turn of RotateVector.
TEST_F(ObjBaseTest, ProjectionMatchesTheObjectRotation) {
  const CubAngles views[] = {{1234, 5678, 910}, {35000, 18000, 27000}, {-4500, 40000, 100}};
  const CubPose eye = At(-321, 456, -789);
  TinyObject o({Pt(12, -34, 5600), Pt(-700, 80, -900), Pt(30000, 200, 41000)});
  Place(&o, At(1000, -200, 3000));
  for (const CubAngles& view : views) {
    LookFrom(eye, view);
    CubAngles turn;
    CubPose stored_eye;
    // Some of these angles lie outside one turn. Reading the pose back gives both calculations
    // exactly what the camera stored.
    root().Camera.GetPose(&stored_eye, &turn);
    o.ProjectPoints(stored_eye, turn, 1.0, o.ModelPoints, o.ModelPointCount);
    for (std::uint32_t i = 0; i < o.ModelPointCount; ++i) {
      const CubModelPoint& m = o.ModelPoints[i];
      // The object's position plus the point, as seen from the eye.
      CubPose d = At(1000 + m.x - eye.x, -200 + m.y - eye.y, 3000 + m.z - eye.z);
      const std::int32_t dist = CubObjBase_CL::Distance3D(d, At(0, 0, 0));
      // The drop grows with the square of the distance in hundreds and stops at 4000 of them: 4000
      // x 4000 / 1600 is the largest drop, 10000. It is added before the turn, while the distance
      // itself is taken without it.
      std::int32_t h = std::min(dist / 100, 4000);
      d.y += static_cast<std::int32_t>(static_cast<double>(h) * h / 1600.0);
      CubAngles a = turn;
      CubObjBase_CL::RotateVector(&d, &a);
      // The floor of 300 takes over for depths below -300, so the divisor never reaches zero or
      // changes sign for points behind the camera.
      double m_div = std::max(d.z + 600.0, 300.0);
      EXPECT_EQ(m.depth, d.z) << i;
      EXPECT_EQ(m.distance, dist) << i;
      // The cast truncates towards zero before the screen centre is added, so points on both sides
      // are pulled towards the centre. Adding 320 first would round the left side the other way.
      EXPECT_EQ(m.screenX, static_cast<std::int32_t>(d.x * 300 / m_div * 1.95) + 320) << i;
      EXPECT_EQ(m.screenY, static_cast<std::int32_t>(d.y * 300 / m_div * 1.95) + 240) << i;

      const Projected single = ProjectAt(o, At(m.x, m.y, m.z));
      EXPECT_EQ(single.sx, m.screenX);
      EXPECT_EQ(single.sy, m.screenY);
    }
  }
}

// Points near and far (past the sink's cap and the 40000 ratio form), on both
// sides, and anywhere in the range (wrapping, saturating values).
std::vector<CubModelPoint> VariedPoints() {
  // A fixed seed gives the same points on every run. It must not be 0, because shifts and
  // exclusive ors would then yield 0 forever.
  std::uint32_t state = 0x2545F491u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  const std::int32_t reaches[] = {0, 50, 3000, 45000, 2000000, INT32_MAX};
  // 203 is 25 groups of eight and 3 over, so the points left after the last full group are covered
  // too.
  std::vector<CubModelPoint> points(203);
  for (size_t i = 0; i < points.size(); ++i) {
    const std::int32_t reach = reaches[i % 6];
    auto coordinate = [&] {
      // The full range takes the raw word, because the subtraction below could overflow for this
      // reach.
      if (reach == INT32_MAX) return static_cast<std::int32_t>(next());
      // For reach 50 the remainder runs from 0 to 100, which gives coordinates from -50 to 50.
      return reach == 0 ? 0 : static_cast<std::int32_t>(next() % (2u * reach + 1)) - reach;
    };
    points[i].x = coordinate();
    points[i].y = coordinate();
    points[i].z = coordinate();
  }
  // Point 7 is the last of the first eight and point 8 the first of the next, and their other
  // coordinates stay small. A limit value must not spill over into its neighbours.
  points[7].x = INT32_MIN;
  points[8].y = INT32_MAX;
  return points;
}

// Many points are placed eight at a time where the processor allows: each must
// land where it would alone.
TEST_F(ObjBaseTest, PointsPlacedTogetherMatchOneAtATime) {
  const std::vector<CubModelPoint> points = VariedPoints();
  // At 3000 a coordinate near 2000000 grows past 32 bits and has to saturate, while 0.37 leaves
  // fractions to round.
  for (double scale : {1.0, 0.37, 3000.0}) {
    for (int mirror : {0, 1}) {
      auto place = [&](TinyObject& o) {
        Place(&o, At(50, 60, 70), {1234, 5678, 910});
        o.SetScale(scale);
        o.SetMirrorX(mirror);
        // The z offset pushes every positive z past 32 bits, so the sum must behave the same in a
        // group as alone.
        o.SetModelOffset(At(-7, 100000, INT32_MAX));
        o.TransformModel(0);
      };
      TinyObject together(points);
      place(together);
      for (size_t i = 0; i < points.size(); ++i) {
        // One point cannot fill a group of eight, so this object gives the reference result.
        TinyObject alone({points[i]});
        place(alone);
        EXPECT_EQ(together.ModelPoints[i].x, alone.ModelPoints[0].x) << i;
        EXPECT_EQ(together.ModelPoints[i].y, alone.ModelPoints[0].y) << i;
        EXPECT_EQ(together.ModelPoints[i].z, alone.ModelPoints[0].z) << i;
      }
    }
  }
}

// Many points are projected eight at a time where the processor allows: every
// field must be the one-point projection's, out-of-range values included.
TEST_F(ObjBaseTest, PointsProjectedTogetherMatchOneAtATime) {
  const std::vector<CubModelPoint> points = VariedPoints();
  TinyObject o;
  Place(&o, At(1000, -200, 3000));
  const CubAngles views[] = {{0, 0, 0}, {1234, 5678, 910}, {35000, 18000, 27000}};
  for (const CubAngles& view : views) {
    for (double zoom : {1.0, 3.5}) {
      // ProjectPoints writes its results into the points it is given, so each way of calling it
      // gets its own copy.
      std::vector<CubModelPoint> together = points, alone = points;
      o.ProjectPoints(At(-321, 456, -789), view, zoom, together.data(),
                      static_cast<std::uint32_t>(together.size()));
      for (CubModelPoint& p : alone) o.ProjectPoints(At(-321, 456, -789), view, zoom, &p, 1);
      for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(together[i].screenX, alone[i].screenX) << i;
        EXPECT_EQ(together[i].screenY, alone[i].screenY) << i;
        EXPECT_EQ(together[i].depth, alone[i].depth) << i;
        EXPECT_EQ(together[i].distance, alone[i].distance) << i;
      }
    }
  }
}

TEST_F(ObjBaseTest, BaseVisibilityWindow) {
  // The window is the 640 by 480 screen widened by 300 on every side, so x runs from -300 to 940
  // and y from -300 to 780, both ends included. Depth must be at least 50, and distance at most
  // the draw distance of 61000.
  struct Case {
    std::int32_t sx, sy, depth, distance;
    bool visible;
  } cases[] = {
      {320, 240, 50, 1000, true},       {320, 240, 49, 1000, false},
      {-300, -300, 50, 61000, true},    {940, 780, 50, 61000, true},
      {-301, 240, 50, 1000, false},     {941, 240, 50, 1000, false},
      {320, -301, 50, 1000, false},     {320, 781, 50, 1000, false},
      {320, 240, 50, 61001, false},     {320, 240, 50, -1, false},  // unsigned: far beyond
  };
  TinyObject o;
  Place(&o, At(0, 0, 0));
  for (const Case& c : cases) {
    CubPose p;
    p.screenX = c.sx, p.screenY = c.sy, p.depth = c.depth, p.distance = c.distance;
    CubModelPoint m;
    m.screenX = c.sx, m.screenY = c.sy, m.depth = c.depth, m.distance = c.distance;
    // Set back for each case, since the end of the loop leaves it at 1, which lets every point
    // through.
    o.AlwaysVisible = 0;
    EXPECT_EQ(o.IsPointVisible(p), c.visible) << c.sx << " " << c.sy << " " << c.depth << " " << c.distance;
    EXPECT_EQ(o.IsPointVisible(m), c.visible);
    o.AlwaysVisible = 1;
    EXPECT_TRUE(o.IsPointVisible(p));
  }
}

TEST_F(ObjBaseTest, PreviousPoseCatchesUpEveryFifteenthFrame) {
  TinyObject o;
  Place(&o, At(0, 0, 1000));
  // 31 is not a multiple of 15, so the previous pose keeps z 1000 while the object has moved to
  // 2000. At 45 it catches up.
  root().FrameCounter = 31;
  o.SetPosition(At(0, 0, 2000));
  o.ProjectModel();
  EXPECT_EQ(o.PreviousPose.z, 1000);
  EXPECT_EQ(o.PreviousPose.depth, 1000);  // projected for the current camera all the same
  root().FrameCounter = 45;
  o.ProjectModel();
  EXPECT_EQ(o.PreviousPose.z, 2000);
  EXPECT_EQ(o.PreviousPose.depth, 2000);
}

// ---- transform ----

TEST_F(ObjBaseTest, TransformScalesMirrorsOffsetsAndTurns) {
  TinyObject o({Pt(100, -20, 0)});
  Place(&o, At(0, 0, 0), {0, 9000, 0});
  // The order shows in the result: 100 is doubled and mirrored to -200, and only then is the
  // offset of 10 added and everything turned. An offset scaled along with the model would end up
  // as 20.
  o.SetScale(2.0);
  o.SetMirrorX(1);
  o.SetModelOffset(At(0, 0, 10));
  o.TransformModel(0);
  // (-200, -40, 10) turned a quarter about y: x takes z, z takes -x.
  EXPECT_NEAR(o.ModelPoints[0].x, 10, 1);
  EXPECT_EQ(o.ModelPoints[0].y, -40);
  EXPECT_NEAR(o.ModelPoints[0].z, 200, 1);

  // A joined part turns again with its root: three more quarters bring it back.
  TinyObject rootobj;
  Place(&rootobj, At(0, 0, 0), {0, 27000, 0});
  o.SetParent(&rootobj);
  // The part's own 9000 and the root's 27000 add up to a whole turn, so the point returns to its
  // place before any turn, offset included.
  o.SetAttached(1);
  o.TransformModel(0);
  EXPECT_NEAR(o.ModelPoints[0].x, -200, 1);
  EXPECT_NEAR(o.ModelPoints[0].z, 10, 1);
}

TEST_F(ObjBaseTest, FarObjectTransformsOnlyItsLodPointsFromItsSecondFrame) {
  struct Case {
    std::uint32_t age;
    std::int32_t type_id;
    std::int32_t lod0;
    bool point0, point1;  // transformed
  } cases[] = {
      {2, 5, 1, false, true},   // LOD point only
      {2, 5, -1, false, false}, // no LOD points: nothing
      {1, 5, 1, true, true},    // first frames transform everything
      {2, 0, 1, true, true},    // as does an object of type 0
  };
  for (const Case& c : cases) {
    TinyObject o({Pt(1, 2, 3), Pt(4, 5, 6)});
    Place(&o, At(0, 0, 70000));
    o.type_id = c.type_id;
    o.Age = c.age;
    // Entry 0 names point 1 as the one point to keep up to date at a distance, and -1 leaves the
    // list empty.
    o.LodPoints[0] = c.lod0;
    // The offset marks what was transformed: point 0 reads 1001 if it was and 1 if it was left
    // alone.
    o.SetModelOffset(At(1000, 0, 0));
    o.TransformModel(0);
    EXPECT_EQ(o.ModelPoints[0].x, c.point0 ? 1001 : 1) << c.age << " " << c.type_id;
    EXPECT_EQ(o.ModelPoints[1].x, c.point1 ? 1004 : 4) << c.age << " " << c.type_id;
  }
}

// ---- box and HUD ----

TEST_F(ObjBaseTest, BoundingBoxSpansTheModelPoints) {
  // x runs from -10 to 20 and z from 3 to 7, hence the sizes 30 and 4. As y grows downwards, the
  // bottom is the largest y, 5, and the height is 5 less -50, or 55.
  TinyObject o({Pt(5, 0, 4), Pt(-10, -50, 7), Pt(20, 5, 3)});
  Place(&o, At(0, 0, 0));
  const CubBoundingBox b = o.GetBoundingBox();
  EXPECT_EQ(b.xMin, -10);
  EXPECT_EQ(b.sizeX, 30);
  EXPECT_EQ(b.zMin, 3);
  EXPECT_EQ(b.sizeZ, 4);
  EXPECT_EQ(b.yBottom, 5);
  EXPECT_EQ(b.height, 55);
  for (std::int32_t h : b.cornerHeights) EXPECT_EQ(h, 55);
  EXPECT_EQ(o.GetBoxHeight(), 55);

  // With no points at all the box must come out as zeros, not as the extreme start values of a
  // search for limits.
  TinyObject empty;
  const CubBoundingBox z = empty.GetBoundingBox();
  EXPECT_EQ(z.sizeX, 0);
  EXPECT_EQ(z.height, 0);
}

TEST_F(ObjBaseTest, HudCategory) {
  // Category 1 counts up to a distance of 56000 and category 2 at any distance. Other values give
  // 0, even at distance 0.
  struct Case {
    std::int32_t category, distance, expected;
  } cases[] = {{1, 56000, 1}, {1, 56001, 0}, {2, 900000, 2}, {0, 0, 0}, {3, 0, 0}};
  TinyObject o;
  for (const Case& c : cases) {
    o.HudCategory = c.category;
    // The distance is taken from the previous pose, so an object's category can lag behind its
    // present position.
    o.PreviousPose.distance = c.distance;
    EXPECT_EQ(o.GetHudCategory(), c.expected) << c.category << " " << c.distance;
  }
}

// ---- objects an object makes ----

constexpr CubTextureRecipe kNoPictures[] = {{INT32_MIN, INT32_MAX, {}}};

// Something its case hands a script, an age and a parameter of its own.
class Scripted : public CubObjBase_CL {
 public:
  static constexpr std::int32_t kType = 900810;
  static constexpr std::int32_t kOwnScript = 81;
  std::int32_t GetTypeId() override { return kType; }
  void Init(CubSystemManager_CL* system, CubPose pose, CubAngles angles) override {
    // The base set-up comes first, as the script and age given here have to survive it.
    CubObjBase_CL::Init(system, pose, angles);
    SetScenario(system->Director.Executant.LoadObjectScenario(kOwnScript), 9);
    // Comes after SetScenario, which starts the age over. The age 7 and the parameter 9 are
    // nonzero so that a spawned child can be seen to have had both reset.
    Age = 7;
  }
};

// A known type whose assembler yields nothing, so that the factory finds an entry and still
// returns no object.
constexpr std::int32_t kNothingMade = 900811;
CubObjBase_CL* MakeNothing(CubCreation&) { return nullptr; }

const CubTypeEntry kSpawned[] = {
    {.first = Scripted::kType, .make = CubClass<Scripted>()},
    {.first = kNothingMade, .assemble = &MakeNothing},
};

class SpawnTest : public ObjBaseTest {
 protected:
  void SetUp() override {
    ObjBaseTest::SetUp();
    // Records every creation in order, so a test can compare what was asked for without searching
    // the object manager.
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { created.push_back(r); });
  }
  void TearDown() override {
    // The handler is shared by the whole process, so the throwing one from the last test must not
    // outlive it.
    SetCubEndProcessHandler(nullptr);
    // Done while the type entries are still in place: the members of the fixture go only after
    // TearDown has finished.
    root().ObjectManager.Reset(&root());
    ObjBaseTest::TearDown();
  }
  void WriteObjectScript(int number, const std::string& text) {
    char name[64];
    // The number is padded to five digits, so script 81 becomes ObjSenario00081.sen.
    std::snprintf(name, sizeof name, "obj_senario/ObjSenario%05d.sen", number);
    dir_->WriteFile(name, text);
  }
  static std::string ReadLog() {
    // Binary mode keeps the bytes and line ends as they were written, so the text can be searched
    // for exactly.
    std::ifstream in("error_v300.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::vector<CubCreationRecord> created;
  // As members, both replacements are in place before SetUp runs and are undone when the fixture
  // is destroyed.
  CubScopedTextureRecipes no_pictures_{kNoPictures};
  CubScopedTypeEntries entries_{kSpawned};
};

TEST_F(SpawnTest, ASmokeScreenLaunchesTwoVolumesTurnedByTheHeading) {
  struct Case {
    std::int32_t heading;
    // The offset (-1700, -3000) is turned by the heading. At 33000, with cosine 0.866 and sine
    // -0.5, x is -1472 + 1500, cut to 27, and z is -2598 - 850, or -3448.
    CubPose left, right;  // offsets from the launcher
    // The heading plus 4500 on the left and less 4500 on the right, passed on without wrapping, so
    // 37500 and -4500 are expected as they stand.
    std::int32_t leftHeading, rightHeading;
  } cases[] = {
      {0, At(-1700, 0, -3000), At(1700, 0, -3000), 4500, -4500},
      // Single-precision sines of whole quarter turns are not quite 0, and
      // the turned offsets are truncated: 1699 where 1700 would be exact.
      {9000, At(-3000, 0, 1700), At(-3000, 0, -1699), 13500, 4500},
      {18000, At(1700, 0, 2999), At(-1699, 0, 3000), 22500, 13500},
      {33000, At(27, 0, -3448), At(2972, 0, -1748), 37500, 28500},
  };
  root().SoundManager.RealSe = 1;  // every request waits in a slot, where it can be read
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    created.clear();
    TinyObject launcher;
    Place(&launcher, At(10000, -500, 20000), CubAngles{0, c.heading, 0});
    launcher.ObjectId = 77;
    launcher.FlagWord = 0x1FF;
    launcher.OnMessage(CubObjBase_CL::kSmokeScreenMessage);

    // The launch clears bit 0x80 and leaves the others alone, the 0x100 above it included.
    EXPECT_EQ(launcher.FlagWord, 0x17F);
    ASSERT_EQ(created.size(), 2u);
    const CubPose offsets[] = {c.left, c.right};
    const std::int32_t headings[] = {c.leftHeading, c.rightHeading};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const CubCreationRecord& r = created[static_cast<std::size_t>(i)];
      EXPECT_EQ(r.typeId, 40021);
      EXPECT_EQ(r.owner, 0);
      EXPECT_EQ(r.pose.x, 10000 + offsets[i].x);
      EXPECT_EQ(r.pose.y, -500);
      EXPECT_EQ(r.pose.z, 20000 + offsets[i].z);
      EXPECT_EQ(r.angles.pitch, 0);
      EXPECT_EQ(r.angles.heading, headings[i]);
      EXPECT_EQ(r.angles.roll, 0);
    }
  }
  // One sound per launch, at the launcher, heard out to 50000.
  const CubSoundManager_CL& sound = root().SoundManager;
  // Four launches make eight volumes but only four sounds.
  EXPECT_EQ(sound.UsedSlots, 4u);
  const CubSoundSlot& slot = sound.Slots[0];
  EXPECT_EQ(slot.sound, 61);
  EXPECT_EQ(slot.x, 10000);
  EXPECT_EQ(slot.y, -500);
  EXPECT_EQ(slot.z, 20000);
  EXPECT_EQ(slot.sender, 77);
  EXPECT_EQ(slot.audibleDistance, 50000u);
  EXPECT_EQ(slot.volume, 255);
  EXPECT_EQ(slot.mode, 0);
  EXPECT_EQ(slot.noDoppler, 0);
  EXPECT_EQ(slot.frequency, -1);
}

TEST_F(SpawnTest, OtherMessagesLaunchNothing) {
  TinyObject launcher;
  Place(&launcher, At(0, 0, 0));
  // Bit 0x80, which a launch clears, starts out set, so a stray launch would show in the flags as
  // well as in the creations.
  launcher.FlagWord = 0xFF;
  for (std::uint32_t message : {0u, 1u, CubObjBase_CL::kSmokeScreenMessage - 1,
                                CubObjBase_CL::kSmokeScreenMessage << 1})
    launcher.OnMessage(message);
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(launcher.FlagWord, 0xFF);
}

TEST_F(SpawnTest, AChildStartsAtItsMakerWithAPrivateCopyOfTheScript) {
  // The child's own script starts with a different command from the one its maker hands over, so
  // the first code in the list tells which of them it kept.
  WriteObjectScript(Scripted::kOwnScript, "0 POB INVI\n");
  WriteObjectScript(12, "0 POB MOVE 0 0 1 0 0 0 0\n5 POB VISB\n");
  TinyObject maker;
  Place(&maker, At(100, -200, 300), CubAngles{1000, 2000, 3000});
  // Two children from the same script number, so that their command lists can be compared for
  // sharing.
  maker.SpawnChild(Scripted::kType, 12);
  maker.SpawnChild(Scripted::kType, 12);

  ASSERT_EQ(created.size(), 2u);
  for (const CubCreationRecord& r : created) {
    EXPECT_EQ(r.typeId, Scripted::kType);
    EXPECT_EQ(r.owner, 0);
    EXPECT_EQ(r.pose.x, 100);
    EXPECT_EQ(r.pose.y, -200);
    EXPECT_EQ(r.pose.z, 300);
    EXPECT_EQ(r.angles.pitch, 1000);
    EXPECT_EQ(r.angles.heading, 2000);
    EXPECT_EQ(r.angles.roll, 3000);
    // The script replaces the one its case gave it; age and parameter start over.
    CubObjBase_CL* child = r.object;
    EXPECT_EQ(child->Age, 0u);
    EXPECT_EQ(child->ScenarioParameter, 0);
    ASSERT_NE(child->ScenarioList, nullptr);
    EXPECT_EQ(child->ScenarioList->code, CubScenarioCode::Move);
    ASSERT_NE(child->ScenarioList->next, nullptr);
    EXPECT_EQ(child->ScenarioList->next->code, CubScenarioCode::Visb);
  }
  // Each child owns its commands: changing one leaves the other alone.
  CubScenarioCommand* first = created[0].object->ScenarioList;
  CubScenarioCommand* second = created[1].object->ScenarioList;
  EXPECT_NE(first, second);
  const std::int32_t kept = second->params[2];
  first->params[2] = kept + 99;
  EXPECT_EQ(second->params[2], kept);
}

TEST_F(SpawnTest, AChildTheFactoryCannotMakeEndsTheProcess) {
  WriteObjectScript(12, "0 POB MOVE 0 0 1 0 0 0 0\n");
  TinyObject maker;
  Place(&maker, At(0, 0, 0));
  // Removes what earlier runs left, so that a match can only come from this test.
  std::remove("error_v300.log");
  // Throwing in place of ending the process brings control back to the test, which can then read
  // the log.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  EXPECT_THROW(maker.SpawnChild(kNothingMade, 12), CubProcessEnded);
  EXPECT_NE(ReadLog().find("Object/cub_obj_base 2774\n"
                           "メモリアロケーションに失敗しました。\n"),
            std::string::npos)
      << ReadLog();
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
