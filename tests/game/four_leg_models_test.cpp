// The Tiger's seven and the Elephant's nine models against the numbers of
// their part tables, through the one check every walker's models go through,
// and the rows other code and the pictures rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace T = CubKervTigerModels;
namespace E = CubKervElephantModels;

// Compares the Tiger and Elephant part models with expected numbers. TigerRows and ElephantRows
// pair a pointer to each model with its expectation, and CheckPartModel turns a pair into a list
// of faults that must be empty. Further tests read the points and faces directly, for the pictures
// used across a whole walker, single faces whose order matters, and mirror pairs. Nothing is
// shared between tests: the rows are rebuilt on each call, and the models are only read.
struct Row {
  const CubPartModel* model;
  CubPartExpectation want;
};

// A row starts with the name, the point count and the face count, and goes on to the x, y and z
// ranges, the pictures, the palettes and some points by index. The gun has 45 points, so its last
// index is 44, and that point's z of -371 is also the low end of the z range.
std::vector<Row> TigerRows() {
  std::vector<Row> rows;
  // The row keeps the model's address, not a copy, so the model must outlive the rows; the
  // constants passed here do.
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { rows.push_back({&m, std::move(e)}); };
  // Points 94 to 98 are where the legs and the head hang. The scene test measures the built Tiger
  // by these numbers: the head at (0, -65, 0) times 1.8 is 117 from the body, so moving a point
  // here means changing that test too.
  add(T::kBody, {"body", 99, 94, 10, {{-140, 140}, {-82, 62}, {-234, 259}},
                 Spans({{13, 30}, {46, 50}, {58, 94}}), Spans({{21, 21}, {230, 237}}),
                 {94, 95, 96, 97, 98},
                 {{0, {89, -6, -234}}, {22, {100, -55, 259}}, {30, {-100, -55, 259}},
                  {94, {132, 12, -136}}, {95, {-132, 12, -136}}, {96, {132, 12, 136}},
                  {97, {-132, 12, 136}}, {98, {0, -65, 0}}}});
  add(T::kHead, {"head", 49, 48, 4, {{-100, 100}, {-106, 3}, {-167, 119}},
                 Spans({{1, 12}, {31, 45}, {51, 57}, {175, 186}}),
                 Spans({{19, 19}, {21, 21}, {167, 167}, {230, 237}}), {48},
                 {{48, {0, -40, -136}}}});
  add(T::kGun, {"gun", 45, 37, 0, {{-15, 15}, {-22, 17}, {-371, 0}}, Spans({{145, 174}}),
                Spans({{22, 22}, {230, 235}}), {44}, {{44, {0, 0, -371}}}});
  // The palettes are named one by one because 231 and 234 are not among them.
  add(T::kLeg1, {"upper leg", 11, 9, 2, {{-28, 25}, {-25, 39}, {-112, 0}}, Spans({{95, 103}}),
                 {230, 232, 233, 235}, {10}, {{10, {0, 8, -112}}}});
  add(T::kLeg2, {"lower leg", 37, 31, 2, {{-32, 29}, {-66, 182}, {-82, 24}},
                 Spans({{90, 90}, {104, 122}, {197, 197}}), Spans({{21, 21}, {230, 234}}),
                 {28, 30, 36},
                 {{36, {0, 181, -28}}, {28, {-23, -16, -21}}, {30, {20, -16, -21}}}});
  add(T::kFoot, {"foot", 26, 25, 2, {{-34, 32}, {-21, 45}, {-117, 61}},
                 Spans({{131, 144}, {192, 195}}), Spans({{230, 235}, {237, 237}}), {},
                 {{20, {32, 45, 13}}}});
  add(T::kFootRoll, {"roller foot", 28, 24, 0, {{-32, 32}, {0, 48}, {-92, 72}},
                     Spans({{123, 130}, {187, 191}, {196, 196}}),
                     Spans({{21, 21}, {230, 234}, {237, 237}}), {}, {{20, {-32, 48, -40}}}});
  return rows;
}

TEST(FourLegModels, EveryTigerModelKeepsItsTableRow) {
  // A failure prints the fault list itself, and the loop goes on, so one run reports all the
  // models that differ.
  for (const Row& r : TigerRows()) EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{});
}

