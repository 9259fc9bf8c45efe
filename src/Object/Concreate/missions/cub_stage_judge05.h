// The referee of the fifth mission: the first mission's rules on a longer clock.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge05_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40204;
  static constexpr std::int32_t kTimeLimit = 5339;
  // Mission time at which time runs out.
  static constexpr std::uint32_t kTimeUp = 5370;

  CubStageJudge05_CL() { InterceptorsLeft = 3; }
  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  std::uint32_t InterceptorThreshold() const override { return 300; }
  bool PlacesEye() const override { return false; }
  void TimedCalls() override;
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
};
