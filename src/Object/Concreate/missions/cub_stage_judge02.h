// The referee of the second mission: a quiet start under the mission's opening sound.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge02_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40201;
  static constexpr std::int32_t kTimeLimit = 6719;
  // Mission time at which time runs out.
  static constexpr std::uint32_t kTimeUp = 6750;

  CubStageJudge02_CL() { InterceptorsLeft = 3; }
  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  void TimedCalls() override;
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
};
