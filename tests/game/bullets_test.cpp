// The bullets, blast ranges and threat markers, one object at a time against
// small stand-in targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_type_table.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/Concreate/weapons/cub_bullet04.h"
#include "Object/Concreate/weapons/cub_bullet08.h"
#include "Object/Concreate/weapons/cub_bullet10.h"
#include "Object/Concreate/weapons/cub_bullet_model.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "Object/Concreate/weapons/cub_warning.h"
#include "Object/cub_game_object.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class FlatGround : public CubGround_CL {
 public:
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return level; }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t level = 0;
};

// Something to hit: a unit unless told otherwise, a 1000-unit cube standing
// on its position.
class Target : public CubObjBase_CL {
 public:
  // Class, type and box are read from plain fields, so a test can turn a registered target into a
  // structure or into smoke just before the contact.
  std::uint8_t GetCollisionClass() override { return cls; }
  std::int32_t GetTypeId() override { return type; }
  CubBoundingBox GetBoundingBox() override { return box; }
  std::uint8_t cls = kCollisionUnit;
  std::int32_t type = 10;
  // In order xMin, yBottom, zMin, then the three sizes. The height is measured upward from
  // yBottom, so at position 0 this box reaches from y 0 to y -1000 and 500 to each side in x and
  // z.
  CubBoundingBox box{-500, 0, -500, 1000, 1000, 1000, {1000, 1000, 1000, 1000}};
};

// A unit that remembers the headings it was turned to.
class Listener : public Target {
 public:
  // Records the heading instead of passing it on, so no waypoint is made for a Listener. Tests
  // that need the real route use the plain Target.
  void SetWaypointAhead(std::int32_t heading) override { turns.push_back(heading); }
  std::uint8_t GetSkillLevel() override { return skill; }
  std::vector<std::int32_t> turns;
  std::uint8_t skill = 0;
};

