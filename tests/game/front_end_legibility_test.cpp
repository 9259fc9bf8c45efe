// The front-end screens as a player sees them, read back from the drawn
// frame: the briefing's explanation, hint, title and narration read over
// any map, its area name stands clear of the compass, the globe's area label
// stands clear of the mission select's panels, and the special options' rows
// read on their plate, and so do the settings page's cursor and rows.
// Contrast is the ratio of relative luminances, (L1 + 0.05) / (L2 + 0.05).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Scene/cub_select_mission.h"
#include "Control/Scene/cub_special.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/briefing/cub_briefing_arrow.h"
#include "Object/Concreate/menu/cub_earth.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

double Channel(std::uint32_t v) {
  const double c = v / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
  return 0.2126 * Channel((rgb >> 16) & 0xFF) + 0.7152 * Channel((rgb >> 8) & 0xFF) + 0.0722 * Channel(rgb & 0xFF);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // inclusive
  bool Empty() const { return x1 < x0; }
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool Meets(const Box& o, int margin) const {
    return !Empty() && !o.Empty() && x0 - margin <= o.x1 && o.x0 <= x1 + margin && y0 - margin <= o.y1 &&
           o.y0 <= y1 + margin;
  }
  std::string Text() const {
    char t[64];
    std::snprintf(t, sizeof t, "(%d,%d)-(%d,%d)", x0, y0, x1, y1);
    return t;
  }
};

// The box of a picture's pixels that are not see-through (black), placed at (x, y).
Box PictureBox(int handle, int x, int y) {
  Box b;
  int w = 0, h = 0;
  if (GetGraphSize(handle, &w, &h) != 0) return b;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (kit::test::GraphPixel(handle, px, py) != 0) b.Add(x + px, y + py);
  return b;
}

// The lettering of our pictures: their pixels at least half as bright as
// their brightest.
double LetteringThreshold(int handle) {
  int w = 0, h = 0;
  double brightest = 0;
  if (GetGraphSize(handle, &w, &h) != 0) return 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) brightest = std::max(brightest, Luminance(kit::test::GraphPixel(handle, x, y)));
  return brightest / 2;
}

// Each line of lettering of a picture shown at (px, py), as far as it lies on
// the screen, must read at least 4.5:1 against the frame behind it: where the
// picture is see-through or shows its ground (the commonest colour around the
// letters that is not lettering). Returns the lines read.
int ExpectLinesRead(int handle, int px, int py, const std::string& what) {
  int w = 0, h = 0;
  if (GetGraphSize(handle, &w, &h) != 0) return 0;
  const double threshold = LetteringThreshold(handle);
  auto on_screen = [&](int x, int y) { return px + x >= 0 && px + x < 640 && py + y >= 0 && py + y < 480; };
  auto lettering = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && on_screen(x, y) &&
           Luminance(kit::test::GraphPixel(handle, x, y)) >= threshold;
  };
  auto row_has_lettering = [&](int y) {
    for (int x = 0; x < w; ++x)
      if (lettering(x, y)) return true;
    return false;
  };
  int lines = 0;
  for (int y = 0; y < h;) {
    if (!row_has_lettering(y)) {
      ++y;
      continue;
    }
    int end = y;
    while (end < h && row_has_lettering(end)) ++end;
    Box ink;
    double text = 0;
    for (int ly = y; ly < end; ++ly)
      for (int x = 0; x < w; ++x)
        if (lettering(x, ly)) {
          ink.Add(x, ly);
          text = std::max(text, Luminance(kit::test::GraphPixel(handle, x, ly)));
        }
    // The letters' surroundings, a pixel beyond them.
    Box around;
    around.Add(std::max(0, ink.x0 - 1), std::max(0, ink.y0 - 1));
    around.Add(std::min(w - 1, ink.x1 + 1), std::min(h - 1, ink.y1 + 1));
    std::map<std::uint32_t, int> counts;
    for (int ay = around.y0; ay <= around.y1; ++ay)
      for (int ax = around.x0; ax <= around.x1; ++ax)
        if (on_screen(ax, ay) && !lettering(ax, ay)) ++counts[kit::test::GraphPixel(handle, ax, ay)];
    std::uint32_t ground = 0;
    int most = 0;
    for (const auto& [colour, n] : counts)
      if (n > most) ground = colour, most = n;
    double behind = 0;
    int behind_x = 0, behind_y = 0;
    for (int ay = around.y0; ay <= around.y1; ++ay)
      for (int ax = around.x0; ax <= around.x1; ++ax) {
        const std::uint32_t own = kit::test::GraphPixel(handle, ax, ay);
        if (!on_screen(ax, ay) || (own != 0 && own != ground)) continue;
        const double l = Luminance(kit::test::PresentedPixel(px + ax, py + ay));
        if (l > behind) behind = l, behind_x = px + ax, behind_y = py + ay;
      }
    ++lines;
    EXPECT_GE(Contrast(text, behind), 4.5)
        << what << ", line at y " << py + y << "-" << py + end - 1 << ": it reads " << Contrast(text, behind)
        << ":1 against the frame at (" << behind_x << "," << behind_y << ")";
    y = end;
  }
  return lines;
}

