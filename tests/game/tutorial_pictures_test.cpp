// The tutorial's pictures as the HUD draws them in the running lessons: the
// help pages leave the caption box clear and name the key the player's own
// assignment binds to their action (or none), and the DLS map lesson's checklist
// shows each check in its own strip with a tick that shows when it is done.
// The pictures are read back from the screen the HUD's own drawing fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target10.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/lesson_tasks.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Screen = std::vector<std::uint32_t>;

// Relative luminance of a screen colour.
double Luminance(std::uint32_t rgb) {
  auto channel = [](std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// The scenario pictures alone, as the HUD draws them this pass, on a cleared
// screen (the next frame is drawn afresh).
Screen PicturesDrawn(CubGameGui_CL& gui) {
  ClearDrawScreen();
  gui.DrawScenarioPictures();
  Screen s(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) s[y * 640 + x] = kit::test::BackBufferPixel(x, y);
  ClearDrawScreen();
  return s;
}

// Pixels of the pictures inside a box of the screen.
int OnBox(const Screen& s, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += s[y * 640 + x] != 0;
  return n;
}

// Pixels of the pictures inside the caption box.
int OnCaptionBox(const CubGameGui_CL& gui, const Screen& s) {
  return OnBox(s, gui.CaptionBoxX, gui.CaptionBoxY, gui.CaptionBoxX + gui.CaptionBoxWidth + 30,
               gui.CaptionBoxY + 64);
}

// What every machine's HUD keeps in the bottom corners: the DLS panel on the
// left, the weapon (or support) panel on the right, the V19E1's the tallest.
constexpr int kDlsPanel[4] = {8, 262, 156, 471};
constexpr int kWeaponPanel[4] = {510, 330, 631, 453};

harness::RunOptions TutorialRun(int kind, int frames) {
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = frames;
  o.kind = kind;
  o.enter_state = CubSceneState::Tutorial;
  return o;
}

}  // namespace

// Every lesson started in turn, for the Type-12 and the CCV (whose fighting
// lesson shows pages of its own): whatever pages the lesson shows, none
// reaches into the caption box, nor over the HUD's panels, which the lessons
// teach from. The DLS lesson alone stands its checklist over the DLS panel and
// its page beside it: it is done on the full-screen map.
TEST(TutorialPictures, EveryLessonsPagesLeaveTheCaptionBoxAndPanelsClear) {
  constexpr std::int32_t kLessons[] = {1001, 1010, 1020, 1021, 1040, 1042, 1050, 1101,
                                       1111, 1112, 1113, 1114, 1115, 1501, 1601};
  constexpr int kStart = 62;  // after the hand-over and the kinds' branches
  constexpr int kEach = 4;
  for (int kind : {0, 3}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    int pages = 0;
    harness::RunOptions o = TutorialRun(kind, kStart + kEach * static_cast<int>(std::size(kLessons)) + 2);
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || pass < kStart) return;
      const std::size_t i = static_cast<std::size_t>((pass - kStart) / kEach);
      if (i >= std::size(kLessons)) return;
      if ((pass - kStart) % kEach == 0) root->Director.Executant.StartScenario(kLessons[i]);
      if ((pass - kStart) % kEach != 2) return;
      CubGameGui_CL& gui = root->Director.GameGui;
      std::string shown;
      for (int slot = 12; slot < CubGameGui_CL::kPictureSlots; ++slot)
        if (gui.IsPictureVisible(slot)) shown += std::to_string(slot) + " ";
      if (shown.empty()) return;
      ++pages;
      const Screen drawn = PicturesDrawn(gui);
      EXPECT_EQ(OnCaptionBox(gui, drawn), 0)
          << "lesson " << kLessons[i] << ": pictures " << shown << "cover the caption box";
      if (gui.IsPictureVisible(22)) return;
      for (const int* panel : {kDlsPanel, kWeaponPanel})
        EXPECT_EQ(OnBox(drawn, panel[0], panel[1], panel[2], panel[3]), 0)
            << "lesson " << kLessons[i] << ": pictures " << shown << "cover the panel at ("
            << panel[0] << ", " << panel[1] << ")";
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.fatal) << r.fatal->message;
    EXPECT_GE(pages, kind == 0 ? 14 : 1);
  }
}

