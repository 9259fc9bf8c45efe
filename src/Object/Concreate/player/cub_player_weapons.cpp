// The Type-12's weapons: the gun, the machine gun, the rocket pods, the
// anti-tank missile and the radar lock, and the decoy flares. Every round
// leaves from a model point of the machine and carries its owner for the
// kill credit.
#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_input.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/Concreate/weapons/cub_bullet08.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kGunRound = 40000;
constexpr std::int32_t kMgRound = 40001;
constexpr std::int32_t kRocket = 40002;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kPodRocket = 40022;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kMgFlash = 31013;
constexpr std::int32_t kMgSmoke = 31020;
constexpr std::int32_t kMuzzleBlast = 32012;
constexpr std::int32_t kEmptySound = 20;
constexpr std::int32_t kGunJoint = 121;
constexpr std::int32_t kGunMuzzlePoint = 47;

using CubPlayerInput::Aim;

}  // namespace

// The model's joint is used only while CameraLocked() holds. Each pointer is tested before the
// next is followed, and the cast to unsigned turns a negative point into a huge index that fails
// the count test, so the part is asked only for points it has.
CubPose CubPlayer_CL::JointPointOr(const CubObjBase_CL* model, std::uint32_t joint,
                                   std::int32_t point, std::int32_t own_point) const {
  if (CameraLocked() && model) {
    // A model without the joint, or a part without the point, leaves from the
    // machine's own point.
    const CubJointManager_CL* joints = model->GetJointManager();
    const CubJointNode* node = joints ? joints->FindJoint(joint) : nullptr;
    if (node && node->part && node->part->ModelPoints &&
        node->part->ModelPointCount > static_cast<std::uint32_t>(point))
      return node->part->GetPointWorld(point);
  }
  return GetPointWorld(own_point);
}

// Flash, smoke and blast appear here; the rounds themselves leave from GetPointWorld(1), whichever
// muzzle is chosen.
CubPose CubPlayer_CL::MuzzlePoint() const {
  return JointPointOr(Companion, kGunJoint, kGunMuzzlePoint, 3);
}

// Writes through the pointer at once, so callers test CreateObject's result first. The owner is
// kept as an id and a type, not as a pointer.
void CubPlayer_CL::OwnProjectile(CubObjBase_CL* projectile) {
  projectile->OwnerId = ObjectId;
  projectile->OwnerType = GetTypeId();
}

// Smoke appears on each call, the flash only when delay has run down to 0. The delay is the
// caller's own counter, passed by reference and reloaded here with frames; FireHeld passes
// MgFlashDelay and 2.
void CubPlayer_CL::MgFlashAndSmoke(const CubPose& at, const CubAngles& angles,
                                   std::uint8_t& delay, std::uint8_t frames, std::int32_t carry) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (delay == 0) {
    CubObjBase_CL* flash = factory.CreateObject(kMgFlash, at, angles, 0);
    if (auto* f = dynamic_cast<CubFireBulletMgFlash_CL*>(flash)) {
      // The flash moves along with the machine: its velocity is the distance covered since the
      // frame began, times carry. With carry 2 and a step of 30 in x it gets 60.
      f->CarriedVelocity[0] = carry * (Pose.x - StartOfFramePose.x);
      f->CarriedVelocity[1] = carry * (Pose.y - StartOfFramePose.y);
      f->CarriedVelocity[2] = carry * (Pose.z - StartOfFramePose.z);
    }
    delay = frames;
  }
  factory.CreateObject(kMgSmoke, at, angles, 0);
}

void CubPlayer_CL::GunBlastAt(const CubPose& at, const CubAngles& angles) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kGunSmoke, at, angles, 0);
  CubObjBase_CL* blast = factory.CreateObject(kMuzzleBlast, at, angles, 0);
  if (auto* e = dynamic_cast<CubCommonEffect_CL*>(blast)) {
    e->Speed = -ForwardSpeed;
    e->SpeedStep = 0;
    e->Spin = 0;
  }
}

void CubPlayer_CL::LaunchStreakRound(std::int32_t type, const CubPose& at,
                                     const CubAngles& angles) {
  CubObjBase_CL* round = System->ObjectFactory.CreateObject(type, at, angles, 0);
  // Both round classes carry the same State, so whichever cast succeeds supplies it. A round of
  // another type still gets its owner, but no extra speed from the machine.
  CubStreakBullet::State* state = nullptr;
  if (auto* b = dynamic_cast<CubBullet02_CL*>(round)) state = &b->State;
  if (auto* b = dynamic_cast<CubBullet08_CL*>(round)) state = &b->State;
  if (state) {
    state->drift = 0;
    state->extraForward = ForwardSpeed;
    state->extraSide = SlideSpeed;
  }
  if (round) OwnProjectile(round);
}

