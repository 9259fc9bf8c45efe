// The JagdPanther's keys: the base's steering, gears, FLIR, steer points and
// zoom; its own jump, weapon choice (2 to 5), twin machine guns, rockets,
// missile and radar lock.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_input.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kEmptySound = 20;
constexpr std::int32_t kGunFiresAbove = 40;
constexpr std::int32_t kArmMuzzle = 47;

using CubPlayerInput::Aim;

}  // namespace

void CubPlayerJagdPanther_CL::OnKeysHeld(std::uint32_t mask) {
  if (!KeysHeldInOwnView(mask)) return;
  if (mask & Bits::TurretModifier) TurretHold = 1;
  // In the "SLAVE" jump mode the gear keys steer the jump.
  if (System->LogicVersion >= 105 && System->GearMode == 0 && !OnGround && InJump)
    mask = CubPlayerInput::GearKeysSteer(mask);
  Steer(mask, 1);
  if (!(mask & Bits::FireWeapon) || FireDelay != 0) return;
  if (Weapon == kWeaponMg && MgHeat > kGunFiresAbove) FireGunPair();
  // One rocket a frame while the key is held.
  if (Weapon == kWeaponRockets && Rockets > 0) FireRocket();
}

void CubPlayerJagdPanther_CL::OnKeysPressed(std::uint32_t mask) {
  if (!InputOn(mask)) return;
  // Steer points, gears, FLIR and the pad's turret release as every machine has them.
  CubPlayer_CL::OnKeysPressed(mask & (Bits::SteerPointNext | Bits::SteerPointPrevious |
                                      Bits::GearUp | Bits::GearDown | Bits::FlirToggle |
                                      Bits::TurretModifierPad | Bits::Injected));
  if (RemoteViewId == 0) {
    if (mask & Bits::JumpBoost) Jump();

    // Weapons 2 to 5: there is no cannon.
    static constexpr WeaponKeys kKeys{
        kWeaponMg, kWeaponRadar, {kWeaponMg, kWeaponRockets, kWeaponMissile, kWeaponRadar, 0},
        true};
    ChooseWeaponByKeys(mask, kKeys);

    if ((mask & Bits::FireWeapon) && FireDelay == 0) {
      // The guns and the rockets fire while the key is held.
      switch (Weapon) {
        case kWeaponMg:
          if (MgHeat <= kGunFiresAbove) PlayPlain(kEmptySound);
          break;
        case kWeaponRockets:
          if (Rockets <= 0) PlayPlain(kEmptySound);
          break;
        case kWeaponMissile: FireMissile(); break;
        case kWeaponRadar: LockRadarCandidate(); break;
        default: break;
      }
    }
    if (mask & Bits::Flare) DropFlare();
  }
  ZoomKeysPressed(mask);
}

void CubPlayerJagdPanther_CL::Jump() {
  if (InJump) {
    // Pressed again in the air: the boost ends.
    if (BoostFrames != 0) {
      RequestAtMachine(25, 2, 50000, 255);
      RequestAtMachine(96, 2, 50000, 255);
      PlayPlain(26, 200);
    }
    BoostFrames = 0;
    JumpImpulseFrames = 0;
    return;
  }
  if (VerticalSpeed > 315) return;  // falling too fast to push off
  if (JumpCharges == 0) {
    PlayPlain(kEmptySound);
    return;
  }
  if (!Mode(kUnlimitedJumpMode)) --JumpCharges;
  VerticalSpeed -= 280;
  OnGround = 0;
  InJump = 1;
  BoostFrames = 120;
  JumpImpulseFrames = 2;
  // Driven beyond the legs' speed, the jump takes the surplus upwards.
  if (ForwardSpeed < -380)
    VerticalSpeed -= static_cast<std::int32_t>((std::abs(ForwardSpeed) - 380) / 380.0 * 0.5 * 280);
  // Heard from the machine, whatever the camera.
  CubSoundRequest r;
  r.sound = 25;
  r.mode = 0;
  r.source = Pose;
  r.angles = Angles;
  r.coneHalfAngle = 16000;
  r.audibleDistance = 100000;
  r.sender = ObjectId;
  r.volume = 230;
  System->SoundManager.PlaySeAt(r);
  System->ObjectFactory.CreateObject(kShockWave, GroundUnder(), Angles, 0);
}

void CubPlayerJagdPanther_CL::FireGunPair() {
  MgHeat -= 3;
  FireDelay = 0;
  // Overheated: the guns wait until the gauge is back above 40.
  if (MgHeat <= static_cast<std::uint32_t>(kGunFiresAbove)) MgHeat = 0;
  FireGun();
  FireGun();
  PlayPositional(29, 16000, 100000, 255, 255);
}

void CubPlayerJagdPanther_CL::FireGun() {
  const bool first = GunSide == 1;
  const std::int32_t aim_heading = Angles.heading + TurretYaw;
  CubPose flash_point = GetPointWorld(first ? 3 : 5);
  if (CameraLocked()) {
    // Seen from outside the flash leaves the arm's muzzle, when the arm has one.
    CubObjBase_CL* arm = BodyPart(first ? 11 : 12);
    if (arm && arm->ModelPoints && arm->ModelPointCount > static_cast<std::uint32_t>(kArmMuzzle))
      flash_point = arm->GetPointWorld(kArmMuzzle);
  }
  const CubAngles effect_angles = Aim(Angles.pitch, aim_heading);
  MgFlashAndSmoke(flash_point, effect_angles, first ? MgFlashDelay : AuxFlashDelay, 3);

  const std::int32_t point = first ? 1 : 4;
  const std::int32_t offset = first ? -30 : 30;
  GunSide = first ? 0 : 1;
  LaunchStreakRound(kShell, GetPointWorld(point), Aim(Angles.pitch - 100, aim_heading + offset));
}

void CubPlayerJagdPanther_CL::FireRocket() {
  CubSystemManager_CL& root = *System;
  PlayPositional(33, 16000, 100000, 255, 255);
  LaunchPodRocket(RocketSide);
  root.Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
}

void CubPlayerJagdPanther_CL::FireMissile() {
  if (Missiles <= 0) {
    PlayPlain(kEmptySound);
    return;
  }
  CubSystemManager_CL& root = *System;
  --Missiles;
  FireDelay = 1;
  std::int32_t pitch = Angles.pitch;
  std::int32_t target = 0;
  if (SeekerTargetId != 0 && SeekerLock >= 100) {
    pitch -= 1000;
    target = SeekerTargetId;
  }
  LaunchMissile(kMissile, pitch, target);
  root.Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
  PlayPositional(33, 36000, 100000, 200, 200);
}
