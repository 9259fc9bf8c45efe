// As target 14, leading to another lesson.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget15_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41014;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
};
