// The campaign missions as played. Left idle after the hand-over, the player
// must not win, at any start date (each attempt is seeded from the clock):
// the friendly side alone does not carry a mission (that a player can win is
// the test pilot's proof). The objective stands on screen long enough to
// read, and every timed line of a mission's scripts comes before a win.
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
#include "tests/game/campaign_pilot.h"
#include "tests/game/script_lines.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Code = CubScenarioCode;
namespace Target = CubScenarioTarget;

// Beyond the longest time rule of any mission judge, with its wind-down.
constexpr int kPassBound = 13000;
constexpr int kFramesPerSecond = 15;
// What a player needs: time to read the objective.
constexpr int kObjectiveFrames = 5 * kFramesPerSecond;
// Time to come up to a mission whose enemy waits dug in ahead of the friends.
constexpr std::uint32_t kOpeningFrames = 2 * 60 * kFramesPerSecond;
// The harness's own start date.
constexpr const char* kDate = "2026-01-01T12:00:00";
// Missions, kinds and start dates whose draws left the thinnest margins, or
// that a sweep of further dates found won by an idle player (hold-outs
// decided by a lucky hit on the train, a flight that slipped through, a CCV
// whose squad held a corner no column came to, an airfield the friendly side
// alone kept clear, a wingman that guarded its idle player to the end of the
// river town's hold-out while the columns that outlived the friendly side
// stood at their routes' ends, or picked off the last column from afar, or hunted
// down the range's whole force, or a Type-12 for a player who never moved; a
// range whose MLRS barrage wore the enemy down early, from a launcher that
// stood where the enemy helicopter could not find it in time), or where the
// jungle sector's opening was over within a minute.
struct ThinRun {
  int n, kind;
  const char* date;
};
constexpr ThinRun kThinRuns[] = {{4, 0, "2026-03-14T09:26:53"},
                                 {5, 0, "2026-03-14T09:26:53"},
                                 {8, 3, "2026-03-14T09:26:53"},
                                 {8, 0, "2026-03-14T09:26:53"},
                                 {4, 0, "2026-11-30T23:59:30"},
                                 {5, 0, "2026-11-30T23:59:30"},
                                 {8, 3, "2026-11-30T23:59:30"},
                                 {8, 0, "2026-11-30T23:59:30"},
                                 {1, 0, "2026-11-11T11:11:11"},
                                 {4, 0, "2026-12-24T20:00:00"},
                                 {4, 1, "2026-09-20T22:04:48"},
                                 {4, 5, "2026-09-20T22:04:48"},
                                 {4, 2, "2026-01-06T19:52:41"},
                                 {4, 0, "2026-12-20T17:04:35"},
                                 {5, 0, "2026-01-19T06:41:00"},
                                 {5, 4, "2026-01-19T06:41:00"},
                                 {6, 0, "2026-05-17T18:22:41"},
                                 {6, 0, "2026-02-14T14:14:14"},
                                 {8, 0, "2026-12-31T23:59:59"},
                                 {8, 2, "2026-11-11T11:11:11"},
                                 {8, 3, "2026-11-11T11:11:11"},
                                 {9, 3, "2026-09-23T14:45:12"},
                                 {9, 3, "2026-01-07T01:23:45"},
                                 {9, 4, "2026-08-08T10:10:10"},
                                 {9, 0, "2026-12-19T10:00:10"},
                                 {9, 0, "2026-01-25T03:11:15"},
                                 {9, 2, "2026-01-13T13:13:13"},
                                 {9, 5, "2026-07-20T19:45:33"},
                                 {9, 0, "2026-07-07T07:07:07"},
                                 {10, 2, "2026-08-30T02:30:45"},
                                 {10, 3, "2026-07-09T07:07:07"},
                                 {10, 3, "2026-12-24T20:00:00"},
                                 {10, 4, "2026-10-11T16:08:59"},
                                 {10, 1, "2026-09-28T03:50:45"},
                                 {10, 2, "2026-02-02T08:18:41"},
                                 {10, 4, "2026-12-09T02:57:05"},
                                 {10, 3, "2026-04-28T05:44:33"},
                                 {10, 5, "2026-02-11T06:35:06"},
                                 {10, 5, "2026-06-05T00:38:39"},
                                 {8, 5, "2026-11-07T08:11:44"},
                                 {8, 4, "2026-05-18T12:03:03"},
                                 {7, 3, "2026-09-04T08:48:21"},
                                 {7, 3, "2026-12-06T10:31:15"},
                                 {1, 0, "2026-12-04T09:13:43"},
                                 {7, 0, "2026-03-14T09:26:53"}};

