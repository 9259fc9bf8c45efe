// Scenery: the shared structure bodies, the trees and the windmills.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/scenery/cub_big_windmill.h"
#include "Object/Concreate/scenery/cub_container.h"
#include "Object/Concreate/scenery/cub_general_tree.h"
#include "Object/Concreate/scenery/cub_scenery.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"
#include "Object/Concreate/scenery/cub_windmill.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// ---- the model tables ----

TEST(SceneryModels, CountsExtentsHubsAndLooks) {
  // The points are the raw model units before any scaling. In the windmill and container rows the
  // highest y is 0 and the lowest is negative, so these models stand on y 0 and rise towards
  // negative y.
  struct Case {
    const char* name;
    const CubPartModel& model;
    std::size_t points, faces;
    std::int32_t lo[3], hi[3];
    std::int32_t hub;  // -1: none
    CubPartPoint hub_at;
    std::set<std::int32_t> textures, palettes;
  } cases[] = {
      {"windmill", CubSceneryModels::kWindmill, 15, 12, {-104, -320, -120}, {104, 0, 104}, 14,
       {0, -216, -120}, {0, 1}, {-1}},
      {"rotor", CubSceneryModels::kWindmillWing, 24, 8, {-176, -176, -17}, {176, 176, 0}, -1, {},
       {2}, {-1}},
      {"big windmill", CubSceneryModels::kBigWindmill, 34, 20, {-28, -908, -44}, {28, 0, 28}, 16,
       {0, -888, -36}, {0}, {2, 3, 4, 5, 6, 7, 8}},
      {"big rotor", CubSceneryModels::kBigWindmillWing, 10, 3, {-287, -165, -36}, {287, 332, 0}, 9,
       {0, 0, 0}, {0}, {8}},
      {"container", CubSceneryModels::kContainer, 8, 5, {-104, -104, -56}, {104, 0, 56}, -1, {},
       {1, 2, 3, 4, 5}, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.model.points.size(), c.points);
    ASSERT_EQ(c.model.faces.size(), c.faces);
    // Each bound starts at the opposite extreme, so the first point replaces both. Starting from 0
    // would hide a model whose points all lie on one side of an axis.
    std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const CubPartPoint& p : c.model.points) {
      const std::int32_t v[3] = {p.x, p.y, p.z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(lo[a], c.lo[a]) << a;
      EXPECT_EQ(hi[a], c.hi[a]) << a;
    }
    // The guard is needed because a hub of -1, cast to size_t, would index far past the points.
    // The real hubs are in range once the point count is asserted: 14 of 15, 16 of 34 and 9 of 10.
    if (c.hub >= 0) {
      const CubPartPoint& h = c.model.points[static_cast<std::size_t>(c.hub)];
      EXPECT_EQ(h.x, c.hub_at.x);
      EXPECT_EQ(h.y, c.hub_at.y);
      EXPECT_EQ(h.z, c.hub_at.z);
    }
    std::set<std::int32_t> textures, palettes;
    for (const CubPartFace& f : c.model.faces) {
      // One comparison covers both ends of the range: a negative corner index turns into a huge
      // size_t and fails as well.
      for (std::int32_t k : f.corners) ASSERT_LT(static_cast<std::size_t>(k), c.points);
      // Corners 0-2 make a real triangle: a triangle repeats a corner last.
      EXPECT_TRUE(f.corners[0] != f.corners[1] && f.corners[1] != f.corners[2] &&
                  f.corners[0] != f.corners[2]);
      // Sets drop repeats, so the test pins which textures and palettes occur in a model, not how
      // many faces use each.
      textures.insert(f.texture);
      palettes.insert(f.palette);
    }
    EXPECT_EQ(palettes, c.palettes);
    EXPECT_EQ(textures, c.textures);
  }
  // The tower's eight sides in their palette colours, in order.
  const std::int32_t sides[] = {4, 5, 5, 6, 6, 7, 7, 8};
  // Reading faces 0 to 7 is in range here, as a failed ASSERT on the face count of 20 above would
  // already have left the test.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(CubSceneryModels::kBigWindmill.faces[k].palette, sides[k]);
}

