// The heavy ordnance and what it leaves: the bomb and the heavy ground
// explosion, the support shell, the ballistic missile and the rocket, the
// marker smoke and the smoke screen, the ammunition item and the resupply zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/weapons/cub_ballistic_missile.h"
#include "Object/Concreate/weapons/cub_bomb.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet11.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "Object/Concreate/weapons/cub_heavy_explosion.h"
#include "Object/Concreate/weapons/cub_mark_smoke.h"
#include "Object/Concreate/weapons/cub_missile.h"
#include "Object/Concreate/weapons/cub_ordnance_models.h"
#include "Object/Concreate/weapons/cub_resuplly.h"
#include "Object/Concreate/weapons/cub_rocket_pod.h"
#include "Object/Concreate/weapons/cub_smoke_range.h"
#include "Object/Concreate/weapons/cub_supply_carrier.h"
#include "Object/Concreate/weapons/cub_supply_tables.h"
#include "Object/Concreate/weapons/cub_warning.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A ground whose height is the plane level + x * slope + z * zslope, so a test knows the exact
// height at any point. With the defaults it is flat at 0. Since y grows downwards, an object with
// a negative y is above it, and a larger level means lower ground.
class FlatGround : public CubGround_CL {
 public:
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const override {
    return level + x * slope + z * zslope;
  }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t level = 0;
  std::int32_t slope = 0;
  std::int32_t zslope = 0;
};

// A plain unit whose collision class and box are open fields, so a test can turn it into a wall by
// changing cls before a collision. The default box spans 500 either side of the pose in x and z.
class Target : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return cls; }
  std::int32_t GetTypeId() override { return 10; }
  CubBoundingBox GetBoundingBox() override { return box; }
  std::uint8_t cls = kCollisionUnit;
  CubBoundingBox box{-500, 0, -500, 1000, 1000, 1000, {1000, 1000, 1000, 1000}};
};

// A target that also carries stocks. The resupply zone reaches these stocks through the SourceId a
// test gives it, so the object must be registered with the manager under that id.
class Helicopter : public Target, public CubSupplyCarrier {
 public:
  CubSupply::Stocks* SupplyStocks() override { return &stocks; }
  CubSupply::Stocks stocks;
};

// Shared set-up for the object tests. What the factory creates is recorded in made, and what the
// Add helpers build with new goes straight to the object manager and leaves no record. Expected
// counts therefore cover the ordnance and its effects, not the targets, grounds and players a test
// puts in.
class OrdnanceTest : public FactoryFixture {
 protected:
  // The base set-up runs first, and the observer is installed before a test body creates anything.
  // From then on a creation made inside an explosion or an update lands in made just like one made
  // by the test.
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r); });
  }
  // Creates through the factory, so the new object is itself the latest entry in made; tests that
  // expect an empty or exact list clear it after this call. The check is an EXPECT because gtest's
  // ASSERT macros need a function returning void, so on a wrong type the test goes on with a null
  // pointer.
  template <class T>
  T* Make(std::int32_t type, CubPose pose = At(0, -1000, 0), CubAngles angles = {}) {
    auto* o = dynamic_cast<T*>(factory().CreateObject(type, pose, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    return o;
  }
  // Fills in system, pose, hit points and id before registering, so the manager receives a
  // complete object. Ids count up from 5000 and stay clear of the small owner ids, such as 12, 42
  // and 77, that tests pick by hand. The kind decides which manager list the target joins.
  template <class T = Target>
  T* AddTarget(CubPose pose, std::uint32_t hp = 10000,
               std::int32_t kind = CubRegisterKind::Append) {
    auto* t = new T;
    t->System = &root();
    t->Pose = pose;
    t->SetHitPoints(hp);
    t->ObjectId = next_id++;
    root().ObjectManager.Register(t, kind);
    return t;
  }
  // The returned pointer lets a test change slope or map size after registration; the manager sees
  // the change because it holds the same object.
  FlatGround* AddGround(std::int32_t level) {
    auto* g = new FlatGround;
    g->level = level;
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  // The id comes from the caller so that a projectile's OwnerId can be matched to the player.
  // Input is switched on because the ammunition item ignores a player whose input is off. The
  // pose, 20000 along -z, keeps the player away from what happens at the origin.
  CubPlayer_CL* AddPlayer(std::int32_t id) {
    auto* p = new CubPlayer_CL;
    p->System = &root();
    p->ObjectId = id;
    p->SetInputEnabled(1);
    p->Pose = At(0, -1000, -20000);
    root().ObjectManager.Register(p, CubRegisterKind::Player);
    return p;
  }
  // Counts creations since made was last cleared, not living objects: something created and
  // removed again still counts.
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count_if(made.begin(), made.end(),
                                          [&](const CubCreationRecord& r) { return r.typeId == type; }));
  }
  // Returns copies in creation order, so the result stays usable after made grows or is cleared.
  // The object pointers inside are not copies, and tests read them before a manager pass can
  // dispose of what they point to.
  std::vector<CubCreationRecord> Of(std::int32_t type) const {
    std::vector<CubCreationRecord> out;
    for (const CubCreationRecord& r : made)
      if (r.typeId == type) out.push_back(r);
    return out;
  }
  // Points into the director's own counters, so a test can also write through it to reset a count
  // between two steps.
  std::uint8_t* Stats() { return root().Director.MedalStats; }

  std::vector<CubCreationRecord> made;
  std::int32_t next_id = 5000;
};

// ---- models ----

TEST(OrdnanceModels, MissileLayoutsKeepTheirRingsAndPalette) {
  using namespace CubOrdnanceModels;
  struct Case {
    MissileLength length;
    std::int32_t nose, rings[3];
  };
  for (const Case& c : {Case{kGuidedLength, -84, {-56, 80, 104}},
                        Case{kBallisticLength, -184, {-156, 150, 204}}}) {
    // Point 0 is the nose, and index 4 * r + k walks the three rings: r = 0 gives 1 to 4, r = 1
    // gives 5 to 8, r = 2 gives 9 to 12. Points 13 to 16 are the fin tips, level with the last
    // ring.
    const auto p = MissilePoints(c.length);
    EXPECT_EQ(p[0].z, c.nose);
    for (int r = 0; r < 3; ++r)
      for (int k = 1; k <= 4; ++k) {
        const CubEffectPoint& q = p[4 * r + k];
        EXPECT_EQ(q.z, c.rings[r]);
        // The sum of the absolute values is the same whichever axis a point lies on, so one check
        // fits the four points of a ring.
        EXPECT_EQ(std::abs(q.x) + std::abs(q.y), kRingOffset);
      }
    for (int k = 13; k <= 16; ++k) {
      EXPECT_EQ(p[k].z, c.rings[2]);
      EXPECT_EQ(std::abs(p[k].x) + std::abs(p[k].y), kFinOffset);
    }
  }
  // Counting faces per palette index leaves the order of the table free, while a face with the
  // wrong colour shifts two of the counts.
  int uses[256] = {};
  for (const Face& f : kMissileFaceTable) ++uses[f.palette];
  EXPECT_EQ(uses[20], 1);
  EXPECT_EQ(uses[21], 4);
  EXPECT_EQ(uses[22], 4);
  EXPECT_EQ(uses[23], 8);
}