// The missions whose globe turns to an area of their own, as the select's
// table of target angles gives them; each has its briefing.
std::vector<std::int32_t> AreaMissions() {
  std::vector<std::int32_t> m;
  for (std::int32_t k = 0; k < CubSelectMission_CL::kEntries; ++k) {
    const CubGlobeAngles& a = CubGlobeTargetAngles[k];
    if (a.pitch || a.heading || a.roll) m.push_back(k);
  }
  return m;
}

// A tap of a key, as the window delivers it.
void Tap(int code) {
  kit::test::QueueKeyEvent(code, true);
  kit::test::QueueKeyEvent(code, false);
}

// Passes of the briefing before the map page is read: the decide at pass 3,
// the 15 frames of zoom-in, and the clock running a few frames.
constexpr int kDecidePass = 3;
constexpr int kReadPass = kDecidePass + 22;

// A run of mission m's briefing for `frames` passes, its draw calls logged.
harness::RunOptions BriefingRun(const harness::LinkedGameDir& dir, std::int32_t m, int frames) {
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = frames;
  o.enter_state = CubSceneState::Briefing;
  o.mission = m;
  o.log_calls = true;
  o.log_categories = kit::test::kDrawCalls;
  return o;
}

// The map page of each briefing: behind every line of the explanation the
// frame must be dark enough for the picture's own text colour to read
// (4.5:1), whatever part of the map lies under the window; the scroll-down
// mark shows only with text below the window; the start window's hint must
// read too, shown whole; and the area name of the mission window must
// stand clear of the turning compass, on a plate of its own.
TEST(FrontEndLegibility, BriefingTextReadsOverTheMapAndTheAreaNameClearsTheCompass) {
  harness::LinkedGameDir dir;
  for (std::int32_t m : AreaMissions()) {
    SCOPED_TRACE("mission " + std::to_string(m));
    harness::RunOptions o = BriefingRun(dir, m, kReadPass);
    bool read = false;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      if (pass == kDecidePass) Tap(KEY_INPUT_RETURN);
      if (pass != kReadPass) return;
      const CubBriefing_CL& b = root->Director.Briefing;
      ASSERT_EQ(b.MapPage, 1);
      ASSERT_EQ(b.TextScroll, 0);
      read = true;

      // The explanation window of the scene, and the picture shown in it.
      constexpr int kLeft = 20, kTop = 352, kRight = 590, kBottom = 462;
      int w = 0, h = 0;
      ASSERT_EQ(GetGraphSize(b.ExplanationText, &w, &h), 0);
      std::map<std::uint32_t, int> counts;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ++counts[kit::test::GraphPixel(b.ExplanationText, x, y)];
      const std::uint32_t ground =
          std::max_element(counts.begin(), counts.end(), [](auto& p, auto& q) { return p.second < q.second; })->first;
      // Each line: a run of picture rows in the window that hold text.
      int lines = 0;
      for (int y = kTop; y < kBottom;) {
        auto row_has_text = [&](int fy) {
          for (int x = 0; x < std::min(w, kRight - kLeft); ++x)
            if (kit::test::GraphPixel(b.ExplanationText, x, fy - kTop) != ground) return true;
          return false;
        };
        if (!row_has_text(y)) {
          ++y;
          continue;
        }
        int end = y;
        while (end < kBottom && row_has_text(end)) ++end;
        Box ink;
        double text = 0;
        for (int fy = y; fy < end; ++fy)
          for (int x = 0; x < std::min(w, kRight - kLeft); ++x) {
            const std::uint32_t p = kit::test::GraphPixel(b.ExplanationText, x, fy - kTop);
            if (p == ground) continue;
            ink.Add(kLeft + x, fy);
            text = std::max(text, Luminance(p));
          }
        double behind = 0;
        int behind_x = 0, behind_y = 0;
        for (int fy = y; fy < end; ++fy)
          for (int fx = ink.x0; fx <= ink.x1; ++fx) {
            if (kit::test::GraphPixel(b.ExplanationText, fx - kLeft, fy - kTop) != ground) continue;
            const double l = Luminance(kit::test::PresentedPixel(fx, fy));
            if (l > behind) {
              behind = l;
              behind_x = fx;
              behind_y = fy;
            }
          }
        ++lines;
        EXPECT_GE(Contrast(text, behind), 4.5)
            << "line at y " << y << "-" << end - 1 << ": the text reads " << Contrast(text, behind)
            << ":1 against the frame at (" << behind_x << "," << behind_y << ")";
        y = end;
      }
      EXPECT_GE(lines, 2);

      // The scroll-down mark shows exactly when text lies below the window.
      bool below = false;
      for (int y = kBottom - kTop; y < h && !below; ++y)
        for (int x = 0; x < w && !below; ++x) below = kit::test::GraphPixel(b.ExplanationText, x, y) != ground;
      bool down_mark = false;
      for (const kit::test::CallEntry& e : kit::test::CallLog()) {
        if (e.pass != kReadPass - 1 || e.name != "DrawGraph") continue;
        std::istringstream args(e.args);
        int x, y, handle;
        args >> x >> y >> handle;
        down_mark = down_mark || handle == b.ScrollDownMark;
      }
      EXPECT_EQ(down_mark, below) << "the explanation holds " << h - (kBottom - kTop) << " rows below the window, "
                                  << (below ? "with" : "without") << " text in them";

      // The start window's hint: its lettering shows whole, not covered by
      // what the scene draws after it, and reads over whatever map lies under it.
      {
        int sw = 0, sh = 0;
        ASSERT_EQ(GetGraphSize(b.StartWindow, &sw, &sh), 0);
        const double threshold = LetteringThreshold(b.StartWindow);
        Box hint;
        int covered = 0, letters = 0;
        for (int y = 0; y < std::min(sh, 480); ++y)
          for (int x = 0; x < std::min(sw, 640); ++x) {
            const std::uint32_t own = kit::test::GraphPixel(b.StartWindow, x, y);
            if (Luminance(own) < threshold) continue;
            hint.Add(x, y);
            ++letters;
            // Drawn with transparency, a pixel may come out a step off.
            const std::uint32_t shown = kit::test::PresentedPixel(x, y);
            int off = 0;
            for (int s = 0; s < 24; s += 8)
              off = std::max(off, std::abs(int((shown >> s) & 0xFF) - int((own >> s) & 0xFF)));
            covered += off > 2;
          }
        ASSERT_GE(letters, 20) << "the start window holds no hint";
        EXPECT_EQ(covered, 0) << "of the hint's " << letters << " lettering pixels in " << hint.Text() << ", "
                              << covered << " are covered by what is drawn after it";
        EXPECT_EQ(ExpectLinesRead(b.StartWindow, 0, 0, "the hint"), 1);
      }

      // The compass, where the scene turned it this frame: every pixel of it
      // that shows lies within this circle.
      double cx = -1, cy = -1;
      for (const kit::test::CallEntry& e : kit::test::CallLog()) {
        if (e.pass != kReadPass - 1 || e.name != "DrawRotaGraph") continue;
        std::istringstream args(e.args);
        double x, y, scale, angle;
        int handle;
        args >> x >> y >> scale >> angle >> handle;
        if (handle == b.Compass) cx = x, cy = y;
      }
      ASSERT_GE(cx, 0) << "the compass was not drawn";
      int cw = 0, ch = 0;
      ASSERT_EQ(GetGraphSize(b.Compass, &cw, &ch), 0);
      double radius = 0;
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
          if (kit::test::GraphPixel(b.Compass, x, y) != 0)
            radius = std::max(radius, std::hypot(x + 0.5 - cw / 2.0, y + 0.5 - ch / 2.0));
      // The area name: what the mission window shows above the explanation.
      Box name;
      for (int y = 0; y < kTop - 30; ++y)
        for (int x = 0; x < 640; ++x)
          if (kit::test::GraphPixel(b.MissionWindow, x, y) != 0) name.Add(x, y);
      ASSERT_FALSE(name.Empty());
      const double nx = std::clamp(cx, double(name.x0), double(name.x1 + 1));
      const double ny = std::clamp(cy, double(name.y0), double(name.y1 + 1));
      EXPECT_GT(std::hypot(nx - cx, ny - cy), radius + 2)
          << "the area name " << name.Text() << " lies under the compass at (" << cx << "," << cy << ") radius "
          << radius;
      int see_through = 0;
      for (int y = name.y0; y <= name.y1; ++y)
        for (int x = name.x0; x <= name.x1; ++x) see_through += kit::test::GraphPixel(b.MissionWindow, x, y) == 0;
      EXPECT_EQ(see_through, 0) << "the area name " << name.Text() << " has no plate of its own";
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.fatal) << r.fatal->message;
    EXPECT_TRUE(read);
  }
}

