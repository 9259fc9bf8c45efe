// The computer-driven Type-12: what each assembly makes of it, its radio
// reports, its weapons, how it takes hits, its flares and its poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/player/cub_kerv_zuzi12_wingman.h"
#include "Object/Concreate/weapons/cub_missile.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "Control/cub_scenario_command.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Wingman = CubKervZuzi12Wingman_CL;
namespace Kind = CubRegisterKind;

// Level ground at y 0.
class FlatGround : public CubGround_CL {
 public:
  void Update() override {}
  // With the ground at 0 everywhere, a machine's height is simply its negated y: up is negative,
  // so y -6000 is 6000 above this ground.
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

// A unit that stays where it is put; airborne when told.
class Dummy : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

// Fixture that logs what the factory creates, so a test can tell what a machine fired by counting
// type ids instead of looking inside the weapon code.
class WingmanTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // The base SetUp has to run first, because the observer is installed on the factory used by
    // the fixture. The lambda holds a pointer to this fixture.
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
    // Enemies take damage only once the scene has settled.
    root().Director.SceneFrameCount = 200;
  }
  void TearDown() override {
    // Cleared before the base teardown, so that nothing created from then on is reported to a
    // fixture that is going away.
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }

  // Builds through the factory by assembly id. The cast turns an object of any other class into
  // null, so a wrong mapping from id to class is recorded as a failure here.
  Wingman* Make(std::int32_t assembly, CubPose at = At(0, 0, 0)) {
    auto* w = dynamic_cast<Wingman*>(factory().CreateObject(assembly, at, CubAngles{}, 0));
    EXPECT_NE(w, nullptr);
    return w;
  }
  CubPlayer_CL* MakePlayer(CubPose at) {
    auto* p = CubPlayerOf(factory().CreateObject(0, at, CubAngles{}, 0));
    p->SetInputEnabled(1);
    return p;
  }
  // Builds the target with new and registers it by hand, bypassing the factory whose observer
  // fills made_. The airborne flag matters to the weapon tests: Fire answers an aircraft with
  // types 40001 and 40010, a ground target with 40000 and 40002.
  Dummy* MakeTarget(CubPose at, std::uint8_t side, bool airborne) {
    auto* d = new Dummy;
    d->Init3d(&root(), at, CubAngles{}, nullptr);
    d->SetHitPoints(100);
    // The register and the Side field both have to name the same side; 1 is the enemy, any other
    // value lands among the friendly units.
    root().ObjectManager.Register(d, side == 1 ? Kind::EnemyUnit : Kind::FriendlyUnit);
    d->Side = side;
    d->AirFlag = airborne ? 1 : 0;
    return d;
  }
  void AddGround() {
    auto* g = new FlatGround;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, Kind::Ground);
  }
  // One frame standing on the ground, as the collision pass leaves it.
  void GroundFrame(Wingman* w) {
    w->OnCollide(nullptr, 1, CubPose{});
    w->Update();
  }
  // Collects the ids in list order and keeps duplicates, so comparing with a one-element vector
  // proves both that the report was sent and that it was not repeated.
  std::vector<std::int32_t> Radio() {
    std::vector<std::int32_t> ids;
    for (const CubRadioNode* n = root().SoundManager.RadioHead; n; n = n->next)
      ids.push_back(n->id);
    return ids;
  }
  // Counts from the last made_.clear(), or from the start of the test if there was none.
  int Made(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : made_) n += r.typeId == type;
    return n;
  }
  // A ready situation against `target` at `distance`.
  static CubAiSituation Against(CubObjBase_CL* target, std::uint32_t distance) {
    CubAiSituation s;
    s.target = target;
    s.targetDistance = distance;
    s.tactic = CubGameObject_CL::kTacticEngage;
    return s;
  }

  // Whether the machine's joint tree runs motion script `number`: the same
  // commands, frame for frame, as a fresh load of it.
  bool RunsMotion(Wingman* w, std::int32_t number) {
    // This copy belongs to the check and is freed at its end; the machine's own script is only
    // read.
    CubScenarioCommand* want = root().Director.Executant.LoadJointScenario(number);
    const CubScenarioCommand* got = w->GetJointManager()->GetMotionScript();
    bool same = true;
    const CubScenarioCommand* a = want;
    // Walks both lists in step and stops at the end of the shorter one. A separate cursor is used
    // so that want still points at the head when the list is freed.
    for (; a && got; a = a->next, got = got->next) {
      same = same && a->code == got->code && a->startFrame == got->startFrame &&
             std::equal(std::begin(a->params), std::end(a->params), std::begin(got->params));
    }
    // Both lists must have run out together, otherwise a script that merely begins like the other
    // would pass as equal.
    same = same && !a && !got;
    CubFreeCommandList(want);
    return same;
  }

  // Records in order of creation, the newest last. They hold pointers to the created objects, not
  // copies, so an object has to be alive when a test looks into it.
  std::vector<CubCreationRecord> made_;
};

