// The Valiant: both assemblies and their scale, its own tactic and aim
// limits, the gun and the twin-barrelled heavy gun, a point attack beyond
// the near distance, its own motions and the report when one is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/valiant/cub_valiant.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Valiant = CubValiant_CL;

// Each test builds its walkers through the fixture's Make and calls their hooks directly. FireOnce
// stages one shot, and the tests read what it made from the creation records and the delay it
// returns.
class ValiantTest : public WalkerFixture {
 protected:
  // One shot at a target `distance` ahead; the rounds of `round` made.
  std::vector<CubCreationRecord> FireOnce(Valiant* v, std::int32_t distance, bool target,
                                          std::int32_t round, std::int32_t* delay, bool* result) {
    CubAiSituation sit;
    sit.targetDistance = static_cast<std::uint32_t>(distance);
    // Ahead is towards -z, so the target's place agrees with the distance given. With `target`
    // false the situation names no unit, and the shot is a point attack.
    if (target) sit.target = MakeTarget(At(0, -1000, -distance));
    // Cleared after the target is made, so that made_ holds nothing but what Fire creates; the
    // empty check in the far-point test relies on this.
    made_.clear();
    *result = v->Fire(&sit, delay);
    return Of(round);
  }
};

TEST_F(ValiantTest, BothAssembliesBuildOneTreeAndTheHeavyGunIsOnlyAFlag) {
  for (std::int32_t assembly : {40, 41}) {
    SCOPED_TRACE(assembly);
    Valiant* v = Make<Valiant>(assembly);
    // Compared whole and in order: 50385, 50386 and 50387 come twice, once for each leg, and the
    // assembly's own number comes last.
    EXPECT_EQ(assembled_, (std::vector<std::int32_t>{50380, 50381, 50383, 50384, 50382, 50385,
                                                     50386, 50387, 50385, 50386, 50387, 30019,
                                                     assembly}));
    // Both assemblies answer 40 here, so the type cannot tell them apart; HeavyGunFlag does.
    EXPECT_EQ(v->GetTypeId(), 40);
    EXPECT_EQ(v->HeavyGunFlag, assembly == 41 ? 1 : 0);
    EXPECT_EQ(v->AbilityBits, 0x33u);
    EXPECT_EQ(v->Side, 1);
    EXPECT_EQ(v->HitPoints, 450u);
    EXPECT_EQ(v->Scale, 1.0);  // only the parts are scaled
    EXPECT_EQ(v->HudCategory, 1);
    // Group 41 has no pictures: the heavy-gun root's table is empty.
    EXPECT_EQ(v->TextureTable == nullptr, assembly == 41);
    // A child's path is its parent's with one digit added, as in 21, 211, 2111. 3, 14 and 23 are
    // the next free numbers after 2, 13 and 22, so a surplus part would show up here.
    EXPECT_EQ(PartAt(v, 3), nullptr);
    EXPECT_EQ(PartAt(v, 14), nullptr);
    EXPECT_EQ(PartAt(v, 23), nullptr);
    ExpectTree(v,
               {{1, 50380, 50380, {185, 186, 187}, true, false, 0},
                {11, 50381, 50381, {}, false, false, 1},
                {12, 50383, 50383, {60, 65}, true, false, 1},
                {13, 50384, 50384, {44}, true, false, 1},
                {2, 50382, 50382, {82, 81}, true, false, 0},
                {21, 50385, 50385, {46}, true, false, 2},
                {211, 50386, 50386, {38}, true, false, 21},
                {2111, 50387, 50387, {30}, true, false, 211},
                {22, 50385, 50385, {46}, true, true, 2},
                {221, 50386, 50386, {38}, true, true, 22},
                {2211, 50387, 50387, {30}, true, true, 221}},
               1.5);
  }
  // The knee at scale 1.5, before any turn, on both legs.
  Valiant* v = Make<Valiant>(40);
  for (std::uint32_t path : {21u, 22u}) {
    CubObjBase_CL* leg = PartAt(v, path);
    leg->TransformModel(0);
    // Point 46 is the one listed for both 50385 parts in the tree above. Only the sign of x
    // differs between the legs, so the second is the first mirrored in x.
    EXPECT_EQ(leg->ModelPoints[46].x, path == 21 ? 187 : -187);
    EXPECT_EQ(leg->ModelPoints[46].y, 264);
    EXPECT_EQ(leg->ModelPoints[46].z, 27);
  }
}

