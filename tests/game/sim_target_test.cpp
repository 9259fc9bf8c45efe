// The tutorial's training targets: the family, each lesson's condition and
// countdown, the steer point kept alive, the DLS map lesson and the weapon
// lessons' targets that never lose hit points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_senario_executant.h"
#include "Object/Concreate/missions/cub_sim_target01.h"
#include "Object/Concreate/missions/cub_sim_target03.h"
#include "Object/Concreate/missions/cub_sim_target04.h"
#include "Object/Concreate/missions/cub_sim_target07.h"
#include "Object/Concreate/missions/cub_sim_target09.h"
#include "Object/Concreate/missions/cub_sim_target10.h"
#include "Object/Concreate/missions/cub_sim_target12.h"
#include "Object/Concreate/missions/cub_sim_target13.h"
#include "Object/Concreate/missions/cub_sim_target_board.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/missions/cub_sim_target_truck.h"
#include "Object/Concreate/tanks/cub_4w_truck.h"
#include "tests/game/sound_fixture.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;

// Update is empty, so the player's speed, ammunition, position and ground contact change only when
// a test or the target under test writes them.
class TraineePlayer : public CubPlayer_CL {
 public:
  std::int32_t GetMachineKind() const override { return kind; }
  void Update() override {}
  std::int32_t kind = 0;
};

// Whatever hit the target, by its type.
class Shot : public CubObjBase_CL {
 public:
  // A target asks the attacker for its type id, so a bare object that answers with a chosen number
  // stands for any weapon.
  explicit Shot(std::int32_t type) : type_(type) {}
  std::int32_t GetTypeId() override { return type_; }

 private:
  std::int32_t type_;
};

class SimTargetTest : public SoundFixture {
 protected:
  // Also called by hand, after TearDown, by tests that need a fresh world for each pass of a loop.
  void SetUp() override {
    SoundFixture::SetUp();
    // Empty scripts for the scenarios the lessons start. The scenario number can then be checked
    // without the script creating objects or changing the enemy count.
    for (int n : {1001, 1010, 1020, 1021, 1040, 1042, 1050, 1101, 1111, 1112, 1113, 1114, 1115,
                  1501, 1601, 1900}) {
      // The number is padded to five digits, so 1001 becomes senario/Senario01001.sen.
      char name[40];
      std::snprintf(name, sizeof name, "senario/Senario%05d.sen", n);
      dir_->WriteFile(name, "");
    }
    for (int n : {99995, 99996, 99997}) {
      char name[48];
      std::snprintf(name, sizeof name, "obj_senario/ObjSenario%05d.sen", n);
      dir_->WriteFile(name, "");
    }
    player_ = new TraineePlayer;
    player_->ObjectId = 5000;
    player_->Init3d(&root(), CubPose{}, CubAngles{}, nullptr);
    player_->WasOnGround = 1;
    player_->SetHitPoints(1500);
    root().ObjectManager.Register(player_, Kind::Player);
    // Two living enemies keep the lessons that wait for an empty field from ending until a test
    // lowers the count.
    root().Director.EnemyAliveCount = 2;
    root().Director.SceneFrameCount = 200;  // past the opening grace of enemies
    // Differs from 31, the value most lessons leave in the counter when they end, so a reset can
    // be told from an untouched counter.
    root().FrameCounter = 40;
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { created_.push_back(r.typeId); });
  }
  void TearDown() override {
    // The observer captures this fixture, so it is taken out before the base class tears the world
    // down.
    root().ObjectFactory.SetCreationObserver(nullptr);
    SoundFixture::TearDown();
  }

  CubObjBase_CL* Make(std::int32_t type) {
    return root().ObjectFactory.CreateObject(type, At(0, 0, 0), CubAngles{}, 0);
  }
  // Counts what the factory has made since the fixture was built. SetUp does not empty the list,
  // so the count runs on through a repeated TearDown and SetUp.
  int Created(std::int32_t type) const {
    return static_cast<int>(std::count(created_.begin(), created_.end(), type));
  }
  // Frames until the target removes itself, counting the first; 0 if it never does.
  static int FramesToRemoval(CubObjBase_CL* target, int limit) {
    // Frames count from 1, which leaves 0 free to mean that the limit was reached. A countdown of
    // 5 that starts and is lowered in the same frame gives 5.
    for (int frame = 1; frame <= limit; ++frame) {
      target->Update();
      if (target->IsRemoved()) return frame;
    }
    return 0;
  }
  std::int32_t Started() const { return root_->Director.Executant.Number; }

  TraineePlayer* player_ = nullptr;
  // A member rather than a local, because the player's SteerPoint keeps pointing to it while the
  // target is updated.
  CubWaypoint lesson_node_;
  std::vector<std::int32_t> created_;
};

