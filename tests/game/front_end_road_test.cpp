// The road around a mission in the real game, by keys alone: title, mission
// select, briefing, a short mission, the result, the score records and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/lesson_tasks.h"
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

// A mission played and its replay saved, then in the same run the tutorial
// to the end of free practice, all by keys (only the lessons' tasks are done
// directly). Free practice records nothing: its result offers no save, and
// the save key writes no file, least of all the earlier mission's recording.
TEST(FrontEndRoad, OnlyTheResultOfARecordedMissionOffersTheReplaySave) {
  constexpr int kLeft = 203, kSave = 45;  // X: the FLIR key
  harness::LinkedGameDir dir;
  dir.WriteFile("senario/Senario00001.sen", kRoadMission);
  dir.WriteFile("senario/Senario02001.sen", "");
  for (const char* stale : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat", "config.dat"})
    std::remove((dir.path() + "/" + stale).c_str());
  const std::filesystem::path replays = std::filesystem::path(dir.path()) / "replay";
  std::filesystem::remove_all(replays);
  auto files = [&] {
    std::vector<std::string> names;
    if (std::filesystem::is_directory(replays))
      for (const auto& e : std::filesystem::directory_iterator(replays))
        names.push_back(e.path().filename().string());
    return names;
  };

  struct Page {
    bool offered = false;            // the save prompt was drawn
    std::vector<std::string> files;  // the replay folder after the save key
  };
  std::vector<Page> pages;
  std::vector<int> states;
  int entered = 0, selects = 0, held = 0;
  lesson_tasks::Tasks done;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.date = "2026-06-01T12:00:00";
  o.frames = 11500;  // a bound: free practice alone closes after 9111 frames
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    if (held) kit::test::SetKey(held, false);
    held = 0;
    auto tap = [&](int key) {
      kit::test::SetKey(key, true);
      held = key;
    };
    const int state = root->Director.GetState();
    if (states.empty() || states.back() != state) {
      states.push_back(state);
      entered = pass;
      selects += state == CubSceneState::MissionSelect;
      if (state == CubSceneState::Result) pages.emplace_back();
      kit::test::EnableCallLog(state == CubSceneState::Result, kit::test::kDrawCalls);
      kit::test::ClearCallLog();
    }
    const int age = pass - entered;
    switch (state) {
      case CubSceneState::Title:
        if (age == 20) tap(kEnter);
        break;
      case CubSceneState::MissionSelect:
        if (age == 20) tap(selects == 1 ? kEnter : kLeft);  // mission 1, then the tutorial
        if (age == 24 && selects == 2) tap(kEnter);
        break;
      case CubSceneState::Briefing:
      case CubSceneState::ScoreRecords:
        if (age > 0 && age % 20 == 0) tap(kEnter);
        break;
      case CubSceneState::Tutorial:
        if (root->Director.Executant.Number != 1900) lesson_tasks::DoTheTask(*root, done);
        break;
      case CubSceneState::Result: {
        Page& page = pages.back();
        for (const auto& e : kit::test::CallLog())
          if (e.name == "DrawStringToHandle" && e.args.find("to save replay data.") != std::string::npos)
            page.offered = true;
        kit::test::ClearCallLog();
        if (age == 25) tap(kSave);
        if (age == 30) page.files = files();
        if (age == 35 && pages.size() == 1) tap(kEnter);
        if (age == 35 && pages.size() == 2) kit::test::RequestClose();
        break;
      }
      default:
        break;
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);

  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  std::vector<int> road;
  for (int s : states)
    if (s != CubSceneState::ScoreRecords) road.push_back(s);
  EXPECT_EQ(road, (std::vector<int>{CubSceneState::Title, CubSceneState::MissionSelect,
                                    CubSceneState::Briefing, CubSceneState::Mission,
                                    CubSceneState::Result, CubSceneState::MissionSelect,
                                    CubSceneState::Tutorial, CubSceneState::Result}));
  ASSERT_EQ(pages.size(), 2u);
  // The mission's result: offered, and the key saves the mission's replay.
  EXPECT_TRUE(pages[0].offered);
  ASSERT_EQ(pages[0].files.size(), 1u);
  EXPECT_NE(pages[0].files[0].find("_M01_0_"), std::string::npos) << pages[0].files[0];
  // Free practice's: nothing offered, nothing written.
  EXPECT_FALSE(pages[1].offered);
  EXPECT_EQ(pages[1].files, pages[0].files);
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
