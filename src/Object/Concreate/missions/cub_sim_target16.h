// The V19E1's closing lesson: the machine is held in place with its guns
// empty until no enemy is left.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget16_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41015;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
};
