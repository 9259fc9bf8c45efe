// The lesson ends shortly after the last enemy is destroyed, the route node
// kept alive meanwhile.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget19_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41018;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
};
