// The Type-12's own head-up display, as the machine installs it: what it is
// told at start and whose it is. Its drawing comes with the HUDs.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubGameGuiPlayer_CL {
 public:
  CubGameGuiPlayer_CL() = default;
  virtual ~CubGameGuiPlayer_CL() = default;
  CubGameGuiPlayer_CL(const CubGameGuiPlayer_CL&) = delete;
  CubGameGuiPlayer_CL& operator=(const CubGameGuiPlayer_CL&) = delete;

  virtual void Init(CubSystemManager_CL* system);  // 1

  CubSystemManager_CL* System = nullptr;
  // The object id of the machine that installed it.
  std::int32_t OwnerId = 0;
};
