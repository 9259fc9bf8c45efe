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

#include "Control/Scene/cub_key_name_table.h"
#include "Control/cub_frame_input.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target10.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/lesson_tasks.h"
#include "tests/game/machine_controls.h"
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

// Moves the mouse a step towards the middle of the open menu's "DLS map
// ON/OFF" row; `on_row` tells whether the cursor is there already.
void CursorOntoMapRow(const CubSubMenu_CL& menu, const CubPlayer_CL& player, bool* on_row) {
  int row = -1;
  for (int i = 0; i < CubSubMenu_CL::kRows; ++i)
    if (menu.Items[i].text && std::string(menu.Items[i].text) == "DLS map ON/OFF") row = i;
  ASSERT_GE(row, 0) << "the menu has no \"DLS map ON/OFF\" row";
  const int gx = menu.Left + menu.Width / 2;
  const int gy = menu.Top + CubSubMenu_CL::kRowHeight * row + CubSubMenu_CL::kRowHeight / 2;
  *on_row = std::abs(gx - player.CursorX) <= 1 && std::abs(gy - player.CursorY) <= 1;
  if (!*on_row)
    kit::test::MoveMouse(std::clamp(2 * (gx - player.CursorX), -40, 40),
                         std::clamp(2 * (gy - player.CursorY), -40, 40));
}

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

