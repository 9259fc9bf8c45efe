/*
 * Runs the shared judge with a shorter list of tests, in which -1 drops the short-time call.
 */
#include "Object/Concreate/missions/cub_stage_judge03.h"

#include "Control/cub_system_manager.h"

void CubStageJudge03_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  TimeRule(-1, kTimeUp, CubStageOutcome::TimeOver, kTimeLimit);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
}

std::int32_t CubStageJudge03_CL::OutcomeSound(std::uint8_t outcome) const {
  // Leaving the area is silent here too, unlike in the first mission.
  return outcome == CubStageOutcome::Destroyed ? 106 : -1;
}
