// The A-10C and the MiG-21: their rules one hook at a time, their crashes on
// the ground and their creation through the factory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Object/Concreate/aircraft/cub_a10c.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_mig21.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_trace_line.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Builds the two jets through the factory, calls their hooks directly with a hand-filled
// CubAiSituation, and checks the fields and the created objects that result. JetTest's observer
// appends each creation record to made, and Count reads the shots, flares and effects back from
// there. Make empties that list once the jet exists, so counts cover only what came after it and
// must be read before the next Make. Block serves as a target or an obstacle, and FlatGround gives
// the crash test a surface. Since most tests call a hook rather than Update, they set the jet's
// countdowns, previous angles and situation themselves.
class Block : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return cls; }
  std::int32_t GetTypeId() override { return 12000; }
  // Written by the crash test before it calls OnCollide, so one class can play every kind of
  // obstacle.
  std::uint8_t cls = kCollisionStructure;
};

// Ground at height 0 everywhere. Up is negative y, so a jet at y = -30000 is 30000 above it and
// one at y = 0 touches it.
class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

class JetTest : public FactoryFixture {
 protected:
  // The observer is attached after the base setup, so nothing created there is recorded. The
  // lambda holds this fixture's address, so no creation may be reported once the fixture is gone.
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r); });
  }
  // Creates a jet by type id and returns it as T, or null when the factory gives nothing or an
  // object of another class. The expectation only records that failure and does not stop the test.
  // The default pose is 30000 up, clear of the zero level.
  template <class T>
  T* Make(std::int32_t type, CubPose pose = At(0, -30000, 0), CubAngles angles = {}) {
    auto* o = dynamic_cast<T*>(factory().CreateObject(type, pose, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    // Drops the jet's own record together with everything recorded earlier, so a later Count
    // starts from zero.
    made.clear();
    return o;
  }
  // Sets by hand the system, pose, hit points and id that a factory-made object would not need
  // from a test, then registers the block under the given kind. The caller keeps a plain pointer
  // and does not delete it.
  Block* AddBlock(CubPose pose, std::int32_t kind = CubRegisterKind::Append) {
    auto* b = new Block;
    b->System = &root();
    b->Pose = pose;
    b->SetHitPoints(10000);
    // The id follows the number of records held, not the number of blocks added: it is 50000 while
    // made is empty. A test that compares ids writes its own value afterwards.
    b->ObjectId = 50000 + static_cast<std::int32_t>(made.size());
    root().ObjectManager.Register(b, kind);
    return b;
  }
  // Called only by the crash test. In the other tests no ground is registered, and the jets take
  // their height from level 0.
  void AddGround() {
    auto* g = new FlatGround;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
  }
  int Count(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : made) n += r.typeId == type;
    return n;
  }
  // Sounds of an id waiting in the positional slots.
  int Queued(std::int32_t sound) {
    // A slot counts when it is taken (free is 0) and holds this sound. Nothing here empties the
    // slots, so the numbers add up over a test: 3 after one heard burst, 6 after two.
    int n = 0;
    for (const CubSoundSlot& s : root().SoundManager.Slots) n += s.free == 0 && s.sound == sound;
    return n;
  }
  // In order of creation, since the observer only appends. The records carry object pointers,
  // which some tests follow to look at the missile, flare or trail itself.
  std::vector<CubCreationRecord> made;
};

// Negative entries are skipped as empty, and the rest keep their order, so a test can compare the
// list with just the used points.
std::vector<std::int32_t> Lod(const CubObjBase_CL& o) {
  std::vector<std::int32_t> out;
  for (std::int32_t p : o.LodPoints)
    if (p >= 0) out.push_back(p);
  return out;
}

// ---- the A-10C ----

TEST_F(JetTest, A10cPlacedOnTheZeroLevelStartsHighOutsideTheEnding) {
  struct Case {
    std::int32_t state, y, want;
  };
  // Only a y of exactly 0 is replaced by -30000, and not in the ending. One unit below the level
  // (y = 1) or 5000 above it, the given height stands.
  for (const Case& c : {Case{CubSceneState::Mission, 0, -30000}, Case{CubSceneState::Mission, -5000, -5000},
                        Case{CubSceneState::Mission, 1, 1}, Case{CubSceneState::Ending, 0, 0}}) {
    // Must be set before Make, because the start height is chosen while the jet is being created.
    root().Director.SceneState = c.state;
    auto* a = Make<CubA10c_CL>(22, At(100, c.y, 200));
    EXPECT_EQ(a->Pose.y, c.want) << c.state << " " << c.y;
  }
  auto* a = Make<CubA10c_CL>(22);
  EXPECT_STREQ(a->Name, "A10C");
  EXPECT_EQ(a->HitPoints, 50u);
  EXPECT_EQ(a->Side, 1);
  EXPECT_EQ(Lod(*a), (std::vector<std::int32_t>{194, 195, 266}));
  EXPECT_EQ(a->ForwardSpeed, 0);
}

TEST_F(JetTest, A10cBurstDelayBySkill) {
  // Indexed by skill: 0 and 1 wait 3, 2 to 4 wait 2, and 5 upwards wait 1.
  const std::int32_t want[11] = {3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1};
  for (std::uint8_t skill = 0; skill <= 10; ++skill) {
    // A new jet for each skill, so the burst count of one row does not carry over into the next.
    auto* a = Make<CubA10c_CL>(22);
    a->SkillLevel = skill;
    CubAiSituation sit;
    // Only the distance is filled in. The A-10C fires without a target object, unlike the MiG-21
    // with its missiles.
    sit.targetDistance = 50000;
    std::int32_t delay = 0;
    ASSERT_TRUE(a->Fire(&sit, &delay));
    EXPECT_EQ(delay, want[skill]) << int{skill};
  }
}

