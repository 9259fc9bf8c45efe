// The Autruche: its tree and rest pose, its three fields, its own physics and
// walk, steering, the guns and the two missiles with their thresholds, the
// box, dying in its own motion, and the parts that take themselves away.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/autruche/cub_kerv_autruche.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Autruche = CubKervAutruche_CL;

class KervAutrucheTest : public WalkerFixture {
 protected:
  // Clears the record of created objects after the assembly, so a test counts only what the
  // machine itself creates later.
  Autruche* MakeAutruche(std::uint8_t skill = 10) {
    Autruche* m = Make<Autruche>(13, skill);
    made_.clear();
    return m;
  }
  // One frozen frame puts the parts on their joints. Tests that read world positions of parts need
  // this first.
  static void Place(Autruche* m) {
    m->Frozen = 1;
    m->Update();
    m->Frozen = 0;
  }
  // Offsets from the root's pose, so expected values do not depend on where the machine was
  // created.
  static std::vector<std::int32_t> Rel(const Autruche* m, CubPose p) {
    return {p.x - m->Pose.x, p.y - m->Pose.y, p.z - m->Pose.z};
  }
  // One Fire call at `distance`; what it made: 'M' missile, 'S' shell, '-' nothing.
  char FireOnce(Autruche* m, std::int32_t distance, bool target, std::int32_t* delay) {
    CubAiSituation sit;
    sit.targetDistance = static_cast<std::uint32_t>(distance);
    // The target is made once, at the distance of the first call, and reused. A test that changes
    // machine or distance sets target_ to null first to get a new one. Without a target only the
    // distance is filled in.
    if (target) sit.target = target_ ? target_ : (target_ = MakeTarget(At(0, -1000, -distance)));
    made_.clear();
    const bool fired = m->Fire(&sit, delay);
    if (!fired) return '-';
    // A successful call must make exactly one projectile, either a missile (40010) or a shell
    // (40001), never both.
    EXPECT_EQ(Of(40010).size() + Of(40001).size(), 1u);
    return Of(40010).empty() ? 'S' : 'M';
  }
  // The first waypoint of an order: with the command vehicle as the player's
  // machine, GetSkillLevel then gives 10 whatever the machine's skill.
  static void OnPriorityRoute(Autruche* m) {
    // MachineKind must already be 3 when this is called, or the level check fails. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    CubWaypoint w;
    w.z = -90000;
    w.sequence = 255;
    m->PushWaypoint(w);
    ASSERT_EQ(m->GetSkillLevel(), 10);
  }
  WalkerTargetDummy* target_ = nullptr;
};

TEST_F(KervAutrucheTest, TheAssemblyBuildsItsArmlessTreeAndTheRootNamesItself50150) {
  const std::int32_t before = root().Director.EnemyAliveCount;
  Autruche* m = Make<Autruche>(13);
  // The list is in order of creation: the root's own type, body, waist, then each leg from the top
  // down. The type that was asked for, 13, is recorded last.
  EXPECT_EQ(assembled_, (std::vector<std::int32_t>{50150, 50151, 50152, 50153, 50154, 50155, 50153,
                                                   50154, 50155, 30019, 13}));
  EXPECT_EQ(m->GetTypeId(), 50150);
  EXPECT_EQ(m->AbilityBits, 0x33u);
  EXPECT_EQ(m->Side, 1);
  EXPECT_EQ(m->HitPoints, 300u);
  EXPECT_EQ(m->HudCategory, 2);
  EXPECT_EQ(std::string(m->Name), "KERV");
  EXPECT_EQ(root().Director.EnemyAliveCount, before + 1);
  // Ready to fire from the start: no reload running, two missiles, and a toggle of 1, which sends
  // the first shell from point 20.
  EXPECT_EQ(std::vector<int>({m->MissileReload, m->MissileCount, m->MuzzleToggle}),
            std::vector<int>({0, 2, 1}));
  // Nothing may hang on the body (11), nor may there be a third child of the root or waist, or a
  // second one along a leg.
  for (std::uint32_t missing : {11u, 3u, 23u, 212u, 2112u}) EXPECT_EQ(PartAt(m, missing), nullptr);
  struct Joint {
    std::uint32_t path, parent;
    std::int32_t type;
    std::vector<std::int32_t> lod;
    bool mirrored;
    double scale;
  };
  // Scales are compared exactly, so they are written with all the digits of the double. The two
  // legs differ only in path and mirroring.
  for (const Joint& n : {Joint{1, 0, 50151, {20, 62}, false, 1.6363636363636362},
                        Joint{2, 0, 50152, {51, 50}, false, 1.5},
                        Joint{21, 2, 50153, {64}, false, 1.8},
                        Joint{211, 21, 50154, {86}, false, 1.8},
                        Joint{2111, 211, 50155, {54}, false, 1.9800000000000002},
                        Joint{22, 2, 50153, {64}, true, 1.8},
                        Joint{221, 22, 50154, {86}, true, 1.8},
                        Joint{2211, 221, 50155, {54}, true, 1.9800000000000002}}) {
    SCOPED_TRACE(n.path);
    CubObjBase_CL* part = PartAt(m, n.path);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetTypeId(), n.type);
    EXPECT_EQ(Lod(part), n.lod);
    EXPECT_NE(part->LodListFlag, 0);
    EXPECT_EQ(part->MirrorFactor, n.mirrored ? -1 : 1);
    EXPECT_EQ(part->Scale, n.scale);
    EXPECT_EQ(part->GetParent(), PartAt(m, n.parent));
  }
}