// Makes one target of each type in the same world and checks the traits that depend on its base:
// side, collision class, box, sensor flag and share in the enemy count.
TEST_F(SimTargetTest, FamilyOfNineteen) {
  enum class Base { Board, Unit, Truck };
  struct Case {
    std::int32_t type;
    Base base;
    std::uint8_t collision;
    std::int32_t box;
  };
  const Case cases[] = {
      {41000, Base::Board, 16, 200},  {41001, Base::Board, 16, 2000}, {41002, Base::Board, 16, 200},
      {41003, Base::Unit, 1, 800},    {41004, Base::Board, 16, 200},  {41005, Base::Truck, 1, 2000},
      {41006, Base::Board, 16, 200},  {41007, Base::Board, 16, 200},  {41008, Base::Truck, 1, 2000},
      {41009, Base::Board, 16, 200},  {41010, Base::Truck, 1, 2000},  {41011, Base::Truck, 1, 2000},
      {41012, Base::Truck, 1, 2000},  {41013, Base::Board, 16, 200},  {41014, Base::Board, 16, 200},
      {41015, Base::Board, 16, 200},  {41016, Base::Board, 16, 200},  {41017, Base::Unit, 1, 800},
      {41018, Base::Board, 16, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Taken anew for each type, because the targets stay in the world: 41003 takes the count from
    // 2 to 3, and 41017 later from 3 to 4.
    const std::int32_t enemies = root().Director.EnemyAliveCount;
    CubObjBase_CL* t = Make(c.type);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTypeId(), c.type);
    EXPECT_EQ(t->GetCollisionClass(), c.collision);
    const CubBoundingBox box = t->GetBoundingBox();
    EXPECT_EQ(box.sizeX, c.box);
    EXPECT_EQ(box.sizeZ, c.box);
    EXPECT_EQ(box.height, c.box);
    // The box is centred on the object and y grows downwards, so a size of 200 gives xMin -100 and
    // yBottom 100.
    EXPECT_EQ(box.xMin, -c.box / 2);
    EXPECT_EQ(box.yBottom, c.box / 2);
    EXPECT_EQ(dynamic_cast<CubObjBillbord_CL*>(t) != nullptr, c.base == Base::Board);
    EXPECT_EQ(dynamic_cast<Cub4wTruck_CL*>(t) != nullptr, c.base == Base::Truck);
    EXPECT_EQ(t->Side, c.base == Base::Board ? 0 : 1);
    // No combatant on the maps, yet units see it and the radar shows it.
    EXPECT_EQ(t->NotTargetable, 0);
    EXPECT_EQ(t->NoMapSensorArc, c.base == Base::Unit ? 0 : 1);
    // Only the two enemy boards count among the living enemies.
    EXPECT_EQ(root().Director.EnemyAliveCount - enemies, c.base == Base::Unit ? 1 : 0);
    if (c.base == Base::Truck) {
      EXPECT_EQ(t->ModelPointCount, 46u);
      EXPECT_EQ(static_cast<Cub4wTruck_CL*>(t)->QuadList, nullptr);  // no truck faces
    }
  }
  // Counted after the loop, so exactly one of the nineteen targets may bring the wingman along,
  // and likewise the command vehicle below.
  EXPECT_EQ(Created(9996), 1);  // target 10's lesson wingman
  EXPECT_EQ(Created(6), 1);     // target 11's command vehicle
}