// The DLS map lesson ends only through the command menu's "DLS map ON/OFF"
// row, and the menu opens right of the map's cursor. In the lesson the
// cursor starts at the middle; a move of the mouse carries it alone, the
// zoom and rotate keys leave it there and the pan, a drag, carries it along
// with the map. Taken by the keys and the mouse, the menu opened at the
// start, low in the middle while the opening caption still shows, and again
// after zoom, rotate and drags left, onto the strips, up and far right
// (where the menu is pushed back onto the screen): read back from the drawn
// frame with the cursor on the row that closes the map, every row shows as
// the menu draws it, and the cursor shows, over the lesson's caption, page
// and strips.
TEST(TutorialPictures, TheMapLessonsPicturesLeaveTheCommandMenuAndCursorClear) {
  using machine_controls::kKeyW;
  constexpr int kKeyA = 30;
  constexpr int kRight = 2;  // the mouse button bits
  constexpr int kLeft = 1;
  enum Over { kClear, kCaption, kStrips };  // what the opening stands over
  struct Drag {
    int dx, dy;  // where the cursor goes from the middle
    bool drag;   // by a drag of the map; else by the mouse alone
    Over over;
  };
  // Without a drag: at the start, before the map is touched, and under the
  // opening caption.
  const Drag kDrags[] = {{0, 0, false, kClear},   {-20, 60, false, kCaption}, {-80, 0, true, kClear},
                         {-220, 15, true, kStrips}, {0, -200, true, kClear},    {280, 40, true, kClear}};
  constexpr std::size_t kOpenings = std::size(kDrags);

  // The lessons before it taken by the keys and the mouse, from the select.
  machine_controls::LessonPilot pilot(machine_controls::kKey4);
  harness::LinkedGameDir dir;
  harness::RunOptions o = machine_controls::FromTheSelect(dir, 0, 3000);
  std::size_t opening = 0;
  int phase = 0, wait = 0, held = 0;
  int checked = 0;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || root->Director.GetState() != CubSceneState::Tutorial) return;
    if (opening >= kOpenings) {
      kit::test::RequestClose();
      return;
    }
    CubPlayer_CL* player = CubPlayerOf(root->ObjectManager.GetPlayer());
    auto* marker = dynamic_cast<CubSimTarget10_CL*>(lesson_tasks::First(*root, 41009));
    if (!player) return;
    CubGameGui_CL& gui = root->Director.GameGui;
    if (phase == 0) {
      if (!marker || marker->Stage == 0 || !gui.IsPictureVisible(22) || player->RemoteViewId == 0) {
        pilot.Pass(*root);
        return;
      }
      phase = 1;
      wait = 3;
    }
    if (wait > 0) {
      --wait;
      return;
    }
    const Drag& d = kDrags[opening];
    switch (phase) {
      case 1:  // zoom and rotate, by the keys, before a drag
        if (!d.drag) {
          phase = 2;
          break;
        }
        if (held == 0) kit::test::SetKey(kKeyW, true);
        if (held == 5) kit::test::SetKey(kKeyW, false), kit::test::SetKey(kKeyA, true);
        if (held == 10) {
          kit::test::SetKey(kKeyA, false);
          kit::test::SetMouseButton(kLeft, true);
          phase = 2;
          held = 0;
          wait = 1;
          break;
        }
        ++held;
        break;
      case 2: {  // the cursor's move: a drag has the fire button held
        const int gx = 320 + d.dx, gy = 240 + d.dy;
        if (std::abs(gx - player->CursorX) > 1 || std::abs(gy - player->CursorY) > 1) {
          kit::test::MoveMouse(std::clamp(2 * (gx - player->CursorX), -40, 40),
                               std::clamp(2 * (gy - player->CursorY), -40, 40));
          break;
        }
        if (d.drag) kit::test::SetMouseButton(kLeft, false);
        phase = 3;
        wait = 2;
        break;
      }
      case 3:  // the right button opens the menu at the cursor
        kit::test::SetMouseButton(kRight, true);
        phase = 4;
        break;
      case 4:
        kit::test::SetMouseButton(kRight, false);
        phase = 5;
        wait = 1;
        break;
      case 5: {  // the cursor onto the row that closes the map
        ASSERT_NE(gui.OpenMenu, nullptr) << "opening " << opening << ": the right button opened no menu";
        bool on_row = false;
        ASSERT_NO_FATAL_FAILURE(CursorOntoMapRow(*gui.OpenMenu, *player, &on_row));
        if (!on_row) break;
        phase = 6;
        wait = 1;
        break;
      }
      case 6: {  // the frame drawn with the menu open and the cursor on its row
        const CubSubMenu_CL* menu = gui.OpenMenu;
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(gui.IsPictureVisible(22));
        if (d.drag) {
          for (int done : {24, 26, 28})
            EXPECT_TRUE(gui.IsPictureVisible(done)) << "opening " << opening << ": check " << done << " not ticked";
        }
        const int ax = menu->AnchorX, ay = menu->AnchorY;
        EXPECT_LE(std::abs(ax - 320 - d.dx) + std::abs(ay - 240 - d.dy), 2) << "opening " << opening;
        const int cx = player->CursorX, cy = player->CursorY;
        Screen frame(640 * 480);
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 640; ++x) frame[y * 640 + x] = kit::test::PresentedPixel(x, y);
        // The menu and the cursor as they draw themselves, alone.
        auto drawn_alone = [&](bool with_menu) {
          ClearDrawScreen();
          SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
          if (with_menu) const_cast<CubSubMenu_CL*>(menu)->Draw();
          const unsigned int white = GetColor(250, 250, 250);
          DrawLine(cx - 5, cy - 10, cx, cy - 1, white);
          DrawLine(cx - 4, cy - 10, cx, cy, white);
          DrawLine(cx + 5, cy - 10, cx, cy, white);
          Screen out(640 * 480);
          for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) out[y * 640 + x] = kit::test::BackBufferPixel(x, y);
          ClearDrawScreen();
          return out;
        };
        const Screen alone = drawn_alone(true), arrow = drawn_alone(false);
        // The opening stands where it means to: rows under the caption box
        // while the caption shows, the cursor on a strip.
        if (d.over == kCaption) {
          EXPECT_GT(gui.CaptionTimer, 0) << "opening " << opening << ": the caption is gone";
          EXPECT_GT(menu->Top + menu->Height, gui.CaptionBoxY) << "opening " << opening << ": no row under the caption";
        }
        if (d.over == kStrips) {
          const Screen strips = PicturesDrawn(gui);
          EXPECT_NE(strips[ay * 640 + ax], 0u) << "opening " << opening << ": the menu opened off the strips";
          EXPECT_NE(strips[cy * 640 + cx], 0u) << "opening " << opening << ": the cursor on the row is off the strips";
        }
        int top = menu->Top;
        for (int i = 0; i < CubSubMenu_CL::kRows; ++i) {
          if (!menu->Items[i].present) continue;
          int covered = 0;
          for (int y = top; y < top + CubSubMenu_CL::kRowHeight && y < 480; ++y)
            for (int x = menu->Left; x < menu->Left + menu->Width && x < 640; ++x)
              covered += frame[y * 640 + x] != alone[y * 640 + x];
          EXPECT_EQ(covered, 0) << "menu opened at (" << ax << ", " << ay << "): row " << i << " \""
                                << (menu->Items[i].text ? menu->Items[i].text : "") << "\" at y " << top
                                << " is covered";
          top += CubSubMenu_CL::kRowHeight;
        }
        int cursor = 0, hidden = 0;
        for (int y = std::max(0, cy - 10); y <= std::min(479, cy); ++y)
          for (int x = std::max(0, cx - 5); x <= std::min(639, cx + 5); ++x) {
            if (arrow[y * 640 + x] == 0) continue;
            ++cursor;
            hidden += frame[y * 640 + x] != arrow[y * 640 + x];
          }
        EXPECT_GE(cursor, 10);
        EXPECT_EQ(hidden, 0) << "menu opened at (" << ax << ", " << ay << "): the cursor on its row at (" << cx
                             << ", " << cy << ") is covered";
        ++checked;
        // The zoom key closes the menu; the next drag starts from here.
        kit::test::SetKey(kKeyW, true);
        phase = 7;
        break;
      }
      case 7:
        kit::test::SetKey(kKeyW, false);
        ++opening;
        phase = 1;
        held = 0;
        wait = 2;
        break;
    }
  };
  const harness::RunResult r = machine_controls::RunGame(o);
  ASSERT_FALSE(r.fatal) << r.fatal->message;
  EXPECT_EQ(checked, static_cast<int>(kOpenings)) << "phase " << phase << " at pass " << r.passes;
}

