// The settings store: defaults, reading and writing ./config.dat, the settings
// put in force in the root object, the duplicate-key marks and the key names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "Control/Files/cub_player_file.h"
#include "Control/Scene/cub_key_name_table.h"
#include "Control/Scene/cub_settings.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

using Field = std::uint8_t CubSettings_CL::*;

constexpr Field kFields[] = {
    &CubSettings_CL::Boot,   &CubSettings_CL::Hint,    &CubSettings_CL::BColor,
    &CubSettings_CL::Reverse, &CubSettings_CL::MouseSp, &CubSettings_CL::FullScr,
    &CubSettings_CL::Move,   &CubSettings_CL::Turn,    &CubSettings_CL::Turret,
    &CubSettings_CL::Weapon, &CubSettings_CL::Zoom,    &CubSettings_CL::RealSe,
    &CubSettings_CL::SeVol,  &CubSettings_CL::VoiVol,  &CubSettings_CL::BgmVol,
    &CubSettings_CL::AnalogR, &CubSettings_CL::YawRevs, &CubSettings_CL::DlsSp,
    &CubSettings_CL::WingMod, &CubSettings_CL::GearMod,
};

constexpr int kKeyRows[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31,
                            33, 34, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48};

// What the game writes for the default settings.
constexpr char kDefaultFile[] =
    "Reverse:False\nYawRevs:False\nMouseSp:4\nDlsSp  :4\nAnalogR:False\nFullScr:False\n"
    "RealSe :True\nSeVol  :7\nVoiVol :7\nBgmVol :7\nBoot   :True\nHint   :True\n"
    "BColor :0\nWingMod:Auto\nMove   :FpsLike\nGearMod:Slave\nTurn   :Mouse\n"
    "Turret :Key\nWeapon :Toggle\nZoom   :MouseWheel\n"
    "FpsKey1:17\nFpsKey2:31\nFpsKey3:30\nFpsKey4:32\nOldKey1:0\nOldKey2:0\nOldKey3:0\n"
    "GarSld1:0\nGarSld2:0\nGarSld3:0\nGarSld4:0\nTrnKey1:0\nTrnKey2:0\nTrnKey3:0\n"
    "TrnKey4:0\nTrtKey1:261\nAtkKey1:260\nWpnKey1:262\nWpnKey2:2\nWpnKey3:3\n"
    "WpnKey4:4\nWpnKey5:5\nWpnKey6:6\nJnpKey1:42\nFliKey1:45\nZomKey1:0\nStrKey1:46\n"
    "StrKey2:47\nFlaKey1:16\n";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness::StartHeadlessKit());
    root_ = std::make_unique<CubSystemManager_CL>();
    settings_ = std::make_unique<CubSettings_CL>();
  }
  void TearDown() override {
    settings_.reset();
    root_.reset();
    DxLib_End();
    kit::test::Reset();
  }

  // Writes ./config.dat and runs Init, as the director's reset does.
  CubSettings_CL& Load(const std::string& bytes) {
    dir_.WriteFile("config.dat", bytes);
    settings_->Init(root_.get());
    return *settings_;
  }

  // The working copy is what the root object holds in force.
  void ExpectInForce(const CubSettings_CL& s) const {
    const CubSystemManager_CL& r = *root_;
    EXPECT_EQ(r.PitchReverse, s.Reverse);
    EXPECT_EQ(r.YawReverse, s.YawRevs);
    EXPECT_EQ(r.MouseSpeed, s.MouseSp);
    EXPECT_EQ(r.DlsSpeed, s.DlsSp);
    EXPECT_EQ(r.SwapRightStick, s.AnalogR);
    EXPECT_EQ(r.FullScreen, s.FullScr);
    EXPECT_EQ(r.SoundManager.RealSe, s.RealSe);
    EXPECT_EQ(r.SoundManager.SeLevel, s.SeVol);
    EXPECT_EQ(r.SoundManager.VoiceLevel, s.VoiVol);
    EXPECT_EQ(r.SoundManager.MusicLevel, s.BgmVol);
    EXPECT_EQ(r.BootOn, s.Boot);
    EXPECT_EQ(r.HintOn, s.Hint);
    EXPECT_EQ(r.BlueCockpit, s.BColor);
    EXPECT_EQ(r.WingMode, s.WingMod);
    EXPECT_EQ(r.MoveStyle, s.Move);
    EXPECT_EQ(r.GearMode, s.GearMod);
    EXPECT_EQ(r.TurnStyle, s.Turn);
    EXPECT_EQ(r.TurretStyle, s.Turret);
    EXPECT_EQ(r.WeaponChangeStyle, s.Weapon);
    EXPECT_EQ(r.ZoomStyle, s.Zoom);
    for (int row = 0; row < CubSettings_CL::kRows; ++row) {
      const std::int32_t code = s.KeyCodes[row];
      EXPECT_EQ(r.KeyTable[row], CubKeyName(code)[0] != '\0' ? code : 0) << "row " << row;
    }
  }

  int MarkCount() const {
    int n = 0;
    for (std::uint8_t mark : settings_->DuplicateMarks) n += mark;
    return n;
  }

  harness::TempGameDir dir_{false};
  harness::ScopedCwd cwd_{dir_.path()};
  std::unique_ptr<CubSystemManager_CL> root_;
  std::unique_ptr<CubSettings_CL> settings_;
};

