// Zoom and the remote view: choosing a friendly unit to look through, the
// delay before the switch, the way back, the DLS map keys, clicks and drags
// on the map, and the list of selected units.
#include <gtest/gtest.h>

#include <string>

#include "Control/cub_common_calc.h"
#include "Object/Concreate/player/cub_player_hud_calls.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A flat ground of a map `cells` wide and deep.
class MapGround : public CubGround_CL {
 public:
  explicit MapGround(std::uint32_t cells) {
    MapWidth = cells;
    MapHeight = cells;
  }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

// What the map and menu calls were asked, and what they answer.
struct HudRecord {
  int selects = 0;
  CubScreenRect rect;
  bool selectAnswer = false;
  std::int32_t pickAnswer = 0;
  int opens = 0;
  std::int32_t openX = -1, openY = -1;
  int closes = 0;
  int clicks = 0;
  int hovers = 0;
};
HudRecord g_hud;
CubSubMenu_CL* const kMenu = reinterpret_cast<CubSubMenu_CL*>(0x10);

class PlayerRemoteViewTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    g_hud = HudRecord{};
    CubPlayerHudCalls& calls = CubPlayerHudCalls::Current();
    calls.selectUnitsInRect = [](CubGameGui_CL&, std::int32_t x, std::int32_t y, std::int32_t w,
                                 std::int32_t h) {
      ++g_hud.selects;
      g_hud.rect = CubScreenRect{x, y, w, h};
      return g_hud.selectAnswer;
    };
    calls.pickUnitAt = [](CubGameGui_CL&, std::int32_t, std::int32_t) { return g_hud.pickAnswer; };
    calls.openCommandMenu = [](CubGameGui_CL& gui, CubSystemManager_CL*, std::int32_t x,
                               std::int32_t y) {
      ++g_hud.opens;
      g_hud.openX = x;
      g_hud.openY = y;
      gui.OpenMenu = kMenu;
    };
    calls.closeCommandMenu = [](CubGameGui_CL& gui) {
      ++g_hud.closes;
      gui.OpenMenu = nullptr;
    };
    calls.menuHandleClick = [](CubGameGui_CL&, std::uint32_t) {
      ++g_hud.clicks;
      return true;
    };
    calls.menuHoverAt = [](CubGameGui_CL&, std::int32_t, std::int32_t, std::uint8_t) {
      ++g_hud.hovers;
    };
  }
  void TearDown() override {
    gui().OpenMenu = nullptr;
    CubPlayerHudCalls::Current() = CubPlayerHudCalls::Default();
    PlayerFixture::TearDown();
  }
  // A friendly unit straight ahead of a machine at the origin, at the eye's height.
  Target* AheadOf(std::int32_t distance, std::int32_t id, std::int32_t x = 0) {
    return AddUnit(At(x, -400, -distance), id);
  }
  // Presses the keys, then runs the frame.
  void Press(CubPlayer_CL* p, std::uint32_t keys) {
    p->OnKeysPressed(keys);
    Frame(p);
  }
  // Looks through `id` at once, as six frames after choosing it.
  void LookThrough(CubPlayer_CL* p, std::int32_t id) {
    p->PendingRemoteViewId = id;
    p->RemoteViewId = id;
  }
  std::string Message(const CubPlayer_CL* p) { return p->ViewMessage; }
};

