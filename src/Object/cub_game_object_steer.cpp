// The driver's last steps: steering with side-steps and weaves, slewing the
// weapon joints within the class's limits, the fire decision, and the route
// or detour a blocked unit takes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr const char* kSource = "Object/cub_game_object";
constexpr int kDetourLine = 3119;
constexpr std::uint8_t kPriority = 255;
constexpr std::uint8_t kDetourKind = 10;
constexpr std::uint32_t kDetourRadius = 10000;
constexpr std::uint32_t kDetourFrames = 300;
constexpr std::uint32_t kRouteStartReach = 100000;
constexpr std::int32_t kSideStepFrames = 22;
constexpr std::int32_t kSideStepTurn = 1000;
constexpr std::uint8_t kSideStepMemoryFrames = 150;
constexpr std::int32_t kWeaveFrames = 30;
constexpr std::int32_t kOnTarget = 800;

// Only the size of limit counts, not its sign, so a limit of -1000 works like 1000. A limit of 0
// gives 0 whatever v is: a tactic that sets no limit makes no turn.
std::int32_t Clamp(std::int32_t v, std::int32_t limit) {
  const std::int32_t l = std::abs(limit);
  return v > l ? l : (v < -l ? -l : v);
}

// Turns that put the bearing abeam or behind: the offset away from the side it is on.
std::int32_t AwayBy(std::int32_t b, std::int32_t offset) { return b > 0 ? b - offset : b + offset; }

}  // namespace

// Works out one frame's heading change in t, with limit as the most it may be. The tactic proposes
// a turn first, then a side-step or a weave may replace both values, and only the clamped result
// reaches the heading.
void CubGameObject_CL::SteerStep(CubAiSituation* sit) {
  std::int32_t t = 0;
  std::int32_t limit = 0;
  std::uint8_t mode = 0;

  switch (sit->tactic) {
    case kTacticEvade:
      // Until the count is down to 30 this tactic asks for no turn. SideStepTurn is overwritten
      // too, so a side-step already running also turns by 200.
      if (EvadeCountdown <= 30) {
        SideStepTurn = 200;
        t = limit = 200;
      }
      break;
    case kTacticRoute: {
      ChooseTactic(sit, &mode, &limit);
      const std::int32_t b = sit->targetBearing;
      const std::int32_t w = sit->waypointBearing;
      switch (mode) {
        case 0: t = 0; break;
        case 1: t = limit; break;
        case 2:
        case 4:
        case 6: t = w; break;
        case 3:
          if (b < 17000 && w > 0) {
            t = w - 18000;
          } else if (b > -17000 && w < 0) {
            t = w + 18000;
          } else {
            t = 0;
          }
          break;
        case 5: t = AwayBy(w, 3500); break;
        case 7: t = -limit; break;
        default: t = w; break;
      }
      break;
    }
    case kTacticEngage: {
      // While the hold lasts, ChooseTactic is not called and t and limit stay 0, so only a
      // side-step or weave can turn the unit.
      if (TacticHoldCountdown > 0) {
        --TacticHoldCountdown;
        break;
      }
      ChooseTactic(sit, &mode, &limit);
      const std::int32_t b = sit->targetBearing;
      switch (mode) {
        case 1: t = limit; break;
        case 2: t = b; break;
        case 3:
          // Turn the target behind.
          if (b >= 1 && b <= 16999) {
            // With b = 5000 the wanted turn is -13000, which would leave the target at 18000. From
            // 17000 on, on either side, the turn is 0, so the unit does not hunt around the exact
            // half turn.
            t = b - 18000;
          } else if (b >= -16999 && b <= -1) {
            t = b + 18000;
          } else {
            t = 0;
          }
          break;
        // With b = 2000 this asks for -7000, after which the target bears 9000, square to the side
        // it was already on.
        case 4: t = AwayBy(b, 9000); break;
        case 5: t = AwayBy(b, 3500); break;
        case 6: t = AwayBy(b, 11000); break;
        case 7: t = b > 0 ? -limit : limit; break;
        default: t = 0; break;
      }
      break;
    }
    default:
      break;
  }

  // Side-step: a blocked unit turns against the way it wanted to go.
  if (!SideStepOff) {
    if (SideStepCountdown == 0) {
      const bool pinned = SlopeLimited && sit->tactic == kTacticEngage &&
                          sit->targetDistance < 20000 && AimedAt;
      if (OnGround && (Blocked || pinned)) {
        SideStepCountdown = kSideStepFrames;
        // The weave block below would otherwise replace the side-step's turn.
        WeaveCountdown = 0;
        t = t < 0 ? kSideStepTurn : -kSideStepTurn;
        // Without a limit from the tactic the final clamp would wipe out the turn. A smaller limit
        // from the tactic still holds for this first frame; later frames use the full
        // SideStepTurn.
        if (limit == 0) limit = kSideStepTurn;
        SideStepTurn = t;
        // Blocked again soon after the last one: find another way round.
        if (SideStepMemory > 0) StartRoute();
      }
    } else {
      // The frame that reaches 0 still turns. In the air the countdown runs on, but the tactic's
      // own turn stands.
      if (--SideStepCountdown == 0) SideStepMemory = kSideStepMemoryFrames;
      if (OnGround) t = limit = SideStepTurn;
    }
  }

  // Weave when aimed at.
  if (WeaveCountdown > 0) {
    // k runs from 29 to 0 in steps of 12 degrees, one full circle. The cosine is positive for 15
    // of these frames and negative for the other 15, so the swings cancel out and the unit ends on
    // its old course.
    const std::int32_t k = --WeaveCountdown;
    const float c = std::cos(CubToRadians(k * 1200));
    t = limit = c >= 0.0f ? WeaveTurn : -WeaveTurn;
  } else if (SideStepCountdown == 0 && AimedAt && (AbilityBits & kAbilityWeave) &&
             MoveState != kStateJump) {
    // Drawn whenever a weave could start, so replays keep the generator in step.
    const int r = GetRand(750);
    // r lies in 0..750, so a skill of 75 starts a weave in 76 of 751 draws. The first weaving turn
    // comes on the next frame.
    if (static_cast<int>(GetSkillLevel()) >= r && ForwardSpeed > 50) WeaveCountdown = kWeaveFrames;
  }

  t = Clamp(t, limit);
  AppliedTurn = t;
  AddAngles(CubAngles{0, t, 0});
}

