#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Control/cub_object_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;

constexpr std::int32_t kSmoke = CubObjectManager_CL::kSmokeScreenType;

CubBoundingBox Box(std::int32_t x_min, std::int32_t y_bottom, std::int32_t z_min,
                   std::int32_t size_x, std::int32_t size_z, std::int32_t height) {
  CubBoundingBox b;
  b.xMin = x_min, b.yBottom = y_bottom, b.zMin = z_min;
  b.sizeX = size_x, b.sizeZ = size_z, b.height = height;
  for (std::int32_t& h : b.cornerHeights) h = height;
  return b;
}

CubBoundingBox Sloped(CubBoundingBox b, std::int32_t h0, std::int32_t h1, std::int32_t h2,
                      std::int32_t h3) {
  b.cornerHeights[0] = h0, b.cornerHeights[1] = h1;
  b.cornerHeights[2] = h2, b.cornerHeights[3] = h3;
  return b;
}

// Scenery of a fixed type and box that keeps still.
class Static : public CubObjBase_CL {
 public:
  Static(std::int32_t type, CubBoundingBox box) : type_(type), box_(box) {}
  std::uint8_t GetCollisionClass() override { return kCollisionStructure; }
  std::int32_t GetTypeId() override { return type_; }
  CubBoundingBox GetBoundingBox() override { return box_; }
  void Update() override {}

 private:
  std::int32_t type_;
  CubBoundingBox box_;
};

// Flat ground at its own y.
class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
};

class LineOfSightTest : public GameFixture {
 protected:
  CubObjectManager_CL& om() { return root().ObjectManager; }
  template <class T>
  T* Add(T* object, std::int32_t kind, CubPose at) {
    object->Init(&root(), at, CubAngles{});
    om().Register(object, kind);
    return object;
  }
  void AddGround(std::int32_t y) { Add(new FlatGround, Kind::Ground, At(0, y, 0)); }
  // A 2000-wide block standing on y 0, centred on x and z.
  void AddBlock(std::int32_t type, std::int32_t kind, std::int32_t x, std::int32_t z) {
    Add(new Static(type, Box(-1000, 0, -1000, 2000, 2000, 10000)), kind, At(x, 0, z));
  }
};

// ---- line of sight ----

