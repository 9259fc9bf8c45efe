/*
 * Flies an unarmed drone along its route and ends it at the ground. Update runs the engine loops,
 * then the base update, then saves the angles and tests the height; Posture turns the heading
 * change since that save into a bank. Dying does not end by a countdown: DyingStep keeps renewing
 * it while the body spins, and GroundCheck removes the drone on contact. The destructor asks the
 * joint tree about Camera first, since the part may already be gone.
 */
#include "Object/Concreate/uav/cub_uav_body.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/helicopters/cub_helicopter_routines.h"
#include "Object/Concreate/uav/cub_uav_cam.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr CubEngineLoop kLoops[3] = {
    {51, 0, 36000, 100000, 50},
    {52, 0, 11000, 150000, 130},
    {53, 18000, 11000, 150000, 130},
};
// The ids repeat those in kLoops, because StopLoops is given bare numbers; a loop added to one
// table must be added to the other.
constexpr std::int32_t kLoopSounds[3] = {51, 52, 53};
constexpr CubHelicopter::BankRule kBank{false, false, 200, true};
constexpr std::int32_t kEndingScene = 7;

}  // namespace

CubUavBody_CL::~CubUavBody_CL() {
  // Only while the tree still holds it: a removal pass may have freed it with the parts.
  CubJointNode* node = JointManager ? JointManager->FindJoint(1) : nullptr;
  if (node && node->part == Camera) delete Camera;
}

void CubUavBody_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubHelicopter::LoadModelPoints(this, CubHelicopterModels::kUavBody, Points);
}

CubBoundingBox CubUavBody_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-300, -300, 600, 600, 150, 300);
}

void CubUavBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(30);
  DrawDistance = 336000;
  FadeBand = 6000;
  DetailDistance = 336000;
  EngagementRange = kFireRange;
  SetStateFlags(0x22);
  SetSensorRanges(72800, 36000, 0);
  SetAimJoints(1, 1);
  NotTargetable = 1;
  FlagWord = 5;  // stay here, follow me
  RestPitch = 5000;
  PreviousAngles = Angles;
  TargetRoll = 0xFFFF;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "UAV", sizeof Name - 1);
  BuildModel(0);
  CubHelicopter::AddFlatQuads(this, CubHelicopterModels::kUavBody.faces, Points, Quads);
}

void CubUavBody_CL::Update() {
  const bool ending = System->Director.SceneState == kEndingScene;
  if (Frozen != 1 && !ending && HitPoints != 0) PlayEngineLoops(this, kLoops, 1);
  CubGameObject_CL::Update();
  // Saved after the base update, so a Posture call made before the next save measures the turn
  // since this point.
  PreviousAngles = Angles;
  // HitPoints is not tested here, unlike for the engine loops above, so a shot-down drone still
  // meets the ground and is removed.
  if (Frozen != 1 && !ending) GroundCheck();
}

void CubUavBody_CL::GroundCheck() {
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  if (!ground) {
    Remove();
    return;
  }
  // y grows downwards, so a smaller y is above the ground; equal heights already count as contact.
  if (Pose.y < ground->HeightAt(Pose.x, Pose.y, Pose.z)) return;
  AircraftCrashBurst(this, kLoops);
  Remove();
}

void CubUavBody_CL::ReviewTactic(CubAiSituation* sit) {
  if (sit->target && sit->targetDistance > kFireRange) sit->tactic = kTacticRoute;
}

void CubUavBody_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) { *countdown = 75; }

void CubUavBody_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // From rest one call gives the full 450, and the empty PhysicsStep takes nothing away.
  ForwardSpeed = std::min(ForwardSpeed + 450, 450);
  *countdown = 10;
}

void CubUavBody_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 120;
}

void CubUavBody_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                 std::int32_t* yaw_step, std::int32_t* up_limit,
                                 std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 400;
  *yaw_step = 400;
  *up_limit = 1;
  *down_limit = 8900;
  *yaw_limit = 36000;
}

void CubUavBody_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  if (Frozen == 1 || System->Director.SceneState == kEndingScene || HitPoints == 0) return;
  Posture();
}

void CubUavBody_CL::Posture() {
  // The bank is 100 times the heading change with its sign reversed, held to 2000 either way: a
  // change of 3 gives -300, which the next line drops to 0, 6 gives -600 and 50 gives -2000.
  std::int32_t t = std::clamp(AngleDiff(PreviousAngles.heading, Angles.heading) * -100, -2000, 2000);
  if (std::abs(t) <= 500) t = 0;
  CubHelicopter::Bank(this, t, kBank);
  TargetRoll = t;
  std::int32_t& pitch = Angles.pitch;
  pitch = CubCommonCalc_CL::NormalizeAngle(pitch);
  // The limits expect a normalised angle, where a small negative pitch reads as a large number:
  // 30000 is raised to 34000, and 5000 is lowered to 3000 below.
  if (pitch > 18000 && pitch < 34000) pitch = 34000;
  if (pitch > 3000 && pitch < 18000) pitch = 3000;
  ModelDirty = 1;
}

void CubUavBody_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                               std::int32_t owner_type) {
  *dying_countdown = 100;
  CubHelicopter::DyingBurst(this, 15, 8, 8, false);
  CubHelicopter::StopLoops(this, kLoopSounds, 3, true);
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Aircraft);
}

void CubUavBody_CL::DyingStep(std::int32_t* dying_countdown) {
  *dying_countdown = 100;
  // Pitch grows by 30 a step until it reaches 8900 and then holds, while a roll of 2400 a step
  // goes round in 15 steps.
  const std::int32_t pitch = Angles.pitch;
  AddAngles(CubAngles{pitch < 8900 || pitch > 29000 ? 30 : 0, 0, 2400});
  System->ObjectFactory.CreateObject(32002, Pose, Angles, 0);
  if (GetRand(15) != 1) return;
  System->ObjectFactory.CreateObject(31001, Pose, Angles, 0);
  System->ObjectFactory.CreateObject(33000, Pose, Angles, 0);
  CubHelicopter::Blast(this, 34, Pose);
}