// Bullets come from the real factory while their targets are built by hand. Most tests call Update
// and Collide on one object directly, which leaves the test in charge of the order; the test of
// the blast passes runs the object manager instead.
class BulletsTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // The observer notes the type of what the factory creates, including what bullets create
    // themselves. Targets, grounds and players made with new do not show up in the list.
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r.typeId); });
  }
  template <class T>
  T* Make(std::int32_t type, CubPose pose = At(0, -1000, 0), CubAngles angles = {}) {
    // The cast fails when the type table builds another class for this number, and the expectation
    // then names the type.
    auto* o = dynamic_cast<T*>(factory().CreateObject(type, pose, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    return o;
  }
  // Registered so that FindById and the passes see it.
  template <class T = Target>
  T* AddTarget(CubPose pose, std::uint32_t hp = 10000, std::int32_t kind = CubRegisterKind::Append) {
    auto* t = new T;
    // The factory is bypassed here, so the link to the root has to be set by hand, before the
    // object is registered.
    t->System = &root();
    t->Pose = pose;
    t->SetHitPoints(hp);
    root().ObjectManager.Register(t, kind);
    return t;
  }
  FlatGround* AddGround(std::int32_t level) {
    auto* g = new FlatGround;
    g->level = level;
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  CubPlayer_CL* AddPlayer(std::int32_t id) {
    auto* p = new CubPlayer_CL;
    p->System = &root();
    // Bullets refer to their shooter by this id through OwnerId, so the tests that count for the
    // player copy it into the bullet.
    p->ObjectId = id;
    p->Pose = At(0, -1000, -20000);
    root().ObjectManager.Register(p, CubRegisterKind::Player);
    return p;
  }
  // Points at the live counters, so a test can zero one between two parts as well as read it.
  std::uint8_t* Stats() { return root().Director.MedalStats; }
  // Counts creations since the list was last cleared, whether or not the objects still exist.
  // Tests clear it right before the step they want to look at.
  int Count(std::int32_t type) const { return static_cast<int>(std::count(made.begin(), made.end(), type)); }

  std::vector<std::int32_t> made;
};

// ---- damage ----

TEST_F(BulletsTest, DamageFollowsTheDiveAgeAndType) {
  struct Case {
    const char* what;
    std::int32_t type;
    std::int32_t pitch;
    std::uint32_t age;
    std::uint32_t damage;
  };
  // Pitch is in hundredths of a degree. The gun's damage is highest just before 45 degrees, 959 at
  // 4499, and drops to 600 at 4500; outside 2000 to 18000 the level value of 150 holds. The cannon
  // loses damage with age instead: trunc(29/30 x 9) = 8 at age 1 and trunc(1/30 x 9) = 0 at age
  // 29.
  const Case cases[] = {
      {"gun, end of the ramp", 40000, 4499, 1, 959},
      {"gun, plateau", 40000, 4500, 1, 600},
      {"gun, below the dive", 40000, 1999, 1, 150},
      {"gun, beyond the dive", 40000, 18001, 1, 150},
      {"explosive, plateau", 40002, 4500, 1, 210},
      {"explosive, end of the ramp", 40002, 4499, 1, 321},
      {"cannon, young", 40001, 0, 1, 8},
      {"cannon, spent", 40001, 0, 29, 0},
      {"aircraft gun, plateau", 40005, 4500, 29, 150},
      {"aircraft gun, end of the ramp", 40005, 4499, 29, 256},
      {"fighter cannon, level", 40009, 0, 40, 6},
      {"fighter cannon, diving", 40009, 4499, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target* target = AddTarget(At(0, -1000, 0));
    CubObjBase_CL* b = factory().CreateObject(c.type, At(0, -1000, 0), CubAngles{}, 0);
    b->Angles = CubAngles{c.pitch, 0, 0};  // past the 3-D bullets' jitter
    b->Age = c.age;
    EXPECT_TRUE(b->Collide(target));
    EXPECT_EQ(10000 - target->GetHitPoints(), c.damage);
    EXPECT_TRUE(b->IsRemoved());
  }
}

// ---- the type table, flown and fired ----

// Every bullet type as the weapons see it: a level shot flown frame by frame
// until it expires, and one fired into a unit standing a frame's flight ahead.
TEST_F(BulletsTest, EveryBulletTypeFliesFallsExpiresAndHitsByItsOwnNumbers) {
  // A stop that is out of reach: at 12 a frame, the longest-lived of these types gains 46 x 12 =
  // 552 over the whole loop.
  constexpr std::int32_t kNoStop = 36000;
  struct Row {
    std::int32_t type;
    std::int32_t speed;        // distance of the first, level step
    std::int32_t fallAdd;      // fall speed gained a frame ...
    std::int32_t fallCap;      // ... up to this
    std::int32_t fallDelay;    // frames before the first gain shows
    std::int32_t pitchStep;    // pitch gained a frame (then the fall is the turned step's) ...
    std::int32_t pitchStop;    // ... until it reaches this
    std::uint32_t life;        // updates it lives through
    std::uint32_t damage;      // to a unit, level, at age 3
  };
  const Row rows[] = {
      {40000, 3500, 10, 200, 0, 0, 0, 53, 150},
      {40001, 4500, 0, 0, 0, 12, kNoStop, 30, 8},  // trunc(27/30 x 9)
      {40002, 2300, 5, 100, 0, 0, 0, 53, 70},
      {40004, 1000, 40, 2000, 1, 0, 0, 150, 300},
      {40005, 8000, 0, 0, 0, 12, kNoStop, 38, 75},
      {40006, 3500, 10, 200, 0, 0, 0, 53, 300},
      {40007, 2800, 5, 100, 0, 0, 0, 45, 70},
      {40008, 3000, 0, 0, 0, 12, kNoStop, 38, 60},
      {40009, 5500, 0, 0, 0, 12, kNoStop, 45, 6},
      {40016, 1200, 0, 0, 0, 200, 5000, 150, 300},
      {40017, 7000, 0, 0, 0, 0, 0, 150, 1000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    ASSERT_NE(CubTypeTable::Find(r.type), nullptr);
    const CubPose muzzle = At(0, -50000, 0);
    CubObjBase_CL* b = factory().CreateObject(r.type, muzzle, CubAngles{}, 0);
    ASSERT_NE(b, nullptr);
    b->Angles = CubAngles{};  // past the 3-D bullets' jitter
    // One update more than the life, because the bullet is removed by the update that follows its
    // last living one.
    for (std::uint32_t k = 1; k <= r.life + 1; ++k) {
      const CubPose before = b->Pose;
      b->Update();
      // Just the first step is compared with the speed. The types that pitch over turn part of
      // their later steps into a fall, so their z distance shrinks.
      if (k == 1) {
        EXPECT_EQ(b->Pose.z - before.z, -r.speed);
      }
      if (r.pitchStep == 0) {
        // For type 40004 the delay of 1 gives 0 on frame 1, 40 on frame 2 and the cap of 2000 from
        // frame 51 on. For type 40000 the fall is 10 on frame 1 and stays at 200 from frame 20 on.
        const std::int32_t fall =
            std::min(r.fallAdd * std::max<std::int32_t>(0, static_cast<std::int32_t>(k) - r.fallDelay),
                     r.fallCap);
        ASSERT_EQ(b->Pose.y - before.y, fall) << "frame " << k;
      } else {
        ASSERT_EQ(b->Angles.pitch, std::min(r.pitchStep * static_cast<std::int32_t>(k), r.pitchStop))
            << "frame " << k;
      }
      // Checked on each frame, so a bullet that goes too early fails as well as one that stays too
      // long.
      ASSERT_EQ(b->IsRemoved(), k == r.life + 1) << "frame " << k;
    }

    // Hit at age 3, since the support shell touches nothing younger. The
    // contact's own damage: the blast an explosive type leaves acts later.
    Target* unit = AddTarget(At(0, -49500, -3 * r.speed));
    // A second bullet is needed, since the first has expired by now. The unit's centre height is
    // the muzzle height, and its 500 units of box below that leave room for the small fall of
    // three frames.
    CubObjBase_CL* shot = factory().CreateObject(r.type, muzzle, CubAngles{}, 0);
    ASSERT_NE(shot, nullptr);
    shot->Angles = CubAngles{};
    for (int k = 0; k < 3; ++k) shot->Update();
    shot->Collide(unit);
    EXPECT_EQ(10000 - unit->GetHitPoints(), r.damage);
  }
}

// ---- flight ----

TEST_F(BulletsTest, HowitzerShellClimbsLevelsAndFalls) {
  // A howitzer shot is flown through its whole arc by giving the shell an upward start speed.
  // Negative values climb, since y grows downward.
  auto* shell = Make<CubBullet04_CL>(40004);
  shell->FallSpeed = -2000;
  std::vector<std::int32_t> dy;
  for (int frame = 1; frame <= 110; ++frame) {
    const std::int32_t before = shell->Pose.y;
    shell->Update();
    dy.push_back(shell->Pose.y - before);
  }
  // The first step still shows the full -2000, so the gain of 40 is added after the move. The
  // climb is used up after 50 gains, which makes frame 51 level, and the cap of 2000 is reached on
  // frame 101.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(dy[i], -2000 + 40 * i) << "frame " << i + 1;
  EXPECT_EQ(dy[50], 0);  // frame 51
  EXPECT_EQ(dy[99], 1960);
  for (int i = 100; i < 110; ++i) EXPECT_EQ(dy[i], 2000) << "frame " << i + 1;
}

TEST_F(BulletsTest, ArtilleryShellNosesOverToItsDive) {
  auto* level = Make<CubBullet10_CL>(40016);
  for (int frame = 1; frame <= 24; ++frame) {
    level->Update();
    EXPECT_EQ(level->Angles.pitch, 200 * frame);
  }
  level->Update();
  EXPECT_EQ(level->Angles.pitch, 5000);  // 50 degrees after 25 frames
  level->Update();
  EXPECT_EQ(level->Angles.pitch, 5000);
  // Pitches from the limit up to just under 18000 already point down steeply enough and are left
  // alone, neither raised nor pulled back to 5000.
  for (std::int32_t pitch : {5000, 12000, 17999}) {
    auto* steep = Make<CubBullet10_CL>(40016, At(0, -1000, 0), CubAngles{pitch, 0, 0});
    steep->Update();
    EXPECT_EQ(steep->Angles.pitch, pitch);
  }
  // Climbing (pitch above 18000) it noses over through 0.
  auto* climbing = Make<CubBullet10_CL>(40016, At(0, -1000, 0), CubAngles{35900, 0, 0});
  climbing->Update();
  // The sum 35900 + 200 is kept unwrapped for one frame. The next update first brings it into
  // range, so 36100 becomes 100 and then 300; without that reduction the shell would look steeper
  // than its limit and stop turning.
  EXPECT_EQ(climbing->Angles.pitch, 36100);
  climbing->Update();
  EXPECT_EQ(climbing->Angles.pitch, 300);
}

TEST_F(BulletsTest, ThreeDBulletsJitterPitchThenHeading) {
  // The two draws are taken in advance from a known seed, pitch first. The bullet must then
  // consume the same two in the same order. GetRand includes its upper bound, so each shift lies
  // between -30 and 30.
  SRand(5);
  const std::int32_t dp = GetRand(60) - 30;
  const std::int32_t dh = GetRand(60) - 30;
  // Seeding again rewinds the generator, so the creation below sees the draws just predicted.
  SRand(5);
  auto* b = Make<CubBullet02_CL>(40001, At(0, -1000, 0), CubAngles{1000, 2000, 0});
  EXPECT_EQ(b->Angles.pitch, 1000 + dp);
  EXPECT_EQ(b->Angles.heading, 2000 + dh);
  // Creep 12 a frame, the step turned by the angles before it.
  const std::int32_t p = b->Angles.pitch;
  b->Update();
  EXPECT_EQ(b->Angles.pitch, p + 12);
  // After a bounce the nose drops faster, by 52 a frame in place of 12, so the two updates
  // together add 64.
  b->State.ricochet = 1;
  b->Update();
  EXPECT_EQ(b->Angles.pitch, p + 12 + 52);
}

// The 53 living updates leave one marker at each even age from 2 to 52, which makes 26. The miss
// is booked by the update that removes the bullet, not before, and it needs the player's id as
// owner.
TEST_F(BulletsTest, GunBulletLeavesMarkersOnEvenAgesAndExpiresAt53) {
  CubPlayer_CL* player = AddPlayer(77);
  auto* mine = Make<CubBullet01_CL>(40000);
  mine->OwnerId = player->ObjectId;
  std::vector<std::uint32_t> marker_ages;
  for (int frame = 1; frame <= 53; ++frame) {
    // Cleared before each update, so the count below belongs to this frame alone.
    made.clear();
    mine->Update();
    if (Count(40101) == 1) marker_ages.push_back(mine->Age);
    ASSERT_FALSE(mine->IsRemoved()) << "frame " << frame;
  }
  EXPECT_EQ(marker_ages.front(), 2u);
  EXPECT_EQ(marker_ages.size(), 26u);
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 0);
  made.clear();
  mine->Update();  // age 53 at the start of the update
  EXPECT_TRUE(mine->IsRemoved());
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 1);
  EXPECT_EQ(Count(31014) + Count(31002), 0);  // gone without an effect

  // The same flight without an owner: the counter is zeroed first, and after 53 living updates and
  // the expiring one it must still be 0.
  Stats()[CubMedalStat::MissedShot] = 0;
  auto* stray = Make<CubBullet01_CL>(40000);
  CubWarning_CL* marker = nullptr;
  for (int frame = 1; frame <= 54; ++frame) {
    stray->Update();
    if (!marker) marker = dynamic_cast<CubWarning_CL*>(root().ObjectManager.FindByTypeId(40101));
  }
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 0);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Side, 0);
}

