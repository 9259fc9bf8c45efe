// The sprite effects as the call log sees them drawn: blend, image and size
// frame by frame, and when each one goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/Textures/cub_texture_recipes.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_common_panel.h"
#include "Object/Concreate/effects/cub_fire02.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/effects/cub_sand_smoke.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Groups of drawable screens, so that every image has a handle of its own.
constexpr CubTextureStep kFour[] = {CubScreensStep(4, 8, 8)};
constexpr CubTextureStep kFive[] = {CubScreensStep(5, 50, 10)};
constexpr CubTextureStep kSix[] = {CubScreensStep(6, 8, 8)};
constexpr CubTextureStep kSixteen[] = {CubScreensStep(16, 8, 8)};
constexpr CubTextureStep kEighteen[] = {CubScreensStep(18, 8, 8)};
constexpr CubTextureStep kThirtyFour[] = {CubScreensStep(34, 8, 8)};
// The third field sets how many images a group has, and with them the numbers DrawOnce can report:
// 32000 has sixteen, so its sprites show as 0 to 15. The expected image lists below depend on
// these sizes.
constexpr CubTextureRecipe kGroups[] = {
    {31006, 31006, kSix},     {31013, 31013, kFour},      {31015, 31015, kFour},
    {32000, 32000, kSixteen}, {32009, 32009, kFive},      {32012, 32012, kEighteen},
    {33001, 33001, kThirtyFour}, {38000, 38000, kEighteen},
    {32002, 32002, kFour},    {32003, 32003, kThirtyFour}, {32007, 32007, kFour},
    {32016, 32016, kFour},    {31021, 31021, kFour},
};

// One sprite as the log shows it drawn.
struct Drawn {
  // The plain blend, which counts as set until the log shows another.
  int blend = 0, param = 255;
  int image = -1;  // index in the object's group, -1: a handle of no image
  // Camera zoom and distance are divided out, so one effect gives the same number at depth 3000
  // and at 30000.
  double scale = 0;
  int x = 0, y = 0;
};

class EffectSpritesTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // The camera sits at the origin, unturned, so Make's default place at z 3000 lies in front of
    // it.
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  }

  CubObjBase_CL* Make(std::int32_t type, CubPose at = At(0, 0, 3000)) {
    return factory().CreateObject(type, at, CubAngles{}, 0);
  }

  // The draws of one Draw call, images found in the group's table.
  std::vector<Drawn> DrawOnce(CubObjBase_CL* o, std::int32_t group) {
    // With no table for the group every sprite keeps image -1.
    const int* table = factory().GetTextures(group);
    kit::test::ClearCallLog();
    o->Draw();
    std::vector<Drawn> out;
    int blend = 0, param = 255;
    // The log is replayed in order: a blend call holds for all sprites after it until the next
    // one, as it does on the screen.
    for (const auto& e : kit::test::CallLog()) {
      if (e.name == "SetDrawBlendMode") std::sscanf(e.args.c_str(), "%d %d", &blend, &param);
      if (e.name != "DrawRotaGraph") continue;
      Drawn d;
      double mag = 0, angle = 0;
      int handle = 0;
      std::sscanf(e.args.c_str(), "%d %d %lf %lf %d", &d.x, &d.y, &mag, &angle, &handle);
      d.blend = blend;
      d.param = param;
      // 34 is the size of the largest groups above. A larger group needs a higher limit here, or
      // its later images would be reported as -1.
      for (int i = 0; table && i < 34; ++i)
        if (table[i] == handle) {
          d.image = i;
          break;
        }
      // The unit is the magnification a sprite of scale 1 would have at the object's depth; depths
      // under 100 count as 100.
      const double unit = root().Camera.GetZoom() *
                          CubCommonCalc_CL::ScreenScale(1.0, std::max(o->Pose.depth, 100));
      d.scale = mag / unit;
      out.push_back(d);
    }
    return out;
  }

  // Updates and draws until the object goes: the first sprite of every frame.
  std::vector<Drawn> Play(CubObjBase_CL* o, std::int32_t group, int most = 200) {
    // Update comes before the draw, so frames[0] shows age 1 and frames[n - 1] age n. The update
    // that removes the object adds no frame, so the size is the number of frames it was there to
    // be drawn.
    std::vector<Drawn> frames;
    for (int f = 0; f < most; ++f) {
      o->Update();
      if (o->IsRemoved()) break;
      const std::vector<Drawn> d = DrawOnce(o, group);
      // A frame without a sprite still takes its place, as a default Drawn, so that index and age
      // stay in step.
      frames.push_back(d.empty() ? Drawn{} : d[0]);
    }
    return frames;
  }

  int Count(std::int32_t type) {
    int n = 0;
    for (auto* node = root().ObjectManager.MainList.first; node; node = node->next)
      if (node->object->GetTypeId() == type) ++n;
    return n;
  }

  // As a member it is built before SetUp runs and destroyed after TearDown, so the groups are in
  // place for the whole of each test.
  CubScopedTextureRecipes recipes_{kGroups};
};