// ---- the shared bodies ----

class SceneryTest : public GameFixture {
 protected:
  // The base fixture goes first because the camera is reached through root(). With the camera at
  // the origin and no rotation, an object from Bare lies 1000 ahead along z.
  void SetUp() override {
    GameFixture::SetUp();
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  }
  // The loose objects were initialised with a pointer to root(), so they are deleted before the
  // base fixture is torn down.
  void TearDown() override {
    for (CubObjBase_CL* o : loose_) delete o;
    GameFixture::TearDown();
  }
  // Builds an object directly with new and Init3d instead of through the object factory. The
  // pointer goes into loose_, which owns it, so a test must not delete what it gets from here.
  template <class T>
  T* Bare() {
    T* o = new T;
    o->Init3d(&root(), At(0, 0, 1000), CubAngles{}, nullptr);
    loose_.push_back(o);
    return o;
  }
  // Owning pointers to what Bare made, deleted in TearDown.
  std::vector<CubObjBase_CL*> loose_;
};

// Fills in a point as if it had already been projected, so a test can put it on an exact screen
// edge or distance without working out a world position for it.
CubModelPoint Seen(std::int32_t x, std::int32_t y, std::int32_t depth, std::int32_t distance) {
  CubModelPoint p;
  p.screenX = x, p.screenY = y, p.depth = depth, p.distance = distance;
  return p;
}

// Each point goes through the structure test and the base test. The rows sit on either side of a
// limit: x -1000 passes and -1001 fails, depth 50 passes and 49 fails, distance 80000 passes and
// 80001 fails. The rows at x 5000 are outside even the wide window, so they can pass just by being
// near and below: y 481 at distance 9999 does, while y 480 or distance 10000 does not.
TEST_F(SceneryTest, StructureWindowIsWiderThanTheBaseTest) {
  CubWindmill_CL* mill = Bare<CubWindmill_CL>();  // a structure, draw distance 80000
  struct Case {
    const char* what;
    CubModelPoint p;
    bool structure, base;
  } cases[] = {
      {"far left", Seen(-900, 240, 1000, 20000), true, false},
      {"far right", Seen(1600, 240, 1000, 20000), true, false},
      {"left edge", Seen(-1000, 240, 1000, 20000), true, false},
      {"past the left edge", Seen(-1001, 240, 1000, 20000), false, false},
      {"past the right edge", Seen(1641, 240, 1000, 20000), false, false},
      {"base edge", Seen(940, 240, 1000, 20000), true, true},
      {"near and below the screen", Seen(5000, 481, 1000, 9999), true, false},
      {"near, at the bottom row", Seen(5000, 480, 1000, 9999), false, false},
      {"below, not near", Seen(5000, 481, 1000, 10000), false, false},
      {"depth 49", Seen(320, 240, 49, 20000), false, false},
      {"depth 50", Seen(320, 240, 50, 20000), true, true},
      {"at the draw distance", Seen(320, 240, 1000, 80000), true, true},
      {"one beyond", Seen(320, 240, 1000, 80001), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CubScenery::StructureIsPointVisible(mill, c.p), c.structure) << c.what;
    // The qualified name calls the base version directly. A plain virtual call would run the
    // windmill's own override if it has one, and the two columns could no longer be told apart.
    EXPECT_EQ(mill->CubObjBase_CL::IsPointVisible(c.p), c.base) << c.what;
  }
  // The courtyard house's taller window.
  EXPECT_TRUE(CubScenery::StructureIsPointVisible(mill, Seen(320, -1000, 1000, 20000), -1000, 1480));
  // Both limits handed in are inclusive: y -1000 and y 1480 pass, and -1001 is already outside.
  EXPECT_TRUE(CubScenery::StructureIsPointVisible(mill, Seen(320, 1480, 1000, 20000), -1000, 1480));
  EXPECT_FALSE(CubScenery::StructureIsPointVisible(mill, Seen(320, -1001, 1000, 20000), -1000, 1480));
  // The near-and-below rule belongs to structures only.
  CubGeneralTree_CL* tree = Bare<CubGeneralTree_CL>();
  // This is the point that passed for the mill in the near and below row, so the kind of object is
  // what makes the difference.
  EXPECT_FALSE(CubScenery::StructureIsPointVisible(tree, Seen(5000, 481, 1000, 9999)));
}

