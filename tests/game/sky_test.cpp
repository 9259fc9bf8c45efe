/*
 * Checks how the sky layer and the two kinds of background ring follow the camera, build their
 * points and quads, and draw. SkyTest starts with the camera at the origin, and its tests create
 * the objects through the factory by type number. A typical test moves the camera, calls Update to
 * place the object and work out its model points, then checks those or draws and reads the kit's
 * call log. The picture table has to be assigned before Update and the draws that use it, and the
 * log restarted just before the draws being counted.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_system_manager.h"
#include "Control/cub_terrain_creation.h"
#include "Object/cub_back_ground.h"
#include "Object/cub_loop_sky.h"
#include "Object/cub_near_back_ground.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A plain 24-bit BMP of the given size.
std::string Bmp(int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives (15 + 3) & ~3 = 16, while 320
  // gives 960 with no padding.
  const int row = (width * 3 + 3) & ~3;
  const int size = 54 + row * height;
  // The zero fill supplies black pixels and the header fields not set below, among them
  // compression 0, which means uncompressed.
  std::string b(static_cast<std::size_t>(size), '\0');
  const auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(at + i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(size));
  // Pixels start at 54, after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  // One plane and 24 bits per pixel. Both are 16-bit fields whose high bytes stay zero, so one
  // byte is enough.
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<std::uint32_t>(row * height));
  return b;
}

class SkyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The near rings' strips: one column of 320, 100 pixels high.
    for (const char* file : {"near_bg00", "near_bg01", "near_bg04"})
      dir_->WriteFile(std::string("res/texture/") + file + ".bmp", Bmp(320, 100));
    MoveCamera(At(0, 0, 0));
    // A picture 100 pixels high stands first in every panel's table.
    const int panel = MakeScreen(64, 100);
    // 24 entries cover the highest index the background's panels use, 2 x 11 + 1 = 23.
    pictures.assign(24, panel);
  }
  void TearDown() override {
    kit::test::EnableCallLog(false);
    GameFixture::TearDown();
  }
  void MoveCamera(const CubPose& at, CubAngles angles = {}) {
    root().Camera.Init(&root(), at, angles);
  }
  template <class T>
  T* Create(std::int32_t type, const CubPose& at = At(0, 0, 0)) {
    // The cast gives null both for a missing object and for one of another class. EXPECT just
    // records that, because ASSERT cannot be used in a function that returns a value, so callers
    // must check the pointer themselves.
    auto* object = dynamic_cast<T*>(root().ObjectFactory.CreateObject(type, at, CubAngles{}, 0));
    EXPECT_NE(object, nullptr) << type;
    return object;
  }
  // Gives the argument strings of the logged calls to one kit function, in log order, so the size
  // of the result is the call count.
  static std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : kit::test::CallLog())
      if (e.name == name) out.push_back(e.args);
    return out;
  }
  void StartLog() {
    kit::test::EnableCallLog(true);
    // Clearing drops calls logged earlier, so a later Calls() counts from this point.
    kit::test::ClearCallLog();
  }

  // Members are constructed before SetUp runs, so the terrain entries are there before a test
  // creates an object.
  CubScopedTypeEntries entries{CubTerrainTypeEntries()};
  std::vector<int> pictures;
};

// ---- the sky layer ----

TEST_F(SkyTest, TheSkyDriftsAndJumpsBackByOneCell) {
  auto* sky = Create<CubLoopSky_CL>(25001, At(0, -60000, 0));
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->GetTypeId(), 29999);
  EXPECT_EQ(sky->ObjectId, -1);
  EXPECT_EQ(sky->CellSizeX, 600);
  const CubPose eye = At(1000, -500, 2000);
  MoveCamera(eye);

  // Drift grows by 100 in x and 580 in z per update and drops by 240000 once past 120000. At frame
  // 207 z would be 120060 and becomes -119940. At frame 1200 x is exactly 120000 and stays; one
  // frame later 120100 becomes -119900.
  struct {
    std::uint32_t frame;
    std::int32_t x, z;
  } const checks[] = {{1, 100, 580},          {206, 20600, 119480},   {207, 20700, -119940},
                      {1200, 120000, -24000}, {1201, -119900, -23420}};
  // The count carries over between checks, so the rows must stand in rising frame order.
  std::uint32_t frame = 0;
  for (const auto& c : checks) {
    while (frame < c.frame) {
      sky->Update();
      ++frame;
    }
    SCOPED_TRACE(frame);
    EXPECT_EQ(sky->Drift.x, c.x);
    EXPECT_EQ(sky->Drift.z, c.z);
    EXPECT_EQ(sky->GetPose().x, eye.x + c.x);
    // The height comes from creation, not from the camera at y = -500.
    EXPECT_EQ(sky->GetPose().y, -60000);
    EXPECT_EQ(sky->GetPose().z, eye.z + c.z);
  }
}

TEST_F(SkyTest, SkyPointsAreOffsetsFromTheLayerWhereverItWasCreated) {
  auto* here = Create<CubLoopSky_CL>(25009, At(0, -60000, 0));
  auto* there = Create<CubLoopSky_CL>(25010, At(50000, -30000, 70000));
  ASSERT_TRUE(here && there);
  here->Update();
  there->Update();
  ASSERT_EQ(here->ModelPointCount, 169u);
  ASSERT_EQ(there->ModelPointCount, 169u);
  // The two layers were created far apart, so equal values show that the points leave out the
  // creation position.
  for (std::uint32_t i = 0; i < 169; ++i) {
    EXPECT_EQ(here->ModelPoints[i].x, there->ModelPoints[i].x) << i;
    EXPECT_EQ(here->ModelPoints[i].z, there->ModelPoints[i].z) << i;
  }
  // Six cells of 240000 to the left, five behind.
  EXPECT_EQ(here->ModelPoints[0].x, -1440000);
  EXPECT_EQ(here->ModelPoints[0].z, -1200000);
  // Row 5, column 6 of the 13 x 13 points is the layer's own origin, five rows and six columns on
  // from point 0.
  EXPECT_EQ(here->ModelPoints[5 * 13 + 6].x, 0);
  EXPECT_EQ(here->ModelPoints[5 * 13 + 6].z, 0);
  // Both layers span the camera, each at its own height.
  EXPECT_EQ(there->GetPose().x, here->GetPose().x);
  EXPECT_EQ(there->GetPose().y, -30000);
}

TEST_F(SkyTest, TheSkyDrawsItsCellsExceptInTheWireView) {
  auto* sky = Create<CubLoopSky_CL>(25001, At(0, -60000, 0));
  ASSERT_NE(sky, nullptr);
  sky->TextureTable = pictures.data();
  MoveCamera(At(0, 0, 0), CubAngles{3000, 0, 0});  // looking up
  sky->Update();
  StartLog();
  sky->Draw();
  const std::vector<std::string> cells = Calls("DrawModiGraph");
  // 13 x 13 points enclose 12 x 12 = 144 cells. Fewer may be drawn, but not none.
  EXPECT_GT(cells.size(), 0u);
  EXPECT_LE(cells.size(), 144u);
  for (const std::string& c : cells) EXPECT_EQ(c.substr(c.rfind(' ') + 1), "1");  // transparent

  root().DrawList.WireView = 1;
  // Restarting clears the cells drawn above, which would otherwise fail the empty check.
  StartLog();
  sky->Draw();
  EXPECT_TRUE(Calls("DrawModiGraph").empty());
}

// ---- the rings ----

TEST_F(SkyTest, TheNearRingMovesAtHalfTheCamerasSpeedUnlessItFollows) {
  auto* slow = Create<CubNearBackGround_CL>(39950, At(0, -5000, 0));
  auto* follows = Create<CubNearBackGround_CL>(39954, At(0, -5000, 0));
  ASSERT_TRUE(slow && follows);
  EXPECT_EQ(slow->Scale, 120.0);
  EXPECT_EQ(follows->Scale, 150.0);
  EXPECT_EQ(slow->GetTypeId(), 39998);
  // The slow ring's x and z are the eye minus half of it, the half cut towards zero: 10001 - 5000
  // = 5001, -10001 + 5000 = -5001 and 1 - 0 = 1. A plain eye / 2 would give 5000 and fail. The
  // height stays at -5000 whatever the camera's y.
  struct {
    CubPose eye;
    CubPose slow, follows;
  } const cases[] = {
      {At(10001, -777, -10001), At(5001, -5000, -5001), At(10001, -5000, -10001)},
      {At(-10001, 0, 4), At(-5001, -5000, 2), At(-10001, -5000, 4)},
      {At(1, 300, -1), At(1, -5000, -1), At(1, -5000, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eye.x);
    MoveCamera(c.eye);
    slow->Update();
    follows->Update();
    for (const auto& [ring, at] : {std::pair{slow, c.slow}, std::pair{follows, c.follows}}) {
      EXPECT_EQ(ring->GetPose().x, at.x);
      EXPECT_EQ(ring->GetPose().y, at.y);
      EXPECT_EQ(ring->GetPose().z, at.z);
    }
  }
  const std::uint32_t age = slow->Age;
  slow->Update();
  EXPECT_EQ(slow->Age, age + 1);
}

TEST_F(SkyTest, RingPanelsShowTheirPicturesInReverseOrder) {
  auto* ring = Create<CubNearBackGround_CL>(39951);
  auto* background = Create<CubBackGround_CL>(39901);
  ASSERT_TRUE(ring && background);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    // Pictures run 0, 11, 10 down to 1 as k rises; % 12 turns the 12 at k = 0 into 0. The
    // background has two rows of 12 panels, so k = 1 shows picture 11 on the near ring, and 22
    // above 23 on the background.
    const int picture = (12 - k) % 12;
    EXPECT_EQ(ring->Quads[k].textureIndex, picture);
    EXPECT_EQ(background->Quads[k].textureIndex, 2 * picture);
    EXPECT_EQ(background->Quads[12 + k].textureIndex, 2 * picture + 1);
  }
  // The last panel closes the ring on the first edge.
  EXPECT_EQ(ring->Quads[11].corners[0], &ring->Points[0]);
  // The near ring has two points per edge, so the last edge, 11, starts at 22.
  EXPECT_EQ(ring->Quads[11].corners[1], &ring->Points[22]);
  // The background has three points per edge: 34 = 11 x 3 + 1 is the middle of the last edge, and
  // 2 is the bottom of the first.
  EXPECT_EQ(background->Quads[23].corners[3], &background->Points[2]);
  EXPECT_EQ(background->Quads[23].corners[1], &background->Points[34]);
  // The upper row is built first.
  EXPECT_EQ(background->QuadList, &background->Quads[0]);
  EXPECT_EQ(background->Quads[11].nextBuilt, &background->Quads[12]);
}

TEST_F(SkyTest, RingsRiseWithTheirFirstPicture) {
  auto* ring = Create<CubNearBackGround_CL>(39950);
  auto* background = Create<CubBackGround_CL>(39900);
  ASSERT_TRUE(ring && background);
  // The height is taken from the first picture, so the table must be in place before Update.
  background->TextureTable = pictures.data();
  ring->Update();
  background->Update();
  // 0.98 x 100 pixels, then 120 and 240 times.
  EXPECT_EQ(ring->ModelPoints[6].y, -98 * 120);
  EXPECT_EQ(ring->ModelPoints[7].y, 0);
  EXPECT_EQ(ring->ModelPoints[6].x, 1156 * 120);  // the edge at 75 degrees
  EXPECT_EQ(ring->ModelPoints[6].z, -309 * 120);
  // Each row of the background is 2 x 98 = 196 high before scaling, so the fourth edge, points 9
  // to 11, runs from -47040 through 0 to 47040. Negative y is up.
  EXPECT_EQ(background->ModelPoints[9].y, -196 * 240);
  EXPECT_EQ(background->ModelPoints[10].y, 0);
  EXPECT_EQ(background->ModelPoints[11].y, 196 * 240);
  EXPECT_EQ(background->ModelPoints[9].x, 1156 * 240);
}

class BackgroundFlashTest : public SkyTest {
 protected:
  // Draws the upper panel straight ahead of the camera.
  void DrawAhead(CubBackGround_CL* background) {
    background->TextureTable = pictures.data();
    background->Update();
    StartLog();
    // Calling DrawQuad directly keeps the log to one panel's calls instead of a whole ring's.
    background->DrawQuad(&background->Quads[6]);
  }
};

TEST_F(BackgroundFlashTest, TheDarkeningBackgroundDimsWithTheFlashCountdown) {
  // The brightness values fit 200 x (15 - countdown) / 15, rounded down and held at 0: countdown 1
  // gives 186, 14 gives 13, and 15 or 40 gives 0, where the panel is skipped. Countdown 0, FLIR
  // and type 39900 leave the brightness alone.
  struct {
    std::int32_t type;
    std::uint8_t countdown;
    bool flir;
    const char* bright;  // null: left alone
    bool drawn;
  } const cases[] = {
      {39908, 15, false, "0 0 0", false},   {39908, 40, false, "0 0 0", false},
      {39908, 1, false, "186 186 186", true}, {39908, 14, false, "13 13 13", true},
      {39908, 0, false, nullptr, true},     {39908, 15, true, nullptr, true},
      {39900, 15, false, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + ", countdown " + std::to_string(c.countdown));
    auto* background = Create<CubBackGround_CL>(c.type);
    ASSERT_NE(background, nullptr);
    // Both settings are written for each case, so nothing carries over from the case before.
    root().ObjectManager.FlashCountdown = c.countdown;
    root().ObjectManager.SetFlir(c.flir ? 1 : 0);
    DrawAhead(background);
    // Comparing whole lists also requires a single call: DrawQuad does not set the brightness back
    // itself.
    EXPECT_EQ(Calls("SetDrawBright"),
              c.bright ? std::vector<std::string>{c.bright} : std::vector<std::string>{});
    EXPECT_EQ(Calls("DrawModiGraph").size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(BackgroundFlashTest, TheWireViewDrawsNoRingPanels) {
  auto* background = Create<CubBackGround_CL>(39900);
  auto* ring = Create<CubNearBackGround_CL>(39950);
  ASSERT_TRUE(background && ring);
  ring->TextureTable = pictures.data();
  // Done before DrawAhead, which restarts the log; both panels then land in the same log and make
  // 2.
  ring->Update();
  DrawAhead(background);
  ring->DrawQuad(&ring->Quads[6]);
  ASSERT_EQ(Calls("DrawModiGraph").size(), 2u);

  // A flat-coloured panel is never drawn by the ring.
  ring->Quads[6].colorWord = 0x10000003;
  StartLog();
  ring->DrawQuad(&ring->Quads[6]);
  EXPECT_TRUE(Calls("DrawModiGraph").empty());
  // Put back so that the wire view is the one reason left for the ring panel not to draw.
  ring->Quads[6].colorWord = 0;

  root().DrawList.WireView = 1;
  DrawAhead(background);
  ring->DrawQuad(&ring->Quads[6]);
  EXPECT_TRUE(Calls("DrawModiGraph").empty());
  EXPECT_TRUE(Calls("DrawLine").empty());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
