// The mission HUD over a small world: the DLS panel's contacts, alarms,
// calls and engagement zones, the damage frame, unit markers and labels, the
// full-screen map's transform, picking, zones, unit orders and drag box, and
// the warning beep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_base.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_object_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_game_object.h"
#include "Object/cub_ground.h"
#include "kit/kit_test.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;

class Unit : public CubGameObject_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return type; }
  void Update() override {}
  std::int32_t type = 1;
};

// A player machine that answers the machine type it is given.
class TypedMachine : public CubPlayer_CL {
 public:
  std::int32_t GetMachineKind() const override { return kind; }
  std::int32_t kind = 0;
};

class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
};

class MissionHudTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    auto* ground = new FlatGround;
    ground->Init(&root(), CubPose{}, CubAngles{});
    ground->MapWidth = ground->MapHeight = 200;
    root().ObjectManager.Register(ground, Kind::Ground);
    root().FrameCounter = 1000;
  }

  CubGameGui_CL& gui() { return root().Director.GameGui; }

  template <typename Machine = CubPlayer_CL>
  Machine* MakePlayer() {
    auto* p = new Machine;
    p->ObjectId = 1;
    p->Init3d(&root(), CubPose{}, CubAngles{}, nullptr);
    p->Show();
    root().ObjectManager.Register(p, Kind::Player);
    return p;
  }

  // A unit whose previous pose (what the HUD reads) stands at (x, z), seen on
  // screen at (sx, sy) at the given distance.
  Unit* AddUnit(std::int32_t kind, std::int32_t type, std::int32_t x, std::int32_t z,
                std::int32_t distance = 20000, std::int32_t sx = 320, std::int32_t sy = 240) {
    auto* u = new Unit;
    u->type = type;
    u->Init(&root(), At(x, 0, z), CubAngles{});
    u->HitPoints = 100;
    u->ObjectId = next_id_++;
    root().ObjectManager.Register(u, kind);
    u->PreviousPose = At(x, 0, z);
    u->PreviousPose.screenX = sx;
    u->PreviousPose.screenY = sy;
    u->PreviousPose.depth = distance;
    u->PreviousPose.distance = distance;
    u->LastSpottedFrame = static_cast<std::int32_t>(root().FrameCounter);
    u->LockCountdown = 0;
    std::snprintf(u->Name, sizeof u->Name, "UNIT%02d", u->ObjectId);
    return u;
  }

  int RadioCount(std::initializer_list<std::int32_t> ids) {
    int n = 0;
    for (CubRadioNode* r = sound().RadioHead; r; r = r->next)
      for (std::int32_t id : ids) n += r->id == id;
    return n;
  }

  // The arguments of every call of `name` made while `draw` ran.
  template <typename F>
  std::vector<std::string> CallsDuring(const char* name, F draw) {
    kit::test::ClearCallLog();
    draw();
    return Calls(name);
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& args) {
    for (const std::string& c : calls)
      if (c == args) return true;
    return false;
  }
  static std::string Box(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
    return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " " + std::to_string(colour) + " " + std::to_string(fill);
  }

  std::int32_t next_id_ = 10;
};

// ---- the DLS panel ----

TEST_F(MissionHudTest, PanelShowsEnemiesSpottedInTheLastFifteenFrames) {
  MakePlayer();
  Unit* enemy = AddUnit(Kind::EnemyUnit, 1, 0, 18000);
  for (const auto& [ago, shown] : {std::pair{15, 1}, {16, 0}, {0, 1}}) {
    enemy->LastSpottedFrame = static_cast<std::int32_t>(root().FrameCounter) - ago;
    gui().DrawDlsMap();
    EXPECT_EQ(gui().LastContacts, shown) << ago;
  }
  // Friends always show, and are no contacts; the data link down shows nothing.
  AddUnit(Kind::FriendlyUnit, 1, 0, 9000);
  enemy->HiddenFromLink = 1;
  gui().DrawDlsMap();
  EXPECT_EQ(gui().LastContacts, 0);
}

// The machine sits in the unit list among the friends; the panel marks it
// only with its own yellow mark, never with a friend's blue one.
TEST_F(MissionHudTest, PanelMarksFriendsButNeverTheMachineItself) {
  MakePlayer();
  const std::string blue = std::to_string(GetColor(0, 150, 255));
  auto blue_marks = [&] {
    int n = 0;
    for (const char* call : {"DrawBox", "DrawCircle", "DrawLine"})
      for (const std::string& args : CallsDuring(call, [&] { gui().DrawDlsMap(); }))
        n += (" " + args + " ").find(" " + blue + " ") != std::string::npos;
    return n;
  };
  EXPECT_EQ(blue_marks(), 0) << "the machine is marked as a friend of its own";
  AddUnit(Kind::FriendlyUnit, 1, 0, 9000);
  EXPECT_EQ(blue_marks(), 2) << "a friend: its mark and its heading tick";
}

TEST_F(MissionHudTest, TheFullMapShowsUnitsHiddenFromTheLinkThePanelDoesNot) {
  // A spotted enemy (a train car, a supply item) hidden from the data link:
  // left off the small panel, drawn on the full-screen map as any other.
  CubPlayer_CL* p = MakePlayer();
  Unit* hidden = AddUnit(Kind::EnemyUnit, 1, 0, -20000);
  hidden->HiddenFromLink = 1;
  gui().DrawDlsMap();
  EXPECT_EQ(gui().LastContacts, 0);
  gui().MapZoom = 1.0;
  const std::string red = std::to_string(GetColor(255, 50, 0));
  auto red_boxes = [&] {
    int n = 0;
    for (const std::string& b : CallsDuring("DrawBox", [&] { gui().DrawTacticalMap(p); }))
      n += b.size() > red.size() + 2 && b.compare(b.size() - red.size() - 2, red.size(), red) == 0;
    return n;
  };
  EXPECT_EQ(red_boxes(), 1);
  hidden->HiddenFromLink = 0;
  EXPECT_EQ(red_boxes(), 1);  // the same as a unit in the link
}

TEST_F(MissionHudTest, AlertsSoundOnceAndAnAircraftLaterTakesOver) {
  MakePlayer();
  root().FrameCounter = 400;
  auto frame = [&] {
    gui().Update();
    gui().DrawDlsMap();
    ++root().FrameCounter;
  };
  AddUnit(Kind::EnemyUnit, 16, 0, 200000);
  frame();
  EXPECT_EQ(Starts(Se(100)), 1);
  EXPECT_EQ(gui().KervAlertTimer, 375);
  for (int i = 0; i < 9; ++i) frame();
  AddUnit(Kind::EnemyUnit, 19, 0, 200000);  // first seen 10 frames later
  frame();
  EXPECT_EQ(Starts(Se(100)), 1);
  // An aircraft within the walking-machine alert's first 75 frames: silent.
  for (int i = 0; i < 50; ++i) frame();
  AddUnit(Kind::EnemyUnit, 8, 0, 200000);
  frame();
  EXPECT_EQ(Starts(Se(100)), 1);
  EXPECT_EQ(gui().AircraftAlertTimer, 0);
  // One first seen after them raises its own alert and ends the other.
  for (int i = 0; i < 20; ++i) frame();
  for (CubUnitListNode* n = root().ObjectManager.Units.first; n; n = n->next)
    n->object->LastSpottedFrame = static_cast<std::int32_t>(root().FrameCounter);
  AddUnit(Kind::EnemyUnit, 21, 0, 200000);
  frame();
  EXPECT_EQ(Starts(Se(100)), 2);
  EXPECT_EQ(gui().KervAlertTimer, 0);
}

TEST_F(MissionHudTest, EarlyContactsRaiseNoAlertButTheAlarm) {
  MakePlayer();
  root().FrameCounter = 300;
  AddUnit(Kind::EnemyUnit, 16, 0, 100000);
  gui().ContactAlarmTimer = 0;
  gui().DrawDlsMap();
  EXPECT_EQ(Starts(Se(100)), 0);
  EXPECT_EQ(Starts(Se(15)), 1);
  EXPECT_EQ(gui().ContactAlarmTimer, 150);
}

