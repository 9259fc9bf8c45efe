// The Type-9's, the Panther's and the Valiant's part models against the
// numbers of their part tables, through the one check every walker's models
// pass, and the rules each machine's tables add: the Panther's palette words,
// the Valiant's two flat faces and each group's unused pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/panther/cub_panther_models.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace T = CubKervType9Models;
namespace P = CubPantherModels;
namespace V = CubValiantModels;

// Holds only the address of the model, so a row is good only while that model lives; the tables
// below pass named models from the model headers, not temporaries.
struct Row {
  const CubPartModel* model;
  // Built by position, so the order of the braces matters: after the name come the point count and
  // the face count, then further on the x, y and z ranges, the texture set, the palette set, a set
  // of point indices and last the points checked by their coordinates.
  CubPartExpectation want;
};

// Spans takes first and last index, both included: the head's {154, 167} is 14 pictures for its 14
// faces.
std::vector<Row> Type9Rows() {
  std::vector<Row> r;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { r.push_back({&m, std::move(e)}); };
  // Points count from 0, so 150 to 152 are the last three of 153. They stand in the index set and
  // again with coordinates; a point added before them shifts both lists.
  add(T::kBody, {"type9 body", 153, 126, 26, {{-188, 188}, {-469, 0}, {-404, 405}},
                 Spans({{1, 107}, {257, 257}}), Spans({{22, 22}, {169, 176}, {178, 178}}),
                 Spans({{116, 123}, {150, 152}}),
                 {{150, {0, -214, -36}}, {151, {-188, -164, -5}}, {152, {188, -164, -5}}}});
  add(T::kHead, {"type9 head", 18, 14, 0, {{-30, 30}, {-58, 1}, {-26, 26}}, Spans({{154, 167}}),
                 Spans({{47, 47}, {169, 169}, {172, 173}}), {}, {}});
  // The ten indices skipped between 185 and 208 are shown by no other Type-9 part either, so they
  // come back in the group's unused list further down.
  add(T::kArm, {"type9 arm", 93, 89, 0, {{0, 201}, {-72, 283}, {-202, 106}},
                Spans({{168, 185}, {187, 188}, {190, 190}, {192, 193}, {196, 201}, {203, 203},
                       {208, 218}, {260, 300}, {449, 449}}),
                Spans({{20, 20}, {169, 179}}), {92}, {{92, {110, 242, -202}}}});
  add(T::kHand, {"type9 hand", 22, 18, 2, {{-20, 19}, {-30, 27}, {-74, 0}}, Spans({{301, 317}}),
                 Spans({{20, 22}}), {}, {}});
  // 69 points are 47 of its own and the plain hand's 22. Picture 304 is left out here but shown by
  // the plain hand, which alone keeps it off the group's unused list.
  add(T::kHandWp, {"type9 hand with gun", 69, 60, 2, {{-32, 32}, {-30, 213}, {-684, 152}},
                   Spans({{219, 231}, {233, 259}, {301, 303}, {305, 317}}), Spans({{20, 23}}), {44},
                   {{44, {0, 73, -684}}}});
  add(T::kWaist, {"type9 waist", 81, 68, 6, {{-169, 169}, {0, 320}, {-234, 172}},
                  Spans({{108, 153}}), Spans({{171, 172}, {174, 178}}),
                  Spans({{38, 45}, {79, 80}}), {{79, {-112, 176, 12}}, {80, {112, 176, 12}}}});
  add(T::kLeg1, {"type9 upper leg", 45, 44, 4, {{2, 207}, {-108, 172}, {-102, 115}},
                 Spans({{318, 361}}),
                 Spans({{15, 15}, {17, 19}, {21, 21}, {171, 173}, {175, 178}}), {44},
                 {{44, {101, 151, 0}}}});
  add(T::kLeg2, {"type9 lower leg", 31, 29, 3, {{-68, 68}, {-62, 208}, {-121, 84}},
                 Spans({{362, 390}}), Spans({{171, 175}, {177, 178}}), {30}, {{30, {0, 208, -12}}}});
  // 57 pictures for 58 faces, so one picture is shown twice. The gap at 395 is one of the group's
  // unused pictures.
  add(T::kFoot, {"type9 foot", 62, 58, 4, {{-97, 97}, {-1, 120}, {-243, 130}},
                 Spans({{391, 394}, {396, 448}}), Spans({{170, 176}, {178, 178}}), {},
                 {{19, {-97, 120, -36}}}});
  return r;
}

