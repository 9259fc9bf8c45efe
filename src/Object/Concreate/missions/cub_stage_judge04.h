// The referee of the fourth mission: won by holding out; lost when four of the JH-7 jets are down.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge04_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40203;
  static constexpr std::int32_t kTimeLimit = 5339;
  // Mission time at which the mission is won by holding out.
  static constexpr std::uint32_t kTimeUp = 5370;

  CubStageJudge04_CL() { InterceptorsLeft = 1; }
  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  std::uint32_t InterceptorThreshold() const override { return 450; }
  std::int32_t InterceptorAltitude() const override { return -60000; }
  bool PlacesEye() const override { return false; }
  void TimedCalls() override;
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
  std::int32_t OutcomeSound(std::uint8_t outcome) const override;
};