TEST_F(KervAutrucheTest, ADestroyedPartTakesThePartsBelowItAlong) {
  // Paths: 1 body, 2 waist; 21/211/2111 and 22/221/2211 the two legs.
  struct Case {
    // A part takes along each path that begins with its own: 211 takes 2111, and the waist takes
    // both legs but leaves the body, which hangs on the root beside it.
    std::uint32_t destroyed;
    std::vector<std::uint32_t> gone;
  } cases[] = {
      {2, {2, 21, 211, 2111, 22, 221, 2211}},
      {211, {211, 2111}},
      {1, {1}},
      {2211, {2211}},
  };
  const std::uint32_t all[] = {1, 2, 21, 211, 2111, 22, 221, 2211};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyed);
    Autruche* m = MakeAutruche();
    PartAt(m, c.destroyed)->OnDestroyed(nullptr);
    for (std::uint32_t path : all) {
      const bool gone = std::find(c.gone.begin(), c.gone.end(), path) != c.gone.end();
      // Checks all eight parts, so a part removed by mistake fails the test just like one left
      // behind.
      EXPECT_EQ(PartAt(m, path)->IsRemoved(), gone) << path;
    }
    EXPECT_FALSE(m->IsRemoved());
    // Removes this machine and runs a pass before the next case builds its own.
    m->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(KervAutrucheTest, PartsWriteEveryPointFarOrNearAndKeepTheProjection) {
  Autruche* m = MakeAutruche();
  CubObj3d_CL* waist = dynamic_cast<CubObj3d_CL*>(PartAt(m, 2));
  ASSERT_NE(waist, nullptr);
  // A near build comes first, before the point count and the points are read.
  waist->BuildModel(0);
  const std::uint32_t n = waist->ModelPointCount;
  // The waist keeps two points current, 51 and 50. With no more points than that, the test could
  // not tell a full build from a partial one.
  ASSERT_GT(n, 2u);
  // Scribble over every point, then a far build: x, y and z come back for
  // all of them, not only the two kept current; the screen words stay.
  for (std::uint32_t i = 0; i < n; ++i) {
    CubModelPoint& p = waist->ModelPoints[i];
    p.x = p.y = p.z = 12345;
    p.screenX = 77;
    p.depth = 88;
  }
  waist->BuildModel(1);
  for (std::uint32_t i = 0; i < n; ++i) {
    const CubModelPoint& p = waist->ModelPoints[i];
    // A single coordinate might really be 12345, so a point counts as unwritten only when all
    // three still hold the mark.
    EXPECT_FALSE(p.x == 12345 && p.y == 12345 && p.z == 12345) << i;
    EXPECT_EQ(p.screenX, 77) << i;
    EXPECT_EQ(p.depth, 88) << i;
  }
}

