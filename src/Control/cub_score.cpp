/*
 * Keeps the score records in one linked list, grouped by mission with the best score first, and
 * carries it to and from a text file of 22-digit lines. ReadScoreFile puts each line in its place
 * in the list, InsertRecord adds one new result and saves at once, and WriteScoreFile rewrites the
 * file from the whole list. The file name follows the director's MachineKind at each call.
 * ReadScoreFile adds to what Head already holds, so ClearList has to run first when only the
 * file's records are wanted.
 */
#include "Control/cub_score.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Control/cub_player_file.h"
#include "Control/cub_system_manager.h"

namespace {

// Mission takes 2 digits, score 9, destroyed 5, and minutes, seconds and hundredths 2 each:
// 0300001234500042021507 is mission 3, score 12345, 42 destroyed, 2:15.07.
constexpr int kLineLength = 22;

// A decimal field of the record line; conversion stops at the first non-digit.
std::int32_t Field(const char* line, std::size_t length, std::size_t from, std::size_t width) {
  std::int32_t v = 0;
  // A field past the end of a short line gives 0. Nine digits, the widest field read, reach
  // 999999999 and fit 32 bits.
  for (std::size_t i = from; i < from + width && i < length; ++i) {
    if (line[i] < '0' || line[i] > '9') break;
    v = v * 10 + (line[i] - '0');
  }
  return v;
}

bool AllDigits(const char* line, std::size_t length) {
  if (length != kLineLength) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (line[i] < '0' || line[i] > '9') return false;
  return true;
}

}  // namespace

CubScore_CL::~CubScore_CL() { ClearList(); }

const char* CubScore_CL::ScoreFileName(std::int32_t kind) {
  static const char* const kNames[] = {"./score.dat",  "./score1.dat", "./score2.dat",
                                       "./score3.dat", "./score4.dat", "./score5.dat"};
  return kind >= 1 && kind <= 5 ? kNames[kind] : kNames[0];
}

void CubScore_CL::ClearList() {
  while (Head) {
    CubScoreRecord* next = Head->next;
    delete Head;
    Head = next;
  }
  MissionsWithRecords = 0;
}

void CubScore_CL::ReadScoreFile() {
  if (!Root) return;
  const char* name = ScoreFileName(Root->Director.MachineKind);
  const std::string path = CubPlayerFile_CL::ReadPath(name);
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
  if (!f) return;
  const char* fault = nullptr;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    std::size_t length = std::strlen(line);
    const bool whole = length > 0 && line[length - 1] == '\n';
    if (!whole && !std::feof(f)) {
      // Longer than the reader takes: the rest of the line is skipped.
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
      fault = "a line is not 22 digits";
      continue;
    }
    // Both LF and CR LF line ends; a last line without one is read too.
    if (whole) --length;
    if (length > 0 && line[length - 1] == '\r') --length;
    // A bad line still becomes a record of the digits it has; the fault only makes the file be set
    // aside after reading.
    if (!AllDigits(line, length) && !fault) fault = "a line is not 22 digits";
    CubScoreRecord* r = new CubScoreRecord;
    r->mission = static_cast<std::uint8_t>(Field(line, length, 0, 2));
    r->score = Field(line, length, 2, 9);
    r->destroyed = Field(line, length, 11, 5);
    r->minutes = static_cast<std::uint8_t>(Field(line, length, 16, 2));
    r->seconds = static_cast<std::uint8_t>(Field(line, length, 18, 2));
    r->hundredths = static_cast<std::uint8_t>(Field(line, length, 20, 2));
    if (r->mission > 15) {
      if (!fault) fault = "a line of a mission over 15";
      delete r;
      continue;
    }
    // The walk stops at a higher mission or at a lower score of the same one, so records with
    // equal scores keep the order of the file.
    CubScoreRecord** at = &Head;
    while (*at && !((*at)->mission > r->mission ||
                    ((*at)->mission == r->mission && (*at)->score < r->score)))
      at = &(*at)->next;
    r->next = *at;
    *at = r;
  }
  std::fclose(f);
  MissionsWithRecords = 0;
  std::uint8_t mission = 0;
  for (const CubScoreRecord* r = Head; r; r = r->next) {
    if (r->mission != mission) ++MissionsWithRecords;
    mission = r->mission;
  }
  if (fault) CubPlayerFile_CL::SetAside(name, fault);
}

