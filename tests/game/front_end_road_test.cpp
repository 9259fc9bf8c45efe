// The road around a mission in the real game, by keys alone: title, mission
// select, briefing, a short mission, the result, the score records and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/game/road_mission.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr int kEnter = 28;


std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FrontEndRoad, TitleToMissionAndBackToTheSelectByKeys) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario00001.sen", kRoadMission);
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
  tap(90);   // briefing: the narrated map, then
  tap(110);  // the routes' map
  for (int pass : {220, 240, 260, 280}) tap(pass);  // result, three score pages
  o.frames = 320;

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

// A BMP of the given size, 24-bit, black.
std::string Bmp(int width, int height) {
  const int row = (width * 3 + 3) & ~3;
  std::string b(static_cast<size_t>(54 + row * height), '\0');
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  return b;
}

TEST(FrontEndRoad, AnUndividableMissionMapEndsTheGameWithItsReport) {
  harness::TempGameDir dir(true);
  for (const char* other : {"png", "jpg"})
    std::remove((dir.path() + "/Res/gui/world_map_tex01." + other).c_str());
  dir.WriteFile("Res/gui/world_map_tex01.bmp", Bmp(100, 16));
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.date = "2026-06-01T12:00:00";
  o.enter_state = CubSceneState::MissionSelect;
  o.frames = 40;
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.exit_status, 1);
  ASSERT_TRUE(r.fatal.has_value());
  EXPECT_EQ(r.fatal->source, "Object\\Concreate\\cub_earth");
  EXPECT_EQ(r.fatal->message, "世界地図の横幅が分割数(24)で割りきれません。");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