TEST(OrdnanceModels, BombHasANoseConeAndTwoOctagons) {
  using namespace CubOrdnanceModels;
  const auto p = BombPoints();
  EXPECT_EQ(p[0].z, -128);
  // Points 1 to 8 are the front octagon at z = -32 and 9 to 16 the rear one at z = 128. The radius
  // is compared with a tolerance, since a corner's distance from the axis need not come out at
  // exactly 21.5.
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(p[k].z, k <= 8 ? -32 : 128);
    EXPECT_NEAR(std::hypot(p[k].x, p[k].y), 21.5, 0.1);
  }
  int uses[256] = {};
  for (const Face& f : kBombFaceTable) ++uses[f.palette];
  EXPECT_EQ(uses[18], 2);
  EXPECT_EQ(uses[19], 4);
  EXPECT_EQ(uses[20], 4);
  EXPECT_EQ(uses[21], 7);
  EXPECT_EQ(uses[22], 2);
  // The nose cone comes first.
  for (int f = 0; f < 8; ++f) {
    // A cone face is a triangle kept in a four-corner record, so the nose point 0 fills the first
    // two corners.
    EXPECT_EQ(kBombFaceTable[f].corners[0], 0);
    EXPECT_EQ(kBombFaceTable[f].corners[1], 0);
  }
  // Every point is used by some face.
  std::set<int> used;
  // The indices collected here must be 17 different ones: the nose and the two octagons of 8.
  for (const Face& f : kBombFaceTable) used.insert(f.corners, f.corners + 4);
  EXPECT_EQ(used.size(), 17u);
}

// ---- bomb ----

TEST_F(OrdnanceTest, BombFallsStraightNosesDownAndReachesItsFallSpeed) {
  // High enough that 15 updates stay in the air. The speed gains 45 a frame: 13 * 45 = 585, and
  // the next step would be 630 but stops at 600. The pitch gains 30 a frame without such a limit
  // in this span, which gives 15 * 30 = 450.
  auto* bomb = Make<CubBomb_CL>(40014, At(1000, -50000, 2000));
  for (int frame = 1; frame <= 14; ++frame) {
    bomb->Update();
    if (frame == 13) {
      EXPECT_EQ(bomb->FallSpeed, 585);
    }
  }
  EXPECT_EQ(bomb->FallSpeed, 600);
  bomb->Update();
  EXPECT_EQ(bomb->FallSpeed, 600);
  EXPECT_EQ(bomb->Pose.x, 1000);
  EXPECT_EQ(bomb->Pose.z, 2000);
  EXPECT_EQ(bomb->Angles.pitch, 15 * 30);
}

TEST_F(OrdnanceTest, BombPassesThroughUnitsAndExplodesOnceOnTheGround) {
  FlatGround* ground = AddGround(0);
  Target* unit = AddTarget(At(0, -100, 0));
  auto* bomb = Make<CubBomb_CL>(40014, At(0, -100, 0));
  // Terrain sets the bomb off and a unit does not, even with both at the same spot. The second
  // call on the ground must return false and add no second blast, because the bomb is already
  // flagged as removed.
  EXPECT_FALSE(bomb->Collide(unit));
  EXPECT_EQ(Count(40020), 0);
  EXPECT_TRUE(bomb->Collide(ground));
  EXPECT_TRUE(bomb->IsRemoved());
  EXPECT_FALSE(bomb->Collide(ground));
  EXPECT_EQ(Count(40020), 1);
  // The bomb deals no damage itself. That is left to the 40020 object it creates, and nothing here
  // collides that object with the unit.
  EXPECT_EQ(unit->GetHitPoints(), 10000u);
}

TEST_F(OrdnanceTest, HeavyExplosionCountsPerParameterSet) {
  // One row per parameter set. The last headings fit rings that start at 0 and step evenly: 15 *
  // 2200 = 33000 for 16 members and 23 * 1500 = 34500 for 24. The debris range is 0 to 0 for the
  // bomb, so it must make none.
  struct Case {
    const char* what;
    const CubHeavyExplosion::Params* params;
    int presets;
    int ring;
    std::int32_t lastHeading;
    int debrisMin, debrisMax;
    std::int32_t damage;
  };
  const Case cases[] = {
      {"bomb", &CubHeavyExplosion::kBomb, 37, 16, 33000, 0, 0, 1000},
      {"long-range missile", &CubHeavyExplosion::kLongRange, 53, 24, 34500, 30, 40, 21845},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both the record and the flash carry over between cases, so they are reset here; otherwise
    // the second case would count the first one's objects and could pass on its flash.
    made.clear();
    root().ObjectManager.FlashCountdown = 0;
    Target* source = AddTarget(At(100, -200, 300));
    CubHeavyExplosion::Explode(source, *c.params);
    const int presets = Count(31015) + Count(38000) + Count(38001) + Count(38002);
    EXPECT_EQ(presets, c.presets);
    EXPECT_EQ(Count(31014), 2);
    EXPECT_GE(Count(33000), 25);
    EXPECT_LE(Count(33000), 35);
    EXPECT_GE(Count(31004), c.debrisMin);
    EXPECT_LE(Count(31004), c.debrisMax);
    // The ground ring: the level members, the last one's heading shared by the big smoke.
    int ring = 0;
    // Ends up holding the heading of the ring member created last, since Of keeps creation order.
    // The initial -1 matches no expected heading, so an empty ring cannot pass.
    std::int32_t last = -1;
    // Ring members stand 1800 from the centre; the rest start at it.
    for (const CubCreationRecord& r : Of(38001))
      if (r.pose.x != source->Pose.x || r.pose.z != source->Pose.z) {
        ++ring;
        last = r.angles.heading;
      }
    EXPECT_EQ(ring, c.ring);
    EXPECT_EQ(last, c.lastHeading);
    ASSERT_EQ(Of(38002).size(), 1u);
    EXPECT_EQ(Of(38002)[0].angles.heading, c.lastHeading);
    ASSERT_EQ(Count(40020), 1);
    auto* blast = dynamic_cast<CubExploadRange_CL*>(Of(40020)[0].object);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->Damage, c.damage);
    EXPECT_EQ(blast->Radius, 15000);
    EXPECT_EQ(blast->CountKills, 1);
    // The blast is centred 1000 below the source, as y grows downwards: -200 + 1000 = 800.
    EXPECT_EQ(blast->Pose.y, -200 + 1000);
    EXPECT_EQ(root().ObjectManager.FlashCountdown, 30);
  }
}

// ---- support shell ----

