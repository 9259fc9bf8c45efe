/*
 * Gives bullets their contact searches, statistics, markers and effects. FindGround samples the
 * motion from StartOfFramePose to Pose against the terrain, while FindEntry and TwoPointHit start
 * at Pose and look onward by the same motion. Both of these need a box in world coordinates, which
 * AbsoluteBox makes from an object's own box. ContactStatistics compares hit points across the
 * hit, so the caller reads them before dealing damage and calls it afterwards. Without a System
 * the helpers that need one do nothing or return null or false.
 */
#include "Object/Concreate/weapons/cub_bullet_support.h"

#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Object/Concreate/weapons/cub_warning.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace CubBulletSupport {

double DiveFactor(CubDive family, std::int32_t pitch) {
  // Pitch is in hundredths of a degree. Outside 20 to 180 degrees the factor is 1.0 and leaves the
  // damage as it is; from 45 degrees on it is constant, so F3 at 9000 multiplies by 4.
  if (pitch < 2000 || pitch > 18000) return 1.0;
  const double p = static_cast<double>(pitch);
  const bool ramp = pitch < 4500;
  switch (family) {
    case CubDive::F3: return ramp ? 1.0 + (p / 2500.0) * 3.0 : 4.0;
    case CubDive::F2: return ramp ? 1.0 + (p / 2500.0) * 2.0 : 3.0;
    case CubDive::G: return ramp ? (p / 2500.0) * 1.9 : 2.0;
  }
  return 1.0;
}

void PlaySound(CubObjBase_CL* bullet, std::int32_t sound, std::uint32_t volume,
               std::uint32_t audible) {
  if (!bullet->System) return;
  CubSoundRequest request;
  request.sound = sound;
  request.source = bullet->Pose;
  request.angles = bullet->Angles;
  request.coneHalfAngle = 36000;
  request.audibleDistance = audible;
  request.sender = bullet->ObjectId;
  request.volume = volume;
  bullet->System->SoundManager.PlaySeAt(request);
}

bool IsPlayersShot(CubObjBase_CL* bullet) {
  if (!bullet->System) return false;
  CubObjBase_CL* player = bullet->System->ObjectManager.GetPlayer();
  return player && player->ObjectId == bullet->OwnerId;
}

bool IsTerrain(CubObjBase_CL* other) { return other->GetCollisionClass() == kCollisionTerrain; }

bool IsPlainStructure(CubObjBase_CL* other) {
  return other->GetCollisionClass() == kCollisionStructure && other->AirFlag == 0 &&
         other->Side == 0;
}

void MarkMissed(CubObjBase_CL* bullet) {
  // A true result also proves that System is set, which the next line relies on.
  if (IsPlayersShot(bullet))
    bullet->System->Director.MedalStats[CubMedalStat::MissedShot] = 1;
}

void ContactStatistics(CubObjBase_CL* bullet, CubObjBase_CL* other, std::uint32_t hp_before) {
  if (!IsPlayersShot(bullet)) return;
  if (IsTerrain(other) || IsPlainStructure(other)) {
    bullet->System->Director.MedalStats[CubMedalStat::MissedShot] = 1;
    return;
  }
  const std::int32_t pitch = bullet->Angles.pitch;
  // A kill counts only if this contact took the last hit points; a target already at 0 is passed
  // over. The distance runs from where the bullet was fired to the target, not from the point of
  // impact.
  if (hp_before > 0 && other->GetHitPoints() == 0 && pitch >= 2000 && pitch <= 18000 &&
      CubObjBase_CL::Distance3D(bullet->SpawnPose, other->Pose) > 6000)
    ++bullet->System->Director.MedalStats[CubMedalStat::TopAttackKills];
}

namespace {

void SetOwnerSide(CubObjBase_CL* bullet, CubWarning_CL* marker) {
  // If the owner is already gone, the marker keeps the side it was created with.
  if (CubObjBase_CL* owner = bullet->System->ObjectManager.FindById(bullet->OwnerId))
    marker->Side = owner->Side;
}

}  // namespace