// What one face drawing puts through the kit.
class SceneryDrawTest : public SceneryTest {
 protected:
  // The quad holds pointers into corners_, so later changes to the corners show in quad_ without
  // wiring it again. Depth and distance are the same for the four corners and stay put while the
  // tests move the screen positions.
  void SetUp() override {
    SceneryTest::SetUp();
    kit::test::EnableCallLog(true);
    mill_ = Bare<CubWindmill_CL>();
    mill_->Show();
    for (int k = 0; k < 4; ++k) {
      corners_[k].depth = 1000;
      corners_[k].distance = 1000;
      quad_.corners[k] = &corners_[k];
    }
    Place({{300, 200}, {310, 200}, {310, 210}, {300, 210}});  // clockwise on the screen
  }
  // Needs at least four pairs, as xy is indexed 0 to 3 without a check. The order of the pairs
  // matters, since it sets the winding that the culling test depends on.
  void Place(const std::vector<std::pair<int, int>>& xy) {
    for (int k = 0; k < 4; ++k) corners_[k].screenX = xy[k].first, corners_[k].screenY = xy[k].second;
  }
  // Clears the log first, so the result holds just the kit calls made by draw, in order, as "name
  // arguments". Two drawing paths are taken as equal when these lists match.
  std::vector<std::string> Calls(const std::function<void()>& draw) {
    kit::test::ClearCallLog();
    draw();
    std::vector<std::string> out;
    for (const auto& e : kit::test::CallLog()) out.push_back(e.name + " " + e.args);
    return out;
  }
  // Also held in loose_, which frees it; this is a plain reference for the tests.
  CubWindmill_CL* mill_ = nullptr;
  CubModelPoint corners_[4];
  CubModelQuad quad_;
};

TEST_F(SceneryDrawTest, PaletteFacesDrawFlatAndTexturedOnesTextured) {
  // The largest word below 0x10000000, the value from which the word selects a palette colour. It
  // must still take the textured path, so its calls have to match the plain DrawQuad.
  quad_.colorWord = 0x0FFFFFFF;
  const auto textured = Calls([&] { mill_->CubObj3d_CL::DrawQuad(&quad_); });
  EXPECT_EQ(Calls([&] { CubScenery::PaletteDrawQuad(mill_, &quad_); }), textured);

  // From 0x10000000 up, the amount above it is the index into ColorTable, so this word means
  // colour 0. The expected calls come from drawing the same quad flat with that entry's three
  // bytes.
  quad_.colorWord = 0x10000000;
  const std::uint8_t* rgb = root().ColorTable[0];
  const auto flat = Calls([&] { mill_->DrawFlatQuad(&quad_, rgb[0], rgb[1], rgb[2]); });
  // Without this check the next one could pass with the face drawn the textured way, if both ways
  // happened to log the same calls.
  EXPECT_NE(flat, textured);
  EXPECT_EQ(Calls([&] { CubScenery::PaletteDrawQuad(mill_, &quad_); }), flat);

  // An index equal to the colour count is one past the last colour. The face is dropped with no
  // kit call instead of being drawn in some other colour.
  quad_.colorWord = 0x10000000 + CubSystemManager_CL::kColorCount;
  EXPECT_TRUE(Calls([&] { CubScenery::PaletteDrawQuad(mill_, &quad_); }).empty());
}

