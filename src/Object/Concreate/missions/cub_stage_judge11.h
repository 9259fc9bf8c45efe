// The referee of the eleventh mission: a siren over the town, and a support
// strike on the player's designated target once in each half of the mission.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge11_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40210;
  static constexpr std::int32_t kTimeLimit = 10769;
  // Mission time at which time runs out (the current logic; older replays end earlier).
  static constexpr std::uint32_t kTimeUp = 11700;
  static constexpr std::int32_t kSupportFighter = 9992;

  CubStageJudge11_CL() { InterceptorsLeft = 0; }
  std::int32_t GetTypeId() override { return kTypeId; }

  std::uint8_t StrikeCalled = 0;
  std::uint8_t StrikeRadioDelay = 0;

 protected:
  std::uint32_t InterceptorThreshold() const override { return 300; }
  std::int32_t InterceptorType() const override { return 9990; }
  bool PlacesEye() const override { return false; }
  void TimedCalls() override {}
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
  void EventsFirst(CubObjBase_CL* player, CubGround_CL* ground) override;

 private:
  bool RadarSiteStands() const;
};
