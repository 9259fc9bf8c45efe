// The behaviour driver's bookkeeping steps: the start of the pass, the target
// geometry with its lead, the tactic from the current waypoint, the evade
// phases and the look to the sides.
#include <cstdint>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"

namespace {

constexpr std::int32_t kDefaultHalfExtent = 307200;
// A map size counts cells over the full width, so the half-extent per cell is 1536: a map 200
// cells wide reaches from -307200 to 307200, the same as the default.
constexpr std::int32_t kMapCell = 1536;
constexpr std::uint32_t kLeadNear = 5000;
constexpr std::int32_t kLeadClearance = 100;

std::int32_t Minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Height is left out, so an aircraft far above a waypoint still arrives at it. Both the approach
// count and the arrival test use this distance.
std::uint32_t HorizontalDistance(const CubObjBase_CL* o, const CubWaypoint* w) {
  return static_cast<std::uint32_t>(Hypot2D(Minus(w->x, o->Pose.x), Minus(w->z, o->Pose.z)));
}

CubPose PointOf(const CubWaypoint* w) {
  CubPose p;
  p.x = w->x;
  p.y = w->y;
  p.z = w->z;
  return p;
}

}  // namespace

void CubGameObject_CL::GetMapBounds(std::int32_t* half_width, std::int32_t* half_depth) const {
  *half_width = kDefaultHalfExtent;
  *half_depth = kDefaultHalfExtent;
  const CubGround_CL* ground = System ? System->ObjectManager.GetGround() : nullptr;
  // A ground without a map (size 0) would shut every unit out; it bounds nothing.
  if (!ground || ground->MapWidth == 0 || ground->MapHeight == 0) return;
  *half_width = static_cast<std::int32_t>(ground->MapWidth * kMapCell);
  *half_depth = static_cast<std::int32_t>(ground->MapHeight * kMapCell);
}

// Has to run before the other driver steps: they add to this record and read the aim angles and
// the waypoint bearing set here.
void CubGameObject_CL::DriverBeginPass(CubAiSituation* sit) {
  // Step 1.
  *sit = CubAiSituation{};
  AppliedTurn = 0;

  // Step 2.
  if (DesignationCountdown > 0) --DesignationCountdown;
  sit->aimHeading = Angles.heading;
  sit->aimPitch = Angles.pitch;
  if (JointManager) {
    // Joint 0 means the unit turns as a whole, so its own heading stays the aim. A missing joint
    // or part falls back to the same value.
    if (YawJoint != 0) {
      const CubJointNode* node = JointManager->FindJoint(static_cast<std::uint32_t>(YawJoint));
      if (node && node->part) sit->aimHeading += node->part->GetWorldAngles().heading;
    }
    if (PitchJoint != 0) {
      const CubJointNode* node = JointManager->FindJoint(static_cast<std::uint32_t>(PitchJoint));
      if (node && node->part) sit->aimPitch += node->part->GetWorldAngles().pitch;
    }
  }
  if (const CubWaypoint* w = RouteList) {
    if (HorizontalDistance(this, w) > w->radius) {
      // Counts passes in a row spent outside the radius; one pass inside, or losing the route,
      // starts it again. DriverChooseTactic compares it with 75 to stop fighting on the way and
      // move on.
      ++ApproachFrames;
    } else {
      ApproachFrames = 0;
    }
    const CubAngles dir = FacingAngles(Pose, PointOf(w));
    sit->waypointBearing = AngleDiff(Angles.heading, dir.heading);
  } else {
    ApproachFrames = 0;
  }
  if (JammedCountdown > 0) --JammedCountdown;
  if (TargetHoldCountdown > 0) --TargetHoldCountdown;
  // Must come after the decrement. Held at 1, the countdown cannot expire, so DriverFindTarget
  // does not drop the kept target for time while searching is off.
  if (SearchOff == 1) TargetHoldCountdown = 1;
}

