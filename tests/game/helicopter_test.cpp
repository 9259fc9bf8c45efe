// The helicopters and the drone one rule at a time: the model tables, the
// engine start and its sound bands, the cannon, flares and bank, the
// attack helicopters' tactics, height band and slow cruise, the
// transport's stocks and landing-zone check, the drone's posture, and the
// rule that an object is destroyed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scenario_command.h"
#include "Object/Concreate/ch47j/cub_ch47j_body.h"
#include "Object/Concreate/helicopters/cub_ah64d_body.h"
#include "Object/Concreate/helicopters/cub_attack_helicopter.h"
#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/helicopters/cub_helicopter_routines.h"
#include "Object/Concreate/helicopters/cub_ka50_body.h"
#include "Object/Concreate/helicopters/cub_rotor_part.h"
#include "Object/Concreate/uav/cub_uav_body.h"
#include "Object/Concreate/uav/cub_uav_cam.h"
#include "Object/cub_destroy_once.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/game/part_model_check.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class HelicopterTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r); });
  }
  template <class T>
  T* Make(std::int32_t type, CubPose pose = At(0, -30000, 0), CubAngles angles = {}) {
    auto* o = dynamic_cast<T*>(factory().CreateObject(type, pose, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    made.clear();
    return o;
  }
  int Count(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : made) n += r.typeId == type;
    return n;
  }
  // Flying at full rotor speed, its route starting with a waypoint of `kind`.
  template <class T>
  T* Flying(std::int32_t type, std::uint8_t kind) {
    auto* heli = Make<T>(type);
    heli->AppendWaypoint(Waypoint(0, kind));
    heli->RotorSpeed = heli->Rules.fullRotor;
    return heli;
  }
  static CubWaypoint Waypoint(std::uint8_t sequence, std::uint8_t kind, std::uint32_t timeout = 0) {
    CubWaypoint w;
    w.sequence = sequence;
    w.kind = kind;
    w.timeout = timeout;
    w.radius = 5000;
    return w;
  }
  static CubObjBase_CL* Part(CubObjBase_CL* machine, std::uint32_t path) {
    CubJointNode* node = machine->GetJointManager()->FindJoint(path);
    return node ? node->part : nullptr;
  }
  std::vector<std::int32_t> RadioIds() {
    std::vector<std::int32_t> ids;
    for (CubRadioNode* n = root().SoundManager.RadioHead; n; n = n->next) ids.push_back(n->id);
    return ids;
  }
  std::vector<CubCreationRecord> made;
};

// ---- the model tables ----

struct ModelFacts {
  const char* name;
  const CubPartModel* model;
  std::size_t points, faces;
  std::array<std::int32_t, 3> min, max;
  std::map<int, std::array<std::int32_t, 3>> named;
  int textureCount;  // rectangles of the group's sheet, and index 0 the whole sheet
};