// The scenario pictures bare, as their files hold them, where the HUD
// stands them: what the HUD draws over them shows as a difference.
Screen PicturesBare(CubGameGui_CL& gui) {
  ClearDrawScreen();
  for (int slot = 0; slot < CubGameGui_CL::kPictureSlots; ++slot) {
    if (!gui.PictureSlots[slot].visible) continue;
    int w = 0, h = 0;
    if (GetGraphSize(gui.Pictures[slot], &w, &h) == -1) continue;
    DrawGraph(gui.PictureSlots[slot].x, 480 - h, gui.Pictures[slot], 1);
  }
  Screen s(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) s[y * 640 + x] = kit::test::BackBufferPixel(x, y);
  ClearDrawScreen();
  return s;
}

// One text the HUD wrote: where, and what.
struct Written {
  int x, y;
  std::string text;
};

// The texts the HUD writes over the pictures this pass.
std::vector<Written> TextsOverPictures(CubGameGui_CL& gui, Screen* drawn) {
  const std::size_t from = kit::test::CallLog().size();
  *drawn = PicturesDrawn(gui);
  std::vector<Written> out;
  for (std::size_t k = from; k < kit::test::CallLog().size(); ++k) {
    const kit::test::CallEntry& e = kit::test::CallLog()[k];
    if (e.name != "DrawStringToHandle") continue;
    std::istringstream args(e.args);
    Written t{};
    std::string word;
    args >> t.x >> t.y;
    // "x y text colour font edge": the text is all but the last three fields.
    std::vector<std::string> fields;
    while (args >> word) fields.push_back(word);
    for (std::size_t f = 0; f + 3 < fields.size(); ++f) t.text += (f ? " " : "") + fields[f];
    out.push_back(t);
  }
  return out;
}