TEST_F(WingmanTest, EachAssemblyAnswersItsIdNameSideAndAbilities) {
  // The reports column is what GetTypeId answers, which need not be the assembly id: 9996 and 9997
  // both answer 9998, and their hit points, 0 and 120, tell them apart.
  struct Case {
    std::int32_t assembly, reports;
    const char* name;
    std::uint8_t side;
    std::uint32_t hp, abilities;
    bool gun;
    int enemies, friends;  // what the alive counts gained
  } const cases[] = {
      {27, 27, "KERV", 1, 675, 0x7F, true, 1, 0},
      {9996, 9998, Wingman::kPartnerName, 0, 0, 0, false, 0, 0},
      {9997, 9998, Wingman::kPartnerName, 0, 120, 0, false, 0, 0},
      {9998, 9998, "TYPE-12", 0, 675, 0x7F, true, 0, 1},
      {9999, 9999, "TYPE-12", 0, 675, 0x7F, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assembly);
    CubGameDirector_CL& d = root().Director;
    // Machines from earlier rows stay in the scene, so the counts are read before each creation
    // and only the gain is compared.
    const std::int32_t enemies = d.EnemyAliveCount, friends = d.FriendlyAliveCount;
    Wingman* w = Make(c.assembly);
    EXPECT_EQ(w->GetTypeId(), c.reports);
    EXPECT_STREQ(w->Name, c.name);
    EXPECT_EQ(w->Side, c.side);
    EXPECT_EQ(w->HitPoints, c.hp);
    EXPECT_EQ(w->AbilityBits, c.abilities);
    EXPECT_EQ(w->GetJointManager()->FindJoint(121) != nullptr, c.gun);
    EXPECT_EQ(d.EnemyAliveCount - enemies, c.enemies);
    EXPECT_EQ(d.FriendlyAliveCount - friends, c.friends);
    // The waist hangs on root point 0 for the enemy, on point 1 for the others.
    EXPECT_EQ(w->GetJointManager()->FindJoint(2)->attachPoint, c.assembly == 27 ? 0 : 1);
  }
}

// Both partners stand on the ground without a gun; the difference is their hit points. The one
// with 120 collapses, dies and is removed, while the one with 0 stays as it is.
TEST_F(WingmanTest, UnarmedPartnersCollapseOnlyWithHitPointsAndReportNoKill) {
  AddGround();
  Wingman* empty = Make(9996, At(0, 0, 0));
  Wingman* partner = Make(9997, At(20000, 0, 0));
  // Read after both partners exist, so a later difference could only come from their collapse and
  // removal.
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  const std::int32_t kills = root().Director.WalkingMachineKills + root().Director.OtherKills;
  GroundFrame(empty);
  GroundFrame(partner);
  EXPECT_EQ(partner->Collapsing, 1);
  EXPECT_TRUE(RunsMotion(partner, CubWalkerMotion::kCollapse));
  EXPECT_FALSE(RunsMotion(partner, CubWalkerMotion::kStand));
  EXPECT_EQ(empty->Collapsing, 0);
  // Update advances Age, which ends this loop. The hit points have to last through the collapse
  // and are gone after the frame that follows it.
  while (partner->Age < 120) {
    EXPECT_GT(partner->HitPoints, 0u) << partner->Age;
    GroundFrame(partner);
  }
  GroundFrame(partner);
  EXPECT_EQ(partner->HitPoints, 0u);
  EXPECT_GT(partner->DyingCountdown, 0);
  // The limit of 40 frames makes a partner that is never removed fail the check below instead of
  // looping forever. Removal is tested before each frame, so a removed machine is not updated
  // again.
  for (int i = 0; i < 40 && !partner->IsRemoved(); ++i) GroundFrame(partner);
  EXPECT_TRUE(partner->IsRemoved());
  EXPECT_EQ(root().Director.WalkingMachineKills + root().Director.OtherKills, kills);
  // It never joined the count, so it leaves it alone.
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends);

  // Zero hit points alone must not start the dying countdown: this partner began with none and is
  // still there after 200 frames.
  for (int i = 0; i < 200; ++i) GroundFrame(empty);
  EXPECT_EQ(empty->HitPoints, 0u);
  EXPECT_EQ(empty->Collapsing, 0);
  EXPECT_EQ(empty->DyingCountdown, 0);
  EXPECT_FALSE(empty->IsRemoved());

  // One that first stands unarmed at age 120 or later takes the blow on the
  // frame it starts to collapse.
  Wingman* late = Make(9997, At(-20000, 0, 0));
  late->Age = 130;
  GroundFrame(late);
  EXPECT_EQ(late->Collapsing, 1);
  EXPECT_EQ(late->HitPoints, 0u);
}

