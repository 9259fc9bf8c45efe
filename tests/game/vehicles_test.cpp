// The ground vehicles beside the tanks: their model tables, the MLRS's fire
// mission, the 2K22's weapon choice, smoke charges and stop points, the CCV's
// missile calls, the scripted launcher's schedule, the train's couplings and
// the radar truck's spotting.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/tanks/cub_4w_truck.h"
#include "Object/Concreate/vehicles/cub_2k22_body.h"
#include "Object/Concreate/vehicles/cub_ccv_type82.h"
#include "Object/Concreate/vehicles/cub_dummy_mlrs.h"
#include "Object/Concreate/vehicles/cub_mlrs_body.h"
#include "Object/Concreate/vehicles/cub_radar_truck.h"
#include "Object/Concreate/vehicles/cub_siberia_train01.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace VM = CubVehicleModels;

// ---- model tables ----

struct ModelCase {
  CubPartExpectation want;
  const CubPartModel* model;
  std::int32_t sheetRects;  // the group's last texture index
  // Textures that the face list uses more than once, with their counts.
  std::map<std::int32_t, int> repeated;
  bool countsFixed = true;  // false: any texture may repeat
  // Rules the table's users bind beyond the shared ones, one line per fault.
  std::vector<std::string> (*rules)(const CubPartModel&) = nullptr;
};

// The CCV's table is also the player's body: the hull, cab and roof box by
// point number, and the quads and triangles the body names.
std::vector<std::string> CcvBodyRules(const CubPartModel& m) {
  std::vector<std::string> bad;
  auto fail = [&](const std::string& s) { bad.push_back("CubCcvType82_CL: " + s); };
  struct Band {
    std::int32_t first, last, yLow, yHigh;
    const char* name;
  };
  for (const Band& b : {Band{0, 57, 0, 152, "hull"}, Band{58, 67, -64, -24, "cab"},
                        Band{68, 71, -104, -104, "roof box"}}) {
    for (std::int32_t i = b.first; i <= b.last && i < static_cast<std::int32_t>(m.points.size()); ++i) {
      const CubPartPoint& p = m.points[static_cast<std::size_t>(i)];
      const bool roof_z = b.first != 68 || (p.z >= 24 && p.z <= 172);
      if (p.y < b.yLow || p.y > b.yHigh || !roof_z)
        fail("point " + std::to_string(i) + " off the " + b.name);
    }
  }
  struct Named {
    std::size_t quad;
    std::array<std::int32_t, 4> corners;
    std::int32_t texture;  // 0: any
  };
  for (const Named& n : {Named{0, {3, 2, 0, 1}, 9}, Named{1, {6, 8, 4, 10}, 26},
                         Named{14, {53, 52, 50, 51}, 8}, Named{25, {1, 0, 58, 59}, 1},
                         Named{35, {69, 68, 70, 71}, 5}, Named{22, {56, 0, 2, 2}, 0},
                         Named{24, {1, 3, 3, 57}, 0}, Named{27, {60, 58, 58, 62}, 0},
                         Named{28, {59, 59, 63, 61}, 0}}) {
    if (n.quad >= m.faces.size()) continue;
    const CubPartFace& f = m.faces[n.quad];
    if (!std::equal(n.corners.begin(), n.corners.end(), f.corners) ||
        (n.texture != 0 && f.texture != n.texture))
      fail("quad " + std::to_string(n.quad) + " is not as named");
  }
  if (m.faces.size() > 1) {
    for (std::int32_t c : m.faces[1].corners)
      if (c >= 0 && c < static_cast<std::int32_t>(m.points.size()) &&
          m.points[static_cast<std::size_t>(c)].x != -120)
        fail("quad 1 leaves the side at x -120");
  }
  return bad;
}

CubPartExpectation Want(const char* name, std::int32_t points, std::int32_t faces,
                        std::int32_t triangles, std::initializer_list<std::int32_t> extents,
                        std::set<std::int32_t> textures, std::set<std::int32_t> palettes,
                        std::set<std::int32_t> loose, std::vector<CubPinnedPoint> pinned) {
  CubPartExpectation w;
  w.name = name;
  w.points = points;
  w.faces = faces;
  w.triangles = triangles;
  auto e = extents.begin();
  for (int a = 0; a < 3; ++a) {
    w.extents[a][0] = *e++;
    w.extents[a][1] = *e++;
  }
  w.textures = std::move(textures);
  w.palettes = std::move(palettes);
  w.loosePoints = std::move(loose);
  w.pinned = std::move(pinned);
  return w;
}

