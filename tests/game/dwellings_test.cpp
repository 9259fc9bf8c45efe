// Houses, the building, garden walls, the container row, the road sign and
// the picture boards: their models, boxes, drawing and the factory's cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/scenery/cub_container_group.h"
#include "Object/Concreate/scenery/cub_house01.h"
#include "Object/Concreate/scenery/cub_house03.h"
#include "Object/Concreate/scenery/cub_scenery.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// ---- the model tables ----

struct ModelCase {
  const char* name;
  // A reference, so the case checks the shared table itself and not a copy of it.
  const CubPartModel& model;
  std::size_t points, faces;
  // The y axis points down: each model stands on y 0 and rises into negative y, so the building
  // with a lowest y of -384 is 384 tall.
  std::int32_t lo[3], hi[3];
  // The counts of a row add up to its number of faces, for the building 19 + 7 + 7 + 2 + 1 + 3 + 2
  // = 41. The maps are compared whole, so a texture missing from the row fails the test just as a
  // wrong count does.
  std::map<std::int32_t, int> textures;  // texture -> faces using it
  int triangles;                         // -1: not fixed
};

TEST(DwellingModels, CountsExtentsTexturesAndCorners) {
  using namespace CubSceneryModels;
  const ModelCase cases[] = {
      {"building", kJapaneseBuilding01, 63, 41, {-304, -384, -184}, {304, 0, 184},
       {{0, 19}, {1, 7}, {2, 7}, {3, 2}, {4, 1}, {5, 3}, {6, 2}}, -1},
      {"house 01", kJapaneseHouse01, 69, 42, {-224, -336, -192}, {224, 0, 200},
       {{0, 4}, {1, 3}, {2, 8}, {3, 21}, {4, 3}, {5, 1}, {6, 2}}, 3},
      {"house 02", kJapaneseHouse02, 26, 16, {-160, -200, -128}, {160, 0, 128},
       {{1, 1}, {3, 8}, {4, 2}, {5, 1}, {6, 4}}, -1},
      {"house 03", kJapaneseHouse03, 46, 29, {-216, -344, -177}, {216, 0, 175},
       {{0, 3}, {1, 2}, {2, 2}, {3, 12}, {4, 2}, {5, 1}, {6, 7}}, -1},
      {"house 04", kJapaneseHouse04, 42, 26, {-152, -328, -152}, {152, 0, 152},
       {{0, 4}, {1, 3}, {2, 2}, {3, 11}, {4, 2}, {5, 1}, {6, 3}}, -1},
      {"house 05", kJapaneseHouse05, 62, 39, {-224, -328, -152}, {224, 0, 152},
       {{0, 4}, {1, 1}, {3, 17}, {4, 4}, {5, 1}, {6, 10}, {7, 2}}, -1},
      {"house 06", kJapaneseHouse06, 14, 8, {-40, -128, -64}, {40, 0, 64}, {{6, 5}, {7, 1}, {8, 2}}, -1},
      {"house 07", kJapaneseHouse07, 8, 5, {-24, -96, -48}, {24, 0, 48}, {{7, 1}, {8, 4}}, -1},
      {"house 08", kJapaneseHouse08, 26, 17, {-96, -200, -112}, {104, 0, 112},
       {{3, 6}, {4, 2}, {5, 1}, {6, 3}, {7, 1}, {8, 4}}, -1},
      {"wall", kHouseWall01, 6, 2, {-1536, -200, 0}, {1536, 0, 0}, {{0, 2}}, 0},
      {"gate wall", kHouseWall02, 8, 2, {-1536, -200, 0}, {1536, 0, 0}, {{0, 2}}, 0},
      {"container row", kContainerGroup, 32, 24, {-520, -104, -56}, {520, 0, 56},
       {{1, 10}, {3, 2}, {4, 2}, {5, 10}}, 0},
      {"road sign", kNationalRoute, 18, 6, {-48, -424, -16}, {48, 0, 5},
       {{0, 1}, {1, 1}, {2, 2}, {3, 2}}, 0},
      {"board", kKaniFes, 4, 1, {0, -224, 0}, {64, 0, 0}, {{0, 1}}, 0},
      {"house", kHouse01, 34, 30, {-456, -672, -304}, {456, 0, 304},
       {{1, 12}, {2, 1}, {3, 5}, {5, 6}, {7, 6}}, 4},
      {"three storeys", kHouse02, 44, 40, {-456, -984, -304}, {456, 0, 304},
       {{0, 16}, {1, 1}, {2, 5}, {3, 6}, {4, 6}, {6, 6}}, 4},
      {"nine storeys", kHouse03, 296, 273, {-1064, -2736, -912}, {1064, 0, 608},
       {{0, 94}, {1, 17}, {2, 36}, {3, 119}, {4, 7}}, 1},
      {"courtyard house", kChinaHouse, 28, 16, {-300, -152, -300}, {300, 0, 300},
       {{0, 3}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 2}}, 2},
      {"tent dwelling", kGel, 17, 16, {-128, -120, -128}, {128, 0, 128}, {{0, 7}, {1, 1}, {2, 8}}, 8},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.model.points.size(), c.points);
    ASSERT_EQ(c.model.faces.size(), c.faces);
    // Starting from the opposite extremes lets the first point set both bounds. Starting from zero
    // would hide a model that lies wholly on one side of an axis.
    std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const CubPartPoint& p : c.model.points) {
      const std::int32_t v[3] = {p.x, p.y, p.z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(lo[a], c.lo[a]) << a;
      EXPECT_EQ(hi[a], c.hi[a]) << a;
    }
    std::map<std::int32_t, int> textures;
    int triangles = 0;
    for (const CubPartFace& f : c.model.faces) {
      // The cast turns a negative index into a huge one, so this one comparison catches both ends
      // of the range.
      for (std::int32_t k : f.corners) ASSERT_LT(static_cast<std::size_t>(k), c.points);
      // A triangle repeats its corner last, so corners 0-2 are a real triangle.
      EXPECT_TRUE(f.corners[0] != f.corners[1] && f.corners[1] != f.corners[2] &&
                  f.corners[0] != f.corners[2]);
      EXPECT_EQ(f.palette, -1) << "every face is textured";
      // A face stored as a, b, c, c counts as a triangle. Rows with -1 leave this number unchecked
      // below.
      triangles += f.corners[3] == f.corners[2];
      ++textures[f.texture];
    }
    EXPECT_EQ(textures, c.textures);
    if (c.triangles >= 0) {
      EXPECT_EQ(triangles, c.triangles);
    }
  }
}

