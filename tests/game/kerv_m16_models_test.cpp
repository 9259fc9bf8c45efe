// The M16's nine part models against the numbers of its part table: one check
// for every walker's models, fed here by the M16's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_models.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace M = CubKervM16Models;

// The model is held by pointer, as it lives at namespace scope in the models header and outlasts
// the vector.
struct Row {
  const CubPartModel* model;
  CubPartExpectation want;
};

// An expectation holds the name, the point and face counts, a fourth number, the x, y and z
// ranges, the texture numbers, the palette numbers, a list of point indexes and the points pinned
// to an exact position. The index list is not the same as a part's LodPoints: the lower leg has
// 10, 11 and 49 here, while its LodPoints hold just 49.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { rows.push_back({&m, std::move(e)}); };
  add(M::kBody, {"body", 155, 155, 22, {{-144, 144}, {-188, 0}, {-225, 227}},
                 Spans({{1, 117}, {484, 484}}),
                 Spans({{18, 21}, {145, 154}, {185, 185}, {187, 188}}), {152, 153, 154},
                 {{0, {32, -116, -225}}, {152, {0, -164, 7}}, {153, {-144, -120, 11}},
                  {154, {144, -120, 11}}}});
  add(M::kHead, {"head", 56, 54, 8, {{-84, 84}, {-68, 0}, {-188, 120}}, Spans({{118, 171}}),
                 Spans({{10, 10}, {16, 21}, {144, 154}, {167, 167}}), {}, {}});
  add(M::kArm, {"arm", 58, 52, 12, {{0, 216}, {-60, 112}, {-48, 48}},
                Spans({{219, 228}, {230, 261}, {445, 449}, {484, 484}}),
                Spans({{16, 21}, {146, 146}, {148, 152}, {154, 154}}), {57},
                {{57, {100, 112, 0}}}});
  // 454 belongs to no face: the hand shows 450-453 and 455-469.
  add(M::kHand, {"hand", 48, 47, 6, {{-32, 32}, {-48, 128}, {-172, 100}},
                 Spans({{262, 281}, {450, 453}, {455, 469}, {472, 475}}),
                 Spans({{14, 14}, {16, 21}, {148, 152}}), {}, {}});
  // The foremost z of -676 lies ten units past pinned point 92, the muzzle at -666. The first 48
  // points repeat the plain hand's, so a change to those points has to be made in both models.
  add(M::kHandWp, {"gun hand", 93, 88, 6, {{-32, 32}, {-48, 308}, {-676, 152}},
                   Spans({{262, 281}, {404, 444}, {450, 453}, {455, 471}, {484, 484}}),
                   Spans({{14, 14}, {16, 23}, {148, 152}}), {92}, {{92, {0, 168, -666}}}});
  add(M::kWaist, {"waist", 62, 61, 6, {{-132, 132}, {0, 196}, {-180, 152}}, Spans({{172, 218}}),
                  Spans({{145, 146}, {148, 154}}), {60, 61},
                  {{60, {68, 64, -12}}, {61, {-68, 64, -12}}}});
  add(M::kLeg1, {"upper leg", 39, 34, 4, {{0, 112}, {-40, 148}, {-92, 64}},
                 Spans({{282, 314}, {484, 484}}), Spans({{19, 20}, {146, 147}, {149, 153}}), {38},
                 {{38, {72, 148, -20}}}});
  add(M::kLeg2, {"lower leg", 50, 49, 12, {{-68, 68}, {-92, 252}, {-144, 112}},
                 Spans({{315, 362}}), Spans({{17, 20}, {146, 153}}), {10, 11, 49},
                 {{49, {0, 252, 4}}}});
  add(M::kFoot, {"foot", 56, 50, 5, {{-48, 48}, {-4, 76}, {-172, 112}},
                 Spans({{363, 403}, {476, 483}}), Spans({{19, 20}, {146, 154}}), {},
                 {{34, {-48, 76, 32}}}});
  return rows;
}