TEST_F(PlayerRemoteViewTest, ZoomToggleZoomsThenLooksThroughThenComesBack) {
  TestPlayer* p = MakePlayer();
  AheadOf(20000, 40);
  gui().MapZoom = 2.5;
  gui().MapRotation = 700;

  Press(p, Bits::ZoomToggle);
  EXPECT_EQ(p->ZoomedIn, 1);
  EXPECT_EQ(p->PendingRemoteViewId, 0);
  EXPECT_EQ(Starts(Se(27)), 1);

  p->OnKeysPressed(Bits::ZoomToggle);
  EXPECT_EQ(p->PendingRemoteViewId, 40);
  EXPECT_EQ(p->RemoteViewDelay, 6);
  EXPECT_EQ(Starts(Se(23)), 1);
  EXPECT_EQ(Starts(Se(27)), 2);
  EXPECT_EQ(gui().MapZoom, 1.0) << "the first remote view starts from a plain map";
  EXPECT_EQ(gui().MapRotation, 0);
  p->CursorX = 100;
  p->Gear = CubPlayer_CL::kGearD2;
  for (int update = 1; update <= 6; ++update) {
    Frame(p);
    EXPECT_EQ(p->RemoteViewId, update == 6 ? 40 : 0) << "update " << update;
  }
  EXPECT_EQ(p->CursorX, 320);
  EXPECT_EQ(p->Gear, CubPlayer_CL::kGearN);
  EXPECT_EQ(root().ObjectManager.FlirFlag, 1);

  // Empty sky under the cursor: back to the own view.
  p->AddSelectedUnit(9);
  p->CursorX = 600;
  Press(p, Bits::ZoomToggle);
  EXPECT_EQ(p->RemoteViewId, 0);
  EXPECT_EQ(root().Camera.GetZoomRaw(), 3.0) << "the view comes back zoomed";
  EXPECT_EQ(root().ObjectManager.FlirFlag, 0);
  EXPECT_EQ(p->CountSelectedUnits(), 0);
  EXPECT_EQ(Starts(Se(24)), 1);
  EXPECT_EQ(p->ZoomedIn, 1);

  // A unit seen before keeps the map as the player left it.
  gui().MapZoom = 2.0;
  p->OnKeysPressed(Bits::ZoomToggle);
  EXPECT_EQ(p->PendingRemoteViewId, 40);
  EXPECT_EQ(gui().MapZoom, 2.0);
}

TEST_F(PlayerRemoteViewTest, ZoomToggleOnEmptySkyZoomsOut) {
  TestPlayer* p = MakePlayer();
  p->ZoomedIn = 1;
  p->OnKeysPressed(Bits::ZoomToggle);
  EXPECT_EQ(p->ZoomedIn, 0);
  EXPECT_EQ(Message(p), "INDIRECTION ACCESS");
  EXPECT_EQ(p->ViewMessageFrames, 15);
}

TEST_F(PlayerRemoteViewTest, ZoomKeysInTheDelayNeitherLeaveNorZoomOut) {
  TestPlayer* p = MakePlayer();
  AheadOf(20000, 40);
  p->ZoomedIn = 1;
  LookThrough(p, 40);
  p->PendingRemoteViewId = 41;
  p->RemoteViewDelay = 6;
  p->CursorX = 0;  // nothing under the cursor
  for (std::uint32_t key : {Bits::ZoomToggle, Bits::WheelZoomOut, Bits::WheelZoomIn}) {
    p->OnKeysPressed(key);
    EXPECT_EQ(p->RemoteViewId, 40) << key;
    EXPECT_EQ(p->ZoomedIn, 1) << key;
  }
  // The own view in the delay: zoom stays in too.
  p->RemoteViewId = 0;
  for (std::uint32_t key : {Bits::ZoomToggle, Bits::WheelZoomOut}) {
    p->OnKeysPressed(key);
    EXPECT_EQ(p->ZoomedIn, 1) << key;
  }
}

TEST_F(PlayerRemoteViewTest, WheelZoomsThenLooksThroughAndClearsTheSelection) {
  TestPlayer* p = MakePlayer();
  AheadOf(20000, 40);
  p->AddSelectedUnit(5);
  p->OnKeysPressed(Bits::WheelZoomIn);
  EXPECT_EQ(p->ZoomedIn, 1);
  EXPECT_EQ(p->PendingRemoteViewId, 0);
  EXPECT_EQ(p->CountSelectedUnits(), 1);
  p->OnKeysPressed(Bits::WheelZoomIn);
  EXPECT_EQ(p->PendingRemoteViewId, 40);
  EXPECT_EQ(p->CountSelectedUnits(), 0);
  p->RemoteViewDelay = 0;
  p->OnKeysPressed(Bits::WheelZoomOut);
  EXPECT_EQ(p->ZoomedIn, 0);
}

