// The Type-12's weapons: the gun, the machine gun, the rocket pods, the
// anti-tank missile and the radar lock, and the decoy flares. Every round
// leaves from a model point of the machine and carries its owner for the
// kill credit.
#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kGunRound = 40000;
constexpr std::int32_t kMgRound = 40001;
constexpr std::int32_t kRocket = 40002;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kMgFlash = 31013;
constexpr std::int32_t kMgSmoke = 31020;
constexpr std::int32_t kMuzzleBlast = 32012;
constexpr std::int32_t kEmptySound = 20;
constexpr std::int32_t kGunJoint = 121;
constexpr std::int32_t kGunMuzzlePoint = 47;

CubAngles Aim(std::int32_t pitch, std::int32_t heading) {
  return CubAngles{CubCommonCalc_CL::NormalizeAngle(pitch),
                   CubCommonCalc_CL::NormalizeAngle(heading), 0};
}

}  // namespace

CubPose CubPlayer_CL::MuzzlePoint() const {
  if (CameraLocked() && Companion) {
    // A companion without the gun joint, or a gun without the muzzle point,
    // fires from the machine's own point.
    const CubJointManager_CL* joints = Companion->GetJointManager();
    const CubJointNode* gun = joints ? joints->FindJoint(kGunJoint) : nullptr;
    if (gun && gun->part && gun->part->ModelPoints &&
        gun->part->ModelPointCount > static_cast<std::uint32_t>(kGunMuzzlePoint))
      return gun->part->GetPointWorld(kGunMuzzlePoint);
  }
  return GetPointWorld(3);
}

void CubPlayer_CL::OwnProjectile(CubObjBase_CL* projectile) {
  projectile->OwnerId = ObjectId;
  projectile->OwnerType = GetTypeId();
}

void CubPlayer_CL::FireHeld() {
  CubSystemManager_CL& root = *System;
  CubObjectFactory_CL& factory = root.ObjectFactory;
  std::uint8_t* stats = root.Director.MedalStats;
  const std::int32_t aim_heading = Angles.heading + TurretYaw;

  if (Weapon == kWeaponMg) {
    if (MgHeat <= 40) return;
    --MgHeat;
    if (MgHeat <= 40) MgHeat = 0;  // overheated: wait until it has cooled to 41
    FireDelay = 2;
    const CubPose muzzle = MuzzlePoint();
    const CubAngles effect_angles = Aim(Angles.pitch, aim_heading);
    if (MgFlashDelay == 0) {
      CubObjBase_CL* flash = factory.CreateObject(kMgFlash, muzzle, effect_angles, 0);
      if (auto* f = dynamic_cast<CubFireBulletMgFlash_CL*>(flash)) {
        f->CarriedVelocity[0] = Pose.x - StartOfFramePose.x;
        f->CarriedVelocity[1] = Pose.y - StartOfFramePose.y;
        f->CarriedVelocity[2] = Pose.z - StartOfFramePose.z;
      }
      MgFlashDelay = 2;
    }
    factory.CreateObject(kMgSmoke, muzzle, effect_angles, 0);
    CubObjBase_CL* round = factory.CreateObject(kMgRound, GetPointWorld(1),
                                                Aim(Angles.pitch - 100, aim_heading - 60), 0);
    if (auto* b = dynamic_cast<CubBullet02_CL*>(round)) {
      b->State.drift = 0;
      b->State.extraForward = ForwardSpeed;
      b->State.extraSide = SlideSpeed;
    }
    if (round) OwnProjectile(round);
    stats[CubMedalStat::NonMainGunUsed] = 1;
    PlayPositional(29, 16000, 100000, 255, 255);
    return;
  }

  if (Weapon == kWeaponRockets) {
    if (Rockets != 0) PlayPositional(30, 16000, 100000, 255, 255);
    for (int i = 0; i < 10; ++i) {
      if (Rockets == 0) break;
      --Rockets;
      FireDelay = 0;
      // The draws in this order: replays repeat them.
      const std::int32_t pitch = Angles.pitch + GetRand(1200) - 800;
      const std::int32_t heading = aim_heading + GetRand(2000) - 1060;
      CubObjBase_CL* rocket = factory.CreateObject(kRocket, GetPointWorld(0), Aim(pitch, heading), 0);
      if (auto* b = dynamic_cast<CubBullet03_CL*>(rocket)) {
        b->FallSpeed = 0;
        b->ExtraForward = ForwardSpeed;
        b->ExtraSide = SlideSpeed;
      }
      if (rocket) OwnProjectile(rocket);
      stats[CubMedalStat::NonMainGunUsed] = 1;
      stats[CubMedalStat::NonMachineGunUsed] = 1;
    }
  }
}

