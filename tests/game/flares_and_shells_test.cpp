// Flares, signal shells, smoke grenades and the scenery emitters: how they
// move, what they leave, how they light the scene and when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/cub_dummy_battery.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_sand_smoke_source.h"
#include "Object/Concreate/effects/cub_smoke_dispenser.h"
#include "Object/Concreate/effects/cub_start_shell.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Steps flares, signal shells, smoke grenades, a battery and a sand source through Update and Draw
// and checks their motion, the objects they create and their draw calls. The fixture's creation
// observer appends type ids to made, which Count reads, so a test clears made right before the
// step it measures. Two tests put their own observer in place to read poses as well. Make builds
// an object through the factory, and AddGround registers a flat ground for things to land on. Many
// tests write Age, Velocity or Pose.depth directly to jump to the frame they need, so those writes
// must come after creation and before Update or Draw.
class FlatGround : public CubGround_CL {
 public:
  // The same height answers for any position. Y grows downward in this game, so a level of -1000
  // lies above one of 0, and an object is under the ground when its y is the larger number.
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return level; }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t level = 0;
};

class FlaresAndShellsTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // An unturned camera at the origin lets the drawing tests place an object at z 3000 and find
    // it in view, and makes a creation position equal to its offset from the camera.
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r.typeId); });
  }
  template <class T>
  T* Make(std::int32_t type, CubPose at, CubAngles angles = {}) {
    // A failed creation and an object of another class both come out null here. The expectation
    // records the failure but does not stop the test, so callers assert on the pointer before they
    // use it.
    auto* o = dynamic_cast<T*>(factory().CreateObject(type, at, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    return o;
  }
  FlatGround* AddGround(std::int32_t level) {
    auto* g = new FlatGround;
    // HeightAt reads this field on each call, so a test can still move the ground through the
    // returned pointer.
    g->level = level;
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  // Counts creations since made was last cleared, not objects still alive. Objects built by Make
  // are counted too.
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count(made.begin(), made.end(), type));
  }
  // The additive blend parameters of one Draw, in order.
  std::vector<int> AdditiveBlendsOfDraw(CubObjBase_CL* o) {
    // Without this the log would still hold calls from earlier draws, and the list would start
    // with their blends.
    kit::test::ClearCallLog();
    o->Draw();
    std::vector<int> out;
    for (const auto& e : kit::test::CallLog()) {
      int mode = 0, param = 0;
      // Calls with other blend modes are left out, so a switch back to plain drawing does not show
      // up in the result.
      if (e.name == "SetDrawBlendMode" && std::sscanf(e.args.c_str(), "%d %d", &mode, &param) == 2 &&
          mode == DX_BLENDMODE_ADD)
        out.push_back(param);
    }
    return out;
  }

  std::vector<std::int32_t> made;
};

// ---- the flare ----

TEST_F(FlaresAndShellsTest, FlareSlowsSidewaysAndFallsFasterUpToTwenty) {
  auto* f = Make<CubFlare_CL>(33002, At(0, -50000, 0));
  ASSERT_NE(f, nullptr);
  EXPECT_GT(f->ObjectId, 0) << "missiles tell flares by their ids";
  // Overwrites the speed given at creation so that the series below is exact. The first step is
  // the full 100, so the move uses the speed from before the slowing, while vy is read after the
  // update: -10 + 1 = -9 comes first, and 20 is reached at index 29.
  f->Velocity[0] = 100;
  f->Velocity[1] = -10;
  f->Velocity[2] = 0;
  std::vector<std::int32_t> dx, vy;
  for (int i = 0; i < 32; ++i) {
    const std::int32_t x = f->Pose.x;
    f->Update();
    dx.push_back(f->Pose.x - x);
    vy.push_back(f->Velocity[1]);
  }
  const std::vector<std::int32_t> first_dx = {100, 98, 96, 94, 92, 90};
  EXPECT_EQ(std::vector<std::int32_t>(dx.begin(), dx.begin() + 6), first_dx);
  EXPECT_EQ(vy[0], -9);
  EXPECT_EQ(vy[9], 0);
  EXPECT_EQ(vy[28], 19);
  EXPECT_EQ(vy[29], 20);
  EXPECT_EQ(vy[31], 20) << "falls no faster than 20";
  // The nose turns 1 degree a frame towards 45 to 135 degrees below level.
  EXPECT_EQ(f->Angles.pitch, 36000 - 3200);
}