// ---- contacts ----

TEST_F(BulletsTest, SmokeAndFlaggedBulletsChangeNothing) {
  // Smoke is recognised by its type number, since its collision class here is still that of a
  // unit.
  Target* smoke = AddTarget(At(0, -1000, 0));
  smoke->type = 40021;
  auto* b = Make<CubBullet01_CL>(40000);
  b->Update();
  // Drops what creation and flight have logged, so the empty list at the end speaks for both
  // contacts.
  made.clear();
  EXPECT_FALSE(b->Collide(smoke));
  EXPECT_FALSE(b->IsRemoved());
  EXPECT_EQ(smoke->GetHitPoints(), 10000u);

  Target* unit = AddTarget(At(0, -1000, 0));
  b->Remove();
  // A bullet already flagged for removal still answers true, but it does no damage and creates
  // nothing. This keeps one bullet from hitting twice within a frame.
  EXPECT_TRUE(b->Collide(unit));
  EXPECT_EQ(unit->GetHitPoints(), 10000u);
  EXPECT_TRUE(made.empty());
}

TEST_F(BulletsTest, AGrazeOfAStructureFliesOn) {
  Target* house = AddTarget(At(0, 0, 0));
  house->cls = kCollisionStructure;
  // The step leads from z 2000 to z -1500, past the whole depth of the box. Its x of 600 stays
  // outside the box edge at 500, so the path never enters it.
  auto* b = Make<CubBullet01_CL>(40000, At(600, -500, 2000));
  b->Update();  // along -z, 100 units beside the box
  EXPECT_FALSE(b->Collide(house));
  EXPECT_FALSE(b->IsRemoved());
  // Inside at the current position: hit, kept where it is.
  auto* through = Make<CubBullet01_CL>(40000, At(0, -500, 3700));
  // This step ends at z 3700 - 3500 = 200, inside the box, and the contact must not pull the
  // bullet back to the point of entry.
  through->Update();
  const CubPose at = through->Pose;
  EXPECT_TRUE(through->Collide(house));
  EXPECT_EQ(through->Pose.z, at.z);
  EXPECT_EQ(house->GetHitPoints(), 10000u - 150u);
}