void LeaveInFlightMarker(CubObjBase_CL* bullet, std::int32_t projectile_type) {
  if (!bullet->System) return;
  auto* marker = dynamic_cast<CubWarning_CL*>(
      bullet->System->ObjectFactory.CreateObject(kInFlightMarker, bullet->Pose, bullet->Angles, 0));
  // The cast gives null both when nothing was created and when the factory made another type.
  if (!marker) return;
  marker->Origin = bullet->SpawnPose;
  marker->ProjectileType = projectile_type;
  marker->OwnerId = bullet->OwnerId;
  SetOwnerSide(bullet, marker);
}

CubObjBase_CL* LeaveImpactMarker(CubObjBase_CL* bullet, std::int32_t half_size) {
  if (!bullet->System) return nullptr;
  auto* marker = dynamic_cast<CubWarning_CL*>(
      bullet->System->ObjectFactory.CreateObject(kImpactMarker, bullet->Pose, bullet->Angles, 0));
  if (!marker) return nullptr;
  marker->Origin = bullet->SpawnPose;
  SetOwnerSide(bullet, marker);
  if (half_size != 0) marker->HalfSize = half_size;
  return marker;
}

CubBoundingBox LookAheadBox(const CubObjBase_CL* bullet, std::int32_t margin) {
  const CubPose d = bullet->GetFrameDisplacement();
  const std::int32_t ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z);
  CubBoundingBox box;
  // On each axis the box reaches from the bullet against the sign of d. With a margin of 50, d.x =
  // -300 gives -50..350 and d.x = 300 gives -350..50.
  box.xMin = (d.x < 0 ? 0 : -ax) - margin;
  box.sizeX = ax + 2 * margin;
  // yBottom is the largest y, since y grows downwards, and height is measured up from it. With d.y
  // = -300 and a margin of 50 the box covers -50..350.
  box.yBottom = (d.y < 0 ? ay : 0) + margin;
  box.height = ay + 2 * margin;
  box.zMin = (d.z < 0 ? 0 : -az) - margin;
  box.sizeZ = az + 2 * margin;
  for (std::int32_t& h : box.cornerHeights) h = ay;
  return box;
}

CubBoundingBox AbsoluteBox(CubObjBase_CL* other) {
  CubBoundingBox box = other->GetBoundingBox();
  // GetBoundingBox is relative to the object's origin. Only the position is added; the object's
  // angles are not applied here.
  box.xMin += other->Pose.x;
  box.yBottom += other->Pose.y;
  box.zMin += other->Pose.z;
  return box;
}

bool StrictlyInside(const CubBoundingBox& box, const CubPose& p) {
  // A point on a face is outside, so a box with a zero size on one axis holds no point.
  return box.xMin < p.x && p.x < box.xMin + box.sizeX && box.yBottom - box.height < p.y &&
         p.y < box.yBottom && box.zMin < p.z && p.z < box.zMin + box.sizeZ;
}

bool FindGround(CubObjBase_CL* bullet, int steps, bool floating, CubPose* point,
                std::int32_t* ground_height) {
  if (!bullet->System) return false;
  const CubGround_CL* ground = bullet->System->ObjectManager.GetGround();
  if (!ground) return false;
  // The outputs are written only when the result is true. The number of steps must not be 0, since
  // the motion is divided by it.
  CubPose p = bullet->StartOfFramePose;
  const CubPose& now = bullet->Pose;
  const std::int32_t mx = now.x - p.x, my = now.y - p.y, mz = now.z - p.z;
  for (int i = 0; i < steps; ++i) {
    const std::int32_t h = ground->HeightAt(p.x, p.y, p.z);
    // Greater y is lower, so this is true at or below the ground. The first pass tests the start
    // of the frame itself.
    if (p.y >= h) {
      *point = p;
      *ground_height = h;
      return true;
    }
    if (floating) {
      // The cast drops the fraction after every addition, so the height is looked up at whole
      // coordinates.
      p.x = static_cast<std::int32_t>(p.x + static_cast<double>(mx) / steps);
      p.y = static_cast<std::int32_t>(p.y + static_cast<double>(my) / steps);
      p.z = static_cast<std::int32_t>(p.z + static_cast<double>(mz) / steps);
    } else {
      // A motion of 1000 in 30 steps advances 33 at a time, so the last sample lies at 957. The
      // true end is therefore tested after the loop.
      p.x += mx / steps;
      p.y += my / steps;
      p.z += mz / steps;
    }
  }
  const std::int32_t h = ground->HeightAt(now.x, now.y, now.z);
  if (now.y < h) return false;
  *point = now;
  *ground_height = h;
  return true;
}

