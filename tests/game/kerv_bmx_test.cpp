// The Bmx: both assemblies and their tree, its rest pose, the walk and the
// dash of unit 31, steering and aim limits, the gun, the box and dying with
// the generator's draws replayed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Bmx = CubKervBmx_CL;

// A unit that reports the type id it is given, and stays put.
class TypedDummy : public WalkerTargetDummy {
 public:
  // The answer comes from a plain field, so a case can make a target pass for another unit type
  // after it is built; left alone it reports 0.
  std::int32_t GetTypeId() override { return type; }
  std::int32_t type = 0;
};

class KervBmxTest : public WalkerFixture {
 protected:
  // Emptying made_ last drops whatever the assembly itself created, so a later count through Of
  // holds only what the tested call makes.
  Bmx* MakeBmx(std::int32_t assembly, std::uint8_t skill = 10) {
    Bmx* m = Make<Bmx>(assembly, skill);
    made_.clear();
    return m;
  }
  // One still frame: the tree is placed and its points built, no motion runs.
  static void Place(Bmx* m) {
    m->Frozen = 1;
    m->Update();
    m->Frozen = 0;
  }
  static CubPose Rel(const Bmx* m, CubPose p) {
    return At(p.x - m->Pose.x, p.y - m->Pose.y, p.z - m->Pose.z);
  }
};

TEST_F(KervBmxTest, BothAssembliesBuildOneTreeOnlyUnit31MayDash) {
  for (std::int32_t assembly : {15, 31}) {
    SCOPED_TRACE(assembly);
    const std::int32_t before = root().Director.EnemyAliveCount;
    Bmx* m = Make<Bmx>(assembly);
    EXPECT_EQ(assembled_, (std::vector<std::int32_t>{50190, 50191, 50193, 50194, 50193, 50194, 50198,
                                                     50192, 50195, 50196, 50197, 50195, 50196,
                                                     50197, 30019, assembly}));
    EXPECT_EQ(m->GetTypeId(), 50190);
    // The two values differ only in bit 0x04, the one that allows the dash: 0x33 + 0x04 = 0x37.
    EXPECT_EQ(m->AbilityBits, assembly == 31 ? 0x37u : 0x33u);
    EXPECT_EQ(m->Side, 1);
    EXPECT_EQ(m->HitPoints, 225u);
    EXPECT_EQ(m->HudCategory, 1);
    EXPECT_EQ(std::string(m->Name), "KERV");
    EXPECT_EQ(root().Director.EnemyAliveCount, before + 1);
    for (std::uint32_t missing : {14u, 112u, 23u, 212u, 3u}) EXPECT_EQ(PartAt(m, missing), nullptr);
    // The last number of a row is the parent's path, which is the row's own path without its last
    // digit: 2111 hangs on 211, and 1 and 2 on the root, 0. Path 13 is checked apart below,
    // because its scale is 7/3 and not 3.5.
    ExpectTree(m,
               {{1, 50191, 50191, {66, 67, 68}, true, false, 0},
                {11, 50193, 50193, {32}, true, false, 1},
                {111, 50194, 50194, {}, false, false, 11},
                {12, 50193, 50193, {32}, true, true, 1},
                {121, 50194, 50194, {}, false, true, 12},
                {2, 50192, 50192, {63, 64}, true, false, 0},
                {21, 50195, 50195, {20}, true, false, 2},
                {211, 50196, 50196, {26}, true, false, 21},
                {2111, 50197, 50197, {30}, true, false, 211},
                {22, 50195, 50195, {20}, true, true, 2},
                {221, 50196, 50196, {26}, true, true, 22},
                {2211, 50197, 50197, {30}, true, true, 221}},
               3.5);
    CubObjBase_CL* gun = PartAt(m, 13);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetTypeId(), 50198);
    EXPECT_EQ(gun->Scale, 7.0 / 3.0);
    EXPECT_EQ(gun->MirrorFactor, -1);
    EXPECT_EQ(Lod(gun), std::vector<std::int32_t>{12});
  }
}

