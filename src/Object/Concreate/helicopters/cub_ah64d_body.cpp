/*
 * Sets the AH-64D's numbers and its own decisions on top of the shared attack-helicopter steps.
 * Init3d runs the base setup, then the shared settings, and blanks the sensors until StartEngine
 * fills them from kRules. ReviewTactic advances engine, flares and rear aspect and may rewrite the
 * tactic, while ChooseTactic turns a tactic into a movement mode and turn limit. FinishDying makes
 * the last burst, stops the loops and takes the machine off its side's alive count.
 */
#include "Object/Concreate/helicopters/cub_ah64d_body.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/helicopters/cub_helicopter_routines.h"

namespace {
// The training targets it never picks.
constexpr std::int32_t kSimTarget04 = 41003;
constexpr std::int32_t kSimTarget18 = 41017;
}  // namespace

// Designated initialisers must follow the field order of the struct. At 50 a frame the rotor needs
// 400 frames to reach 20000, and 200 to reach slowTop.
const CubAttackHelicopterRules CubAh64dBody_CL::kRules{
    .fullRotor = kFullRotor,
    .slowTop = 10000,
    .lowSoundTop = 6666,
    .sounds = {58, 59, 60},
    .stoppedLoops = {60, 58, 59},
    .stopWithVelocity = false,
    .exhausts = {113, 114},
    .flareSkill = 7,
    .flaresInReview = true,
    .fireRange = 45000,
    .outOfReachDelay = 15,
    .shotTakesBodyRoll = false,
    .drag = 8,
    .gravityCap = 250,
    .accel = 15,
    .climbCap = -200,
    .turnLimit = 250,
    .aimLimits = {100, 200, 0, 4000, 3500},
    .startSensors = {{140000, 36000, 10000}, {140000, 36000, 10000}, {140000, 36000, 10000}},
    .heldSensorsBySkill = false,
    .bank = {false, true, 400, true},
    .debrisBase = 15,
    .finalDebrisRange = 20,
    .rotorPaths = {2, 4},
    .rotorTurns = {CubAngles{0, 1, 0}, CubAngles{1, 0, 0}},
};

// Loads points only, so a repeated call does not add the faces again.
void CubAh64dBody_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubHelicopter::LoadModelPoints(this, CubHelicopterModels::kAh64dBody, Points);
}

CubBoundingBox CubAh64dBody_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-1140, -1140, 2280, 2280, 114, 1116);
}

void CubAh64dBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  InitHelicopter(150, Rules.fireRange);
  SetSensorRanges(0, 0, 0);
  FlagWord = kOrderMask;
  for (std::int32_t& p : LodPoints) p = -1;
  LodPoints[0] = 113;
  LodPoints[1] = 114;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "AH64D", sizeof Name - 1);
  BuildModel(0);
  CubHelicopter::AddFlatQuads(this, CubHelicopterModels::kAh64dBody.faces, Points, Quads);
}

void CubAh64dBody_CL::OnMessage(std::uint32_t message) {
  if (message != 0) {
    CubGameObject_CL::OnMessage(message);
    return;
  }
  // A slow cruiser flying higher in its band.
  CruiseSpeedOffset = -300;
  // TooLow adds 1000 per band, so the sum comes out equal: band 0 gives 8500 + 0 + 10000 and band
  // 4 gives 8500 + 4000 + 6000, both 18500 above the ground.
  ExtraAltitude = (10 - CubHelicopter::HeightBand(this)) * 1000;
}

bool CubAh64dBody_CL::CanEngage(CubObjBase_CL* object) {
  // Null counts as type 0 and so passes as engageable.
  const std::int32_t type = object ? object->GetTypeId() : 0;
  return type != kSimTarget04 && type != kSimTarget18;
}

void CubAh64dBody_CL::ReviewTactic(CubAiSituation* sit) {
  StartEngine();
  FlareStep();
  CheckRearAspect(sit);
  if (!FollowsPlayerOrder()) return;
  // Evade at 100000 becomes Engage, at 150000 it becomes Hold, and past 200000 the tactic stands.
  if ((sit->tactic == kTacticEngage || sit->tactic == kTacticEvade) &&
      sit->targetDistance <= 200000)
    sit->tactic = sit->targetDistance <= 120000 ? kTacticEngage : kTacticHold;
}

void CubAh64dBody_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                   std::int32_t* turn_limit) {
  *mode = 0;
  *turn_limit = 0;
  if (!AtFullRotor()) return;
  if (FollowsPlayerOrder() && (sit->tactic == kTacticEngage || sit->tactic == kTacticEvade) &&
      sit->targetDistance > 30000 && sit->targetDistance <= 150000) {
    *mode = 3;
    *turn_limit = Rules.turnLimit;
    return;
  }
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
    *turn_limit = Rules.turnLimit;
    return;
  }
  // y falls with height, so mode 0 stays until the machine is more than 4250 above y 0.
  if (Pose.y >= -4250) return;
  *mode = OnGround ? 0 : 2;
  *turn_limit = Rules.turnLimit;
}

void CubAh64dBody_CL::FinishDying() {
  CubHelicopter::CrashBurst(this, 4, 3, Rules.finalDebrisRange);
  CubHelicopter::StopLoops(this, Rules.stoppedLoops, 3, Rules.stopWithVelocity);
  // The side it is on now, so the two counters stay balanced.
  if (Side == 1) {
    --System->Director.EnemyAliveCount;
  } else {
    --System->Director.FriendlyAliveCount;
  }
}