TEST_F(SettingsTest, MissingFileBringsTheDefaultsBack) {
  // Values read from an earlier file must not survive the next Init.
  Load("MouseSp:9\nTurn   :Key\nFpsKey1:57\nSeVol  :1\n");
  ASSERT_EQ(root_->MouseSpeed, 9);
  fs::remove("config.dat");
  settings_->Init(root_.get());

  const CubSystemManager_CL& r = *root_;
  // W, S, A, D; right, left and middle mouse button; 1 to 5; Shift, X, C, V, Q.
  std::int32_t expected_keys[CubSettings_CL::kRows] = {};
  const std::pair<int, std::int32_t> assigned[] = {
      {15, 17},  {16, 31},  {17, 30}, {18, 32}, {33, 261}, {34, 260}, {36, 262},
      {37, 2},   {38, 3},   {39, 4},  {40, 5},  {41, 6},   {42, 42},  {43, 45},
      {46, 46},  {47, 47},  {48, 16}};
  for (auto [row, code] : assigned) expected_keys[row] = code;
  for (int row = 0; row < CubSettings_CL::kRows; ++row)
    EXPECT_EQ(r.KeyTable[row], expected_keys[row]) << "row " << row;
  EXPECT_EQ(r.MouseSpeed, 4);
  EXPECT_EQ(r.DlsSpeed, 4);
  EXPECT_EQ(r.SoundManager.RealSe, 1);
  EXPECT_EQ(r.SoundManager.SeLevel, 7);
  EXPECT_EQ(r.SoundManager.VoiceLevel, 7);
  EXPECT_EQ(r.SoundManager.MusicLevel, 7);
  EXPECT_EQ(r.BootOn, 1);
  EXPECT_EQ(r.HintOn, 1);
  EXPECT_EQ(r.MoveStyle, CubMoveStyle::FpsLike);
  EXPECT_EQ(r.TurnStyle, CubAimStyle::Mouse);
  EXPECT_EQ(r.TurretStyle, CubAimStyle::Key);
  EXPECT_EQ(r.WeaponChangeStyle, CubSwitchStyle::Toggle);
  EXPECT_EQ(r.ZoomStyle, CubSwitchStyle::MouseWheel);
  EXPECT_EQ(r.PitchReverse + r.YawReverse + r.SwapRightStick + r.FullScreen + r.BlueCockpit +
                r.WingMode + r.GearMode,
            0);
  ExpectInForce(*settings_);
  EXPECT_EQ(MarkCount(), 0);
  const auto& missing = kit::test::MissingFiles();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "./config.dat"), missing.end());
}

TEST_F(SettingsTest, DefaultsAreWrittenAsTheKnownFile) {
  settings_->Init(root_.get());
  settings_->WriteConfigFile();
  EXPECT_EQ(ReadBytes("config.dat"), kDefaultFile);
  EXPECT_FALSE(fs::exists("config.dat.tmp"));
}

