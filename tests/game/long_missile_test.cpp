// The long-range missile: the radar lock it steers at, the HUD's status, the
// direct hit with its air burst one frame later, and meeting the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/Sound/cub_sound_manager.h"
#include "Object/Concreate/weapons/cub_long_missile.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A unit that can be locked and struck; it overrides just its collision class and type id, so what
// happens to it comes from the missile and the base class.
class Target : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return 10; }
};

// Puts the ground at y 0 everywhere. Since y grows downwards, a negative y is above it and a
// positive one below.
class FlatGround : public CubGround_CL {
 public:
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
};

class LongMissileTest : public FactoryFixture {
 protected:
  // The observer is set after the base SetUp and notes the type of each object the factory makes,
  // the missile included. Count reads that list, so effects can be checked without searching the
  // object lists.
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r.typeId); });
  }
  // Uses EXPECT_NE because the fatal ASSERT macros need a function returning void. It can
  // therefore return null, and each caller asserts on the pointer before using it.
  CubLongMissile_CL* Launch(CubPose at = At(0, -5000, 0)) {
    auto* m = dynamic_cast<CubLongMissile_CL*>(factory().CreateObject(40011, at, CubAngles{}, 0));
    EXPECT_NE(m, nullptr);
    return m;
  }
  // Fills in the fields by hand so that a test picks the object id a radar lock will name. Both
  // poses are equal, so the object has not moved this frame, and 100000 hit points outlast one
  // direct hit of 65535.
  template <class T = Target>
  T* Add(CubPose pose, std::int32_t id, std::int32_t kind = CubRegisterKind::Append) {
    auto* t = new T;
    t->System = &root();
    t->Pose = pose;
    t->StartOfFramePose = pose;
    t->ObjectId = id;
    t->SetHitPoints(100000);
    root().ObjectManager.Register(t, kind);
    return t;
  }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count(made.begin(), made.end(), type));
  }
  CubGameGui_CL& gui() { return root().Director.GameGui; }

  std::vector<std::int32_t> made;
};

TEST_F(LongMissileTest, SteersAtTheRadarLockAndTellsTheHud) {
  auto* p = Add<CubPlayer_CL>(At(0, -1000, 50000), 300, CubRegisterKind::Player);
  Target* t = Add(At(0, -1000, -300000), 501);
  CubLongMissile_CL* m = Launch();
  ASSERT_NE(m, nullptr);
  m->TargetId = 77;  // the launcher's value counts for nothing
  p->RadarLockId = t->ObjectId;
  m->Update();
  EXPECT_EQ(m->TargetId, t->ObjectId);
  EXPECT_EQ(m->ForwardSpeed, 0) << "the first update only decides";
  EXPECT_EQ(gui().MissileInFlight, 0);
  m->Update();
  EXPECT_EQ(m->ForwardSpeed, 100);
  EXPECT_EQ(gui().MissileInFlight, 1);
  EXPECT_EQ(gui().MissileHoming, 1);
  EXPECT_EQ(gui().GuidedMissile, m->ObjectId);
  // Drops the lock and blanks the HUD fields, so that the values checked next can only come from
  // the following update. Losing the lock ends the homing, yet the missile still reports itself as
  // in flight.
  p->RadarLockId = 0;
  gui().MissileInFlight = gui().MissileHoming = 0;
  gui().GuidedMissile = 0;
  m->Update();
  EXPECT_EQ(m->TargetId, 0);
  EXPECT_EQ(gui().MissileInFlight, 1);
  EXPECT_EQ(gui().MissileHoming, 0);
  EXPECT_EQ(gui().GuidedMissile, m->ObjectId);
}

