// Our shipped motion scripts, each run by the joint manager on the machine
// that runs it, standing on level ground: the feet stay under the machine, a
// machine on the ground neither sinks nor bobs, and a loop ends where it began.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// The lowest part of each leg, by the machine's joint tree.
const std::vector<std::uint32_t> kTwoFeet = {2111, 2211};
const std::vector<std::uint32_t> kShortLegs = {211, 221};       // Type-13: leg and foot
const std::vector<std::uint32_t> kFourFeet = {211, 311, 411, 511};  // Tiger, Elephant
const std::vector<std::uint32_t> kV19e1Feet = {511, 611, 711, 811};
const std::vector<std::uint32_t> kSpiderFeet = {31, 41, 51, 61};
const std::vector<std::uint32_t> kNoFeet = {};

struct Row {
  const char* what;
  std::int32_t assembly;
  std::int32_t motion;
  const std::vector<std::uint32_t>* feet;
  // On the ground the lowest sole carries the machine; in a jump it flies.
  bool grounded;
};

// Every motion a machine runs while it lives: stand, walk, dash, jump, turn.
// The collapses of dying machines bring their bodies down on purpose.
const Row kRows[] = {
    {"Autruche stand", 13, 300, &kTwoFeet, true},
    {"Autruche walk", 13, 301, &kTwoFeet, true},
    {"Bmx stand", 15, 1, &kTwoFeet, true},
    {"Bmx walk", 15, 401, &kTwoFeet, true},
    {"Bmx dash", 31, 402, &kTwoFeet, true},
    {"Type-13 stand", 28, 700, &kShortLegs, true},
    {"Type-13 walk", 28, 701, &kShortLegs, true},
    {"Korat stand", 29, 500, &kTwoFeet, true},
    {"Korat walk", 29, 502, &kTwoFeet, true},
    {"M16 stand", 18, 500, &kTwoFeet, true},
    {"M16 dash", 18, 501, &kTwoFeet, true},
    {"M16 walk", 18, 502, &kTwoFeet, true},
    {"M16 (armed) walk", 19, 502, &kTwoFeet, true},
    {"Type-9 stand", 25, 500, &kTwoFeet, true},
    {"Type-9 dash", 25, 501, &kTwoFeet, true},
    {"Type-9 walk", 25, 502, &kTwoFeet, true},
    {"Panther stand", 12, 500, &kTwoFeet, true},
    {"Panther dash", 12, 501, &kTwoFeet, true},
    {"Panther walk", 12, 502, &kTwoFeet, true},
    {"Panther (second) walk", 16, 502, &kTwoFeet, true},
    {"Valiant stand", 40, 500, &kTwoFeet, true},
    {"Valiant dash", 40, 901, &kTwoFeet, true},
    {"Valiant walk", 40, 902, &kTwoFeet, true},
    {"JagdPanther stand", 35, 100, &kTwoFeet, true},
    {"JagdPanther dash", 35, 101, &kTwoFeet, true},
    {"JagdPanther walk", 35, 102, &kTwoFeet, true},
    {"JagdPanther jump", 35, 103, &kTwoFeet, false},
    {"wingman stand", 9998, 100, &kTwoFeet, true},
    {"wingman dash", 9998, 101, &kTwoFeet, true},
    {"wingman walk", 9998, 102, &kTwoFeet, true},
    {"wingman jump", 9998, 103, &kTwoFeet, false},
    {"enemy VW1 walk", 27, 102, &kTwoFeet, true},
    {"tutorial friend stand", 9997, 100, &kTwoFeet, true},
    {"Type-12 idle", 9995, 1000, &kTwoFeet, true},
    {"Type-12 dash", 9995, 1001, &kTwoFeet, true},
    {"Type-12 walk", 9995, 1002, &kTwoFeet, true},
    {"Type-12 jump", 9995, 1003, &kTwoFeet, false},
    {"Type-12 dash back", 9995, 1005, &kTwoFeet, true},
    {"Type-12 side step left", 9995, 1006, &kTwoFeet, true},
    {"Type-12 side step right", 9995, 1007, &kTwoFeet, true},
    {"Type-12 turn left", 9995, 1008, &kTwoFeet, true},
    {"Type-12 turn right", 9995, 1009, &kTwoFeet, true},
    {"Type-12 standing", 35000, 108, &kTwoFeet, true},
    {"Type-12 cleared", 35000, 105, &kTwoFeet, true},
    {"player's JagdPanther idle", 50329, 1000, &kTwoFeet, true},
    {"player's JagdPanther walk", 50329, 1002, &kTwoFeet, true},
    {"player's JagdPanther turn", 50329, 1008, &kTwoFeet, true},
    {"Tiger stand", 11, 200, &kFourFeet, true},
    {"Tiger walk", 11, 201, &kFourFeet, true},
    {"Tiger on rollers stand", 39, 200, &kFourFeet, true},
    {"Tiger on rollers dash", 39, 203, &kFourFeet, true},
    {"V19E1 stand", 23, 600, &kV19e1Feet, true},
    {"V19E1 walk", 23, 602, &kV19e1Feet, true},
    {"V19E1 dash", 23, 603, &kV19e1Feet, true},
    {"V19E1 on rollers dash", 24, 603, &kV19e1Feet, true},
    {"player's V19E1 stand", 50418, 600, &kV19e1Feet, true},
    {"player's V19E1 idle", 50418, 1000, &kV19e1Feet, true},
    {"player's V19E1 dash", 50418, 1001, &kV19e1Feet, true},
    {"Elephant stand", 30, 800, &kFourFeet, true},
    {"Elephant walk", 30, 801, &kFourFeet, true},
    {"SpiderCrub", 5, 7, &kSpiderFeet, true},
    {"hangar doors", 12045, 1300, &kNoFeet, false},
};

