/*
 * Gives the second mission its own opening and clock. TimedCalls does not call the base, so
 * message 14 comes at age 170 instead of 15.
 */
#include "Object/Concreate/missions/cub_stage_judge02.h"

#include "Control/cub_system_manager.h"

void CubStageJudge02_CL::TimedCalls() {
  CubSoundManager_CL& sound = System->SoundManager;
  if (Age == 0) {
    sound.PlaySe(89, 0, 255, -1);
    // The opening sound plays out before any radio talk.
    sound.RadioHold = 180;
  }
  if (Age == 170) {
    sound.QueueRadioMessage(42, 0, 0, 0);
    sound.QueueRadioMessage(14, 0, 0, 0);
  }
}

void CubStageJudge02_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  // The tests are repeated because the base version would use its own kTimeUp of 4500: static
  // constants are not virtual.
  TimeRule(5850, kTimeUp, CubStageOutcome::TimeOver, kTimeLimit);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandVehicleLost(player)) Decide(CubStageOutcome::CommandLost);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
}