TEST(HelicopterModels, TablesHoldTheirCountsNamedPointsAndTextures) {
  using namespace CubHelicopterModels;
  const ModelFacts facts[] = {
      {"AH-64D", &kAh64dBody, 277, 256, {-180, -148, -312}, {180, 36, 652},
       {{0, {-20, -8, -300}}, {1, {20, -8, -300}}, {113, {-80, -76, 116}},
        {114, {80, -76, 116}}, {273, {0, 36, -208}}, {274, {0, -132, 0}},
        {275, {0, -148, 0}}, {276, {-16, -108, 616}}},
       143},
      {"radar", &kAh64dRadar, 24, 26, {-36, -44, -36}, {36, 0, 36}, {}, 143},
      {"gun", &kKa50Gun, 14, 11, {-4, -4, -72}, {12, 4, 0}, {{5, {0, 4, -72}}}, 121},
      {"Ka-50", &kKa50Body, 137, 149, {-256, -216, -528}, {256, 48, 616},
       {{28, {0, 40, -424}}, {39, {0, 48, -128}}, {70, {-112, -120, 128}},
        {71, {112, -120, 128}}, {135, {0, -160, 0}}, {136, {0, -216, 0}}},
       121},
      {"CH-47J", &kCh47jBody, 122, 103, {-45, -96, -189}, {45, 24, 164},
       {{120, {0, -80, -128}}, {121, {0, -96, 116}}, {109, {32, -56, 136}},
        {117, {-32, -56, 136}}},
       99},
      {"UAV", &kUavBody, 45, 39, {-196, -96, -296}, {196, 100, 188},
       {{0, {0, 0, -296}}, {40, {196, 0, 144}}, {41, {-196, 0, 144}}, {32, {52, -96, 144}},
        {33, {52, -96, 188}}, {34, {-52, -96, 144}}, {35, {-52, -96, 188}}, {44, {0, 100, 0}}},
       36},
  };
  for (const ModelFacts& f : facts) {
    SCOPED_TRACE(f.name);
    const CubPartModel& m = *f.model;
    ASSERT_EQ(m.points.size(), f.points);
    ASSERT_EQ(m.faces.size(), f.faces);
    std::array<std::int32_t, 3> lo{INT_MAX, INT_MAX, INT_MAX}, hi{INT_MIN, INT_MIN, INT_MIN};
    for (const CubPartPoint& p : m.points) {
      const std::int32_t v[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    }
    EXPECT_EQ(lo, f.min);
    EXPECT_EQ(hi, f.max);
    for (const auto& [index, xyz] : f.named) {
      const CubPartPoint& p = m.points[index];
      EXPECT_EQ((std::array<std::int32_t, 3>{p.x, p.y, p.z}), xyz) << "point " << index;
    }
    for (const CubPartFace& face : m.faces) {
      EXPECT_GT(face.texture, 0);
      EXPECT_LE(face.texture, f.textureCount);
      for (std::int32_t c : face.corners) EXPECT_LT(static_cast<std::size_t>(c), f.points);
    }
  }
}

TEST(HelicopterModels, TheAh64dBodyKeepsTheFacesOthersRelyOn) {
  const CubPartModel& m = CubHelicopterModels::kAh64dBody;
  const CubPartFace& f0 = m.faces[0];
  EXPECT_EQ((std::array<std::int32_t, 4>{f0.corners[0], f0.corners[1], f0.corners[2], f0.corners[3]}),
            (std::array<std::int32_t, 4>{15, 14, 1, 0}));
  EXPECT_EQ(f0.texture, 109);
  EXPECT_EQ(0x10000000 + f0.palette, 0x10000011);
  const CubPartFace& f3 = m.faces[3];
  EXPECT_EQ((std::array<std::int32_t, 4>{f3.corners[0], f3.corners[1], f3.corners[2], f3.corners[3]}),
            (std::array<std::int32_t, 4>{0, 1, 3, 2}));
  EXPECT_EQ(f3.texture, 112);
  int triangles = 0;
  std::set<int> textures;
  for (const CubPartFace& f : m.faces) {
    triangles += f.corners[2] == f.corners[3];
    textures.insert(f.texture);
  }
  EXPECT_EQ(triangles, 39);
  // The parts' pictures stay out of the body.
  for (int t : {45, 69, 70, 71, 72, 73, 84, 102, 124, 125, 126, 127, 128, 129})
    EXPECT_FALSE(textures.contains(t)) << t;
  EXPECT_EQ(textures.size(), 117u);
}

// The body against the one model check every machine's tables pass: counts,
// triangles, the exact texture and wire-colour sets, extents, the named
// points (the exhausts and the four pivots lie in no face). Its panels carry
// their backs, so the winding is not checked.
CubPartExpectation Ah64dBodyRow() {
  CubPartExpectation want{"AH-64D body", 277, 256, 39, {{-180, 180}, {-148, 36}, {-312, 652}},
                          Spans({{1, 44}, {46, 68}, {74, 83}, {85, 101}, {103, 123}, {130, 131}}),
                          Spans({{9, 10}, {16, 22}, {146, 154}}),
                          Spans({{113, 114}, {270, 276}}),
                          {{0, {-20, -8, -300}}, {1, {20, -8, -300}}, {113, {-80, -76, 116}},
                           {114, {80, -76, 116}}, {273, {0, 36, -208}}, {274, {0, -132, 0}},
                           {275, {0, -148, 0}}, {276, {-16, -108, 616}}}};
  want.oneWinding = false;
  return want;
}

TEST(HelicopterModels, TheAh64dBodyPassesTheModelCheck) {
  const CubPartModel& m = CubHelicopterModels::kAh64dBody;
  const CubPartExpectation want = Ah64dBodyRow();
  EXPECT_EQ(want.textures.size(), 117u);
  EXPECT_EQ(CheckPartModel(m, want), std::vector<std::string>{});

  // The check turns red on each way the table could drift.
  struct Fault {
    const char* what;
    void (*spoil)(std::vector<CubPartPoint>&, std::vector<CubPartFace>&);
    const char* expected;
  };
  const Fault faults[] = {
      {"a part's picture on the body", [](auto&, auto& f) { f[10].texture = 45; }, "texture indices differ"},
      {"a wire colour outside the set", [](auto&, auto& f) { f[10].palette = 11; }, "palette entries differ"},
      {"no face in colour 10",
       [](auto&, auto& f) {
         for (CubPartFace& face : f)
           if (face.palette == 10) face.palette = 9;
       },
       "palette entries differ"},
      {"a triangle made a quad",
       [](auto&, auto& f) {
         for (CubPartFace& face : f)
           if (face.corners[2] == face.corners[3] && face.corners[0] != 276) {
             face.corners[3] = 276;
             break;
           }
       },
       "triangles 38"},
      {"an exhaust moved", [](auto& p, auto&) { p[113].y = -75; }, "point 113 moved"},
      {"the tail cut short", [](auto& p, auto&) { p[79].z = 640; }, "extent z"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    std::vector<CubPartPoint> points(m.points.begin(), m.points.end());
    std::vector<CubPartFace> faces(m.faces.begin(), m.faces.end());
    fault.spoil(points, faces);
    std::string all;
    for (const std::string& line : CheckPartModel({points, faces}, want)) all += line + "\n";
    EXPECT_NE(all.find(fault.expected), std::string::npos) << all;
  }
}

// ---- rotors ----

TEST_F(HelicopterTest, RotorsTakeTheirLayoutFromTheBodysRotorSpeed) {
  struct Case {
    std::int32_t machine;
    std::uint32_t path;
    std::uint32_t speed;
    std::array<std::int32_t, 2> tip;  // point 1 (x or y, z)
    bool tail;
  } cases[] = {
      {21, 2, 10000, {-208, 360}, false}, {21, 2, 10001, {-141, 390}, false},
      {21, 4, 10000, {68, 28}, true},     {21, 4, 10001, {68, 18}, true},
      {8, 2, 8635, {-456, 0}, false},     {8, 2, 8636, {-449, -79}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.machine << " path " << c.path << " at " << c.speed);
    auto* body = Make<CubAttackHelicopter_CL>(c.machine);
    body->RotorSpeed = c.speed;
    CubObjBase_CL* rotor = Part(body, c.path);
    ASSERT_NE(rotor, nullptr);
    rotor->BuildModel(0);
    // The tail rotor's tip point 5 shows the layout; the main rotors' point 1.
    const CubModelPoint& p = rotor->ModelPoints[c.tail ? 5 : 1];
    EXPECT_EQ((std::array<std::int32_t, 2>{c.tail ? p.y : p.x, p.z}), c.tip);
  }
}

TEST_F(HelicopterTest, ThePlayerBodyTurnsTheRotorsHungOnIt) {
  // The player's AH-64D body answers the rotor speed its parts read.
  CubObjBase_CL* display = factory().CreateObject(50245, At(0, 0, 0), {}, 0);
  auto* rotor = dynamic_cast<CubRotorPart_CL*>(Part(display, 2));
  ASSERT_NE(rotor, nullptr);
  EXPECT_EQ(rotor->GetTypeId(), 50242);
  EXPECT_TRUE(rotor->Spinning());
  rotor->BuildModel(0);
  EXPECT_EQ(rotor->ModelPoints[1].x, -141);
  EXPECT_EQ(Part(display, 1)->GetTypeId(), 50241);  // the gun made as 50400
  display->Remove();
  delete display;  // the factory leaves a display model unregistered
}

// Under night vision a turning rotor blade gets the green pass and then its
// still picture, drawing nothing from the table; without it one blur picture
// per blade and frame, and a second draw for its translucency.
TEST_F(HelicopterTest, RotorBladesUnderFlirShowTheStillPictureElseOneBlurDrawEach) {
  struct Case {
    const char* what;
    std::uint32_t path;
    std::uint32_t speed;
    std::uint8_t flir;
  };
  const Case cases[] = {
      {"main, spinning, FLIR", 2, 20000, 1}, {"tail, spinning, FLIR", 4, 20000, 1},
      {"main, spinning", 2, 20000, 0},       {"tail, spinning", 4, 20000, 0},
      {"main, still band", 2, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* body = Make<CubAh64dBody_CL>(21);
    body->RotorSpeed = c.speed;
    auto* rotor = dynamic_cast<CubRotorPart_CL*>(Part(body, c.path));
    ASSERT_NE(rotor, nullptr);
    root().ObjectManager.SetFlir(c.flir);
    CubCommonCalc_CL calc = root().CommonCalc;
    CubModelQuad& quad = rotor->Quads[0];
    kit::test::ClearCallLog();
    rotor->DrawQuad(&quad);
    bool green = false;
    std::vector<std::string> blends;
    for (const auto& e : kit::test::CallLog()) {
      if (e.name == "SetDrawBright" && e.args == "0 255 0") green = true;
      if (e.name == "SetDrawBlendMode") blends.push_back(e.args);
    }
    EXPECT_EQ(green, c.flir == 1);
    const bool blur = c.flir == 0 && c.speed > 10000;
    if (c.flir) {
      EXPECT_EQ(quad.textureIndex, rotor->Look.stillTexture);
      ASSERT_GE(blends.size(), 2u);
      EXPECT_EQ(blends[0], "10 255");
      EXPECT_EQ(blends[1], "2 150");
    } else if (blur) {
      EXPECT_EQ(quad.textureIndex, rotor->Look.blurTexture + calc.Random(2));
      const bool translucent = calc.Random(100) > 50;
      EXPECT_EQ(std::find(blends.begin(), blends.end(), "1 " + std::to_string(rotor->Look.alpha)) !=
                    blends.end(),
                translucent);
    } else {
      EXPECT_EQ(quad.textureIndex, rotor->Look.stillTexture);
    }
    // The table moves only for the blur, by the two draws the copy took.
    EXPECT_EQ(root().CommonCalc.RandomIndex, calc.RandomIndex);
  }
}

// The Ka-50's search light shows only in the ninth mission, until a target
// first comes within 40000; elsewhere it goes out at the first review.
TEST_F(HelicopterTest, TheSearchLightShowsOnlyInMissionNineUntilATargetComesNear) {
  struct Case {
    std::int32_t mission;
    std::uint32_t distance;  // 0: no target
    bool shown;
  };
  for (const Case& c : {Case{8, 0, false}, Case{9, 0, true}, Case{9, 40001, true}, Case{9, 40000, false}}) {
    SCOPED_TRACE(testing::Message() << c.mission << " " << c.distance);
    root().Director.MissionNumber = c.mission;
    auto* ka50 = Make<CubKa50Body_CL>(8);
    CubObjBase_CL* light = Part(ka50, 4);
    ASSERT_NE(light, nullptr);
    ASSERT_TRUE(light->IsVisible());
    auto* other = Make<CubKa50Body_CL>(8);
    CubAiSituation sit;
    if (c.distance) {
      sit.target = other;
      sit.targetDistance = c.distance;
    }
    ka50->ReviewTactic(&sit);
    EXPECT_EQ(light->IsVisible(), c.shown);
    // Once out it stays out, whatever comes later.
    if (!c.shown) {
      CubAiSituation none;
      ka50->ReviewTactic(&none);
      EXPECT_FALSE(light->IsVisible());
    }
  }
}

// ---- engine start and sound ----

TEST_F(HelicopterTest, AHeldFirstWaypointStartsTheEngine35FramesEarly) {
  auto* ka50 = Make<CubKa50Body_CL>(8);
  ka50->AppendWaypoint(Waypoint(1, 1, 1000));
  ka50->RouteList->sequence = 1;
  root().FrameCounter = 964;
  ka50->StartEngine();
  EXPECT_EQ(ka50->EngineStarted, 0);
  root().FrameCounter = 965;
  ka50->StartEngine();
  EXPECT_EQ(ka50->EngineStarted, 1);
  EXPECT_EQ(ka50->AirFlag, 1);
  for (int i = 0; i < 345; ++i) ka50->TurnRotors();
  EXPECT_EQ(ka50->RotorSpeed, 17250u);
  ka50->TurnRotors();
  EXPECT_EQ(ka50->RotorSpeed, CubKa50Body_CL::kFullRotor);
  ka50->TurnRotors();
  EXPECT_EQ(ka50->RotorSpeed, CubKa50Body_CL::kFullRotor);
}

TEST_F(HelicopterTest, StartRulesByFirstWaypointAndLogicVersion) {
  struct Case {
    std::uint8_t sequence, kind;
    std::int32_t version;
    bool started;
    std::uint32_t rotor;
  } cases[] = {
      {1, 2, 105, true, 20000},  // created flying
      {2, 0, 105, true, 0},      // spins up from the ground
      {2, 0, 104, false, 0},     // older replays keep it parked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.sequence) << "/" << int(c.kind) << " v" << c.version);
    root().LogicVersion = c.version;
    auto* ah64 = Make<CubAh64dBody_CL>(21);
    ah64->AppendWaypoint(Waypoint(c.sequence, c.kind));
    ah64->RouteList->sequence = c.sequence;
    ah64->StartEngine();
    EXPECT_EQ(ah64->EngineStarted == 1, c.started);
    EXPECT_EQ(ah64->RotorSpeed, c.rotor);
    EXPECT_EQ(ah64->AllRoundRange, c.started ? 10000u : 0u);
  }
  auto* parked = Make<CubKa50Body_CL>(8);
  parked->StartEngine();
  EXPECT_EQ(parked->EngineStarted, 0);  // no route: never
}

TEST_F(HelicopterTest, EngineLoopsByRotorBand) {
  struct Case {
    std::int32_t machine;
    std::uint32_t rotor;
    CubEngineBand band;
  } cases[] = {
      {8, 5756, {58, 255, 33329}}, {8, 5757, {59, 40, 16}},   {8, 8636, {57, 400, 20}},
      {8, 17270, {57, 400, 180000}}, {21, 6666, {58, 255, 33330}}, {21, 6667, {59, 40, 14}},
      {21, 10000, {59, 40, 48009}}, {21, 10001, {60, 400, 18}}, {21, 10050, {60, 400, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.machine << " at " << c.rotor);
    auto* body = Make<CubAttackHelicopter_CL>(c.machine);
    const CubEngineBand b = body->EngineBandFor(c.rotor);
    EXPECT_EQ(b.sound, c.band.sound);
    EXPECT_EQ(b.volume, c.band.volume);
    EXPECT_EQ(b.audible, c.band.audible);
  }
}

// ---- cannon, flares, bank ----

TEST(HelicopterRoutines, FireDelayBySkill) {
  const std::int32_t expected[] = {6, 6, 5, 4, 4, 3, 3, 2, 1, 1, 0};
  for (std::uint8_t skill = 0; skill <= 10; ++skill)
    EXPECT_EQ(CubHelicopter::FireDelay(skill), expected[skill]) << int(skill);
}

TEST_F(HelicopterTest, CannonReachAndWhatFailingLeavesInTheDelay) {
  struct Case {
    std::int32_t machine;
    std::uint32_t distance;
    bool fires;
    std::int32_t delay;  // after the call, from 99
  } cases[] = {
      {21, 45000, true, 6}, {21, 45001, false, 15}, {8, 40000, true, 6}, {8, 40001, false, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.machine << " at " << c.distance);
    auto* body = Make<CubAttackHelicopter_CL>(c.machine);
    body->SkillLevel = 0;
    body->RotorSpeed = body->Rules.fullRotor;
    CubAiSituation sit;  // a scripted firing point: no target, no sight test
    sit.targetDistance = c.distance;
    std::int32_t delay = 99;
    EXPECT_EQ(body->Fire(&sit, &delay), c.fires);
    EXPECT_EQ(delay, c.delay);
    EXPECT_EQ(Count(40001), c.fires ? 1 : 0);
    EXPECT_EQ(Count(31009), c.fires ? 1 : 0);
    made.clear();
  }
  auto* spinning = Make<CubAh64dBody_CL>(21);
  spinning->RotorSpeed = 19950;
  CubAiSituation sit;
  std::int32_t delay = 99;
  EXPECT_FALSE(spinning->Fire(&sit, &delay));
  EXPECT_EQ(delay, 99);
}

TEST_F(HelicopterTest, TheLastFlarePairIsDroppedOnce) {
  auto* ah64 = Make<CubAh64dBody_CL>(21);
  ah64->FlaresLeft = 1;
  ah64->FlareCountdown = 41;
  for (int i = 0; i < 15; ++i) ah64->FlareStep();
  EXPECT_EQ(Count(33002), 2);
  EXPECT_EQ(ah64->FlaresLeft, 0);
  EXPECT_EQ(ah64->FlareCountdown, 26);
}

TEST_F(HelicopterTest, FlaresNeedTheMachinesSkill) {
  for (auto [machine, skill, drops] : std::vector<std::tuple<std::int32_t, int, bool>>{
           {21, 6, false}, {21, 7, true}, {8, 9, false}, {8, 10, true}}) {
    auto* body = Make<CubAttackHelicopter_CL>(machine);
    body->SkillLevel = static_cast<std::uint8_t>(skill);
    // Warned every frame: one chance in 11 a frame to start a sequence.
    for (int i = 0; i < 400; ++i) {
      body->MissileWarning = 1;
      body->FlareStep();
    }
    EXPECT_EQ(Count(33002) > 0, drops) << machine << " skill " << skill;
    made.clear();
  }
}

TEST(HelicopterRoutines, BankTargets) {
  using CubHelicopter::BankTarget;
  // The jump of the Ka-50 and of the AH-64D's older logic; the AH-64D's clamp.
  EXPECT_EQ(BankTarget(4001, true), 5000);
  EXPECT_EQ(BankTarget(4000, true), 4000);
  EXPECT_EQ(BankTarget(-4001, true), -5000);
  EXPECT_EQ(BankTarget(500, true), 0);
  EXPECT_EQ(BankTarget(4001, false), 4001);
  EXPECT_EQ(BankTarget(9000, false), 5000);
  EXPECT_EQ(BankTarget(500, false), 0);
  EXPECT_EQ(BankTarget(501, false), 501);
}

TEST_F(HelicopterTest, AhBankAimsByLogicVersionAndNeedsSpeed) {
  struct Case {
    std::int32_t version;
    std::int32_t forward, turn;
    std::int32_t roll;
  } cases[] = {
      // t = turn x (forward / -30): 4001 at forward -30 and a turn of -4001.
      {105, 600, -201, 400},  // t 4020: step 400 up
      {104, 600, -201, 400},  // the older step is 400 too
      {105, 29, -9000, 0},    // q 0: no bank however hard the turn
      {105, 600, -25, 0},     // t 500: dead band
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v" << c.version << " f" << c.forward << " t" << c.turn);
    root().LogicVersion = c.version;
    auto* ah64 = Make<CubAh64dBody_CL>(21);
    ah64->ForwardSpeed = c.forward;
    ah64->PreviousAngles.heading = 10000;
    ah64->Angles.heading = 10000 + c.turn;
    ah64->BankStep();
    EXPECT_EQ(ah64->Angles.roll, c.roll);
  }
}

// ---- the transport ----

TEST_F(HelicopterTest, TransportStocksBySkill) {
  auto* ch47 = Make<CubCh47jBody_CL>(4);
  ch47->SkillLevel = 10;
  ch47->SetStocks();
  const CubSupply::Stocks& s = ch47->Stocks;
  EXPECT_EQ((std::array<std::int32_t, 7>{s.hitPoints, s.gunRounds, s.rockets, s.missiles, s.flares,
                                         s.special, s.boost}),
            (std::array<std::int32_t, 7>{1500, 160, 40, 6, 28, 1, 100000}));
  ch47->SkillLevel = 1;
  ch47->SetStocks();
  EXPECT_EQ(s.hitPoints, INT_MAX);
  EXPECT_EQ(s.gunRounds, INT_MAX);
  EXPECT_EQ(s.boost, INT_MAX);
  EXPECT_EQ(s.rockets, 85);
  ch47->SkillLevel = 14;  // counts as 10
  ch47->SetStocks();
  EXPECT_EQ(s.hitPoints, 1500);
}

TEST_F(HelicopterTest, AnEnemyNearTheLandingZoneSendsTheTransportRound) {
  // The detour point lies 30000 beyond the zone the way the helicopter faces
  // (its own -z): heading 9000 faces -x, 18000 +z, 27000 +x; at 3000 the nose
  // points 30 degrees off -z towards -x: (-30000 sin 30, -30000 cos 30).
  struct Case {
    std::int32_t distance;
    bool hot;
    std::int32_t heading;
    std::int32_t x, z;  // the detour point
  };
  // The far one first: a removed enemy stays in the unit list until the next pass.
  const Case cases[] = {{30000, false, 0, 0, 0},
                        {29999, true, 0, 0, -30000},
                        {29999, true, 9000, -30000, 0},
                        {29999, true, 18000, 0, 30000},
                        {29999, true, 27000, 30000, 0},
                        {29999, true, 3000, -15000, -25981}};
  for (const auto& [distance, hot, heading, x, z] : cases) {
    SCOPED_TRACE(heading);
    root().Director.MedalStats[CubMedalStat::SupplyHeliKeptWaiting] = 0;
    const std::size_t calls_before = RadioIds().size();
    auto* ch47 = Make<CubCh47jBody_CL>(4, At(0, -8000, 0), CubAngles{0, heading, 0});
    ch47->AppendWaypoint(Waypoint(1, 1, 100000));
    ch47->RouteList->x = 0;
    ch47->RouteList->z = 0;
    ch47->MoveState = CubGameObject_CL::kStateWalk;
    CubObjBase_CL* enemy = factory().CreateObject(8, At(distance, 0, 0), {}, 0);
    made.clear();
    CubAiSituation sit;
    sit.tactic = CubGameObject_CL::kTacticHold;
    EXPECT_EQ(ch47->CheckLandingZone(&sit), hot);
    EXPECT_EQ(root().Director.MedalStats[CubMedalStat::SupplyHeliKeptWaiting], hot ? 1 : 0);
    if (hot) {
      EXPECT_EQ(sit.tactic, CubGameObject_CL::kTacticRoute);
      EXPECT_EQ(ch47->LzCooldown, 150);
      ASSERT_NE(ch47->RouteList, nullptr);
      EXPECT_EQ(ch47->RouteList->kind, 0);
      EXPECT_NEAR(ch47->RouteList->x, x, 2);
      EXPECT_NEAR(ch47->RouteList->z, z, 2);
      EXPECT_EQ(ch47->RouteList->radius, 10000u);
      ASSERT_NE(ch47->RouteList->next, nullptr);
      EXPECT_EQ(ch47->RouteList->next->kind, 1);
      const std::vector<std::int32_t> calls = RadioIds();
      EXPECT_EQ(std::vector<std::int32_t>(calls.begin() + static_cast<std::ptrdiff_t>(calls_before),
                                          calls.end()),
                std::vector<std::int32_t>{34});
      // No second look for 150 frames.
      for (int i = 0; i < 150; ++i) ch47->ReviewTactic(&sit);
      EXPECT_EQ(ch47->LzCooldown, 0);
    }
    if (!hot) {
      EXPECT_EQ(RadioIds().size(), calls_before);
    }
    enemy->Remove();
  }
}

TEST_F(HelicopterTest, RearAspectOnlyBehindATargetThatFliesAway) {
  // The helicopter at the origin; the target 20000 off at a bearing, facing
  // (its own -z) the heading given. A target facing away from the helicopter
  // (within 90 degrees of straight away) gives the rear aspect.
  // Off the axes: the target at (12000, 0, 16000); straight away is the
  // direction (0.6, 0.8), which a unit faces at heading 21687 (-sin h = 0.6,
  // -cos h = 0.8).
  struct Case {
    const char* what;
    CubPose target;
    std::int32_t heading;
    std::uint8_t rear;
  };
  const Case cases[] = {
      {"ahead (-z), fleeing", At(0, 0, -20000), 0, 1},
      {"ahead (-z), coming on", At(0, 0, -20000), 18000, 0},
      {"east, fleeing", At(20000, 0, 0), 27000, 1},
      {"east, coming on", At(20000, 0, 0), 9000, 0},
      {"east, crossing 80 degrees off", At(20000, 0, 0), 19000, 1},
      {"east, crossing 100 degrees off", At(20000, 0, 0), 17000, 0},
      {"west, fleeing", At(-20000, 0, 0), 9000, 1},
      {"south (+z), fleeing", At(0, 0, 20000), 18000, 1},
      {"off the axes, fleeing", At(12000, 0, 16000), 21687, 1},
      {"off the axes, 85 degrees off", At(12000, 0, 16000), 21687 + 8500, 1},
      {"off the axes, 95 degrees off", At(12000, 0, 16000), 21687 - 9500, 0},
      {"off the axes, coming on", At(12000, 0, 16000), 3687, 0},
  };
  for (std::int32_t type : {8, 21}) {  // Ka-50, AH-64D
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " type " + std::to_string(type));
      auto* heli = Make<CubAttackHelicopter_CL>(type, At(0, -8000, 0), CubAngles{0, 4500, 0});
      ASSERT_NE(heli, nullptr);
      CubObjBase_CL* target = factory().CreateObject(20, At(c.target.x, -8000, c.target.z),
                                                     CubAngles{0, c.heading, 0}, 0);
      ASSERT_NE(target, nullptr);
      CubAiSituation sit;
      sit.tactic = CubGameObject_CL::kTacticEngage;
      sit.target = target;
      sit.targetDistance = 20000;
      heli->CheckRearAspect(&sit);
      EXPECT_EQ(heli->RearAspect, c.rear);
      target->Remove();
      heli->Remove();
    }
  }
}

// ---- tactic, height band and the slow cruise ----

// A ground of one height everywhere, and a stand-in for the player's machine.
class LevelGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return height; }
  std::int32_t height = 0;
};