// The pixels of the map page that its own pictures cover: the window
// pictures where they are not transparent, the turning compass's reach and the
// explanation window.
std::vector<std::uint8_t> PageCover(const CubBriefing_CL& b) {
  std::vector<std::uint8_t> covered(640 * 480, 0);
  for (int handle : {b.StartWindow, b.MissionWindow}) {
    int w = 0, h = 0;
    if (GetGraphSize(handle, &w, &h) != 0) continue;
    for (int y = 0; y < std::min(h, 480); ++y)
      for (int x = 0; x < std::min(w, 640); ++x) covered[y * 640 + x] |= kit::test::GraphPixel(handle, x, y) != 0;
  }
  int cw = 0, ch = 0;
  GetGraphSize(b.Compass, &cw, &ch);
  const int reach = (std::max(cw, ch) * 3 + 3) / 4;  // the picture's corners as it turns
  for (int y = std::max(0, 56 - reach); y < std::min(480, 56 + reach); ++y)
    for (int x = std::max(0, 584 - reach); x < std::min(640, 584 + reach); ++x) covered[y * 640 + x] = 1;
  for (int y = 352; y < 462; ++y)
    for (int x = 20; x < 590; ++x) covered[y * 640 + x] = 1;
  return covered;
}

// The map page of each briefing while its clock runs the whole own route,
// the camera following the route as far as the area's edge: wherever the
// camera looks, the 3-D page shows map, never the black of an empty world.
// Black is counted where the page's own pictures (the windows, the compass,
// the explanation) leave the 3-D page to show.
TEST(FrontEndLegibility, BriefingMapPageShowsMapWhereverTheCameraLooks) {
  harness::LinkedGameDir dir;
  constexpr int kLastPass = kDecidePass + 15 + 600;  // past the end of every own route
  constexpr int kMostBlack = 640 * 480 / 100;       // stray dark pixels of the routes' labels
  for (std::int32_t m : AreaMissions()) {
    SCOPED_TRACE("mission " + std::to_string(m));
    harness::RunOptions o = BriefingRun(dir, m, kLastPass);
    o.log_calls = false;
    int read = 0, worst = 0, worst_pass = 0, worst_left = 0;
    std::vector<std::uint8_t> covered;  // pixels the page's own pictures cover
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      if (pass == kDecidePass) Tap(KEY_INPUT_RETURN);
      const CubBriefing_CL& b = root->Director.Briefing;
      if (pass < kDecidePass + 20 || pass % 6 != 0 || b.MapPage != 1 || b.ZoomIn != 0 || b.MapTime == 0) return;
      if (covered.empty()) covered = PageCover(b);
      ++read;
      int black = 0, left = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          if (!covered[y * 640 + x] && (kit::test::PresentedPixel(x, y) & 0xFFFFFFu) == 0) {
            ++black;
            left += x < 640 / 3;
          }
      if (black > worst) worst = black, worst_pass = pass, worst_left = left;
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.fatal) << r.fatal->message;
    EXPECT_GT(read, 80);
    EXPECT_LE(worst, kMostBlack) << "after pass " << worst_pass << " the page shows " << worst
                                 << " black pixels of empty world, " << worst_left << " of them in its left third";
    RecordProperty("m" + std::to_string(m), worst);
  }
}

