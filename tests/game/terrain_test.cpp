/*
 * Exercises the terrain classes against small hand-made maps and, at the end, against the built-in
 * ones. The fixtures place a camera and a ground, then drive it as the game does: Update slides a
 * window of points over the map to follow the camera, and DrawCell or Draw paints from those
 * points. Heights and window state are read back directly, while drawing is judged by the recorded
 * call log, which has to be started just before the drawing under test. The creation tests go
 * through the object factory instead and compare class, map, colours and textures with what each
 * id should give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_system_manager.h"
#include "Control/cub_terrain_creation.h"
#include "Object/cub_ground.h"
#include "Object/cub_stream_effect_ground.h"
#include "Object/cub_stream_far_ground.h"
#include "Object/cub_stream_ground.h"
#include "Object/cub_terrain_maps.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr std::int32_t kCell = 3072;
// Ten near cells, so one far cell covers a block of 10 by 10 map cells.
constexpr std::int32_t kFarCell = 30720;

// A square map whose heights differ from point to point.
struct TestMap {
  // Both tables are stored row by row, so cell (c, r) is at r * width + c; they start out all
  // zero.
  std::uint32_t width, height;
  std::vector<std::uint8_t> tiles;
  std::vector<std::int32_t> heights;
  TestMap(std::uint32_t w, std::uint32_t h) : width(w), height(h), tiles(w * h), heights(w * h) {}
  std::int32_t& Height(std::uint32_t c, std::uint32_t r) { return heights[r * width + c]; }
  std::uint8_t& Tile(std::uint32_t c, std::uint32_t r) { return tiles[r * width + c]; }
};

// Where map point (c, r) stands for a map centred on the base.
CubPose MapPoint(const TestMap& m, const CubPose& base, std::int64_t c, std::int64_t r) {
  // Columns grow with x but rows grow against z. On a 60 by 60 map half a side is 92160, so point
  // (0, 0) lies at x - 92160, z + 92160 and point (30, 30) on the base itself.
  const std::int64_t half_w = std::int64_t{m.width} * kCell / 2;
  const std::int64_t half_h = std::int64_t{m.height} * kCell / 2;
  return At(static_cast<std::int32_t>(base.x - half_w + c * kCell), 0,
            static_cast<std::int32_t>(base.z + half_h - r * kCell));
}

// An object whose lowest point a test can set through bottom; the rest of the box keeps its
// defaults.
class Crate : public CubObjBase_CL {
 public:
  CubBoundingBox GetBoundingBox() override {
    CubBoundingBox box;
    box.yBottom = bottom;
    return box;
  }
  std::int32_t bottom = 0;
};

class TerrainTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    MoveCamera(At(0, 0, 0));
  }
  void TearDown() override {
    // The log is switched through free functions and not owned by the fixture, so it is turned off
    // here to keep it from running on into the next test.
    kit::test::EnableCallLog(false);
    GameFixture::TearDown();
  }
  void MoveCamera(const CubPose& at, CubAngles angles = {}) {
    root().Camera.Init(&root(), at, angles);
  }
  // Builds a ground in the order the tests rely on: initialise, show, register, then set the map.
  // SetMap is handed raw pointers into m's vectors, so keep m alive and its vectors unresized
  // while the ground is in use.
  CubStreamGround_CL* Near(TestMap& m, const CubPose& base) {
    auto* g = new CubStreamGround_CL;
    g->InitGround(&root(), base, CubAngles{}, nullptr);
    g->Show();
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    g->SetMap(m.tiles.data(), m.heights.data(), m.width, m.height);
    return g;
  }
  // Same steps as Near, for the far ring.
  CubStreamFarGround_CL* Far(TestMap& m, const CubPose& base) {
    auto* g = new CubStreamFarGround_CL;
    g->InitGround(&root(), base, CubAngles{}, nullptr);
    g->Show();
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    g->SetMap(m.tiles.data(), m.heights.data(), m.width, m.height);
    return g;
  }
  // Terrains are built at the origin, which the map point arithmetic in the creation test counts
  // on.
  CubObjBase_CL* Create(std::int32_t type) {
    return root().ObjectFactory.CreateObject(type, At(0, 0, 0), CubAngles{}, 0);
  }
  bool InGroundList(const CubObjBase_CL* object) {
    for (auto* n = root().ObjectManager.GroundList.first; n; n = n->next)
      if (n->object == object) return true;
    return false;
  }
  // The calls of one name in the call log, arguments only.
  static std::vector<std::string> Calls(const std::string& name) {
    // Entries keep the order they were logged in, so front() is the first call of that name and
    // [1] the second.
    std::vector<std::string> out;
    for (const auto& e : kit::test::CallLog())
      if (e.name == name) out.push_back(e.args);
    return out;
  }
  // Clearing matters as much as enabling: Calls then sees just what was drawn after this point,
  // even when one test logs several times.
  void StartLog() {
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
  }
};

// ---- heights ----

TestMap SmallMap() {
  // The rows are uneven on purpose, so that a swapped row and column or a wrong neighbour gives a
  // different height.
  TestMap m(4, 4);
  const std::int32_t rows[4][4] = {
      {0, -1, -3, -6}, {-2, -4, -5, -7}, {-8, -9, -10, -11}, {-12, -13, -14, -15}};
  for (std::uint32_t r = 0; r < 4; ++r)
    for (std::uint32_t c = 0; c < 4; ++c) m.Height(c, r) = rows[r][c];
  return m;
}

struct HeightCase {
  const char* what;
  std::int32_t dx, dz;  // from the base
  std::int32_t scale;
  std::int32_t expected;  // above (below 0) or below the base's y
};

// The map is 4 by 4, so its left edge is at dx -6144 and its top edge at dz 6144. The centre case
// falls at column 1.5, row 1.5: the mean of -4, -5, -9 and -10 is -7, times 100 is -700. Past the
// far edges the edge height holds. Up to one cell before column 0 or row 0 the slope runs on
// instead, so half a cell before column 0 gives +50, and further out the edge height holds again.
// In the last row, -3 and -6 a quarter of the way give -3.75, cut to -3.
constexpr HeightCase kHeights[] = {
    {"at map point (1, 0)", -3072, 6144, 100, -100},
    {"at map point (2, 1)", 0, 3072, 100, -500},
    {"at map point (3, 3)", 3072, -3072, 100, -1500},
    {"halfway along x", -4608, 6144, 100, -50},
    {"halfway along z", -6144, 4608, 100, -100},
    {"the centre of a cell", -1536, 1536, 100, -700},
    {"past the last column", 50000, 3072, 100, -700},
    {"past the last row", 0, -50000, 100, -1400},
    {"half a cell before column 0", -7680, 6144, 100, 50},
    {"half a cell before row 0", -3072, 7680, 100, 50},
    {"more than a cell before column 0", -10752, 3072, 100, -200},
    {"halfway, truncated toward zero", -4608, 6144, 1, 0},
    {"a quarter, truncated toward zero", 768, 6144, 1, -3},
};

TEST_F(TerrainTest, HeightsInterpolateTheMapWhereverTheTerrainStands) {
  TestMap m = SmallMap();
  // The second base is off the cell grid and off zero height, so a lookup that forgot to subtract
  // the base would fail there.
  for (const CubPose base : {At(0, 0, 0), At(10000, 700, -20000)}) {
    auto* g = Near(m, base);
    for (const HeightCase& c : kHeights) {
      SCOPED_TRACE(std::string(c.what) + " from base x " + std::to_string(base.x));
      g->HeightScale = c.scale;
      // The y passed in is arbitrary; the result must depend on x and z alone.
      EXPECT_EQ(g->HeightAt(base.x + c.dx, 12345, base.z + c.dz), base.y + c.expected);
    }
  }
}

TEST_F(TerrainTest, HeightsNeverDivideByAZeroCellOrReadAMissingMap) {
  auto* g = new CubStreamGround_CL;
  g->InitGround(&root(), At(0, 900, 0), CubAngles{}, nullptr);
  root().ObjectManager.Register(g, CubRegisterKind::Ground);
  // Before the map is set the terrain is flat at its own height.
  EXPECT_EQ(g->HeightAt(5000, 0, -5000), 900);
  // Nothing is expected of these two calls but that they return without a map.
  g->Update();
  g->DrawCell(3, 3);

  TestMap m = SmallMap();
  // Set before the map, so that the map is laid out with the zero cell size already in place.
  g->SetCellSize(0, 0);
  g->SetMap(m.tiles.data(), m.heights.data(), m.width, m.height);
  // A cell of 0 counts as 1 unit: x = 0 is 2 units right of the map's left edge.
  EXPECT_EQ(g->HeightAt(0, 0, 0), 900 + m.Height(2, 2) * 100);
  g->Update();

  auto* far = new CubStreamFarGround_CL;
  far->InitGround(&root(), At(0, 900, 0), CubAngles{}, nullptr);
  root().ObjectManager.Register(far, CubRegisterKind::Ground);
  EXPECT_EQ(far->HeightAt(1, 0, 1), 900);
  far->SetCellSize(5, -3);
  far->SetMap(m.tiles.data(), m.heights.data(), m.width, m.height);
  // The result is not compared. With a cell of 5 by -3 the lookup and the update just have to come
  // back.
  far->HeightAt(77, 0, -77);
  far->Update();
}

// y grows downward, so the lowest point is Pose.y + bottom. With the surface at 1000 and bottom
// 50, y 949 gives 999 and y 950 gives 1000, neither below; 951 gives 1001, which is. Touching the
// surface does not count.
TEST_F(TerrainTest, AnObjectIsBelowTheSurfaceWhenItsLowestPointIs) {
  TestMap m(4, 4);  // flat at the base
  auto* g = Near(m, At(0, 1000, 0));
  Crate crate;
  crate.bottom = 50;
  crate.Pose = At(0, 949, 0);
  EXPECT_FALSE(g->IsBelowSurface(&crate));
  crate.Pose.y = 950;
  EXPECT_FALSE(g->IsBelowSurface(&crate));
  crate.Pose.y = 951;
  EXPECT_TRUE(g->IsBelowSurface(&crate));
}

// ---- the window ----

struct WindowMove {
  const char* what;
  std::int32_t x, z;  // the camera
  std::int32_t columns, rows;
};

// The camera starts exactly on a cell corner. That is why a single unit in -x or +z already
// crosses into the next cell, while the other two directions need a full 3072. The division
// therefore has to round down: -1 / 3072 must give -1, not 0.
constexpr WindowMove kMoves[] = {
    {"less than a cell in +x", 3071, 0, 0, 0},
    {"across a cell in +x", 3072, 0, 1, 0},
    {"across a cell in -x", -1, 0, -1, 0},
    {"across a cell in +z", 0, 1, 0, -1},
    {"less than a cell in -z", 0, -3071, 0, 0},
    {"across a cell in -z", 0, -3072, 0, 1},
    {"several cells", 3 * 3072, -2 * 3072, 3, 2},
};

TEST_F(TerrainTest, TheWindowFollowsTheCameraByWholeCells) {
  TestMap m(60, 60);
  auto* g = Near(m, At(0, 0, 0));
  g->Update();
  const std::int32_t column = g->WindowColumn, row = g->WindowRow;
  const CubPose pose = g->GetPose();
  // The camera stands over map point 30 and the window begins 18 cells before it, half of its 36
  // cells.
  EXPECT_EQ(column, 30 - 18);
  EXPECT_EQ(row, 30 - 18);
  for (const WindowMove& c : kMoves) {
    SCOPED_TRACE(c.what);
    MoveCamera(At(c.x, -2000, c.z));
    g->Update();
    EXPECT_EQ(g->WindowColumn, column + c.columns);
    EXPECT_EQ(g->WindowRow, row + c.rows);
    // The ground itself moves along with its window, by whole cells, and rows again run against z.
    EXPECT_EQ(g->GetPose().x, pose.x + c.columns * kCell);
    EXPECT_EQ(g->GetPose().z, pose.z - c.rows * kCell);
  }
}

TEST_F(TerrainTest, WindowPointsStandOnTheMapWhereverTheTerrainStands) {
  TestMap m(60, 60);
  // Heights run from -1 to -90 and are never 0, so a point whose y is 0 below can be told from one
  // that was loaded.
  for (std::uint32_t r = 0; r < 60; ++r)
    for (std::uint32_t c = 0; c < 60; ++c) m.Height(c, r) = -static_cast<std::int32_t>(1 + (7 * c + 3 * r) % 90);
  for (const CubPose base : {At(0, 0, 0), At(10000, 700, -20000)}) {
    auto* g = Near(m, base);
    // The third camera pushes the window past the map's edge: from base x it stands over column
    // 46, so the window starts at 28 and its point 35 would be column 63 of a map with 60. The
    // edge height is expected there, through HeightAt.
    for (const CubPose eye : {At(0, 0, 0), base, At(base.x + 50000, -3000, base.z - 70000)}) {
      SCOPED_TRACE("base x " + std::to_string(base.x) + ", camera x " + std::to_string(eye.x));
      MoveCamera(eye);
      g->Update();
      const CubPose at = g->GetPose();
      for (const auto& [c, r] : {std::pair{0, 0}, {5, 7}, {35, 35}, {20, 0}}) {
        // Window points are relative to the ground's pose, so the pose is added before comparing
        // with a place in the world.
        const CubModelPoint& p = g->WindowPoint(c, r);
        const CubPose expected = MapPoint(m, base, g->WindowColumn + c, g->WindowRow + r);
        EXPECT_EQ(at.x + p.x, expected.x);
        EXPECT_EQ(at.z + p.z, expected.z);
        EXPECT_EQ(at.y + p.y, g->HeightAt(expected.x, 0, expected.z));
      }
      // The last row and column are never loaded: they keep the terrain's own y.
      EXPECT_EQ(g->WindowPoint(36, 4).y, 0);
      EXPECT_EQ(g->WindowPoint(4, 36).y, 0);
      EXPECT_NE(g->WindowPoint(4, 35).y, 0);
    }
  }
}

TEST_F(TerrainTest, TheDrawListDrawsTheTerrainCells) {
  TestMap m(60, 60);
  Near(m, At(0, 0, 0));
  MoveCamera(At(0, -2000, 0));
  // The list is emptied first, filled by the manager's Update and only then drawn; the log starts
  // after the filling, so the pictures counted come from DrawAll.
  root().DrawList.Reset(&root());
  root().ObjectManager.Update();
  ASSERT_GT(root().DrawList.Count, 0);
  StartLog();
  root().DrawList.DrawAll();
  EXPECT_FALSE(Calls("DrawModiGraph").empty());
}

// ---- near cells ----

class NearCellTest : public TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    ground = Near(map, At(0, 0, 0));
  }
  // Cell (0, 0) with all four corners at the mean distance, on the screen.
  void PlaceCell(std::uint32_t distance, std::int32_t depth = 400) {
    // Writes the corners straight into the window, past the camera and the map. No Update may come
    // between this and DrawCell, as it would load the map's heights again.
    for (const auto& [c, r] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
      CubModelPoint& p = ground->WindowPoint(c, r);
      p.distance = static_cast<std::int32_t>(distance);
      p.depth = depth;
      p.screenX = 300 + 20 * c;
      p.screenY = 200 + 20 * r;
      p.y = 0;
    }
  }
  // The alpha the cell is drawn with, -1 when it is not drawn.
  int DrawnAlpha() {
    // The blend mode is logged as mode, then alpha, so the number after the first space is taken.
    // The first such call belongs to the tile itself; an overlay's comes second.
    StartLog();
    ground->DrawCell(0, 0);
    if (Calls("DrawModiGraph").empty()) return -1;
    const std::vector<std::string> modes = Calls("SetDrawBlendMode");
    return std::stoi(modes.front().substr(modes.front().find(' ') + 1));
  }
  TestMap map{60, 60};
  CubStreamGround_CL* ground = nullptr;
};

TEST_F(NearCellTest, CellsFadeOutTowardsTheDrawDistance) {
  struct {
    std::uint32_t distance;
    int alpha;
  } const cases[] = {{30000, 255}, {47000, 255}, {51500, 127}, {56000, 0}, {90000, -1}};
  // The alpha falls in a straight line from 255 at 47000 to 0 at 56000: at 51500 it is 4500 * 255
  // / 9000 = 127.5, cut to 127. At 56000 the cell is still drawn, with alpha 0, which differs from
  // the -1 of a skipped one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    PlaceCell(c.distance);
    EXPECT_EQ(DrawnAlpha(), c.alpha);
  }
}

TEST_F(NearCellTest, LookingDownSkipsTheCellsUnderTheEye) {
  struct {
    std::int32_t pitch;
    std::uint32_t distance;
    std::int32_t depth;
    bool drawn;
  } const cases[] = {
      {1500, 2499, 400, false}, {1500, 2500, 400, true},   {999, 100, 400, true},
      {3000, 3999, 400, false}, {0, 1000, 300, false},     {0, 1000, 301, true},
      {18000, 100, 0, true},
  };
  // At pitch 1500 the cell appears from distance 2500 on, and at 3000 it is still skipped at 3999,
  // while at 999 even distance 100 is drawn. With pitch 0 the depth decides, 300 being skipped and
  // 301 drawn, but at pitch 18000 a depth of 0 does not stop it.
  for (const auto& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", distance " + std::to_string(c.distance));
    MoveCamera(At(0, 0, 0), CubAngles{c.pitch, 0, 0});
    PlaceCell(c.distance, c.depth);
    EXPECT_EQ(DrawnAlpha() >= 0, c.drawn);
  }
}

TEST_F(NearCellTest, HiddenOrUnseenCellsAreNotDrawn) {
  PlaceCell(3000);
  // At distance 3000 the cell would otherwise be drawn at full alpha, so the -1 is due to Hide.
  ground->Hide();
  EXPECT_EQ(DrawnAlpha(), -1);
  ground->Show();
  // All four corners go off the 640 wide screen, since one corner in view is enough for the cell
  // to be drawn.
  for (const auto& [c, r] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    ground->WindowPoint(c, r).screenX = 2000;
  }
  EXPECT_EQ(DrawnAlpha(), -1);
  // Within 2048 units a corner counts as seen wherever it lands on the screen.
  ground->WindowPoint(1, 1).distance = 2048;
  EXPECT_EQ(DrawnAlpha(), 255);
}

// Slope shade from the two diagonals d1 (P00-P11) and d2 (P10-P01): h = the
// steeper one held to 5000, over 5000; q = (3000 - |d1 - d2| held to 5000) /
// 5000, the spread taken before either is held. Grey 235 - 100 h + 20 q,
// under FLIR green 60 - 50 h + 20 q. 9000 and 6000: h 1, q 0: 135 and 10;
// 9000 and 8500: q 0.5: 145 and 20; 1000 and 3000: h 0.6, q 0.2: 179 and 34.
TEST_F(NearCellTest, SteepCellsShadeByTheSpreadOfTheirDiagonalsBeforeAnyLimit) {
  // The order of limits shows in the numbers. If 9000 and 6000 were both held to 5000 first, their
  // spread would be 0 and q 0.6, giving grey 147 instead of 135.
  struct {
    std::int32_t d1, d2;
    const char* grey;
    const char* flir;
  } const cases[] = {{9000, 6000, "135 135 135", "0 10 0"},
                     {9000, 8500, "145 145 145", "0 20 0"},
                     {1000, 3000, "179 179 179", "0 34 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d1) + " " + std::to_string(c.d2));
    // Puts every corner back to y 0, so the last case's slope does not leak into this one.
    PlaceCell(3000);
    ground->WindowPoint(1, 1).y = -c.d1;  // P11 above P00
    ground->WindowPoint(0, 1).y = c.d2;   // P01 below P10
    for (const bool flir : {false, true}) {
      root().ObjectManager.SetFlir(flir ? 1 : 0);
      StartLog();
      ground->DrawCell(0, 0);
      const std::vector<std::string> bright = Calls("SetDrawBright");
      ASSERT_FALSE(bright.empty());
      EXPECT_EQ(bright.front(), flir ? c.flir : c.grey);
    }
    // FLIR is a setting of the manager, not of the cell, so it is switched back before the next
    // case.
    root().ObjectManager.SetFlir(0);
  }
}

TEST_F(NearCellTest, TheWireViewDrawsBlackCellsWithEdgesAndABlackScreen) {
  PlaceCell(3000);
  // Setting colours turns the backdrop on. Draw would then paint its bands, so the single box
  // below shows that the wire view replaces them.
  ground->SetColors(0x112233, 0x445566, 0x778899, 0xAABBCC, 2, 4);
  root().DrawList.WireView = 1;
  StartLog();
  ground->DrawCell(0, 0);
  ground->Draw();
  EXPECT_TRUE(Calls("DrawModiGraph").empty());
  // Both triangles come from the cell; Draw must add none.
  EXPECT_EQ(Calls("DrawTriangle").size(), 2u);
  const std::vector<std::string> lines = Calls("DrawLine");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find(std::to_string(GetColor(150, 150, 0))), std::string::npos);
  EXPECT_EQ(Calls("DrawBox"), std::vector<std::string>{"0 0 640 480 0 1"});
}

TEST_F(NearCellTest, TheEffectTerrainLaysItsOverlayFrameOverTheTile) {
  auto* g = new CubStreamEffectGround_CL;
  g->InitGround(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  g->Show();
  root().ObjectManager.Register(g, CubRegisterKind::Ground);
  g->SetMap(map.tiles.data(), map.heights.data(), map.width, map.height);
  // Each frame gets a screen of its own, so the handle in the log tells which one was drawn.
  const int overlay[3] = {MakeScreen(8, 8), MakeScreen(8, 8), MakeScreen(8, 8)};
  g->OverlayTextures = overlay;
  g->OverlayFrameCount = 3;
  g->Update();
  g->Update();
  EXPECT_EQ(g->OverlayFrame, 2u);
  g->Update();
  // The counter wraps at OverlayFrameCount: 0, 1, 2, then 0 again.
  EXPECT_EQ(g->OverlayFrame, 0u);

  // PlaceCell works on this member, so it has to point at the effect terrain first.
  ground = g;
  PlaceCell(51500);
  StartLog();
  g->DrawCell(0, 0);
  const std::vector<std::string> pictures = Calls("DrawModiGraph");
  ASSERT_EQ(pictures.size(), 2u);
  // The logged arguments end in the handle and a flag. Searching back from the third last
  // character skips the space before the flag and finds the one before the handle. Frame 0 is
  // expected, as the counter has just wrapped.
  EXPECT_EQ(pictures[1].substr(pictures[1].rfind(' ', pictures[1].size() - 3) + 1),
            std::to_string(overlay[0]) + " 1");
  // A third of the cell's alpha, blended.
  EXPECT_EQ(Calls("SetDrawBlendMode")[1], "1 42");
}

// ---- backdrop colours ----

TEST_F(TerrainTest, SetColorsTakesStripsByMagnitudeAndSwitchesTheBackdropOn) {
  struct {
    std::int32_t ground, sky;
    std::int32_t kept_ground, kept_sky;
  } const cases[] = {{0, 0, 1, 0}, {-5, -7, 5, 7}, {2, 8, 2, 8}};
  // The two strips have different lower limits: a ground strip of 0 becomes 1, while a sky strip
  // of 0 stays 0. Negative values lose their sign.
  for (const auto& c : cases) {
    CubGround_CL g;
    EXPECT_FALSE(g.IsBackdropOn());
    g.SetColors(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10, c.ground, c.sky);
    EXPECT_TRUE(g.IsBackdropOn());
    EXPECT_EQ(g.GroundStrip(), c.kept_ground);
    EXPECT_EQ(g.SkyStrip(), c.kept_sky);
    EXPECT_EQ(g.BandColor(0), 0x01020304u);
    EXPECT_EQ(g.BandColor(3), 0x0D0E0F10u);
    EXPECT_EQ(g.Colors[2][0], 0x0C);  // red is the lowest byte
  }
}

TEST_F(TerrainTest, TheBackdropPaintsBothBandsAndDimsOnlyTheNightTerrainInAFlash) {
  TestMap m(60, 60);
  auto* g = Near(m, At(0, 0, 0));
  MoveCamera(At(0, -2000, 0));
  g->Update();
  StartLog();
  g->Draw();
  EXPECT_TRUE(Calls("DrawTriangle").empty());  // off until colours are set

  g->SetColors(0, 0, 0, 0, 2, 4);
  // Set once for both types, which works because Draw leaves the countdown running for the second
  // pass.
  root().ObjectManager.FlashCountdown = 1;
  for (const std::int32_t type : {20000, 20007}) {
    // The type is written straight into the ground, so the same terrain can stand in for a day and
    // a night one.
    g->TypeId = type;
    StartLog();
    g->Draw();
    // Two bands of 30 steps and 50 wide strips, two triangles each.
    EXPECT_EQ(Calls("DrawTriangle").size(), 2u * 2u * 80u);
    EXPECT_EQ(Calls("SetDrawBright"),
              type == 20007 ? std::vector<std::string>{"186 186 186"} : std::vector<std::string>{});
  }
}

// ---- the far ring ----

TEST_F(TerrainTest, TheFarRingShowsTheMostFrequentTileOfEachBlock) {
  // 125 columns: the last block holds columns 120-124 only. What lies just past
  // the right edge in memory, the first columns of the next row, must not vote.
  TestMap m(125, 20);
  std::fill(m.tiles.begin(), m.tiles.end(), 1);
  for (std::uint32_t r = 0; r < 10; ++r)
    for (std::uint32_t c = 120; c < 125; ++c) m.Tile(c, r) = 9;
  // These cells directly follow the right edge of rows 0 to 9 in memory. Were the last block read
  // ten columns wide, 50 votes for 5 would meet 50 for 9, and the tie could go to 5.
  for (std::uint32_t r = 1; r <= 10; ++r)
    for (std::uint32_t c = 0; c < 5; ++c) m.Tile(c, r) = 5;
  // Block (1, 0): 50 cells of 3 and 50 of 2, a tie. Block (2, 0): 51 of 7.
  for (std::uint32_t r = 0; r < 10; ++r)
    for (std::uint32_t c = 10; c < 20; ++c) m.Tile(c, r) = r < 5 ? 3 : 2;
  // 51 cells of 7 against 49 of 2: the smallest lead there can be in a full block.
  for (std::uint32_t i = 0; i < 100; ++i) m.Tile(20 + i % 10, i / 10) = i < 51 ? 7 : 2;

  auto* far = Far(m, At(0, 0, 0));
  struct {
    std::uint32_t x, z;
    std::uint8_t tile;
  } const cases[] = {{120, 0, 9}, {124, 9, 9}, {122, 5, 9}, {119, 9, 1}, {124, 10, 1},
                     {10, 0, 2},  {19, 9, 2},  {25, 5, 7},  {0, 0, 1}};
  // BlockTile takes a map cell, not a block number, and any cell of a block gives the same answer.
  // Block (0, 0) still shows 1, since the 5s hold just 45 of its 100 cells.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    EXPECT_EQ(far->BlockTile(c.x, c.z), c.tile);
  }
}

TEST_F(TerrainTest, TheFarRingSinksAroundTheCameraAndCarriesEveryTenthHeight) {
  TestMap m(140, 140);
  // Heights run from -1 to -50, so none can be taken for the +100 of a sunken point.
  for (std::uint32_t r = 0; r < 140; ++r)
    for (std::uint32_t c = 0; c < 140; ++c) m.Height(c, r) = -static_cast<std::int32_t>(1 + (c + r) % 50);
  auto* far = Far(m, At(0, 0, 0));
  MoveCamera(At(1000, -3000, 500));
  far->Update();
  const CubPose at = far->GetPose();
  for (int r = 0; r < CubStreamFarGround_CL::kCells; ++r) {
    for (int c = 0; c < CubStreamFarGround_CL::kCells; ++c) {
      const CubModelPoint& p = far->WindowPoint(c, r);
      const std::int32_t dx = at.x + p.x - 1000, dz = at.z + p.z - 500;
      // Squared in 64 bits, as 61440 squared is already over 3.7 billion and does not fit in 32.
      const std::int64_t reach2 = std::int64_t{dx} * dx + std::int64_t{dz} * dz;
      // Within two far cells of the camera the ring is pushed down, out of the near terrain's way.
      // Points less than about a unit from that edge are left unchecked, because rounding may put
      // them on either side.
      if (reach2 <= std::int64_t{61440} * 61440 - 100000) {
        EXPECT_EQ(p.y, 100) << c << ", " << r;
      } else if (reach2 > std::int64_t{61441} * 61441) {
        // Far points stand ten map cells apart, and those outside the map take the edge: window
        // column 14 would be map column 140 and is held to 139.
        const std::int64_t column = std::clamp<std::int64_t>(10 * (far->WindowColumn + c), 0, 139);
        const std::int64_t row = std::clamp<std::int64_t>(10 * (far->WindowRow + r), 0, 139);
        EXPECT_EQ(p.y, m.heights[row * 140 + column] * 100) << c << ", " << r;
      }
    }
  }
  // Crossing a far cell moves the ring by one far cell.
  const std::int32_t column = far->WindowColumn;
  MoveCamera(At(1000 + kFarCell, -3000, 500));
  far->Update();
  EXPECT_EQ(far->WindowColumn, column + 1);
  EXPECT_EQ(far->GetPose().x, at.x + kFarCell);
}

TEST_F(TerrainTest, FarCellsAreDrawnOnlyBeyondTheNearTerrainAndFadeOut) {
  TestMap m(60, 60);
  auto* far = Far(m, At(0, 0, 0));
  struct {
    std::uint32_t distance;
    int alpha;  // -1: not drawn
  } const cases[] = {{30719, -1}, {30720, 255}, {153600, 255}, {184320 - 15360, 127}, {184320, 0}};
  // The ring begins at 30720, one far cell out, and fades over its last 30720 units: at 168960
  // half of that is left, so 255 / 2 is cut to 127. At 184320 it is still drawn, with alpha 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    for (const auto& [x, z] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
      CubModelPoint& p = far->WindowPoint(x, z);
      p.distance = static_cast<std::int32_t>(c.distance);
      p.depth = 1000;
      p.screenX = 320;
      p.screenY = 240;
    }
    StartLog();
    far->DrawCell(0, 0);
    if (c.alpha < 0) {
      EXPECT_TRUE(Calls("DrawModiGraph").empty());
    } else {
      ASSERT_EQ(Calls("DrawModiGraph").size(), 1u);
      EXPECT_EQ(Calls("SetDrawBlendMode").front(), "1 " + std::to_string(c.alpha));
    }
  }
}

// ---- creation ----

enum class Kind { Near, Far, Effect };

// One factory id and what it must build. The reported type id stands apart from the id asked for,
// because 21998 answers as 21999.
struct TerrainCase {
  std::int32_t id;
  Kind kind;
  int map;
  std::int32_t reports;
  bool hidden;
};

// Ids 20000 to 20013 take maps 2 to 15 in order. The far and effect ids listed from 22000 to 23008
// use the same map as the near id with the same last digits, so 22004 and 20004 share map 6.
constexpr TerrainCase kTerrains[] = {
    {20000, Kind::Near, 2, 20000, false},   {20001, Kind::Near, 3, 20001, false},
    {20002, Kind::Near, 4, 20002, false},   {20003, Kind::Near, 5, 20003, false},
    {20004, Kind::Near, 6, 20004, false},   {20005, Kind::Near, 7, 20005, false},
    {20006, Kind::Near, 8, 20006, false},   {20007, Kind::Near, 9, 20007, false},
    {20008, Kind::Near, 10, 20008, false},  {20009, Kind::Near, 11, 20009, false},
    {20010, Kind::Near, 12, 20010, false},  {20011, Kind::Near, 13, 20011, false},
    {20012, Kind::Near, 14, 20012, false},  {20013, Kind::Near, 15, 20013, false},
    {21996, Kind::Near, 17, 21996, true},   {21997, Kind::Near, 16, 21997, false},
    {21998, Kind::Near, 1, 21999, true},    {21999, Kind::Near, 1, 21999, false},
    {22000, Kind::Far, 2, 22000, false},    {22004, Kind::Far, 6, 22004, false},
    {22007, Kind::Far, 9, 22007, false},    {22013, Kind::Far, 15, 22013, false},
    {23008, Kind::Effect, 10, 23008, false}, {24999, Kind::Far, 1, 24999, false},
};

class TerrainCreationTest : public TerrainTest {
 protected:
  // As a member it is built with the fixture, before SetUp runs, and goes away after TearDown, so
  // the entries are there for the whole test.
  CubScopedTypeEntries entries{CubTerrainTypeEntries()};
};

TEST_F(TerrainCreationTest, EachIdBuildsItsClassOverItsMap) {
  // Kept to show that terrains use up no object numbers: each one reports -1 and the counter ends
  // where it began.
  const std::int32_t next_id = root().ObjectFactory.NextObjectId;
  for (const TerrainCase& c : kTerrains) {
    SCOPED_TRACE(c.id);
    CubObjBase_CL* object = Create(c.id);
    const CubTerrainMap& map = CubGetTerrainMap(c.map);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetTypeId(), c.reports);
    EXPECT_EQ(object->IsVisible(), !c.hidden);
    EXPECT_EQ(object->ObjectId, -1);
    EXPECT_TRUE(InGroundList(object));
    auto* ground = dynamic_cast<CubGround_CL*>(object);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->MapWidth, map.width);
    EXPECT_EQ(ground->MapHeight, map.height);
    if (c.kind == Kind::Far) {
      auto* far = dynamic_cast<CubStreamFarGround_CL*>(object);
      ASSERT_NE(far, nullptr);
      EXPECT_EQ(far->GetCollisionClass(), kCollisionFarTerrain);
      EXPECT_EQ(far->TileMap, map.tiles);
      EXPECT_EQ(far->HeightMap, map.heights);
      EXPECT_FALSE(far->IsBackdropOn());
    } else {
      auto* near = dynamic_cast<CubStreamGround_CL*>(object);
      ASSERT_NE(near, nullptr);
      // An effect terrain is also a CubStreamGround_CL, so the cast above succeeds for both kinds
      // and this one tells them apart.
      EXPECT_EQ(dynamic_cast<CubStreamEffectGround_CL*>(object) != nullptr, c.kind == Kind::Effect);
      EXPECT_EQ(near->GetCollisionClass(), kCollisionTerrain);
      EXPECT_EQ(near->TileMap, map.tiles);
      EXPECT_EQ(near->HeightMap, map.heights);
      EXPECT_TRUE(near->IsBackdropOn());
      // Map point (5, 7) of a terrain created at the origin.
      const std::int32_t x = -static_cast<std::int32_t>(map.width * kCell / 2) + 5 * kCell;
      const std::int32_t z = static_cast<std::int32_t>(map.height * kCell / 2) - 7 * kCell;
      EXPECT_EQ(near->HeightAt(x, 0, z), map.heights[7 * map.width + 5] * 100);
    }
  }
  EXPECT_EQ(root().ObjectFactory.NextObjectId, next_id);
}

TEST_F(TerrainCreationTest, Map6TakesItsSecondTileTableUnderOlderLogic) {
  const CubTerrainMap& map = CubGetTerrainMap(6);
  ASSERT_NE(map.tiles_alt, nullptr);
  for (const std::int32_t version : {104, 105}) {
    SCOPED_TRACE(version);
    // Set before Create, since the tile table is picked while the terrain is being built. 104 and
    // 105 are the two sides of the switch, and the heights are the same on both.
    root().LogicVersion = version;
    const std::uint8_t* expected = version < 105 ? map.tiles_alt : map.tiles;
    auto* near = dynamic_cast<CubStreamGround_CL*>(Create(20004));
    auto* far = dynamic_cast<CubStreamFarGround_CL*>(Create(22004));
    ASSERT_TRUE(near && far);
    EXPECT_EQ(near->TileMap, expected);
    EXPECT_EQ(far->TileMap, expected);
    EXPECT_EQ(near->HeightMap, map.heights);
  }
}

TEST_F(TerrainCreationTest, NearTerrainsGetTheirBackdropColours) {
  auto* plains = dynamic_cast<CubStreamGround_CL*>(Create(20000));
  auto* hidden = dynamic_cast<CubStreamGround_CL*>(Create(21998));
  auto* ocean = dynamic_cast<CubStreamGround_CL*>(Create(20013));
  auto* dusk = dynamic_cast<CubStreamGround_CL*>(Create(20008));
  auto* rain = dynamic_cast<CubStreamEffectGround_CL*>(Create(23008));
  ASSERT_TRUE(plains && hidden && ocean && dusk && rain);

  // Red is in the lowest byte, then green, then blue.
  EXPECT_EQ(plains->BandColor(0), 130u | 150u << 8 | 100u << 16);
  EXPECT_EQ(plains->BandColor(3), 100u | 120u << 8 | 170u << 16);
  EXPECT_EQ(plains->GroundStrip(), 2);
  EXPECT_EQ(plains->SkyStrip(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hidden->BandColor(i), 0u);
  // 1 and 0 are what SetColors keeps when it is given strips of 0 and 0.
  EXPECT_EQ(hidden->GroundStrip(), 1);
  EXPECT_EQ(hidden->SkyStrip(), 0);
  EXPECT_EQ(ocean->GroundStrip(), 1);
  EXPECT_EQ(ocean->BandColor(2), 6u | 10u << 8 | 20u << 16);

  // The rain terrain is the dusk terrain with an overlay of three frames.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rain->BandColor(i), dusk->BandColor(i));
  EXPECT_EQ(rain->SkyStrip(), dusk->SkyStrip());
  // The tiles are the very array dusk uses, compared by address; just the overlay comes from the
  // textures of 23008.
  EXPECT_EQ(rain->TileTextures, dusk->TileTextures);
  EXPECT_EQ(rain->OverlayFrameCount, 3u);
  EXPECT_EQ(rain->OverlayTextures, root().ObjectFactory.GetTextures(23008));
  EXPECT_EQ(dusk->TileTextures, root().ObjectFactory.GetTextures(20008));
}

TEST_F(TerrainCreationTest, WithoutAGroundNothingAsksForOne) {
  // Only sky and backgrounds in the ground list: no ground to stand on.
  Create(25001);
  Create(39900);
  ASSERT_EQ(root().ObjectManager.GetGround(), nullptr);
  MoveCamera(At(0, -2000, 0));
  // With no ground both calls have nothing to check but that they return.
  root().ObjectManager.Update();
  root().ObjectManager.Draw();
  // No ground can block the line, even though it runs down to y 5000.
  EXPECT_EQ(root().ObjectManager.CheckLineOfSight(At(0, 0, 0), At(1000, 5000, 1000)), 255);
  CubAngles tilt;
  root().CommonCalc.GetGroundTilt(At(0, 0, 0), CubAngles{0, 4500, 0}, &tilt);
  EXPECT_EQ(tilt.pitch, 0);
  EXPECT_EQ(tilt.roll, 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
