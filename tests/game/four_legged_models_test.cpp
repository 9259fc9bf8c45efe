// The V19E1's and the SpiderCrub's models against the numbers of their part
// tables, through the one check every walker's models go through, and the
// faces the machines' code reads by place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_sheet.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace V = CubV19e1Models;
namespace S = CubSpiderCrubModels;

// The model is held by address, so a row stays cheap to copy and always reads the real table
// rather than a copy of it.
struct Row {
  const CubPartModel* model;
  CubPartExpectation want;
};

// Each row gives the expected counts, the extents on x, y and z, the picture numbers, the colour
// numbers, a list of point indices and some exact points. The y axis grows downward and the front
// lies toward negative z: the V19E1's nose is at z -196 and the lowest point of its belly at y 72.
// Picture numbers start again at 1 for the second machine.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  // Stores the address of its first argument, so only a model that outlives the returned rows may
  // be passed. The namespace tables do; a temporary would leave a dangling pointer.
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { rows.push_back({&m, std::move(e)}); };
  // ---- V19E1 ----
  add(V::kBody, {"V19E1 body", 99, 97, 30, {{-132, 132}, {-68, 72}, {-196, 208}},
                 Spans({{1, 41}, {44, 83}}), Spans({{170, 178}}), {30, 31, 93, 94, 95, 96, 97, 98},
                 {{93, {0, 0, -164}}, {30, {72, 0, -124}}, {31, {-72, 0, -124}},
                  {98, {-76, -44, 168}}, {95, {72, 20, -64}}, {94, {-72, 20, -64}},
                  {97, {72, 20, 64}}, {96, {-72, 20, 64}},
                  // the nose and the lowest point of the belly
                  {0, {20, 0, -196}}, {1, {-20, 0, -196}}, {55, {0, 72, 0}}}});
  // Point 34 sits at z -276, the front limit of the extents, and at y -16, halfway between -32 and
  // 0.
  add(V::kGun, {"V19E1 gun", 35, 32, 4, {{-20, 20}, {-32, 0}, {-276, 0}}, Spans({{199, 228}}),
                Spans({{22, 22}, {175, 178}}), {34}, {{34, {0, -16, -276}}}});
  add(V::kArm, {"V19E1 arm", 25, 21, 0, {{-8, 24}, {0, 84}, {-88, 8}}, Spans({{84, 104}}),
                Spans({{172, 176}, {178, 178}}), {24}, {{24, {8, 72, -88}}}});
  add(V::kLeg1, {"V19E1 upper leg", 13, 12, 4, {{0, 100}, {0, 32}, {-16, 16}},
                 Spans({{126, 126}, {129, 139}}), Spans({{173, 174}, {176, 176}, {178, 178}}), {12},
                 {{12, {96, 16, 0}}}});
  add(V::kLeg2, {"V19E1 lower leg", 27, 28, 8, {{-12, 80}, {-44, 144}, {-24, 24}},
                 Spans({{140, 167}}), Spans({{173, 178}}), {26}, {{26, {44, 144, 0}}}});
  add(V::kFoot, {"V19E1 foot", 30, 31, 10, {{-60, 80}, {-12, 24}, {-44, 44}}, Spans({{181, 198}}),
                 Spans({{175, 179}}), {}, {{19, {-28, 24, -24}}}});
  // Picture 140 appears in the lower leg's row too, so the picture ranges of two parts may overlap
  // and must not be assumed disjoint.
  add(V::kFootRoll, {"V19E1 roller foot", 22, 20, 4, {{-28, 24}, {-12, 32}, {-24, 24}},
                     Spans({{140, 140}, {168, 180}}), Spans({{21, 22}, {176, 176}, {178, 179}}),
                     {19, 21}, {{19, {-16, 32, -24}}}});
  add(V::kKem, {"V19E1 launcher", 25, 23, 6, {{-36, 0}, {-28, 28}, {-372, 0}},
                Spans({{105, 125}, {127, 128}}), Spans({{173, 178}}), {24},
                {{24, {-12, 0, -372}}}});
  // ---- SpiderCrub ----
  add(S::kBody, {"SpiderCrub body", 75, 71, 12, {{-104, 104}, {-32, 64}, {-152, 184}},
                 Spans({{1, 71}}), Spans({{213, 213}, {229, 229}, {231, 238}}),
                 {69, 70, 71, 72, 73, 74},
                 {{69, {-44, 0, -80}}, {70, {0, -32, 60}}, {71, {-80, 44, -48}},
                  {72, {80, 44, -48}}, {73, {-60, 44, 20}}, {74, {60, 44, 20}}}});
  add(S::kRadar, {"SpiderCrub radar", 22, 18, 6, {{-40, 40}, {-84, 0}, {-40, 40}},
                  Spans({{72, 89}}), Spans({{229, 229}, {231, 235}}), {21}, {}});
  // The gap from 93 to 97 in the head's pictures is filled by the gun's row below it.
  add(S::kHead, {"SpiderCrub head", 23, 21, 6, {{-28, 28}, {-32, 0}, {-64, 44}},
                 Spans({{90, 92}, {98, 115}}), Spans({{230, 238}}), {22}, {{22, {0, -18, -64}}}});
  add(S::kGun, {"SpiderCrub gun", 8, 5, 0, {{-2, 2}, {-2, 2}, {-76, 0}}, Spans({{93, 97}}),
                Spans({{22, 22}}), {}, {{4, {0, -2, -76}}}});
  // Six faces share five pictures, 116 to 120, so one has to repeat. The next test pins it down as
  // 118.
  add(S::kLeg1, {"SpiderCrub upper leg", 13, 6, 2, {{-8, 8}, {-16, 8}, {-44, 0}},
                 Spans({{116, 120}}), Spans({{22, 22}}), {10, 11, 12}, {{12, {0, 0, -40}}}});
  // Point 42, at the greatest y of the extents, is the one the scene test reads in the world as
  // the foot, so renumbering the points breaks that test as well.
  add(S::kLeg2, {"SpiderCrub lower leg", 56, 58, 14, {{-32, 32}, {-56, 152}, {-52, 24}},
                 Spans({{121, 171}}), Spans({{22, 22}, {231, 237}}), {42}, {{42, {20, 152, 0}}}});
  return rows;
}

