// The resupply lesson: the player starts short of rockets, rounds and hit
// points and must fill them up; a transport helicopter keeps flying in.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget08_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41007;

  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
};