TEST_F(JetTest, A10cBreaksOffAfterTwentyBurstsAndSoundsAgainOnTheNextRun) {
  auto* a = Make<CubA10c_CL>(22);
  CubAiSituation sit;
  sit.targetDistance = 50000;
  std::int32_t delay = 0;
  // Twenty bursts are the whole run. The queued count reaches 3 on the first and must stay there,
  // as later bursts of the same run add no sound.
  for (int burst = 1; burst <= 20; ++burst) {
    ASSERT_TRUE(a->Fire(&sit, &delay));
    EXPECT_EQ(Queued(31), 3) << "only the run's first burst is heard: " << burst;
  }
  // Three rounds a burst, leaving together 3300 apart along the line of fire.
  ASSERT_EQ(Count(40005), 60);
  std::vector<CubPose> rounds;
  for (const CubCreationRecord& r : made)
    if (r.typeId == 40005) rounds.push_back(r.pose);
  // Only the first burst is measured: rounds 0 to 1 and 1 to 2. The tolerance of 2 covers the
  // rounding of the turned offsets to whole units.
  for (int k = 1; k < 3; ++k) {
    const std::int32_t d = CubObjBase_CL::Distance3D(rounds[k - 1], rounds[k]);
    EXPECT_NEAR(d, 3300, 2);
  }
  EXPECT_EQ(Count(31010), 20);

  CubAiSituation review;
  // The limit is acted on here and not in Fire: the review sees the 20 bursts, starts the 75-frame
  // run-out, zeroes the count and switches the search off.
  a->ReviewTactic(&review);
  EXPECT_EQ(a->BreakOffCountdown, 75);
  EXPECT_EQ(a->BurstCount, 0);
  EXPECT_EQ(review.tactic, CubGameObject_CL::kTacticRoute);
  EXPECT_EQ(a->SearchOff, 1);
  // The run-out is flown at up to 1300 a frame.
  a->ForwardSpeed = 1290;
  std::int32_t countdown = 0;
  a->UpdateWalk(&review, &countdown);
  // The speed first gains 30. 1290 + 30 = 1320 is over the 1300 allowed, so 60 comes off and 1260
  // is left.
  EXPECT_EQ(a->ForwardSpeed, 1320 - 60);
  // Ending the run-out by hand brings the lower cruising cap back: 1000 + 30 = 1030 is over 1000,
  // and less 60 that gives 970.
  a->BreakOffCountdown = 0;
  a->SearchOff = 0;
  a->ForwardSpeed = 1000;
  a->UpdateWalk(&review, &countdown);
  EXPECT_EQ(a->ForwardSpeed, 970) << "cruising is capped at 1000";

  // The review zeroed BurstCount, so this burst is the first of a new run and queues three more
  // sounds.
  ASSERT_TRUE(a->Fire(&sit, &delay));
  EXPECT_EQ(Queued(31), 6);
}

TEST_F(JetTest, A10cDropsATargetLeavingItsNoseOrTooClose) {
  struct Case {
    std::uint32_t distance;
    std::int32_t yaw;
    bool drop;
  };
  // Yaw is in hundredths of a degree and counts to either side. Under 10000 the target is dropped
  // whatever the yaw; up to 112000 it goes beyond 20 degrees, up to 168000 beyond 40, and farther
  // out the yaw no longer matters. So 2001 drops it at 112000 but not at 112001, where the wider
  // limit has taken over.
  for (const Case& c : {Case{9999, 0, true}, Case{10000, 0, false}, Case{112000, 2001, true},
                        Case{112000, -2000, false}, Case{112001, 2001, false},
                        Case{168000, -4001, true}, Case{168001, 9000, false}}) {
    auto* a = Make<CubA10c_CL>(22);
    // Lives on the stack and is never registered. The situation only points to it during the call,
    // and the test looks only at whether that pointer was cleared.
    Block target;
    CubAiSituation sit;
    sit.target = &target;
    sit.tactic = CubGameObject_CL::kTacticEngage;
    sit.targetDistance = c.distance;
    sit.yawError = c.yaw;
    // A marker: dropping the target has to clear the stored id as well as the pointer in the
    // situation, while keeping it must leave 77.
    a->TargetId = 77;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    a->ChooseTactic(&sit, &mode, &limit);
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(limit, 180);
    EXPECT_EQ(mode, c.drop ? 3 : 2);
    EXPECT_EQ(sit.target == nullptr, c.drop);
    EXPECT_EQ(a->TargetId, c.drop ? 0 : 77);
    // Dropping a target starts the same 75-frame run-out as using up the twenty bursts.
    EXPECT_EQ(a->BreakOffCountdown, c.drop ? 75 : 0);
  }
}

