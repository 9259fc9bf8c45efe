// The referee of the sixth mission: the CCV escapes south; the train must not get away.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge06_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40205;
  static constexpr std::int32_t kTimeLimit = 5819;
  // Mission time at which time ends the mission: lost in the CCV, won in any other machine.
  static constexpr std::uint32_t kTimeUp = 6750;

  CubStageJudge06_CL() { InterceptorsLeft = 3; }
  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  std::uint32_t InterceptorThreshold() const override { return 300; }
  bool PlacesEye() const override { return false; }
  void TimedCalls() override;
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
  std::int32_t OutcomeSound(std::uint8_t outcome) const override;
};
