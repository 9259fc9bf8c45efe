// The CCV Type-82's HUD and status panel, read from the kit's call log.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "Control/Hud/cub_game_gui_ccv_type82_player.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Ccv = CubPlayerCcvType82_CL;

// Shared steps for the tests below: put a CCV in the world, draw one part of its HUD, then read
// what the draw left in the call log. TextAt looks at the log as it stands, so it speaks of the
// latest draw alone.
class CcvHudTest : public PlayerFixture {
 protected:
  Ccv* MakeCcv() {
    // The id is set before Init3d and Register. It is kept apart from 7, the id these tests give
    // to targets.
    auto* p = new Ccv;
    p->ObjectId = 1;
    p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    root().ObjectManager.Register(p, Kind::Player);
    return p;
  }
  // Read afresh at each call, because PlayerHud holds the CCV's HUD only once MakeCcv has run.
  CubGameGuiBase_CL* Hud() { return gui().PlayerHud; }
  std::vector<std::string> During(const char* name, void (*draw)(CubGameGuiBase_CL*)) {
    // Clearing first confines the log to this one draw. The log is left in place afterwards, so a
    // TextAt that follows checks texts from the same draw as the returned calls.
    kit::test::ClearCallLog();
    draw(Hud());
    return Calls(name);
  }
  static void DrawHud(CubGameGuiBase_CL* h) { h->DrawHud(); }
  static void DrawStatus(CubGameGuiBase_CL* h) { h->DrawStatus(0); }
  // The whole argument string must match, so one differing coordinate, colour or fill flag counts
  // as absent.
  static bool Has(const std::vector<std::string>& calls, const std::string& args) {
    for (const std::string& c : calls)
      if (c == args) return true;
    return false;
  }
  static std::string Box(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
    return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " " + std::to_string(colour) + " " + std::to_string(fill);
  }
  // Whether a text was drawn at a point, in a colour (either string call).
  bool TextAt(int x, int y, const std::string& text, unsigned int colour) {
    // The space after y closes the number; without it a search for y 40 would also accept 400.
    const std::string at = std::to_string(x) + " " + std::to_string(y) + " ";
    for (const kit::test::CallEntry& e : kit::test::CallLog()) {
      // This call logs the text before the colour, so position, text and colour form one prefix.
      if (e.name == "DrawStringToHandle" &&
          e.args.rfind(at + text + " " + std::to_string(colour) + " ", 0) == 0)
        return true;
      // Here the colour comes before the text, so the front and the end of the arguments are
      // compared separately. The size test must come first: the subtraction is unsigned and would
      // wrap on a shorter string.
      if (e.name == "DrawFormatStringToHandle" &&
          e.args.rfind(at + std::to_string(colour) + " ", 0) == 0 &&
          e.args.size() >= text.size() &&
          e.args.compare(e.args.size() - text.size(), text.size(), text) == 0)
        return true;
    }
    return false;
  }
};

TEST_F(CcvHudTest, TheCcvInstallsItsOwnHud) {
  Ccv* p = MakeCcv();
  auto* hud = dynamic_cast<CubGameGuiCcvType82Player_CL*>(Hud());
  // An assertion that stops the test, since the next line dereferences the cast's result.
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->OwnerId, p->ObjectId);
}

TEST_F(CcvHudTest, CooldownBarsAndCounts) {
  Ccv* p = MakeCcv();
  const unsigned int red = GetColor(255, 50, 0);
  const unsigned int pure = GetColor(255, 0, 0);
  const unsigned int white = gui().ColorHudText;
  struct Case {
    int index;
    // A cooldown of 1 still counts as cooling: the bar has shrunk to width 0, yet the count stays
    // hidden. Only 0 brings the count back.
    std::int32_t cooldown;
    // Weapon 7 goes with slot 0 and weapon 8 with slot 1. Weapon 6 selects neither, so that case
    // expects no tag bar.
    std::uint8_t selected;
    int bar;      // list bar width; -1: no bar, the count instead
    int tag_bar;  // tag bar width when selected; -1 none
  } cases[] = {
      {0, 375, 7, 24, 35}, {0, 1, 6, 0, -1}, {0, 0, 7, -1, -1}, {1, 38, 8, 12, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cooldown);
    p->SupportCooldown[c.index] = c.cooldown;
    p->SupportStock[c.index] = 2;
    p->Weapon = c.selected;
    // Slot 0 is listed at y 385 and slot 1 at y 400.
    const int y = 370 + 15 * (c.index + 1);
    const auto boxes = During("DrawBox", &DrawHud);
    static const char* const kCount[2] = {"AGM  : 2", "CAS  : 2"};
    static const char* const kLabel[2] = {"AGM  :", "CAS  :"};
    if (c.bar >= 0) {
      EXPECT_TRUE(Has(boxes, Box(582, y, 582 + c.bar, y + 11, red, 1)));
      EXPECT_TRUE(TextAt(540, y, kLabel[c.index], white));
      EXPECT_FALSE(TextAt(540, y, kCount[c.index], white));
    } else {
      EXPECT_TRUE(TextAt(540, y, kCount[c.index], white));
      // With no cooldown on the selected weapon, the tag shows the stock, padded with spaces,
      // where its bar would be.
      EXPECT_TRUE(TextAt(225, 263, "    2", white));
    }
    if (c.tag_bar >= 0) {
      EXPECT_TRUE(Has(boxes, Box(225, 266, 225 + c.tag_bar, 272, pure, 1)));
    }
    // Keeps this slot's cooldown out of a later case that uses the other slot.
    p->SupportCooldown[c.index] = 0;
  }
}

