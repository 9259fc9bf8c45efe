// The settings and key assignment: defaults, ./config.dat, and the settings
// screen's working copy, which ApplySettings puts in force in the root object.
#pragma once

#include <cstdint>
#include <optional>

class CubSystemManager_CL;

// Control styles as the settings file and the root object store them.
namespace CubMoveStyle {
inline constexpr std::uint8_t FpsLike = 0;
inline constexpr std::uint8_t TrdType = 1;
inline constexpr std::uint8_t AnalogL = 2;
inline constexpr std::uint8_t AnalogR = 3;
inline constexpr std::uint8_t Mouse = 4;
inline constexpr std::uint8_t GearSlide = 5;
}  // namespace CubMoveStyle

// Turning and turret.
namespace CubAimStyle {
inline constexpr std::uint8_t Key = 0;
inline constexpr std::uint8_t AnalogL = 1;
inline constexpr std::uint8_t AnalogR = 2;
inline constexpr std::uint8_t Mouse = 3;
}  // namespace CubAimStyle

// Weapon change and zoom.
namespace CubSwitchStyle {
inline constexpr std::uint8_t Toggle = 0;
inline constexpr std::uint8_t MouseWheel = 1;
}  // namespace CubSwitchStyle

namespace CubWingMode {
inline constexpr std::uint8_t Auto = 0;
inline constexpr std::uint8_t Close = 1;
inline constexpr std::uint8_t Open = 2;
}  // namespace CubWingMode

// Rows of the settings screen and of the key table (`CubKeyTable`).
namespace CubSettingsRow {
inline constexpr std::int32_t Count = 49;
}  // namespace CubSettingsRow

class CubSettings_CL {
 public:
  static constexpr int kRows = CubSettingsRow::Count;
  // Marks are indexed by key code; only codes 1..309 are ever marked.
  static constexpr int kMarkCount = 312;

  CubSettings_CL();
  virtual ~CubSettings_CL();
  // Owns a picture handle.
  CubSettings_CL(const CubSettings_CL&) = delete;
  CubSettings_CL& operator=(const CubSettings_CL&) = delete;

  // Defaults, the background picture, ./config.dat, then the duplicate marks.
  // The settings are in force afterwards.
  void Init(CubSystemManager_CL* root);
  // Reads ./config.dat over the working copy and puts it in force; a missing
  // file puts the values held in force. A file the game cannot read puts the
  // values last read or chosen this run in force (the defaults before any).
  void ReadConfigFile();
  // Writes the working copy to ./config.dat (through a temporary file renamed
  // into place) and puts it in force; on a failed write the old file and the
  // settings in force stay. A file the game cannot read is not written over,
  // but the choices are put in force for the rest of the run.
  void WriteConfigFile();
  // Copies the working copy into the root object; a key code without a name
  // (or outside 0..309) becomes 0, no key, in force.
  void ApplySettings();
  // Marks every key code that two rows active under the working styles share.
  void MarkDuplicateKeys();

  // The settings screen.
  void Update();
  void Draw();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t flags);
  // The cursor skips the rows the styles (and the progress) leave out.
  void CursorUp();
  void CursorDown();
  // Within the row's limits, no wrap; then the duplicate marks.
  void DecreaseValue(std::int32_t row);
  void IncreaseValue(std::int32_t row);
  static bool IsKeyRow(std::int32_t row);
  // Whether the start-up rows 10-12 are shown: mission 10 has been cleared.
  bool StartUpRowsShown() const;

  CubSystemManager_CL* Root = nullptr;
  std::uint32_t FrameCounter = 0;
  std::uint32_t CaptureEnd = 0;
  std::int32_t Cursor = 0;
  std::int32_t Background = -1;
  std::uint8_t Capturing = 0;
  std::uint8_t RepeatCounter = 0;
  // The settings; the constructor and Init give them their defaults.
  std::uint8_t Boot = 0;        // 0/1
  std::uint8_t Hint = 0;        // 0/1
  std::uint8_t BColor = 0;      // 0 orange, 1 blue
  std::uint8_t Reverse = 0;     // 0/1
  std::uint8_t MouseSp = 0;     // 0..9
  std::uint8_t FullScr = 0;     // 0/1
  std::uint8_t Move = 0;        // CubMoveStyle
  std::uint8_t Turn = 0;        // CubAimStyle
  std::uint8_t Turret = 0;      // CubAimStyle
  std::uint8_t Weapon = 0;      // CubSwitchStyle
  std::uint8_t Zoom = 0;        // CubSwitchStyle
  std::uint8_t RealSe = 0;      // 0/1
  std::uint8_t SeVol = 0;       // 0..9
  std::uint8_t VoiVol = 0;      // 0..9
  std::uint8_t BgmVol = 0;      // 0..9
  std::uint8_t AnalogR = 0;     // 0/1
  std::uint8_t YawRevs = 0;     // 0/1
  std::uint8_t DlsSp = 0;       // 0..9
  std::uint8_t WingMod = 0;     // CubWingMode
  std::uint8_t GearMod = 0;     // 0 Slave, 1 TrdType
  std::int32_t AnalogX = 0;
  std::int32_t AnalogY = 0;
  // The working key table, indexed by row; may hold codes without a name.
  std::int32_t KeyCodes[kRows] = {};
  // 1 where the key code is assigned to two active rows.
  std::uint8_t DuplicateMarks[kMarkCount] = {};

 private:
  void SetDefaults();
  // The values last read cleanly or chosen this run: what stays in force
  // while ./config.dat cannot be read.
  void Hold();
  void TakeHeld();
  struct HeldValues {
    std::uint8_t settings[20] = {};
    std::int32_t keys[kRows] = {};
  };
  std::optional<HeldValues> Held;
  // The first input found while capturing, or 0.
  static std::int32_t CapturedCode();
  void ChangeValue(std::int32_t row, std::int32_t step);
  void Leave();
};
