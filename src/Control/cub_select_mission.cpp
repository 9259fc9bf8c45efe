/*
 * Handles the keys of the mission select screen and keeps the player's progress on disk: two
 * cleared-mission masks in a file chosen by MachineKind, and the emblem table in a file of its
 * own. Init loads both after the base Init, because the readers work through Root. Each reader
 * blanks its data before opening the file, so a missing file means no progress. Numbers are stored
 * big-endian through PutU32 and ReadBigEndian, and a file with a fault is reported to SetAside
 * once it is closed.
 */
#include "Control/cub_select_mission.h"

#include <cstring>
#include <string>

#include "Control/cub_input_bits.h"
#include "Control/cub_mission_table.h"
#include "Control/cub_player_file.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"

namespace {

constexpr char kEmblemFile[] = "./emblem.dat";

void PutU32(std::string& out, std::uint32_t v) {
  // The cast keeps the low 8 bits of each shift, so 0x00000801 goes out as 00 00 08 01 on any
  // machine.
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

long FileSize(std::FILE* f) {
  const long at = std::ftell(f);
  // A failed seek gives -1, which matches no valid size, so the callers treat the file as faulty.
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(f);
  std::fseek(f, at, SEEK_SET);
  return size;
}

// Views the two-dimensional table as one run, in the order of the file; kEmblemRecords must not
// exceed its number of elements.
CubEmblemRecord* EmblemRecords(CubSystemManager_CL& root) { return &root.EmblemTable[0][0]; }

}  // namespace

void CubSelectMission_CL::Init(CubSystemManager_CL* root) {
  CubPlaceholderScene::Init(root);
  ReadSaveFile();
  ReadEmblemFile();
}

void CubSelectMission_CL::OnKeysReleased(std::uint32_t word) {
  if (!Root) return;
  // Cancel wins when both keys are in the same word.
  if (word & CubInputBits::Cancel) {
    Root->Director.SetState(CubSceneState::Title);
  } else if (word & CubInputBits::Decide) {
    // The first entry: mission 0, the training ground.
    Root->Director.MissionNumber = 0;
    Root->Director.SetState(CubSceneState::Tutorial);
  }
}

const char* CubSelectMission_CL::SaveFileName(std::int32_t kind) {
  static const char* const kNames[] = {"./save.dat",  "./save1.dat", "./save2.dat",
                                       "./save3.dat", "./save4.dat", "./save5.dat"};
  return kind >= 1 && kind <= 5 ? kNames[kind] : kNames[0];
}

bool CubSelectMission_CL::ReadBigEndian(std::FILE* file, void* dest, std::size_t size) {
  if (!file) return false;
  unsigned char* out = static_cast<unsigned char*>(dest);
  while (size > 0) {
    // A size of 7 is read as units of 4, 2 and 1. On failure the units read before stay in dest.
    const std::size_t unit = size >= 4 ? 4 : size >= 2 ? 2 : 1;
    unsigned char b[4];
    // Nothing of a cut unit is taken.
    if (std::fread(b, 1, unit, file) != unit) return false;
    if (unit == 4) {
      const std::uint32_t v = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 |
                              std::uint32_t{b[2]} << 8 | b[3];
      std::memcpy(out, &v, 4);
    } else if (unit == 2) {
      const std::uint16_t v = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
      std::memcpy(out, &v, 2);
    } else {
      *out = b[0];
    }
    out += unit;
    size -= unit;
  }
  return true;
}

void CubSelectMission_CL::ReadSaveFile() {
  ClearedMask = 0;
  SecondMask = 0;
  if (!Root) return;
  const char* name = SaveFileName(Root->Director.MachineKind);
  const std::string path = CubPlayerFile_CL::ReadPath(name);
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) return;
  const char* fault = nullptr;
  const long size = FileSize(f);
  std::uint32_t pair[2];
  if (ReadBigEndian(f, pair, 8)) {
    // The writer stores each mask with its complement, so a sound pair has no bit in common: 5
    // goes with 0xFFFFFFFA.
    if ((pair[0] & pair[1]) == 0)
      ClearedMask = pair[0];
    else
      fault = "cleared mask and its check share a bit";
    if (ReadBigEndian(f, pair, 8)) {
      if ((pair[0] & pair[1]) == 0)
        SecondMask = pair[0];
      else if (!fault)
        fault = "second mask and its check share a bit";
    }
  }
  std::fclose(f);
  // 8-byte files come from older versions and stay valid.
  if (!fault && size != 8 && size != 16) fault = "not 8 or 16 bytes";
  if (fault) CubPlayerFile_CL::SetAside(name, fault);
}

