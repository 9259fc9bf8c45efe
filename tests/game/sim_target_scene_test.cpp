// Training targets in the running game: a lesson that ends once no enemy is
// left starts the next lesson's scene, whose enemy board keeps its own
// target waiting.
#include <gtest/gtest.h>

#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Plain substring search over the JSON text. A comma at the end of the part pins the whole number:
// "enemies": 1, does not match a count of 12.
bool Has(const std::string& json, const std::string& part) {
  return json.find(part) != std::string::npos;
}

TEST(SimTargetScene, EmptyFieldEndsTheLessonAndTheNextOneWaitsForItsEnemy) {
  harness::TempGameDir dir;
  // 41018 waits for an enemy count of 0 and the test expects nothing here to raise it, so the
  // lesson runs out and starts scenario 1900.
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
                "0 PLY MANU\n"
                "0 CMR AUTO\n"
                "0 OBJ CREA 41018 -1 0 0 5000 0 0 0\n");
  // 41003 counts as a living enemy and 41004 waits for none, so 41004 must still be there when the
  // run stops.
  dir.WriteFile("senario/Senario01900.sen",
                "0 OBJ CREA 41003 -1 0 -2000 9000 0 0 0\n"
                "0 OBJ CREA 41004 -1 0 0 0 0 0 0\n");
  // Replaced by nullptr after the run, so the throwing handler does not stay in force for later
  // tests.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 40;
  o.enter_state = CubSceneState::Tutorial;
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_EQ(r.exit_status, 0) << (r.fatal ? r.fatal->source + " " + std::to_string(r.fatal->line) : "");
  EXPECT_TRUE(Has(r.state["scenario"], "\"number\": 1900,")) << r.state["scenario"];
  const std::string& m = r.state["mission"];
  EXPECT_TRUE(Has(m, "\"enemies\": 1,")) << m;
  // Without a closing comma this matches as a prefix, so 41003 and 41004 both satisfy it.
  EXPECT_TRUE(Has(m, "\"target\": 4100")) << m;
  const std::string& objects = r.state["objects"];
  EXPECT_FALSE(Has(objects, "\"type\": 41018,")) << objects;
  EXPECT_TRUE(Has(objects, "\"type\": 41004,")) << objects;
  EXPECT_TRUE(Has(objects, "\"type\": 41003,")) << objects;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