// A label of the briefing's route, as drawn: its text and the box its
// draws cover, outline and all.
struct RouteLabel {
  std::string text;
  int font = -1, x = 0, y = 0;  // the first draw
  Box box;
};

// The route labels drawn in pass `pass`, read from the call log: the draws of
// one label (its outline and its text) share the text and lie a pixel or two
// apart.
std::vector<RouteLabel> LabelsDrawn(int pass, const std::set<int>& fonts) {
  std::vector<RouteLabel> labels;
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (e.pass != pass || e.name != "DrawStringToHandle") continue;
    std::istringstream args(e.args);
    int x, y, font;
    std::string text;
    unsigned colour;
    args >> x >> y >> text >> colour >> font;
    if (!fonts.count(font)) continue;
    int size = 0;
    GetFontStateToHandle(nullptr, &size, nullptr, font);
    const int w = GetDrawStringWidthToHandle(text.c_str(), static_cast<int>(text.size()), font);
    auto same = std::find_if(labels.begin(), labels.end(), [&](const RouteLabel& l) {
      return l.text == text && l.font == font && std::abs(l.x - x) <= 2 && std::abs(l.y - y) <= 2;
    });
    // Set here, not by Box::Add: a label may stand partly above or left of the screen.
    const Box drawn{x, y, x + w - 1, y + size - 1};
    if (same == labels.end()) {
      labels.push_back({text, font, x, y, drawn});
      continue;
    }
    Box& b = same->box;
    b = {std::min(b.x0, drawn.x0), std::min(b.y0, drawn.y0), std::max(b.x1, drawn.x1), std::max(b.y1, drawn.y1)};
  }
  return labels;
}