// The culled houses turn every face's front (clockwise on the screen) outwards.
TEST(DwellingModels, CulledHousesFaceOutwards) {
  const struct {
    const CubPartModel& model;
    // The middle of each model's extents. The nine storeys reach from -2736 to 0 in y and from
    // -912 to 608 in z, which gives -1368 and -152.
    double middle[3];
  } cases[] = {{CubSceneryModels::kHouse01, {0, -336, 0}},
               {CubSceneryModels::kHouse02, {0, -492, 0}},
               {CubSceneryModels::kHouse03, {0, -1368, -152}}};
  for (const auto& c : cases) {
    for (const CubPartFace& f : c.model.faces) {
      const CubPartPoint& a = c.model.points[static_cast<std::size_t>(f.corners[0])];
      const CubPartPoint& b = c.model.points[static_cast<std::size_t>(f.corners[1])];
      const CubPartPoint& d = c.model.points[static_cast<std::size_t>(f.corners[2])];
      // Doubles, because a product of three such lengths can pass the 32-bit range and the
      // midpoints below may end in a half.
      const double u[3] = {double(b.x - a.x), double(b.y - a.y), double(b.z - a.z)};
      const double v[3] = {double(d.x - a.x), double(d.y - a.y), double(d.z - a.z)};
      const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      // From the model's middle to the midpoint between corners 0 and 2, which is the centre of a
      // rectangular face.
      const double g[3] = {(a.x + d.x) / 2.0 - c.middle[0], (a.y + d.y) / 2.0 - c.middle[1],
                           (a.z + d.z) / 2.0 - c.middle[2]};
      // With y down and z away from the viewer, a clockwise face has a cross product that points
      // away from whoever sees it. For corners (-1,-1), (1,-1), (1,1) on the near side it is (0,
      // 0, 4) while the face lies toward negative z, so the product is negative. A face without
      // area gives 0 and fails too.
      EXPECT_LT(n[0] * g[0] + n[1] * g[1] + n[2] * g[2], 0)
          << f.corners[0] << " " << f.corners[1] << " " << f.corners[2];
    }
  }
}

