/*
 * Flies the long-range missile on the common driver while taking its target afresh from the
 * player's radar lock in each update. The driver's walk step ramps the speed, gives up a target
 * that has been passed and reports to the HUD. Contact ends the flight in one of two ways: the
 * ground sets off the heavy explosion at once, while another object takes the damage and only
 * starts a countdown, which the next update turns into an air burst. Target state lasts one update
 * at most, since the lock overwrites it.
 */
#include "Object/Concreate/weapons/cub_long_missile.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_missile_smoke.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_heavy_explosion.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

// The base call comes first because it writes its own speed, ranges and lead values, which the
// lines after it replace. This missile starts from standstill instead of at 600.
void CubLongMissile_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubMissile_CL::Init3d(system, pose, angles, texture_table);
  ForwardSpeed = 0;
  LeadDivisor = 100;
  SetSensorRanges(500000, 4500, 0);
  EngagementRange = 500000;
  TrailLife = 30;
  BurstCountdown = 0;
}

void CubLongMissile_CL::Update() {
  // No statistics: the missile is the support call's, not the player's shot.
  if (Age > 615) Remove();
  // Taken before the driver moves the missile, so the trail laid afterwards spans this frame's
  // motion.
  TrailAnchor = Pose;
  MoveState = kStateWalk;
  const CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  TargetId = player ? player->RadarLockId : 0;
  if (Age == 0) LaunchAlert();

  // Calls the common driver directly and bypasses the base missile's Update, so flares, line of
  // sight and the evaded count play no part here.
  CubGameObject_CL::Update();

  LayTrail(TrailLife);
  if (Age < 3) {
    // The second puff one frame's motion ahead; their own growth kept.
    CubPose first = Pose;
    first.x += GetRand(100) - 50;
    first.y += GetRand(100) - 50;
    first.z += GetRand(100) - 50;
    Create(this, 32005, first, Angles);
    // The displacement points from the present position back to the previous one; subtracting it
    // therefore leads forward.
    const CubPose back = GetFrameDisplacement();
    CubPose second = Pose;
    second.x = second.x - back.x + GetRand(100) - 50;
    second.y = second.y - back.y + GetRand(100) - 50;
    second.z = second.z - back.z + GetRand(100) - 50;
    Create(this, 32005, second, Angles);
  }
  // Runs after the flight step, so the burst happens at the new position, one frame's motion
  // beyond the hit.
  if (BurstCountdown != 0) {
    if (--BurstCountdown == 0) AirBurst();
  }
}

void CubLongMissile_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // From 0 the speed gains 100 a step and reaches 5000 after 50 steps. kTopSpeed is this class's
  // own 5000, which hides the base's 3000.
  ForwardSpeed = std::min(ForwardSpeed + 100, kTopSpeed);
  LeadDivisor = kTopSpeed;
  *countdown = 1000;
  const auto d = static_cast<std::int32_t>(sit->targetDistance);
  // The two tests below apply only when the distance has stopped shrinking. With a closest
  // approach of 15000, a reading of 15400 drops the target as passed; at 60000 it is dropped only
  // if it lies more than 110 degrees off the nose.
  if (d < ClosestDistance) {
    ClosestDistance = d;
  } else if (d <= 20000) {
    TargetId = 0;
  } else if (std::abs(sit->targetBearing) > 11000) {
    TargetId = 0;
  }
  // Only until the next update: it takes the radar lock again then.
  CubGameGui_CL& gui = System->Director.GameGui;
  gui.MissileInFlight = 1;
  // Set before the id is chosen, so a homing missile can replace an id already recorded, while one
  // without a target takes only an empty slot.
  if (TargetId != 0 && sit->target) gui.MissileHoming = 1;
  if (gui.GuidedMissile == 0 || gui.MissileHoming == 1) gui.GuidedMissile = ObjectId;
}

void CubLongMissile_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                     std::int32_t* yaw_step, std::int32_t* up_limit,
                                     std::int32_t* down_limit, std::int32_t* yaw_limit) {
  // The pitch step grows as the distance shrinks: 0 beyond 120000, 100 at 90000, 300 at 50000 and
  // 500 from 20000 inwards. Yaw stays at 100 throughout.
  if (sit->target) {
    // Far off it only turns; closing in it dives ever harder.
    const std::uint32_t d = sit->targetDistance;
    *pitch_step = d <= 20000 ? 500 : d <= 80000 ? 300 : d <= 120000 ? 100 : 0;
    *yaw_step = 100;
  } else {
    *pitch_step = 0;
    *yaw_step = 0;
  }
  *up_limit = 4500;
  *down_limit = 8500;
  *yaw_limit = 36000;
}