TEST_F(BulletsTest, FlatThreeDBulletRicochetsOnceThenEnds) {
  AddGround(0);
  CubObjBase_CL* ground = root().ObjectManager.GetGround();
  // The outcome of a bounce depends on random draws, so the test repeats it with several seeds and
  // checks a range rather than one value.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SRand(seed);
    auto* b = Make<CubBullet02_CL>(40001, At(0, -100, 0));
    // Written after creation to remove the jitter. A pitch of 300 is a flat 3 degrees, shallow
    // enough to bounce.
    b->Angles = CubAngles{300, 0, 0};
    b->Update();
    b->Pose.y = 10;  // below the ground at the end of the frame
    made.clear();
    EXPECT_TRUE(b->Collide(ground));
    EXPECT_FALSE(b->IsRemoved());
    EXPECT_EQ(b->State.ricochet, 1);
    // The bounce sets the age itself: of the 30 updates this type lives, 10 are left, however
    // young the bullet was.
    EXPECT_EQ(b->Age, 20u);
    EXPECT_EQ(Count(40102), 0);
    // The bullet now climbs, by 1.5 to 3 degrees. The pitch is stored as a negative number and not
    // wrapped to 35700 and up, so it can be compared directly.
    const std::int32_t climb = b->Angles.pitch;
    EXPECT_LE(climb, -150);
    EXPECT_GE(climb, -300);
    // The next contact ends it, whatever the draw.
    b->Update();
    b->Pose.y = 10;
    EXPECT_TRUE(b->Collide(ground));
    EXPECT_TRUE(b->IsRemoved());
    EXPECT_EQ(Count(40102), 1);
  }
}