// Turns the aim toward the target by at most one step per axis, through the weapon joints where
// there are any and otherwise with the whole body. The errors in sit are not reduced by the step
// taken, so FireStep judges the aim as it stood before this turn.
void CubGameObject_CL::AimStep(CubAiSituation* sit) {
  const bool face_point = RouteList && RouteList->kind == 6;
  const bool attack = AttackPointCountdown > 0;
  // The largest distance makes the range test below fail unless EngagementRange is just as large.
  if (!sit->target && !attack && !face_point) sit->targetDistance = 0x7FFFFFFF;

  const bool valid =
      attack || (sit->target && (sit->target->Side != Side ||
                                 GetCollisionClass() == kCollisionProjectile));
  if (!((sit->targetDistance <= EngagementRange && valid) || face_point)) {
    // Nothing to aim at: back to the resting aim.
    const std::int32_t rest_heading = LookOffsetOn ? Angles.heading + LookOffset : Angles.heading;
    sit->yawError = AngleDiff(sit->aimHeading, rest_heading);
    sit->pitchError = AngleDiff(sit->aimPitch, RestPitch);
    // Without a target FireStep returns at once for this situation.
    sit->target = nullptr;
  }

  std::int32_t pitch_step = 0, yaw_step = 0, up_limit = 0, down_limit = 0, yaw_limit = 0;
  GetAimLimits(sit, &pitch_step, &yaw_step, &up_limit, &down_limit, &yaw_limit);

  // Pitch. Joint pitches above 18000 point upward.
  const std::int32_t pe = Clamp(sit->pitchError, pitch_step);
  if (JointManager && PitchJoint != 0) {
    const auto path = static_cast<std::uint32_t>(PitchJoint);
    JointManager->AddJointAngles(path, CubAngles{pe, 0, 0});
    CubAngles a = JointManager->GetJointAngles(path);
    // An up_limit of 3000 gives a top of 33000: joint pitches between 18000 and 33000 have gone
    // too far up and are put back to 33000.
    const std::int32_t top = CubCommonCalc_CL::NormalizeAngle(-std::abs(up_limit));
    if (a.pitch > 18000 && a.pitch < top) {
      a.pitch = top;
      JointManager->SetJointAngles(path, a);
    } else if (a.pitch <= 18000 && a.pitch > std::abs(down_limit)) {
      a.pitch = down_limit;
      JointManager->SetJointAngles(path, a);
    }
  } else {
    AddAngles(CubAngles{pe, 0, 0});
  }

  // Yaw.
  const bool yaw_jointed = JointManager && YawJoint != 0;
  const auto yaw_path = static_cast<std::uint32_t>(YawJoint);
  const std::int32_t c = yaw_jointed ? JointManager->GetJointAngles(yaw_path).heading : Angles.heading;
  const std::int32_t n = CubCommonCalc_CL::NormalizeAngle(sit->yawError + c);
  if (yaw_limit < 18000) {
    // A limited turret never swings through the back: it goes the long way.
    if (sit->yawError > 0 && c <= yaw_limit && n > 18000) {
      // With a limit of 12000, a heading of 10000 and an error of 15000, the turn would end at
      // 25000, past the back. The error becomes -21000, so the clamp below steps the other way.
      // This must come before the clamp, which keeps little more than the sign.
      sit->yawError -= 36000;
    } else if (sit->yawError < 0 && c >= CubCommonCalc_CL::NormalizeAngle(-yaw_limit) && n < 18000) {
      sit->yawError += 36000;
    }
  }
  const std::int32_t ye = Clamp(sit->yawError, yaw_step);
  if (yaw_jointed) {
    JointManager->AddJointAngles(yaw_path, CubAngles{0, ye, 0});
    CubAngles a = JointManager->GetJointAngles(yaw_path);
    // Limits from 18000 up leave the joint free to go round. The test against 36000 is for still
    // larger ones: 40000 would give a left stop of 32000 and wrongly catch headings below it.
    const std::int32_t left = CubCommonCalc_CL::NormalizeAngle(-std::abs(yaw_limit));
    if (a.heading <= 18000 && a.heading > std::abs(yaw_limit)) {
      a.heading = yaw_limit;
      JointManager->SetJointAngles(yaw_path, a);
    } else if (a.heading > 18000 && a.heading < left && yaw_limit < 36000) {
      a.heading = left;
      JointManager->SetJointAngles(yaw_path, a);
    }
  } else {
    AddAngles(CubAngles{0, ye, 0});
  }
}

