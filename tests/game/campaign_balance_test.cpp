// The campaign missions as played. Left idle after the hand-over, the player
// must not win: the friendly side alone does not carry a mission (that a
// player can win is the test pilot's proof). Every timed line of a mission's
// scripts comes while the mission is still played, and the MLRS of the
// missions that have one puts rockets in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_senario_executant.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/missions/cub_stage_judge11.h"
#include "Object/Concreate/player/cub_player.h"
#include "main.h"
#include "tests/game/script_lines.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Code = CubScenarioCode;
namespace Target = CubScenarioTarget;

constexpr std::int32_t kMlrs = 26;
constexpr std::int32_t kRocket = 40013;
constexpr std::int32_t kFirePoint = 6;  // the waypoint kind an MLRS launches on
constexpr std::int32_t kType12Wingman = 9999;  // a computer Type-12 of the player's side
constexpr std::int32_t kPlaceholder = 99997;    // the machine the scene walks in before the hand-over
// Beyond the longest time rule of any mission judge, with its wind-down.
constexpr int kPassBound = 13000;

using script_lines::Line;
using script_lines::Scene;
using script_lines::ObjectScript;

bool IsMissionJudge(std::int32_t type) {
  return type >= CubStageJudge01_CL::kTypeId && type <= CubStageJudge11_CL::kTypeId;
}

// The entries whose scene script creates a mission judge.
std::vector<int> Missions() {
  std::vector<int> out;
  for (int n = 1; n < 100; ++n)
    for (const Line& l : Scene(n))
      if (l.target == Target::Obj && l.code == Code::Crea && IsMissionJudge(l.p[0])) {
        out.push_back(n);
        break;
      }
  return out;
}

bool CreatesType(int n, std::int32_t type) {
  for (const Line& l : Scene(n))
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == type) return true;
  return false;
}

// The latest scene frame at which a line of the mission's scripts runs: the
// scene script's own lines, and the lines of the object scripts its units are
// created with, counted from their creation (their closing line, which takes
// a unit away once it has left the field, is no event).
std::uint32_t LastScriptedFrame(int n) {
  std::uint32_t last = 0;
  for (const Line& l : Scene(n)) {
    last = std::max(last, l.frame);
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[1] > 0)
      for (const Line& o : ObjectScript(l.p[1]))
        if (o.code != Code::Finl) last = std::max(last, l.frame + o.frame);
  }
  return last;
}

struct Played {
  std::uint8_t outcome = CubStageOutcome::None;
  std::uint32_t judge_t = 0;     // the judge's mission time at its decision
  std::int64_t scene_ahead = -1;  // scene frame less the judge's mission time
  int rockets_in_flight = 0;     // the most at once
  std::vector<CubPose> rockets_down;  // where each rocket was last seen
  bool ran = false;
};

const char* OutcomeName(std::uint8_t o) {
  static const char* names[] = {"none", "Destroyed", "TimeOver", "OutOfArea", "CommandLost", "Cleared",
                                "ObjectiveLost"};
  return o < 7 ? names[o] : "?";
}

std::string Describe(const Played& p) {
  std::ostringstream s;
  s << OutcomeName(p.outcome) << " at t " << p.judge_t;
  return s.str();
}

constexpr int kFighterScript = 59999;

// Runs mission n with the player's machine of `kind` left idle, drawing
// skipped, until its judge decides; `scene_extra` lines are added to the scene
// script at frame 0, and `fighter_route` is written as object script
// kFighterScript.
Played Play(int n, const std::string& scene_extra, const std::string& fighter_route = "", int kind = 0) {
  harness::LinkedGameDir dir;
  if (!fighter_route.empty())
    dir.WriteFile("obj_senario/ObjSenario" + std::to_string(kFighterScript) + ".sen", fighter_route);
  if (!scene_extra.empty()) {
    char name[64];
    std::snprintf(name, sizeof name, "senario/Senario%05d.sen", n);
    std::ifstream in(harness::GameFolder() + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    dir.WriteFile(name, scene_extra + text.str());
  }
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Mission;
  o.mission = n;
  o.kind = kind;
  o.frames = kPassBound;
  Played played;
  std::map<CubObjBase_CL*, CubPose> flying;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;
    if (played.ran || root.Director.GetState() != CubSceneState::Mission) return;
    const std::uint32_t scene_frame = root.Director.Executant.GetFrameCount();
    if (played.scene_ahead < 0 && scene_frame == 100)
      played.scene_ahead = 100 - (static_cast<std::int64_t>(root.FrameCounter) - 31);
    std::map<CubObjBase_CL*, CubPose> now;
    for (CubObjectListNode* node = root.ObjectManager.MainList.first; node; node = node->next) {
      CubObjBase_CL* object = node->object;
      if (object->RemoveFlag) continue;
      if (object->GetTypeId() == kRocket) now[object] = object->Pose;
      if (IsMissionJudge(object->GetTypeId())) {
        const auto* judge = static_cast<CubStageJudge01_CL*>(object);
        if (judge->Outcome != CubStageOutcome::None) {
          played.outcome = judge->Outcome;
          played.judge_t = static_cast<std::uint32_t>(root.FrameCounter) - 31u;
          played.ran = true;
          kit::test::RequestClose();
        }
      }
    }
    for (const auto& [rocket, at] : flying)
      if (!now.count(rocket)) played.rockets_down.push_back(at);
    flying = now;
    played.rockets_in_flight = std::max(played.rockets_in_flight, static_cast<int>(now.size()));
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_FALSE(r.fatal.has_value());
  EXPECT_TRUE(played.ran) << "mission " << n << " undecided after " << r.passes << " passes";
  return played;
}

// One idle run per mission and machine kind, shared by the checks.
const Played& Idle(int n, int kind = 0) {
  static std::map<std::pair<int, int>, Played> runs;
  auto it = runs.find({n, kind});
  if (it == runs.end()) it = runs.emplace(std::make_pair(n, kind), Play(n, "", "", kind)).first;
  return it->second;
}

// A computer Type-12 set down beside the player's start, on `script`.
std::string Fighter(int n, int script) {
  for (const Line& l : Scene(n))
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == kPlaceholder) {
      char line[160];
      std::snprintf(line, sizeof line, "0 OBJ CREA %d %d %d %d %d 0 %d 0\n", kType12Wingman, script,
                    l.p[2] - 4000, l.p[3], l.p[4] + 3000, l.p[6]);
      return line;
    }
  return "";
}

