// The mission select: which entries a save opens and where the cursor starts,
// the globe's model, turn and popups, and the scene's keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Scene/cub_select_mission.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Object/Concreate/menu/cub_earth.h"
#include "Object/Concreate/menu/cub_mission_select_back.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;

// The save is sixteen bytes: the mask, its complement, then both again, each written high byte
// first. A mask of 0x7 gives 00 00 00 07 FF FF FF F8 twice. Bit n-1 stands for mission n, so 0x7
// means that missions 1 to 3 are cleared.
std::string SaveBytes(std::uint32_t mask) {
  std::string b;
  for (std::uint32_t v : {mask, ~mask, mask, ~mask})
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>(v >> s);
  return b;
}

// Binary mode keeps every byte as it lies on disk, so the result can be compared with what was
// written. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A BMP of the given size, 24-bit, bottom-up, black.
std::string Bmp(int width, int height) {
  // BMP rows are padded to a multiple of four bytes: ten pixels take 30 bytes and are stored as
  // 32.
  const int row = (width * 3 + 3) & ~3;
  const int size = 54 + row * height;
  std::string b(static_cast<size_t>(size), '\0');
  // BMP numbers go low byte first, the reverse of the order in SaveBytes.
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(size));
  // The pixels start after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  // One plane and 24 bits per pixel are 16-bit fields whose high bytes are already zero, as is the
  // compression field, which means plain pixels.
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<std::uint32_t>(row * height));
  return b;
}

class SelectMissionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The kit's day is 1 January, when the seasonal stage is open.
    director().HiddenFlags[10] = 0;
  }
  void TearDown() override {
    // The test of the undividable pictures leaves a handler that throws. It is taken out before
    // the base teardown so that nothing there can run into it.
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  CubSelectMission_CL& select() { return root().Director.SelectMission; }
  CubGameDirector_CL& director() { return root().Director; }

  // A globe in the world, as the scene's first active frame makes it, but
  // without the factory's texture group.
  CubEarth_CL* PlaceGlobe(std::int32_t mission) {
    // The same id goes on the object and into GlobeId, which is how the select's updates and key
    // handlers reach this globe. A test that places a second globe has to get the first out of the
    // object manager, or two would share id 77.
    auto* globe = new CubEarth_CL();
    globe->Init3d(&root(), At(1200, 0, 0), CubAngles{}, nullptr);
    globe->ObjectId = 77;
    root().ObjectManager.Register(globe, 0);
    select().GlobeId = 77;
    select().StartCountdown = 0;
    select().FrameCounter = 1;
    globe->SetMission(mission);
    return globe;
  }
  // Reading also resets the mark, so a second call for the same id tells only of a sound started
  // since. The loop over the decide cases relies on this: each pass has to play its own.
  bool Played(int id) {
    const bool on = root().SoundManager.LastVolumes[id] == 255;
    root().SoundManager.LastVolumes[id] = 0;
    return on;
  }
};

// The cursor is an index into the entries, not a mission number: survival stage 13 stands at index
// 5 when only six entries are open. A LastMission of 255 names no entry, so the cursor goes to the
// first mission not yet cleared, and to 1 when none is left.
TEST_F(SelectMissionTest, EntriesAndStartCursorFollowTheSave) {
  const struct Case {
    const char* name;
    std::uint32_t mask;
    std::uint8_t seasonal, all_open, last;
    std::vector<std::int32_t> entries;
    std::int32_t cursor;
  } cases[] = {
      // Mission 0 sets no bit, so it never stands as the next to clear.
      {"empty save", 0, 0, 0, 255, {0, 1, 2, 3, 12, 13}, 1},
      {"empty save in season", 0, 1, 0, 255, {0, 1, 2, 3, 12, 13, 14}, 1},
      {"missions 1-3 cleared", 0x7, 0, 0, 255, {0, 1, 2, 3, 4, 5, 6, 12, 13}, 4},
      {"missions 1-13 cleared", 0x1fff, 0, 0, 255,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1},
      {"last mission listed", 0x7, 0, 0, 5, {0, 1, 2, 3, 4, 5, 6, 12, 13}, 5},
      {"last mission no longer listed", 0, 0, 0, 9, {0, 1, 2, 3, 12, 13}, 0},
      {"last survival stage", 0, 0, 0, 13, {0, 1, 2, 3, 12, 13}, 5},
      {"everything open", 0, 0, 1, 255, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 1},
  };
  for (const Case& c : cases) {
    // The save, the flags and the last mission all have to be in place before Init, which builds
    // the list and the cursor from them.
    dir_->WriteFile("save.dat", SaveBytes(c.mask));
    director().HiddenFlags[10] = c.seasonal;
    director().HiddenFlags[3] = c.all_open;
    director().LastMission = c.last;
    select().Init(&root());
    // Only the first EntryCount elements belong to the current list, so the comparison stops
    // there.
    EXPECT_EQ(std::vector<std::int32_t>(select().Entries, select().Entries + select().EntryCount),
              c.entries)
        << c.name;
    EXPECT_EQ(select().Cursor, c.cursor) << c.name;
  }
}

