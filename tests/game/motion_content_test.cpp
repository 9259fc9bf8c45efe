// Our shipped motion scripts, each run by the joint manager on the machine
// that runs it (the machines and their motions from the game's own table),
// standing on level ground: no joint swings further than a gait does, a loop
// ends where it began, the feet stay under the machine, and the two-legged
// walkers stride as a gait does against the ground itself: soles on it and
// level while they carry, the root steady, legs mirrored half a cycle apart
// and knees folding one way. In play, a planted foot holds the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_machine_assembly.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_type_table.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_foot_roll.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_foot_roll.h"
#include "Object/cub_machine_motions.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

struct Row {
  std::int32_t assembly;
  CubMotionUse use;
};
bool OnItsFeet(CubMotionRole role) {
  return role == CubMotionRole::Stand || role == CubMotionRole::Walk ||
         role == CubMotionRole::Dash || role == CubMotionRole::SideStep ||
         role == CubMotionRole::Turn;
}

// A joint may swing this far within one cycle (or one run of a one-shot):
// a stride, a crouch, a gun brought up; not a step written as a total.
constexpr std::int32_t kSwingLimit = 10000;
constexpr std::int32_t kArmSwingLimit = 6000;
// How far a sole may sink into the ground, and how far the carrying sole may
// hover over it.
constexpr std::int32_t kSink = 20;
constexpr std::int32_t kHover = 20;
// A foot that carries the machine lies level within this.
constexpr std::int32_t kLevel = 1000;
// The root's height over the ground may change this much within a cycle.
constexpr std::int32_t kBob = 40;
// Mirrored legs and the alternating waist agree within this.
constexpr std::int32_t kMirror = 150;
// Every sole stays at least this share of its standing depth below the
// root, and the lowest swings at most this share of it.
constexpr double kSoleShare = 0.5;
constexpr double kBandShare = 0.15;
// A knee bent further than this either way counts as folded that way.
constexpr std::int32_t kFold = 500;

std::int32_t Signed(std::int32_t a) {
  a %= 36000;
  if (a < 0) a += 36000;
  return a > 18000 ? a - 36000 : a;
}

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

// The sum of the joint pitches (and rolls) from the root down to the node:
// the node's tilt in the world.
CubAngles Tilt(const CubJointNode* n) {
  CubAngles t{};
  for (; n; n = n->parent) {
    t.pitch += Signed(n->angles.pitch);
    t.roll += Signed(n->angles.roll);
  }
  return t;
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
  CubObjBase_CL* MakeMachine(std::int32_t assembly) {
    // The camera beside it so every part builds its whole model.
    CubObjBase_CL* m = Make<CubObjBase_CL>(assembly, 10, At(0, -2000, 0));
    root().Camera.SetPose(At(0, -2000, 6000), CubAngles{});
    return m;
  }
  void Drop(std::int32_t assembly, CubObjBase_CL* m) {
    // The player's display bodies are left in no list: the player frees them.
    const CubAssemblyRecipe* recipe = CubMachineAssembly::FindRecipe(assembly);
    const std::int32_t root_type = recipe && recipe->rootPart ? recipe->rootPart : assembly;
    if (!CubTypeTable::Find(assembly)->registers && !CubTypeTable::Find(root_type)->registers) {
      delete m;
    } else {
      m->Remove();
      root().ObjectManager.Update();
    }
  }
};

std::string PathOf(const CubJointNode* n) {
  std::string out;
  for (; n && n->parent; n = n->parent) {
    std::size_t index = 1;
    for (const CubJointNode* c = n->parent->firstChild; c != n; c = c->nextSibling) ++index;
    out = std::to_string(index) + out;
  }
  return out.empty() ? "0" : out;
}

// The feet of a machine: the leaves of its tree that reach down to its lowest
// point as it is built.
std::vector<const CubJointNode*> FeetOf(CubObjBase_CL* m,
                                        const std::vector<const CubJointNode*>& nodes) {
  std::vector<std::pair<const CubJointNode*, std::int32_t>> leaves;
  std::int32_t deepest = 0;
  for (const CubJointNode* n : nodes) {
    // Arms and guns hang from the body (path 1), however low they reach.
    if (n->firstChild || !n->part || n == m->GetJointManager()->GetRootNode() ||
        PathOf(n)[0] == '1')
      continue;
    std::int32_t lowest = n->part->Pose.y;
    for (std::uint32_t i = 0; i < n->part->ModelPointCount; ++i)
      lowest = std::max(lowest, n->part->GetPointWorld(static_cast<std::int32_t>(i)).y);
    leaves.push_back({n, lowest - m->Pose.y});
    deepest = std::max(deepest, lowest - m->Pose.y);
  }
  std::vector<const CubJointNode*> feet;
  for (const auto& [n, d] : leaves)
    if (d > 200 && d >= deepest * 85 / 100) feet.push_back(n);
  return feet;
}

// What one motion did to the machine, frame by frame.
struct MotionRun {
  std::vector<std::vector<CubAngles>> angles;    // per frame, per node
  std::vector<std::vector<std::int32_t>> soles;  // per frame, per foot: depth below the root
  std::vector<std::vector<CubAngles>> tilts;     // per frame, per foot
  std::vector<std::int32_t> contact;             // per frame: the engine's ground under the root
  std::vector<std::size_t> cycleStarts;          // frames at which the loop came round
};