// The DLS map lesson as played: the remote view, then zoom, rotate, pan and
// close, one at a time, each ticked by the lesson's marker. The four strips
// stand one over the next, each showing a band of its own: every band holds
// lettering and differs from the others (each names its own check), and the
// tick of a check changes its own band, plainly, and nothing else.
TEST(TutorialPictures, TheMapChecklistNamesEachCheckAndShowsItsTick) {
  constexpr int kStart = 62;
  constexpr int kStrips = 4;
  harness::RunOptions o = TutorialRun(0, 400);
  int step = 0, next = 0;
  Screen before;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || pass < kStart || step > kStrips) return;
    if (pass == kStart) root->Director.Executant.StartScenario(1101);
    CubPlayer_CL* player = CubPlayerOf(root->ObjectManager.GetPlayer());
    auto* marker = dynamic_cast<CubSimTarget10_CL*>(lesson_tasks::First(*root, 41009));
    if (!player || !marker) return;
    CubGameGui_CL& gui = root->Director.GameGui;
    if (marker->Stage == 0) {
      // As the map click does: the view changes after a short delay.
      if (marker->WingmanId && player->RemoteViewId == 0 && player->RemoteViewDelay == 0) {
        player->PendingRemoteViewId = marker->WingmanId;
        player->RemoteViewDelay = 6;
      }
      return;
    }
    if (!gui.IsPictureVisible(22) || pass < next) return;

    // Where each strip shows: from its top down to the top of the next.
    int top[kStrips + 1];
    for (int k = 0; k < kStrips; ++k) {
      int w = 0, h = 0;
      ASSERT_EQ(GetGraphSize(gui.Pictures[23 + 2 * k], &w, &h), 0);
      top[k] = 480 - h;
    }
    top[kStrips] = 480;
    const int left = gui.PictureSlots[23].x, right = left + 200;
    const Screen now = PicturesDrawn(gui);
    EXPECT_EQ(OnCaptionBox(gui, now), 0) << "after " << step << " checks the checklist covers the caption box";

    if (step == 0 && before.empty()) {
      // The open list: each band has lettering and is unlike the others.
      auto bright = [&](int k) {
        int n = 0;
        for (int y = top[k]; y < top[k + 1]; ++y)
          for (int x = left; x < right; ++x) n += Luminance(now[y * 640 + x]) > 0.4;
        return n;
      };
      for (int k = 0; k < kStrips; ++k) EXPECT_GE(bright(k), 40) << "strip " << k << " shows no lettering";
      for (int k = 0; k < kStrips; ++k)
        for (int j = k + 1; j < kStrips; ++j) {
          const int rows = std::min(top[k + 1] - top[k], top[j + 1] - top[j]);
          int differ = 0;
          for (int y = 0; y < rows; ++y)
            for (int x = left; x < right; ++x) differ += now[(top[k] + y) * 640 + x] != now[(top[j] + y) * 640 + x];
          EXPECT_GE(differ, 100) << "strips " << k << " and " << j << " show the same band";
        }
    } else {
      // The tick of check `step - 1`: what changed lies in its band only.
      const int k = step - 1;
      int inside = 0, outside = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          if (now[y * 640 + x] == before[y * 640 + x]) continue;
          (y >= top[k] && y < top[k + 1] && x >= left && x < right ? inside : outside) += 1;
        }
      const int band = (top[k + 1] - top[k]) * 200;
      EXPECT_EQ(outside, 0) << "ticking check " << k << " changed the screen outside its strip";
      EXPECT_GE(inside * 10, band) << "ticking check " << k << " changed " << inside << " of its band's " << band
                                   << " pixels: the tick hardly shows";
      if (step == kStrips) {
        ++step;
        return;
      }
    }
    // The next check, as the player's map input makes it.
    switch (step) {
      case 0: gui.MapZoom += 0.5; break;
      case 1: gui.MapRotation += 1000; break;
      case 2: gui.MapPanX += 20; break;
      case 3: gui.TacticalMapShown = 0; break;
    }
    before = now;
    ++step;
    next = pass + 3;
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.fatal) << r.fatal->message;
  EXPECT_EQ(step, kStrips + 1) << "the lesson never reached its last tick";
}

