/*
 * Runs the shared judge with the train added to the command test.
 */
#include "Object/Concreate/missions/cub_stage_judge07.h"

#include "Control/cub_system_manager.h"

void CubStageJudge07_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  // The CCV is exempt from the vehicle half only; the train's escape ends its mission too.
  if (CommandOrTrainLost(player)) Decide(CubStageOutcome::CommandLost);
  TimeRule(5400, kTimeUp, CubStageOutcome::TimeOver, kTimeLimit);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
}