TEST_F(OrdnanceTest, SupportShellIsAFilledMagentaCircleOnTheMap) {
  auto* shell = Make<CubBullet11_CL>(40017, At(0, -500, 0));
  // No pass in this test projects the shell onto the screen, so the screen position and depth that
  // drawing works with are filled in by hand.
  shell->Pose.screenX = 320, shell->Pose.screenY = 240;
  shell->Pose.depth = 1000, shell->Pose.distance = 1000;
  root().Director.WireFrame = 1;
  // The log is switched on and emptied just before Draw and switched off after the read, so the
  // circles found come from this one call.
  kit::test::EnableCallLog(true);
  kit::test::ClearCallLog();
  shell->Draw();
  std::vector<std::string> circles;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "DrawCircle") circles.push_back(e.args);
  kit::test::EnableCallLog(false);
  ASSERT_FALSE(circles.empty());
  // Looks for the colour followed by the fill flag 1 in the logged arguments. The space in front
  // keeps the colour from matching the tail of a longer number.
  for (const std::string& c : circles)
    EXPECT_NE(c.find(" " + std::to_string(GetColor(255, 0, 255)) + " 1"), std::string::npos) << c;
}

TEST_F(OrdnanceTest, SupportShellSparesItsStartForTwoFramesThenDamagesEveryUnitItPasses) {
  // Age is set by hand, so the rule is tested without flying the shell: ages 1 and 2 spare
  // whatever it touches, and from age 3 a touch costs 1000. Collide returns false even when it
  // does damage, because the shell flies on.
  auto* shell = Make<CubBullet11_CL>(40017, At(0, -500, 0));
  Target* start = AddTarget(At(0, -500, 0));
  for (std::uint32_t age : {1u, 2u}) {
    shell->Age = age;
    EXPECT_FALSE(shell->Collide(start));
  }
  EXPECT_EQ(start->GetHitPoints(), 10000u);
  shell->Age = 3;
  EXPECT_FALSE(shell->Collide(start));
  EXPECT_EQ(start->GetHitPoints(), 9000u);

  // A column of three, then the ground.
  std::vector<Target*> column;
  for (int k = 0; k < 3; ++k) column.push_back(AddTarget(At(0, -500, -2000 * k)));
  // The shell keeps age 3 and its pose, and damages three units in a row without being used up.
  for (Target* t : column) EXPECT_FALSE(shell->Collide(t));
  for (Target* t : column) EXPECT_EQ(t->GetHitPoints(), 9000u);
  FlatGround* ground = AddGround(0);
  // A landing needs a frame that starts above the ground and ends below it: here from y = -3000 to
  // y = 500 through level 0. The shell is then put one unit above the surface, at y = -1, and
  // removed.
  shell->StartOfFramePose = At(0, -3000, 0);
  shell->Pose = At(0, 500, 0);
  EXPECT_TRUE(shell->Collide(ground));
  EXPECT_EQ(shell->Pose.y, -1);
  EXPECT_TRUE(shell->IsRemoved());
}

TEST_F(OrdnanceTest, SupportShellInTheRunningPasses) {
  // 7000 a frame along -z, the box reaching one step ahead: the first unit is
  // touched at ages 1 and 2, the second at 2 and 3, the third at 3 and 4.
  struct Case {
    std::int32_t z;
    std::uint32_t damage;
  };
  // The expected damage is 1000 for each touch at age 3 or later: none for the first unit, one
  // touch for the second, two for the third.
  const Case cases[] = {{-14000, 0}, {-21000, 1000}, {-28000, 2000}};
  std::vector<Target*> units;
  for (const Case& c : cases)
    units.push_back(AddTarget(At(0, -500, c.z), 10000, CubRegisterKind::FriendlyUnit));
  Make<CubBullet11_CL>(40017, At(0, -500, 0));
  // Running the manager, instead of calling Collide directly, tests the real order of moving,
  // ageing and colliding that the ages above depend on. Six frames at 7000 cover 42000, well past
  // the last unit at 28000.
  for (int frame = 0; frame < 6; ++frame) root().ObjectManager.Update();
  for (std::size_t i = 0; i < units.size(); ++i)
    EXPECT_EQ(10000u - units[i]->GetHitPoints(), cases[i].damage) << cases[i].z;
}

TEST_F(OrdnanceTest, SupportShellExplosionMakesItsExactCounts) {
  AddGround(0);
  auto* shell = Make<CubBullet11_CL>(40017, At(0, 100, 0));
  // Age 5 is past the frames in which the shell spares what it touches, and the step from y =
  // -1000 to y = 100 crosses the ground at level 0.
  shell->Age = 5;
  shell->StartOfFramePose = At(0, -1000, 0);
  ASSERT_TRUE(shell->Collide(root().ObjectManager.GetGround()));
  EXPECT_EQ(Count(38000), 15 + 36);     // first ring, bursts
  EXPECT_EQ(Count(38001), 15 + 24 + 1);  // puffs, second ring, column
  EXPECT_EQ(Count(32014), 20);
  EXPECT_GE(Count(33000), 25);
  EXPECT_LE(Count(33000), 35);
  EXPECT_GE(Count(31004), 50);
  EXPECT_LE(Count(31004), 60);
  // Pairs of damage and radius in creation order, from the innermost blast outwards; the
  // comparison below is sensitive to that order.
  std::vector<std::pair<std::int32_t, std::int32_t>> blasts;
  for (const CubCreationRecord& r : Of(40020)) {
    auto* b = dynamic_cast<CubExploadRange_CL*>(r.object);
    blasts.emplace_back(b->Damage, b->Radius);
  }
  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {3000, 3000}, {800, 6000}, {300, 10000}, {100, 15000}};
  EXPECT_EQ(blasts, expected);
  EXPECT_EQ(root().ObjectManager.FlashCountdown, 60);
}

TEST_F(OrdnanceTest, SupportShellThatNeverLandsLeavesNothing) {
  auto* shell = Make<CubBullet11_CL>(40017, At(0, -100000, 0));
  // Drops the record of the shell itself, so that any entry left at the end would be an effect it
  // had created. There is no ground in this test, so age alone ends the flight, and it must do so
  // without an explosion.
  made.clear();
  for (int frame = 0; frame < 160 && !shell->IsRemoved(); ++frame) shell->Update();
  EXPECT_TRUE(shell->IsRemoved());
  EXPECT_EQ(shell->Age, 151u);
  EXPECT_TRUE(made.empty());
}

// ---- rocket and ballistic missile ----

TEST_F(OrdnanceTest, PlayersRocketPassesThroughAtAgesTwoAndThree) {
  CubPlayer_CL* player = AddPlayer(77);
  struct Case {
    std::int32_t owner;
    std::uint32_t age;
    bool hits;
  };
  // A rocket owned by the player passes through units up to age 3 and hits from age 4; with
  // another owner it passes at age 1 and hits from age 2. A direct hit costs 300, so 10000 becomes
  // 9700.
  for (const Case& c : {Case{77, 1, false}, Case{77, 2, false}, Case{77, 3, false},
                        Case{77, 4, true}, Case{12, 1, false}, Case{12, 2, true}}) {
    SCOPED_TRACE(testing::Message() << "owner " << c.owner << " age " << c.age);
    // A fresh rocket and a fresh unit per case, since a hit uses up the one and lowers the hit
    // points of the other.
    auto* rocket = Make<CubRocketPod_CL>(40022);
    rocket->OwnerId = c.owner;
    rocket->Age = c.age;
    Target* unit = AddTarget(At(0, -1000, 0));
    EXPECT_EQ(rocket->Collide(unit), c.hits);
    EXPECT_EQ(unit->GetHitPoints(), c.hits ? 9700u : 10000u);
  }
  EXPECT_FALSE(player->IsRemoved());
}

