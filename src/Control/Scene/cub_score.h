// The score records: the emblems of a mission, the record list of a mission
// and the best record of every mission; and the keeper of the score files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Control/Files/cub_score_record.h"

class CubSystemManager_CL;

class CubScore_CL {
 public:
  static constexpr int kMaxRecordsPerMission = 30;
  static constexpr int kEmblems = 44;
  static constexpr std::uint32_t kSlideA = 4800;
  static constexpr std::uint32_t kSlideB = 9600;

  CubScore_CL() = default;
  ~CubScore_CL();
  CubScore_CL(const CubScore_CL&) = delete;
  CubScore_CL& operator=(const CubScore_CL&) = delete;

  void Init(CubSystemManager_CL* root);
  // The title opens the records on the best record of every mission.
  void OpenFromTitle();
  void OpenAfterMission(std::int32_t mission, std::int32_t new_rank, std::int32_t cleared,
                        std::int32_t total);
  void Update();
  void Draw();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t flags);
  void SelectPreviousRow();
  void SelectNextRow();
  // The emblem cursor's step on page 0 for the direction bits.
  void MoveEmblemCursor(std::uint32_t word);
  void DrawOutlinedNumber(std::int32_t x, std::int32_t y, std::int32_t value, unsigned int colour,
                          const char* suffix);
  // The background picture after a mission.
  static const char* AfterMissionBackground(std::int32_t mission, std::int32_t new_rank,
                                            std::int32_t cleared, std::int32_t total,
                                            std::int32_t kind);

  static const char* ScoreFileName(std::int32_t kind);
  // What a score file of these bytes holds, in the file's order, and what
  // breaks its format or would not be written back ("" for none). The reader
  // takes it, and so does the check before a write over a file the game has
  // not read, so the two never disagree.
  struct ScoreFileContents {
    std::vector<CubScoreRecord> records;  // unlinked
    std::string fault;
  };
  static ScoreFileContents ParseScoreFile(std::string_view bytes);
  void ClearList();
  void ReadScoreFile();
  void WriteScoreFile();
  bool InsertRecord(std::int32_t mission, std::int32_t minutes, std::int32_t seconds,
                    std::int32_t hundredths, std::int32_t score, std::int32_t destroyed);
  // Counts the missions with records, leaving out the tutorial's.
  void CountMissions();

  CubSystemManager_CL* Root = nullptr;
  std::uint32_t FrameCounter = 0;
  int Background = -1;
  int TextFont = -1;
  int NameFont = -1;
  int TitleFont = -1;
  int MedalTitleFont = -1;
  int SmallFont = -1;
  CubScoreRecord* Head = nullptr;
  // The score file the list stands for; a file the game cannot read keeps
  // the list only when it is this one.
  std::string ListFile;
  std::uint32_t SlideA = 0;
  std::uint32_t Scroll = 0;
  std::uint32_t SlideB = 0;
  std::int32_t KeyDelay = 0;
  std::int32_t AnalogX = 0;
  std::int32_t AnalogY = 0;
  int EmblemPictures[kEmblems] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::uint8_t Page = 0;
  std::uint8_t ShownMission = 0;
  std::uint8_t NewRank = 0;  // 1-based rank of the record inserted last
  std::uint8_t FromTitle = 0;
  std::uint8_t Cleared = 0;
  std::int32_t MissionCursor = 0;
  std::int32_t MissionsWithRecords = 0;
  std::int32_t EmblemCursor = 0;

 private:
  void ReleaseGraphics();
  void ChangePage(std::uint8_t page, bool keep_scroll);
  void DrawFrame();
  void DrawEmblemPage();
  void DrawRecordPage();
};
