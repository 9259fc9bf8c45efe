// The campaign missions can be won by a player: a test pilot that plays by
// key, mouse and button events alone and sees only what the HUD shows clears
// every mission in the Type-12, from more than one start date, after giving
// itself the time to read the objective.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Object/Concreate/aircraft/cub_jh7.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "tests/game/campaign_pilot.h"
#include "tests/game/script_lines.h"

namespace {
namespace TORVAX_TEST_FILE {

class PilotFlies : public testing::TestWithParam<std::tuple<int, std::string>> {};

TEST_P(PilotFlies, AndClearsTheMission) {
  const auto& [n, date] = GetParam();
  const campaign_pilot::Flight& f = campaign_pilot::Flown(n, date);
  ASSERT_TRUE(f.ran) << "mission " << n << " undecided";
  EXPECT_EQ(f.outcome, CubStageOutcome::Cleared) << campaign_pilot::Describe(f);
  std::printf("mission %d from %s: %s\n", n, date.c_str(), campaign_pilot::Describe(f).c_str());
}

std::string Name(const testing::TestParamInfo<std::tuple<int, std::string>>& info) {
  std::string date;
  for (char c : std::get<1>(info.param))
    if (std::isdigit(static_cast<unsigned char>(c))) date += c;
  return "Mission" + std::to_string(std::get<0>(info.param)) + "_" + date;
}

INSTANTIATE_TEST_SUITE_P(Campaign, PilotFlies,
                         testing::Combine(testing::ValuesIn(campaign_pilot::Missions()),
                                          testing::ValuesIn(campaign_pilot::StartDates())),
                         Name);

// Dates of every season and hour: each attempt is seeded from its start.
std::vector<std::string> RouteDates() {
  std::vector<std::string> dates = campaign_pilot::StartDates();
  dates.insert(dates.end(), {"2026-07-04T18:45:10", "2026-11-30T23:59:30", "2026-04-27T06:13:37",
                             "2026-06-09T15:48:22", "2026-09-21T04:31:09", "2026-10-16T21:07:44"});
  return dates;
}

// Every mission kept to as briefed: a player who goes from steer point to
// steer point, there by each one's time and on only once it has come, and
// who fights only what comes within reach of the route, meets the enemy where
// it strikes and wins. The route may not lose the mission for such a player:
// no lost command or objective, no time run out. The fight itself may still
// go against the player (destroyed) at some dates, though not at most.
class RouteKept : public testing::TestWithParam<int> {};

TEST_P(RouteKept, LeadsAPlayerWhoKeepsItToTheFight) {
  const int n = GetParam();
  int cleared = 0, runs = 0;
  for (const std::string& date : RouteDates()) {
    SCOPED_TRACE(date);
    const campaign_pilot::Flight f = campaign_pilot::FlyRoute(n, date);
    ++runs;
    ASSERT_TRUE(f.ran) << "undecided";
    const std::string how = campaign_pilot::Describe(f) + "; steer points reached " + std::to_string(f.reached) +
                            ", late by " + std::to_string(f.late) + ", passed unreached " +
                            std::to_string(f.missed);
    std::printf("mission %d kept to from %s: %s\n", n, date.c_str(), how.c_str());
    if (f.outcome == CubStageOutcome::Cleared) ++cleared;
    else
      EXPECT_EQ(f.outcome, CubStageOutcome::Destroyed) << "the route lost the mission: " << how;
    EXPECT_LE(f.late, 0) << "a steer point reached after its time";
    EXPECT_EQ(f.missed, 0) << "a steer point passed before the player was there";
    for (const campaign_pilot::Flight::Loss& l : f.jh7_lost)
      EXPECT_FALSE(l.beyond) << "a JH-7 lost beyond the play area, at " << l.x << " " << l.z;
  }
  EXPECT_GE(2 * cleared, runs) << "cleared at " << cleared << " of " << runs << " start dates";
}

std::string MissionName(const testing::TestParamInfo<int>& info) { return "Mission" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(Campaign, RouteKept, testing::ValuesIn(campaign_pilot::Missions()), MissionName);

// The missions that send the escorted JH-7 across.
std::vector<int> EscortMissions() {
  std::vector<int> out;
  for (int n : campaign_pilot::Missions())
    for (const script_lines::Line& l : script_lines::Scene(n))
      if (l.target == CubScenarioTarget::Obj && l.code == CubScenarioCode::Crea && l.p[0] == CubJh7_CL::kTypeId) {
        out.push_back(n);
        break;
      }
  return out;
}

// The escorted jets are lost, if at all, over the play area, to batteries a
// player who keeps the route can reach: none is downed beyond its edge,
// where no player may go, nor by a battery waiting there. So such a player
// wins at most dates. Dates no other run uses.
class EscortKept : public testing::TestWithParam<int> {};

TEST_P(EscortKept, NoJetIsLostWhereThePlayerCannotGo) {
  const int n = GetParam();
  int cleared = 0, runs = 0;
  for (const char* date : {"2026-05-19T10:22:05", "2026-12-02T16:40:51", "2026-02-08T03:58:14",
                           "2026-08-30T20:11:36", "2026-10-27T07:49:02", "2026-06-24T13:03:27"}) {
    SCOPED_TRACE(date);
    const campaign_pilot::Flight f = campaign_pilot::FlyRoute(n, date);
    ++runs;
    ASSERT_TRUE(f.ran) << "undecided";
    std::string lost;
    for (const campaign_pilot::Flight::Loss& l : f.jh7_lost)
      lost += " (" + std::to_string(l.x) + " " + std::to_string(l.z) + (l.beyond ? " beyond)" : ")");
    std::printf("mission %d kept to from %s: %s; JH-7 lost:%s\n", n, date, campaign_pilot::Describe(f).c_str(),
                lost.c_str());
    for (const campaign_pilot::Flight::Loss& l : f.jh7_lost)
      EXPECT_FALSE(l.beyond) << "a JH-7 lost beyond the play area, at " << l.x << " " << l.z;
    if (f.outcome == CubStageOutcome::Cleared) ++cleared;
  }
  EXPECT_GT(2 * cleared, runs) << "cleared at " << cleared << " of " << runs << " start dates";
}

INSTANTIATE_TEST_SUITE_P(Campaign, EscortKept, testing::ValuesIn(EscortMissions()), MissionName);

// A mission needs its player. One who never fires a shot, but stands at the
// start and then walks to the briefed resupply point (or the route's last
// point) to be there well before its time and waits on it, clears none: the
// friendly side does not wipe out the enemy for him, and a mission won by
// holding out is lost before its time comes. Dates no other run uses, and
// those at which a sweep found a mission won for him.
struct BystanderDate {
  int n;
  const char* date;
};
constexpr BystanderDate kBystanderWins[] = {{1, "2026-01-22T15:03:44"},
                                            {4, "2026-10-05T11:52:26"},
                                            {10, "2026-12-14T14:14:41"},
                                            {10, "2026-11-02T02:39:47"}};

class Bystander : public testing::TestWithParam<int> {};

TEST_P(Bystander, APlayerWhoNeverFiresDoesNotWin) {
  const int n = GetParam();
  std::vector<const char*> dates = {"2026-02-17T13:37:21", "2026-08-23T05:12:48"};
  for (const BystanderDate& w : kBystanderWins)
    if (w.n == n) dates.push_back(w.date);
  for (const char* date : dates) {
    SCOPED_TRACE(date);
    const campaign_pilot::Flight f = campaign_pilot::FlyBystander(n, date);
    ASSERT_TRUE(f.ran) << "undecided";
    const std::string how = campaign_pilot::Describe(f) + "; on the post (due " + std::to_string(f.post_due) +
                            ") from " + std::to_string(f.arrived);
    std::printf("mission %d, a bystander from %s: %s\n", n, date, how.c_str());
    EXPECT_EQ(f.missiles_fired + f.gun_shots, 0);
    EXPECT_NE(f.outcome, CubStageOutcome::Cleared) << how;
  }
}

INSTANTIATE_TEST_SUITE_P(Campaign, Bystander, testing::ValuesIn(campaign_pilot::Missions()), MissionName);

}  // namespace TORVAX_TEST_FILE
}  // namespace