TEST(DwellingModels, WallsAsGivenWithTheGateway) {
  const CubPartModel& gate = CubSceneryModels::kHouseWall02;
  // Nothing between x -112 and 356: each panel lies wholly on one side.
  for (const CubPartFace& f : gate.faces) {
    std::int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (std::int32_t k : f.corners) {
      lo = std::min(lo, gate.points[static_cast<std::size_t>(k)].x);
      hi = std::max(hi, gate.points[static_cast<std::size_t>(k)].x);
    }
    // The bounds are inclusive, so a panel may end exactly at -112 or begin at 356. The opening
    // between them is 468 wide.
    EXPECT_TRUE(hi <= -112 || lo >= 356) << lo << ".." << hi;
  }
  // The order of the corners is pinned here because the counts and extents checked earlier would
  // stay the same if it changed.
  const CubPartFace& first = CubSceneryModels::kHouseWall01.faces[0];
  EXPECT_EQ(std::vector<std::int32_t>(first.corners, first.corners + 4),
            (std::vector<std::int32_t>{1, 4, 5, 0}));
}

// ---- the factory's cases and the boxes ----

class DwellingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  }
  // The place is the same each time, so only type and heading vary. A full turn is 36000, which
  // makes 9000 a quarter turn. The tests never delete what they get back.
  CubObjBase_CL* Make(std::int32_t type, std::int32_t heading = 0) {
    return root().ObjectFactory.CreateObject(type, At(0, 0, 5000), CubAngles{0, heading, 0}, 0);
  }
  // Flattens the box so that a failure prints all eight numbers. The third and fourth are sizes,
  // not far edges: -1596 with 3192 ends at 1596. Of the corner heights, 0 and 3 are compared.
  static std::vector<std::int32_t> Box(CubObjBase_CL* o) {
    const CubBoundingBox b = o->GetBoundingBox();
    return {b.xMin, b.zMin, b.sizeX, b.sizeZ, b.yBottom, b.height, b.cornerHeights[0], b.cornerHeights[3]};
  }
};

