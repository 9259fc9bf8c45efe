// The command menus of the remote view: placement, hover and clicks of the
// popup, the orders they put into the units' routes, the CCV's squad speed
// limit and support calls, and the HUD's ownership of the open tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Control/Hud/cub_concreate_ccv_submenu.h"
#include "Control/Hud/cub_concreate_ccv_support_submenu.h"
#include "Control/Hud/cub_concreate_submenu.h"
#include "Control/Hud/cub_sub_menu.h"
#include "Control/cub_common_calc.h"
#include "Control/Sound/cub_sound_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/player/cub_player_hud_calls.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A menu of plain rows that records its choices; the texts name the rows.
class RowMenu : public CubSubMenu_CL {
 public:
  explicit RowMenu(std::vector<const char*> rows, int* deleted = nullptr)
      : rows_(std::move(rows)), deleted_(deleted) {}
  ~RowMenu() override {
    if (deleted_) ++*deleted_;
  }
  void BuildItems() override {
    for (std::size_t i = 0; i < rows_.size(); ++i) AddItem(static_cast<std::int32_t>(i), rows_[i], 0);
  }
  void Select(std::int32_t row) override { chosen.push_back(row); }
  std::vector<std::int32_t> chosen;

 private:
  std::vector<const char*> rows_;
  int* deleted_;
};

class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
};

class CappedUnit : public Target {
 public:
  std::int32_t GetSpeedCap() override { return cap; }
  std::int32_t cap = 0;
};

class WingmanUnit : public Target {
 public:
  std::int32_t GetTypeId() override { return 9998; }
};

constexpr std::uint32_t kPass = 0x20, kStay = 0x01, kPatrol = 0x02, kSupport = 0x10;

class CommandMenuTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    gui().System = &root();
    auto* ground = new FlatGround;
    ground->Init(&root(), CubPose{}, CubAngles{});
    ground->MapWidth = ground->MapHeight = 200;
    root().ObjectManager.Register(ground, Kind::Ground);
  }
  void TearDown() override {
    gui().CloseMenu();
    PlayerFixture::TearDown();
  }
  // The player looking through a unit with the given order bits.
  template <typename P = TestPlayer>
  P* Looking(CubObjBase_CL* viewed) {
    auto* p = new P;
    p->ObjectId = 1;
    p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    root().ObjectManager.Register(p, Kind::Player);
    p->RemoteViewId = viewed->ObjectId;
    return p;
  }
  template <typename U = Target>
  U* Unit(std::int32_t id, std::uint32_t bits, CubPose at = At(0, 0, 0)) {
    auto* u = new U;
    u->Init3d(&root(), at, CubAngles{}, nullptr);
    u->ObjectId = id;
    u->FlagWord = static_cast<std::int32_t>(bits);
    root().ObjectManager.Register(u, Kind::FriendlyUnit);
    return u;
  }
  template <typename M>
  M* OpenAt(std::int32_t x, std::int32_t z) {
    auto* m = new M;
    gui().OpenNewMenu(m);
    m->Open(&root());
    m->MapPointX = x;
    m->MapPointZ = z;
    return m;
  }
  static std::vector<const CubWaypoint*> Priority(const CubObjBase_CL* u) {
    std::vector<const CubWaypoint*> out;
    for (const CubWaypoint* w = u->RouteList; w && w->sequence == 255; w = w->next)
      out.push_back(w);
    return out;
  }
  // The radio messages queued since the last call, in id order; the queue is emptied.
  std::vector<std::int32_t> TakeRadio() {
    std::vector<std::int32_t> ids;
    CubSoundManager_CL& sound = root().SoundManager;
    while (CubRadioNode* n = sound.RadioHead) {
      ids.push_back(n->id);
      sound.RadioHead = n->next;
      delete n;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static std::vector<std::uint8_t> Enabled(const CubSubMenu_CL& m) {
    std::vector<std::uint8_t> out;
    for (const CubSubMenuItem& item : m.Items)
      if (item.present) out.push_back(item.enabled);
    return out;
  }
};

TEST_F(CommandMenuTest, PlacementKeepsTheMenuOnTheScreen) {
  struct Case {
    std::int32_t x, y, left, top;
  } cases[] = {
      {100, 100, 114, 93},  // right of the point, first row centred on it
      {600, 400, -1, 340},  // pushed back left and up (-1: 640 - Width)
      {100, 3, 114, 0},     // never above the screen
  };
  for (const Case& c : cases) {
    RowMenu m(std::vector<const char*>(10, "a long enough row"));
    m.Open(&root());
    ASSERT_EQ(m.Height, 140);
    ASSERT_GT(m.Width, 26);
    m.SetPosition(c.x, c.y);
    EXPECT_EQ(m.Left, c.left < 0 ? 640 - m.Width : c.left) << c.x << "," << c.y;
    EXPECT_EQ(m.Top, c.top) << c.x << "," << c.y;
    EXPECT_EQ(m.AnchorX, c.x);
    EXPECT_EQ(m.AnchorY, c.y);
  }
}

TEST_F(CommandMenuTest, RowsPastTheTableAreIgnoredAndASeparatorIsFiftyWide) {
  RowMenu m({nullptr});
  m.Open(&root());
  EXPECT_EQ(m.Width, 62);
  m.AddItem(15, "never", 0);
  m.SetItemEnabled(15, 1);
  m.SetItemEnabled(-1, 1);
  EXPECT_EQ(m.Height, 14);
  EXPECT_EQ(m.Items[0].enabled, 0);
}

TEST_F(CommandMenuTest, AClickChoosesOnlyAnEnabledRowWithTextUnderFire) {
  struct Case {
    const char* what;
    std::int32_t y;  // below the menu's top
    std::uint32_t released;
    std::int32_t hover;
    bool chosen;
  } cases[] = {
      {"an enabled row", 14 * 2 + 3, Bits::FireWeapon, 2, true},
      {"the bottom edge", 14 * 4, Bits::FireWeapon, 4, false},
      {"a disabled row", 14 * 1 + 3, Bits::FireWeapon, 1, false},
      {"a separator", 14 * 3 + 3, Bits::FireWeapon, 3, false},
      {"Cancel alone", 14 * 2 + 3, Bits::Cancel, 2, false},
  };
  for (const Case& c : cases) {
    RowMenu m({"zero", "one", "two", nullptr});
    m.Open(&root());
    m.SetPosition(100, 100);
    m.SetItemEnabled(1, 0);
    m.HoverAt(m.Left + 5, m.Top + c.y);
    EXPECT_EQ(m.Hover, c.hover) << c.what;
    EXPECT_EQ(m.HandleClick(c.released), c.chosen) << c.what;
    EXPECT_EQ(m.chosen, c.chosen ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{})
        << c.what;
  }
  RowMenu m({"zero"});
  m.Open(&root());
  m.SetPosition(100, 100);
  m.HoverAt(m.Left + m.Width + 1, m.Top);
  EXPECT_EQ(m.Hover, -1);
  EXPECT_FALSE(m.IsHovered());
}

TEST_F(CommandMenuTest, AReleaseClosesChildrenOffTheHoveredPath) {
  int deleted = 0;
  RowMenu m({"zero", "one"});
  m.Open(&root());
  m.SetPosition(100, 100);
  auto* child = new RowMenu({"x"}, &deleted);
  child->Open(&root());
  child->SetPosition(300, 100);
  m.Items[0].child = child;
  int others = 0;
  auto* other = new RowMenu({"y"}, &others);
  other->Open(&root());
  other->SetPosition(300, 300);
  m.Items[1].child = other;
  // Over the child, its row is chosen; it stays, its sibling closes.
  m.HoverAt(child->Left + 2, child->Top + 3);
  EXPECT_TRUE(m.IsHovered());
  EXPECT_TRUE(m.HandleClick(Bits::FireWeapon));
  EXPECT_EQ(child->chosen, std::vector<std::int32_t>{0});
  EXPECT_TRUE(m.chosen.empty());
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(m.Items[1].child, nullptr);
  // Over the parent, the child closes.
  m.HoverAt(m.Left + 2, m.Top + 3);
  EXPECT_FALSE(m.HandleClick(Bits::Cancel));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(m.Items[0].child, nullptr);
}

// The box, the pointer, the hovered row lit, a disabled row grey, the
// separator a line, and the child over its parent.
TEST_F(CommandMenuTest, DrawPaintsTheBoxPointerRowsAndThenTheChild) {
  RowMenu m({"zero", "one", nullptr});
  m.Open(&root());
  m.SetPosition(100, 100);  // Left 114, Top 93
  m.SetItemEnabled(1, 0);
  auto* child = new RowMenu({"x"});
  child->Open(&root());
  child->SetPosition(300, 100);
  m.Items[0].child = child;
  m.HoverAt(120, 95);
  ASSERT_EQ(m.Hover, 0);
  const std::string light = std::to_string(GetColor(180, 180, 180));
  const std::string frame = std::to_string(GetColor(80, 50, 50));
  const std::string grey = std::to_string(GetColor(100, 100, 100));
  const std::string lit = std::to_string(GetColor(210, 210, 210));
  const std::string dark = std::to_string(GetColor(30, 30, 30));
  const std::string right = std::to_string(114 + m.Width);

  kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  kit::test::ClearCallLog();
  m.Draw();
  std::vector<std::string> calls;
  for (const auto& e : kit::test::CallLog()) {
    std::string args = e.args;
    if (e.name == "DrawStringToHandle") args = args.substr(0, args.rfind(' ', args.rfind(' ') - 1));
    calls.push_back(e.name + " " + args);
  }
  kit::test::EnableCallLog(false);
  const std::vector<std::string> want = {
      "DrawBox 113 92 " + std::to_string(116 + m.Width) + " 137 " + light + " 1",
      "DrawBox 113 92 " + std::to_string(116 + m.Width) + " 137 " + frame + " 0",
      "DrawTriangle 100 100 114 97 114 103 " + light + " 1",
      "DrawLine 100 100 113 97 " + frame + " 1",
      "DrawLine 100 100 113 103 " + frame + " 1",
      "DrawBox 114 93 " + right + " 107 " + frame + " 1",
      "DrawStringToHandle 116 94 zero " + lit,
      "DrawStringToHandle 116 108 one " + grey,
      "DrawLine 116 128 " + std::to_string(114 + m.Width - 4) + " 128 " + grey + " 1",
  };
  ASSERT_GE(calls.size(), want.size() + 1);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(calls[i], want[i]) << i;
  EXPECT_EQ(calls[want.size()].rfind("DrawBox 313 ", 0), 0u) << "the child comes last";
  EXPECT_NE(calls.back().find("x " + dark), std::string::npos) << calls.back();
}

TEST_F(CommandMenuTest, TheHudOwnsTheOpenTree) {
  int deleted = 0;
  gui().OpenNewMenu(new RowMenu({"a"}, &deleted));
  gui().OpenNewMenu(new RowMenu({"b"}, &deleted));
  EXPECT_EQ(deleted, 1);
  // A menu open at the mission's end goes with the next Load.
  gui().Load(&root());
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(gui().OpenMenu, nullptr);
  gui().CloseMenu();
  EXPECT_EQ(deleted, 2);
}

// Over a separator nothing is chosen: the Type-12 closes its menu all the same,
// the CCV keeps its squad menu while the cursor is over it.
TEST_F(CommandMenuTest, AClickOnNothingClosesTheUnitMenu) {
  Looking(Unit(40, 0x2F));
  CubPlayerHudCalls calls = CubPlayerHudCalls::Default();
  calls.openCommandMenu(gui(), &root(), 320, 240);
  CubSubMenu_CL* m = gui().OpenMenu;
  ASSERT_NE(dynamic_cast<CubConcreateSubmenu_CL*>(m), nullptr);
  m->HoverAt(m->Left + 2, m->Top + 14 * 6 + 3);
  EXPECT_TRUE(calls.menuHandleClick(gui(), Bits::FireWeapon));
}

TEST_F(CommandMenuTest, AClickOnNothingKeepsTheSquadMenuOpen) {
  Looking<CubPlayerCcvType82_CL>(Unit(40, 0x2F));
  CubPlayerHudCalls calls = CubPlayerHudCalls::Default();
  calls.openCommandMenu(gui(), &root(), 320, 240);
  CubSubMenu_CL* m = gui().OpenMenu;
  ASSERT_NE(dynamic_cast<CubConcreateCcvSubmenu_CL*>(m), nullptr);
  m->HoverAt(m->Left + 2, m->Top + 14 * 5 + 3);
  EXPECT_FALSE(calls.menuHandleClick(gui(), Bits::FireWeapon));
  m->HoverAt(m->Left - 30, m->Top);
  EXPECT_TRUE(calls.menuHandleClick(gui(), Bits::FireWeapon));
}

// The support submenu keeps its parent open while the cursor is over it alone;
// once neither is hovered the release closes both.
TEST_F(CommandMenuTest, TheSquadMenuStaysWhileItsSupportSubmenuIsHovered) {
  auto* ccv = Looking<CubPlayerCcvType82_CL>(Unit(40, 0x2F));
  // Nothing left to call: a release over the support rows chooses nothing.
  for (std::int32_t& stock : ccv->SupportStock) stock = 0;
  CubPlayerHudCalls calls = CubPlayerHudCalls::Default();
  calls.openCommandMenu(gui(), &root(), 320, 240);
  CubSubMenu_CL* m = gui().OpenMenu;
  ASSERT_NE(m, nullptr);
  m->Select(CubConcreateCcvSubmenu_CL::kSupportRow);
  CubSubMenu_CL* support = m->Items[CubConcreateCcvSubmenu_CL::kSupportRow].child;
  ASSERT_NE(support, nullptr);
  const std::int32_t x = support->Left + support->Width - 2;
  ASSERT_GT(x, m->Left + m->Width);
  m->HoverAt(x, support->Top + 3);
  EXPECT_EQ(m->Hover, -1);
  EXPECT_FALSE(calls.menuHandleClick(gui(), Bits::FireWeapon));
  EXPECT_EQ(m->Items[CubConcreateCcvSubmenu_CL::kSupportRow].child, support);
  m->HoverAt(x + 200, support->Top + 3);
  EXPECT_TRUE(calls.menuHandleClick(gui(), Bits::FireWeapon));
}

TEST_F(CommandMenuTest, PassPointsQueueAndAnotherOrderReplacesThem) {
  CubObjBase_CL* viewed = Unit(40, 0x2F);
  Looking(viewed);
  auto* m = OpenAt<CubConcreateSubmenu_CL>(10000, 20000);
  m->Select(0);
  m->MapPointX = 30000;
  m->Select(0);
  auto run = Priority(viewed);
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[0]->x, 10000);
  EXPECT_EQ(run[1]->x, 30000);
  EXPECT_EQ(run[1]->kind, 8);
  EXPECT_EQ(run[1]->radius, 5000u);
  EXPECT_EQ(run[1]->timeout, 0x7FFFFFFFu);

  m->MapPointX = 5000;
  m->Select(1);
  run = Priority(viewed);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0]->kind, 1);
  EXPECT_EQ(run[0]->x, 5000);
  EXPECT_EQ(run[0]->z, 20000);

  m->Select(CubConcreateSubmenu_CL::kCancelRow);
  EXPECT_TRUE(Priority(viewed).empty());
}