// Blend parameters are cut to whole numbers. Dust falls from 90 to 10 over 15 frames, 5.33 a
// frame: 84.67 shows as 84, 79.33 as 79. Its image is age * 6 / 15 rounded down, so age 5 gives 2,
// and the 6 of age 15 is held at 5. Under FLIR the hit flash has twice the parameter and ten times
// the scale.
TEST_F(EffectSpritesTest, DrawSequences) {
  struct Case {
    const char* name;
    std::int32_t type, group;
    bool flir;
    int blend;
    std::vector<int> params;
    std::vector<double> scales;  // empty: not checked
    std::vector<int> images;     // empty: not checked
  } cases[] = {
      {"hit flash", 31015, 31015, false, 2, {80, 60, 40, 20}, {25, 21.667, 18.333, 15}, {0, 0, 0, 0}},
      {"hit flash, FLIR", 31015, 31015, true, 2, {160, 120, 80, 40}, {250, 216.67, 183.33, 150}, {}},
      {"explosion flash", 32000, 32000, false, 2, {223, 196, 170, 143, 116, 90, 63, 36},
       {12, 14, 16, 18, 20, 22, 24, 26}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"dust", 31006, 31006, false, 1, {84, 79, 74, 68, 63, 58, 52, 47, 42, 36, 31, 26, 20, 15, 10},
       {}, {0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every case, off as well as on, so that the FLIR row does not carry over into the
    // next one.
    root().ObjectManager.SetFlir(c.flir ? 1 : 0);
    const std::vector<Drawn> frames = Play(Make(c.type), c.group);
    // Must stop the test on a mismatch, as the loop below indexes the expected lists by frame.
    ASSERT_EQ(frames.size(), c.params.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(frames[i].blend, c.blend);
      EXPECT_EQ(frames[i].param, c.params[i]);
      if (!c.scales.empty()) {
        EXPECT_NEAR(frames[i].scale, c.scales[i], 0.01 * c.scales[i]);
      }
      if (!c.images.empty()) {
        EXPECT_EQ(frames[i].image, c.images[i]);
      }
    }
    // Every sprite leaves the plain blend behind it.
    EXPECT_EQ(kit::test::CallLog().back().name, "SetDrawBlendMode");
    EXPECT_EQ(kit::test::CallLog().back().args, "0 255");
  }
}

// The samples sit at the corners of each curve. The smoke column rises from 100 to 150 by age 30,
// holds to 120 and falls to 50 at 180, 1.67 a frame, so age 121 gives 148. Its scale grows from 10
// to 30 over the 180 frames: 10 + 20 / 180 = 10.11 at age 1.
TEST_F(EffectSpritesTest, LongerCurvesAtChosenAges) {
  struct Sample {
    int age, param;
    double scale;  // 0: not checked
  };
  struct Case {
    const char* name;
    std::int32_t type;
    int drawn;  // frames drawn before it goes
    std::vector<Sample> samples;
    // Changes the object between its creation and its first Update; null leaves the defaults.
    void (*tune)(CubObjBase_CL*);
  } cases[] = {
      {"small smoke at its defaults", 32002, 7,
       {{1, 115, 2.714}, {2, 101, 0}, {4, 72, 0}, {7, 30, 7.0}}, nullptr},
      {"fire's smoke column", 32003, 180,
       {{1, 101, 10.11}, {30, 150, 0}, {120, 150, 0}, {121, 148, 0}, {180, 50, 30.0}}, nullptr},
      {"marker smoke", 32016, 120, {{1, 100, 0}, {60, 100, 13.0}, {90, 50, 0}, {120, 0, 0}}, nullptr},
      {"smoke screen", 32007, 600, {{1, 255, 0}, {540, 255, 53.0}, {600, 0, 0}}, nullptr},
      {"sand over 10", 31021, 10, {{1, 38, 0}, {10, 159, 0}},
       [](CubObjBase_CL* o) {
         auto* sand = static_cast<CubSandSmoke_CL*>(o);
         sand->Life = 10;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Far enough out that rising and drifting keep it on the screen.
    CubObjBase_CL* o = Make(c.type, At(0, 0, 30000));
    if (c.tune) c.tune(o);
    // The limit must stay above the longest life here, 600 frames; Play's default of 200 would cut
    // the smoke screen short.
    const std::vector<Drawn> frames = Play(o, c.type, 1000);
    ASSERT_EQ(static_cast<int>(frames.size()), c.drawn);
    for (const Sample& s : c.samples) {
      SCOPED_TRACE(s.age);
      EXPECT_EQ(frames[static_cast<size_t>(s.age - 1)].param, s.param);
      if (s.scale != 0) {
        EXPECT_NEAR(frames[static_cast<size_t>(s.age - 1)].scale, s.scale, 0.01);
      }
    }
  }
}

// y grows downwards, so the spark is set 600 below the point it was asked for. The shift happens
// at creation, before any Update.
TEST_F(EffectSpritesTest, ASparkStandsOnItsPoint) {
  CubObjBase_CL* spark = Make(31003, At(0, -1000, 3000));
  EXPECT_EQ(spark->Pose.y, -400);
}

TEST_F(EffectSpritesTest, ADirtClodFallsUntilItIsBelowTheGroundOrFarBelowItsStart) {
  // No ground here: the clod ends once it is 20000 below where it was thrown.
  CubObjBase_CL* clod = Make(32010, At(0, -500, 3000));
  int updates = 0;
  while (!clod->IsRemoved() && updates < 1000) {
    clod->Update();
    ++updates;
  }
  // Tells a clod that ended by itself from one the loop gave up on.
  EXPECT_LT(updates, 1000);
  // It goes on the first update that finds it past the limit of 19500, so it may overshoot by part
  // of a fall, here at most 800.
  EXPECT_GT(clod->Pose.y, -500 + 20000);
  EXPECT_LE(clod->Pose.y, -500 + 20000 + 400 + 400);
}

// The rows follow (age - 1) * images / (life - 1), rounded down and held at the last image. For 40
// over 4 that is 0, 40 / 3 = 13, then 26 and 40, both held at 17.
TEST_F(EffectSpritesTest, ImagesSpreadOverTheLifeAndNeverLeaveTheTable) {
  struct Case {
    const char* name;
    std::int32_t life, images;
    std::vector<int> shown;
  } cases[] = {
      // Five frames each; the last frame's 6 is held at 5.
      {"6 over 30", 30, 6, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2,
                            3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5}},
      {"life 2: start, then end", 2, 18, {0, 17}},
      // Too short a life shows its end; nothing divides by it.
      {"life 1", 1, 18, {17}},
      // More images than the group holds stop at its last.
      {"40 over 4", 4, 40, {0, 13, 17, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* e = dynamic_cast<CubCommonEffect_CL*>(Make(38000));
    ASSERT_NE(e, nullptr);
    e->Life = c.life;
    e->ImageCount = c.images;
    std::vector<int> shown;
    for (const Drawn& d : Play(e, 38000)) shown.push_back(d.image);
    EXPECT_EQ(shown, c.shown);
  }
}

// The turn uses the rate first and lowers it afterwards, hence 300, 280, 260. The scale uses the
// age before the update, so it runs 600, 433.3, 266.7 and does not reach 100 while the panel
// lives.
TEST_F(EffectSpritesTest, APanelTurnsByAFadingRateAndRunsOverAgeByLife) {
  auto* p = dynamic_cast<CubCommonPanel_CL*>(Make(38004));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->DrawDistance, 5600000);
  p->HeadingRate = 300;
  p->HeadingRateStep = 20;
  std::vector<std::int32_t> turns;
  std::int32_t last = p->GetAngles().heading;
  for (int f = 0; f < 3; ++f) {
    p->Update();
    turns.push_back(p->GetAngles().heading - last);
    last = p->GetAngles().heading;
    // age / life after the update: 1/3, 2/3, 1; the scale from the age before it.
    EXPECT_DOUBLE_EQ(p->Progress(), (f + 1) / 3.0);
    EXPECT_DOUBLE_EQ(p->Scale, 600.0 + f / 3.0 * (100.0 - 600.0));
  }
  EXPECT_EQ(turns, (std::vector<std::int32_t>{300, 280, 260}));
  p->Update();
  EXPECT_TRUE(p->IsRemoved());
  // A life of 0 shows its end rather than divide by it.
  p->Life = 0;
  EXPECT_EQ(p->Progress(), 1.0);
}

TEST_F(EffectSpritesTest, ABigBlastTurnsByTheTableThenPicksItsRowByTheKit) {
  // The seeds that make the kit draw 29, 30, 69, 70 and 90 first.
  struct Case {
    int draw;
    // The group's eighteen images form three rows of six. Draws below 30 take the row at 6, 30 to
    // 69 the row at 0, and 70 upwards the row at 12.
    int firstImage;
  } cases[] = {{29, 6}, {30, 0}, {69, 0}, {70, 12}, {90, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    int seed = 0;
    for (;; ++seed) {
      SRand(seed);
      if (GetRand(90) == c.draw) break;
    }
    // The search has used up the draw it was looking for, so the seed is set again for the blast
    // to get it.
    SRand(seed);
    // A copy, taken before the blast is made: drawing from it tells the turn in advance and leaves
    // the game's own table where the blast will read it.
    CubCommonCalc_CL calc = root().CommonCalc;
    const std::int32_t turn = calc.Random(36000);
    CubObjBase_CL* blast = factory().CreateObject(32012, At(0, 0, 3000), CubAngles{0, 0, 500}, 0);
    EXPECT_EQ(blast->GetAngles().roll, CubCommonCalc_CL::NormalizeAngle(500 + turn));
    std::vector<int> shown;
    for (const Drawn& d : Play(blast, 32012)) shown.push_back(d.image);
    const int k = c.firstImage;
    EXPECT_EQ(shown, (std::vector<int>{k, k + 1, k + 2, k + 3, k + 4, k + 5}));
  }
}

// The fire made at count 100 lasts 2700 counts and goes at the first update beyond them, 2801. Its
// age comes from the counter, not from the number of updates, so one late update is enough to end
// it.
TEST_F(EffectSpritesTest, ALastingFireEndsOnTheFrameCounterAndFeedsItsColumn) {
  root().FrameCounter = 100;
  CubObjBase_CL* fire = Make(33001);
  EXPECT_EQ(fire->GetAngles().roll, 0);
  int updates = 0;
  while (!fire->IsRemoved() && updates < 5000) {
    ++root().FrameCounter;
    fire->Update();
    ++updates;
    // Columns come at updates 1, 21 and 41. Only the fire is updated here, so none of them has
    // aged away.
    if (updates == 41) {
      // A column at the first update and every 20th after it.
      EXPECT_EQ(Count(32003), 3);
    }
  }
  EXPECT_EQ(root().FrameCounter, 2801);
  // Unseen for a long time, it still ends at its hour.
  CubObjBase_CL* late = Make(33001);
  root().FrameCounter += 2701;
  late->Update();
  EXPECT_TRUE(late->IsRemoved());
}

// Three updates but two pictures: were the frame tied to updates, the second picture would be
// image 2 instead of 1.
TEST_F(EffectSpritesTest, GunFlashFramesRunPerPictureShown) {
  auto* flash = dynamic_cast<CubFireBulletMgFlash_CL*>(Make(31013));
  ASSERT_NE(flash, nullptr);
  std::vector<int> shown;
  flash->Update();
  // at(0) throws when nothing was drawn, which fails the test instead of reading an empty list.
  shown.push_back(DrawOnce(flash, 31013).at(0).image);
  // Behind the camera for a frame: nothing drawn, the frame kept.
  flash->Update();
  const CubPose seen = flash->Pose;
  flash->Pose.depth = -100;
  EXPECT_TRUE(DrawOnce(flash, 31013).empty());
  flash->Pose = seen;
  flash->Update();
  shown.push_back(DrawOnce(flash, 31013).at(0).image);
  EXPECT_EQ(shown, (std::vector<int>{0, 1}));
}

TEST_F(EffectSpritesTest, HeatHazeCopiesFiveStripsAndPutsThemBackShifted) {
  auto* haze = dynamic_cast<CubHeatHaze_CL*>(Make(32009));
  ASSERT_NE(haze, nullptr);
  haze->Phase = 0;
  haze->Update();  // Phase 800, age 1: the widest sway, 5 pixels
  const int* images = factory().GetTextures(32009);
  // Read after Update and before Draw, as the strips are placed around this screen point.
  const std::int32_t sx = haze->Pose.screenX, sy = haze->Pose.screenY;
  kit::test::ClearCallLog();
  haze->Draw();
  std::vector<std::string> copies, draws;
  for (const auto& e : kit::test::CallLog()) {
    if (e.name == "GetDrawScreenGraph") copies.push_back(e.args);
    if (e.name == "DrawRotaGraph") draws.push_back(e.args);
  }
  ASSERT_EQ(copies.size(), 5u);
  ASSERT_EQ(draws.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    char want[96];
    // Each strip is 50 wide and 10 high, the size of the screens in kFive. Strip 0 runs from sy -
    // 25 to sy - 15, so its centre, where it is drawn back, is sy - 20.
    std::snprintf(want, sizeof want, "%d %d %d %d %d", sx - 25, sy - 25 + 10 * i, sx + 25,
                  sy - 15 + 10 * i, images[i]);
    EXPECT_EQ(copies[static_cast<size_t>(i)], want);
    // trans starts at 1 so that a line that fails to parse cannot pass for the expected 0.
    int x = 0, y = 0, handle = 0, trans = 1;
    double mag = 0, angle = 0;
    std::sscanf(draws[static_cast<size_t>(i)].c_str(), "%d %d %lf %lf %d %d", &x, &y, &mag,
                &angle, &handle, &trans);
    // Each strip is 10 degrees ahead of the one above it: 8, 18, 28, 38 and 48 degrees. Five times
    // the sine, cut to whole pixels, shifts them by 0, 1, 2, 3 and 3.
    const double degrees = (800.0 + 1000.0 * i) / 100.0;
    EXPECT_EQ(x - sx, static_cast<int>(5.0 * std::sin(degrees * 3.14159265 / 180.0)));
    EXPECT_EQ(y, sy - 20 + 10 * i);
    EXPECT_EQ(handle, images[i]);
    // The strips go back without transparency, covering what they were copied from.
    EXPECT_EQ(trans, 0);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