TEST_F(DwellingTest, EveryIdBuildsItsClassWithItsSettings) {
  struct Case {
    // Several ids can share a class: 12000 and 12004 both report type 12000, while 33200 and 33207
    // report 33198 and 33199. The id asked for is therefore not always the type reported.
    std::int32_t id, type;
    double scale;
    // In each row the detail distance equals the draw distance, so changing one of them in a class
    // means deciding about the other.
    std::int32_t draw, fade, detail;
    std::uint8_t collision;
  } cases[] = {
      {12000, 12000, 3, 40000, 5000, 40000, kCollisionStructure},
      {12004, 12000, 3, 40000, 5000, 40000, kCollisionStructure},
      {12010, 12001, 3, 40000, 5000, 40000, kCollisionStructure},
      {12014, 12001, 3, 40000, 5000, 40000, kCollisionStructure},
      {12020, 12020, 3, 40000, 10000, 40000, kCollisionStructure},
      {12041, 12041, 4, 61000, 6000, 61000, kCollisionStructure},
      {12042, 12042, 3.5, 61000, 6000, 61000, kCollisionStructure},
      {12050, 12050, 3.8, 150000, 40000, 150000, kCollisionStructure},
      {12051, 12051, 3.5, 120000, 20000, 120000, kCollisionStructure},
      {12058, 12058, 3.5, 120000, 20000, 120000, kCollisionStructure},
      {12062, 12062, 5, 61000, 6000, 61000, kCollisionStructure},
      {12070, 12062, 5, 61000, 6000, 61000, kCollisionStructure},
      {31023, 31023, 7, 80000, 20000, 80000, kCollisionNone},
      {31025, 31023, 7, 80000, 20000, 80000, kCollisionNone},
      {33110, 33110, 1.5, 61000, 6000, 61000, kCollisionNone},
      {33200, 33198, 1, 61000, 6000, 61000, kCollisionNone},
      {33207, 33199, 1, 61000, 6000, 61000, kCollisionNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CubObjBase_CL* o = Make(c.id);
    // The cast yields null both for an object of another kind and for a null result, so either
    // stops the test before the object is used.
    ASSERT_NE(dynamic_cast<CubObj3d_CL*>(o), nullptr);
    EXPECT_EQ(o->GetTypeId(), c.type);
    // Compared exactly. For 3.8 this holds only if Scale is kept as a double, since the nearest
    // float is a different number.
    EXPECT_EQ(o->Scale, c.scale);
    EXPECT_EQ(o->DrawDistance, c.draw);
    EXPECT_EQ(o->FadeBand, c.fade);
    EXPECT_EQ(o->DetailDistance, c.detail);
    EXPECT_EQ(o->GetCollisionClass(), c.collision);
    EXPECT_EQ(o->ObjectId, -1);
    o->TakeDamage(100000, nullptr);
    EXPECT_FALSE(o->IsRemoved()) << "no hit breaks it";
  }
}

TEST_F(DwellingTest, BoxesTurnByHeadingBandsAnEdgeBelongsBelow) {
  const std::vector<std::int32_t> flat = {-1596, -1140, 3192, 2280, 0, 2052, 2052, 2052};
  // A quarter turn swaps the x and z numbers and leaves the heights alone.
  const std::vector<std::int32_t> turned = {-1140, -1596, 2280, 3192, 0, 2052, 2052, 2052};
  const struct {
    // The headings stand on both sides of each band edge. 4500 still counts as unturned and 4501
    // as turned, and the same holds at 13500, 22500 and 31500, where the edge belongs to the band
    // below it.
    std::int32_t heading;
    bool turned;
  } house_cases[] = {{0, false},     {4500, false}, {4501, true},  {13500, true},  {13501, false},
                     {22500, false}, {22501, true}, {31500, true}, {31501, false}, {35999, false}};
  for (const auto& c : house_cases)
    EXPECT_EQ(Box(Make(12002, c.heading)), c.turned ? turned : flat) << c.heading;
  // The three-storey house is the same footprint, taller.
  EXPECT_EQ(Box(Make(12011, 9000)), (std::vector<std::int32_t>{-1140, -1596, 2280, 3192, 0, 2964, 2964, 2964}));

  // The nine storeys: deeper on +z when turned round.
  const struct {
    std::int32_t heading;
    // This footprint is not centred in z, so the four directions give four different boxes.
    // Unturned it runs from -2964 to -2964 + 4956 = 1992, and turned round from -1992 to 2964. The
    // quarter turns put the deep side at negative x (4501) or positive x (22501).
    std::vector<std::int32_t> box;
  } tall[] = {{4500, {-3420, -2964, 6840, 4956, 0, 8436, 8436, 8436}},
              {4501, {-2964, -3420, 4956, 6840, 0, 8436, 8436, 8436}},
              {13501, {-3420, -1992, 6840, 4956, 0, 8436, 8436, 8436}},
              {22500, {-3420, -1992, 6840, 4956, 0, 8436, 8436, 8436}},
              {22501, {-1992, -3420, 4956, 6840, 0, 8436, 8436, 8436}}};
  for (const auto& c : tall) EXPECT_EQ(Box(Make(12020, c.heading)), c.box) << c.heading;

  // The container row by its scale, turned in bands; at 9000 it runs along z.
  const std::vector<std::int32_t> row = {-3000, -750, 6000, 1500, 0, 550, 550, 550};
  const std::vector<std::int32_t> row_z = {-750, -3000, 1500, 6000, 0, 550, 550, 550};
  // At scale 5 the box is 600 x 150 model units to each side and 110 high, a little more than the
  // model's own 520, 56 and 104.
  EXPECT_EQ(Box(Make(12062, 9000)), row_z);
  EXPECT_EQ(Box(Make(12070, 4500)), row);
  EXPECT_EQ(Box(Make(12062, 4501)), row_z);
  EXPECT_EQ(Box(Make(12062, 13500)), row_z);
  EXPECT_EQ(Box(Make(12062, 13501)), row);

  // Fixed square boxes whatever the heading.
  for (std::int32_t heading : {0, 4501, 9000, 27000}) {
    SCOPED_TRACE(heading);
    EXPECT_EQ(Box(Make(12051, heading)), (std::vector<std::int32_t>{-840, -840, 1680, 1680, 0, 1225, 1225, 1225}));
    EXPECT_EQ(Box(Make(12050, heading)), (std::vector<std::int32_t>{-1216, -1216, 2432, 2432, 0, 1520, 1520, 1520}));
    EXPECT_EQ(Box(Make(12057, heading)), (std::vector<std::int32_t>{-245, -245, 490, 490, 0, 420, 420, 420}));
    EXPECT_EQ(Box(Make(12041, heading)), (std::vector<std::int32_t>{-1400, -1400, 2800, 2800, 0, 640, 640, 640}));
    EXPECT_EQ(Box(Make(12042, heading)), (std::vector<std::int32_t>{-490, -490, 980, 980, 0, 350, 350, 350}));
  }
}

TEST_F(DwellingTest, ContainerRowPaintsItsTenPanelsFromTheCommonTable) {
  CubCommonCalc_CL& calc = root().CommonCalc;
  // Table entries giving 0..4 out of Random(4): the first row's, then the second's.
  const std::int32_t draws[20] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 2, 2, 2, 2, 2, 0, 0, 0, 0, 1};
  // The table holds numbers from 0 to 100000, and each value here lies just inside the wanted
  // fifth of that range: a 1 becomes 20002 and a 4 becomes 80005.
  for (int k = 0; k < 20; ++k) calc.RandomTable[k] = draws[k] * 20001 + 1;
  // Starting at entry 0 ties the draws to known entries: the first row takes 0 to 9 and the second
  // 10 to 19, which leaves the index at 20. One more draw during creation would shift the second
  // row's pictures.
  calc.RandomIndex = 0;
  // Maps a draw to a picture: 0 gives texture 1, 2 gives 6 and 4 gives 9.
  const std::int32_t panel[5] = {1, 2, 6, 7, 9};
  auto* first = dynamic_cast<CubContainerGroup_CL*>(Make(12062));
  auto* second = dynamic_cast<CubContainerGroup_CL*>(Make(12070));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(calc.RandomIndex, 20);
  // Both rows are compared after both were made, so painting the second must not touch the quads
  // of the first. The second row's first panel uses draws[10] = 2 and so shows texture 6.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(first->Quads()[static_cast<std::size_t>(k)].textureIndex, panel[draws[k]]) << k;
    EXPECT_EQ(second->Quads()[static_cast<std::size_t>(k)].textureIndex, panel[draws[10 + k]]) << k;
  }
  // Ends and roof keep their pictures.
  EXPECT_EQ(first->Quads()[10].textureIndex, 3);
  EXPECT_EQ(first->Quads()[13].textureIndex, 4);
  EXPECT_EQ(first->Quads()[23].textureIndex, 5);
}

