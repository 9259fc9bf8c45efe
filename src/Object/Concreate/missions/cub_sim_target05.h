// The lesson ends once every enemy is destroyed.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget05_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41004;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
};
