/*
 * Turns the clock into a win and adds the loss of the jets, with radio calls set by mission time.
 */
#include "Object/Concreate/missions/cub_stage_judge04.h"

#include "Control/cub_system_manager.h"

void CubStageJudge04_CL::TimedCalls() {
  // The JH-7 jets of this mission are counted with the friendly units.
  if (Age == 0) System->Director.FriendlyAliveCount += 6;
  CubStageJudge01_CL::TimedCalls();
  CubObjBase_CL* player = Player();
  // WindDown switches input off, which also silences these calls once the outcome is decided. A
  // call whose frame passes with input off is dropped, not delayed.
  if (Age < 2 || !player || !player->IsInputEnabled()) return;
  const std::uint32_t t = MissionTime();
  CubSoundManager_CL& sound = System->SoundManager;
  if (t == 2210) sound.QueueRadioMessage(88, 0, 0, 0);
  if (t == 3450) sound.QueueRadioMessage(89, 0, 0, 0);
  if (t == 4500) sound.QueueRadioMessage(90, 0, 0, 0);
}

void CubStageJudge04_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  // Both wins come before the losses below, so a loss in the same frame overrides them: a fourth
  // jet down at time 5370 gives ObjectiveLost.
  TimeRule(-1, kTimeUp, CubStageOutcome::Cleared, kTimeLimit);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandVehicleLost(player)) Decide(CubStageOutcome::CommandLost);
  if (System->FrameCounter >= 60 && System->Director.EventFlagA >= 4)
    Decide(CubStageOutcome::ObjectiveLost);
}

std::int32_t CubStageJudge04_CL::OutcomeSound(std::uint8_t outcome) const {
  if (outcome == CubStageOutcome::ObjectiveLost) return 110;
  return CubStageJudge01_CL::OutcomeSound(outcome);
}