class PlayerStandIn : public CubObjBase_CL {
 public:
  std::int32_t GetTypeId() override { return type; }
  std::int32_t type = 0;
};

TEST_F(HelicopterTest, AFriendlyFollowingOrdersHoldsOrEngagesByDistance) {
  constexpr std::uint8_t kHold = CubGameObject_CL::kTacticHold;
  constexpr std::uint8_t kEngage = CubGameObject_CL::kTacticEngage;
  constexpr std::uint8_t kRoute = CubGameObject_CL::kTacticRoute;
  constexpr std::uint8_t kEvade = CubGameObject_CL::kTacticEvade;
  struct Case {
    const char* what;
    std::int32_t type;  // 45 friendly, 21 enemy
    std::uint8_t kind;  // of the first waypoint; 4 is "follow me"
    bool full;
    std::uint8_t tactic;
    std::uint32_t distance;
    std::uint8_t after;
  };
  const Case cases[] = {
      {"engage at 120000", 45, 4, true, kEngage, 120000, kEngage},
      {"hold at 120001", 45, 4, true, kEngage, 120001, kHold},
      {"hold at 200000", 45, 4, true, kEngage, 200000, kHold},
      {"beyond 200000 the driver's choice stands", 45, 4, true, kEngage, 200001, kEngage},
      {"evading near: engage", 45, 4, true, kEvade, 100000, kEngage},
      {"evading farther: hold", 45, 4, true, kEvade, 150000, kHold},
      {"evading beyond 200000", 45, 4, true, kEvade, 200001, kEvade},
      {"a route is kept", 45, 4, true, kRoute, 50000, kRoute},
      {"holding is kept", 45, 4, true, kHold, 50000, kHold},
      {"an enemy on a kind-4 waypoint", 21, 4, true, kEngage, 150000, kEngage},
      {"a friendly on another kind", 45, 2, true, kEngage, 150000, kEngage},
      {"a friendly spinning up", 45, 4, false, kEngage, 150000, kEngage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* heli = Flying<CubAh64dBody_CL>(c.type, c.kind);
    if (!c.full) {
      // A later waypoint starts the engine without setting the rotor to full speed.
      heli->RouteList->sequence = 2;
      heli->RotorSpeed = 19950;
    }
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.targetDistance = c.distance;
    heli->ReviewTactic(&sit);
    EXPECT_EQ(sit.tactic, c.after);
    EXPECT_EQ(heli->RotorSpeed == heli->Rules.fullRotor, c.full);
    heli->Remove();
  }
}

TEST_F(HelicopterTest, SteeringModesAndTurnLimits) {
  constexpr std::uint8_t kEngage = CubGameObject_CL::kTacticEngage;
  constexpr std::uint8_t kRoute = CubGameObject_CL::kTacticRoute;
  constexpr std::uint8_t kEvade = CubGameObject_CL::kTacticEvade;
  struct Case {
    const char* what;
    std::int32_t type;  // 45 friendly AH-64D, 21 enemy AH-64D, 8 Ka-50
    std::uint8_t kind = 2;
    std::uint8_t tactic = kEngage;
    std::uint32_t distance = 100000;
    std::int32_t y = -30000;
    std::uint8_t onGround = 0, rear = 0;
    bool full = true;
    std::uint8_t mode;
    std::int32_t limit;
  };
  const Case cases[] = {
      // A friendly following orders turns away from a target 30000..150000 off.
      {.what = "friend, 30001", .type = 45, .kind = 4, .distance = 30001, .mode = 3, .limit = 250},
      {.what = "friend, 150000", .type = 45, .kind = 4, .distance = 150000, .mode = 3,
       .limit = 250},
      {.what = "friend, evading", .type = 45, .kind = 4, .tactic = kEvade, .mode = 3,
       .limit = 250},
      {.what = "friend, low, turns away all the same", .type = 45, .kind = 4, .y = -4000,
       .mode = 3, .limit = 250},
      {.what = "friend, 30000: onto it", .type = 45, .kind = 4, .distance = 30000, .mode = 2,
       .limit = 250},
      {.what = "friend, 150001: onto it", .type = 45, .kind = 4, .distance = 150001, .mode = 2,
       .limit = 250},
      {.what = "enemy on kind 4: onto it", .type = 21, .kind = 4, .mode = 2, .limit = 250},
      {.what = "friend elsewhere: onto it", .type = 45, .mode = 2, .limit = 250},
      // A route is steered at any height.
      {.what = "AH route, low", .type = 21, .tactic = kRoute, .y = -4000, .mode = 2,
       .limit = 250},
      {.what = "friend route, low", .type = 45, .kind = 4, .tactic = kRoute, .y = -4000,
       .mode = 2, .limit = 250},
      // A target only once more than 4250 up; on the ground the limit stays.
      {.what = "AH at -4251", .type = 21, .y = -4251, .mode = 2, .limit = 250},
      {.what = "AH at -4250", .type = 21, .y = -4250, .mode = 0, .limit = 0},
      {.what = "AH on the ground", .type = 21, .onGround = 1, .mode = 0, .limit = 250},
      {.what = "AH behind a fleeing target", .type = 21, .rear = 1, .mode = 2, .limit = 250},
      {.what = "AH spinning up", .type = 21, .tactic = kRoute, .full = false, .mode = 0,
       .limit = 0},
      // The Ka-50 circles its target until it is behind it.
      {.what = "Ka circling", .type = 8, .mode = 5, .limit = 300},
      {.what = "Ka behind", .type = 8, .rear = 1, .mode = 2, .limit = 300},
      {.what = "Ka on the ground", .type = 8, .onGround = 1, .mode = 0, .limit = 300},
      {.what = "Ka at -4251", .type = 8, .y = -4251, .mode = 5, .limit = 300},
      {.what = "Ka at -4250", .type = 8, .y = -4250, .rear = 1, .mode = 0, .limit = 0},
      {.what = "Ka route, low", .type = 8, .tactic = kRoute, .y = -4000, .mode = 2, .limit = 300},
      {.what = "Ka spinning up", .type = 8, .tactic = kRoute, .full = false, .mode = 0,
       .limit = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* heli = Flying<CubAttackHelicopter_CL>(c.type, c.kind);
    if (!c.full) heli->RotorSpeed = heli->Rules.fullRotor - 50;
    heli->Pose.y = c.y;
    heli->OnGround = c.onGround;
    heli->RearAspect = c.rear;
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.targetDistance = c.distance;
    std::uint8_t mode = 99;
    std::int32_t limit = -1;
    heli->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, c.limit);
    heli->Remove();
  }
}

// One frame of flight control over a level ground. Ids spread the helicopters
// over five bands: b = id / 3 mod 5, too low under 8500 + 1000 b above the
// ground (plus the extra while an AH-64D flies on) or under (b + 2) x 1000
// above the player's machine.
TEST_F(HelicopterTest, TheHeightBandByIdGroundPlayerAndExtra) {
  auto* ground = new LevelGround;
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, CubRegisterKind::Ground);
  auto* player = new PlayerStandIn;
  player->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(player, CubRegisterKind::Player);
  struct Case {
    const char* what;
    std::int32_t type;  // 21 AH-64D, 8 Ka-50
    bool walk;          // flying on, else hovering
    std::int32_t y;
    std::int32_t id = 0;
    std::int32_t ground = 0;
    std::int32_t vertical = 0;
    std::int32_t playerY = 0, playerType = 0;
    std::int32_t extra = 0;
    bool ending = false, full = true;
    std::int32_t verticalAfter;
  };
  const Case cases[] = {
      {.what = "AH b0, 8499 up: climb", .type = 21, .walk = true, .y = -8499,
       .verticalAfter = -20},
      {.what = "AH b0, 8500 up", .type = 21, .walk = true, .y = -8500, .verticalAfter = 0},
      {.what = "AH b4, 12499 up", .type = 21, .walk = true, .y = -12499, .id = 14,
       .verticalAfter = -20},
      {.what = "AH b4, 12500 up", .type = 21, .walk = true, .y = -12500, .id = 14,
       .verticalAfter = 0},
      {.what = "id 15 is b0 again", .type = 21, .walk = true, .y = -8500, .id = 15,
       .verticalAfter = 0},
      {.what = "8499 over a hill", .type = 21, .walk = true, .y = -11499, .ground = -3000,
       .verticalAfter = -20},
      {.what = "8500 over a hill", .type = 21, .walk = true, .y = -11500, .ground = -3000,
       .verticalAfter = 0},
      {.what = "falling at 75: climb by 40", .type = 21, .walk = true, .y = -8499, .vertical = 75,
       .verticalAfter = 35},
      {.what = "falling at 74: by 20", .type = 21, .walk = true, .y = -8499, .vertical = 74,
       .verticalAfter = 54},
      {.what = "climb held at 200", .type = 21, .walk = true, .y = -8499, .vertical = -190,
       .verticalAfter = -200},
      {.what = "flying on with 5000 extra, 13499", .type = 21, .walk = true, .y = -13499,
       .extra = 5000, .verticalAfter = -20},
      {.what = "flying on with 5000 extra, 13500", .type = 21, .walk = true, .y = -13500,
       .extra = 5000, .verticalAfter = 0},
      // Hovering knows no extra; the probe ahead (here the own spot) wants 8501.
      {.what = "hovering 8500 up: the probe", .type = 21, .walk = false, .y = -8500,
       .vertical = 75, .extra = 5000, .verticalAfter = 55},
      {.what = "hovering 8501 up", .type = 21, .walk = false, .y = -8501, .extra = 5000,
       .verticalAfter = 0},
      {.what = "hovering 8499 up: climb", .type = 21, .walk = false, .y = -8499, .vertical = 75,
       .verticalAfter = 35},
      {.what = "hover climb held at 200", .type = 21, .walk = false, .y = -8499,
       .vertical = -190, .verticalAfter = -200},
      // In the ending the AH-64D flying on takes the ground as 0; hovering it does not.
      {.what = "ending, flying on", .type = 21, .walk = true, .y = -9000, .ground = -5000,
       .ending = true, .verticalAfter = 0},
      {.what = "ending, hovering", .type = 21, .walk = false, .y = -9000, .ground = -5000,
       .vertical = 75, .ending = true, .verticalAfter = 35},
      {.what = "over the player by 1999", .type = 21, .walk = true, .y = -21999,
       .playerY = -20000, .verticalAfter = -20},
      {.what = "over the player by 2000", .type = 21, .walk = true, .y = -22000,
       .playerY = -20000, .verticalAfter = 0},
      {.what = "b4 over the player by 5999", .type = 21, .walk = true, .y = -25999, .id = 14,
       .playerY = -20000, .verticalAfter = -20},
      {.what = "b4 over the player by 6000", .type = 21, .walk = true, .y = -26000, .id = 14,
       .playerY = -20000, .verticalAfter = 0},
      {.what = "hovering over the player by 1999", .type = 21, .walk = false, .y = -21999,
       .playerY = -20000, .verticalAfter = -20},
      {.what = "a player of another type", .type = 21, .walk = true, .y = -21999,
       .playerY = -20000, .playerType = 5, .verticalAfter = 0},
      {.what = "AH spinning up: no lift", .type = 21, .walk = true, .y = -5000, .full = false,
       .verticalAfter = 0},
      {.what = "Ka b0, 8499 up", .type = 8, .walk = true, .y = -8499, .verticalAfter = -20},
      {.what = "Ka b0, 8500 up", .type = 8, .walk = true, .y = -8500, .verticalAfter = 0},
      {.what = "Ka b3, 11499 up", .type = 8, .walk = true, .y = -11499, .id = 9,
       .verticalAfter = -20},
      {.what = "Ka has no extra", .type = 8, .walk = true, .y = -8500, .extra = 5000,
       .verticalAfter = 0},
      {.what = "Ka reads the ground in the ending", .type = 8, .walk = true, .y = -9000,
       .ground = -5000, .ending = true, .verticalAfter = -20},
      {.what = "Ka climb held at 80", .type = 8, .walk = true, .y = -8499, .vertical = -70,
       .verticalAfter = -80},
      {.what = "Ka hover climb held at 80", .type = 8, .walk = false, .y = -8499,
       .vertical = -70, .verticalAfter = -80},
      {.what = "Ka over the player by 1999", .type = 8, .walk = true, .y = -21999,
       .playerY = -20000, .verticalAfter = -20},
      {.what = "Ka spinning up: no lift", .type = 8, .walk = true, .y = -5000, .full = false,
       .verticalAfter = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ground->height = c.ground;
    player->Pose.y = c.playerY;
    player->type = c.playerType;
    root().Director.SceneState = c.ending ? 7 : 0;
    auto* heli = Make<CubAttackHelicopter_CL>(c.type, At(0, c.y, 0));
    heli->ObjectId = c.id;
    heli->RotorSpeed = c.full ? heli->Rules.fullRotor : heli->Rules.fullRotor - 50;
    heli->VerticalSpeed = c.vertical;
    heli->ExtraAltitude = c.extra;
    CubAiSituation sit;
    std::int32_t countdown = 75;
    if (c.walk) {
      heli->UpdateWalk(&sit, &countdown);
    } else {
      heli->UpdateStand(&sit, &countdown);
    }
    EXPECT_EQ(heli->VerticalSpeed, c.verticalAfter);
    heli->Remove();
  }
  root().Director.SceneState = 0;
}

// A ground whose height (y, growing downwards) depends on x and z.
class ShapedGround : public CubGround_CL {
 public:
  explicit ShapedGround(std::function<std::int32_t(std::int32_t, std::int32_t)> h)
      : height(std::move(h)) {}
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const override {
    return height(x, z);
  }
  std::function<std::int32_t(std::int32_t, std::int32_t)> height;
};

// Where a nose at `heading` points on the map: a unit faces its own -z.
void NoseDirection(std::int32_t heading, double* x, double* z) {
  const double h = heading / 100.0 * M_PI / 180.0;
  *x = -std::sin(h);
  *z = -std::cos(h);
}

TEST_F(HelicopterTest, HoveringItProbesTheGroundAheadOfItsNose) {
  // 9000 over flat ground, in its band, at 300 a frame: the probe looks 13500
  // ahead. A mound 3000 high and 2000 round there leaves it only 6000 over
  // the probe: it climbs. The same mound as far behind it leaves it alone.
  // The bank turns nothing of a probe straight ahead.
  const CubPose at = At(5000, -9000, -7000);
  CubPose mound;
  auto* ground = new ShapedGround([&](std::int32_t x, std::int32_t z) {
    return Hypot2D(x - mound.x, z - mound.z) <= 2000 ? -3000 : 0;
  });
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, CubRegisterKind::Ground);
  for (std::int32_t type : {21, 8}) {
    for (std::int32_t heading : {3000, 9000, 12000, 20000, 30000}) {
      for (std::int32_t roll : {0, 3000}) {
        for (bool ahead : {true, false}) {
          SCOPED_TRACE(testing::Message() << type << " heading " << heading << " roll " << roll
                                          << (ahead ? " ahead" : " behind"));
          double dx = 0, dz = 0;
          NoseDirection(heading, &dx, &dz);
          const double d = ahead ? 13500 : -13500;
          mound = At(at.x + static_cast<std::int32_t>(dx * d), 0,
                     at.z + static_cast<std::int32_t>(dz * d));
          auto* heli = Make<CubAttackHelicopter_CL>(type, at, CubAngles{0, heading, roll});
          heli->ObjectId = 0;
          heli->RotorSpeed = heli->Rules.fullRotor;
          heli->ForwardSpeed = 300;
          CubAiSituation sit;
          std::int32_t countdown = 75;
          heli->UpdateStand(&sit, &countdown);
          EXPECT_EQ(heli->VerticalSpeed, ahead ? -20 : 0);
          heli->Remove();
        }
      }
    }
  }
}

