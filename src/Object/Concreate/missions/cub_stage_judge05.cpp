/*
 * Repeats the first mission's tests so that they use this class's longer clock, with the
 * short-time call 900 frames before the end.
 */
#include "Object/Concreate/missions/cub_stage_judge05.h"

#include "Control/cub_system_manager.h"

void CubStageJudge05_CL::TimedCalls() {
  CubStageJudge01_CL::TimedCalls();
  // Counted by the judge's age, not by mission time.
  if (Age == 2250) System->SoundManager.QueueRadioMessage(91, 0, 0, 0);
}

void CubStageJudge05_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  TimeRule(4470, kTimeUp, CubStageOutcome::TimeOver, kTimeLimit);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandVehicleLost(player)) Decide(CubStageOutcome::CommandLost);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
}
