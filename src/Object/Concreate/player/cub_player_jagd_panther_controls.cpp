// The JagdPanther's keys: the base's steering, gears, FLIR, steer points and
// zoom; its own jump, weapon choice (2 to 5), twin machine guns, rockets,
// missile and radar lock.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kRocket = 40022;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kMgFlash = 31013;
constexpr std::int32_t kMgSmoke = 31020;
constexpr std::int32_t kEmptySound = 20;
constexpr std::int32_t kGunFiresAbove = 40;
constexpr std::int32_t kArmMuzzle = 47;

CubAngles Aim(std::int32_t pitch, std::int32_t heading) {
  return CubAngles{CubCommonCalc_CL::NormalizeAngle(pitch),
                   CubCommonCalc_CL::NormalizeAngle(heading), 0};
}

}  // namespace

void CubPlayerJagdPanther_CL::OnKeysHeld(std::uint32_t mask) {
  HeldBits = mask;
  if (!InputOn(mask)) return;
  if (mask & Bits::SlideModifier) SlideKeyHeld = 1;
  if (RemoteViewId != 0) {
    HandleMapKeys(mask);
    return;
  }
  if (mask & Bits::TurretModifier) TurretHold = 1;
  // In the "SLAVE" jump mode the gear keys steer the jump.
  if (System->LogicVersion >= 105 && System->GearMode == 0 && !OnGround && InJump) {
    if (mask & Bits::GearUp) mask |= Bits::Forward;
    if (mask & Bits::GearDown) mask |= Bits::Backward;
  }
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

    auto choose = [this](std::uint8_t weapon) {
      if (weapon == Weapon) return;
      Weapon = weapon;
      PlayPlain(19);
    };
    // Weapons 2 to 5: there is no cannon.
    if (mask & (Bits::ChangeWeapon | Bits::WheelWeaponNext))
      choose(Weapon >= kWeaponRadar || Weapon < kWeaponMg ? kWeaponMg : Weapon + 1);
    if (mask & Bits::WheelWeaponPrevious)
      choose(Weapon <= kWeaponMg || Weapon > kWeaponRadar ? kWeaponRadar : Weapon - 1);
    if (mask & Bits::SelectGun) choose(kWeaponMg);
    if (mask & Bits::SelectMg) choose(kWeaponRockets);
    if (mask & Bits::SelectRp) choose(kWeaponMissile);
    if (mask & Bits::SelectAtm) choose(kWeaponRadar);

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
        case kWeaponRadar:
          if (RadarCandidateId != 0) {
            System->Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
            RadarLockId = RadarCandidateId;
            PlayPlain(21);
          }
          break;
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
  CubObjectFactory_CL& factory = System->ObjectFactory;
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
  std::uint8_t& delay = first ? MgFlashDelay : AuxFlashDelay;
  if (delay == 0) {
    CubObjBase_CL* flash = factory.CreateObject(kMgFlash, flash_point, effect_angles, 0);
    if (auto* f = dynamic_cast<CubFireBulletMgFlash_CL*>(flash)) {
      f->CarriedVelocity[0] = Pose.x - StartOfFramePose.x;
      f->CarriedVelocity[1] = Pose.y - StartOfFramePose.y;
      f->CarriedVelocity[2] = Pose.z - StartOfFramePose.z;
    }
    delay = 3;
  }
  factory.CreateObject(kMgSmoke, flash_point, effect_angles, 0);

  const std::int32_t point = first ? 1 : 4;
  const std::int32_t offset = first ? -30 : 30;
  GunSide = first ? 0 : 1;
  CubObjBase_CL* round = factory.CreateObject(kShell, GetPointWorld(point),
                                              Aim(Angles.pitch - 100, aim_heading + offset), 0);
  if (auto* b = dynamic_cast<CubBullet02_CL*>(round)) {
    b->State.drift = 0;
    b->State.extraForward = ForwardSpeed;
    b->State.extraSide = SlideSpeed;
  }
  if (round) OwnProjectile(round);
}

void CubPlayerJagdPanther_CL::FireRocket() {
  CubSystemManager_CL& root = *System;
  PlayPositional(33, 16000, 100000, 255, 255);
  --Rockets;
  FireDelay = 0;
  std::int32_t point = 5;
  if (RocketSide == 1) {
    point = 3;
    RocketSide = 0;
  } else {
    RocketSide = 1;
  }
  // The draws in this order: replays repeat them.
  const std::int32_t pitch = Angles.pitch + GetRand(100) - 50;
  const std::int32_t heading = Angles.heading + TurretYaw + GetRand(100) - 50;
  CubObjBase_CL* rocket =
      root.ObjectFactory.CreateObject(kRocket, GetPointWorld(point), Aim(pitch, heading), 0);
  if (rocket) OwnProjectile(rocket);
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
  CubObjBase_CL* missile = root.ObjectFactory.CreateObject(
      kMissile, GetPointWorld(2), Aim(pitch, Angles.heading + TurretYaw - 60), 0);
  if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) {
    m->ForwardSpeed -= ForwardSpeed;
    m->TargetId = target;
  }
  if (missile) OwnProjectile(missile);
  root.Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
  PlayPositional(33, 36000, 100000, 200, 200);
}
