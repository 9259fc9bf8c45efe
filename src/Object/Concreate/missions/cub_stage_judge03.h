// The referee of the third mission: no command vehicle to lose and no sound for running out of time.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge03_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40202;
  static constexpr std::int32_t kTimeLimit = 5369;
  // Mission time at which time runs out.
  static constexpr std::uint32_t kTimeUp = 5400;

  CubStageJudge03_CL() { InterceptorsLeft = 1; }
  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  std::uint32_t InterceptorThreshold() const override { return 225; }
  void TimedCalls() override {}
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
  std::int32_t OutcomeSound(std::uint8_t outcome) const override;
};