// Comparing with an empty list instead of asking empty() makes a failure print the strings the
// check returned.
TEST(KervM16Models, EveryPartKeepsItsTableRow) {
  for (const Row& r : Rows()) EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{});
}

TEST(KervM16Models, TheCheckCatchesAFlatFaceAWrongWindingAndAMovedPin) {
  // A cube's six faces, then the same cube spoiled three ways.
  const CubPartPoint p[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                            {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
  // Corners run so that the cross product of the first two edges points out of the cube: the z 0
  // face goes 0, 3, 2, with edges (0, 10, 0) and (10, 0, 0), which gives (0, 0, -100).
  std::vector<CubPartFace> f = {{{0, 3, 2, 1}, 1, 1}, {{4, 5, 6, 7}, 1, 2}, {{0, 1, 5, 4}, 1, 3},
                                {{1, 2, 6, 5}, 1, 4}, {{2, 3, 7, 6}, 1, 5}, {{3, 0, 4, 7}, 1, 6}};
  CubPartExpectation want{"cube", 8, 6, 0, {{0, 10}, {0, 10}, {0, 10}}, Spans({{1, 6}}),
                          {1}, {}, {{6, {10, 10, 10}}}};
  // The sound cube has to pass first, or the three failures below would prove nothing.
  EXPECT_TRUE(CheckPartModel({p, f}, want).empty());

  auto flat = f;
  flat[0] = {{0, 1, 1, 2}, 1, 1};  // a repeat that is not the triangle form
  EXPECT_FALSE(CheckPartModel({p, flat}, want).empty());
  auto turned = f;
  // The same four corners taken the other way round: the normal flips from +z to -z while points,
  // ranges and textures stay as they were.
  turned[1] = {{4, 7, 6, 5}, 1, 2};
  EXPECT_FALSE(CheckPartModel({p, turned}, want).empty());
  // Point 6 stands at z 10, so a pin one unit off has to be caught. This changes the shared
  // expectation and therefore comes last.
  want.pinned = {{6, {10, 10, 9}}};
  EXPECT_FALSE(CheckPartModel({p, f}, want).empty());
}

TEST(KervM16Models, TheGunHandHoldsThePlainHandAndTheArmStartsWithItsPlate) {
  for (std::size_t i = 0; i < M::kHand.points.size(); ++i) {
    EXPECT_EQ(M::kHandWp.points[i].x, M::kHand.points[i].x) << i;
    EXPECT_EQ(M::kHandWp.points[i].y, M::kHand.points[i].y) << i;
    EXPECT_EQ(M::kHandWp.points[i].z, M::kHand.points[i].z) << i;
  }
  auto same = [](const CubPartFace& a, const CubPartFace& b) {
    return std::equal(a.corners, a.corners + 4, b.corners) && a.palette == b.palette &&
           a.texture == b.texture;
  };
  // Counts the leading faces the two hands share. The plain hand has 47 faces, so the bound keeps
  // the index inside both lists; the expected 30 also means that face 30 has to differ.
  int equal_first = 0;
  while (equal_first < 47 && same(M::kHandWp.faces[equal_first], M::kHand.faces[equal_first]))
    ++equal_first;
  EXPECT_EQ(equal_first, 30);
  // The muzzle stands ten units behind the gun's foremost points.
  EXPECT_EQ(M::kHandWp.points[92].z - 10, -676);

  const CubPartFace& first = M::kArm.faces[0];
  EXPECT_EQ(std::vector<int>(first.corners, first.corners + 4), (std::vector<int>{1, 0, 3, 2}));
  EXPECT_EQ(0x10000000 + first.palette, 0x10000015);
  EXPECT_EQ(first.texture, 484);
  // No face of the machine is drawn flat.
  for (const CubPartModel* m : {&M::kBody, &M::kHead, &M::kArm, &M::kHand, &M::kHandWp, &M::kWaist,
                                &M::kLeg1, &M::kLeg2, &M::kFoot})
    for (const CubPartFace& face : m->faces) EXPECT_NE(face.texture, 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
