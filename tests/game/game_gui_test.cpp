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

// The heading readout and the compass tape: tens of degrees in three digits,
// 000 after 350, the first mark 7.5 pixels a degree right of the tape's left
// end (20 degrees left of the heading shown), labels 9 pixels left of their
// ticks while they start at x 461 or less.
TEST_F(GameGuiTest, CompassTapeRunsFromThreeFiftyOnToZero) {
  CubPlayer_CL* p = MakePlayer();
  const struct {
    std::int32_t heading;  // the machine's; shown turned by 180 degrees
    const char* readout;
    std::vector<std::string> labels;  // "x text" at y 30
  } cases[] = {
      // 355.30 shown: the left end 335.30, 4.70 degrees to the mark 340 at 205.
      {17530, "312 6 355", {"196 340", "271 350", "346 000", "421 010"}},
      // 12.30 shown: the left end 352.30, 7.70 degrees to the mark 000 at 227.
      {19230, "312 6 012", {"218 000", "293 010", "368 020", "443 030"}},
      // 10 shown: the left end is the mark 350 itself, and five labels fit.
      {19000, "312 6 010", {"161 350", "236 000", "311 010", "386 020", "461 030"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    p->SetAngles(CubAngles{0, c.heading, 0});
    const auto texts = Texts([&] { gui().PlayerHud->DrawHud(); });
    EXPECT_TRUE(Has(texts, c.readout));
    std::vector<std::string> labels;
    for (const auto& t : texts) {
      const size_t x = t.find(' ');
      if (t.compare(x, 4, " 30 ") == 0) labels.push_back(t.substr(0, x) + t.substr(x + 3));
    }
    EXPECT_EQ(labels, c.labels);
    const auto lines = CallsOf("DrawLine", [&] { gui().PlayerHud->DrawHud(); });
    const unsigned int white = GetColor(250, 250, 250);
    for (const auto& l : c.labels) {
      const int x = std::stoi(l) + 9;
      const std::string tick = std::to_string(x) + " 23 " + std::to_string(x) + " 28 " +
                               std::to_string(white) + " 1";
      EXPECT_NE(std::find(lines.begin(), lines.end(), tick), lines.end()) << tick;
    }
  }
}

// The steer point's plan dot: 150 pixels either side for 80000 across, 200
// pixels up for 80000 away, and a needle pointing where the point lies (down
// is behind). The dot takes the side from the upper body's heading, the
// machine's plus its torso yaw.
TEST_F(GameGuiTest, SteerPointDotSitsOnTheSideThePointLies) {
  CubPlayer_CL* p = MakePlayer();
  const unsigned int white = GetColor(250, 250, 250);
  const struct {
    std::int32_t heading, torso;
    std::int32_t x, z, distance;  // the steer point; the machine at the origin
    int cx, cy;                   // the dot
    int needle[4];
  } cases[] = {
      // Faces 252.50 degrees; the point on +z (bearing 0) lies 42.50 degrees
      // off its tail to the right: 40000 x sin 42.5 = 27023 to the right.
      {3000, 1250, 0, 40000, 40000, 370, 240, {374, 244, 380, 251}},
      // Faces 150 degrees; the point on -x (bearing 270) lies 60 degrees off
      // its tail to the right: 34641 to the right.
      {33000, 0, -40000, 0, 40000, 384, 240, {389, 243, 396, 247}},
      // Faces 20 degrees; the point on +z lies 20 degrees to its left, ahead:
      // 100000 x sin -160 = -34202, the height capped at 80000.
      {20000, 0, 0, 100000, 100000, 255, 140, {252, 134, 249, 125}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    p->SetAngles(CubAngles{0, c.heading, 0});
    p->TurretYaw = c.torso;
    CubWaypoint w;
    w.x = c.x;
    w.z = c.z;
    w.distance = c.distance;
    w.sequence = 3;
    p->SteerPoint = &w;
    const auto circles = CallsOf("DrawCircle", [&] { gui().PlayerHud->DrawHud(); });
    const std::string dot = std::to_string(c.cx) + " " + std::to_string(c.cy) + " 5 " +
                            std::to_string(white) + " 0";
    EXPECT_NE(std::find(circles.begin(), circles.end(), dot), circles.end()) << dot;
    const auto lines = CallsOf("DrawLine", [&] { gui().PlayerHud->DrawHud(); });
    std::string needle;
    for (int v : c.needle) needle += std::to_string(v) + " ";
    needle += std::to_string(white) + " 1";
    EXPECT_NE(std::find(lines.begin(), lines.end(), needle), lines.end()) << needle;
    p->SteerPoint = nullptr;
  }
}

// A unit that stays where it is put.
class Unit : public CubGameObject_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  void Update() override {}
};

// The radar ring (radius 53 at zoom 1): the target's dot at (d + 10000) /
// 170000 x 300 degrees clockwise from the top, the missile's at the share of
// that angle it has closed of 800000; clockwise while it closes, the other
// side once it moves away. Only the distances count, never the bearings.
TEST_F(GameGuiTest, MissileDotTakesTheSideOfItsLastMove) {
  const unsigned int white = GetColor(250, 250, 250), red = GetColor(255, 0, 0);
  const struct {
    std::int32_t heading;
    CubPose target, closing, away;  // the machine at the origin
    std::string targetDot, closingDot, awayDot;
  } cases[] = {
      // 60000 away: 123 degrees. 300000 from it: 76; then 400000: -61.
      {3000, CubPose{-36000, 0, 48000}, CubPose{144000, 0, -192000}, CubPose{204000, 0, -272000},
       "364 268", "371 228", "274 215"},
      // 80000 away: 158 degrees. 500000: 59; then 600000: -39.
      {33000, CubPose{48000, 0, 64000}, CubPose{348000, 0, 464000}, CubPose{408000, 0, 544000},
       "339 289", "365 213", "287 199"},
      // 25000 away: 61 degrees. 200000: 45; then 300000: -38.
      {20000, CubPose{-24000, 0, -7000}, CubPose{-184000, 0, 113000}, CubPose{-264000, 0, 173000},
       "366 215", "357 203", "288 199"},
  };
  CubPlayer_CL* p = MakePlayer();
  p->Weapon = CubPlayer_CL::kWeaponRadar;
  Unit* target = new Unit;
  Unit* missile = new Unit;
  for (Unit* u : {target, missile}) {
    u->Init(&root(), CubPose{}, CubAngles{});
    u->HitPoints = 100;
    u->ObjectId = u == target ? 10 : 11;
    root().ObjectManager.Register(u, CubRegisterKind::EnemyUnit);
  }
  p->RadarLockId = target->ObjectId;
  p->RadarLockObject = target;
  auto frame = [&] {
    gui().GuidedMissile = missile->ObjectId;
    return CallsOf("DrawCircle", [&] { gui().PlayerHud->DrawHud(); });
  };
  auto has = [](const std::vector<std::string>& calls, const std::string& xy,
                unsigned int colour) {
    const std::string dot = xy + " 2 " + std::to_string(colour) + " 1";
    return std::find(calls.begin(), calls.end(), dot) != calls.end();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    p->SetAngles(CubAngles{0, c.heading, 0});
    target->SetPosition(c.target);
    missile->SetPosition(c.closing);
    gui().PlayerHud->MissileTrackDistance = CubGameGuiBase_CL::kNoTrack;
    auto circles = frame();
    EXPECT_TRUE(has(circles, c.targetDot, white));
    EXPECT_TRUE(has(circles, c.closingDot, red));
    missile->SetPosition(c.away);
    circles = frame();
    EXPECT_TRUE(has(circles, c.targetDot, white));
    EXPECT_TRUE(has(circles, c.awayDot, red));
  }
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
