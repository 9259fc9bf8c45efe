// The Type-12 model: its part tables, the factory's classes and the burner draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
namespace TORVAX_TEST_FILE {

namespace {

namespace M = CubKervZuzi12Models;

// Checks the Type-12's part tables against fixed counts, extents and point positions, then runs
// machines from the object factory through their motions, wreck and burner. Cases() feeds the
// table checks, while KervZuzi12Test makes live objects and deletes the loose ones, and two
// further fixtures build on it. The burner tests place corners straight on the screen and read the
// kit's call log to learn which image was drawn. The random table, the scenario number and the
// call log are shared state, so tests set or clear them just before the step they measure.
struct Extent {
  std::int32_t lo, hi;
};
struct PartCase {
  const char* name;
  const CubPartModel* model;
  std::size_t points, quads;
  Extent x, y, z;
  // Point number and exact position. A point listed here may also belong to no face; a loose point
  // that is not listed fails the test.
  std::vector<std::pair<std::int32_t, CubPartPoint>> special;
  // Both ends are included, so {182, 183} asks for two images. The check runs one way: a face may
  // use an image outside the ranges without failing.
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
      {"weapon arm", &M::kArmWp, 143, 125, {-464, 24}, {0, 160}, {-768, 24},
       {{37, {-24, 120, -192}}}, {}},
  };
  return cases;
}

TEST(KervZuzi12ModelTest, CountsExtentsSpecialPointsAndImages) {
  for (const PartCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const CubPartModel& m = *c.model;
    // Fatal on a mismatch, because the special points below are read by number without a bounds
    // check: the body's highest, 297, needs all 298 points.
    ASSERT_EQ(m.points.size(), c.points);
    ASSERT_EQ(m.faces.size(), c.quads);
    // Each range starts inside out, so the first point sets both its ends.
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
    std::set<std::int32_t> used, on_faces;
    for (const CubPartFace& f : m.faces) {
      // The cast turns a negative corner into a huge number, so this one comparison rejects
      // corners off either end of the table.
      for (std::int32_t k : f.corners) ASSERT_LT(static_cast<std::size_t>(k), m.points.size());
      on_faces.insert(std::begin(f.corners), std::end(f.corners));
      // Non-degenerate: the first three corners are three different points.
      EXPECT_NE(f.corners[0], f.corners[1]);
      EXPECT_NE(f.corners[1], f.corners[2]);
      // The fourth corner is not compared, so a triangle may be stored as a quad that repeats a
      // corner.
      EXPECT_NE(f.corners[0], f.corners[2]);
      // The whole texture word goes in. A two-sided face is entered with its flag bit and does not
      // count as a use of the plain image number.
      used.insert(f.texture);
    }
    // Only attach and kept points may stand alone.
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(m.points.size()); ++k) {
      if (on_faces.count(k)) continue;
      bool special = false;
      for (const auto& sp : c.special) special |= sp.first == k;
      EXPECT_TRUE(special) << "loose point " << k;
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
    // One matching face is enough, but the corner order must match too. Point 47 is the gun's
    // special point at z = -592, its foremost edge.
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
    // The absolute value accepts either side, so each corner of a two-sided plate must lie on one
    // of the body's two outer x limits.
    for (std::int32_t k : f.corners) EXPECT_EQ(std::abs(M::kBody.points[k].x), 295);
  }
  EXPECT_EQ(sides, 4);
  // Every face has texture 0, which is why the weapon arm lists no images in Cases().
  for (const CubPartFace& f : M::kArmWp.faces) EXPECT_EQ(f.texture, 0);
}

class KervZuzi12Test : public FactoryFixture {
 protected:
  void TearDown() override {
    // Runs before the base TearDown, so the destructors still find the fixture's root in place.
    for (CubObjBase_CL* o : loose_) delete o;
    loose_.clear();
    FactoryFixture::TearDown();
  }
  CubObjBase_CL* Make(std::int32_t type) {
    CubObjBase_CL* o = root().ObjectFactory.CreateObject(type, At(0, 0, 0), {}, 0);
    // Only these three types are deleted by this fixture. Add a type here only if nothing else
    // deletes it, or it would be freed twice.
    if (type == 9995 || type == 8998 || type == 50070) loose_.push_back(o);
    return o;
  }
  std::vector<CubObjBase_CL*> loose_;
};

TEST_F(KervZuzi12Test, ClassesAnswerTheirIdsWhateverMadeThem) {
  // The number asked of the factory and the one the object answers can differ: 50085 answers 50071
  // and 9995 answers 35000. GetTypeId therefore does not tell which number made an object.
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
  // The index moves when a random number is drawn, so finding it unchanged after Update and Draw
  // shows that none was taken.
  const std::int32_t before = root().CommonCalc.RandomIndex;
  burner->Update();
  burner->Draw();
  EXPECT_EQ(root().CommonCalc.RandomIndex, before);
}

}  // namespace