TEST_F(CcvHudTest, OrdersBannerAndMarker) {
  Ccv* p = MakeCcv();
  const unsigned int red = GetColor(255, 50, 0);
  const unsigned int white = gui().ColorHudText;
  p->SquadOrder = 2;
  p->HoldFire = 1;
  p->Weapon = 8;
  const auto boxes = During("DrawBox", &DrawHud);
  EXPECT_TRUE(TextAt(148, 108, "STOP", red));
  EXPECT_TRUE(Has(boxes, Box(120, 104, 199, 123, red, 0)));
  EXPECT_TRUE(TextAt(450, 108, "CEASE FIRE", red));
  EXPECT_TRUE(TextAt(290, 52, "HQ COMMAND", white));
  EXPECT_TRUE(TextAt(269, 70, "Close Air Support", GetColor(0, 255, 0)));
  // The marker stands on the row of the selected weapon: 8 is slot 1, and 370 + 15 * 2 gives 400.
  EXPECT_TRUE(TextAt(520, 400, ">>", white));
  p->SquadOrder = 1;
  p->HoldFire = 0;
  // Called for its fresh log, not its result: without a new draw the checks below would still read
  // the texts of the first orders.
  During("DrawBox", &DrawHud);
  EXPECT_TRUE(TextAt(133, 108, "FOLLOW ME", GetColor(250, 250, 250)));
  EXPECT_TRUE(TextAt(444, 108, "WEAPONS FREE", white));
}

// The whole list of circles is compared, so nothing drawn with DrawCircle may change between
// 120000 and 200000 units away.
TEST_F(CcvHudTest, AFarTargetStopsAtTheEndOfTheRing) {
  Ccv* p = MakeCcv();
  Target* t = AddUnit(At(0, 0, -120000), 7);
  p->RadarLockId = 7;
  p->RadarLockObject = t;
  const auto near = During("DrawCircle", &DrawHud);
  t->SetPosition(At(0, 0, -200000));
  const auto far = During("DrawCircle", &DrawHud);
  EXPECT_EQ(near, far);
  t->SetPosition(At(0, 0, -60000));
  // At 60000 the picture must differ; otherwise the equality above would also hold for a dot that
  // never moved.
  EXPECT_NE(During("DrawCircle", &DrawHud), far);
}

TEST_F(CcvHudTest, TheRadarDrawsItsCirclesThenTheGuideThenTheDots) {
  Ccv* p = MakeCcv();
  Target* t = AddUnit(At(0, 0, -60000), 7);
  p->RadarLockId = 7;
  p->RadarLockObject = t;
  kit::test::ClearCallLog();
  Hud()->DrawHud();
  // The ring's circles are drawn unfilled about the centre, its dots filled
  // (radius 2); the guide is the only picture at (288, 320).
  std::vector<char> order;
  // One letter per matching call, in log order, turns the drawing order into a string that can be
  // compared at once.
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (e.name == "DrawGraph" && e.args.rfind("288 320 ", 0) == 0) order.push_back('g');
    if (e.name == "DrawCircle" && e.args.rfind("320 240 ", 0) == 0 &&
        e.args.compare(e.args.size() - 2, 2, " 0") == 0)
      order.push_back('c');
    // The search for the radius comes first and proves the arguments are long enough for the
    // comparison of the last two characters, which would throw on a shorter string.
    if (e.name == "DrawCircle" && e.args.find(" 2 ") != std::string::npos &&
        e.args.compare(e.args.size() - 2, 2, " 1") == 0)
      order.push_back('d');
  }
  // Two circles, the guide, then a single dot for the one locked target. Later drawing covers
  // earlier, so the dot ends up on top.
  EXPECT_EQ(std::string(order.begin(), order.end()), "ccgd");
}

TEST_F(CcvHudTest, StatusPanelThresholdsAndRows) {
  Ccv* p = MakeCcv();
  const unsigned int white = gui().ColorHudText;
  // Each neighbouring pair straddles a limit: 360 is still green and 359 yellow, 246 yellow and
  // 245 orange, 126 orange and 125 red.
  struct Case {
    std::uint32_t hp;
    const char* level;
  } cases[] = {{360, "DAMAGE : GREEN"},  {359, "DAMAGE : YELLOW"}, {246, "DAMAGE : YELLOW"},
               {245, "DAMAGE : ORANGE"}, {126, "DAMAGE : ORANGE"}, {125, "DAMAGE : RED"}};
  for (const Case& c : cases) {
    p->HitPoints = c.hp;
    During("DrawLine", &DrawStatus);
    EXPECT_TRUE(TextAt(498, 35, c.level, white)) << c.hp;
  }
  p->SupportCooldown[0] = 100;  // the panel shows the calls even while cooling
  const auto lines = During("DrawLine", &DrawStatus);
  EXPECT_TRUE(Has(lines, "490 198 630 198 " + std::to_string(white) + " 1"));
  // These are the stocks the CCV starts with, as the test sets none. The rows stand 18 apart, at y
  // 71, 89, 107 and 125.
  const char* const rows[4] = {"AGM  : 3", "CAS  : 5", "LALO : 2", "FS   : 2"};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(TextAt(498, 71 + 18 * k, rows[k], white)) << k;
}

}  // namespace