// Steps the script as the object base does: the first cycle of a loop and
// two more, a one-shot until it has ended.
MotionRun Play(CubObjBase_CL* m, const std::vector<const CubJointNode*>& nodes,
               const std::vector<const CubJointNode*>& feet, CubScenarioCommand* script) {
  CubJointManager_CL& j = *m->GetJointManager();
  const std::int32_t loop_from = LoopStart(script);
  j.SetMotionScript(script);
  MotionRun r;
  for (int frame = 0; frame < 1500 && r.cycleStarts.size() < 3; ++frame) {
    if (loop_from >= 0 && frame > 0 && j.GetMotionClock() == static_cast<std::uint32_t>(loop_from))
      r.cycleStarts.push_back(r.angles.size());
    if (loop_from < 0 && !j.GetMotionScript() && frame > 1) break;
    m->CubObjBase_CL::Update();
    r.angles.push_back(AnglesOf(nodes));
    std::vector<std::int32_t> soles;
    std::vector<CubAngles> tilts;
    for (const CubJointNode* f : feet) {
      std::int32_t lowest = f->part->Pose.y;
      for (std::uint32_t i = 0; i < f->part->ModelPointCount; ++i)
        lowest = std::max(lowest, f->part->GetPointWorld(static_cast<std::int32_t>(i)).y);
      soles.push_back(lowest - m->Pose.y);
      tilts.push_back(Tilt(f));
    }
    r.soles.push_back(soles);
    r.tilts.push_back(tilts);
    r.contact.push_back(m->GetCollisionClass() == kCollisionNone ? 0 : m->GetBoundingBox().yBottom);
  }
  return r;
}

// Each component's unwrapped swing over frames [from, to]; the worst one.
std::int32_t WorstSwing(const MotionRun& r, std::size_t node, std::size_t from, std::size_t to,
                        char* which) {
  std::int32_t worst = 0;
  for (int c = 0; c < 3; ++c) {
    std::int32_t at = 0, low = 0, high = 0;
    for (std::size_t f = from + 1; f <= to && f < r.angles.size(); ++f) {
      const CubAngles& a = r.angles[f - 1][node];
      const CubAngles& b = r.angles[f][node];
      const std::int32_t pa = c == 0 ? a.pitch : c == 1 ? a.heading : a.roll;
      const std::int32_t pb = c == 0 ? b.pitch : c == 1 ? b.heading : b.roll;
      at += Signed(pb - pa);
      low = std::min(low, at);
      high = std::max(high, at);
    }
    if (high - low > worst) {
      worst = high - low;
      *which = "phr"[c];
    }
  }
  return worst;
}

std::size_t IndexOf(const std::vector<const CubJointNode*>& nodes, const CubJointNode* n) {
  return std::find(nodes.begin(), nodes.end(), n) - nodes.begin();
}