TEST_F(JetTest, A10cUnlocksOnlyFarFromTheFirstWaypointOfARoute) {
  struct Case {
    bool route;
    std::int32_t away;
    std::uint8_t lock;
  };
  // The distance limit is inclusive: at 280000 the lock stays and at 280001 it goes. Without a
  // route there is no waypoint to measure from, so the lock stays however far the row says.
  for (const Case& c : {Case{false, 900000, 1}, Case{true, 280000, 1}, Case{true, 280001, 0}}) {
    auto* a = Make<CubA10c_CL>(22, At(0, -30000, 0));
    // The waypoint lies at the jet's own height and on its x axis, so the distance between them is
    // exactly the row's number.
    if (c.route) PushAircraftWaypoint(a, c.away, -30000, 0);
    // Puts the jet in the state after a break-off. SearchOff and BurstCount must be cleared
    // together or not at all.
    a->SearchOff = 1;
    a->BurstCount = 5;
    CubAiSituation sit;
    a->ReviewTactic(&sit);
    EXPECT_EQ(a->SearchOff, c.lock) << c.route << " " << c.away;
    EXPECT_EQ(a->BurstCount, c.lock ? 5 : 0);
    EXPECT_EQ(sit.tactic, CubGameObject_CL::kTacticRoute);
  }
}

TEST_F(JetTest, A10cOnTheGroundCrashesAndOnlyAShotDownOneIsScored) {
  AddGround();
  for (bool shot_down : {false, true}) {
    // The kill counter belongs to the shared root, so it is zeroed for each pass.
    root().Director.AircraftKills = 0;
    auto* a = Make<CubA10c_CL>(22);
    if (shot_down) {
      std::int32_t countdown = 0;
      // The kill is counted here and not at the impact. A jet that flies into the ground unhit
      // therefore scores nothing, and one shot down stays at 1 after it crashes.
      a->StartDying(&countdown, 7, 0);
      EXPECT_EQ(countdown, 100);
      EXPECT_EQ(root().Director.AircraftKills, 1) << "scored when hit";
      made.clear();
    }
    // The first update at 30000 shows that neither a live nor a dying jet is removed in the air,
    // so the removal below can only come from the height.
    a->Update();
    EXPECT_FALSE(a->IsRemoved()) << "30000 up";
    // Level with the flat ground, which is enough for the next update to crash the jet. The list
    // is emptied again so that only effects of that update are counted.
    a->Pose.y = 0;
    made.clear();
    a->Update();
    EXPECT_TRUE(a->IsRemoved()) << shot_down;
    EXPECT_EQ(Count(31014), 1);
    EXPECT_EQ(root().Director.AircraftKills, shot_down ? 1 : 0);
  }
}

TEST_F(JetTest, A10cWithoutAGroundFollowsTheZeroLevel) {
  struct Case {
    std::int32_t y, pitch;
    std::uint8_t tactic;
    std::int32_t want;
    std::uint8_t warning;
  };
  // Pitch runs from 0 to 35999 and raising the nose lowers it. At 5000 up, 0 - 400 wraps to 35600
  // with the warning set; at 15000 the nose rises by 80 to 35920; at 20000 it sinks by 40, from
  // 100 to 140. In the last row the nose is already 20 degrees up, so the pitch stays and only the
  // warning is set.
  for (const Case& c : {Case{-5000, 0, 2, 35600, 1}, Case{-20000, 100, 2, 140, 0},
                        Case{-15000, 0, 2, 35920, 0}, Case{-17000, 0, 1, 0, 0},
                        Case{-5000, 34000, 1, 34000, 1}}) {
    auto* a = Make<CubA10c_CL>(22, At(0, c.y, 0));
    a->Angles.pitch = c.pitch;
    // Equal angles mean that the jet has not turned this frame, so no bank mixes into the result.
    a->PreviousAngles = a->Angles;
    a->TerrainWarning = 0;
    CubAiSituation sit;
    sit.tactic = c.tactic;
    a->UpdatePosture(&sit);
    EXPECT_EQ(a->Angles.pitch, c.want) << c.y << " " << c.pitch;
    EXPECT_EQ(a->TerrainWarning, c.warning) << c.y;
  }
}

TEST_F(JetTest, A10cFlaresFiveSingleFlaresFiveFramesApart) {
  // A countdown of 45 drops one flare at 40, 35, 30, 25 and 20: in the 6th,
  // 11th, 16th, 21st and 26th review, and then the five are gone. Each leaves
  // the jet's pose with its heading, its pitch within 5 degrees of the jet's
  // and its own velocity: (0, 0, -1000) turned by those angles, 150 upwards.
  // At heading 30 degrees x = -1000 cos q sin 30 = -500 .. -498, z = -1000
  // cos q cos 30 = -866 .. -862, y = 1000 sin q - 150 = -237 .. -63.
  const CubPose at = At(1000, -30000, 2000);
  auto* a = Make<CubA10c_CL>(22, at, CubAngles{0, 3000, 0});
  a->ForwardSpeed = 1000;
  a->FlareCountdown = 45;
  std::vector<int> frames;
  // Sixty reviews go far past the last drop at 26, so a sixth flare would show up in the list of
  // frames.
  for (int frame = 1; frame <= 60; ++frame) {
    made.clear();
    CubAiSituation sit;
    a->ReviewTactic(&sit);
    for (const CubCreationRecord& r : made) {
      if (r.typeId != 33002) continue;
      frames.push_back(frame);
      SCOPED_TRACE(frame);
      EXPECT_EQ(r.pose.x, at.x);
      EXPECT_EQ(r.pose.y, at.y);
      EXPECT_EQ(r.pose.z, at.z);
      EXPECT_EQ(r.angles.heading, 3000);
      EXPECT_EQ(r.angles.roll, 0);
      // AngleDiff from 0 gives a signed angle: a pitch of 35700 reads as -300, so one limit covers
      // both directions.
      EXPECT_LE(std::abs(AngleDiff(0, r.angles.pitch)), 500);
      // Only reviews run in this loop, so the velocity is still the one the flare was given at its
      // creation.
      auto* flare = dynamic_cast<CubFlare_CL*>(r.object);
      ASSERT_NE(flare, nullptr);
      EXPECT_GE(flare->Velocity[0], -500);
      EXPECT_LE(flare->Velocity[0], -498);
      EXPECT_GE(flare->Velocity[1], -237);
      EXPECT_LE(flare->Velocity[1], -63);
      EXPECT_GE(flare->Velocity[2], -866);
      EXPECT_LE(flare->Velocity[2], -862);
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{6, 11, 16, 21, 26}));
  EXPECT_EQ(a->FlaresLeft, 0);
}