// The winding of the first three corners decides. Taking the cross product of their first two
// edges, the fixture's placing gives 10*10 - 0*10 = 100 and is drawn, the counter-clockwise one
// gives 0*10 - 10*10 = -100 and is dropped, and three corners in a line give 0 and are drawn.
TEST_F(SceneryDrawTest, CulledFacesTurnedAwayDrawNothingCollinearOnesDraw) {
  quad_.colorWord = 0;
  const auto plain = Calls([&] { mill_->CubObj3d_CL::DrawQuad(&quad_); });
  // If the plain drawing logged nothing, a culled face would compare equal to it and the test
  // would prove nothing.
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(Calls([&] { CubScenery::CulledDrawQuad(mill_, &quad_); }), plain);

  Place({{300, 200}, {300, 210}, {310, 210}, {310, 200}});  // counter-clockwise
  EXPECT_TRUE(Calls([&] { CubScenery::CulledDrawQuad(mill_, &quad_); }).empty());

  // The fourth corner is off the line, so the quad still covers some screen although its first
  // three corners do not.
  Place({{300, 200}, {305, 200}, {310, 200}, {300, 210}});  // first three in a line
  EXPECT_FALSE(Calls([&] { CubScenery::CulledDrawQuad(mill_, &quad_); }).empty());

  // Night vision tints the house green first.
  Place({{300, 200}, {310, 200}, {310, 210}, {300, 210}});
  root().ObjectManager.SetFlir(1);
  const auto tinted = Calls([&] { CubScenery::CulledDrawQuad(mill_, &quad_); });
  ASSERT_FALSE(tinted.empty());
  // The brightness has to be set before the face is drawn, so the tint must be the first call in
  // the log and not merely present.
  EXPECT_EQ(tinted.front(), "SetDrawBright 0 50 0");
  // Night vision is still on here. Passing null as the third argument is what leaves the green
  // tint out.
  const auto none = Calls([&] { CubScenery::CulledDrawQuad(mill_, &quad_, nullptr); });
  EXPECT_EQ(std::count(none.begin(), none.end(), "SetDrawBright 0 50 0"), 0);
}

// ---- trees ----

class TreeTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    kit::test::EnableCallLog(true);
    // The kit reads the game's files below its working folder.
    std::filesystem::create_directories(dir() + "/Res/Sound");
    for (const char* name : {"bush01.wav", "bush02.wav"})
      std::filesystem::copy_file(harness::GameFolder() + "/Res/Sound/" + name,
                                 dir() + "/Res/Sound/" + name);
    root().SoundManager.SoundHandles[70] = LoadSoundMem("./Res/Sound/bush01.wav");
    root().SoundManager.SoundHandles[71] = LoadSoundMem("./Res/Sound/bush02.wav");
    // LoadSoundMem returns -1 on failure. Unchecked, two failed loads would share that handle and
    // the tests could not tell the two rustles apart. A fatal failure in SetUp also keeps the test
    // body from running.
    ASSERT_NE(root().SoundManager.SoundHandles[70], -1);
    ASSERT_NE(root().SoundManager.SoundHandles[71], -1);
    player_ = new CubPlayer_CL;
    player_->System = &root();
    // The gap between the pose at the start of the frame and the current one is the movement that
    // a rustle looks for, here 40 along x.
    player_->StartOfFramePose = At(0, 0, 0);
    player_->Pose = At(40, 0, 0);  // moved this frame
    root().ObjectManager.Register(player_, CubRegisterKind::Player);
  }
  // Writes the screen position straight into the pose, with no projection step. The defaults lie
  // inside the rustle limits, so a test changes just the value it is about. The tree belongs to
  // loose_.
  CubGeneralTree_CL* Tree(std::int32_t height, std::int32_t x = 320, std::int32_t y = 300,
                          std::int32_t depth = 100) {
    CubGeneralTree_CL* t = Bare<CubGeneralTree_CL>();
    t->SetSize(120, height);
    t->Pose.screenX = x, t->Pose.screenY = y, t->Pose.depth = depth;
    return t;
  }
  // Random table entries that give r and s out of Random(20), Random(100).
  void NextDraws(std::int32_t r_entry, std::int32_t s_entry) {
    CubCommonCalc_CL& calc = root().CommonCalc;
    // With the index at 0, the next two draws read entries 0 and 1 in that order and leave it at
    // 2. An entry is a share of 100000: 48600 out of Random(100) is 48.6, which comes out as 49.
    calc.RandomIndex = 0;
    calc.RandomTable[0] = r_entry;
    calc.RandomTable[1] = s_entry;
  }
  // The frequency and handle of the rustle started, or "" for none.
  std::string Played() {
    // The frequency is set before the sound starts, so the last one seen is kept until a play call
    // confirms it. A frequency that is set with no play after it counts as no rustle.
    std::string freq;
    for (const auto& e : kit::test::CallLog()) {
      if (e.name == "SetFrequencySoundMem") freq = e.args;
      if (e.name == "PlaySoundMem") return freq;
    }
    return "";
  }
  std::string Expect(std::int32_t frequency, std::int32_t id) {
    return std::to_string(frequency) + " " + std::to_string(root().SoundManager.SoundHandles[id]);
  }
  CubPlayer_CL* player_ = nullptr;
};