TEST_F(SettingsTest, WrittenFileReadsBackToTheSameSettings) {
  // Codes with and without a name, at both ends of the key buffer.
  const std::int32_t codes[] = {0, 1, 17, 260, 309, 200, 14, 270};
  // Six passes walk every word of every setting.
  for (int v = 0; v < 6; ++v) {
    SCOPED_TRACE(v);
    CubSettings_CL& s = Load("Reverse:True\n");  // replaced by the write below
    s.Reverse = v % 2;
    s.YawRevs = (v + 1) % 2;
    s.MouseSp = v;
    s.DlsSp = 9 - v;
    s.AnalogR = v % 2;
    s.FullScr = (v + 1) % 2;
    s.RealSe = v % 2;
    s.SeVol = v;
    s.VoiVol = 9 - v;
    s.BgmVol = (v * 2) % 10;
    s.Boot = v % 2;
    s.Hint = (v + 1) % 2;
    s.BColor = v % 2;
    s.WingMod = v % 3;
    s.Move = v;
    s.GearMod = v % 2;
    s.Turn = v % 4;
    s.Turret = (v + 1) % 4;
    s.Weapon = v % 2;
    s.Zoom = (v + 1) % 2;
    for (int i = 0; i < static_cast<int>(std::size(kKeyRows)); ++i)
      s.KeyCodes[kKeyRows[i]] = codes[(i + v) % std::size(codes)];
    s.WriteConfigFile();
    ExpectInForce(s);
    EXPECT_FALSE(fs::exists("config.dat.tmp"));

    CubSettings_CL back;
    back.Init(root_.get());
    for (Field f : kFields) EXPECT_EQ(back.*f, s.*f);
    for (int row = 0; row < CubSettings_CL::kRows; ++row)
      EXPECT_EQ(back.KeyCodes[row], s.KeyCodes[row]) << "row " << row;
    ExpectInForce(back);
  }
}

TEST_F(SettingsTest, ValuesAreReadByTheirKind) {
  struct Case {
    const char* file;
    Field field;
    int expected;
  };
  const Case cases[] = {
      {"Reverse:True\n", &CubSettings_CL::Reverse, 1},
      {"Reverse:Truex\n", &CubSettings_CL::Reverse, 1},
      {"Boot   :true\n", &CubSettings_CL::Boot, 0},  // not True: off, not ignored
      {"Boot   :\n", &CubSettings_CL::Boot, 0},
      {"Reverse True\n", &CubSettings_CL::Reverse, 0},   // no colon
      {"Reverse :True\n", &CubSettings_CL::Reverse, 0},  // blank before the colon
      {"reverse:True\n", &CubSettings_CL::Reverse, 0},
      {"MouseSp:x\n", &CubSettings_CL::MouseSp, 4},
      {"MouseSp:\n", &CubSettings_CL::MouseSp, 4},
      {"MouseSp:12\n", &CubSettings_CL::MouseSp, 1},
      {"MouseSp:0\n", &CubSettings_CL::MouseSp, 0},
      {"MouseSp:2\nMouseSp:6\n", &CubSettings_CL::MouseSp, 6},  // the later line wins
      {"BgmVol :9\n", &CubSettings_CL::BgmVol, 9},
      {"BColor :x\n", &CubSettings_CL::BColor, 1},
      {"BColor :1\nBColor :0\n", &CubSettings_CL::BColor, 0},
      {"WingMod:Close\n", &CubSettings_CL::WingMod, 1},
      {"WingMod:Open\n", &CubSettings_CL::WingMod, 2},
      {"WingMod:Open\nWingMod:??\n", &CubSettings_CL::WingMod, 0},
      {"Move   :TrdType\n", &CubSettings_CL::Move, 1},
      {"Move   :AnalogR\n", &CubSettings_CL::Move, 3},
      {"Move   :Mouse\n", &CubSettings_CL::Move, 4},
      {"Move   :Gear&Slide\n", &CubSettings_CL::Move, 5},
      {"Move   :Bogus\n", &CubSettings_CL::Move, 5},
      {"GearMod:TrdType\n", &CubSettings_CL::GearMod, 1},
      {"Turn   :Key\n", &CubSettings_CL::Turn, 0},
      {"Turn   :AnalogL\n", &CubSettings_CL::Turn, 1},
      {"Turret :Bogus\n", &CubSettings_CL::Turret, 3},
      {"Weapon :MouseWheel\n", &CubSettings_CL::Weapon, 1},
      {"Zoom   :Toggle\n", &CubSettings_CL::Zoom, 0},
  };
  for (const Case& c : cases) {
    CubSettings_CL& s = Load(c.file);
    EXPECT_EQ(s.*c.field, c.expected) << c.file;
    ExpectInForce(s);
  }
}

