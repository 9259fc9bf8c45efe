// The Type-13's and the Korat's part models against their part tables,
// through the one check every walker's models go through; the pictures they
// cover between them; the gun's barrels round its axis; and the weapon arm
// as the arm with two launcher boxes in front.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_models.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace T = CubKervType13Models;
namespace K = CubKervKoratModels;

// Holds the part models of two walkers to written expectations and then measures a few of them
// directly. Type13Rows and KoratRows pair each model with its expectation; the first test passes
// the pairs to CheckPartModel, and the second reuses them to collect the pictures the faces carry.
// The gun and weapon arm tests skip the rows and work on points and faces by index, so they depend
// on the order of the tables. Each test builds what it needs, and nothing is shared or changed
// between them.
struct Row {
  // The row keeps the address and not the model, so a model must outlive its rows. The rows below
  // point at named models, not at temporaries.
  const CubPartModel* model;
  CubPartExpectation want;
};

// The picture spans of the parts interlock: body 1 to 53, waist 54 to 96 and 98 to 106, body 107
// to 120, arm 121 to 204, gun 205 to 226, leg 227 to 244, foot and body from 245 to 323. Number 97
// is in no span, and 205 is in both the body's and the gun's.
std::vector<Row> Type13Rows() {
  std::vector<Row> rows;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { rows.push_back({&m, std::move(e)}); };
  // The last list pins single points by index. Points 106 and 107 differ in the sign of x alone,
  // so a slip that mirrors the model would be noticed there.
  add(T::kBody, {"body", 108, 103, 6, {{-237, 237}, {-405, 0}, {-175, 386}},
                 Spans({{1, 53}, {107, 120}, {205, 205}, {285, 309}, {315, 323}}),
                 Spans({{12, 12}, {16, 17}, {22, 23}, {228, 239}}), {106, 107},
                 {{107, {236, -129, 95}}, {106, {-236, -129, 95}}, {6, {0, -44, -175}}}});
  add(T::kArm, {"arm", 110, 104, 10, {{0, 304}, {-91, 290}, {-313, 190}}, Spans({{121, 204}}),
                Spans({{15, 15}, {17, 22}, {228, 228}, {230, 237}, {239, 239}}), {}, {}});
  add(T::kGun, {"gun", 53, 37, 4, {{-41, 41}, {-42, 42}, {-382, 26}}, Spans({{205, 226}}),
                Spans({{23, 23}, {237, 238}}), {52}, {{52, {0, 0, -382}}}});
  add(T::kWaist, {"waist", 60, 57, 8, {{-192, 192}, {0, 129}, {-222, 353}},
                  Spans({{54, 96}, {98, 106}}), Spans({{21, 21}, {231, 237}}), {6, 35, 58, 59},
                  {{59, {146, 72, 104}}, {58, {-146, 72, 104}}, {6, {116, 66, 162}},
                   {35, {-116, 66, 162}}}});
  add(T::kLeg, {"leg", 21, 18, 0, {{0, 103}, {-40, 160}, {-77, 71}}, Spans({{227, 244}}),
                Spans({{232, 234}, {236, 236}, {238, 238}}), {20}, {{20, {52, 160, 0}}}});
  add(T::kFoot, {"foot", 64, 61, 8, {{-144, 136}, {-9, 174}, {-360, 136}},
                 Spans({{245, 284}, {310, 314}}), Spans({{230, 235}, {237, 238}}), {},
                 {{54, {64, 173, 8}}}});
  return rows;
}