TEST_F(ValiantTest, ItTurnsAwayFromCloseTargetsAndLaysItsGunSlowlyInYaw) {
  Valiant* v = Make<Valiant>(40);
  struct Case {
    std::uint32_t distance, aspect;
    std::uint8_t tactic, mode;
  };
  // The rows sit on the edges. 10000 still gives mode 3 and 10001 does not; beyond that, an aspect
  // of 3000 gives 2 and 3001 gives 4, up to a distance of 40000. On a route even 5000 gives 2.
  const Case cases[] = {
      {9000, 0, CubGameObject_CL::kTacticEngage, 3},     {10000, 0, CubGameObject_CL::kTacticEngage, 3},
      {10001, 3000, CubGameObject_CL::kTacticEngage, 2}, {20000, 3001, CubGameObject_CL::kTacticEngage, 4},
      {40000, 9000, CubGameObject_CL::kTacticEngage, 4}, {41000, 9000, CubGameObject_CL::kTacticEngage, 2},
      {5000, 0, CubGameObject_CL::kTacticRoute, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    CubAiSituation sit;
    sit.targetDistance = c.distance;
    sit.targetAspect = c.aspect;
    sit.tactic = c.tactic;
    // Neither 0 is an expected answer, so an output that ChooseTactic left unwritten would fail
    // the checks.
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    v->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, 200);
  }
  std::int32_t limits[5] = {};
  v->GetAimLimits(nullptr, &limits[0], &limits[1], &limits[2], &limits[3], &limits[4]);
  EXPECT_EQ(std::vector<std::int32_t>(limits, limits + 5),
            (std::vector<std::int32_t>{50, 250, 2500, 1500, 9500}));
}