TEST_F(OrdnanceTest, RocketBlastsGiveMoreNearTheCentre) {
  auto* rocket = Make<CubRocketPod_CL>(40022, At(0, 0, 0));
  rocket->Age = 5;
  // The first target only serves to set the rocket off. The blasts it leaves are then tried on new
  // targets at measured distances.
  ASSERT_TRUE(rocket->Collide(AddTarget(At(0, 0, 0))));
  const auto blasts = Of(40020);
  ASSERT_EQ(blasts.size(), 3u);
  struct Case {
    std::int32_t distance;
    std::uint32_t damage;
  };
  // The blasts add up where they overlap. Dealing 30, 50 and 70 from the widest to the narrowest,
  // they give 30 + 50 + 70 = 150 up to 3000, 30 + 50 = 80 at 4000 and 30 at 7000. The limits are
  // inclusive: 3000 still gets the full sum, and 7001 gets nothing.
  for (const Case& c : {Case{2999, 150}, Case{3000, 150}, Case{4000, 80}, Case{7000, 30},
                        Case{7001, 0}}) {
    Target* t = AddTarget(At(c.distance, 0, 0));
    for (const CubCreationRecord& r : blasts) r.object->Collide(t);
    EXPECT_EQ(10000u - t->GetHitPoints(), c.damage) << c.distance;
  }
  EXPECT_EQ(Count(32014), 30);
  EXPECT_EQ(Count(40102), 1);
}

TEST_F(OrdnanceTest, RocketMarksItsFlightAndTheMissesOfThePlayer) {
  CubPlayer_CL* player = AddPlayer(77);
  // The marker must report this side, which is set on the player and not on the rocket; the link
  // between them is the rocket's OwnerId.
  player->Side = 1;
  auto* rocket = Make<CubRocketPod_CL>(40022, At(0, -100000, 0));
  rocket->OwnerId = 77;
  for (int frame = 0; frame < 4; ++frame) rocket->Update();
  const auto markers = Of(40101);
  ASSERT_EQ(markers.size(), 2u);  // ages 2 and 4
  auto* marker = dynamic_cast<CubWarning_CL*>(markers[0].object);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->ProjectileType, 40022);
  EXPECT_EQ(marker->OwnerId, 77);
  EXPECT_EQ(marker->Side, 1);
  EXPECT_EQ(Count(32005), 4 * 5);  // exhaust while young

  // Into the ground: a miss. Expiring: a miss too.
  FlatGround* ground = AddGround(0);
  auto* low = Make<CubRocketPod_CL>(40022, At(0, 10, 0));
  low->OwnerId = 77;
  // Age 5 is beyond the player's pass-through ages, and the step from y = -500 to y = 10 crosses
  // the ground, so this rocket explodes without having hit a unit.
  low->Age = 5;
  low->StartOfFramePose = At(0, -500, 0);
  ASSERT_TRUE(low->Collide(ground));
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 1);
  // Reset so that the expired rocket has to count its own miss.
  Stats()[CubMedalStat::MissedShot] = 0;
  auto* old = Make<CubRocketPod_CL>(40022, At(0, -100000, 0));
  old->OwnerId = 77;
  // Already old enough that the next update removes it. At y = -100000 it is far above the ground,
  // so the miss can only come from expiry.
  old->Age = 61;
  old->Update();
  EXPECT_TRUE(old->IsRemoved());
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 1);
}

TEST_F(OrdnanceTest, RocketOnASlopeLaysItsRingOnTheGround) {
  FlatGround* ground = AddGround(0);
  // Heights 1000 apart: 3000 more at x + 500 than at x - 500, 2000 less at
  // z + 500 than at z - 500 (y grows downwards).
  ground->slope = 3;
  ground->zslope = -2;
  auto* rocket = Make<CubRocketPod_CL>(40022, At(0, 10, 0));
  rocket->Age = 5;
  rocket->StartOfFramePose = At(0, -500, 0);
  ASSERT_TRUE(rocket->Collide(ground));
  // The ring takes both slopes from the ground around the impact, while its heading stays 0 and
  // its y is the 10 at which the rocket was placed.
  auto* wave = root().ObjectManager.FindByTypeId(31007);
  ASSERT_NE(wave, nullptr);
  // Roll: the vector angle of (1000, 3000) is atan 3 = 71.565 + 180 = 251.565
  // degrees, 25156; + 18000 = 43156, wrapped 7156. Pitch: of (1000, -2000),
  // atan -2 = -63.435 + 180 = 116.565 degrees, 11656; 18000 - 11656 = 6344.
  EXPECT_EQ(wave->Angles.roll, 7156);
  EXPECT_EQ(wave->Angles.pitch, 6344);
  EXPECT_EQ(wave->Angles.heading, 0);
  EXPECT_EQ(wave->Pose.y, 10);
}

TEST_F(OrdnanceTest, BallisticMissileTipsOverToStraightDown) {
  // The start is high enough to leave the whole turn undisturbed over 300 frames. Entry i of pitch
  // is the angle after update i + 1, hence age i + 1.
  auto* missile = Make<CubBallisticMissile_CL>(40013, At(0, -1000000, 0), CubAngles{31500, 0, 0});
  std::vector<std::int32_t> pitch;
  for (int frame = 0; frame < 300; ++frame) {
    missile->Update();
    pitch.push_back(missile->Angles.pitch);
  }
  EXPECT_EQ(pitch[28], 31500);  // age 29: still along its launch angles
  EXPECT_EQ(pitch[29], 31540);  // age 30: over by 0.4 degree
  // Turned over until the wrap, then a degree a frame; the last step from
  // 8920 overshoots straight down by 0.2 degree, and there it stays.
  const auto wrapped = std::find(pitch.begin(), pitch.end(), 36020);
  ASSERT_NE(wrapped, pitch.end());
  EXPECT_EQ(*(wrapped + 1), 120);
  EXPECT_EQ(*(wrapped + 2), 220);
  EXPECT_EQ(pitch.back(), 9020);
  // Entry 250 equals the last one, so the missile has stopped turning at 9020 and does not swing
  // back and forth around 9000.
  EXPECT_EQ(pitch[pitch.size() - 50], 9020);
}

TEST_F(OrdnanceTest, BallisticMissileLeavesTrailAndSmokeOnlyNearTheCamera) {
  struct Case {
    std::int32_t z;
    int trails;
  };
  for (const Case& c : {Case{5000, 2}, Case{200000, 0}}) {
    SCOPED_TRACE(c.z);
    auto* missile = Make<CubBallisticMissile_CL>(40013, At(0, -1000, c.z));
    // Drops the record of the missile, so the counts cover two updates: near by, one trail piece
    // and two puffs of smoke for each; far away, none.
    made.clear();
    missile->Update();
    missile->Update();
    EXPECT_EQ(Count(31008), c.trails);
    EXPECT_EQ(Count(32005), 2 * c.trails);
    missile->Remove();
  }
}

