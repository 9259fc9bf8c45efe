/*
 * Plays a siren, runs the radio calls and sends a support fighter at the target the player has
 * locked. EventsFirst keeps two pieces of state for the strike: StrikeCalled limits it to one per
 * half, and StrikeRadioDelay times the message after it. RunOutcomeTests picks its time rule by
 * the logic version.
 */
#include "Object/Concreate/missions/cub_stage_judge11.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_f2_support.h"
#include "Object/Concreate/player/cub_player.h"

bool CubStageJudge11_CL::RadarSiteStands() const {
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next)
    if (n->object->GetTypeId() == 32) return true;
  return false;
}

void CubStageJudge11_CL::EventsFirst(CubObjBase_CL* player, CubGround_CL* /*ground*/) {
  CubSoundManager_CL& sound = System->SoundManager;
  CubSoundRequest siren;
  siren.sound = 95;
  siren.mode = 1;
  siren.source.x = 213504;
  siren.source.y = -300;
  siren.source.z = -155136;
  siren.angles = Angles;
  siren.coneHalfAngle = 36000;
  siren.audibleDistance = 360000;
  siren.sender = ObjectId;
  siren.volume = 255;
  siren.noDoppler = 1;
  siren.frequency = -1;
  sound.PlaySeAt(siren);

  if (Age == 15) sound.QueueRadioMessage(14, 0, 0, 0);
  if (Age == 1800) sound.QueueRadioMessage(91, 0, 0, 0);
  if ((Age == 300 || Age == 750 || Age == 1050) && RadarSiteStands())
    sound.QueueRadioMessage(83, 0, 0, 0);

  if (player && StrikeCalled == 0) {
    // Each half: a call, a window; a second call, a second window.
    struct Window {
      std::uint32_t call, from, to;  // to inclusive
      std::int32_t message;
    };
    // Two windows lie before age 3000 and two after, so the reset there falls between them. A lock
    // at 1349 still counts for the first window, one at 1350 for the second.
    static constexpr Window kWindows[] = {
        {900, 900, 1349, 85}, {1350, 1350, 1800, 87}, {3600, 3600, 4049, 85}, {4050, 4050, 4500, 87}};
    const CubPlayer_CL* machine = CubPlayerOf(player);
    for (const Window& w : kWindows) {
      if (StrikeCalled != 0) break;
      // The call goes out before the lock is tested, so the player hears it with or without a
      // lock.
      if (Age == w.call) sound.QueueRadioMessage(w.message, 0, 0, 0);
      if (Age < w.from || Age > w.to || !machine || machine->RadarLockId == 0) continue;
      CubPose at;
      at.y = -50000;
      at.z = -500000;
      CubAngles south;
      south.heading = 18000;
      if (auto* strike = dynamic_cast<CubF2Support_CL*>(
              System->ObjectFactory.CreateObject(kSupportFighter, at, south, 0)))
        strike->SetTargetObject(machine->RadarLockId);
      // Spends this half's strike even if the cast gave null; the test at the top of the loop then
      // skips the later windows.
      StrikeCalled = 1;
      StrikeRadioDelay = 30;
    }
  }
  // The delay drops in the same call that sets it to 30, so the message follows the strike by 29
  // calls.
  if (StrikeRadioDelay != 0 && --StrikeRadioDelay == 0) sound.QueueRadioMessage(86, 0, 0, 0);
  if (Age == 3000) {
    StrikeCalled = 0;
    StrikeRadioDelay = 0;
  }
}

void CubStageJudge11_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  const bool current = System->LogicVersion >= 105;
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandOrTrainLost(player)) Decide(CubStageOutcome::CommandLost);
  // From version 105 on the clock ends in TimeOver at 11700; older logic ends in Cleared at 9000.
  // Both branches must stay, or older replays would end differently.
  if (current)
    TimeRule(10800, kTimeUp, CubStageOutcome::TimeOver, kTimeLimit);
  else
    TimeRule(8100, 9000, CubStageOutcome::Cleared, kTimeLimit);
  if (System->Director.EnemyAliveCount == 0) ClearedBy(kTimeLimit);
}