TEST_F(SettingsTest, KeyCodesReadFromTheFile) {
  struct Case {
    const char* value;
    std::int32_t working;
    std::int32_t in_force;
  };
  const Case cases[] = {
      {"57", 57, 57},      {"2601", 260, 260}, {"1", 1, 0},         {" 45", 45, 45},
      {"+46", 46, 46},     {"17x", 17, 17},    {"abc", 0, 0},       {"", 0, 0},
      {"310", 310, 0},     {"999", 999, 0},    {"-5", -5, 0},       {"0", 0, 0},
  };
  for (const Case& c : cases) {
    // Row 15 starts out as W (17), so a value read as 0 is told from one ignored.
    CubSettings_CL& s = Load(std::string("FpsKey1:") + c.value + "\n");
    EXPECT_EQ(s.KeyCodes[15], c.working) << '"' << c.value << '"';
    EXPECT_EQ(root_->KeyTable[15], c.in_force) << '"' << c.value << '"';
  }
  // The working copy keeps a code without a name, so the file does too.
  Load("FpsKey1:1\n");
  settings_->WriteConfigFile();
  EXPECT_NE(ReadBytes("config.dat").find("\nFpsKey1:1\n"), std::string::npos);
  EXPECT_EQ(root_->KeyTable[15], 0);
}

TEST_F(SettingsTest, CodesPastTheKeyBufferAreNoKeysAndGetNoMark) {
  CubSettings_CL& s = Load(
      "FpsKey1:999\nAtkKey1:999\nFpsKey2:310\nFlaKey1:310\nFpsKey3:311\nStrKey1:311\n"
      "FpsKey4:-1\nStrKey2:-1\n");
  for (int row : {15, 16, 17, 18, 34, 46, 47, 48}) EXPECT_EQ(root_->KeyTable[row], 0) << row;
  EXPECT_EQ(MarkCount(), 0);
  EXPECT_EQ(s.KeyCodes[34], 999);
}

TEST_F(SettingsTest, DamagedLinesAreSkippedAndTheRestIsRead) {
  std::string file;
  file += "Rev\n";                                 // shorter than a key
  file += "\n";
  file += "Boot   :False\n";
  file += std::string("\0\0\0\0\0\0\0\0\0\0", 10) + "\n";
  file += std::string("SeVol  :\0" "3\n", 11);      // the value ends at the NUL byte
  file += "\xff\xfe\x81\x40:::junk:::\n";
  file += std::string(300, 'x') + "\n";
  file += std::string(255, 'y') + "DlsSp  :2\n";   // a long line is read in pieces
  file += "FpsKey2:\n";                            // cut after its key
  file += "MouseSp:9\n";
  file += "Move   :Mouse";                         // no line end
  CubSettings_CL& s = Load(file);
  EXPECT_EQ(s.Boot, 0);
  EXPECT_EQ(s.SeVol, 7);
  EXPECT_EQ(s.DlsSp, 2);
  EXPECT_EQ(s.KeyCodes[16], 0);
  EXPECT_EQ(s.MouseSp, 9);
  EXPECT_EQ(s.Move, CubMoveStyle::Mouse);
  EXPECT_EQ(s.Reverse, 0);
  EXPECT_EQ(s.Hint, 1);
  EXPECT_EQ(s.KeyCodes[15], 17);
  ExpectInForce(s);

  // A cut key line at the very end, and a short last line, behave the same.
  CubSettings_CL& t = Load("FpsKey1:");
  EXPECT_EQ(t.KeyCodes[15], 0);
  CubSettings_CL& u = Load("MouseSp:9\nBoot");
  EXPECT_EQ(u.MouseSp, 9);
  EXPECT_EQ(u.Boot, 1);
}