TEST_F(HelicopterTest, HoveringTowardsARiseItClimbsBeforeReachingIt) {
  // Hovering 9000 over flat ground, drifting on at 600 a frame less its drag
  // of 8 (AH-64D) or 10 (Ka-50), it comes 15000 on to a plateau 6000 high.
  // The probe 45 x speed ahead finds the plateau from the first frame, so it
  // climbs towards 8501 over it while still over the flat: at the edge it is
  // well above the 9000 it started at (some 1700 on in 33 to 37 frames).
  // Without the probe it would sink to its band (8500) and only climb over
  // the plateau itself.
  double dx = 0, dz = 0;
  auto* ground = new ShapedGround([&](std::int32_t x, std::int32_t z) {
    return x * dx + z * dz >= 15000 ? -6000 : 0;
  });
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, CubRegisterKind::Ground);
  for (std::int32_t type : {21, 8}) {
    for (std::int32_t heading : {9000, 30000}) {
      SCOPED_TRACE(testing::Message() << type << " heading " << heading);
      NoseDirection(heading, &dx, &dz);
      auto* heli = Make<CubAttackHelicopter_CL>(type, At(0, -9000, 0), CubAngles{0, heading, 0});
      heli->ObjectId = 0;
      heli->EngineStarted = 1;
      heli->RotorSpeed = heli->Rules.fullRotor;
      heli->ForwardSpeed = 600;
      int frame = 0;
      while (frame < 100 && heli->Pose.x * dx + heli->Pose.z * dz < 15000) {
        heli->Update();
        ++frame;
      }
      ASSERT_LT(frame, 100) << "it reached the edge";
      EXPECT_LE(heli->Pose.y, -10000) << "1000 above its start, 1500 above its band";
      EXPECT_LT(heli->VerticalSpeed, 0) << "still climbing";
      heli->Remove();
    }
  }
}

