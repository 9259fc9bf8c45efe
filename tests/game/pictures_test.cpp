// The painted pictures in the game folder (build/game): every file a texture
// recipe can choose is there at the size its recipe cuts, the measured groups
// load without breaking their rules, pictures drawn with transparency keep
// black around their shapes and none elsewhere, and the pictures of the
// scenes fit where the scenes draw them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "Control/Textures/cub_texture_recipes.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = std::make_unique<harness::ScopedCwd>(harness::GameFolder());
    ASSERT_TRUE(harness::StartHeadlessKit());
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    DxLib_End();
    kit::test::Reset();
    cwd_.reset();
  }

  // Loads a picture as the game names it; its size, or (-1, -1).
  static std::pair<int, int> SizeOf(const std::string& file) {
    const int h = LoadGraphWithFallback(file);
    if (h == -1) return {-1, -1};
    int w = 0, ht = 0;
    GetGraphSize(h, &w, &ht);
    DeleteGraph(h, 0);
    return {w, ht};
  }

  std::unique_ptr<harness::ScopedCwd> cwd_;
};

bool IsBlack(int handle, int x, int y) { return kit::test::GraphPixel(handle, x, y) == 0; }

TEST_F(PicturesTest, EveryRecipeFileIsThereAtItsSize) {
  int files = 0;
  CubForEachTextureFile([&](const CubTextureFile& f) {
    ++files;
    const int h = LoadGraph(f.file.c_str());
    ASSERT_NE(h, -1) << f.file;
    int w = 0, ht = 0;
    GetGraphSize(h, &w, &ht);
    EXPECT_EQ(w, f.width) << f.file;
    EXPECT_EQ(ht, f.height) << f.file;
    for (const CubTextureRect& r : f.parts)
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= ht)
          << f.file << " cuts " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    DeleteGraph(h, 0);
  });
  EXPECT_GT(files, 500);
}

TEST_F(PicturesTest, TheLiveScreensShowThroughTheirCovers) {
  // The main monitor and the warning display draw their cover (picture 2)
  // over the live screen, black being see-through: inside a rim of 3 pixels
  // every pixel of every lighting's cover must be black. The HSI's and RWR's
  // covers hold their bezel on black too.
  int covers = 0;
  for (const char* instrument : {"main_display", "warning_display", "hsi", "rwr"}) {
    for (const char* set : {"day", "night", "blue", "dark"}) {
      const std::string file = std::string("./res/texture/boot/") + instrument + "/" + set + "/tex02.bmp";
      if (SizeOf(file).first == -1) continue;
      SCOPED_TRACE(file);
      ++covers;
      const int h = LoadGraph(file.c_str());
      int w = 0, ht = 0;
      GetGraphSize(h, &w, &ht);
      int lit = 0, inside = 0;
      for (int y = 3; y < ht - 3; ++y)
        for (int x = 3; x < w - 3; ++x) {
          ++inside;
          lit += IsBlack(h, x, y) ? 0 : 1;
        }
      const bool screen = std::string(instrument) == "main_display" ||
                          std::string(instrument) == "warning_display";
      if (screen) {
        EXPECT_EQ(lit, 0);
      } else {
        EXPECT_LT(lit, inside / 2);  // a bezel, mostly see-through
      }
      DeleteGraph(h, 0);
    }
  }
  EXPECT_GE(covers, 8);
}

TEST_F(PicturesTest, TheRadarMaskClearsTheSweptSectorOnly) {
  // The ground map draws the mask twice, turned about its point (500, 500)
  // by each edge of the painted sector, black being see-through: clear
  // within the sweep's 31.8 degrees either side of straight up, hiding
  // everywhere else, out to the corners.
  const int h = LoadGraph("./res/texture/radar_gm_mask.bmp");
  ASSERT_NE(h, -1);
  struct Case {
    double degrees;
    bool clear;
  } cases[] = {{0, true},      {-20, true},   {20, true},    {-31, true},   {31, true},
               {-32.5, false}, {32.5, false}, {-60, false},  {60, false},   {-90, false},
               {90, false},    {135, false},  {180, false},  {-135, false}};
  constexpr double kPi = 3.14159265358979323846;
  for (const Case& c : cases)
    for (double r : {40.0, 250.0, 490.0}) {
      const double t = c.degrees * kPi / 180;
      const int x = static_cast<int>(500 + r * std::sin(t)), y = static_cast<int>(500 - r * std::cos(t));
      EXPECT_EQ(IsBlack(h, x, y), c.clear) << c.degrees << " degrees, radius " << r;
    }
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{999, 0}, std::pair{0, 999}, std::pair{999, 999}})
    EXPECT_FALSE(IsBlack(h, x, y)) << x << "," << y;
  DeleteGraph(h, 0);
}