// The fan starts from the last queued pass point of the viewed unit.
TEST_F(CommandMenuTest, SelectedUnitsFanOutAroundThePointByCapability) {
  CubObjBase_CL* viewed = Unit(40, kPatrol, At(-3000, 0, 0));
  TestPlayer* p = Looking(viewed);
  CubWaypoint queued;
  queued.kind = 8;
  queued.sequence = 255;
  queued.z = -8000;
  viewed->InsertWaypoint(queued);
  const std::int32_t ids[] = {41, 42, 43, 44};
  const std::uint32_t bits[] = {kPatrol, kPatrol, kStay, kPatrol | kStay};
  std::vector<CubObjBase_CL*> units;
  for (int i = 0; i < 4; ++i) {
    units.push_back(Unit(ids[i], bits[i]));
    p->AddSelectedUnit(ids[i]);
  }
  p->AddSelectedUnit(99);  // gone
  auto* m = OpenAt<CubConcreateSubmenu_CL>(6000, 2000);
  m->Select(2);

  CubAngles to;
  CubCommonCalc_CL::DirectionTo(At(0, 0, -8000), At(6000, 0, 2000), &to);
  auto expect_at = [&](const CubObjBase_CL* u, std::int32_t length, std::int32_t side) {
    CubPose offset{0, 0, -length};
    CubAngles turn{0, CubCommonCalc_CL::NormalizeAngle(to.heading + side * 13500), 0};
    CubCommonCalc_CL::RotateVector(&offset, &turn);
    const auto run = Priority(u);
    ASSERT_EQ(run.size(), 1u) << u->ObjectId;
    EXPECT_EQ(run[0]->kind, 2);
    EXPECT_EQ(run[0]->x, 6000 + offset.x) << u->ObjectId;
    EXPECT_EQ(run[0]->z, 2000 + offset.z) << u->ObjectId;
  };
  // The patrol replaced the viewed unit's pass point, at the chosen point itself.
  const auto own = Priority(viewed);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0]->x, 6000);
  EXPECT_EQ(own[0]->kind, 2);
  expect_at(units[0], 7000, +1);
  expect_at(units[1], 7000, -1);
  EXPECT_EQ(units[2]->RouteList, nullptr) << "no patrol bit, no place";
  expect_at(units[3], 14000, +1);
  EXPECT_EQ(m->MapPointX, 6000);
  EXPECT_EQ(m->MapPointZ, 2000);
}