namespace {

// Pose() returns angles in this order, so entry i of a pose belongs to kPaths[i] in the failure
// messages.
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
    // A fresh machine for each script, so no pose carries over from the one before.
    CubObjBase_CL* machine = Make(9995);
    CubJointManager_CL& j = *machine->GetJointManager();
    // The folder's path has no fixed length (build-asan is longer than build).
    char file_name[32];
    // The name takes 21 characters and its end mark, as in JointSenario00105.sen, so 32 bytes hold
    // it.
    std::snprintf(file_name, sizeof file_name, "JointSenario%05d.sen", number);
    const std::string name = harness::GameFolder() + "/joint_senario/" + file_name;
    std::FILE* file = std::fopen(name.c_str(), "r");
    ASSERT_NE(file, nullptr) << name;
    char line[256];
    // Stays at -1 when the script has no GOTO; such a script is loaded but its loop check is
    // skipped.
    std::int32_t loop_from = -1;
    int last_frame = 0;
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0, a = 0, b = 0;
      char word[8] = {};
      // Needs at least the frame, the word and one number; the second number may be missing. Lines
      // of another form are passed over.
      if (std::sscanf(line, "%d JNT %7s %d %d", &frame, word, &a, &b) < 3) continue;
      if (std::string(word) == "STAX" || std::string(word) == "MVAX") {
        // The first number after STAX or MVAX is a joint path, so a path absent from this tree is
        // caught here.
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
      // The pose is read before the step, while the clock stands at the loop's start. Step 0 is
      // left out, so a loop back to 0 compares two returns and not the untouched starting pose.
      if (j.GetMotionClock() == static_cast<std::uint32_t>(loop_from) && step > 0) {
        if (first.empty()) {
          first = Pose(j);
        } else {
          again = Pose(j);
        }
      }
      j.StepMotionScript();
    }
    // Fails if the clock did not reach the loop's start twice within 400 steps.
    ASSERT_FALSE(again.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
      // Compared exactly: even a difference of one unit would mean that the loop does not end in
      // the pose it began with.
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
  // The observer holds references to locals of this test, so it is taken off again as soon as the
  // updates are done.
  root().ObjectFactory.SetCreationObserver(
      [&](const CubCreationRecord& r) { made.emplace_back(machine->Age, r.typeId); });
  // Runs ages 0 to 112, since the age goes up by one with each Update.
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
  // No smoke comes at age 0. The next multiple of twenty, 120, lies past the last frame, so the
  // list does not say whether smoke goes on after the blasts.
  EXPECT_EQ(smoke, (std::vector<std::uint32_t>{20, 40, 60, 80, 100}));
  EXPECT_TRUE(blast_at_112);
}

}  // namespace

