// The referee of the tenth mission: the landing transport must come through;
// won by holding out, or by clearing the field from t 9000 on.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge10_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40209;
  static constexpr std::int32_t kTimeLimit = 12119;
  // Mission time at which the mission is won by holding out.
  static constexpr std::uint32_t kTimeUp = 12150;
  static constexpr std::int32_t kTransportType = 9994;

  CubStageJudge10_CL() { InterceptorsLeft = 0; }
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t TransportId = 0;
  std::uint8_t TimeRecorded = 0;

 protected:
  std::uint32_t InterceptorThreshold() const override { return 300; }
  bool PlacesEye() const override { return false; }
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
  std::int32_t OutcomeSound(std::uint8_t outcome) const override;
  void EventsFirst(CubObjBase_CL* player, CubGround_CL* ground) override;

 private:
  // A win that writes the play time and the limit only the first time.
  void ClearedOnce();
};