TEST_F(JetTest, A10cFlaresOnAMissileWarningAtSkillSevenWhileAlive) {
  // One chance in 9 a frame: over 300 warned frames the whole supply of five
  // falls (a restarted countdown only delays the rest).
  struct Case {
    std::uint8_t skill;
    std::uint32_t hp;
    std::uint8_t warning;
    int flares;
  };
  // The first two rows meet all the conditions. The others each miss one: skill 6, no hit points
  // left, or no warning.
  for (const Case& c : {Case{7, 50, 1, 5}, Case{10, 50, 1, 5}, Case{6, 50, 1, 0}, Case{7, 0, 1, 0},
                        Case{7, 50, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << int{c.skill} << " " << c.hp << " " << int{c.warning});
    // Seeding again for each row makes the draws repeatable. The chance that no drop starts in 300
    // frames at 1 in 9 is 8/9 to the power 300, which is practically zero.
    SRand(3);
    auto* a = Make<CubA10c_CL>(22);
    a->SkillLevel = c.skill;
    a->SetHitPoints(c.hp);
    for (int frame = 0; frame < 300; ++frame) {
      // Set again before each review, so the warning holds for all 300 frames whatever the review
      // does with it.
      a->MissileWarning = c.warning;
      CubAiSituation sit;
      a->ReviewTactic(&sit);
    }
    EXPECT_EQ(Count(33002), c.flares);
    EXPECT_EQ(a->FlaresLeft, 5 - c.flares);
    a->Remove();
  }
}

TEST_F(JetTest, A10cBanksByTheTurnOfTheFrame) {
  // t = turn x -100, at most 4000 either way, 0 within 500. Logic 105 steps
  // the roll onto t by up to 400 and settles at 0 from within 300 when t is
  // 0; logic 104 steps 400 towards the mean of the last and this t, settling
  // from within 300 when the mean is 0. 17000 up and engaging, the pitch is
  // left alone.
  struct Case {
    std::int32_t version, previous, heading, roll, lastT, want;
  };
  // Settling is judged by the roll before the step. Under 104 a roll of 300 goes to 0 while 301
  // just steps to -99, and under 105 a roll of 700 steps to 300 and stays there for that frame. A
  // step does not pass its goal either: -3800 less 400 would be -4200, but stops at -4000.
  const Case cases[] = {
      {105, 3000, 2990, 0, 0, 400},          // turn -10: 1000
      {105, 3000, 2995, 300, 0, 0},          // -5 is no turn
      {105, 3000, 2995, 700, 0, 300},
      {105, 20000, 20006, 0, 0, -400},       // +6: -600
      {105, 35980, 40, -3800, 0, -4000},     // +60 over north: -6000, held to -4000
      {105, 20000, 19960, 3900, 0, 4000},    // -40: 4000
      {104, 3000, 2960, 1900, 0, 2300},      // mean of 0 and 4000: 2000
      {104, 3000, 2960, 2000, 0, 2000},      // on the mean
      {104, 3000, 3000, 0, 4000, 400},       // mean of 4000 and 0: 2000
      {104, 3000, 3000, 300, 0, 0},          // -400 to -100, settled
      {104, 3000, 3000, 301, 0, -99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.previous << " -> " << c.heading
                                    << " roll " << c.roll << " last " << c.lastT);
    root().LogicVersion = c.version;
    auto* a = Make<CubA10c_CL>(22, At(0, -17000, 0), CubAngles{0, c.heading, c.roll});
    // Only the heading differs from the jet's present angles. That difference, taken the short way
    // round, is the turn of the frame: 35980 to 40 is +60.
    a->PreviousAngles = CubAngles{0, c.previous, 0};
    // The t of the frame before, which the 104 rows average with the new one: 4000 and 0 give
    // 2000.
    a->PreviousBank = c.lastT;
    CubAiSituation sit;
    sit.tactic = CubGameObject_CL::kTacticEngage;
    a->UpdatePosture(&sit);
    // Rolls to the left are stored near 36000. Read as a signed angle, 35600 becomes the -400 of
    // the table.
    EXPECT_EQ(AngleDiff(0, a->Angles.roll), c.want);
    EXPECT_EQ(a->Angles.pitch, 0);
    a->Remove();
  }
}

TEST_F(JetTest, A10cBanksFortyDegreesIntoAFullRateTurn) {
  // A waypoint 90 degrees round and far off: 180 a frame, t = -18000, held
  // to -4000, reached 400 a frame by frame 10. 17000 up over the zero level
  // it keeps its pitch and height.
  auto* a = Make<CubA10c_CL>(22, At(0, -17000, 0), CubAngles{0, 5000, 0});
  a->ForwardSpeed = 1000;
  // Straight ahead is -z. The point is placed 2000000 ahead and then turned in place to heading
  // 14000, which is 9000 round from the jet's 5000.
  CubPose far = At(0, 0, -2000000);
  CubAngles toward{0, 14000, 0};
  CubCommonCalc_CL::RotateVector(&far, &toward);
  PushAircraftWaypoint(a, far.x, -17000, far.z);
  struct Check {
    int frame;
    std::int32_t roll, heading;
  };
  int frame = 0;
  // The heading is 5000 + 180 per frame, so 6800 at frame 10 and 10400 at frame 30. The whole 9000
  // would take 50 frames, so the jet is still turning, and fully banked, at the last check.
  for (const Check& c : {Check{1, -400, 5180}, Check{9, -3600, 6620}, Check{10, -4000, 6800},
                         Check{30, -4000, 10400}}) {
    // One jet flies through all the checks, so their frames must be in rising order.
    while (frame < c.frame) {
      a->Update();
      ++frame;
    }
    SCOPED_TRACE(frame);
    EXPECT_EQ(AngleDiff(0, a->Angles.roll), c.roll);
    EXPECT_EQ(a->Angles.heading, c.heading);
    EXPECT_EQ(a->Angles.pitch, 0);
    EXPECT_EQ(a->Pose.y, -17000);
  }
}

// ---- the MiG-21 ----

TEST_F(JetTest, Mig21StartsAtFullSpeedAndFliesItsBandById) {
  auto* m = Make<CubMig21_CL>(9989);
  EXPECT_STREQ(m->Name, "MIG21");
  EXPECT_EQ(m->ForwardSpeed, 2200);
  EXPECT_EQ(m->HitPoints, 25u);
  EXPECT_EQ(Lod(*m), std::vector<std::int32_t>{1});
  // The band is -18000 less 3000 for each step of the id modulo 8. Id 7 gives -18000 - 21000 =
  // -39000, and id 8 starts again at -18000.
  for (auto [id, y] : std::vector<std::pair<int, int>>{
           {0, -18000}, {1, -21000}, {6, -36000}, {7, -39000}, {8, -18000}, {15, -39000}}) {
    m->ObjectId = id;
    EXPECT_EQ(m->BandY(), y) << id;
  }
  // The speed never falls below 1400, however hard the turn.
  for (auto [speed, drag] : std::vector<std::pair<int, int>>{{1405, 18}, {1400, 3}, {2000, 18}}) {
    m->ForwardSpeed = speed;
    m->Drag = drag;
    CubAiSituation sit;
    m->PhysicsStep(&sit);
    EXPECT_EQ(m->ForwardSpeed, std::max(speed - drag, 1400));
  }
}

TEST_F(JetTest, Mig21ReviewSetsTheNoseByHeightAndTarget) {
  // Id 0 flies its band at -18000; without a ground the heights are taken
  // from level 0. The review sinks it by 20 first, so a row's y is 20 above
  // the height the rules see. Raising the nose takes from the pitch, and at
  // the end the nose is held within 20 degrees of level.
  struct Case {
    // Rows name only the members that differ from the defaults, in the order declared here, as
    // designated initializers require. A row that leaves out an expected flag therefore demands
    // that it be 0.
    const char* what;
    std::int32_t y, pitch;
    std::int32_t speed = 2200;
    bool target = false;
    std::uint32_t distance = 200000;
    std::int32_t bearing = 5000, aspect = 0, targetSpeed = 0;
    std::uint8_t zoom = 0, climb = 0;
    std::int32_t pitchAfter = 0;
    std::uint8_t zoomAfter = 0, tooLow = 0, aboveCeiling = 0, freeze = 0;
  };
  // Several rows stand one unit either side of a limit, so a changed comparison breaks a named
  // row: speed 1666 against 1667, distance 112000 against 112001. With pitch 1000 near the band,
  // 990 means that the nose was only levelled by 10.
  const Case cases[] = {
      // Less than 6000 over the ground, under it or 15 frames ahead: up by 3
      // degrees unless 15 up already; under 3000 no turn and nose up for 30 frames.
      {.what = "low, level", .y = -5000, .pitch = 0, .zoom = 1, .pitchAfter = 35700, .tooLow = 1},
      {.what = "low, 15 up", .y = -5000, .pitch = 34500, .pitchAfter = 34200, .tooLow = 1},
      {.what = "low, 30 up", .y = -5000, .pitch = 33000, .pitchAfter = 34000, .tooLow = 1},
      {.what = "6000 up", .y = -6021, .pitch = 0, .pitchAfter = 35970},
      {.what = "5999 up", .y = -6020, .pitch = 0, .pitchAfter = 35700, .tooLow = 1},
      // 9979 up, but 15 frames ahead at 20 degrees down it is 11286 lower.
      {.what = "low only ahead", .y = -10000, .pitch = 2000, .pitchAfter = 1700, .tooLow = 1},
      {.what = "3000 up", .y = -3021, .pitch = 0, .pitchAfter = 35700, .tooLow = 1},
      {.what = "2999 up", .y = -3020, .pitch = 0, .pitchAfter = 35700, .tooLow = 1, .freeze = 30},
      // A pull-up running: up by 3 degrees unless 40 up already, then the band's rule.
      {.what = "pulling up in the band", .y = -17980, .pitch = 0, .climb = 5, .pitchAfter = 35700},
      {.what = "pulling up, 40 up", .y = -17980, .pitch = 32000, .climb = 5, .pitchAfter = 34000},
      // Above the ceiling (-35000): down by 1 degree unless 10 down already; a target waits.
      {.what = "high, level", .y = -40000, .pitch = 0, .zoom = 1, .pitchAfter = 100,
       .aboveCeiling = 1},
      {.what = "high, 9.99 down", .y = -40000, .pitch = 999, .pitchAfter = 1099, .aboveCeiling = 1},
      {.what = "high, 10 down", .y = -40000, .pitch = 1000, .pitchAfter = 1000, .aboveCeiling = 1},
      {.what = "high, 20 up", .y = -40000, .pitch = 34000, .pitchAfter = 34100, .aboveCeiling = 1},
      {.what = "high, target on the nose", .y = -40000, .pitch = 0, .target = true, .bearing = 0,
       .zoom = 1, .pitchAfter = 100, .aboveCeiling = 1},
      {.what = "at -35001", .y = -35021, .pitch = 0, .pitchAfter = 100, .aboveCeiling = 1},
      {.what = "at the ceiling", .y = -35020, .pitch = 0, .pitchAfter = 30},  // above the band
      // No target: 0.3 degree a frame towards the band, unless 5 degrees that way already.
      {.what = "below, level", .y = -10000, .pitch = 0, .zoom = 1, .pitchAfter = 35970},
      {.what = "below, 10 down", .y = -14000, .pitch = 1000, .pitchAfter = 970},
      {.what = "below, 4.99 up", .y = -10000, .pitch = 35501, .pitchAfter = 35471},
      {.what = "below, 5 up", .y = -10000, .pitch = 35500, .pitchAfter = 35500},
      {.what = "above, level", .y = -25000, .pitch = 0, .pitchAfter = 30},
      {.what = "above, 4.99 down", .y = -25000, .pitch = 499, .pitchAfter = 529},
      {.what = "above, 5 down", .y = -25000, .pitch = 500, .pitchAfter = 500},
      {.what = "above, 20 up", .y = -25000, .pitch = 34000, .pitchAfter = 34030},
      // Within 1000 of the band: back to level by 0.1 degree, resting within 0.2 of it.
      {.what = "band, 1 down", .y = -18020, .pitch = 100, .pitchAfter = 90},
      {.what = "band, 1 up", .y = -18020, .pitch = 35900, .pitchAfter = 35910},
      {.what = "band, 0.21 down", .y = -18020, .pitch = 21, .pitchAfter = 11},
      {.what = "band, 0.2 down", .y = -18020, .pitch = 20, .pitchAfter = 20},
      {.what = "band, 0.21 up", .y = -18020, .pitch = 35979, .pitchAfter = 35989},
      {.what = "band, 0.2 up", .y = -18020, .pitch = 35980, .pitchAfter = 35980},
      {.what = "band's low edge", .y = -17020, .pitch = 100, .pitchAfter = 90},
      {.what = "just below", .y = -17019, .pitch = 100, .pitchAfter = 70},
      {.what = "band's high edge", .y = -19020, .pitch = 35900, .pitchAfter = 35910},
      {.what = "just above", .y = -19021, .pitch = 35900, .pitchAfter = 35930},
      // The final clamp: never more than 20 degrees off level (slow enough
      // to see no ground 15 frames ahead at 30 degrees down).
      {.what = "band, 30 down", .y = -18020, .pitch = 3000, .speed = 1400, .pitchAfter = 2000},
      {.what = "band, 30 up", .y = -18020, .pitch = 33000, .pitchAfter = 34000},
      // A target within 3 degrees of the nose: the nose is left alone.
      {.what = "on the nose", .y = -20000, .pitch = 1000, .target = true, .bearing = 300,
       .zoom = 1, .pitchAfter = 1000, .zoomAfter = 1},
      {.what = "on the nose, left", .y = -20000, .pitch = 1000, .target = true, .bearing = -300,
       .pitchAfter = 1000},
      {.what = "off the nose, out of range", .y = -20000, .pitch = 1000, .target = true,
       .distance = 280001, .bearing = 301, .zoom = 1, .pitchAfter = 990},
      // The target comes at the fighter (aspect over 90 degrees).
      {.what = "facing, fast: up", .y = -20000, .pitch = 1000, .speed = 1667, .target = true,
       .aspect = 9001, .zoom = 1, .pitchAfter = 950},
      {.what = "facing, fast, 25 up", .y = -20000, .pitch = 33500, .target = true, .aspect = 9001,
       .pitchAfter = 34000},  // level off, then the clamp
      {.what = "facing, slow, far, high", .y = -20000, .pitch = 1000, .speed = 1666,
       .target = true, .distance = 112001, .aspect = 9001, .pitchAfter = 950},
      {.what = "facing, slow, far, high, 20 down", .y = -20000, .pitch = 2000, .speed = 1666,
       .target = true, .distance = 112001, .aspect = 9001, .pitchAfter = 1990},
      {.what = "facing, slow, 112000, high", .y = -20000, .pitch = 1000, .speed = 1666,
       .target = true, .distance = 112000, .aspect = 9001, .pitchAfter = 990},
      {.what = "facing, slow, far, low", .y = -15000, .pitch = 1000, .speed = 1666,
       .target = true, .distance = 112001, .aspect = 9001, .pitchAfter = 990},
      // Behind the target (aspect 90 degrees or less), chasing a slower one: climb off speed.
      {.what = "behind at 90, faster", .y = -20000, .pitch = 1000, .target = true, .aspect = 9000,
       .targetSpeed = 1500, .pitchAfter = 950, .zoomAfter = 1},
      {.what = "behind, faster, 20 up", .y = -20000, .pitch = 34000, .target = true,
       .targetSpeed = 1500, .pitchAfter = 34010, .zoomAfter = 1},
      {.what = "behind, 100 slower, climbing", .y = -20000, .pitch = 1000, .speed = 1600,
       .target = true, .targetSpeed = 1700, .zoom = 1, .pitchAfter = 950, .zoomAfter = 1},
      {.what = "behind, 100 slower", .y = -20000, .pitch = 1000, .speed = 1600, .target = true,
       .targetSpeed = 1700, .pitchAfter = 990},
      {.what = "behind, 200 slower, climbing", .y = -20000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 1700, .zoom = 1, .pitchAfter = 990},
      // 500 or more slower and above the band: dive for speed.
      {.what = "behind, 500 slower, high", .y = -20000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 2000, .pitchAfter = 950},
      {.what = "behind, 500 slower, high, 20 down", .y = -20000, .pitch = 2000, .speed = 1500,
       .target = true, .targetSpeed = 2000, .pitchAfter = 1990},
      {.what = "behind, 499 slower, high", .y = -20000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 1999, .pitchAfter = 990},
      {.what = "behind, 500 slower, low", .y = -15000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 2000, .pitchAfter = 990},
  };
  Block target;
  target.Pose = At(0, -20000, -150000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* m = Make<CubMig21_CL>(9989, At(0, c.y, 0), CubAngles{c.pitch, 0, 0});
    // Id 0 selects the band at -18000 that the rows are written for. It has to replace the id from
    // creation before the review runs.
    m->ObjectId = 0;
    m->ForwardSpeed = c.speed;
    // The review carries this state from frame to frame. At 100 slower than the target a zoom
    // climb already running goes on, but a new one does not start; at 200 slower a running one
    // ends.
    m->ZoomClimb = c.zoom;
    m->ClimbCountdown = c.climb;
    // The target moved this far along x since the frame began.
    target.StartOfFramePose = At(target.Pose.x + c.targetSpeed, target.Pose.y, target.Pose.z);
    CubAiSituation sit;
    if (c.target) sit.target = &target;
    // The review takes distance, bearing and aspect from the situation, so a row sets them freely
    // and they need not agree with the two poses.
    sit.targetDistance = c.distance;
    sit.targetBearing = c.bearing;
    sit.targetAspect = c.aspect;
    m->ReviewTactic(&sit);
    EXPECT_EQ(m->Angles.pitch, c.pitchAfter);
    EXPECT_EQ(m->Pose.y, c.y + 20);
    EXPECT_EQ(m->ZoomClimb, c.zoomAfter);
    EXPECT_EQ(m->TooLow, c.tooLow);
    EXPECT_EQ(m->AboveCeiling, c.aboveCeiling);
    EXPECT_EQ(m->TurnFreezeCountdown, c.freeze);
    // Being under 3000 starts both countdowns at 30. Otherwise the row's own climb countdown loses
    // one, from 5 to 4, and does not go below 0.
    EXPECT_EQ(m->ClimbCountdown, c.freeze ? c.freeze : std::max(c.climb - 1, 0));
    m->Remove();
  }
}

TEST_F(JetTest, Mig21MissilesFarOutFourAtMostSeventyFiveFramesApart) {
  auto* target = AddBlock(At(0, -30000, -200000));
  // A known id, so that the launched missile can be shown to carry this target.
  target->ObjectId = 4321;
  auto* m = Make<CubMig21_CL>(9989);
  CubAiSituation sit;
  sit.target = target;
  sit.targetDistance = 112001;
  std::vector<int> launches;
  for (int frame = 0; frame < 400; ++frame) {
    // Fire does not count the cooldown down, so the loop does it, and before firing. The 75 set in
    // frame 0 is lowered in frames 1 to 75 and reaches 0 just in time for the launch in frame 75.
    if (m->MissileCooldown > 0) --m->MissileCooldown;
    std::int32_t delay = 0;
    if (m->Fire(&sit, &delay)) launches.push_back(frame);
  }
  // The loop has room for a launch in frame 300. That none comes shows that the supply ended with
  // the fourth.
  EXPECT_EQ(launches, (std::vector<int>{0, 75, 150, 225}));
  EXPECT_EQ(Count(40012), 4);
  auto* missile = dynamic_cast<CubGameObject_CL*>(made.back().object);
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->TargetId, 4321);

  // At 112000 it is the cannon.
  made.clear();
  sit.targetDistance = 112000;
  std::int32_t delay = 0;
  ASSERT_TRUE(m->Fire(&sit, &delay));
  EXPECT_EQ(Count(40009), 1);
  EXPECT_EQ(Count(40012), 0);
}

