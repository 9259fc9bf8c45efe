// The Type-12 model: its part tables, the factory's classes and the burner draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <map>
#include <set>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_body.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_burner.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "tests/game/game_fixture.h"

namespace {

namespace M = CubKervZuzi12Models;

struct Extent {
  std::int32_t lo, hi;
};
struct PartCase {
  const char* name;
  const CubPartModel* model;
  std::size_t points, quads;
  Extent x, y, z;
  std::vector<std::pair<std::int32_t, CubPartPoint>> special;
  std::vector<std::pair<std::int32_t, std::int32_t>> images;  // every one used
};

const std::vector<PartCase>& Cases() {
  static const std::vector<PartCase> cases = {
      {"body", &M::kBody, 298, 258, {-295, 295}, {-440, 0}, {-257, 368},
       {{292, {244, -116, 60}}, {293, {-244, -116, 60}}, {294, {40, -208, 202}},
        {295, {-40, -208, 202}}, {296, {210, -162, 195}}, {297, {-210, -162, 195}}},
       {{1, 180}, {182, 183}, {192, 242}, {621, 628}}},
      {"waist", &M::kWaist, 45, 45, {-97, 97}, {0, 227}, {-74, 198},
       {{43, {96, 62, 72}}, {44, {-96, 62, 72}}}, {{243, 287}}},
      {"wing", &M::kWing, 12, 10, {-6, 6}, {1, 336}, {-75, 75}, {}, {{288, 297}}},
      {"upper leg", &M::kLeg1, 49, 52, {-8, 143}, {-102, 168}, {-112, 99}, {{48, {80, 168, -32}}},
       {{298, 338}, {641, 650}}},
      {"lower leg", &M::kLeg2, 51, 52, {-58, 55}, {-121, 196}, {-113, 102}, {{50, {0, 196, -19}}},
       {{339, 390}}},
      {"arm", &M::kArm, 59, 55, {-24, 24}, {0, 144}, {-216, 24}, {{37, {-24, 120, -192}}},
       {{391, 417}, {593, 620}}},
      {"gun", &M::kGun, 80, 75, {-138, -10}, {-80, 40}, {-592, 144}, {{47, {-74, -32, -592}}},
       {{418, 486}, {655, 656}}},
      {"foot", &M::kFoot, 74, 76, {-49, 48}, {0, 96}, {-149, 105}, {{8, {-48, 90, -40}}},
       {{487, 558}}},
      {"burner", &M::kBurner, 20, 14, {-17, 19}, {-18, 169}, {-54, 14}, {{5, {19, 126, -17}}},
       {{559, 569}}},
      {"joint holder", &M::kDummyParts, 1, 0, {0, 0}, {0, 0}, {0, 0}, {{0, {0, 0, 0}}}, {}},
      {"weapon arm", &M::kArmWp, 143, 125, {-464, 24}, {0, 160}, {-768, 24}, {}, {}},
  };
  return cases;
}

TEST(KervZuzi12ModelTest, CountsExtentsSpecialPointsAndImages) {
  for (const PartCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const CubPartModel& m = *c.model;
    ASSERT_EQ(m.points.size(), c.points);
    ASSERT_EQ(m.faces.size(), c.quads);
    Extent got[3] = {{INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}};
    for (const CubPartPoint& p : m.points) {
      const std::int32_t v[3] = {p.x, p.y, p.z};
      for (int a = 0; a < 3; ++a) {
        got[a].lo = std::min(got[a].lo, v[a]);
        got[a].hi = std::max(got[a].hi, v[a]);
      }
    }
    const Extent want[3] = {c.x, c.y, c.z};
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(got[a].lo, want[a].lo) << "axis " << a;
      EXPECT_EQ(got[a].hi, want[a].hi) << "axis " << a;
    }
    for (const auto& [index, p] : c.special) {
      const CubPartPoint& q = m.points[index];
      EXPECT_EQ(q.x, p.x) << index;
      EXPECT_EQ(q.y, p.y) << index;
      EXPECT_EQ(q.z, p.z) << index;
    }
    std::set<std::int32_t> used;
    for (const CubPartFace& f : m.faces) {
      for (std::int32_t k : f.corners) ASSERT_LT(static_cast<std::size_t>(k), m.points.size());
      // Non-degenerate: the first three corners are three different points.
      EXPECT_NE(f.corners[0], f.corners[1]);
      EXPECT_NE(f.corners[1], f.corners[2]);
      EXPECT_NE(f.corners[0], f.corners[2]);
      used.insert(f.texture);
    }
    for (const auto& [first, last] : c.images)
      for (std::int32_t i = first; i <= last; ++i) EXPECT_TRUE(used.count(i)) << "image " << i;
  }
}

