// The AH-64D's keys and analog channels: tilt, collective and yaw rate, the
// gears, the weapon choice, the chain gun, the rocket pods, the guided
// missile, the radar lock and the flares.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ah64d.h"
#include "Object/Concreate/player/cub_player_input.h"
#include "kit/kit.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kEmptySound = 20;
constexpr std::int32_t kLaunchSound = 33;
// The second shell of a firing frame flies this far ahead of the first.
constexpr std::int32_t kShellSpacing = 2250;
constexpr std::int32_t kGunFiresAbove = 40;
constexpr std::int32_t kGunPartMuzzle = 5;

using CubPlayerInput::Aim;
using CubPlayerInput::MaskOf;

}  // namespace

void CubPlayerAh64d_CL::OnKeysPressed(std::uint32_t mask) {
  if (!InputOn(mask)) return;
  // The steer-point keys as every machine has them.
  CubPlayer_CL::OnKeysPressed(mask & (Bits::SteerPointNext | Bits::SteerPointPrevious |
                                      Bits::Injected));
  if (RemoteViewId == 0) {
    // No gear change under "SLAVE", not even resting on the ground.
    if (!(System->LogicVersion >= 105 && System->GearMode == 0)) GearKeysPressed(mask);
    // FLIR and the pad's turret release as every machine has them.
    CubPlayer_CL::OnKeysPressed(mask & (Bits::FlirToggle | Bits::TurretModifierPad |
                                        Bits::Injected));

    // Weapons 2 to 5 on the first four select keys: there is no cannon.
    static constexpr WeaponKeys kKeys{
        kWeaponMg, kWeaponRadar, {kWeaponMg, kWeaponRockets, kWeaponMissile, kWeaponRadar, 0},
        false};
    ChooseWeaponByKeys(mask, kKeys);

    if ((mask & Bits::FireWeapon) && FireDelay == 0) {
      switch (Weapon) {
        case kWeaponMg:
          if (MgHeat <= kGunFiresAbove) PlayPlain(kEmptySound);
          break;
        case kWeaponRockets:
          if (Rockets == 0) PlayPlain(kEmptySound);
          break;
        case kWeaponMissile: FireMissile(); break;
        case kWeaponRadar: LockRadarCandidate(); break;
        default: break;
      }
    }
    if (mask & Bits::Flare) DropFlares();
  }
  ZoomKeysPressed(mask);
}

void CubPlayerAh64d_CL::OnKeysHeld(std::uint32_t mask) {
  if (!KeysHeldInOwnView(mask)) return;
  if (mask & Bits::TurretModifier) TurretHold = 1;
  // In the "SLAVE" mode the gear keys tilt, in the air and on the ground.
  if (System->LogicVersion >= 105 && System->GearMode == 0)
    mask = CubPlayerInput::GearKeysSteer(mask);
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
    MoveChannel(x, y, std::abs(y) >= 4 * (System->MouseSpeed + 1) ? 1 : 0);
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
  MoveCursor(x, y, from_keys);
  if (!on) return;

  AccumulatePad(x, y, from_keys);
  const std::uint32_t mask = MaskOf(x, y);

  if (RemoteViewId != 0) {
    RemoteViewTurn(x, y, flags, mask);
    return;
  }

  std::int32_t pitch_step = 0;
  if (SlideKeyHeld) {
    SlideSteer(mask);
  } else {
    const double zoom = System->Camera.GetZoomRaw();
    pitch_step = static_cast<std::int32_t>(16 * y / zoom);
    std::int32_t yaw_step = static_cast<std::int32_t>(12 * x / zoom);
    if (flags & (CubAnalogFlags::LeftStick | CubAnalogFlags::RightStick | CubAnalogFlags::Keys))
      yaw_step = CubPlayerInput::SteepTurn(yaw_step, CubCommonCalc_CL::NormalizeAngle(Angles.pitch));
    YawRate = std::clamp(YawRate + yaw_step / 10, -500, 500);
  }
  if (TurretHold) Collective = std::max(Collective - 3, 0);
  if (!OnGround) AddAngles(CubAngles{pitch_step, 0, 0});
}

// ---- weapons ----

CubPose CubPlayerAh64d_CL::GunEffectPoint() const {
  return JointPointOr(BodyModel, 1, kGunPartMuzzle, 7);
}

void CubPlayerAh64d_CL::FireGun() {
  MgHeat -= 3;
  FireDelay = 0;
  if (MgHeat <= kGunFiresAbove) MgHeat = 0;  // overheated: it fires again above 40
  const std::int32_t aim_heading = Angles.heading + TurretYaw;
  const CubPose effect = GunEffectPoint();
  const CubAngles effect_angles = Aim(Angles.pitch - 100, aim_heading);
  // The helicopter's flash drifts against the frame's motion.
  MgFlashAndSmoke(effect, effect_angles, MgFlashDelay, 4, -1);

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
  for (const CubPose& at : {muzzle, second}) LaunchStreakRound(kShell, at, shell_angles);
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
  LaunchPodRocket(RocketPodSide);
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
  LaunchMissile(kMissile, SeekerTargetId != 0 ? Angles.pitch - 1000 : Angles.pitch,
                SeekerTargetId);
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
