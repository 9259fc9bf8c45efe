// The road around a mission in the real game, by keys alone: title, mission
// select, briefing, a short mission, the result, the score records and back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kEnter = 28;

// A mission of its own: the field, the player's machine, cleared and over
// after 60 frames.
constexpr char kMission[] =
    "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 24999 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 25001 -1 0 -60000 0 0 0 0\n"
    "0 OBJ CREA 39900 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 -6000 0 18000 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "50 SEN SAVE 0\n"
    "60 SEN TITL 0\n";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FrontEndRoad, TitleToMissionAndBackToTheSelectByKeys) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario00001.sen", kMission);
  dir.WriteFile("senario/Senario02001.sen", "");
  for (const char* stale : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat", "config.dat"})
    std::remove((dir.path() + "/" + stale).c_str());

  harness::RunOptions o;
  o.data_dir = dir.path();
  o.date = "2026-06-01T12:00:00";
  auto tap = [&](int pass) {
    o.input.push_back({pass, harness::InputEvent::kKey, kEnter, 0, 0, 0, true, ""});
    o.input.push_back({pass + 1, harness::InputEvent::kKey, kEnter, 0, 0, 0, false, ""});
  };
  // Where each scene is entered, to tell what went wrong.
  std::vector<std::pair<int, int>> scenes;
  o.on_pass = [&](int pass) {
    const int state = CurrentRoot()->Director.GetState();
    if (scenes.empty() || scenes.back().second != state) scenes.push_back({pass, state});
  };
  tap(20);   // title: GAME START
  tap(60);   // select: mission 1
  tap(90);   // briefing
  for (int pass : {200, 220, 240, 260}) tap(pass);  // result, three score pages
  o.frames = 300;

  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);

  std::string road;
  for (const auto& [pass, state] : scenes) road += std::to_string(pass) + ":" + std::to_string(state) + " ";
  std::vector<int> states;
  for (const auto& s : scenes) states.push_back(s.second);
  EXPECT_EQ(states, (std::vector<int>{CubSceneState::Title, CubSceneState::MissionSelect,
                                      CubSceneState::Briefing, CubSceneState::Mission,
                                      CubSceneState::Result, CubSceneState::ScoreRecords,
                                      CubSceneState::MissionSelect}))
      << road;
  EXPECT_FALSE(r.fatal.has_value());
  const std::string& select = r.state["select_mission"];
  EXPECT_NE(select.find("\"cursor\": 1, \"mission\": 1"), std::string::npos) << select;
  EXPECT_EQ(ReadBytes(dir.path() + "/save.dat"),
            std::string("\x00\x00\x00\x01\xff\xff\xff\xfe\x00\x00\x00\x01\xff\xff\xff\xfe", 16));
  for (const std::string& f : r.missing_files) {
    for (const char* kind : {".bmp", ".png", ".jpg", ".wav", ".ogg", ".sen"})
      EXPECT_EQ(f.find(kind), std::string::npos) << f;
  }
}

}  // namespace