std::vector<ModelCase> ModelCases() {
  const std::set<std::int32_t> ccv_wheels = {4, 5, 8, 9, 12, 13, 18, 19, 24, 25, 28, 29, 34, 35, 36, 37};
  std::vector<CubPinnedPoint> ccv_pins = {{0, {-120, 0, -252}}, {1, {120, 0, -252}}};
  // Nothing culls its quads, and its named quads wind both ways round one edge.
  CubPartExpectation ccv = Want("CubCcvType82_CL", 72, 40, 4, {-120, 120, -104, 152, -252, 232},
                                Spans({{1, 33}}), {0x0A}, {38, 39, 44, 45}, ccv_pins);
  ccv.oneWinding = false;
  return {
      {Want("CubMlrsBody_CL", 61, 29, 4, {-64, 64, -120, 43, -228, 212}, Spans({{1, 26}}), {0x0E},
            {60}, {{0, {-64, -120, -180}}, {13, {-64, 40, 212}}, {14, {-64, -24, 212}}, {60, {0, -24, 172}}}),
       &VM::kMlrsHull, 43, {{7, 3}, {21, 2}}},
      {Want("CubMlrsTurret_CL", 17, 7, 0, {-30, 30, -42, 0, -42, 42}, Spans({{38, 43}}), {0x22},
            {16}, {{0, {-30, -8, -42}}, {4, {30, -8, 42}}, {16, {0, -8, 40}}}),
       &VM::kMlrsTurret, 43, {{43, 2}}},
      {Want("CubMlrsPod_CL", 22, 12, 2, {-64, 64, -81, -1, -293, 0}, Spans({{27, 37}}), {0x18}, {},
            {{0, {-64, -81, -228}}, {18, {0, -77, -293}}, {19, {0, -60, -292}}}),
       &VM::kMlrsPod, 43, {{30, 2}}},
      {Want("Cub2k22Body_CL", 23, 10, 0, {-168, 168, -72, 80, -360, 360},
            Spans({{1, 5}, {9, 11}, {102, 103}}), Spans({{0x68, 0x68}, {0x71, 0x73}}), {22},
            {{0, {-168, -72, -288}}, {3, {168, -72, 360}}, {6, {-168, 80, -360}}, {22, {0, -72, 0}}}),
       &VM::kType2k22Hull, 103, {}},
      {Want("Cub2k22Head_CL", 91, 70, 0, {-160, 160, -160, 0, -160, 216},
            Spans({{6, 8}, {12, 63}, {65, 68}}),
            {0x11, 0x12, 0x13, 0x14, 0x71, 0x72, 0x73, 0x77, 0x7D, 0x80, 0x81, 0x83, 0x89},
            {88, 89, 90}, {{88, {-80, -88, 120}}, {89, {80, -88, 120}}, {90, {0, -160, 160}}}),
       &VM::kType2k22Head, 103,
       {{45, 2}, {58, 2}, {59, 2}, {60, 2}, {61, 2}, {62, 2}, {63, 2}, {65, 2}, {66, 2}, {67, 2}, {68, 2}}},
      {Want("Cub2k22Gun_CL", 16, 14, 6, {-12, 12, -12, 12, -250, 48}, Spans({{64, 64}, {69, 81}}),
            Spans({{0x12, 0x17}}), {12}, {{12, {4, 4, -250}}}),
       &VM::kType2k22Gun, 103, {}},
      {Want("Cub2k22Rader_CL", 20, 20, 4, {-112, 112, -32, 32, -56, 0}, Spans({{82, 101}}),
            {0x71, 0x72, 0x73, 0x74, 0x81}, {}, {}),
       &VM::kType2k22Rader, 103, {}},
      {ccv, &VM::kCcv, 33, {{31, 4}, {33, 4}, {32, 2}}, true, CcvBodyRules},
      {Want("CubRadarTruck_CL", 113, 53, 4, {-113, 113, -132, 138, -326, 350},
            Spans({{1, 26}, {36, 37}}), Spans({{183, 204}}), {112}, {{112, {0, -128, 156}}}),
       &VM::kRadarTruck, 37, {}, false},
      {Want("CubRadarTruckRadar_CL", 20, 10, 0, {-88, 88, -100, 0, -40, 8}, Spans({{27, 35}}),
            Spans({{19, 19}, {205, 209}}), {}, {}),
       &VM::kRadarTruckRadar, 37, {{28, 2}}},
      {Want("CubSiberiaTrain01_CL", 20, 8, 0, {-48, 48, -148, 0, -172, 172}, Spans({{0, 3}}),
            {0, 23}, {}, {}),
       &VM::kLocomotive, 8, {{0, 3}, {1, 2}, {3, 2}}},
      {Want("CubSiberiaTrain02_CL", 12, 10, 0, {-48, 48, -120, 0, -172, 172}, Spans({{4, 8}}), {0},
            {}, {}),
       &VM::kCoveredCar, 8, {{4, 2}, {5, 2}, {7, 4}}},
      {Want("CubSiberiaTrain03_CL", 8, 5, 0, {-48, 48, -18, 0, -172, 172}, {4, 5, 8}, {0}, {}, {}),
       &VM::kFlatCar, 8, {{4, 2}, {5, 2}}},
  };
}

// Every way the model falls short of its case, naming the class.
std::vector<std::string> Validate(const ModelCase& c) {
  std::vector<std::string> bad = CheckPartModel(*c.model, c.want);
  if (c.rules)
    for (std::string& line : c.rules(*c.model)) bad.push_back(std::move(line));
  std::map<std::int32_t, int> uses;
  for (const CubPartFace& f : c.model->faces) {
    ++uses[f.texture];
    if (f.texture > c.sheetRects)
      bad.push_back(std::string(c.want.name) + ": texture " + std::to_string(f.texture) +
                    " past the sheet");
  }
  for (const auto& [texture, n] : uses) {
    if (!c.countsFixed) break;
    const auto it = c.repeated.find(texture);
    if (n != (it == c.repeated.end() ? 1 : it->second))
      bad.push_back(std::string(c.want.name) + ": texture " + std::to_string(texture) + " used " +
                    std::to_string(n) + " times");
  }
  return bad;
}

TEST(VehicleModelTest, EveryTableMatchesItsCountsExtentsPointsAndSheets) {
  for (const ModelCase& c : ModelCases()) {
    SCOPED_TRACE(c.want.name);
    for (const std::string& line : Validate(c)) ADD_FAILURE() << line;
  }
  // One count off, and the report names the class.
  ModelCase off = ModelCases()[4];
  off.want.faces += 1;
  const std::vector<std::string> bad = Validate(off);
  ASSERT_FALSE(bad.empty());
  EXPECT_EQ(bad[0].rfind("Cub2k22Head_CL: faces 70", 0), 0u) << bad[0];
}

TEST(VehicleModelTest, TheCcvsBodyRulesCatchAPointOrQuadOutOfPlace) {
  struct Break {
    const char* what;
    void (*apply)(std::vector<CubPartPoint>&, std::vector<CubPartFace>&);
    const char* line;
  };
  const Break breaks[] = {
      {"a nose point raised above the hull",
       [](auto& p, auto&) { p[2].y = -40; }, "point 2 off the hull"},
      {"a cab point down on the deck", [](auto& p, auto&) { p[60].y = 0; }, "point 60 off the cab"},
      {"the roof box past its rear", [](auto& p, auto&) { p[70].z = 200; },
       "point 70 off the roof box"},
      {"the front plate turned", [](auto&, auto& f) { f[0] = {{2, 1, 7, 6}, 0x0A, 9}; },
       "quad 0 is not as named"},
      {"the roof top on another picture", [](auto&, auto& f) { f[35].texture = 6; },
       "quad 35 is not as named"},
      {"a windscreen corner made a quad", [](auto&, auto& f) { f[27].corners[2] = 64; },
       "quad 27 is not as named"},
      {"the first wheel off the side", [](auto& p, auto&) { p[10].x = -100; },
       "quad 1 leaves the side at x -120"},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.what);
    std::vector<CubPartPoint> points(VM::kCcv.points.begin(), VM::kCcv.points.end());
    std::vector<CubPartFace> faces(VM::kCcv.faces.begin(), VM::kCcv.faces.end());
    b.apply(points, faces);
    const std::vector<std::string> bad = CcvBodyRules(CubPartModel{points, faces});
    ASSERT_EQ(bad.size(), 1u) << (bad.empty() ? "" : bad[0]);
    EXPECT_EQ(bad[0], std::string("CubCcvType82_CL: ") + b.line);
  }
}