// The root's height over level ground may swing by this share of its
// standing height: a stride's lift and knee bend, not a fall.
constexpr double kBandShare = 0.15;
// Each sole stays at least this share of the standing height below the root.
constexpr double kSoleShare = 0.5;

std::vector<const CubJointNode*> Nodes(const CubJointManager_CL& j) {
  std::vector<const CubJointNode*> out;
  std::vector<const CubJointNode*> stack = {j.GetRootNode()};
  while (!stack.empty()) {
    const CubJointNode* n = stack.back();
    stack.pop_back();
    if (!n) continue;
    out.push_back(n);
    stack.push_back(n->nextSibling);
    stack.push_back(n->firstChild);
  }
  return out;
}

std::vector<CubAngles> AnglesOf(const std::vector<const CubJointNode*>& nodes) {
  std::vector<CubAngles> out;
  for (const CubJointNode* n : nodes) out.push_back(n->angles);
  return out;
}

// The frame a script's GOTO sends the clock back to, or -1.
std::int32_t LoopStart(const CubScenarioCommand* list) {
  for (; list; list = list->next)
    if (list->code == CubScenarioCode::Goto) return list->params[0];
  return -1;
}

// Level ground that machines stand on, as the streamed terrain is.
class SolidGround : public WalkerRidgeGround {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
};

class MotionContentTest : public WalkerFixture {
 protected:
  void AddSolidGround() {
    auto* g = new SolidGround;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
  }
  // How far the lowest point of the part lies below the root (y grows down).
  static std::int32_t SoleDepth(const CubObjBase_CL* root, const CubObjBase_CL* foot) {
    std::int32_t lowest = foot->Pose.y;
    for (std::uint32_t i = 0; i < foot->ModelPointCount; ++i)
      lowest = std::max(lowest, foot->GetPointWorld(static_cast<std::int32_t>(i)).y);
    return lowest - root->Pose.y;
  }
};