TEST_F(MotionContentTest, EveryLivingMotionIsAGaitOnLevelGround) {
  AddGround();
  // Per machine, knee and axis (pitch, roll), how far it folds each way across
  // the machine's motions: one way only, as the leg is built.
  std::map<std::tuple<std::int32_t, std::string, char>, std::pair<std::int32_t, std::int32_t>>
      folds;
  // Per machine, whether its box stands on its soles.
  std::map<std::int32_t, bool> stands_on_box;
  // Besides the machines' own motions, the ones scene scripts install.
  std::vector<CubMachineMotions> machines(CubMachineMotionTable::All().begin(),
                                          CubMachineMotionTable::All().end());
  static constexpr CubMotionUse kHangarDoors[] = {{1300, CubMotionRole::Scenery}};
  machines.push_back({12045, kHangarDoors});
  for (const CubMachineMotions& machine : machines) {
    // One machine runs each of its motions in turn, as it does in play.
    CubObjBase_CL* m = MakeMachine(machine.factoryId);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->GetJointManager(), nullptr);
    CubJointManager_CL& j = *m->GetJointManager();
    m->CubObjBase_CL::Update();
    const std::vector<const CubJointNode*> nodes = Nodes(j);
    const std::vector<const CubJointNode*> all_feet = FeetOf(m, nodes);
    for (const CubMotionUse& use : machine.uses) {
      const Row row{machine.factoryId, use};
      if (row.use.role == CubMotionRole::Dying)
        continue;  // collapses bring the body down on purpose
      SCOPED_TRACE(testing::Message()
                   << "machine " << row.assembly << " motion " << row.use.motion);
      const std::vector<const CubJointNode*> feet =
          row.use.role == CubMotionRole::Flight || row.use.role == CubMotionRole::Scenery
              ? std::vector<const CubJointNode*>{}
              : all_feet;
      CubScenarioCommand* script = root().Director.Executant.LoadJointScenario(row.use.motion);
      ASSERT_NE(script, nullptr);
      const bool loops = LoopStart(script) >= 0;
      const MotionRun r = Play(m, nodes, feet, script);
      ASSERT_FALSE(r.angles.empty());
      if (loops) {
        ASSERT_EQ(r.cycleStarts.size(), 3u) << "the loop never came round";
      }
      // The frames judged: the cycles after the first, or the whole one-shot.
      const std::size_t from = loops ? r.cycleStarts[0] : 0;
      const std::size_t to = loops ? r.cycleStarts[2] : r.angles.size();

      // A loop ends where it began, and no joint swings further than a gait does.
      for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (loops) {
          const CubAngles& a = r.angles[r.cycleStarts[0]][n];
          const CubAngles& b = r.angles[r.cycleStarts[2]][n];
          EXPECT_TRUE(a.pitch == b.pitch && a.heading == b.heading && a.roll == b.roll)
              << "joint " << PathOf(nodes[n]) << " ends its cycles at (" << b.pitch << ", "
              << b.heading << ", " << b.roll << "), not (" << a.pitch << ", " << a.heading << ", "
              << a.roll << ")";
        }
        char which = ' ';
        // The lead-in and the first cycle of a loop, or the whole one-shot.
        const std::int32_t swing = WorstSwing(r, n, 0, loops ? r.cycleStarts[1] : to, &which);
        // Arms hang on the body (path 1) and swing less than legs stride.
        const std::string path = PathOf(nodes[n]);
        const bool arm = path.size() >= 2 && path[0] == '1' && OnItsFeet(row.use.role);
        if (row.use.role != CubMotionRole::Scenery) {  // doors swing wide
          EXPECT_LE(swing, arm ? kArmSwingLimit : kSwingLimit)
              << "joint " << path << " swings " << swing << " in " << which << " within a cycle";
        }
      }

      // Knees: the joint above each foot that hangs on a thigh (a limb segment
      // with no other child), on two legs or four.
      for (const CubJointNode* f : feet) {
        const CubJointNode* knee = f->parent;
        const CubJointNode* thigh = knee ? knee->parent : nullptr;
        if (!thigh || !thigh->parent || thigh->firstChild != knee || knee->nextSibling) continue;
        // Assemblies of one machine share its legs: keyed by the id it reports.
        for (const char axis : {'p', 'r'}) {
          auto& fold = folds[{m->GetTypeId(), PathOf(knee), axis}];
          for (std::size_t fr = from; fr < to; ++fr) {
            const CubAngles& a = r.angles[fr][IndexOf(nodes, knee)];
            const std::int32_t bend = Signed(axis == 'p' ? a.pitch : a.roll);
            fold.first = std::min(fold.first, bend);
            fold.second = std::max(fold.second, bend);
          }
        }
      }

      // Every machine on its feet: no sole rises to the body, and the lowest
      // sole, which carries the root, holds steady.
      if (!feet.empty() && OnItsFeet(row.use.role)) {
        const std::int32_t stance = *std::max_element(r.soles[from].begin(), r.soles[from].end());
        std::int32_t low = stance, high = stance;
        for (std::size_t fr = from; fr < to; ++fr) {
          const std::int32_t deepest = *std::max_element(r.soles[fr].begin(), r.soles[fr].end());
          low = std::min(low, deepest);
          high = std::max(high, deepest);
          for (std::size_t f = 0; f < feet.size(); ++f)
            EXPECT_GE(r.soles[fr][f], stance * kSoleShare)
                << "foot " << PathOf(feet[f]) << " rises to the body at frame " << fr;
        }
        // The V19E1's dash sets its legs for the body its posture leans as it
        // speeds up; without that lean the soles part, so play judges them.
        if (row.use.motion != CubV19e1Motion::kDash) {
          EXPECT_LE(high - low, stance * kBandShare)
              << "the root's height swings " << low << ".." << high;
        }
      }

      // The two-legged walkers stride as a gait does, judged against the ground.
      const bool two_legs = j.FindJoint(2111) && j.FindJoint(2211) && j.FindJoint(221);
      // Any other walker: a foot as low as the lowest carries it, and lies level.
      if (!two_legs && OnItsFeet(row.use.role)) {
        int faults = 0;
        for (std::size_t fr = from; fr < to && faults < 3; ++fr) {
          const std::int32_t deepest = *std::max_element(r.soles[fr].begin(), r.soles[fr].end());
          for (std::size_t f = 0; f < feet.size(); ++f) {
            const CubAngles& t = r.tilts[fr][f];
            if (r.soles[fr][f] >= deepest - kHover &&
                (std::abs(t.pitch) > kLevel || std::abs(t.roll) > kLevel)) {
              ++faults;
              ADD_FAILURE() << "foot " << PathOf(feet[f]) << " carries the machine tilted ("
                            << t.pitch << ", " << t.roll << ") at frame " << fr;
            }
          }
        }
      }
      if (two_legs && OnItsFeet(row.use.role)) {
        // The ground is where the engine stands the machine: its box's bottom,
        // which its soles reach in its standing pose. A display body without a
        // box, or a box that stops short of the soles it stands on (a model
        // deeper than its placement), follows the lowest sole instead.
        if (!stands_on_box.count(row.assembly)) {
          EXPECT_EQ(row.use.role, CubMotionRole::Stand) << "a machine's first motion is its stand";
          const std::int32_t deepest =
              *std::max_element(r.soles.back().begin(), r.soles.back().end());
          const bool on_box = m->GetCollisionClass() != kCollisionNone;
          stands_on_box[row.assembly] = on_box && std::abs(deepest - r.contact.back()) <= kSink;
        }
        const bool on_box = stands_on_box[row.assembly];
        std::int32_t low = 1 << 30, high = -(1 << 30);
        int faults = 0;
        for (std::size_t fr = from; fr < to && faults < 3; ++fr) {
          const std::int32_t ground =
              on_box ? r.contact[fr] : *std::max_element(r.soles[fr].begin(), r.soles[fr].end());
          low = std::min(low, ground);
          high = std::max(high, ground);
          std::int32_t nearest = 1 << 30;
          for (std::size_t f = 0; f < feet.size(); ++f) {
            const std::int32_t sink = r.soles[fr][f] - ground;
            nearest = std::min(nearest, -sink);
            if (sink > kSink) {
              ++faults;
              ADD_FAILURE() << "foot " << PathOf(feet[f]) << " sinks " << sink
                            << " into the ground at frame " << fr;
            }
            const CubAngles& t = r.tilts[fr][f];
            if (-sink <= kHover && (std::abs(t.pitch) > kLevel || std::abs(t.roll) > kLevel)) {
              ++faults;
              ADD_FAILURE() << "foot " << PathOf(feet[f]) << " carries the machine tilted ("
                            << t.pitch << ", " << t.roll << ") at frame " << fr;
            }
          }
          if (nearest > kHover) {
            ++faults;
            ADD_FAILURE() << "no sole on the ground at frame " << fr << ": the nearest hovers "
                          << nearest;
          }
        }
        EXPECT_LE(high - low, kBob)
            << "the root rides " << low << ".." << high << " over the ground";
      }

      // Striding legs mirror each other half a cycle apart and the waist rolls
      // both ways; legs held in a glide mirror each other as they stand.
      if (two_legs &&
          (row.use.role == CubMotionRole::Walk || row.use.role == CubMotionRole::Dash)) {
        const std::size_t thigh = IndexOf(nodes, j.FindJoint(21));
        char which = ' ';
        const bool strides = loops && WorstSwing(r, thigh, from, r.cycleStarts[1], &which) > kFold;
        // A dash may glide on held legs; a walk steps.
        EXPECT_TRUE(strides || row.use.role != CubMotionRole::Walk)
            << "the walk glides: its thigh swings " << WorstSwing(r, thigh, from, to, &which);
        const std::size_t period = strides ? r.cycleStarts[1] - r.cycleStarts[0] : 1;
        EXPECT_TRUE(period % 2 == 0 || !strides)
            << "a stride of " << period << " frames has no half";
        const std::size_t half = strides ? period / 2 : 0;
        int faults = 0;
        for (auto [left, right] : {std::pair{2u, 2u}, std::pair{21u, 22u}, std::pair{211u, 221u},
                                   std::pair{2111u, 2211u}}) {
          const std::size_t a = IndexOf(nodes, j.FindJoint(left));
          const std::size_t b = IndexOf(nodes, j.FindJoint(right));
          for (std::size_t fr = from; fr < to && faults < 3; ++fr) {
            const CubAngles& p = r.angles[fr][a];
            const CubAngles& q = r.angles[from + (fr - from + half) % (to - from)][b];
            if (std::abs(Signed(p.pitch - q.pitch)) > kMirror ||
                std::abs(Signed(p.heading + q.heading)) > kMirror ||
                std::abs(Signed(p.roll + q.roll)) > kMirror) {
              ++faults;
              ADD_FAILURE() << "joint " << left << " at (" << Signed(p.pitch) << ", "
                            << Signed(p.heading) << ", " << Signed(p.roll) << ") frame "
                            << fr - from << " is not the mirror of joint " << right
                            << (strides ? " half a cycle on (" : " (") << Signed(q.pitch) << ", "
                            << Signed(q.heading) << ", " << Signed(q.roll) << ")";
            }
          }
        }
      }
    }
    Drop(machine.factoryId, m);
    factory().FlushTextures(true);  // so many machines would fill the picture table
  }
  for (const auto& [key, fold] : folds)
    EXPECT_FALSE(fold.first < -kFold && fold.second > kFold)
        << "machine " << std::get<0>(key) << " folds knee " << std::get<1>(key) << " in "
        << std::get<2>(key) << " both ways: " << fold.first << ".." << fold.second;
}