// The upper end of a distance band belongs to it: 20000 still gives 500, while 20001 gives 300.
// Yaw rate and pitch limits stay the same at every distance.
TEST_F(LongMissileTest, PitchRateGrowsAsItCloses) {
  Target t;
  CubLongMissile_CL* m = Launch();
  ASSERT_NE(m, nullptr);
  struct Case {
    std::uint32_t distance;
    std::int32_t pitch_rate;
  } cases[] = {{20000, 500}, {20001, 300}, {80000, 300}, {120000, 100}, {120001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    CubAiSituation sit;
    sit.target = &t;
    sit.targetDistance = c.distance;
    // The rates start at -1, so the 0 expected at 120001 must have been written by the call.
    std::int32_t p = -1, y = -1, up = 0, down = 0, yaw = 0;
    m->GetAimLimits(&sit, &p, &y, &up, &down, &yaw);
    EXPECT_EQ(p, c.pitch_rate);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(up, 4500);
    EXPECT_EQ(down, 8500);
  }
}

// Collide deals the damage but returns false and leaves the missile in place, so both targets drop
// to 34465. The burst and the removal wait for the next Update.
TEST_F(LongMissileTest, DirectHitBurstsOneUpdateLaterWithoutABlastRange) {
  Target* a = Add(At(0, -5000, -500), 600);
  Target* b = Add(At(0, -5000, -600), 601);
  CubLongMissile_CL* m = Launch();
  ASSERT_NE(m, nullptr);
  m->Age = 5;
  EXPECT_FALSE(m->Collide(a));
  EXPECT_FALSE(m->Collide(b)) << "it can still hit more in the same pass";
  EXPECT_EQ(a->GetHitPoints(), 100000u - 65535u);
  EXPECT_EQ(b->GetHitPoints(), 100000u - 65535u);
  EXPECT_FALSE(m->IsRemoved());
  EXPECT_EQ(Count(38002), 2);
  // Forgets the launch and the two hit effects, so that the counts below belong to the burst
  // alone.
  made.clear();
  root().ObjectManager.FlashCountdown = 0;
  m->Update();
  EXPECT_TRUE(m->IsRemoved());
  EXPECT_EQ(Count(31015), 1);
  EXPECT_EQ(Count(38000), 15);
  EXPECT_EQ(Count(38001), 15);
  EXPECT_EQ(Count(38002), 1);
  EXPECT_GE(Count(33000), 25);
  EXPECT_LE(Count(33000), 35);
  EXPECT_EQ(Count(40020), 0) << "no blast range";
  EXPECT_EQ(root().ObjectManager.FlashCountdown, 60);
}

// Half of this frame's movement is added to the current position before it is compared with the
// ground. From -3000 to -1000 is 2000 down, so another 1000 reaches y 0 and counts; one unit
// higher falls just short.
TEST_F(LongMissileTest, GroundWithinHalfAFrameCountsAsMet) {
  auto* g = new FlatGround;
  root().ObjectManager.Register(g, CubRegisterKind::Ground);
  struct Case {
    std::int32_t start_y, now_y;
    bool met;
  } cases[] = {
      {-3000, -1000, true},   // half a frame on: y 0
      {-3000, -1001, false},  // half a frame on: y -1
      {-1000, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now_y);
    CubLongMissile_CL* m = Launch(At(0, c.now_y, -2000));
    ASSERT_NE(m, nullptr);
    m->Age = 5;
    // Sets both ends of the frame's movement after the launch, because the look ahead is worked
    // out from their difference.
    m->StartOfFramePose = At(0, c.start_y, 0);
    m->Pose = At(0, c.now_y, -2000);
    EXPECT_EQ(m->Collide(g), c.met);
    EXPECT_EQ(m->IsRemoved(), c.met);
    if (c.met) {
      // The missile is put one unit above the ground, whether it stopped short at -1000 or had
      // already sunk to 500.
      EXPECT_EQ(m->Pose.y, -1);
    }
  }
}

// Unlike a direct hit, meeting the ground explodes within Collide itself, with no further Update,
// and does create a blast range.
TEST_F(LongMissileTest, MeetingTheGroundSetsOffTheHeavyExplosion) {
  auto* g = new FlatGround;
  root().ObjectManager.Register(g, CubRegisterKind::Ground);
  CubLongMissile_CL* m = Launch(At(0, 500, -2000));
  ASSERT_NE(m, nullptr);
  m->Age = 5;
  m->StartOfFramePose = At(0, -1000, 0);
  m->Pose = At(0, 500, -2000);
  // The sounds go through the positional slots, where each request shows.
  CubSoundManager_CL& sound = root().SoundManager;
  sound.RealSe = 1;
  // Empties the slots so that sounds from before the collision cannot be counted.
  for (CubSoundSlot& slot : sound.Slots) slot = CubSoundSlot{};
  root().Camera.Position = At(0, 0, 0);
  ASSERT_TRUE(m->Collide(g));
  EXPECT_EQ(Count(40020), 1) << "the ground explosion's blast range";
  EXPECT_GE(root().ObjectManager.FlashCountdown, 30);
  // The blast's two sounds, once each.
  int played37 = 0, played36 = 0;
  for (const CubSoundSlot& slot : sound.Slots) {
    // A free slot holds no request, so its sound number must not count.
    if (slot.free) continue;
    played37 += slot.sound == 37;
    played36 += slot.sound == 36;
  }
  EXPECT_EQ(played37, 1);
  EXPECT_EQ(played36, 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
