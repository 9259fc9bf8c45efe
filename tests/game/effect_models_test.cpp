// The model tables of the small 3-D effects keep the shapes and sizes the
// effects are drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Object/Concreate/effects/cub_effect_models.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

struct Extent {
  std::int32_t min, max;
  bool operator==(const Extent&) const = default;
};

Extent Along(const CubEffectModel& m, std::int32_t CubEffectPoint::*axis) {
  Extent e{m.points[0].*axis, m.points[0].*axis};
  for (const CubEffectPoint& p : m.points) {
    e.min = std::min(e.min, p.*axis);
    e.max = std::max(e.max, p.*axis);
  }
  return e;
}

TEST(EffectModels, CountsExtentsAndTextures) {
  using namespace CubEffectModels;
  struct Case {
    const char* what;
    const CubEffectModel& model;
    std::size_t points;
    Extent x, y, z;
    std::vector<std::int32_t> textures;
  } cases[] = {
      {"shadow", kShadow, 9, {-600, 600}, {0, 0}, {-600, 600}, {0, 1, 2, 3}},
      {"shock wave", kShockWave, 9, {-400, 400}, {0, 0}, {-400, 400}, {0, 1, 2, 3}},
      {"bullet mark", kBulletMark, 4, {-200, 200}, {0, 0}, {-200, 200}, {0}},
      {"brake dirt", kBrakeDirt, 4, {-64, 64}, {-64, 0}, {0, 0}, {0}},
      {"dirt splash", kDirtSplash, 9, {-64, 64}, {-256, 0}, {0, 256}, {0, 1, 2}},
      {"rain", kRain, 4, {0, 1}, {0, 0}, {-50, 50}, {0}},
      {"trace line (z in lengths)", kTraceLine, 8, {-110, 110}, {-110, 110}, {0, 1}, {0, 0}},
      {"muzzle flash", kMuzzleFlash, 15, {-32, 32}, {-32, 32}, {-128, 0}, {0, 1, 0, 1, 2}},
      {"debris", kDebris, 3, {-64, 64}, {-100, 100}, {0, 0}, {0}},
      {"burning fragment", kFire, 10, {-28, 28}, {-28, 28}, {0, 108}, {0, 1, 0, 1}},
      {"search light", kSearchLight, 16, {-120, 120}, {-120, 120}, {-512, 0},
       {1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.model.points.size(), c.points);
    EXPECT_EQ(Along(c.model, &CubEffectPoint::x), c.x);
    EXPECT_EQ(Along(c.model, &CubEffectPoint::y), c.y);
    EXPECT_EQ(Along(c.model, &CubEffectPoint::z), c.z);
    std::vector<std::int32_t> textures;
    for (const CubEffectFace& f : c.model.faces) {
      textures.push_back(f.texture);
      for (std::uint8_t k : f.corners) EXPECT_LT(k, c.points);
    }
    EXPECT_EQ(textures, c.textures);
  }
}

// The quarters of a ground square each cover one quarter, in the order of
// the picture's 2 x 2 grid: picture x along world x, picture y along world z.
TEST(EffectModels, GroundSquaresAreLaidInQuarters) {
  for (const CubEffectModel* m : {&CubEffectModels::kShadow, &CubEffectModels::kShockWave}) {
    const std::int32_t half = Along(*m, &CubEffectPoint::x).max;
    for (const CubEffectFace& f : m->faces) {
      const CubEffectPoint& upper_left = m->points[f.corners[0]];
      const CubEffectPoint& lower_right = m->points[f.corners[2]];
      EXPECT_EQ(upper_left.x, f.texture % 2 == 0 ? -half : 0);
      EXPECT_EQ(upper_left.z, f.texture / 2 == 0 ? -half : 0);
      EXPECT_EQ(lower_right.x - upper_left.x, half);
      EXPECT_EQ(lower_right.z - upper_left.z, half);
    }
  }
}

// The cone is 24 across at the lamp and 240 across at its far end.
TEST(EffectModels, TheSearchLightConeOpensAwayFromTheLamp) {
  const CubEffectModel& m = CubEffectModels::kSearchLight;
  Extent near{0, 0}, far{0, 0};
  for (const CubEffectPoint& p : m.points) {
    Extent& e = p.z == 0 ? near : far;
    ASSERT_TRUE(p.z == 0 || p.z == -512);
    e.min = std::min({e.min, p.x, p.y});
    e.max = std::max({e.max, p.x, p.y});
  }
  EXPECT_EQ(near.max - near.min, 24);
  EXPECT_EQ(far.max - far.min, 240);
  // Each side runs from the lamp to the far ring.
  for (const CubEffectFace& f : m.faces) {
    EXPECT_EQ(m.points[f.corners[0]].z, 0);
    EXPECT_EQ(m.points[f.corners[1]].z, -512);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
