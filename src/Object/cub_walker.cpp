#include "Object/cub_walker.h"

#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

#include <algorithm>
#include <cmath>

namespace CubWalker {

namespace {

constexpr std::int32_t kDashLoop = 65;
constexpr std::int32_t kBlast = 31001;
constexpr std::int32_t kBlastSound = 34;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kShockWave = 31007;

}  // namespace

void SoundAt(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode, const CubPose& at,
             const CubPose& velocity, std::int32_t cone_offset, std::int32_t cone_half_angle,
             std::uint32_t distance, std::uint32_t volume) {
  if (!unit->System) return;
  CubSoundRequest r;
  r.sound = sound;
  r.mode = mode;
  r.source = at;
  r.angles = unit->Angles;
  r.velocity = velocity;
  r.coneOffset = cone_offset;
  r.coneHalfAngle = cone_half_angle;
  r.audibleDistance = distance;
  r.sender = unit->ObjectId;
  r.volume = volume;
  unit->System->SoundManager.PlaySeAt(r);
}

void SoundAtSelf(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode,
                 std::int32_t cone_half_angle, std::uint32_t distance, std::uint32_t volume) {
  SoundAt(unit, sound, mode, unit->Pose, CubPose{}, 0, cone_half_angle, distance, volume);
}

void StartMotion(CubGameObject_CL* unit, std::int32_t number) {
  CubJointManager_CL* joints = unit->GetJointManager();
  if (!joints || !unit->System) return;
  joints->SetMotionScript(unit->System->Director.Executant.LoadJointScenario(number));
}

void ExitDash(CubGameObject_CL* unit) { SoundAtSelf(unit, kDashLoop, 2, 36000, 0, 255); }

void DyingStep(CubGameObject_CL* unit, std::int32_t countdown) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  if (unit->Age % 4 == 0) {
    CubPose at = unit->Pose;
    at.x += GetRand(1200) - 600;
    at.y += GetRand(1200) - 600;
    at.z += GetRand(1200) - 600;
    factory.CreateObject(kBlast, at, unit->Angles, 0);
    SoundAt(unit, kBlastSound, 0, at, CubPose{}, 0, 36000, 180000, 400);
  }
  if (GetRand(5) == 1) factory.CreateObject(kDebris, unit->Pose, unit->Angles, 0);
  if (countdown <= 7 && countdown % 3 == 2)
    factory.CreateOnGround(kShockWave, unit->Pose, unit->Angles);
}

void GroundPhysicsStep(CubGameObject_CL* unit) {
  if (unit->ForwardSpeed > 0) unit->ForwardSpeed = std::max(unit->ForwardSpeed - 20, 0);
  unit->VerticalSpeed = std::min(unit->VerticalSpeed + 40, 800);
}

namespace {
std::int32_t TowardsZero(std::int32_t speed, std::int32_t step) {
  if (speed > 0) return std::max(speed - step, 0);
  return std::min(speed + step, 0);
}
void CloseIn(const CubAiSituation& sit, std::int32_t limit, std::uint8_t* mode,
             std::int32_t* turn_limit) {
  *turn_limit = limit;
  *mode = (sit.tactic == 2 || sit.targetDistance <= 40000) ? 2 : 0;
}
}  // namespace

void GroundPhysicsStepLateral(CubGameObject_CL* unit) {
  unit->ForwardSpeed = TowardsZero(unit->ForwardSpeed, 5);
  unit->LateralSpeed = TowardsZero(unit->LateralSpeed, 5);
  unit->VerticalSpeed = std::min(unit->VerticalSpeed + 40, 800);
}

void ChooseTacticCloseIn(const CubAiSituation& sit, std::uint8_t* mode, std::int32_t* turn_limit) {
  CloseIn(sit, 200, mode, turn_limit);
}

void ChooseTacticCloseInSlow(const CubAiSituation& sit, std::uint8_t* mode,
                             std::int32_t* turn_limit) {
  CloseIn(sit, 100, mode, turn_limit);
}

void TiltWithBob(CubGameObject_CL* unit, std::int32_t pitch_phase, std::int32_t roll_phase) {
  CubAngles tilt{0, unit->Angles.heading, 0};  // level when there is no ground
  if (unit->System) unit->System->CommonCalc.GetGroundTilt(unit->Pose, unit->Angles, &tilt);
  // The phase in radians rounded to single precision, its sine in single
  // precision, truncated: the rocking stays within one degree.
  auto bob = [](std::int32_t phase) {
    const float radians = static_cast<float>(phase * 0.017453292);
    return static_cast<std::int32_t>(100.0f * std::sin(radians));
  };
  tilt.pitch += bob(pitch_phase);
  tilt.roll += bob(roll_phase);
  // Kept as computed, unwrapped: every reader of the angles wraps them.
  unit->Angles = tilt;
}

}  // namespace CubWalker