// The player's own briefed route, as the scene hands it over, for a unit to walk.
std::string OwnRoute(int n) {
  std::string out;
  for (const Line& l : Scene(n))
    if (l.target == Target::Ply && l.code == Code::Wayp) {
      char line[160];
      std::snprintf(line, sizeof line, "0 POB WAYP 0 0 %d %d %d %d\n", l.p[2], l.p[3], l.p[4], l.p[5]);
      out += line;
    }
  return out;
}

// One run per mission with a computer Type-12 walking the player's briefed
// route and fighting what it meets there, beside the idle player: a run that
// holds the front longer than the idle one, for the checks of the scripts and
// the MLRS.
const Played& Fought(int n) {
  static std::map<int, Played> runs;
  auto it = runs.find(n);
  if (it == runs.end()) it = runs.emplace(n, Play(n, Fighter(n, kFighterScript), OwnRoute(n))).first;
  return it->second;
}

class MissionPlayed : public testing::TestWithParam<int> {};

std::string MissionName(const testing::TestParamInfo<int>& info) {
  return "Mission" + std::to_string(info.param);
}

// Left idle after the hand-over, in any machine the player can take, the
// player does not win: the friendly side alone, with a CCV's squad, does not
// clear a mission, and a mission won by holding out is lost before its time
// comes.
class IdlePlayer : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(IdlePlayer, AnIdlePlayerDoesNotWin) {
  const auto [n, kind] = GetParam();
  const Played& idle = Idle(n, kind);
  EXPECT_NE(idle.outcome, CubStageOutcome::Cleared) << Describe(idle);
}

std::vector<int> Kinds() {
  std::vector<int> out;
  for (const CubMachineKindInfo& k : CubMachineKind::kTable) out.push_back(k.kind);
  return out;
}

std::string MissionKindName(const testing::TestParamInfo<std::tuple<int, int>>& info) {
  std::string kind;
  for (const char* c = CubMachineKind::Info(std::get<1>(info.param)).name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) kind += *c;
  return "Mission" + std::to_string(std::get<0>(info.param)) + "_" + kind;
}

// Every timed line of the scene script, and of the object scripts its units
// are created with, comes while the mission is still played: by the idle
// player or by the fighter, whichever plays it longer.
TEST_P(MissionPlayed, EveryScriptedLineComesWhileTheMissionIsPlayed) {
  const int n = GetParam();
  const Played& idle = Idle(n);
  const Played& fought = Fought(n);
  ASSERT_GE(idle.scene_ahead, 0);
  const std::int64_t last_played = std::max(idle.judge_t, fought.judge_t) + idle.scene_ahead;
  EXPECT_LE(static_cast<std::int64_t>(LastScriptedFrame(n)), last_played)
      << "idle " << Describe(idle) << ", fought " << Describe(fought);
}

// The fire points of the MLRS's scripts.
std::vector<CubPose> FirePoints(int n) {
  std::vector<CubPose> out;
  for (const Line& l : Scene(n))
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[0] == kMlrs)
      for (const Line& w : ObjectScript(l.p[1]))
        if (w.target == Target::Pob && w.code == Code::Wayp && w.p[0] == kFirePoint) {
          CubPose p;
          p.x = w.p[3];
          p.z = w.p[5];
          out.push_back(p);
        }
  return out;
}

// Its rockets fly, and they come down on the points it was given, where the
// briefing sends them: within a salvo's spread and a blast's reach. Either
// run may hold the front long enough for its fire missions.
class MlrsMission : public MissionPlayed {};

TEST_P(MlrsMission, LaysItsRocketsOnItsFirePoints) {
  const int n = GetParam();
  const std::vector<CubPose> targets = FirePoints(n);
  int in_flight = 0, down = 0, on_target = 0;
  for (const Played* run : {&Idle(n), &Fought(n)}) {
    in_flight = std::max(in_flight, run->rockets_in_flight);
    for (const CubPose& r : run->rockets_down) {
      ++down;
      for (const CubPose& t : targets)
        if (std::hypot(double(r.x - t.x), double(r.z - t.z)) < 25000) {
          ++on_target;
          break;
        }
    }
  }
  EXPECT_GT(in_flight, 0);
  EXPECT_GE(on_target * 2, down) << on_target << " of " << down;
}

std::vector<int> MlrsMissions() {
  std::vector<int> out;
  for (int n : Missions())
    if (CreatesType(n, kMlrs)) out.push_back(n);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Campaign, MissionPlayed, testing::ValuesIn(Missions()), MissionName);
INSTANTIATE_TEST_SUITE_P(Campaign, IdlePlayer, testing::Combine(testing::ValuesIn(Missions()), testing::ValuesIn(Kinds())),
                         MissionKindName);
INSTANTIATE_TEST_SUITE_P(Campaign, MlrsMission, testing::ValuesIn(MlrsMissions()), MissionName);

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