TEST_F(KervAutrucheTest, AtRestGunsAndSolesSitWhereTheScaledPivotsPutThem) {
  Autruche* m = MakeAutruche();
  Place(m);
  struct Where {
    std::uint32_t path;
    std::int32_t x, y, z;
  };
  // The left and right legs mirror each other: same y and z, opposite x. Larger y is lower, so the
  // feet at 630 are well below the waist at 9.
  for (const Where& w : {Where{1, 0, -9, 0}, Where{2, 0, 9, 0}, Where{21, 106, 165, -204},
                         Where{22, -106, 165, -204}, Where{211, 309, 242, -136},
                         Where{221, -309, 242, -136}, Where{2111, 309, 630, -227},
                         Where{2211, -309, 630, -227}}) {
    SCOPED_TRACE(w.path);
    EXPECT_EQ(Rel(m, PartAt(m, w.path)->Pose), std::vector<std::int32_t>({w.x, w.y, w.z}));
  }
  EXPECT_EQ(Rel(m, PartAt(m, 1)->GetPointWorld(20)), std::vector<std::int32_t>({175, -35, -970}));
  EXPECT_EQ(Rel(m, PartAt(m, 1)->GetPointWorld(62)), std::vector<std::int32_t>({-175, -35, -970}));
  EXPECT_EQ(Rel(m, PartAt(m, 2111)->GetPointWorld(54)), std::vector<std::int32_t>({402, 887, -240}));
  EXPECT_EQ(Rel(m, PartAt(m, 2211)->GetPointWorld(54)), std::vector<std::int32_t>({-402, 887, -240}));
  // The box's bottom follows the lower sole, but never rises above 100.
  const std::int32_t y = m->Pose.y;
  for (auto [lowered, bottom] : {std::pair{0, 887}, std::pair{700, 187}, std::pair{787, 100},
                                 std::pair{788, 100}, std::pair{900, 100}}) {
    SCOPED_TRACE(lowered);
    // Only the root's pose changes and no update follows, so the soles stay where they were in the
    // world. The bottom is their distance below the root: 887 - 700 = 187, 887 - 787 = 100, and
    // 887 - 788 = 99 is held at 100.
    m->Pose.y = y + lowered;
    const CubBoundingBox box = m->GetBoundingBox();
    EXPECT_EQ(box.yBottom, bottom);
    EXPECT_EQ(box.height, 1100);
  }
}

TEST_F(KervAutrucheTest, ItsPhysicsBleedsThirtyAndItsWalkRunsAtTheCap) {
  Autruche* m = MakeAutruche();
  struct Speeds {
    std::int32_t forward, vertical, forwardAfter, verticalAfter;
  };
  // Forward speed loses 30 but stops at zero, so 20 becomes 0, and a backward speed is left alone.
  // Vertical speed gains 40 up to 800: 790 becomes 800, not 830. Lateral speed is not touched.
  for (const Speeds& s : {Speeds{100, 0, 70, 40}, Speeds{20, 790, 0, 800}, Speeds{-50, 800, -50, 800},
                          Speeds{0, -100, 0, -60}}) {
    m->ForwardSpeed = s.forward;
    m->VerticalSpeed = s.vertical;
    m->LateralSpeed = 33;
    m->PhysicsStep(nullptr);
    EXPECT_EQ(std::vector<std::int32_t>({m->ForwardSpeed, m->VerticalSpeed, m->LateralSpeed}),
              std::vector<std::int32_t>({s.forwardAfter, s.verticalAfter, 33}));
  }
  CubAiSituation sit;
  sit.tactic = CubGameObject_CL::kTacticRoute;
  m->ForwardSpeed = 0;
  std::vector<std::int32_t> walk;
  for (std::uint32_t age = 0; age < 11; ++age) {
    // Age is set by hand because the machine's own Update does not run here.
    m->Age = age;
    std::int32_t countdown = 0;
    // Physics comes before the walk, so each frame's push has to make up for the 30 just lost.
    // Speed still ends at 100, except at ages 0, 5 and 10, where it ends at 50.
    m->PhysicsStep(&sit);
    m->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(countdown, 10);
    walk.push_back(m->ForwardSpeed);
  }
  EXPECT_EQ(walk, (std::vector<std::int32_t>{50, 100, 100, 100, 100, 50, 100, 100, 100, 100, 50}));
}

