// The C-17s and their destruction, the jets on scripted passes, the F-15
// duel and the An-225: their rules one hook at a time, and their model tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_type_table.h"
#include "Object/Concreate/aircraft/cub_an225.h"
#include "Object/Concreate/aircraft/cub_c17.h"
#include "Object/Concreate/aircraft/cub_c17_landing.h"
#include "Object/Concreate/aircraft/cub_c17_routines.h"
#include "Object/Concreate/aircraft/cub_f15c.h"
#include "Object/Concreate/aircraft/cub_jh7.h"
#include "Object/Concreate/aircraft/cub_pass_models.h"
#include "Object/Concreate/aircraft/cub_su25.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Ground of one height everywhere: HeightAt ignores its arguments and returns `level`. Since y
// grows downwards, a level of -700 is higher than 0, and objects laid on the ground are expected
// at level - 1.
class FlatGround : public CubGround_CL {
 public:
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return level; }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t level = 0;
};

// The least a collision partner needs: it is of the unit class and does nothing of its own, so
// changes to its hit points come from the aircraft under test.
class Unit : public CubGameObject_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return 34; }
  void Update() override {}
};

class PassAircraftTest : public FactoryFixture {
 protected:
  // The base SetUp has to run first, because the factory and the root are used right after it.
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r); });
    // Past the scene's first frames, when enemies take damage.
    root().Director.SceneFrameCount = 200;
  }
  // Creates through the factory and checks the class that comes back. `made` is cleared
  // afterwards, so the counts of a test leave out the object itself and whatever was created along
  // with it.
  template <class T>
  T* Make(std::int32_t type, CubPose pose = At(0, -30000, 0), CubAngles angles = {}) {
    auto* o = dynamic_cast<T*>(factory().CreateObject(type, pose, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    made.clear();
    return o;
  }
  // Registers a square map of `tiles` by `tiles`. A tile is 3072 wide, so the default 100 spans
  // 307200; the size matters to the tests that send an aircraft past the edge.
  FlatGround* AddGround(std::int32_t level, std::uint32_t tiles = 100) {
    auto* g = new FlatGround;
    g->System = &root();
    g->level = level;
    g->MapWidth = g->MapHeight = tiles;
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  int Count(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : made) n += r.typeId == type;
    return n;
  }
  // The number is padded to five digits, so 800 becomes ObjSenario00800.sen.
  void WriteObjectScript(int number, const std::string& text) {
    char name[64];
    std::snprintf(name, sizeof name, "obj_senario/ObjSenario%05d.sen", number);
    dir_->WriteFile(name, text);
  }
  // Read as raw bytes so that the Japanese messages compare unchanged. If there is no log, the
  // result is an empty string, which is why tests delete the old log before they provoke a new
  // one.
  static std::string ReadLog() {
    std::ifstream in("error_v300.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<CubCreationRecord> made;
};

// ---- the model tables ----

struct ModelRules {
  const char* name;
  const CubPartModel* model;
  std::size_t points, faces;
  // Lowest and highest coordinate on x, y and z; both must be met exactly, not merely kept within.
  std::int32_t min[3], max[3];
  // Points pinned by index, as other code picks points by number; the LodPoints lists, for
  // instance, name 168 to 171 of the C-17.
  std::map<int, std::array<std::int32_t, 3>> named;
  std::set<int> textures;  // every index a face uses
  std::set<int> palettes;
  std::set<int> loose;     // points in no face, where the table promises them
  // When false, `loose` is not compared at all, so an empty set there says nothing about the
  // table.
  bool checkLoose;
};

// Both ends are included, and the values in `but` are left out.
std::set<int> Range(int from, int to, std::set<int> but = {}) {
  std::set<int> s;
  for (int i = from; i <= to; ++i)
    if (!but.contains(i)) s.insert(i);
  return s;
}

std::vector<ModelRules> Rules() {
  using namespace CubAircraftModels;
  return {
      {"CubC17Landing_CL", &kC17Landing, 268, 252, {-792, -312, -688}, {792, 152, 688},
       {{168, {-512, -24, 64}}, {169, {512, -24, 64}}, {170, {-280, -32, -24}}, {171, {280, -32, -24}}},
       [] {
         // Indices 1 to 135 without the multiples of 16 make 127, and with the 0 added below 128
         // different indices are in use.
         std::set<int> t = Range(1, 135, {16, 32, 48, 64, 80, 96, 112, 128});
         t.insert(0);
         return t;
       }(),
       Range(11, 22, {21}), {192, 235}, true},
      {"CubSu25_CL", &kSu25, 77, 69, {-776, -328, -792}, {776, 80, 912},
       {{0, {0, 0, -792}}, {41, {-184, -64, 536}}, {42, {184, -64, 536}}, {58, {-4, -328, 676}}},
       Range(1, 56), {0x0b, 0x5c, 0x5d, 0x5e, 0x68, 0x69, 0x6a, 0x8d, 0x8e}, {}, false},
      {"CubJh7_CL", &kJh7, 107, 101, {-564, -188, -704}, {564, 88, 520},
       {{0, {0, 28, -704}}, {97, {-56, 4, 516}}, {98, {56, 4, 516}}, {106, {0, -188, 452}}},
       Range(1, 85), {0x0c, 0x0d, 0x0e, 0x0f, 0x12, 0x13, 0x14, 0x15, 0x16, 0x71, 0x72, 0x73, 0x7d},
       {}, false},
      {"CubF15c_CL", &kF15c, 10, 3, {-40, -40, -60}, {40, 0, 60}, {}, {0, 1}, {0}, {}, true},
      {"CubAn225_CL", &kAn225, 267, 210, {-418, -85, -227}, {418, 41, 405},
       {{35, {0, 11, -227}}, {72, {-117, -85, 405}}, {157, {117, -9, 401}}, {73, {-117, -9, 400}},
        {1, {0, -9, 391}}},
       Range(1, 133, {116, 118}), {0x0b, 0xae, 0xb2, 0xb3}, {}, false},
  };
}

// Gathers all the mismatches of a model instead of stopping at the first, so one run shows
// everything that is off in a table.
std::vector<std::string> Check(const ModelRules& r) {
  std::vector<std::string> errors;
  auto fail = [&](const std::string& what) { errors.push_back(std::string(r.name) + ": " + what); };
  const CubPartModel& m = *r.model;
  if (m.points.size() != r.points) fail("point count " + std::to_string(m.points.size()));
  if (m.faces.size() != r.faces) fail("face count " + std::to_string(m.faces.size()));
  // Started at the opposite limits so that the first point replaces both; a table without points
  // would keep them and fail on every axis.
  std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (const CubPartPoint& p : m.points) {
    const std::int32_t v[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  }
  for (int k = 0; k < 3; ++k)
    if (lo[k] != r.min[k] || hi[k] != r.max[k]) fail("extent of axis " + std::to_string(k));
  for (const auto& [index, xyz] : r.named) {
    const CubPartPoint& p = m.points[static_cast<std::size_t>(index)];
    if (p.x != xyz[0] || p.y != xyz[1] || p.z != xyz[2]) fail("point " + std::to_string(index));
  }
  std::set<int> textures, palettes, used;
  for (const CubPartFace& f : m.faces) {
    for (std::int32_t c : f.corners) {
      // A bad corner is reported but still noted as used. That can't disturb the loose points,
      // which are looked up only for indices inside the table.
      if (c < 0 || static_cast<std::size_t>(c) >= m.points.size()) fail("corner out of range");
      used.insert(c);
    }
    textures.insert(f.texture);
    palettes.insert(f.palette);
  }
  if (textures != r.textures) fail("texture set");
  if (palettes != r.palettes) fail("palette set");
  if (r.checkLoose) {
    std::set<int> loose;
    for (int i = 0; i < static_cast<int>(m.points.size()); ++i)
      if (!used.contains(i)) loose.insert(i);
    if (loose != r.loose) fail("points in no face");
  }
  return errors;
}

TEST(PassAircraftModels, TablesHoldTheirCountsPointsTexturesAndColours) {
  // Compared with an empty list rather than tested for emptiness, so that a failure prints the
  // messages themselves.
  for (const ModelRules& r : Rules()) EXPECT_EQ(Check(r), std::vector<std::string>{});
}

TEST(PassAircraftModels, FlatQuadsAndTheSilhouette) {
  using namespace CubAircraftModels;
  // The landing C-17's one flat quad takes palette 17 (colour word 0x10000011).
  int flat = 0;
  for (const CubPartFace& f : kC17Landing.faces)
    if (f.texture == 0) flat += f.palette == 17 ? 1 : 100;
  EXPECT_EQ(flat, 1);
  // The F-15: the plan view on picture 0, both side views on picture 1.
  ASSERT_EQ(kF15c.faces.size(), 3u);
  EXPECT_EQ(kF15c.faces[0].texture, 0);
  EXPECT_EQ(kF15c.faces[1].texture, 1);
  EXPECT_EQ(kF15c.faces[2].texture, 1);
  // A picture's corners go to a quad's corners in order (top left, top right,
  // bottom right, bottom left): every view has the nose on the picture's
  // first edge and both sides stand upright, so no side shows it turned.
  auto z = [](int corner) { return kF15c.points[static_cast<std::size_t>(corner)].z; };
  auto y = [](int corner) { return kF15c.points[static_cast<std::size_t>(corner)].y; };
  const auto& plan = kF15c.faces[0].corners;
  EXPECT_EQ(z(plan[0]), -60);
  EXPECT_EQ(z(plan[1]), -60);
  EXPECT_EQ(z(plan[2]), 60);
  // The two side views must place their corners alike: the nose edge at z -60 on corners 0 and 3,
  // the upper edge at y -40 on corners 0 and 1.
  for (int k = 1; k <= 2; ++k) {
    const auto& c = kF15c.faces[static_cast<std::size_t>(k)].corners;
    EXPECT_EQ(z(c[0]), -60) << k;
    EXPECT_EQ(z(c[3]), -60) << k;
    EXPECT_EQ(z(c[1]), 60) << k;
    EXPECT_EQ(y(c[0]), -40) << k;
    EXPECT_EQ(y(c[1]), -40) << k;
    EXPECT_EQ(y(c[2]), 0) << k;
  }
}

TEST_F(PassAircraftTest, LodListsOfTheClasses) {
  auto lod = [](CubObjBase_CL* o) {
    std::vector<int> v;
    for (std::int32_t p : o->LodPoints) {
      // The list ends at its first negative entry, so only the points before that count.
      if (p < 0) break;
      v.push_back(p);
    }
    return v;
  };
  EXPECT_EQ(lod(Make<CubC17Landing_CL>(9994)), (std::vector<int>{168, 169, 170, 171}));
  EXPECT_EQ(lod(Make<CubC17_CL>(11000)), (std::vector<int>{168, 169, 170, 171, 82, 83, 84}));
  EXPECT_EQ(lod(Make<CubSu25_CL>(10000)), (std::vector<int>{41, 42}));
  EXPECT_EQ(lod(Make<CubJh7_CL>(10001)), (std::vector<int>{97, 98}));
  EXPECT_EQ(lod(Make<CubAn225_CL>(36)), (std::vector<int>{259, 221, 93, 40, 202, 172, 157, 73, 1}));
  EXPECT_EQ(lod(Make<CubF15c_CL>(10003)), std::vector<int>{});
}

// ---- the C-17 crash ----

TEST_F(PassAircraftTest, C17CrashBurstsInOneFrameOnTheGroundUnderIt) {
  AddGround(-700);
  // The burst raises the flash to at least 60 but never lowers it: 10 becomes 60, while 80 stays
  // 80.
  for (std::uint8_t flash : {std::uint8_t{10}, std::uint8_t{80}}) {
    auto* c = Make<CubC17_CL>(11000, At(1000, -5000, 2000));
    root().ObjectManager.FlashCountdown = flash;
    C17CrashBurst(c);
    // 7 + 8 + 55 = 70 of these are fixed by the counts below; the remainder varies from one burst
    // to the next.
    EXPECT_GE(made.size(), 147u);
    EXPECT_LE(made.size(), 167u);
    for (const CubCreationRecord& r : made) EXPECT_EQ(r.pose.y, -701) << r.typeId;
    EXPECT_EQ(c->Pose.y, -701);
    EXPECT_EQ(Count(33001), 7);
    EXPECT_EQ(Count(31014), 8);
    EXPECT_EQ(Count(38000) + Count(38001) + Count(38002), 55);
    EXPECT_EQ(root().ObjectManager.FlashCountdown, std::max<std::uint8_t>(flash, 60));
    EXPECT_TRUE(c->IsRemoved());
  }
}

TEST_F(PassAircraftTest, C17CrashWithoutAGroundStaysAtItsHeight) {
  auto* c = Make<CubC17_CL>(11000, At(0, -5000, 0));
  C17CrashBurst(c);
  EXPECT_EQ(c->Pose.y, -5000);
  EXPECT_TRUE(c->IsRemoved());
}

TEST_F(PassAircraftTest, C17WreckStopsPitchingNoseDownAndKeepsRolling) {
  auto* c = Make<CubC17_CL>(11000);
  // Angles are in hundredths of a degree. The limit is tested before the step, so 8899 still moves
  // on to 8939, while from 8900 to 29000 the pitch stands still. The roll gains 50 in each case,
  // whatever the pitch does.
  for (auto [pitch, step] : std::vector<std::pair<int, int>>{{0, 40}, {8899, 40}, {8900, 0},
                                                              {29000, 0}, {29001, 40}}) {
    c->Angles = CubAngles{pitch, 0, 100};
    C17FallingStep(c);
    EXPECT_EQ(c->Angles.pitch, pitch + step) << pitch;
    EXPECT_EQ(c->Angles.roll, 150) << pitch;
  }
}

// ---- the C-17 transport ----

TEST_F(PassAircraftTest, TransportFiresThreeSalvoesForAnyMessage) {
  auto* c = Make<CubC17_CL>(11000);
  for (std::uint32_t message : {0u, 1u, 100u}) {
    made.clear();
    c->OnMessage(message);
    // One salvo is one flare and five of type 32014, so three salvoes give 3 and 15. `made` is
    // emptied before each message to keep the three messages apart.
    EXPECT_EQ(Count(33002), 3) << message;
    EXPECT_EQ(Count(32014), 15) << message;
  }
}

TEST_F(PassAircraftTest, TransportSidesAndTheFriendlyCount) {
  const std::int32_t before = root().Director.FriendlyAliveCount;
  auto* own = Make<CubC17_CL>(11000);
  // Making the 11000 leaves the count as it is; the 11001 raises it by one and gives that one back
  // when it is shot down. It reports type 11000 all the same, so Side is what tells the two apart.
  EXPECT_EQ(root().Director.FriendlyAliveCount, before);
  auto* other = Make<CubC17_CL>(11001);
  EXPECT_EQ(other->GetTypeId(), 11000);
  EXPECT_EQ(other->Side, 1);
  EXPECT_EQ(own->Side, 0);
  EXPECT_EQ(root().Director.FriendlyAliveCount, before + 1);
  EXPECT_EQ(other->GetCollisionClass(), kCollisionStructure);
  other->TakeDamage(5000, nullptr);
  EXPECT_EQ(root().Director.FriendlyAliveCount, before);
  EXPECT_EQ(other->Dying, 1);
}

TEST_F(PassAircraftTest, TransportAtZeroHitPointsDropsNothing) {
  WriteObjectScript(1274, "0 POB INVI\n");
  auto* c = Make<CubC17_CL>(11000, At(100, -30000, 200));
  // The transport looks along -z, so behind it is +z. The child appears 1200 + 500 = 1700 lower,
  // which is a larger y.
  c->SpawnChild(34, 1274);
  ASSERT_EQ(Count(34), 1);
  // Below and behind, then 500 lower.
  EXPECT_EQ(made[0].pose.x, 100);
  EXPECT_EQ(made[0].pose.y, -30000 + 1200 + 500);
  EXPECT_EQ(made[0].pose.z, 200 + 2400);
  made.clear();
  // Zero hit points alone must stop the drop; no damage is dealt here, so it can't depend on the
  // transport having been shot down.
  c->SetHitPoints(0);
  c->SpawnChild(34, 1274);
  EXPECT_TRUE(made.empty());
}

TEST_F(PassAircraftTest, TransportLeavesPastTheMarginWithoutEffects) {
  AddGround(0, 100);
  // The map's 100 tiles and a margin of 50 more, at 3072 each, put the limit at 460800. The limit
  // itself still counts as inside; one further is gone.
  const std::int32_t edge = (100 + 50) * 3072;
  for (auto [x, gone] : std::vector<std::pair<int, bool>>{{edge, false}, {edge + 1, true}}) {
    auto* c = Make<CubC17_CL>(11000, At(0, -30000, 0));
    c->Pose.x = x;
    c->Angles = CubAngles{};  // nose to -z: x stays where it is
    c->Update();
    EXPECT_EQ(c->IsRemoved(), gone) << x;
    // Leaving the map must not look like a crash, which would create fires of type 33001.
    EXPECT_EQ(Count(33001) + Count(31015) + Count(32000), 0) << x;
  }
}

TEST_F(PassAircraftTest, TransportFlyingIntoTheGroundCrashesWithoutAKill) {
  AddGround(0);
  // The nose points straight down from only 100 above the ground, so a single update carries it
  // through the surface.
  auto* c = Make<CubC17_CL>(11001, At(0, -100, 0), CubAngles{9000, 0, 0});
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  c->Update();
  EXPECT_TRUE(c->IsRemoved());
  EXPECT_EQ(Count(33001), 7);
  EXPECT_EQ(Count(31014), 8);
  // The 11001 was counted when it was made, and a crash of its own accord must leave that count
  // alone, unlike the damage in the test of the sides.
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends);
}

// ---- the landing C-17 ----

TEST_F(PassAircraftTest, LandingC17RotatesOnlyAbove650AndStopsAt32995) {
  auto* c = Make<CubC17Landing_CL>(9994);
  // Message 0 is the clearance for take-off. Without it UpdateWalk holds the aircraft to taxi
  // speed, as the parked one below shows.
  c->OnMessage(0);
  CubAiSituation sit;
  std::int32_t countdown = 0;
  c->ForwardSpeed = 645;  // +5 makes 650: no rotation yet
  c->UpdateWalk(&sit, &countdown);
  EXPECT_EQ(c->ForwardSpeed, 650);
  EXPECT_EQ(c->Angles.pitch, 0);
  // The speed is now 655, past the limit, so the nose comes up by 5, from 0 round to 35995.
  c->UpdateWalk(&sit, &countdown);
  EXPECT_EQ(c->Angles.pitch, 35995);
  // Ample for both limits: from 36000 down to 32995 at 5 a frame takes 601 frames, and from 650 to
  // 900 at 5 a frame takes 50.
  for (int i = 0; i < 1000; ++i) c->UpdateWalk(&sit, &countdown);
  EXPECT_EQ(c->Angles.pitch, 32995);
  EXPECT_EQ(c->ForwardSpeed, 900);

  auto* parked = Make<CubC17Landing_CL>(9994);
  parked->ForwardSpeed = 900;
  parked->UpdateWalk(&sit, &countdown);
  // An uncleared aircraft is brought down to 80 in one call, not step by step.
  EXPECT_EQ(parked->ForwardSpeed, 80);
  EXPECT_EQ(parked->Angles.pitch, 0);
}

TEST_F(PassAircraftTest, LandingC17RamsUnitsOnlyWhenClearedAndAbove300) {
  struct Case {
    bool cleared;
    std::int32_t speed;
    std::uint32_t own, theirs;
  } const cases[] = {{true, 300, 3000, 10000}, {true, 301, 1800, 7000}, {false, 900, 3000, 10000}};
  for (const Case& k : cases) {
    auto* c = Make<CubC17Landing_CL>(9994);
    c->Cleared = k.cleared ? 1 : 0;
    c->ForwardSpeed = k.speed;
    Unit other;
    other.System = &root();
    other.SetHitPoints(10000);
    c->OnCollide(&other, 2, CubPose{});
    c->OnCollide(&other, 2, CubPose{});
    EXPECT_EQ(c->GetHitPoints(), k.own) << k.speed;
    EXPECT_EQ(other.GetHitPoints(), k.theirs) << k.speed;
  }
}

// A unit 200 inside its east edge: the collision pass first tells the C-17 of
// the push it would get (no move), then pushes it and lets it answer. Neither
// may move it: a push it only heard of is not undone, one it got is.
TEST_F(PassAircraftTest, LandingC17StaysPutWhenTouchedAndStandsOnTop) {
  auto* c = Make<CubC17Landing_CL>(9994, At(100, -200, 300));
  Unit other;
  other.System = &root();
  other.Pose = At(100 + 4000, -200, 300);
  EXPECT_TRUE(c->ResolveCollision(&other, 1));
  EXPECT_EQ(c->Pose.x, 100);
  EXPECT_EQ(c->Pose.z, 300);
  EXPECT_TRUE(c->Collide(&other));
  EXPECT_EQ(c->Pose.x, 100);
  EXPECT_EQ(c->Pose.z, 300);
  c->VerticalSpeed = 80;
  // An upward push of 20 from no object at all is the contact with a surface: it ends the fall and
  // marks the aircraft as standing.
  c->OnCollide(nullptr, 1, At(0, -20, 0));
  EXPECT_EQ(c->VerticalSpeed, 0);
  EXPECT_EQ(c->OnGround, 1);
  // Frozen, it answers nothing: the push it got stands.
  c->Frozen = 1;
  EXPECT_TRUE(c->Collide(&other));
  // The overlap of 200 plus 1 more, so that the two no longer touch after the push.
  EXPECT_EQ(c->Pose.x, 100 - 201);
}

TEST_F(PassAircraftTest, LandingC17EngineSoundsSwellOverSixtyFramesAfterClearance) {
  struct Case {
    bool cleared;
    std::uint8_t counter;
    std::int32_t speed;
    // The cleared rows agree with an audible range of 3600 x counter, at least 36000: 35 gives
    // 126000. The swell agrees with 2.55 x counter, at least 100: 40 gives 102 and 60 gives 153.
    // The loop heard all round has 50 more than the swell. The rear one has 100 more than the
    // front, but only once cleared; before that the two are equal.
    std::uint32_t audible, around, front, rear;
    std::int32_t rearCone;
  } const cases[] = {
      {false, 0, 0, 36000, 150, 30, 30, 12000},    // parked and still
      {false, 0, 80, 36000, 150, 100, 100, 12000},  // taxiing
      {true, 1, 80, 36000, 150, 100, 200, 9000},    // x stays 0.2 below counter 10
      {true, 35, 400, 126000, 150, 100, 200, 9000},
      {true, 39, 400, 140400, 150, 100, 200, 9000},  // V still 100
      {true, 40, 400, 144000, 152, 102, 202, 9000},  // and rising past 39
      {true, 60, 900, 216000, 203, 153, 253, 9000},
      {true, 60, 5, 216000, 203, 30, 130, 9000},  // standing: the cones fall to 30
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.cleared << " n " << int(k.counter) << " v " << k.speed);
    auto* c = Make<CubC17Landing_CL>(9994);
    c->Cleared = k.cleared ? 1 : 0;
    c->ClearanceCounter = k.counter;
    c->ForwardSpeed = k.speed;
    CubEngineLoop loops[3];
    c->EngineLevels(loops);
    const std::int32_t sounds[3] = {54, 55, 56};
    const std::uint32_t volumes[3] = {k.around, k.front, k.rear};
    const std::int32_t cones[3] = {36000, 9000, k.rearCone};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(loops[i].sound, sounds[i]);
      EXPECT_EQ(loops[i].audible, k.audible) << i;
      EXPECT_EQ(loops[i].volume, volumes[i]) << i;
      EXPECT_EQ(loops[i].coneHalfAngle, cones[i]) << i;
      // The third loop is turned by half a circle, so its cone opens behind the aircraft.
      EXPECT_EQ(loops[i].coneOffset, i == 2 ? 18000 : 0) << i;
    }
  }
  // The counter runs only once cleared, one a frame, and holds at 60.
  auto* c = Make<CubC17Landing_CL>(9994);
  for (int i = 0; i < 5; ++i) c->Update();
  EXPECT_EQ(c->ClearanceCounter, 0);
  c->OnMessage(0);
  c->Update();
  EXPECT_EQ(c->ClearanceCounter, 1);
  // Together with the update before, this makes 71 frames, enough to run past 60 if nothing held
  // the counter.
  for (int i = 0; i < 70; ++i) c->Update();
  EXPECT_EQ(c->ClearanceCounter, 60);
}

TEST_F(PassAircraftTest, LandingC17DestroyedOnTheRunwayCrashes15FramesLater) {
  AddGround(0);
  struct Case {
    int airborne;  // frames it falls before it rests on a surface
    int crash;     // the update of the crash
  } const cases[] = {{0, 15}, {40, 42}};
  // In the second case the wreck touches down at frame 41 and crashes at 42, its second update on
  // the surface. The 15 frames therefore run from the destruction and don't start again at
  // touchdown.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.airborne);
    auto* c = Make<CubC17Landing_CL>(9994, At(0, -1000, 0));
    const std::int32_t friends = root().Director.FriendlyAliveCount;
    // More than its 3000 hit points, so this single hit destroys it.
    c->TakeDamage(5000, nullptr);
    EXPECT_EQ(root().Director.FriendlyAliveCount, friends - 1);
    int crashed_at = 0;
    for (int frame = 1; frame <= 60 && crashed_at == 0; ++frame) {
      // The collision pass sets it on the runway before each update.
      c->OnGround = frame > k.airborne ? 1 : 0;
      // Emptied on every frame, so after the loop the list holds the crash frame alone and the
      // counts below prove a single burst.
      made.clear();
      c->Update();
      if (c->IsRemoved()) crashed_at = frame;
    }
    EXPECT_EQ(crashed_at, k.crash);
    // The crash is one burst in that frame, on the ground under it.
    const auto on_ground = std::count_if(made.begin(), made.end(),
                                         [](const CubCreationRecord& r) { return r.pose.y == -1; });
    EXPECT_GE(on_ground, 147);
    EXPECT_LE(on_ground, 167);
    EXPECT_EQ(Count(31014), 8);
  }
}