// Message 0 makes the AH-64D a slow cruiser higher in its band; flying on it
// speeds up by 15 a frame to 600 + the offset, and not at all behind a
// fleeing target. The Ka-50 takes 20 a frame to 600 and has no slow cruise.
TEST_F(HelicopterTest, MessageZeroSlowsTheAh64dAndRaisesItsBand) {
  struct Case {
    const char* what;
    std::int32_t type;
    std::int32_t message;  // -1: none
    std::int32_t id = 0;
    std::int32_t forward = 290;
    std::uint8_t rear = 0;
    std::int32_t y = -30000;
    std::int32_t offset, extra, forwardAfter;
    std::int32_t verticalAfter = 0;
    std::uint8_t frozen = 0;
  };
  const Case cases[] = {
      // b0: extra (10 - 0) x 1000; top speed 300.
      {.what = "b0", .type = 21, .message = 0, .offset = -300, .extra = 10000,
       .forwardAfter = 300},
      {.what = "b0 at 18499", .type = 21, .message = 0, .y = -18499, .offset = -300,
       .extra = 10000, .forwardAfter = 300, .verticalAfter = -20},
      {.what = "b0 at 18500", .type = 21, .message = 0, .y = -18500, .offset = -300,
       .extra = 10000, .forwardAfter = 300},
      // b4 (id 14): extra 6000 over its own 12500.
      {.what = "b4", .type = 21, .message = 0, .id = 14, .y = -18499, .offset = -300,
       .extra = 6000, .forwardAfter = 300, .verticalAfter = -20},
      {.what = "b4 at 18500", .type = 21, .message = 0, .id = 14, .y = -18500, .offset = -300,
       .extra = 6000, .forwardAfter = 300},
      {.what = "slow from below", .type = 21, .message = 0, .forward = 200, .offset = -300,
       .extra = 10000, .forwardAfter = 215},
      {.what = "no message", .type = 21, .message = -1, .forward = 590, .offset = 0, .extra = 0,
       .forwardAfter = 600},
      {.what = "behind a fleeing target", .type = 21, .message = -1, .rear = 1, .offset = 0,
       .extra = 0, .forwardAfter = 290},
      {.what = "freeze", .type = 21, .message = 100, .offset = 0, .extra = 0,
       .forwardAfter = 305, .frozen = 1},
      {.what = "Ka, message 0", .type = 8, .message = 0, .forward = 590, .offset = 0,
       .extra = 0, .forwardAfter = 600},
      {.what = "Ka from below", .type = 8, .message = -1, .offset = 0, .extra = 0,
       .forwardAfter = 310},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* heli = Make<CubAttackHelicopter_CL>(c.type, At(0, c.y, 0));
    heli->ObjectId = c.id;
    heli->RotorSpeed = heli->Rules.fullRotor;
    heli->ForwardSpeed = c.forward;
    heli->RearAspect = c.rear;
    if (c.message >= 0) heli->OnMessage(static_cast<std::uint32_t>(c.message));
    EXPECT_EQ(heli->CruiseSpeedOffset, c.offset);
    EXPECT_EQ(heli->ExtraAltitude, c.extra);
    EXPECT_EQ(heli->Frozen, c.frozen);
    CubAiSituation sit;
    sit.tactic = CubGameObject_CL::kTacticRoute;
    std::int32_t countdown = 75;
    heli->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(heli->ForwardSpeed, c.forwardAfter);
    EXPECT_EQ(heli->VerticalSpeed, c.verticalAfter);
    EXPECT_EQ(countdown, 10);
    heli->Remove();
  }
  // Holding, the state is left to the driver.
  auto* heli = Make<CubAttackHelicopter_CL>(21);
  CubAiSituation hold;
  std::int32_t countdown = 75;
  heli->UpdateWalk(&hold, &countdown);
  EXPECT_EQ(countdown, 75);
}

