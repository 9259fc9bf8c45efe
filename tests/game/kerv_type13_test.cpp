// The friendly Type-13: its tree and settings, the speed bonus under the
// command vehicle, the gun's spin, its missiles and shells, steering, the
// lead on aircraft, its box, dying, and its own two motions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13.h"
#include "Object/cub_geometry.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using T13 = CubKervType13_CL;

// Builds assembly 28 afresh for the tests and drives it two ways: whole frames through Update,
// where state builds up over time, or single methods such as Fire and UpdateWalk with a
// hand-filled situation. Results are read back from the machine's own fields and from the shared
// record of created objects, which is cleared before a count that must not include earlier
// creations. World points and the box are read after a still frame has placed the tree, and a
// joint change needs another such frame before it shows. Tests that depend on random numbers seed
// the generator and replay the same draws.
class KervType13Test : public WalkerFixture {
 protected:
  // One still frame: the tree is placed and its points built, no motion runs.
  static void Place(T13* t) {
    // Frozen is set for this one Update and then released, so a later Update of the same machine
    // runs its motion and countdowns again.
    t->Frozen = 1;
    t->Update();
    t->Frozen = 0;
  }
  // Subtracts the root's position but does not undo its heading, so the offsets are along world
  // axes and match model axes just while the root is unturned. The path must exist in the tree,
  // since the part is used unchecked.
  CubPose Rel(T13* t, std::uint32_t path, std::int32_t point) {
    CubPose p = PartAt(t, path)->GetPointWorld(point);
    p.x -= t->Pose.x;
    p.y -= t->Pose.y;
    p.z -= t->Pose.z;
    return p;
  }
};

TEST_F(KervType13Test, AssemblyHangsItsTreeOnAFriendlyRootWithItsSettings) {
  // Taken before the machine is made, so the later check measures a rise of one and does not
  // depend on how many friendly units already stand.
  const std::int32_t alive = root().Director.FriendlyAliveCount;
  T13* t = Make<T13>(28, 0);
  // Creation order matters here: the body's parts come first, each foot directly follows its own
  // leg, and the root's type 28 is last.
  EXPECT_EQ(assembled_, (std::vector<std::int32_t>{50280, 50281, 50281, 50282, 50283, 50284, 50285,
                                                   50284, 50285, 30019, 28}));
  EXPECT_EQ(t->GetTypeId(), 28);
  EXPECT_EQ(t->Side, 0);
  EXPECT_EQ(t->Scale, 1.0);
  EXPECT_EQ(t->HitPoints, 300u);
  EXPECT_STREQ(t->Name, "TYPE13");
  EXPECT_EQ(t->HudCategory, 0);
  EXPECT_EQ(t->FlagWord, 163);
  EXPECT_EQ(t->LookAroundOn, 1);
  EXPECT_EQ(t->LeadDivisor, 4500);
  EXPECT_EQ(t->AbilityBits, 0x33u);
  EXPECT_EQ(t->EngagementRange, 50000u);
  EXPECT_EQ(t->ConeRange, 35000u);
  EXPECT_EQ(t->AllRoundRange, 15000u);
  EXPECT_EQ(t->MissilesLeft, 8);
  EXPECT_EQ(t->GetSpeedCap(), 100);
  EXPECT_EQ(root().Director.FriendlyAliveCount, alive + 1);
  // Skill widens this range from 15000 at skill 0 to 20000 at skill 10. The second machine is made
  // after the alive count was checked, because it would raise that count too.
  EXPECT_EQ(Make<T13>(28, 10)->AllRoundRange, 20000u);
  EXPECT_EQ(Lod(t), (std::vector<std::int32_t>{0, 1}));
  // Paths that must stay empty: no fourth part under the body, no third leg, no second part on a
  // leg and nothing below a foot.
  for (std::uint32_t none : {14u, 23u, 212u, 2111u, 3u}) EXPECT_EQ(PartAt(t, none), nullptr) << none;
  // The last number in each row is the parent's path, 0 being the root. The parts are checked at a
  // scale of 1.4 although the root's own Scale is 1.0, so the two must not be taken for one
  // setting.
  ExpectTree(t,
             {{1, 50280, 50280, {107, 106, 6}, true, false, 0},
              {11, 50281, 50281, {}, false, false, 1},
              {12, 50281, 50281, {}, false, true, 1},
              {13, 50282, 50282, {52}, true, false, 1},
              {2, 50283, 50283, {59, 58}, true, false, 0},
              {21, 50284, 50284, {20}, true, false, 2},
              {211, 50285, 50285, {54}, true, false, 21},
              {22, 50284, 50284, {20}, true, true, 2},
              {221, 50285, 50285, {54}, true, true, 22}},
             1.4);
}