TEST_F(MissionHudTest, ContactReportsNeedTheCommandVehicle) {
  CubPlayer_CL* p = MakePlayer();
  p->SetInputEnabled(1);
  gui().ContactReportTimer = 0;
  AddUnit(Kind::EnemyUnit, 1, 0, 100000, 100000);
  gui().DrawDlsMap();
  EXPECT_EQ(RadioCount({0, 6}), 0);
  EXPECT_EQ(gui().ContactReportTimer, 300);  // the hold-off starts anyway when near

  root().ObjectManager.CommandVehicleFlag = 1;
  gui().ContactReportTimer = 0;
  AddUnit(Kind::EnemyUnit, 1, 0, 150000, 150000);  // far: message 6
  gui().DrawDlsMap();
  EXPECT_EQ(RadioCount({6}), 1);
  Unit* air = AddUnit(Kind::EnemyUnit, 8, 0, 150000, 150000);
  air->AirFlag = 1;
  gui().ContactReportTimer = 0;
  gui().DrawDlsMap();
  EXPECT_EQ(RadioCount({6}), 1);
  EXPECT_EQ(gui().ContactReportTimer, 0);  // a far aircraft leaves the hold-off alone
  Unit* near_air = AddUnit(Kind::EnemyUnit, 8, 0, 50000, 50000);
  near_air->AirFlag = 1;
  gui().DrawDlsMap();
  EXPECT_EQ(RadioCount({0}), 0);
  EXPECT_EQ(gui().ContactReportTimer, 300);  // a near one starts it without a report
}

TEST_F(MissionHudTest, HiddenWaypointKeepsItsNumber) {
  CubPlayer_CL* p = MakePlayer();
  for (std::uint8_t kind : {0, 99, 1}) {
    CubWaypoint w;
    w.z = 9000 * (p->RouteList ? 2 : 1);
    w.kind = kind;
    p->AppendWaypoint(w);
  }
  std::vector<std::string> numbers;
  for (const std::string& args : CallsDuring("DrawFormatStringToHandle", [&] { gui().DrawDlsMap(); }))
    numbers.push_back(args.substr(args.rfind(' ') + 1));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3"}));
}

TEST_F(MissionHudTest, QuietPanelCallsAfter151FramesThenEvery900) {
  CubPlayer_CL* p = MakePlayer();
  p->SetInputEnabled(1);
  root().ObjectManager.CommandVehicleFlag = 1;
  Unit* enemy = AddUnit(Kind::EnemyUnit, 1, 0, 300000, 300000);
  gui().ContactReportTimer = 300;
  gui().DrawDlsMap();  // the last frame with a contact
  enemy->LastSpottedFrame = 0;
  auto frames_to_call = [&] {
    const int before = RadioCount({8, 11});
    for (int n = 1; n <= 2000; ++n) {
      ++root().FrameCounter;
      gui().DrawDlsMap();
      if (RadioCount({8, 11}) > before) return n;
    }
    return -1;
  };
  EXPECT_EQ(frames_to_call(), 151);
  EXPECT_EQ(frames_to_call(), 900);
  root().ObjectManager.CommandVehicleFlag = 0;
  EXPECT_EQ(frames_to_call(), -1);
}

TEST_F(MissionHudTest, DamageFrameFollowsTheHitPoints) {
  CubPlayer_CL* p = MakePlayer();
  p->MaxHitPoints = 1500;
  const struct {
    std::uint32_t hp;
    std::int32_t even, odd;
  } cases[] = {{750, 0, 0}, {749, 1, 1}, {525, 2, 2}, {240, 2, 2}, {239, 2, 3}, {0, 2, 3}};
  for (const auto& c : cases) {
    p->HitPoints = c.hp;
    root().FrameCounter = 1000;
    gui().Draw();
    EXPECT_EQ(gui().LastDamageFrame, c.even) << c.hp;
    root().FrameCounter = 1001;
    gui().Draw();
    EXPECT_EQ(gui().LastDamageFrame, c.odd) << c.hp;
  }
  p->MaxHitPoints = 0;  // read as 1, never a division by zero
  p->HitPoints = 1;
  gui().Draw();
  EXPECT_EQ(gui().LastDamageFrame, 0);
}

TEST_F(MissionHudTest, HitSideBoxFollowsTheBearing) {
  CubPlayer_CL* p = MakePlayer();
  gui().FlashFrames = 10;
  const unsigned int red = GetColor(255, 0, 0);
  const struct {
    std::int32_t bearing;
    int x1, y1, x2, y2;
  } cases[] = {{0, 10, 400, 150, 470},     {-4500, 10, 400, 150, 470}, {-4501, 80, 270, 150, 470},
               {4500, 10, 270, 80, 470},   {13500, 10, 270, 150, 400}, {-17999, 10, 270, 150, 400}};
  for (const auto& c : cases) {
    p->HitBearing = c.bearing;
    EXPECT_TRUE(Has(CallsDuring("DrawBox", [&] { gui().Draw(); }),
                    Box(c.x1, c.y1, c.x2, c.y2, red, 1)))
        << c.bearing;
  }
}

// ---- engagement zones ----

// What the last drawing drew from (x, y), in order: "C" circles, "T"
// triangles and "L" lines as "tag args @blend", with the blend in force at
// the time. The units' markers and heading ticks (blue, yellow, red) are left
// out.
std::vector<std::string> DrawnFrom(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y) + " ";
  const std::string markers[] = {std::to_string(GetColor(0, 150, 255)),
                                 std::to_string(GetColor(255, 255, 0)),
                                 std::to_string(GetColor(255, 50, 0))};
  std::vector<std::string> out;
  std::string blend = "?";
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (e.name == "SetDrawBlendMode") {
      blend = e.args;
      continue;
    }
    const char* tag = e.name == "DrawCircle"     ? "C"
                      : e.name == "DrawTriangle" ? "T"
                      : e.name == "DrawLine"     ? "L"
                                                 : nullptr;
    if (!tag || e.args.rfind(at, 0) != 0) continue;
    // The colour is the field before the last (fill or thickness).
    const std::size_t last = e.args.rfind(' ');
    const std::size_t before = e.args.rfind(' ', last - 1);
    const std::string colour = e.args.substr(before + 1, last - before - 1);
    if (std::find(std::begin(markers), std::end(markers), colour) != std::end(markers)) continue;
    out.push_back(std::string(tag) + " " + e.args + " @" + blend);
  }
  return out;
}

// One entry of DrawnFrom.
std::string Drawn(const char* tag, std::initializer_list<int> numbers, unsigned int colour,
                  int last, const char* blend) {
  std::string s = tag;
  for (int n : numbers) s += " " + std::to_string(n);
  return s + " " + std::to_string(colour) + " " + std::to_string(last) + " @" + blend;
}

