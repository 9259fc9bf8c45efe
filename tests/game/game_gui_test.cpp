// The mission HUD's timers and bounds, and the Type-12's head-up display as
// the sequence of drawing calls it makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_player.h"
#include "Control/cub_game_gui.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit_test.h"
#include "tests/game/sound_fixture.h"

namespace {

class GameGuiTest : public SoundFixture {
 protected:
  CubGameGui_CL& gui() { return root().Director.GameGui; }

  CubPlayer_CL* MakePlayer() {
    auto* p = new CubPlayer_CL;
    p->ObjectId = 1;
    p->Init3d(&root(), CubPose{}, CubAngles{}, nullptr);
    p->Show();
    root().ObjectManager.Register(p, CubRegisterKind::Player);
    return p;
  }

  // The texts drawn by the HUD in one call of `draw`, as "x y text".
  template <typename F>
  std::vector<std::string> Texts(F draw) {
    kit::test::EnableCallLog(true, kit::test::kDrawCalls);
    kit::test::ClearCallLog();
    draw();
    std::vector<std::string> out;
    for (const auto& e : kit::test::CallLog()) {
      if (e.name != "DrawStringToHandle" && e.name != "DrawFormatStringToHandle") continue;
      // x, y and the text: everything before the colour and font.
      const std::string& a = e.args;
      if (e.name == "DrawFormatStringToHandle") {
        // x y colour font text
        size_t p = 0;
        for (int i = 0; i < 4; ++i) p = a.find(' ', p) + 1;
        const size_t xy = a.find(' ', a.find(' ') + 1);
        out.push_back(a.substr(0, xy) + " " + a.substr(p));
        continue;
      }
      size_t cut = a.size();
      for (int i = 0; i < 3 && cut != std::string::npos; ++i) cut = a.rfind(' ', cut - 1);
      out.push_back(a.substr(0, cut));
    }
    kit::test::EnableCallLog(false);
    return out;
  }

  static bool Has(const std::vector<std::string>& texts, const std::string& t) {
    for (const auto& s : texts)
      if (s == t) return true;
    return false;
  }
};

TEST_F(GameGuiTest, ZoomWidensThePanBounds) {
  const struct {
    double zoom;
    std::int32_t x, y;
  } cases[] = {{2.0, 840, 616}, {0.5, 300, 220}, {1.0, 420, 308}};
  for (const auto& c : cases) {
    gui().MapZoom = c.zoom;
    for (int sign : {1, -1}) {
      gui().MapPanX = sign * 100000;
      gui().MapPanY = sign * 100000;
      gui().Update();
      EXPECT_EQ(gui().MapPanX, sign * c.x) << c.zoom;
      EXPECT_EQ(gui().MapPanY, sign * c.y) << c.zoom;
    }
  }
}

TEST_F(GameGuiTest, PictureSlotsOutsideTheTableAreIgnored) {
  gui().SetPicture(36, 10, true, false);
  gui().SetPicture(-1, 10, true, false);
  gui().SetPicture(35, 10, true, false);
  EXPECT_FALSE(gui().IsPictureVisible(36));
  EXPECT_FALSE(gui().IsPictureVisible(-1));
  EXPECT_TRUE(gui().IsPictureVisible(35));
}

TEST_F(GameGuiTest, TypeTwelveHeadingAltitudeAndPitch) {
  CubPlayer_CL* p = MakePlayer();
  CubPose pose;
  pose.y = -1769;  // 12.3 m: 123 decimetres
  p->SetPosition(pose);
  const auto texts = Texts([&] { gui().PlayerHud->DrawHud(); });
  EXPECT_TRUE(Has(texts, "312 6 180"));
  EXPECT_TRUE(Has(texts, "587 220 12"));
  for (const char* label : {"554 131  30", "554 181  20", "554 231  10", "554 281   0"})
    EXPECT_TRUE(Has(texts, label)) << label;
  EXPECT_FALSE(Has(texts, "554 81  40"));
  EXPECT_TRUE(Has(texts, "206 246 0"));  // the zero rung at y 250
}

TEST_F(GameGuiTest, TypeTwelveStatusReadsTheDamageLevel) {
  CubPlayer_CL* p = MakePlayer();
  p->MaxHitPoints = 1500;
  const struct {
    std::uint32_t hp;
    const char* text;
  } cases[] = {{750, "DAMAGE : GREEN"}, {749, "DAMAGE : YELLOW"}, {240, "DAMAGE : ORANGE"},
               {239, "DAMAGE : RED"}};
  for (const auto& c : cases) {
    p->HitPoints = c.hp;
    const auto texts = Texts([&] { gui().PlayerHud->DrawStatus(gui().ColorHudText); });
    EXPECT_TRUE(Has(texts, std::string("498 35 ") + c.text)) << c.hp;
  }
  // The judges make a machine all but unbreakable; the percentage must not overflow.
  p->HitPoints = 2147483647;
  p->MaxHitPoints = 1500;
  const auto texts = Texts([&] { gui().PlayerHud->DrawStatus(gui().ColorHudText); });
  EXPECT_TRUE(Has(texts, "498 35 DAMAGE : GREEN"));
}

}  // namespace