// The random index serves as the probe: a tree that passes the conditions takes two draws and
// moves it from 7 to 9, and one that fails leaves it alone. Edges are tested from both sides, such
// as height 100 against 101 and x 940 against 941.
TEST_F(TreeTest, RustleConditionsAndTheirTwoDraws) {
  struct Case {
    const char* what;
    std::int32_t height, x, y, depth;
    bool draws;
  } cases[] = {
      {"tall, inside", 323, 320, 300, 100, true},
      {"height 100", 100, 320, 300, 100, false},
      {"height 101", 101, 320, 300, 100, true},
      {"x 940", 323, 940, 300, 100, true},
      {"x 941", 323, 941, 300, 100, false},
      {"x -300", 323, -300, 300, 100, true},
      {"y 1920", 323, 320, 1920, 100, true},
      {"y 1921", 323, 320, 1921, 100, false},
      {"y -1", 323, 320, -1, 100, false},
      {"depth -500", 323, 320, 300, -500, true},
      {"depth 501", 323, 320, 300, 501, false},
  };
  for (const Case& c : cases) {
    CubGeneralTree_CL* t = Tree(c.height, c.x, c.y, c.depth);
    root().CommonCalc.RandomIndex = 7;
    t->RustleStep();
    EXPECT_EQ(root().CommonCalc.RandomIndex, c.draws ? 9 : 7) << c.what;
  }
  CubGeneralTree_CL* pole = Tree(158);
  // The pole is 158 tall and stands at the default place, so it meets the other conditions and the
  // flag alone must stop it.
  pole->rustleEnabled = 0;
  root().CommonCalc.RandomIndex = 7;
  pole->RustleStep();
  EXPECT_EQ(root().CommonCalc.RandomIndex, 7);
}

TEST_F(TreeTest, OnlyMovementAcrossTheGroundRustles) {
  CubGeneralTree_CL* t = Tree(323);
  // The frame started at the origin, so these two poses are standing still and a purely vertical
  // move of 300. Neither may take a draw.
  const CubPose moves[] = {At(0, 0, 0), At(0, -300, 0)};
  for (const CubPose& m : moves) {
    player_->Pose = m;
    root().CommonCalc.RandomIndex = 3;
    t->RustleStep();
    EXPECT_EQ(root().CommonCalc.RandomIndex, 3) << m.y;
  }
  // A single unit along z is enough, so there is no minimum distance above that. The index goes
  // from 3 to 5.
  player_->Pose = At(0, 0, -1);
  t->RustleStep();
  EXPECT_EQ(root().CommonCalc.RandomIndex, 5);
  // A replay's locked camera: no rustle, no draws.
  root().Camera.LockFlag = 1;
  // The player's pose still differs from the start of the frame, so without the lock this call
  // would have moved the index to 7.
  t->RustleStep();
  EXPECT_EQ(root().CommonCalc.RandomIndex, 5);
}