void CubScore_CL::WriteScoreFile() {
  if (!Root || Root->Director.SavingOff()) return;
  std::string text;
  for (CubScoreRecord* r = Head; r; r = r->next) {
    // The widths in the format below are minimums, so each value is cut to its digits first: 100
    // minutes would make a line of 23 characters. The cut values stay in the list.
    if (r->mission >= 100) r->mission = 99;
    if (r->score < 0) r->score = 0;
    if (r->score > 999999999) r->score = 999999999;
    if (r->destroyed < 0) r->destroyed = 0;
    if (r->destroyed > 99999) r->destroyed = 99999;
    if (r->minutes >= 100) r->minutes = 99;
    if (r->seconds >= 60) r->seconds = 59;
    if (r->hundredths >= 100) r->hundredths = 99;
    if (r->mission > 15) continue;
    char line[32];
    std::snprintf(line, sizeof line, "%02d%09d%05d%02d%02d%02d\n", r->mission, r->score,
                  r->destroyed, r->minutes, r->seconds, r->hundredths);
    text += line;
  }
  CubPlayerFile_CL::WriteWhole(ScoreFileName(Root->Director.MachineKind), text);
}

bool CubScore_CL::InsertRecord(std::int32_t mission, std::int32_t minutes, std::int32_t seconds,
                               std::int32_t hundredths, std::int32_t score,
                               std::int32_t destroyed) {
  if (!Root || Root->Director.SavingOff()) return false;
  if (mission < 0 || mission > 14) {
    static const char kMessage[] =
        "スコアデータを保存すると破損する可能性を検出し、保存処理を中断しました。";
    AppendErrorNumbers(kMessage, &mission, 1);
    CubEndProcess();
  }
  if (destroyed < 0) destroyed = 0;
  if (destroyed > 99999) destroyed = 99999;
  if (score == 0) return false;

  CubScoreRecord* r = new CubScoreRecord;
  r->mission = static_cast<std::uint8_t>(mission);
  r->minutes = static_cast<std::uint8_t>(minutes);
  r->seconds = static_cast<std::uint8_t>(seconds);
  r->hundredths = static_cast<std::uint8_t>(hundredths);
  r->score = score;
  r->destroyed = destroyed;

  int number = 0;
  CubScoreRecord** last_of_mission = nullptr;
  for (CubScoreRecord** at = &Head; *at; at = &(*at)->next) {
    if ((*at)->mission != mission) continue;
    ++number;
    // An equal score lets the new record in above the old one: with 500, 300 and 300 stored, a new
    // 300 takes rank 2.
    if ((*at)->score <= score) {
      r->next = *at;
      *at = r;
      NewRank = static_cast<std::uint8_t>(number);
      // The records below it move down one place; past 30 they drop out.
      CubScoreRecord** follow = &r->next;
      while (*follow) {
        // The count goes on from the new rank: with 30 records stored and a new rank of 5, the old
        // fifth becomes 6 and the old thirtieth 31, which is removed.
        if ((*follow)->mission == mission && ++number > kMaxRecordsPerMission) {
          CubScoreRecord* gone = *follow;
          *follow = gone->next;
          delete gone;
          continue;
        }
        follow = &(*follow)->next;
      }
      WriteScoreFile();
      return true;
    }
    last_of_mission = at;
  }
  if (last_of_mission) {
    // The new score is below those stored for its mission; when the table is full it is dropped,
    // and NewRank and the file stay as they were.
    if (number >= kMaxRecordsPerMission) {
      delete r;
      return false;
    }
    r->next = (*last_of_mission)->next;
    (*last_of_mission)->next = r;
    NewRank = static_cast<std::uint8_t>(number + 1);
  } else {
    // The first record of a mission goes to the end of the list, so the groups need not stand in
    // mission order in memory.
    CubScoreRecord** at = &Head;
    while (*at) at = &(*at)->next;
    *at = r;
    NewRank = 1;
  }
  WriteScoreFile();
  return true;
}