TEST(FourLegModels, TheTigerModelsTogetherShowEveryPictureOfTheSheet) {
  // Both kinds of foot must be in the rows: 131 to 144 appear on the walking foot alone and 123 to
  // 130 on the roller foot alone. Picture 90 is on both the body and the lower leg.
  std::set<std::int32_t> used;
  for (const Row& r : TigerRows())
    for (const CubPartFace& f : r.model->faces) used.insert(f.texture);
  // Spans includes both ends. Comparing whole sets catches a picture that no face wears as well as
  // one outside 1 to 197.
  EXPECT_EQ(used, Spans({{1, 197}}));
}

TEST(FourLegModels, TheTigersTellingFaces) {
  // Every face has four corners; a triangle repeats one, as {14, 90, 20, 20} does.
  struct Face {
    const CubPartModel* model;
    std::size_t index;
    std::int32_t corners[4], palette, texture;
  };
  const Face faces[] = {
      {&T::kBody, 0, {0, 12, 18, 6}, 0xE8, 14},
      {&T::kBody, 45, {14, 90, 20, 20}, 0xED, 66},
      {&T::kGun, 35, {3, 2, 1, 4}, 0x16, 145},
      {&T::kGun, 36, {4, 1, 0, 5}, 0x16, 146},
  };
  for (const Face& f : faces) {
    SCOPED_TRACE(f.index);
    const CubPartFace& got = f.model->faces[f.index];
    // Corners are compared place by place, so the same four points in another order fail.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got.corners[k], f.corners[k]);
    EXPECT_EQ(got.palette, f.palette);
    EXPECT_EQ(got.texture, f.texture);
  }
  // The gun's barrel is a hexagon of radius 14 on its axis, the sleeve 17.
  for (int ring = 0; ring < 4; ++ring)
    for (int k = 0; k < 6; ++k) {
      // Points 0 to 23 are four rings of six. Whole coordinates cannot sit exactly on the circle,
      // so the squared radius may be off by 30: a corner at (7, 12) gives 193 against 196.
      const CubPartPoint& p = T::kGun.points[static_cast<std::size_t>(ring * 6 + k)];
      EXPECT_NEAR(p.x * p.x + p.y * p.y, 14 * 14, 30);
    }
  for (int k = 24; k < 36; ++k) {
    const CubPartPoint& p = T::kGun.points[static_cast<std::size_t>(k)];
    EXPECT_NEAR(p.x * p.x + p.y * p.y, 17 * 17, 30);
  }
  // The deck behind the head and the block under it.
  for (int k = 38; k <= 45; ++k) {
    const CubPartPoint& p = T::kBody.points[static_cast<std::size_t>(k)];
    // The absolute value lets one check serve the left and right sides.
    EXPECT_TRUE(std::abs(p.x) == 73 || std::abs(p.x) == 89) << k;
    EXPECT_TRUE(p.z >= 117 && p.z <= 251) << k;
  }
  for (int k : {46, 47, 48, 49, 50, 51, 52, 53, 90, 91, 92, 93})
    EXPECT_EQ(std::abs(T::kBody.points[static_cast<std::size_t>(k)].x), 83) << k;
}