// In play, on level ground: every walker of the motion table, left standing,
// then sent down a long route by its own driver that turns a corner of 90
// degrees, and then shown an enemy close beside its way, which it closes in on
// and the dashers circle. Judged in each state it takes against the engine's
// ground under every sole, straight and through the turns: the lowest sole
// rests on the ground (the frame's settle deep), the root rides steady, a
// planted foot lies level and holds its place while the machine passes or
// turns over it, a swinging foot clears the ground, a walk steps with every
// foot, and a footstep timed by the motion sounds as a foot lands. Every
// motion a machine starts is in its row.
TEST_F(MotionContentTest, WalkersStandWalkAndDashOnTheGroundInPlay) {
  AddSolidGround();
  root().SoundManager.RealSe = 1;  // one-shot footsteps wait in their slots
  std::vector<std::int32_t> started;
  root().Director.Executant.SetMotionLoadObserver(
      [&](std::int32_t number) { started.push_back(number); });
  // A planted foot may slide this share of the ground the machine covers
  // meanwhile; a swinging foot lifts its sole at least this high.
  constexpr double kSlipShare = 0.3;
  constexpr std::int32_t kLift = 85;
  // A sole this close over the lowest one stands on the ground with it.
  constexpr std::int32_t kPlanted = 10;
  constexpr std::int32_t kFootstep = 62;
  // The engine settles a machine on the ground a frame's fall (40) deep; the
  // lowest sole may sink this much further, and never hovers over it.
  constexpr std::int32_t kSettled = 40;
  constexpr std::int32_t kSinkInPlay = 30;
  // The root's height may change this much within a state.
  constexpr std::int32_t kRide = 100;
  // Frames after a change of state in which the machine settles into it.
  constexpr int kSettling = 4;
  // The longest step of a walker, in frames.
  constexpr int kStepFrames = 9;
  // Machines whose footsteps follow the motion clock: the motion times them.
  // (The others sound them by their age, which no motion can follow.)
  const std::vector<std::int32_t> kStepsByMotion = {15, 28, 29, 30, 31};
  // The largest scale of a machine built at its own size (the V19E1's).
  constexpr double kLargestScale = 2.7;
  // The route turns at kCorner, and an enemy kEnemyAhead ahead shows itself
  // at kEnemy, once the slowest walker has turned. The run goes on long
  // enough for the machines to close in on it and circle it for a while.
  constexpr int kCorner = 150;
  constexpr int kEnemy = 260;
  constexpr std::int32_t kEnemyAhead = 25000;
  constexpr int kFrames = 600;

  // Every machine the factory assembles, whether the motion table has a row
  // for it or not.
  std::vector<std::int32_t> ids;
  for (const CubAssemblyRecipe& recipe : CubMachineAssembly::Recipes())
    for (std::int32_t id = recipe.first; id <= recipe.last; ++id) ids.push_back(id);
  const CubGround_CL* level = nullptr;
  for (const std::int32_t id : ids) {
    const CubMachineMotions* row = nullptr;
    for (const CubMachineMotions& r : CubMachineMotionTable::All())
      if (r.factoryId == id) row = &r;
    const CubMachineMotions machine = row ? *row : CubMachineMotions{id, {}};
    std::vector<std::int32_t> states;
    for (const CubMotionUse& use : machine.uses) {
      const std::int32_t s = use.role == CubMotionRole::Stand  ? CubGameObject_CL::kStateStand
                             : use.role == CubMotionRole::Walk ? CubGameObject_CL::kStateWalk
                             : use.role == CubMotionRole::Dash ? CubGameObject_CL::kStateDash
                                                               : CubGameObject_CL::kStateNone;
      if (s != CubGameObject_CL::kStateNone &&
          std::find(states.begin(), states.end(), s) == states.end())
        states.push_back(s);
    }
    // A dash on held legs glides, as a roller does: its motion sets the legs
    // once (the waist may rock), so its feet neither step nor hold their place.
    bool glides = false;
    for (const CubMotionUse& use : machine.uses) {
      if (use.role != CubMotionRole::Dash) continue;
      CubScenarioCommand* script = root().Director.Executant.LoadJointScenario(use.motion);
      glides = script != nullptr;
      for (const CubScenarioCommand* c = script; c; c = c->next) {
        const std::string path = std::to_string(c->params[0]);
        if (c->code != CubScenarioCode::Goto && c->startFrame > 0 && path.size() >= 2 &&
            path[0] == '2')
          glides = false;
      }
      CubFreeCommandList(script);
    }
    // The player's bodies are not driven by themselves.
    const CubTypeEntry* entry = CubTypeTable::Find(id);
    if (!entry || !entry->registers) continue;
    SCOPED_TRACE(testing::Message() << "machine " << id);
    started.clear();
    root().Director.SkillLevel = 5;
    CubObjBase_CL* made = factory().CreateObject(id, At(0, -2000, 0), CubAngles{}, 0);
    auto* m = dynamic_cast<CubGameObject_CL*>(made);
    if (!m || !m->GetJointManager()) {
      if (made) made->Remove();
      root().ObjectManager.Update();
      continue;
    }
    root().Camera.SetPose(At(0, -2000, 6000), CubAngles{});
    level = root().ObjectManager.GetGround();
    ASSERT_NE(level, nullptr);
    m->CubObjBase_CL::Update();
    const std::vector<const CubJointNode*> feet =
        states.empty() ? std::vector<const CubJointNode*>{} : FeetOf(m, Nodes(*m->GetJointManager()));
    ASSERT_TRUE(states.empty() || !feet.empty());
    // The V19E1's size classes are the machine built up to 18 times larger;
    // how deep a sole sinks and how far the root rides grow with it.
    const double size =
        feet.empty() ? 1.0 : std::max(1.0, feet.front()->part->Scale / kLargestScale);
    const bool rolls = std::any_of(feet.begin(), feet.end(), [](const CubJointNode* f) {
      const std::int32_t type = f->part->GetTypeId();
      return type == CubKervTigerFootRoll_CL::kTypeId || type == CubV19e1FootRoll_CL::kTypeId;
    });

    struct Watch {
      int frames = 0, landings = 0;
      std::int32_t deepest = INT32_MAX, highest = INT32_MIN;  // the lowest sole over the ground
      std::int32_t low = INT32_MAX, high = INT32_MIN;          // the root
      // Over every stance: how far the feet slid, and how far the ground under
      // them went by as the machine moved and turned.
      double slid = 0, passed = 0;
    };
    std::map<std::int32_t, Watch> watched;
    std::map<std::int32_t, int> taken;  // frames in each state, on the ground or not
    struct Stance {
      bool down = false, counted = false;
      CubPose foot, root, lastFoot, lastRoot;
      std::int32_t heading = 0, lastHeading = 0;
      std::int32_t lift = 0;
    };
    std::vector<Stance> stance(feet.size());
    std::vector<int> landings, footsteps;
    std::int32_t state = CubGameObject_CL::kStateNone;
    int in_state = 0, faults = 0;
    auto sole_of = [](const CubObjBase_CL* part, CubPose* at) {
      std::int32_t lowest = INT32_MIN;
      for (std::uint32_t i = 0; i < part->ModelPointCount; ++i) {
        const CubPose p = part->GetPointWorld(static_cast<std::int32_t>(i));
        if (p.y > lowest) lowest = p.y, *at = p;
      }
      return lowest;
    };
    // Left standing to fall and settle, then sent down the route, which turns
    // a corner of 90 degrees once the machine is under way, and then shown an
    // enemy ahead, near enough that the machines close in and the dashers
    // circle it.
    WalkerTargetDummy* enemy = nullptr;
    for (int frame = 0; frame < kFrames; ++frame) {
      // Route legs on which the machine takes on an enemy within reach.
      CubWaypoint leg;
      leg.kind = 8;
      leg.radius = 1000;
      if (frame == 70) {
        leg.z = -400000;
        m->PushWaypoint(leg);
      }
      if (frame == kCorner) {
        leg.x = m->Pose.x - 400000;
        leg.z = m->Pose.z;
        m->PushWaypoint(leg);
      }
      if (frame == kEnemy) {
        CubPose ahead;
        ahead.z = -kEnemyAhead;
        CubAngles heading{0, m->Angles.heading, 0};
        CubCommonCalc_CL::RotateVector(&ahead, &heading);
        enemy = MakeTarget(At(m->Pose.x + ahead.x, -500, m->Pose.z + ahead.z), m->Side == 0 ? 1 : 0);
      }
      // The camera keeps beside the machine, so every part builds its whole
      // model however far the machine runs.
      root().Camera.SetPose(At(m->Pose.x, -2000, m->Pose.z + 6000), CubAngles{});
      root().ObjectManager.Update();
      if (m->IsDying()) break;  // the unarmed tutorial partner collapses on purpose
      // A fast dasher that reaches the enemy runs into it and is stepped up
      // over it: no gait of its own from there.
      if (enemy && std::hypot(m->Pose.x - enemy->Pose.x, m->Pose.z - enemy->Pose.z) < 4000) break;
      bool stepped = false;
      for (const Heard& h : HeardFrom(m)) stepped = stepped || h.sound == kFootstep;
      if (m->MoveState != state || !m->OnGround) {
        state = m->OnGround ? m->MoveState : CubGameObject_CL::kStateNone;
        in_state = 0;
        for (Stance& st : stance) st = Stance{};
      }
      // A collapse is no stance.
      const bool collapsing = std::any_of(machine.uses.begin(), machine.uses.end(), [&](auto& u) {
        return !started.empty() && u.motion == started.back() && u.role == CubMotionRole::Dying;
      });
      if (frame >= 40 && !collapsing) ++taken[m->MoveState];
      if (frame < 40 || ++in_state <= kSettling || collapsing ||
          std::find(states.begin(), states.end(), state) == states.end())
        continue;
      Watch& w = watched[state];
      // A footstep counts once the feet have been watched long enough to land.
      if (stepped && in_state > kSettling + kStepFrames) footsteps.push_back(frame);
      ++w.frames;
      w.low = std::min(w.low, m->Pose.y);
      w.high = std::max(w.high, m->Pose.y);
      // Each sole's height over the ground under it; the lowest carries the
      // machine, and a sole as low stands on the ground with it.
      std::vector<std::int32_t> aboves;
      for (const CubJointNode* foot : feet) {
        CubPose at;
        sole_of(foot->part, &at);
        aboves.push_back(level->HeightAt(at.x, at.y, at.z) - at.y);
      }
      const std::int32_t over = *std::min_element(aboves.begin(), aboves.end());
      for (std::size_t f = 0; f < feet.size(); ++f) {
        const std::int32_t above = aboves[f];
        Stance& st = stance[f];
        const bool down = above <= over + kPlanted;
        if (down) {
          const CubAngles t = Tilt(feet[f]);
          if ((std::abs(t.pitch) > kLevel || std::abs(t.roll) > kLevel) && faults++ < 6)
            ADD_FAILURE() << "foot " << PathOf(feet[f]) << " stands tilted (" << t.pitch << ", "
                          << t.roll << ") in state " << state << " at frame " << frame;
        }
        // A roller rolls, and a dash on held legs glides: neither steps nor
        // holds its place.
        const std::int32_t foot_type = feet[f]->part->GetTypeId();
        if (foot_type == CubKervTigerFootRoll_CL::kTypeId ||
            foot_type == CubV19e1FootRoll_CL::kTypeId ||
            (state == CubGameObject_CL::kStateDash && glides))
          continue;
        if (down && !st.down) {
          if (st.lift > 0 && st.counted) {
            landings.push_back(frame);
            ++w.landings;
            if (st.lift < kLift && faults++ < 6)
              ADD_FAILURE() << "foot " << PathOf(feet[f]) << " lifts only " << st.lift
                            << " before it lands at frame " << frame;
          }
          st.foot = feet[f]->part->Pose;
          st.root = m->Pose;
          st.heading = m->GetWorldAngles().heading;
          st.counted = true;
        } else if (!down && st.down && st.counted) {
          const double slid = std::hypot(st.lastFoot.x - st.foot.x, st.lastFoot.z - st.foot.z);
          // Where the spot of the machine over the planted foot went: carried
          // along by the root and turned with it.
          CubPose carried;
          carried.x = st.foot.x - st.root.x;
          carried.z = st.foot.z - st.root.z;
          CubAngles turn{0, st.lastHeading - st.heading, 0};
          CubCommonCalc_CL::RotateVector(&carried, &turn);
          const double passed = std::hypot(st.lastRoot.x + carried.x - st.foot.x,
                                           st.lastRoot.z + carried.z - st.foot.z);
          w.slid += slid;
          w.passed += passed;
        }
        if (down) {
          st.lift = 0;
          st.lastFoot = feet[f]->part->Pose;
          st.lastRoot = m->Pose;
          st.lastHeading = m->GetWorldAngles().heading;
        } else {
          st.lift = std::max(st.lift, above - over);
        }
        st.down = down;
      }
      w.deepest = std::min(w.deepest, over);
      w.highest = std::max(w.highest, over);
    }
    for (std::int32_t s : states) {
      SCOPED_TRACE(testing::Message() << "state " << s);
      const Watch& w = watched[s];
      // A gait that bounces the machine off the ground is never settled to judge.
      EXPECT_TRUE(w.frames > 0 || taken[s] < 30)
          << "the machine keeps the state " << taken[s] << " frames but never stands in it";
      if (w.frames == 0) continue;  // a state its driver does not take here (a Type-12 dashes)
      EXPECT_TRUE(w.deepest >= -kSettled - kSinkInPlay * size && w.highest <= 0)
          << "the lowest sole rides " << w.deepest << ".." << w.highest << " over the ground";
      EXPECT_LE(w.high - w.low, kRide * size) << "the root rides " << -w.high << ".." << -w.low;
      EXPECT_LE(w.slid, w.passed * kSlipShare)
          << "a planted foot slides " << w.slid << " while the machine covers " << w.passed;
      // A walk cut short by the end of the run has no steps to count.
      if (s == CubGameObject_CL::kStateWalk && !rolls && w.frames >= 30) {
        EXPECT_GE(w.landings, static_cast<int>(feet.size()))
            << "a walk of " << w.frames << " frames sets its feet down " << w.landings << " times";
      }
    }
    const bool by_motion = std::find(kStepsByMotion.begin(), kStepsByMotion.end(),
                                     machine.factoryId) != kStepsByMotion.end();
    if (by_motion) {
      for (int at : footsteps) {
        if (at < 40) continue;
        const bool landed = std::any_of(landings.begin(), landings.end(),
                                        [&](int l) { return std::abs(l - at) <= 1; });
        EXPECT_TRUE(landed) << "a footstep sounds at frame " << at << " with no foot landing";
      }
    }
    EXPECT_TRUE(row || started.empty())
        << "the machine starts motion " << started.front() << " but has no row in the table";
    for (std::int32_t number : started) {
      if (!row) break;
      const bool listed = std::any_of(machine.uses.begin(), machine.uses.end(),
                                      [&](const CubMotionUse& u) { return u.motion == number; });
      EXPECT_TRUE(listed) << "motion " << number << " started in play is not in the machine's row";
    }
    m->Remove();
    if (enemy) enemy->Remove();
    root().ObjectManager.Update();
    factory().FlushTextures(true);
  }
  root().Director.Executant.SetMotionLoadObserver(nullptr);
}