TEST_F(KervBmxTest, AtRestTheMuzzleAndFeetSitWhereTheScaledPivotsPutThem) {
  Bmx* m = MakeBmx(15);
  Place(m);
  struct Where {
    std::uint32_t path;
    std::int32_t x, y, z;
  };
  // Offsets are from the unit's own position, with y growing downward and forward along minus z:
  // the gun's joint lies 448 ahead and 59 up. Paired paths mirror in x alone, as 2111 at 336 and
  // 2211 at -336 do.
  for (const Where& w : {Where{1, 0, -17, 0}, Where{2, 0, 17, 0}, Where{11, 287, -80, 0},
                         Where{12, -287, -80, 0}, Where{111, 497, 168, -3},
                         Where{121, -497, 168, -3}, Where{13, 0, -59, -448},
                         Where{21, 203, 202, 0}, Where{22, -203, 202, 0},
                         Where{211, 336, 352, -17}, Where{221, -336, 352, -17},
                         Where{2111, 336, 597, -87}, Where{2211, -336, 597, -87}}) {
    SCOPED_TRACE(w.path);
    const CubPose p = Rel(m, PartAt(m, w.path)->Pose);
    EXPECT_EQ(std::vector<std::int32_t>({p.x, p.y, p.z}), std::vector<std::int32_t>({w.x, w.y, w.z}));
  }
  const CubPose muzzle = Rel(m, PartAt(m, 13)->GetPointWorld(12));
  EXPECT_EQ(std::vector<std::int32_t>({muzzle.x, muzzle.y, muzzle.z}),
            std::vector<std::int32_t>({0, -59, -1012}));
  for (std::uint32_t foot : {2111u, 2211u}) {
    const CubPose p = Rel(m, PartAt(m, foot)->GetPointWorld(30));
    EXPECT_EQ(std::vector<std::int32_t>({p.x, p.y, p.z}),
              std::vector<std::int32_t>({foot == 2111 ? 235 : -235, 709, -132}));
  }
  // The box's bottom follows the lower foot; a foot less than 100 below puts it at 200.
  struct Drop {
    std::int32_t lowered, bottom;
  };
  const std::int32_t y = m->Pose.y;
  // Moving the unit without an update leaves the feet's built points where they were, so each
  // lowering shortens the drop from 709. By 609 the foot is still 100 below and 100 is kept; by
  // 610 it is 99 and the bottom becomes 200; by 800 the foot is 91 above the unit and 200 still
  // holds.
  for (const Drop& d : {Drop{0, 709}, Drop{609, 100}, Drop{610, 200}, Drop{700, 200}, Drop{800, 200}}) {
    SCOPED_TRACE(d.lowered);
    m->Pose.y = y + d.lowered;
    const CubBoundingBox box = m->GetBoundingBox();
    EXPECT_EQ(box.yBottom, d.bottom);
    EXPECT_EQ(box.height, 900);
    EXPECT_EQ(std::vector<std::int32_t>({box.xMin, box.zMin, box.sizeX, box.sizeZ}),
              std::vector<std::int32_t>({-300, -300, 600, 600}));
  }
}