// Palette entries 180 on, one per face, as far as the part's faces reach.
std::set<std::int32_t> PantherPalettes(std::int32_t faces) {
  // The words repeat after 49 faces, so the set stops growing there: the foot's 42 faces reach 180
  // to 221, while the body's 176 reach no further than 228.
  return Spans({{180, 180 + std::min(faces, 49) - 1}});
}

std::vector<Row> PantherRows() {
  std::vector<Row> r;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { r.push_back({&m, std::move(e)}); };
  add(P::kBody, {"panther body", 180, 176, 28, {{-149, 149}, {-239, -4}, {-222, 236}},
                 Spans({{1, 112}, {386, 388}, {390, 390}, {392, 399}, {401, 417}, {442, 450}}),
                 PantherPalettes(176), {178, 179},
                 {{178, {141, -132, 4}}, {179, {-141, -132, 4}}}});
  // Lies wholly on the positive x side, the machine-gun hand wholly on the negative. The two share
  // pictures 172 to 193 and 338 to 346, so changing one of those shows on both.
  add(P::kHandKem, {"panther missile hand", 58, 48, 2, {{1, 158}, {-33, 157}, {-200, 74}},
                    Spans({{172, 193}, {338, 361}}), PantherPalettes(48), {56, 57},
                    {{57, {100, 119, -200}}}});
  add(P::kHandMg, {"panther machine-gun hand", 126, 93, 2, {{-161, -3}, {-33, 172}, {-401, 103}},
                   Spans({{172, 193}, {338, 346}, {362, 385}, {418, 422}, {424, 441}}),
                   PantherPalettes(93), {124, 125}, {{125, {-93, 113, -401}}}});
  add(P::kWaist, {"panther waist", 72, 61, 10, {{-134, 134}, {-41, 209}, {-157, 198}},
                  Spans({{115, 171}}), PantherPalettes(61), {70, 71},
                  {{70, {-64, 96, 0}}, {71, {64, 96, 0}}}});
  add(P::kLeg1, {"panther upper leg", 51, 48, 10, {{0, 157}, {-75, 152}, {-86, 75}},
                 Spans({{194, 230}, {232, 232}, {235, 236}, {238, 239}}), PantherPalettes(48), {50},
                 {{50, {74, 122, 0}}}});
  add(P::kLeg2, {"panther lower leg", 61, 57, 4, {{-61, 63}, {-138, 241}, {-161, 86}},
                 Spans({{240, 295}}), PantherPalettes(57), {60}, {{60, {0, 241, 0}}}});
  add(P::kFoot, {"panther foot", 44, 42, 8, {{-79, 81}, {-6, 99}, {-220, 104}},
                 Spans({{296, 337}}), PantherPalettes(42), {}, {{6, {61, 99, -49}}}});
  return r;
}

