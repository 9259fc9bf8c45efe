// The referee of the ninth mission: a thunderstorm over the field and a
// transport flight late on; won by holding out or by clearing the field late.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge09_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40208;
  static constexpr std::int32_t kTimeLimit = 7169;
  // Mission time at which the mission is won by holding out.
  static constexpr std::uint32_t kTimeUp = 7200;
  // The transport comes in at this age, flying its own object scenario.
  static constexpr std::uint32_t kTransportAge = 5400;
  static constexpr std::int32_t kTransportScenario = 800;

  CubStageJudge09_CL() { InterceptorsLeft = 3; }
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t LightningDelay = 90;
  std::int32_t ThunderDelay = 0;

 protected:
  std::uint32_t InterceptorThreshold() const override { return 450; }
  bool PlacesEye() const override { return false; }
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
  void EventsFirst(CubObjBase_CL* player, CubGround_CL* ground) override;
};