// The time labels of the own route on each briefing map, the clock run to
// the route's end, with the map held north up and turning with the route:
// at every frame each label stands a space clear of every other (two labels
// run together read as one), and at the end, when the player reads the map,
// each lies whole on the map, clear of the page's windows and its compass.
// Every briefing scene of the content is a row.
TEST(FrontEndLegibility, EveryRouteLabelReadsOnItsOwn) {
  harness::LinkedGameDir dir;
  constexpr int kLastPass = kDecidePass + 15 + 600;  // past the end of every own route
  std::vector<std::int32_t> missions;
  for (std::int32_t m = 0; m < 256; ++m) {
    char name[32];
    std::snprintf(name, sizeof name, "/senario/Senario%05d.sen", 2000 + m);
    std::ifstream in(dir.path() + name);
    std::stringstream script;
    script << in.rdbuf();
    if (script.str().find("CREA 37000") != std::string::npos) missions.push_back(m);
  }
  ASSERT_GE(missions.size(), 11u);
  for (std::int32_t m : missions) {
    for (bool follow : {false, true}) {
      SCOPED_TRACE("mission " + std::to_string(m) + (follow ? ", turning with the route" : ", north up"));
      harness::RunOptions o = BriefingRun(dir, m, kLastPass);
      std::vector<std::uint8_t> covered;  // pixels the page's own pictures cover
      std::set<int> fonts;
      int frames = 0, most = 0, clashes = 0;
      std::vector<RouteLabel> last;
      o.on_pass = [&](int pass) {
        CubSystemManager_CL* root = CurrentRoot();
        if (!root) return;
        if (pass == kDecidePass) Tap(KEY_INPUT_RETURN);
        if (pass == kDecidePass + 2 && follow) Tap(KEY_INPUT_X);
        const CubBriefing_CL& b = root->Director.Briefing;
        if (b.MapPage != 1 || b.ZoomIn != 0) {
          kit::test::ClearCallLog();
          return;
        }
        if (covered.empty()) {
          covered = PageCover(b);
          for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next)
            if (auto* arrow = dynamic_cast<CubBriefingArrow_CL*>(n->object); arrow && arrow->LabelFont != -1)
              fonts.insert(arrow->LabelFont);
          ASSERT_FALSE(fonts.empty()) << "no own route";
        }
        const std::vector<RouteLabel> labels = LabelsDrawn(pass - 1, fonts);
        kit::test::ClearCallLog();
        if (labels.empty()) return;
        ++frames;
        most = std::max<int>(most, static_cast<int>(labels.size()));
        for (std::size_t i = 0; i < labels.size(); ++i)
          for (std::size_t j = i + 1; j < labels.size(); ++j) {
            // Side by side a space apart, one above the other a pixel.
            const Box& p = labels[i].box;
            const Box& q = labels[j].box;
            const int space = GetDrawStringWidthToHandle(" ", 1, labels[i].font);
            if (p.x0 - space > q.x1 || q.x0 - space > p.x1 || p.y0 - 1 > q.y1 || q.y0 - 1 > p.y1) continue;
            if (++clashes <= 3)
              ADD_FAILURE() << "after pass " << pass - 1 << " (clock " << b.MapTime << ") \"" << labels[i].text
                            << "\" " << labels[i].box.Text() << " runs into \"" << labels[j].text << "\" "
                            << labels[j].box.Text();
          }
        last = labels;
      };
      const harness::RunResult r = harness::Run(o);
      ASSERT_TRUE(r.error.empty()) << r.error;
      ASSERT_FALSE(r.fatal) << r.fatal->message;
      EXPECT_GT(frames, 300);
      EXPECT_GE(most, 3);
      EXPECT_EQ(clashes, 0);
      for (const RouteLabel& l : last) {
        int shown = 0;
        for (int y = l.box.y0; y <= l.box.y1; ++y)
          for (int x = l.box.x0; x <= l.box.x1; ++x)
            shown += x >= 0 && y >= 0 && x < 640 && y < 480 && !covered[y * 640 + x];
        const int area = (l.box.x1 - l.box.x0 + 1) * (l.box.y1 - l.box.y0 + 1);
        const bool on_map = shown == 0 || shown == area;
        EXPECT_TRUE(on_map) << "at the end, \"" << l.text << "\" " << l.box.Text() << " shows " << shown << " of "
                            << area << " pixels: it runs off the map or under the page's windows";
      }
    }
  }
}