TEST(KervZuzi12ModelTest, GunMuzzleAndSharedImages) {
  const CubPartModel& gun = M::kGun;
  bool muzzle = false;
  std::map<std::int32_t, int> uses;
  for (const CubPartFace& f : gun.faces) {
    ++uses[f.texture];
    muzzle |= f.corners[0] == 48 && f.corners[1] == 47 && f.corners[2] == 49 && f.corners[3] == 50;
    EXPECT_TRUE(f.palette == 21 || f.palette == 22);
  }
  EXPECT_TRUE(muzzle);
  for (std::int32_t i = 451; i <= 454; ++i) EXPECT_EQ(uses[i], 2) << i;
  // The body's four two-sided side plates stand at x = 295 and -295.
  int sides = 0;
  for (const CubPartFace& f : M::kBody.faces) {
    if (!(f.texture & M::kTwoSided)) continue;
    ++sides;
    for (std::int32_t k : f.corners) EXPECT_EQ(std::abs(M::kBody.points[k].x), 295);
  }
  EXPECT_EQ(sides, 4);
  for (const CubPartFace& f : M::kArmWp.faces) EXPECT_EQ(f.texture, 0);
}

class KervZuzi12Test : public FactoryFixture {
 protected:
  void TearDown() override {
    for (CubObjBase_CL* o : loose_) delete o;
    loose_.clear();
    FactoryFixture::TearDown();
  }
  CubObjBase_CL* Make(std::int32_t type) {
    CubObjBase_CL* o = root().ObjectFactory.CreateObject(type, At(0, 0, 0), {}, 0);
    if (type == 9995 || type == 8998 || type == 50070) loose_.push_back(o);
    return o;
  }
  std::vector<CubObjBase_CL*> loose_;
};

TEST_F(KervZuzi12Test, ClassesAnswerTheirIdsWhateverMadeThem) {
  EXPECT_EQ(Make(50085)->GetTypeId(), 50071);
  EXPECT_EQ(Make(50101)->GetTypeId(), 50079);
  CubObjBase_CL* companion = Make(9995);
  EXPECT_EQ(companion->GetTypeId(), 35000);
  ASSERT_NE(companion->GetJointManager(), nullptr);
  EXPECT_NE(dynamic_cast<CubKervZuzi12Body_CL*>(companion->GetJointManager()->FindJoint(1)->part),
            nullptr);
  // Made alone, the root has no tree and skips the motion at its first frame.
  CubObjBase_CL* alone = Make(50070);
  EXPECT_EQ(alone->GetJointManager(), nullptr);
  alone->Update();
  EXPECT_EQ(alone->Age, 1u);
}

TEST_F(KervZuzi12Test, BurnerWithoutABodyDrawsLevelZeroAndNoRandom) {
  auto* burner = dynamic_cast<CubKervZuzi12Burner_CL*>(Make(50079));
  ASSERT_NE(burner, nullptr);
  burner->SetParent(Make(50073));  // a waist, not a body: counts as no parent
  const std::int32_t before = root().CommonCalc.RandomIndex;
  burner->Update();
  burner->Draw();
  EXPECT_EQ(root().CommonCalc.RandomIndex, before);
}

}  // namespace