namespace {

// ---- the burner's draw, by the kit's call log ----

// Handles 10000 + k for image k, so a draw names the image it shows.
std::vector<int> BurnerTextures() {
  // The table must reach past the highest image a face can ask for; the gun's images run up to
  // 656.
  std::vector<int> t(700);
  for (int k = 0; k < 700; ++k) t[static_cast<std::size_t>(k)] = 10000 + k;
  return t;
}

// A face whose corners the test places on the screen itself.
struct ScreenFace {
  std::array<CubModelPoint, 4> points{};
  CubModelQuad quad{};
  // The values index the rows of xy below, so the two orders must stay the same.
  enum Turn { Clockwise, CounterClockwise, Collinear };
  // The quad points into this object's own points array. A copied face would still point at the
  // original's corners, so use a face where it was built.
  ScreenFace(std::int32_t word, Turn turn) {
    // Screen y grows downwards: (0,0) (10,0) (10,10) winds clockwise as seen.
    const std::int32_t xy[3][4][2] = {
        {{300, 200}, {310, 200}, {310, 210}, {300, 210}},
        {{300, 200}, {300, 210}, {310, 210}, {310, 200}},
        {{300, 200}, {305, 200}, {310, 200}, {300, 210}},
    };
    for (int c = 0; c < 4; ++c) {
      points[c].screenX = xy[turn][c][0];
      points[c].screenY = xy[turn][c][1];
      points[c].depth = points[c].distance = 1000;
      quad.corners[c] = &points[c];
    }
    quad.textureIndex = word;
    quad.colorWord = 0x10000000 + 20;
  }
};

class KervZuzi12BurnerDrawTest : public KervZuzi12Test {
 protected:
  void SetUp() override {
    KervZuzi12Test::SetUp();
    textures_ = BurnerTextures();
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    // Both objects are created with new for the members below; putting them on loose_ hands them
    // to the base fixture's TearDown for deletion.
    loose_.push_back(&body_);
    loose_.push_back(&burner_);
    // Takes a bare pointer into textures_, which is why the table is filled first and must not be
    // resized afterwards.
    body_.Init3d(&root(), At(0, 0, 1000), CubAngles{}, textures_.data());
    body_.Show();
    burner_.Init3d(&root(), At(0, 0, 1000), CubAngles{}, textures_.data());
    burner_.Show();
    // The burner reads its level from this parent, so tests set body_.BurnerLevel and not a field
    // of the burner.
    burner_.SetParent(&body_);
  }
  // Every r the next draws give: 0 (below 50) or 100.
  void NextRandom(bool low) {
    // Fills the whole table, so the result does not depend on where RandomIndex stands.
    for (std::int32_t& v : root().CommonCalc.RandomTable) v = low ? 0 : 100000;
  }
  // The images that the face's draws showed, in order.
  std::vector<int> Shown(ScreenFace& face) {
    // Emptied first, so the list holds this face's draws alone. The log is left in place for
    // callers that go on to read it.
    kit::test::ClearCallLog();
    burner_.DrawQuad(&face.quad);
    std::vector<int> images;
    for (const auto& e : kit::test::CallLog()) {
      if (e.name != "DrawModiGraph") continue;
      int v[10] = {};
      // DrawModiGraph takes four corner pairs and then the graph handle, so the ninth number is
      // the handle; taking off 10000 gives the image.
      std::sscanf(e.args.c_str(), "%d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4],
                  &v[5], &v[6], &v[7], &v[8]);
      images.push_back(v[8] - 10000);
    }
    return images;
  }
  std::vector<int> textures_;
  CubKervZuzi12Body_CL& body_ = *new CubKervZuzi12Body_CL;
  CubKervZuzi12Burner_CL& burner_ = *new CubKervZuzi12Burner_CL;
};

TEST_F(KervZuzi12BurnerDrawTest, LevelFlickerSideAndMirroringChooseTheImage) {
  constexpr std::int32_t kFlame = M::kTwoSided + 577;
  using T = ScreenFace::Turn;
  // The nozzle shows 569 + level and a flame 577 + 2 * level, plus 1 on the far side. A low r
  // drops one level, but not below 0. At level 3 the near flame is 583, or 581 on a low r, and the
  // far one 584.
  struct Case {
    std::uint8_t level;
    std::int32_t word;
    bool low_r, mirrored;
    T turn;
    int image;
  } cases[] = {
      {0, 569, true, false, T::Clockwise, 569},
      {0, 569, false, false, T::Clockwise, 569},
      {0, kFlame, true, false, T::Clockwise, 577},
      {0, kFlame, false, false, T::CounterClockwise, 578},
      {3, 569, false, false, T::Clockwise, 572},
      {3, 569, true, false, T::Clockwise, 571},
      {3, kFlame, false, false, T::Clockwise, 583},
      {3, kFlame, true, false, T::Clockwise, 581},
      {3, kFlame, false, false, T::CounterClockwise, 584},
      {3, kFlame, true, false, T::CounterClockwise, 582},
      {7, 569, false, false, T::Clockwise, 576},
      {7, 569, true, false, T::Clockwise, 575},
      {7, kFlame, false, false, T::Clockwise, 591},
      {7, kFlame, false, false, T::CounterClockwise, 592},
      {7, kFlame, true, false, T::Clockwise, 589},
      {7, kFlame, true, false, T::CounterClockwise, 590},
      // A mirrored burner winds the other way round: its counter-clockwise face is the near side.
      {3, kFlame, false, true, T::CounterClockwise, 583},
      {3, kFlame, false, true, T::Clockwise, 584},
      // Three points on a line count as the near side.
      {3, kFlame, false, false, T::Collinear, 583},
      {3, kFlame, false, true, T::Collinear, 584},
      // Casing faces show their own image whatever the level.
      {7, 560, true, false, T::Clockwise, 560},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " word " << c.word << " low r "
                                    << c.low_r << " mirrored " << c.mirrored << " turn " << c.turn);
    body_.BurnerLevel = c.level;
    // The factor swaps the sides: clockwise and collinear faces give 583 at 1 and 584 at -1.
    burner_.MirrorFactor = c.mirrored ? -1 : 1;
    NextRandom(c.low_r);
    ScreenFace face(c.word, c.turn);
    EXPECT_EQ(Shown(face), std::vector<int>{c.image});
  }
}