// The first draw sets the pitch in steps of 160: r 0 gives 14400, r 10 gives 16000 and r 20 gives
// 17600. The second picks the sound: 49 still gives slot 70 and 50 gives slot 71.
TEST_F(TreeTest, SoundAndFrequencyFromTheDraws) {
  struct Case {
    std::int32_t r_entry, s_entry, frequency, sound;
  } cases[] = {
      {0, 48600, 14400, 70},       // r 0, s 49
      {0, 49600, 14400, 71},       // s 50
      {100000, 0, 17600, 70},      // r 20
      {50000, 100000, 16000, 71},  // r 10, s 100
  };
  for (const Case& c : cases) {
    // A rustle left over from the row before would keep this tree silent, so both sounds are
    // stopped first.
    StopSoundMem(root().SoundManager.SoundHandles[70]);
    StopSoundMem(root().SoundManager.SoundHandles[71]);
    CubGeneralTree_CL* t = Tree(323);
    NextDraws(c.r_entry, c.s_entry);
    kit::test::ClearCallLog();
    t->RustleStep();
    EXPECT_EQ(Played(), Expect(c.frequency, c.sound)) << c.r_entry << " " << c.s_entry;
  }
  // While one plays no tree starts another, but each still draws twice.
  CubGeneralTree_CL* t = Tree(323);
  NextDraws(0, 0);
  kit::test::ClearCallLog();
  t->RustleStep();
  // The sound started by the last row was not stopped, so it is the one that blocks this tree.
  EXPECT_EQ(Played(), "");
  // The draws come whether or not a sound starts, so the random sequence does not depend on what
  // happens to be playing.
  EXPECT_EQ(root().CommonCalc.RandomIndex, 2);
}

TEST_F(TreeTest, SizeBoxAndTheGround) {
  CubGeneralTree_CL* t = Tree(323);
  t->SetSize(-7, 55);  // halves truncate towards zero
  EXPECT_EQ(t->panelHalfWidth, -3);
  t->SetSize(226, 323);
  const CubBoundingBox box = t->GetBoundingBox();
  EXPECT_EQ(box.xMin, -150);
  EXPECT_EQ(box.zMin, -150);
  // The box is 300 across although the panel is 226 wide, while its height is the one given to
  // SetSize.
  EXPECT_EQ(box.sizeX, 300);
  EXPECT_EQ(box.sizeZ, 300);
  EXPECT_EQ(box.height, 323);
  EXPECT_EQ(box.cornerHeights[3], 323);
  t->BuildModel(0);
  // Fatal on purpose, since points 0 and 7 are read next. Half of 226 gives the 113 in both of
  // them.
  ASSERT_EQ(t->ModelPointCount, 10u);
  EXPECT_EQ(t->ModelPoints[0].x, -113);
  EXPECT_EQ(t->ModelPoints[0].y, -323);
  EXPECT_EQ(t->ModelPoints[7].z, 113);
  EXPECT_EQ(t->DrawDistance, 50000);
  EXPECT_EQ(t->DetailDistance, 15000);
  EXPECT_EQ(t->FadeBand, 6000);
}

// ---- windmills ----

class WindmillTest : public SceneryTest {
 protected:
  // Goes through the factory, unlike Bare, and the result is not put in loose_. The tests cast it
  // with dynamic_cast, which gives null both for a wrong type and for no object, so one check
  // covers both.
  CubObjBase_CL* Make(std::int32_t type) {
    return root().ObjectFactory.CreateObject(type, At(0, 0, 5000), CubAngles{}, 0);
  }
};