std::vector<Row> ValiantRows() {
  std::vector<Row> r;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { r.push_back({&m, std::move(e)}); };
  // Points 15 and 52 are in the index set without coordinates, so only the last three points have
  // their places checked here.
  add(V::kBody, {"valiant body", 188, 187, 22, {{-240, 240}, {-216, -2}, {-248, 231}},
                 Spans({{1, 85}, {87, 143}}), Spans({{206, 214}}), {15, 52, 185, 186, 187},
                 {{185, {0, -164, -64}}, {186, {240, -116, 4}}, {187, {-240, -116, 4}}}});
  // Texture word 0: the one flat face.
  add(V::kHead, {"valiant head", 58, 54, 2, {{-44, 58}, {-77, 0}, {-69, 65}},
                 Spans({{0, 0}, {485, 537}}), Spans({{20, 20}, {167, 167}, {206, 213}}), {}, {}});
  add(V::kWaist, {"valiant waist", 83, 83, 10, {{-125, 125}, {-4, 286}, {-212, 165}},
                  Spans({{144, 210}}), Spans({{21, 21}, {206, 213}}), {44, 48, 81, 82},
                  {{81, {-112, 124, 0}}, {82, {112, 124, 0}}}});
  // The arms are two different models, not one used for both sides: 112 points here against 58 on
  // the right. The checked points of both lie at the low end of their z range, here -529.
  add(V::kArmL, {"valiant left arm", 112, 124, 28, {{1, 72}, {-62, 61}, {-529, 132}},
                 Spans({{346, 386}, {405, 446}}), Spans({{21, 22}, {206, 210}, {212, 213}}), {},
                 {{60, {13, -50, -529}}, {65, {38, 24, -529}}}});
  // Picture 346 is the only one it shares with the left arm; its other spans fill the gaps the
  // left arm leaves from 387 to 404 and go on from 447.
  add(V::kArmR, {"valiant right arm", 58, 61, 10, {{-90, 0}, {-76, 91}, {-537, 126}},
                 Spans({{346, 346}, {387, 404}, {447, 484}}), Spans({{22, 23}, {206, 213}}), {},
                 {{44, {-27, -33, -537}}}});
  add(V::kLeg1, {"valiant upper leg", 47, 44, 8, {{0, 231}, {-93, 195}, {-118, 87}},
                 Spans({{205, 205}, {211, 245}, {539, 542}}), Spans({{21, 21}, {206, 213}}), {46},
                 {{46, {125, 176, 18}}}});
  add(V::kLeg2, {"valiant lower leg", 39, 42, 12, {{-89, 88}, {0, 211}, {-113, 64}},
                 Spans({{205, 205}, {246, 269}, {538, 538}}),
                 Spans({{207, 207}, {209, 211}, {213, 213}}), {38}, {{38, {0, 211, -36}}}});
  // Word 0 stands for its flat face and must be listed here, although the picture count below
  // leaves 0 out. Picture 205 is also shown by the waist and both leg parts.
  add(V::kFoot, {"valiant foot", 106, 105, 16, {{-85, 86}, {-94, 102}, {-188, 118}},
                 Spans({{0, 0}, {205, 205}, {272, 345}, {543, 554}}),
                 Spans({{21, 21}, {206, 211}, {213, 213}}), {52, 53}, {{30, {-62, 101, 25}}}});
  return r;
}

TEST(WalkerModelsA, EveryPartKeepsItsTableRow) {
  // The braced list keeps the three returned tables alive for the whole loop. The check returns
  // its complaints as strings, so comparing with an empty list prints them on failure, and the
  // remaining rows still run.
  for (const auto& rows : {Type9Rows(), PantherRows(), ValiantRows()})
    for (const Row& r : rows)
      EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{}) << r.want.name;
}