void CubPlayer_CL::FirePressed() {
  CubSystemManager_CL& root = *System;
  CubObjectFactory_CL& factory = root.ObjectFactory;
  std::uint8_t* stats = root.Director.MedalStats;
  const std::int32_t aim_heading = Angles.heading + TurretYaw;

  switch (Weapon) {
    case kWeaponGun: {
      if (GunRounds == 0) {
        PlayPlain(kEmptySound);
        return;
      }
      --GunRounds;
      FireDelay = 5;
      const CubPose muzzle = MuzzlePoint();
      const CubAngles effect_angles = Aim(Angles.pitch, aim_heading);
      factory.CreateObject(kGunSmoke, muzzle, effect_angles, 0);
      CubObjBase_CL* blast = factory.CreateObject(kMuzzleBlast, muzzle, effect_angles, 0);
      if (auto* e = dynamic_cast<CubCommonEffect_CL*>(blast)) {
        e->Speed = -ForwardSpeed;
        e->SpeedStep = 0;
        e->Spin = 0;
      }
      CubObjBase_CL* round = factory.CreateObject(kGunRound, GetPointWorld(1),
                                                  Aim(Angles.pitch - 229, aim_heading - 45), 0);
      if (auto* b = dynamic_cast<CubBullet01_CL*>(round)) b->Steps = CubGunSprite::Steps{};
      if (round) OwnProjectile(round);
      stats[CubMedalStat::NonMachineGunUsed] = 1;
      PlayPositional(28, 16000, 100000, 200, 200);
      root.Director.GameGui.ScreenFlash = 4;
      return;
    }
    case kWeaponMg:
      // The machine gun fires while the key is held.
      if (MgHeat <= 40) PlayPlain(kEmptySound);
      return;
    case kWeaponRockets:
      if (Rockets == 0) PlayPlain(kEmptySound);
      return;
    case kWeaponMissile: {
      if (Missiles == 0) {
        PlayPlain(kEmptySound);
        return;
      }
      --Missiles;
      FireDelay = 1;
      std::int32_t pitch = Angles.pitch;
      std::int32_t target = 0;
      if (SeekerTargetId != 0 && SeekerLock >= 100) {
        pitch -= 1000;
        target = SeekerTargetId;
      }
      CubObjBase_CL* missile =
          factory.CreateObject(kMissile, GetPointWorld(2), Aim(pitch, aim_heading - 60), 0);
      if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) {
        m->ForwardSpeed -= ForwardSpeed;
        m->TargetId = target;
      }
      if (missile) OwnProjectile(missile);
      stats[CubMedalStat::NonMainGunUsed] = 1;
      stats[CubMedalStat::NonMachineGunUsed] = 1;
      PlayPositional(33, 36000, 100000, 255, 255);
      return;
    }
    case kWeaponRadar:
      if (RadarCandidateId != 0) {
        stats[CubMedalStat::NonMainGunUsed] = 1;
        stats[CubMedalStat::NonMachineGunUsed] = 1;
        RadarLockId = RadarCandidateId;
        PlayPlain(21);
      }
      return;
    default:
      return;
  }
}

void CubPlayer_CL::DropFlare() {
  if (Flares == 0) {
    PlayPlain(kEmptySound);
    return;
  }
  --Flares;
  // The count's parity sends each flare to the other side.
  const std::int32_t side = (Flares % 2 != 0) ? -9000 : 9000;
  CubPose at = Pose;
  at.y -= 300;
  System->ObjectFactory.CreateObject(kFlare, at, Aim(8000, Angles.heading + TurretYaw + side), 0);
  PlayPositional(61, 36000, 100000, 200, 200);
}
