// The score records, and the keeper of the score files.
//
// Until its own screen is built it shows its name and leaves for scene 5.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"
#include "Control/cub_score_record.h"

class CubScore_CL : public CubPlaceholderScene {
 public:
  static constexpr int kMaxRecordsPerMission = 30;

  CubScore_CL() : CubPlaceholderScene("SCORE RECORDS", 5) {}
  ~CubScore_CL();
  CubScore_CL(const CubScore_CL&) = delete;
  CubScore_CL& operator=(const CubScore_CL&) = delete;

  // The title opens the records on the best record of every mission.
  void OpenFromTitle() {}

  static const char* ScoreFileName(std::int32_t kind);
  void ClearList();
  void ReadScoreFile();
  void WriteScoreFile();
  bool InsertRecord(std::int32_t mission, std::int32_t minutes, std::int32_t seconds,
                    std::int32_t hundredths, std::int32_t score, std::int32_t destroyed);

  CubScoreRecord* Head = nullptr;
  std::int32_t MissionsWithRecords = 0;
  std::uint8_t NewRank = 0;  // 1-based rank of the record inserted last
};