// On level ground the walk hitches to 20 for 5 frames of every 20; the dash
// drops to 50 on every fifth and climbs back by 40 a frame up to 100 (the
// physics takes 20 off first).
TEST_F(KervBmxTest, WalkAndDashSpeedsFollowTheAgeAndADashInTheAirIsRefused) {
  Bmx* m = MakeBmx(31);
  CubAiSituation sit;
  sit.tactic = CubGameObject_CL::kTacticRoute;
  std::vector<std::int32_t> walk, dash;
  // Age is set by hand because Update does not run here, and the gait takes its phase from it.
  // PhysicsStep must come first, as its loss of 20 is part of the speeds expected.
  for (std::uint32_t age = 0; age < 25; ++age) {
    m->Age = age;
    std::int32_t countdown = 0;
    m->PhysicsStep(&sit);
    m->UpdateWalk(&sit, &countdown);
    // On a route the countdown is raised from 0 to 10 in each frame, which keeps the walk from
    // running out.
    EXPECT_EQ(countdown, 10);
    walk.push_back(m->ForwardSpeed);
  }
  // The dash starts from the 20 the walk left. Physics brings that to 0 and the step adds 40, so
  // age 25 gives 40: the 50 of every fifth frame is a ceiling, not a set speed. At age 30 it
  // bites, 100 - 20 + 40 being cut to 50.
  for (std::uint32_t age = 25; age < 36; ++age) {
    m->Age = age;
    std::int32_t countdown = 0;
    m->PhysicsStep(&sit);
    m->UpdateDash(&sit, &countdown);
    dash.push_back(m->ForwardSpeed);
  }
  EXPECT_EQ(walk, (std::vector<std::int32_t>{20, 20, 20, 20, 20, 40, 40, 40, 40, 40, 40, 40, 40,
                                             40, 40, 40, 40, 40, 40, 40, 20, 20, 20, 20, 20}));
  EXPECT_EQ(dash, (std::vector<std::int32_t>{40, 60, 80, 100, 100, 50, 70, 90, 100, 100, 50}));
  // Holding, or engaging nothing, lets the state run out.
  for (std::uint8_t tactic : {CubGameObject_CL::kTacticHold, CubGameObject_CL::kTacticEngage}) {
    CubAiSituation idle;
    idle.tactic = tactic;
    std::int32_t countdown = 3;
    m->UpdateWalk(&idle, &countdown);
    EXPECT_EQ(countdown, 3);
  }
  std::int32_t countdown = 15;
  m->OnGround = 0;
  // Off the ground the 15 is cut to 1, so the state is over almost at once; on the ground
  // EnterDash leaves it alone.
  m->EnterDash(&sit, &countdown);
  EXPECT_EQ(countdown, 1);
  m->OnGround = 1;
  countdown = 15;
  m->EnterDash(&sit, &countdown);
  EXPECT_EQ(countdown, 15);
}

TEST_F(KervBmxTest, SteeringByDistanceAndTheAimLimits) {
  Bmx* m = MakeBmx(15);
  struct Case {
    std::uint32_t distance;
    std::uint8_t tactic, mode;
  };
  // Both limits are inclusive: 20000 and 10000 already belong to the nearer band. The route case
  // at 500 shows that the tactic outweighs the distance, which alone would give 6.
  for (const Case& c : {Case{20001, CubGameObject_CL::kTacticEngage, 2},
                        Case{20000, CubGameObject_CL::kTacticEngage, 5},
                        Case{10001, CubGameObject_CL::kTacticEngage, 5},
                        Case{10000, CubGameObject_CL::kTacticEngage, 6},
                        Case{500, CubGameObject_CL::kTacticRoute, 2}}) {
    SCOPED_TRACE(c.distance);
    CubAiSituation sit;
    sit.targetDistance = c.distance;
    sit.tactic = c.tactic;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    m->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, 100);
  }
  std::int32_t limits[5] = {};
  m->GetAimLimits(nullptr, &limits[0], &limits[1], &limits[2], &limits[3], &limits[4]);
  EXPECT_EQ(std::vector<std::int32_t>(limits, limits + 5),
            (std::vector<std::int32_t>{20, 300, 2500, 1500, 11000}));
}