TEST_F(SelectMissionTest, SeasonalStageOpensOnNewYearAndFirstOfApril) {
  const struct {
    int month, day;
    bool open;
  } dates[] = {{1, 1, true}, {1, 3, true}, {1, 4, false}, {4, 1, true}, {4, 2, false},
               {12, 31, false}};
  for (const auto& d : dates) {
    kit::test::SetVirtualDate(2026, d.month, d.day, 12, 0, 0);
    // The flag is cleared by hand so that an open day cannot carry over to the next date. Reset
    // then sets it from the virtual day, and Init after it builds the list from the flag.
    director().HiddenFlags[10] = 0;
    director().Reset(&root());
    select().Init(&root());
    // Stage 14 is listed last when open; otherwise the list ends with 13.
    EXPECT_EQ(select().Entries[select().EntryCount - 1] == 14, d.open) << d.month << "/" << d.day;
  }
}

TEST_F(SelectMissionTest, BadSaveGivesNoProgressAndIsNotRewritten) {
  std::string shared = SaveBytes(0x7);
  // Byte 7 is the low byte of the first complement, F8 in a good save. The second mask and
  // complement stay intact, yet the save still has to count as no progress.
  shared[7] = 0x07;  // the check word shares the three bits
  // The other two cases are a file that ends one byte short of the first complement's end, and an
  // empty one.
  const std::string cases[] = {shared, SaveBytes(0x7).substr(0, 7), ""};
  for (const std::string& bytes : cases) {
    dir_->WriteFile("save.dat", bytes);
    select().Init(&root());
    EXPECT_EQ(select().ClearedMask, 0u);
    EXPECT_EQ(select().EntryCount, 6);
    // Kept as it was, or moved aside whole; never replaced by the select.
    if (std::filesystem::exists("save.dat")) {
      EXPECT_EQ(ReadFile("save.dat"), bytes);
    }
  }
}

TEST_F(SelectMissionTest, TextScrollLimitCountsLinesPastTheSecond) {
  // Each line past the second adds 25, so 150 means eight lines and 25 means three. Mask 0x3ff
  // clears missions 1 to 10, which puts mission 11 on the list.
  const struct {
    std::uint32_t mask;
    std::int32_t last, limit;
  } cases[] = {{0x3ff, 11, 150}, {0, 3, 0}, {0, 1, 25}, {0, 0, 0}};
  for (const auto& c : cases) {
    dir_->WriteFile("save.dat", SaveBytes(c.mask));
    director().LastMission = static_cast<std::uint8_t>(c.last);
    select().Init(&root());
    // If the cursor stood on another mission, the limits below would be measured on the wrong
    // text, so the test stops here.
    ASSERT_EQ(select().CurrentMission(), c.last);
    EXPECT_EQ(select().ScrollLimit, c.limit) << c.last;
    select().StartCountdown = 0;
    // Forty held frames are more than the longest text needs, so this shows that the scroll stops
    // at the limit, and the next loop that it stops at 0.
    for (int i = 0; i < 40; ++i) select().OnKeysHeld(Bits::Backward);
    EXPECT_EQ(select().TextScroll, c.limit) << c.last;
    for (int i = 0; i < 40; ++i) select().OnKeysHeld(Bits::Forward);
    EXPECT_EQ(select().TextScroll, 0) << c.last;
  }
}