TEST_F(PicturesTest, MeasuredGroupsLoadWithinTheirRules) {
  // Group, and the tiles it must hold: the globe and its backdrop, the far and
  // near backdrops, the test backdrop and the cockpit shell. A picture that
  // breaks a rule ends the process, which the handler turns into a throw.
  std::vector<std::pair<std::int32_t, int>> groups = {{30997, 96}, {30998, 385}, {39990, 24}, {37500, 3 * 56}};
  for (std::int32_t g = 39900; g <= 39914; ++g) groups.push_back({g, 24});
  for (std::int32_t g = 39950; g <= 39963; ++g) groups.push_back({g, 12});
  CubSystemManager_CL root;
  root.Reset();
  for (const auto& [group, tiles] : groups) {
    const int* table = nullptr;
    ASSERT_NO_THROW(table = root.ObjectFactory.GetTextures(group)) << group;
    ASSERT_NE(table, nullptr) << group;
    for (int k = 0; k < tiles; ++k) {
      int w = 0, h = 0;
      ASSERT_NE(table[k], -1) << group << " tile " << k;
      GetGraphSize(table[k], &w, &h);
      EXPECT_TRUE(w > 0 && h > 0) << group << " tile " << k;
    }
  }
}

TEST_F(PicturesTest, TransparentPicturesKeepBlackRoundTheirShapes) {
  // Effects, plants and sprites are drawn with black as see-through: the
  // corners of every frame are black. Armour panels and ground tiles are
  // drawn whole: no pixel of theirs may be black, or it would be a hole.
  const std::set<std::string_view> panels = {"hull", "body", "turret", "head", "waist", "arm", "leg",
                                             "upper leg", "lower leg", "foot", "fuselage", "wing", "wings",
                                             "tail", "cab", "bed", "truck", "side", "structure"};
  int framed = 0, solid = 0;
  CubForEachTextureFile([&](const CubTextureFile& f) {
    const std::string_view hint = f.hint ? f.hint : "";
    const bool keyed = hint.find("on black") != std::string_view::npos ||
                       hint.find("transparent") != std::string_view::npos ||
                       hint.find("animation frames") != std::string_view::npos;
    const bool ground = hint == "ground tiles" && f.file.find("black.bmp") == std::string::npos;
    const bool sheet = f.role == CubTextureRole::Sheet && f.file.find("/model/") != std::string::npos;
    if (!keyed && !ground && !sheet) return;
    const int h = LoadGraph(f.file.c_str());
    ASSERT_NE(h, -1) << f.file;
    std::vector<CubTextureRect> cells = f.parts;
    if (cells.empty()) cells.push_back({0, 0, f.width, f.height, nullptr});
    for (const CubTextureRect& r : cells) {
      if (keyed) {
        ++framed;
        const int x1 = r.x + r.width - 1, y1 = r.y + r.height - 1;
        EXPECT_TRUE(IsBlack(h, r.x, r.y) && IsBlack(h, x1, r.y) && IsBlack(h, r.x, y1) && IsBlack(h, x1, y1))
            << f.file << " frame at " << r.x << "," << r.y;
        continue;
      }
      if (sheet && !(r.part && panels.count(r.part))) continue;
      ++solid;
      int holes = 0;
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) holes += IsBlack(h, x, y);
      EXPECT_EQ(holes, 0) << f.file << " part at " << r.x << "," << r.y;
    }
    DeleteGraph(h, 0);
  });
  EXPECT_GT(framed, 100);
  EXPECT_GT(solid, 1000);
}

