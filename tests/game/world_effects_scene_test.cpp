// Clouds, rain and the night darkening in a running scene: small scene
// scripts of their own, run headless through the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class WorldEffectsScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = new harness::TempGameDir(true); }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }

  // Runs the training-ground scene number with the given script in its place.
  harness::RunResult RunScene(const std::string& script, int frames,
                              std::function<void(int)> on_pass) {
    dir_->WriteFile("senario/Senario01000.sen", script);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = frames;
    o.enter_state = CubSceneState::Tutorial;
    o.on_pass = std::move(on_pass);
    return harness::Run(o);
  }

  static std::vector<CubObjBase_CL*> ObjectsOfType(std::int32_t type) {
    std::vector<CubObjBase_CL*> out;
    for (CubObjectListNode* n = CurrentRoot()->ObjectManager.MainList.first; n; n = n->next)
      if (n->object->GetTypeId() == type) out.push_back(n->object);
    return out;
  }

  static harness::TempGameDir* dir_;
};

harness::TempGameDir* WorldEffectsScene::dir_ = nullptr;

TEST_F(WorldEffectsScene, ADayCloudDriftsAndRainKeepsAroundTheFlyingCamera) {
  const std::string script =
      "0 OBJ CREA 34001 -1 0 -60000 100000 0 0 0\n"
      "0 OBJ CREA 33008 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 33008 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 33008 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 33008 -1 0 0 0 0 0 0\n"
      "0 CMR MANU\n"
      "0 CMR INIT 0 -2600 0 0 0 0\n"
      "20 CMR MOVE 1000 0 0 0 0 0 40\n";
  std::vector<CubPose> cloud;
  std::vector<std::int32_t> worst_rain_offset;
  CubPose eye_at_end;
  harness::RunResult r = RunScene(script, 100, [&](int pass) {
    if (pass < 3) return;
    const std::vector<CubObjBase_CL*> clouds = ObjectsOfType(34000);
    if (clouds.size() == 1) cloud.push_back(clouds[0]->GetPose());
    CubPose eye;
    CurrentRoot()->Camera.GetEyePosition(&eye);
    std::int32_t worst = 0;
    for (CubObjBase_CL* rain : ObjectsOfType(33008)) {
      const CubPose p = rain->GetPose();
      worst = std::max({worst, std::abs(p.x - eye.x), std::abs(p.z - eye.z)});
    }
    worst_rain_offset.push_back(worst);
    eye_at_end = eye;
  });
  ASSERT_EQ(r.exit_status, 0) << r.error;
  ASSERT_GT(cloud.size(), 10u);
  for (std::size_t i = 1; i < cloud.size(); ++i) {
    EXPECT_EQ(cloud[i].x - cloud[i - 1].x, 20);
    EXPECT_EQ(cloud[i].y - cloud[i - 1].y, 0);
    EXPECT_EQ(cloud[i].z - cloud[i - 1].z, 60);
  }
  // The camera went 40000 along x; the streaks followed within a few frames
  // and stay within their square around the eye.
  EXPECT_GE(eye_at_end.x, 40000);
  ASSERT_GT(worst_rain_offset.size(), 90u);
  for (std::size_t i = worst_rain_offset.size() - 20; i < worst_rain_offset.size(); ++i)
    EXPECT_LE(worst_rain_offset[i], 5000 + 500) << i;
}

TEST_F(WorldEffectsScene, DarknessLiftsWhenAnImpactFlashLightsTheScene) {
  const std::string script =
      "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 39900 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 34100 -1 0 0 1000 0 0 200\n"
      "0 CMR MANU\n"
      "0 CMR INIT 0 -2600 0 0 0 0\n"
      // Behind the camera: it lights the scene but is not in the picture.
      "40 OBJ CREA 33004 -1 0 -2600 -20000 0 0 0\n";
  struct Seen {
    std::uint32_t brightness;  // of the frame the pass before presented, at a few points
  };
  std::vector<Seen> seen;
  int flash_pass = -1, current_pass = 0;
  std::int32_t countdown_at_flash = -1;
  std::vector<std::uint8_t> countdown_after;
  harness::RunResult r = RunScene(script, 60, [&](int pass) {
    current_pass = pass;
    CubSystemManager_CL* root = CurrentRoot();
    if (pass == 1)
      root->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& made) {
        if (made.typeId != 33004) return;
        flash_pass = current_pass;
        countdown_at_flash = CurrentRoot()->ObjectManager.FlashCountdown;
      });
    if (flash_pass != -1 && pass > flash_pass)
      countdown_after.push_back(root->ObjectManager.FlashCountdown);
    std::uint32_t sum = 0;
    for (int y : {120, 300, 420})
      for (int x : {100, 320, 540}) {
        const std::uint32_t c = kit::test::PresentedPixel(x, y);
        sum += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
      }
    seen.push_back({sum});
  });
  ASSERT_EQ(r.exit_status, 0) << r.error;
  // The flash raised the illumination to 31; every pass lowers it by one.
  ASSERT_GT(flash_pass, 1);
  EXPECT_EQ(countdown_at_flash, 31);
  ASSERT_GE(countdown_after.size(), 3u);
  EXPECT_EQ(countdown_after[0], 30);
  EXPECT_EQ(countdown_after[1], 29);
  // Darkened at 200 before the flash; the frame of the flash's pass is
  // thinned to 5. seen[p - 1] holds the frame of pass p - 1.
  const std::size_t f = static_cast<std::size_t>(flash_pass);
  ASSERT_LT(f, seen.size());
  const std::uint32_t dark = seen[f - 1].brightness, bright = seen[f].brightness;
  EXPECT_GT(dark, 0u);
  EXPECT_LT(dark * 3, bright);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