TEST_F(KervAutrucheTest, SteeringByDistanceAndTheAimLimits) {
  Autruche* m = MakeAutruche();
  struct Case {
    std::uint32_t distance;
    std::uint8_t tactic, mode;
  };
  // Both limits belong to the nearer band: 30000 already gives mode 4 and 10000 gives mode 6. The
  // bands apply to engaging only; on a route the mode is 2 even at a distance of 100.
  for (const Case& c : {Case{30001, CubGameObject_CL::kTacticEngage, 2},
                        Case{30000, CubGameObject_CL::kTacticEngage, 4},
                        Case{10001, CubGameObject_CL::kTacticEngage, 4},
                        Case{10000, CubGameObject_CL::kTacticEngage, 6},
                        Case{100, CubGameObject_CL::kTacticRoute, 2}}) {
    SCOPED_TRACE(c.distance);
    CubAiSituation sit;
    sit.targetDistance = c.distance;
    sit.tactic = c.tactic;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    m->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, 300);
  }
  // The limits do not depend on the situation, so a null one is accepted.
  std::int32_t limits[5] = {};
  m->GetAimLimits(nullptr, &limits[0], &limits[1], &limits[2], &limits[3], &limits[4]);
  EXPECT_EQ(std::vector<std::int32_t>(limits, limits + 5),
            (std::vector<std::int32_t>{30, 300, 2000, 1500, 6000}));
}

TEST_F(KervAutrucheTest, ShellsAlternateTheGunsAndTheDelayFollowsTheSkill) {
  AddGround();
  // The mission's skill sets the delay, even on a priority route beside the
  // command vehicle, where a squad machine would fight at full skill.
  for (bool priority : {false, true}) {
    SCOPED_TRACE(priority);
    // Set before OnPriorityRoute, whose check of the skill level depends on it.
    root().Director.MachineKind = priority ? 3 : 0;
    std::vector<std::int32_t> delays;
    for (std::uint8_t skill = 0; skill <= 10; ++skill) {
      Autruche* m = MakeAutruche(skill);
      if (priority) OnPriorityRoute(m);
      target_ = nullptr;
      std::int32_t delay = -1;
      EXPECT_EQ(FireOnce(m, 20000, true, &delay), 'S');
      delays.push_back(delay);
    }
    // The index is the skill: 0 waits 13, 8 waits 3 and 10 waits 1. The same list must come out on
    // both passes, though the machine's GetSkillLevel gives 10 on the second.
    EXPECT_EQ(delays, (std::vector<std::int32_t>{13, 12, 10, 9, 8, 7, 6, 4, 3, 2, 1}));
  }
  root().Director.MachineKind = 0;

  Autruche* m = MakeAutruche(10);
  // Needed before firing, since the flash is compared with the world positions of the gun points.
  Place(m);
  target_ = nullptr;
  CubObjBase_CL* body = PartAt(m, 1);
  std::vector<std::int32_t> from;
  for (int shot = 0; shot < 3; ++shot) {
    std::int32_t delay = 0;
    ASSERT_EQ(FireOnce(m, 20000, true, &delay), 'S');
    ASSERT_EQ(Of(31009).size(), 1u);
    const CubPose flash = Of(31009)[0].pose;
    // The guns are told apart by x alone, which works because points 20 and 62 lie 175 to either
    // side of the root. A flash at neither gives 0 and fails the comparison.
    from.push_back(flash.x == body->GetPointWorld(20).x ? 20 : flash.x == body->GetPointWorld(62).x ? 62 : 0);
  }
  EXPECT_EQ(from, (std::vector<std::int32_t>{20, 62, 20}));
  // A missile leaves from point 20 and leaves the toggle alone.
  m->ObjectId = 100;
  std::int32_t delay = 0;
  ASSERT_EQ(FireOnce(m, 35000, true, &delay), 'M');
  // Three shells took the toggle from 1 to 0, and the missile must not flip it again.
  EXPECT_EQ(m->MuzzleToggle, 0);
  EXPECT_TRUE(Of(31009).empty());
  std::int32_t range_delay = 99;
  // 40000 is the greatest firing distance. One beyond it the call fails and leaves the delay
  // alone, so the 99 survives.
  EXPECT_EQ(FireOnce(m, 40001, true, &range_delay), '-');
  EXPECT_EQ(range_delay, 99);
}