// ---- the jets ----

TEST_F(PassAircraftTest, Su25Flies800Then1200AndTurnsBackAtMost500) {
  AddGround(0, 10);
  auto* s = Make<CubSu25_CL>(10000, At(0, -20000, 0));
  s->Update();
  EXPECT_EQ(s->Pose.z, -800);
  s->Update();
  // The first frame covers 800 and the second 1200, together 2000.
  EXPECT_EQ(s->Pose.z, -2000);
  EXPECT_EQ(s->Angles.pitch, 0);
  // Outside the map with no player: back towards the origin, 5 degrees a frame.
  s->Pose = At(10 * 3072 + 1000, -20000, 0);
  s->Angles = CubAngles{};
  s->Update();
  // The turn may go either way round, so the smaller of the two arcs is measured: both 500 and
  // 35500 count as 5 degrees.
  EXPECT_EQ(std::min(s->Angles.heading, 36000 - s->Angles.heading), 500);
  // Inside again it stops turning.
  s->Pose = At(0, -20000, 0);
  const std::int32_t heading = s->Angles.heading;
  s->Update();
  EXPECT_EQ(s->Angles.heading, heading);
}

TEST_F(PassAircraftTest, Su25FlaresAndRocketsLeaveWithItsOwnVelocity) {
  AddGround(0);
  const CubAngles attitudes[] = {{0, 0, 0}, {0, 4500, 0}, {35000, 9000, 3000}, {1000, 31500, 0}};
  for (const CubAngles& a : attitudes) {
    SCOPED_TRACE(testing::Message() << a.pitch << "/" << a.heading << "/" << a.roll);
    auto* s = Make<CubSu25_CL>(10000, At(0, -20000, 0), a);
    // The first update still runs at 800, so the velocity has to be measured across the second
    // one, where the speed is the 1200 it keeps.
    s->Update();  // the first frame at 800
    const CubPose before = s->Pose;
    s->Update();
    // A frame at cruise speed is the velocity v of its messages.
    const CubPose v = At3(s->Pose.x - before.x, s->Pose.y - before.y, s->Pose.z - before.z);
    made.clear();
    s->OnMessage(0);
    ASSERT_EQ(Count(33002), 1);
    auto* flare = dynamic_cast<CubFlare_CL*>(made[0].object);
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(made[0].pose.y, s->Pose.y - 500);
    EXPECT_EQ(made[0].angles.pitch, 9000);
    EXPECT_EQ(made[0].angles.heading, a.heading);
    EXPECT_EQ(flare->Velocity[0], v.x);
    EXPECT_EQ(flare->Velocity[1], v.y);
    EXPECT_EQ(flare->Velocity[2], v.z);
    made.clear();
    s->OnMessage(1);
    ASSERT_EQ(Count(40002), 1);
    auto* rocket = dynamic_cast<CubBullet03_CL*>(made[0].object);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(made[0].pose.y, s->Pose.y + 200);
    // Taken modulo a full circle, as the sum can pass it: 35000 + 9000 = 44000 is the same as
    // 8000.
    EXPECT_EQ(made[0].angles.pitch % 36000, (a.pitch + 9000) % 36000);
    // Two thirds of each, truncated towards zero.
    EXPECT_EQ(rocket->FallSpeed, v.y * 2 / 3);
    EXPECT_EQ(rocket->ExtraForward, v.z * 2 / 3);
    EXPECT_EQ(rocket->ExtraSide, v.x * 2 / 3);
  }
}

