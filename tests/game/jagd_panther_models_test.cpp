// The JagdPanther's eight part models against the numbers of its part table,
// through the one check every walker's models go through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace M = CubJagdPantherModels;
// Added to a picture number in a face's texture field, so flag and number share one integer: 259
// becomes 0x10000103, and a comparison with plain 259 misses that face.
constexpr std::int32_t kTwoSided = 0x10000000;

// Points at the model instead of copying it, so add() below must be given the namespace-scope
// models and not a temporary.
struct Row {
  const CubPartModel* model;
  CubPartExpectation want;
};

// Where a row names single points, they must agree with its box: the arm's point 47 has z -446,
// the low end of -446 to 157, and the waist's points 48 and 49 lie at x -106 and 106, its full
// width. A reshaped model needs both changed together.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { rows.push_back({&m, std::move(e)}); };
  // Both ends of a pair belong to the span, so {614, 614} in the burner's row stands for the one
  // picture 614.
  std::set<std::int32_t> body_tex =
      Spans({{1, 102}, {104, 247}, {252, 258}, {263, 271}, {540, 576}});
  // These four are expected only with the two-sided flag, so they go in as flagged values and
  // plain 259 stays out of the set.
  for (std::int32_t k : {259, 261, 248, 250}) body_tex.insert(kTwoSided + k);
  add(M::kBody, {"body", 356, 352, 64, {{-368, 368}, {-290, -2}, {-304, 301}}, body_tex,
                 Spans({{22, 22}, {167, 167}, {228, 237}}), {351, 352, 353, 354, 355},
                 {{351, {-290, -110, 53}}, {352, {290, -110, 53}}, {353, {72, -148, 240}},
                  {354, {-72, -148, 240}}, {355, {0, -236, 244}}}});
  add(M::kArm, {"arm", 48, 44, 6, {{-38, 37}, {2, 140}, {-446, 157}},
                Spans({{360, 386}, {577, 593}}), Spans({{21, 22}, {230, 237}}), {},
                {{47, {0, 72, -446}}}});
  add(M::kBurner, {"burner", 16, 14, 0, {{-46, 48}, {-38, 104}, {-53, 52}},
                   Spans({{528, 535}, {537, 539}, {614, 614}}), Spans({{18, 19}, {22, 22}}), {},
                   {{2, {-14, 74, 52}}}});
  add(M::kWing, {"wing", 40, 38, 1, {{-87, 87}, {-86, 337}, {-86, 82}}, Spans({{322, 359}}),
                 Spans({{229, 233}, {236, 237}}), {}, {}});
  add(M::kWaist, {"waist", 50, 50, 8, {{-106, 106}, {2, 142}, {-218, 185}}, Spans({{272, 321}}),
                  Spans({{230, 234}, {236, 237}}), {48, 49},
                  {{48, {-106, 84, 4}}, {49, {106, 84, 4}}}});
  add(M::kLeg1, {"upper leg", 70, 71, 11, {{2, 136}, {-84, 230}, {-111, 188}},
                 Spans({{387, 433}, {594, 613}}), Spans({{21, 22}, {230, 237}}), {59, 60, 69},
                 {{69, {67, 196, 20}}}});
  add(M::kLeg2, {"lower leg", 33, 30, 4, {{-48, 47}, {0, 182}, {-44, 140}}, Spans({{434, 463}}),
                 Spans({{22, 22}, {229, 229}, {231, 234}, {236, 238}}), {32},
                 {{32, {0, 182, -4}}}});
  add(M::kFoot, {"foot", 62, 65, 10, {{-53, 48}, {-8, 70}, {-197, 195}}, Spans({{464, 527}}),
                 Spans({{22, 22}, {230, 237}}), {}, {{11, {35, 68, -28}}}});
  return rows;
}

TEST(JagdPantherModels, EveryPartKeepsItsTableRow) {
  // An empty list means agreement; otherwise the returned strings show up in the failure, and
  // EXPECT lets the remaining parts be checked too.
  for (const Row& r : Rows()) EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{});
}

// How often each picture is shown where a face shares it, and the faces the
// machine's code reads by place: the burner's flames and the body's plates.
TEST(JagdPantherModels, SharedPicturesFlamesAndPlatesSitWhereTheCodeReadsThem) {
  auto uses = [](const CubPartModel& m, std::int32_t texture) {
    int n = 0;
    for (const CubPartFace& f : m.faces) n += f.texture == texture;
    return n;
  };
  struct Use {
    const CubPartModel* model;
    std::int32_t texture, times;
  };
  // The burner's count of 3 for picture 614 leaves no such face beyond the three flames checked by
  // place below.
  for (const Use& u : {Use{&M::kFoot, 502, 2}, Use{&M::kLeg1, 405, 2}, Use{&M::kLeg1, 425, 2},
                       Use{&M::kLeg1, 406, 3}, Use{&M::kBurner, 614, 3}, Use{&M::kBody, 240, 4},
                       Use{&M::kBody, 241, 4}, Use{&M::kBody, 243, 4}, Use{&M::kBody, 245, 4},
                       Use{&M::kBody, 1, 2}, Use{&M::kBody, 242, 1}})
    EXPECT_EQ(uses(*u.model, u.texture), u.times) << u.texture;

  const std::int32_t flames[3][4] = {{0, 1, 9, 8}, {12, 2, 10, 13}, {14, 3, 11, 15}};
  for (int k = 0; k < 3; ++k) {
    // Faces 11 to 13. The corners are compared in order, so the same quad begun at another corner
    // fails.
    const CubPartFace& f = M::kBurner.faces[static_cast<std::size_t>(11 + k)];
    EXPECT_EQ(f.texture, 614);
    EXPECT_EQ(f.palette, 22);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(f.corners[c], flames[k][c]);
  }
  // In face order, 348 to 351: inserting or sorting faces ahead of them breaks this.
  const std::int32_t plates[4] = {259, 261, 248, 250};
  for (int k = 0; k < 4; ++k) {
    const CubPartFace& f = M::kBody.faces[static_cast<std::size_t>(348 + k)];
    EXPECT_EQ(f.texture, kTwoSided + plates[k]);
    EXPECT_EQ(f.palette, 231);
    for (int c = 0; c < 4; ++c) {
      const CubPartPoint& p = M::kBody.points[static_cast<std::size_t>(f.corners[c])];
      // With every corner at least 305 from the middle, the sign of x settles the side: faces 348
      // and 349 on positive x, 350 and 351 on negative.
      EXPECT_GE(std::abs(p.x), 305);
      EXPECT_EQ(p.x > 0, k < 2);
      EXPECT_GE(p.y, -290);
      EXPECT_LE(p.y, -57);
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