// Left unwatched, the board ends at age 152 and starts 1001. Kept in view at 320, 240 it ends
// sooner, at 108, and starts 1010.
TEST_F(SimTargetTest, FirstBoardEndsByItsAgeOrWhenWatched) {
  struct Case {
    bool watched;
    std::int32_t scenario;
    std::uint32_t age_at_end;  // after the frame's update
  };
  for (const Case& c : {Case{false, 1001, 152}, Case{true, 1010, 108}}) {
    SCOPED_TRACE(c.watched);
    auto* t = static_cast<CubSimTarget01_CL*>(Make(41000));
    player_->FlirOn = 1;
    // The cap of 300 lies well past both expected ages, so a board that never ends fails the
    // assertion below instead of looping for good.
    for (int i = 0; i < 300 && !t->IsRemoved(); ++i) {
      // Written before every Update so that the board finds the same screen place and distance in
      // each frame. At 700 it does not count as watched.
      t->Pose.screenX = c.watched ? 320 : 700;
      t->Pose.screenY = 240;
      t->Pose.distance = 5000;
      t->Update();
    }
    ASSERT_TRUE(t->IsRemoved());
    EXPECT_EQ(t->Age, c.age_at_end);
    EXPECT_EQ(Started(), c.scenario);
    // Only the watched ending switches the FLIR off; the ending by age leaves it as it was.
    EXPECT_EQ(player_->FlirOn, c.watched ? 0 : 1);
  }
}

// Each lesson's condition starts its countdown, which is lowered in the same
// frame; the lesson ends in the frame in which it reaches 0. The blocker
// keeps the condition from ever holding.
TEST_F(SimTargetTest, LessonConditionsAndCountdowns) {
  lesson_node_.sequence = 5;
  // One row per lesson: hold makes its condition true, block leaves it false. The frames include
  // the one in which the condition is first seen; the flags tell whether the end sets the frame
  // counter to 31 and stops the player.
  struct Case {
    std::int32_t type;
    std::function<void()> hold;
    std::function<void()> block;
    int frames;
    std::int32_t scenario;
    bool frame_counter_31;
    bool stop;
  };
  auto no_enemy = [this] { root().Director.EnemyAliveCount = 0; };
  auto at_node = [this] { player_->SteerPoint = &lesson_node_; };
  auto enemy_left = [this] { root().Director.EnemyAliveCount = 1; };
  auto off_route = [this] { player_->SteerPoint = nullptr; };
  // Where a lesson asks for several things, the blocker spoils just one. 41014 still has no enemy
  // but is off the route, 41007 is a single gun round short (94 against 95), and 41013 keeps
  // machine kind 3 but has an enemy left.
  const std::vector<Case> cases = {
      {41004, no_enemy, enemy_left, 5, 1040, true, false},
      {41018, no_enemy, enemy_left, 5, 1900, true, true},
      {41006, at_node, off_route, 75, 1042, true, true},
      {41016, at_node, off_route, 75, 1601, true, true},
      {41015, no_enemy, enemy_left, 75, 1900, true, true},
      {41013, [&] { no_enemy(); root().Director.MachineKind = 3; },
       [&] { enemy_left(); root().Director.MachineKind = 3; }, 75, 1900, true, true},
      {41014, [&] { no_enemy(); at_node(); }, [&] { no_enemy(); off_route(); }, 75, 1501, true, true},
      {41007, [this] { player_->Rockets = 120; player_->GunRounds = 95; player_->SetHitPoints(1500); },
       [this] { player_->Rockets = 120; player_->GunRounds = 94; player_->SetHitPoints(1500); }, 45,
       1050, false, true},
  };
  for (const Case& c : cases) {
    for (bool blocked : {true, false}) {
      // The trace number is the type with one digit added: 410041 is 41004 blocked, 410040 is
      // 41004 with its condition met.
      SCOPED_TRACE(c.type * 10 + blocked);
      // A finished lesson has started a scenario and changed the counter and the player, so each
      // pass needs a new world. TearDown comes first to undo the SetUp already run, and the last
      // SetUp is left for the test framework to undo.
      TearDown();
      SetUp();
      lesson_node_.sequence = 5;
      CubObjBase_CL* t = Make(c.type);
      (blocked ? c.block : c.hold)();
      // Values an ending lesson is expected to change. They are set before the run so that the
      // checks below can tell a change from a default.
      player_->ForwardSpeed = -300;
      player_->FlirOn = 1;
      // The limit of 120 exceeds the longest countdown, 75, so a result of 0 for a blocked lesson
      // means that it did not start within that time.
      const int frames = FramesToRemoval(t, 120);
      if (blocked) {
        EXPECT_EQ(frames, 0);
        continue;
      }
      EXPECT_EQ(frames, c.frames);
      EXPECT_EQ(Started(), c.scenario);
      EXPECT_EQ(root().FrameCounter, c.frame_counter_31 ? 31 : 40);
      EXPECT_EQ(player_->ForwardSpeed, c.stop ? 0 : -300);
      // 41007 is the one lesson in the table that leaves the FLIR on.
      EXPECT_EQ(player_->FlirOn, c.type == 41007 ? 1 : 0);
    }
  }
}