// The muzzle lies on the gun's roll axis: the spin turns the barrels round it.
TEST_F(KervType13Test, AtRestTheMuzzleAndSolesSitOnTheScaledPivotsAndNoRollMovesTheMuzzle) {
  T13* t = Make<T13>(28);
  Place(t);
  const CubPose muzzle = Rel(t, 13, 52);
  EXPECT_EQ(muzzle.x, 0);
  EXPECT_EQ(muzzle.y, -66);
  EXPECT_EQ(muzzle.z, -778);  // 175 x 1.4 falls just short of 245 in doubles
  const CubPose sole = Rel(t, 211, 54);
  EXPECT_EQ(sole.x, 365);
  EXPECT_EQ(sole.y, 571);
  EXPECT_EQ(sole.z, 156);
  // The other leg uses the same model mirrored, so the same point comes out at the opposite x.
  EXPECT_EQ(Rel(t, 221, 54).x, -365);
  // At rest the sole lies well below the box's minimum of 100, so the box bottom is the sole's own
  // 571.
  EXPECT_EQ(t->GetBoundingBox().yBottom, 571);

  // A barrel's front corner goes round; the muzzle stays.
  std::int32_t barrel_end = -1;
  const CubPartModel& gun = dynamic_cast<CubWalkerPart_CL*>(PartAt(t, 13))->Model;
  // Picks a point at the barrel's front by its model coordinates. The x above 10 keeps it off the
  // roll axis, where a turn would not move it. The last match wins, and -1 means none was found,
  // which the assertion below stops before it is used as an index.
  for (std::size_t i = 0; i < gun.points.size(); ++i)
    if (gun.points[i].z == -382 && gun.points[i].x > 10) barrel_end = static_cast<std::int32_t>(i);
  ASSERT_GE(barrel_end, 0);
  const CubPose before = Rel(t, 13, barrel_end);
  for (std::int32_t roll : {1000, 9000, 22500}) {
    SCOPED_TRACE(roll);
    // Each roll replaces the one before, so every case is an absolute angle compared with the rest
    // position. The still frame that follows carries it into the world points.
    t->GetJointManager()->SetJointAngles(13, CubAngles{0, 0, roll});
    Place(t);
    const CubPose m = Rel(t, 13, 52);
    EXPECT_EQ(m.x, muzzle.x);
    EXPECT_EQ(m.y, muzzle.y);
    EXPECT_EQ(m.z, muzzle.z);
    const CubPose b = Rel(t, 13, barrel_end);
    // Either coordinate may change, since a turn about the axis can leave one of them where it
    // was.
    EXPECT_TRUE(b.x != before.x || b.y != before.y);
  }
}

TEST_F(KervType13Test, FarAwayTheMuzzleAndSolesAreStillRebuiltTheArmsNot) {
  T13* t = Make<T13>(28);
  struct Case {
    std::uint32_t path;
    std::vector<std::int32_t> written;
  };
  for (const Case& c : {Case{13, {52}}, Case{211, {54}}, Case{1, {107, 106, 6}}, Case{11, {}}}) {
    SCOPED_TRACE(c.path);
    auto* part = dynamic_cast<CubWalkerPart_CL*>(PartAt(t, c.path));
    ASSERT_NE(part, nullptr);
    part->BuildModel(0);
    // 7777 marks each point as unwritten. After the distant build, a point that still holds it was
    // skipped, and one that lost it was rebuilt; for path 11 the mark must survive on every point.
    for (std::uint32_t i = 0; i < part->ModelPointCount; ++i) part->ModelPoints[i].x = 7777;
    part->BuildModel(1);
    for (std::uint32_t i = 0; i < part->ModelPointCount; ++i) {
      const bool kept = std::count(c.written.begin(), c.written.end(), static_cast<std::int32_t>(i)) > 0;
      EXPECT_EQ(part->ModelPoints[i].x == 7777, !kept) << i;
    }
  }
}