// The first page of each briefing, once the narration has risen a third of
// the way: the title and area name of the map's frame and every line of the
// narration on screen read over the map picture under them.
TEST(FrontEndLegibility, BriefingNarrationReadsOverTheMap) {
  harness::LinkedGameDir dir;
  constexpr int kNarrationReadPass = 120;
  for (std::int32_t m : AreaMissions()) {
    SCOPED_TRACE("mission " + std::to_string(m));
    harness::RunOptions o = BriefingRun(dir, m, kNarrationReadPass);
    bool read = false;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root || pass != kNarrationReadPass) return;
      const CubBriefing_CL& b = root->Director.Briefing;
      ASSERT_EQ(b.MapPage, 0);
      read = true;
      // Where the scene drew the narration in the frame shown.
      int nx = 0, ny = 480;
      for (const kit::test::CallEntry& e : kit::test::CallLog()) {
        if (e.pass != kNarrationReadPass - 1 || e.name != "DrawGraph") continue;
        std::istringstream args(e.args);
        int x, y, handle;
        args >> x >> y >> handle;
        if (handle == b.NarrationPicture) nx = x, ny = y;
      }
      ASSERT_LT(ny, 400) << "the narration has not risen";
      EXPECT_EQ(ExpectLinesRead(b.MapFadePicture, 0, 0, "the map's frame"), 2);
      EXPECT_GE(ExpectLinesRead(b.NarrationPicture, nx, ny, "the narration"), 3);
    };
    const harness::RunResult r = harness::Run(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.fatal) << r.fatal->message;
    EXPECT_TRUE(read);
  }
}

// The globe's area label, as the player steps through the missions: once
// the globe stands at the mission's area and both popups have wiped in, the
// label shows whole, clear of the entry window, the explanation window and
// the popups' windows.
TEST(FrontEndLegibility, GlobeAreaLabelStandsClearOfThePanels) {
  harness::LinkedGameDir dir;
  const std::vector<std::int32_t> missions = AreaMissions();
  // Every area mission cleared: all of them are listed.
  std::uint32_t mask = 0;
  for (std::int32_t m : missions) mask |= 1u << (m - 1);
  std::string save;
  for (std::uint32_t v : {mask, ~mask, mask, ~mask})
    for (int s = 24; s >= 0; s -= 8) save += static_cast<char>(v >> s);
  dir.WriteFile(CubSelectMission_CL::SaveFileName(0) + 2, save);  // the name without its "./"

  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 200 * static_cast<int>(missions.size());
  o.enter_state = CubSceneState::MissionSelect;
  size_t next = 0;
  int tapped = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || next >= missions.size()) return;
    CubSelectMission_CL& s = root->Director.SelectMission;
    CubEarth_CL* globe = s.FindGlobe();
    if (!globe) return;
    const std::int32_t m = missions[next];
    if (s.CurrentMission() != m) {
      if (pass > tapped + 1) Tap(KEY_INPUT_RIGHT), tapped = pass;
      return;
    }
    // The frame shown was drawn with this counter: past 13 both wipes are done.
    if (globe->PopupCounter < 15) return;
    SCOPED_TRACE("mission " + std::to_string(m));
    ++next;
    if (next == missions.size()) kit::test::RequestClose();

    struct Panel {
      const char* name;
      Box box;
    };
    std::vector<Panel> panels = {{"entry window", PictureBox(s.EntryPictures[m], 22, 20)},
                                 {"explanation window", PictureBox(s.ExplanationWindow, 22, 350)}};
    // A popup's window: what any of its frames covers.
    auto popup = [](const int* frames, std::int32_t count) {
      Box all;
      for (std::int32_t f = 0; f < count; ++f) {
        const Box b = PictureBox(frames[f], 0, 0);
        if (b.Empty()) continue;
        all.Add(b.x0, b.y0);
        all.Add(b.x1, b.y1);
      }
      return all;
    };
    panels.push_back({"popup 1", popup(globe->Popup1, globe->Popup1Frames)});
    panels.push_back({"popup 2", popup(globe->Popup2, globe->Popup2Frames)});

    // The label's light rose letters, as far as they show beside the panels
    // (a panel's own picture may hold the same colour): a label that runs
    // under a panel ends at its edge.
    Box label;
    int shown = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        Box at;
        at.Add(x, y);
        if (std::any_of(panels.begin(), panels.end(), [&](const Panel& p) { return at.Meets(p.box, 0); })) continue;
        const std::uint32_t p = kit::test::PresentedPixel(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (r >= 235 && g >= 170 && g <= 235 && b >= 140 && b <= 220 && r - b >= 25) {
          label.Add(x, y);
          ++shown;
        }
      }
    ASSERT_GE(shown, 20) << "the label does not show";
    for (const Panel& p : panels)
      EXPECT_FALSE(label.Meets(p.box, 2)) << "the label " << label.Text() << " runs under the " << p.name << " "
                                          << p.box.Text();
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.fatal) << r.fatal->message;
  EXPECT_EQ(next, missions.size()) << "the run ended after " << r.passes << " passes";
}