TEST_F(BulletsTest, HeavyGunRicochetLeavesAnImpactMarker) {
  AddGround(0);
  auto* b = Make<CubBullet08_CL>(40008, At(0, -100, 0));
  // With the creep of 12 from the update, the shot meets the ground at 112, a little over one
  // degree.
  b->Angles = CubAngles{100, 0, 0};
  b->Update();
  b->Pose.y = 10;
  EXPECT_TRUE(b->Collide(root().ObjectManager.GetGround()));
  EXPECT_FALSE(b->IsRemoved());
  auto* marker = dynamic_cast<CubWarning_CL*>(root().ObjectManager.FindByTypeId(40101));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->HalfSize, 6000);
}

// The height counted is that of the point where the bullet was created. Exactly 6000 is not enough
// and 6001 is, so the limit itself is excluded.
TEST_F(BulletsTest, DiveKillsCountFromBeyond6000) {
  CubPlayer_CL* player = AddPlayer(77);
  for (std::int32_t away : {6000, 6001}) {
    SCOPED_TRACE(away);
    Stats()[CubMedalStat::TopAttackKills] = 0;
    Target* unit = AddTarget(At(0, 0, 0), 100);
    auto* b = Make<CubBullet01_CL>(40000, At(0, -away, 0), CubAngles{9000, 0, 0});
    b->OwnerId = player->ObjectId;
    // Moves the bullet down to the unit without flying it, which leaves its starting point as the
    // one thing that differs between the two cases.
    b->Pose = At(0, -10, 0);
    EXPECT_TRUE(b->Collide(unit));
    // Hit points are unsigned, so a hit that exceeds what is left has to stop at 0 and not wrap
    // round.
    EXPECT_EQ(unit->GetHitPoints(), 0u);
    EXPECT_EQ(Stats()[CubMedalStat::TopAttackKills], away > 6000 ? 1 : 0);
  }
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 0);
}

TEST_F(BulletsTest, ExplosiveBulletAboveTheGroundOnlyMarks) {
  AddGround(0);
  // The ground is handed to Collide while the bullet is still far above it. The bullet must answer
  // false and fly on, and the one thing it creates is the 40102 object.
  auto* b = Make<CubBullet03_CL>(40002, At(0, -5000, 0));
  b->Update();
  made.clear();
  EXPECT_FALSE(b->Collide(root().ObjectManager.GetGround()));
  EXPECT_FALSE(b->IsRemoved());
  EXPECT_EQ(made, std::vector<std::int32_t>{40102});
}

TEST_F(BulletsTest, ExplosiveBulletOnAUnitWithoutGroundBurstsFlat) {
  Target* unit = AddTarget(At(0, -1000, 0));
  auto* b = Make<CubBullet03_CL>(40002);
  b->Update();
  made.clear();
  EXPECT_TRUE(b->Collide(unit));
  EXPECT_TRUE(b->IsRemoved());
  ASSERT_FALSE(made.empty());
  // The blast is created before the visible effects. The check for an empty list has to come
  // first, because front() needs an element.
  EXPECT_EQ(made.front(), 40020);
  auto* wave = root().ObjectManager.FindByTypeId(31007);
  ASSERT_NE(wave, nullptr);
  // With no ground registered there is no slope to lie on, so the wave is laid level.
  EXPECT_EQ(wave->Angles.pitch, 0);
  EXPECT_EQ(wave->Angles.roll, 0);
  auto* blast = dynamic_cast<CubExploadRange_CL*>(root().ObjectManager.FindByTypeId(40020));
  ASSERT_NE(blast, nullptr);
  // This is the blast's own damage, which comes on top of the direct hit.
  EXPECT_EQ(blast->Damage, 40);
  EXPECT_EQ(blast->Radius, 4000);
}

TEST_F(BulletsTest, ExplosionsRaiseTheLightOnlyTo17) {
  // A reference to the live value, so each check reads what the last burst left. Two bursts must
  // not add up to 34: the level is raised to 17, not by 17.
  std::uint8_t& level = root().ObjectManager.FlashCountdown;
  // Two bursts in one frame.
  for (int i = 0; i < 2; ++i) {
    Target* unit = AddTarget(At(0, -1000, 0));
    Make<CubBullet03_CL>(40002)->Collide(unit);
    EXPECT_EQ(level, 17);
  }
  // A brighter light already running is kept, so a burst may raise the level but not cut it short.
  level = 30;
  Target* unit = AddTarget(At(0, -1000, 0));
  Make<CubBullet03_CL>(40002)->Collide(unit);
  EXPECT_EQ(level, 30);
}

// ---- blast range ----

