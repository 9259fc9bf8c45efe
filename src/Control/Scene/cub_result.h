// The result screen after a mission: scores the mission, enters the record,
// the cleared mark and the emblems, shows the page and offers to save the
// replay; and the emblem awards of a result.
#pragma once

#include <cstdint>

#include "Control/cub_mission_result.h"

class CubSystemManager_CL;

class CubResult_CL {
 public:
  static constexpr std::uint32_t kShowFrame = 15;
  static constexpr std::uint32_t kKeysFrame = 20;

  CubResult_CL() = default;
  ~CubResult_CL();
  CubResult_CL(const CubResult_CL&) = delete;
  CubResult_CL& operator=(const CubResult_CL&) = delete;

  void Init(CubSystemManager_CL* root);
  void Update();
  void Draw();
  void OnKeysPressed(std::uint32_t) {}
  void OnKeysHeld(std::uint32_t) {}
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t, std::int32_t, std::uint8_t) {}

  // Rank 0 is best. Both read the cleared field.
  std::int32_t GetScoreRank(std::int32_t total, std::int32_t mission) const;
  std::int32_t GetTimeRank(std::uint32_t time, std::int32_t mission) const;
  static std::int32_t GetDamageRate(std::uint32_t damage, std::int32_t kind);
  // The play time as shown: minutes, seconds and hundredths.
  static void SplitPlayTime(std::int32_t frames, std::int32_t* minutes, std::int32_t* seconds,
                            std::int32_t* hundredths);
  CubMissionResult MakeMissionResult() const;

  // Awards the emblems the finished mission earned (the table is loaded and
  // its marks cleared by the caller). Not for mission 0 or with saving off.
  void UpdateEmblems(std::uint32_t total, std::int32_t score_rank, std::int32_t time_rank);

  CubSystemManager_CL* Root = nullptr;
  int Background = -1;
  std::uint32_t FrameCounter = 0;
  int SmallFont = -1;
  int LargeFont = -1;
  int TitleFont = -1;
  int MediumFont = -1;
  int UnlockPopup = -1;
  std::int32_t OtherKills = 0;
  std::int32_t KervKills = 0;
  std::int32_t AircraftKills = 0;
  std::int32_t BattlePoints = 0;
  std::int32_t DamagePenalty = 0;
  std::int32_t SpecialPoints = 0;
  std::int32_t TotalPoints = 0;
  std::uint8_t Mission = 0;
  std::uint8_t Minutes = 0;
  std::uint8_t Seconds = 0;
  std::uint8_t Hundredths = 0;
  std::uint8_t TimeValid = 0;
  std::uint8_t NewRecord = 0;
  std::uint8_t Cleared = 0;
  std::uint8_t RecordRank = 0;
  std::uint8_t ReplaySaved = 0;
  // The play that ended was recorded, so there is a replay of it to save.
  std::uint8_t ReplayRecorded = 0;
  std::uint32_t UnlockNotice = 0;

 private:
  void ReleaseGraphics();
  void DrawNewEmblems();
  void DrawUnlockNotice();
  bool OffersReplaySave() const;
};