TEST_F(CommandMenuTest, FormationPointsStayOnTheMap) {
  CubObjBase_CL* viewed = Unit(40, kStay);
  TestPlayer* p = Looking(viewed);
  CubObjBase_CL* u = Unit(41, kStay);
  p->AddSelectedUnit(41);
  const std::int32_t edge = (200 - 32) * 3072 / 2;
  auto* m = OpenAt<CubConcreateSubmenu_CL>(edge + 500, -edge - 500);
  m->Select(1);
  EXPECT_EQ(Priority(viewed)[0]->x, edge + 500) << "the chosen point is not clamped";
  const CubWaypoint* w = Priority(u)[0];
  EXPECT_LE(w->x, edge);
  EXPECT_GE(w->z, -edge);
}

TEST_F(CommandMenuTest, RowsFollowTheUnitsBitsAndOlderLogicTheViewedUnitOnly) {
  CubObjBase_CL* viewed = Unit(40, kStay);
  TestPlayer* p = Looking(viewed);
  Unit(41, kPass | kSupport);
  p->AddSelectedUnit(41);
  gui().TacticalMapShown = 0;  // does not hold in live play
  struct Case {
    std::int32_t logic;
    std::vector<std::uint8_t> rows;  // pass .. support, sep, cancel, sep, map
  } cases[] = {
      {105, {1, 1, 0, 0, 0, 1, 0, 1, 0, 1}},
      {104, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    root().LogicVersion = c.logic;
    auto* m = OpenAt<CubConcreateSubmenu_CL>(0, 0);
    EXPECT_EQ(Enabled(*m), c.rows) << c.logic;
  }
  gui().TacticalMapShown = 1;
  root().LogicVersion = 104;
  auto* m = OpenAt<CubConcreateSubmenu_CL>(0, 0);
  EXPECT_EQ(Enabled(*m), (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0, 0, 1, 0, 1}));
}