// The missile's threshold by the last digit of the id; at skill 8 the
// reload counts 120 successful calls; two missiles, then guns only.
TEST_F(KervAutrucheTest, MissilesKeepTheirThresholdsReloadAndSupply) {
  AddGround();
  struct Case {
    std::int32_t id, distance;
    char first;
  };
  // The values fit 30000 plus 2000 for each unit of the last digit: 4 gives 38000 and 5 gives
  // 40000. A 6 would need 42000, which is out of firing range, so ids ending in 6 or more fire
  // shells even at 40000.
  for (const Case& c : {Case{100, 30000, 'M'}, Case{100, 29999, 'S'}, Case{104, 38000, 'M'},
                        Case{104, 37999, 'S'}, Case{105, 40000, 'M'}, Case{105, 39999, 'S'},
                        Case{106, 40000, 'S'}, Case{109, 40000, 'S'}}) {
    SCOPED_TRACE(c.id * 100000 + c.distance);
    Autruche* m = MakeAutruche(8);
    m->ObjectId = c.id;
    target_ = nullptr;
    std::int32_t delay = 0;
    EXPECT_EQ(FireOnce(m, c.distance, true, &delay), c.first);
    // The delay follows the skill and not the weapon: at skill 8 it is 3 after a missile and after
    // a shell.
    EXPECT_EQ(delay, 3);
  }
  // Below skill 8, or aimed at a point without a target, only the guns fire.
  for (bool low_skill : {true, false}) {
    // The flag does two jobs: true is skill 7 with a target, false is skill 10 with none. Each
    // case breaks just one of the two conditions for a missile.
    Autruche* m = MakeAutruche(low_skill ? 7 : 10);
    m->ObjectId = 100;
    target_ = nullptr;
    std::int32_t delay = 0;
    EXPECT_EQ(FireOnce(m, 35000, low_skill, &delay), 'S');
    EXPECT_EQ(m->MissileCount, 2);
  }
  // Nor does a priority route beside the command vehicle open the gate at 7.
  root().Director.MachineKind = 3;
  // The id and distance would allow a missile and GetSkillLevel reports 10, so only the machine's
  // own skill of 7 can hold it back.
  Autruche* ordered = MakeAutruche(7);
  OnPriorityRoute(ordered);
  ordered->ObjectId = 100;
  target_ = nullptr;
  std::int32_t ordered_delay = 0;
  EXPECT_EQ(FireOnce(ordered, 35000, true, &ordered_delay), 'S');
  EXPECT_EQ(ordered->MissileCount, 2);
  root().Director.MachineKind = 0;
  Autruche* m = MakeAutruche(8);
  m->ObjectId = 100;
  target_ = nullptr;
  std::string shots;
  for (int call = 0; call < 300; ++call) {
    std::int32_t delay = 0;
    // One character per call, so a position in the string is the number of the call.
    shots += FireOnce(m, 35000, true, &delay);
    if (shots.back() == 'M') {
      ASSERT_EQ(Of(40010).size(), 1u);
      // The missile appears 450 ahead of point 20, forward being towards negative z.
      EXPECT_EQ(Of(40010)[0].pose.z, PartAt(m, 1)->GetPointWorld(20).z - 450);
    }
  }
  EXPECT_EQ(shots.find('M'), 0u);
  // The first missile at call 0 starts the reload, and the second follows at call 120. A third
  // would be due at 240, within the 300 calls, so its absence comes from the empty supply.
  EXPECT_EQ(shots.find('M', 1), 120u);
  EXPECT_EQ(shots.find('M', 121), std::string::npos);
  EXPECT_EQ(m->MissileCount, 0);
}