TEST_F(FlaresAndShellsTest, FlareEndsAfterFortyFiveFramesOrOnTheGround) {
  auto* f = Make<CubFlare_CL>(33002, At(0, -50000, 0));
  ASSERT_NE(f, nullptr);
  int updates = 0;
  // The cap of 100 keeps a flare that never ends from hanging the test.
  while (!f->IsRemoved() && updates < 100) {
    f->Update();
    ++updates;
  }
  // Age starts at 0, so the updates that find ages 0 to 45 number 46.
  EXPECT_EQ(updates, 46) << "flagged in the update at age 45";
  EXPECT_GT(Count(32004), 0) << "it trails smoke";

  AddGround(-1000);
  // One unit below the ground level of -1000, so the first update already finds the flare landed.
  auto* low = Make<CubFlare_CL>(33002, At(0, -999, 0));
  ASSERT_NE(low, nullptr);
  low->Update();
  EXPECT_TRUE(low->IsRemoved());
}

TEST_F(FlaresAndShellsTest, FlaresCoreFadesOverItsLife) {
  auto* f = Make<CubFlare_CL>(33002, At(0, 0, 3000));
  ASSERT_NE(f, nullptr);
  // The first two blends are constant and the third fades as (45 - age) x 100 / 45, cut to a whole
  // number: 44 x 100 / 45 gives 97 at age 1. FLIR doubles the value after the cut, hence 194 and
  // not the 195 that 44 x 200 / 45 would give.
  struct Case {
    std::uint32_t age;
    bool flir;
    std::vector<int> blends;
  } cases[] = {
      {1, false, {20, 10, 97}},
      {44, false, {20, 10, 2}},
      {45, false, {20, 10, 0}},
      {1, true, {80, 50, 194}},
      {45, true, {80, 50, 0}},
  };
  for (const Case& c : cases) {
    // Packs both inputs into one number: 451 is age 45 with FLIR on.
    SCOPED_TRACE(c.age * 10 + c.flir);
    root().ObjectManager.SetFlir(c.flir ? 1 : 0);
    f->Age = c.age;
    EXPECT_EQ(AdditiveBlendsOfDraw(f), c.blends);
  }
}

// ---- the smoke puffs ----

// At age a the puff leaves from the position plus (0, 0, 10) turned forward
// by pitch (a mod 20) x 2400 and heading (a mod 10) x 3600: (10 cos p sin h,
// -10 sin p, 10 cos p cos h), each truncated. Age 2 (48, 72 degrees):
// (6.36, -7.43, 2.07); age 6 (144, 216): (4.76, -5.88, 6.55); age 8 (192,
// 288): (9.30, 2.08, -3.02); age 14 (336, 144): (5.37, 4.07, -7.39).
TEST_F(FlaresAndShellsTest, FlareAndShellPuffsLeaveAlongTheirAgesDirection) {
  std::vector<CubCreationRecord> records;
  // The fixture's observer keeps type ids alone; the offsets need the pose of the new puff as
  // well.
  factory().SetCreationObserver([&](const CubCreationRecord& r) { records.push_back(r); });
  struct Case {
    std::int32_t type;
    std::uint32_t age;
    std::int32_t dx, dy, dz;
  } const cases[] = {
      {33002, 2, 6, -7, 2},  {33002, 8, 9, 2, -3},  {33002, 14, 5, 4, -7},
      {33101, 6, 4, -5, 6},  {33101, 8, 9, 2, -3},  {33101, 14, 5, 4, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " age " << c.age);
    CubObjBase_CL* o = factory().CreateObject(c.type, At(1000, -50000, 2000), CubAngles{}, 0);
    ASSERT_NE(o, nullptr);
    // The puff's offset is measured from the pose after the update. At zero speed the object stays
    // where it was when the puff left, so the difference is the offset itself.
    if (auto* f = dynamic_cast<CubFlare_CL*>(o)) f->Velocity[0] = f->Velocity[1] = f->Velocity[2] = 0;
    if (auto* sh = dynamic_cast<CubStartShell_CL*>(o))
      sh->Velocity[0] = sh->Velocity[1] = sh->Velocity[2] = 0;
    o->Age = c.age;
    // The observer has also recorded the creation of the object under test; clearing here leaves
    // what the update makes.
    records.clear();
    o->Update();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].typeId, 32004);
    EXPECT_EQ(records[0].pose.x - o->Pose.x, c.dx);
    EXPECT_EQ(records[0].pose.y - o->Pose.y, c.dy);
    EXPECT_EQ(records[0].pose.z - o->Pose.z, c.dz);
    o->Remove();
  }
}