// In play, on level ground: a SpiderCrub walks towards an enemy ahead, coasts
// to a halt at its fire range and stays there in its walk to fire. Its legs
// step while it moves, and stand still at rest while it does not.
TEST_F(MotionContentTest, ASpiderCrubAtAStandstillDoesNotMarchOnTheSpot) {
  AddSolidGround();
  constexpr std::int32_t kSpiderCrub = 5;
  constexpr std::uint32_t kLegs[] = {3, 4, 5, 6, 31, 41, 51, 61};
  auto* m = dynamic_cast<CubGameObject_CL*>(
      factory().CreateObject(kSpiderCrub, At(0, -2000, 0), CubAngles{}, 0));
  ASSERT_NE(m, nullptr);
  // Ahead, a little beyond its fire range (30000).
  WalkerTargetDummy* enemy = MakeTarget(At(0, -500, -36000), 1);
  std::vector<CubAngles> last;
  CubPose was = m->Pose;
  int moving = 0, stepping = 0, still = 0, marching = 0;
  int halted = 0;  // frames in a row at a standstill; the legs come to rest within two
  for (int frame = 0; frame < 400; ++frame) {
    root().Camera.SetPose(At(m->Pose.x, -2000, m->Pose.z + 6000), CubAngles{});
    root().ObjectManager.Update();
    std::vector<CubAngles> legs;
    for (std::uint32_t path : kLegs) legs.push_back(m->GetJointManager()->GetJointAngles(path));
    const bool moved = m->Pose.x != was.x || m->Pose.z != was.z;
    const bool changed = !last.empty() && !std::equal(legs.begin(), legs.end(), last.begin(),
                                                      [](const CubAngles& a, const CubAngles& b) {
                                                        return a.pitch == b.pitch &&
                                                               a.heading == b.heading &&
                                                               a.roll == b.roll;
                                                      });
    if (frame >= 40 && m->OnGround) {
      if (moved) {
        ++moving;
        stepping += changed;
      } else if (m->MoveState == CubGameObject_CL::kStateWalk) {
        ++still;
        marching += halted >= 2 && changed;
      }
    }
    halted = frame >= 40 && !moved ? halted + 1 : 0;
    last = legs;
    was = m->Pose;
  }
  ASSERT_GT(moving, 30) << "it never walked up to its fire range";
  EXPECT_GT(stepping, moving / 2) << "its legs do not step as it walks";
  ASSERT_GT(still, 60) << "it never came to a halt in its walk";
  EXPECT_EQ(marching, 0) << "its legs march on the spot in " << marching << " of " << still
                         << " frames at a standstill";
  m->Remove();
  enemy->Remove();
  root().ObjectManager.Update();
}