TEST_F(BulletsTest, BlastReachesOriginsWithinItsRadius) {
  auto* blast = Make<CubExploadRange_CL>(40020, At(0, 0, 0));
  blast->Radius = 5000;
  blast->Damage = 40;
  blast->CountKills = 1;
  // 3000 and 4000 are the legs of a right triangle with a hypotenuse of 5000, which puts this
  // target on the limit, and the limit still counts. At z 4010 the distance is about 5008 and the
  // target is spared.
  Target* edge = AddTarget(At(3000, 0, 4000));  // exactly 5000
  Target* beyond = AddTarget(At(3000, 0, 4010));
  beyond->box = CubBoundingBox{-3000, 3000, -3000, 6000, 6000, 6000, {}};  // its box reaches in
  Target* dead = AddTarget(At(0, 0, 0), 0);
  // The blast answers false even where it does damage, so a contact does not use it up and it can
  // reach several targets in one pass.
  EXPECT_FALSE(blast->Collide(edge));
  EXPECT_FALSE(blast->Collide(beyond));
  EXPECT_FALSE(blast->Collide(dead));
  EXPECT_EQ(edge->GetHitPoints(), 10000u - 40u);
  EXPECT_EQ(beyond->GetHitPoints(), 10000u);
  EXPECT_EQ(Stats()[CubMedalStat::SupportAttackKills], 0);

  // With 40 hit points the blast kills exactly. Both targets die, but the count goes up for the
  // unit and not for the structure; the target that was already dead added nothing either.
  Target* unit = AddTarget(At(0, 0, 0), 40);
  Target* house = AddTarget(At(0, 0, 0), 40);
  house->cls = kCollisionStructure;
  blast->Collide(unit);
  blast->Collide(house);
  EXPECT_EQ(Stats()[CubMedalStat::SupportAttackKills], 1);
  // Without this flag the blast still hurts, but its kills are not counted.
  blast->CountKills = 0;
  blast->Collide(AddTarget(At(0, 0, 0), 40));
  EXPECT_EQ(Stats()[CubMedalStat::SupportAttackKills], 1);
}

TEST_F(BulletsTest, BlastActsInTwoCollisionPasses) {
  // An explosive bullet bursting on a unit: its direct hit, then its blast in
  // the pass that made it and in the next.
  Target* unit = AddTarget(At(0, -500, 0), 10000, CubRegisterKind::FriendlyUnit);
  // At 2300 a frame the bullet needs two steps at most to reach the unit 3000 ahead. Five manager
  // updates therefore leave room for the hit, both blast passes and a third pass that would show
  // up as too much damage.
  Make<CubBullet03_CL>(40002, At(0, -500, 3000));
  for (int frame = 0; frame < 5; ++frame) root().ObjectManager.Update();
  EXPECT_EQ(Count(40020), 1);
  EXPECT_EQ(unit->GetHitPoints(), 10000u - 70u - 2u * 40u);
}

// ---- threat markers ----

TEST_F(BulletsTest, MarkerTurnsOnlyEligibleUnitsOneDrawEach) {
  CubPlayer_CL* player = AddPlayer(77);
  auto* marker = Make<CubWarning_CL>(40101, At(0, 0, 0));
  marker->Side = 1;
  marker->Origin = At(0, 0, 50000);
  auto* own_side = AddTarget<Listener>(At(1000, 0, 0));
  own_side->Side = 1;
  auto* flying = AddTarget<Listener>(At(1000, 0, 0));
  flying->AirFlag = 1;
  // Returns the draw that follows a contact. If the contact drew nothing, this equals the first
  // draw of the seed; if it drew once, it is the second. The seed is set again at the end, so the
  // callers do not affect each other.
  const auto draws_after = [&](CubObjBase_CL* unit) {
    SRand(9);
    marker->Collide(unit);
    const std::int32_t next = GetRand(1000000);
    SRand(9);
    return next;
  };
  SRand(9);
  // The first draw of the seed with nothing taken before it, the reference for units that must be
  // passed over without a draw.
  const std::int32_t untouched = GetRand(1000000);
  EXPECT_EQ(draws_after(own_side), untouched);
  EXPECT_EQ(draws_after(flying), untouched);
  EXPECT_EQ(draws_after(player), untouched);
  EXPECT_TRUE(own_side->turns.empty());
  EXPECT_TRUE(flying->turns.empty());

  // Skill 10 reacts only on a draw of 20; every eligible unit costs one draw.
  auto* veteran = AddTarget<Listener>(At(1000, 0, 0));
  veteran->skill = 10;
  int reactions = 0;
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    SRand(seed);
    // Predicts the draw the marker will use and the one after it. When the value after the contact
    // matches the second, the contact took exactly one.
    const std::int32_t r = GetRand(20);
    const std::int32_t after = GetRand(1000000);
    SRand(seed);
    veteran->turns.clear();
    marker->Collide(veteran);
    ASSERT_EQ(GetRand(1000000), after) << seed;
    ASSERT_EQ(veteran->turns.size(), r == 20 ? 1u : 0u) << seed;
    if (r == 20) ++reactions;
  }
  // Guards the loop: if no seed gave a 20, the test would have shown only that the unit stays
  // still.
  EXPECT_GT(reactions, 0);
}