TEST_F(KervBmxTest, TheGunFiresFromPoint12WithinRangeAndReloadsBySkill) {
  AddGround();
  // The mission's skill sets the reload, even on a priority route beside the
  // command vehicle, where a squad machine would fight at full skill.
  for (bool priority : {false, true}) {
    SCOPED_TRACE(priority);
    // Kind 3 together with the waypoint of sequence 255 raises GetSkillLevel to 10. The kind is
    // shared through root, so it is put back to 0 before the later cases.
    root().Director.MachineKind = priority ? 3 : 0;
    std::vector<std::int32_t> reloads;
    for (std::uint8_t skill = 0; skill <= 10; ++skill) {
      Bmx* m = MakeBmx(15, skill);
      if (priority) {
        CubWaypoint w;
        w.z = -90000;
        w.sequence = 255;
        m->PushWaypoint(w);
        ASSERT_EQ(m->GetSkillLevel(), 10);
      }
      Place(m);
      CubAiSituation sit;
      sit.targetDistance = 30000;
      sit.target = MakeTarget(At(0, -1000, -30000));
      std::int32_t delay = -1;
      made_.clear();
      EXPECT_TRUE(m->Fire(&sit, &delay));
      ASSERT_EQ(Of(40001).size(), 1u);
      ASSERT_EQ(Of(31009).size(), 1u);
      const CubPose muzzle = PartAt(m, 13)->GetPointWorld(12);
      EXPECT_EQ(Of(31009)[0].pose.x, muzzle.x);
      EXPECT_EQ(Of(31009)[0].pose.y, muzzle.y);
      EXPECT_EQ(Of(31009)[0].pose.z, muzzle.z);
      // The shell leaves 10 ahead of the muzzle along the shot.
      EXPECT_LE(Of(40001)[0].pose.z, muzzle.z - 9);
      reloads.push_back(delay);
    }
    // The delay is 6 less half the skill given at assembly, rounded down: 6 - 2 = 4 at skill 5 and
    // 6 - 5 = 1 at 10. The priority pass must give the same row although GetSkillLevel says 10
    // throughout.
    EXPECT_EQ(reloads, (std::vector<std::int32_t>{6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1}));
  }
  root().Director.MachineKind = 0;

  // Range, a point without a target, and the idle wingman that draws fire.
  struct Case {
    const char* what;
    std::int32_t distance;
    std::int32_t targetType;  // -1: a point, no target
    std::uint32_t targetFlags;
    bool fired;
    std::int32_t delay;
  };
  // At skill 5 the usual delay is 4. Type 9998 with no ability bits shortens it to 1; the same
  // type with 0x33, or type 9997 with none, does not. A refused shot leaves the delay at the -1 it
  // came in with.
  for (const Case& c : {Case{"at the fire range", 40000, 0, 0, true, 4},
                        Case{"past it", 40001, 0, 0, false, -1},
                        Case{"a point", 30000, -1, 0, true, 4},
                        Case{"an idle wingman", 30000, 9998, 0, true, 1},
                        Case{"a busy wingman", 30000, 9998, 0x33, true, 4},
                        Case{"another idle unit", 30000, 9997, 0, true, 4}}) {
    SCOPED_TRACE(c.what);
    Bmx* m = MakeBmx(31, 5);
    Place(m);
    CubAiSituation sit;
    sit.targetDistance = static_cast<std::uint32_t>(c.distance);
    if (c.targetType >= 0) {
      auto* d = new TypedDummy;
      d->Init3d(&root(), At(0, -1000, -c.distance), CubAngles{}, nullptr);
      root().ObjectManager.Register(d, CubRegisterKind::FriendlyUnit);
      d->Side = 0;
      d->type = c.targetType;
      d->AbilityBits = c.targetFlags;
      sit.target = d;
    }
    std::int32_t delay = -1;
    made_.clear();
    EXPECT_EQ(m->Fire(&sit, &delay), c.fired);
    EXPECT_EQ(delay, c.delay);
    EXPECT_EQ(Of(40001).size(), c.fired ? 1u : 0u);
  }
}

