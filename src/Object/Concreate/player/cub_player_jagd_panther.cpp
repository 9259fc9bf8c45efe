/*
 * Drives the player's JagdPanther through one frame: timers, sensor ranges, jump recharge,
 * movement, gun cooling, then the posing and placing of the body model. Steer only changes the
 * forward and slide speeds; MoveStepJagd later slows them, adds the jump or the fall and moves the
 * machine. Forward and upward speeds are negative throughout. Jump, in the controls, starts
 * BoostFrames and JumpImpulseFrames, which are used up here frame by frame.
 */
#include "Object/Concreate/player/cub_player_jagd_panther.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Control/Hud/cub_game_gui_jagd_panther_player.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"

namespace {

namespace Bits = CubInputBits;

// Faster than this forward the jump's boost lasts three times as long and may lift.
constexpr std::int32_t kFastJump = -760;
constexpr CubAmmoLoad kLoad{0, 38, 10, 160, 8, 4, 24};

}  // namespace

CubPlayerJagdPanther_CL::~CubPlayerJagdPanther_CL() {
  // The base's destructor releases the HUD and the companion.
  DeleteModel(BodyModel);
}

void CubPlayerJagdPanther_CL::Init3d(CubSystemManager_CL* system, CubPose pose,
                                     CubAngles angles, const int* texture_table) {
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  // The first update sets the ranges it keeps.
  SetSensorRanges(72000, 2000, 50000);
  // The hit points set here and the maximum below both start from kHitPoints, so change them
  // together.
  SetHitPoints(kHitPoints);
  InstallHud(new CubGameGuiJagdPantherPlayer_CL);
  Weapon = kWeaponMg;
  BodyModel = MakeBodyModel(kBodyType, Pose, Angles);

  LoadAmmo(kLoad, Mode(kHardestMode));
  JumpLift = GunSide = RocketSide = 0;
  AuxFlashDelay = 0;
  MaxHitPoints = ArmouredHitPoints(kHitPoints);
  RadarRange = 120000;
}

CubBoundingBox CubPlayerJagdPanther_CL::GetBoundingBox() {
  CubBoundingBox box = CubPlayer_CL::GetBoundingBox();
  // Its legs are longer than the Type-12's: the feet stand 200 lower.
  const std::int32_t squat = LandingSquatDepth();
  // The box shrinks with the landing squat: a depth of -200 puts the bottom at 800, and from -300
  // on it stays at 700.
  box.yBottom = squat < -300 ? 700 : 1000 + squat;
  return box;
}

void CubPlayerJagdPanther_CL::RemoveWithCompanion() {
  // The pointer stays set, as the destructor still passes it to DeleteModel.
  if (BodyModel) BodyModel->Remove();
  CubPlayer_CL::RemoveWithCompanion();
}

void CubPlayerJagdPanther_CL::Steer(std::uint32_t mask, std::uint8_t strong) {
  if (OnGround) {
    if (mask & Bits::Forward) {
      ForwardSpeed -= 28;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::Backward) {
      ForwardSpeed += 28;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::SlideLeft) SlideSpeed += 26;
    if (mask & Bits::SlideRight) SlideSpeed -= 26;
    if (strong) {
      // Faster than the legs allow (after a jump) is pulled back step by step.
      ForwardSpeed = std::min(ForwardSpeed, 380);
      // With Forward held, -600 becomes -628 and then -600 again; without it, -600 becomes -572.
      // From -408 up it snaps to -380.
      if (ForwardSpeed < -380) ForwardSpeed = ForwardSpeed < -408 ? ForwardSpeed + 28 : -380;
    } else {
      // A weak push also cuts a faster run to 100 at once.
      ForwardSpeed = std::clamp(ForwardSpeed, -100, 100);
    }
    SlideSpeed = std::clamp(SlideSpeed, -280, 280);
    return;
  }
  if (mask & Bits::Forward) ForwardSpeed -= 14;
  if (mask & Bits::Backward) ForwardSpeed += 7;
  // The cast drops the fraction towards zero: from 0 the speed goes to 17, then to 34.
  if (mask & Bits::SlideLeft) SlideSpeed = static_cast<std::int32_t>(SlideSpeed + 17.333333333333332);
  if (mask & Bits::SlideRight) SlideSpeed = static_cast<std::int32_t>(SlideSpeed - 17.333333333333332);
  ForwardSpeed = std::min(ForwardSpeed, 380);
  // The air allows up to -873, past kFastJump, while the legs alone stop at -380.
  if (ForwardSpeed <= -874) ForwardSpeed = -873;
  SlideSpeed = std::clamp(SlideSpeed, -560, 560);
}

