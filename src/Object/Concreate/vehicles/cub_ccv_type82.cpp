/*
 * Runs a computer-driven command vehicle on the shared tank hull. Init3d enters it in the object
 * manager and in the director's friendly count; StartDying takes back the count, while the
 * destructor clears the manager's entry later. ReviewTactic holds the missile logic, steered by
 * the head of the route, a cooldown and the stock of shots. UpdateStand, UpdateWalk and DyingStep
 * set the bob phases, and Update hands these to the tilt ahead of the base update.
 */
#include "Object/Concreate/vehicles/cub_ccv_type82.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {
constexpr std::int32_t kLongMissile = 40011;
constexpr std::int32_t kEngineLoop = 47;
constexpr std::uint8_t kFirePoint = 6;
// Stays in FlagWord while shots remain; ReviewTactic zeroes the whole word in the same call that
// spends the last one.
constexpr std::int32_t kSupportFireOrder = 0x10;

CubPose Offset(CubPose p, std::int32_t dx, std::int32_t dy, std::int32_t dz) {
  p.x += dx;
  p.y += dy;
  p.z += dz;
  return p;
}
}  // namespace

CubCcvType82_CL::CubCcvType82_CL() : CubTankHull_CL(CubVehicleModels::kCcv, false) {}

CubCcvType82_CL::~CubCcvType82_CL() {
  // Only the vehicle the manager names clears it: a second CCV leaving must
  // not hide the one still driving. The manager forgets the named one just
  // before it deletes it, so an empty name is ours too.
  if (!System) return;
  CubObjBase_CL* named = System->ObjectManager.CommandVehicle;
  if (named == this || named == nullptr) {
    System->ObjectManager.CommandVehicleFlag = 0;
    System->ObjectManager.CommandVehicle = nullptr;
  }
}

CubBoundingBox CubCcvType82_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-252, -468, 504, 576, 288, 576);
}

void CubCcvType82_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  R::InitVehicleView(this, 1050);
  // No fire ability is set, because the missiles are created in ReviewTactic and do not go through
  // Fire.
  SetStateFlags(kAbilityWalk);
  SetSensorRanges(10000, 36000, 10000);
  SetAimJoints(0, 0);
  SetSlopeLimits(0.3, 0.3);
  System->ObjectManager.CommandVehicleFlag = 1;
  // The newest CCV takes the name over from an earlier one, which is why the destructor compares
  // before it clears.
  System->ObjectManager.CommandVehicle = this;
  CubTankTactics::SetName(this, "CCV");
  HudCategory = 2;
  FlagWord = kSupportFireOrder;
  MissileCooldown = 0;
  MissilesLeft = kMissiles;
  BobPitchPhase = BobRollPhase = 0;
  ++System->Director.FriendlyAliveCount;
  AddModelQuads();
}

void CubCcvType82_CL::Update() {
  CubWalker::TiltWithBob(this, BobPitchPhase, BobRollPhase);
  CubGameObject_CL::Update();
}

void CubCcvType82_CL::OnMessage(std::uint32_t message) {
  // Freeze and wire view only; it carries no smoke charges.
  if (message == kFreezeMessage || message == kWireViewMessage) CubGameObject_CL::OnMessage(message);
}

void CubCcvType82_CL::ReviewTactic(CubAiSituation* sit) {
  CubGameObject_CL::ReviewTactic(sit);
  CubWaypoint* w = RouteList;
  if (w && w->kind == kFirePoint && MissileCooldown == 0) {
    if (MissilesLeft > 0) {
      // From 800000 behind, on the line through the fire point, 30000 up.
      const std::int32_t a = Angles.heading + sit->waypointBearing;
      // The waypoint bearing is relative to the hull, so a hull heading of 9000 and a bearing of
      // 4500 give 13500, in hundredths of a degree. Zero pitch and roll keep the offset level,
      // leaving the height to the 30000 alone.
      CubAngles heading{0, a, 0};
      CubPose back;
      // Forward is minus z in an object's own axes, so a positive z lies behind.
      back.z = 800000;
      CubCommonCalc_CL::RotateVector(&back, &heading);
      // Measured from the vehicle's own position, not from the waypoint; y shrinks upwards, hence
      // the subtraction.
      const CubPose start = Offset(Pose, back.x, back.y - 30000, back.z);
      System->ObjectFactory.CreateObject(kLongMissile, start, heading, 0);
      MissileCooldown = kMissileCooldown;
      // A shot at frame 1000 writes a timeout of 1149, while the cooldown, lowered once in this
      // same call, reaches zero for the call 150 later.
      w->timeout = static_cast<std::uint32_t>(System->FrameCounter + kMissileCooldown - 1);
      --MissilesLeft;
    }
    if (MissilesLeft == 0) FlagWord = 0;
  }
  // Runs down on every call, whether or not a fire point heads the route.
  if (MissileCooldown > 0) --MissileCooldown;
}

void CubCcvType82_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  if (!IsRemoved()) SoundHere(kEngineLoop, 1, Velocity(), 36000, 10000, 255);
  BobPitchPhase = BobRollPhase = 0;
}

void CubCcvType82_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  BobPitchPhase += 30;
  BobRollPhase += 60;
  // When GetRand gives 0, 1 or 2 the phases step by 90 and 80 in place of 30 and 60, which makes
  // the ride uneven.
  if (GetRand(10) <= 2) {
    BobPitchPhase += 60;
    BobRollPhase += 20;
  }
  if (!IsRemoved()) SoundHere(kEngineLoop, 1, Velocity(), 36000, 12000, 255);
  // From rest the speed goes 40, 80, 100 and stays there.
  ForwardSpeed = std::min(ForwardSpeed + 40, 100);
  if (sit->target && sit->tactic != 0) *countdown = 10;
  if (Age % 5 == 0) System->ObjectFactory.CreateObject(R::kDust, Pose, Angles, 0);
}

void CubCcvType82_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                   std::int32_t* turn_limit) {
  *turn_limit = 200;
  *mode = sit->tactic == kTacticRoute ? 2 : 0;
}

void CubCcvType82_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

std::int32_t CubCcvType82_CL::GetSpeedCap() { return CubWalker::SpeedCap100(); }

void CubCcvType82_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                 std::int32_t owner_type) {
  R::DyingFlash(this);
  SoundHere(kEngineLoop, 2, CubPose{}, 36000, 0, 255);
  *dying_countdown = 7;
  // Its side loses it at once, not after the blasts.
  --System->Director.FriendlyAliveCount;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Vehicle);
}

void CubCcvType82_CL::DyingStep(std::int32_t* /*dying_countdown*/) {
  R::HullDyingStep(this);
  // Update goes on tilting by these phases, so they are held at zero to keep a walk's bob out of
  // the wreck.
  BobPitchPhase = BobRollPhase = 0;
}

void CubCcvType82_CL::FinishDying() {
  R::FinalBlastEffects(this, CubAngles{}, 3, 10, 10);
  SoundHere(R::kFinalBlastSound, 0, CubPose{}, 36000, 100000, 400);
  SoundHere(kEngineLoop, 2, CubPose{}, 36000, 0, 255);
}