TEST_F(WindmillTest, TurnsThenThrowsItsRotorAtTheFiftiethPoint) {
  auto* mill = dynamic_cast<CubWindmill_CL*>(Make(31017));
  ASSERT_NE(mill, nullptr);
  CubJointManager_CL* joints = mill->GetJointManager();
  ASSERT_NE(joints, nullptr);
  CubObjBase_CL* rotor = joints->FindJoint(1)->part;
  ASSERT_NE(rotor, nullptr);
  EXPECT_EQ(rotor->GetTypeId(), 50341);
  EXPECT_EQ(mill->Scale, 5.0);
  const CubBoundingBox box = mill->GetBoundingBox();
  EXPECT_EQ(box.sizeX, 1600);
  EXPECT_EQ(box.height, 1500);

  mill->Update();
  // Angles are in hundredths of a degree, with 36000 to the full circle, so the rotor turns two
  // degrees an update.
  EXPECT_EQ(joints->GetJointAngles(1).roll, 200);
  // 49 points leave the mill one short of the limit: it keeps turning and the countdown stays at
  // 0. The single point that follows starts the fall.
  mill->TakeDamage(49, nullptr);
  mill->Update();
  EXPECT_EQ(joints->GetJointAngles(1).roll, 400);
  EXPECT_EQ(mill->fallCountdown, 0);

  mill->TakeDamage(1, nullptr);
  EXPECT_EQ(mill->fallCountdown, 15);
  // Follows the thrown rotor by hand. Negative y is up, and the step grows by 40 a frame: the
  // offset goes -200, -360, -480, peaks at -600 in frames 5 and 6, is back at 0 in frame 11 and
  // ends at 1200 below the hub.
  std::int32_t expected_y = 0, step = -200, pitch = joints->GetJointAngles(1).pitch;
  for (int frame = 1; frame <= 15; ++frame) {
    mill->Update();
    expected_y += step;
    step += 40;
    // Adding 36000 before the remainder keeps the angle from going negative: from 0 the first
    // frame gives 35900, not -100.
    pitch = (pitch - 100 + 36000) % 36000;
    const CubPose offset = rotor->GetModelOffset();
    EXPECT_EQ(offset.y, expected_y) << frame;
    EXPECT_EQ(offset.z, -30 * frame) << frame;
    EXPECT_EQ(joints->GetJointAngles(1).roll, 0) << frame;
    EXPECT_EQ(joints->GetJointAngles(1).pitch, pitch) << frame;
    // The joint must hold until the countdown runs out, so the rotor comes loose on frame 15 and
    // not before.
    EXPECT_EQ(joints->FindJoint(1)->detached, frame == 15 ? 1 : 0) << frame;
  }
  // A second hit after the fall does nothing: the tower has no hit points left.
  mill->TakeDamage(100, nullptr);
  EXPECT_EQ(mill->fallCountdown, 0);
  // The tower stays behind as an obstacle: losing the rotor changes neither its box nor its
  // collision class.
  EXPECT_EQ(mill->GetBoundingBox().sizeZ, 1600);
  EXPECT_EQ(mill->GetCollisionClass(), kCollisionStructure);
}

