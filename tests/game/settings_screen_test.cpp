// The settings screen: the cursor's path over the rows the styles and the
// progress leave, value steps and their repeat, the sample sound, the key
// capture and its order of inputs, and leaving through the config file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Scene/cub_settings.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
namespace Bits = CubInputBits;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SettingsScreenTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    director().SetState(CubSceneState::Settings);
    // Past the frames in which releases are ignored after entering.
    for (int i = 0; i < 3; ++i) settings().Update();
  }
  CubSettings_CL& settings() { return root().Director.Settings; }
  CubGameDirector_CL& director() { return root().Director; }

  // A press held for `frames` frames, then released, as the main loop hands it.
  void Hold(std::uint32_t bits, int frames) {
    settings().OnKeysPressed(bits);
    for (int i = 0; i < frames; ++i) {
      settings().Update();
      settings().OnKeysHeld(bits);
    }
    settings().Update();
    settings().OnKeysReleased(bits);
  }
  void Tap(std::uint32_t bits) { Hold(bits, 1); }

  std::vector<std::int32_t> PathDown(int steps) {
    std::vector<std::int32_t> rows;
    for (int i = 0; i < steps; ++i) {
      settings().CursorDown();
      rows.push_back(settings().Cursor);
    }
    return rows;
  }

  // Runs the capture once with what the devices hold now.
  void Capture() {
    settings().Cursor = 15;
    settings().Capturing = 1;
    settings().Update();
  }
};

TEST_F(SettingsScreenTest, CursorFollowsTheStylesAndTheProgress) {
  // The default styles from row 0 downwards, round to row 0 again.
  const std::vector<std::int32_t> path = {1,  2,  3,  4,  5,  6,  7,  8,  9,  13, 14, 15,
                                          16, 17, 18, 27, 32, 33, 34, 35, 36, 37, 38, 39,
                                          40, 41, 42, 43, 44, 46, 47, 48, 0};
  EXPECT_EQ(PathDown(static_cast<int>(path.size())), path);

  struct Case {
    const char* what;
    std::uint32_t cleared;
    std::uint8_t move;
    std::int32_t from;
    bool down;
    std::int32_t to;
  };
  const Case cases[] = {
      {"up from the turn row", 0, CubMoveStyle::FpsLike, 27, false, 18},
      {"up from the top", 0, CubMoveStyle::FpsLike, 0, false, 48},
      {"start-up rows shown", 0x200, CubMoveStyle::FpsLike, 9, true, 10},
      {"start-up rows shown, up", 0x200, CubMoveStyle::FpsLike, 13, false, 12},
      {"start-up rows hidden, up", 0x1ff, CubMoveStyle::FpsLike, 13, false, 9},
      {"traditional: into its keys", 0, CubMoveStyle::TrdType, 14, true, 19},
      {"traditional: on to gear mode", 0, CubMoveStyle::TrdType, 21, true, 26},
      {"traditional: up past the other blocks", 0, CubMoveStyle::TrdType, 26, false, 21},
      {"gear and slide: its keys", 0, CubMoveStyle::GearSlide, 14, true, 22},
      {"mouse: straight to turn", 0, CubMoveStyle::Mouse, 14, true, 27},
      {"mouse: back up to move", 0, CubMoveStyle::Mouse, 27, false, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    director().SelectMission.ClearedMask = c.cleared;
    settings().Move = c.move;
    settings().Cursor = c.from;
    if (c.down)
      settings().CursorDown();
    else
      settings().CursorUp();
    EXPECT_EQ(settings().Cursor, c.to);
  }
}

TEST_F(SettingsScreenTest, HeldRightRepeatsEverySecondFrameAndStopsAtTheTop) {
  settings().Cursor = 3;  // MOUSE/ANALOG KEY SPEED
  ASSERT_EQ(settings().MouseSp, 4);
  std::vector<std::uint8_t> seen;
  settings().OnKeysPressed(Bits::SlideRight);
  for (int frame = 1; frame <= 22; ++frame) {
    settings().Update();
    settings().OnKeysHeld(Bits::SlideRight);
    seen.push_back(settings().MouseSp);
  }
  // First repeat on the 11th frame, then every 2nd; never past 9.
  const std::vector<std::uint8_t> expected = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5,
                                              5, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9};
  EXPECT_EQ(seen, expected);
  settings().OnKeysReleased(Bits::SlideRight);
  EXPECT_EQ(settings().MouseSp, 9);

  // Left stops at 0 the same way, and a switch row takes its side directly.
  settings().MouseSp = 1;
  settings().DecreaseValue(3);
  settings().DecreaseValue(3);
  EXPECT_EQ(settings().MouseSp, 0);
  settings().IncreaseValue(0);
  settings().IncreaseValue(0);
  EXPECT_EQ(settings().Reverse, 1);
  settings().Move = CubMoveStyle::GearSlide;
  settings().IncreaseValue(14);
  EXPECT_EQ(settings().Move, CubMoveStyle::GearSlide);
}