TEST_F(KervAutrucheTest, DyingRunsItsOwnMotionAndGivesTheEnemyCountBack) {
  for (int seed : {1, 7, 12345}) {
    SCOPED_TRACE(seed);
    const std::int32_t before = root().Director.EnemyAliveCount;
    Autruche* m = MakeAutruche();
    // Replays the random draws in the order the dying code makes them to work out the expected
    // counts, then seeds again for the real run. A draw added, dropped or moved in that code
    // shifts all the later counts here.
    SRand(seed);
    const std::size_t loss_debris = 15 + static_cast<std::size_t>(GetRand(10));
    // The results of these nine draws are not checked, but they must be taken to keep the sequence
    // in step.
    for (int i = 0; i < 9; ++i) GetRand(300);
    const std::size_t puffs = 6 + static_cast<std::size_t>(GetRand(3));
    // Each puff uses eight draws of its own, so the number of puffs decides where the fragment and
    // debris counts are drawn.
    for (std::size_t i = 0; i < puffs; ++i)
      for (int max : {360, 2000, 2000, 2000, 50, 5, 20, 6}) GetRand(max);
    const std::size_t fragments = 4 + static_cast<std::size_t>(GetRand(2));
    const std::size_t debris = 15 + static_cast<std::size_t>(GetRand(20));
    SRand(seed);
    std::int32_t dying = 0;
    m->StartDying(&dying, 0, 0);
    EXPECT_EQ(dying, 30);
    EXPECT_EQ(Of(31004).size(), loss_debris);
    // Both steps create 31004 debris, so the record is cleared between them to count each amount
    // separately.
    made_.clear();
    m->FinishDying();
    EXPECT_EQ(Of(38001).size(), puffs);
    EXPECT_EQ(Of(33000).size(), fragments);
    EXPECT_EQ(Of(31004).size(), debris);
    ASSERT_EQ(Of(31007).size(), 1u);
    EXPECT_EQ(Of(31007)[0].pose.y, m->Pose.y + 597);
    // Checked before Remove, so it is the dying itself that gives the count back.
    EXPECT_EQ(root().Director.EnemyAliveCount, before);
    m->Remove();
  }
  // The motions name only joints of the armless tree and leave the body to the aim.
  Autruche* m = MakeAutruche();
  for (std::int32_t number : {Autruche::kStandMotion, Autruche::kWalkMotion}) {
    SCOPED_TRACE(number);
    char name[64];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    // The motion files are opened by relative path, so the working directory must contain them.
    std::ifstream in(name);
    ASSERT_TRUE(in) << name;
    std::string line;
    while (std::getline(in, line)) {
      int frame = 0, path = 0;
      char word[8] = {};
      // Lines that are not joint words, or that have no number after the word, are skipped.
      if (std::sscanf(line.c_str(), "%d JNT %7s %d", &frame, word, &path) < 3) continue;
      // The number after GOTO is a frame to jump to, not a joint path.
      if (std::string(word) == "GOTO") continue;
      // Path 1 is the body, which the aim turns; a motion naming it would work against the aim.
      // The other paths must exist in this tree, because a missing joint is ignored silently when
      // a script runs.
      EXPECT_NE(path, 1) << line;
      EXPECT_NE(m->GetJointManager()->FindJoint(static_cast<std::uint32_t>(path)), nullptr) << line;
    }
  }
}

// A destroyed part takes itself away; the machine's removal takes every part.
TEST_F(KervAutrucheTest, APartTakesItselfAwayAndTheRootTakesThemAll) {
  Autruche* m = MakeAutruche();
  // The foot is the end of its leg, so destroying it must leave the part above, 221, in place.
  CubObjBase_CL* foot = PartAt(m, 2211);
  foot->OnDestroyed(nullptr);
  EXPECT_TRUE(foot->IsRemoved());
  EXPECT_FALSE(PartAt(m, 221)->IsRemoved());
  // The foot is already removed at this point, and the walk over the parts must still reach the
  // other seven.
  m->Remove();
  for (std::uint32_t path : {1u, 2u, 21u, 211u, 2111u, 22u, 221u, 2211u})
    EXPECT_TRUE(PartAt(m, path)->IsRemoved()) << path;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
