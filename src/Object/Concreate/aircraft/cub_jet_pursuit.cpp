/*
 * Holds flight and weapon logic for jets as free functions that keep no state: tuning comes in
 * through rule structures, and countdowns live in the caller and are changed through references.
 * JetLookAhead supplies the point that JetSwerveFromObstacle tests, and a swerve sets the avoid
 * countdown that JetPursuitTactic then obeys before anything else. JetGunOrMissile charges the
 * heat and cooldowns that JetCoolGuns runs down. Up is negative y and angles are hundredths of a
 * degree.
 */
#include "Object/Concreate/aircraft/cub_jet_pursuit.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/weapons/cub_bullet09.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kMuzzlePoint = 1;
// The dividing line between weapons: missiles beyond it, cannon at or inside it.
constexpr std::int64_t kMissileRange = 112000;

}  // namespace

// Drag runs from 3 when level to 3 + dragSpan at 40 degrees of bank or more, and thrust from 7 to
// 23 around 15 with the nose's pitch. The rule's noseLimit must not be 0, as it is a divisor.
void JetEnergyStep(const CubGameObject_CL* jet, const CubJetEnergyRule& rule, std::int32_t* drag,
                   std::int32_t* thrust, std::int32_t* turn_limit, std::uint8_t& freeze) {
  const std::int32_t bank = std::min(std::abs(AngleDiff(0, jet->Angles.roll)), 4000);
  *drag = 3 + rule.dragSpan * bank / 4000;
  const std::int32_t nose =
      std::clamp(AngleDiff(0, jet->Angles.pitch), -rule.noseLimit, rule.noseLimit);
  *thrust = 15 + 8 * nose / rule.noseLimit;
  const std::int32_t speed = jet->ForwardSpeed;
  // Near minimum speed the jet turns more weakly. With a turnSpan of 150, at 100 above minSpeed
  // the limit is 50 + 150 * 100 / 200 = 125. From minSpeed + 200 up, the caller's value is left
  // alone.
  if (speed < rule.minSpeed + 200)
    *turn_limit = 50 + rule.turnSpan * (speed - rule.minSpeed) / 200;
  // Comes last so that it overrides the speed-based limit. JetPursuitTactic only tests its freeze
  // count and doesn't lower it.
  if (freeze > 0) {
    --freeze;
    *turn_limit = 0;
  }
}

CubPose JetLookAhead(CubGameObject_CL* jet, std::int32_t frames, std::int32_t* alt_now,
                     std::int32_t* alt_ahead) {
  CubPose& pose = jet->Pose;
  // Sinks the jet by 20 on every call, so calling this twice in a frame doubles the sink. Heights
  // are measured after it: with ground at -1000 and the jet at -5000, alt_now is 3999.
  pose.y += 20;
  *alt_now = AircraftGroundHeight(jet->System, pose.x, pose.y, pose.z) - 1 - pose.y;
  const CubPose ahead = jet->PointAhead(frames * jet->ForwardSpeed);
  // The ground is taken under the point ahead, not under the jet. A point at or below it reports a
  // height of 0.
  const std::int32_t ground_ahead = AircraftGroundHeight(jet->System, ahead.x, ahead.y, ahead.z);
  *alt_ahead = ahead.y < ground_ahead ? ground_ahead - 1 - ahead.y : 0;
  return ahead;
}

