// The special options page: the CG gallery and the choice of machine and
// colour scheme, both opened by the unlock flags kept in "./sp_save.dat".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CubSystemManager_CL;

class CubSpecial_CL {
 public:
  static constexpr std::int32_t kRows = 23;
  static constexpr std::int32_t kFirstMachineRow = 17;
  static constexpr std::int32_t kMachineKinds = 6;

  CubSpecial_CL() = default;
  virtual ~CubSpecial_CL();
  CubSpecial_CL(const CubSpecial_CL&) = delete;
  CubSpecial_CL& operator=(const CubSpecial_CL&) = delete;

  void Init(CubSystemManager_CL* root);
  // What an unlock file of these bytes holds, and what breaks its format or
  // would not be written back ("" for none). LoadUnlocks takes it, and so
  // does the check before a write over a file the game has not read, so the
  // two never disagree.
  struct UnlockFileContents {
    std::uint32_t flags = 0;
    bool whole = false;  // both numbers were there in full: the hidden code's bits may join
    std::string fault;
  };
  static UnlockFileContents ParseUnlocks(std::string_view bytes);
  void LoadUnlocks();
  // Writes the flags and returns the bits new against those held; 0 when
  // saving is off or the file cannot be written.
  std::uint32_t SaveUnlocks(std::uint32_t flags);
  void Update() {}
  void Draw();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t flags);
  void CursorUp();
  void CursorDown();
  void PreviousColour(std::int32_t row);
  void NextColour(std::int32_t row);

  void LoadPreviewZuzi12(std::int32_t index);
  void LoadPreviewJagdPanther(std::int32_t index);
  void LoadPreviewAh64d(std::int32_t index);
  void LoadPreviewCcvType82(std::int32_t index);
  void LoadPreviewV19e1(std::int32_t index);
  void LoadPreviewVw1(std::int32_t index);

  // Tables the page and its content check share.
  static const char* RowText(std::int32_t row);
  static const char* GalleryPicture(std::int32_t row);  // rows 0..16
  static std::uint32_t RowUnlockBit(std::int32_t row);  // 0: always open
  static std::int32_t LargestColour(std::int32_t kind);
  // The preview picture of (kind, index); empty above the kind's largest.
  static const char* PreviewName(std::int32_t kind, std::int32_t index, char* buffer,
                                 int size);
  bool RowUnlocked(std::int32_t row) const;

  CubSystemManager_CL* Root = nullptr;
  std::int32_t Background = -1;
  std::int32_t LockIcon = -1;
  std::int32_t Preview = -1;
  std::int32_t PreviewFrameOn = -1;
  std::int32_t PreviewFrameOff = -1;
  std::uint32_t Flags = 0;
  std::int32_t Cursor = 0;
  std::int32_t ColourIndex = 0;
  std::uint8_t RepeatCounter = 0;
  std::uint8_t Viewer = 0;
  std::uint8_t PlateShown = 0;
  std::int32_t AnalogX = 0;
  std::int32_t AnalogY = 0;

 private:
  void LoadPreview(std::int32_t kind, std::int32_t index);
  void ReloadPreviewForCursor();
};
