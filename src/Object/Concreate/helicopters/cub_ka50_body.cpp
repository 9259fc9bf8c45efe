/*
 * Gives the shared attack helicopter its Ka-50 numbers, model and choices. The constructor hands
 * kRules to the base, and the methods here read them back through Rules. ReviewTactic starts the
 * engine and runs the rear check, ChooseTactic turns the state into a mode and a turn limit, and
 * FinishDying takes back the enemy count that Init3d added.
 */
#include "Object/Concreate/helicopters/cub_ka50_body.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/helicopters/cub_helicopter_routines.h"
#include "Object/cub_joint_manager.h"

namespace {
}

// slowTop is half of the full rotor speed 17270 and lowSoundTop a third of it, 5756.67 cut to
// 5756. stoppedLoops names the same three loops as sounds, so a sound changed in one has to be
// changed in the other.
const CubAttackHelicopterRules CubKa50Body_CL::kRules{
    .fullRotor = kFullRotor,
    .slowTop = 8635,
    .lowSoundTop = 5756,
    .sounds = {58, 59, 57},
    .stoppedLoops = {57, 58, 59},
    .stopWithVelocity = true,
    .exhausts = {70, 71},
    .flareSkill = 10,
    .flaresInReview = false,
    .fireRange = 40000,
    .outOfReachDelay = -1,
    .shotTakesBodyRoll = true,
    .drag = 10,
    .gravityCap = 300,
    .accel = 20,
    .climbCap = -80,
    .turnLimit = 300,
    .aimLimits = {150, 400, 0, 5000, 4500},
    .startSensors = {{60000, 1000, 30000}, {80000, 1000, 30000}, {140000, 36000, 10000}},
    .heldSensorsBySkill = true,
    .bank = {true, true, 200, true},
    .debrisBase = 10,
    .finalDebrisRange = 10,
    .rotorPaths = {2, 3},
    .rotorTurns = {CubAngles{0, 1, 0}, CubAngles{0, -1, 0}},
};

void CubKa50Body_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubHelicopter::LoadModelPoints(this, CubHelicopterModels::kKa50Body, Points);
}

CubBoundingBox CubKa50Body_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-875, -875, 1750, 1750, 120, 930);
}

void CubKa50Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  InitHelicopter(100, Rules.fireRange);
  SetSensorRanges(0, 1000, 0);
  for (std::int32_t& p : LodPoints) p = -1;
  LodPoints[0] = 70;
  LodPoints[1] = 71;
  // Clearing first and copying at most the size minus one keeps the name terminated.
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "KA50", sizeof Name - 1);
  ++system->Director.EnemyAliveCount;
  BuildModel(0);
  CubHelicopter::AddFlatQuads(this, CubHelicopterModels::kKa50Body.faces, Points, Quads);
}

void CubKa50Body_CL::TurnRotors() {
  if (JointManager) JointManager->SetJointAngles(kSearchLightPath, CubAngles{2500, 0, 0});
  CubAttackHelicopter_CL::TurnRotors();
}

void CubKa50Body_CL::ReviewTactic(CubAiSituation* sit) {
  StartEngine();
  CheckRearAspect(sit);
  if (SearchlightPending != 1) return;
  // The beam shows only in the ninth mission, until a target first comes near.
  if (System->Director.MissionNumber == 9 && !(sit->target && sit->targetDistance <= 40000)) return;
  // Cleared before the joint is looked up, so a missing manager, joint or part is not tried again.
  SearchlightPending = 0;
  if (!JointManager) return;
  if (CubJointNode* node = JointManager->FindJoint(kSearchLightPath); node && node->part)
    node->part->Hide();
}

void CubKa50Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) {
  *mode = 0;
  *turn_limit = 0;
  // Until the rotor is at full speed both outputs stay 0, even on the route.
  if (!AtFullRotor()) return;
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
    *turn_limit = Rules.turnLimit;
    return;
  }
  // y falls with height: -4000 is still too low, -5000 is high enough.
  if (Pose.y >= -4250) return;  // not yet climbed: no turning
  *mode = OnGround ? 0 : RearAspect == 1 ? 2 : 5;
  *turn_limit = Rules.turnLimit;
}

bool CubKa50Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  return FireCannon(sit, fire_delay);
}

void CubKa50Body_CL::FinishDying() {
  CubHelicopter::CrashBurst(this, 4, 3, Rules.finalDebrisRange);
  CubHelicopter::StopLoops(this, Rules.stoppedLoops, 3, Rules.stopWithVelocity);
  --System->Director.EnemyAliveCount;
}
