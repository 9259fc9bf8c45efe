// The mission select screen: the entries the current machine's progress
// opens, over a turning globe inside a turning backdrop; and the keeper of the
// cleared-mission progress and the emblem table on disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Control/cub_common_calc.h"

class CubSystemManager_CL;
struct CubEmblemRecord;
class CubEarth_CL;
class CubObjBase_CL;

// The angles the globe turns to for each entry (pitch, heading, roll).
struct CubGlobeAngles {
  std::int32_t pitch, heading, roll;
};
extern const CubGlobeAngles CubGlobeTargetAngles[15];

class CubSelectMission_CL {
 public:
  static constexpr int kEmblemRecords = 3696;
  static constexpr long kEmblemFileSize = kEmblemRecords * 6;
  static constexpr int kEntries = 15;
  static constexpr std::int32_t kGlobeType = 30998;
  static constexpr std::int32_t kBackdropType = 30997;

  CubSelectMission_CL() = default;
  ~CubSelectMission_CL();
  CubSelectMission_CL(const CubSelectMission_CL&) = delete;
  CubSelectMission_CL& operator=(const CubSelectMission_CL&) = delete;

  // Progress is in force from the first Init on.
  void Init(CubSystemManager_CL* root);
  void Update();
  void Draw();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t flags);
  void SelectPrevious();
  void SelectNext();
  void UpdateTextScroll();
  // Puts the cursor on the entry of the mission (the first entry when it is
  // not listed) and makes it the director's mission.
  void SelectMission(std::int32_t mission);
  // The mission of the entry under the cursor.
  std::int32_t CurrentMission() const;
  CubEarth_CL* FindGlobe() const;
  CubObjBase_CL* FindBackdrop() const;

  static const char* SaveFileName(std::int32_t kind);
  // Reads size bytes as big-endian units of 4 (a last unit of 2 or 1) from the
  // front of the file's bytes left into dest in native order, and takes them
  // off; false when the file ends before the last byte.
  static bool ReadBigEndian(std::string_view* file, void* dest, std::size_t size);

  // What a save or emblem file of these bytes holds, and what breaks its
  // format ("" for none). The readers take it, and so does the check before a
  // write over a file the game has not read, so the two never disagree.
  struct SaveFileContents {
    std::uint32_t cleared = 0;
    std::uint32_t second = 0;
    std::string fault;
  };
  static SaveFileContents ParseSaveFile(std::string_view bytes);
  struct EmblemFileContents {
    std::vector<CubEmblemRecord> records;  // the whole table; what the file lacks is 0
    int whole = 0;                         // the entries the file holds whole
    std::string fault;
  };
  static EmblemFileContents ParseEmblemFile(std::string_view bytes);

  void ReadSaveFile();
  void WriteSaveFile();
  void MarkMissionCleared(std::int32_t mission);
  void ReadEmblemFile();
  void WriteEmblemFile();

  CubSystemManager_CL* Root = nullptr;
  std::int32_t FrameCounter = 0;
  std::int32_t EntryCount = 0;
  std::int32_t Cursor = 0;
  std::int32_t AnalogX = 0;
  std::int32_t AnalogY = 0;
  std::int32_t StartCountdown = 0;
  std::int32_t DecideCountdown = 0;
  std::int8_t RepeatCounter = 0;
  std::int32_t GlobeId = 0;
  std::int32_t BackdropId = 0;
  int LineFont = -1;
  int TitleFont = -1;
  int EntryPictures[kEntries] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int ExplanationWindow = -1;
  int UpArrow = -1;
  int DownArrow = -1;
  CubCommonCalc_CL Calc;
  std::int32_t Entries[kEntries] = {};
  std::uint32_t ClearedMask = 0;  // bit n: mission n + 1; bits 11-13 the survival stages
  std::uint32_t SecondMask = 0;
  // The save file the masks stand for; a file the game cannot read keeps the
  // masks only when it is this one.
  std::string MasksFile;
  std::int32_t TextScroll = 0;
  std::int32_t ScrollLimit = 0;

 private:
  void ReleaseGraphics();
  void TurnGlobe(std::int32_t mission);
  void Leave(std::int32_t mission);
};