void CubGameObject_CL::DriverTargetGeometry(CubAiSituation* sit) {
  // An attack point wins over a target: distance, bearing and errors then describe the point,
  // although sit->target stays set.
  const bool attack = AttackPointCountdown > 0;
  if (!sit->target && !attack) return;

  CubPose aim;
  if (attack) {
    aim.x = AttackPoint[0];
    aim.y = AttackPoint[1];
    aim.z = AttackPoint[2];
    // An attack point always counts as within the engagement range.
    std::uint32_t d = static_cast<std::uint32_t>(Distance3D(Pose, aim));
    // With a range of 50000, a point 80000 away is recorded as 49999.
    if (d > EngagementRange) d = EngagementRange - 1;
    sit->targetDistance = d;
  } else {
    aim = sit->target->Pose;
  }

  // A point below the unit faces with a positive pitch.
  const CubAngles dir = FacingAngles(Pose, aim);
  sit->targetBearing = AngleDiff(Angles.heading, dir.heading);
  sit->pitchError = AngleDiff(sit->aimPitch, dir.pitch);
  sit->yawError = AngleDiff(sit->aimHeading, dir.heading);
  sit->targetAspect = attack ? 0 : std::abs(AngleDiff(sit->target->Angles.heading, dir.heading));

  // From here only the two aim errors are replaced. Bearing, aspect and distance go on describing
  // where the target is now.
  if (attack || !sit->target || !(LeadOn == 1 || DesignationCountdown != 0)) return;

  // Aim where the target will be: its last frame's motion, once per lead divisor of distance.
  CubPose p = sit->target->Pose;
  CubPose m = sit->target->GetFrameDisplacement();
  // The lead is horizontal; climbing or diving is not predicted.
  m.y = 0;
  const auto d = static_cast<std::uint32_t>(Distance3D(Pose, p));
  // Whole steps only: at distance 9000 with divisor 2000, k is 4 and four frames of motion are
  // applied. Below 2000 it is 0 and the aim stays on the target.
  const std::int32_t k = LeadDivisor != 0 ? static_cast<std::int32_t>(d) / LeadDivisor : 0;
  p.x -= m.x * k;
  p.z -= m.z * k;
  if (d > kLeadNear) {
    // Without a ground there is nothing to keep the lead point above.
    if (const CubGround_CL* ground = System->ObjectManager.GetGround()) {
      const std::int32_t floor = ground->HeightAt(p.x, p.y, p.z) - kLeadClearance;
      // y grows downwards, so a larger y is lower. This lifts a lead point that falls below 100
      // above the ground.
      if (p.y > floor) p.y = floor;
    }
  }
  const CubAngles led = FacingAngles(Pose, p);
  sit->pitchError = AngleDiff(sit->aimPitch, led.pitch);
  sit->yawError = AngleDiff(sit->aimHeading, led.heading);
}

void CubGameObject_CL::DriverChooseTactic(CubAiSituation* sit) {
  const bool has_target = sit->target != nullptr;
  CubWaypoint* w = RouteList;
  if (!w) {
    sit->tactic = has_target ? kTacticEngage : kTacticHold;
    return;
  }
  const std::uint32_t distance = sit->targetDistance;
  // DriverFindTarget of opposing units raises ThreatCount when they see this one, so a threat
  // means being seen, not being hit.
  const bool threat = ThreatCount > 0;
  const std::uint32_t horizontal = HorizontalDistance(this, w);
  const bool arrived = horizontal <= w->radius;
  const bool in_range = has_target && distance <= EngagementRange;

  // Engage, but a friendly unit beyond the map's edge turns back and lets go.
  auto engage = [&]() {
    std::int32_t hw = 0, hd = 0;
    GetMapBounds(&hw, &hd);
    const bool outside = Pose.x < -hw || Pose.x > hw || Pose.z < -hd || Pose.z > hd;
    if (Side == 0 && outside) {
      sit->target = nullptr;
      // The id must go together with the pointer, or the next pass would look the same target up
      // again and keep it.
      TargetId = 0;
      return kTacticRoute;
    }
    return kTacticEngage;
  };

  std::uint8_t tactic = kTacticHold;
  switch (w->kind) {
    case 0:
    case 10:
      tactic = kTacticRoute;
      break;
    // Engages on the way only when able to aim and seen by an enemy, within a fixed 45000 instead
    // of EngagementRange. Arrival ends the fight.
    case 1:
      if (arrived) {
        tactic = kTacticHold;
      } else if (has_target && (AbilityBits & kAbilityAim) && threat && distance <= 45000) {
        tactic = kTacticEngage;
      } else {
        tactic = kTacticRoute;
      }
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      // Tested before arrival, so a threatened unit at a waypoint with sequence 255 fights on the
      // way too. After 75 passes outside the radius this no longer applies.
      if (has_target && threat && w->sequence == 255 && ApproachFrames <= 75) {
        tactic = engage();
      } else if (arrived) {
        if (has_target) {
          tactic = engage();
        } else {
          // A large radius can count as arrived while still far off: with radius 15000, a unit at
          // 12000 keeps moving and one at 9000 holds.
          tactic = horizontal > 10000 ? kTacticRoute : kTacticHold;
        }
      } else if (has_target && w->kind == 3) {
        tactic = kTacticEngage;
      } else if (has_target && ApproachFrames <= 75 &&
                 (distance <= 30000 || (threat && distance <= EngagementRange))) {
        tactic = kTacticEngage;
      } else {
        tactic = kTacticRoute;
      }
      break;
    case 6:
      // Overwrites the errors from DriverTargetGeometry, so this step must follow it. The aim
      // turns to the waypoint and a fixed pitch, even with a target present.
      sit->yawError = AngleDiff(sit->aimHeading, Angles.heading + sit->waypointBearing);
      sit->pitchError = AngleDiff(sit->aimPitch, -260);
      tactic = std::abs(sit->waypointBearing) <= 500 ? kTacticHold : kTacticRoute;
      break;
    case 7:
      LookOffsetOn = 1;
      LookOffset = sit->waypointBearing;
      tactic = kTacticHold;
      // Facing it: a look without a timeout is done.
      if (w->timeout == 0 && sit->waypointBearing >= -3 && sit->waypointBearing <= 3) w->radius = 0;
      break;
    case 8:
      if (in_range) {
        // A target at 35000 within range is passed by unless the unit is threatened; at 25000 or
        // less it is engaged anyway.
        tactic = (distance <= 25000 || threat) ? kTacticEngage : kTacticRoute;
      } else {
        tactic = kTacticRoute;
      }
      break;
    case 9:
      if (in_range) {
        if (distance <= 25000 || threat) {
          tactic = kTacticEngage;
        } else {
          tactic = arrived ? kTacticHold : kTacticRoute;
        }
      } else if (arrived) {
        tactic = kTacticHold;
      } else if (has_target && threat && distance <= 45000) {
        // Reached only beyond EngagementRange, so it matters for units whose range is below 45000.
        tactic = kTacticEngage;
      } else {
        tactic = kTacticRoute;
      }
      break;
    default:
      tactic = kTacticHold;
      break;
  }
  sit->tactic = tactic;
}