// ---- marker smoke ----

TEST_F(OrdnanceTest, MarkerSmokeBouncesOffWallsAndHopsOffRoofs) {
  // Side-on into a wall: the start of the frame lies within the wall's height.
  // The heading h off a wall of heading w: h + 2 (9000 + w mod 9000 - h mod 9000).
  Target* wall = AddTarget(At(0, 0, 0));
  wall->cls = kCollisionStructure;
  struct Case {
    std::int32_t heading, wall, bounced;
  } const cases[] = {
      {4500, 0, 13500},      // 4500 + 2 (9000 - 4500)
      {10000, 3000, 32000},  // 10000 + 2 (9000 + 3000 - 1000)
      {31000, 25000, 19000}, // 31000 + 2 (9000 + 7000 - 4000) = 55000, wrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    auto* side = Make<CubMarkSmoke_CL>(40018, At(0, -500, 0), CubAngles{0, c.heading, 0});
    // The values a side-on bounce has to change: the fall stops, the forward speed becomes 600 and
    // the grenade goes back to z = 1200, where its frame began.
    side->VerticalSpeed = 100;
    side->StartOfFramePose = At(0, -500, 1200);
    wall->Angles.heading = c.wall;
    EXPECT_TRUE(side->Collide(wall));
    EXPECT_EQ(side->Angles.heading, c.bounced);
    EXPECT_EQ(side->ForwardSpeed, 600);
    EXPECT_EQ(side->VerticalSpeed, 0);
    EXPECT_EQ(side->Pose.z, 1200);
    // Only one bounce per frame.
    EXPECT_TRUE(side->Collide(wall));
    // Without the limit, a second bounce in the same frame would turn the first case on from 13500
    // to 13500 + 2 (9000 - 4500) = 22500.
    EXPECT_EQ(side->ForwardSpeed, 600);
    EXPECT_EQ(side->Angles.heading, c.bounced);
  }

  // Onto a roof from above.
  auto* roof = Make<CubMarkSmoke_CL>(40018, At(0, -900, 0));
  // The frame starts at y = -1500, above the wall's 1000 of height, so this counts as coming from
  // above. The fall of 600 turns into a rise of half that, -300, and the heading is kept although
  // the wall is still turned from the last case.
  roof->VerticalSpeed = 600;
  roof->StartOfFramePose = At(0, -1500, 0);
  EXPECT_TRUE(roof->Collide(wall));
  EXPECT_EQ(roof->VerticalSpeed, -300);
  EXPECT_EQ(roof->ForwardSpeed, 600);
  EXPECT_EQ(roof->Angles.heading, 0);
}

TEST_F(OrdnanceTest, MarkerSmokeLandsOnlyOnTerrainAndCallsOneShell) {
  FlatGround* ground = AddGround(0);
  Target* gun = AddTarget(At(30000, -3000, 40000));
  Target* unit = AddTarget(At(0, -2000, -30000));
  struct Case {
    std::int32_t shooter;
    int shells;
  };
  // The shooter id decides whether a shell is called: the registered gun gives one, while 0 and an
  // id that no object has give none. The grenade lands in the same way in all three cases.
  for (const Case& c : {Case{gun->ObjectId, 1}, Case{0, 0}, Case{999999, 0}}) {
    made.clear();
    auto* grenade = Make<CubMarkSmoke_CL>(40018, At(0, 300, 0));
    grenade->OwnerId = 42;
    grenade->ShooterId = c.shooter;
    // Starts above the ground and ends below it, so the frame crosses level 0, where the grenade
    // is then set down.
    grenade->StartOfFramePose = At(0, -300, 0);
    grenade->Age = 40;
    EXPECT_TRUE(grenade->Collide(unit));  // far from it: nothing
    EXPECT_EQ(grenade->Landed, 0);
    EXPECT_TRUE(grenade->Collide(ground));
    EXPECT_EQ(grenade->Landed, 1);
    // Landing sets the age back from 40 to 15 and starts a countdown of 75 frames; the next test
    // starts from this same state.
    EXPECT_EQ(grenade->Age, 15u);
    EXPECT_EQ(grenade->LandCountdown, 75);
    EXPECT_EQ(grenade->Pose.y, 0);
    EXPECT_FALSE(grenade->Collide(ground));  // landed once
    ASSERT_EQ(Count(40017), c.shells);
    if (c.shells) {
      const CubCreationRecord r = Of(40017)[0];
      EXPECT_EQ(r.pose.x, gun->Pose.x);
      EXPECT_EQ(r.pose.z, gun->Pose.z);
      // The shell belongs to the grenade's owner, 42, and not to the gun it is fired from.
      EXPECT_EQ(r.object->OwnerId, 42);
      // From the gun onto the grenade at the origin, 50000 away and 3000 down:
      // heading atan(30000 / 40000) = 36.87 degrees, facing (-0.6, 0, -0.8);
      // pitch atan(3000 / 50000) = 3.43 degrees, nose down.
      EXPECT_EQ(r.angles.heading, 3686);
      EXPECT_EQ(r.angles.pitch, 344);
      EXPECT_EQ(r.angles.roll, 0);
    }
  }
}

TEST_F(OrdnanceTest, MarkerSmokePuffsFor75FramesAfterLanding) {
  auto* grenade = Make<CubMarkSmoke_CL>(40018, At(0, -300, 0));
  // The state that landing leaves behind, set by hand so that no ground is needed.
  grenade->Landed = 1;
  grenade->Age = 15;
  grenade->LandCountdown = 75;
  made.clear();
  int frames = 0;
  // The limit of 200 makes a grenade that is never removed fail the count below instead of hanging
  // the run.
  while (!grenade->IsRemoved() && frames < 200) {
    grenade->Update();
    ++frames;
  }
  EXPECT_EQ(frames, 75);
  // Even ages from 16 to 88 are (88 - 16) / 2 + 1 = 37 puffs.
  EXPECT_EQ(Count(32016), 37);  // on even ages 16..88
}

// ---- smoke screen ----

TEST_F(OrdnanceTest, SmokeScreenDischargesAtFourStandsFrom19AndEndsAt589) {
  auto* screen = Make<CubSmokeRange_CL>(40021, At(0, 0, 0), CubAngles{0, 9000, 0});
  made.clear();
  for (int frame = 0; frame < 600 && !screen->IsRemoved(); ++frame) {
    // Checked before each update, with the age the box is about to be asked for: no height up to
    // age 18, and the full 101500 from age 19 on.
    EXPECT_EQ(screen->GetBoundingBox().height, screen->Age < 19 ? 0 : 101500) << screen->Age;
    screen->Update();
  }
  EXPECT_EQ(screen->Age, 590u);
  EXPECT_EQ(Count(32006), 4);
  EXPECT_EQ(Count(32014), 20);
  const auto grenades = Of(32006);
  EXPECT_EQ(grenades[3].angles.pitch, -9000);
  EXPECT_EQ(grenades[0].pose.y, -1500);
}