TEST_F(KervType13Test, ThePriorityRouteUnderTheCommandVehicleRaisesTheBonusByTwoToFifty) {
  struct Case {
    std::uint8_t machineKind, sequence;
    bool raises;
  };
  for (const Case& c : {Case{3, 255, true}, Case{3, 254, true}, Case{3, 253, false},
                        Case{0, 255, false}}) {
    SCOPED_TRACE(std::to_string(c.machineKind) + "/" + std::to_string(c.sequence));
    root().Director.MachineKind = c.machineKind;
    T13* t = Make<T13>(28, 4);
    CubWaypoint route;
    route.sequence = c.sequence;
    // Far enough that the machine cannot arrive during the test: 27 frames at the highest cap of
    // 150 cover just 4050.
    route.z = -900000;
    t->RouteList = &route;
    // Starts at the opposite end from the expected result, so both the rise and the fall have the
    // full 50 to travel.
    t->SpeedBonus = c.raises ? 0 : 50;
    std::vector<std::int32_t> seen;
    // Steps of 2 need 25 frames to cover 50. The last two frames show that the bonus then holds at
    // 50, or at 0, and does not run past it.
    for (int frame = 0; frame < 27; ++frame) {
      t->Update();
      seen.push_back(t->SpeedBonus);
    }
    for (int frame = 0; frame < 27; ++frame)
      EXPECT_EQ(seen[static_cast<std::size_t>(frame)],
                c.raises ? std::min(2 * (frame + 1), 50) : std::max(48 - 2 * frame, 0));
    // The bonus adds straight to the base cap of 100. At the full bonus the unit also reports
    // skill 10 in place of the 4 it was made with.
    EXPECT_EQ(t->GetSpeedCap(), c.raises ? 150 : 100);
    EXPECT_EQ(t->GetSkillLevel(), c.raises ? 10 : 4);
    // The waypoint is a local of this pass while the machine lives on, so the pointer must be
    // dropped before the waypoint goes out of scope.
    t->RouteList = nullptr;
  }
}

TEST_F(KervType13Test, TheWalkRunsAtTheCapWithAHalfCapDipEveryFifthFrame) {
  for (std::int32_t bonus : {0, 50}) {
    SCOPED_TRACE(bonus);
    T13* t = Make<T13>(28);
    t->SpeedBonus = bonus;
    CubAiSituation sit;
    std::int32_t countdown = 15;
    std::vector<std::int32_t> speeds;
    t->ForwardSpeed = 0;
    for (std::uint32_t age = 1; age <= 10; ++age) {
      t->Age = age;
      // UpdateWalk has to outrun this loss of 20, so the speeds recorded are net of it.
      t->ForwardSpeed = std::max(t->ForwardSpeed - 20, 0);  // the ground physics first
      t->UpdateWalk(&sit, &countdown);
      speeds.push_back(t->ForwardSpeed);
    }
    const std::int32_t cap = 100 + bonus;
    EXPECT_EQ(speeds[4], cap / 2);  // age 5
    EXPECT_EQ(speeds[9], cap / 2);  // age 10
    // With bonus 50 the dip at age 5 leaves 75; at a net gain of 20 a frame that gives 95, 115 and
    // 135, and age 9 would be 155 but is held at 150. That is the last frame before the next dip.
    EXPECT_EQ(speeds[8], std::min(cap, speeds[7] + 20));
    EXPECT_EQ(*std::max_element(speeds.begin(), speeds.end()), cap);
    // Without target or route the state countdown is left alone.
    EXPECT_EQ(countdown, 15);
    sit.tactic = CubGameObject_CL::kTacticRoute;
    t->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(countdown, 10);
  }
}