TEST_F(HelicopterTest, AShotDownHelicopterDriftsLevelAlongItsNoseWhateverItsBank) {
  // The wreck drifts on the way the nose pointed (its own -z), at its forward
  // speed; a bank turns nothing of a drift straight ahead, so it never climbs.
  struct Case {
    std::int32_t heading, roll;
    std::int32_t x, z;  // the drift of one frame at forward speed 600
  };
  const Case cases[] = {
      {0, 5000, 0, -600},     {9000, 5000, -600, 0},   {18000, 31000, 0, 600},
      {27000, 5000, 600, 0},  {3000, 5000, -300, -519}, {3000, 0, -300, -519},
  };
  for (std::int32_t type : {8, 21}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(type) + " heading " + std::to_string(c.heading) + " roll " +
                   std::to_string(c.roll));
      auto* heli = Make<CubAttackHelicopter_CL>(type, At(0, -8000, 0),
                                                CubAngles{0, c.heading, c.roll});
      ASSERT_NE(heli, nullptr);
      heli->ForwardSpeed = 600;
      std::int32_t countdown = 0;
      heli->StartDying(&countdown, 0, 0);
      EXPECT_NEAR(heli->CrashDrift.x, c.x, 1);
      EXPECT_EQ(heli->CrashDrift.y, 0);
      EXPECT_NEAR(heli->CrashDrift.z, c.z, 1);
      heli->Remove();
    }
  }
}