TEST_F(BulletsTest, AWarnedUnitsDodgePointLiesTowardsTheShooterOrTheShot) {
  // The dodge point is 15000 ahead on the new heading: when it points at the
  // source, it lies 15000 nearer to it than the unit does. A unit of skill 7
  // or more looks to where the shot came from (Origin), a lesser one to where
  // it passed (the marker). Origin and marker lie on different sides.
  struct Case {
    const char* what;
    CubPose unit, marker, origin;
    std::uint8_t skill;
  };
  // Skills 6 and 7 lie on either side of the change of source. Off the axes, the marker is 24000
  // and 32000 from the unit, 40000 in all, so the dodge point should lie near (-8000, 14000) and a
  // swapped axis or sign shows up.
  const Case cases[] = {
      {"marker north (+z)", At(0, 0, 0), At(0, 0, 40000), At(40000, 0, 0), 0},
      {"marker east (+x)", At(0, 0, 0), At(40000, 0, 0), At(0, 0, 40000), 0},
      {"marker south", At(5000, 0, 5000), At(5000, 0, -35000), At(-35000, 0, 5000), 0},
      {"marker west", At(0, 0, 0), At(-40000, 0, 0), At(0, 0, -40000), 3},
      {"marker off the axes", At(1000, 0, 2000), At(-23000, 0, 34000), At(31000, 0, -22000), 6},
      {"origin east, skilled", At(0, 0, 0), At(0, 0, 40000), At(40000, 0, 0), 7},
      {"origin off the axes, skilled", At(1000, 0, 2000), At(-23000, 0, 34000), At(31000, 0, -22000), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* marker = Make<CubWarning_CL>(40101, c.marker);
    marker->Side = 1;
    marker->ReactionBias = 0;  // the unit always reacts
    marker->Origin = c.origin;
    // A plain Target, so that the inherited handling of the heading runs and leaves its waypoint
    // in RouteList.
    auto* unit = AddTarget(c.unit);
    unit->SkillLevel = c.skill;
    // An odd starting heading, so a dodge measured from where the unit faces, and not from the
    // source, would miss the expected point.
    unit->SetAngles(CubAngles{0, 12345, 0});
    std::uint32_t seed = 0;  // one whose draw lets this skill react
    // Tries seeds until the draw, 0 to 20, is not below the skill; skill 0 is content with seed 0.
    // The draw is used up by the test, so the seed is set once more before the contact.
    for (SRand(seed); GetRand(20) < c.skill; SRand(++seed)) {
    }
    SRand(seed);
    marker->Collide(unit);
    ASSERT_NE(unit->RouteList, nullptr);
    const CubWaypoint& w = *unit->RouteList;
    EXPECT_EQ(w.kind, 3);
    const CubPose& source = c.skill >= 7 ? c.origin : c.marker;
    const CubPose other = c.skill >= 7 ? c.marker : c.origin;
    const std::int32_t before = Hypot2D(source.x - c.unit.x, source.z - c.unit.z);
    EXPECT_NEAR(Hypot2D(w.x - c.unit.x, w.z - c.unit.z), 15000, 2);
    EXPECT_NEAR(Hypot2D(source.x - w.x, source.z - w.z), before - 15000, 20);
    // Tells the two sources apart. In the first case the point (0, 15000) lies about 42720 from
    // the origin at (40000, 0), farther than the 40000 it started from, so a dodge towards the
    // wrong one fails.
    EXPECT_GT(Hypot2D(other.x - w.x, other.z - w.z),
              Hypot2D(other.x - c.unit.x, other.z - c.unit.z));
    unit->Remove();
    marker->Remove();
  }
}

TEST_F(BulletsTest, FlyByOnlyFromOthersShotsInFlight) {
  CubPlayer_CL* player = AddPlayer(77);
  const auto fly_bys = [&](std::int32_t type, std::int32_t owner, bool locked) {
    auto* marker = Make<CubWarning_CL>(40101, At(0, 0, 0));
    marker->ProjectileType = type;
    marker->OwnerId = owner;
    root().Camera.LockFlag = locked ? 1 : 0;
    // The fly-by, and only it, takes its frequency from the common table.
    const std::int32_t before = root().CommonCalc.RandomIndex;
    marker->Collide(player);
    return root().CommonCalc.RandomIndex != before;
  };
  EXPECT_TRUE(fly_bys(40000, 5, false));
  EXPECT_FALSE(fly_bys(40000, 77, false));  // its own shot
  EXPECT_FALSE(fly_bys(0, 5, false));       // an impact marker
  EXPECT_FALSE(fly_bys(40000, 5, true));    // a replay view
}

// ---- model ----

TEST(BulletModel, PointsAndFacesInTheirOrder) {
  // The tip lies 56 along -z, the way a level shot flies, the four arms lie 20 from the centre,
  // and the last point trails 3500 behind.
  const auto p = CubBulletModel::Points(56, 20);
  const CubEffectPoint want[] = {{0, 0, -56}, {0, -20, 0}, {0, 20, 0}, {-20, 0, 0},
                                 {20, 0, 0},  {0, 0, 0},   {0, 0, 3500}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(p[i].x, want[i].x) << i;
    EXPECT_EQ(p[i].y, want[i].y) << i;
    EXPECT_EQ(p[i].z, want[i].z) << i;
  }
  using namespace CubBulletModel;
  // Each face names one corner twice, so these quads are really triangles: eight run lengthwise
  // from the arms to tail or nose, and four close the cross-section round the centre.
  const std::uint8_t faces[12][4] = {
      {Tail, Top, Top, Centre},       {Centre, Top, Top, Nose},       {Tail, Bottom, Bottom, Centre},
      {Centre, Bottom, Bottom, Nose}, {Tail, Right, Right, Centre},   {Centre, Right, Right, Nose},
      {Tail, Left, Left, Centre},     {Centre, Left, Left, Nose},     {Centre, Top, Right, Centre},
      {Centre, Right, Bottom, Centre}, {Centre, Top, Left, Centre},   {Centre, Left, Bottom, Centre}};
  for (int f = 0; f < 12; ++f)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(kQuads[f][k], faces[f][k]) << f << "," << k;
  EXPECT_EQ(CubBullet08_CL::kRules.nose, 40);
  EXPECT_EQ(CubBullet08_CL::kRules.cross, 24);
}

}  // namespace