TEST_F(PassAircraftTest, Jh7ShotDownCountsOneLossOnce) {
  AddGround(0);
  CubGameDirector_CL& d = root().Director;
  // Set by hand because making the jet doesn't raise this count, although its loss lowers it.
  d.FriendlyAliveCount = 6;
  d.EventFlagA = 0;
  auto* j = Make<CubJh7_CL>(10001, At(0, -3000, 0));
  EXPECT_EQ(d.FriendlyAliveCount, 6);
  // The height is kept as a positive number, the negated y at which the jet was made.
  EXPECT_EQ(j->KeepHeight, 3000);
  j->TakeDamage(100, nullptr);
  // A second hit on a jet already falling must not be counted again.
  j->TakeDamage(100, nullptr);
  EXPECT_EQ(d.FriendlyAliveCount, 5);
  EXPECT_EQ(d.EventFlagA, 1);
  EXPECT_EQ(j->Dying, 1);
  made.clear();
  // Sent to the falling jet, this message must leave WireView off.
  j->OnMessage(101);
  EXPECT_EQ(root().DrawList.WireView, 0);
}

TEST_F(PassAircraftTest, Jh7ClimbsBackToItsHeightOnceItsScriptIsDone) {
  AddGround(0);
  auto* j = Make<CubJh7_CL>(10001, At(0, -3000, 0));
  // Puts it 1000 below its height of 3000. It has no script of its own here, so the climb may
  // begin with the next update.
  j->Pose.y = -2000;
  j->Update();
  EXPECT_EQ(j->Angles.pitch, 35990);
  // Up by 0.1 degree a frame to 20 degrees at most, and level once 3000 above.
  std::int32_t steepest = 0;
  for (int i = 0; i < 400; ++i) {
    j->Update();
    // Made signed so that nose up is below zero: 35990 reads as -10. The check that follows then
    // shows that it never dips its nose on the way.
    const std::int32_t p = j->Angles.pitch > 18000 ? j->Angles.pitch - 36000 : j->Angles.pitch;
    steepest = std::min(steepest, p);
    EXPECT_LE(p, 0) << i;
  }
  EXPECT_LT(steepest, 0);
  EXPECT_LE(j->Pose.y, -3000);
  EXPECT_EQ(j->Angles.pitch, 0);
  // Never steeper than 20 degrees.
  j->Pose.y = -100;
  // One step of 10 reaches 34000, which is 20 degrees up. The second update proves that the climb
  // stops there.
  j->Angles.pitch = 34010;
  j->Update();
  j->Update();
  EXPECT_EQ(j->Angles.pitch, 34000);
}