TEST_F(WingmanTest, ArrivalAtThePlayerIsReportedOnceAfterAge150AndNeverByTheSecondWingman) {
  MakePlayer(At(0, 0, 0));
  Wingman* first = Make(9998, At(19000, 0, 0));
  Wingman* second = Make(9999, At(-19000, 0, 0));
  // The same assembly as the first, so its silence comes from the distance of 20001 and not from
  // its id; the others stand at 19000, inside the limit.
  Wingman* far = Make(9998, At(0, 0, 20001));
  // Three ages in a row show that the hold tactic is given anew on every call, while the arrival
  // report is not sent again.
  for (std::uint32_t age : {150u, 151u, 152u}) {
    for (Wingman* w : {first, second, far}) {
      CubAiSituation s;
      w->Age = age;
      w->ReviewTactic(&s);
      EXPECT_EQ(s.tactic, w == far ? CubGameObject_CL::kTacticEngage
                                   : CubGameObject_CL::kTacticHold);
    }
  }
  // One entry covers all three machines. The second wingman still sets its ArrivalReported flag,
  // it just adds nothing to the radio list.
  EXPECT_EQ(Radio(), std::vector<std::int32_t>{Wingman::kArrivalReport});
  EXPECT_EQ(first->ArrivalReported, 1);
  EXPECT_EQ(second->ArrivalReported, 1);
  EXPECT_EQ(far->ArrivalReported, 0);
}

// The player is refused as a target even at a distance and age that suit an enemy: no round is
// created and no report is sent.
TEST_F(WingmanTest, NeverFiresAtThePlayerAndReportsItsFirstShotAtAnEnemyOnce) {
  CubPlayer_CL* player = MakePlayer(At(0, 0, -10000));
  Dummy* enemy = MakeTarget(At(0, 0, -12000), 1, false);
  Wingman* w = Make(9998);
  Wingman* second = Make(9999, At(3000, 0, 0));
  w->Age = second->Age = 100;
  std::int32_t delay = 0;
  CubAiSituation at_player = Against(player, 10000);
  EXPECT_FALSE(w->Fire(&at_player, &delay));
  EXPECT_EQ(Made(40000), 0);
  EXPECT_TRUE(Radio().empty());

  // Two machines firing twice make four rounds of type 40000, yet the radio list ends up with a
  // single contact report.
  for (int shot = 0; shot < 2; ++shot) {
    CubAiSituation s = Against(enemy, 12000);
    EXPECT_TRUE(w->Fire(&s, &delay));
    CubAiSituation t = Against(enemy, 12000);
    EXPECT_TRUE(second->Fire(&t, &delay));
  }
  EXPECT_EQ(Made(40000), 4);
  EXPECT_EQ(Radio(), std::vector<std::int32_t>{Wingman::kContactReport});

  // Too young, too far, or nothing to shoot at: it declines.
  CubAiSituation none;
  EXPECT_FALSE(w->Fire(&none, &delay));
  CubAiSituation beyond = Against(enemy, 130001);
  EXPECT_FALSE(w->Fire(&beyond, &delay));
  // The same target and distance were accepted at age 100, so the refusal here is down to age
  // alone.
  w->Age = 59;
  CubAiSituation young = Against(enemy, 12000);
  EXPECT_FALSE(w->Fire(&young, &delay));
}