namespace {

// The blend in force at each call of `draw`.
std::vector<std::string> BlendsAt(const std::string& draw) {
  std::vector<std::string> out;
  // Stands in for a draw made before any blend was set. The log is replayed in order, so each draw
  // is paired with the latest mode and strength before it.
  std::string blend = "0 255";
  for (const auto& e : kit::test::CallLog()) {
    if (e.name == "SetDrawBlendMode") blend = e.args;
    if (e.name == draw) out.push_back(blend);
  }
  return out;
}

// ---- drawing ----

TEST_F(BulletsTest, GunBulletCoreFadesAndShowsItsHaloUnderFlir) {
  root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  // Flying away from the camera, ahead of it.
  auto* b = Make<CubBullet01_CL>(40000, At(0, 0, 20000), CubAngles{0, 18000, 0});
  b->Update();  // age 1
  kit::test::ClearCallLog();
  b->Draw();
  EXPECT_EQ(BlendsAt("DrawRotaGraph"), std::vector<std::string>{"2 249"});
  // The second drawing follows without an update, so the FLIR switch is the only change. The halo
  // scale is 15.33, three times that is 46, and 46 + 100 gives the 146. It comes first in the list
  // because the halo is drawn before the core.
  root().ObjectManager.SetFlir(1);
  kit::test::ClearCallLog();
  b->Draw();
  // Halo scale 2 x 6.6667 + 2: blend trunc(3 s) + 100, then the core at full.
  EXPECT_EQ(BlendsAt("DrawRotaGraph"), (std::vector<std::string>{"2 146", "2 250"}));
}

TEST_F(BulletsTest, StreakShowsAdditiveFromAge2) {
  root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  auto* b = Make<CubBullet02_CL>(40001, At(0, 0, 20000), CubAngles{0, 18000, 0});
  // Removes the jitter of the creation, so the streak lies straight along the view.
  b->Angles = CubAngles{0, 18000, 0};
  b->Update();  // age 1
  kit::test::ClearCallLog();
  b->Draw();
  EXPECT_TRUE(BlendsAt("DrawModiGraph").empty());
  b->Update();  // age 2: 200 - 2 x 60 / 30
  kit::test::ClearCallLog();
  b->Draw();
  const std::vector<std::string> quads = BlendsAt("DrawModiGraph");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(quads.empty());
  for (const std::string& blend : quads) EXPECT_EQ(blend, "2 196");
}

}  // namespace

namespace {

TEST_F(BulletsTest, LookAheadBoxCoversTheNextStepWidenedPerType) {
  struct Case {
    std::int32_t type;
    std::int32_t margin;
  };
  for (const Case& c : {Case{40000, 0}, Case{40002, 400}, Case{40004, 300}, Case{40016, 300}}) {
    SCOPED_TRACE(c.type);
    CubObjBase_CL* b = factory().CreateObject(c.type, At(0, 0, 0), CubAngles{}, 0);
    // The box predicts the next step from the last one, so the start of the frame is written by
    // hand in place of a flight.
    b->StartOfFramePose = At(100, -50, 3000);  // moved -100, +50, -3000 this frame
    b->Pose = At(0, 0, 0);
    const CubBoundingBox box = b->GetBoundingBox();
    // For type 40002 with its margin of 400, x starts at -100 - 400 = -500 and spans 900, up to
    // 400. That covers the current position, the predicted one and the margin on both sides.
    EXPECT_EQ(box.xMin, -100 - c.margin);
    EXPECT_EQ(box.sizeX, 100 + 2 * c.margin);
    EXPECT_EQ(box.yBottom, 50 + c.margin);  // falling: the next step goes lower
    EXPECT_EQ(box.height, 50 + 2 * c.margin);
    EXPECT_EQ(box.zMin, -3000 - c.margin);
    EXPECT_EQ(box.sizeZ, 3000 + 2 * c.margin);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
