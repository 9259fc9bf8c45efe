/*
 * Checks the root object's reset values, its colour table by day and under FLIR, the text of its
 * error log and the way a fatal error ends the process. The tests work on the root and the
 * directory that the fixture supplies. Log entries are written through the game's own calls, then
 * read back from disk and compared, so a change of wording or order in an entry shows up here.
 */
#include "Control/cub_system_manager.h"

#include <fstream>
#include <sstream>

#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using SystemManagerTest = GameFixture;

std::string ReadLog(const std::string& dir) {
  std::ifstream in(dir + "/error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(SystemManagerTest, ResetRestoresTheLogicVersionAndFrameCounter) {
  root().LogicVersion = 104;
  root().FrameCounter = 5000;
  root().InjectKeys(0x200);
  root().Reset();
  EXPECT_EQ(root().LogicVersion, 105);
  EXPECT_EQ(root().FrameCounter, 31);
  EXPECT_EQ(root().TakeInjectedKeys(), 0u);
  EXPECT_EQ(root().Director.GetState(), 0);
}

TEST_F(SystemManagerTest, ColourTableBrightensUnderFlir) {
  auto rgb = [&](int i) {
    return (root().ColorTable[i][0] << 16) | (root().ColorTable[i][1] << 8) | root().ColorTable[i][2];
  };
  EXPECT_EQ(rgb(0), 0xE6E6E6);
  EXPECT_EQ(rgb(71), 0x3A3030);
  EXPECT_EQ(rgb(167), 0x501010);
  EXPECT_EQ(rgb(254), 0x000000);
  EXPECT_EQ(root().ColorTable[0][3], 0);
  root().ObjectManager.SetFlir(1);
  root().BuildColorTable();
  EXPECT_EQ(rgb(0), 0xFCFCFC);
  EXPECT_EQ(rgb(60), 0xE5E5E5);
  EXPECT_EQ(rgb(254), 0xE5E5E5);
}

TEST_F(SystemManagerTest, FatalReportsNameTheScreenMode) {
  kit::test::SetVirtualDate(2026, 1, 1, 12, 0, 0);
  root().FrameCounter = 77;
  root().FatalLog("メモリアロケーションに失敗しました。", "Control/cub_object_factory", 669);
  // Switched between the two reports so that one log holds both mode lines, windowed for the first
  // and full screen for the second.
  root().FullScreen = 1;
  root().FatalLogValue("bad type", "Control/cub_object_factory", 700, 12345);
  root().LogTrace("hello");
  const std::int32_t values[] = {3, -4};
  AppendErrorNumbers("check", values, 2);
  // A count of 0 must leave the label alone, with no comma after it.
  AppendErrorNumbers("none", values, 0);
  const std::string sep = "--------------------------------------------\n";
  EXPECT_EQ(ReadLog(dir()),
            sep + "Thu Jan  1 12:00:00 2026\n" +
                "Control/cub_object_factory 669\nメモリアロケーションに失敗しました。\n"
                "PollingCount:77\nGameStatusNo:0\nウィンドウモード\n" +
                sep + "Thu Jan  1 12:00:00 2026\n" +
                "Control/cub_object_factory 700\nbad type\n12345\n"
                "PollingCount:77\nGameStatusNo:0\nフルスクリーンモード\n"
                "PCnt:77 GSt:0>hello\n"
                "check, 3, -4\n"
                "none\n");
}

TEST_F(SystemManagerTest, FatalEndsTheProcessThroughTheHandler) {
  bool ended = false;
  SetCubEndProcessHandler([&] {
    ended = true;
    // Throwing leaves Fatal without ending the real process, so the test can go on.
    throw CubProcessEnded{};
  });
  EXPECT_THROW(root().Fatal("x", "main", 1), CubProcessEnded);
  // Dropped before the checks, since the handler holds a reference to the local flag.
  SetCubEndProcessHandler(nullptr);
  EXPECT_TRUE(ended);
  EXPECT_NE(ReadLog(dir()).find("main 1\nx\n"), std::string::npos);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
