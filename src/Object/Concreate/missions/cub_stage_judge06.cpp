/*
 * Makes the outcome depend on the machine: leaving the area or running out of time can mean a win
 * or a loss, by whether the player is in the CCV.
 */
#include "Object/Concreate/missions/cub_stage_judge06.h"

#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"

namespace {
constexpr std::int32_t kCcv = 90002;
}

void CubStageJudge06_CL::TimedCalls() {
  CubStageJudge01_CL::TimedCalls();
  if (Age == 600) System->SoundManager.QueueRadioMessage(92, 0, 0, 0);
  if (Age == 2600) System->SoundManager.QueueRadioMessage(93, 0, 0, 0);
}

void CubStageJudge06_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  const std::uint32_t t = MissionTime();
  const bool ccv = MachineKind(player) == kCcv;
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  if (LeftArea(player, ground)) {
    // The CCV's way out is south, once the convoy has had its start.
    if (ccv && player->GetPose().z < -BoundZ(*ground, 30) && t >= 3825)
      ClearedBy(kTimeLimit);
    else
      Decide(CubStageOutcome::OutOfArea);
  }
  if (CommandVehicleLost(player)) Decide(CubStageOutcome::CommandLost);
  if (System->Director.EventFlagB == 1) Decide(CubStageOutcome::ObjectiveLost);
  // Comes after the train test, so at time 6750 a machine other than the CCV wins even if the
  // train escapes in that frame.
  TimeRule(4950, kTimeUp, ccv ? CubStageOutcome::TimeOver : CubStageOutcome::Cleared, kTimeLimit);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
}

std::int32_t CubStageJudge06_CL::OutcomeSound(std::uint8_t outcome) const {
  if (outcome == CubStageOutcome::ObjectiveLost) return 109;
  return CubStageJudge01_CL::OutcomeSound(outcome);
}