using script_lines::Line;
using script_lines::Scene;
using script_lines::ObjectScript;

using campaign_pilot::Missions;

// The latest scene frame at which a line of the mission's scripts runs: the
// scene script's own lines, and the lines of the object scripts its units are
// created with, counted from their creation (their closing line, which takes
// a unit away once it has left the field, is no event).
// Lines in a block for other machine kinds are not played in this one's run.
std::uint32_t LastScriptedFrame(int n, int kind) {
  std::uint32_t last = 0;
  std::vector<bool> played{true};
  for (const Line& l : Scene(n)) {
    if (l.target == Target::Sen && l.code == Code::Ifpt) {
      played.push_back(played.back() && CubCompareCondition(static_cast<std::uint32_t>(kind), l.p[0],
                                                            static_cast<std::uint32_t>(l.p[1])));
      continue;
    }
    if (l.target == Target::Sen && l.code == Code::Ifve) {
      played.push_back(played.back());
      continue;
    }
    if (l.target == Target::Sen && l.code == Code::Edif) {
      if (played.size() > 1) played.pop_back();
      continue;
    }
    if (!played.back()) continue;
    last = std::max(last, l.frame);
    if (l.target == Target::Obj && l.code == Code::Crea && l.p[1] > 0)
      for (const Line& o : ObjectScript(l.p[1]))
        if (o.code != Code::Finl) last = std::max(last, l.frame + o.frame);
  }
  return last;
}

using Played = campaign_pilot::Decision;

// The mission's objective: its first caption held for a set time (a name or
// a radio line stands for its length).
std::string Objective(int n) {
  for (const Line& l : Scene(n))
    if (l.target == Target::Scr && l.code == Code::Spek && l.p[0] > 0) return l.text;
  return "";
}

// The last frame at which the scene shows the objective.
std::uint32_t ObjectiveLastShown(int n) {
  const std::string objective = Objective(n);
  std::uint32_t last = 0;
  for (const Line& l : Scene(n))
    if (l.target == Target::Scr && l.code == Code::Spek && l.text == objective) last = std::max(last, l.frame);
  return last;
}

// The text as the caption box shows it: its lines, without the breaks.
std::string Unbroken(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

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

// Runs mission n with the player's machine of `kind` left idle from the
// start date `date`, drawing skipped, until its judge decides.
Played Play(int n, int kind, const char* date) {
  harness::LinkedGameDir dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), n, kind, kPassBound);
  o.summary = false;  // judged by its own look
  o.date = date;
  Played played;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;
    if (root.Director.GetState() == CubSceneState::Mission) played.Watch(root);
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_FALSE(r.fatal.has_value());
  EXPECT_TRUE(played.ran) << "mission " << n << " undecided after " << r.passes << " passes";
  return played;
}