TEST_F(KervType13Test, MessageZeroSpinsTheGunUpInSixtyFramesAndDownAgainFromWhereItIs) {
  T13* t = Make<T13>(28);
  t->OnMessage(0);
  std::int32_t roll = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    t->Update();
    // The rate is raised before it is added to the roll, so the first frame already turns the gun
    // by 75. Sixty frames add 75 x 1830 = 137250, which wraps to 29250, or 292.5 degrees.
    roll = (roll + std::min(75 * frame, 4500)) % 36000;
  }
  EXPECT_EQ(t->GunSpinRate, 4500);
  EXPECT_EQ(t->GetJointManager()->GetJointAngles(13).roll, roll);
  // Turned off at 3000 on the way up, it comes down from there.
  T13* u = Make<T13>(28);
  u->OnMessage(0);
  for (int frame = 0; frame < 40; ++frame) u->Update();
  EXPECT_EQ(u->GunSpinRate, 3000);
  // The same message switches the spin on and off. It leaves the current rate alone, so the next
  // frame gives 3000 - 75 = 2925 and not a drop from 4500 or a stop.
  u->OnMessage(0);
  u->Update();
  EXPECT_EQ(u->GunSpinRate, 2925);
  t->OnMessage(0);
  // The first machine was not updated in the meantime and is still at 4500: 59 frames take off
  // 4425, and the sixtieth brings it to exactly 0.
  for (int frame = 0; frame < 59; ++frame) t->Update();
  EXPECT_EQ(t->GunSpinRate, 75);
  t->Update();
  EXPECT_EQ(t->GunSpinRate, 0);
  // An unknown number changes nothing; other messages go to the unit as
  // before: 100 stops it.
  t->OnMessage(7);
  // Message 7 must neither toggle the spin nor touch the abilities. This is checked before the
  // freeze message, which clears the abilities.
  EXPECT_EQ(t->GunSpinOn, 0);
  EXPECT_EQ(t->AbilityBits, 0x33u);
  t->OnMessage(CubGameObject_CL::kFreezeMessage);
  EXPECT_EQ(t->AbilityBits, 0u);
}

TEST_F(KervType13Test, MissilesBeyondTheFireRangeShellsWithinAndNothingPastTwiceIt) {
  AddGround();
  struct Case {
    std::int32_t distance, missileWait, missilesLeft;
    bool result;
    std::int32_t missiles, shells, delay;
  };
  // With a range of 50000, a missile needs a distance above 50000 and up to 100000, a finished
  // missile wait and a missile left. If the wait or the stock fails, a shell goes instead, even
  // beyond 50000. Past 100000 nothing is fired, yet a delay of 15 is still set.
  const Case cases[] = {
      {100001, 0, 8, false, 0, 0, 15},  {100000, 0, 8, true, 1, 0, 0},
      {50001, 0, 8, true, 1, 0, 0},     {50001, 1, 8, true, 0, 1, 4},
      {50001, 0, 0, true, 0, 1, 4},     {50000, 0, 8, true, 0, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " wait " + std::to_string(c.missileWait) + " left " +
                 std::to_string(c.missilesLeft));
    T13* t = Make<T13>(28, 5);
    t->ObjectId = 4321;
    t->MissileCountdown = c.missileWait;
    t->MissilesLeft = c.missilesLeft;
    CubAiSituation sit;
    sit.target = MakeTarget(At(0, -1000, -c.distance), 1);
    sit.target->ObjectId = 777;
    sit.targetDistance = static_cast<std::uint32_t>(c.distance);
    // -1 is no valid outcome, so the 0 expected after a missile proves that Fire wrote the delay.
    std::int32_t delay = -1;
    made_.clear();
    EXPECT_EQ(t->Fire(&sit, &delay), c.result);
    EXPECT_EQ(Of(40010).size(), static_cast<std::size_t>(c.missiles));
    EXPECT_EQ(Of(40001).size(), static_cast<std::size_t>(c.shells));
    EXPECT_EQ(Of(31009).size(), static_cast<std::size_t>(c.shells));
    EXPECT_EQ(delay, c.delay);
    // Runs zero times in the shell cases; the counts above make sure a missing missile is noticed.
    // The two ids differ, so target and owner cannot be swapped unseen.
    for (const CubCreationRecord& r : Of(40010)) {
      auto* m = dynamic_cast<CubGameObject_CL*>(r.object);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->TargetId, 777);
      EXPECT_EQ(m->OwnerId, 4321);
      EXPECT_EQ(m->OwnerType, 28);
      EXPECT_EQ(t->MissilesLeft, c.missilesLeft - 1);
      EXPECT_EQ(t->MissileCountdown, 45);
    }
    for (const CubCreationRecord& r : Of(40001)) {
      EXPECT_EQ(r.object->OwnerId, 4321);
      EXPECT_EQ(r.object->OwnerType, 28);
    }
  }
}