// The grenade's own clouds take the same forward turn by pitch (a mod 20) x
// 20000 and heading (a mod 10) x 30000. Age 1 (200, 300 degrees): (8.14,
// 3.42, -4.70); age 2 (40, 240): (-6.63, -6.43, -3.83); age 7 (320, 300):
// (-6.63, 6.43, 3.83).
TEST_F(FlaresAndShellsTest, GrenadeCloudsLeaveAlongTheirAgesDirection) {
  std::vector<CubCreationRecord> records;
  factory().SetCreationObserver([&](const CubCreationRecord& r) { records.push_back(r); });
  struct Case {
    std::uint32_t age;
    std::int32_t dx, dy, dz;
  } const cases[] = {{1, 8, 3, -4}, {2, -6, -6, -3}, {7, -6, 6, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    auto* g = Make<CubSmokeDispenser_CL>(32006, At(1000, -50000, 2000));
    ASSERT_NE(g, nullptr);
    // A cloud leaves when the age and the id agree modulo 15. At age 7 the id is 22, and 22 mod 15
    // = 7.
    g->ObjectId = static_cast<std::int32_t>(15 + c.age);  // a cloud at this age
    g->Age = c.age;
    g->Pose.depth = 10000;
    records.clear();
    g->Update();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].typeId, 32007);
    EXPECT_EQ(records[0].pose.x - g->Pose.x, c.dx);
    EXPECT_EQ(records[0].pose.y - g->Pose.y, c.dy);
    EXPECT_EQ(records[0].pose.z - g->Pose.z, c.dz);
    g->Remove();
  }
}

// ---- the signal shell ----

TEST_F(FlaresAndShellsTest, SignalShellDrivesTheIllumination) {
  auto* s = Make<CubStartShell_CL>(33101, At(0, -200000, 0));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Velocity[1], 80);
  EXPECT_GE(s->Velocity[0], 10);
  EXPECT_LE(s->Velocity[0], 40);
  // A reference to the manager's own counter: writing it sets the level the shell finds, and
  // reading it after Update gives what the shell left.
  std::uint8_t& level = root().ObjectManager.FlashCountdown;
  // From age 31 the level is age mod 3 + 28, so 32 gives 30 and 33 gives 28. Age 420 would give 28
  // by that rule, but there the shell sets 30. Before that stretch it can raise the level but not
  // lower it.
  struct Case {
    std::uint32_t age_before;  // the update raises it by one
    std::uint8_t level_before;
    int low, high;  // the level after
  } cases[] = {
      {0, 0, 1, 3},       // up to its age, plus 0 to 2
      {9, 0, 10, 12},
      {9, 50, 50, 50},    // brighter already: left
      {29, 0, 30, 32},
      {30, 200, 29, 29},  // 31 mod 3 + 28, even from more
      {31, 0, 30, 30},
      {32, 0, 28, 28},
      {418, 5, 30, 30},
      {419, 200, 30, 30},  // exactly 30 at age 420
      {420, 7, 7, 7},      // then left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age_before);
    // Both inputs are rewritten for each row, so no row depends on the one before it.
    s->Age = c.age_before;
    level = c.level_before;
    s->Update();
    EXPECT_GE(level, c.low);
    EXPECT_LE(level, c.high);
  }
}

TEST_F(FlaresAndShellsTest, SignalShellSinksAndEndsAtFourHundredFifty) {
  auto* s = Make<CubStartShell_CL>(33101, At(0, -100000, 0));
  ASSERT_NE(s, nullptr);
  const std::int32_t y = s->Pose.y;
  s->Update();
  EXPECT_EQ(s->Pose.y - y, 80);
  // This update raises the age to 450 without ending the shell; the next one finds 450 and flags
  // it.
  s->Age = 449;
  s->Update();
  EXPECT_FALSE(s->IsRemoved());
  s->Update();
  EXPECT_TRUE(s->IsRemoved());
}