// A string a scene drew: where, what and in which colour.
struct TextRow {
  int x = 0, y = 0;
  std::string text;
  std::uint32_t colour = 0;
};

// The strings drawn with DrawString in a pass, from the call log.
std::vector<TextRow> StringsDrawn(int pass) {
  std::vector<TextRow> rows;
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (e.pass != pass || e.name != "DrawString") continue;
    std::istringstream args(e.args);
    TextRow r;
    args >> r.x >> r.y;
    // "x y text colour edge": the text runs from the third field to the colour.
    const size_t end = e.args.find_last_of(' ', e.args.find_last_of(' ') - 1);
    const size_t start = e.args.find(' ', e.args.find(' ') + 1) + 1;
    r.text = e.args.substr(start, end - start);
    r.colour = static_cast<std::uint32_t>(std::stoul(e.args.substr(end + 1)));
    rows.push_back(r);
  }
  return rows;
}

std::vector<std::uint32_t> PresentedFrame() {
  std::vector<std::uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame[y * 640 + x] = kit::test::PresentedPixel(x, y);
  return frame;
}

// What the frame shows behind a string's letters: the mean over the box of
// its letters of the pixels not within a pixel of a letter. The letters are
// found by drawing the string alone in white on a cleared screen.
struct Behind {
  double luminance = 0;
  double green = 0;    // mean green level, for the messages
  double redness = 0;  // mean red less green
  Box letters;
  int pixels = 0;
};

Behind BehindLetters(const TextRow& r, const std::vector<std::uint32_t>& frame) {
  ClearDrawScreen();
  DrawString(r.x, r.y, r.text.c_str(), GetColor(255, 255, 255));
  std::vector<bool> ink(640 * 480);
  Behind b;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((ink[y * 640 + x] = kit::test::BackBufferPixel(x, y) != 0)) b.letters.Add(x, y);
  ClearDrawScreen();
  if (b.letters.Empty()) return b;
  for (int y = b.letters.y0; y <= b.letters.y1; ++y)
    for (int x = b.letters.x0; x <= b.letters.x1; ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near = near || (nx >= 0 && ny >= 0 && nx < 640 && ny < 480 && ink[ny * 640 + nx]);
        }
      if (near) continue;
      const std::uint32_t p = frame[y * 640 + x];
      b.luminance += Luminance(p);
      b.green += (p >> 8) & 0xFF;
      b.redness += int((p >> 16) & 0xFF) - int((p >> 8) & 0xFF);
      ++b.pixels;
    }
  if (b.pixels > 0) {
    b.luminance /= b.pixels;
    b.green /= b.pixels;
    b.redness /= b.pixels;
  }
  return b;
}