// With the player's own assignment (jump on J, fire on Space, the steer
// point on R, no flare key, the zoom on the wheel; then the zoom on Z and
// no jump key), each lesson's page names the control of its action, and a
// page whose action has no key of its own, or none bound, names none and
// shows as its picture alone, with no empty key cap on it.
TEST(TutorialPictures, HelpPagesNameTheKeyTheAssignmentBinds) {
  struct Lesson {
    std::int32_t scene;
    std::int32_t slot;  // the page it shows
    const char* key;    // "" for none
  };
  struct Assignment {
    const char* config;
    std::vector<Lesson> pages;
  };
  const Assignment kAssignments[] = {
      {"JnpKey1:36\nAtkKey1:57\nStrKey1:19\nFlaKey1:0\n",
       {{1001, 14, ""},
        {1010, 15, ""},
        {1020, 16, "J key"},
        {1021, 17, "Space"},
        {1040, 18, "R key"},
        {1042, 19, ""},
        {1050, 13, ""},
        {1114, 20, ""},
        {1101, 21, "MouseWheel"}}},
      {"Zoom   :Toggle\nZomKey1:44\nJnpKey1:0\n", {{1020, 16, ""}, {1101, 21, "Z key"}}},
      {"Zoom   :Toggle\nZomKey1:0\n", {{1101, 21, ""}}},
  };
  constexpr int kStart = 62, kEach = 4;
  for (const Assignment& a : kAssignments) {
    SCOPED_TRACE(a.config);
    harness::LinkedGameDir dir;
    dir.WriteFile("config.dat", a.config);
    const std::vector<Lesson>& pages = a.pages;
    harness::RunOptions o = TutorialRun(0, kStart + kEach * static_cast<int>(pages.size()) + 2);
    o.data_dir = dir.path();
    o.log_calls = true;
    o.log_categories = kit::test::kDrawCalls;
    int read = 0;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || pass < kStart) return;
      const std::size_t i = static_cast<std::size_t>((pass - kStart) / kEach);
      if (i >= pages.size()) return;
      if ((pass - kStart) % kEach == 0) root->Director.Executant.StartScenario(pages[i].scene);
      if ((pass - kStart) % kEach != 2) return;
      CubGameGui_CL& gui = root->Director.GameGui;
      ASSERT_TRUE(gui.IsPictureVisible(pages[i].slot)) << pages[i].scene;
      ++read;
      Screen drawn;
      const std::vector<Written> texts = TextsOverPictures(gui, &drawn);
      std::string all;
      int outside = 0;
      int w = 0, h = 0;
      GetGraphSize(gui.Pictures[pages[i].slot], &w, &h);
      const int left = gui.PictureSlots[pages[i].slot].x, top = 480 - h;
      for (const Written& t : texts) {
        all += t.text;
        outside += t.x < left || t.x >= left + w || t.y < top || t.y >= 480 || drawn[t.y * 640 + t.x] == 0;
      }
      EXPECT_EQ(all, pages[i].key) << "lesson " << pages[i].scene << ", page " << pages[i].slot;
      EXPECT_EQ(outside, 0) << "the key of page " << pages[i].slot << " is not written on it";
      if (*pages[i].key == '\0') {
        const Screen bare = PicturesBare(gui);
        int over = 0;
        for (std::size_t k = 0; k < drawn.size(); ++k) over += drawn[k] != bare[k];
        EXPECT_EQ(over, 0) << "lesson " << pages[i].scene << ": " << over
                           << " pixels drawn over a page that names no key";
      }
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.fatal) << r.fatal->message;
    EXPECT_EQ(read, static_cast<int>(pages.size()));
  }
}