TEST_F(KervZuzi12BurnerDrawTest, FourDrawsAFrameWithABodyNoneWithout) {
  // One frame's faces: every face of the burner's table.
  auto frame = [&] {
    const std::int32_t before = root().CommonCalc.RandomIndex;
    for (const CubPartFace& f : M::kBurner.faces) {
      ScreenFace face(f.texture, ScreenFace::Clockwise);
      burner_.DrawQuad(&face.quad);
    }
    // Four numbers go for the whole table of 14 faces, at level 0 as at level 7. The level thus
    // does not shift what later users of the shared random table receive.
    return root().CommonCalc.RandomIndex - before;
  };
  body_.BurnerLevel = 0;
  EXPECT_EQ(frame(), 4);
  body_.BurnerLevel = 7;
  EXPECT_EQ(frame(), 4);
  burner_.SetParent(nullptr);
  EXPECT_EQ(frame(), 0);
  ScreenFace flame(M::kTwoSided + 577, ScreenFace::Clockwise);
  // The body's level is still 7, but without a parent the burner falls back to level 0 and shows
  // 577.
  EXPECT_EQ(Shown(flame), std::vector<int>{577});
}

TEST_F(KervZuzi12BurnerDrawTest, FlirPassDrawsTexturedFacesTwiceAndFlatFacesOnce) {
  root().ObjectManager.SetFlir(1);
  body_.BurnerLevel = 3;
  NextRandom(false);
  ScreenFace exit(569, ScreenFace::Clockwise);
  EXPECT_EQ(Shown(exit), (std::vector<int>{572, 572}));  // one r serves both passes
  // The blend mode in force at each draw: the inverted pass, then the normal
  // pass added over it.
  std::vector<std::string> modes;
  // Hold the latest settings seen in the log, so each draw is recorded with the brightness and
  // blend mode it was made under. This reads the log Shown left, so it must come before the next
  // clear.
  std::string mode, bright;
  for (const auto& e : kit::test::CallLog()) {
    if (e.name == "SetDrawBlendMode") mode = e.args;
    if (e.name == "SetDrawBright") bright = e.args;
    if (e.name == "DrawModiGraph") modes.push_back(bright + " / " + mode);
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"0 255 0 / 10 255", "0 255 0 / 2 150"}));
  // Texture word 0 makes this a flat face, which is drawn as two plain triangles in a single pass
  // and takes no random number.
  ScreenFace flat(0, ScreenFace::Clockwise);
  kit::test::ClearCallLog();
  const std::int32_t before = root().CommonCalc.RandomIndex;
  burner_.DrawQuad(&flat.quad);
  int triangles = 0;
  for (const auto& e : kit::test::CallLog()) {
    EXPECT_NE(e.name, "SetDrawBlendMode");
    EXPECT_NE(e.name, "DrawModiGraph");
    triangles += e.name == "DrawTriangle";
  }
  EXPECT_EQ(triangles, 2);
  EXPECT_EQ(root().CommonCalc.RandomIndex, before);
}

}  // namespace

