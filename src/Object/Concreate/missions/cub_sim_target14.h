// A closing lesson: no enemy left, and the command vehicle or the route node
// reached.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget14_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41013;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
};
