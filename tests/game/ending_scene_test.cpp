// The ending, the credit scenes and the private missions in the running game,
// on the assembled game folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Control/Scene/cub_ending.h"
#include "Control/cub_scene_state.h"
#include "Control/Sound/cub_sound_files.h"
#include "Control/cub_system_manager.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
using harness::InputEvent;

InputEvent Key(int pass, int code, bool down) {
  InputEvent e;
  e.pass = pass;
  e.kind = InputEvent::kKey;
  e.a = code;
  e.down = down;
  return e;
}

std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

// The scene draws at brightness 254, so a channel may come out one lower.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d < -2 || d > 2) return false;
  }
  return true;
}

TEST(EndingScene, EveryFileTheEndingLoadsIsInTheGameFolder) {
  const std::string game = harness::GameFolder();
  std::vector<std::string> files = {"senario/Senario90000.sen", "senario/Senario90010.sen",
                                    "Res/eddemo/credit.bmp", "Res/eddemo/end.bmp"};
  char name[64];
  for (int i = 1; i <= 7; ++i) {
    std::snprintf(name, sizeof name, "Res/eddemo/telop%02d.bmp", i);
    files.push_back(name);
  }
  for (const auto& [set, count] : {std::pair{'a', 8}, {'b', 9}, {'c', 8}, {'d', 8}})
    for (int i = 1; i <= count; ++i) {
      std::snprintf(name, sizeof name, "Res/eddemo/credit_%c%02d.bmp", set, i);
      files.push_back(name);
    }
  for (const char* voice : kCubEndingVoiceFiles) files.push_back(std::string(voice).substr(2));
  for (const std::string& f : files) {
    std::optional<std::string> real;
    {
      harness::ScopedCwd cwd(game);
      real = kit::ResolveReadPath("./" + f);
    }
    EXPECT_TRUE(real.has_value()) << f;
  }

  // The running ending, through the skip into the credit scene: every
  // picture, voice, script, model and music it asks for is there.
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 12;
  o.enter_state = CubSceneState::Ending;
  o.kind = 1;
  o.input = {Key(4, KEY_INPUT_ESCAPE, true), Key(5, KEY_INPUT_ESCAPE, false)};
  int scenario = 0;
  o.on_pass = [&](int) {
    if (CubSystemManager_CL* root = CurrentRoot()) scenario = root->Director.Executant.Number;
  };
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(scenario, 90010);
  for (const std::string& f : r.missing_files)
    EXPECT_EQ(f, "./config.dat");  // the settings file is written on the first save
  EXPECT_NE(r.state["ending"].find("\"credit_set\": \"b\", \"credit_pictures\": 9"), std::string::npos)
      << r.state["ending"];
}

// Escape jumps to the credits; once its fade-in is over the machine's first
// credit picture is on screen, opaque, under the climbing roll.
TEST(EndingScene, TheFirstCreditPictureOfTheMachinesSetShows) {
  for (const auto& [kind, set] : {std::pair{0, 'a'}, {3, 'd'}}) {
    SCOPED_TRACE(kind);
    harness::TempGameDir dir(true);
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.frames = 31;
    o.enter_state = CubSceneState::Ending;
    o.kind = kind;
    o.input = {Key(4, KEY_INPUT_ESCAPE, true), Key(5, KEY_INPUT_ESCAPE, false)};
    const std::string shot = dir.path() + "/credit.png";
    o.shots = {{30, shot}};
    std::int32_t roll_y = 0;
    std::uint32_t frame = 0;
    o.on_pass = [&](int pass) {
      if (pass != 31) return;
      if (CubSystemManager_CL* root = CurrentRoot()) {
        roll_y = root->Director.Ending.RollY;
        frame = root->Director.Ending.FrameCount;
      }
    };
    harness::RunResult r = harness::Run(o);
    ASSERT_EQ(r.exit_status, 0);
    EXPECT_GT(frame, 3896u + 15);
    EXPECT_LT(frame, 3896u + 275);
    char name[64];
    std::snprintf(name, sizeof name, "/Res/eddemo/credit_%c01.bmp", set);
    auto credit = kit::detail::DecodeImageFile(dir.path() + name);
    auto roll = kit::detail::DecodeImageFile(dir.path() + "/Res/eddemo/credit.bmp");
    auto screen = kit::detail::DecodeImageFile(shot);
    ASSERT_TRUE(credit && roll && screen);
    int checked = 0, same = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const std::uint32_t c = Rgb(credit->Row(y)[x]);
        if (c == 0) continue;  // transparent
        const int ry = y - roll_y;
        if (ry >= 0 && ry < roll->height && Rgb(roll->Row(ry)[x]) != 0) continue;  // under the roll
        ++checked;
        same += Near(Rgb(screen->Row(y)[x]), c);
      }
    ASSERT_GT(checked, 200);
    EXPECT_GT(same, checked * 9 / 10);
  }
}

TEST(EndingScene, ThePrivateMissionsPageShowsItsTitleAndTheOrangeEntry) {
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 10;
  o.enter_state = CubSceneState::MissionEditor;
  const std::string shot = dir.path() + "/page.png";
  o.shots = {{9, shot}};
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.state["scene_state"], "90");
  EXPECT_EQ(r.state["private_missions"].substr(0, 1), "{");
  auto screen = kit::detail::DecodeImageFile(shot);
  ASSERT_TRUE(screen);
  auto count = [&](int y0, int y1, std::uint32_t colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 640; ++x) n += Near(Rgb(screen->Row(y)[x]), colour);
    return n;
  };
  EXPECT_GT(count(5, 33, 0xFFFFFF), 100);  // "PRIVATE MISSIONS"
  EXPECT_GT(count(48, 76, 0xFFAA00), 100);  // "CREATE NEW MISSION"
}

TEST(EndingScene, TheCreditSceneStaysThroughDecideAndCancel) {
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 12;
  o.enter_state = CubSceneState::Credit;
  o.input = {Key(4, KEY_INPUT_RETURN, true), Key(5, KEY_INPUT_RETURN, false), Key(7, KEY_INPUT_LSHIFT, true),
             Key(8, KEY_INPUT_LSHIFT, false)};
  harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.state["scene_state"], "2");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