namespace {

TEST_F(CcvHudTest, TheTacticalMapDrawsTheMarksAndDimsThemAfter300Frames) {
  Ccv* p = MakeCcv();
  Target* viewed = AddUnit(At(0, 0, -5000), 7);
  // Set before the marks are added, because their age counts from this frame.
  root().FrameCounter = 1000;
  p->AddMapMark(At(2000, 0, 3000), Ccv::kAgm);
  p->AddMapMark(At(-2000, 0, 3000), Ccv::kLossMark);
  // Draws the map through the main GUI, so it clears the log itself instead of using During. The
  // filter keeps AGM labels only, which leaves the loss mark out of the counts below.
  auto labels = [&] {
    kit::test::ClearCallLog();
    gui().DrawTacticalMap(viewed);
    std::vector<std::string> out;
    for (const std::string& a : Calls("DrawStringToHandle"))
      if (a.find(" AGM ") != std::string::npos) out.push_back(a);
    return out;
  };
  const auto fresh = labels();
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_NE(fresh[0].find(" AGM " + std::to_string(GetColor(255, 255, 255)) + " "),
            std::string::npos);
  // Exactly 300 frames after the marks were added, the first frame at which they are dim.
  root().FrameCounter = 1300;
  const auto old = labels();
  ASSERT_EQ(old.size(), 1u);
  EXPECT_NE(old[0].find(" AGM " + std::to_string(GetColor(70, 70, 70)) + " "), std::string::npos);
  // No link, no marks.
  p->RemoteViewBlocked = 1;
  EXPECT_TRUE(labels().empty());
}

// Every kind of mark on the map: the calls and smoke orders by name, a
// friendly loss as a bare cross in its own colour, bright for 300 frames.
TEST_F(CcvHudTest, TheTacticalMapNamesEachMarkAndLeavesLossesBare) {
  Ccv* p = MakeCcv();
  Target* viewed = AddUnit(At(0, 0, -5000), 7);
  root().FrameCounter = 1000;
  struct Mark {
    std::uint32_t kind;
    const char* label;  // nullptr: none
  };
  const Mark marks[] = {{Ccv::kAgm, "AGM"},   {0x2000, "CAS"},         {0x4000, "LALO"},
                        {0x8000, "FS"},       {128, "SMOKE"},          {Ccv::kLossMark, nullptr}};
  // Spreads the six marks evenly from x -3000 to 3000. The cast keeps the arithmetic signed, as
  // the index type is unsigned.
  for (std::size_t i = 0; i < std::size(marks); ++i)
    p->AddMapMark(At(-3000 + 1200 * static_cast<std::int32_t>(i), 0, 2000), marks[i].kind);
  // Counts calls that contain the part, not repeats within a call. Callers put spaces around it so
  // that it matches whole arguments.
  auto count = [](const std::vector<std::string>& calls, const std::string& part) {
    int n = 0;
    for (const std::string& a : calls) n += a.find(part) != std::string::npos;
    return n;
  };
  // Ages 299 and 300 fall on either side of the change: the last bright frame and the first dim
  // one.
  for (const auto& [frame, white, cyan] :
       {std::tuple{1299, GetColor(255, 255, 255), GetColor(0, 255, 255)},
        std::tuple{1300, GetColor(70, 70, 70), GetColor(0, 150, 150)}}) {
    SCOPED_TRACE(frame);
    root().FrameCounter = frame;
    kit::test::ClearCallLog();
    gui().DrawTacticalMap(viewed);
    const std::vector<std::string> texts = Calls("DrawStringToHandle");
    for (const Mark& m : marks) {
      if (!m.label) continue;
      EXPECT_EQ(count(texts, std::string(" ") + m.label + " " + std::to_string(white) + " "), 1)
          << m.label;
    }
    // Five named crosses of two strokes each, and the loss's two strokes.
    const std::vector<std::string> lines = Calls("DrawLine");
    EXPECT_EQ(count(lines, " " + std::to_string(cyan) + " "), 2);
    // A lower bound, so other map lines in the same colour do not upset it, while the loss colour
    // above must appear exactly twice.
    EXPECT_GE(count(lines, " " + std::to_string(white) + " "), 10);
    // The loss draws no name: no text in its colour.
    EXPECT_EQ(count(texts, " " + std::to_string(cyan) + " "), 0);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