// At exactly 30000 the machine still uses its gun against aircraft; from 30001 it launches a
// missile if one is left and the cooldown has run out.
TEST_F(WingmanTest, AgainstAircraftMissilesBeyond30000EverySixtyFramesFourInAll) {
  Dummy* plane = MakeTarget(At(0, -20000, -30001), 1, true);
  Wingman* w = Make(9998);
  w->Age = 100;
  // Preset to 7 so that a Fire which left the delay untouched could not pass for one that set it
  // to 1.
  std::int32_t delay = 7;
  CubAiSituation near = Against(plane, 30000);
  ASSERT_TRUE(w->Fire(&near, &delay));
  EXPECT_EQ(Made(40001), 1);
  EXPECT_EQ(Made(40010), 0);
  EXPECT_EQ(delay, 1);

  for (int i = 0; i < 6; ++i) {
    // Zeroing the cooldown replaces the wait between missiles. In the fifth and sixth rounds the
    // four missiles are gone, and Fire must still succeed with the gun.
    w->MissileCooldown = 0;
    delay = 7;
    CubAiSituation s = Against(plane, 30001);
    ASSERT_TRUE(w->Fire(&s, &delay));
    // Straight after a missile only the machine gun is ready.
    CubAiSituation again = Against(plane, 30001);
    ASSERT_TRUE(w->Fire(&again, &delay));
    EXPECT_EQ(delay, 1);
  }
  EXPECT_EQ(Made(40010), 4);
  EXPECT_EQ(w->Missiles, 0);
  // The log also holds the machine itself, so everything but the two kinds of round is skipped.
  // Each round must name the machine as its owner by object id and by type.
  for (const CubCreationRecord& r : made_) {
    if (r.typeId != 40010 && r.typeId != 40001) continue;
    EXPECT_EQ(r.object->OwnerId, w->ObjectId);
    EXPECT_EQ(r.object->OwnerType, 9998);
  }
}

// Fired by the machine, the missile is the real guided missile: it leaves at
// the machine's own speed, takes the target and flies onto it.
TEST_F(WingmanTest, ItsMissileLeavesAtItsSpeedAndHomesOnTheAircraft) {
  struct Plane : Dummy {
    // Gives the aircraft a box of its own for the missile to strike; Dummy does not define one.
    CubBoundingBox GetBoundingBox() override {
      return CubBoundingBox{-800, 800, -800, 1600, 1600, 1600, {1600, 1600, 1600, 1600}};
    }
  };
  auto* plane = new Plane;
  plane->Init3d(&root(), At(8000, -20000, -40000), CubAngles{}, nullptr);
  plane->SetHitPoints(100);
  root().ObjectManager.Register(plane, Kind::EnemyUnit);
  plane->Side = 1;
  plane->AirFlag = 1;
  // A fixed id, set after registration, that the missile's TargetId can be compared with.
  plane->ObjectId = 4242;

  Wingman* w = Make(9998);
  w->Age = 100;
  w->ForwardSpeed = 200;
  std::int32_t delay = 0;
  // Well beyond 30000, so the missile is chosen. It also roughly matches the level distance from
  // the poses: 8000 across and 40000 ahead make about 40800.
  CubAiSituation s = Against(plane, 41000);
  ASSERT_TRUE(w->Fire(&s, &delay));
  ASSERT_EQ(Made(40010), 1);
  // Relies on the missile being the last object the factory created in this Fire call.
  auto* missile = dynamic_cast<CubMissile_CL*>(made_.back().object);
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->ForwardSpeed, 200);
  EXPECT_EQ(missile->TargetId, 4242);

  // The machine leaves the field; the missile flies on by itself.
  w->Remove();
  // Copied while the missile exists. The loop then looks it up by id, because the pointer must not
  // be followed once the missile is gone.
  const std::int32_t id = missile->ObjectId;
  int frames = 0;
  while (root().ObjectManager.FindById(id) && frames < 90) {
    root().ObjectManager.Update();
    ++frames;
  }
  // Disappearing in time is not enough, as a missile could also end without a hit; the target's
  // hit points and the single hit marker settle that.
  EXPECT_LT(frames, 60);
  EXPECT_EQ(plane->GetHitPoints(), 0u);
  EXPECT_EQ(Made(40102), 1) << "its hit marker";
}

