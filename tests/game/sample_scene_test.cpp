// The project's own training-ground scene runs in the real game.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Runs the whole game through the harness, entering a scene directly, and judges each run by its
// exit status, pass count and a text dump of the state. The first test plays the project's own
// data, looks into the live game during the run and reads the call log after it. The second writes
// its own scripts to a temporary folder and fills them with the smallest and largest 32-bit
// values. Both install a throwing process-end handler for the run and clear it straight after.
TEST(SampleScene, TrainingGroundBuildsItselfAndPlays) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = 320;
  o.log_calls = true;
  o.enter_state = CubSceneState::Tutorial;
  std::string caption;
  // The caption is taken from the live root at pass 20, not from the end of the run. The hook
  // captures by reference, so the string must outlive the run.
  o.on_pass = [&](int pass) {
    if (pass == 20) caption = CurrentRoot()->Director.GameGui.CaptionLines[0];
  };
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.passes, 320);
  EXPECT_EQ(r.state["scene_state"], "13");

  // The field: ground, sky, houses, trees and friendly vehicles; no enemy,
  // since the lessons wait for an empty field.
  const std::string& objects = r.state["objects"];
  for (const char* made : {"\"type\": 21999", "\"type\": 29999", "\"type\": 12000", "\"kind\": 6"})
    EXPECT_NE(objects.find(made), std::string::npos) << made;
  // This is a plain text search with nothing after the 5, so a kind that merely begins with 5
  // would fail it too.
  EXPECT_EQ(objects.find("\"kind\": 5"), std::string::npos);

  EXPECT_EQ(caption, "TORVAX 訓練場へようこそ。");
  // The circling target stayed in view by itself, so the second lesson's
  // help page stands; the panel frame reads undamaged.
  EXPECT_NE(r.state["scenario"].find("\"number\": 1010,"), std::string::npos) << r.state["scenario"];
  const std::string& hud = r.state["hud"];
  EXPECT_NE(hud.find("\"pictures\": [15]"), std::string::npos) << hud;
  EXPECT_NE(hud.find("\"damage_frame\": 0"), std::string::npos) << hud;
  bool music = false, chime = false;
  // Music may start at any pass, but the chime must fall on pass 11 exactly.
  for (const auto& e : kit::test::CallLog()) {
    if (e.name == "PlayMusic" && e.args.find("training.ogg") != std::string::npos) music = true;
    if (e.name == "PlaySoundMem" && e.pass == 11) chime = true;
  }
  EXPECT_TRUE(music);
  EXPECT_TRUE(chime);
}

// Scripts may carry any 32-bit value. A scene whose scripts move, turn, scale
// and aim vehicles and the camera with the ends of the range plays on; under
// the sanitizers every overflow in the frames it drives fails the run.
TEST(SampleScene, ScriptValuesAtTheEndsOfTheRangePlayOn) {
  const char* const kMax = "2147483647";
  const char* const kMin = "-2147483648";
  // Joins the text and the values with spaces and ends the line: "2 POB SCAL" with kMax gives 2
  // POB SCAL 2147483647.
  auto line = [](std::string text, std::initializer_list<const char*> values) {
    for (const char* v : values) text += std::string(" ") + v;
    return text + "\n";
  };
  harness::TempGameDir dir(false);
  dir.WriteFile("senario/Senario00000.sen", "");
  // The later camera commands follow one another without a gap: those ending in 5 run five frames,
  // so 61 + 5 = 66 and 66 + 5 = 71 are the frames of the next.
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 24999 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 39900 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 14 1 2147483000 0 -2147483000 0 0 0\n" +
                    line("0 OBJ CREA 3 2", {kMin, kMin, kMax, kMin, kMax, kMin}) +
                    "0 OBJ CREA 10 1 0 0 5000 0 0 0\n"
                    "0 OBJ CREA 34 2 1000 0 5000 0 0 0\n"
                    "0 OBJ CREA 12000 2 -9000 0 14000 0 0 0\n"
                    "0 CMR MANU\n"
                    "0 CMR INIT 0 -2600 -12000 35500 0 0\n" +
                    line("60 CMR INIT", {kMax, kMin, kMax, kMin, kMax, kMin}) +
                    line("61 CMR MOVE", {kMax, kMax, kMax, kMax, kMax, kMax, "5"}) +
                    line("66 CMR VMOV", {kMin, kMin, kMin, "5"}) +
                    line("71 CMR TLOK", {kMin, kMax, kMin, kMin, "5"}));
  // Extreme moves overlap in the first frames. Then INIT at 11 sets all six values to the smallest
  // and MOVE goes on from there with -1, while 20 and 21 pair the largest with 1. The GOTO at 60
  // goes back to 20, so the upper end is met again.
  dir.WriteFile("obj_senario/ObjSenario00001.sen",
                line("0 POB MOVE", {kMax, kMax, kMax, kMax, kMax, kMax, "5"}) +
                    line("0 POB LMOV", {kMax, kMin, kMax, "3"}) + line("2 POB SCAL", {kMax}) +
                    line("3 POB TLOK", {kMin, kMax, kMin, kMin, "3"}) +
                    line("4 POB VMOV", {kMax, kMin, kMax, "3"}) +
                    line("9 POB AIMP", {kMax, kMin, kMax, "3"}) +
                    line("10 POB WAYP 1", {kMax, kMax, kMin, kMax, kMin}) +
                    line("11 POB INIT", {kMin, kMin, kMin, kMin, kMin, kMin}) +
                    "12 POB MOVE -1 -1 -1 -1 -1 -1 3\n" + line("13 POB DIFC", {kMin}) +
                    line("20 POB INIT", {kMax, kMax, kMax, kMax, kMax, kMax}) +
                    "21 POB MOVE 1 1 1 1 1 1 30\n"
                    "60 POB GOTO 20 2\n");
  // Scales by the smallest value where the first script takes the largest. Its last pair, at 30
  // and 31, keeps the final three values at 0.
  dir.WriteFile("obj_senario/ObjSenario00002.sen",
                line("0 POB SCAL", {kMin}) + line("1 POB LMOV", {kMin, kMin, kMin, "2"}) +
                    line("2 POB VMOV", {kMin, kMin, kMin, "2"}) +
                    line("3 POB TLOK", {kMax, kMin, kMax, kMax, "5"}) +
                    line("4 POB AIMP", {kMin, kMax, kMin, "3"}) +
                    line("5 POB WAYP 2 -1 -1", {kMin, "0", kMax}) +
                    line("6 POB MOVE", {kMin, kMin, kMin, kMin, kMin, kMin, "10"}) +
                    line("30 POB INIT", {kMax, kMin, kMax, "0", "0", "0"}) +
                    line("31 POB MOVE", {kMax, kMax, kMax, "0", "0", "0", "20"}));

  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o;
  o.data_dir = dir.path();
  // Long enough for the last camera command, 71 + 5 = 76, and for the jump at 60 back to 20.
  o.frames = 120;
  o.enter_state = CubSceneState::Tutorial;
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.passes, 120);
  EXPECT_NE(r.state["objects"].find("\"type\": 50180"), std::string::npos);  // the tank is there
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