// The check hands back a list of complaints. Comparing it with an empty list prints every mismatch
// of a model at once, and the loop still goes on to the next row.
TEST(FourLeggedModels, EveryModelKeepsItsTableRow) {
  for (const Row& r : Rows()) {
    SCOPED_TRACE(r.want.name);
    EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{});
  }
}

// The faces named by their points: the V19E1 body's first face and the two
// plates that carry the wingman's slot pictures, and the gun's muzzle end.
TEST(FourLeggedModels, TellingFacesSitWhereTheirTableSaysAndTheMuzzleEndIsFlat) {
  struct Face {
    const CubPartModel* model;
    std::size_t index;
    CubPartFace want;
  };
  const Face faces[] = {
      {&V::kBody, 0, {{3, 2, 4, 5}, 0xad, 6}},
      {&V::kBody, 67, {{70, 64, 66, 72}, 0xab, 29}},
      {&V::kBody, 68, {{65, 71, 73, 67}, 0xab, 30}},
      {&V::kGun, 17, {{32, 31, 33, 30}, 0x16, 208}},
  };
  for (const Face& f : faces) {
    SCOPED_TRACE(f.index);
    const CubPartFace& got = f.model->faces[f.index];
    // Corners are compared place by place, so the same four points in a rotated or reversed order
    // fail.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got.corners[k], f.want.corners[k]);
    EXPECT_EQ(got.palette, f.want.palette);
    EXPECT_EQ(got.texture, f.want.texture);
  }
  // Looks the corners up through the face instead of naming points 30 to 33, so it checks the
  // geometry that this face really uses.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(V::kGun.points[V::kGun.faces[17].corners[k]].z, -276);
  // Every picture of the SpiderCrub's body shows once; its upper leg shows 118 twice.
  std::multiset<std::int32_t> body, leg;
  for (const CubPartFace& f : S::kBody.faces) body.insert(f.texture);
  for (const CubPartFace& f : S::kLeg1.faces) leg.insert(f.texture);
  // A multiset keeps repeats, so a count of 1 rules out both a missing picture and a doubled one.
  for (std::int32_t t = 1; t <= 71; ++t) EXPECT_EQ(body.count(t), 1u) << t;
  EXPECT_EQ(leg.count(118), 2u);
}

TEST(FourLeggedModels, AWingmansSlotPicturesAreItsHullSidesWithTheSlotsNumber) {
  // Quads 67 and 68 show 29 and 30, or in missions 18-23 slot i's 231 + 2i
  // and 232 + 2i: each must fit the same face as the picture it replaces.
  const CubSheetRun& left = kV19e1Sheet[29 - 1];
  // Pictures are numbered from 1 and the sheet is indexed from 0, hence the minus one: picture 30
  // is entry 29.
  const CubSheetRun& right = kV19e1Sheet[30 - 1];
  // Seven slots take two pictures each: i = 0 gives 231 and 232, i = 6 gives 243 and 244. Odd
  // numbers are held against the left side, even ones against the right.
  for (int i = 0; i < 7; ++i) {
    const std::string slot = "slot " + std::to_string(i + 1);
    for (const auto& [image, side] : {std::pair{231 + 2 * i, &left}, std::pair{232 + 2 * i, &right}}) {
      const CubSheetRun& r = kV19e1Sheet[static_cast<std::size_t>(image - 1)];
      EXPECT_EQ(r.width, side->width) << image;
      EXPECT_EQ(r.height, side->height) << image;
      EXPECT_EQ(std::string(r.part), slot) << image;
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