// The draws of dying, replayed from the same seed: the debris of the loss,
// then the final blast's smoke, puffs, fragments and debris.
TEST_F(KervBmxTest, DyingMakesWhatTheDrawsSayAndGivesTheEnemyCountBack) {
  for (int seed : {1, 7, 12345}) {
    SCOPED_TRACE(seed);
    const std::int32_t before = root().Director.EnemyAliveCount;
    Bmx* m = MakeBmx(15);
    // The seed is used twice: the draws are first taken here in the machine's own order to work
    // out the counts, then the machine dies on the same numbers. A draw added, dropped or moved in
    // the dying code shifts the counts after it, so this replay must follow.
    SRand(seed);
    const std::size_t loss_debris = 15 + static_cast<std::size_t>(GetRand(10));
    for (int i = 0; i < 9; ++i) GetRand(300);
    const std::size_t puffs = 6 + static_cast<std::size_t>(GetRand(3));
    // Each puff uses eight draws, so with 7 puffs 56 numbers go by before the fragment count is
    // drawn.
    for (std::size_t i = 0; i < puffs; ++i)
      for (int max : {360, 2000, 2000, 2000, 50, 5, 20, 6}) GetRand(max);
    const std::size_t fragments = 4 + static_cast<std::size_t>(GetRand(2));
    const std::size_t debris = 20 + static_cast<std::size_t>(GetRand(20));
    SRand(seed);
    std::int32_t dying = 0;
    m->StartDying(&dying, 0, 0);
    EXPECT_EQ(dying, 30);
    EXPECT_EQ(Of(31004).size(), loss_debris);
    EXPECT_EQ(Of(31007).size(), 1u);
    // StartDying and FinishDying both make 31004 and 31007, so the records are emptied in between
    // to count each alone.
    made_.clear();
    m->FinishDying();
    EXPECT_EQ(Of(38001).size(), puffs);
    EXPECT_EQ(Of(33000).size(), fragments);
    EXPECT_EQ(Of(31004).size(), debris);
    EXPECT_EQ(Of(32001).size(), 3u);
    ASSERT_EQ(Of(31007).size(), 1u);
    EXPECT_EQ(Of(31007)[0].pose.y, m->Pose.y + 1162);
    // The count was read before MakeBmx, so one up at assembly and one down here meet at the
    // starting value.
    EXPECT_EQ(root().Director.EnemyAliveCount, before);
    // Late shock waves of the dying frames fall at countdowns 5 and 2.
    made_.clear();
    for (std::int32_t c = 9; c >= 0; --c) {
      const std::size_t waves = Of(31007).size();
      m->DyingStep(&c);
      EXPECT_EQ(Of(31007).size() - waves, c == 5 || c == 2 ? 1u : 0u) << c;
    }
    m->Remove();
  }
}

TEST_F(KervBmxTest, ItsMotionsNameOnlyJointsOfItsTreeAndAMissingOneIsReported) {
  Bmx* m = MakeBmx(15);
  for (std::int32_t number : {Bmx::kStandMotion, Bmx::kWalkMotion, Bmx::kDashMotion, 5}) {
    SCOPED_TRACE(number);
    char name[64];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    std::ifstream in(name);
    ASSERT_TRUE(in) << name;
    std::string line;
    int commands = 0;
    while (std::getline(in, line)) {
      int frame = 0, path = 0;
      char word[8] = {};
      if (std::sscanf(line.c_str(), "%d JNT %7s %d", &frame, word, &path) < 3) continue;
      // A GOTO line fits the same pattern, but its number is not a joint path.
      if (std::string(word) == "GOTO") continue;
      ++commands;
      EXPECT_NE(m->GetJointManager()->FindJoint(static_cast<std::uint32_t>(path)), nullptr) << line;
      // The body and the gun are the aim's.
      if (number != 5) {
        EXPECT_TRUE(path != 1 && path != 13) << line;
      }
    }
    EXPECT_GT(commands, 0);
  }
  // Entering the walk needs motion 401, so the file goes only after the loop has read the motions.
  // The old log goes too, so that the text found below comes from this failure.
  std::remove("joint_senario/JointSenario00401.sen");
  std::remove("error_v300.log");
  // Throwing from the handler turns the end of the process into something EXPECT_THROW can catch;
  // the handler is reset right after the call.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  CubAiSituation sit;
  std::int32_t countdown = 0;
  EXPECT_THROW(m->EnterWalk(&sit, &countdown), CubProcessEnded);
  SetCubEndProcessHandler(nullptr);
  std::ifstream log("error_v300.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("モーション制御ファイルが見つかりません"), std::string::npos) << text.str();
}

// Script messages: 100 holds the machine still and unarmed; a number no
// machine knows changes nothing.
TEST_F(KervBmxTest, AnUnknownMessageIsIgnored) {
  struct Case {
    std::uint32_t message;
    std::uint8_t frozen;
    std::uint32_t flags;
  };
  // Each case gets a new machine, because message 100 would leave the next one frozen and without
  // its bits.
  for (const Case& c : {Case{77, 0, 0x37}, Case{0xFFFFFFFFu, 0, 0x37}, Case{100, 1, 0}}) {
    SCOPED_TRACE(c.message);
    Bmx* m = MakeBmx(31);
    m->OnMessage(c.message);
    EXPECT_EQ(m->Frozen, c.frozen);
    EXPECT_EQ(m->AbilityBits, c.flags);
    EXPECT_FALSE(m->IsRemoved());
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