// Laid out like the Tiger's rows. Front and rear share some pictures: 142 to 145 are on both lower
// legs and 146 to 149 on both feet, so a change to one of them shows at both ends.
std::vector<Row> ElephantRows() {
  std::vector<Row> rows;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { rows.push_back({&m, std::move(e)}); };
  // Point 48 is the head's pivot and 142 to 145 are the legs'. The scene test measures the built
  // Elephant by 48, 142 and 144 at a scale of 5, so the head should sit about 645 from the body.
  add(E::kBody, {"body", 146, 126, 8, {{-142, 142}, {-97, 91}, {-264, 198}},
                 Spans({{60, 114}, {116, 117}, {298, 298}}), Spans({{21, 22}, {194, 202}}),
                 {142, 143, 144, 145},
                 {{48, {0, -97, -85}}, {144, {115, 28, -188}}, {145, {-115, 28, -188}},
                  {142, {120, 12, 112}}, {143, {-120, 12, 112}}}});
  add(E::kHead, {"head", 76, 73, 6, {{-114, 114}, {-65, -1}, {-136, 210}},
                 Spans({{1, 14}, {16, 58}, {296, 297}}), Spans({{193, 199}, {201, 201}}), {75},
                 {{75, {0, -17, -132}}, {61, {70, -65, -21}}}});
  add(E::kGun, {"gun", 27, 21, 2, {{-8, 8}, {-10, 11}, {-328, 0}}, Spans({{208, 226}}),
                Spans({{22, 22}, {199, 201}}), {0, 13, 26},
                {{0, {0, 0, 0}}, {13, {0, 0, -290}}, {26, {0, 0, -328}}}});
  add(E::kFrontLeg1, {"front upper leg", 24, 24, 2, {{0, 99}, {-75, 90}, {-66, 65}},
                      Spans({{118, 141}}), Spans({{194, 199}, {201, 201}}), {23},
                      {{23, {48, 60, 8}}}});
  // Pictures and palettes are numbered apart: 195 to 199 and 201 occur in both lists here and mean
  // different things in each.
  add(E::kFrontLeg2, {"front lower leg", 35, 35, 2, {{-68, 68}, {-14, 189}, {-47, 77}},
                      Spans({{142, 145}, {150, 168}, {192, 201}}),
                      Spans({{22, 22}, {195, 199}, {201, 201}}), {34}, {{34, {0, 189, 24}}}});
  add(E::kFrontFoot, {"front foot", 68, 58, 4, {{-52, 53}, {-34, 36}, {-139, 94}},
                      Spans({{146, 149}, {227, 253}}), Spans({{22, 22}, {194, 198}, {201, 201}}),
                      {}, {{50, {53, 36, -6}}}});
  add(E::kRearLeg1, {"rear upper leg", 24, 24, 2, {{0, 79}, {-69, 118}, {-71, 51}},
                     Spans({{254, 277}}), Spans({{195, 199}, {201, 201}}), {23},
                     {{23, {40, 80, -8}}}});
  add(E::kRearLeg2, {"rear lower leg", 35, 36, 2, {{-49, 49}, {-13, 181}, {-50, 70}},
                     Spans({{142, 145}, {169, 191}, {202, 207}}),
                     Spans({{22, 22}, {195, 199}, {201, 201}}), {34}, {{34, {0, 181, 24}}}});
  add(E::kRearFoot, {"rear foot", 52, 42, 4, {{-52, 53}, {-5, 49}, {-83, 79}},
                     Spans({{146, 149}, {278, 295}}), Spans({{22, 22}, {195, 198}, {201, 201}}),
                     {}, {{35, {-52, 49, -2}}}});
  return rows;
}

TEST(FourLegModels, EveryElephantModelKeepsItsTableRow) {
  for (const Row& r : ElephantRows()) EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{});
  // Indices 0, 15, 59 and 115 stay unused; every other of 1..298 is shown.
  std::set<std::int32_t> used;
  for (const Row& r : ElephantRows())
    for (const CubPartFace& f : r.model->faces) used.insert(f.texture);
  std::set<std::int32_t> want = Spans({{1, 298}});
  // Index 0 needs no erasing, since the span starts at 1; a face wearing it would still make the
  // sets differ.
  for (std::int32_t unused : {15, 59, 115}) want.erase(unused);
  EXPECT_EQ(used, want);
}

TEST(FourLegModels, TheElephantsFanAndBarrel) {
  // Six plates round the head's pivot, the first one named.
  const CubPartFace& first = E::kBody.faces[0];
  EXPECT_EQ((std::vector<std::int32_t>(first.corners, first.corners + 4)),
            (std::vector<std::int32_t>{48, 77, 19, 29}));
  int fan = 0;
  for (const CubPartFace& f : E::kBody.faces) {
    // The plates are found by their picture, not by their place in the face list. The count after
    // the loop fails if none is found.
    if (f.texture != 298) continue;
    ++fan;
    EXPECT_EQ(f.palette, 198);
    EXPECT_EQ(f.corners[0], 48);
  }
  EXPECT_EQ(fan, 6);
  // The barrel's faces in order: six sides, six joins, six muzzle sides, three ends.
  for (std::size_t k = 0; k < 18; ++k) EXPECT_EQ(E::kGun.faces[k].texture, 208 + static_cast<int>(k));
  // The three ends share picture 226; with the 18 faces before them they make up the gun's 21.
  for (std::size_t k = 18; k < 21; ++k) EXPECT_EQ(E::kGun.faces[k].texture, 226);
  // The rings leave out points 0, 13 and 26, which lie on the axis. The muzzle starts at -288, two
  // units inside the barrel's end at -290, so the two overlap.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(E::kGun.points[static_cast<std::size_t>(k)].z, 0);
  for (int k = 7; k <= 12; ++k) EXPECT_EQ(E::kGun.points[static_cast<std::size_t>(k)].z, -290);
  for (int k = 14; k <= 19; ++k) EXPECT_EQ(E::kGun.points[static_cast<std::size_t>(k)].z, -288);
  for (int k = 20; k <= 25; ++k) EXPECT_EQ(E::kGun.points[static_cast<std::size_t>(k)].z, -326);
}