TEST_F(DwellingTest, TallBuildingTakesTheTallerWindow) {
  auto* tall = dynamic_cast<CubHouse03_CL*>(Make(12020));
  auto* house = dynamic_cast<CubHouse01_CL*>(Make(12000));
  ASSERT_NE(tall, nullptr);
  ASSERT_NE(house, nullptr);
  const auto seen = [](std::int32_t x, std::int32_t y) {
    CubModelPoint p;
    // Depth and distance are the same for each point, so only the place on the screen can decide
    // the answer.
    p.screenX = x, p.screenY = y, p.depth = 1000, p.distance = 20000;
    return p;
  };
  const struct {
    CubModelPoint p;
    bool tall, house;
  } cases[] = {{seen(320, -1000), true, false}, {seen(320, 1480), true, false},
               {seen(320, -1001), false, false}, {seen(320, 1481), false, false},
               {seen(-900, 240), true, true},    {seen(1600, 240), true, true},
               {seen(320, -300), true, true},    {seen(320, -301), true, false}};
  // The tall window reaches 1240 above and below y 240, from -1000 to 1480, both included. The
  // last pair finds the ordinary house's upper edge: -300 is seen by both, -301 by the tall
  // building alone.
  for (const auto& c : cases) {
    EXPECT_EQ(tall->IsPointVisible(c.p), c.tall) << c.p.screenX << "," << c.p.screenY;
    EXPECT_EQ(house->IsPointVisible(c.p), c.house) << c.p.screenX << "," << c.p.screenY;
  }
}

