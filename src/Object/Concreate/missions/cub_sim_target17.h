// A route lesson with a transport helicopter kept in the air until the node
// is reached.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget17_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41016;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
};