// Read from high to low: 75 to 68 stands still, 67 to 38 evades, 37 to 31 slows down and 30 to 1
// evades again. Higher values leave the chosen tactic alone.
void CubGameObject_CL::DriverEvade(CubAiSituation* sit) {
  const std::uint8_t e = EvadeCountdown;
  if (e == 0) return;
  if (e >= 68 && e <= 75) {
    sit->tactic = kTacticHold;
    ForwardSpeed = 0;
  } else if (e >= 31 && e <= 37) {
    sit->tactic = kTacticHold;
    // Applied on each pass of the phase, so the speed decays: 900 becomes 600, then 400, then 266.
    ForwardSpeed = static_cast<std::int32_t>(static_cast<double>(ForwardSpeed) / 1.5);
  } else if (e <= 67) {
    sit->tactic = kTacticEvade;
  }
}

void CubGameObject_CL::DriverLookAround(CubAiSituation* sit) {
  if (LookAroundOn == 1 && RouteList) {
    const std::uint8_t kind = RouteList->kind;
    if (kind == 6 || kind == 7 || kind == 10) {
      // These waypoints steer the look themselves.
    } else if (kind == 3 || !sit->target) {
      LookOffsetOn = 0;
    } else if (Side == 0 && FlagWord == 0) {
      // A friendly unit without orders keeps its look.
    } else {
      // Higher skill looks around more often: skill 2 gives a period of 1800, skill 10 gives 360.
      // From skill 12 the period is not positive and the look is left as it was, which also avoids
      // a modulo by zero.
      const std::int32_t period = (12 - static_cast<std::int32_t>(GetSkillLevel())) * 180;
      if (period > 0) {
        // The id shifts the phase by 30 per unit, so neighbours do not all turn their heads at
        // once. One side is held from phase 0, the other from 30, and the look ends at 75.
        const std::uint32_t phase =
            (Age + static_cast<std::uint32_t>(ObjectId) * 30u) % static_cast<std::uint32_t>(period);
        if (phase == 0) {
          LookOffsetOn = 1;
          LookOffset = 7000;
        } else if (phase == 30) {
          LookOffsetOn = 1;
          LookOffset = -7000;
        } else if (phase >= 75) {
          LookOffsetOn = 0;
        }
      }
    }
  }
  // Placed last so that it overrides any look set above or by the waypoint.
  if (sit->tactic == kTacticEngage) LookOffsetOn = 0;
}