namespace {

const std::uint32_t kPaths[] = {0,  1,   11,   12,  121, 13,  14,   15,
                                16, 2,   21,   211, 2111, 22, 221, 2211, 3};

std::vector<CubAngles> Pose(const CubJointManager_CL& j) {
  std::vector<CubAngles> out;
  for (std::uint32_t p : kPaths) out.push_back(j.GetJointAngles(p));
  return out;
}

TEST_F(KervZuzi12Test, MotionScriptsNameRealJointsAndTheirLoopsClose) {
  std::vector<std::int32_t> numbers = {105, 106, 108, 1000, 1001, 1002, 1003, 1005, 1006, 1007,
                                       1008, 1009};
  // The computer-driven walkers' motions, worn by the same tree.
  numbers.insert(numbers.end(), std::begin(CubWalkerMotion::kAll), std::end(CubWalkerMotion::kAll));
  for (std::int32_t number : numbers) {
    SCOPED_TRACE(number);
    CubObjBase_CL* machine = Make(9995);
    CubJointManager_CL& j = *machine->GetJointManager();
    char name[64];
    std::snprintf(name, sizeof name, "%s/joint_senario/JointSenario%05d.sen",
                  harness::GameFolder().c_str(), number);
    std::FILE* file = std::fopen(name, "r");
    ASSERT_NE(file, nullptr) << name;
    char line[256];
    std::int32_t loop_from = -1;
    int last_frame = 0;
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0, a = 0, b = 0;
      char word[8] = {};
      if (std::sscanf(line, "%d JNT %7s %d %d", &frame, word, &a, &b) < 3) continue;
      if (std::string(word) == "STAX" || std::string(word) == "MVAX") {
        EXPECT_NE(j.FindJoint(static_cast<std::uint32_t>(a)), nullptr) << line;
      }
      if (std::string(word) == "GOTO") loop_from = a;
      // The motion pass stops at the first later frame: lines go in frame order.
      EXPECT_GE(frame, last_frame) << line;
      last_frame = frame;
    }
    std::fclose(file);
    j.SetMotionScript(root().Director.Executant.LoadJointScenario(number));
    if (loop_from < 0) continue;
    std::vector<CubAngles> first, again;
    for (int step = 0; step < 400 && again.empty(); ++step) {
      if (j.GetMotionClock() == static_cast<std::uint32_t>(loop_from) && step > 0) {
        if (first.empty()) {
          first = Pose(j);
        } else {
          again = Pose(j);
        }
      }
      j.StepMotionScript();
    }
    ASSERT_FALSE(again.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(first[i].pitch, again[i].pitch) << "path " << kPaths[i];
      EXPECT_EQ(first[i].heading, again[i].heading) << "path " << kPaths[i];
      EXPECT_EQ(first[i].roll, again[i].roll) << "path " << kPaths[i];
    }
  }
}

}  // namespace

namespace {

TEST_F(KervZuzi12Test, AWreckSmokesEveryTwentyFramesAndBlastsFromFrame106) {
  CubObjBase_CL* machine = Make(35000);
  machine->SetHitPoints(0);
  std::vector<std::pair<std::uint32_t, std::int32_t>> made;  // age, type
  root().ObjectFactory.SetCreationObserver(
      [&](const CubCreationRecord& r) { made.emplace_back(machine->Age, r.typeId); });
  for (int frame = 0; frame <= 112; ++frame) machine->Update();
  root().ObjectFactory.SetCreationObserver(nullptr);
  std::vector<std::uint32_t> smoke;
  bool blast_at_112 = false;
  for (const auto& [age, type] : made) {
    if (type == 32003) smoke.push_back(age);
    if (type == 31001) {
      EXPECT_GE(age, 106u);
      blast_at_112 |= age == 112;
    }
  }
  EXPECT_EQ(smoke, (std::vector<std::uint32_t>{20, 40, 60, 80, 100}));
  EXPECT_TRUE(blast_at_112);
}

}  // namespace
