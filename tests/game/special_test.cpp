// The special options page and its unlock file: reading and writing the flag
// line, colour stepping, machine choice, the viewer's fade, and the content
// every row and preview needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <cstring>
#include <vector>

#include "Control/Scene/cub_special.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SpecialTest : public GameFixture {
 protected:
  CubSpecial_CL& special() { return root().Director.Special; }
  CubGameDirector_CL& director() { return root().Director; }
  std::uint32_t LoadLine(const std::string& line) {
    std::ofstream("sp_save.dat", std::ios::binary) << line;
    special().LoadUnlocks();
    return special().Flags;
  }
};

TEST_F(SpecialTest, UnlockLineIsReadOnlyWhenTheNumbersShareNoBit) {
  // Each 10-character field is converted as a decimal number: blanks and a
  // sign may lead, the conversion stops at the first other character.
  struct Case {
    const char* line;
    std::uint32_t flags;
    bool damaged;  // the file is kept as a copy before the next write
  };
  const Case cases[] = {
      {"00000000074294967288\n", 7, false},
      {"00000000070000000000\r\n", 7, false},  // only no common bit is asked
      {"         7      -8\n", 0, true},           // B is only 8 characters
      {"         7        -8\n", 7, false},        // blanks, and -8 shares no bit with 7
      {"+000000007-000000008\n", 7, false},
      {"00000000070000000001\n", 0, true},
      {"000000000700000\n", 0, true},  // cut short
      {"0000000007x000000000\n", 7, true},
      {"0000000007000000000012\n", 7, true},  // longer than the writer writes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fs::remove("sp_save.dat.bad");
    EXPECT_EQ(LoadLine(c.line), c.flags);
    EXPECT_EQ(ReadFile("sp_save.dat"), c.line);
    special().SaveUnlocks(c.flags);
    EXPECT_EQ(fs::exists("sp_save.dat.bad"), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(ReadFile("sp_save.dat.bad"), c.line);
    }
  }
  // The hidden code adds every machine to a missing file, not to a short one.
  director().HiddenFlags[6] = 1;
  EXPECT_EQ(LoadLine("000000000700000\n"), 0u);
  fs::remove("sp_save.dat");
  special().LoadUnlocks();
  EXPECT_EQ(special().Flags, 0x1f00u);
  EXPECT_EQ(LoadLine("00000000074294967288\n"), 0x1f07u);
}

TEST_F(SpecialTest, SaveUnlocksWritesTheLineAndReturnsNewBits) {
  special().Flags = 0;
  EXPECT_EQ(special().SaveUnlocks(0x101), 0x101u);
  EXPECT_EQ(ReadFile("sp_save.dat"), "00000002574294967038\n");
  EXPECT_EQ(special().SaveUnlocks(0x103), 0x2u);

  // The director's update for missions 10 and 11 cleared with the V19E1.
  special().Flags = 0;
  director().UnlockFlags = 0;
  director().MachineKind = 4;
  director().SelectMission.ClearedMask = 0x600;
  director().UpdateUnlocks(0);
  EXPECT_EQ(director().UnlockFlags, 0x11f08u);
  EXPECT_EQ(ReadFile("sp_save.dat"), "00000734804294893815\n");

  director().HiddenFlags[9] = 1;  // saving off
  EXPECT_EQ(special().SaveUnlocks(0xffff), 0u);
  EXPECT_EQ(special().Flags, 0x11f08u);
}

TEST_F(SpecialTest, ColourSteppingWrapsByKind) {
  special().Init(&root());
  special().Cursor = 17;  // Type-12
  special().ColourIndex = 45;
  special().NextColour(17);
  EXPECT_EQ(special().ColourIndex, 0);
  special().PreviousColour(17);
  EXPECT_EQ(special().ColourIndex, 45);
  special().Cursor = 20;  // CCV Type-82
  special().ColourIndex = 0;
  special().NextColour(20);
  EXPECT_EQ(special().ColourIndex, 0);
  special().PreviousColour(20);
  EXPECT_EQ(special().ColourIndex, 0);
  // Gallery rows have no colours.
  special().Cursor = 3;
  special().ColourIndex = 4;
  special().NextColour(3);
  EXPECT_EQ(special().ColourIndex, 4);
}

TEST_F(SpecialTest, CursorWrapsAndStartsForeignMachinesAtTheAutomaticScheme) {
  director().MachineKind = 0;
  director().MachineColour = 7;
  special().Init(&root());
  special().CursorUp();
  EXPECT_EQ(special().Cursor, 22);
  EXPECT_EQ(special().ColourIndex, 0);
  special().CursorDown();
  EXPECT_EQ(special().Cursor, 0);
  special().Cursor = 16;
  special().CursorDown();
  EXPECT_EQ(special().ColourIndex, 7);  // the machine in use keeps its scheme
}

TEST_F(SpecialTest, ChoosingAMachine) {
  special().Init(&root());
  special().Flags = 0x1f00;
  director().MachineKind = 0;
  director().LastMission = 4;
  special().Cursor = 22;  // ZO-1: the last mission stays
  special().ColourIndex = 3;
  special().OnKeysReleased(CubInputBits::Decide);
  EXPECT_EQ(director().MachineKind, 5);
  EXPECT_EQ(director().MachineColour, 3);
  EXPECT_EQ(director().LastMission, 4);

  director().MachineKind = 0;
  special().Cursor = 19;  // AH-64D while flying the Type-12
  special().ColourIndex = 2;
  special().OnKeysReleased(CubInputBits::Decide);
  EXPECT_EQ(director().MachineKind, 2);
  EXPECT_EQ(director().MachineColour, 2);
  EXPECT_EQ(director().LastMission, 255);

  director().LastMission = 6;
  director().MachineColour = 1;
  special().Cursor = 20;  // the CCV: one colour scheme, the last mission stays
  special().ColourIndex = 4;
  special().OnKeysReleased(CubInputBits::Decide);
  EXPECT_EQ(director().MachineKind, 3);
  EXPECT_EQ(director().MachineColour, 1);
  EXPECT_EQ(director().LastMission, 6);

  special().Flags = 0;  // locked rows choose nothing
  special().Cursor = 18;
  special().OnKeysReleased(CubInputBits::Decide);
  EXPECT_EQ(director().MachineKind, 3);
}