TEST_F(FlaresAndShellsTest, SignalShellsGlowOpensAtFifteen) {
  auto* s = Make<CubStartShell_CL>(33101, At(0, 0, 3000));
  ASSERT_NE(s, nullptr);
  s->Velocity[0] = s->Velocity[1] = s->Velocity[2] = 0;
  s->Update();  // placed on the screen
  // The glow is the fourth sprite; its size over the sprite unit.
  auto glow_size = [&](std::uint32_t age) {
    // Setting the age directly skips the updates between, so the shell stays at the same place and
    // sizes from different ages can be compared.
    s->Age = age;
    kit::test::ClearCallLog();
    s->Draw();
    std::vector<double> mags;
    for (const auto& e : kit::test::CallLog()) {
      int x = 0, y = 0;
      double mag = 0;
      // The first three arguments are the position and the size; further ones are ignored.
      if (e.name == "DrawRotaGraph" && std::sscanf(e.args.c_str(), "%d %d %lf", &x, &y, &mag) == 3)
        mags.push_back(mag);
    }
    return mags;
  };
  for (std::uint32_t age = 1; age <= 14; ++age) {
    const std::vector<double> m = glow_size(age);
    ASSERT_GE(m.size(), 3u) << age;
    // Before 15 the glow may be left out or drawn at size zero; both count as closed.
    if (m.size() == 4) {
      EXPECT_EQ(m[3], 0.0) << age;
    }
  }
  const std::vector<double> at15 = glow_size(15);
  const std::vector<double> at200 = glow_size(200);
  ASSERT_EQ(at15.size(), 4u);
  ASSERT_EQ(at200.size(), 4u);
  // The third sprite is drawn at 15: 100 and more is at least 100 / 15 times it.
  EXPECT_NEAR(at15[3] / at15[2], 100.0 / 15.0, 1e-6);
  // At age 200 the glow may lie anywhere from 100 to 120, which is 6.67 to 8 times the third
  // sprite. Dividing by that sprite cancels the scale both share.
  EXPECT_GE(at200[3] / at200[2], 100.0 / 15.0 - 1e-6);
  EXPECT_LE(at200[3] / at200[2], 120.0 / 15.0 + 1e-6);
}

// Over its last 30 frames the glow shrinks smoothly: (450 - age) x 100 / 30,
// not in whole steps: 96.67 at age 421, 50 at 435, 3.33 at 449. Measured
// against the third sprite, drawn at 15.
TEST_F(FlaresAndShellsTest, SignalShellsGlowDiesSmoothlyOverItsLastThirtyFrames) {
  auto* s = Make<CubStartShell_CL>(33101, At(0, 0, 3000));
  ASSERT_NE(s, nullptr);
  s->Velocity[0] = s->Velocity[1] = s->Velocity[2] = 0;
  s->Update();  // placed on the screen
  struct Case {
    std::uint32_t age;
    double glow;
  } const cases[] = {{421, 96.6667}, {435, 50.0}, {449, 3.3333}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    s->Age = c.age;
    kit::test::ClearCallLog();
    s->Draw();
    std::vector<double> mags;
    for (const auto& e : kit::test::CallLog()) {
      int x = 0, y = 0;
      double mag = 0;
      if (e.name == "DrawRotaGraph" && std::sscanf(e.args.c_str(), "%d %d %lf", &x, &y, &mag) == 3)
        mags.push_back(mag);
    }
    ASSERT_EQ(mags.size(), 4u);
    // The tolerance is tight enough to tell smooth from whole steps: at 421 the ratio is 6.444,
    // while a glow cut to 96 would give 6.4.
    EXPECT_NEAR(mags[3] / mags[2], c.glow / 15.0, 1e-3);
  }
}

// ---- the smoke grenade ----