TEST_F(PassAircraftTest, TwoF15NoseToNoseBothEvadeAndNeitherLaunches) {
  AddGround(0, 200);
  auto* a = Make<CubF15c_CL>(10002, At(0, -100000, 100000));
  // Turned by half a circle to look along +z, so the two face each other across 200000.
  auto* b = Make<CubF15c_CL>(10003, At(0, -100000, -100000), CubAngles{0, 18000, 0});
  a->ObjectId = 501;
  b->ObjectId = 502;
  EXPECT_STREQ(a->Name, "F15J");
  EXPECT_STREQ(b->Name, "F15C");
  EXPECT_EQ(a->GetTypeId(), 10003);
  // Both jets finish Update before either runs PostUpdate, so each has moved by the time the
  // other's PostUpdate looks at the scene.
  auto frame = [&] {
    a->Update();
    b->Update();
    a->PostUpdate();
    b->PostUpdate();
  };
  frame();
  EXPECT_EQ(a->TargetId, 502);
  EXPECT_EQ(b->TargetId, 501);
  EXPECT_EQ(a->PursuersLastFrame, 1);
  made.clear();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(Count(40012), 0);
  // A manoeuvre other than 0 means evading. Each is the target of the other, so both do it, and
  // that keeps them from launching.
  EXPECT_NE(a->Manoeuvre, 0);
  EXPECT_NE(b->Manoeuvre, 0);
}