TEST_F(CommandMenuTest, OffTheMapTheOrdersAreOff) {
  Looking(Unit(40, 0x3F));
  auto* m = OpenAt<CubConcreateSubmenu_CL>(0, 0);
  m->SetPosition(320, 240);
  EXPECT_EQ(Enabled(*m), (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 0, 1, 0, 1}));
  gui().MapZoom = 0.3;  // the map's edge well inside the screen
  m->SetPosition(2, 2);
  EXPECT_EQ(Enabled(*m), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
}

TEST_F(CommandMenuTest, TheMapRowTogglesTheMapAndResetsThePan) {
  Looking(Unit(40, 0));
  auto* m = OpenAt<CubConcreateSubmenu_CL>(0, 0);
  gui().MapPanX = 40;
  gui().MapPanY = -30;
  m->Select(CubConcreateSubmenu_CL::kMapRow);
  EXPECT_EQ(gui().TacticalMapShown, 0);
  EXPECT_EQ(gui().MapPanX, 40);
  m->Select(CubConcreateSubmenu_CL::kMapRow);
  EXPECT_EQ(gui().TacticalMapShown, 1);
  EXPECT_EQ(gui().MapPanX, 0);
  EXPECT_EQ(gui().MapPanY, 0);
}

TEST_F(CommandMenuTest, TheSquadKeepsToItsSlowestGroundUnit) {
  CubObjBase_CL* viewed = Unit(40, kStay);
  auto* p = Looking<CubPlayerCcvType82_CL>(viewed);
  auto* fast = Unit<CappedUnit>(41, kStay);
  fast->cap = 600;
  auto* slow = Unit<CappedUnit>(42, kStay);
  slow->cap = 400;
  auto* flier = Unit<CappedUnit>(43, kStay);
  flier->cap = 100;
  flier->AirFlag = 1;
  for (std::int32_t id : {41, 42, 43}) p->AddSelectedUnit(id);
  auto* m = OpenAt<CubConcreateCcvSubmenu_CL>(5000, 5000);
  m->Select(1);
  for (const CubObjBase_CL* u : {viewed, static_cast<CubObjBase_CL*>(fast),
                                 static_cast<CubObjBase_CL*>(slow),
                                 static_cast<CubObjBase_CL*>(flier)}) {
    ASSERT_EQ(Priority(u).size(), 1u) << u->ObjectId;
    EXPECT_EQ(Priority(u)[0]->speedCapFlag, 1) << u->ObjectId;
    EXPECT_EQ(Priority(u)[0]->speedCap, 400) << u->ObjectId;
  }
  // The viewed unit alone sets no limit.
  p->ClearSelectedUnits();
  viewed->FlagWord = kPatrol;
  m->Select(2);
  ASSERT_EQ(Priority(viewed).size(), 1u);
  EXPECT_EQ(Priority(viewed)[0]->speedCapFlag, 0);
  EXPECT_EQ(Priority(viewed)[0]->speedCap, 1000);
}

