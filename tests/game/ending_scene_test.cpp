// The ending, the credit scenes and the private missions in the running game,
// on the assembled game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Control/Scene/cub_ending.h"
#include "Control/cub_scene_state.h"
#include "Control/Sound/cub_sound_files.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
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

// The sky of the closing scene's shots and of the credits after them, read
// back from every frame until the credits fade out, and from the first frame
// after an Escape that skips to the credits: the top of the screen shows the
// dusk of the sky ring, never the field's own day sky that the ground paints
// above the ring's top edge.
TEST(EndingScene, NoShotLooksAboveTheDuskSky) {
  constexpr int kRows = 24;
  constexpr std::uint32_t kSkipFrames = 90;  // the credits' opening shot after a skip
  struct Case {
    const char* name;
    bool skip;
    std::uint32_t until;  // frame count at which reading stops
    int least;            // frames that must be read
  };
  const Case kCases[] = {
      {"played through", false, CubEnding_CL::kFadeStart, 6400},
      {"skipped to the credits", true, CubEnding_CL::kCreditStart + kSkipFrames, static_cast<int>(kSkipFrames) - 5},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    harness::TempGameDir dir(true);
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.enter_state = CubSceneState::Ending;
    if (k.skip) o.input = {Key(4, KEY_INPUT_ESCAPE, true), Key(5, KEY_INPUT_ESCAPE, false)};
    o.frames = (k.skip ? 12 : 0) + static_cast<int>(k.until - (k.skip ? CubEnding_CL::kCreditStart : 0)) + 2;
    int frames_read = 0, most_day = 0;
    std::vector<std::uint32_t> day_frames;
    o.on_pass = [&](int) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      const std::uint32_t c = root->Director.Ending.FrameCount;
      const CubGround_CL* ground = root->ObjectManager.GetGround();
      if (c < 2 || c >= k.until || (k.skip && c < CubEnding_CL::kCreditStart) || !ground) return;
      // The day sky at the top of the ground's band, as the scene's brightness draws it.
      const std::uint8_t* day = ground->Colors[3];
      ++frames_read;
      int n = 0;
      for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < 640; ++x) {
          const std::uint32_t p = kit::test::PresentedPixel(x, y);
          bool same = true;
          for (int i = 0; i < 3; ++i)
            same = same && std::abs(static_cast<int>((p >> (16 - 8 * i)) & 0xFF) - day[i] * 254 / 255) <= 12;
          n += same;
        }
      if (n > 0) day_frames.push_back(c);
      most_day = std::max(most_day, n);
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_EQ(r.exit_status, 0);
    EXPECT_GE(frames_read, k.least);
    EXPECT_TRUE(day_frames.empty()) << "the field's day sky shows at the top of " << day_frames.size()
                                    << " frames read, the first " << (day_frames.empty() ? 0 : day_frames.front())
                                    << ", the last " << (day_frames.empty() ? 0 : day_frames.back())
                                    << ", at most " << most_day << " pixels";
  }
}

// The credits as drawn while the roll climbs, for every picture of the
// largest set: each credit picture's lettering shows on the frame as the
// picture has it (no line of the roll is drawn over it), and no line of the
// roll comes near it.
TEST(EndingScene, TheRollKeepsClearOfTheCreditPicturesLettering) {
  constexpr int kMargin = 8;  // pixels between the roll's lines and a picture's lettering
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Ending;
  o.kind = 1;  // nine pictures
  o.input = {Key(4, KEY_INPUT_ESCAPE, true), Key(5, KEY_INPUT_ESCAPE, false)};
  o.frames = 6 + static_cast<int>(CubEnding_CL::kFadeStart - CubEnding_CL::kCreditStart);
  struct Ink {
    int x, y;
    std::uint32_t colour;
  };
  std::vector<std::vector<Ink>> lettering(CubEnding_CL::kCreditPictures);
  int frames_read = 0, covered_frames = 0, first_covered = -1, near_frames = 0, first_near = -1;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    const CubEnding_CL& e = root->Director.Ending;
    const std::uint32_t c = e.FrameCount;
    if (c < CubEnding_CL::kCreditStart || c >= CubEnding_CL::kFadeStart) return;
    const std::uint32_t k = (c - CubEnding_CL::kCreditStart) / CubEnding_CL::kCreditPeriod;
    const std::uint32_t r = (c - CubEnding_CL::kCreditStart) % CubEnding_CL::kCreditPeriod;
    if (k >= CubEnding_CL::kCreditPictures || r <= 16 || r >= 274) return;  // fading in or out
    const int card = e.CreditPictures[k];
    if (card == -1) return;
    std::vector<Ink>& ink = lettering[k];
    if (ink.empty())
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          if (const std::uint32_t p = Rgb(kit::test::GraphPixel(card, x, y)); p != 0) ink.push_back({x, y, p});
    ++frames_read;
    int covered = 0;
    for (const Ink& i : ink) covered += !Near(Rgb(kit::test::PresentedPixel(i.x, i.y)), i.colour);
    if (covered > 0 && covered_frames++ == 0) first_covered = static_cast<int>(c);
    // The roll's own lettering near the picture's, where it is drawn now.
    int roll_w = 0, roll_h = 0;
    GetGraphSize(e.RollPicture, &roll_w, &roll_h);
    bool near = false;
    for (std::size_t n = 0; n < ink.size() && !near; n += 3)
      for (int dy = -kMargin; dy <= kMargin && !near; dy += 2)
        for (int dx = -kMargin; dx <= kMargin && !near; dx += 2) {
          const int x = ink[n].x + dx, ry = ink[n].y + dy - e.RollY;
          near = x >= 0 && x < roll_w && ry >= 0 && ry < roll_h && Rgb(kit::test::GraphPixel(e.RollPicture, x, ry)) != 0;
        }
    if (near && near_frames++ == 0) first_near = static_cast<int>(c);
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0);
  for (const auto& ink : lettering) EXPECT_GT(ink.size(), 200u) << "a credit picture without lettering";
  EXPECT_GT(frames_read, 2000);
  EXPECT_EQ(covered_frames, 0) << "the roll is drawn over a credit picture's lettering in " << covered_frames
                               << " frames, from frame " << first_covered;
  EXPECT_EQ(near_frames, 0) << "the roll runs within " << kMargin << " pixels of a credit picture's lettering in "
                            << near_frames << " frames, from frame " << first_near;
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