// The DLS map lesson's strips name their controls by the player's own styles
// and keys, each under its own title: zoom and rotate by the move keys, pan
// by the fire button and what moves the cursor, close by the right button's
// menu row (painted, the same for every player) and the fire button that
// chooses it. A strip whose keys are not bound names none, with no empty key
// cap.
TEST(TutorialPictures, TheMapChecklistNamesEachControlByTheAssignment) {
  struct Assignment {
    const char* config;
    const char* controls[4];  // zoom, rotate, pan, close
  };
  const Assignment kAssignments[] = {
      {"FpsKey1:23\nFpsKey2:37\nFpsKey3:36\nFpsKey4:38\nAtkKey1:57\n",
       {"I key / K key", "J key / L key", "Space + drag", "Space to choose"}},
      {"Move   :Gear&Slide\nTurn   :Key\nGarSld1:200\nGarSld2:208\nGarSld3:203\nGarSld4:205\n",
       {"CursorUp / CursorDown", "CursorLeft / CursorRight", "MouseL + turn keys", "MouseL to choose"}},
      {"FpsKey1:0\nFpsKey2:0\nAtkKey1:0\n", {"", "A key / D key", "", ""}},
  };
  constexpr int kStrips = 4;
  for (const Assignment& a : kAssignments) {
    SCOPED_TRACE(a.config);
    harness::LinkedGameDir dir;
    dir.WriteFile("config.dat", a.config);
    harness::RunOptions o = TutorialRun(0, 66);
    o.data_dir = dir.path();
    o.log_calls = true;
    o.log_categories = kit::test::kDrawCalls;
    bool read = false;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      if (pass == 62) root->Director.Executant.StartScenario(1111);
      if (pass != 64) return;
      CubGameGui_CL& gui = root->Director.GameGui;
      int top[kStrips + 1];
      for (int k = 0; k < kStrips; ++k) {
        ASSERT_TRUE(gui.IsPictureVisible(23 + 2 * k));
        int w = 0, h = 0;
        ASSERT_EQ(GetGraphSize(gui.Pictures[23 + 2 * k], &w, &h), 0);
        top[k] = 480 - h;
      }
      top[kStrips] = 480;
      const int left = gui.PictureSlots[23].x, right = left + 200;
      Screen drawn;
      const std::vector<Written> texts = TextsOverPictures(gui, &drawn);
      std::string named[kStrips];
      for (const Written& t : texts) {
        int k = 0;
        while (k < kStrips && !(t.y >= top[k] && t.y < top[k + 1])) ++k;
        ASSERT_TRUE(k < kStrips && t.x >= left && t.x < right && drawn[t.y * 640 + t.x] != 0)
            << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") is written on no strip";
        named[k] += t.text;
      }
      for (int k = 0; k < kStrips; ++k) EXPECT_EQ(named[k], a.controls[k]) << "strip " << k;
      // Nothing but the names: no cap stands on a strip that names none.
      const Screen bare = PicturesBare(gui);
      for (int k = 0; k < kStrips; ++k) {
        if (*a.controls[k] != '\0') continue;
        int over = 0;
        for (int y = top[k]; y < top[k + 1]; ++y)
          for (int x = left; x < right; ++x) over += drawn[y * 640 + x] != bare[y * 640 + x];
        EXPECT_EQ(over, 0) << "strip " << k << " names no key, yet " << over << " pixels are drawn over it";
      }
      // Each strip's title, the band's top line, is its own.
      for (int k = 0; k < kStrips; ++k)
        for (int j = k + 1; j < kStrips; ++j) {
          int differ = 0;
          for (int y = 2; y < 23; ++y)
            for (int x = left + 36; x < right - 4; ++x)
              differ += bare[(top[k] + y) * 640 + x] != bare[(top[j] + y) * 640 + x];
          EXPECT_GE(differ, 40) << "strips " << k << " and " << j << " bear the same title";
        }
      read = true;
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.fatal) << r.fatal->message;
    EXPECT_TRUE(read);
  }
}