TEST_F(OrdnanceTest, SmokeScreenFlaggedBeforeItsDischargeNeverDischarges) {
  auto* screen = Make<CubSmokeRange_CL>(40021, At(0, 0, 0));
  made.clear();
  for (int frame = 0; frame < 4; ++frame) screen->Update();
  // The flag alone has to stop the discharge: the object still exists and is updated once more,
  // but may create nothing.
  screen->Remove();
  screen->Update();
  EXPECT_EQ(Count(32006), 0);
  EXPECT_EQ(Count(32014), 0);
}

TEST_F(OrdnanceTest, SmokeScreenColumnBlocksSightButNotProjectiles) {
  auto* screen = Make<CubSmokeRange_CL>(40021, At(0, 0, 0));
  // A result of 255 means the line is clear and 1 that it is blocked. At age 0 the column has no
  // height, so it does not block yet.
  EXPECT_EQ(root().ObjectManager.CheckLineOfSight(At(-20000, -1000, 0), At(20000, -1000, 0)), 255);
  // The box follows from the age, so setting the age is enough to raise the column without running
  // any updates.
  screen->Age = 19;
  EXPECT_EQ(root().ObjectManager.CheckLineOfSight(At(-20000, -1000, 0), At(20000, -1000, 0)), 1);
  // What flies passes through it.
  auto* shell = Make<CubBullet11_CL>(40017, At(0, -1000, 0));
  // At age 5 neither shell nor rocket is in its first frames, when they pass through units anyway,
  // so the false below is owed to the screen.
  shell->Age = 5;
  EXPECT_FALSE(shell->Collide(screen));
  auto* bomb = Make<CubBomb_CL>(40014, At(0, -1000, 0));
  EXPECT_FALSE(bomb->Collide(screen));
  auto* rocket = Make<CubRocketPod_CL>(40022, At(0, -1000, 0));
  rocket->Age = 5;
  EXPECT_FALSE(rocket->Collide(screen));
  EXPECT_EQ(Count(40020), 0);
}

