// A mission referee in the running game: an empty field is won at frame 60
// and the outcome scene starts once the machine has stood still.
#include <gtest/gtest.h>

#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Runs a short mission in the whole game through the harness, with or without one scripted unit,
// and reads the ending from the state text that comes back. RunField writes the field and two
// empty outcome scenarios into a temporary folder, then runs 120 frames; the tests pick values out
// of the result with Has.
harness::RunResult RunField(bool with_command_vehicle) {
  harness::TempGameDir dir;
  std::string field =
      "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
      "0 PLY MANU\n"
      "0 CMR AUTO\n"
      "0 OBJ CREA 40200 -1 0 0 0 0 0 0\n";
  if (with_command_vehicle) field += "0 OBJ CREA 6 -1 6000 0 6000 0 0 0\n";
  dir.WriteFile("senario/Senario01000.sen", field);
  // The outcome scenes hold the game where it stands.
  for (const char* n : {"100", "101"}) dir.WriteFile(std::string("senario/Senario00") + n + ".sen", "");

  // The handler throws where the process would otherwise end. It is global, so it is taken off
  // again after the run.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 120;
  o.enter_state = CubSceneState::Tutorial;
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return r;
}

// A plain text search. The comma most callers include closes the number, so that 5 does not match
// 50.
bool Has(const std::string& json, const std::string& part) {
  return json.find(part) != std::string::npos;
}

TEST(StageJudgeScene, EmptyFieldIsClearedAndTheOutcomeSceneStarts) {
  harness::RunResult r = RunField(true);
  ASSERT_EQ(r.exit_status, 0) << (r.fatal ? r.fatal->source + " " + std::to_string(r.fatal->line) : "");
  const std::string& m = r.state["mission"];
  EXPECT_TRUE(Has(m, "\"judge\": 0,")) << m;  // removed at the outcome step
  EXPECT_TRUE(Has(m, "\"outcome\": 5,")) << m;
  EXPECT_TRUE(Has(m, "\"result\": 1,")) << m;
  EXPECT_TRUE(Has(m, "\"score\": 1500,")) << m;
  // Times run 31 behind the frame counter: the limit 4500 gives 4469, and the win at frame 60
  // gives 29.
  EXPECT_TRUE(Has(m, "\"time_limit\": 4469,")) << m;
  EXPECT_TRUE(Has(m, "\"play_time\": 29,")) << m;
  EXPECT_TRUE(Has(r.state["scenario"], "\"number\": 100,")) << r.state["scenario"];
  EXPECT_TRUE(Has(r.state["player"], "\"hp\": 2147483647")) << r.state["player"];
}

TEST(StageJudgeScene, WithoutTheCommandVehicleTheCommandIsLost) {
  harness::RunResult r = RunField(false);
  ASSERT_EQ(r.exit_status, 0);
  const std::string& m = r.state["mission"];
  EXPECT_TRUE(Has(m, "\"outcome\": 4,")) << m;
  EXPECT_TRUE(Has(m, "\"result\": 2,")) << m;
  // Scenario 101 in place of 100 shows that the lost ending was started.
  EXPECT_TRUE(Has(r.state["scenario"], "\"number\": 101,")) << r.state["scenario"];
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