TEST_F(JetTest, Mig21WithoutATargetObjectLaunchesNothingAtAPoint) {
  auto* m = Make<CubMig21_CL>(9989);
  CubAiSituation sit;
  sit.targetDistance = 200000;
  // A marker: when Fire refuses, it must leave the caller's delay, the missile supply and the
  // cooldown as they were.
  std::int32_t delay = 7;
  EXPECT_FALSE(m->Fire(&sit, &delay));
  EXPECT_EQ(m->MissilesLeft, 4);
  EXPECT_EQ(m->MissileCooldown, 0);
  EXPECT_EQ(delay, 7);
  EXPECT_TRUE(made.empty());
}

TEST_F(JetTest, Mig21CannonPausesThirtyFramesFromTheNinetiethRound) {
  auto* target = AddBlock(At(0, -30000, -50000));
  auto* m = Make<CubMig21_CL>(9989);
  CubAiSituation sit;
  sit.target = target;
  sit.targetDistance = 50000;
  std::vector<int> quiet;
  for (int frame = 0; frame < 125; ++frame) {
    // Only Fire is called, so the loop lowers both gun counters itself, once a frame and before
    // the shot.
    if (m->GunHeat > 0) --m->GunHeat;
    if (m->GunCooldown > 0) --m->GunCooldown;
    std::int32_t delay = 0;
    if (!m->Fire(&sit, &delay)) quiet.push_back(frame);
  }
  // Rounds 1..90 in frames 0..89, a pause, then rounds again.
  ASSERT_EQ(quiet.size(), 29u);
  EXPECT_EQ(quiet.front(), 90);
  EXPECT_EQ(quiet.back(), 118);
  EXPECT_EQ(Count(40009), 125 - 29);
}

