// The ground-laid effects, shadows, weather, clouds, screen overlays, trail
// lines, muzzle flashes, debris, burning fragments and the search light, one
// object at a time, checked through the kit's call log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/cub_cloud.h"
#include "Object/Concreate/effects/cub_fire01.h"
#include "Object/Concreate/effects/cub_obj_debri.h"
#include "Object/Concreate/effects/cub_rain.h"
#include "Object/Concreate/effects/cub_search_light.h"
#include "Object/Concreate/effects/cub_shadow.h"
#include "Object/Concreate/effects/cub_trace_line.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A ground whose height is a plane: base + x * dx + z * dz (y grows downwards).
class PlaneGround : public CubGround_CL {
 public:
  // The y argument is ignored. The slope part is cut to a whole number before base is added: with
  // base 500 and dx 0.1, x = 2000 gives 700.
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const override {
    return base + static_cast<std::int32_t>(x * dx + z * dz);
  }
  std::int32_t base = 0;
  double dx = 0, dz = 0;
};

// The blend mode and parameter in force at each call of `draw`.
std::vector<std::string> BlendsAt(const std::string& draw) {
  std::vector<std::string> out;
  // A drawing logged before any blend call is reported as "0 255". The log reaches back only to
  // the last ClearCallLog, so a blend set before that is not seen here.
  std::string blend = "0 255";
  for (const auto& e : kit::test::CallLog()) {
    if (e.name == "SetDrawBlendMode") blend = e.args;
    if (e.name == draw) out.push_back(blend);
  }
  return out;
}

class WorldEffectsTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // Looking along +z from the origin.
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  }
  // By default the object stands 3000 straight ahead of the camera that SetUp places at the
  // origin.
  CubObjBase_CL* Create(std::int32_t type, CubPose pose = At(0, 0, 3000), CubAngles angles = {}) {
    return factory().CreateObject(type, pose, angles, 0);
  }
  // The ground is handed to the ObjectManager and no test deletes it. The returned pointer serves
  // to ask for the heights a test expects.
  PlaneGround* AddGround(std::int32_t base, double dx = 0, double dz = 0) {
    auto* ground = new PlaneGround;
    ground->base = base;
    ground->dx = dx;
    ground->dz = dz;
    root().ObjectManager.Register(ground, CubRegisterKind::Ground);
    return ground;
  }
  // Updates and draws the object as the passes do until it removes itself;
  // the blend in force at each drawing of `draw`, one entry per drawn frame
  // (the first drawing of the frame).
  std::vector<std::string> Lifetime(CubObjBase_CL* o, const std::string& draw,
                                    int most_frames = 100) {
    // Removal is tested between Update and Draw, so the update that ends the object adds no entry.
    // The log is cleared for each frame to keep frames apart. A frame without the wanted drawing
    // is entered as "nothing", so the size still counts frames. An object that outlives
    // most_frames simply returns that many entries.
    std::vector<std::string> frames;
    for (int i = 0; i < most_frames; ++i) {
      o->Update();
      if (o->IsRemoved()) break;
      kit::test::ClearCallLog();
      o->Draw();
      const std::vector<std::string> blends = BlendsAt(draw);
      frames.push_back(blends.empty() ? "nothing" : blends[0]);
    }
    return frames;
  }
};

// Builds strings in the form of the logged SetDrawBlendMode arguments: Alphas(1, {143, 136}) gives
// "1 143" and "1 136".
std::vector<std::string> Alphas(int mode, std::initializer_list<int> values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(std::to_string(mode) + " " + std::to_string(v));
  return out;
}

// ---- one table of draw sequences ----