void CubSelectMission_CL::WriteSaveFile() {
  if (!Root || Root->Director.SavingOff()) return;
  std::string bytes;
  PutU32(bytes, ClearedMask);
  PutU32(bytes, ~ClearedMask);
  PutU32(bytes, SecondMask);
  PutU32(bytes, ~SecondMask);
  CubPlayerFile_CL::WriteWhole(SaveFileName(Root->Director.MachineKind), bytes);
}

void CubSelectMission_CL::MarkMissionCleared(std::int32_t mission) {
  if (!Root || Root->Director.SavingOff()) return;
  static const char kMessage[] =
      "ミッションのクリアデータを保存すると破損する可能性を検出し、保存処理を中断しました。";
  if (mission < 0 || mission > 14) {
    const std::int32_t numbers[] = {mission, static_cast<std::int32_t>(ClearedMask),
                                    static_cast<std::int32_t>(ClearedMask), 0};
    AppendErrorNumbers(kMessage, numbers, 4);
    CubEndProcess();
  }
  // The new bit is added to what the disk holds, not to the masks in memory, which this call
  // overwrites.
  ReadSaveFile();
  const std::uint32_t old = ClearedMask;
  const std::uint32_t bit = CubMissionTable[mission].clearedBit;
  const std::uint32_t now = old | bit;
  ClearedMask = now;
  // A clear with Replay.TakenOver set counts in ClearedMask alone.
  if (!Root->Replay.TakenOver) SecondMask |= bit;
  if (old > now || (now & old) != old) {
    const std::int32_t numbers[] = {mission, static_cast<std::int32_t>(old),
                                    static_cast<std::int32_t>(now), static_cast<std::int32_t>(bit)};
    AppendErrorNumbers(kMessage, numbers, 4);
    CubEndProcess();
  }
  WriteSaveFile();
}

void CubSelectMission_CL::ReadEmblemFile() {
  if (!Root) return;
  CubEmblemRecord* records = EmblemRecords(*Root);
  for (int i = 0; i < kEmblemRecords; ++i) records[i] = CubEmblemRecord{};
  const std::string path = CubPlayerFile_CL::ReadPath(kEmblemFile);
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) return;
  const long size = FileSize(f);
  for (int i = 0; i < kEmblemRecords; ++i) {
    std::uint16_t count;
    std::uint32_t value;
    // Count and value are read apart because one read of 6 bytes would take units of 4 and 2.
    // Nothing is stored until both are in, so a cut record stays blank.
    if (!ReadBigEndian(f, &count, 2) || !ReadBigEndian(f, &value, 4)) break;
    records[i].count = count;
    records[i].value = static_cast<std::int32_t>(value);
  }
  Root->NewEmblemFlag = 0;
  std::fclose(f);
  // 3696 records of 6 bytes make 22176. The message spells the number out, so it has to be changed
  // along with kEmblemRecords.
  if (size != kEmblemFileSize) CubPlayerFile_CL::SetAside(kEmblemFile, "not 22176 bytes");
}

void CubSelectMission_CL::WriteEmblemFile() {
  if (!Root || Root->Director.SavingOff()) return;
  const CubEmblemRecord* records = EmblemRecords(*Root);
  std::string bytes;
  bytes.reserve(kEmblemFileSize);
  for (int i = 0; i < kEmblemRecords; ++i) {
    bytes += static_cast<char>(records[i].count >> 8);
    bytes += static_cast<char>(records[i].count);
    PutU32(bytes, static_cast<std::uint32_t>(records[i].value));
  }
  CubPlayerFile_CL::WriteWhole(kEmblemFile, bytes);
}

void CubSelectMission_CL::SelectMission(std::int32_t mission) {
  // This screen lists no entries yet: the cursor has nowhere else to go.
  if (Root) Root->Director.MissionNumber = static_cast<std::uint8_t>(mission);
}