void CubGameObject_CL::FireStep(CubAiSituation* sit) {
  const bool face_point = RouteList && RouteList->kind == 6;
  if (!(sit->target || face_point) || !(AbilityBits & kAbilityFire)) return;

  const bool pitch_on = std::abs(sit->pitchError) <= kOnTarget;
  // The target learns it is aimed at, and may weave or side-step.
  if (sit->target && pitch_on) sit->target->AimedAt = 1;
  // The target has been warned by now, even though this unit still waits. A delay of 3 uses up
  // three calls, and the fourth may fire.
  if (FireDelay != 0) {
    --FireDelay;
    return;
  }
  // Both errors must be within 8 degrees before the line of fire is tested at all.
  if (pitch_on && std::abs(sit->yawError) <= kOnTarget && IsLineClear(sit)) {
    if (Fire(sit, &FireDelay)) {
      FireCooldown = 60;
    } else {
      FireDelay = 0;  // nothing went: try again next frame
    }
  }
}

void CubGameObject_CL::StartRoute() {
  // A script's route is already at the head of the list; a second one is not stacked on it.
  if (RouteList && RouteList->sequence == kPriority) return;

  const CubRouteStart* nearest = nullptr;
  std::uint32_t best = 0;
  for (const CubRouteStart* s = System->Director.RouteStarts; s; s = s->next) {
    CubPose p;
    p.x = s->x;
    p.y = s->y;
    p.z = s->z;
    const auto d = static_cast<std::uint32_t>(Distance3D(Pose, p));
    if (d > kRouteStartReach) continue;
    if (!nearest || d < best) {
      nearest = s;
      best = d;
    }
  }

  if (nearest) {
    CubScenarioCommand* command = System->Director.Executant.LoadObjectScenario(nearest->script);
    CubWaypoint* first = nullptr;
    CubWaypoint* last = nullptr;
    while (command) {
      // Fetched first, because the command is freed before the loop moves on.
      CubScenarioCommand* next = command->next;
      auto* w = new (std::nothrow) CubWaypoint;
      if (!w) {
        System->FatalValue("メモリアロケーションに失敗しました。", kSource, kDetourLine, GetTypeId());
      }
      w->kind = static_cast<std::uint8_t>(command->params[0]);
      w->timeout = static_cast<std::uint32_t>(command->params[1]);
      w->radius = static_cast<std::uint32_t>(command->params[2]);
      w->x = command->params[3];
      w->y = command->params[4];
      w->z = command->params[5];
      w->sequence = kPriority;
      if (last) {
        last->next = w;
      } else {
        first = w;
      }
      last = w;
      // Cuts the command off from the rest, so that the call frees this one and not the commands
      // still to be read.
      command->next = nullptr;
      CubFreeCommandList(command);
      command = next;
    }
    // The route runs first, in script order, then the old list resumes.
    if (first) {
      last->next = RouteList;
      RouteList = first;
    }
    // A script without commands ends here too: RouteList stays as it was and no detour is made.
    return;
  }

  // No route nearby: a point 30000 off to the side, at the unit's own height.
  CubPose detour;
  detour.z = -30000;
  CubAngles turn{0, Angles.heading + 9000, 0};
  CubCommonCalc_CL::RotateVector(&detour, &turn);
  detour.x += Pose.x;
  detour.y = Pose.y;
  detour.z += Pose.z;
  // An absolute frame number, not a duration.
  const std::uint32_t timeout = static_cast<std::uint32_t>(System->FrameCounter) + kDetourFrames;
  // A detour already at the head is moved and given fresh time, so a unit that stays blocked does
  // not pile up waypoints.
  if (RouteList && RouteList->kind == kDetourKind) {
    RouteList->radius = kDetourRadius;
    RouteList->timeout = timeout;
    RouteList->x = detour.x;
    RouteList->y = detour.y;
    RouteList->z = detour.z;
    return;
  }
  auto* w = new (std::nothrow) CubWaypoint;
  if (!w) System->FatalValue("メモリアロケーションに失敗しました。", kSource, kDetourLine, GetTypeId());
  w->kind = kDetourKind;
  w->radius = kDetourRadius;
  w->timeout = timeout;
  w->x = detour.x;
  w->y = detour.y;
  w->z = detour.z;
  w->next = RouteList;
  RouteList = w;
}
