// The referee of the eighth mission: no enemy ground unit may break through
// to the south; the judge sets up two radar sites, launches long-range
// missiles and fires signal shells over the field, and pays more for a win
// with the radar sites gone.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge08_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40207;
  static constexpr std::int32_t kTimeLimit = 10769;
  // Mission time at which the mission is won by holding out.
  static constexpr std::uint32_t kTimeUp = 10800;

  CubStageJudge08_CL() { InterceptorsLeft = 3; }
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t BreachPoint[3] = {};
  std::int32_t RadarSiteIds[2] = {};

 protected:
  std::uint32_t InterceptorThreshold() const override { return 450; }
  bool PlacesEye() const override { return false; }
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
  std::int32_t OutcomeSound(std::uint8_t outcome) const override;
  std::int32_t OutcomeScenario(std::int32_t machine_kind) const override;
  void BeforeOutcomeStep() override;
  void PlaceOutcomeCamera() override;
  void EventsLast() override;

 private:
  bool BrokenThrough(const CubGround_CL& ground);
};