TEST_F(MissionHudTest, PanelZonesOfFriendsTurnWithTheMachine) {
  CubPlayer_CL* p = MakePlayer();
  p->SetAngles(CubAngles{0, 3000, 0});  // the machine's yaw a: 30 degrees
  p->ConeRange = p->AllRoundRange = p->ConeHalfAngle = 0;  // no zone of its own
  const unsigned int dim = GetColor(20, 70, 100), wing = GetColor(0, 90, 170);
  // Every unit stands 10 steps of 1800 to the left and 20 ahead; turned by 30
  // degrees that is (10 cos + 20 sin, 20 cos - 10 sin) = (18.66, 12.32), at
  // (70 + 18, 130 + 12) = (88, 142). Its ranges: 54000 in the arc (radius 30),
  // 18000 outside it (radius 10). Aimed at yaw 120 its sector points at
  // a - 120 + 180 = 90 degrees; with a half-angle of 20 the arc runs from 110
  // to 70 degrees: at radius 30 that is (28.19, -10.26) and (28.19, 10.26),
  // so the closing triangle is (88, 142) (116, 132) (116, 152). All round
  // (36000) for a wingman's second pass: both ends at 90 degrees, (118, 142).
  const auto sector = [](unsigned int c) {
    return std::vector<std::string>{Drawn("T", {88, 142, 116, 132, 116, 152}, c, 1, "0 255"),
                                    Drawn("C", {88, 142, 10}, c, 1, "0 255")};
  };
  const auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    std::int32_t kind, type;
    std::uint32_t half_angle;
    std::uint8_t no_arc, air_only, link_failed;
    std::vector<std::string> drawn;
  } cases[] = {
      {"all round", Kind::FriendlyUnit, 1, 36000, 0, 0, 0,
       {Drawn("C", {88, 142, 30}, dim, 1, "0 255")}},
      {"sector", Kind::FriendlyUnit, 1, 2000, 0, 0, 0, sector(dim)},
      {"wingman: again in its own colour", Kind::FriendlyUnit, 9997, 2000, 0, 0, 0,
       plus(sector(dim), sector(wing))},
      {"wingman all round: the second pass draws it as a sector", Kind::FriendlyUnit, 9996,
       36000, 0, 0, 0,
       {Drawn("C", {88, 142, 30}, dim, 1, "0 255"),
        Drawn("T", {88, 142, 118, 142, 118, 142}, wing, 1, "0 255"),
        Drawn("C", {88, 142, 10}, wing, 1, "0 255")}},
      {"no sensor arc", Kind::FriendlyUnit, 1, 2000, 1, 0, 0, {}},
      {"air targets only", Kind::FriendlyUnit, 1, 2000, 0, 1, 0, {}},
      {"a wingman without a sensor arc: only the second pass", Kind::FriendlyUnit, 9999, 2000, 1, 0,
       0, sector(wing)},
      {"enemy", Kind::EnemyUnit, 1, 2000, 0, 0, 0, {}},
      {"data link failed", Kind::FriendlyUnit, 9997, 2000, 0, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unit* u = AddUnit(c.kind, c.type, -18000, 36000);
    u->SetAngles(CubAngles{0, 12000, 0});
    u->ConeRange = 54000;
    u->AllRoundRange = 18000;
    u->ConeHalfAngle = c.half_angle;
    // Only the map flag hides the arc; not being a target plays no part.
    u->NoMapSensorArc = c.no_arc;
    u->NotTargetable = 1 - c.no_arc;
    u->TargetFilter = c.air_only;
    p->RemoteViewBlocked = c.link_failed;
    kit::test::ClearCallLog();
    gui().RenderRangePanel();
    EXPECT_EQ(DrawnFrom(88, 142), c.drawn);
    u->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(MissionHudTest, PanelOwnZoneFollowsTheTorsoFilledAndOutlined) {
  CubPlayer_CL* p = MakePlayer();
  p->SetAngles(CubAngles{0, 5000, 0});  // the hull's yaw plays no part
  p->TurretYaw = 2500;
  const unsigned int fill = GetColor(0, 90, 170), outline = GetColor(200, 200, 100);
  // The sector points at 180 - 25 = 155 degrees; with a half-angle of 20 the
  // arc runs from 175 to 135 degrees: at radius 20 (36000 / 1800) that is
  // (1.74, -19.92) and (14.14, -14.14) off (70, 130). The outside range 27000
  // gives radius 15. Without any range a tick 8 long at 155 degrees:
  // (3.38, -7.25), to (73, 122).
  struct Case {
    const char* what;
    std::uint32_t in_arc, outside, half_angle;
    std::vector<std::string> drawn;
    bool tick;
  } cases[] = {
      {"both",
       36000,
       27000,
       2000,
       {Drawn("C", {70, 130, 15}, fill, 1, "0 255"),
        Drawn("T", {70, 130, 71, 111, 84, 116}, fill, 1, "0 255"),
        Drawn("C", {70, 130, 15}, outline, 0, "0 255"),
        Drawn("L", {70, 130, 71, 111}, outline, 1, "0 255"),
        Drawn("L", {70, 130, 84, 116}, outline, 1, "0 255")},
       false},
      {"all round only",
       36000,
       27000,
       0,
       {Drawn("C", {70, 130, 15}, fill, 1, "0 255"),
        Drawn("C", {70, 130, 15}, outline, 0, "0 255")},
       false},
      {"sector only",
       36000,
       0,
       2000,
       {Drawn("T", {70, 130, 71, 111, 84, 116}, fill, 1, "0 255"),
        Drawn("L", {70, 130, 71, 111}, outline, 1, "0 255"),
        Drawn("L", {70, 130, 84, 116}, outline, 1, "0 255")},
       false},
      {"no range at all: the heading tick", 0, 0, 0, {}, true},
  };
  const std::string tick = "70 130 73 122 " + std::to_string(GetColor(255, 255, 0)) + " 1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->ConeRange = c.in_arc;
    p->AllRoundRange = c.outside;
    p->ConeHalfAngle = c.half_angle;
    kit::test::ClearCallLog();
    gui().DrawDlsMap();
    EXPECT_EQ(DrawnFrom(70, 130), c.drawn);
    EXPECT_EQ(Has(Calls("DrawLine"), tick), c.tick);
  }
}

// A structure of a fixed type and box.
class Structure : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionStructure; }
  std::int32_t GetTypeId() override { return type; }
  CubBoundingBox GetBoundingBox() override {
    CubBoundingBox b;
    b.xMin = b.zMin = -3000;
    b.sizeX = b.sizeZ = 6000;
    b.height = height;
    return b;
  }
  void Update() override {}
  std::int32_t type = 12000;
  std::int32_t height = 0;
};

TEST_F(MissionHudTest, MapFootprintsGreyWithHeightAndTheTallestStayWhite) {
  const struct {
    std::int32_t type, height;
    int grey;  // -1: no footprint
  } cases[] = {{12000, 0, 50}, {12001, 10000, 152}, {50360, 20000, 255},
               {12058, 30000, 255},  // past 20000 the sum would wrap to 101
               {12010, 10000, -1}};
  for (const auto& c : cases) {
    auto* s = new Structure;
    s->type = c.type;
    s->height = c.height;
    s->Init(&root(), At(20000, 0, 20000), CubAngles{});
    root().ObjectManager.Register(s, Kind::StaticAlways);
    const auto boxes = CallsDuring("DrawBox", [&] { gui().BuildMapPicture(); });
    // The map is 425 pixels square with the world origin at (212, 212).
    bool drawn = false;
    for (const std::string& b : boxes) drawn |= b.rfind("225 199 230 194 ", 0) == 0;
    EXPECT_EQ(drawn, c.grey >= 0) << c.type;
    if (c.grey >= 0) {
      EXPECT_TRUE(Has(boxes, Box(225, 199, 230, 194, GetColor(c.grey, c.grey, c.grey), 1)))
          << c.type << " " << c.height;
    }
    s->Remove();
    root().ObjectManager.Update();
  }
}

// ---- markers and labels ----

TEST_F(MissionHudTest, MarkerSizeShrinksWithDistance) {
  MakePlayer();
  const unsigned int blue = GetColor(0, 150, 255);
  const struct {
    std::int32_t distance;
    int x1, y1, x2, y2;
  } cases[] = {{0, 229, 170, 411, 310}, {56000, 307, 230, 333, 250}, {90000, 307, 230, 333, 250},
               {28000, 268, 200, 372, 280}};
  for (const auto& c : cases) {
    Unit* u = AddUnit(Kind::FriendlyUnit, 1, 0, 5000, c.distance);
    u->PreviousPose.depth = 1000;
    EXPECT_TRUE(Has(CallsDuring("DrawBox", [&] { gui().Draw(); }), Box(c.x1, c.y1, c.x2, c.y2, blue, 0)))
        << c.distance;
    u->Remove();
    root().ObjectManager.Update();
  }
}

// The label texts drawn by one Draw, as "x y text".
std::vector<std::string> LabelTexts() {
  std::vector<std::string> out;
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (e.name != "DrawFormatStringToHandle" && e.name != "DrawStringToHandle") continue;
    out.push_back(e.args);
  }
  return out;
}