void CubPlayerJagdPanther_CL::Update() {
  ShiftMotionFlags();
  if (Mode(kUnlimitedAmmoMode)) LoadAmmo(kLoad, false);
  if (MgFlashDelay > 0) --MgFlashDelay;
  if (AuxFlashDelay > 0) --AuxFlashDelay;
  SensorRangesByWeapon({120000, 300, 50000}, {60000, 2000, 50000});

  BeginWalkerFrame();
  // Standing still it recharges three times as fast.
  RechargeJumps(2);

  // While a scenario list is set the movement step is skipped altogether and slope walking counts
  // as false.
  const bool slope_walking = ScenarioList == nullptr && MoveStepJagd();
  const std::int32_t a = std::abs(ForwardSpeed);
  ZoomDashAndSteerPoint(
      slope_walking,
      static_cast<std::uint8_t>(static_cast<std::int32_t>(a / 380.0 * 250 + 10) & 0xFF), 100, 120);
  CoolMachineGun(2, 160);
  ScanAndSettle();
  AnimateBody();
  // Seen from outside: 200 below the machine, its lower sole kept out of the ground.
  PlaceModel(BodyModel, 200, kBodySolePoint);
  CloseFrame(BodyModel);
}

bool CubPlayerJagdPanther_CL::MoveStepJagd() {
  CubSystemManager_CL& root = *System;
  // The gears are left out only in the air with gear mode 0 from logic 105 on; there OnKeysHeld
  // makes the gear keys steer the jump.
  if (root.LogicVersion < 105 || root.GearMode != 0 || OnGround) SteerByGear();
  // Off the ground the speed decays slowly: a fast jump carries far.
  SlowDown(13, 6, 380, 1);

  if (JumpImpulseFrames > 0) {
    --JumpImpulseFrames;
    // Two such frames follow the 280 that Jump gives at once, so the push adds up to 840.
    VerticalSpeed -= 280;
  }
  if (BoostFrames > 0) {
    JumpRule();
  } else {
    // Without boost the fall gains 45 a frame and ends at 900.
    VerticalSpeed = std::min(VerticalSpeed + 45, 900);
  }

  CubPose motion;
  const bool slope_walking = WalkOverGround(&motion, 100);
  MoveBy(motion);
  return slope_walking;
}

void CubPlayerJagdPanther_CL::JumpRule() {
  const bool fast = ForwardSpeed <= kFastJump;
  // Driven fast, only every third frame counts, so 120 boost frames last about 360.
  if (!fast || Age % 3 == 0) --BoostFrames;
  // The lift stays on once started, even if the machine slows down, until it rises faster than 90.
  // With the steps below it nets -8 a frame while falling and -6 while rising.
  if (fast && VerticalSpeed > 135) JumpLift = 1;
  if (JumpLift == 1) {
    VerticalSpeed -= 12;
    if (VerticalSpeed < -90) JumpLift = 0;
  }
  if (VerticalSpeed > 0) {
    VerticalSpeed += 4;
  } else if (VerticalSpeed < -112) {
    // A steep rise is braked hard until it is down to 112, then by only 6 a frame, so the boost
    // stretches the top of the jump.
    VerticalSpeed += 35;
  } else {
    VerticalSpeed += 6;
  }
}

CubObjBase_CL* CubPlayerJagdPanther_CL::BodyPart(std::uint32_t path) const {
  if (!BodyModel) return nullptr;
  const CubJointManager_CL* joints = BodyModel->GetJointManager();
  const CubJointNode* node = joints ? joints->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

CubPose CubPlayerJagdPanther_CL::GroundUnder() const {
  CubPose at = Pose;
  if (const CubGround_CL* ground = System->ObjectManager.GetGround())
    at.y = ground->HeightAt(Pose.x, Pose.y, Pose.z);
  return at;
}
