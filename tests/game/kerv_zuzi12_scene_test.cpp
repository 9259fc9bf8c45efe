// The display Type-12 in the running game, seen from 6000 in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground (map 4) and the player's Type-12 facing -z, looking out of its cockpit.
constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";
// The display machine 6000 ahead, facing the player.
constexpr char kMachine[] = "0 OBJ CREA 35000 -1 0 -1040 -6000 0 18000 0\n";

constexpr int kW = 640, kH = 480, kPass = 20;

std::vector<std::uint32_t> Frame(const std::string& scene) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", scene);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPass;
  o.enter_state = CubSceneState::Tutorial;
  std::vector<std::uint32_t> pixels;
  o.on_pass = [&](int pass) {
    if (pass != kPass) return;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(kit::test::PresentedPixel(x, y));
  };
  const harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0) << r.error;
  return pixels;
}

TEST(KervZuzi12Scene, ADisplayMachineStandsTexturedTallerThanWideOnTwoFeet) {
  const std::vector<std::uint32_t> empty = Frame(kScene);
  std::string scene = kScene;
  scene += kMachine;
  const std::vector<std::uint32_t> shown = Frame(scene);
  ASSERT_EQ(empty.size(), static_cast<std::size_t>(kW * kH));
  ASSERT_EQ(shown.size(), empty.size());
  // The machine is what the two frames do not share.
  int left = kW, right = -1, top = kH, bottom = -1;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kW + x);
      if (shown[i] == empty[i]) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      colours.insert(shown[i]);
    }
  ASSERT_GE(right, left) << "no machine in sight";
  const int width = right - left + 1, height = bottom - top + 1;
  EXPECT_GT(height, width);
  EXPECT_GT(height, 40);
  // Painted plates, not a few flat colours.
  EXPECT_GT(colours.size(), 40u);
  // Across the lowest rows, two separate feet.
  int runs = 0;
  bool inside = false;
  const int row = bottom - height / 20;
  for (int x = left; x <= right; ++x) {
    const std::size_t i = static_cast<std::size_t>(row * kW + x);
    const bool machine = shown[i] != empty[i];
    if (machine && !inside) ++runs;
    inside = machine;
  }
  EXPECT_EQ(runs, 2) << "row " << row << " from " << left << " to " << right;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