// Here parts share pictures more freely: the weapon arm's spans lie mostly inside the arm's, and
// the lower leg and foot reach back to single numbers such as 166 and 134. A picture dropped from
// one part may therefore still be covered by another.
std::vector<Row> KoratRows() {
  std::vector<Row> rows;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { rows.push_back({&m, std::move(e)}); };
  add(K::kBody, {"body", 180, 158, 15, {{-155, 155}, {-411, 0}, {-305, 241}},
                 Spans({{1, 71}, {73, 103}, {133, 134}}),
                 Spans({{21, 22}, {129, 129}, {193, 203}}), {15, 36, 77, 78, 79, 80, 178, 179},
                 {{178, {154, -176, -12}}, {179, {-154, -176, -12}}}});
  add(K::kArm, {"arm", 126, 112, 7, {{0, 279}, {-80, 256}, {-248, 69}},
                Spans({{128, 206}, {327, 354}}), Spans({{21, 22}, {193, 202}}),
                {102, 103, 110, 111},
                {{102, {60, 246, 2}}, {103, {60, 176, 2}}, {110, {80, 237, -25}},
                 {111, {118, 237, -25}}}});
  // The arm has 126 points and 112 faces. This one puts 16 box points in front, so the arm's
  // points land on 16 to 141 and leave 142 and 143, the two pinned here; the boxes add 12 faces,
  // which makes 124.
  add(K::kArmWp, {"weapon arm", 144, 124, 7, {{0, 279}, {-120, 256}, {-390, 148}},
                  Spans({{128, 157}, {159, 161}, {163, 218}, {327, 354}}),
                  Spans({{21, 22}, {193, 202}}), {118, 119, 126, 127, 142, 143},
                  {{142, {89, -93, -388}}, {143, {166, 209, -390}}}});
  add(K::kWaist, {"waist", 36, 33, 2, {{-78, 78}, {0, 147}, {-169, 118}},
                  Spans({{104, 123}, {125, 127}}), Spans({{195, 199}, {201, 202}}), {34, 35},
                  {{34, {78, 81, -31}}, {35, {-78, 81, -31}}}});
  add(K::kLeg1, {"upper leg", 27, 24, 0, {{0, 128}, {-64, 187}, {-102, 69}}, Spans({{219, 235}}),
                 Spans({{22, 22}, {194, 194}, {196, 200}}), {26}, {{26, {64, 148, -16}}}});
  add(K::kLeg2, {"lower leg", 37, 33, 0, {{-65, 65}, {-15, 211}, {-73, 98}},
                 Spans({{166, 166}, {231, 231}, {236, 264}}), Spans({{22, 22}, {195, 201}}), {36},
                 {{36, {0, 211, 16}}}});
  add(K::kFoot, {"foot", 94, 82, 6, {{-100, 100}, {-1, 129}, {-268, 147}},
                 Spans({{134, 134}, {225, 225}, {265, 279}, {281, 316}, {318, 326}}),
                 Spans({{194, 199}, {201, 202}}), {84, 85}, {{88, {-40, 129, -65}}}});
  return rows;
}

TEST(SquadWalkerModels, EveryPartKeepsItsTableRow) {
  // The check answers with a list of strings. Comparing it with an empty list, rather than testing
  // its size, makes a failure print the entries.
  for (const Row& r : Type13Rows()) EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{});
  for (const Row& r : KoratRows()) EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{});
}

// Gathers the picture number of each face of a walker into a set and compares it with 1 to the
// last number less the gaps. Equality works both ways: a missing picture fails, and so does a gap
// that some face has begun to use.
TEST(SquadWalkerModels, TheMachinesShowEveryPictureOfTheirGroupButTheGapsOnly) {
  struct Case {
    std::vector<Row> rows;
    std::int32_t last;
    std::set<std::int32_t> unused;
  };
  for (const Case& c : {Case{Type13Rows(), 323, {97}}, Case{KoratRows(), 354, {72, 124, 280, 317}}}) {
    std::set<std::int32_t> used;
    for (const Row& r : c.rows)
      for (const CubPartFace& f : r.model->faces) used.insert(f.texture);
    std::set<std::int32_t> want;
    for (std::int32_t i = 1; i <= c.last; ++i)
      if (!c.unused.count(i)) want.insert(i);
    EXPECT_EQ(used, want) << c.last;
  }
  // Pictures shown more than once where the tables say so.
  auto uses = [](const CubPartModel& m, std::int32_t texture) {
    // Each comparison adds 0 or 1, so the result is the number of faces that carry the picture.
    int n = 0;
    for (const CubPartFace& f : m.faces) n += f.texture == texture;
    return n;
  };
  EXPECT_EQ(uses(T::kBody, 301), 2);
  for (std::int32_t k = 205; k <= 209; ++k) EXPECT_EQ(uses(T::kGun, k), 4) << k;
  for (std::int32_t k : {149, 154, 195, 204}) EXPECT_GE(uses(T::kArm, k), 2) << k;
  // Counts pictures that repeat, not the extra faces: one shown three times adds 1. The range runs
  // across 285 to 309, which the foot does not have; those give 0 uses and add nothing.
  int foot_repeats = 0;
  for (std::int32_t k = 245; k <= 314; ++k) foot_repeats += uses(T::kFoot, k) > 1;
  EXPECT_EQ(foot_repeats, 14);
}

// Four square barrels of the same length lie round the axis, about 13 off it.
TEST(SquadWalkerModels, TheGunHasFourSquareBarrelsRoundItsAxis) {
  // Keeps the points at the muzzle end in table order. The point on the axis itself, (0, 0, -382),
  // is left out, which leaves four corners for each of four barrels.
  std::vector<CubPartPoint> ends;
  for (const CubPartPoint& p : T::kGun.points)
    if (p.z == -382 && (p.x != 0 || p.y != 0)) ends.push_back(p);
  ASSERT_EQ(ends.size(), 16u);
  std::set<std::pair<std::int32_t, std::int32_t>> centres;
  // Takes points 4b to 4b + 3 as one barrel, so the four corners of a barrel must stand together
  // in the table.
  for (std::size_t b = 0; b < 4; ++b) {
    std::int32_t cx = 0, cy = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      cx += ends[4 * b + k].x;
      cy += ends[4 * b + k].y;
    }
    // For the barrel on the right, x is 7 or 19 and the sum 52 gives 13, while y is -6 or 6 and
    // gives 0. The set ignores the order of the barrels, but two at the same place would leave it
    // short.
    centres.insert({cx / 4, cy / 4});
    // A square: all four corners equally far from the centre on both axes.
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(std::abs(ends[4 * b + k].x - cx / 4), 6);
      EXPECT_EQ(std::abs(ends[4 * b + k].y - cy / 4), 6);
    }
  }
  EXPECT_EQ(centres, (std::set<std::pair<std::int32_t, std::int32_t>>{{13, 0}, {0, 13}, {-13, 0}, {0, -13}}));
  // The housing: eight sides at most 42 from the axis from z 26 to -32.
  for (const CubPartPoint& p : T::kGun.points) {
    // Compares squares to stay in whole numbers: the limit is 1764, so a corner at (42, 42) would
    // fail although each axis alone is within bounds.
    if (p.z > -42) {
      EXPECT_LE(p.x * p.x + p.y * p.y, 42 * 42);
    }
  }
}