TEST(VehicleModelTest, TheCcvsWheelsStandOnOneLineAndItsRoofOnTheCabin) {
  const CubPartModel& m = VM::kCcv;
  for (std::int32_t i : {4, 5, 8, 9, 12, 13, 18, 19, 24, 25, 28, 29, 34, 35, 36, 37})
    EXPECT_EQ(m.points[static_cast<std::size_t>(i)].y, 152) << i;
  std::set<std::int32_t> roof_z;
  for (std::int32_t i = 68; i <= 71; ++i) {
    EXPECT_EQ(m.points[static_cast<std::size_t>(i)].y, -104) << i;
    roof_z.insert(m.points[static_cast<std::size_t>(i)].z);
  }
  EXPECT_EQ(roof_z, (std::set<std::int32_t>{24, 172}));
  for (const CubPartFace& f : m.faces) EXPECT_EQ(f.palette, 0x0A);
  // The locomotive's sixth face alone carries a colour word.
  EXPECT_EQ(VM::kLocomotive.faces[5].palette, 23);
  // The pod's muzzle cap joins 18, 19, 20, 21 and shows picture 32.
  const CubPartFace& cap = VM::kMlrsPod.faces[11];
  EXPECT_EQ(std::vector<std::int32_t>(cap.corners, cap.corners + 4),
            (std::vector<std::int32_t>{18, 19, 20, 21}));
  EXPECT_EQ(cap.texture, 32);
  // The 2K22's deck.
  const CubPartFace& deck = VM::kType2k22Hull.faces[4];
  EXPECT_EQ(std::vector<std::int32_t>(deck.corners, deck.corners + 4),
            (std::vector<std::int32_t>{2, 3, 1, 0}));
  EXPECT_EQ(deck.texture, 1);
  EXPECT_EQ(deck.palette, 0x73);
}

// ---- the running classes ----

// An object of a fixed type that stands still, for lookups by type.
class Marker : public CubObjBase_CL {
 public:
  explicit Marker(std::int32_t type) : type_(type) {}
  std::int32_t GetTypeId() override { return type_; }
  void Update() override {}

 private:
  std::int32_t type_;
};

class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

class VehicleTest : public FactoryFixture {
 protected:
  template <class T>
  T* Make(std::int32_t type, CubPose at = At(0, -1000, 0), CubAngles angles = {}) {
    auto* made = dynamic_cast<T*>(factory().CreateObject(type, at, angles, 0));
    EXPECT_NE(made, nullptr) << type;
    return made;
  }
  void Watch() {
    made_.clear();
    factory().SetCreationObserver([this](const CubCreationRecord& r) {
      made_.push_back(r);
      frames_.push_back(frame_);
    });
  }
  std::vector<int> FramesOf(std::int32_t type) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < made_.size(); ++i)
      if (made_[i].typeId == type) out.push_back(frames_[i]);
    return out;
  }
  int Count(std::int32_t type) const { return static_cast<int>(FramesOf(type).size()); }
  static CubWaypoint Point(std::int32_t x, std::int32_t z, std::uint8_t kind, std::uint32_t radius) {
    CubWaypoint w;
    w.x = x;
    w.z = z;
    w.kind = kind;
    w.radius = radius;
    w.sequence = 255;
    w.timeout = INT_MAX;
    return w;
  }
  // One object-manager pass, counted.
  void Pass() {
    ++frame_;
    ++root().FrameCounter;
    root().ObjectManager.Update();
  }
  void AddGround() {
    auto* g = new FlatGround;
    g->MapWidth = 100;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
  }

  std::vector<CubCreationRecord> made_;
  std::vector<int> frames_;
  int frame_ = 0;
};

// ---- MLRS ----

TEST_F(VehicleTest, MlrsRipplesTwelveRocketsElevenFramesApartOnceItsAimHolds) {
  auto* mlrs = Make<CubMlrsBody_CL>(26);
  ASSERT_NE(mlrs, nullptr);
  EXPECT_EQ(root().Director.FriendlyAliveCount, 1);
  // The fire point dead ahead, the pod half a degree short of its elevation:
  // the first frame lays it (and spends the delay the hull was built with),
  // so the aim holds from frame 2 on, and the rockets leave on the 11th,
  // 22nd, ... 132nd frame of it.
  mlrs->PushWaypoint(Point(0, -30000, 6, 6000));
  mlrs->GetJointManager()->SetJointAngles(11, CubAngles{CubMlrsBody_CL::Elevation(6000) + 50, 0, 0});
  Watch();
  for (frame_ = 1; frame_ <= 200; ++frame_) mlrs->Update();
  std::vector<int> want;
  for (int k = 1; k <= 12; ++k) want.push_back(1 + 11 * k);
  EXPECT_EQ(FramesOf(40013), want);
  EXPECT_EQ(mlrs->RocketsLeft, 0);
  EXPECT_EQ(mlrs->LaunchCountdown, 0);
  // Each rocket leaves 800 ahead of the pod's launch point, raised about 45 degrees.
  for (const CubCreationRecord& r : made_) {
    if (r.typeId != 40013) continue;
    const std::int32_t up = 36000 - ((r.angles.pitch % 36000 + 36000) % 36000);
    EXPECT_NEAR(up, 4500, 160);
    EXPECT_LT(r.pose.y, mlrs->Pose.y);
  }
}