TEST_F(SimTargetTest, RunningCountdownNeedsTheConditionNoLonger) {
  CubObjBase_CL* t = Make(41018);
  root().Director.EnemyAliveCount = 0;
  t->Update();  // the last enemy is gone: 5, lowered to 4
  root().Director.EnemyAliveCount = 3;
  // The frame above used one of the five, so four remain, although three enemies are alive again.
  // The condition is needed to start the countdown, not to keep it running.
  EXPECT_EQ(FramesToRemoval(t, 10), 4);
  EXPECT_EQ(Started(), 1900);
}

TEST_F(SimTargetTest, JumpLessonWaitsForTheLandingAfterTheClimb) {
  auto* t = static_cast<CubSimTarget03_CL*>(Make(41002));
  EXPECT_EQ(FramesToRemoval(t, 30), 0);  // on the ground, but never up
  player_->WasOnGround = 0;
  // Up is negative y, so this is a height of 5001. One update there is enough to set Risen, which
  // then outlasts the descent.
  player_->SetPosition(At(0, -5001, 0));
  t->Update();
  EXPECT_EQ(t->Risen, 1);
  player_->SetPosition(At(0, 0, 0));
  EXPECT_EQ(FramesToRemoval(t, 30), 0);  // still in the air
  player_->WasOnGround = 1;
  // Climb and landing have now both been seen. The 15 frames include the one that notices the
  // ground contact.
  EXPECT_EQ(FramesToRemoval(t, 30), 15);
  EXPECT_EQ(Started(), 1021);
}

TEST_F(SimTargetTest, SteerPointKeptAliveAtTheFirstNodeRunningOut) {
  auto* t = static_cast<CubSimTarget07_CL*>(Make(41006));
  // With the counter at 1000, the update is expected to extend a node to 1015, that is, 15 frames
  // ahead.
  root().FrameCounter = 1000;
  CubWaypoint* nodes[5];
  // Node 0 has sequence 3 and is left alone although its timeout of 0 is long past. Node 4 has
  // sequence 5 and the same timeout, but stays at 0 because one update extends just the first node
  // that is running out.
  const std::uint8_t sequences[5] = {3, 5, 5, 5, 5};
  const std::uint32_t timeouts[5] = {0, 1015, 1020, 1014, 0};
  // Built from the last node back to the first, so that the next node already exists when it is
  // linked.
  for (int i = 4; i >= 0; --i) {
    nodes[i] = new CubWaypoint;  // the player's route owns them
    nodes[i]->sequence = sequences[i];
    nodes[i]->timeout = timeouts[i];
    nodes[i]->next = i < 4 ? nodes[i + 1] : nullptr;
  }
  player_->RouteList = nodes[0];
  t->Update();
  // Node 1 already runs to 1015 and node 2 later; node 3 is the first to run out.
  const std::uint32_t want[5] = {0, 1015, 1020, 1015, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(nodes[i]->timeout, want[i]) << i;
}

// The training-target types the shipped tutorial scripts create from the
// first lesson that lays a route for the player on (lessons 1001 to 1899).
std::set<std::int32_t> TypesFromTheRouteLessonOn() {
  namespace fs = std::filesystem;
  // Collected for all lessons first and filtered at the end: a directory is read in no fixed
  // order, so the lowest route lesson is known only once every file has been seen.
  std::map<std::int32_t, std::vector<std::int32_t>> created;  // lesson -> types
  // 0 means that no script lays a route; the result is then empty.
  std::int32_t route_lesson = 0;
  CubSenarioExecutant_CL parser;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(harness::GameFolder()) / "senario")) {
    std::int32_t n = 0;
    // The leading zero is read as decimal, so Senario01020.sen gives 1020. Names that do not fit
    // and numbers outside the lessons are passed over.
    if (std::sscanf(e.path().filename().string().c_str(), "Senario%d.sen", &n) != 1 || n < 1001 || n > 1899)
      continue;
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);) {
      // May be null for a line that yields no command. Otherwise the command belongs to the
      // caller, who frees it below.
      CubScenarioCommand* c = parser.ParseLine(line.c_str());
      if (!c) continue;
      if (c->target == CubScenarioTarget::Ply && c->code == CubScenarioCode::Wayp)
        route_lesson = route_lesson == 0 ? n : std::min(route_lesson, n);
      if (c->target == CubScenarioTarget::Obj && c->code == CubScenarioCode::Crea && c->params[0] >= 41000 &&
          c->params[0] <= 41018)
        created[n].push_back(c->params[0]);
      CubFreeCommandList(c);
    }
  }
  std::set<std::int32_t> out;
  for (const auto& [n, types] : created)
    if (route_lesson != 0 && n >= route_lesson) out.insert(types.begin(), types.end());
  return out;
}