bool JetSwerveFromObstacle(CubGameObject_CL* jet, const CubPose& ahead, std::int32_t margin,
                           CubAiSituation* sit, std::uint8_t& avoid) {
  CubObjBase_CL* obstacles[32];
  // The search reach is 45 frames of flight at the present speed; the list is read up to its first
  // null.
  jet->FindTargetsInGrid(static_cast<std::uint32_t>(45 * jet->ForwardSpeed), obstacles);
  for (CubObjBase_CL* o : obstacles) {
    if (!o) break;
    const CubBoundingBox box = o->GetBoundingBox();
    // The obstacle's top, raised by the margin, is compared with the height of the point ahead. A
    // 3000 high box standing at y 0 with a margin of 500 reaches -3500: a point at -4000 clears
    // it, one at -3000 doesn't.
    if (o->Pose.y + box.yBottom - box.height - margin >= ahead.y) continue;
    avoid = 10;
    // Without a route there is no waypoint to turn from: no swerve turn.
    std::int32_t e = 0;
    if (const auto* point = jet->RouteList) {
      const CubAngles to_point =
          CubObjBase_CL::FacingAngles(jet->Pose, At3(point->x, point->y, point->z));
      e = AngleDiff(jet->Angles.heading, to_point.heading);
    }
    // Turns away from the waypoint's side. Small errors are enlarged so that the swerve is
    // noticeable: 300 becomes -3000, while 2000 becomes just -2000.
    sit->waypointBearing = std::abs(e) < 500 ? -10 * e : -e;
    sit->tactic = CubGameObject_CL::kTacticRoute;
    // With the target dropped and the route tactic set, the changed bearing is what steers the jet
    // instead of the fight.
    sit->target = nullptr;
    return true;
  }
  return false;
}

// Limits an angle to either side of 0 on the 0 to 36000 circle. With a limit of 3000, 5000 becomes
// 3000, 31000 becomes 33000, and 34000 is unchanged. The limit must be below 18000.
std::int32_t JetClampAngle(std::int32_t angle, std::int32_t limit) {
  std::int32_t a = CubCommonCalc_CL::NormalizeAngle(angle);
  if (a > limit && a < 18000) a = limit;
  if (a > 18000 && a < 36000 - limit) a = 36000 - limit;
  return a;
}

void JetCoolGuns(const CubJetGuns& guns) {
  if (guns.missileCooldown > 0) --guns.missileCooldown;
  if (guns.gunHeat > 0) --guns.gunHeat;
  if (guns.gunCooldown > 0) --guns.gunCooldown;
}

// Countdowns are checked in strict order: avoid, freeze, break, extend. The first one running
// decides the mode and returns, so the pursuit tests below are reached only when all four are at
// 0.
void JetPursuitTactic(CubGameObject_CL* jet, const CubJetPursuitRule& rule,
                      const CubJetCountdowns& c, std::int32_t turn_limit, CubAiSituation* sit,
                      std::uint8_t* mode, std::int32_t* turn_limit_out) {
  *turn_limit_out = turn_limit;
  if (c.avoid > 0) {
    --c.avoid;
    *turn_limit_out = rule.avoidTurnLimit;
    *mode = 2;
    return;
  }
  if (c.freeze > 0) {
    *turn_limit_out = 0;
    *mode = 0;
    return;
  }
  if (c.brk > 0) {
    --c.brk;
    // Break and extend cancel each other, so one manoeuvre doesn't lead straight into the other.
    c.extend = 0;
    *mode = 7;
    return;
  }
  if (c.extend > 0) {
    --c.extend;
    c.brk = 0;
    *mode = 1;
    return;
  }
  // Aimed at with no target of its own, the jet begins a break at random. The countdown was
  // already tested above, so the break shows from the next call.
  if (jet->AimedAt == 1 && !sit->target && GetRand(30) == 1) c.brk = 60;

  if (sit->tactic == CubGameObject_CL::kTacticEngage && sit->target) {
    CubObjBase_CL* t = sit->target;
    const CubPose t_moved = t->GetFrameDisplacement();  // start of frame minus now
    const std::int32_t ts = Hypot2D(t_moved.x, t_moved.z);
    const std::int32_t d0 = CubObjBase_CL::Distance3D(jet->Pose, t->Pose);
    // The displacement points backwards, so subtracting it moves the target one frame on: from 100
    // to 130 it is -30, giving 160.
    const CubPose next = At3(t->Pose.x - t_moved.x, t->Pose.y - t_moved.y, t->Pose.z - t_moved.z);
    const std::int32_t d1 = CubObjBase_CL::Distance3D(jet->StartOfFramePose, next);
    const std::int64_t closing = std::int64_t{d1} - d0;
    const std::int64_t d = sit->targetDistance;
    const std::int32_t bearing = sit->targetBearing;
    const bool head_on = d < 56000 && sit->targetAspect >= 16500;
    const bool overtaking =
        bearing <= rule.overtakeBearing && d < 168000 && closing > 0 && d0 < 7 * closing;
    // A slow target needs a different bearing near and far; its speed counts horizontal movement
    // only.
    const bool slow = ts < rule.slowTargetSpeed &&
                      ((d < rule.slowNear && bearing >= 3000) ||
                       (d >= rule.slowNear && d < rule.slowFar && bearing >= rule.slowFarBearing));
    if (head_on || overtaking || slow) {
      *mode = 3;
      return;
    }
    // The target is within 20 degrees of directly behind. The extend run set here also starts at
    // the next call.
    if (c.extend == 0 && d < jet->EngagementRange && bearing > 16000 && bearing < 20000 &&
        sit->targetAspect >= 16000 && GetRand(30) == 1)
      c.extend = 45;
  } else if (sit->tactic == CubGameObject_CL::kTacticRoute && jet->RouteList &&
             CubObjBase_CL::Distance3D(jet->Pose, At3(jet->RouteList->x, jet->RouteList->y, jet->RouteList->z)) <
                 560000 &&
             std::abs(sit->waypointBearing) > 1000) {
    *mode = 0;
    return;
  }
  *mode = 2;
}