TEST_F(WingmanTest, RocketsOnlyHighInAJumpNotFallingFastSixAFrameFiftyInAll) {
  AddGround();
  Dummy* tank = MakeTarget(At(0, 0, -20000), 1, false);
  Wingman* w = Make(9998, At(0, -6000, 0));
  w->Age = 100;
  struct Case {
    // The first row meets all conditions and each later row breaks one: falling at 225 instead of
    // 224, dashing instead of jumping, or being only 4000 up. A positive fall is downward.
    std::int32_t state, y, fall;
    bool rockets;
  } const cases[] = {
      {CubGameObject_CL::kStateJump, -6000, 224, true},
      {CubGameObject_CL::kStateJump, -6000, 225, false},
      {CubGameObject_CL::kStateDash, -6000, 0, false},
      {CubGameObject_CL::kStateJump, -4000, 0, false},
  };
  for (const Case& c : cases) {
    w->MoveState = c.state;
    w->Pose.y = c.y;
    w->VerticalSpeed = c.fall;
    // Refilled for each row, so an emptied load cannot be the reason why no rockets leave.
    w->Rockets = 50;
    made_.clear();
    std::int32_t delay = 0;
    CubAiSituation s = Against(tank, 20000);
    ASSERT_TRUE(w->Fire(&s, &delay));
    EXPECT_EQ(Made(40002), c.rockets ? 6 : 0) << c.y << " " << c.fall;
    EXPECT_EQ(Made(40000), c.rockets ? 0 : 1) << c.y << " " << c.fall;
  }

  w->MoveState = CubGameObject_CL::kStateJump;
  w->Pose.y = -6000;
  w->VerticalSpeed = 0;
  w->Rockets = 50;
  made_.clear();
  // Eight frames of six rockets use 48, and the ninth sends the last two, which gives 50 and not
  // 54.
  for (int frame = 0; frame < 9; ++frame) {
    std::int32_t delay = 0;
    CubAiSituation s = Against(tank, 20000);
    ASSERT_TRUE(w->Fire(&s, &delay));
    EXPECT_EQ(delay, 1);
  }
  EXPECT_EQ(Made(40002), 50);
  EXPECT_EQ(w->Rockets, 0);
}

TEST_F(WingmanTest, GunDelayFollowsSkill) {
  Dummy* tank = MakeTarget(At(0, 0, -20000), 1, false);
  Wingman* w = Make(9998);
  w->Age = 100;
  // Pairs of skill and expected delay. Lower skill waits longer, but not in even steps: from 10 to
  // 5 it adds 3, from 5 to 0 it adds 4.
  const std::pair<std::uint8_t, std::int32_t> cases[] = {{10, 13}, {5, 16}, {0, 20}};
  for (const auto& [skill, expected] : cases) {
    w->SkillLevel = skill;
    std::int32_t delay = 0;
    CubAiSituation s = Against(tank, 20000);
    ASSERT_TRUE(w->Fire(&s, &delay));
    EXPECT_EQ(delay, expected) << int{skill};
  }
}

TEST_F(WingmanTest, PartnersWithoutAGunNeitherFireNorMakeTheScriptedShot) {
  Dummy* tank = MakeTarget(At(0, 0, -20000), 1, false);
  Wingman* w = Make(9997);
  w->Age = 100;
  // Drops the record of the partner's own creation, without which the check for an empty log below
  // would fail.
  made_.clear();
  std::int32_t delay = 0;
  CubAiSituation s = Against(tank, 20000);
  EXPECT_FALSE(w->Fire(&s, &delay));
  w->OnMessage(2);
  EXPECT_TRUE(made_.empty());

  Wingman* armed = Make(9998);
  made_.clear();
  // The scripted shot creates its three objects but no round of type 40000, so it does not go
  // through the normal gun fire.
  armed->OnMessage(2);
  EXPECT_EQ(Made(31009), 1);
  EXPECT_EQ(Made(31010), 1);
  EXPECT_EQ(Made(32012), 1);
  EXPECT_EQ(Made(40000), 0);
}

