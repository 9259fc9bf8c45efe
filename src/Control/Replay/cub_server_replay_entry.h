// One row of a page of the online service's replay list, chained both ways.
#pragma once

#include <cstdint>

struct CubServerReplayEntry {
  std::int32_t Row = 0;  // running number within the answer, from 1
  std::int32_t UserId = 0;
  std::int32_t ReplayId = 0;
  std::int32_t DamageRate = 0;
  std::int32_t KillCount = 0;
  std::int32_t FriendAliveCount = 0;
  std::int32_t MissionNo = 0;
  std::int32_t TotalScore = 0;
  std::int32_t DownloadCounter = 0;
  char UserName[64] = {};
  char PlayTimeText[12] = {};
  char MachineName[24] = {};
  char ScoreGrade[2] = {};
  char TimeGrade[2] = {};
  CubServerReplayEntry* Next = nullptr;
  CubServerReplayEntry* Prev = nullptr;
};