// Two command lists that say the same.
bool SameScript(const CubScenarioCommand* a, const CubScenarioCommand* b) {
  for (; a && b; a = a->next, b = b->next) {
    if (a->target != b->target || a->code != b->code || a->startFrame != b->startFrame ||
        a->loopCount != b->loopCount || !std::equal(std::begin(a->params), std::end(a->params),
                                                    std::begin(b->params)))
      return false;
  }
  return !a && !b;
}

// The player's machines, each of the machine kinds' table, driven by the
// player's own keys and turns through every state they take, seen from
// outside: every motion a body of theirs starts is in the row of the factory
// id the body was made under. The bodies and their ids are what the machine
// makes, not what the motion table lists.
TEST_F(MotionContentTest, PlayerBodiesStartOnlyTheMotionsOfTheirRows) {
  namespace Bits = CubInputBits;
  AddSolidGround();
  std::vector<std::int32_t> loaded;
  root().Director.Executant.SetMotionLoadObserver(
      [&](std::int32_t number) { loaded.push_back(number); });
  // Keys held (and pressed on the first frame), and a turn of the sight, for
  // so many frames.
  struct Drive {
    int frames;
    std::uint32_t held;
    std::int32_t turn;
  };
  const Drive kDrive[] = {
      {40, 0, 0},
      {30, Bits::SlideLeft, 0},
      {30, Bits::SlideRight, 0},
      {20, Bits::SlideLeft | Bits::Forward, 0},
      {30, 0, 0},
      {30, Bits::Forward, 0},
      {30, 0, 0},
      {30, Bits::Backward, 0},
      {40, 0, 0},
      {20, 0, 400},
      {20, 0, 0},
      {20, 0, -400},
      {20, 0, 0},
      {15, Bits::JumpBoost, 0},
      {80, 0, 0},
  };
  int bodies_seen = 0;
  for (const CubMachineKindInfo& kind : CubMachineKind::kTable) {
    SCOPED_TRACE(kind.name);
    made_.clear();
    auto* p = dynamic_cast<CubPlayer_CL*>(
        factory().CreateObject(kind.factoryType, At(0, -2000, 0), CubAngles{}, 0));
    ASSERT_NE(p, nullptr);
    p->SetInputEnabled(1);
    p->ShowBody = 1;
    // The bodies it shows, by the factory id each was made under.
    std::map<const CubObjBase_CL*, std::int32_t> made_as;
    for (const CubCreationRecord& r : made_)
      if (r.object && (r.object == p->Companion || r.object == p->GetBodyModel()))
        made_as[r.object] = r.typeId;
    std::map<const CubObjBase_CL*, const CubScenarioCommand*> script;
    std::map<const CubObjBase_CL*, std::vector<std::int32_t>> started;
    for (const Drive& d : kDrive) {
      for (int f = 0; f < d.frames; ++f) {
        root().Camera.SetPose(At(p->Pose.x, -2000, p->Pose.z + 6000), CubAngles{});
        loaded.clear();
        if (f == 0 && d.held) p->OnKeysPressed(d.held);
        if (d.held) p->OnKeysHeld(d.held);
        if (d.turn) p->OnAnalogInput(0, d.turn, 0, CubAnalogFlags::Turn);
        root().ObjectManager.Update();
        // A body that took a new script this frame: the motion loaded this
        // frame that reads as that script.
        const std::vector<std::int32_t> numbers = loaded;
        for (const auto& [body, id] : made_as) {
          const CubJointManager_CL* j = body->GetJointManager();
          const CubScenarioCommand* now = j ? j->GetMotionScript() : nullptr;
          if (now && now != script[body]) {
            std::int32_t which = -1;
            for (std::int32_t n : numbers) {
              CubScenarioCommand* list = root().Director.Executant.LoadJointScenario(n);
              if (SameScript(list, now)) which = n;
              CubFreeCommandList(list);
            }
            ASSERT_NE(which, -1) << "body " << id << " runs a script no motion loaded reads as";
            started[body].push_back(which);
          }
          script[body] = now;
        }
      }
    }
    for (const auto& [body, id] : made_as) {
      if (started[body].empty()) continue;
      ++bodies_seen;
      const CubMachineMotions* row = nullptr;
      for (const CubMachineMotions& r : CubMachineMotionTable::All())
        if (r.factoryId == id) row = &r;
      ASSERT_NE(row, nullptr) << "body " << id << " starts motion " << started[body].front()
                              << " but has no row in the table";
      for (std::int32_t number : started[body]) {
        const bool listed = std::any_of(row->uses.begin(), row->uses.end(),
                                        [&](const CubMotionUse& u) { return u.motion == number; });
        EXPECT_TRUE(listed) << "body " << id << " starts motion " << number
                            << ", which is not in its row";
      }
    }
    p->RemoveWithCompanion();
    root().ObjectManager.Update();
    factory().FlushTextures(true);
  }
  // The Type-12, the JagdPanther, the V19E1 and the ZO-1 show walking bodies.
  EXPECT_GE(bodies_seen, 4);
  root().Director.Executant.SetMotionLoadObserver(nullptr);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