bool FindEntry(CubObjBase_CL* bullet, const CubBoundingBox& box, CubPose* point) {
  const CubPose& now = bullet->Pose;
  const CubPose& start = bullet->StartOfFramePose;
  // A motion of 2000 gives steps of 100, so the samples lie 0 to 1900 beyond the current position.
  // A motion under 20 on an axis gives a step of 0 there.
  const std::int32_t sx = (now.x - start.x) / 20, sy = (now.y - start.y) / 20,
                     sz = (now.z - start.z) / 20;
  CubPose p = now;
  for (int k = 0; k < 20; ++k) {
    if (StrictlyInside(box, p)) {
      *point = p;
      return true;
    }
    p.x += sx;
    p.y += sy;
    p.z += sz;
  }
  return false;
}

bool TwoPointHit(CubObjBase_CL* bullet, const CubBoundingBox& box) {
  const CubPose& now = bullet->Pose;
  const CubPose& start = bullet->StartOfFramePose;
  CubPose half = now;
  half.x += (now.x - start.x) / 2;
  half.y += (now.y - start.y) / 2;
  half.z += (now.z - start.z) / 2;
  // With a motion of 3000 the points tested lie 0 and 1500 beyond the bullet's position.
  return StrictlyInside(box, now) || StrictlyInside(box, half);
}

CubObjBase_CL* Create(CubObjBase_CL* bullet, std::int32_t type, const CubPose& at,
                      const CubAngles& angles) {
  if (!bullet->System) return nullptr;
  return bullet->System->ObjectFactory.CreateObject(type, at, angles, 0);
}

CubCommonEffect_CL* Preset(CubObjBase_CL* bullet, std::int32_t type, const CubPose& at,
                           const CubAngles& angles) {
  return dynamic_cast<CubCommonEffect_CL*>(Create(bullet, type, at, angles));
}

void GroundPuff(CubObjBase_CL* bullet, const GroundPuffRanges& r) {
  CubAngles a;
  // Negative pitch points up. A range of 20 gives 0 to 20 degrees above level, in whole degrees.
  a.pitch = -GetRand(r.pitch) * 100;
  a.heading = GetRand(360) * 100;
  a.roll = GetRand(360) * 100;
  CubPose at = bullet->Pose;
  at.x += GetRand(1000) - 500;
  at.y -= GetRand(100);
  at.z += GetRand(1000) - 500;
  CubCommonEffect_CL* e = Preset(bullet, 38001, at, a);
  const std::int32_t speed = GetRand(r.speed);
  const std::int32_t scale_start = GetRand(5) + 5;
  const std::int32_t scale_end = GetRand(r.scaleEndRange) + r.scaleEndBase;
  const std::int32_t life = GetRand(r.lifeRange) + r.lifeBase;
  // Tested only after the last draw, so a failed creation uses up as many random numbers as a
  // successful one.
  if (!e) return;
  e->Speed = speed;
  e->SpeedStep = 0;
  e->Spin = 0;
  e->ScaleStart = scale_start;
  e->ScaleEnd = scale_end;
  e->Life = life;
}

}  // namespace CubBulletSupport