// Under night vision the three house classes tint their faces; the
// courtyard house and the tent dwelling draw as they are, from both sides.
TEST_F(DwellingTest, NightVisionTintsTheHousesOnly) {
  kit::test::EnableCallLog(true);
  CubModelPoint corners[4];
  const int xy[4][2] = {{300, 200}, {310, 200}, {310, 210}, {300, 210}};  // clockwise
  CubModelQuad quad;
  for (int k = 0; k < 4; ++k) {
    corners[k].screenX = xy[k][0], corners[k].screenY = xy[k][1];
    corners[k].depth = corners[k].distance = 1000;
    // The quad holds pointers to the corners, so both must live through the draws, and a change to
    // a corner would show in the next one.
    quad.corners[k] = &corners[k];
  }
  quad.colorWord = 0;
  root().ObjectManager.SetFlir(1);
  const struct {
    std::int32_t id;
    bool house;
  } cases[] = {{12000, true}, {12010, true}, {12020, true}, {12041, false}, {12042, false}};
  // Clears the log before drawing, so the result holds the calls of this one quad, each as the
  // name and its arguments, such as "SetDrawBright 0 50 0".
  const auto calls = [](CubObj3d_CL* o, CubModelQuad* q) {
    kit::test::ClearCallLog();
    o->DrawQuad(q);
    std::vector<std::string> out;
    for (const auto& e : kit::test::CallLog()) out.push_back(e.name + " " + e.args);
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto* o = dynamic_cast<CubObj3d_CL*>(Make(c.id));
    ASSERT_NE(o, nullptr);
    const auto front = calls(o, &quad);
    ASSERT_FALSE(front.empty());
    // For a house the tint has to be the very first call, because it affects only what is drawn
    // after it. The count below makes sure it is set once and not at all for the other two.
    EXPECT_EQ(front.front() == "SetDrawBright 0 50 0", c.house);
    EXPECT_EQ(std::count(front.begin(), front.end(), "SetDrawBright 0 50 0"), c.house ? 1 : 0);
    // Turned away: the houses draw nothing, the others draw it all the same.
    std::swap(quad.corners[1], quad.corners[3]);
    // Exchanging corners 1 and 3 reverses the winding to counter-clockwise. Exchanging them again
    // afterwards restores the quad for the next id.
    EXPECT_EQ(calls(o, &quad).empty(), c.house);
    std::swap(quad.corners[1], quad.corners[3]);
  }
}

// Two containers stacked on one spot: the lower is covered (no machine
// steps up onto it) from logic version 105; older replays cover neither.
TEST_F(DwellingTest, StackedContainersCoverTheLowerFromVersion105) {
  for (std::int32_t version : {105, 104}) {
    SCOPED_TRACE(version);
    // The second round uses the same spot, so the containers of the first must be gone or they
    // would take part in the stacking.
    root().ObjectManager.Reset(&root());
    root().LogicVersion = version;
    // Up is negative y, so the container at -520 is the upper one. The version is set before
    // either is made, because the flag is read straight after creation, with no frame run between.
    CubObjBase_CL* lower = root().ObjectFactory.CreateObject(12048, At(24000, 0, 20500), CubAngles{}, 0);
    CubObjBase_CL* upper = root().ObjectFactory.CreateObject(12049, At(24000, -520, 20500), CubAngles{}, 0);
    // The lower container already exists when the upper one arrives, so its flag has to be settled
    // by the time the second creation returns.
    EXPECT_EQ(lower->StackedFlag, version == 105 ? 1 : 0);
    EXPECT_EQ(upper->StackedFlag, 0);
  }
}

// A root that a scene script makes alone lies in no list: the factory keeps
// it until the scene's reset frees it; an assembled windmill is not kept.
TEST_F(DwellingTest, WindmillRootsMadeAloneAreKeptUntilTheReset) {
  CubObjectFactory_CL& factory = root().ObjectFactory;
  // These two ids build assembled mills, which add nothing to the kept objects. The lone roots
  // made further down report the same type ids, 31017 and 31018, so the count is what tells the
  // two ways apart.
  Make(31017);
  Make(31018);
  EXPECT_EQ(factory.KeptObjectCount(), 0u);
  CubObjBase_CL* mill = Make(50340);
  CubObjBase_CL* big = Make(50350);
  EXPECT_EQ(mill->GetTypeId(), 31017);
  EXPECT_EQ(big->GetTypeId(), 31018);
  EXPECT_EQ(factory.KeptObjectCount(), 2u);
  Make(50341);  // a rotor registers itself
  EXPECT_EQ(factory.KeptObjectCount(), 2u);
  // The reset frees the kept roots, so mill and big must not be used after this line.
  root().ObjectManager.Reset(&root());
  EXPECT_EQ(factory.KeptObjectCount(), 0u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