TEST_F(WingmanTest, MessagesSetTheirFlagsAndUnknownOnesAreIgnored) {
  Wingman* w = Make(9998);
  w->OnMessage(0);
  w->OnMessage(1);
  w->OnMessage(4);
  EXPECT_EQ(w->KeepCourse, 1);
  EXPECT_EQ(w->SpeedBonus, -150);
  EXPECT_EQ(w->ActiveInEnding, 1);
  made_.clear();
  // Saved to show that unknown messages leave the abilities alone; message 100 afterwards clears
  // them all and freezes the machine.
  const std::uint32_t abilities = w->AbilityBits;
  for (std::uint32_t unknown : {5u, 99u, 102u, CubObjBase_CL::kSmokeScreenMessage})
    w->OnMessage(unknown);
  EXPECT_TRUE(made_.empty());
  EXPECT_EQ(w->AbilityBits, abilities);
  EXPECT_EQ(w->Frozen, 0);
  w->OnMessage(100);
  EXPECT_EQ(w->Frozen, 1);
  EXPECT_EQ(w->AbilityBits, 0u);
}

TEST_F(WingmanTest, LightHitsBuildUpToAJumpHeavyOnesJumpAtOnceAndMediumOnesWeave) {
  Wingman* w = Make(27);
  // Each hit of 1 adds 4 to the counter, so 26 hits give 104 and no jump yet; the 27th takes it to
  // 108 and requests one.
  for (int i = 0; i < 26; ++i) w->TakeDamage(1, nullptr);
  EXPECT_EQ(w->HitCounter, 104);
  EXPECT_EQ(w->JumpRequest, 0);
  w->TakeDamage(1, nullptr);
  EXPECT_EQ(w->JumpRequest, 1);

  Wingman* heavy = Make(27);
  heavy->TakeDamage(200, nullptr);
  EXPECT_EQ(heavy->JumpRequest, 1);

  Wingman* weaver = Make(27);
  // Weaving needs ground contact. A newly made machine has none, which is why the airborne one
  // below takes the same 80 without starting to weave.
  weaver->WasOnGround = 1;
  weaver->TakeDamage(80, nullptr);
  EXPECT_EQ(weaver->WeaveCountdown, 30);
  EXPECT_EQ(weaver->JumpRequest, 0);
  Wingman* airborne = Make(27);
  airborne->TakeDamage(80, nullptr);
  EXPECT_EQ(airborne->WeaveCountdown, 0);
}

TEST_F(WingmanTest, MidAirKillCountsTheRoundOfTheMachineKind) {
  struct Case {
    std::uint8_t kind;
    std::int32_t round;
    bool counts;
  } const cases[] = {
      {0, 40000, true},  {4, 40000, true},  {5, 40000, true},  {1, 40000, false},
      {1, 40001, true},  {2, 40001, true},  {0, 40001, false}, {3, 40000, false},
      {3, 40001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.round));
    // A reference into the director's own statistics, so resetting it here clears the real counter
    // and later reads see what TakeDamage added.
    std::uint8_t& kills = root().Director.MedalStats[CubMedalStat::GlidingMachineKills];
    kills = 0;
    root().Director.MachineKind = c.kind;
    CubObjBase_CL* round = factory().CreateObject(c.round, At(0, 0, 0), CubAngles{}, 0);
    Wingman* w = Make(27);
    w->MoveState = CubGameObject_CL::kStateJump;
    // Exactly as much as the damage that follows, so the hit is fatal with nothing to spare.
    w->SetHitPoints(10);
    w->TakeDamage(10, round);
    EXPECT_EQ(w->HitPoints, 0u);
    EXPECT_EQ(kills, c.counts ? 1 : 0);
    // Not in a jump, or a friend: never.
    Wingman* standing = Make(27);
    standing->SetHitPoints(10);
    standing->TakeDamage(10, round);
    Wingman* friendly = Make(9998);
    friendly->MoveState = CubGameObject_CL::kStateJump;
    friendly->SetHitPoints(10);
    friendly->TakeDamage(10, round);
    // The count must be unchanged from the check above, which shows that the standing enemy and
    // the jumping friend added nothing.
    EXPECT_EQ(kills, c.counts ? 1 : 0);
  }
}

// Where the turn rate follows, an applied turn of 100 gives 30 in one frame. Version 105 does this
// in dash and jump, version 104 in walk and dash.
TEST_F(WingmanTest, TurnRateFollowsByLogicVersion) {
  struct Case {
    std::int32_t version, state, expected;
  } const cases[] = {
      {105, CubGameObject_CL::kStateDash, 30}, {105, CubGameObject_CL::kStateJump, 30},
      {105, CubGameObject_CL::kStateWalk, 0},  {104, CubGameObject_CL::kStateWalk, 30},
      {104, CubGameObject_CL::kStateJump, 0},  {104, CubGameObject_CL::kStateDash, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.state));
    root().LogicVersion = c.version;
    Wingman* w = Make(9998);
    w->Age = 1;
    w->MoveState = c.state;
    w->StateCountdown = 10;
    w->AppliedTurn = 100;
    w->Update();
    EXPECT_EQ(w->TurnRate, c.expected);
  }
}