// Face k's corner points, as a set, with x negated when mirrored.
std::multiset<std::vector<std::int32_t>> Corners(const CubPartModel& m, const CubPartFace& f, bool mirrored) {
  // The set drops a repeated corner, so a triangle gives three points. Sorting also removes the
  // corner order, which a mirror image may reverse.
  std::set<std::int32_t> ids(f.corners, f.corners + 4);
  std::multiset<std::vector<std::int32_t>> out;
  for (std::int32_t i : ids) {
    const CubPartPoint& p = m.points[static_cast<std::size_t>(i)];
    // The mirror plane is x = 0, so a point on it maps to itself.
    out.insert({mirrored ? -p.x : p.x, p.y, p.z});
  }
  return out;
}

// The pointers lead into the model's own face list and are good as long as the model lives.
std::map<std::int32_t, std::vector<const CubPartFace*>> FacesByPicture(const CubPartModel& m) {
  std::map<std::int32_t, std::vector<const CubPartFace*>> out;
  for (const CubPartFace& f : m.faces) out[f.texture].push_back(&f);
  return out;
}

TEST(FourLegModels, TheElephantsPicturesPairAsItsFacesDo) {
  // The hull: every picture but the fan's lies on a face and its mirror
  // image, and a picture on just two faces lies on nothing else.
  for (const auto& [texture, faces] : FacesByPicture(E::kBody)) {
    if (texture == 298) continue;
    // One mirrored pair is enough for a picture. A face is not compared with itself, or one lying
    // evenly across the middle would pass as its own partner.
    bool mirrored = false;
    for (const CubPartFace* a : faces)
      for (const CubPartFace* b : faces)
        mirrored |= a != b && Corners(E::kBody, *a, false) == Corners(E::kBody, *b, true);
    EXPECT_TRUE(mirrored) << "picture " << texture << " on " << faces.size() << " faces";
    EXPECT_GE(faces.size(), 2u) << "picture " << texture;
  }
  // The head's plain plate covers fourteen faces.
  EXPECT_EQ(FacesByPicture(E::kHead)[1].size(), 14u);
  // The feet wear most pictures on two faces each, and most such pairs are
  // a face and its mirror image across the foot's middle (x = 0.5).
  for (const CubPartModel* foot : {&E::kFrontFoot, &E::kRearFoot}) {
    const auto by = FacesByPicture(*foot);
    // Averages the distinct corners, so that the repeated corner of a triangle does not pull the
    // middle towards it.
    auto middle = [&](const CubPartFace& f) {
      std::set<std::int32_t> ids(f.corners, f.corners + 4);
      double m[3] = {0, 0, 0};
      for (std::int32_t i : ids) {
        const CubPartPoint& p = foot->points[static_cast<std::size_t>(i)];
        m[0] += p.x, m[1] += p.y, m[2] += p.z;
      }
      for (double& v : m) v /= static_cast<double>(ids.size());
      return std::vector<double>(m, m + 3);
    };
    std::size_t two = 0, mirrored = 0;
    for (const auto& [texture, faces] : by) {
      // Pictures on one face or on more than two are left out here, but they still count in the
      // total below.
      if (faces.size() != 2) continue;
      ++two;
      const auto a = middle(*faces[0]), b = middle(*faces[1]);
      // Mirrored across x = 0.5, two x values add up to 1, as the outer edges -52 and 53 do, so
      // the first term is 0 for a perfect pair. The middles may miss each other by a distance of
      // 2, since the two sides are not exact copies.
      mirrored += std::hypot(1 - a[0] - b[0], a[1] - b[1], a[2] - b[2]) <= 2;
    }
    const char* which = foot == &E::kFrontFoot ? "front" : "rear";
    // Doubling avoids a division and asks for more than half. With no picture on two faces both
    // checks fail, so an empty result cannot pass.
    EXPECT_GT(two * 2, by.size()) << which;
    EXPECT_GT(mirrored * 2, two) << which;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