bool CubLongMissile_CL::Collide(CubObjBase_CL* other) {
  if (Age < 2 || other->GetTypeId() == kSmokeScreenType) return false;
  // Cleared even if the ground test below finds no contact; the next update reads the radar lock
  // again.
  TargetId = 0;
  if (IsTerrain(other)) {
    const CubGround_CL* ground = System->ObjectManager.GetGround();
    if (!ground) return false;
    // The point half a frame's motion on counts as well.
    const CubPose back = GetFrameDisplacement();
    const CubPose ahead = cub_effects::Offset(Pose.x - back.x / 2, Pose.y - back.y / 2,
                                              Pose.z - back.z / 2);
    // Height grows downwards, so a y at or beyond the ground's value means the point has reached
    // it.
    const bool met = Pose.y >= ground->HeightAt(Pose.x, Pose.y, Pose.z) ||
                     ahead.y >= ground->HeightAt(ahead.x, ahead.y, ahead.z);
    if (!met) return false;
    // On the line of its motion where it meets the ground, 1 above it.
    CubPose p = StartOfFramePose;
    const CubPose end = ahead;
    // Walks from the start of the frame to half a frame ahead and stops at the first point in the
    // ground. At speed 5000 that is 7500 units in steps of about 117. If no step meets it, p ends
    // on the far point.
    for (int i = 1; i <= 64; ++i) {
      CubPose q = cub_effects::Offset(StartOfFramePose.x + (end.x - StartOfFramePose.x) * i / 64,
                                      StartOfFramePose.y + (end.y - StartOfFramePose.y) * i / 64,
                                      StartOfFramePose.z + (end.z - StartOfFramePose.z) * i / 64);
      p = q;
      if (q.y >= ground->HeightAt(q.x, q.y, q.z)) break;
    }
    p.y = ground->HeightAt(p.x, p.y, p.z) - 1;
    // Must precede the explosion, which reads its centre from the missile's Pose.
    SetPosition(p);
    Remove();
    // The heavy explosion plays the blast's two sounds itself.
    CubHeavyExplosion::Explode(this, CubHeavyExplosion::kLongRange);
    return true;
  }
  other->TakeDamage(65535, this);
  CubAngles a{0, 0, GetRand(360) * 100};
  if (CubCommonEffect_CL* smoke = Preset(this, 38002, Pose, a)) {
    smoke->ScaleStart = 50;
    smoke->ScaleEnd = 70;
  }
  // Returning false after this leaves the missile flying until its next update. Another contact
  // before then sets the same 1 again and does not postpone the burst.
  BurstCountdown = 1;
  return false;
}

void CubLongMissile_CL::AirBurst() {
  const CubPose p = Pose;
  const CubAngles a = Angles;
  if (CubCommonEffect_CL* flash = Preset(this, 31015, p, a)) {
    flash->Life = 30;
    flash->ScaleStart = 120;
    flash->ScaleEnd = 80;
  }
  // A ring of six points, run two and a half times.
  CubPose ring;
  // The variable outlives the loop on purpose of the next one: its last value, at 840 degrees,
  // equals 120 degrees on the circle, and the 15 smoke presets below start from there.
  for (int w = 0; w <= 840; w += 60) {
    ring = cub_effects::Offset(p.x + static_cast<std::int32_t>(cub_effects::SinDegrees(w) * 1800.0f),
                               p.y,
                               p.z + static_cast<std::int32_t>(cub_effects::CosDegrees(w) * 1800.0f));
    CubAngles r;
    r.pitch = GetRand(180) - 9000;
    r.heading = GetRand(360) * 100;
    r.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Preset(this, 38000, ring, r);
    const std::int32_t spin = GetRand(200) - 100;
    if (!e) continue;
    e->Speed = 750;
    e->SpeedStep = -16;
    e->Spin = spin;
    e->ScaleStart = 50;
    e->ScaleEnd = 70;
  }
  // Declared outside the loop because the large smoke afterwards takes the pitch and heading of
  // the last preset drawn.
  CubAngles last;
  for (int i = 0; i < 15; ++i) {
    last.pitch = (GetRand(180) - 90) * 100;
    last.heading = GetRand(360) * 100;
    last.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Preset(this, 38001, ring, last);
    const std::int32_t speed = GetRand(200) + 400;
    const std::int32_t n = GetRand(30) + 30;
    if (!e) continue;
    e->Speed = speed;
    e->SpeedStep = -10;
    e->Spin = 0;
    e->Life = 40;
    e->ScaleStart = n;
    e->ScaleEnd = n + 30;
  }
  if (CubCommonEffect_CL* big =
          Preset(this, 38002, p, CubAngles{last.pitch, last.heading, GetRand(360) * 100})) {
    big->ScaleStart = 150;
    big->ScaleEnd = 200;
  }
  const int fragments = GetRand(10) + 25;
  for (int i = 0; i < fragments; ++i) Create(this, 33000, p, a);
  PlaySound(this, 37, 400);
  PlaySound(this, 36, 400);
  cub_effects::RaiseIllumination(System, 60);
  // The missile has been kept since the hit so that it could serve as the source of these effects;
  // it goes only now.
  Remove();
}