TEST_F(SelectMissionTest, SelectMissionPutsTheCursorAndTheDirectorsMission) {
  select().Init(&root());  // entries 0, 1, 2, 3, 12, 13
  // Mission 7 is not listed, so the cursor falls back to 0, but the director still gets 7 as its
  // mission.
  const struct {
    std::int32_t mission, cursor;
  } cases[] = {{3, 3}, {12, 4}, {7, 0}, {0, 0}};
  for (const auto& c : cases) {
    select().SelectMission(c.mission);
    EXPECT_EQ(select().Cursor, c.cursor) << c.mission;
    EXPECT_EQ(director().MissionNumber, c.mission);
  }
}

TEST_F(SelectMissionTest, GlobeModelPointsAndQuads) {
  CubEarth_CL globe;
  globe.Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  // Point 0 is one pole and 361 the other, with 15 rings of 24 points between. Index 175 is 1 + 7
  // * 24 + 6, a quarter turn along the eighth ring. Its y of -3 fits rings a whole 11 degrees
  // apart: 8 * 11 = 88, and 100 * cos 88 is 3.49, cut to 3. Steps of 11.25 degrees would give 0.
  const struct {
    int index, x, y, z;
  } points[] = {{0, 0, -100, 0}, {1, 0, -98, -19}, {175, 99, -3, 0}, {361, 0, 100, 0}};
  for (const auto& p : points) {
    const CubModelPoint& m = globe.Points[p.index];
    EXPECT_EQ((std::vector<int>{m.x, m.y, m.z}), (std::vector<int>{p.x, p.y, p.z})) << p.index;
  }
  // The last quad of each band closes the ring back onto its first point.
  EXPECT_EQ(globe.Quads[23].corners[2], &globe.Points[1]);
  EXPECT_EQ(globe.Quads[47].corners[1], &globe.Points[1]);
  // Quad 383 is the last of 16 bands of 24, and it ends in the pole.
  EXPECT_EQ(globe.Quads[383].corners[2], &globe.Points[361]);
  EXPECT_EQ(globe.Quads[200].textureIndex, 200);

  CubMissionSelectBack_CL back;
  back.Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  EXPECT_EQ((std::vector<int>{back.Points[2].x, back.Points[2].y, back.Points[2].z}),
            (std::vector<int>{19, -92, -33}));
  std::vector<int> flat;
  for (int j = 0; j < CubMissionSelectBack_CL::kQuads; ++j)
    if (back.Quads[j].colorWord != 0) flat.push_back(j);
  EXPECT_EQ(flat, (std::vector<int>{83, 93, 94}));
  // The backdrop is coarser, 8 bands of 12 quads. Its last quad closes onto point 73, the first of
  // the seventh ring: 1 + 6 * 12.
  EXPECT_EQ(back.Quads[95].corners[1], &back.Points[73]);
}

TEST_F(SelectMissionTest, GlobeTurnsOneWayToTheMissionThenStartsItsPopups) {
  select().Init(&root());
  select().SelectMission(1);
  CubEarth_CL* globe = PlaceGlobe(1);
  std::vector<std::int32_t> heading{globe->GetAngles().heading};
  // The popup counter is read before each update, so it has to be 0 still after the fifth update,
  // which reaches the heading. The sixth finds the globe at rest and starts the count.
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(globe->PopupCounter, 0u) << f;
    select().Update();
    heading.push_back(globe->GetAngles().heading);
  }
  // A full turn is 36000, so 0 counts as 36000 and each frame takes off 1500. From 30000 only 1200
  // is left, and the last step is cut short to land on 28800 exactly.
  EXPECT_EQ(heading, (std::vector<std::int32_t>{0, 34500, 33000, 31500, 30000, 28800, 28800}));
  const CubAngles a = globe->GetAngles();
  EXPECT_EQ(a.pitch, 34700);
  EXPECT_EQ(a.roll, 33400);
  EXPECT_EQ(globe->PopupCounter, 1u);

  // Another entry stops the popups at once.
  select().SelectNext();
  EXPECT_EQ(globe->PopupCounter, 0u);
  EXPECT_TRUE(Played(21));
}