TEST_F(PassAircraftTest, F15LaunchesOnOneDrawIn51AndNeverTwiceWithin120Frames) {
  // A held target dead ahead, never chased: only GetRand(50) is drawn.
  auto* a = Make<CubF15c_CL>(10002, At(0, -100000, 0));
  auto* b = Make<CubF15c_CL>(10003, At(0, -100000, -200000));
  a->ObjectId = 501;
  b->ObjectId = 502;
  auto frame = [&] {
    // Put back on every frame to hold the distance at 200000; the target is never updated, so it
    // neither moves nor takes aim.
    a->Pose = At3(0, -100000, 0);
    a->Update();
    a->PostUpdate();
  };
  const int seed = 2024;
  SRand(seed);
  // The same generator with the same seed as the game's, run alongside it. The two stay in step
  // only while a frame makes exactly one draw: another random call in Update or PostUpdate would
  // shift the sequence and break the comparison.
  std::mt19937 draws(static_cast<std::uint32_t>(seed));
  int launches = 0;
  for (int i = 0; i < 400; ++i) {
    // Without this reset the 120 frames after a launch would block the draw being tested.
    a->MissileCooldown = 0;
    made.clear();
    frame();
    // GetRand(50) covers 0 to 50 inclusive, 51 values, hence the modulus; a launch is the 0.
    const bool expected = draws() % 51 == 0;
    EXPECT_EQ(Count(40012) == 1, expected) << i;
    launches += Count(40012);
    if (Count(40012) == 1) {
      EXPECT_EQ(a->MissileCooldown, 120);
      EXPECT_EQ(made[0].pose.y, -100000 + 500);
    }
  }
  EXPECT_GT(launches, 0);
  // Left alone, launches are at least 120 frames apart.
  std::vector<int> at;
  for (int i = 0; i < 1200; ++i) {
    made.clear();
    frame();
    if (Count(40012)) at.push_back(i);
  }
  // With fewer than two launches the loop below would compare nothing and pass.
  ASSERT_GE(at.size(), 2u);
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 120);
}