// The special options on their plate, every row unlocked: under each row the
// plate as shown must leave the dim colour of the rows at least 2.3:1 and the
// cursor's colour at least 2.5:1, so either reads wherever the cursor is.
TEST(FrontEndLegibility, SpecialRowsReadOnThePlate) {
  harness::LinkedGameDir dir;
  std::uint32_t all = 0;
  for (std::int32_t row = 0; row < CubSpecial_CL::kRows; ++row) all |= CubSpecial_CL::RowUnlockBit(row);
  char line[32];
  std::snprintf(line, sizeof line, "%010u%010u\n", all, ~all);
  dir.WriteFile("sp_save.dat", line);

  constexpr int kSpecialReadPass = 5;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kSpecialReadPass;
  o.enter_state = CubSceneState::Special;
  o.log_calls = true;
  o.log_categories = kit::test::kDrawCalls;
  bool read = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || pass != kSpecialReadPass) return;
    ASSERT_EQ(root->Director.Special.Cursor, 0);
    read = true;
    std::vector<TextRow> rows;
    for (const TextRow& r : StringsDrawn(kSpecialReadPass - 1))
      if (r.x == 60) rows.push_back(r);  // the rows; titles stand further left
    ASSERT_GE(rows.size(), 2u);
    const double cursor = Luminance(rows[0].colour), dim = Luminance(rows[1].colour);
    const std::vector<std::uint32_t> frame = PresentedFrame();
    for (const TextRow& r : rows) {
      const Behind b = BehindLetters(r, frame);
      if (b.pixels == 0) continue;  // below the screen
      EXPECT_GE(Contrast(dim, b.luminance), 2.3) << "row at y " << r.y << ": plate shown at grey " << b.green;
      EXPECT_GE(Contrast(cursor, b.luminance), 2.5) << "row at y " << r.y << ": plate shown at grey " << b.green;
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.fatal) << r.fatal->message;
  EXPECT_TRUE(read);
}

// The settings page on its plate, with the cursor on a setting row and then
// on a key row: the cursor's pink value and "<-" read at 3:1 at least, and the
// other rows keep reading: white titles and keys at 4.5:1, the dark red
// values of the rows away from the cursor at 2.5:1. (The grey of the values
// not chosen cannot read as well on any plate where both pink and dark red
// do, and is meant to recede.) Rows crossed out, and those under the title
// and help bars, are not read.
TEST(FrontEndLegibility, SettingsCursorAndRowsReadOnThePlate) {
  harness::LinkedGameDir dir;
  constexpr int kFirstRead = 5;
  constexpr int kKeyRow = 15;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 120;
  o.enter_state = CubSceneState::Settings;
  o.log_calls = true;
  o.log_categories = kit::test::kDrawCalls;
  const std::uint32_t pink = GetColor(255, 200, 200), white = GetColor(255, 255, 255),
                      dark_red = GetColor(70, 40, 40);
  int reads = 0, pinks = 0, arrows = 0, dark_reds = 0;
  int tapped = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || root->Director.GetState() != CubSceneState::Settings) return;
    const std::int32_t cursor = root->Director.Settings.Cursor;
    const bool read_now = (pass == kFirstRead && cursor == 0) || (cursor == kKeyRow && pass == tapped + 3);
    if (pass > kFirstRead && cursor < kKeyRow && pass > tapped + 2) Tap(KEY_INPUT_DOWN), tapped = pass;
    if (!read_now) return;
    ++reads;
    SCOPED_TRACE("cursor on row " + std::to_string(cursor));
    const std::vector<std::uint32_t> frame = PresentedFrame();
    for (const TextRow& r : StringsDrawn(pass - 1)) {
      double floor = 0;
      if (r.colour == pink) floor = 3.0;
      else if (r.colour == white) floor = 4.5;
      else if (r.colour == dark_red) floor = 2.5;
      else continue;
      if (r.y < 40 || r.y + 16 > 436) continue;  // the title bar, the help bar
      const Behind b = BehindLetters(r, frame);
      if (b.pixels == 0 || b.redness > 15) continue;  // off the screen, crossed out
      pinks += r.colour == pink;
      arrows += r.colour == pink && r.text == "<-";
      dark_reds += r.colour == dark_red;
      EXPECT_GE(Contrast(Luminance(r.colour), b.luminance), floor)
          << "\"" << r.text << "\" at (" << r.x << "," << r.y << "): plate shown at green " << b.green;
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_FALSE(r.fatal) << r.fatal->message;
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(arrows, 1) << "the key row's \"<-\" was not read";
  EXPECT_GE(pinks, 2);
  EXPECT_GE(dark_reds, 5);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
