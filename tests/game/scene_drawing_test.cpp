// Objects made by the factory in a running mission are drawn farthest first.
#include <gtest/gtest.h>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Control/cub_type_table.h"
#include "Object/cub_obj_3d.h"
#include "kit/internal.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A cube of flat faces in one palette colour, given by its type id.
class Crate : public CubObj3d_CL {
 public:
  // ModelPoints is aimed at this object's own array, so the points live exactly as long as the
  // crate does.
  Crate() {
    static const int corners[8][3] = {{-400, -800, -400}, {400, -800, -400}, {400, 0, -400},
                                      {-400, 0, -400},    {-400, -800, 400}, {400, -800, 400},
                                      {400, 0, 400},      {-400, 0, 400}};
    for (int i = 0; i < 8; ++i) {
      points_[i].x = corners[i][0];
      points_[i].y = corners[i][1];
      points_[i].z = corners[i][2];
    }
    ModelPoints = points_;
    ModelPointCount = 8;
  }
  // Here the corner numbers become pointers into points_, and the quads passed to AddQuad are
  // members too. A crate must therefore stay at one address once this has run.
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* table) override {
    CubObj3d_CL::Init3d(system, pose, angles, table);
    static const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                                    {1, 5, 6, 2}, {4, 5, 1, 0}, {3, 2, 6, 7}};
    for (int f = 0; f < 6; ++f) {
      for (int k = 0; k < 4; ++k) quads_[f].corners[k] = &points_[faces[f][k]];
      // The low part of the word is the palette index: colour 24 gives 0x10000018.
      quads_[f].colorWord = 0x10000000u + static_cast<std::uint32_t>(colour_);
      AddQuad(&quads_[f]);
    }
  }
  // The points are written afresh from the table, so changes made to them since the last build are
  // dropped. The quads hold pointers to the same points and need no rebuilding.
  void BuildModel(std::uint8_t) override {
    static const int corners[8][3] = {{-400, -800, -400}, {400, -800, -400}, {400, 0, -400},
                                      {-400, 0, -400},    {-400, -800, 400}, {400, -800, 400},
                                      {400, 0, 400},      {-400, 0, 400}};
    for (int i = 0; i < 8; ++i) {
      points_[i].x = corners[i][0];
      points_[i].y = corners[i][1];
      points_[i].z = corners[i][2];
    }
  }
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  std::int32_t GetTypeId() override { return type_; }

  int type_ = 0;
  int colour_ = 0;

 private:
  CubModelPoint points_[8];
  CubModelQuad quads_[6];
};

// The table entries below name a class and pass no constructor arguments, so type id and colour
// have to be part of the class itself.
template <int Type, int Colour>
class ColouredCrate : public Crate {
 public:
  // Crate's constructor has already run by now. That is early enough, because colour_ is first
  // read in Init3d.
  ColouredCrate() {
    type_ = Type;
    colour_ = Colour;
  }
};

const CubTypeEntry kCrates[] = {
    {.first = 910001, .make = CubClass<ColouredCrate<910001, 24>>()},  // 60C0D0
    {.first = 910002, .make = CubClass<ColouredCrate<910002, 48>>()},  // D08080
    {.first = 910003, .make = CubClass<ColouredCrate<910003, 30>>()},  // E0E0A0
};

TEST(SceneDrawing, FactoryObjectsAreDrawnFarthestFirst) {
  harness::TempGameDir dir(false);
  dir.WriteFile("senario/Senario00000.sen", "");
  // The entries must be in place before Run, because the callback creates the crates by these ids.
  CubScopedTypeEntries entries(kCrates);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 8;
  o.log_calls = true;
  o.enter_state = CubSceneState::Mission;
  o.shots = {{7, dir.path() + "/crates.png"}};
  // ASSERT_NE returns from the function it stands in, here the lambda, so a failed creation ends
  // the placing and not the whole test.
  o.on_pass = [](int pass) {
    if (pass != 2) return;
    CubSystemManager_CL& root = *CurrentRoot();
    root.Camera.SetFollow(0);
    CubPose eye;
    // Half the height of a crate, whose points run from y -800 to 0, so the eye looks level at
    // their middles.
    eye.y = -400;
    root.Camera.SetPose(eye, CubAngles{});
    // Made nearest first: the draw list must still draw the far one first.
    const std::pair<int, int> placed[] = {{910001, 2500}, {910002, 5000}, {910003, 9000}};
    // The crates get x -900, 0 and 900, which keeps them side by side and puts the nearest one on
    // the left.
    int x = -900;
    for (auto [type, z] : placed) {
      CubPose at;
      at.x = x;
      at.z = z;
      x += 900;
      ASSERT_NE(root.ObjectFactory.CreateObject(type, at, CubAngles{}, 0), nullptr);
    }
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.passes, 8);
  // In the last drawn pass, the first triangle of each colour comes in
  // the order far, middle, near.
  const std::string colours[] = {std::to_string(0xE0E0A0), std::to_string(0xD08080),
                                 std::to_string(0x60C0D0)};
  // A colour that is never drawn keeps its -1 and so fails the comparison below.
  std::vector<int> first_seen(3, -1);
  int order = 0;
  for (const auto& e : kit::test::CallLog()) {
    if (e.pass != 6 || e.name != "DrawTriangle") continue;
    // The spaces around the number make it match a whole argument, not digits inside a longer one.
    // Only the first hit per colour takes the next place in the order.
    for (int i = 0; i < 3; ++i)
      if (first_seen[i] < 0 && e.args.find(" " + colours[i] + " ") != std::string::npos)
        first_seen[i] = order++;
  }
  EXPECT_EQ(first_seen, (std::vector<int>{0, 1, 2}));

  // The picture was asked for at pass 7, after the pass whose calls were checked above.
  auto image = kit::detail::DecodeImageFile(dir.path() + "/crates.png");
  // The row is read through the optional, so it must hold an image. The mask then drops the top
  // byte, and each channel is expected one below the palette colour: 0x60 as 0x5F, 0xC0 as 0xBF,
  // 0xD0 as 0xCF.
  ASSERT_TRUE(image.has_value());
  // The near crate, left of centre, fills its part of the screen.
  EXPECT_EQ(image->Row(240)[200] & 0xFFFFFF, 0x5FBFCFu);  // at brightness 254
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