TEST_F(PassAircraftTest, IdleF15CirclesBanksAndLeavesTrailsAndOlderReplaysRollInFixedSteps) {
  struct Case {
    std::int32_t version;
    std::int32_t roll5, roll10, roll50, roll52;  // after those frames
  } const cases[] = {{105, 2000, 4000, 4000, 3200}, {104, 1000, 2000, 4000, 3600}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    // Set before the jet is made and updated, as the rule for the roll depends on it.
    root().LogicVersion = k.version;
    auto* f = Make<CubF15c_CL>(10003, At(0, -100000, 0));
    // Slot 0 stays unused so that an index equals the number of updates made.
    std::vector<std::int32_t> turn(140), roll(140);
    std::vector<int> trails(140);
    for (int i = 1; i < 140; ++i) {
      const std::int32_t h = f->Angles.heading;
      made.clear();
      f->Update();
      f->PostUpdate();
      turn[i] = AngleDiff(h, f->Angles.heading);
      roll[i] = f->Angles.roll;
      trails[i] = Count(31008);
    }
    // 50 frames of turning while the speed falls from 3500 to 2500, with trails...
    for (int i = 1; i <= 50; ++i) {
      EXPECT_EQ(turn[i], -100) << i;
      EXPECT_EQ(trails[i], 2) << i;
    }
    // ...then 76 straight frames while it regains speed, and the turn again.
    for (int i = 51; i <= 126; ++i) {
      EXPECT_EQ(turn[i], 0) << i;
      EXPECT_EQ(trails[i], 0) << i;
    }
    EXPECT_EQ(turn[127], -100);
    // Version 105 rolls by 400 a frame and holds at 4000: 2000 after 5 frames, 4000 after 10, then
    // 3200 two frames into the straight leg.
    EXPECT_EQ(roll[5], k.roll5);
    EXPECT_EQ(roll[10], k.roll10);
    EXPECT_EQ(roll[50], k.roll50);
    EXPECT_EQ(roll[52], k.roll52);
    EXPECT_EQ(roll[70], 0);  // level again on the straight leg
    if (k.version < 105) {
      // The older rule moves by 200 on every frame of the turn, even at the full bank. It reaches
      // 4000 at frame 20 and then swings one step off and back, so the even frame 50 reads 4000
      // again.
      for (int i = 2; i <= 50; ++i) EXPECT_EQ(std::abs(roll[i] - roll[i - 1]), 200) << i;
    }
  }
}