// The alpha falls in a line from 255 at 300000 to 100 at 500000 and is cut to a whole number.
// Halfway, at 400000, it is 255 - 77.5 = 177.5, which gives 177, and one unit past the start
// already gives 254.
TEST_F(WindmillTest, BigWindmillFadesWithDistanceAndDrawsItsSpeedOnce) {
  struct Case {
    std::int32_t distance;
    int alpha;
  } cases[] = {{0, 255}, {300000, 255}, {300001, 254}, {400000, 177}, {499999, 100},
               {500000, 100}, {900000, 100}};
  for (const Case& c : cases) EXPECT_EQ(CubBigWindmill::AlphaAt(c.distance), c.alpha) << c.distance;

  // Takes the two speeds from the seeded generator, then seeds it again so the mills meet the same
  // sequence. The second mill matches only if creating the first used exactly one draw.
  SRand(77);
  const int first = GetRand(400) + 100, second = GetRand(400) + 100;
  SRand(77);
  auto* a = dynamic_cast<CubBigWindmill_CL*>(Make(31018));
  auto* b = dynamic_cast<CubBigWindmill_CL*>(Make(31018));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->rotorSpeed, first);
  EXPECT_EQ(b->rotorSpeed, second);
  EXPECT_EQ(a->Scale, 25.0);
  EXPECT_EQ(a->GetCollisionClass(), kCollisionNone);
  CubJointManager_CL* joints = a->GetJointManager();
  ASSERT_NE(joints, nullptr);
  a->Update();
  a->Update();
  // Two updates add the same speed twice, so it is kept from creation and not drawn again each
  // frame.
  EXPECT_EQ(joints->GetJointAngles(1).roll, 2 * first);
  EXPECT_EQ(joints->FindJoint(1)->part->GetTypeId(), 50351);
}

// ---- containers ----

TEST_F(WindmillTest, ContainersStandAnyHitAndTheirBoxFollowsTheScale) {
  // The box follows one of two rules. Above scale 10 it comes from the model's own half sizes: 104
  // * 15 = 1560 and 56 * 15 = 840. At 10 and below it is a square of 250 a side from the centre
  // and 110 high, so scale 5 gives 1250 and 550. The rows 10.5 and 10 show that 10 itself takes
  // the second rule.
  struct Case {
    double scale;
    std::int32_t x_min, z_min, size_x, size_z, height;
  } cases[] = {
      {15, -1560, -840, 3120, 1680, 1560},
      {10.5, -1092, -588, 2184, 1176, 1092},
      {10, -2500, -2500, 5000, 5000, 1100},
      {5, -1250, -1250, 2500, 2500, 550},
      {2, -500, -500, 1000, 1000, 220},
  };
  auto* box = dynamic_cast<CubContainer_CL*>(Make(12048));
  ASSERT_NE(box, nullptr);
  box->SetAngles(CubAngles{0, 9000, 0});  // a turned container keeps an unturned box
  // The same object is rescaled each time, so the box must be worked out from the current scale
  // and not kept from creation.
  for (const Case& c : cases) {
    box->SetScale(c.scale);
    const CubBoundingBox b = box->GetBoundingBox();
    EXPECT_EQ(b.xMin, c.x_min) << c.scale;
    EXPECT_EQ(b.zMin, c.z_min) << c.scale;
    EXPECT_EQ(b.sizeX, c.size_x) << c.scale;
    EXPECT_EQ(b.sizeZ, c.size_z) << c.scale;
    EXPECT_EQ(b.height, c.height) << c.scale;
    EXPECT_EQ(b.cornerHeights[2], c.height) << c.scale;
  }
  box->TakeDamage(100000, nullptr);
  EXPECT_FALSE(box->IsRemoved());
  EXPECT_EQ(box->GetCollisionClass(), kCollisionStructure);
  // Every id reports the container, the stalls and the hut included; the
  // far ids draw to 200000.
  struct Id {
    std::int32_t id;
    double scale;
    std::int32_t draw;
  } ids[] = {{12021, 15, 200000}, {12023, 15, 200000}, {12031, 2, 61000},
             {12061, 5, 61000},   {12100, 5, 200000},  {12111, 5, 200000}};
  for (const Id& i : ids) {
    CubObjBase_CL* o = Make(i.id);
    ASSERT_NE(dynamic_cast<CubContainer_CL*>(o), nullptr) << i.id;
    // The id used to create the object cannot be read back from GetTypeId. What still differs
    // between the ids is the scale and the draw distance.
    EXPECT_EQ(o->GetTypeId(), 12031) << i.id;
    EXPECT_EQ(o->Scale, i.scale) << i.id;
    EXPECT_EQ(o->DrawDistance, i.draw) << i.id;
    EXPECT_EQ(o->Pose.y, 0) << "stands at the created y";
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
