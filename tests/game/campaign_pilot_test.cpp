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

#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "tests/game/campaign_pilot.h"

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

// Mission 1, the first a new player flies, kept to as briefed: a player who
// goes from steer point to steer point, there by each one's time and on only
// once it has come, and who fights only what comes within reach of the route,
// meets the enemy where it falls on the command vehicle, in time to save it,
// and wins.
class RouteKept : public testing::TestWithParam<std::string> {};

TEST_P(RouteKept, MissionOneLeadsToItsFight) {
  const campaign_pilot::Flight f = campaign_pilot::FlyRoute(1, GetParam());
  ASSERT_TRUE(f.ran) << "undecided";
  EXPECT_EQ(f.outcome, CubStageOutcome::Cleared)
      << campaign_pilot::Describe(f) << "; steer points reached " << f.reached << ", late by " << f.late;
  EXPECT_LE(f.late, 0) << "a steer point reached after its time";
  std::printf("mission 1 kept to from %s: %s; steer points reached %d, late by %d\n", GetParam().c_str(),
              campaign_pilot::Describe(f).c_str(), f.reached, f.late);
}

std::vector<std::string> RouteDates() {
  std::vector<std::string> dates = campaign_pilot::StartDates();
  dates.insert(dates.end(), {"2026-07-04T18:45:10", "2026-11-30T23:59:30"});
  return dates;
}

std::string DateName(const testing::TestParamInfo<std::string>& info) {
  std::string date;
  for (char c : info.param)
    if (std::isdigit(static_cast<unsigned char>(c))) date += c;
  return "At" + date;
}

INSTANTIATE_TEST_SUITE_P(Campaign, RouteKept, testing::ValuesIn(RouteDates()), DateName);

}  // namespace TORVAX_TEST_FILE
}  // namespace