TEST_F(PlayerRemoteViewTest, PickTakesTheNearestFriendInReachAndInsideTheMap) {
  struct Case {
    const char* what;
    std::int32_t x, y, z;
    std::uint8_t side;
    std::uint32_t map_cells;  // 0: no ground
    std::int32_t expect;
    const char* message;
  };
  // A 40-cell map keeps 5 cells either way: |x| and |z| below 15360.
  const Case cases[] = {
      {"ahead, no ground: no limit", 0, -400, -20000, 0, 0, 40, ""},
      {"ahead, inside", 0, -400, -15000, 0, 40, 40, ""},
      {"beyond the usable map", 0, -400, -15360, 0, 40, 0, "OUT OF RANGE"},
      {"an enemy", 0, -400, -15000, 1, 40, 0, "INDIRECTION ACCESS"},
      {"behind", 0, -400, 15000, 0, 40, 0, "INDIRECTION ACCESS"},
      {"too far", 0, -400, -400000, 0, 0, 0, "INDIRECTION ACCESS"},
      {"far off the reticle", 9000, -400, -20000, 0, 0, 0, "INDIRECTION ACCESS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapGround* ground = nullptr;
    if (c.map_cells) {
      ground = new MapGround(c.map_cells);
      root().ObjectManager.Register(ground, Kind::Ground);
    }
    TestPlayer* p = MakePlayer();
    Target* u = AddUnit(At(c.x, c.y, c.z), 40);
    u->Side = c.side;
    EXPECT_EQ(p->PickRemoteView(), c.expect);
    EXPECT_EQ(Message(p), c.message);
    EXPECT_EQ(p->ViewMessageFrames, c.expect ? 0 : 15);
    p->RemoveWithCompanion();
    u->Remove();
    if (ground) ground->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(PlayerRemoteViewTest, PickPrefersTheUnitNearerTheAimAndRefusesWhenBlocked) {
  TestPlayer* p = MakePlayer();
  AheadOf(20000, 40, 1500);
  AheadOf(20000, 41, 300);
  AheadOf(20000, 42, -900);
  EXPECT_EQ(p->PickRemoteView(), 41);
  p->RemoteViewBlocked = 1;
  EXPECT_EQ(p->PickRemoteView(), 0);
  // From a viewed unit, the aim point is the cursor.
  p->RemoteViewBlocked = 0;
  Target* eye = AddUnit(At(0, -400, 0), 50);
  LookThrough(p, 50);
  // Seen this way, +x lies to the left of the screen centre.
  p->CursorX = 320 - 60;
  p->CursorY = 240;
  (void)eye;
  EXPECT_EQ(p->PickRemoteView(), 40);
  p->RemoteViewId = 99;  // gone
  EXPECT_EQ(p->PickRemoteView(), 0);
}

TEST_F(PlayerRemoteViewTest, PickSkipsUnitsHigherThanTwoHundredThousand) {
  TestPlayer* p = MakePlayer();
  // Looking up 45 degrees at a friend 200000 ahead and about as high.
  Target* u = AddUnit(At(0, -199999, -200000), 40);
  std::int32_t best_pitch = 0, best_offset = 1 << 30;
  for (std::int32_t pitch : {4500, 31500}) {
    CubPose seen = u->Pose;
    const std::int32_t o = CubCommonCalc_CL::ProjectPoint(&seen, p->Pose, At(0, -400, 0),
                                                          CubAngles{pitch, 0, 0});
    if (o < best_offset) {
      best_offset = o;
      best_pitch = pitch;
    }
  }
  ASSERT_LT(best_offset, 60);
  p->SetAngles(CubAngles{best_pitch, 0, 0});
  EXPECT_EQ(p->PickRemoteView(), 40);
  u->Pose.y = -200000;
  EXPECT_EQ(p->PickRemoteView(), 0);
}

TEST_F(PlayerRemoteViewTest, SelectedUnitsFillChunksOfTen) {
  TestPlayer* p = MakePlayer();
  for (std::int32_t id = 101; id <= 113; ++id) AddUnit(At(0, 0, 0), id);
  for (std::int32_t id = 101; id <= 113; ++id) p->AddSelectedUnit(id);
  EXPECT_EQ(p->CountSelectedUnits(), 13);
  ASSERT_NE(p->SelectedUnits, nullptr);
  EXPECT_EQ(p->SelectedUnits->full, 1);
  ASSERT_NE(p->SelectedUnits->next, nullptr);
  EXPECT_EQ(p->SelectedUnits->next->full, 0);
  ASSERT_NE(p->GetSelectedUnit(12), nullptr);
  EXPECT_EQ(p->GetSelectedUnit(12)->ObjectId, 113);
  EXPECT_EQ(p->GetSelectedUnit(0)->ObjectId, 101);
  EXPECT_EQ(p->GetSelectedUnit(13), nullptr);
  EXPECT_EQ(p->GetSelectedUnit(25), nullptr);
  EXPECT_EQ(p->GetSelectedUnit(-1), nullptr);
  EXPECT_TRUE(p->IsUnitSelected(p->GetSelectedUnit(12)));
  EXPECT_FALSE(p->IsUnitSelected(p));
  // The viewed unit is never selected; the same unit may come twice.
  LookThrough(p, 150);
  p->AddSelectedUnit(150);
  p->AddSelectedUnit(101);
  EXPECT_EQ(p->CountSelectedUnits(), 14);
  // A selected unit that is gone reads as none.
  p->GetSelectedUnit(5)->Remove();
  root().ObjectManager.Update();
  EXPECT_EQ(p->GetSelectedUnit(5), nullptr);
  p->ClearSelectedUnits();
  EXPECT_EQ(p->CountSelectedUnits(), 0);
  EXPECT_EQ(p->SelectedUnits, nullptr);
}

TEST_F(PlayerRemoteViewTest, ClickOpensTheMenuAtTheCursorDragSelects) {
  TestPlayer* p = MakePlayer();
  LookThrough(p, 40);
  gui().TacticalMapShown = 1;
  struct Case {
    std::int16_t dx, dy;
    bool answer;
    int selects, opens;
  };
  const Case cases[] = {
      {3, 2, false, 0, 1},   // 5 pixels: a click
      {6, 0, false, 1, 0},   // 6: a drag that found nobody, and no menu
      {-4, 4, true, 1, 0},   // a drag that selected
      {0, 0, false, 0, 1},
  };
  for (const Case& c : cases) {
    g_hud.selects = g_hud.opens = 0;
    g_hud.selectAnswer = c.answer;
    gui().OpenMenu = nullptr;
    p->CursorX = 200;
    p->CursorY = 150;
    p->OnKeysPressed(Bits::Cancel);
    p->OnKeysHeld(Bits::Cancel);
    EXPECT_EQ(p->MapDragging, 1);
    p->CursorX = static_cast<std::int16_t>(200 + c.dx);
    p->CursorY = static_cast<std::int16_t>(150 + c.dy);
    p->OnKeysReleased(Bits::Cancel);
    EXPECT_EQ(p->MapDragging, 0);
    EXPECT_EQ(g_hud.selects, c.selects) << c.dx << "," << c.dy;
    EXPECT_EQ(g_hud.opens, c.opens) << c.dx << "," << c.dy;
    if (c.selects) {
      EXPECT_EQ(g_hud.rect.x, std::min(200, 200 + c.dx));
      EXPECT_EQ(g_hud.rect.width, std::abs(c.dx));
    }
    if (c.opens) {
      EXPECT_EQ(g_hud.openX, p->CursorX);
      EXPECT_EQ(g_hud.openY, p->CursorY);
    }
  }
}

TEST_F(PlayerRemoteViewTest, AnOpenMenuTakesTheReleaseAndCloses) {
  TestPlayer* p = MakePlayer();
  LookThrough(p, 40);
  gui().TacticalMapShown = 1;
  gui().OpenMenu = kMenu;
  g_hud.pickAnswer = 41;
  p->OnKeysReleased(Bits::Decide | Bits::Cancel);
  EXPECT_EQ(g_hud.clicks, 1);
  EXPECT_EQ(g_hud.closes, 1);
  EXPECT_EQ(gui().OpenMenu, nullptr);
  EXPECT_EQ(p->PendingRemoteViewId, 40) << "the menu took the release";
  EXPECT_EQ(g_hud.opens, 0);

  // Without a menu, Decide picks on the map.
  p->OnKeysReleased(Bits::Decide);
  EXPECT_EQ(p->PendingRemoteViewId, 41);
  EXPECT_EQ(p->RemoteViewDelay, 6);

  // A zoom press leaves a menu of the remote view open, the own view closes it.
  gui().OpenMenu = kMenu;
  p->RemoteViewDelay = 0;
  p->OnKeysPressed(Bits::Cancel);
  EXPECT_EQ(gui().OpenMenu, kMenu);
  p->RemoteViewId = 0;
  p->OnKeysPressed(0);
  EXPECT_EQ(gui().OpenMenu, nullptr);
}

TEST_F(PlayerRemoteViewTest, MapKeysZoomTurnAndCloseTheMenu) {
  TestPlayer* p = MakePlayer();
  LookThrough(p, 40);
  gui().TacticalMapShown = 0;
  p->HandleMapKeys(Bits::Forward);
  EXPECT_EQ(gui().MapZoom, 1.0) << "nothing while the map is hidden";
  gui().TacticalMapShown = 1;
  for (int i = 0; i < 40; ++i) p->OnKeysHeld(Bits::Forward);
  EXPECT_DOUBLE_EQ(gui().MapZoom, 3.0);
  for (int i = 0; i < 60; ++i) p->OnKeysHeld(Bits::GearDown);
  EXPECT_DOUBLE_EQ(gui().MapZoom, 0.3);
  p->OnKeysHeld(Bits::SlideRight);
  EXPECT_EQ(gui().MapRotation, 35750);
  p->OnKeysHeld(Bits::SlideLeft | Bits::Forward);
  EXPECT_EQ(gui().MapRotation, 0);
  EXPECT_NEAR(gui().MapZoom, 0.36, 1e-9);
  EXPECT_EQ(g_hud.closes, 0);
  gui().OpenMenu = kMenu;
  p->OnKeysHeld(Bits::Cancel);
  EXPECT_EQ(p->MapDragging, 0) << "no drag with a menu open";
  EXPECT_EQ(gui().OpenMenu, kMenu);
  p->OnKeysHeld(Bits::Backward);
  EXPECT_EQ(gui().OpenMenu, nullptr);
  EXPECT_EQ(g_hud.closes, 1);
}

TEST_F(PlayerRemoteViewTest, HeldFireDragsTheMapWithinItsBounds) {
  TestPlayer* p = MakePlayer();
  LookThrough(p, 40);
  p->HeldBits = Bits::FireWeapon;
  p->OnAnalogInput(0, 250, -100, CubAnalogFlags::Turn);
  EXPECT_EQ(gui().MapPanX, 250);
  EXPECT_EQ(gui().MapPanY, -100);
  p->HeldBits = Bits::FireWeapon;
  p->OnAnalogInput(0, 250, -200, CubAnalogFlags::Turn);
  EXPECT_EQ(gui().MapPanX, 300);
  EXPECT_EQ(gui().MapPanY, -220);
  // Pitch invert drags the other way up.
  root().PitchReverse = 1;
  p->HeldBits = Bits::FireWeapon;
  p->OnAnalogInput(0, 0, -20, CubAnalogFlags::Turn);
  EXPECT_EQ(gui().MapPanY, -200);
  // The machine itself does not turn while the view is remote.
  EXPECT_EQ(p->Angles.heading, 0);
  gui().OpenMenu = kMenu;
  p->OnAnalogInput(0, 1, 1, CubAnalogFlags::Turn);
  EXPECT_EQ(g_hud.hovers, 1);
  gui().OpenMenu = nullptr;

  // With the slide key the stick works the map keys; keys under pitch
  // invert swap forward and backward, the mouse does not.
  gui().TacticalMapShown = 1;
  p->SlideKeyHeld = 1;
  p->HeldBits = 0;
  gui().MapZoom = 1.0;
  p->OnAnalogInput(0, 0, -5, CubAnalogFlags::Turn | CubAnalogFlags::Keys);
  EXPECT_NEAR(gui().MapZoom, 0.94, 1e-9);
  p->OnAnalogInput(0, 0, -5, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
  EXPECT_NEAR(gui().MapZoom, 1.0, 1e-9);
}

TEST_F(PlayerRemoteViewTest, DlsSpeedOnlyWhileTheMapOfTheRemoteViewShows) {
  TestPlayer* p = MakePlayer();
  EXPECT_FALSE(CubShowsDlsMap(p, gui()));
  gui().TacticalMapShown = 1;
  EXPECT_FALSE(CubShowsDlsMap(p, gui()));
  LookThrough(p, 40);
  EXPECT_TRUE(CubShowsDlsMap(p, gui()));
  gui().TacticalMapShown = 0;
  EXPECT_FALSE(CubShowsDlsMap(p, gui()));
  Target other;
  gui().TacticalMapShown = 1;
  EXPECT_FALSE(CubShowsDlsMap(&other, gui()));
  EXPECT_FALSE(CubShowsDlsMap(nullptr, gui()));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