TEST_F(SpecialTest, SoundsOfLockedRowsColoursAndChoices) {
  special().Init(&root());
  special().Flags = 0;
  auto played = [this](int id) {
    const bool on = root().SoundManager.LastVolumes[id] == 255;
    std::memset(root().SoundManager.LastVolumes, 0, sizeof root().SoundManager.LastVolumes);
    return on;
  };
  played(0);
  special().Cursor = 2;  // locked gallery row
  special().OnKeysReleased(CubInputBits::Decide);
  EXPECT_TRUE(played(26));
  EXPECT_EQ(special().Viewer, 0);
  special().Cursor = 17;
  special().OnKeysReleased(CubInputBits::SlideRight);
  EXPECT_TRUE(played(20));
  special().OnKeysReleased(CubInputBits::Decide);
  EXPECT_TRUE(played(19));
}

TEST_F(SpecialTest, AnalogWheelAndKeyRepeatStepTheCursor) {
  special().Init(&root());
  special().OnAnalogInput(0, -60, 0);
  EXPECT_EQ(special().Cursor, 0);
  special().OnAnalogInput(0, -40, 0);  // the sum reaches -100: up, wrapping to 22
  EXPECT_EQ(special().Cursor, 22);
  EXPECT_EQ(special().AnalogY, 0);
  director().WheelNotches = -2;  // towards the user: down
  special().OnAnalogInput(0, 0, 0);
  EXPECT_EQ(special().Cursor, 1);
  director().WheelNotches = 0;

  special().OnKeysPressed(CubInputBits::Backward);
  std::vector<int> moved_on;
  for (int frame = 1; frame <= 15; ++frame) {
    const std::int32_t before = special().Cursor;
    special().OnKeysHeld(CubInputBits::Backward);
    if (special().Cursor != before) moved_on.push_back(frame);
  }
  EXPECT_EQ(moved_on, (std::vector<int>{11, 13, 15}));
}

TEST_F(SpecialTest, ViewerFadesInAndClosesOnDecide) {
  director().SetState(CubSceneState::Special);
  special().Init(&root());
  special().OnKeysReleased(CubInputBits::Decide);  // row 0 is always open
  ASSERT_EQ(special().Viewer, 15);
  kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  auto bright = [] {
    std::string last;
    for (const auto& e : kit::test::CallLog())
      if (e.name == "SetDrawBright" && last.empty()) last = e.args;
    return last;
  };
  special().Draw();
  EXPECT_EQ(bright(), "45 45 45");
  for (int i = 0; i < 20; ++i) director().Update();
  EXPECT_EQ(special().Viewer, 1);
  kit::test::ClearCallLog();
  special().Draw();
  EXPECT_EQ(bright(), "255 255 255");
  special().OnKeysReleased(CubInputBits::Backward);  // ignored while shown
  EXPECT_EQ(special().Cursor, 0);
  special().OnKeysReleased(CubInputBits::Decide);
  EXPECT_EQ(special().Viewer, 0);
  EXPECT_EQ(director().GetState(), CubSceneState::Special);
}

// Found as the picture loader finds it: the name, or its .png or .jpg twin.
bool PictureExists(const std::string& name) {
  if (kit::ResolveReadPath(name)) return true;
  for (const char* ext : {"png", "jpg"})
    if (kit::ResolveReadPath(name.substr(0, name.size() - 3) + ext)) return true;
  return false;
}

TEST(SpecialContentTest, EveryGalleryPictureAndPreviewIsInTheGameFolder) {
  harness::TempGameDir game(true);
  harness::ScopedCwd cwd(game.path());
  for (int row = 0; row < CubSpecial_CL::kFirstMachineRow; ++row) {
    const char* name = CubSpecial_CL::GalleryPicture(row);
    EXPECT_TRUE(PictureExists(name)) << name;
  }
  char name[64];
  for (int kind = 0; kind < CubSpecial_CL::kMachineKinds; ++kind)
    for (int index = 0; index <= CubSpecial_CL::LargestColour(kind); ++index)
      EXPECT_TRUE(PictureExists(CubSpecial_CL::PreviewName(kind, index, name, sizeof name)))
          << name;
  for (const char* fixed : {"./res/gui/stepmetal.bmp", "./Res/gui/lock.bmp",
                            "./res/gui/color/color_select_box_on.bmp",
                            "./res/gui/color/color_select_box_off.bmp"})
    EXPECT_TRUE(PictureExists(fixed)) << fixed;
  EXPECT_STREQ(CubSpecial_CL::PreviewName(0, 36, name, sizeof name),
               "./res/gui/color/color_select500.bmp");
  EXPECT_STREQ(CubSpecial_CL::PreviewName(5, 11, name, sizeof name),
               "./res/gui/color/color_select000.bmp");
  EXPECT_STREQ(CubSpecial_CL::PreviewName(2, 14, name, sizeof name), "");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
