/*
 * Runs one mission on top of the shared judge class: timed spawns, the tests that settle the
 * outcome, and the sound, scenario, camera and bonus that follow from it. EventsLast creates two
 * radar sites at age 1 and keeps their ids, which BeforeOutcomeStep looks up later to price a win.
 * BrokenThrough leaves the spot of a breach in BreachPoint, and PlaceOutcomeCamera reads it once
 * the outcome is ObjectiveLost.
 */
#include "Object/Concreate/missions/cub_stage_judge08.h"

#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

CubPose Point(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

}  // namespace

void CubStageJudge08_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandOrTrainLost(player)) Decide(CubStageOutcome::CommandLost);
  // The test also writes BreachPoint, so the camera's spot is set before Decide hears of the loss.
  if (BrokenThrough(*ground)) Decide(CubStageOutcome::ObjectiveLost);
  TimeRule(9900, kTimeUp, CubStageOutcome::Cleared, kTimeLimit);
  if (AllEnemiesDown()) ClearedBy(kTimeLimit);
}

bool CubStageJudge08_CL::BrokenThrough(const CubGround_CL& ground) {
  // The bound is negated to get the low-z edge. If BoundZ gives 300000, a unit at z -300001 is
  // through and one at -300000 is not.
  const std::int32_t south = -BoundZ(ground, 30);
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next) {
    CubObjBase_CL* unit = n->object;
    if (unit->Side != 1 || unit->AirFlag != 0 || unit->GetPose().z >= south) continue;
    BreachPoint[0] = unit->GetPose().x;
    BreachPoint[1] = unit->GetPose().y;
    // The first match in list order ends the search. Its point is moved 3000 further down z, so
    // the camera stands off from the unit and not inside it.
    BreachPoint[2] = unit->GetPose().z - 3000;
    return true;
  }
  return false;
}

std::int32_t CubStageJudge08_CL::OutcomeSound(std::uint8_t outcome) const {
  if (outcome == CubStageOutcome::ObjectiveLost) return 111;
  return CubStageJudge01_CL::OutcomeSound(outcome);
}

// Reads the member Outcome, while OutcomeSound judges the value passed in; Outcome must be set
// before this is asked.
std::int32_t CubStageJudge08_CL::OutcomeScenario(std::int32_t machine_kind) const {
  if (Outcome == CubStageOutcome::ObjectiveLost) return 105;
  return CubStageJudge01_CL::OutcomeScenario(machine_kind);
}

void CubStageJudge08_CL::BeforeOutcomeStep() {
  if (Outcome != CubStageOutcome::Cleared) return;
  const CubObjectManager_CL& objects = System->ObjectManager;
  // Both sites standing pays 1500, either one gone 2500, both gone 3500.
  std::int32_t bonus = 1500;
  if (!objects.FindById(RadarSiteIds[0])) bonus = 2500;
  if (!objects.FindById(RadarSiteIds[1])) bonus += 1000;
  System->Director.SetClearBonus(bonus);
}

void CubStageJudge08_CL::PlaceOutcomeCamera() {
  if (Outcome != CubStageOutcome::ObjectiveLost) return;
  CubCamera_CL& camera = System->Camera;
  camera.Position = Point(BreachPoint[0], BreachPoint[1], BreachPoint[2]);
  camera.Angles.pitch = 0;
  camera.Angles.heading = 0;
}

void CubStageJudge08_CL::EventsLast() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  CubAngles south;
  south.heading = 18000;
  if (Age == 1) {
    RadarSiteIds[0] = factory.CreateObject(32, Point(-48000, 0, -10000), south, 0)->ObjectId;
    RadarSiteIds[1] = factory.CreateObject(32, Point(160000, 0, 210000), south, 0)->ObjectId;
  }
  // True at ages 450, 1800, 3150 and so on; a radio message goes with each launch.
  if (Age % 1350 == 450) {
    factory.CreateObject(40011, Point(0, -30000, -1700000), south, 0);
    System->SoundManager.QueueRadioMessage(84, 0, 0, 0);
  }
  // Three shells at ages 75, 750, 1425 and so on, one for each entry of x_base.
  if (Age % 675 == 75) {
    // Each value drawn afresh, x before y before z.
    const std::int32_t x_base[3] = {-20000, 80000, -120000};
    const std::int32_t z_span[3] = {40000, 80000, 80000};
    for (int i = 0; i < 3; ++i) {
      // Named locals fix the order of the draws, since C++ leaves the order of evaluating call
      // arguments open.
      const std::int32_t x = GetRand(40000) + x_base[i];
      const std::int32_t y = -50000 - GetRand(20000);
      // Half the span is taken off to centre the draw on 0: with a span of 40000, a draw of 30000
      // gives 10000.
      const std::int32_t z = GetRand(z_span[i]) - z_span[i] / 2;
      factory.CreateObject(33101, Point(x, y, z), CubAngles{}, 0);
    }
  }
}