// From the lesson that lays the route on, every lesson target holds the
// route's stay node (the fifth) current however long its lesson takes,
// enemies left or not: a lesson has no time limit, and a stay node that ran
// out would leave the later lessons that wait for it waiting for good. The
// enemies and the vehicle to destroy that the scripts also create are no
// lesson targets.
TEST_F(SimTargetTest, EveryLessonFromTheRouteOnHoldsItsStayNode) {
  const std::set<std::int32_t> types = TypesFromTheRouteLessonOn();
  // Counts the targets really tested. Without the check at the end, the test would pass even if
  // the scripts yielded no lesson target at all.
  int held = 0;
  for (const std::int32_t type : types) {
    SCOPED_TRACE(type);
    TearDown();
    SetUp();
    CubObjBase_CL* t = Make(type);
    ASSERT_NE(t, nullptr);
    const bool board = dynamic_cast<CubSimTargetBoard_CL*>(t) != nullptr;
    // Trucks share a base with the vehicle to destroy, so the invulnerable hit points are what
    // marks a truck as a lesson target.
    const bool lesson_truck = dynamic_cast<CubSimTargetTruck_CL*>(t) != nullptr &&
                              t->GetHitPoints() == CubSimTargetSupport::kInvulnerable;
    if (!board && !lesson_truck) continue;
    ++held;
    // Four points under the machine, then the stay node far off and due soon.
    for (int i = 0; i < 5; ++i) {
      CubWaypoint w;
      w.kind = i < 4 ? 0 : 1;
      w.radius = 10000;
      // The stay node lies at 60000, well outside its radius of 10000 from the player, who stays
      // at the origin.
      w.x = i < 4 ? 0 : 60000;
      // The counter starts at 40, so the first four points are due at once and the stay node at
      // 60. The loop runs up to 300 frames, so the node lasts only if the target keeps extending
      // it.
      w.timeout = static_cast<std::uint32_t>(root().FrameCounter) + (i < 4 ? 0 : 20);
      player_->AppendWaypoint(w);
    }
    for (int frame = 0; frame < 300 && !t->IsRemoved(); ++frame) {
      // The target goes first, so it can extend the node before the route is advanced in the same
      // frame.
      t->Update();
      player_->AdvanceWaypoints();
      ++root().FrameCounter;
    }
    // The points are appended without a sequence number; the check relies on the fifth one being
    // number 5.
    EXPECT_TRUE(player_->SteerPoint && player_->SteerPoint->sequence == 5) << "the stay node ran out";
  }
  EXPECT_GT(held, 0);
}