TEST_F(CommandMenuTest, EcmAndSmokeOrdersOfTheSquad) {
  CubObjBase_CL* viewed = Unit(40, 0x40 | 0x80, At(1200, -300, 3400));
  auto* p = Looking<CubPlayerCcvType82_CL>(viewed);
  auto* m = OpenAt<CubConcreateCcvSubmenu_CL>(0, 0);
  m->Select(CubConcreateCcvSubmenu_CL::kEcmRow);
  EXPECT_EQ(viewed->EcmFlag, 1);
  m->Select(CubConcreateCcvSubmenu_CL::kEcmRow);
  EXPECT_EQ(viewed->EcmFlag, 0);
  m->Select(CubConcreateCcvSubmenu_CL::kSmokeRow);
  EXPECT_EQ(viewed->FlagWord & 0x80, 0) << "the charges are spent";
  ASSERT_EQ(p->MapMarks.size(), 1u);
  EXPECT_EQ(p->MapMarks[0].x, 1200);
  EXPECT_EQ(p->MapMarks[0].z, 3400);
  EXPECT_EQ(p->MapMarks[0].kind, 128);
  EXPECT_EQ(viewed->RouteList, nullptr);
}

TEST_F(CommandMenuTest, SupportRowsFollowStockAndCooldown) {
  CubObjBase_CL* viewed = Unit(40, 0x2F);
  auto* p = Looking<CubPlayerCcvType82_CL>(viewed);
  auto* m = OpenAt<CubConcreateCcvSubmenu_CL>(7000, 9000);
  m->SetPosition(320, 240);
  m->MapPointX = 7000;
  m->MapPointZ = 9000;
  m->Select(CubConcreateCcvSubmenu_CL::kSupportRow);
  auto* support =
      dynamic_cast<CubConcreateCcvSupportSubmenu_CL*>(m->Items[m->kSupportRow].child);
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->Parent, m);
  EXPECT_EQ(support->AnchorX, m->Left + m->Width - 11);
  EXPECT_EQ(support->AnchorY, m->Top + 14 * 11 + 6);
  EXPECT_STREQ(support->Items[1].text, "  CAS  ");

  support->Select(1);
  EXPECT_EQ(p->SupportStock[1], 4);
  ASSERT_EQ(p->MapMarks.size(), 1u);
  EXPECT_EQ(p->MapMarks[0].x, 7000);
  EXPECT_EQ(p->MapMarks[0].z, 9000);
  EXPECT_EQ(p->MapMarks[0].kind, 0x2000);
  for (int frame = 0; frame < 75; ++frame) {
    gui().Update();
    EXPECT_EQ(support->Items[1].enabled, 0) << frame;
    EXPECT_EQ(support->Items[0].enabled, 1) << frame;
    --p->SupportCooldown[1];
  }
  gui().Update();
  EXPECT_EQ(support->Items[1].enabled, 1);

  // The last call starts no cool-down and leaves the row off for good.
  p->SupportStock[1] = 1;
  support->Select(1);
  EXPECT_EQ(p->SupportStock[1], 0);
  EXPECT_EQ(p->SupportCooldown[1], 0);
  gui().Update();
  EXPECT_EQ(support->Items[1].enabled, 0);
  support->Select(1);
  EXPECT_EQ(p->MapMarks.size(), 2u);
}