// One idle run per mission, machine kind and start date, shared by the checks.
const Played& Idle(int n, int kind = 0, const char* date = kDate) {
  static std::map<std::tuple<int, int, std::string>, Played> runs;
  const auto key = std::make_tuple(n, kind, std::string(date));
  auto it = runs.find(key);
  if (it == runs.end()) it = runs.emplace(key, Play(n, kind, date)).first;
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
class IdlePlayer : public testing::TestWithParam<std::tuple<int, int, const char*>> {};

TEST_P(IdlePlayer, AnIdlePlayerDoesNotWin) {
  const auto [n, kind, date] = GetParam();
  const Played& idle = Idle(n, kind, date);
  EXPECT_NE(idle.outcome, CubStageOutcome::Cleared) << Describe(idle);
}

std::vector<int> Kinds() {
  std::vector<int> out;
  for (const CubMachineKindInfo& k : CubMachineKind::kTable) out.push_back(k.kind);
  return out;
}

std::string MissionKindName(const testing::TestParamInfo<std::tuple<int, int, const char*>>& info) {
  std::string name = "Mission" + std::to_string(std::get<0>(info.param)) + "_";
  for (const char* c = CubMachineKind::Info(std::get<1>(info.param)).name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  if (std::string(std::get<2>(info.param)) != kDate)
    for (const char* c = std::get<2>(info.param); *c; ++c)
      if (std::isdigit(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

// Every mission and kind at the harness's date, and the thin runs.
std::vector<std::tuple<int, int, const char*>> IdleRuns() {
  std::vector<std::tuple<int, int, const char*>> out;
  for (int n : Missions())
    for (int kind : Kinds()) out.emplace_back(n, kind, kDate);
  for (const ThinRun& r : kThinRuns) out.emplace_back(r.n, r.kind, r.date);
  return out;
}

// The jungle sector's enemy force waits dug in at the player's sweep point:
// left idle, the mission stays undecided for two minutes in every machine, so
// nothing reaches the CCV before a player can come up.
class IdleOpening : public testing::TestWithParam<std::tuple<int, int, const char*>> {};

TEST_P(IdleOpening, GivesAPlayerTwoMinutes) {
  const auto [n, kind, date] = GetParam();
  const Played& idle = Idle(n, kind, date);
  EXPECT_GE(idle.judge_t, kOpeningFrames) << Describe(idle);
}

std::vector<std::tuple<int, int, const char*>> OpeningRuns() {
  std::vector<std::tuple<int, int, const char*>> out;
  for (const auto& run : IdleRuns())
    if (std::get<0>(run) == 8) out.push_back(run);
  return out;
}

// The longest stretch of frames the objective stands in the caption box,
// every frame drawn (the HUD's map makes its radio calls as it draws), from
// the start until it has stood its time, or has been shown for the last time
// and had it.
int ObjectiveFramesOnScreen(int n, int kind) {
  harness::LinkedGameDir dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), n, kind, kPassBound);
  o.summary = false;  // judged by its own look
  const std::string objective = Unbroken(Objective(n));
  const int until = static_cast<int>(ObjectiveLastShown(n)) + 2 * kObjectiveFrames;
  int stretch = 0, longest = 0, mission_passes = 0;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Mission) return;
    if (++mission_passes > until) kit::test::RequestClose();
    const CubGameGui_CL& gui = root.Director.GameGui;
    std::string shown;
    for (const std::string& line : gui.CaptionLines) shown += line;
    stretch = gui.CaptionTimer != 0 && shown == objective ? stretch + 1 : 0;
    longest = std::max(longest, stretch);
    if (longest >= kObjectiveFrames) kit::test::RequestClose();  // it has had its time
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_FALSE(r.fatal.has_value());
  return longest;
}

std::string ObjectiveRunName(const testing::TestParamInfo<std::tuple<int, int>>& info) {
  return MissionKindName({{std::get<0>(info.param), std::get<1>(info.param), kDate}, info.index});
}

// The objective stands in the caption box long enough to read, whatever
// radio calls the opening brings, in every machine kind.
class MissionObjective : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(MissionObjective, StandsLongEnoughToRead) {
  const auto [n, kind] = GetParam();
  ASSERT_FALSE(Objective(n).empty());
  EXPECT_GE(ObjectiveFramesOnScreen(n, kind), kObjectiveFrames);
}

// Every timed line of the scene script, and of the object scripts its units
// are created with, comes before the test pilot wins: the story the objective
// tells is played before the win.
TEST_P(MissionPlayed, EveryScriptedLineComesBeforeTheWin) {
  const int n = GetParam();
  const campaign_pilot::Flight* won = campaign_pilot::Won(n);
  ASSERT_NE(won, nullptr) << "the pilot cleared mission " << n << " from no start date";
  ASSERT_GE(won->scene_ahead, 0);
  EXPECT_LE(static_cast<std::int64_t>(LastScriptedFrame(n, campaign_pilot::kKind)), won->judge_t + won->scene_ahead)
      << "won " << campaign_pilot::Describe(*won);
}

INSTANTIATE_TEST_SUITE_P(Campaign, MissionPlayed, testing::ValuesIn(Missions()), MissionName);
INSTANTIATE_TEST_SUITE_P(Campaign, IdlePlayer, testing::ValuesIn(IdleRuns()), MissionKindName);
INSTANTIATE_TEST_SUITE_P(Campaign, IdleOpening, testing::ValuesIn(OpeningRuns()), MissionKindName);
INSTANTIATE_TEST_SUITE_P(Campaign, MissionObjective, testing::Combine(testing::ValuesIn(Missions()), testing::ValuesIn(Kinds())),
                         ObjectiveRunName);

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
