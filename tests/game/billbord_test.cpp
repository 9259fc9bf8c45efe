/*
 * Checks how a camera-facing sprite is projected, culled, scaled, rolled, faded and drawn as a
 * wire frame. The fixture places the camera at the origin, and most tests then write the sprite's
 * projected pose by hand, draw once and compare the logged drawing calls as text. Because the pose
 * is written directly, depth and distance can be varied independently of each other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Object/cub_obj_billbord.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Adds nothing, so the behaviour seen here is the base class's own.
class Sprite : public CubObjBillbord_CL {};

// Keeps call order and drops other logged calls, so tests can compare whole sequences or look at
// the first entry.
std::vector<std::string> DrawCalls() {
  std::vector<std::string> out;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "DrawRotaGraph" || e.name == "DrawCircle" || e.name == "SetDrawBlendMode")
      out.push_back(e.name + " " + e.args);
  return out;
}

class BillbordTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    graph_ = MakeScreen(16, 20);
    ASSERT_NE(graph_, -1);
    images_[0] = graph_;
    s_.InitBillboard(&root(), At(0, 0, 1000), CubAngles{}, images_);
    s_.Show();
    kit::test::EnableCallLog(true);
  }
  // Stands in for a projection: the sprite sits at the screen centre, and no Update runs
  // afterwards to overwrite these values.
  void PutAt(std::int32_t depth, std::int32_t distance) {
    s_.Pose.screenX = 320, s_.Pose.screenY = 240;
    s_.Pose.depth = depth, s_.Pose.distance = distance;
  }
  // The log is cleared first, so the result holds the calls of this one draw.
  std::vector<std::string> Draw(std::uint8_t anchor = 0, bool fade = true) {
    kit::test::ClearCallLog();
    if (fade)
      s_.DrawSprite(graph_, 0, 1.0, anchor);
    else
      s_.DrawSpriteNoFade(graph_, 0, 1.0, anchor);
    return DrawCalls();
  }
  std::string Rota(int x, int y, const char* scale, const char* angle) {
    return "DrawRotaGraph " + std::to_string(x) + " " + std::to_string(y) + " " + scale + " " +
           angle + " " + std::to_string(graph_) + " 1 0";
  }

  int graph_ = -1;
  // The sprite's ImageTable holds this array's address, not a copy, so the array is declared
  // before s_ and outlives it.
  int images_[1] = {};
  Sprite s_;
};

TEST_F(BillbordTest, InitAndUpdateProjectOnlyTheOrigin) {
  Sprite fresh;
  fresh.InitBillboard(&root(), At(0, 0, 2000), CubAngles{}, images_);
  EXPECT_EQ(fresh.DrawDistance, 50000);
  EXPECT_EQ(fresh.FadeBand, 6000);
  EXPECT_EQ(fresh.RollFlag, 1);
  EXPECT_EQ(fresh.ImageTable, images_);
  EXPECT_FALSE(fresh.IsVisible());
  EXPECT_EQ(fresh.GetPose().screenX, kCubUnprojected);
  // A nonzero value planted here shows that the zero found later was written by Update.
  fresh.DerivedInts[1] = 5;
  fresh.Show();
  fresh.Update();
  EXPECT_TRUE(fresh.IsVisible());
  EXPECT_EQ(fresh.Age, 1u);
  EXPECT_EQ(fresh.ModelPoints, nullptr);
  EXPECT_EQ(fresh.ModelPointCount, 0u);
  EXPECT_EQ(fresh.DerivedInts[1], 0);  // the empty model clears them
  // The sprite lies straight ahead of the camera, so it lands on the screen centre and its depth
  // equals its z of 2000.
  const CubPose p = fresh.GetPose();
  EXPECT_EQ(p.screenX, 320);
  EXPECT_EQ(p.screenY, 240);
  EXPECT_EQ(p.depth, 2000);
}

// The limits are inclusive: 256 pixels beyond a 640 x 480 screen on each side, depth 50 to 50000
// and distance 0 to 50000. Each rejected case breaks just one of them.
TEST_F(BillbordTest, VisibilityWindowIsNarrowerAndLimitsDepth) {
  struct Case {
    std::int32_t sx, sy, depth, distance;
    bool visible;
  } cases[] = {
      {320, 240, 50, 1000, true},      {320, 240, 49, 1000, false},
      {320, 240, 50000, 1000, true},   {320, 240, 50001, 1000, false},
      {-256, -256, 50, 50000, true},   {896, 736, 50, 50000, true},
      {-257, 240, 50, 1000, false},    {897, 240, 50, 1000, false},
      {320, -257, 50, 1000, false},    {320, 737, 50, 1000, false},
      {320, 240, 50, 50001, false},    {320, 240, 50, -1, false},
  };
  s_.AlwaysVisible = 1;  // not consulted by sprites
  for (const Case& c : cases) {
    CubPose p;
    p.screenX = c.sx, p.screenY = c.sy, p.depth = c.depth, p.distance = c.distance;
    // The same values go through both overloads, which must agree.
    CubModelPoint m;
    m.screenX = c.sx, m.screenY = c.sy, m.depth = c.depth, m.distance = c.distance;
    EXPECT_EQ(s_.IsPointVisible(p), c.visible) << c.sx << " " << c.sy << " " << c.depth << " " << c.distance;
    EXPECT_EQ(s_.IsPointVisible(m), c.visible);
  }
}

TEST_F(BillbordTest, NearSpritesAreSizedAsAtDepth100AndTooNearOnesVanish) {
  struct Case {
    // The expected scales fit 585 / (depth + 600): 585 / 700 = 0.835714 for depths 50 to 100, and
    // 585 / 2000 = 0.2925 for 1400.
    std::int32_t depth;
    const char* scale;  // null: not drawn
  } cases[] = {{30, nullptr}, {50, "0.835714"}, {99, "0.835714"}, {100, "0.835714"}, {1400, "0.2925"}};
  for (const Case& c : cases) {
    PutAt(c.depth, 1000);
    const std::vector<std::string> calls = Draw();
    if (!c.scale) {
      EXPECT_TRUE(calls.empty()) << c.depth;
    } else {
      EXPECT_EQ(calls, (std::vector<std::string>{Rota(320, 240, c.scale, "0"),
                                                 "SetDrawBlendMode 0 255"}))
          << c.depth;
    }
    EXPECT_EQ(s_.Pose.depth, c.depth);  // the stored depth is left alone
  }
}

TEST_F(BillbordTest, RollFlagDecidesWhetherTheImageTurnsWithTheCamera) {
  // Angles are in hundredths of a degree, so 9000 is 90 degrees, logged as 1.5708 radians.
  root().Camera.SetPose(At(0, 0, 0), {0, 0, 9000});
  PutAt(1400, 1000);
  s_.RollFlag = 1;
  EXPECT_EQ(Draw()[0], Rota(320, 240, "0.2925", "1.5708"));
  s_.RollFlag = 0;
  EXPECT_EQ(Draw()[0], Rota(320, 240, "0.2925", "0"));
  // The unfaded form always turns.
  EXPECT_EQ(Draw(0, false)[0], Rota(320, 240, "0.2925", "1.5708"));
}

TEST_F(BillbordTest, AnchorOffsetFollowsCameraRollUntruncated) {
  // distance 0: half = trunc(0.975 x 20 / 2) = 9.
  struct Case {
    std::int32_t roll;
    int x, y;
  } cases[] = {{0, 320, 231}, {9000, 311, 240}, {27000, 329, 240}};
  for (const Case& c : cases) {
    root().Camera.SetPose(At(0, 0, 0), {0, 0, c.roll});
    // The offset takes its scale from distance, 585 / 600 = 0.975, while the image takes its own
    // from depth. Using 0.2925 for both would give an offset of 2 instead of 9.
    PutAt(1400, 0);
    const std::vector<std::string> calls = Draw(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].substr(0, calls[0].find(" 0.2925")),
              "DrawRotaGraph " + std::to_string(c.x) + " " + std::to_string(c.y))
        << c.roll;
  }
}

// Alpha is 200 x (50000 - distance) / 6000, truncated: 47000 gives 100, and 44001 gives 199.97, so
// 199. At 44000 exactly the fade has not begun.
TEST_F(BillbordTest, FadesFrom200AtTheBandStartTo0AtTheDrawDistance) {
  struct Case {
    std::int32_t distance;
    int alpha;  // -1: not blended
  } cases[] = {{44000, -1}, {44001, 199}, {47000, 100}, {50000, 0}};
  for (const Case& c : cases) {
    PutAt(1400, c.distance);
    const std::vector<std::string> calls = Draw();
    ASSERT_FALSE(calls.empty());
    // Without a fade the image is the first call; with one, the blend mode has to be set before
    // it.
    if (c.alpha < 0)
      EXPECT_EQ(calls[0].rfind("DrawRotaGraph", 0), 0u) << c.distance;
    else
      EXPECT_EQ(calls[0], "SetDrawBlendMode 1 " + std::to_string(c.alpha)) << c.distance;
    EXPECT_EQ(Draw(0, false)[0].rfind("DrawRotaGraph", 0), 0u) << c.distance;
  }
}

// The circle replaces the image, so no DrawRotaGraph is logged, yet the blend mode is still reset
// afterwards.
TEST_F(BillbordTest, WireFrameDrawsACircleInItsOwnColour) {
  root().Director.WireFrame = 1;
  s_.CircleColour = GetColor(1, 2, 3);
  s_.CircleFill = 1;
  PutAt(100, 1000);
  EXPECT_EQ(Draw(), (std::vector<std::string>{
                        "DrawCircle 320 240 26 " + std::to_string(GetColor(1, 2, 3)) + " 1",
                        "SetDrawBlendMode 0 255"}));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