TEST_F(CommandMenuTest, TheWingmanAnswersItsOrdersAndOthersAcknowledge) {
  CubObjBase_CL* wingman = Unit<WingmanUnit>(40, 0x3F);
  TestPlayer* p = Looking(wingman);
  Unit(41, 0x3F);
  p->AddSelectedUnit(41);
  TakeRadio();
  auto* m = OpenAt<CubConcreateSubmenu_CL>(20000, 20000);
  struct Case {
    std::int32_t row;
    std::vector<std::int32_t> radio;
  } cases[] = {
      {0, {}},        // pass point: no word
      {1, {67, 79}},  // stay here
      {2, {67, 80}},
      {3, {67, 73}},
      {4, {67, 75}},
      {5, {70, 70}},  // support fire, from anyone
      {7, {}},        // cancel
  };
  for (const Case& c : cases) {
    m->Select(c.row);
    EXPECT_EQ(TakeRadio(), c.radio) << c.row;
  }
}

TEST_F(CommandMenuTest, InTheSquadOnlyTheWingmanAnswers) {
  CubObjBase_CL* wingman = Unit<WingmanUnit>(40, 0x2F);
  auto* p = Looking<CubPlayerCcvType82_CL>(wingman);
  Unit(41, 0x2F);
  p->AddSelectedUnit(41);
  TakeRadio();
  auto* m = OpenAt<CubConcreateCcvSubmenu_CL>(20000, 20000);
  m->Select(1);
  EXPECT_EQ(TakeRadio(), std::vector<std::int32_t>{79});
  m->Select(4);
  EXPECT_EQ(TakeRadio(), std::vector<std::int32_t>{75});
}

TEST_F(CommandMenuTest, AViewedUnitThatIsGoneGetsNothing) {
  CubObjBase_CL* viewed = Unit(40, 0x2F);
  TestPlayer* p = Looking(viewed);
  CubObjBase_CL* u = Unit(41, 0x2F);
  p->AddSelectedUnit(41);
  p->RemoteViewId = 77;
  auto* m = OpenAt<CubConcreateSubmenu_CL>(1000, 1000);
  m->Select(1);
  EXPECT_EQ(u->RouteList, nullptr);
  EXPECT_EQ(viewed->RouteList, nullptr);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
