// The Bmx's and the Autruche's part models against the numbers of their part
// tables, through the one check every walker's models pass, and the rules the
// two groups add: which pictures each group shows and which it leaves, the
// Autruche's pictures never shared between classes, the Bmx's one colour word
// per class and its upper arm's repeated points.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_models.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace B = CubKervBmxModels;
namespace A = CubKervAutrucheModels;

struct Row {
  const CubPartModel* model;
  CubPartExpectation want;
};

std::vector<Row> BmxRows() {
  std::vector<Row> r;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { r.push_back({&m, std::move(e)}); };
  add(B::kBody, {"bmx body", 69, 55, 2, {{-92, 87}, {-82, 0}, {-128, 141}}, Spans({{1, 55}}),
                 {304}, {66, 67, 68},
                 {{66, {82, -18, 0}}, {67, {-82, -18, 0}}, {68, {0, -12, -128}}}});
  add(B::kWaist, {"bmx waist", 65, 45, 2, {{-83, 84}, {0, 70}, {-122, 118}}, Spans({{56, 92}}),
                  {11}, {63, 64}, {{63, {58, 53, 0}}, {64, {-58, 53, 0}}}});
  add(B::kArm1, {"bmx upper arm", 33, 21, 4, {{1, 115}, {-24, 71}, {-23, 17}},
                 Spans({{188, 196}, {213, 214}, {216, 216}, {218, 219}, {221, 221}, {223, 223},
                        {226, 226}, {228, 228}, {230, 231}, {234, 234}}),
                 {22}, Spans({{26, 32}}), {{32, {60, 71, -1}}}});
  add(B::kArm2, {"bmx forearm", 20, 14, 0, {{-9, 10}, {1, 142}, {-17, 27}}, Spans({{197, 210}}),
                 {14}, {}, {}});
  add(B::kGun, {"bmx gun", 13, 9, 0, {{-11, 12}, {-13, 14}, {-242, 0}},
                Spans({{180, 187}, {235, 235}}), {289}, {12}, {{12, {0, 0, -242}}}});
  add(B::kLeg1, {"bmx upper leg", 21, 15, 0, {{1, 59}, {-32, 43}, {-49, 28}},
                 Spans({{95, 96}, {98, 98}, {100, 100}, {102, 102}, {105, 111}, {113, 113},
                        {115, 115}, {117, 117}}),
                 {11}, {20}, {{20, {38, 43, -5}}}});
  add(B::kLeg2, {"bmx lower leg", 27, 22, 2, {{-27, 27}, {0, 91}, {-82, 40}},
                 Spans({{120, 121}, {124, 125}, {130, 133}, {140, 145}, {147, 151}}), {324}, {26},
                 {{26, {0, 70, -20}}}});
  add(B::kFoot, {"bmx foot", 38, 32, 2, {{-29, 30}, {-7, 32}, {-136, 84}},
                 Spans({{80, 80}, {152, 179}, {236, 236}}), {294}, {}, {{30, {-29, 32, -13}}}});
  return r;
}

std::vector<Row> AutrucheRows() {
  std::vector<Row> r;
  auto add = [&](const CubPartModel& m, CubPartExpectation e) { r.push_back({&m, std::move(e)}); };
  add(A::kBody, {"autruche body", 239, 191, 16, {{-190, 190}, {-411, 11}, {-604, 158}},
                 Spans({{1, 95}, {133, 168}, {391, 415}, {429, 434}}), Spans({{180, 240}}),
                 Spans({{28, 41}, {70, 83}, {106, 107}, {150, 151}}),
                 {{20, {107, -16, -593}}, {62, {-107, -16, -593}}}});
  add(A::kWaist, {"autruche waist", 52, 48, 6, {{-90, 90}, {0, 218}, {-317, 106}},
                  Spans({{96, 132}, {325, 335}}), Spans({{180, 216}, {221, 221}, {224, 224}}),
                  {50, 51}, {{51, {71, 104, -136}}, {50, {-71, 104, -136}}}});
  add(A::kLeg1, {"autruche upper leg", 65, 62, 10, {{-9, 179}, {-70, 104}, {-74, 108}},
                 Spans({{169, 192}, {194, 194}, {196, 224}, {416, 423}}), Spans({{180, 227}}),
                 {64}, {{64, {113, 43, 38}}}});
  add(A::kLeg2, {"autruche lower leg", 87, 76, 6, {{-34, 45}, {-16, 256}, {-99, 147}},
                 Spans({{193, 193}, {195, 195}, {225, 293}, {424, 428}}), Spans({{180, 239}}),
                 {86}, {{86, {0, 216, -51}}}});
  add(A::kFoot, {"autruche foot", 104, 90, 2, {{-91, 92}, {-4, 131}, {-160, 125}},
                 Spans({{294, 324}, {336, 390}}), Spans({{180, 240}}), {},
                 {{54, {47, 130, -7}}}});
  return r;
}