TEST_F(ValiantTest, TheHeavyGunAlternatesItsBarrelsByTheAgesParity) {
  AddGround();
  Valiant* v = Make<Valiant>(41, 10);
  std::vector<CubPose> shots;
  // Age is set by hand, with no update between the shots, so parity alone picks the barrel: 10 is
  // even and takes point 60, 11 is odd and takes 65.
  for (std::uint32_t age : {10u, 11u}) {
    v->Age = age;
    std::int32_t delay = -1;
    bool result = false;
    const auto rounds = FireOnce(v, 30000, true, 40008, &delay, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(delay, 2);  // with its aim kept it fires every third frame
    ASSERT_EQ(rounds.size(), 1u);
    shots.push_back(rounds[0].pose);
    EXPECT_TRUE(Of(31010).empty());
    EXPECT_TRUE(Of(40007).empty());
  }
  // The second round left from point 65, the first from point 60.
  CubObjBase_CL* arm = PartAt(v, 12);
  const CubPose p60 = arm->GetPointWorld(60), p65 = arm->GetPointWorld(65);
  // Differences are compared because a round may start some way off its point. An offset d shared
  // by both shots cancels: (p65 + d) - (p60 + d) = p65 - p60.
  EXPECT_EQ(shots[1].x - shots[0].x, p65.x - p60.x);
  EXPECT_EQ(shots[1].y - shots[0].y, p65.y - p60.y);
  EXPECT_EQ(shots[1].z - shots[0].z, p65.z - p60.z);
}

TEST_F(ValiantTest, TheGunReloadsByTheSkillAndAFarPointIsAimedAtButNotFired) {
  AddGround();
  std::vector<std::int32_t> reloads;
  for (std::uint8_t skill = 0; skill <= 10; ++skill) {
    Valiant* v = Make<Valiant>(40, skill);
    std::int32_t delay = -1;
    bool result = false;
    const auto rounds = FireOnce(v, 30000, true, 40007, &delay, &result);
    EXPECT_EQ(rounds.size(), 1u);
    EXPECT_EQ(Of(31010).size(), 1u);
    reloads.push_back(delay);
  }
  // The delay is 38 - 3 x skill: 38 at skill 0, 23 at skill 5, 8 at skill 10.
  EXPECT_EQ(reloads, (std::vector<std::int32_t>{38, 35, 32, 29, 26, 23, 20, 17, 14, 11, 8}));

  struct Case {
    const char* what;
    std::int32_t distance;
    bool result;
    std::size_t rounds;
  };
  // A true result does not mean that a round left: at 45000 Fire accepts the point and makes
  // nothing, while at 70001 it refuses. Both assemblies must agree on every row.
  for (const Case& c : {Case{"a point beyond every near distance", 45000, true, 0},
                        Case{"a point inside it", 29999, true, 1},
                        Case{"a point past the fire range", 70001, false, 0}}) {
    SCOPED_TRACE(c.what);
    for (std::int32_t assembly : {40, 41}) {
      Valiant* v = Make<Valiant>(assembly, 10);
      // Starts at 99 so that the 0 expected for the far point proves Fire wrote the delay.
      std::int32_t delay = 99;
      bool result = false;
      const auto rounds = FireOnce(v, c.distance, false, assembly == 40 ? 40007 : 40008, &delay, &result);
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(rounds.size(), c.rounds);
      if (c.rounds == 0 && c.result) {
        EXPECT_EQ(delay, 0);
        EXPECT_TRUE(made_.empty());
      }
    }
  }
}

TEST_F(ValiantTest, ItsOwnMotionsNeverWriteTheAimJointAndAMissingOneIsReported) {
  for (std::int32_t number : {Valiant::kWalkMotion, Valiant::kDashMotion}) {
    SCOPED_TRACE(number);
    char name[64];
    // The number is padded to five digits, so 902 opens JointSenario00902.sen, relative to the
    // working directory.
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    std::ifstream in(name);
    ASSERT_TRUE(in) << name;
    Valiant* v = Make<Valiant>(40);
    std::string line;
    while (std::getline(in, line)) {
      int frame = 0, path = 0;
      char word[8] = {};
      // Lines that are not a frame, JNT, a word and a number convert fewer than three fields and
      // are passed over. %7s leaves room in word[8] for the terminator.
      if (std::sscanf(line.c_str(), "%d JNT %7s %d", &frame, word, &path) < 3) continue;
      // The number after GOTO is not checked as a joint path.
      if (std::string(word) == "GOTO") continue;
      EXPECT_NE(path, 1) << line;
      EXPECT_NE(v->GetJointManager()->FindJoint(static_cast<std::uint32_t>(path)), nullptr) << line;
    }
  }
  // Walking starts 902; with the file gone the loader ends the game with its report.
  AddGround();
  Valiant* v = Make<Valiant>(40);
  // Removed only now, since the loop above has to read this file first.
  std::remove("joint_senario/JointSenario00902.sen");
  // An old log could already hold the message and let the last check pass without a new report.
  std::remove("error_v300.log");
  // Throwing turns the end of the process into an exception that EXPECT_THROW can catch, so the
  // test lives on to read the log.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  CubAiSituation sit;
  std::int32_t countdown = 0;
  EXPECT_THROW(v->EnterWalk(&sit, &countdown), CubProcessEnded);
  // EXPECT_THROW does not leave the test when it fails, so this line still runs and the throwing
  // handler does not leak into later tests.
  SetCubEndProcessHandler(nullptr);
  std::ifstream log("error_v300.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("モーション制御ファイルが見つかりません"), std::string::npos) << text.str();
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