// The pictures of each group that no face shows: every other index is shown.
TEST(WalkerModelsA, EachGroupLeavesExactlyItsUnusedPicturesUnshown) {
  struct Group {
    const char* name;
    std::vector<const CubPartModel*> parts;
    // Both the end of the search for unshown pictures and the highest index a face may show.
    std::int32_t pictures;
    std::set<std::int32_t> unused;
  };
  // The unused lists must agree with the gaps in the rows above: the Type-9 shows 437 of 449, the
  // Panther 440 of 450 and the Valiant 551 of 554. A changed texture span may need a change here
  // too.
  const Group groups[] = {
      {"type9",
       {&T::kBody, &T::kHead, &T::kArm, &T::kHand, &T::kHandWp, &T::kWaist, &T::kLeg1, &T::kLeg2,
        &T::kFoot},
       449,
       {186, 189, 191, 194, 195, 202, 204, 205, 206, 207, 232, 395}},
      {"panther",
       {&P::kBody, &P::kHandKem, &P::kHandMg, &P::kWaist, &P::kLeg1, &P::kLeg2, &P::kFoot},
       450,
       {113, 114, 231, 233, 234, 237, 389, 391, 400, 423}},
      {"valiant",
       {&V::kBody, &V::kHead, &V::kWaist, &V::kArmL, &V::kArmR, &V::kLeg1, &V::kLeg2, &V::kFoot},
       554,
       {86, 270, 271}},
  };
  for (const Group& g : groups) {
    // Gathered over all the group's parts before anything is compared, since a picture missing
    // from one part may be shown by another.
    std::set<std::int32_t> shown;
    for (const CubPartModel* m : g.parts)
      for (const CubPartFace& f : m->faces)
        if (f.texture != 0) shown.insert(f.texture);
    std::set<std::int32_t> unshown;
    // Starts at 1 because 0 marks a face without a picture.
    for (std::int32_t k = 1; k <= g.pictures; ++k)
      if (!shown.count(k)) unshown.insert(k);
    EXPECT_EQ(unshown, g.unused) << g.name;
    // The search above stops at the last picture, so an index beyond it would go unnoticed there;
    // the largest one shown is compared for that reason.
    EXPECT_EQ(*shown.rbegin(), g.pictures) << g.name;
  }
}

TEST(WalkerModelsA, PantherPaletteWordsRunByPlaceAndValiantFlatFacesSitWhereDrawn) {
  for (const CubPartModel* m :
       {&P::kBody, &P::kHandKem, &P::kHandMg, &P::kWaist, &P::kLeg1, &P::kLeg2, &P::kFoot})
    for (std::size_t i = 0; i < m->faces.size(); ++i) {
      // The row check compares palettes as a set; here the order counts as well. Face 48 must hold
      // 228 and face 49 starts again at 180. The same constant is added to both sides, so it does
      // not affect the result.
      EXPECT_EQ(0x10000000 + m->faces[i].palette, 0x10000000 + 180 + static_cast<int>(i % 49)) << i;
      EXPECT_NE(m->faces[i].texture, 0);
    }
  // Exactly one flat face each, a triangle: head face 42 in 210, foot face 89 in 209.
  struct Flat {
    const CubPartModel* model;
    std::size_t face;
    std::int32_t palette;
  };
  // The face numbers are places in the model's face list, so inserting or reordering faces before
  // them breaks this check even if the shape stays the same.
  for (const Flat& f : {Flat{&V::kHead, 42, 210}, Flat{&V::kFoot, 89, 209}}) {
    const CubPartFace& face = f.model->faces[f.face];
    EXPECT_EQ(face.texture, 0);
    EXPECT_EQ(face.palette, f.palette);
    // A face has four corner entries; a triangle fills the fourth by repeating the third.
    EXPECT_EQ(face.corners[2], face.corners[3]);
    // Counts the named face too, so a total of 1 proves that no other face of the part is flat.
    int flats = 0;
    for (const CubPartFace& other : f.model->faces) flats += other.texture == 0;
    EXPECT_EQ(flats, 1);
  }
  // The Type-9's hand with gun carries the plain hand as its last 22 points.
  for (std::size_t i = 0; i < T::kHand.points.size(); ++i) {
    // 47 is 69 less 22, so i from 0 to 21 reads points 47 to 68. Points added to the gun's share
    // move this offset, and a change to the plain hand must be made in both models.
    EXPECT_EQ(T::kHandWp.points[47 + i].x, T::kHand.points[i].x) << i;
    EXPECT_EQ(T::kHandWp.points[47 + i].y, T::kHand.points[i].y) << i;
    EXPECT_EQ(T::kHandWp.points[47 + i].z, T::kHand.points[i].z) << i;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
