// The mission select screen, and the keeper of the cleared-mission progress
// and the emblem table on disk.
//
// Until its own screen is built it offers its first entry, the training
// ground (the tutorial), on decide, and goes back to the title on cancel.
#pragma once

#include <cstdint>
#include <cstdio>

#include "Control/cub_placeholder_scene.h"

class CubSelectMission_CL : public CubPlaceholderScene {
 public:
  static constexpr int kEmblemRecords = 3696;
  static constexpr long kEmblemFileSize = kEmblemRecords * 6;

  CubSelectMission_CL()
      : CubPlaceholderScene("MISSION SELECT", 0, "Decide: training ground   Cancel: title") {}

  // Progress is in force from the first Init on.
  void Init(CubSystemManager_CL* root);
  void OnKeysReleased(std::uint32_t word);
  // Puts the cursor on the entry of that mission (the first entry when it is
  // not listed) and makes it the director's mission.
  void SelectMission(std::int32_t mission);

  static const char* SaveFileName(std::int32_t kind);
  // Reads size bytes as big-endian units of 4 (a last unit of 2 or 1) into
  // dest in native order; false when the file ends before the last byte.
  static bool ReadBigEndian(std::FILE* file, void* dest, std::size_t size);

  void ReadSaveFile();
  void WriteSaveFile();
  void MarkMissionCleared(std::int32_t mission);
  void ReadEmblemFile();
  void WriteEmblemFile();

  std::uint32_t ClearedMask = 0;  // bit n: mission n + 1; bits 11-13 the survival stages
  std::uint32_t SecondMask = 0;
};
