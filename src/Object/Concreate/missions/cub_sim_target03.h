// The jump lesson: the player rises above 5000 and lands again.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget03_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41002;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;

  std::uint8_t Risen = 0;
};