TEST_F(SimTargetTest, DesignationLessonRestartsOnReDesignation) {
  auto* t = static_cast<CubSimTarget09_CL*>(Make(41008));
  player_->RadarLockId = t->ObjectId;
  // Ten frames are fewer than the lesson needs, so the countdown is under way but not over when
  // the lock moves to another unit.
  for (int i = 0; i < 10; ++i) t->Update();
  player_->RadarLockId = 1234;  // another unit
  t->Update();
  EXPECT_EQ(t->Countdown, 0);
  player_->RadarLockId = t->ObjectId;
  int frames = 0;
  // Waits for Done rather than removal, because this target stays in the world after its lesson.
  while (!t->Done && frames < 100) {
    t->Update();
    ++frames;
  }
  EXPECT_EQ(frames, 31);  // one frame to start, 30 to run
  EXPECT_EQ(Started(), 1101);
  EXPECT_FALSE(t->IsRemoved());
  // The finished lesson leaves a single hit point, so the damage of 5 further down is enough to
  // destroy the target.
  EXPECT_EQ(t->GetHitPoints(), 1u);
  t->Update();
  EXPECT_EQ(t->GetHitPoints(), 1u);
  // Destroyed after its lesson, it leaves at once.
  t->TakeDamage(5, nullptr);
  EXPECT_TRUE(t->IsRemoved());
}

TEST_F(SimTargetTest, WeaponTargetsNeverLoseHitPointsAndCountOnlyTheirWeapon) {
  struct Case {
    std::int32_t type;
    std::int32_t weapon;
    std::int32_t countdown;
  };
  // Each type is hit once by the weapon its lesson is about and once by another: 41010 answers to
  // 40011, while 41011 and 41012 answer to 40010. The wrong weapon leaves the countdown at 0.
  const Case cases[] = {{41010, 40011, 75}, {41010, 40010, 0}, {41011, 40010, 30},
                        {41011, 40011, 0},  {41012, 40010, 30}, {41012, 40001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " hit by " + std::to_string(c.weapon));
    auto* t = dynamic_cast<Cub4wTruck_CL*>(Make(c.type));
    ASSERT_NE(t, nullptr);
    Shot shot(c.weapon);
    t->TakeDamage(100000, &shot);
    // Plain subtraction would have left 2147383647, so the full value shows that the hit cost
    // nothing.
    EXPECT_EQ(t->GetHitPoints(), 0x7FFFFFFFu);
    EXPECT_FALSE(t->IsDying());
    // TakeDamage itself starts the countdown. No Update has run yet, so the value is still the
    // full 75 or 30.
    EXPECT_EQ(static_cast<CubSimTargetTruck_CL*>(t)->Countdown, c.countdown);
  }
}

TEST_F(SimTargetTest, MissileLessonEndsThirtyFramesAfterTheHitWithTheViewHome) {
  auto* t = static_cast<CubSimTarget12_CL*>(Make(41011));
  // An empty rack shows that the first update fills it up to 12, so the trainee cannot run out
  // before the hit.
  player_->Missiles = 0;
  player_->RemoteViewId = 77;
  t->Update();
  EXPECT_EQ(player_->Missiles, 12);
  Shot missile(40010);
  t->TakeDamage(1, &missile);
  // The hit sets 30 outside an update, and each of the 30 updates that follow lowers it by one.
  EXPECT_EQ(FramesToRemoval(t, 40), 30);
  EXPECT_EQ(Started(), 1114);
  EXPECT_EQ(player_->RemoteViewId, 0);
}

// Makes BeforeCountdown callable from the test, so that this single step can be run at a chosen
// age without a whole Update.
class FlareProbe : public CubSimTarget13_CL {
 public:
  using CubSimTarget13_CL::BeforeCountdown;
};

