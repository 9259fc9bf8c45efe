// The CCV Type-82 in the running game, on flat ground with a friendly truck
// ahead: driving, an AGM called onto the truck in the sight, the squad order.
#include <gtest/gtest.h>

#include <string>

#include "Control/cub_scene_state.h"
#include "tests/harness/harness.h"

namespace {

TEST(CcvType82Scene, DrivesCallsAnAgmOntoTheTruckAndOrdersTheSquad) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 90002 -1 0 -3000 0 0 0 0\n"
                "0 PLY MANU\n"
                "0 CMR AUTO\n"
                "0 OBJ CREA 34 -1 0 -3000 -20000 0 0 0\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 60;
  o.enter_state = CubSceneState::Tutorial;
  std::string error;
  ASSERT_TRUE(harness::ParseInputScript("20 key 3 down\n21 key 3 up\n"
                                        "25 button 1 down\n26 button 1 up\n"
                                        "30 key 16 down\n31 key 16 up\n"
                                        "33 key 16 down\n34 key 16 up\n"
                                        "40 key 17 down\n",
                                        &o.input, &error))
      << error;
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");
  const std::string& player = r.state["player"];
  EXPECT_NE(player.find("\"type\": 90002"), std::string::npos) << player;
  EXPECT_NE(player.find("\"throttle\": -80"), std::string::npos) << player;
  EXPECT_NE(player.find("\"support_stock\": [2, 5, 2, 2]"), std::string::npos) << player;
  EXPECT_NE(player.find("\"kind\": 4096"), std::string::npos) << player;
  EXPECT_NE(player.find("\"squad_order\": 2"), std::string::npos) << player;
  EXPECT_NE(r.state["objects"].find("\"type\": 40011"), std::string::npos);
  EXPECT_NE(r.state["companion"].find("\"type\": 50390"), std::string::npos);
}

}  // namespace