TEST_F(JetTest, Mig21TrailsOnlyPastFortyOfTurnWithALifeOfFour) {
  // The limit is 40 to either side, not included. The bank is the turn times 100 held to 4000, so
  // 40 reaches it exactly and 41 is cut back to it.
  for (auto [turn, trails] : std::vector<std::pair<int, bool>>{{40, false}, {41, true}, {-41, true}}) {
    auto* m = Make<CubMig21_CL>(9989);
    m->PreviousAngles.heading = 10000;
    // A falling heading is a positive turn here: from 10000 to 9959 is a turn of 41.
    m->Angles.heading = 10000 - turn;
    CubAiSituation sit;
    m->UpdatePosture(&sit);
    SCOPED_TRACE(turn);
    EXPECT_EQ(m->PreviousBank, turn > 0 ? 4000 : -4000);
    EXPECT_EQ(Count(31008), trails ? 2 : 0);
    for (const CubCreationRecord& r : made) {
      if (auto* t = dynamic_cast<CubTraceLine_CL*>(r.object)) {
        EXPECT_EQ(t->Life, 4);
      }
    }
    // Without a trail the stored ends are moved to the jet's own position.
    if (!trails) {
      EXPECT_EQ(m->TrailEndPlusX.x, m->Pose.x);
      EXPECT_EQ(m->TrailEndMinusX.z, m->Pose.z);
    }
  }
}