// The machine's ForwardSpeed is subtracted from the speed the missile has after CreateObject, so
// that step must follow the creation. The target is stored as given; FirePressed passes 0 when it
// has no lock.
void CubPlayer_CL::LaunchMissile(std::int32_t type, std::int32_t pitch, std::int32_t target) {
  CubObjBase_CL* missile = System->ObjectFactory.CreateObject(
      type, GetPointWorld(2), Aim(pitch, Angles.heading + TurretYaw - 60), 0);
  if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) {
    m->ForwardSpeed -= ForwardSpeed;
    m->TargetId = target;
  }
  if (missile) OwnProjectile(missile);
}

// Takes one rocket without testing the count, so the caller must make sure Rockets is not 0. The
// side belongs to the caller and is flipped for the next call: 0 fires from point 5 and becomes 1,
// then 1 fires from point 3 and becomes 0.
void CubPlayer_CL::LaunchPodRocket(std::uint8_t& side) {
  --Rockets;
  FireDelay = 0;
  // Points 5 and 3 take turns.
  const std::int32_t point = side == 1 ? 3 : 5;
  side = side == 1 ? 0 : 1;
  // The draws in this order: replays repeat them.
  const std::int32_t pitch = Angles.pitch + GetRand(100) - 50;
  // Pitch and heading are drawn in separate statements because C++ leaves the evaluation order of
  // function arguments open; drawn inside the Aim call they could swap. Subtracting 50 centres the
  // spread on the aim.
  const std::int32_t heading = Angles.heading + TurretYaw + GetRand(100) - 50;
  CubObjBase_CL* rocket =
      System->ObjectFactory.CreateObject(kPodRocket, GetPointWorld(point), Aim(pitch, heading), 0);
  if (rocket) OwnProjectile(rocket);
}

void CubPlayer_CL::FireHeld() {
  CubSystemManager_CL& root = *System;
  CubObjectFactory_CL& factory = root.ObjectFactory;
  std::uint8_t* stats = root.Director.MedalStats;
  const std::int32_t aim_heading = Angles.heading + TurretYaw;

  if (Weapon == kWeaponMg) {
    // MgHeat counts down while firing, so a low value means hot. At 41 the round still goes out
    // while the counter drops to 40 and then to 0; later calls return here until it has climbed
    // above 40 again.
    if (MgHeat <= 40) return;
    --MgHeat;
    if (MgHeat <= 40) MgHeat = 0;  // overheated: wait until it has cooled to 41
    FireDelay = 2;
    const CubPose muzzle = MuzzlePoint();
    MgFlashAndSmoke(muzzle, Aim(Angles.pitch, aim_heading), MgFlashDelay, 2);
    LaunchStreakRound(kMgRound, GetPointWorld(1), Aim(Angles.pitch - 100, aim_heading - 60));
    stats[CubMedalStat::NonMainGunUsed] = 1;
    PlayPositional(29, 16000, 100000, 255, 255);
    return;
  }

  if (Weapon == kWeaponRockets) {
    // One sound covers the whole salvo, and it has to come before the loop, which may use up the
    // last rocket. An empty pod stays silent here; FirePressed gives the empty sound once per
    // press.
    if (Rockets != 0) PlayPositional(30, 16000, 100000, 255, 255);
    for (int i = 0; i < kRocketSalvo; ++i) {
      if (Rockets == 0) break;
      --Rockets;
      FireDelay = 0;
      // The draws in this order: replays repeat them.
      const std::int32_t pitch = Angles.pitch + GetRand(kRocketPitchRange) - kRocketPitchLow;
      const std::int32_t heading = aim_heading + GetRand(kRocketHeadingRange) - kRocketHeadingLow;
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
      GunBlastAt(MuzzlePoint(), Aim(Angles.pitch, aim_heading));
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
      // Both a target and a lock of at least 100 are needed; then the missile leaves with its
      // pitch lowered by 1000 and carries the target's id. At 99 it still fires and costs a
      // missile, but with target 0 and the plain pitch.
      if (SeekerTargetId != 0 && SeekerLock >= 100) {
        pitch -= 1000;
        target = SeekerTargetId;
      }
      LaunchMissile(kMissile, pitch, target);
      stats[CubMedalStat::NonMainGunUsed] = 1;
      stats[CubMedalStat::NonMachineGunUsed] = 1;
      PlayPositional(33, 36000, 100000, 255, 255);
      return;
    }
    case kWeaponRadar:
      // The medal flag goes up only with a candidate, while LockRadarCandidate runs either way.
      if (RadarCandidateId != 0) stats[CubMedalStat::NonMainGunUsed] = 1;
      LockRadarCandidate();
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