TEST_F(HelicopterTest, TheTransportWreckSpinsFasterAsItSlows) {
  for (auto [forward, spin] : std::vector<std::pair<std::int32_t, std::int32_t>>{{300, 100}, {0, 1600}}) {
    auto* ch47 = Make<CubCh47jBody_CL>(4);
    ch47->ForwardSpeed = forward;
    ch47->OnGround = 0;
    std::int32_t countdown = 11;
    ch47->DyingStep(&countdown);
    EXPECT_EQ(ch47->Angles.heading, spin) << forward;
    EXPECT_EQ(countdown, 12);  // held while airborne
  }
}

TEST_F(HelicopterTest, TakeOffAndLandingMotionsMoveOnlyTheRootJoint) {
  // Take-off dips the nose (pitch grows), landing raises it; both end level.
  for (auto [number, first_sign] : std::vector<std::pair<std::int32_t, int>>{{9, 1}, {10, -1}}) {
    SCOPED_TRACE(number);
    CubScenarioCommand* list = root().Director.Executant.LoadJointScenario(number);
    ASSERT_NE(list, nullptr);
    std::int64_t total = 0;
    int first_move = 0;
    for (CubScenarioCommand* c = list; c; c = c->next) {
      EXPECT_EQ(c->params[0], 0);  // the root joint
      const std::int64_t times = c->loopCount > 0 ? c->loopCount : 1;
      if (c->startFrame > 0) {
        total += c->params[1] * times;
        if (first_move == 0) first_move = c->params[1] > 0 ? 1 : -1;
      }
    }
    EXPECT_EQ(first_move, first_sign);
    EXPECT_EQ(total, 0);
    CubFreeCommandList(list);
  }
}

