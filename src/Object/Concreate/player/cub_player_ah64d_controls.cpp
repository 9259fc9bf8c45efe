// The AH-64D's keys and analog channels: tilt, collective and yaw rate, the
// gears, the weapon choice, the chain gun, the rocket pods, the guided
// missile, the radar lock and the flares.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/player/cub_player_ah64d.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kRocket = 40022;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kMgFlash = 31013;
constexpr std::int32_t kMgSmoke = 31020;
constexpr std::int32_t kEmptySound = 20;
constexpr std::int32_t kLaunchSound = 33;
// The second shell of a firing frame flies this far ahead of the first.
constexpr std::int32_t kShellSpacing = 2250;
constexpr std::int32_t kGunFiresAbove = 40;
constexpr std::int32_t kGunPartMuzzle = 5;

std::uint32_t MaskOf(std::int32_t x, std::int32_t y) {
  std::uint32_t mask = 0;
  if (x > 0) mask |= Bits::SlideRight;
  if (x < 0) mask |= Bits::SlideLeft;
  if (y > 0) mask |= Bits::Backward;
  if (y < 0) mask |= Bits::Forward;
  return mask;
}

std::uint32_t SwapForwardBackward(std::uint32_t mask) {
  const std::uint32_t forward = mask & Bits::Forward;
  const std::uint32_t backward = mask & Bits::Backward;
  mask &= ~(Bits::Forward | Bits::Backward);
  if (forward) mask |= Bits::Backward;
  if (backward) mask |= Bits::Forward;
  return mask;
}

CubAngles Aim(std::int32_t pitch, std::int32_t heading) {
  return CubAngles{CubCommonCalc_CL::NormalizeAngle(pitch),
                   CubCommonCalc_CL::NormalizeAngle(heading), 0};
}

}  // namespace