TEST_F(MotionContentTest, EveryLivingMotionKeepsItsMachineOnItsFeetAndClosesItsLoop) {
  AddGround();
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    // The machine stands on level ground, the camera beside it so every part
    // builds its whole model.
    CubObjBase_CL* m = Make<CubObjBase_CL>(row.assembly, 10, At(0, -2000, 0));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->GetJointManager(), nullptr);
    root().Camera.SetPose(At(0, -2000, 6000), CubAngles{});
    CubJointManager_CL& j = *m->GetJointManager();
    std::vector<CubObjBase_CL*> feet;
    for (std::uint32_t path : *row.feet) {
      feet.push_back(PartAt(m, path));
      ASSERT_NE(feet.back(), nullptr) << path;
    }
    const std::vector<const CubJointNode*> nodes = Nodes(j);

    CubScenarioCommand* script = root().Director.Executant.LoadJointScenario(row.motion);
    ASSERT_NE(script, nullptr);
    const std::int32_t loop_from = LoopStart(script);
    j.SetMotionScript(script);

    // Two cycles of a loop; a one-shot until it has ended.
    std::vector<std::vector<CubAngles>> at_loop;
    std::int32_t stance = -1, low = 0, high = 0;
    for (int frame = 0; frame < 1500 && at_loop.size() < 3; ++frame) {
      if (loop_from >= 0 && frame > 0 && j.GetMotionClock() == static_cast<std::uint32_t>(loop_from))
        at_loop.push_back(AnglesOf(nodes));
      if (loop_from < 0 && !j.GetMotionScript() && frame > 1) break;
      // The object base's own pass: the motion step, then the parts placed.
      m->CubObjBase_CL::Update();
      if (feet.empty()) continue;
      std::vector<std::int32_t> depths;
      for (CubObjBase_CL* foot : feet) depths.push_back(SoleDepth(m, foot));
      const std::int32_t deepest = *std::max_element(depths.begin(), depths.end());
      if (stance < 0) stance = low = high = deepest;
      low = std::min(low, deepest);
      high = std::max(high, deepest);
      for (std::size_t f = 0; f < feet.size(); ++f)
        EXPECT_GE(depths[f], stance * kSoleShare)
            << "foot " << (*row.feet)[f] << " rises to the body at frame " << frame;
    }
    if (!feet.empty() && row.grounded) {
      // Over level ground the lowest sole carries the root: its depth is the
      // root's height, and that holds steady.
      EXPECT_LE(high - low, stance * kBandShare) << "the root's height swings " << low << ".." << high;
    }
    if (loop_from >= 0) {
      ASSERT_EQ(at_loop.size(), 3u) << "the loop never came round";
      for (std::size_t n = 0; n < nodes.size(); ++n)
        for (std::size_t cycle : {1u, 2u}) {
          const CubAngles& a = at_loop[0][n];
          const CubAngles& b = at_loop[cycle][n];
          EXPECT_TRUE(a.pitch == b.pitch && a.heading == b.heading && a.roll == b.roll)
              << "a joint ends its cycle " << cycle << " at (" << b.pitch << ", " << b.heading << ", "
              << b.roll << "), not (" << a.pitch << ", " << a.heading << ", " << a.roll << ")";
        }
    }
    if (row.assembly == 9995 || row.assembly == 50329 || row.assembly == 50418) {
      delete m;  // the player's display models are left unregistered
    } else {
      m->Remove();
      root().ObjectManager.Update();
    }
  }
}

// In play: the Autruche and the Bmx sent down a long route over level ground
// by their own driver walk (or dash) with the root steady over the ground,
// and so their boxes and muzzles with it.
TEST_F(MotionContentTest, TheAutrucheAndTheBmxStrideOverLevelGroundWithoutBobbing) {
  AddSolidGround();
  struct Case {
    const char* what;
    std::int32_t assembly;
    std::int32_t state;
    std::int32_t band;
  };
  for (const Case& c : {Case{"Autruche walking", 13, CubGameObject_CL::kStateWalk, 100},
                        Case{"Bmx walking", 15, CubGameObject_CL::kStateWalk, 100},
                        Case{"Bmx dashing", 31, CubGameObject_CL::kStateDash, 100}}) {
    SCOPED_TRACE(c.what);
    auto* m = Make<CubGameObject_CL>(c.assembly, 5, At(0, -2000, 0));
    ASSERT_NE(m, nullptr);
    root().Camera.SetPose(At(0, -2000, 6000), CubAngles{});
    CubWaypoint far;
    far.z = -400000;
    far.radius = 1000;
    m->PushWaypoint(far);
    // Down onto the ground and into its stride, then three strides watched.
    for (int frame = 0; frame < 60; ++frame) root().ObjectManager.Update();
    std::int32_t low = m->Pose.y, high = m->Pose.y;
    for (int frame = 0; frame < 90; ++frame) {
      root().ObjectManager.Update();
      ASSERT_EQ(m->MoveState, c.state) << frame;
      low = std::min(low, m->Pose.y);
      high = std::max(high, m->Pose.y);
    }
    EXPECT_LT(m->Pose.z, -3000);  // it went somewhere
    EXPECT_LE(high - low, c.band) << "the root rides " << -high << ".." << -low << " over the ground";
    m->Remove();
    root().ObjectManager.Update();
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