TEST_F(HelicopterTest, AMissingLandingMotionEndsTheGame) {
  std::filesystem::remove(std::filesystem::path(dir()) / "joint_senario" / "JointSenario00010.sen");
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  auto* ch47 = Make<CubCh47jBody_CL>(4);
  CubAiSituation sit;
  std::int32_t countdown = 0;
  EXPECT_THROW(ch47->ExitWalk(&sit, &countdown), CubProcessEnded);
  EXPECT_EQ(CubLastFatalReport().message, "モーション制御ファイルが見つかりません");
}

// ---- the drone ----

TEST_F(HelicopterTest, DronePitchLimitsAndBank) {
  for (auto [pitch, kept] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {4000, 3000}, {20000, 34000}, {35000, 35000}, {18000, 18000}, {3000, 3000}}) {
    auto* uav = Make<CubUavBody_CL>(33);
    uav->Angles.pitch = pitch;
    uav->Posture();
    EXPECT_EQ(uav->Angles.pitch, kept) << pitch;
  }
  for (auto [turn, banks] : std::vector<std::pair<std::int32_t, bool>>{{5, false}, {6, true}}) {
    auto* uav = Make<CubUavBody_CL>(33);
    uav->PreviousAngles.heading = 1000;
    uav->Angles.heading = 1000 + turn;
    uav->Posture();
    EXPECT_EQ(uav->Angles.roll != 0, banks) << turn;
    EXPECT_EQ(uav->TargetRoll, banks ? -100 * turn : 0);
  }
}

TEST_F(HelicopterTest, TheDroneIsNoTargetNeverFiresAndOwnsItsCamera) {
  auto* uav = Make<CubUavBody_CL>(33);
  EXPECT_EQ(uav->GetCollisionClass(), kCollisionStructure);
  EXPECT_EQ(uav->NotTargetable, 1);
  ASSERT_NE(uav->Camera, nullptr);
  EXPECT_EQ(Part(uav, 1), static_cast<CubObjBase_CL*>(uav->Camera));
  CubAiSituation sit;
  std::int32_t delay = 3;
  EXPECT_FALSE(uav->Fire(&sit, &delay));
  // Without a ground it is gone at once, and nothing burns.
  uav->GroundCheck();
  EXPECT_TRUE(uav->IsRemoved());
  EXPECT_TRUE(made.empty());
}

TEST_F(HelicopterTest, AFallingDroneNosesDownToEightyNineDegreesAndSpins) {
  // Each falling frame: the countdown back to 100, pitch +30 while below 8900
  // or above 29000, roll +2400, a smoke puff.
  struct Case {
    std::int32_t pitch, roll, wantPitch, wantRoll;
  };
  for (const Case& c : {Case{0, 0, 30, 2400}, Case{8870, 0, 8900, 2400}, Case{8899, 0, 8929, 2400},
                        Case{8900, 35000, 8900, 1400}, Case{29000, 0, 29000, 2400},
                        Case{29001, 0, 29031, 2400}, Case{35990, 0, 20, 2400}}) {
    SCOPED_TRACE(testing::Message() << c.pitch << " " << c.roll);
    auto* uav = Make<CubUavBody_CL>(33);
    uav->Angles.pitch = c.pitch;
    uav->Angles.roll = c.roll;
    std::int32_t countdown = 99;
    uav->DyingStep(&countdown);
    EXPECT_EQ(countdown, 100);
    EXPECT_EQ(uav->Angles.pitch, c.wantPitch);
    EXPECT_EQ(uav->Angles.roll, c.wantRoll);
    EXPECT_EQ(Count(32002), 1);
    uav->Remove();
  }
}

TEST_F(HelicopterTest, AShotDownDroneFliesOnUntilItMeetsTheGround) {
  // Shot down 30000 over flat ground at heading 30 degrees, 450 a frame:
  // frame k moves 450 along a nose 0.3 (k - 1) degrees down, so it has sunk
  // 450 x sum of sin(0.3 j degrees) for j below k: 29956 after 165 frames,
  // 30299 after 166. It meets the ground in frame 166, long after a countdown
  // of 100 would have run out, 450 x sum of cos = 65723 along its heading:
  // x = -65723 sin 30 = -32862, z = -65723 cos 30 = -56918 (each frame's
  // step truncated, so up to 166 short).
  auto* ground = new LevelGround;
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, CubRegisterKind::Ground);
  auto* uav = Make<CubUavBody_CL>(33, At(0, -30000, 0), CubAngles{0, 3000, 0});
  uav->ForwardSpeed = 450;
  uav->TakeDamage(30, nullptr);
  ASSERT_EQ(uav->GetHitPoints(), 0u);
  int frame = 0;
  CubPose crash;
  while (!uav->IsRemoved() && frame < 400) {
    made.clear();
    uav->Update();
    ++frame;
    SCOPED_TRACE(frame);
    EXPECT_EQ(Count(32002), 1) << "a smoke trail";
    if (frame == 10) {
      EXPECT_EQ(uav->Angles.pitch, 300);
      EXPECT_EQ(AngleDiff(0, uav->Angles.roll), -12000);  // 24000
      EXPECT_EQ(uav->Angles.heading, 3000);
    }
    if (!uav->IsRemoved()) {
      EXPECT_EQ(uav->DyingCountdown, 100);
      EXPECT_EQ(Count(31014), 0);
    }
    for (const CubCreationRecord& r : made)
      if (r.typeId == 31014) crash = r.pose;
  }
  EXPECT_EQ(frame, 166);
  EXPECT_EQ(Count(31014), 1) << "the crash burst";
  EXPECT_GE(crash.y, 0);
  EXPECT_NEAR(crash.x, -32862, 170);
  EXPECT_NEAR(crash.z, -56918, 170);
}

// ---- destroyed once ----

class Counting : public CubObjBase_CL {
 public:
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { ++destroyed; }
  int destroyed = 0;
};

TEST_F(HelicopterTest, AnObjectIsDestroyedOnce) {
  Counting o;
  o.System = &root();
  o.SetHitPoints(10);
  CubDestroyOnce(&o, nullptr);  // a scenario's DEAD
  o.TakeDamage(10, nullptr);    // then a lethal hit
  CubDestroyOnce(&o, nullptr);  // and a second DEAD
  EXPECT_EQ(o.destroyed, 1);
  EXPECT_EQ(o.GetHitPoints(), 0u);
  Counting hit;
  hit.System = &root();
  hit.SetHitPoints(10);
  hit.TakeDamage(10, nullptr);  // a lethal hit, then DEAD
  CubDestroyOnce(&hit, nullptr);
  EXPECT_EQ(hit.destroyed, 1);
}

TEST_F(HelicopterTest, ATransportKilledTwiceLowersTheFriendCountOnce) {
  auto* ch47 = Make<CubCh47jBody_CL>(4);
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  CubDestroyOnce(ch47, nullptr);
  ch47->TakeDamage(5000, nullptr);
  ch47->OnGround = 1;
  for (int i = 0; i < 20 && !ch47->IsRemoved(); ++i) ch47->RunDyingCountdown();
  EXPECT_TRUE(ch47->IsRemoved());
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends - 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
