// The referee of a stage that never ends by itself: the player machine cannot
// be destroyed and cannot leave the play area; only the alarms sound.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge00_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40299;

  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
};