void CubPlayerAh64d_CL::OnKeysPressed(std::uint32_t mask) {
  if (!InputOn(mask)) return;
  // The steer-point keys as every machine has them.
  CubPlayer_CL::OnKeysPressed(mask & (Bits::SteerPointNext | Bits::SteerPointPrevious |
                                      Bits::Injected));
  if (RemoteViewId == 0) {
    // No gear change under "SLAVE", not even resting on the ground.
    if (!(System->LogicVersion >= 105 && System->GearMode == 0)) {
      const std::uint8_t before = Gear;
      if ((mask & Bits::GearUp) && Gear < kGearD2) ++Gear;
      if ((mask & Bits::GearDown) && Gear > kGearR2) --Gear;
      if (Gear != before) {
        const std::int32_t frequency = Gear >= kGearD1 ? 9200 : Gear == kGearN ? 8400 : -1;
        PlayPlain(22, 200, frequency);
      }
    }
    // FLIR and the pad's turret release as every machine has them.
    CubPlayer_CL::OnKeysPressed(mask & (Bits::FlirToggle | Bits::TurretModifierPad |
                                        Bits::Injected));

    auto choose = [this](std::uint8_t weapon) {
      Weapon = weapon;
      PlayPlain(19);
    };
    if (mask & (Bits::ChangeWeapon | Bits::WheelWeaponNext))
      choose(Weapon >= kWeaponRadar || Weapon < kWeaponMg ? kWeaponMg : Weapon + 1);
    if (mask & Bits::WheelWeaponPrevious)
      choose(Weapon <= kWeaponMg || Weapon > kWeaponRadar ? kWeaponRadar : Weapon - 1);
    if (mask & Bits::SelectGun) choose(kWeaponMg);
    if (mask & Bits::SelectMg) choose(kWeaponRockets);
    if (mask & Bits::SelectRp) choose(kWeaponMissile);
    if (mask & Bits::SelectAtm) choose(kWeaponRadar);

    if ((mask & Bits::FireWeapon) && FireDelay == 0) {
      switch (Weapon) {
        case kWeaponMg:
          if (MgHeat <= kGunFiresAbove) PlayPlain(kEmptySound);
          break;
        case kWeaponRockets:
          if (Rockets == 0) PlayPlain(kEmptySound);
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
    if (mask & Bits::Flare) DropFlares();
  }
  ZoomKeysPressed(mask);
}

void CubPlayerAh64d_CL::OnKeysHeld(std::uint32_t mask) {
  HeldBits = mask;
  if (!InputOn(mask)) return;
  if (mask & Bits::SlideModifier) SlideKeyHeld = 1;
  if (RemoteViewId != 0) {
    HandleMapKeys(mask);
    return;
  }
  if (mask & Bits::TurretModifier) TurretHold = 1;
  // In the "SLAVE" mode the gear keys tilt, in the air and on the ground.
  if (System->LogicVersion >= 105 && System->GearMode == 0) {
    if (mask & Bits::GearUp) mask |= Bits::Forward;
    if (mask & Bits::GearDown) mask |= Bits::Backward;
  }
  Steer(mask, 1);
  if (mask & Bits::JumpBoost) Collective = std::min(Collective + 3, kFullCollective);
  if ((mask & Bits::FireWeapon) && FireDelay == 0) {
    if (Weapon == kWeaponMg && MgHeat > kGunFiresAbove) FireGun();
    if (Weapon == kWeaponRockets && Rockets > 0) FireRocket();
  }
}

void CubPlayerAh64d_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                      std::uint8_t flags) {
  const bool on = InputEnabled != 0 || injected != 0;

  if (flags & CubAnalogFlags::Move) {
    if (!on) return;
    const std::uint32_t mask = MaskOf(x, y);
    if (RemoteViewId != 0) {
      HandleMapKeys(mask);
      return;
    }
    Steer(mask, std::abs(y) >= 4 * (System->MouseSpeed + 1) ? 1 : 0);
    return;
  }

  if (flags & CubAnalogFlags::Turret) {
    // The turret stick works the collective.
    if (!on || RemoteViewId != 0) return;
    Collective = std::clamp(Collective - y / 2, 0, kFullCollective);
    return;
  }

  if (!(flags & CubAnalogFlags::Turn)) return;
  const bool from_keys = (flags & CubAnalogFlags::Keys) != 0;
  const bool invert = System->PitchReverse != 0;
  CursorX = static_cast<std::int16_t>(std::clamp(CursorX + x, 0, 640));
  if (invert && (from_keys || System->LogicVersion >= 105))
    CursorY = static_cast<std::int16_t>(std::clamp(CursorY - y, 0, 480));
  else
    CursorY = static_cast<std::int16_t>(std::clamp(CursorY + y, 0, 480));
  if (!on) return;

  AccumulatePad(x, y, from_keys);
  std::uint32_t mask = MaskOf(x, y);
  const std::uint8_t strong = (Gear == kGearR2 || Gear == kGearD2) ? 1 : 0;

  if (RemoteViewId != 0) {
    RemoteViewTurn(x, y, flags, mask);
    return;
  }

  std::int32_t pitch_step = 0;
  if (SlideKeyHeld) {
    if (!TurretHold) PadAccumX = PadAccumY = 0;
    if (invert) mask = SwapForwardBackward(mask);
    Steer(mask, strong);
  } else {
    const double zoom = System->Camera.GetZoomRaw();
    pitch_step = static_cast<std::int32_t>(16 * y / zoom);
    std::int32_t yaw_step = static_cast<std::int32_t>(12 * x / zoom);
    if (flags & (CubAnalogFlags::LeftStick | CubAnalogFlags::RightStick | CubAnalogFlags::Keys)) {
      // Sticks and keys turn faster while the machine looks up or down.
      std::int32_t p = CubCommonCalc_CL::NormalizeAngle(Angles.pitch);
      if (p > 18000) p -= 36000;
      p = std::min(std::abs(p), 6000);
      yaw_step = static_cast<std::int32_t>(yaw_step * (1.0 + 3.0 * p / 6000.0));
    }
    YawRate = std::clamp(YawRate + yaw_step / 10, -500, 500);
  }
  if (TurretHold) Collective = std::max(Collective - 3, 0);
  if (!OnGround) AddAngles(CubAngles{pitch_step, 0, 0});
}

// ---- weapons ----

CubPose CubPlayerAh64d_CL::GunEffectPoint() const {
  if (CameraLocked() && BodyModel) {
    // A body without its gun part, or a gun without the point, uses the machine's.
    const CubJointManager_CL* joints = BodyModel->GetJointManager();
    const CubJointNode* gun = joints ? joints->FindJoint(1) : nullptr;
    if (gun && gun->part && gun->part->ModelPoints &&
        gun->part->ModelPointCount > static_cast<std::uint32_t>(kGunPartMuzzle))
      return gun->part->GetPointWorld(kGunPartMuzzle);
  }
  return GetPointWorld(7);
}

void CubPlayerAh64d_CL::FireGun() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  MgHeat -= 3;
  FireDelay = 0;
  if (MgHeat <= kGunFiresAbove) MgHeat = 0;  // overheated: it fires again above 40
  const std::int32_t aim_heading = Angles.heading + TurretYaw;
  const CubPose effect = GunEffectPoint();
  const CubAngles effect_angles = Aim(Angles.pitch - 100, aim_heading);
  if (MgFlashDelay == 0) {
    CubObjBase_CL* flash = factory.CreateObject(kMgFlash, effect, effect_angles, 0);
    if (auto* f = dynamic_cast<CubFireBulletMgFlash_CL*>(flash)) {
      f->CarriedVelocity[0] = StartOfFramePose.x - Pose.x;
      f->CarriedVelocity[1] = StartOfFramePose.y - Pose.y;
      f->CarriedVelocity[2] = StartOfFramePose.z - Pose.z;
    }
    MgFlashDelay = 4;
  }
  factory.CreateObject(kMgSmoke, effect, effect_angles, 0);

  CubAngles shell_angles = Aim(Angles.pitch - 50, aim_heading);
  const CubPose muzzle = GetPointWorld(7);
  CubPose ahead;
  ahead.z = kShellSpacing;
  CubAngles turn = shell_angles;
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  CubPose second = muzzle;
  second.x += ahead.x;
  second.y += ahead.y;
  second.z += ahead.z;
  for (const CubPose& at : {muzzle, second}) {
    CubObjBase_CL* round = factory.CreateObject(kShell, at, shell_angles, 0);
    if (auto* b = dynamic_cast<CubBullet02_CL*>(round)) {
      b->State.drift = 0;
      b->State.extraForward = ForwardSpeed;
      b->State.extraSide = SlideSpeed;
    }
    if (round) OwnProjectile(round);
  }
  PlayPositional(29, 16000, 100000, 255, 255);
}