TEST_F(FlaresAndShellsTest, GrenadeBurstsIntoOneCloudFarAndFourNear) {
  AddGround(0);
  // The border is exact: 30000 is already far and 29999 still near. A depth of zero or less bursts
  // like a far one.
  struct Case {
    std::int32_t depth;
    int clouds;
  } cases[] = {{40000, 1}, {30000, 1}, {29999, 4}, {1, 4}, {0, 1}, {-5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    // Starts 10 below the ground level, so the first update lands it and sets off the burst.
    auto* g = Make<CubSmokeDispenser_CL>(32006, At(0, 10, 0));
    ASSERT_NE(g, nullptr);
    // Keep the id out of step with the age, so that only the burst makes clouds.
    g->ObjectId = 7;
    g->Age = 3;
    g->Pose.depth = c.depth;
    made.clear();
    g->Update();
    EXPECT_TRUE(g->IsRemoved());
    EXPECT_EQ(Count(32007), c.clouds);
  }
}

TEST_F(FlaresAndShellsTest, GrenadeArcsDownFasterAndLeavesCloudsOnItsId) {
  auto* g = Make<CubSmokeDispenser_CL>(32006, At(0, -50000, 0));
  ASSERT_NE(g, nullptr);
  g->ObjectId = 33;  // 33 mod 15 = 3
  g->Pose.depth = 10000;
  std::vector<std::int32_t> falls;
  std::vector<int> clouds;
  for (int i = 0; i < 22; ++i) {
    made.clear();
    g->Pose.depth = 10000;  // near the camera, whatever the projection says
    g->Update();
    falls.push_back(g->Fall);
    clouds.push_back(Count(32007));
  }
  // The fall grows by 10 an update and stops at 200, which the twentieth update reaches.
  EXPECT_EQ(falls[0], 10);
  EXPECT_EQ(falls[19], 200);
  EXPECT_EQ(falls[21], 200);
  // The grenade starts at age 0, so i is also the age its update finds; 22 updates take in two
  // clouds, at 3 and 18.
  for (int i = 0; i < 22; ++i) EXPECT_EQ(clouds[i], i % 15 == 3 ? 1 : 0) << i;
  // 45 mod 15 is 0 and the id gives 3, so no cloud is due on the id either and the count shows the
  // burst alone.
  g->Age = 45;
  made.clear();
  g->Update();
  EXPECT_TRUE(g->IsRemoved());
  EXPECT_EQ(Count(32007), 0) << "timed out in the air: no burst";
}

// ---- the scenery battery and the sand ----

TEST_F(FlaresAndShellsTest, BatteryFollowsTheCameraAndFiresOnEveryMessage) {
  auto* b = Make<CubDummyBattery_CL>(33100, At(-30000, -2000, 5000), CubAngles{0, 4500, 0});
  ASSERT_NE(b, nullptr);
  // The battery keeps the distance from the camera it was created with: -30000 + 1000 = -29000 in
  // x.
  root().Camera.SetPose(At(1000, -500, 2000), CubAngles{});
  b->Update();
  EXPECT_EQ(b->Pose.x, -29000);
  EXPECT_EQ(b->Pose.y, -2500);
  EXPECT_EQ(b->Pose.z, 7000);
  EXPECT_EQ(b->Age, 1u) << "the age counts once";
  // A fixed seed makes the number of 33004 objects repeat from run to run. Their count is bounded
  // by the messages, while 33003 comes once for each message.
  SRand(3);
  made.clear();
  for (int i = 0; i < 81; ++i) b->OnMessage(1);
  EXPECT_EQ(Count(33003), 81);
  EXPECT_LE(Count(33004), 81);
}

TEST_F(FlaresAndShellsTest, DummyShellFliesStraightForSeventyFiveFrames) {
  auto* d = Make<CubObjBillbord_CL>(33003, At(0, 0, 0));
  ASSERT_NE(d, nullptr);
  d->Update();
  EXPECT_EQ(d->Pose.z, 1800);
  int updates = 1;
  while (!d->IsRemoved() && updates < 200) {
    d->Update();
    ++updates;
  }
  // Counted as for the flare: the updates that find ages 0 to 75 number 76, the first of them made
  // before the loop.
  EXPECT_EQ(updates, 76);
}

TEST_F(FlaresAndShellsTest, SandSourceBlowsSixPuffsNearTheCamera) {
  AddGround(0);
  auto* s = Make<CubSandSmokeSource_CL>(31022, At(0, 0, 0));
  ASSERT_NE(s, nullptr);
  EXPECT_GE(s->Timer, 0);
  EXPECT_LE(s->Timer, 15);
  int bursts = 0;
  for (int i = 0; i < 100; ++i) {
    // Cleared every pass so that six means six puffs in one update, not a running total.
    made.clear();
    s->Update();
    if (Count(31021) == 0) continue;
    EXPECT_EQ(Count(31021), 6);
    EXPECT_GE(s->Timer, 30);
    EXPECT_LE(s->Timer, 45);
    // The ground is at 0, so the source sits 300 under it when it blows.
    EXPECT_EQ(s->Pose.y, 300);
    ++bursts;
  }
  // The first wait is at most 15 and later ones at most 45, so a second burst falls well inside
  // 100 updates whatever the random waits are.
  EXPECT_GE(bursts, 2);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
