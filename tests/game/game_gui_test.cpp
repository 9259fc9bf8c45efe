// The mission HUD's timers and bounds, and the Type-12's head-up display as
// the sequence of drawing calls it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_player.h"
#include "Control/Hud/cub_game_gui.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_ground.h"
#include "kit/kit_test.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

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

// The kit calls of one name made while `draw` ran.
template <typename F>
std::vector<std::string> CallsOf(const char* name, F draw) {
  kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  kit::test::ClearCallLog();
  draw();
  std::vector<std::string> out;
  for (const auto& e : kit::test::CallLog())
    if (e.name == name) out.push_back(e.args);
  kit::test::EnableCallLog(false);
  return out;
}

std::string BoxArgs(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
  return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2) + " " + std::to_string(colour) + " " + std::to_string(fill);
}

TEST_F(GameGuiTest, TypeTwelveMachineGunBarBlinksAtFortyAndGrowsAbove) {
  CubPlayer_CL* p = MakePlayer();
  const unsigned int red = GetColor(255, 0, 0), blue = GetColor(50, 100, 255);
  const struct {
    std::uint32_t charge;
    std::uint32_t frame;
    std::string bar;  // the list row's filled bar, "" for none
  } cases[] = {{40, 1000, BoxArgs(575, 387, 610, 395, red, 1)},
               {40, 1001, ""},
               {41, 1000, BoxArgs(575, 387, 575, 395, blue, 1)},
               {60, 1000, BoxArgs(575, 387, 592, 395, blue, 1)},
               {80, 1000, BoxArgs(575, 387, 610, 395, blue, 1)}};
  for (const auto& c : cases) {
    p->MgHeat = c.charge;
    root().FrameCounter = c.frame;
    const auto boxes = CallsOf("DrawBox", [&] { gui().PlayerHud->DrawHud(); });
    bool red_bar = false;
    for (const auto& b : boxes) red_bar |= b == BoxArgs(575, 387, 610, 395, red, 1);
    if (c.bar.empty()) {
      EXPECT_FALSE(red_bar) << c.charge;
    } else {
      EXPECT_NE(std::find(boxes.begin(), boxes.end(), c.bar), boxes.end()) << c.charge;
    }
  }
}

TEST_F(GameGuiTest, TypeTwelveEtaOnTheDueFrameIsOneSecondLate) {
  CubPlayer_CL* p = MakePlayer();
  CubWaypoint w;
  root().FrameCounter = 31 + 15 * 70;
  w.timeout = root().FrameCounter;
  w.kind = 99;  // a hidden steer point still shows the clock
  p->SteerPoint = &w;
  const auto texts = Texts([&] { gui().PlayerHud->DrawHud(); });
  EXPECT_TRUE(Has(texts, "10 200 TIME 00:01:10"));
  EXPECT_TRUE(Has(texts, "10 215 ETA  00:01:10/+001sec"));
  for (const auto& t : texts) EXPECT_EQ(t.find("WP"), std::string::npos) << t;
  p->SteerPoint = nullptr;
}

TEST_F(GameGuiTest, TypeTwelveRadarWithoutTargetShowsRwsAndTheIdleGuide) {
  CubPlayer_CL* p = MakePlayer();
  p->Weapon = CubPlayer_CL::kWeaponRadar;
  gui().PlayerHud->FrameCount = 0;
  gui().MissileInFlight = 1;
  gui().MissileHoming = 1;
  const auto texts = Texts([&] { gui().PlayerHud->DrawHud(); });
  EXPECT_TRUE(Has(texts, "380 228 RWS"));
  EXPECT_EQ(gui().PlayerHud->MissileTrackDistance, CubGameGuiBase_CL::kNoTrack);
  // The missile members are published anew each frame by the missile itself.
  EXPECT_EQ(gui().MissileInFlight, 0);
  const auto graphs = CallsOf("DrawGraph", [&] { gui().PlayerHud->DrawHud(); });
  const std::string idle = "288 320 " + std::to_string(gui().Pictures[9]) + " 1";
  EXPECT_NE(std::find(graphs.begin(), graphs.end(), idle), graphs.end());
}

class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
};

TEST_F(GameGuiTest, GunArcMarksWhereItMeetsTheGroundOnlyWhenZoomed) {
  auto* ground = new FlatGround;
  ground->Init(&root(), CubPose{}, CubAngles{});
  root().ObjectManager.Register(ground, CubRegisterKind::Ground);
  CubPlayer_CL* p = MakePlayer();
  p->Weapon = CubPlayer_CL::kWeaponGun;
  // An arc falling 100 a point from 2000 above the ground: the 21st point is
  // the first below it.
  for (int i = 0; i < 36; ++i) {
    CubModelPoint& m = p->ModelPoints[20 + i];
    m.y = -2000 + 100 * i + 50;
    m.distance = 1000 * i;
    m.screenX = 300;
    m.screenY = 100 + 5 * i;
  }
  root().Camera.Zoom = 1.0;
  gui().PlayerHud->DrawHud();
  EXPECT_EQ(gui().GunImpactRange, CubGameGui_CL::kNoImpact);
  root().Camera.Zoom = 1.01;
  const auto texts = Texts([&] { gui().PlayerHud->DrawHud(); });
  EXPECT_EQ(gui().GunImpactRange, 20000);
  EXPECT_TRUE(Has(texts, "307 205 139m"));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