TEST_F(SettingsScreenTest, VolumeRowsPlayTheSampleAtTheLevelJustChosen) {
  kit::test::ClearCallLog();
  settings().Cursor = 8;  // VOICE VOLUME
  Tap(Bits::SlideRight);
  EXPECT_EQ(settings().VoiVol, 8);
  EXPECT_EQ(root().SoundManager.SeLevel, 8);
  EXPECT_EQ(Starts(Se(28)), 1);
  // At the top nothing changes and nothing plays.
  settings().VoiVol = 9;
  LetSoundsEnd();
  kit::test::ClearCallLog();
  settings().IncreaseValue(8);
  EXPECT_EQ(Starts(Se(28)), 0);

  // Leaving puts SE VOLUME's level back.
  Tap(Bits::Cancel);
  EXPECT_EQ(director().GetState(), CubSceneState::Title);
  EXPECT_EQ(root().SoundManager.SeLevel, 7);
  EXPECT_EQ(root().SoundManager.VoiceLevel, 9);
}

TEST_F(SettingsScreenTest, CaptureTakesInputsInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void()> press;
    std::int32_t code;  // 0: still waiting
  };
  const Case cases[] = {
      {"pad button 1", [] { kit::test::SetPadBit(4, true); }, 274},
      {"pad first, key ignored",
       [] {
         kit::test::SetPadBit(0, true);
         kit::test::SetKey(KEY_INPUT_W, true);
       },
       270},
      {"lowest named key", [] {
         kit::test::SetKey(KEY_INPUT_S, true);
         kit::test::SetKey(KEY_INPUT_W, true);
       },
       17},
      {"left stick left over a key",
       [] {
         kit::test::SetKey(KEY_INPUT_W, true);
         kit::test::SetSticks(-600, 0, 0, 0);
       },
       302},
      {"right stick right", [] { kit::test::SetSticks(0, 0, 900, 0); }, 309},
      {"stick short of the threshold", [] { kit::test::SetSticks(-499, 0, 0, 0); }, 0},
      {"right mouse button alone", [] { kit::test::SetMouseButton(MOUSE_INPUT_RIGHT, true); },
       261},
      {"left and right together",
       [] {
         kit::test::SetMouseButton(MOUSE_INPUT_LEFT, true);
         kit::test::SetMouseButton(MOUSE_INPUT_RIGHT, true);
       },
       0},
      {"a key without a name", [] { kit::test::SetKey(KEY_INPUT_BACK, true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings().KeyCodes[15] = 17;
    c.press();
    Capture();
    if (c.code == 0) {
      EXPECT_EQ(settings().Capturing, 1);
      EXPECT_EQ(settings().KeyCodes[15], 17);
    } else {
      EXPECT_EQ(settings().Capturing, 0);
      EXPECT_EQ(settings().KeyCodes[15], c.code);
      EXPECT_EQ(settings().CaptureEnd, settings().FrameCounter);
    }
    settings().Capturing = 0;
    kit::test::SetPadBit(0, false);
    kit::test::SetPadBit(4, false);
    for (int key : {KEY_INPUT_W, KEY_INPUT_S, KEY_INPUT_BACK}) kit::test::SetKey(key, false);
    kit::test::SetSticks(0, 0, 0, 0);
    kit::test::SetMouseButton(MOUSE_INPUT_LEFT, false);
    kit::test::SetMouseButton(MOUSE_INPUT_RIGHT, false);
  }
}

TEST_F(SettingsScreenTest, ReleasesWaitUntilTwoFramesAfterTheCapture) {
  settings().Cursor = 15;
  Tap(Bits::Decide);
  ASSERT_EQ(settings().Capturing, 1);
  // Stepping the cursor while the key is awaited would send it to another row.
  director().WheelNotches = -1;
  settings().OnAnalogInput(0, 300, 0);
  director().WheelNotches = 0;
  EXPECT_EQ(settings().Cursor, 15);
  settings().OnKeysReleased(Bits::Backward);
  EXPECT_EQ(settings().Cursor, 15);

  kit::test::SetPadBit(4, true);
  settings().Update();
  kit::test::SetPadBit(4, false);
  EXPECT_EQ(settings().KeyCodes[15], 274);
  // The release of the button that was captured does not leave the screen.
  settings().OnKeysReleased(Bits::Decide);
  settings().Update();
  settings().OnKeysReleased(Bits::Decide);
  settings().Update();
  settings().OnKeysReleased(Bits::Backward);
  EXPECT_EQ(settings().Cursor, 15);
  EXPECT_EQ(director().GetState(), CubSceneState::Settings);
  settings().Update();
  settings().OnKeysReleased(Bits::Backward);
  EXPECT_EQ(settings().Cursor, 16);
}

TEST_F(SettingsScreenTest, DuplicationShowsOnBothLinesWhileBothRowsCount) {
  kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  auto duplication_lines = [&] {
    kit::test::ClearCallLog();
    settings().Draw();
    int n = 0;
    for (const auto& call : kit::test::CallLog())
      if (call.name == "DrawString" && call.args.find("DUPLICATION") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(duplication_lines(), 0);
  settings().KeyCodes[15] = 260;  // the fire key's code on the forward row
  settings().MarkDuplicateKeys();
  settings().Cursor = 15;
  EXPECT_EQ(duplication_lines(), 2);
  settings().Cursor = 14;
  settings().IncreaseValue(14);  // Move becomes TrdType: row 15 no longer counts
  EXPECT_EQ(settings().Move, CubMoveStyle::TrdType);
  EXPECT_EQ(duplication_lines(), 0);
}

TEST_F(SettingsScreenTest, DecideOnASettingRowSavesAndAnUnwritableFileStillLeaves) {
  settings().Cursor = 0;
  settings().IncreaseValue(0);
  Tap(Bits::Decide);
  EXPECT_EQ(director().GetState(), CubSceneState::Title);
  EXPECT_NE(ReadFile("config.dat").find("Reverse:True\n"), std::string::npos);
  EXPECT_EQ(root().PitchReverse, 1);

  // A directory where the file should be: it cannot be read, so nothing is
  // written over it, but the choice is in force for the rest of the run.
  fs::remove("config.dat");
  fs::create_directory("config.dat");
  director().SetState(CubSceneState::Settings);
  for (int i = 0; i < 3; ++i) settings().Update();
  settings().Cursor = 1;
  settings().IncreaseValue(1);
  Tap(Bits::Cancel);
  EXPECT_EQ(director().GetState(), CubSceneState::Title);
  EXPECT_EQ(root().YawReverse, 1);
  EXPECT_EQ(root().PitchReverse, 1);  // the first visit's choice, saved then, stays
  EXPECT_TRUE(fs::is_directory("config.dat"));
}

TEST_F(SettingsScreenTest, PageShowsTitleCaptureBoxAndCrossedBlocks) {
  kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  settings().Cursor = 15;
  settings().Capturing = 1;
  settings().Draw();
  bool title = false, prompt = false;
  int crosses = 0;
  for (const auto& call : kit::test::CallLog()) {
    if (call.name != "DrawString" && call.name != "DrawLine") continue;
    title |= call.args.find("CONFIGURATIONS") != std::string::npos;
    prompt |= call.args.find("INPUT SOMETHING KEY") != std::string::npos;
    crosses += call.name == "DrawLine";
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(prompt);
  // Defaults leave out the traditional, gear-and-slide, gear-mode, turn and
  // zoom blocks: two diagonals each.
  EXPECT_EQ(crosses, 10);
}

TEST_F(SettingsScreenTest, StartUpRowsShowOnlyAfterMissionTen) {
  kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  // The y of a text on the page, or -1 when it is not drawn.
  auto y_of = [&](const std::string& text) {
    kit::test::ClearCallLog();
    settings().Draw();
    for (const auto& call : kit::test::CallLog()) {
      if (call.name != "DrawString" || call.args.find(" " + text + " ") == std::string::npos) continue;
      std::istringstream in(call.args);
      int x, y;
      in >> x >> y;
      return y;
    }
    return -1;
  };
  settings().Cursor = 9;
  EXPECT_EQ(y_of("BOOT DEMO"), -1);
  const int hidden = y_of("KEY ASSIGN");
  director().SelectMission.ClearedMask = 0x200;
  EXPECT_EQ(y_of("BOOT DEMO"), -300 + 660);
  EXPECT_EQ(y_of("KEY ASSIGN") - hidden, 180);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