TEST(SquadWalkerModels, TheWeaponArmIsTheArmShiftedBy16WithTwoLauncherBoxesInFront) {
  // The first 16 points of the weapon arm belong to the boxes, so each arm point is found 16
  // places later.
  for (std::size_t i = 0; i < K::kArm.points.size(); ++i) {
    const CubPartPoint& a = K::kArm.points[i];
    const CubPartPoint& w = K::kArmWp.points[i + 16];
    EXPECT_TRUE(a.x == w.x && a.y == w.y && a.z == w.z) << i;
  }
  // Boxes: eight corners each, exactly their extents.
  struct Box {
    std::size_t first;
    std::int32_t x0, x1, y0, y1, z0, z1;
  };
  for (const Box& b : {Box{0, 44, 128, -120, -65, -350, 148}, Box{8, 138, 193, 167, 252, -344, 8}}) {
    std::set<std::vector<std::int32_t>> corners, want;
    for (std::size_t k = 0; k < 8; ++k) {
      const CubPartPoint& p = K::kArmWp.points[b.first + k];
      corners.insert({p.x, p.y, p.z});
      // The three bits of k choose between the low and high end on x, y and z: k = 5 gives x1, y0,
      // z1, in the first box (128, -120, 148). Both sides are sets, so the order is free, but a
      // doubled corner leaves seven and fails.
      want.insert({k & 1 ? b.x1 : b.x0, k & 2 ? b.y1 : b.y0, k & 4 ? b.z1 : b.z0});
    }
    EXPECT_EQ(corners, want) << b.first;
  }
  // A face that differs in both ways is counted in three of these. The totals must still add up to
  // the arm's faces: 80 + 21 + 14 - 3 = 112.
  int equal = 0, other_texture = 0, other_order = 0, both = 0;
  for (std::size_t f = 0; f < K::kArm.faces.size(); ++f) {
    const CubPartFace& a = K::kArm.faces[f];
    const CubPartFace& w = K::kArmWp.faces[f];
    bool same_order = true, rotated = false;
    // Tries the four starting corners. Round r = 0 settles same_order, and rounds 1 to 3 can set
    // rotated. A face listed backwards matches none of them and fails, since that would turn its
    // winding round.
    for (int r = 0; r < 4; ++r) {
      bool ok = true;
      // The added 16 allows for the box points in front.
      for (int c = 0; c < 4; ++c) ok = ok && w.corners[c] == a.corners[(c + r) % 4] + 16;
      if (ok) (r == 0 ? same_order : rotated) = true;
      if (r == 0 && !ok) same_order = false;
    }
    EXPECT_TRUE(same_order || rotated) << f;
    const bool tex = w.texture != a.texture;
    equal += same_order && !tex;
    other_texture += tex;
    other_order += !same_order;
    both += tex && !same_order;
    EXPECT_EQ(w.palette, a.palette) << f;
  }
  EXPECT_EQ(equal, 80);
  EXPECT_EQ(other_texture, 21);
  EXPECT_EQ(other_order, 14);
  EXPECT_EQ(both, 3);
  // The boxes' faces: the upper box 207 to 212 with 207 in front, the lower
  // 213 to 218 with 217 in front; a front face lies at the box's lowest z.
  for (std::size_t f = 112; f < 124; ++f) {
    // The faces, unlike the points, have the boxes at the end: 112 to 117 are the upper box and
    // 118 to 123 the lower.
    const CubPartFace& face = K::kArmWp.faces[f];
    const bool upper = f < 118;
    EXPECT_GE(face.texture, upper ? 207 : 213);
    EXPECT_LE(face.texture, upper ? 212 : 218);
    bool front = true;
    for (std::int32_t c : face.corners) front = front && K::kArmWp.points[static_cast<std::size_t>(c)].z == (upper ? -350 : -344);
    // Tested in both directions: the front picture must lie wholly at the lowest z, and a face
    // with another picture must not.
    EXPECT_EQ(front, face.texture == (upper ? 207 : 217)) << f;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