TEST(WalkerModelsB, EveryPartKeepsItsTableRow) {
  for (const auto& rows : {BmxRows(), AutrucheRows()})
    for (const Row& r : rows)
      EXPECT_EQ(CheckPartModel(*r.model, r.want), std::vector<std::string>{}) << r.want.name;
}

// Which pictures each class shows how often: the Bmx's shared and repeated
// rectangles, the Autruche's that no two classes share.
TEST(WalkerModelsB, PicturesAreSharedAndRepeatedExactlyAsListed) {
  auto uses = [](std::vector<const CubPartModel*> parts) {
    std::map<std::int32_t, int> n;
    for (const CubPartModel* m : parts)
      for (const CubPartFace& f : m->faces) ++n[f.texture];
    return n;
  };
  // Bmx: 199 of 236 shown; the foot shares 80 with the waist and shows it twice
  // itself, and 236 twice; four lower-leg faces show 147; the waist shows 56,
  // 58, 63 and 76 to 80 twice each; every body face has a picture of its own.
  const auto bmx = uses({&B::kBody, &B::kWaist, &B::kArm1, &B::kArm2, &B::kGun, &B::kLeg1,
                         &B::kLeg2, &B::kFoot});
  const std::set<std::int32_t> unused = {93,  94,  97,  99,  101, 103, 104, 112, 114, 116, 118,
                                         119, 122, 123, 126, 127, 128, 129, 134, 135, 136, 137,
                                         138, 139, 146, 211, 212, 215, 217, 220, 222, 224, 225,
                                         227, 229, 232, 233};
  EXPECT_EQ(bmx.size(), 199u);
  for (std::int32_t k = 1; k <= 236; ++k) EXPECT_EQ(bmx.count(k) == 0, unused.count(k) == 1) << k;
  const std::map<std::int32_t, int> repeated = {{56, 2}, {58, 2}, {63, 2},  {76, 2},
                                                {77, 2}, {78, 2}, {79, 2},  {80, 4},
                                                {147, 4}, {236, 2}};
  for (const auto& [k, n] : bmx) {
    auto it = repeated.find(k);
    EXPECT_EQ(n, it == repeated.end() ? 1 : it->second) << k;
  }
  // Autruche: every picture 1..434 belongs to one class; only the body (191
  // faces, 162 pictures) and the foot (90 faces, 86 pictures) repeat.
  std::map<std::int32_t, int> owner;
  int cls = 0;
  for (const CubPartModel* m : {&A::kBody, &A::kWaist, &A::kLeg1, &A::kLeg2, &A::kFoot}) {
    ++cls;
    std::set<std::int32_t> own;
    for (const CubPartFace& f : m->faces) own.insert(f.texture);
    for (std::int32_t k : own) EXPECT_TRUE(owner.emplace(k, cls).second) << k;
    const std::size_t want = cls == 1 ? 162 : cls == 5 ? 86 : m->faces.size();
    EXPECT_EQ(own.size(), want) << cls;
  }
  EXPECT_EQ(owner.size(), 434u);
  EXPECT_EQ(owner.begin()->first, 1);
  EXPECT_EQ(owner.rbegin()->first, 434);
}

TEST(WalkerModelsB, BmxUpperArmRepeatsSixPointsAsItsSpares) {
  const std::int32_t copies[] = {1, 0, 8, 9, 5, 4};
  for (int k = 0; k < 6; ++k) {
    const CubPartPoint& spare = B::kArm1.points[26 + k];
    const CubPartPoint& src = B::kArm1.points[copies[k]];
    EXPECT_EQ(spare.x, src.x) << k;
    EXPECT_EQ(spare.y, src.y) << k;
    EXPECT_EQ(spare.z, src.z) << k;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
