/*
 * Ties the mission's outcome to one transport and to the clock. EventsFirst keeps the transport's
 * id, and RunOutcomeTests takes a failed lookup of that id as the loss of the objective. Both ways
 * of winning go through ClearedOnce.
 */
#include "Object/Concreate/missions/cub_stage_judge10.h"

#include "Control/cub_system_manager.h"

void CubStageJudge10_CL::EventsFirst(CubObjBase_CL* /*player*/, CubGround_CL* /*ground*/) {
  if (Age != 1) return;
  // The first match in list order is kept. If there is none, TransportId stays 0, which switches
  // off the loss test in RunOutcomeTests.
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next)
    if (n->object->GetTypeId() == kTransportType) {
      TransportId = n->object->ObjectId;
      break;
    }
}

void CubStageJudge10_CL::ClearedOnce() {
  Decide(CubStageOutcome::Cleared);
  System->Director.SetClearBonus(1500);
  // The outcome and bonus are set on each call, the times only once: a win at 12150 keeps that
  // play time when 12151 calls again.
  if (TimeRecorded != 0) return;
  TimeRecorded = 1;
  System->Director.PlayTime = static_cast<std::int32_t>(MissionTime());
  System->Director.TimeLimit = kTimeLimit;
}

void CubStageJudge10_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandOrTrainLost(player)) Decide(CubStageOutcome::CommandLost);
  if (TransportId != 0 && !System->ObjectManager.FindById(TransportId))
    Decide(CubStageOutcome::ObjectiveLost);
  const std::uint32_t t = MissionTime();
  if (t == 11250) System->SoundManager.QueueRadioMessage(66, 0, 0, 0);
  if (t >= kTimeUp) ClearedOnce();
  if (t >= 9000 && System->Director.EnemyAliveCount == 0 && TimeRecorded == 0) ClearedOnce();
}

std::int32_t CubStageJudge10_CL::OutcomeSound(std::uint8_t outcome) const {
  if (outcome == CubStageOutcome::ObjectiveLost) return 110;
  return CubStageJudge01_CL::OutcomeSound(outcome);
}