TEST_F(WingmanTest, JumpLegsArePosedOnlyUnderLogicVersion105) {
  for (std::int32_t version : {104, 105}) {
    SCOPED_TRACE(version);
    root().LogicVersion = version;
    Wingman* w = Make(9998);
    CubJointManager_CL& j = *w->GetJointManager();
    // Past the crouch of the jump motion.
    j.ClearMotionScript();
    j.MotionClock = 20;
    // With the script cleared and joint 22 set to zero, a pitch of 2500 after the update can come
    // only from the posing of the jump legs.
    j.SetJointAngles(22, CubAngles{});
    w->Age = 1;
    w->MoveState = CubGameObject_CL::kStateJump;
    w->StateCountdown = 10;
    w->TurnRate = -300;
    w->AppliedTurn = -300;
    w->Update();
    EXPECT_EQ(j.GetJointAngles(22).pitch, version == 105 ? 2500 : 0);
  }
}

TEST_F(WingmanTest, MissileWarningStartsTheFlareSequenceAndFlaresLeaveToAlternateSides) {
  Wingman* w = Make(9998);
  w->Age = 1;
  // A seed whose first draw of 0..5 is 0.
  std::uint32_t seed = 0;
  for (;; ++seed) {
    SRand(static_cast<int>(seed));
    if (GetRand(5) == 0) break;
  }
  // The search has used up the draw it was looking for, so the generator is seeded again to let
  // the machine's first draw be that 0. The machine is made earlier, which keeps its creation out
  // of the sequence.
  SRand(static_cast<int>(seed));
  w->MissileWarning = 1;
  w->StateCountdown = 100;
  w->Update();
  EXPECT_EQ(w->FlareTimer, 44);
  made_.clear();
  std::vector<std::pair<std::uint32_t, std::int32_t>> flares;  // age, heading offset
  // The timer stands at 44 when the loop begins, so twelve frames cover the flares at 40, 37 and
  // 34.
  for (int frame = 0; frame < 12; ++frame) {
    // Age and heading are read before the update, since the flares leave during it and their side
    // depends on the age at that point.
    const std::uint32_t age = w->Age;
    const std::int32_t heading = w->Angles.heading;
    const std::size_t before = made_.size();
    w->StateCountdown = 100;
    // The driver moves the machine only after the flares have left.
    w->LateralSpeed = frame - 70;
    w->VerticalSpeed = 40;
    w->ForwardSpeed = 300;
    w->Update();
    for (std::size_t i = before; i < made_.size(); ++i) {
      if (made_[i].typeId != 33002) continue;
      EXPECT_EQ(made_[i].angles.pitch, 8000);
      flares.emplace_back(age, made_[i].angles.heading - heading);
      // It takes the machine's speeds of that frame as its drift.
      const auto* flare = dynamic_cast<const CubFlare_CL*>(made_[i].object);
      ASSERT_NE(flare, nullptr);
      EXPECT_EQ(flare->Velocity[0], frame - 70);
      EXPECT_EQ(flare->Velocity[1], 40);
      EXPECT_EQ(flare->Velocity[2], 300);
    }
  }
  ASSERT_EQ(flares.size(), 3u);
  EXPECT_EQ(w->FlareCount, 5);
  for (const auto& [age, offset] : flares) {
    // An odd age throws the flare to the positive side, an even one to the negative. Ages three
    // apart change between odd and even, which is what makes the sides alternate.
    if (age % 2 == 1) {
      EXPECT_GE(offset, 8500);
      EXPECT_LE(offset, 9500);
    } else {
      EXPECT_LE(offset, -8500);
      EXPECT_GE(offset, -9500);
    }
  }
  // They leave at timer 40, 37 and 34: ages three apart.
  EXPECT_EQ(flares[1].first - flares[0].first, 3u);
  EXPECT_EQ(flares[2].first - flares[1].first, 3u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