TEST_F(JetTest, Mig21SwerveWithoutARouteKeepsItsHeadingAndPullsUp) {
  auto* m = Make<CubMig21_CL>(9989, At(0, -30000, 0));
  // The block stands 50000 straight ahead at the jet's height, in the way of its present course,
  // which is what makes the review start a swerve.
  AddBlock(At(0, -30000, -50000), CubRegisterKind::StaticAlways);
  m->Angles.pitch = 0;
  CubAiSituation sit;
  // With no route, this bearing must be replaced by 0, which means straight on. A leftover 1234
  // would turn the jet.
  sit.waypointBearing = 1234;
  sit.tactic = CubGameObject_CL::kTacticEngage;
  m->ReviewTactic(&sit);
  EXPECT_EQ(m->AvoidCountdown, 10);
  EXPECT_EQ(sit.waypointBearing, 0);
  EXPECT_EQ(sit.tactic, CubGameObject_CL::kTacticRoute);
  // The nose goes up by 3 degrees, and here the pitch is left as a negative number and not wrapped
  // to 35700.
  EXPECT_EQ(m->Angles.pitch, -300);
  std::uint8_t mode = 0;
  std::int32_t limit = 0;
  // Takes the same situation on, as the review has already switched its tactic to the route. This
  // call also uses up one frame of the swerve, from 10 to 9.
  m->ChooseTactic(&sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(limit, 180);
  EXPECT_EQ(m->AvoidCountdown, 9);
}

TEST_F(JetTest, Mig21CrashesOnTerrainAndStructuresOnly) {
  struct Case {
    std::uint8_t cls;
    bool crash;
  };
  // Terrain, structures and class 4 destroy the jet, while touching another unit leaves it flying
  // and creates no 31014.
  for (const Case& c : {Case{kCollisionTerrain, true}, Case{kCollisionStructure, true},
                        Case{4, true}, Case{kCollisionUnit, false}}) {
    auto* m = Make<CubMig21_CL>(9989);
    Block other;
    other.cls = c.cls;
    m->OnCollide(&other, 1, CubPose{});
    EXPECT_EQ(m->IsRemoved(), c.crash) << int{c.cls};
    EXPECT_EQ(Count(31014), c.crash ? 1 : 0);
    // A crash alone is not scored. The kill below comes from StartDying, which also sets the
    // countdown to 100, as it does for the A-10C.
    EXPECT_EQ(root().Director.AircraftKills, 0);
  }
  auto* m = Make<CubMig21_CL>(9989);
  std::int32_t countdown = 0;
  m->StartDying(&countdown, 7, 0);
  EXPECT_EQ(countdown, 100);
  EXPECT_EQ(root().Director.AircraftKills, 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