TEST_F(SettingsTest, LineEndsOfEveryKindAreAccepted) {
  const char* lines[] = {"Reverse:True", "MouseSp:3", "BColor :0", "BColor :1",
                         "Move   :Mouse", "Turn   :Key", "FlaKey1:48"};
  const struct {
    const char* name;
    const char* end;
    bool last_end;
  } styles[] = {{"LF", "\n", true}, {"CR LF", "\r\n", true}, {"CR LF, none last", "\r\n", false}};
  for (const auto& style : styles) {
    SCOPED_TRACE(style.name);
    std::string file;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
      file += lines[i];
      if (i + 1 < std::size(lines) || style.last_end) file += style.end;
    }
    CubSettings_CL& s = Load(file);
    EXPECT_EQ(s.Reverse, 1);
    EXPECT_EQ(s.MouseSp, 3);
    EXPECT_EQ(s.BColor, 1);
    EXPECT_EQ(s.Move, CubMoveStyle::Mouse);
    EXPECT_EQ(s.Turn, CubAimStyle::Key);
    EXPECT_EQ(s.KeyCodes[48], 48);
    EXPECT_EQ(root_->KeyTable[48], 48);
  }
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndTheSettingsInForce) {
  const std::string old_file = "MouseSp:2\n";
  struct Case {
    const char* name;
    void (*block)();
  } cases[] = {
      // The temporary file cannot be created.
      {"temporary blocked", [] { fs::create_directory("config.dat.tmp"); }},
      // The rename fails: a folder is in the way.
      {"target is a folder", [] {
         fs::remove("config.dat");
         fs::create_directory("config.dat");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("config.dat");
    fs::remove_all("config.dat.tmp");
    CubSettings_CL& s = Load(old_file);
    const std::int32_t speed_in_force = root_->MouseSpeed;
    c.block();
    s.MouseSp = 8;
    s.KeyCodes[34] = 57;
    s.WriteConfigFile();
    EXPECT_EQ(root_->MouseSpeed, speed_in_force);
    EXPECT_EQ(root_->KeyTable[34], 260);
    if (fs::is_regular_file("config.dat")) {
      EXPECT_EQ(ReadBytes("config.dat"), old_file);
    }
    EXPECT_FALSE(fs::is_regular_file("config.dat.tmp"));
  }
}

// A config.dat the game may not read still leaves the game its controls: the
// defaults, or what was read or chosen earlier in the run, go into force, and
// the file itself is never written over.
TEST_F(SettingsTest, AnUnreadableFileKeepsTheValuesOfTheRunInForce) {
  const std::string file = "MouseSp:2\nFpsKey1:57\n";
  struct Case {
    const char* what;
    bool read_first;      // the file was read cleanly before it became unreadable
    int speed, forward;   // mouse speed and row 15's key in force after the first Init
  } cases[] = {
      // Never read: the defaults, 4 and W (17).
      {"unreadable from the start", false, 4, 17},
      // Read once: its 2 and Space (57) stay.
      {"unreadable later", true, 2, 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case in a folder of its own: what a run learns of a file lasts the run.
    const std::string folder = dir_.path() + "/" + std::to_string(&c - cases);
    fs::create_directory(folder);
    harness::ScopedCwd in(folder);
    settings_ = std::make_unique<CubSettings_CL>();
    root_ = std::make_unique<CubSystemManager_CL>();
    std::ofstream("config.dat", std::ios::binary) << file;
    if (c.read_first) {
      settings_->Init(root_.get());
      ASSERT_EQ(root_->MouseSpeed, 2);
    }
    CubPlayerFile_CL::FailReadsOf("./config.dat", EACCES);
    settings_->Init(root_.get());
    EXPECT_EQ(root_->MouseSpeed, c.speed);
    EXPECT_EQ(root_->KeyTable[15], c.forward);
    EXPECT_EQ(root_->KeyTable[34], 260);  // left mouse button, the default in both
    EXPECT_EQ(root_->SoundManager.SeLevel, 7);
    EXPECT_EQ(root_->TurnStyle, CubAimStyle::Mouse);

    // The settings screen's choice: refused on disk, in force for the run,
    // and still in force after the next Init (a director reset).
    settings_->MouseSp = 9;
    settings_->WriteConfigFile();
    EXPECT_EQ(root_->MouseSpeed, 9);
    settings_->Init(root_.get());
    EXPECT_EQ(root_->MouseSpeed, 9);
    EXPECT_EQ(root_->KeyTable[15], c.forward);
    CubPlayerFile_CL::FailReadsOf("./config.dat", 0);
    EXPECT_EQ(ReadBytes("config.dat"), file);
    EXPECT_FALSE(fs::exists("config.dat.bad"));
  }
}

TEST_F(SettingsTest, DuplicateMarksFollowTheRowsInUse) {
  struct Case {
    std::uint8_t move, turn, turret, weapon, zoom;
    int row_a, row_b;
    std::int32_t code;
    bool marked;
  };
  using M = std::uint8_t;
  const M fps = CubMoveStyle::FpsLike, trd = CubMoveStyle::TrdType,
          mouse = CubMoveStyle::Mouse, gear = CubMoveStyle::GearSlide;
  const M key = CubAimStyle::Key, aim_mouse = CubAimStyle::Mouse;
  const M toggle = CubSwitchStyle::Toggle, wheel = CubSwitchStyle::MouseWheel;
  const Case cases[] = {
      {fps, aim_mouse, key, toggle, wheel, 15, 34, 57, true},
      {trd, aim_mouse, key, toggle, wheel, 15, 34, 57, false},
      {mouse, aim_mouse, key, toggle, wheel, 18, 48, 57, false},
      {trd, aim_mouse, key, toggle, wheel, 19, 34, 57, true},
      {fps, aim_mouse, key, toggle, wheel, 21, 34, 57, false},
      {gear, aim_mouse, key, toggle, wheel, 22, 25, 57, true},
      {gear, aim_mouse, key, toggle, wheel, 15, 34, 57, false},
      {fps, aim_mouse, key, toggle, wheel, 33, 34, 57, true},
      {fps, aim_mouse, aim_mouse, toggle, wheel, 33, 34, 57, false},
      {fps, aim_mouse, key, toggle, wheel, 36, 34, 57, true},
      {fps, aim_mouse, key, wheel, wheel, 36, 34, 57, false},
      {fps, aim_mouse, key, toggle, toggle, 45, 34, 57, true},
      {fps, aim_mouse, key, toggle, wheel, 45, 34, 57, false},
      // The turning rows count whatever the turn style.
      {fps, aim_mouse, key, toggle, wheel, 28, 34, 57, true},
      {fps, key, key, toggle, wheel, 31, 47, 57, true},
      // A code without a name is still marked; no key (0) never is.
      {fps, aim_mouse, key, toggle, wheel, 37, 38, 1, true},
      {trd, aim_mouse, key, toggle, wheel, 19, 20, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "move " << int{c.move} << " rows " << c.row_a << ", "
                                      << c.row_b << " code " << c.code);
    CubSettings_CL& s = Load("");
    s.Move = c.move;
    s.Turn = c.turn;
    s.Turret = c.turret;
    s.Weapon = c.weapon;
    s.Zoom = c.zoom;
    s.KeyCodes[c.row_a] = c.code;
    s.KeyCodes[c.row_b] = c.code;
    s.MarkDuplicateKeys();
    EXPECT_EQ(s.DuplicateMarks[c.code], c.marked ? 1 : 0);
    EXPECT_EQ(MarkCount(), c.marked ? 1 : 0);
  }

  // A mark goes as soon as one of its rows falls out of use.
  CubSettings_CL& s = Load("FpsKey1:260\n");
  EXPECT_EQ(s.DuplicateMarks[260], 1);
  s.Move = CubMoveStyle::TrdType;
  s.MarkDuplicateKeys();
  EXPECT_EQ(MarkCount(), 0);
}

TEST(KeyNameTable, NamesByCode) {
  const struct {
    std::int32_t code;
    const char* name;
  } cases[] = {
      {INT_MIN, ""},       {-1, ""},
      {0, ""},             {1, ""},
      {2, "1 key"},        {11, "0 key"},
      {14, ""},            {15, "Tab"},
      {16, "Q key"},       {25, "P key"},
      {28, "Enter"},       {38, "L key"},
      {42, "Shift"},       {50, "M key"},
      {54, "Shift(R)"},    {57, "Space"},
      {59, "F1"},          {66, "F8"},
      {74, "Num- key"},    {83, "Num. key"},
      {156, "Num Enter"},  {157, "Ctrl(R)"},
      {181, "Num/ key"},   {200, "CursorUp"},
      {202, ""},           {208, "CursorDown"},
      {211, "Delete"},     {259, ""},
      {260, "MouseL"},     {262, "MouseM"},
      {263, ""},           {269, ""},
      {270, "JoyPadDown"}, {273, "JoyPadUp"},
      {274, "JoyPad1"},    {301, "JoyPad28"},
      {302, "JoyPad29"},   {309, "JoyPad36"},
      {310, ""},           {INT_MAX, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(CubKeyName(c.code), c.name) << c.code;

  // Every entry is a string, and only the listed codes have a name.
  int named = 0;
  for (std::int32_t code = 0; code < kCubKeyCodeCount; ++code) {
    ASSERT_NE(CubKeyNameTable[code], nullptr) << code;
    named += CubKeyNameTable[code][0] != '\0';
  }
  EXPECT_EQ(named, 120);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