TEST_F(SelectMissionTest, TutorialAndSurvivalSpinAndPopAtOnce) {
  for (std::int32_t m : {0, 12}) {
    select().Init(&root());
    select().SelectMission(m);
    CubEarth_CL* globe = PlaceGlobe(m);
    for (int f = 0; f < 3; ++f) select().Update();
    // Three frames at 50 each; these entries have no heading to stop at, so the popups need not
    // wait for one.
    EXPECT_EQ(globe->GetAngles().heading, 36000 - 150) << m;
    EXPECT_NE(globe->PopupCounter, 0u) << m;
    // Remove marks the globe and the manager's update takes it out, before the next pass places
    // another under the same id.
    globe->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(SelectMissionTest, PopupFramesAndWipe) {
  std::vector<std::int32_t> frames;
  // With a start of 3 and three pictures, each picture stays for two counts: (c - 3) / 2 modulo 3.
  // Count 6 gives 3 / 2 = 1, and count 9 gives 3, which wraps to 0.
  for (std::uint32_t c = 4; c <= 10; ++c) frames.push_back(CubEarth_CL::PopupFrame(c, 3, 3));
  EXPECT_EQ(frames, (std::vector<std::int32_t>{0, 1, 1, 2, 2, 0, 0}));
  // -1 means that nothing is shown: the start has not been passed, or the strip has no pictures.
  EXPECT_EQ(CubEarth_CL::PopupFrame(3, 3, 3), -1);
  EXPECT_EQ(CubEarth_CL::PopupFrame(9, 3, 0), -1);
  // The wipe takes seven counts to reach 480. One count past the start gives 480 / 7 = 68, and
  // eight counts past it are held at 480.
  EXPECT_EQ(CubEarth_CL::WipeHeight(4, 3), 68);
  EXPECT_EQ(CubEarth_CL::WipeHeight(10, 3), 480);
  EXPECT_EQ(CubEarth_CL::WipeHeight(14, 6), 480);
}

TEST_F(SelectMissionTest, PopupStripsLongerThanSixteenFramesAreCut) {
  // A strip holds its pictures side by side, each 640 wide, so this one has 17. The second strip
  // has two and keeps both.
  dir_->WriteFile("Res/gui/mission_select_popup1_02.bmp", Bmp(640 * 17, 1));
  dir_->WriteFile("Res/gui/mission_select_popup2_02.bmp", Bmp(640 * 2, 1));
  CubEarth_CL globe;
  globe.Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  globe.SetMission(2);
  EXPECT_EQ(globe.Popup1Frames, 16);
  EXPECT_EQ(globe.Popup2Frames, 2);
  // The counts of mission 2 must not survive a change to a mission without strips.
  globe.SetMission(3);  // no pictures of its own
  EXPECT_EQ(globe.Popup1Frames, 0);
  EXPECT_EQ(globe.Popup2Frames, 0);
}

TEST_F(SelectMissionTest, UndividablePicturesEndWithTheirReport) {
  // Each case fails one check: 100 leaves 4 over when divided by 24; 48 passes the width but 20
  // leaves 4 over 16; 700 leaves 60 over 640.
  const struct {
    const char* file;
    int width, height;
    const char* message;
  } cases[] = {
      {"Res/gui/world_map_tex04.bmp", 100, 16, "世界地図の横幅が分割数(24)で割りきれません。"},
      {"Res/gui/world_map_tex04.bmp", 48, 20, "世界地図の縦幅が分割数(16)で割りきれません。"},
      {"Res/gui/mission_select_popup2_04.bmp", 700, 1,
       "ポップアップ画像の横幅が640で割りきれません"},
  };
  for (const auto& c : cases) {
    // A map left from the case before would be reported first and hide the popup's own message.
    std::filesystem::remove_all(std::filesystem::path(dir()) / "Res");
    dir_->WriteFile(c.file, Bmp(c.width, c.height));
    CubEarth_CL globe;
    globe.Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    // Cleared so that the message compared below can only come from this case.
    CubLastFatalReport() = {};
    // Throwing from the handler gets control back to the test at the point where the process would
    // have ended.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    EXPECT_THROW(globe.SetMission(4), CubProcessEnded) << c.file;
    EXPECT_EQ(CubLastFatalReport().message, c.message);
    EXPECT_EQ(CubLastFatalReport().source, "Object\\Concreate\\cub_earth");
  }
}

TEST_F(SelectMissionTest, HeldKeyRepeatsOnTheEleventhFrameThenEveryFifth) {
  select().Init(&root());
  select().StartCountdown = 0;
  // The press starts the count of held frames. Its own effect on the cursor, if any, falls before
  // the first reading of `before` and is not counted.
  select().OnKeysPressed(Bits::SlideRight);
  std::vector<int> moved;
  for (int frame = 1; frame <= 21; ++frame) {
    const std::int32_t before = select().Cursor;
    select().OnKeysHeld(Bits::SlideRight);
    if (select().Cursor != before) moved.push_back(frame);
  }
  EXPECT_EQ(moved, (std::vector<int>{11, 16, 21}));
}

TEST_F(SelectMissionTest, WheelNotchesAndStickSteps) {
  select().Init(&root());  // cursor 1 of 6
  select().StartCountdown = 0;
  // A notch down moves the cursor on and a notch up moves it back, one entry for each notch.
  director().WheelNotches = -2;
  select().OnAnalogInput(0, 0, 0);
  EXPECT_EQ(select().Cursor, 3);
  director().WheelNotches = 1;
  select().OnAnalogInput(0, 0, 0);
  EXPECT_EQ(select().Cursor, 2);
  // The wheel is set to rest so that only the stick can move the cursor from here.
  director().WheelNotches = 0;
  // Stick travel adds up across calls: -60 is not enough, and -40 more makes -100, which steps
  // back once and clears the sum.
  select().OnAnalogInput(-60, 0, 0);
  EXPECT_EQ(select().Cursor, 2);
  select().OnAnalogInput(-40, 0, 0);
  EXPECT_EQ(select().Cursor, 1);
  EXPECT_EQ(select().AnalogX, 0);
  select().OnAnalogInput(0, 100, 0);
  EXPECT_EQ(select().Cursor, 2);
  // Wrapping both ways.
  for (int i = 0; i < 4; ++i) select().SelectNext();
  EXPECT_EQ(select().Cursor, 0);
  select().SelectPrevious();
  EXPECT_EQ(select().Cursor, 5);
}

TEST_F(SelectMissionTest, DecideRemovesTheObjectsAndChangesSceneSevenFramesLater) {
  dir_->WriteFile("senario/Senario02002.sen", "");
  dir_->WriteFile("senario/Senario00012.sen", "");
  const struct {
    std::int32_t mission, state;
  } cases[] = {{0, CubSceneState::Tutorial}, {2, CubSceneState::Briefing},
               {12, CubSceneState::Mission}};
  for (const auto& c : cases) {
    dir_->WriteFile("senario/Senario01000.sen", "");
    // Entering the scene comes first, so that its own setup cannot undo the mission and the globe
    // placed after it.
    director().SetState(CubSceneState::MissionSelect);
    select().SelectMission(c.mission);
    CubEarth_CL* globe = PlaceGlobe(c.mission);
    // Keys wait for the scene to settle.
    select().StartCountdown = 1;
    select().OnKeysReleased(Bits::Decide);
    EXPECT_EQ(select().DecideCountdown, 0);
    select().StartCountdown = 0;
    select().OnKeysReleased(Bits::Decide);
    EXPECT_TRUE(Played(28));
    // The globe is only marked at this point, so its pointer can still be read, while the select
    // has already let go of the id.
    EXPECT_EQ(globe->RemoveFlag, 1);
    EXPECT_EQ(select().GlobeId, 0);
    // Six updates leave the state alone; the seventh, below, changes it.
    for (int f = 1; f < 7; ++f) {
      select().Update();
      EXPECT_EQ(director().GetState(), CubSceneState::MissionSelect) << c.mission << " " << f;
    }
    select().Update();
    EXPECT_EQ(director().GetState(), c.state) << c.mission;
    EXPECT_EQ(director().MissionNumber, c.mission);
  }
}

TEST_F(SelectMissionTest, FirstActiveFrameSetsTheSceneAndLaterFramesTurnIt) {
  // Copying a file does not create the folders above it.
  std::filesystem::create_directories(std::filesystem::path(dir()) / "Res/gui");
  for (const char* name : {"world_map_tex.bmp", "mission_select_back.bmp",
                           "mission_select_bg_tex.bmp"})
    std::filesystem::copy(std::filesystem::path(harness::GameFolder()) / "Res/gui" / name,
                          std::filesystem::path(dir()) / "Res/gui" / name);
  kit::test::EnableCallLog(true);
  director().SetState(CubSceneState::MissionSelect);
  // The scene waits fifteen frames before it sets anything up. The log is cleared after them, so
  // the music found below was started by the sixteenth.
  for (int f = 0; f < 15; ++f) director().Update();
  EXPECT_EQ(select().GlobeId, 0);
  kit::test::ClearCallLog();
  director().Update();
  bool music = false;
  for (const auto& e : kit::test::CallLog())
    music |= e.name == "PlayMusic" && e.args.find("mission select.ogg") != std::string::npos;
  EXPECT_TRUE(music);
  CubPose eye;
  CubAngles view;
  root().Camera.GetPose(&eye, &view);
  // The roll of -2340, written as 33660, tilts the view by 23.4 degrees.
  EXPECT_EQ((std::vector<int>{eye.x, eye.y, eye.z, view.pitch, view.heading, view.roll}),
            (std::vector<int>{0, 0, -5000, 0, 0, 36000 - 2340}));
  CubEarth_CL* globe = select().FindGlobe();
  CubObjBase_CL* back = select().FindBackdrop();
  ASSERT_NE(globe, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ((std::vector<int>{globe->Pose.x, globe->Pose.y, globe->Pose.z}),
            (std::vector<int>{1200, 0, 0}));
  EXPECT_EQ((std::vector<int>{back->Pose.x, back->Pose.y, back->Pose.z}),
            (std::vector<int>{1200, 0, 10}));
  EXPECT_EQ(globe->Scale, 25.0);
  EXPECT_EQ(back->Scale, 55.0);
  // The next frame turns both: the backdrop by 50, the globe by its 1500 step towards the mission.
  director().Update();
  EXPECT_EQ(back->GetAngles().heading, 35950);
  EXPECT_EQ(globe->GetAngles().heading, 34500);  // mission 1 under the cursor
}

TEST_F(SelectMissionTest, ExplanationClipAndArrows) {
  // With missions 1 to 10 cleared, mission 11 is listed, and its text has a scroll limit of 150.
  // That makes the three cases below the top, the middle and the end.
  dir_->WriteFile("save.dat", SaveBytes(0x3ff));
  director().LastMission = 11;
  select().Init(&root());
  select().StartCountdown = 0;
  kit::test::EnableCallLog(true);
  // The arguments have to begin with the given text, so coordinates match only as the leading
  // ones.
  auto drawn = [](const std::string& name, const std::string& args_start) {
    for (const auto& e : kit::test::CallLog())
      if (e.name == name && e.args.rfind(args_start, 0) == 0) return true;
    return false;
  };
  const struct {
    std::int32_t scroll;
    bool up, down;
  } cases[] = {{0, false, true}, {75, true, true}, {150, true, false}};
  for (const auto& c : cases) {
    select().TextScroll = c.scroll;
    kit::test::ClearCallLog();
    select().Draw();
    EXPECT_TRUE(drawn("SetDrawArea", "42 360 582 442"));
    // At a scroll of 150 the heading lies at y 210, well above the area's top edge at 360, so the
    // draw area is what hides it.
    EXPECT_TRUE(drawn("DrawStringToHandle", "42 " + std::to_string(360 - c.scroll) + " MISSION OBJECTIVE"));
    EXPECT_EQ(drawn("DrawGraph", "587 360 "), c.up) << c.scroll;
    EXPECT_EQ(drawn("DrawGraph", "587 442 "), c.down) << c.scroll;
  }
}

TEST_F(SelectMissionTest, CancelReturnsToTheTitle) {
  director().SetState(CubSceneState::MissionSelect);
  // Releases are ignored while the countdown runs. Unlike a decision, cancelling changes the scene
  // at once, with no update in between.
  select().StartCountdown = 0;
  select().OnKeysReleased(Bits::Cancel);
  EXPECT_EQ(director().GetState(), CubSceneState::Title);
  EXPECT_TRUE(Played(26));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