TEST_F(MissionHudTest, SecondLabelAtOnePointMovesDownOnlyInCategoryZero) {
  MakePlayer();
  const unsigned int c = GetColor(250, 250, 250);
  for (std::int32_t category : {0, 1, 2}) {
    Unit* a = AddUnit(Kind::EnemyUnit, 1, 0, 28000, 28000);
    Unit* b = AddUnit(Kind::EnemyUnit, 1, 0, 28000, 28000);
    a->HudCategory = b->HudCategory = category;
    std::snprintf(a->Name, sizeof a->Name, "T-72");  // a 64-pixel label at x 288
    std::snprintf(b->Name, sizeof b->Name, "T-72");
    kit::test::ClearCallLog();
    gui().Draw();
    int rows[2] = {0, 0};
    const std::string font = std::to_string(gui().CaptionFont);
    for (const std::string& args : LabelTexts()) {
      // ":%04d" of 194 m at x + w - 31 = 321, y + 4.
      if (args == "321 284 " + std::to_string(c) + " " + font + " :0194") ++rows[0];
      if (args == "321 291 " + std::to_string(c) + " " + font + " :0194") ++rows[1];
    }
    EXPECT_EQ(rows[0], 1) << category;
    EXPECT_EQ(rows[1], category == 0 ? 1 : 0) << category;
    a->Remove();
    b->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(MissionHudTest, UnidentifiedEnemyShowsOnlyItsDistance) {
  MakePlayer();
  Unit* u = AddUnit(Kind::EnemyUnit, 1, 0, 28000, 28000);
  u->LockCountdown = 10;
  kit::test::ClearCallLog();
  gui().Draw();
  const std::string c = std::to_string(GetColor(250, 250, 250));
  const std::string font = std::to_string(gui().CaptionFont);
  const auto texts = LabelTexts();
  EXPECT_TRUE(Has(texts, "309 284 " + c + " " + font + " 0194"));  // 30 wide at x 305
  EXPECT_FALSE(Has(texts, "321 284 " + c + " " + font + " :0194"));
}

TEST(PlaceLabelTest, EdgesOfTheGrid) {
  std::uint8_t grid[CubGameGui_CL::kLabelColumns * CubGameGui_CL::kLabelRows] = {};
  const struct {
    std::int32_t x, width, y;
    bool placed;
  } cases[] = {{-100, 64, 100, true},   // left of the screen: its first column counts as 0
               {640, 10, 150, false},   // starting at 640 or beyond never
               {600, 200, 200, true},   // the last column is cut to 9
               {10, 10, 480, false},    // below row 39
               {10, 10, -12, false}};
  for (const auto& c : cases) {
    std::int32_t y = c.y;
    EXPECT_EQ(CubGameGui_CL::PlaceLabel(grid, c.x, c.width, &y, 0, false), c.placed) << c.x;
  }
  // Alternating searches go down, then up; a taken row moves y to its centre.
  std::int32_t y = 120;
  ASSERT_TRUE(CubGameGui_CL::PlaceLabel(grid, 300, 10, &y, 1, true));
  ASSERT_TRUE(CubGameGui_CL::PlaceLabel(grid, 300, 10, &y, 1, true));
  EXPECT_EQ(y, 11 * 12 + 6);
  y = 120;
  ASSERT_TRUE(CubGameGui_CL::PlaceLabel(grid, 300, 10, &y, 1, true));
  EXPECT_EQ(y, 9 * 12 + 6);
  y = 120;
  EXPECT_FALSE(CubGameGui_CL::PlaceLabel(grid, 300, 10, &y, 1, true));
}

// ---- the warning beep ----

TEST_F(MissionHudTest, ThreatsBeepByTheirCountUnlessTheViewIsLocked) {
  const struct {
    std::int32_t threats;
    int beeps_in_30;
  } cases[] = {{1, 2}, {2, 4}, {3, 6}, {8, 30}};
  for (const auto& c : cases) {
    kit::test::ClearCallLog();
    for (int f = 0; f < 30; ++f) {
      root().FrameCounter = 1500 + f;
      gui().ThreatCount = c.threats;
      gui().Update();
    }
    EXPECT_EQ(Starts(Se(14)), c.beeps_in_30) << c.threats;
  }
  root().Camera.LockFlag = 1;
  kit::test::ClearCallLog();
  for (int f = 0; f < 30; ++f) {
    root().FrameCounter = 1500 + f;
    gui().ThreatCount = 3;
    gui().Update();
  }
  EXPECT_EQ(Starts(Se(14)), 0);
}

// ---- the full-screen map ----

TEST_F(MissionHudTest, MapTransformAndItsInverse) {
  MakePlayer();
  AddUnit(Kind::FriendlyUnit, 1, 9000, 0);
  // A zero-size rectangle still takes a unit exactly on it.
  EXPECT_TRUE(gui().SelectUnitsInRect(310, 240, 0, 0));
  EXPECT_FALSE(gui().SelectUnitsInRect(330, 240, 0, 0));
  gui().MapRotation = 18000;
  EXPECT_TRUE(gui().SelectUnitsInRect(330, 240, 0, 0));
  gui().MapRotation = 0;

  std::int32_t x = 320, y = 240;
  gui().ScreenToWorld(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  gui().MapZoom = 3.0;
  x = 330, y = 240;
  gui().ScreenToWorld(&x, &y);
  EXPECT_EQ(x, -3000);
  x = 320, y = 250;
  gui().ScreenToWorld(&x, &y);
  EXPECT_EQ(y, 3000);

  // The map reaches (200 - 30) x 3072 / 2 = 261120 = 510 x 512 units; at 512
  // units a pixel its edge lies 510 pixels out, and the edge is off the map.
  gui().MapZoom = 900.0 / 512;
  EXPECT_TRUE(gui().IsOnMap(829, 240));
  EXPECT_FALSE(gui().IsOnMap(830, 240));
  EXPECT_FALSE(gui().IsOnMap(-190, 240));
  EXPECT_TRUE(gui().IsOnMap(-189, 240));
}

TEST_F(MissionHudTest, MapTurnedAQuarterEitherWayDrawsAndPlacesAlike) {
  MakePlayer();  // at the origin; zoom 1, 900 units a pixel
  // World to screen: u = -x / 900, v = z / 900, then x' = u cos r + v sin r,
  // y' = v cos r - u sin r. A unit 9000 along +x is (u, v) = (-10, 0): at 9000
  // (0, 10), 10 below the centre; at 27000 (0, -10), above it. 9000 along +z is
  // (0, 10): at 9000 (10, 0), right; at 27000 (-10, 0), left. Off the axes, at
  // 21000 (cos -0.866, sin -0.5): (18000, 9000) is (-20, 10) -> (17.32 - 5,
  // -8.66 - 10) = (12, -18).
  struct Drawn {
    std::int32_t rotation, x, z, sx, sy;
  } const drawn[] = {
      {9000, 9000, 0, 320, 250},
      {27000, 9000, 0, 320, 230},
      {9000, 0, 9000, 330, 240},
      {27000, 0, 9000, 310, 240},
      {21000, 18000, 9000, 332, 222},
  };
  for (const Drawn& c : drawn) {
    SCOPED_TRACE(testing::Message() << c.rotation << " (" << c.x << ", " << c.z << ")");
    Unit* u = AddUnit(Kind::FriendlyUnit, 1, c.x, c.z);
    gui().MapRotation = c.rotation;
    EXPECT_TRUE(gui().SelectUnitsInRect(static_cast<std::int16_t>(c.sx),
                                        static_cast<std::int16_t>(c.sy), 0, 0));
    u->Remove();
    root().ObjectManager.Update();
  }

  // Screen to world: (dx, dy) off the centre turned by -r, x' = dx cos r' + dy sin r',
  // y' = dy cos r' - dx sin r'; world x = -900 x', z = 900 y'. Each row undoes a
  // row above. (332, 222) at 21000 is (12, -18) -> (-10.39 - 9, 15.59 - 6) =
  // (-19, 9): the truncations on the way there and back lose a pixel each way.
  // At 3000, (22, -1) -> (22 x 0.866 + 0.5, -0.866 + 11) = (19.55, 10.13).
  struct Placed {
    std::int32_t rotation, sx, sy, x, z;
  } const placed[] = {
      {9000, 320, 250, 9000, 0},      {27000, 320, 230, 9000, 0},
      {9000, 330, 240, 0, 9000},      {27000, 310, 240, 0, 9000},
      {21000, 332, 222, 17100, 8100}, {3000, 342, 239, -17100, 9000},
  };
  for (const Placed& c : placed) {
    SCOPED_TRACE(testing::Message() << c.rotation << " (" << c.sx << ", " << c.sy << ")");
    gui().MapRotation = c.rotation;
    std::int32_t x = c.sx, y = c.sy;
    gui().ScreenToWorld(&x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.z);
  }
}

TEST_F(MissionHudTest, PickUnitAtTakesTheNearestFriendWithin16Pixels) {
  CubPlayer_CL* p = MakePlayer();
  Unit* far = AddUnit(Kind::FriendlyUnit, 1, -10800, 0);   // 12 pixels right
  Unit* near = AddUnit(Kind::FriendlyUnit, 1, -9000, 0);   // 10 pixels right
  AddUnit(Kind::EnemyUnit, 1, -8100, 0);                   // enemies are never picked
  Unit* high = AddUnit(Kind::FriendlyUnit, 1, -7200, 0);   // 8 pixels, but 200000 up
  high->PreviousPose.y = -200000;
  (void)far;
  gui().SelectUnitsInRect(300, 200, 100, 100);
  ASSERT_NE(p->SelectedUnits, nullptr);
  EXPECT_EQ(gui().PickUnitAt(320, 240), near->ObjectId);
  EXPECT_EQ(p->SelectedUnits, nullptr);

  gui().SelectUnitsInRect(300, 200, 100, 100);
  EXPECT_EQ(gui().PickUnitAt(320, 300), 0);
  EXPECT_NE(p->SelectedUnits, nullptr);
}

// Every zone below belongs to a unit 18000 to the left of the machine and
// 9000 ahead, with the map turned by 30 degrees. At zoom 1 (900 units a
// pixel) that is (20, 10) turned: (20 cos + 10 sin, 10 cos - 20 sin) =
// (22.32, -1.34), at (342, 239); at zoom 2 (450 a pixel) (40, 20) turned:
// (44.64, -2.68), at (364, 238). Aimed at yaw 120 a sector points at
// 30 - 120 + 180 = 90 degrees on the map, whatever the machine's own yaw;
// with a half-angle of 20 its arc runs from 110 to 70 degrees.
TEST_F(MissionHudTest, MapZonesOfFriendsScaleWithTheZoom) {
  CubPlayer_CL* p = MakePlayer();
  p->SetAngles(CubAngles{0, 5000, 0});
  p->ConeRange = p->AllRoundRange = p->ConeHalfAngle = 0;
  gui().MapRotation = 3000;
  gui().UpdateCount = 1;
  const unsigned int dim = GetColor(20, 70, 100), wing = GetColor(40, 140, 150);
  const unsigned int ecm = GetColor(200, 200, 200);
  // Radius 30 (27000 at zoom 1): the arc's ends (28.19, -10.26), (28.19, 10.26).
  const std::vector<std::string> sector_at_1 = {
      Drawn("T", {342, 239, 370, 229, 370, 249}, dim, 1, "1 60"),
      Drawn("C", {342, 239, 10}, dim, 1, "1 60")};
  struct Case {
    const char* what;
    std::int32_t type;
    std::uint8_t air, jammed, ecm_on, link_failed;
    std::uint32_t half_angle, in_arc, outside;
    double zoom;
    int x, y;
    std::vector<std::string> drawn;
  } cases[] = {
      {"all round", 1, 0, 0, 0, 0, 36000, 27000, 9000, 1.0, 342, 239,
       {Drawn("C", {342, 239, 30}, dim, 1, "1 60")}},
      {"all round at zoom 2", 1, 0, 0, 0, 0, 36000, 27000, 9000, 2.0, 364, 238,
       {Drawn("C", {364, 238, 60}, dim, 1, "1 60")}},
      {"sector", 1, 0, 0, 0, 0, 2000, 27000, 9000, 1.0, 342, 239, sector_at_1},
      // Radius 60: (56.38, -20.52) and (56.38, 20.52).
      {"sector at zoom 2", 1, 0, 0, 0, 0, 2000, 27000, 9000, 2.0, 364, 238,
       {Drawn("T", {364, 238, 420, 218, 420, 258}, dim, 1, "1 60"),
        Drawn("C", {364, 238, 20}, dim, 1, "1 60")}},
      {"wingman", 9997, 0, 0, 0, 0, 2000, 27000, 9000, 1.0, 342, 239,
       {Drawn("T", {342, 239, 370, 229, 370, 249}, wing, 1, "1 150"),
        Drawn("C", {342, 239, 10}, wing, 1, "1 150")}},
      {"aircraft", 8, 1, 0, 0, 0, 2000, 27000, 9000, 1.0, 342, 239, {}},
      {"aircraft of type 21", 21, 1, 0, 0, 0, 2000, 27000, 9000, 1.0, 342, 239, sector_at_1},
      {"jammed", 1, 0, 1, 0, 0, 2000, 27000, 9000, 1.0, 342, 239, {}},
      {"data link failed", 1, 0, 0, 0, 1, 2000, 27000, 9000, 1.0, 342, 239, {}},
      // ECM: 1.2 times the ranges, 30000 and 12000: radius 33 and 13 at zoom 1;
      // the arc's ends at radius 33 (31.01, -11.29) and (31.01, 11.29).
      {"ECM sector", 1, 0, 0, 1, 0, 2000, 25000, 10000, 1.0, 342, 239,
       {Drawn("T", {342, 239, 373, 228, 373, 250}, ecm, 1, "1 20"),
        Drawn("C", {342, 239, 13}, ecm, 1, "1 20")}},
      // Radius 66 and 26: (62.02, -22.57) and (62.02, 22.57).
      {"ECM sector at zoom 2", 1, 0, 0, 1, 0, 2000, 25000, 10000, 2.0, 364, 238,
       {Drawn("T", {364, 238, 426, 216, 426, 260}, ecm, 1, "1 20"),
        Drawn("C", {364, 238, 26}, ecm, 1, "1 20")}},
      // Unit 10 at update 1 sweeps at (10 x 5 + 1) x 6 = 306 degrees; its three
      // sectors end there and start at 298, 290 and 274 degrees. At radius 33:
      // 306 (-26.70, 19.40), 298 (-29.14, 15.49), 290 (-31.01, 11.29),
      // 274 (-32.92, 2.30).
      {"ECM all round: the sweep", 1, 0, 0, 1, 0, 36000, 25000, 10000, 1.0, 342, 239,
       {Drawn("C", {342, 239, 33}, ecm, 1, "1 20"),
        Drawn("T", {342, 239, 316, 258, 313, 254}, ecm, 1, "1 10"),
        Drawn("T", {342, 239, 316, 258, 311, 250}, ecm, 1, "1 10"),
        Drawn("T", {342, 239, 316, 258, 310, 241}, ecm, 1, "1 10"),
        Drawn("L", {342, 239, 316, 258}, ecm, 1, "1 100")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unit* u = AddUnit(Kind::FriendlyUnit, c.type, -18000, 9000);
    u->ObjectId = 10;
    u->SetAngles(CubAngles{0, 12000, 0});
    u->ConeRange = c.in_arc;
    u->AllRoundRange = c.outside;
    u->ConeHalfAngle = c.half_angle;
    u->AirFlag = c.air;
    u->JammedCountdown = c.jammed;
    u->EcmFlag = c.ecm_on;
    p->RemoteViewBlocked = c.link_failed;
    gui().MapZoom = c.zoom;
    // The full map shows the zones of units hidden from the data link too.
    for (std::uint8_t hidden : {0, 1}) {
      SCOPED_TRACE(hidden ? "hidden from the link" : "on the link");
      u->HiddenFromLink = hidden;
      kit::test::ClearCallLog();
      gui().DrawTacticalMap(u);
      EXPECT_EQ(DrawnFrom(c.x, c.y), c.drawn);
    }
    u->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(MissionHudTest, MapZonesOfEnemiesForTheCcvKeepTheirSize) {
  auto* p = MakePlayer<TypedMachine>();
  p->ConeRange = p->AllRoundRange = p->ConeHalfAngle = 0;
  gui().MapRotation = 3000;
  Unit* viewed = AddUnit(Kind::FriendlyUnit, 1, 0, -90000);
  const unsigned int red = GetColor(150, 0, 0), pink = GetColor(255, 70, 70);
  // Radii are the ranges / 1800 at any zoom: 27000 gives 15, 54000 30,
  // 40000 22; jammed, both are first cut to 35000: 19. The arc's ends at
  // radius 30 (28.19, -10.26) and (28.19, 10.26), at 19 (17.85, -6.50) and
  // (17.85, 6.50).
  struct Case {
    const char* what;
    std::int32_t machine;
    std::uint32_t half_angle, in_arc;
    std::uint8_t jammed, no_arc, air_only, link_failed;
    std::int32_t spotted_ago;
    double zoom;
    int x, y;
    std::vector<std::string> drawn;
  } cases[] = {
      {"all round", 90002, 36000, 27000, 0, 0, 0, 0, 0, 1.0, 342, 239,
       {Drawn("C", {342, 239, 15}, red, 1, "1 80")}},
      {"all round at zoom 2", 90002, 36000, 27000, 0, 0, 0, 0, 0, 2.0, 364, 238,
       {Drawn("C", {364, 238, 15}, red, 1, "1 80")}},
      {"sector", 90002, 2000, 54000, 0, 0, 0, 0, 15, 1.0, 342, 239,
       {Drawn("T", {342, 239, 370, 229, 370, 249}, red, 1, "1 80"),
        Drawn("C", {342, 239, 22}, red, 1, "1 80")}},
      {"sector at zoom 2", 90002, 2000, 54000, 0, 0, 0, 0, 0, 2.0, 364, 238,
       {Drawn("T", {364, 238, 392, 228, 392, 248}, red, 1, "1 80"),
        Drawn("C", {364, 238, 22}, red, 1, "1 80")}},
      {"jammed", 90002, 2000, 54000, 1, 0, 0, 0, 0, 1.0, 342, 239,
       {Drawn("T", {342, 239, 359, 233, 359, 245}, pink, 1, "1 80"),
        Drawn("C", {342, 239, 19}, pink, 1, "1 80")}},
      {"out of sight 16 frames", 90002, 2000, 54000, 0, 0, 0, 0, 16, 1.0, 342, 239, {}},
      {"no sensor arc", 90002, 2000, 54000, 0, 1, 0, 0, 0, 1.0, 342, 239, {}},
      {"air targets only", 90002, 2000, 54000, 0, 0, 1, 0, 0, 1.0, 342, 239, {}},
      {"data link failed", 90002, 2000, 54000, 0, 0, 0, 1, 0, 1.0, 342, 239, {}},
      {"another machine", 0, 2000, 54000, 0, 0, 0, 0, 0, 1.0, 342, 239, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unit* u = AddUnit(Kind::EnemyUnit, 1, -18000, 9000);
    u->SetAngles(CubAngles{0, 12000, 0});
    u->ConeRange = c.in_arc;
    u->AllRoundRange = 40000;
    u->ConeHalfAngle = c.half_angle;
    u->JammedCountdown = c.jammed;
    // Only the map flag hides the arc; not being a target plays no part.
    u->NoMapSensorArc = c.no_arc;
    u->NotTargetable = 1 - c.no_arc;
    u->TargetFilter = c.air_only;
    u->LastSpottedFrame = static_cast<std::int32_t>(root().FrameCounter) - c.spotted_ago;
    p->kind = c.machine;
    p->RemoteViewBlocked = c.link_failed;
    gui().MapZoom = c.zoom;
    // The full map shows the zones of units hidden from the data link too.
    for (std::uint8_t hidden : {0, 1}) {
      SCOPED_TRACE(hidden ? "hidden from the link" : "on the link");
      u->HiddenFromLink = hidden;
      kit::test::ClearCallLog();
      gui().DrawTacticalMap(viewed);
      EXPECT_EQ(DrawnFrom(c.x, c.y), c.drawn);
    }
    u->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(MissionHudTest, UnitOrdersDrawTheOrderedRouteWithItsNames) {
  CubPlayer_CL* p = MakePlayer();
  gui().MapZoom = 1.0;
  // The unit stands at (330, 240); its ordered waypoints 20 pixels apart
  // below it, from (330, 260), then one of its own route, never drawn.
  Unit* u = AddUnit(Kind::FriendlyUnit, 1, -9000, 0);
  const std::uint8_t kinds[] = {1, 2, 4, 5, 6, 8, 3, 1};
  for (int i = 0; i < 8; ++i) {
    CubWaypoint w;
    w.x = -9000;
    w.z = 18000 * (i + 1);
    w.kind = kinds[i];
    u->AppendWaypoint(w);
  }
  int i = 0;
  for (CubWaypoint* w = u->RouteList; w; w = w->next) w->sequence = i++ < 7 ? 255 : 7;
  const unsigned int lime = GetColor(160, 200, 50), rose = GetColor(255, 50, 50);
  const unsigned int black = GetColor(0, 0, 0), white = GetColor(255, 255, 255);
  struct Row {
    std::uint8_t kind;
    int qy;
    unsigned int colour;
    int r1, r2, r3;
    const char* name;  // nullptr: none
    int box_right;
  } rows[] = {
      {1, 260, rose, 10, 7, 4, "stay", 361},  {2, 280, rose, 10, 7, 4, "combat patrol", 415},
      {4, 300, rose, 10, 7, 4, "follow me", 391}, {5, 320, rose, 10, 7, 4, "cover me", 385},
      {6, 340, rose, 10, 7, 4, "gun section", 403}, {8, 360, lime, 8, 5, 2, "wp", 349},
      {3, 380, rose, 10, 7, 4, nullptr, 0},
  };
  for (const auto& [alpha, third] : {std::pair{255, "1 85"}, {30, "1 10"}}) {
    SCOPED_TRACE(alpha);
    kit::test::ClearCallLog();
    gui().DrawUnitOrders(u, alpha, p->GetPose(), p->GetAngles());
    const std::string line_blend = "1 " + std::to_string(alpha);
    int from_y = 240;
    for (const Row& r : rows) {
      SCOPED_TRACE(int(r.kind));
      EXPECT_TRUE(Has(DrawnFrom(330, from_y),
                      Drawn("L", {330, from_y, 330, r.qy}, lime, 1, line_blend.c_str())));
      const auto at = DrawnFrom(330, r.qy);
      ASSERT_GE(at.size(), 3u);
      EXPECT_EQ(at[0], Drawn("C", {330, r.qy, r.r1}, r.colour, 1, third));
      EXPECT_EQ(at[1], Drawn("C", {330, r.qy, r.r2}, r.colour, 1, third));
      EXPECT_EQ(at[2], Drawn("C", {330, r.qy, r.r3}, r.colour, 1, third));
      // The name's box and text, only at full alpha and only for a named kind.
      const std::string box_at = "334 " + std::to_string(r.qy + 7) + " ";
      std::vector<std::string> boxes;
      for (const std::string& b : Calls("DrawBox"))
        if (b.rfind(box_at, 0) == 0) boxes.push_back(b);
      std::vector<std::string> texts;
      for (const std::string& t : Calls("DrawStringToHandle"))
        if (t.rfind("336 " + std::to_string(r.qy + 8) + " ", 0) == 0) texts.push_back(t);
      if (alpha == 255 && r.name) {
        EXPECT_EQ(boxes,
                  std::vector<std::string>{Box(334, r.qy + 7, r.box_right, r.qy + 22, black, 1)});
        ASSERT_EQ(texts.size(), 1u);
        const std::string text = "336 " + std::to_string(r.qy + 8) + " " + r.name + " " +
                                 std::to_string(white) + " " + std::to_string(gui().Font12) + " ";
        EXPECT_EQ(texts[0].rfind(text, 0), 0u) << texts[0];
      } else {
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(texts.empty());
      }
      from_y = r.qy;
    }
    // The last waypoint is the unit's own route: nothing leads to it.
    EXPECT_EQ(DrawnFrom(330, 380).size(), 3u);
    EXPECT_TRUE(DrawnFrom(330, 400).empty());
  }
  // A route that does not start with an order draws nothing.
  u->RouteList->sequence = 1;
  EXPECT_TRUE(CallsDuring("DrawLine", [&] {
                gui().DrawUnitOrders(u, 255, p->GetPose(), p->GetAngles());
              }).empty());
  EXPECT_TRUE(Calls("DrawCircle").empty());
}

TEST_F(MissionHudTest, DragBoxRunsFromTheDragStartToTheCursor) {
  CubPlayer_CL* p = MakePlayer();
  Unit* viewed = AddUnit(Kind::FriendlyUnit, 1, 0, -90000);
  const unsigned int white = GetColor(255, 255, 255);
  struct Case {
    const char* what;
    std::uint8_t shown, dragging;
    std::uint16_t sx, sy;
    std::int16_t cx, cy;
    const char* box;  // nullptr: none
  } cases[] = {
      {"up and right", 1, 1, 100, 120, 180, 60, "100 60 180 120"},
      {"up and left", 1, 1, 300, 300, 250, 280, "250 280 300 300"},
      {"not moved", 1, 1, 200, 200, 200, 200, "200 200 200 200"},
      {"no drag", 1, 0, 100, 120, 180, 60, nullptr},
      {"map not shown", 0, 1, 100, 120, 180, 60, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gui().TacticalMapShown = c.shown;
    p->MapDragging = c.dragging;
    p->DragStartX = c.sx;
    p->DragStartY = c.sy;
    p->CursorX = c.cx;
    p->CursorY = c.cy;
    std::vector<std::string> open_white;
    const std::string tail = " " + std::to_string(white) + " 0";
    for (const std::string& b : CallsDuring("DrawBox", [&] { gui().DrawTacticalMap(viewed); }))
      if (b.size() > tail.size() && b.compare(b.size() - tail.size(), tail.size(), tail) == 0)
        open_white.push_back(b.substr(0, b.size() - tail.size()));
    EXPECT_EQ(open_white, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
}

TEST_F(MissionHudTest, WithoutAPlayerOrHiddenOnlyTheScenarioElementsShow) {
  gui().FadeLevel = 100;
  gui().FlashFrames = 10;
  const std::string fade = Box(0, 0, 640, 480, GetColor(0, 0, 0), 1);
  for (bool with_player : {false, true}) {
    if (with_player) {
      CubPlayer_CL* p = MakePlayer();
      p->ViewMessageFrames = 0;
      gui().Hide();
    }
    kit::test::ClearCallLog();
    gui().Draw();
    EXPECT_EQ(gui().LastDamageFrame, -1) << with_player;  // no panel
    EXPECT_TRUE(Has(Calls("DrawBox"), fade)) << with_player;
    EXPECT_TRUE(Calls("DrawLine").empty()) << with_player;  // no sight, no markers
  }
}

// ---- the remote view ----

// "x y text" of every string drawn by one Draw.
std::vector<std::string> Strings() {
  std::vector<std::string> out;
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (e.name != "DrawStringToHandle" && e.name != "DrawFormatStringToHandle") continue;
    const std::string& a = e.args;
    const size_t x = a.find(' '), y = a.find(' ', x + 1);
    std::string text = a.substr(y + 1);
    if (e.name == "DrawFormatStringToHandle") {
      text = text.substr(text.find(' ', text.find(' ') + 1) + 1);  // after colour and font
    } else {
      for (int i = 0; i < 3; ++i) text = text.substr(0, text.rfind(' '));
    }
    out.push_back(a.substr(0, y) + " " + text);
  }
  return out;
}

// ---- the Type-12's radar ----

TEST_F(MissionHudTest, RadarShowsTheDesignatedTargetAndTheMissileClosingOrNot) {
  CubPlayer_CL* p = MakePlayer();
  p->Weapon = CubPlayer_CL::kWeaponRadar;
  Unit* target = AddUnit(Kind::EnemyUnit, 1, 0, 75000);
  target->SetPosition(At(0, 0, 75000));
  p->RadarLockId = p->RadarCandidateId = target->ObjectId;
  p->RadarLockObject = p->RadarCandidate = target;
  Unit* missile = AddUnit(Kind::EnemyUnit, 1, 0, 0);
  const unsigned int c = GetColor(250, 250, 250), red = GetColor(255, 0, 0);
  auto frame = [&](std::int32_t missile_z) {
    missile->SetPosition(At(0, 0, missile_z));
    gui().GuidedMissile = missile->ObjectId;
    kit::test::ClearCallLog();
    gui().PlayerHud->DrawHud();
  };
  auto dot = [](int x, int y, unsigned int colour) {
    return std::to_string(x) + " " + std::to_string(y) + " 2 " + std::to_string(colour) + " 1";
  };
  gui().PlayerHud->MissileTrackDistance = CubGameGuiBase_CL::kNoTrack;
  frame(75000 - 400000);
  EXPECT_TRUE(Has(Strings(), "380 228 TWS"));
  EXPECT_TRUE(Has(Calls("DrawCircle"), dot(346, 285, c)));    // 150 degrees round the ring
  EXPECT_TRUE(Has(Calls("DrawCircle"), dot(371, 227, red)));  // closing: clockwise of the top
  EXPECT_EQ(gui().PlayerHud->MissileTrackDistance, 400000);
  frame(75000 - 500000);
  EXPECT_TRUE(Has(Calls("DrawCircle"), dot(277, 211, red)));  // moving away: the other side
  // The missile is gone from the world: its id finds nothing to read.
  const std::int32_t missile_id = missile->ObjectId;
  missile->Remove();
  root().ObjectManager.Update();
  gui().GuidedMissile = missile_id;
  kit::test::ClearCallLog();
  gui().PlayerHud->DrawHud();
  EXPECT_EQ(gui().PlayerHud->MissileTrackDistance, CubGameGuiBase_CL::kNoTrack);
  EXPECT_EQ(gui().GuidedMissile, 0);
}

TEST_F(MissionHudTest, RemoteViewListsThePackageAndMarksTheViewedUnit) {
  CubPlayer_CL* p = MakePlayer();
  Unit* first = AddUnit(Kind::FriendlyUnit, 1, 0, 9000);
  Unit* viewed = AddUnit(Kind::FriendlyUnit, 1, 0, 18000);
  Unit* air = AddUnit(Kind::FriendlyUnit, 4, 0, 27000);
  air->AirFlag = 1;
  std::snprintf(viewed->Name, sizeof viewed->Name, "ALPHA");
  (void)first;
  p->RemoteViewId = viewed->ObjectId;
  kit::test::ClearCallLog();
  gui().Draw();
  const auto texts = Strings();
  for (const char* t : {"295 60 ALPHA", "6 80 PACKAGE", "20 96 ＊", "24 110 01", "48 110 02",
                        "51 122 ^", "6 141 PROXIMITY", "24 157 ＊"})
    EXPECT_TRUE(Has(texts, t)) << t;
  EXPECT_EQ(gui().LastReticle, "remote");
  EXPECT_EQ(gui().LastRemoteView, 1);
  EXPECT_EQ(gui().GunImpactRange, CubGameGui_CL::kNoImpact);

  // A viewed unit that is gone leaves only noise, no name.
  viewed->Remove();
  root().ObjectManager.Update();
  kit::test::ClearCallLog();
  gui().Draw();
  for (const auto& t : Strings()) EXPECT_EQ(t.find("ALPHA"), std::string::npos) << t;
}

// A script's HUD colour (HUDC, green here) reaches only the remote view's
// heading tape and the status the per-machine HUD draws; labels, the camera
// overlay and the map cursor stay white (250, 250, 250).
TEST_F(MissionHudTest, AScriptsHudColourTintsOnlyTheHeadingTapeAndTheStatus) {
  struct StatusProbe : CubGameGuiBase_CL {
    void DrawStatus(unsigned int colour) override { status = colour; }
    unsigned int status = 0;
  };
  CubPlayer_CL* p = MakePlayer();
  auto* probe = new StatusProbe;
  gui().SetPlayerHud(probe, p);
  Unit* viewed = AddUnit(Kind::FriendlyUnit, 1, 0, 18000);
  std::snprintf(viewed->Name, sizeof viewed->Name, "ALPHA");
  Unit* enemy = AddUnit(Kind::EnemyUnit, 1, 0, 28000, 28000);
  std::snprintf(enemy->Name, sizeof enemy->Name, "T-72");
  p->RemoteViewId = viewed->ObjectId;
  p->CursorX = 100;
  p->CursorY = 200;
  const unsigned int green = GetColor(0, 255, 0);
  const std::string white = std::to_string(GetColor(250, 250, 250));
  const std::string font12 = std::to_string(gui().Font12);
  gui().ColorHudText = green;
  kit::test::ClearCallLog();
  gui().Draw();
  // The tape's box round the heading, and its reading: 180 + 0 degrees.
  EXPECT_TRUE(Has(Calls("DrawBox"), Box(305, 3, 335, 19, green, 0)));
  EXPECT_TRUE(Has(LabelTexts(), "312 6 " + std::to_string(green) + " " + font12 + " 180"));
  EXPECT_EQ(probe->status, green);
  // The enemy's label: ":%04d" of 194 m at x + w - 31 = 321, y + 4.
  EXPECT_TRUE(Has(LabelTexts(), "321 284 " + white + " " + std::to_string(gui().CaptionFont) +
                                    " :0194"));
  // The name box, 5 x 5 either side of the centre; the reticle; a side text.
  EXPECT_TRUE(Has(Calls("DrawBox"), "280 55 360 83 " + white + " 0"));
  EXPECT_TRUE(Has(Calls("DrawCircle"), "320 240 140 " + white + " 0"));
  EXPECT_TRUE(Has(Calls("DrawStringToHandle"), "6 400 ECM ....... " + white + " " + font12 + " 0"));
  // The map cursor at (100, 200).
  const std::vector<std::string> lines = Calls("DrawLine");
  EXPECT_TRUE(Has(lines, "95 190 100 199 " + white + " 1"));
  EXPECT_TRUE(Has(lines, "96 190 100 200 " + white + " 1"));
  EXPECT_TRUE(Has(lines, "105 190 100 200 " + white + " 1"));
  EXPECT_EQ(gui().ColorHudText, green);
}

TEST_F(MissionHudTest, MapNamesOnHoverUpToZoomTwoThenWhereLabelsFit) {
  CubPlayer_CL* p = MakePlayer();
  Unit* a = AddUnit(Kind::FriendlyUnit, 1, -9000, 0);
  Unit* b = AddUnit(Kind::FriendlyUnit, 1, -18000, 0);
  Unit* viewed = AddUnit(Kind::FriendlyUnit, 1, 0, -90000);
  p->RemoteViewId = viewed->ObjectId;
  auto names = [&] {
    kit::test::ClearCallLog();
    gui().Draw();
    std::vector<std::string> out;
    for (const std::string& t : Strings())
      if (t.find(a->NameText()) != std::string::npos || t.find(b->NameText()) != std::string::npos) out.push_back(t);
    return out;
  };
  gui().MapZoom = 2.0;  // a at (340, 240), b at (360, 240)
  EXPECT_TRUE(names().empty());
  // A name that fills all 16 bytes has no terminator: it is shown whole and
  // nothing after it, though the byte after the field (the fire cooldown) is
  // not 0.
  std::memcpy(a->Name, "UNIT10ABCDEFGHIJ", 16);
  ASSERT_EQ(reinterpret_cast<const char*>(&a->FireCooldown), a->Name + sizeof a->Name);
  a->FireCooldown = 'K';
  p->CursorX = 343;
  p->CursorY = 245;
  auto hovered = names();
  EXPECT_TRUE(Has(hovered, "348 225 UNIT10ABCDEFGHIJ"));
  EXPECT_FALSE(Has(hovered, "368 225 " + std::string(b->Name)));
  p->CursorX = 320;
  p->CursorY = 240;
  gui().MapZoom = 2.01;  // both named; b's label takes the row below
  const auto all = names();
  EXPECT_TRUE(Has(all, "348 225 UNIT10ABCDEFGHIJ"));
  EXPECT_TRUE(Has(all, "368 234 " + std::string(b->Name)));
}

TEST_F(MissionHudTest, ThreatMarkersOnlyInTheRemoteViewYetTheBeepFollowsTheMachine) {
  CubPlayer_CL* p = MakePlayer();
  Unit* viewed = AddUnit(Kind::FriendlyUnit, 1, 0, 18000);
  root().FrameCounter = 1000;  // a frame of the two in four that show them
  p->ThreatCount = viewed->ThreatCount = 2;
  p->LastSpottedFrame = viewed->LastSpottedFrame = 1000;
  EXPECT_TRUE(CallsDuring("DrawRotaGraph", [&] { gui().Draw(); }).empty());
  EXPECT_EQ(gui().ThreatCount, 2);
  p->RemoteViewId = viewed->ObjectId;
  EXPECT_EQ(CallsDuring("DrawRotaGraph", [&] { gui().Draw(); }).size(), 2u);
  // Seen within 15 frames with no count left: the beep still sounds once a second.
  p->RemoteViewId = 0;
  p->ThreatCount = 0;
  p->LastSpottedFrame = 990;
  gui().Draw();
  EXPECT_EQ(gui().ThreatCount, 1);
}

TEST_F(MissionHudTest, ViewSwitchBoxGrowsFromThePendingUnit) {
  CubPlayer_CL* p = MakePlayer();
  Unit* u = AddUnit(Kind::FriendlyUnit, 1, 0, 18000, 20000, 440, 300);
  p->PendingRemoteViewId = u->ObjectId;
  const unsigned int green = GetColor(0, 255, 0);
  const struct {
    std::uint8_t delay;
    int x1, y1, x2, y2;
  } cases[] = {{6, 440, 300, 440, 300}, {3, 220, 150, 540, 390}, {1, 74, 50, 606, 450}};
  for (const auto& c : cases) {
    p->RemoteViewDelay = c.delay;
    const auto boxes = CallsDuring("DrawBox", [&] { gui().Draw(); });
    EXPECT_TRUE(Has(boxes, Box(c.x1, c.y1, c.x2, c.y2, green, 0))) << int(c.delay);
  }
  p->PendingRemoteViewId = 999;  // gone: no box
  p->RemoteViewDelay = 3;
  const auto boxes = CallsDuring("DrawBox", [&] { gui().Draw(); });
  EXPECT_FALSE(Has(boxes, Box(220, 150, 540, 390, green, 0)));
}

TEST_F(MissionHudTest, ViewMessageBlinksAndStopsAtItsNineteenBytes) {
  CubPlayer_CL* p = MakePlayer();
  std::memset(p->ViewMessage, 'X', sizeof p->ViewMessage);  // no end byte
  p->ViewMessageFrames = 3;
  kit::test::ClearCallLog();
  gui().Draw();
  // 19 characters, 114 pixels wide, centred.
  EXPECT_TRUE(Has(Strings(), "263 290 " + std::string(19, 'X')));
  p->ViewMessageFrames = 4;  // the fifth frame of five is dark
  kit::test::ClearCallLog();
  gui().Draw();
  for (const auto& t : Strings()) EXPECT_EQ(t.find("XXX"), std::string::npos);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