// A guided missile that sees its target only through the column spirals while
// young and keeps it; from its seventh update (age 6) it lets it go.
TEST_F(OrdnanceTest, GuidedMissileLosesItsTargetBehindTheColumnAfterItsFifthFrame) {
  struct Case {
    int column_at_update;  // 1 = the first update (age 0)
    bool kept;
    std::uint8_t corkscrew;
  } cases[] = {{1, true, 1}, {6, true, 1}, {7, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column_at_update);
    auto* screen = Make<CubSmokeRange_CL>(40021, At(0, 0, -20000));
    // Near enough that the sight's 50 samples cannot step over the 5000-wide column.
    Target* t = AddTarget(At(0, -1000, -80000));
    auto* m = Make<CubMissile_CL>(40010, At(0, -1000, 0));
    m->TargetId = t->ObjectId;
    // Update u runs at age u - 1, and the column stands during one update only. At update 6 the
    // missile, aged 5, keeps its target and starts to spiral; at update 7, aged 6, it drops it.
    // The later updates show that the outcome lasts once the view is clear again.
    for (int u = 1; u <= 8; ++u) {
      screen->Age = u == c.column_at_update ? 19 : 0;  // the column stands from age 19
      m->Update();
    }
    EXPECT_EQ(m->TargetId, c.kept ? t->ObjectId : 0);
    EXPECT_EQ(m->Corkscrew, c.corkscrew);
    // Removed and run through the manager, so that this case's column and target do not stay
    // behind for the next one.
    m->Remove();
    t->Remove();
    screen->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(OrdnanceTest, GunRoundFliesThroughAStandingColumnOntoTheUnitBehind) {
  auto* screen = Make<CubSmokeRange_CL>(40021, At(0, 0, -5000));
  screen->Age = 19;
  Target* t = AddTarget(At(0, 0, -12000));
  Make<CubBullet01_CL>(40000, At(0, -500, 0));
  // Stops the test if the column is not really in the way, since the hit below would then prove
  // nothing.
  ASSERT_EQ(root().ObjectManager.CheckLineOfSight(At(0, -500, 0), At(0, -500, -12000)), 1)
      << "the column stands between them";
  for (int frame = 0; frame < 8; ++frame) root().ObjectManager.Update();
  // One hit of 150, so the column neither absorbs the round nor weakens it.
  EXPECT_EQ(t->GetHitPoints(), 10000u - 150u);
  EXPECT_FALSE(screen->IsRemoved());
}

// ---- ammunition item and resupply zone ----

TEST(SupplyTables, ItemRowsRowByRow) {
  using namespace CubSupply;
  struct Case {
    std::int32_t kind;
    std::uint8_t grade;
    Values before;
    Values after;
  };
  // Builds the starting or expected counts with a maximum of 1500 hit points throughout. The
  // trailing arguments default to 0, so a row names boost and support calls only where they
  // matter.
  const auto values = [](std::int32_t hp, std::int32_t gun, std::int32_t rockets, std::int32_t flares,
                         std::int32_t boost = 0, std::int32_t agm = 0, std::int32_t cas = 0,
                         std::int32_t lalo = 0) {
    Values v;
    v.hitPoints = hp;
    v.maxHitPoints = 1500;
    v.gunRounds = gun;
    v.rockets = rockets;
    v.flares = flares;
    v.boost = boost;
    v.supportCalls[0] = agm;
    v.supportCalls[1] = cas;
    v.supportCalls[2] = lalo;
    return v;
  };
  // Item gains grow with the grade and stop at the cap of the kind: Type-12 rockets go from 119 to
  // 120, although the same grade gives 5 when there is room. Grade 5 changes nothing. kCcv is
  // filled up to its maximum whatever the grade, and gets support calls instead: one of each at
  // grade 4, only the middle one at grade 2.
  const Case cases[] = {
      {kType12, 0, values(100, 0, 0, 0), values(130, 3, 1, 2)},
      {kType12, 4, values(100, 90, 119, 20), values(400, 95, 120, 24)},
      {kType12, 4, values(1400, 0, 0, 0), values(1500, 30, 5, 24)},
      {kType12, 5, values(100, 0, 0, 0), values(100, 0, 0, 0)},
      {kJagdPanther, 2, values(100, 5, 37, 0), values(220, 5, 38, 5)},
      {kAh64d, 4, values(100, 0, 0, 30), values(350, 0, 8, 32)},
      {kCcv, 0, values(1, 0, 0, 0), values(1500, 0, 0, 0)},
      {kCcv, 4, values(700, 0, 0, 0, 0, 1, 2, 3), values(1500, 0, 0, 0, 0, 2, 3, 4)},
      {kCcv, 2, values(700, 0, 0, 0, 0, 1, 2, 3), values(1500, 0, 0, 0, 0, 1, 3, 3)},
      {kV19e1, 3, values(100, 35, 0, 0), values(300, 38, 0, 10)},
      {kZo1, 2, values(100, 0, 0, 0, 5000), values(250, 9, 3, 8, 7000)},
      {kZo1, 0, values(100, 0, 21, 0, 0), values(130, 3, 22, 2, 1400)},
      // Negative counts compare as unsigned: far above the cap.
      {kType12, 0, values(100, -10, 0, 0), values(130, 95, 1, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " grade " << int{c.grade});
    const ItemRow* row = ItemRowOf(c.kind);
    ASSERT_NE(row, nullptr);
    Values v = c.before;
    ApplyItem(*row, c.grade, &v);
    EXPECT_EQ(v.hitPoints, c.after.hitPoints);
    EXPECT_EQ(v.gunRounds, c.after.gunRounds);
    EXPECT_EQ(v.rockets, c.after.rockets);
    EXPECT_EQ(v.flares, c.after.flares);
    EXPECT_EQ(v.boost, c.after.boost);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v.supportCalls[k], c.after.supportCalls[k]);
  }
  // A kind without an item row gives a null pointer, which callers have to test before applying
  // it.
  EXPECT_EQ(ItemRowOf(12345), nullptr);
  EXPECT_TRUE(ItemRowOf(kV19e1)->reinforcement);
}

TEST(SupplyTables, ZoneGivesOnePortionEachFromTheStocks) {
  using namespace CubSupply;
  struct Case {
    const char* what;
    std::int32_t kind;
    bool gauge;
    Values before;
    Stocks stocks;
    Values after;
    Stocks left;
    bool moved;
  };
  // Mind the order: these arguments put rockets before missiles, while the Stocks lists below put
  // missiles before rockets.
  const auto v = [](std::int32_t hp, std::int32_t gun, std::int32_t rockets, std::int32_t missiles,
                    std::int32_t flares, std::int32_t special, std::int32_t boost) {
    Values r;
    r.hitPoints = hp;
    r.maxHitPoints = 1500;
    r.gunRounds = gun;
    r.rockets = rockets;
    r.missiles = missiles;
    r.flares = flares;
    r.special = special;
    r.boost = boost;
    return r;
  };
  // What moves is the smallest of portion, room and stock. In the second case the gun has room for
  // 5 and a portion of 8, but the stock holds 3, so 3 move; hit points have room for 50, so 50 of
  // the 100 in stock stay. Boost draws less than it gives: 1500 gained for 800 taken, and 1000 for
  // 300 when the gauge stops at 7000.
  const Case cases[] = {
      {"Type-12, full portions", kType12, false, v(1000, 0, 0, 0, 0, 0, 0),
       Stocks{1000, 100, 10, 100, 100, 10, 0}, v(1150, 8, 5, 1, 2, 0, 0),
       Stocks{850, 92, 9, 95, 98, 10, 0}, true},
      {"Type-12, small stocks and the cap", kType12, false, v(1450, 90, 0, 0, 23, 0, 0),
       Stocks{100, 3, 0, 2, 100, 0, 0}, v(1500, 93, 2, 0, 24, 0, 0),
       Stocks{50, 0, 0, 0, 99, 0, 0}, true},
      {"Type-12, full", kType12, false, v(1500, 95, 120, 12, 24, 0, 0),
       Stocks{100, 100, 100, 100, 100, 100, 100}, v(1500, 95, 120, 12, 24, 0, 0),
       Stocks{100, 100, 100, 100, 100, 100, 100}, false},
      {"CCV: hit points only", kCcv, false, v(100, 0, 0, 0, 0, 0, 0),
       Stocks{1000, 100, 100, 100, 100, 100, 0}, v(250, 0, 0, 0, 0, 0, 0),
       Stocks{850, 100, 100, 100, 100, 100, 0}, true},
      {"ZO-1, boost", kZo1, true, v(1500, 120, 0, 12, 24, 0, 0), Stocks{0, 0, 0, 10, 0, 0, 5000},
       v(1500, 120, 1, 12, 24, 0, 1500), Stocks{0, 0, 0, 9, 0, 0, 4200}, true},
      {"ZO-1, boost at 6000", kZo1, true, v(1500, 120, 22, 12, 24, 0, 6000),
       Stocks{0, 0, 0, 0, 0, 0, 5000}, v(1500, 120, 22, 12, 24, 0, 7000),
       Stocks{0, 0, 0, 0, 0, 0, 4700}, true},
      {"V19E1, special", kV19e1, false, v(1500, 38, 0, 10, 24, 2, 0),
       Stocks{0, 0, 0, 0, 0, 5, 0}, v(1500, 38, 0, 10, 24, 3, 0), Stocks{0, 0, 0, 0, 0, 4, 0},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Values val = c.before;
    Stocks s = c.stocks;
    // The return value tells whether anything moved at all; it is false for the full Type-12,
    // whose stocks stay untouched.
    EXPECT_EQ(ApplyZone(ZoneRowOf(c.kind), c.gauge, &val, &s), c.moved);
    EXPECT_EQ(val.hitPoints, c.after.hitPoints);
    EXPECT_EQ(val.gunRounds, c.after.gunRounds);
    EXPECT_EQ(val.rockets, c.after.rockets);
    EXPECT_EQ(val.missiles, c.after.missiles);
    EXPECT_EQ(val.flares, c.after.flares);
    EXPECT_EQ(val.special, c.after.special);
    EXPECT_EQ(val.boost, c.after.boost);
    EXPECT_EQ(s.hitPoints, c.left.hitPoints);
    EXPECT_EQ(s.gunRounds, c.left.gunRounds);
    EXPECT_EQ(s.missiles, c.left.missiles);
    EXPECT_EQ(s.rockets, c.left.rockets);
    EXPECT_EQ(s.flares, c.left.flares);
    EXPECT_EQ(s.special, c.left.special);
    EXPECT_EQ(s.boost, c.left.boost);
  }
  const ZoneRow ccv = ZoneRowOf(kCcv);
  EXPECT_EQ(ccv.gun + ccv.rockets + ccv.missiles + ccv.flares + ccv.special, 0);
}

TEST_F(OrdnanceTest, ItemGivesOnlyToThePlayerAndAlwaysItsFeedback) {
  CubPlayer_CL* player = AddPlayer(77);
  // The player is full, so the item of the highest working grade has nothing to add; any feedback
  // then comes from the pick-up itself.
  player->SetHitPoints(1500);
  player->GunRounds = 95;
  player->Rockets = 120;
  player->Flares = 24;
  Target* unit = AddTarget(At(0, -1000, 0));
  auto* item = Make<CubBulletItem_CL>(40214);
  item->Grade = 4;
  EXPECT_FALSE(item->Collide(unit));
  EXPECT_FALSE(item->IsRemoved());
  EXPECT_EQ(Stats()[CubMedalStat::Resupplied], 0);

  player->SetInputEnabled(0);
  // With input off the player is passed over like any other unit, and the item stays for later.
  EXPECT_FALSE(item->Collide(player));
  EXPECT_FALSE(item->IsRemoved());

  player->SetInputEnabled(1);
  // Collide returns false even when the item is taken, so removal, and not the return value, shows
  // the pick-up. The count and the timer of 45 are set although no value changed.
  EXPECT_FALSE(item->Collide(player));
  EXPECT_TRUE(item->IsRemoved());
  EXPECT_EQ(Stats()[CubMedalStat::Resupplied], 1);
  EXPECT_EQ(root().Director.GameGui.ResupplyTimer, 45);
  EXPECT_EQ(player->GunRounds, 95);
  EXPECT_EQ(player->GetHitPoints(), 1500u);

  auto* small = Make<CubBulletItem_CL>(40214);
  small->Grade = 1;
  player->SetHitPoints(100);
  player->GunRounds = 0;
  small->Collide(player);
  // Grade 1 adds 70 hit points and 6 rounds, while the rockets stay at their cap of 120.
  EXPECT_EQ(player->GetHitPoints(), 170u);
  EXPECT_EQ(player->GunRounds, 6);
  EXPECT_EQ(player->Rockets, 120);
}

TEST_F(OrdnanceTest, ItemIsAnOrangeCircleInTheMapViewAndOffTheTacticalMap) {
  auto* item = Make<CubBulletItem_CL>(40214);
  EXPECT_EQ(item->HiddenFromLink, 1);
  EXPECT_EQ(item->CircleFill, 1);
  EXPECT_EQ(item->CircleColour, GetColor(255, 200, 50));
}

TEST_F(OrdnanceTest, MapViewShowsTheItemGradeOnlyClose) {
  // The grade sits 3 left and 7 up of the item's screen point, in black.
  struct Case {
    int wire_frame;
    std::int32_t distance;
    bool labelled;
  };
  // The limit is inclusive: 36000 still shows the grade and 36001 does not. Outside the map view a
  // near item has no label either.
  const Case cases[] = {{1, 0, true}, {1, 36000, true}, {1, 36001, false}, {0, 1000, false}};
  for (const Case& c : cases) {
    auto* item = Make<CubBulletItem_CL>(40214);
    item->Grade = 3;
    item->Pose.screenX = 200, item->Pose.screenY = 150;
    item->Pose.depth = 1000, item->Pose.distance = c.distance;
    root().Director.WireFrame = c.wire_frame;
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
    item->Draw();
    std::vector<std::string> labels;
    for (const auto& e : kit::test::CallLog())
      if (e.name == "DrawFormatString") labels.push_back(e.args);
    kit::test::EnableCallLog(false);
    // Comparing the whole list also demands exactly one label: x is 200 - 3 = 197 and y is 150 - 7
    // = 143.
    if (c.labelled)
      EXPECT_EQ(labels, std::vector<std::string>{"197 143 " + std::to_string(GetColor(0, 0, 0)) + " 3"})
          << c.distance;
    else
      EXPECT_TRUE(labels.empty()) << c.wire_frame << " " << c.distance;
  }
}

TEST_F(OrdnanceTest, ItemHoversAboveTheGroundAndHopsBackInside) {
  FlatGround* ground = AddGround(0);
  ground->MapWidth = 100;   // usable to 107520 either side
  ground->MapHeight = 100;
  auto* inside = Make<CubBulletItem_CL>(40214, At(0, -5000, 0));
  auto* outside = Make<CubBulletItem_CL>(40214, At(200000, -5000, 0));
  for (int frame = 0; frame < 80; ++frame) {
    inside->Update();
    // Stops the second crate short of the usable edge at 107520, so that the landing below still
    // happens outside it.
    if (outside->Pose.x > 108000) outside->Update();
  }
  EXPECT_EQ(inside->Pose.y, -1000);
  EXPECT_EQ(inside->DriftX, 0);
  EXPECT_LT(outside->Pose.x, 200000);
  // Puts the crate down to ground level by hand, so the next update must start a hop; -300 is
  // upwards.
  outside->Pose.y = 0;
  outside->Update();
  EXPECT_EQ(outside->FallSpeed, -300);
  // 700 a frame towards the middle, along the single-precision turn.
  EXPECT_NEAR(outside->DriftX, -700, 2);
  // The drift points at the middle, so its two parts stand in the same ratio as z and x of the
  // position.
  EXPECT_NEAR(outside->DriftZ, -700.0 * outside->Pose.z / outside->Pose.x, 5);

  // A ground without a map size bounds nothing: the crate rests where it lands.
  ground->MapWidth = 0;
  auto* unbounded = Make<CubBulletItem_CL>(40214, At(200000, -500, 0));
  for (int frame = 0; frame < 40; ++frame) unbounded->Update();
  EXPECT_EQ(unbounded->Pose.y, -1000);
  EXPECT_EQ(unbounded->DriftX, 0);
  // The fall speed stays at 500 while the crate rests; the height is held at -1000 and there is no
  // hop.
  EXPECT_EQ(unbounded->FallSpeed, 500);
}

TEST_F(OrdnanceTest, ZoneActsOnThePlayerOnlyAndIsUsedUpSilentlyWhenFull) {
  CubPlayer_CL* player = AddPlayer(77);
  auto* heli = AddTarget<Helicopter>(At(0, -1000, 0));
  heli->stocks = CubSupply::Stocks{1000, 100, 10, 100, 100, 10, 0};
  Target* unit = AddTarget(At(0, -1000, 0));

  auto* zone = Make<CubResuplly_CL>(40100);
  // The zone holds no stocks of its own; this id leads it to the helicopter's.
  zone->SourceId = heli->ObjectId;
  // Collide returns true for a unit as well, so the checks that nothing was removed or taken are
  // what shows it was ignored.
  EXPECT_TRUE(zone->Collide(unit));
  EXPECT_FALSE(zone->IsRemoved());
  EXPECT_EQ(heli->stocks.gunRounds, 100);

  player->SetHitPoints(1500);
  player->GunRounds = 95;
  player->Rockets = 120;
  player->Missiles = 12;
  player->Flares = 24;
  EXPECT_TRUE(zone->Collide(player));
  EXPECT_TRUE(zone->IsRemoved());
  // Unlike the ammunition item, a zone that has nothing to give is used up without being counted
  // as a resupply.
  EXPECT_EQ(Stats()[CubMedalStat::Resupplied], 0);

  auto* second = Make<CubResuplly_CL>(40100);
  second->SourceId = heli->ObjectId;
  player->GunRounds = 50;
  EXPECT_TRUE(second->Collide(player));
  // One portion of 8 moves from the helicopter to the player: 50 becomes 58 and 100 becomes 92.
  EXPECT_EQ(player->GunRounds, 58);
  EXPECT_EQ(heli->stocks.gunRounds, 92);
  EXPECT_EQ(Stats()[CubMedalStat::Resupplied], 1);
  EXPECT_EQ(root().Director.GameGui.ResupplyTimer, 45);
}

TEST_F(OrdnanceTest, ZoneLivesThreeUpdates) {
  auto* zone = Make<CubResuplly_CL>(40100);
  int updates = 0;
  // The limit of 10 lets a zone that never expires fail the check below instead of looping
  // forever.
  while (!zone->IsRemoved() && updates < 10) {
    zone->Update();
    ++updates;
  }
  EXPECT_EQ(updates, 3);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
