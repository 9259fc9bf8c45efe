// The walker part template's two ways of writing its points: the table copy
// that far away rewrites only the listed points, and the direct write that
// rewrites every point's x, y, z whatever the range; and its two ways of
// taking a hit that destroys it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Object/Concreate/walkers/cub_walker_part.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// 24 points: more than the 20 a LOD list can name.
std::array<CubPartPoint, 24> MakePoints() {
  std::array<CubPartPoint, 24> p{};
  for (int i = 0; i < 24; ++i) p[static_cast<std::size_t>(i)] = {i + 1, -(i + 1), 100 + i};
  return p;
}
const std::array<CubPartPoint, 24> kPoints = MakePoints();
const CubPartFace kFaces[] = {{{0, 1, 2, 3}, 18, 5}};
const CubPartModel kModel{kPoints, kFaces};

class Part : public CubWalkerPart_CL {
 public:
  Part(bool direct, bool removes) : CubWalkerPart_CL(kModel, 50999, -1) {
    DirectWrite = direct;
    RemovesOnDestroyed = removes;
  }
  // Stale values in every word, as the last frame's transform and projection leave them.
  void Dirty() {
    for (std::uint32_t i = 0; i < ModelPointCount; ++i) ModelPoints[i] = CubModelPoint{7, 7, 7, 7, 7, 7, 7};
  }
};

constexpr CubModelPoint kStale{7, 7, 7, 7, 7, 7, 7};

CubModelPoint Fresh(int i) {
  CubModelPoint p{};
  p.x = i + 1, p.y = -(i + 1), p.z = 100 + i;
  return p;
}
CubModelPoint FreshKeepingProjection(int i) {
  CubModelPoint p = kStale;
  p.x = i + 1, p.y = -(i + 1), p.z = 100 + i;
  return p;
}

bool Same(const CubModelPoint& a, const CubModelPoint& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.screenX == b.screenX && a.screenY == b.screenY &&
         a.depth == b.depth && a.distance == b.distance;
}

TEST(WalkerPart, EachBuildFormWritesWhatItsRuleSays) {
  struct Case {
    const char* what;
    bool direct;
    std::uint8_t far;
    std::vector<std::int32_t> lod;
    std::vector<int> fresh;  // points rewritten; the others keep the stale words
  };
  std::vector<int> all;
  for (int i = 0; i < 24; ++i) all.push_back(i);
  std::vector<std::int32_t> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(i + 2);
  const Case cases[] = {
      {"table copy near: every point, projection cleared", false, 0, {3}, all},
      {"table copy far, empty list: nothing", false, 1, {}, {}},
      {"table copy far: only the listed points", false, 1, {5, 0}, {5, 0}},
      {"table copy far, a point listed beyond the table is skipped", false, 1, {30, 4}, {4}},
      {"table copy far, all twenty entries used", false, 1, twenty, std::vector<int>(twenty.begin(), twenty.end())},
      {"direct write near: every x, y, z", true, 0, {3}, all},
      {"direct write far: every x, y, z all the same", true, 1, {3}, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Part p(c.direct, false);
    p.BuildModel(0);
    p.Dirty();
    for (std::int32_t& l : p.LodPoints) l = -1;
    for (std::size_t k = 0; k < c.lod.size(); ++k) p.LodPoints[k] = c.lod[k];
    p.BuildModel(c.far);
    ASSERT_EQ(p.ModelPointCount, 24u);
    for (int i = 0; i < 24; ++i) {
      const bool fresh = std::find(c.fresh.begin(), c.fresh.end(), i) != c.fresh.end();
      const CubModelPoint want = !fresh ? kStale : c.direct ? FreshKeepingProjection(i) : Fresh(i);
      EXPECT_TRUE(Same(p.ModelPoints[i], want)) << "point " << i;
    }
  }
}

TEST(WalkerPart, OnlyAPartThatTakesItsLimbsAlongIsRemovedWhenDestroyed) {
  for (bool removes : {false, true}) {
    SCOPED_TRACE(removes);
    Part p(true, removes);
    p.OnDestroyed(nullptr);
    EXPECT_EQ(p.IsRemoved(), removes);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