void CubPlayerAh64d_CL::FireRocket() {
  CubSystemManager_CL& root = *System;
  // The launch is heard from the machine in its own view, plainly in a replay view.
  if (CameraLocked()) {
    root.SoundManager.PlaySe(kLaunchSound, 0, 255, -1);
  } else {
    CubSoundRequest r;
    r.sound = kLaunchSound;
    r.mode = 0;
    r.source = Pose;
    r.angles = Angles;
    r.coneHalfAngle = 36000;
    r.audibleDistance = 100000;
    r.sender = ObjectId;
    r.volume = 255;
    root.SoundManager.PlaySeAt(r);
  }
  --Rockets;
  FireDelay = 0;
  std::int32_t point = 5;
  if (RocketPodSide == 1) {
    point = 3;
    RocketPodSide = 0;
  } else {
    RocketPodSide = 1;
  }
  // The draws in this order: replays repeat them.
  const std::int32_t pitch = Angles.pitch + GetRand(100) - 50;
  const std::int32_t heading = Angles.heading + TurretYaw + GetRand(100) - 50;
  CubObjBase_CL* rocket =
      root.ObjectFactory.CreateObject(kRocket, GetPointWorld(point), Aim(pitch, heading), 0);
  if (rocket) OwnProjectile(rocket);
  root.Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
}

void CubPlayerAh64d_CL::FireMissile() {
  if (Missiles <= 0) {
    PlayPlain(kEmptySound);
    return;
  }
  CubSystemManager_CL& root = *System;
  --Missiles;
  FireDelay = 1;
  // With a seeker target it leaves climbing, to come down on it.
  const std::int32_t pitch = SeekerTargetId != 0 ? Angles.pitch - 1000 : Angles.pitch;
  CubObjBase_CL* missile = root.ObjectFactory.CreateObject(
      kMissile, GetPointWorld(2), Aim(pitch, Angles.heading + TurretYaw - 60), 0);
  if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) {
    m->ForwardSpeed -= ForwardSpeed;
    m->TargetId = SeekerTargetId;
  }
  if (missile) OwnProjectile(missile);
  root.Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
  PlayPositional(kLaunchSound, 36000, 100000, 200, 200);
}

void CubPlayerAh64d_CL::DropFlares() {
  if (Flares <= 0) {
    PlayPlain(kEmptySound);
    return;
  }
  --Flares;
  CubPose at = Pose;
  at.y += 300;
  for (int i = 0; i < 5; ++i) {
    // The draws in this order: replays repeat them.
    const std::int32_t pitch = GetRand(2000) - 1000;
    const std::int32_t side = i % 2 == 0 ? 9000 : -9000;
    const std::int32_t heading = Angles.heading + TurretYaw + side + GetRand(1000) - 500;
    System->ObjectFactory.CreateObject(kFlare, at, Aim(pitch, heading), 0);
  }
  PlayPositional(61, 36000, 100000, 200, 200);
}