TEST_F(VehicleTest, MlrsRocketsLeave800AlongThePodWhereverTheHullFaces) {
  // A fire point of radius 6000 lifts the pod 45 degrees; the turret turns the
  // rest of the way. The rocket starts (0, 0, -800) turned by the world aim from
  // the pod's launch point, where the flash stands: 565.7 up and 565.7 along the
  // level forward (-sin h, -cos h). Each launch scatters pitch and heading by up
  // to 150, which moves the start by at most 800 sin 1.5 = 21.
  struct Case {
    const char* what;
    std::int32_t hull;
    std::int32_t x, z;  // the fire point, 30000 out
    std::int32_t heading;
    CubPose ahead;
  } const cases[] = {
      {"hull 0, dead ahead", 0, 0, -30000, 0, At(0, -566, -566)},
      {"hull 90, turret 90 right, towards -z", 9000, 0, -30000, 0, At(0, -566, -566)},
      {"hull 90, dead ahead along -x", 9000, -30000, 0, 9000, At(-566, -566, 0)},
      // Heading 31500 faces (0.707, -0.707): 400 on each axis.
      {"hull 45, turret 90 right", 4500, 21213, -21213, 31500, At(400, -566, -400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    auto* mlrs = Make<CubMlrsBody_CL>(26, At(0, -1000, 0), CubAngles{0, c.hull, 0});
    ASSERT_NE(mlrs, nullptr);
    mlrs->PushWaypoint(Point(c.x, c.z, 6, 6000));
    Watch();
    for (frame_ = 1; frame_ <= 500; ++frame_) mlrs->Update();
    std::vector<CubCreationRecord> flashes, rockets;
    for (const CubCreationRecord& r : made_) {
      if (r.typeId == 31015) flashes.push_back(r);
      if (r.typeId == 40013) rockets.push_back(r);
    }
    ASSERT_EQ(rockets.size(), 12u);
    ASSERT_EQ(flashes.size(), 12u);
    auto off = [](std::int32_t a, std::int32_t b) {
      return ((a - b) % 36000 + 36000 + 18000) % 36000 - 18000;
    };
    for (std::size_t i = 0; i < rockets.size(); ++i) {
      EXPECT_NEAR(rockets[i].pose.x - flashes[i].pose.x, c.ahead.x, 25) << i;
      EXPECT_NEAR(rockets[i].pose.y - flashes[i].pose.y, c.ahead.y, 25) << i;
      EXPECT_NEAR(rockets[i].pose.z - flashes[i].pose.z, c.ahead.z, 25) << i;
      EXPECT_NEAR(off(rockets[i].angles.heading, c.heading), 0, 150) << i;
      EXPECT_NEAR(off(rockets[i].angles.pitch, 31500), 0, 160) << i;
    }
  }
}

TEST_F(VehicleTest, MlrsElevationFollowsTheFirePointsRadius) {
  EXPECT_EQ(CubMlrsBody_CL::Elevation(6000), 36000 - 4500);
  EXPECT_NEAR(CubMlrsBody_CL::Elevation(60000), 36000 - 571, 1);
  // Below about 525 the pod would have to rise past 85 degrees.
  EXPECT_GT(36000 - CubMlrsBody_CL::Elevation(520), 8500);
  EXPECT_LT(36000 - CubMlrsBody_CL::Elevation(530), 8500);
}

TEST_F(VehicleTest, MlrsLaunchesNothingItCannotAimAtAndNeverEngagesAUnit) {
  struct Case {
    const char* what;
    CubWaypoint point;
    bool enemyNear;
  } const cases[] = {
      {"fire point behind", Point(0, 30000, 6, 6000), false},
      {"fire point too close to reach", Point(0, -30000, 6, 500), false},
      {"enemy within 10000, no fire point", Point(0, 0, 0, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    auto* mlrs = Make<CubMlrsBody_CL>(26);
    ASSERT_NE(mlrs, nullptr);
    if (c.point.kind == 6) mlrs->PushWaypoint(c.point);
    if (c.enemyNear) Make<Cub4wTruck_CL>(10, At(0, -1000, -5000));
    Watch();
    for (frame_ = 1; frame_ <= 400; ++frame_) mlrs->Update();
    EXPECT_EQ(Count(40013), 0);
    EXPECT_EQ(mlrs->RocketsLeft, 12);
    EXPECT_EQ(mlrs->LaunchCountdown, 10);
  }
}

// ---- 2K22 ----

class Type2k22Test : public VehicleTest {
 protected:
  Cub2k22Body_CL* MakeAt(std::int32_t id, std::uint8_t skill) {
    auto* aaa = Make<Cub2k22Body_CL>(9);
    if (aaa) {
      aaa->ObjectId = id;  // the missile distance reads its last digit
      aaa->SkillLevel = skill;
      aaa->Update();  // points placed
    }
    return aaa;
  }
  CubObjBase_CL* Target(std::int32_t z, bool airborne) {
    auto* t = Make<Cub4wTruck_CL>(34, At(0, -1000, -z));
    if (t) t->AirFlag = airborne ? 1 : 0;
    return t;
  }
  // One call of the fire hook; what left, if anything.
  std::int32_t Call(Cub2k22Body_CL* aaa, CubObjBase_CL* target, std::uint32_t distance,
                    std::int32_t* delay, CubPose* start = nullptr) {
    Watch();
    CubAiSituation sit;
    sit.target = target;
    sit.targetDistance = distance;
    if (!aaa->Fire(&sit, delay)) return 0;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == 40010 || r.typeId == 40001) {
        if (start) *start = r.pose;
        return r.typeId;
      }
    return -1;
  }
};

TEST_F(Type2k22Test, MissilesGunsAndTheirRangesFollowSkillIdAndTarget) {
  std::int32_t delay = 0;
  CubPose start;
  {
    SCOPED_TRACE("skill 10, ground target at 30000, id ending in 0");
    Cub2k22Body_CL* aaa = MakeAt(10, 10);
    ASSERT_NE(aaa, nullptr);
    CubObjBase_CL* target = Target(30000, false);
    // The first call fires the missile from the second barrel (path 12, on the right).
    ASSERT_EQ(Call(aaa, target, 30000, &delay, &start), 40010);
    EXPECT_GT(start.x, aaa->Pose.x);
    EXPECT_EQ(aaa->MissilesLeft, 3);
    // Then the guns, alternating from the first barrel on the left.
    for (int call = 2; call <= 68; ++call) {
      ASSERT_EQ(Call(aaa, target, 30000, &delay, &start), 40001) << call;
      if (call % 2 == 0) {
        EXPECT_LT(start.x, aaa->Pose.x) << call;
      } else {
        EXPECT_GT(start.x, aaa->Pose.x) << call;
      }
    }
    EXPECT_EQ(Call(aaa, target, 30000, &delay), 40010);
  }
  struct Case {
    const char* what;
    std::int32_t id;
    std::uint8_t skill;
    std::uint32_t distance;
    bool airborne;
    std::int32_t leaves;  // 0: nothing
  } const cases[] = {
      {"skill 3, aircraft beyond the missile range", 11, 3, 50000, true, 0},
      {"skill 3, aircraft within it", 11, 3, 40000, true, 40010},
      {"skill 3, ground target: guns only", 11, 3, 60000, false, 40001},
      {"guns out of range", 11, 3, 60001, false, 0},
      {"id ending in 9 starts missiles at 38000", 19, 10, 37999, false, 40001},
      {"id ending in 9, at 38000", 19, 10, 38000, false, 40010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    Cub2k22Body_CL* aaa = MakeAt(c.id, c.skill);
    ASSERT_NE(aaa, nullptr);
    EXPECT_EQ(Call(aaa, Target(30000, c.airborne), c.distance, &delay), c.leaves);
  }
}

TEST_F(Type2k22Test, GunDelayFollowsTheSkillAndTheFastJetGetsEveryOtherFrame) {
  const std::int32_t want[] = {6, 6, 5, 4, 4, 3, 3, 2, 1, 1, 0};
  for (std::uint8_t skill = 0; skill <= 10; ++skill) {
    root().ObjectManager.Reset(&root());
    Cub2k22Body_CL* aaa = MakeAt(11, skill);
    ASSERT_NE(aaa, nullptr);
    std::int32_t delay = -1;
    ASSERT_EQ(Call(aaa, Target(10000, false), 10000, &delay), 40001) << int{skill};
    EXPECT_EQ(delay, want[skill]) << int{skill};
    EXPECT_EQ(Cub2k22Body_CL::GunDelay(skill), want[skill]);
  }
  // The fast jet (10001) sets the delay to 1 whatever the skill and the
  // weapon: every other frame, where skill 10 alone would fire every frame and
  // skill 0 every seventh.
  struct Case {
    const char* what;
    std::uint8_t skill;
    std::uint32_t distance;
    bool airborne;
    std::int32_t leaves;
  } const jets[] = {
      {"skill 10, guns", 10, 10000, true, 40001},
      {"skill 0, guns", 0, 10000, true, 40001},
      {"skill 0, guns, on the ground", 0, 10000, false, 40001},
      {"skill 10, missile", 10, 30000, true, 40010},
  };
  for (const Case& c : jets) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    Cub2k22Body_CL* aaa = MakeAt(10, c.skill);
    ASSERT_NE(aaa, nullptr);
    CubObjBase_CL* jet = factory().CreateObject(10001, At(0, -1000, -10000), CubAngles{}, 0);
    ASSERT_NE(jet, nullptr);
    jet->AirFlag = c.airborne ? 1 : 0;
    jet->StartOfFramePose = jet->Pose;  // holding still: no lead
    std::int32_t delay = -1;
    ASSERT_EQ(Call(aaa, jet, c.distance, &delay), c.leaves);
    EXPECT_EQ(delay, 1);
  }
}

TEST_F(Type2k22Test, TheGunLeadsTheFastJetTheWayItFlies) {
  // The jet 30000 ahead of the guns, crossing at 1000 a frame: the lead point
  // lies 20 frames of its motion on (20000 aside), so the shot turns the
  // whole 800 towards the jet's motion. The shot's direction (its own -z)
  // then has a part along that motion of sin 8 degrees, 0.139.
  for (std::int32_t heading : {0, 9000, 18000, 27000, 4000}) {
    for (int side : {1, -1}) {
      SCOPED_TRACE(std::to_string(heading) + (side > 0 ? " crossing one way" : " the other"));
      root().ObjectManager.Reset(&root());
      Cub2k22Body_CL* aaa = MakeAt(11, 0);
      ASSERT_NE(aaa, nullptr);
      aaa->SetAngles(CubAngles{0, heading, 0});
      aaa->Update();
      aaa->MissilesLeft = 0;
      const double rad = heading / 100.0 * 3.14159265358979 / 180.0;
      const double fx = -std::sin(rad), fz = -std::cos(rad);  // where the guns point
      const double mx = -fz * side, mz = fx * side;           // the jet's way, across
      CubObjBase_CL* jet = factory().CreateObject(
          10001, At(static_cast<std::int32_t>(fx * 30000), -1000, static_cast<std::int32_t>(fz * 30000)),
          CubAngles{}, 0);
      ASSERT_NE(jet, nullptr);
      jet->AirFlag = 1;
      jet->StartOfFramePose = jet->Pose;
      jet->StartOfFramePose.x -= static_cast<std::int32_t>(mx * 1000);
      jet->StartOfFramePose.z -= static_cast<std::int32_t>(mz * 1000);
      std::int32_t delay = 0;
      ASSERT_EQ(Call(aaa, jet, 30000, &delay), 40001);
      CubAngles shot{};
      for (const CubCreationRecord& r : made_)
        if (r.typeId == 40001) shot = r.angles;
      CubPose dir = At(0, 0, -100000);
      CubCommonCalc_CL::RotateVector(&dir, &shot);
      const double along = (dir.x * mx + dir.z * mz) / 100000.0;
      EXPECT_NEAR(along, 0.139, 0.02);
    }
  }
}

TEST_F(Type2k22Test, ItsRadarTurnsAndItsSecondGunFollowsTheFirstEvenWhenFrozen) {
  Cub2k22Body_CL* aaa = MakeAt(11, 5);
  ASSERT_NE(aaa, nullptr);
  CubJointManager_CL* joints = aaa->GetJointManager();
  aaa->OnMessage(100);
  joints->SetJointAngles(11, CubAngles{35000, 2000, 0});
  const std::int32_t radar = joints->GetJointAngles(13).heading;
  aaa->Update();
  EXPECT_EQ(joints->GetJointAngles(13).heading - radar, 1000);
  // A full circle in 36 frames.
  for (int i = 1; i < 36; ++i) aaa->Update();
  EXPECT_EQ((joints->GetJointAngles(13).heading - radar) % 36000, 0);
  EXPECT_EQ(joints->GetJointAngles(12).pitch, 35000);
  EXPECT_EQ(joints->GetJointAngles(12).heading, 2000);
}

// The first seed whose first two draws of the kit's generator (a standard
// Mersenne twister taken modulo max + 1) pass the test given.
int SeedWhere(bool (*fits)(std::uint32_t first, std::uint32_t second)) {
  for (int seed = 1; seed < 1000000; ++seed) {
    std::mt19937 g(static_cast<std::uint32_t>(seed));
    const std::uint32_t first = g();
    const std::uint32_t second = g();
    if (fits(first, second)) return seed;
  }
  return 0;
}

TEST_F(Type2k22Test, ASkilledStandingCrewFiresItsOnePairOfSmokeChargesOnTheDraws) {
  // Frozen, the driver draws nothing, so the draws after SRand are the smoke
  // test's alone: GetRand(100) first, GetRand(200) only when the warning test fails.
  // W: the first draw gives 0 of 100, the second nothing of 200.
  const int W = SeedWhere([](std::uint32_t a, std::uint32_t b) {
    return a % 101 == 0 && a % 201 != 0 && b % 201 != 0;
  });
  // A: only the second draw gives 0 of 200 (and neither gives 0 of the other
  // range, so drawing them the other way round fires nothing).
  const int A = SeedWhere([](std::uint32_t a, std::uint32_t b) {
    return a % 101 != 0 && a % 201 != 0 && b % 201 == 0 && b % 101 != 0;
  });
  // N: neither gives 0.
  const int N = SeedWhere([](std::uint32_t a, std::uint32_t b) {
    return a % 101 != 0 && b % 201 != 0 && a % 201 != 0 && b % 101 != 0;
  });
  ASSERT_TRUE(W && A && N);
  // h = turret heading + hull heading; the screens stand 3000 ahead along h
  // and 1700 to either side, turned 45 degrees outwards. Heading h faces
  // (-sin h, -cos h) and its right is (cos h, -sin h): at h = 9000, ahead is
  // -x and the left screen lies at +z; at h = 0, ahead is -z.
  struct Case {
    const char* what;
    std::uint8_t skill;
    std::int32_t state;
    bool warned, aimed;
    int seed;
    std::int32_t hull, turret;  // headings
    int draws;                  // taken by the test
    bool fires;
    std::int32_t leftX, leftZ, leftHeading;  // the first screen; the second mirrors it
    std::int32_t rightX, rightZ, rightHeading;
  };
  using G = CubGameObject_CL;
  const Case cases[] = {
      {"warned, skill 9", 9, G::kStateStand, true, false, W, 9000, 0, 1, true,
       -3000, 1700, 13500, -3000, -1700, 4500},
      {"warned and aimed at, skill 10, turret turned", 10, G::kStateStand, true, true, W, 6000, 3000,
       1, true, -3000, 1700, 13500, -3000, -1700, 4500},
      {"aimed at, the second draw", 9, G::kStateStand, false, true, A, 0, 0, 2, true,
       -1700, -3000, 4500, 1700, -3000, 31500},
      {"skill 8 never", 8, G::kStateStand, true, true, W, 0, 0, 0, false, 0, 0, 0, 0, 0, 0},
      {"driving never", 10, G::kStateWalk, true, true, W, 0, 0, 0, false, 0, 0, 0, 0, 0, 0},
      {"aimed at, but the 0 came on the warning's draw", 9, G::kStateStand, false, true, W, 0, 0, 2,
       false, 0, 0, 0, 0, 0, 0},
      {"warned, but the 0 came on the aim's draw", 9, G::kStateStand, true, false, A, 0, 0, 2, false,
       0, 0, 0, 0, 0, 0},
      {"both, no 0 drawn", 10, G::kStateStand, true, true, N, 0, 0, 2, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    Cub2k22Body_CL* aaa = MakeAt(11, c.skill);
    ASSERT_NE(aaa, nullptr);
    aaa->OnMessage(100);
    aaa->SetAngles(CubAngles{0, c.hull, 0});
    aaa->GetJointManager()->SetJointAngles(1, CubAngles{0, c.turret, 0});
    aaa->Update();  // the turret takes its place
    aaa->MoveState = c.state;
    const CubPose hull = aaa->Pose;

    auto update = [&](int seed) {
      Watch();
      aaa->MissileWarning = c.warned ? 1 : 0;
      aaa->AimedAt = c.aimed ? 1 : 0;
      SRand(seed);
      aaa->Update();
      // Which draw comes next shows how many the update took.
      std::mt19937 g(static_cast<std::uint32_t>(seed));
      int taken = 0;
      const int next = GetRand(1000000);
      while (taken < 4 && static_cast<int>(g() % 1000001) != next) ++taken;
      return taken;
    };
    EXPECT_EQ(update(c.seed), c.draws);
    const std::vector<int> screens = FramesOf(40021);
    EXPECT_EQ(aaa->SmokeCharges, c.fires ? 0 : 1);
    if (!c.fires) {
      EXPECT_TRUE(screens.empty());
      continue;
    }
    std::vector<CubCreationRecord> made;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == 40021) made.push_back(r);
    ASSERT_EQ(made.size(), 2u);
    auto wrapped = [](std::int32_t a) { return ((a % 36000) + 36000) % 36000; };
    EXPECT_NEAR(made[0].pose.x - hull.x, c.leftX, 2);
    EXPECT_NEAR(made[0].pose.z - hull.z, c.leftZ, 2);
    EXPECT_EQ(made[0].pose.y, hull.y);
    EXPECT_EQ(wrapped(made[0].angles.heading), c.leftHeading);
    EXPECT_NEAR(made[1].pose.x - hull.x, c.rightX, 2);
    EXPECT_NEAR(made[1].pose.z - hull.z, c.rightZ, 2);
    EXPECT_EQ(made[1].pose.y, hull.y);
    EXPECT_EQ(wrapped(made[1].angles.heading), c.rightHeading);
    // One pair for the whole life: the same lucky draws later find no charge,
    // and draw nothing.
    EXPECT_EQ(update(c.seed), 0);
    EXPECT_EQ(Count(40021), 0);
  }
}

TEST_F(Type2k22Test, AReachedStopPointHaltsItWithItsGunsStillFree) {
  // The hull at (0, -1000, 0); the test point 3000 across and 4000 along,
  // 5000 away on the ground whatever its height. Each call starts from a
  // halted vehicle (fire and aim only) on its route (tactic 2, countdown 9).
  struct Case {
    const char* what;
    bool route;
    std::uint8_t kind;
    std::uint32_t radius;
    bool halts;
    std::uint32_t bits;  // after the call
  };
  const Case cases[] = {
      {"a stop point just within its radius", true, 1, 5000, true, 0x30},
      {"a stop point one short", true, 1, 4999, false, 0x33},
      {"a pass point within its radius", true, 0, 5000, false, 0x33},
      {"no waypoint: it stays halted", false, 1, 0, false, 0x30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    Cub2k22Body_CL* aaa = MakeAt(11, 0);
    ASSERT_NE(aaa, nullptr);
    if (c.route) {
      CubWaypoint w = Point(3000, -4000, c.kind, c.radius);
      w.y = -60000;
      aaa->PushWaypoint(w);
    }
    aaa->SetStateFlags(CubGameObject_CL::kAbilityFire);
    aaa->StateCountdown = 9;
    CubAiSituation sit;
    sit.tactic = CubGameObject_CL::kTacticRoute;
    aaa->ReviewTactic(&sit);
    EXPECT_EQ(aaa->AbilityBits, c.bits);
    EXPECT_EQ(sit.tactic, c.halts ? CubGameObject_CL::kTacticHold : CubGameObject_CL::kTacticRoute);
    EXPECT_EQ(aaa->StateCountdown, c.halts ? 0 : 9);
  }
}

TEST_F(Type2k22Test, AtItsLastStopPointItStaysForGoodUntilTheRouteGoesOn) {
  AddGround();
  Cub2k22Body_CL* aaa = MakeAt(11, 0);
  ASSERT_NE(aaa, nullptr);
  // Heading 0 drives along -z; the stop point 10000 ahead holds until frame 300.
  CubWaypoint stop = Point(0, -10000, 1, 2000);
  stop.timeout = 300;
  aaa->PushWaypoint(stop);
  CubPose halted{};
  for (frame_ = 1; frame_ <= 600; ++frame_) {
    Pass();
    if (frame_ == 300) halted = aaa->Pose;
  }
  // It drove up to the point and stopped inside its radius (at 100 a frame
  // the 8000 take 80 frames and more, well before 300) ...
  EXPECT_LT(aaa->Pose.z, -8000);
  EXPECT_LE(std::hypot(aaa->Pose.x, aaa->Pose.z + 10000.0), 2000.0);
  // ... and the point gone, it stands there, fire and aim only.
  EXPECT_EQ(aaa->RouteList, nullptr);
  EXPECT_EQ(aaa->Pose.x, halted.x);
  EXPECT_EQ(aaa->Pose.z, halted.z);
  EXPECT_EQ(aaa->AbilityBits, 0x30u);
  // A later point sets it going again.
  aaa->PushWaypoint(Point(0, -30000, 0, 1000));
  for (int i = 0; i < 50; ++i) Pass();
  EXPECT_EQ(aaa->AbilityBits, 0x33u);
  EXPECT_LT(aaa->Pose.z, halted.z - 1000);
}

// ---- CCV ----

TEST_F(VehicleTest, CcvCallsOneMissilePerFirePointThreeInAll) {
  auto* ccv = Make<CubCcvType82_CL>(6, At(0, -1000, 0));
  ASSERT_NE(ccv, nullptr);
  EXPECT_EQ(root().ObjectManager.CommandVehicleFlag, 1);
  EXPECT_EQ(root().ObjectManager.CommandVehicle, ccv);
  EXPECT_EQ(ccv->FlagWord, 0x10);
  // Four fire points, the first nearest the front.
  const std::int32_t xs[] = {40000, -30000, 0, 25000};
  for (int i = 3; i >= 0; --i) ccv->PushWaypoint(Point(xs[i], -60000, 6, 0));
  std::vector<CubPose> at_launch;
  Watch();
  factory().SetCreationObserver([&](const CubCreationRecord& r) {
    made_.push_back(r);
    frames_.push_back(frame_);
    if (r.typeId == 40011) at_launch.push_back(ccv->Pose);
  });
  for (frame_ = 1; frame_ <= 600; ++frame_) {
    ++root().FrameCounter;
    ccv->Update();
  }
  const std::vector<int> frames = FramesOf(40011);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 150);
  EXPECT_EQ(frames[2] - frames[0], 300);
  int k = 0;
  for (const CubCreationRecord& r : made_) {
    if (r.typeId != 40011) continue;
    const CubPose& c = at_launch[static_cast<std::size_t>(k)];
    const double dx = r.pose.x - c.x, dz = r.pose.z - c.z;
    EXPECT_NEAR(std::hypot(dx, dz), 800000, 2) << k;
    EXPECT_EQ(r.pose.y, c.y - 30000) << k;
    // On the far side of the CCV from its fire point.
    const double wx = xs[k] - c.x, wz = -60000 - c.z;
    EXPECT_LT((dx * wx + dz * wz) / (std::hypot(dx, dz) * std::hypot(wx, wz)), -0.999) << k;
    ++k;
  }
  EXPECT_EQ(ccv->MissilesLeft, 0);
  EXPECT_EQ(ccv->FlagWord, 0);
}

TEST_F(VehicleTest, CcvLeavesItsSideAtOnceAndOnlyTheNamedOneClearsThePresentFlag) {
  auto* first = Make<CubCcvType82_CL>(6);
  auto* second = Make<CubCcvType82_CL>(6, At(5000, -1000, 0));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(root().Director.FriendlyAliveCount, 2);
  // Smoke charges are not its to fire.
  Watch();
  second->OnMessage(0x8000000);
  EXPECT_EQ(Count(40021), 0);
  EXPECT_EQ(second->FlagWord, 0x10);

  // The first one falls: its side loses it as its dying starts.
  const std::int32_t first_id = first->ObjectId;
  first->TakeDamage(5000, nullptr);
  EXPECT_TRUE(first->IsDying());
  EXPECT_EQ(root().Director.FriendlyAliveCount, 1);
  for (int i = 0; i < 7; ++i) Pass();
  EXPECT_EQ(root().ObjectManager.FindById(first_id), nullptr);
  EXPECT_EQ(root().Director.FriendlyAliveCount, 1);
  // It was not the one the manager names: the second still counts as present.
  EXPECT_EQ(root().ObjectManager.CommandVehicleFlag, 1);
  EXPECT_EQ(root().ObjectManager.CommandVehicle, second);
  second->Remove();
  Pass();
  EXPECT_EQ(root().ObjectManager.CommandVehicleFlag, 0);
}

// ---- the scripted launcher ----

TEST_F(VehicleTest, LauncherRipplesTwoSalvoesOnItsIdsScheduleAndEnds) {
  struct Case {
    const char* what;
    bool f2;
    int earlyMessages;
  } const cases[] = {{"alone", false, 0}, {"with an F-2 about", true, 0},
                     {"fifteen messages first", false, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    if (c.f2) {
      auto* f2 = new Marker(9993);
      f2->Init(&root(), At(0, 0, 0), CubAngles{});
      root().ObjectManager.Register(f2, CubRegisterKind::Append);
    }
    factory().NextObjectId = 7;
    auto* launcher = Make<CubDummyMlrs_CL>(33105);
    ASSERT_NE(launcher, nullptr);
    ASSERT_EQ(launcher->ObjectId, 7);
    Watch();
    for (int i = 0; i < c.earlyMessages; ++i) launcher->OnMessage(1);
    std::vector<int> ages;
    std::uint32_t end_age = 0;
    for (int i = 0; i < 1100 && !launcher->IsRemoved(); ++i) {
      const std::uint32_t age = launcher->Age;
      const int before = Count(40013);
      launcher->Update();
      if (Count(40013) > before) ages.push_back(static_cast<int>(age));
      if (launcher->IsRemoved()) end_age = age;
    }
    std::vector<int> want;
    if (c.earlyMessages == 0)
      for (int a = 227; a <= 297; a += 5) want.push_back(a);
    for (int a = 467; a <= 537; a += 5) want.push_back(a);
    EXPECT_EQ(ages, want);
    EXPECT_EQ(Count(40013), 30);
    EXPECT_EQ(end_age, 1037u);
    EXPECT_EQ(Count(38001), c.f2 ? 28 : 0);
    EXPECT_EQ(Count(38000), c.f2 ? 10 : 0);
  }
}

TEST_F(VehicleTest, LauncherFansEachSalvoInPitchAndHeading) {
  factory().NextObjectId = 7;
  auto* launcher = Make<CubDummyMlrs_CL>(33105, At(0, 0, 0), CubAngles{0, 9000, 0});
  ASSERT_NE(launcher, nullptr);
  Watch();
  for (int k = 0; k < 15; ++k) launcher->OnMessage(0);
  std::set<std::int32_t> pitches, headings;
  for (const CubCreationRecord& r : made_) {
    EXPECT_GE(r.angles.pitch, 34000);
    EXPECT_LE(r.angles.pitch, 34600);
    EXPECT_GE(r.angles.heading, 9000 - 1500);
    EXPECT_LE(r.angles.heading, 9000 + 500);
    pitches.insert(r.angles.pitch);
    headings.insert(r.angles.heading);
  }
  // The fan starts at 120 degrees: sin = 0.866.
  EXPECT_EQ(made_.front().angles.pitch, 34400 - static_cast<std::int32_t>(100 - 300 * std::sin(120 * 3.14159265358979323846 / 180)));
  EXPECT_GT(pitches.size(), 5u);
  EXPECT_GT(headings.size(), 5u);
  // Rocket k at phi = (k + 4) x 30 degrees, s = sin phi: pitch 34400 - trunc(100 -
  // 300 s), heading 9000 - trunc(500 - 1000 s). s = 0.866: 34559, 9366; 0.5: 34450,
  // 9000; 0: 34300, 8500; -0.5: 34150, 8000; -0.866: 34041, 7634; 1: 34600, 9500;
  // -1: 34000, 7500. Where s is 0 or 0.5 exactly, sin in double may land a hair
  // below and the truncation one lower.
  const std::int32_t fan[15][2] = {
      {34559, 9366}, {34450, 9000}, {34300, 8500}, {34150, 8000}, {34041, 7634},
      {34000, 7500}, {34041, 7634}, {34150, 8000}, {34300, 8500}, {34450, 9000},
      {34559, 9366}, {34600, 9500}, {34559, 9366}, {34450, 9000}, {34300, 8500},
  };
  ASSERT_EQ(made_.size(), 15u);
  for (std::size_t k = 0; k < 15; ++k) {
    EXPECT_EQ(made_[k].typeId, 40013);
    EXPECT_NEAR(made_[k].angles.pitch, fan[k][0], 1) << k;
    EXPECT_NEAR(made_[k].angles.heading, fan[k][1], 1) << k;
    EXPECT_EQ(made_[k].angles.roll, 0) << k;
  }
}

// ---- trains ----

TEST_F(VehicleTest, TrainRunsCoupledAndLosesTheCarsBehindADestroyedOne) {
  root().Director.SceneFrameCount = 200;  // past the scene's first shrugged-off frames
  AddGround();
  auto* loco = Make<CubSiberiaTrain01_CL>(12037, At(0, -1, 0));
  ASSERT_NE(loco, nullptr);
  EXPECT_EQ(loco->GetCollisionClass(), kCollisionStructure);
  std::vector<CubSiberiaTrainBase_CL*> cars;
  for (int i = 0; i < 20; ++i) {
    CubSiberiaTrainBase_CL* car = loco->CarAt(i);
    ASSERT_NE(car, nullptr) << i;
    EXPECT_EQ(car->GetTypeId(), CubSiberiaTrain01_CL::kCarTable[i]) << i;
    EXPECT_EQ(car->Pose.x, 1800 * (i + 1)) << i;
    EXPECT_EQ(car->LinkId, loco->ObjectId) << i;
    cars.push_back(car);
  }
  Watch();
  for (int i = 0; i < 5; ++i) Pass();
  EXPECT_EQ(loco->Pose.x, -1000);
  EXPECT_EQ(cars[19]->Pose.x, 36000 - 1000);

  cars[7]->TakeDamage(1000, nullptr);
  EXPECT_TRUE(cars[7]->IsRemoved());
  EXPECT_EQ(Count(31015), 1);  // a covered car's flash
  for (int i = 0; i < 41; ++i) Pass();
  for (int i = 8; i < 20; ++i) {
    EXPECT_EQ(cars[static_cast<std::size_t>(i)]->Speed, 0) << i;
    EXPECT_EQ(cars[static_cast<std::size_t>(i)]->LinkId, 0) << i;
  }
  const std::int32_t stopped = cars[8]->Pose.x;
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(cars[static_cast<std::size_t>(i)]->IsCoupled()) << i;
  Pass();
  EXPECT_EQ(cars[8]->Pose.x, stopped);
  EXPECT_EQ(cars[0]->Pose.x, loco->Pose.x + 1800);

  // A flat car shows no flash; destroying one off the train touches no list.
  Watch();
  cars[10]->TakeDamage(1000, nullptr);
  EXPECT_EQ(Count(31015), 0);
  EXPECT_EQ(loco->CarIds[0], cars[0]->ObjectId);

  loco->TakeDamage(1000, nullptr);
  Pass();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(cars[static_cast<std::size_t>(i)]->IsCoupled()) << i;
  for (int i = 0; i < 40; ++i) Pass();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(cars[static_cast<std::size_t>(i)]->Speed, 0) << i;
}

TEST_F(VehicleTest, OnlyARunningLocomotiveOnAMapRaisesTheEscapeFlag) {
  struct Case {
    const char* what;
    bool ground, destroyed;
    int raisedAt;  // -1: never
  } const cases[] = {{"running", true, false, 5}, {"destroyed first", true, true, -1},
                     {"no ground", false, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.Reset(&root());
    root().Director.EventFlagB = 0;
    root().Director.SceneFrameCount = 200;
    if (c.ground) AddGround();
    auto* loco = Make<CubSiberiaTrain01_CL>(12037, At(-122000, -1, 0));
    ASSERT_NE(loco, nullptr);
    if (c.destroyed) loco->TakeDamage(750, nullptr);
    int raised = -1;
    for (int pass = 1; pass <= 20 && raised < 0; ++pass) {
      Pass();
      if (root().Director.EventFlagB == 1) raised = pass;
    }
    EXPECT_EQ(raised, c.raisedAt);
  }
}

// ---- radar truck ----

TEST_F(VehicleTest, RadarTruckSpotsForItsSideAllRoundAndNeverMoves) {
  for (bool with_radar : {true, false}) {
    SCOPED_TRACE(with_radar ? "with the radar truck" : "without it");
    root().ObjectManager.Reset(&root());
    AddGround();
    CubRadarTruck_CL* radar = with_radar ? Make<CubRadarTruck_CL>(37, At(0, -1, 0)) : nullptr;
    auto* seeker = Make<Cub4wTruck_CL>(10, At(3000, -1, 0));
    auto* friendly = Make<Cub4wTruck_CL>(34, At(0, -1, 85000));  // behind the radar truck
    ASSERT_TRUE(seeker && friendly);
    const std::int32_t antenna = radar ? radar->GetJointManager()->GetJointAngles(1).heading : 0;
    for (int i = 0; i < 240; ++i) Pass();
    if (with_radar) {
      EXPECT_EQ(seeker->TargetId, friendly->ObjectId);
      EXPECT_GT(seeker->Pose.z, 1000);
      EXPECT_EQ(radar->Pose.x, 0);
      EXPECT_EQ(radar->Pose.z, 0);
      const std::int32_t turned = radar->GetJointManager()->GetJointAngles(1).heading - antenna;
      EXPECT_EQ((turned % 36000 + 36000) % 36000, 240 * 1000 % 36000);
    } else {
      EXPECT_EQ(seeker->TargetId, 0);
      EXPECT_EQ(seeker->Pose.z, 0);
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