TEST_F(PassAircraftTest, F15OutsideTheMapTurnsHomeAndStartsItsManoeuvreAfresh) {
  AddGround(0, 10);  // the edge lies at 30720 - 150
  auto* f = Make<CubF15c_CL>(10003, At(40000, -100000, 0));
  f->TargetId = 777;  // an id nothing has
  // Values other than 0, so that the reset outside the map can be seen.
  f->Manoeuvre = 2;
  f->ManoeuvreCountdown = 30;
  f->PursuersLastFrame = 1;
  f->Update();
  // Back towards the origin, at most one degree a frame.
  EXPECT_EQ(std::abs(AngleDiff(0, f->Angles.heading)), 100);
  EXPECT_EQ(f->Manoeuvre, 0);
  EXPECT_EQ(f->ManoeuvreCountdown, 0);
  EXPECT_EQ(f->TargetId, 777);  // kept, but not followed
  // Back inside, still chased: a new manoeuvre is drawn.
  f->Pose = At3(0, -100000, 0);
  f->Update();
  // Inside the map the target is looked up again, and as nothing has the id 777 it is dropped.
  EXPECT_EQ(f->TargetId, 0);
  EXPECT_GE(f->Manoeuvre, 1);
  EXPECT_LE(f->Manoeuvre, 4);
  EXPECT_GE(f->ManoeuvreCountdown, 45);
  EXPECT_LE(f->ManoeuvreCountdown, 105);
}

TEST_F(PassAircraftTest, An225Flies900AndDropsAJagdPantherWithItsScript) {
  AddGround(0);
  WriteObjectScript(800, "0 POB INVI\n");
  // Message 800 further down is also the number of the script that the dropped object receives;
  // message 0 releases flares instead.
  auto* an = Make<CubAn225_CL>(36, At(0, -40000, 0));
  an->Update();
  EXPECT_EQ(an->Pose.z, -900);
  made.clear();
  an->OnMessage(800);
  ASSERT_EQ(Count(35), 1);
  EXPECT_EQ(made[0].pose.x, 0);
  EXPECT_EQ(made[0].pose.y, -40000 + 500);
  // 900 forward from the one update, then 6600 back: the drop appears behind the tail.
  EXPECT_EQ(made[0].pose.z, -900 + 6600);
  ASSERT_NE(made[0].object->ScenarioList, nullptr);
  EXPECT_EQ(made[0].object->ScenarioList->code, CubScenarioCode::Invi);
  made.clear();
  an->OnMessage(0);
  EXPECT_EQ(Count(33002), 3);
}