TEST_F(WorldEffectsTest, EffectsDrawTheirLivesFrameByFrame) {
  // make is a function so that each object is created when its row is run, not while the table is
  // built. The even fades can be recomputed: the smoke splash follows 150 - 100 * k / 15 for k = 1
  // to 15, followed by a 0, and the shock wave 200 - 150 * k / 8 for k = 1 to 8, both cut to whole
  // numbers.
  struct Case {
    const char* what;
    std::function<CubObjBase_CL*()> make;
    const char* draw;
    std::vector<std::string> frames;  // with `count`: the first and the last only
    std::size_t count = 0;
  } cases[] = {
      {"smoke splash: 143 down to 50, then gone on its last frame",
       [&] { return Create(31005, At(0, 500, 3000)); }, "DrawModiGraph",
       Alphas(1, {143, 136, 130, 123, 116, 110, 103, 96, 90, 83, 76, 70, 63, 56, 50, 0})},
      {"shock wave: 181 down to 50", [&] { return Create(31007, At(0, 500, 6000)); },
       "DrawModiGraph",
       Alphas(1, {181, 162, 143, 125, 106, 87, 68, 50})},
      {"trace line of 4 frames",
       [&] {
         // The expected alphas fit 20 + 130 * n / 4, where n is the number of frames still to
         // come: 3, 2, 1 and 0 give 117, 85, 52 and 20. A line of a single frame has n = 0 at
         // once, hence the lone 20 in the next row.
         auto* line = static_cast<CubTraceLine_CL*>(Create(31008, At(0, 0, 3000)));
         line->SetEnds(At(0, 0, 4000));
         line->SetLife(4);
         return line;
       },
       "DrawModiGraph", Alphas(1, {117, 85, 52, 20})},
      {"trace line of 1 frame",
       [&] {
         auto* line = static_cast<CubTraceLine_CL*>(Create(31008, At(0, 0, 3000)));
         line->SetEnds(At(0, 0, 4000));
         line->SetLife(1);
         return line;
       },
       "DrawModiGraph", Alphas(1, {20})},
      {"muzzle flash: twice, additive", [&] { return Create(31009); }, "DrawModiGraph",
       Alphas(2, {100, 100})},
      // The middle follows a cosine.
      {"brake dirt: 16 frames from 149 to 39", [&] { return Create(32015); }, "DrawModiGraph",
       Alphas(1, {149, 39}), 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CubObjBase_CL* o = c.make();
    std::vector<std::string> frames = Lifetime(o, c.draw);
    // With a count, the number of frames must match before front and back are read; the assertion
    // also keeps those reads off an empty vector.
    if (c.count != 0) {
      ASSERT_EQ(frames.size(), c.count);
      EXPECT_EQ(frames.front(), c.frames.front());
      EXPECT_EQ(frames.back(), c.frames.back());
      continue;
    }
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(WorldEffectsTest, UnderFlirTheTrailDarkensInGreen) {
  // No life is set here, so the 16 frames are the line's own default. The last alpha is the floor
  // of the fade, 10, and the mode is 3 where the normal view uses 1.
  root().ObjectManager.SetFlir(1);
  auto* line = static_cast<CubTraceLine_CL*>(Create(31008, At(0, 0, 3000)));
  line->SetEnds(At(0, 0, 4000));
  const std::vector<std::string> frames = Lifetime(line, "DrawModiGraph");
  ASSERT_EQ(frames.size(), 16u);
  EXPECT_EQ(frames.front(), "3 94");  // 100 - 90 / 16
  EXPECT_EQ(frames.back(), "3 10");
}

TEST_F(WorldEffectsTest, ATrailSegmentReachesFromItsPointToTheTarget) {
  struct Case {
    // The third target has the same z as the start, which gives a ribbon running purely sideways
    // and only 100 long.
    CubPose target;
  } cases[] = {{At(3000, -1000, 9000)}, {At(-500, 200, 1000)}, {At(0, 0, 3000)}};
  for (const Case& c : cases) {
    auto* line = static_cast<CubTraceLine_CL*>(Create(31008, At(100, 0, 3000)));
    const std::int32_t length = line->SetEnds(c.target);
    EXPECT_EQ(length, line->Length);
    line->Update();
    // Point 4 lies on the far end of the upright ribbon's axis, 110 off it.
    const CubModelPoint& far = line->ModelPoints[4];
    const CubModelPoint& near = line->ModelPoints[0];
    // ModelPoints are relative to the pose, so the pose is added before comparing with the target.
    // Averaging points 4 and 6 cancels the ribbon's half width and leaves the middle of the far
    // end; points 0 and 2 do the same for the near end, which must lie on the pose itself. The
    // tolerances leave room for rounding.
    const CubPose at = line->GetPose();
    EXPECT_NEAR(at.x + (far.x + line->ModelPoints[6].x) / 2, c.target.x, 3);
    EXPECT_NEAR(at.y + (far.y + line->ModelPoints[6].y) / 2, c.target.y, 3);
    EXPECT_NEAR(at.z + (far.z + line->ModelPoints[6].z) / 2, c.target.z, 3);
    EXPECT_NEAR((near.x + line->ModelPoints[2].x) / 2, 0, 1);
  }
}

// ---- shadows and marks ----

TEST_F(WorldEffectsTest, AShadowFadesWithItsOwnersHeightAndFollowsIt) {
  // y grows downwards and the ground is at 1000, so 1000 - 2500 is an owner 2500 above it. The
  // fade reaches nothing at 5000: 255 * (5000 - 2500) / 5000 is 127. An owner below the ground, at
  // 1400, gets the full 255 and no more.
  struct Case {
    std::int32_t ownerY;
    const char* blend;  // null: nothing drawn
  } cases[] = {
      {1000 - 2500, "1 127"}, {1000, "1 255"}, {1400, "1 255"}, {1000 - 5000, nullptr},
      {1000 - 9000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownerY);
    // Each row starts from an emptied manager, so that there is one ground and one owner numbered
    // 77 to find.
    root().ObjectManager.Reset(&root());
    AddGround(1000);
    CubObjBase_CL* owner = Create(31000, At(300, c.ownerY, 4000));  // any object of the main list
    owner->ObjectId = 77;
    auto* shadow = static_cast<CubShadow_CL*>(Create(30019, At(0, 0, 3000)));
    // The shadow finds its owner by number, so this must equal the ObjectId given above before the
    // first Update.
    shadow->OwnerId = 77;
    shadow->Update();
    EXPECT_EQ(shadow->GetPose().x, 300);
    // The shadow takes x and z from its owner but its height from the ground, lying one unit above
    // 1000.
    EXPECT_EQ(shadow->GetPose().y, 999);
    EXPECT_EQ(shadow->GetPose().z, 4000);
    kit::test::ClearCallLog();
    shadow->Draw();
    const std::vector<std::string> blends = BlendsAt("DrawModiGraph");
    if (c.blend) {
      ASSERT_EQ(blends.size(), 4u);  // four quarters
      EXPECT_EQ(blends[0], c.blend);
    } else {
      EXPECT_TRUE(blends.empty());
    }
  }
}

TEST_F(WorldEffectsTest, AShadowEndsOnceItsOwnerIsFlaggedOrGone) {
  // act breaks the tie between the shadow and its owner in one way per row.
  struct Case {
    const char* what;
    std::function<void(CubObjBase_CL* owner, CubShadow_CL* shadow)> act;
  } cases[] = {
      {"owner flagged", [](CubObjBase_CL* owner, CubShadow_CL*) { owner->Remove(); }},
      {"owner not found", [](CubObjBase_CL*, CubShadow_CL* shadow) { shadow->OwnerId = 78; }},
      // Every unnumbered effect carries -1: that is nobody's id.
      {"owner id -1", [](CubObjBase_CL*, CubShadow_CL* shadow) { shadow->OwnerId = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    CubObjBase_CL* owner = Create(31000, At(0, 0, 4000));
    owner->ObjectId = 77;
    auto* shadow = static_cast<CubShadow_CL*>(Create(30019));
    shadow->OwnerId = 77;
    shadow->Update();
    // The shadow has to survive an update with its owner in place; otherwise the removal below
    // could not be put down to act.
    ASSERT_FALSE(shadow->IsRemoved());
    c.act(owner, shadow);
    shadow->Update();
    EXPECT_TRUE(shadow->IsRemoved());
    // The ending shadow also lets go of its owner's number, falling back to the -1 that stands for
    // nobody.
    EXPECT_EQ(shadow->OwnerId, -1);
  }
}

TEST_F(WorldEffectsTest, ABulletMarkLiesOnTheSlope) {
  struct Case {
    double dx, dz;
  } cases[] = {{0.1, 0}, {0, 0.1}, {-0.2, 0.05}, {0, 0}};
  // One slope along x, one along z, one along both with opposite signs, and flat ground.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz);
    root().ObjectManager.Reset(&root());
    PlaneGround* ground = AddGround(500, c.dx, c.dz);
    CubObjBase_CL* mark = Create(31014, At(2000, -3000, 6000));
    mark->Update();
    const CubPose at = mark->GetPose();
    // The mark was created far above the ground at y = -3000 and must have come down to 5 above
    // it. With dx 0.1 the ground at x = 2000 is 700, so the mark lies at 695.
    EXPECT_EQ(at.y, ground->HeightAt(2000, 0, 6000) - 5);
    // Every corner of the square (600 out at scale 3) sits on the ground.
    for (int i = 0; i < 4; ++i) {
      // Corners are relative to the pose. Each is compared with the ground under that corner, not
      // under the centre, which a mark left level on a slope would fail.
      const CubModelPoint& p = mark->ModelPoints[i];
      EXPECT_NEAR(at.y + p.y, ground->HeightAt(at.x + p.x, 0, at.z + p.z) - 5, 6) << i;
    }
  }
}

TEST_F(WorldEffectsTest, TheTwoHundredAndFirstMarkRemovesTheOldest) {
  std::vector<CubObjBase_CL*> marks;
  // Fills the ring exactly; no mark may go yet. The next creation must push out index 0 and the
  // one after it index 1, so removal follows the order of creation.
  for (int i = 0; i < CubObjectManager_CL::kRingSize; ++i) marks.push_back(Create(31014));
  for (CubObjBase_CL* m : marks) ASSERT_FALSE(m->IsRemoved());
  Create(31014);
  // The mark is read after its removal, so the test relies on removal flagging the object without
  // freeing it at once.
  EXPECT_TRUE(marks[0]->IsRemoved());
  EXPECT_FALSE(marks[1]->IsRemoved());
  Create(31014);
  EXPECT_TRUE(marks[1]->IsRemoved());
  // Marks draw multiplied, at 130.
  kit::test::ClearCallLog();
  marks[5]->Update();
  marks[5]->Draw();
  EXPECT_EQ(BlendsAt("DrawModiGraph"), (std::vector<std::string>{"11 130"}));
}

// ---- screen overlays and clouds ----

TEST_F(WorldEffectsTest, OverlaysThinOutAsTheSceneIsLit) {
  // The roll angle carries the overlay's level. The darkness rows fit the smaller of the roll and
  // 255 - 250 * n / 30 for an illumination n up to 30: at 15 the limit is 130, which cuts 200 but
  // leaves 100 alone, and at 30 and above it is 5. The fog rows scale the level instead: 255 * (30
  // - 15) / 30 is 127.
  struct Case {
    const char* what;
    std::int32_t type, roll, illumination;
    bool flir;
    const char* blend;
  } cases[] = {
      {"darkness", 34100, 200, 0, false, "1 200"},
      {"lit at 15", 34100, 200, 15, false, "1 130"},
      {"lit at 30", 34100, 200, 30, false, "1 5"},
      {"lit at 31", 34100, 200, 31, false, "1 5"},
      {"weaker than the light", 34100, 100, 15, false, "1 100"},
      {"under FLIR", 34100, 200, 0, true, "1 2"},
      {"a roll of 300 is no level", 34100, 300, 0, false, "1 0"},
      {"fog", 34101, 255, 0, false, "1 255"},
      {"fog lit at 30", 34101, 255, 30, false, "1 0"},
      {"fog lit at 15", 34101, 255, 15, false, "1 127"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // FLIR and illumination live in the shared manager, so both are set anew for each row;
    // otherwise the FLIR row would darken the fog rows after it.
    root().ObjectManager.SetFlir(c.flir ? 1 : 0);
    root().ObjectManager.FlashCountdown = static_cast<std::uint8_t>(c.illumination);
    CubObjBase_CL* o = Create(c.type, At(0, 0, 30000), CubAngles{0, 0, c.roll});
    o->Update();
    kit::test::ClearCallLog();
    o->Draw();
    // Comparing the whole list also demands exactly one box per overlay.
    EXPECT_EQ(BlendsAt("DrawBox"), (std::vector<std::string>{c.blend}));
    o->Remove();
  }
}

TEST_F(WorldEffectsTest, AnOverlayKeepsItsDepthInFrontOfTheCamera) {
  // The camera is moved and turned a quarter after the overlay's own position was chosen near the
  // world origin. Only an overlay that places itself relative to the camera still has its depth of
  // 30000.
  root().Camera.SetPose(At(5000, -200, 7000), CubAngles{0, 9000, 0});
  CubObjBase_CL* o = Create(34100, At(0, 0, 30000), CubAngles{0, 0, 200});
  o->Update();
  EXPECT_NEAR(o->GetPose().depth, 30000, 2);
  EXPECT_NEAR(o->GetPose().distance, 30000, 2);
}

TEST_F(WorldEffectsTest, NoiseShowsOnlyInNightVision) {
  CubObjBase_CL* o = Create(34102, At(0, 0, 1000), CubAngles{0, 0, 200});
  o->Update();
  kit::test::ClearCallLog();
  o->Draw();
  // Outside night vision the object is alive and updated but draws no box.
  EXPECT_TRUE(BlendsAt("DrawBox").empty());
  root().ObjectManager.SetFlir(1);
  // Update runs again after the switch, so the second drawing is of a frame that has seen FLIR on.
  o->Update();
  kit::test::ClearCallLog();
  o->Draw();
  EXPECT_EQ(BlendsAt("DrawBox"), (std::vector<std::string>{"1 400"}));  // the kit clamps to 255
  const std::vector<std::string> tiles = BlendsAt("DrawGraph");
  ASSERT_FALSE(tiles.empty());
  EXPECT_EQ(tiles[0], "1 132");
  // Tiles 256 apart from an origin in -256..0 cover the screen: 3 or 4 across, 2 or 3 down.
  EXPECT_GE(tiles.size(), 6u);
  EXPECT_LE(tiles.size(), 12u);
}

TEST_F(WorldEffectsTest, CloudsTakeTheirLookFromTheTypeId) {
  // The number within a group picks the image: 34025 is four past the night cloud 34021 and has
  // image 4, 34052 is eleven past the evening cloud 34041 and has image 11. 34062 is expected to
  // be a plain day cloud with image 0.
  struct Case {
    std::int32_t id, image;
    std::uint8_t night, evening;
  } cases[] = {{34001, 0, 0, 0}, {34025, 4, 1, 0}, {34052, 11, 0, 1}, {34062, 0, 0, 0}};
  for (const Case& c : cases) {
    auto* cloud = dynamic_cast<CubCloud_CL*>(Create(c.id));
    ASSERT_NE(cloud, nullptr) << c.id;
    // Whatever id it was created with, a cloud reports 34000, so code that looks for clouds by
    // type id must ask for that.
    EXPECT_EQ(cloud->GetTypeId(), 34000);
    EXPECT_EQ(cloud->ImageIndex, c.image) << c.id;
    EXPECT_EQ(cloud->NightCloud, c.night) << c.id;
    EXPECT_EQ(cloud->EveningCloud, c.evening) << c.id;
    EXPECT_GE(cloud->Scale, 200.0);
    EXPECT_LE(cloud->Scale, 400.0);
  }
}

TEST_F(WorldEffectsTest, FarNightAndEveningCloudsFadeByDistance) {
  // The fade runs from 1000000 to 1050000. Halfway, at 1025000, a night cloud has half of its 130,
  // 65, and an evening cloud half of its 255, cut to 127. The day cloud is not blended at that
  // distance.
  struct Case {
    std::int32_t id, z;
    const char* blend;
  } cases[] = {
      {34021, 1025000, "1 65"}, {34041, 1025000, "1 127"}, {34021, 900000, "1 130"},
      {34041, 1050000, "1 0"},  {34001, 1025000, "0 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CubObjBase_CL* cloud = Create(c.id, At(0, 0, c.z));
    cloud->Update();
    cloud->Pose.distance = c.z;  // wherever the drift took it
    kit::test::ClearCallLog();
    cloud->Draw();
    // Only the first blend call of the drawing is kept, so one made later in Draw does not hide
    // it. If there is none, "0 255" stands.
    std::string blend = "0 255";
    for (const auto& e : kit::test::CallLog())
      if (e.name == "SetDrawBlendMode") {
        blend = e.args;
        break;
      }
    EXPECT_EQ(blend, c.blend);
    cloud->Remove();
  }
}

TEST_F(WorldEffectsTest, CloudsDriftAndWrapAroundTheField) {
  // One update moves a day cloud by 20 and 60 along x and z, a night cloud by 80 and 240, an
  // evening cloud by 60 and 200. Past 700000 a cloud comes back on the far side with its overshoot
  // kept: 699990 + 20 = 700010, less 1400000, is -699990. The axes wrap separately.
  struct Case {
    std::int32_t id;
    CubPose from, to;
  } cases[] = {
      {34001, At(0, -50000, 0), At(20, -50000, 60)},
      {34021, At(0, -50000, 0), At(80, -50000, 240)},
      {34041, At(0, -50000, 0), At(60, -50000, 200)},
      {34001, At(699990, -50000, 0), At(-699990, -50000, 60)},
      {34001, At(0, -50000, 699950), At(20, -50000, -699990)},
  };
  for (const Case& c : cases) {
    CubObjBase_CL* cloud = Create(c.id, c.from);
    cloud->Update();
    EXPECT_EQ(cloud->GetPose().x, c.to.x) << c.id;
    EXPECT_EQ(cloud->GetPose().z, c.to.z) << c.id;
    EXPECT_EQ(cloud->GetPose().y, c.to.y) << c.id;
  }
}

TEST_F(WorldEffectsTest, NightCloudsBrightenWithTheIllumination) {
  // Unlit clouds stay at 40. Under an illumination of 15 the cloud near the middle is at full
  // brightness, and those at 450000 and 900000 both have 127, so the loss with distance has
  // reached its floor by 450000.
  struct Case {
    std::int32_t illumination, x;
    const char* bright;
  } cases[] = {
      {0, 0, "40 40 40"},      {15, 0, "255 255 255"}, {30, 0, "255 255 255"},
      {15, 450000, "127 127 127"}, {15, 900000, "127 127 127"},
  };
  for (const Case& c : cases) {
    root().ObjectManager.FlashCountdown = static_cast<std::uint8_t>(c.illumination);
    CubObjBase_CL* cloud = Create(34021, At(c.x, -20000, 20000));
    cloud->Update();
    kit::test::ClearCallLog();
    cloud->Draw();
    // Here the last SetDrawBright of the drawing wins, unlike the blend search above, which stops
    // at the first.
    std::string bright;
    for (const auto& e : kit::test::CallLog())
      if (e.name == "SetDrawBright") bright = e.args;
    EXPECT_EQ(bright, c.bright) << c.illumination << " " << c.x;
    cloud->Remove();
  }
}

// ---- weather particles ----

TEST_F(WorldEffectsTest, RainFallsAroundTheEyeAndFlaresWithLightning) {
  // The camera stands far from where the streak is created, so the bounds below hold only if the
  // rain is brought to the eye by its first update.
  root().Camera.SetPose(At(40000, -3000, -20000), CubAngles{});
  auto* rain = static_cast<CubRain_CL*>(Create(33008, At(0, 0, 0)));
  EXPECT_EQ(rain->Scale, 4.0);
  CubPose eye;
  root().Camera.GetEyePosition(&eye);
  for (int pass = 0; pass < 40; ++pass) {
    const CubPose before = rain->GetPose();
    rain->Update();
    const CubPose at = rain->GetPose();
    EXPECT_LE(std::abs(at.x - eye.x), 5000 + 800);
    EXPECT_LE(std::abs(at.z - eye.z), 5000 + 800);
    EXPECT_LE(at.y, eye.y + 1000 + 800);
    // A larger y is an ordinary step of the fall and must be over 700. A smaller one means the
    // streak has started again higher up, and its length is not checked.
    if (at.y > before.y) {
      EXPECT_GT(at.y - before.y, 700);  // nearly straight down
    }
  }
  // Draws the streak's first quad alone, without an Update, so that between the two calls only the
  // lightning counter differs.
  const auto blend_of_streak = [&] {
    kit::test::ClearCallLog();
    rain->DrawQuad(rain->QuadList);
    for (const auto& e : kit::test::CallLog())
      if (e.name == "SetDrawBlendMode") return e.args;
    return std::string();
  };
  EXPECT_EQ(blend_of_streak(), "1 50");
  root().Director.GameGui.LightningFlash = 5;
  EXPECT_EQ(blend_of_streak(), "2 255");
}

TEST_F(WorldEffectsTest, StormParticlesFlareWithTheLightningCounter) {
  // Lightning adds to a base of 200: 1 gives 210 and 5 gives 250, while 6 would give 260 and is
  // held at 255. Without lightning the alpha is 110.
  struct Case {
    std::uint8_t lightning;
    const char* blend;
  } cases[] = {{0, "2 110"}, {1, "2 210"}, {5, "2 250"}, {6, "2 255"}};
  CubObjBase_CL* storm = Create(33007);
  for (const Case& c : cases) {
    root().Director.GameGui.LightningFlash = c.lightning;
    // Draw is called without an Update, so the screen position and depth it may need are filled in
    // by hand. Update could also send the particle elsewhere.
    storm->Pose = At(0, 0, 3000);
    storm->Pose.screenX = 320, storm->Pose.screenY = 240, storm->Pose.depth = 3000,
    storm->Pose.distance = 3000;
    kit::test::ClearCallLog();
    storm->Draw();
    // The plus turns the 8-bit counter into an int, so a failure prints a number and not a
    // character.
    EXPECT_EQ(BlendsAt("DrawRotaGraph"), (std::vector<std::string>{c.blend})) << +c.lightning;
  }
}

TEST_F(WorldEffectsTest, FlakesBlowPastTheCameraAndComeBackUpwind) {
  root().Camera.SetPose(At(10000, -2000, 30000), CubAngles{});
  CubPose camera;
  CubAngles view;
  root().Camera.GetPose(&camera, &view);
  // reach is the radius of the circle on which a flake starts again, spreadY how far above or
  // below the camera it may then be.
  struct Case {
    std::int32_t type, reach, spreadY;
  } cases[] = {{33006, 4000, 1500}, {33005, 20000, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CubObjBase_CL* flake = Create(c.type, camera);
    int restarts = 0;
    for (int pass = 0; pass < 200; ++pass) {
      const CubPose before = flake->GetPose();
      flake->Update();
      const CubPose at = flake->GetPose();
      // The wind carries flakes towards +x, so an x that did not grow can only be a restart.
      if (at.x >= before.x) continue;  // drifting downwind, +x and +z
      ++restarts;
      // Back on the upwind quarter circle round the camera.
      EXPECT_LE(at.x, camera.x);
      EXPECT_LE(at.z, camera.z);
      // The distance is measured on the ground plane; 2 allows for rounding both coordinates to
      // whole numbers.
      EXPECT_NEAR(std::hypot(at.x - camera.x, at.z - camera.z), c.reach, 2);
      EXPECT_LE(std::abs(at.y - camera.y), c.spreadY + 100);
    }
    // Without a restart none of the checks in the loop would have run, and the test would pass on
    // nothing.
    EXPECT_GT(restarts, 0);
  }
}

TEST_F(WorldEffectsTest, StormParticlesStartAgainAwayFromTheCamera) {
  root().Camera.SetPose(At(0, -3000, 0), CubAngles{});
  CubObjBase_CL* storm = Create(33007);
  // About 2800 from the camera on the ground plane and level with it, which must trigger a restart
  // on the next update.
  storm->Pose = At(2000, -3000, 2000);  // too near
  storm->Update();
  CubPose at = storm->GetPose();
  EXPECT_LE(std::abs(at.x), 20000);
  EXPECT_LE(std::abs(at.z), 20000);
  // The new height is 3000 to 13000 above the camera: with the camera at -3000 that is a y from
  // -16000 to -6000.
  EXPECT_LE(at.y, -3000 - 3000);
  EXPECT_GE(at.y, -3000 - 13000);
  // Far enough from the camera this time, so it is the positive y that forces the restart.
  storm->Pose = At(30000, 500, 0);  // below the ground line
  storm->Update();
  EXPECT_LE(storm->GetPose().y, -6000);
}

// ---- fragments, debris and the search light ----

TEST_F(WorldEffectsTest, ABurningFragmentSlowsToAFloorAndCyclesItsFlames) {
  auto* fire = static_cast<CubFire01_CL*>(Create(33000));
  EXPECT_EQ(fire->Scale, 8.0);
  EXPECT_GE(fire->Life, 8);
  EXPECT_LE(fire->Life, 23);
  // The life drawn at creation may be as short as 8, fewer updates than this test makes in all
  // with removal to spare, so it is replaced by a long one.
  fire->Life = 1000;
  fire->Speed = 600;
  std::vector<std::int32_t> speeds;
  for (int i = 0; i < 3; ++i) {
    fire->Update();
    speeds.push_back(fire->Speed);
  }
  EXPECT_EQ(speeds, (std::vector<std::int32_t>{598, 596, 594}));
  // Speed falls by 2 per update but not below 40: from 43 it goes to 41, then to 40 where 39 would
  // be next, and stays there.
  fire->Speed = 43;
  speeds.clear();
  for (int i = 0; i < 3; ++i) {
    fire->Update();
    speeds.push_back(fire->Speed);
  }
  EXPECT_EQ(speeds, (std::vector<std::int32_t>{41, 40, 40}));

  // Every drawing steps each ribbon half two images on, wrapping 64 -> 0, 65 -> 1.
  std::vector<CubModelQuad*> quads;
  for (CubModelQuad* q = fire->QuadList; q; q = q->nextBuilt) quads.push_back(q);
  ASSERT_EQ(quads.size(), 4u);
  // Thirty-two drawings of two images each take the halves from 0 and 1 to 64 and 65. One more
  // must wrap each to its own start, so even and odd images stay with their halves.
  for (int step = 0; step < 32; ++step)
    for (CubModelQuad* q : quads) fire->DrawQuad(q);
  EXPECT_EQ(quads[0]->textureIndex, 64);
  EXPECT_EQ(quads[1]->textureIndex, 65);
  for (CubModelQuad* q : quads) fire->DrawQuad(q);
  EXPECT_EQ(quads[0]->textureIndex, 0);
  EXPECT_EQ(quads[1]->textureIndex, 1);
}

TEST_F(WorldEffectsTest, ABurningFragmentTrailsAPuffEveryFrame) {
  std::vector<std::int32_t> made;
  // The observer is set before the fragment is created, so that the fragment's own record comes
  // first in the list.
  factory().SetCreationObserver([&](const CubCreationRecord& r) { made.push_back(r.typeId); });
  auto* fire = static_cast<CubFire01_CL*>(Create(33000));
  // Read before the first Update.
  const std::int32_t life = fire->Life;
  int updates = 0;
  while (!fire->IsRemoved() && updates < 100) {
    fire->Update();
    ++updates;
  }
  // A life of 8 lasts 9 updates. The puff count below has the same extra one, so the update that
  // ends the fragment still leaves a puff.
  EXPECT_EQ(updates, life + 1);
  EXPECT_EQ(made.front(), 33000);
  EXPECT_EQ(std::count(made.begin(), made.end(), 32002), life + 1);
}

TEST_F(WorldEffectsTest, DebrisFallsNoFasterThanItsLimitAndLandsInSmoke) {
  AddGround(200000);  // far below: a long fall
  std::vector<std::int32_t> made;
  factory().SetCreationObserver([&](const CubCreationRecord& r) { made.push_back(r.typeId); });
  auto* debris = static_cast<CubObjDebri_CL*>(Create(31004, At(0, 0, 3000)));
  std::int32_t last_y = debris->GetPose().y;
  int frames = 0;
  // At the limit of 350 per frame the fall of 200000 takes at least 572 frames, so the cap of 2000
  // only stops a piece that fails to land.
  while (!debris->IsRemoved() && frames < 2000) {
    debris->Update();
    const std::int32_t y = debris->GetPose().y;
    // y grows downwards, so this bounds falling only; a rise gives a negative difference and
    // passes.
    EXPECT_LE(y - last_y, 350);
    last_y = y;
    ++frames;
  }
  ASSERT_TRUE(debris->IsRemoved());
  // The piece stops one unit above the ground at 200000, however far its last step would have
  // carried it.
  EXPECT_EQ(debris->GetPose().y, 199999);
  // The whole list is compared: both landing effects come once, in this order, and nothing is made
  // during the fall.
  EXPECT_EQ(made, (std::vector<std::int32_t>{31004, 31005, 38003}));
}

TEST_F(WorldEffectsTest, DebrisWithoutAGroundEndsAfterABoundedFall) {
  std::vector<std::int32_t> made;
  factory().SetCreationObserver([&](const CubCreationRecord& r) { made.push_back(r.typeId); });
  auto* debris = static_cast<CubObjDebri_CL*>(Create(31004));
  int frames = 0;
  while (!debris->IsRemoved() && frames < 1000) {
    debris->Update();
    ++frames;
  }
  // The piece survives kFallWithoutGround updates and is removed on the next one, so the count
  // does not depend on its speed.
  EXPECT_EQ(frames, static_cast<int>(CubObjDebri_CL::kFallWithoutGround) + 1);
  EXPECT_EQ(made, (std::vector<std::int32_t>{31004}));  // nothing landed
}

TEST_F(WorldEffectsTest, TheSearchLightGlareGrowsAsTheBeamTurnsToTheCamera) {
  // The sizes follow c * c * c / 46656 * 15 with c = 36 - heading / 500, held between 2 and 12.
  // Heading 0 gives c = 36 and a raw 15, cut to 12; 4500 gives c = 27 and 19683 / 46656 * 15 =
  // 6.328125; 18000 gives c = 0 and so the least size, 2.
  struct Case {
    std::int32_t heading;
    double size;
  } cases[] = {
      {18000, 2.0},   // pointing away from the camera: the camera is behind it
      {0, 12.0},      // pointing at the camera
      {9000, 2.0},    // across: c = 18, 5832 / 46656 x 15 = 1.875, at least 2
      {4500, 6.328125},  // c = 27
  };
  for (const Case& c : cases) {
    // The camera at the origin; the light 5000 ahead of it, on +z.
    auto* light = static_cast<CubSearchLight_CL*>(Create(30020, At(0, 0, 5000)));
    light->SetAngles(CubAngles{0, c.heading, 0});
    EXPECT_DOUBLE_EQ(light->GlareSize(), c.size) << c.heading;
    light->Remove();
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