TEST_F(KervType13Test, MissilesAlternateSidesFortyFiveFramesApartAndThenOnlyShellsFly) {
  AddGround();
  T13* t = Make<T13>(28, 10);
  CubAiSituation sit;
  sit.target = MakeTarget(At(0, -1000, -70000), 1);
  sit.targetDistance = 70000;
  std::vector<std::int32_t> sides, launch_frames;
  // Eight missiles 45 frames apart leave at frames 0 to 315, so the remaining 184 frames show that
  // no ninth follows.
  for (int frame = 0; frame < 500; ++frame) {
    made_.clear();
    std::int32_t delay = 0;
    // Called every frame whatever delay it returns, so the spacing measured comes from the missile
    // countdown alone. Set to 45 at frame 0 and lowered once in each frame, it reaches 0 at the
    // end of frame 44 and allows a launch at 45.
    t->Fire(&sit, &delay);
    for (const CubCreationRecord& r : Of(40010)) {
      sides.push_back(r.pose.x - t->Pose.x);
      launch_frames.push_back(frame);
    }
    if (t->MissileCountdown > 0) --t->MissileCountdown;  // as Update counts it down
  }
  ASSERT_EQ(sides.size(), 8u);
  for (std::size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(sides[i], i % 2 == 0 ? 420 : -420) << i;
  for (std::size_t i = 1; i < launch_frames.size(); ++i)
    EXPECT_EQ(launch_frames[i] - launch_frames[i - 1], 45);
  EXPECT_EQ(t->MissilesLeft, 0);
}

TEST_F(KervType13Test, ShellDelayFallsWithTheSkillAndIsZeroAgainstAircraft) {
  AddGround();
  struct Case {
    std::uint8_t skill;
    bool aircraft;
    std::int32_t delay;
  };
  // The ground figures fit 1 + (11 - skill) / 2 in whole numbers: 1 + 11 / 2 = 6 at skill 0, 1 +
  // 10 / 2 = 6 at skill 1, and 1 + 1 / 2 = 1 at skill 10. An aircraft sets the delay to 0 even at
  // the lowest skill.
  for (const Case& c : {Case{0, false, 6}, Case{1, false, 6}, Case{5, false, 4},
                        Case{10, false, 1}, Case{0, true, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    T13* t = Make<T13>(28, c.skill);
    CubAiSituation sit;
    sit.target = MakeTarget(At(0, -1000, -20000), 1);
    sit.target->AirFlag = c.aircraft ? 1 : 0;
    sit.targetDistance = 20000;
    std::int32_t delay = -1;
    EXPECT_TRUE(t->Fire(&sit, &delay));
    EXPECT_EQ(delay, c.delay);
  }
  // A point of a kind-6 waypoint has no target: shells, no sight test.
  T13* t = Make<T13>(28, 10);
  CubAiSituation sit;
  sit.targetDistance = 30000;
  std::int32_t delay = -1;
  // The loop above left its own shells in the record, and they would spoil the count of one.
  made_.clear();
  EXPECT_TRUE(t->Fire(&sit, &delay));
  EXPECT_EQ(Of(40001).size(), 1u);
}

TEST_F(KervType13Test, SteeringByDistanceAndARouteAlwaysFollowsItsBearing) {
  T13* t = Make<T13>(28);
  struct Case {
    std::uint8_t tactic;
    std::uint32_t distance;
    std::uint8_t mode;
  };
  // The bands are above 20000, 10001 to 20000, and 10000 or less. The last case is inside the
  // nearest band but has the other tactic, so it gets mode 2 and not 6: the tactic is decided
  // before the distance.
  for (const Case& c : {Case{1, 20001, 2}, Case{1, 20000, 5}, Case{1, 10001, 5}, Case{1, 10000, 6},
                        Case{2, 5000, 2}}) {
    SCOPED_TRACE(c.distance);
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.targetDistance = c.distance;
    std::uint8_t mode = 99;
    std::int32_t limit = 0;
    t->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, 200);
  }
  std::int32_t p = 0, y = 0, up = 0, down = 0, yaw = 0;
  CubAiSituation sit;
  t->GetAimLimits(&sit, &p, &y, &up, &down, &yaw);
  // Angles are in hundredths of a degree, so the last three limits are 35 up, 15 down and 80 to
  // the side.
  EXPECT_EQ((std::vector<std::int32_t>{p, y, up, down, yaw}),
            (std::vector<std::int32_t>{200, 300, 3500, 1500, 8000}));
}

TEST_F(KervType13Test, AircraftAreLedByAFrameOfTheirMotionPer4000OnlyWhenEngaged) {
  T13* t = Make<T13>(28);
  // The machine stands at (0, -1000, 0); a heading faces (-sin h, -cos h).
  // Heading 0, target 40000 ahead moving 300 along +x: 10 frames ahead, led
  // to (3000, -40000): 360 - atan(3000 / 40000) = 360 - 4.289 = 355.711
  // degrees, -429 from the aim; level, so no pitch. 3999 away: no frame.
  // Heading 9000 with the aim turned 5 degrees more (9500): target at
  // (-20000, 0), 2000 higher, moving 300 along +z: 20099 away, 5 frames, led
  // to (-20000, 1500): 180 - atan(20000 / 1500) = 180 - 85.711 = 94.289,
  // -72 from the aim; 2000 up over 20056 is atan 0.0997 = 5.695 degrees
  // upwards, -569.
  struct Case {
    const char* what;
    std::int32_t heading, aim_heading;
    CubPose target, before;  // now and at the start of the frame
    std::uint8_t air, tactic;
    std::uint32_t hp;
    bool led;  // false: the errors stay as they were
    std::int32_t yaw_error, pitch_error;
  };
  const Case cases[] = {
      {"ahead, engaged", 0, 0, At(0, -1000, -40000), At(-300, -1000, -40000), 1, 1, 300, true, -429, 0},
      {"3999 away: no frame ahead", 0, 0, At(0, -1000, -3999), At(-300, -1000, -3999), 1, 1, 300, true,
       0, 0},
      {"on the ground", 0, 0, At(0, -1000, -40000), At(-300, -1000, -40000), 0, 1, 300, false, 0, 0},
      {"not engaged", 0, 0, At(0, -1000, -40000), At(-300, -1000, -40000), 1, 2, 300, false, 0, 0},
      {"destroyed", 0, 0, At(0, -1000, -40000), At(-300, -1000, -40000), 1, 1, 0, false, 0, 0},
      {"heading 9000, aim turned 5 degrees", 9000, 9500, At(-20000, -3000, 0),
       At(-20000, -3000, -300), 1, 1, 300, true, -72, -569},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WalkerTargetDummy* target = MakeTarget(c.target, 1);
    target->AirFlag = c.air;
    // The target's motion is the difference between its pose now and this one, 300 a frame in each
    // case.
    target->StartOfFramePose = c.before;
    t->Angles.heading = c.heading;
    // These are the firing machine's own hit points: a destroyed machine must stop correcting its
    // aim. One machine serves all cases, so heading and hit points are set anew each time.
    t->HitPoints = c.hp;
    CubAiSituation sit;
    sit.target = target;
    sit.tactic = c.tactic;
    sit.aimHeading = c.aim_heading;
    // Marker values that survive if the lead is not applied. At 3999 the lead is zero frames, but
    // both errors are still recomputed, to 0, and do not keep the markers.
    sit.yawError = 12345;
    sit.pitchError = 6789;
    t->ReviewTactic(&sit);
    // The divisor is 4000 and not the LeadDivisor of 4500, which would lead by 8 frames at 40000.
    // The fraction of the angle is dropped before the aim is subtracted: 94.289 degrees becomes
    // 9428, and 9428 - 9500 is -72, not -71.
    EXPECT_EQ(sit.yawError, c.led ? c.yaw_error : 12345);
    EXPECT_EQ(sit.pitchError, c.led ? c.pitch_error : 6789);
  }
}

TEST_F(KervType13Test, TheBoxBottomIsTheLowerSoleButAtLeast100) {
  T13* t = Make<T13>(28);
  Place(t);
  // Half a turn lifts the soles above the hull. Heights grow downwards, so the soles no longer set
  // the bottom and the minimum of 100 takes over.
  for (std::uint32_t leg : {21u, 22u}) t->GetJointManager()->SetJointAngles(leg, CubAngles{0, 0, 18000});
  Place(t);
  const CubBoundingBox box = t->GetBoundingBox();
  EXPECT_EQ(box.yBottom, 100);
  EXPECT_EQ(box.xMin, -420);
  EXPECT_EQ(box.zMin, -420);
  EXPECT_EQ(box.sizeX, 840);
  EXPECT_EQ(box.sizeZ, 840);
  EXPECT_EQ(box.height, 1260);
  for (std::int32_t h : box.cornerHeights) EXPECT_EQ(h, 1260);
}

// Flattens a command list into rows of numbers, so that two separately loaded lists can be
// compared by content and not by address. A null list gives no rows, and the list stays with the
// caller.
std::vector<std::vector<std::int32_t>> Fingerprint(const CubScenarioCommand* c) {
  std::vector<std::vector<std::int32_t>> out;
  for (; c; c = c->next)
    out.push_back({static_cast<std::int32_t>(c->startFrame), c->code, c->params[0], c->params[1],
                   c->params[2], c->params[3]});
  return out;
}

TEST_F(KervType13Test, DyingRunsTheStandMotionBlastsAndTheFinalBlastGivesTheCountBack) {
  AddGround();
  T13* t = Make<T13>(28, 10, At(500, -100, 700));
  // Read with the machine already counted, so the final blast must leave one less.
  const std::int32_t alive = root().Director.FriendlyAliveCount;
  std::int32_t countdown = 0;
  t->StartDying(&countdown, 0, 0);
  EXPECT_EQ(countdown, 30);
  CubScenarioCommand* stand = root().Director.Executant.LoadJointScenario(700);
  EXPECT_EQ(Fingerprint(t->GetJointManager()->GetMotionScript()), Fingerprint(stand));
  // This second copy was loaded just for the comparison and belongs to the test; the machine keeps
  // its own list.
  CubFreeCommandList(stand);
  EXPECT_GE(Of(31004).size(), 15u);
  EXPECT_LE(Of(31004).size(), 25u);
  // The shock wave must be the last thing created, after the scattered blasts.
  EXPECT_EQ(made_.back().typeId, 31007);

  // Shock waves at countdowns 5 and 2 only.
  for (std::int32_t c = 30; c >= 1; --c) {
    // Cleared at each step so that the count belongs to this countdown value alone.
    made_.clear();
    t->DyingStep(&c);
    EXPECT_EQ(Of(31007).size(), c == 5 || c == 2 ? 1u : 0u) << c;
  }

  SRand(4242);
  made_.clear();
  t->FinishDying();
  ASSERT_EQ(Of(31007).size(), 1u);
  EXPECT_EQ(Of(31007)[0].pose.y, -100 + 464);
  // Seeding again with the same number replays the draws FinishDying made: nine first, then the
  // puff count, eight for each puff, and then the two later counts. Adding, removing or moving a
  // draw in FinishDying shifts everything after it and breaks these checks.
  SRand(4242);
  for (int i = 0; i < 9; ++i) GetRand(300);
  const std::int32_t puffs = 6 + GetRand(3);
  EXPECT_EQ(static_cast<std::int32_t>(Of(38001).size()), puffs);
  // The values are thrown away; the draws just bring the generator to the point where the next
  // count was taken.
  for (std::int32_t i = 0; i < puffs; ++i)
    for (std::int32_t k : {360, 2000, 2000, 2000, 50, 5, 20, 6}) GetRand(k);
  EXPECT_EQ(static_cast<std::int32_t>(Of(33000).size()), 4 + GetRand(2));
  EXPECT_EQ(static_cast<std::int32_t>(Of(31004).size()), 20 + GetRand(20));
  EXPECT_EQ(root().Director.FriendlyAliveCount, alive - 1);
}

TEST_F(KervType13Test, TheFinalBlastsMarkLiesAsTheRootJointOrFlatByMachine) {
  // The fireball's base mark takes the root joint's angles on the Type-13,
  // Korat, BMX and Autruche, so it lies as the last motion left the machine;
  // the M16, Type-9, Panther and Valiant lay it flat whatever the joint.
  struct Case {
    const char* what;
    std::int32_t assembly;
    bool turned;
  };
  const Case cases[] = {{"Type-13", 28, true},  {"Korat", 29, true},  {"BMX", 15, true},
                        {"Autruche", 13, true}, {"M16", 18, false},   {"Type-9", 25, false},
                        {"Panther", 12, false}, {"Valiant", 40, false}};
  const CubAngles joint{1200, 25300, 700};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* m = Make<CubGameObject_CL>(c.assembly, 10, At(500, -100, 700));
    ASSERT_NE(m, nullptr);
    // The machine's own heading differs from the joint's, so a mark that wrongly copied the
    // machine would match neither the joint nor the flat result.
    m->SetAngles(CubAngles{0, 9000, 0});
    m->JointAngles = joint;
    made_.clear();
    m->FinishDying();
    ASSERT_EQ(Of(31014).size(), 1u);
    const CubAngles mark = Of(31014)[0].angles;
    const CubAngles want = c.turned ? joint : CubAngles{};
    EXPECT_EQ(mark.pitch, want.pitch);
    EXPECT_EQ(mark.heading, want.heading);
    EXPECT_EQ(mark.roll, want.roll);
    m->Remove();
  }
}

TEST_F(KervType13Test, ItsMotionsNameOnlyItsJointsLeaveBodyAndGunAloneAndTheWalkCloses) {
  T13* t = Make<T13>(28);
  CubJointManager_CL& j = *t->GetJointManager();
  const std::uint32_t kPaths[] = {0, 1, 11, 12, 13, 2, 21, 211, 22, 221};
  for (std::int32_t number : {T13::kStandMotion, T13::kWalkMotion}) {
    SCOPED_TRACE(number);
    char name[64];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    std::FILE* file = std::fopen(name, "r");
    ASSERT_NE(file, nullptr) << name;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0, path = 0;
      char word[8] = {};
      // Lines that are not joint commands fail to give three values and are skipped. The limit of
      // 7 characters leaves room for the terminator in word.
      if (std::sscanf(line, "%d JNT %7s %d", &frame, word, &path) < 3) continue;
      if (std::string(word) != "STAX" && std::string(word) != "MVAX") continue;
      EXPECT_NE(j.FindJoint(static_cast<std::uint32_t>(path)), nullptr) << line;
      // The spin writes the roll of joint 13 itself, so a motion that drove that joint would
      // compete with it.
      EXPECT_TRUE(path != 1 && path != 13) << line;
    }
    std::fclose(file);
  }
  j.SetMotionScript(root().Director.Executant.LoadJointScenario(T13::kWalkMotion));
  std::vector<CubAngles> first, again;
  // Samples all joints on two passes through clock 1, skipping the starting state. The limit of
  // 100 steps ends the loop if the motion never repeats; the second sample then stays empty and
  // the size check fails.
  for (int step = 0; step < 100 && again.empty(); ++step) {
    if (j.GetMotionClock() == 1 && step > 0) {
      std::vector<CubAngles>& into = first.empty() ? first : again;
      for (std::uint32_t p : kPaths) into.push_back(j.GetJointAngles(p));
    }
    j.StepMotionScript();
  }
  ASSERT_EQ(first.size(), again.size());
  // Two empty samples would have equal sizes, so this catches a clock that never came to 1.
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Samples were taken in the order of kPaths, so the index names the joint that does not close.
    EXPECT_EQ(first[i].pitch, again[i].pitch) << kPaths[i];
    EXPECT_EQ(first[i].roll, again[i].roll) << kPaths[i];
  }
}

TEST_F(KervType13Test, AMissingWalkMotionEndsTheGameWithTheLoadersReport) {
  // Removed before the machine is made, which must still succeed: the missing file is met when the
  // walk is entered.
  std::filesystem::remove(std::filesystem::path(dir()) / "joint_senario" / "JointSenario00701.sen");
  // Turns the end of the process into an exception, so the test can catch it and then read the
  // report left behind.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  T13* t = Make<T13>(28);
  CubAiSituation sit;
  std::int32_t countdown = 15;
  EXPECT_THROW(t->EnterWalk(&sit, &countdown), CubProcessEnded);
  EXPECT_EQ(CubLastFatalReport().message, "モーション制御ファイルが見つかりません");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