namespace {

// ---- the root: its first motion, the wreck's blasts, where the waist hangs ----

class KervZuzi12RootTest : public KervZuzi12Test {
 protected:
  void SetUp() override {
    KervZuzi12Test::SetUp();
    // Each motion marks the joint holder's pitch with its own number.
    for (int n : {105, 106, 108}) {
      char name[64];
      std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", n);
      // Path 3 is the joint holder. Motion 105 sets its pitch to 105, so Motion() reads back the
      // number of the script that ran.
      dir_->WriteFile(name, "0 JNT STAX 3 " + std::to_string(n) + " 0 0\n");
    }
  }
  static std::int32_t Motion(CubObjBase_CL* machine) {
    return machine->GetJointManager()->GetJointAngles(3).pitch;
  }
};

TEST_F(KervZuzi12RootTest, FirstFrameMotionByHitPointsAndScenario) {
  struct Case {
    std::int32_t type;
    std::uint32_t hit_points;
    std::int32_t scenario;
    // Zero hit points give 106 whatever the scenario. Otherwise scenario 100 gives 105 and any
    // other case here 108.
    std::int32_t motion;
  } cases[] = {
      {35000, 65535, 100, 105}, {35000, 65535, 7, 108}, {35000, 65535, 0, 108},
      {35000, 0, 100, 106},     {9995, 0, 7, 106},      {8998, 65535, 100, 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " hp " << c.hit_points << " scenario " << c.scenario);
    root().Director.Executant.Number = c.scenario;
    CubObjBase_CL* machine = Make(c.type);
    // Comes after creation and before the first Update, which is when the motion is chosen.
    machine->SetHitPoints(c.hit_points);
    machine->Update();
    EXPECT_EQ(Motion(machine), c.motion);
    // The choice is made at age 0 only.
    root().Director.Executant.Number = c.scenario == 100 ? 7 : 100;
    machine->Update();
    EXPECT_EQ(Motion(machine), c.motion);
  }
}

TEST_F(KervZuzi12RootTest, BlastsFromTheOffsetPointSoundFromTheMachine) {
  root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  root().SoundManager.RealSe = 1;  // sounds wait in their slots, with their source
  CubObjBase_CL* machine = root().ObjectFactory.CreateObject(35000, At(3000, -200, 5000), {}, 0);
  machine->SetHitPoints(0);
  std::vector<CubCreationRecord> made;
  root().ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) {
    if (r.typeId == 31001 || r.typeId == 31003 || r.typeId == 31004) made.push_back(r);
  });
  while (made.empty() && machine->Age < 200) machine->Update();
  root().ObjectFactory.SetCreationObserver(nullptr);
  // The loop stops after the first Update that makes a blast, so the three records come from one
  // frame.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].typeId, 31001);
  EXPECT_EQ(made[1].typeId, 31003);
  EXPECT_EQ(made[2].typeId, 31004);
  for (const CubCreationRecord& r : made) {
    EXPECT_EQ(r.pose.x, made[0].pose.x);
    EXPECT_EQ(r.pose.y, made[0].pose.y);
    EXPECT_EQ(r.pose.z, made[0].pose.z);
    EXPECT_EQ(r.owner, 0);
  }
  // The blast point may lie up to 400 from the machine on each axis; the machine stands at (3000,
  // -200, 5000), hence the signs.
  EXPECT_LE(std::abs(made[0].pose.x - 3000), 400);
  EXPECT_LE(std::abs(made[0].pose.y + 200), 400);
  EXPECT_LE(std::abs(made[0].pose.z - 5000), 400);
  std::vector<int> sounds;
  for (const CubSoundSlot& s : root().SoundManager.Slots) {
    if (s.free) continue;
    sounds.push_back(s.sound);
    // The slots carry the machine's exact position and not the offset point that the blasts share.
    EXPECT_EQ(s.x, 3000);
    EXPECT_EQ(s.y, -200);
    EXPECT_EQ(s.z, 5000);
    EXPECT_EQ(s.volume, 400);
    EXPECT_EQ(s.sender, machine->ObjectId);
  }
  // Three objects but two sounds, in slot order.
  EXPECT_EQ(sounds, (std::vector<int>{34, 36}));
}