// The DLS map lesson's close strip names what chooses the menu's row by the
// player's own assignment: with the fire control on Space, and as it comes.
// Read from the strip as drawn, that control, pressed and released with the
// cursor on the "DLS map ON/OFF" row of the menu the right button opened,
// closes the map.
TEST(TutorialPictures, TheCloseStripsNamedControlChoosesTheMapRow) {
  constexpr int kRight = 2;  // the mouse button bits
  const char* const kConfigs[] = {"AtkKey1:57\n", ""};
  for (const char* config : kConfigs) {
    SCOPED_TRACE(config);
    harness::LinkedGameDir dir;
    if (*config) dir.WriteFile("config.dat", config);
    harness::RunOptions o = TutorialRun(0, 400);
    o.data_dir = dir.path();
    o.log_calls = true;
    o.log_categories = kit::test::kDrawCalls;
    int phase = 0, code = -1, next_wheel = 0;
    std::string named;
    bool closed = false;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || pass < 62 || closed || phase < 0) return;
      if (pass == 62) root->Director.Executant.StartScenario(1101);
      CubPlayer_CL* player = CubPlayerOf(root->ObjectManager.GetPlayer());
      if (!player) return;
      CubGameGui_CL& gui = root->Director.GameGui;
      switch (phase) {
        case 0: {
          // Through the wingman's eyes: the wheel with the wingman in the sight.
          if (player->RemoteViewId == 0) {
            auto* marker = dynamic_cast<CubSimTarget10_CL*>(lesson_tasks::First(*root, 41009));
            CubObjBase_CL* wingman = marker ? root->ObjectManager.FindById(marker->WingmanId) : nullptr;
            if (wingman && player->PendingRemoteViewId == 0 && machine_controls::AimAt(*player, *wingman) < 40 &&
                pass >= next_wheel) {
              kit::test::AddWheel(1);
              next_wheel = pass + 3;
            }
            return;
          }
          if (!gui.IsPictureVisible(29)) return;
          // The control the close strip writes, as the key it names.
          int w = 0, h = 0;
          ASSERT_EQ(GetGraphSize(gui.Pictures[29], &w, &h), 0);
          const int left = gui.PictureSlots[29].x, top = 480 - h;
          Screen drawn;
          for (const Written& t : TextsOverPictures(gui, &drawn))
            if (t.x >= left && t.x < left + 200 && t.y >= top) named += t.text;
          std::size_t longest = 0;
          for (int c = 1; c < kCubKeyCodeCount; ++c) {
            const std::string name = CubKeyName(c);
            if (!name.empty() && name.size() > longest && named.rfind(name + " ", 0) == 0) {
              code = c;
              longest = name.size();
            }
          }
          if (code < 0) {
            ADD_FAILURE() << "the close strip names no control: \"" << named << "\"";
            phase = -1;
            return;
          }
          kit::test::SetMouseButton(kRight, true);
          phase = 1;
          return;
        }
        case 1:
          kit::test::SetMouseButton(kRight, false);
          phase = 2;
          return;
        case 2: {  // the cursor onto the row that closes the map
          ASSERT_NE(gui.OpenMenu, nullptr) << "the right button opened no menu";
          bool on_row = false;
          ASSERT_NO_FATAL_FAILURE(CursorOntoMapRow(*gui.OpenMenu, *player, &on_row));
          if (!on_row) return;
          phase = 3;
          [[fallthrough]];
        }
        case 3:
        case 4: {  // the named control, pressed, then released
          const bool down = phase == 3;
          if (code >= CubKeyBuffer::kMouseLeft && code <= CubKeyBuffer::kMouseMiddle)
            kit::test::SetMouseButton(1 << (code - CubKeyBuffer::kMouseLeft), down);
          else if (code < 256)
            kit::test::SetKey(code, down);
          else
            FAIL() << "the close strip names \"" << named << "\", no key or mouse button";
          ++phase;
          return;
        }
        default:
          EXPECT_EQ(gui.OpenMenu, nullptr) << "\"" << named << "\" left the menu open";
          EXPECT_EQ(gui.TacticalMapShown, 0) << "\"" << named << "\" on \"DLS map ON/OFF\" left the map up";
          closed = true;
          kit::test::RequestClose();
      }
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.fatal) << r.fatal->message;
    EXPECT_TRUE(closed) << "phase " << phase << " at pass " << r.passes;
  }
}

}  // namespace TORVAX_TEST_FILE
}  // namespace