TEST_F(SimTargetTest, FlareTargetDrawsOnceAFrameUntilRemoved) {
  FlareProbe probe;
  probe.Init3d(&root(), CubPose{}, CubAngles{}, nullptr);
  for (std::uint32_t age = 0; age < 67; ++age) {
    probe.Age = age;
    // Same seed, two sequences: the step and then a draw, against GetRand(9000) and then a draw.
    // Equal second numbers mean that the step used up just one random number, also at ages where
    // no flare is made.
    SRand(5);
    probe.BeforeCountdown();
    const int after = GetRand(100000);
    SRand(5);
    GetRand(9000);
    ASSERT_EQ(after, GetRand(100000)) << age;
  }
  EXPECT_EQ(Created(33002), 5);  // ages 30, 32, 34, 36 and 38
  probe.Remove();
  SRand(5);
  // Once removed, the step must draw nothing, so here the reference sequence has no draw ahead of
  // the compared one.
  probe.BeforeCountdown();
  const int after = GetRand(100000);
  SRand(5);
  EXPECT_EQ(after, GetRand(100000));
}

TEST_F(SimTargetTest, EnemyBoardLeavesTheCountAndBurstsWhenShot) {
  auto* t = static_cast<CubSimTarget04_CL*>(Make(41003));
  // Two from SetUp and the board itself. The count must fall back to 2 when it goes.
  EXPECT_EQ(root().Director.EnemyAliveCount, 3);
  t->TakeDamage(1, nullptr);
  EXPECT_EQ(FramesToRemoval(t, 5), 1);
  EXPECT_EQ(root().Director.EnemyAliveCount, 2);
  EXPECT_EQ(Created(32014), 70);
}

TEST_F(SimTargetTest, MapLessonTicksOnlyWithTheHelpPageInAnyOrder) {
  auto* t = static_cast<CubSimTarget10_CL*>(Make(41009));
  CubGameGui_CL& gui = root().Director.GameGui;
  player_->RemoteViewId = 9;
  // Fourteen updates leave the first stage running; the fifteenth ends it, starts 1111 and opens
  // the map.
  for (int i = 0; i < 14; ++i) t->Update();
  EXPECT_EQ(t->Stage, 0);
  t->Update();
  EXPECT_EQ(t->Stage, 1);
  EXPECT_EQ(Started(), 1111);
  EXPECT_EQ(gui.TacticalMapShown, 1);

  // Zoomed with the help page away: nothing, and the change is forgotten.
  gui.MapZoom = 3.0;
  t->Update();
  EXPECT_EQ(t->Checks, 0);
  gui.SetPicture(CubSimTarget10_CL::kHelpPicture, 0, true, false);
  ASSERT_TRUE(gui.IsPictureVisible(CubSimTarget10_CL::kHelpPicture));
  // The help page is visible now, but the zoom to 3.0 was already taken as the new starting value,
  // so it earns no tick afterwards.
  t->Update();
  EXPECT_EQ(t->Checks, 0);
  // Drops the sounds logged so far, so that the four starts counted below come from the four
  // steps.
  kit::test::ClearCallLog();

  // Each step changes one map setting and names the picture that must then be visible. The picture
  // numbered one lower must be hidden: closing the map shows 30 and not 29.
  const std::vector<std::pair<std::function<void()>, std::int32_t>> steps = {
      {[&] { gui.TacticalMapShown = 0; }, 30},
      {[&] { gui.MapPanY += 100; }, 28},
      {[&] { gui.MapRotation += 500; }, 26},
      {[&] { gui.MapZoom = 2.0; }, 24},
  };
  for (const auto& [act, on_picture] : steps) {
    act();
    t->Update();
    EXPECT_TRUE(gui.IsPictureVisible(on_picture)) << on_picture;
    EXPECT_FALSE(gui.IsPictureVisible(on_picture - 1)) << on_picture;
  }
  EXPECT_EQ(t->Checks, CubSimTarget10_CL::kAllDone);
  EXPECT_EQ(Starts(Se(12)), 4);
  EXPECT_EQ(FramesToRemoval(t, 40), 29);  // the tick's frame counted down already
  EXPECT_EQ(Started(), 1112);
  // The target keeps the wingman's id, not a pointer, so the object is looked up again after the
  // lesson has ended.
  CubObjBase_CL* wingman = root().ObjectManager.FindById(t->WingmanId);
  ASSERT_NE(wingman, nullptr);
  EXPECT_EQ(wingman->GetHitPoints(), 450u);
  EXPECT_EQ(wingman->FlagWord, 15);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
