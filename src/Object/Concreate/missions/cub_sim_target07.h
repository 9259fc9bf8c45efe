// The route lesson: the player steers for the lesson's route node.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget07_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41006;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
};
