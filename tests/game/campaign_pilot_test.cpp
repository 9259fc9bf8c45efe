// The campaign missions can be won by a player: a test pilot that plays by
// key, mouse and button events alone and sees only what the HUD shows clears
// every mission in the Type-12, from more than one start date, after giving
// itself the time to read the objective.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <tuple>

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

}  // namespace TORVAX_TEST_FILE
}  // namespace