bool JetGunOrMissile(CubGameObject_CL* jet, const CubJetGuns& guns, CubAiSituation* sit,
                     std::int32_t* fire_delay) {
  if (sit->targetDistance > jet->EngagementRange) return false;
  if (std::abs(sit->pitchError) > 300) return false;
  CubSystemManager_CL* system = jet->System;
  // 255 means nothing is in the way. Without a target object this test is skipped.
  if (sit->target && system->ObjectManager.CheckLineOfSight(jet->Pose, sit->target->Pose) != 255)
    return false;
  const CubPose muzzle = jet->GetPointWorld(kMuzzlePoint);
  CubAngles aim = jet->Angles;
  CubObjectFactory_CL& factory = system->ObjectFactory;
  if (sit->targetDistance > kMissileRange) {
    // A missile homes on an object: at a bare point nothing is launched.
    if (guns.missileCooldown > 0 || guns.missilesLeft == 0 || !sit->target) return false;
    // The missile and its reload are spent before creation, whether or not an object results.
    --guns.missilesLeft;
    guns.missileCooldown = 75;
    if (auto* m = dynamic_cast<CubGameObject_CL*>(factory.CreateObject(40012, muzzle, aim, 0)))
      m->TargetId = sit->target->ObjectId;
    PlaySoundFrom(jet, muzzle, 33, aim, 16000, 50000, 255);
  } else {
    if (guns.gunCooldown > 0) return false;
    // Each shot adds 2 and JetCoolGuns takes off 1, so firing and cooling once a frame passes 90
    // on the 90th shot in a row. That round still leaves before the pause of 30.
    guns.gunHeat = static_cast<std::uint8_t>(guns.gunHeat + 2);
    if (guns.gunHeat > 90) {
      guns.gunHeat = 0;
      guns.gunCooldown = 30;
    }
    jet->AimCorrection(jet->GetSkillLevel(), 40009, &aim,
                       static_cast<std::int32_t>(sit->targetDistance));
    factory.CreateObject(31009, muzzle, aim, 0);
    if (auto* round = dynamic_cast<CubBullet09_CL*>(factory.CreateObject(40009, muzzle, aim, 0))) {
      // The round takes on the jet's own motion, so that it leaves the muzzle relative to the
      // moving aircraft.
      round->State.drift = jet->VerticalSpeed;
      round->State.extraForward = jet->ForwardSpeed;
      round->State.extraSide = jet->LateralSpeed;
    }
    PlaySoundFrom(jet, muzzle, 29, aim, 16000, 180000, 500);
  }
  *fire_delay = 0;
  return true;
}