TEST_F(LineOfSightTest, SightIsBlockedByGroundAndObjectsButSeesThroughSmoke) {
  struct Block {
    std::int32_t type, kind, x, z;
  };
  struct Case {
    const char* name;
    bool ground;
    std::vector<Block> blocks;
    CubPose from, to;
    std::uint8_t result;
  } cases[] = {
      {"clear", true, {}, At(0, -1000, 0), At(0, -1000, 50000), 255},
      {"from the ground", true, {}, At(0, 0, 0), At(0, -1000, 50000), 0},
      {"from below the ground", true, {}, At(0, 10, 0), At(0, -1000, 50000), 0},
      {"into the ground", true, {}, At(0, -1000, 0), At(0, 1000, 50000), 0},
      {"without a ground", false, {}, At(0, 10, 0), At(0, 10, 50000), 255},
      {"a building", true, {{1, Kind::StaticAlways, 0, 20000}}, At(0, -1000, 0),
       At(0, -1000, 50000), 0},
      {"smoke only", true, {{kSmoke, Kind::StaticAlways, 0, 20000}}, At(0, -1000, 0),
       At(0, -1000, 50000), 1},
      {"smoke, then a building", true,
       {{kSmoke, Kind::StaticAlways, 0, 20000}, {1, Kind::StaticAlways, 0, 40000}},
       At(0, -1000, 0), At(0, -1000, 50000), 0},
      {"a building of grid A", true, {{1, Kind::StaticVisible, 0, 20000}}, At(0, -1000, 0),
       At(0, -1000, 50000), 255},
      {"a building off the line", true, {{1, Kind::StaticAlways, 5000, 20000}}, At(0, -1000, 0),
       At(0, -1000, 50000), 255},
      // Samples lie 1000 apart; the last is at 49000, short of the end point.
      {"a building at the end point only", true, {{1, Kind::StaticAlways, 0, 50500}},
       At(0, -1000, 0), At(0, -1000, 50000), 255},
      {"a building at the last sample", true, {{1, Kind::StaticAlways, 0, 50000}},
       At(0, -1000, 0), At(0, -1000, 50000), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    if (c.ground) AddGround(0);
    for (const Block& b : c.blocks) AddBlock(b.type, b.kind, b.x, b.z);
    EXPECT_EQ(om().CheckLineOfSight(c.from, c.to), c.result);
  }
}

TEST_F(LineOfSightTest, SightKeepsItsNearCellsWhileThePositionModulo12500Stays) {
  AddGround(0);
  // In row 27, far from the first sample's cells.
  AddBlock(1, Kind::StaticAlways, 0, 300000);
  // Steps of 12500 along z never change the keys: the first cells serve the whole line.
  EXPECT_EQ(om().CheckLineOfSight(At(0, -5000, 0), At(0, -5000, 625000)), 255);
  // Steps of 12000 do, and a sample at z 300000 meets the block.
  EXPECT_EQ(om().CheckLineOfSight(At(0, -5000, 0), At(0, -5000, 600000)), 0);
}

// ---- statics near a point ----

TEST_F(LineOfSightTest, CountNearbyStaticsFiltersGridAObjects) {
  // Heights 10000; type 1 at 1000 and 3000 from the point, type 2 at 2000.
  Add(new Static(1, Box(0, 0, 0, 10, 10, 10000)), Kind::StaticVisible, At(1000, 0, 0));
  Add(new Static(1, Box(0, 0, 0, 10, 10, 10000)), Kind::StaticVisible, At(3000, 0, 0));
  Add(new Static(2, Box(0, 0, 0, 10, 10, 500)), Kind::StaticVisible, At(0, 0, 2000));
  // Grid B is not counted, nor is a cell outside the 3 x 3 block.
  Add(new Static(1, Box(0, 0, 0, 10, 10, 10000)), Kind::StaticAlways, At(500, 0, 0));
  Add(new Static(1, Box(0, 0, 0, 10, 10, 10000)), Kind::StaticVisible, At(60000, 0, 0));
  struct Case {
    std::int32_t distance, type, minHeight, count;
  } cases[] = {{100000, 0, 0, 3}, {3000, 0, 0, 3}, {2999, 0, 0, 2}, {100000, 1, 0, 2},
               {100000, 2, 0, 1}, {100000, 3, 0, 0}, {100000, 0, 500, 3}, {100000, 0, 501, 2},
               {999, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.distance << " " << c.type << " " << c.minHeight);
    EXPECT_EQ(om().CountNearbyStatics(At(0, 0, 0), c.distance, c.type, c.minHeight), c.count);
  }
}

TEST_F(LineOfSightTest, CountNearbyStaticsCountsTheSpareCellOncePerOutsideCell) {
  Add(new Static(1, Box(0, 0, 0, 10, 10, 10)), Kind::StaticVisible, At(-410000, 0, 0));
  // Column 0: the three cells of column -1 all stand for the spare cell A.
  EXPECT_EQ(om().CountNearbyStatics(At(-380000, 0, 0), 50000, 0, 0), 3);
  // A corner: five of the nine cells lie outside.
  EXPECT_EQ(om().CountNearbyStatics(At(-380000, 0, -380000), 500000, 0, 0), 5);
  // Column 1: the block lies inside.
  EXPECT_EQ(om().CountNearbyStatics(At(-360000, 0, 0), 100000, 0, 0), 0);
}

// ---- the top of a box ----

TEST_F(LineOfSightTest, HeightInCellInterpolatesTheCornersTruncating) {
  // Corners at (x, z), (x + size, z), (x + size, z - size), (x, z - size).
  const CubBoundingBox base = Box(0, 0, 1000, 1000, 1000, 0);
  struct Case {
    const char* name;
    CubBoundingBox box;
    std::int32_t x, z, y;
  } cases[] = {
      {"flat", Box(0, 100, 1000, 1000, 1000, 700), 300, 400, -600},
      {"rising along x", Sloped(base, 0, 1000, 1000, 0), 250, 500, -250},
      {"saddle", Sloped(base, 0, 100, 0, 100), 500, 500, -50},
      // Floor instead of truncation would give 3.
      {"negative corners truncate toward zero", Sloped(base, 0, -3, -7, -5), 333, 667, 1},
      {"clamped beyond x", Sloped(base, 0, 1000, 1000, 0), 5000, 500, -1000},
      {"clamped before x", Sloped(base, 0, 1000, 1000, 0), -5000, 500, 0},
      {"clamped beyond z", Sloped(base, 0, 0, 1000, 1000), 500, 9000, 0},
      {"clamped before z", Sloped(base, 0, 0, 1000, 1000), 500, -9000, -1000},
      // Without extent the fractions are 0: the first corner holds.
      {"size 0", Sloped(Box(0, 100, 0, 0, 0, 0), 10, 20, 30, 40), 5, 5, 90},
      {"size 0 in x only", Sloped(Box(0, 0, 1000, 0, 1000, 0), 0, 50, 50, 1000), 0, 500, -500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CubObjectManager_CL::HeightInCell(c.box, At(c.x, 0, c.z)), c.y);
  }
}

TEST_F(LineOfSightTest, LowestGroundUnderABoxIsTheHighestTopUnderItsCorners) {
  const CubBoundingBox roof = Sloped(Box(0, 0, 1000, 1000, 1000, 0), 0, 1000, 1000, 0);
  // Footprint corners at x 0 and 500: tops at 0 and -500.
  EXPECT_EQ(CubObjectManager_CL::GetLowestGroundUnderBox(roof, Box(0, 0, 1000, 500, 500, 0)),
            -500);
  // Corners reach past the roof: they clamp to its highest edge.
  EXPECT_EQ(CubObjectManager_CL::GetLowestGroundUnderBox(roof, Box(-200, 0, 1000, 5000, 500, 0)),
            -1000);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