// With the player's own assignment (jump on J, fire on Space, the steer
// point on R, no flare key), each lesson's page names the key bound to its
// action, and a page whose action has no key of its own names none.
TEST(TutorialPictures, HelpPagesNameTheKeyTheAssignmentBinds) {
  harness::LinkedGameDir dir;
  dir.WriteFile("config.dat", "JnpKey1:36\nAtkKey1:57\nStrKey1:19\nFlaKey1:0\n");
  struct Lesson {
    std::int32_t scene;
    std::int32_t slot;  // the page it shows
    const char* key;    // "" for none
  };
  const Lesson kPages[] = {{1001, 14, ""},      {1010, 15, ""},      {1020, 16, "J key"},
                           {1021, 17, "Space"}, {1040, 18, "R key"}, {1042, 19, ""},
                           {1050, 13, ""},      {1114, 33, ""}};
  constexpr int kStart = 62, kEach = 4;
  harness::RunOptions o = TutorialRun(0, kStart + kEach * static_cast<int>(std::size(kPages)) + 2);
  o.data_dir = dir.path();
  o.log_calls = true;
  o.log_categories = kit::test::kDrawCalls;
  int read = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || pass < kStart) return;
    const std::size_t i = static_cast<std::size_t>((pass - kStart) / kEach);
    if (i >= std::size(kPages)) return;
    if ((pass - kStart) % kEach == 0) root->Director.Executant.StartScenario(kPages[i].scene);
    if ((pass - kStart) % kEach != 2) return;
    CubGameGui_CL& gui = root->Director.GameGui;
    ASSERT_TRUE(gui.IsPictureVisible(kPages[i].slot)) << kPages[i].scene;
    ++read;
    // The texts the HUD writes over the pictures, and where.
    const std::size_t from = kit::test::CallLog().size();
    const Screen drawn = PicturesDrawn(gui);
    std::string texts;
    int outside = 0;
    int w = 0, h = 0;
    GetGraphSize(gui.Pictures[kPages[i].slot], &w, &h);
    const int left = gui.PictureSlots[kPages[i].slot].x, top = 480 - h;
    for (std::size_t k = from; k < kit::test::CallLog().size(); ++k) {
      const kit::test::CallEntry& e = kit::test::CallLog()[k];
      if (e.name != "DrawStringToHandle") continue;
      std::istringstream args(e.args);
      int x = 0, y = 0;
      std::string word, text;
      args >> x >> y;
      // "x y text colour font edge": the text is all but the last three fields.
      std::vector<std::string> fields;
      while (args >> word) fields.push_back(word);
      for (std::size_t f = 0; f + 3 < fields.size(); ++f) text += (f ? " " : "") + fields[f];
      texts += text;
      outside += x < left || x >= left + w || y < top || y >= 480 || drawn[y * 640 + x] == 0;
    }
    EXPECT_EQ(texts, kPages[i].key) << "lesson " << kPages[i].scene << ", page " << kPages[i].slot;
    EXPECT_EQ(outside, 0) << "the key of page " << kPages[i].slot << " is not written on it";
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.fatal) << r.fatal->message;
  EXPECT_EQ(read, static_cast<int>(std::size(kPages)));
}

}  // namespace TORVAX_TEST_FILE
}  // namespace