TEST_F(KervZuzi12RootTest, CompanionWaistHangsTwelveBelowTheDisplayMachines) {
  // Make puts both machines at the origin with the same angles, so their part positions compare
  // directly.
  CubObjBase_CL* display = Make(35000);
  CubObjBase_CL* companion = Make(9995);
  display->Update();
  companion->Update();
  const CubPose a = display->GetJointManager()->FindJoint(2)->part->Pose;
  const CubPose b = companion->GetJointManager()->FindJoint(2)->part->Pose;
  EXPECT_EQ(b.y - a.y, 12);  // y grows downwards
  EXPECT_EQ(b.x, a.x);
  EXPECT_EQ(b.z, a.z);
  // Both bodies hang at root point 0.
  EXPECT_EQ(companion->GetJointManager()->FindJoint(1)->part->Pose.y,
            display->GetJointManager()->FindJoint(1)->part->Pose.y);
}

}  // namespace

namespace {

TEST_F(KervZuzi12Test, TheMuzzlePointOfAFarMachineIsWhereItWouldBeNear) {
  root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  CubObjBase_CL* near = root().ObjectFactory.CreateObject(35000, At(0, 0, -3000), {0, 4500, 0}, 0);
  CubObjBase_CL* far = root().ObjectFactory.CreateObject(35000, At(0, 0, -200000), {0, 4500, 0}, 0);
  for (int frame = 0; frame < 3; ++frame) {
    near->Update();
    far->Update();
  }
  CubObjBase_CL* near_gun = near->GetJointManager()->FindJoint(121)->part;
  CubObjBase_CL* far_gun = far->GetJointManager()->FindJoint(121)->part;
  // Confirms that the far gun is beyond its own draw distance; if it were not, the test would
  // compare two near machines.
  ASSERT_GT(200000, far_gun->DrawDistance);
  // Point 47 is the gun's muzzle point, checked by position in the table test.
  const CubPose a = near_gun->GetPointWorld(47);
  const CubPose b = far_gun->GetPointWorld(47);
  // The same place relative to its machine, and not the machine's own origin.
  EXPECT_NEAR(b.x - far->Pose.x, a.x - near->Pose.x, 1);
  EXPECT_NEAR(b.y - far->Pose.y, a.y - near->Pose.y, 1);
  EXPECT_NEAR(b.z - far->Pose.z, a.z - near->Pose.z, 1);
  // Without this, two guns that both answered with their machine's origin would pass the three
  // comparisons above, as all the differences would be 0.
  EXPECT_GT(std::abs(a.z - near->Pose.z) + std::abs(a.x - near->Pose.x), 500);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