TEST_F(PassAircraftTest, An225CrashMakesItsRingsFiresAndMarks) {
  AddGround(0);
  auto* an = Make<CubAn225_CL>(36, At(0, -10, 0), CubAngles{9000, 0, 0});
  // One update takes it from 10 above the ground into it, so all the counts below belong to a
  // single frame.
  an->Update();
  EXPECT_TRUE(an->IsRemoved());
  EXPECT_EQ(Count(38000) + Count(38001) + Count(38002), 55);
  EXPECT_EQ(Count(31015), 1);
  EXPECT_EQ(Count(33001), 7);
  EXPECT_EQ(Count(31014), 8);
  EXPECT_GE(Count(33000), 25);
  EXPECT_LE(Count(33000), 35);
  EXPECT_GE(Count(31004), 50);
  EXPECT_LE(Count(31004), 60);
}

TEST_F(PassAircraftTest, AShotDownAn225DropsNothingMore) {
  AddGround(0);
  WriteObjectScript(800, "0 POB INVI\n");
  auto* an = Make<CubAn225_CL>(36);
  an->TakeDamage(5000, nullptr);
  made.clear();
  an->OnMessage(800);
  an->OnMessage(0);
  // Called directly as well, so the refusal holds in SpawnChild itself and not only in the message
  // handler.
  an->SpawnChild(34, 800);
  EXPECT_TRUE(made.empty());
}

// ---- bad input ----

TEST_F(PassAircraftTest, ADropNamingAMissingScriptEndsWithTheLoadersReport) {
  auto* an = Make<CubAn225_CL>(36);
  auto* c = Make<CubC17_CL>(11000);
  // The game ends its process after a fatal report. Throwing here instead brings control back to
  // the test, which can then read the log.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  // An old log could satisfy the search, so it goes before each attempt.
  std::remove("error_v300.log");
  EXPECT_THROW(an->OnMessage(877), CubProcessEnded);
  EXPECT_NE(ReadLog().find("ObjSenario00877.sen"), std::string::npos) << ReadLog();
  EXPECT_NE(ReadLog().find("シナリオファイルのオープンに失敗しました。"), std::string::npos);
  std::remove("error_v300.log");
  EXPECT_THROW(c->SpawnChild(34, 878), CubProcessEnded);
  EXPECT_NE(ReadLog().find("ObjSenario00878.sen"), std::string::npos) << ReadLog();
}

TEST_F(PassAircraftTest, ADropOfAnUnknownTypeEndsWithTheFactorysReport) {
  WriteObjectScript(1274, "0 POB INVI\n");
  // The script exists this time, so the loader succeeds and the report has to come from the
  // unknown type. Both aircraft take the same path through SpawnChild.
  for (int k = 0; k < 2; ++k) {
    CubObjBase_CL* o = k == 0 ? static_cast<CubObjBase_CL*>(Make<CubAn225_CL>(36))
                              : static_cast<CubObjBase_CL*>(Make<CubC17_CL>(11000));
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    std::remove("error_v300.log");
    EXPECT_THROW(o->SpawnChild(987654, 1274), CubProcessEnded);
    EXPECT_FALSE(ReadLog().empty());
  }
}

// Returning null is how an assembly reports that the object could not be made.
CubObjBase_CL* MakeNothing(CubCreation&) { return nullptr; }

TEST_F(PassAircraftTest, AFailedAllocationOfADropEndsAtItsSourceLine) {
  WriteObjectScript(1274, "0 POB INVI\n");
  // Both scripts must exist, or the loader would end the process before the allocation is reached.
  WriteObjectScript(880, "0 POB INVI\n");
  struct Case {
    std::int32_t failing;  // the type the factory cannot make
    int step;              // 0 SPWN of the transport, 1 SPWN, 2 flares, 3 drop of the An-225
    const char* where;
  } const cases[] = {
      {34, 0, "Object/Concreate/cub_c17 3029\n"},
      {34, 1, "Object/Concreate/cub_an225 2805\n"},
      {33002, 2, "Object/Concreate/cub_an225 2682"},
      {35, 3, "Object/Concreate/cub_an225 2749"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.where);
    auto* c = Make<CubC17_CL>(11000);
    auto* an = Make<CubAn225_CL>(36);
    const CubTypeEntry nothing[] = {{.first = k.failing, .assemble = &MakeNothing}};
    // The replaced entry lasts for one pass of the loop. It comes after both aircraft are made, so
    // only the drop or the flare meets it.
    CubScopedTypeEntries scoped{nothing};
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    std::remove("error_v300.log");
    switch (k.step) {
      case 0: EXPECT_THROW(c->SpawnChild(34, 1274), CubProcessEnded); break;
      case 1: EXPECT_THROW(an->SpawnChild(34, 1274), CubProcessEnded); break;
      case 2: EXPECT_THROW(an->OnMessage(0), CubProcessEnded); break;
      default: EXPECT_THROW(an->OnMessage(880), CubProcessEnded); break;
    }
    const std::string log = ReadLog();
    EXPECT_NE(log.find(k.where), std::string::npos) << log;
    EXPECT_NE(log.find("メモリアロケーションに失敗しました。"), std::string::npos) << log;
    // Only the drop by message reports its number as well, which is the message and script number
    // 880.
    if (k.step == 3) {
      EXPECT_NE(log.find("880"), std::string::npos) << log;
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