TEST_F(PicturesTest, ScenePicturesFitWhereTheScenesDrawThem) {
  struct Exact {
    const char* file;
    int w, h;
  };
  // Sizes the scenes depend on: pictures cut into frames of a given size, and
  // backgrounds that cover the screen.
  const Exact exact[] = {
      {"./Res/gui/help_check_dls1.png", 400, 280}, {"./Res/gui/help_check_dls2.png", 400, 230},
      {"./Res/gui/help_check_dls3.png", 400, 180}, {"./Res/gui/help_check_dls4.png", 400, 130},
      {"./Res/gui/DLS.png", 600, 220},             {"./Res/gui/missile_alert.png", 128, 26},
      {"./Res/gui/missile_guide.png", 64, 48},     {"./Res/gui/v19e1command.bmp", 240, 120},
      {"./Res/texture/boot/cockpit/on-day.bmp", 192, 136},
      {"./Res/texture/boot/cockpit/on-night.bmp", 192, 136},
      {"./Res/texture/boot/cockpit/blue/on-day_b.bmp", 192, 136},
      {"./Res/texture/boot/cockpit/blue/on-night_b.bmp", 192, 136},
      {"./res/gui/punchmetal.bmp", 640, 480},      {"./res/gui/stepmetal.bmp", 640, 480},
      {"./res/gui/replay_bg01.bmp", 640, 480},     {"./res/gui/replay_bg04.bmp", 640, 480},
      {"./Res/images/result_bg.jpg", 640, 480},    {"./Res/images/title_nologo.bmp", 640, 480},
      {"./res/texture/cockpit_main_mnt.bmp", 640, 480},
  };
  for (const Exact& e : exact) EXPECT_EQ(SizeOf(e.file), std::make_pair(e.w, e.h)) << e.file;

  // The title stands centred above the menu, which begins at y 336.
  const auto [tw, th] = SizeOf("./Res/images/title.bmp");
  EXPECT_TRUE(tw > 0 && tw <= 640 && th > 0 && th <= 336) << tw << "x" << th;

  char name[96];
  for (int m = 0; m <= 14; ++m) {
    // A mission map of the globe is cut 24 x 16; popups are frames of 640 x 480.
    std::snprintf(name, sizeof name, "./Res/gui/world_map_tex%02d.bmp", m);
    const auto [mw, mh] = SizeOf(name);
    EXPECT_TRUE(mw > 0 && mw % 24 == 0 && mh % 16 == 0) << name;
    for (int k = 1; k <= 2; ++k) {
      std::snprintf(name, sizeof name, "./Res/gui/mission_select_popup%d_%02d.bmp", k, m);
      const auto [pw, ph] = SizeOf(name);
      EXPECT_TRUE(pw > 0 && pw % 640 == 0 && pw / 640 <= 16 && ph >= 480) << name;
    }
    for (const char* pattern : {"./Res/gui/mission_select_left_win_%02d.bmp", "./Res/gui/briefing_map_%02d.bmp",
                                "./Res/gui/briefing_map_fade_%02d.bmp", "./Res/gui/briefing_exp_win_m%02d.bmp",
                                "./Res/gui/Narration%02d.bmp", "./Res/gui/dls_map_detail%02d.bmp"}) {
      std::snprintf(name, sizeof name, pattern, m);
      EXPECT_NE(SizeOf(name).first, -1) << name;
    }
    // The explanation scrolls in a window 110 pixels tall.
    std::snprintf(name, sizeof name, "./Res/gui/briefing_exp_text_m%02d.bmp", m);
    const auto [ew, eh] = SizeOf(name);
    EXPECT_TRUE(ew > 0 && ew <= 570 && eh >= 110) << name;
  }

  // The gallery names its pictures as BMPs; the JPEGs of the score scene serve.
  for (const char* file : {"./Res/images/result_bg.bmp", "./Res/images/record_bg01a.bmp",
                           "./Res/images/record_bg04b.bmp", "./Res/images/record_bg06.bmp",
                           "./Res/images/record_survival05.bmp"})
    EXPECT_EQ(SizeOf(file), std::make_pair(640, 480)) << file;

  // The emblems of every kind, the colour previews of every scheme.
  for (const char* emblem : {"medal01s", "medal04c", "badge01", "speed04", "skill01", "skill24", "score03",
                             "sot0101", "sot0605"}) {
    const std::string file = std::string("./Res/gui/emblem/") + emblem + ".bmp";
    EXPECT_NE(SizeOf(file).first, -1) << file;
  }
  for (const char* preview : {"000_auto", "034", "100_auto", "119", "200_auto", "212", "300", "400_auto", "425",
                              "500_auto", "509"}) {
    const std::string file = std::string("./res/gui/color/color_select") + preview + ".bmp";
    EXPECT_EQ(SizeOf(file), std::make_pair(640, 480)) << file;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
