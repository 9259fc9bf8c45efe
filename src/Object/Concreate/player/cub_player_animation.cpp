// The player's Type-12 seen from outside: its companion model follows the
// machine's state (burner glow, exhaust shimmer, motions, joint poses).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_pose.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_rig.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_machine_motions.h"

namespace {

// Poses the joints of the player's companion model in AnimateCompanion, from speeds, turn input,
// turret yaw and the now/before state flags. The glow and exhaust haze come first, then a motion
// script is chosen, then joint angles are written for wings, burners, legs, gun arm and body.
// StrideLevel and TurnRate carry over between calls and must be stepped before the poses that read
// them. Angles are hundredths of a degree, 36000 to the turn.
constexpr std::int32_t kHeatHaze = 32009;
constexpr std::int32_t kNozzlePoint = 5;

// The remainder keeps the sign of a, hence the addition: -600 gives 35400, and 36300 gives 300.
std::int32_t Wrap(std::int32_t a) { return ((a % 36000) + 36000) % 36000; }

using CubPlayerPose::Part;
using CubPlayerPose::SetPitch;
using CubPlayerPose::SetRoll;

}  // namespace

void CubPlayer_CL::HeatHazeAt(const CubPose& at) {
  CubCommonCalc_CL& calc = System->CommonCalc;
  CubObjBase_CL* haze = System->ObjectFactory.CreateObject(kHeatHaze, at, Angles, 0);
  // The cast gives null when the factory yields nothing or another type; the random draws are then
  // skipped as well.
  if (auto* h = dynamic_cast<CubHeatHaze_CL*>(haze)) {
    // The draws in this order: replays repeat them.
    h->VelocityY = calc.Random(10) - 5;
    h->VelocityZ = calc.Random(30) + ForwardSpeed + 10;
    h->VelocityX = calc.Random(10) + SlideSpeed - 5;
  }
}

// Starts a script in the frame a state begins. The branches rank jump, idle, dash, walk and turn,
// and the empty ones hold that rank: a jump or dash under way ends the chain there, so a lower
// state cannot start its motion. The last block may still replace the choice while walking.
void CubPlayer_CL::StartBodyMotion(CubJointManager_CL& j, std::int32_t dash_motion) {
  namespace Motion = CubPlayerBodyMotion;
  std::int32_t motion = 0;
  if (InJump && !JumpingBefore) {
    motion = Motion::kJump;
  } else if (InJump) {
  } else if (IdleNow && !IdleBefore) {
    motion = Motion::kIdle;
  } else if (DashingNow && !DashingBefore) {
    motion = dash_motion;
  } else if (DashingNow) {
  } else if (WalkingNow && !WalkingBefore) {
    motion = Motion::kWalk;
  } else if (WalkingNow) {
  } else if (TurningNow && !TurningBefore) {
    motion = TurnInput > 0 ? Motion::kTurnRight : Motion::kTurnLeft;
  }
  auto start = [&](std::int32_t m) {
    BodyMotion = m;
    j.SetMotionScript(System->Director.Executant.LoadJointScenario(m));
  };
  if (motion) start(motion);
  // Switches between walk and side step while walking goes on, which the start test above would
  // miss. Comparing with BodyMotion keeps the script from being restarted every frame.
  if (WalkingNow) {
    const std::int32_t side = SlideSpeed > 0 ? Motion::kSideStepRight : Motion::kSideStepLeft;
    const std::int32_t walk = ForwardSpeed == 0 ? side : Motion::kWalk;
    if (BodyMotion != walk) start(walk);
  }
}

void CubPlayer_CL::StepStride() {
  if (WalkingNow || DashingNow) {
    StrideLevel = static_cast<std::uint8_t>(std::min<std::int32_t>(StrideLevel + 1, 200));
    // The level climbs by one per call up to its hold. Dropping from a dash to a walk cuts 20 to
    // 14 at once, while a stop lets it run down one by one.
    const std::uint8_t hold = DashingNow ? 20 : 14;
    StrideLevel = std::min(StrideLevel, hold);
  } else if (StrideLevel > 0) {
    --StrideLevel;
  }
}

void CubPlayer_CL::StepTurnRate() {
  const bool moving = DashingNow || WalkingNow || InJump;
  // Standing still clears the rate at once; otherwise it is worked out from its last value and the
  // input.
  TurnRate = moving ? CubPlayerPose::FollowTurn(TurnRate, TurnInput) : 0;
}

void CubPlayer_CL::PoseJumpLegs(CubJointManager_CL& j, float slide_full) {
  if (!InJump || j.GetMotionClock() <= 13) return;
  const std::int32_t s = SlideSpeed;
  const std::int32_t tr = TurnRate;
  for (std::uint32_t leg : {21u, 22u}) {
    // Resetting pitch and roll gives the additions below a fixed start; without it they could pile
    // up on last frame's angles. The heading stays as the joint has it.
    CubAngles a = j.GetJointAngles(leg);
    a.pitch = 500;
    a.roll = 0;
    j.SetJointAngles(leg, a);
  }
  const std::int32_t m2 = Part(s, 500, slide_full);
  if (s < 0) {
    SetRoll(j, 21, -3 * m2);
    SetRoll(j, 22, -2 * m2);
  } else if (s > 0) {
    SetRoll(j, 21, 2 * m2);
    SetRoll(j, 22, 3 * m2);
  }
  // The turn's roll goes on top of the slide's, so it must follow the SetRoll calls. One leg also
  // pitches further from the 500 base: m1 = 300 makes 1100, while the other stays at 500.
  const std::int32_t m1 = Part(tr, 1000);
  if (tr < 0) {
    j.AddJointAngles(22, {0, 0, m1});
    SetPitch(j, 22, 2 * m1 + 500);
    j.AddJointAngles(21, {0, 0, m1});
  } else if (tr > 0) {
    j.AddJointAngles(22, {0, 0, -m1});
    j.AddJointAngles(21, {0, 0, -m1});
    SetPitch(j, 21, 2 * m1 + 500);
  }
}

void CubPlayer_CL::AnimateCompanion() {
  CubJointManager_CL* joints = CubPlayerPose::JointsOf(Companion);
  if (!joints) return;
  CubJointManager_CL& j = *joints;
  // Negative speed is forward: f > 0 picks the backward dash further down.
  const std::int32_t f = ForwardSpeed;
  const std::int32_t s = SlideSpeed;
  const std::int32_t ti = TurnInput;
  // The lighter ZO-1 leans less into a slide and opens its wings earlier.
  const bool vw1 = GetMachineKind() == kVW1Machine;
  const float slide_full = vw1 ? 350.0f : 300.0f;

  // Burner glow.
  CubKervZuzi12Rig::StepBurnerGlow(j, DashingNow && f < 0, InJump != 0);

  // Exhaust shimmer, one burner every fourth frame.
  if (InJump || DashingNow) {
    // Age 8 gives burner 13, age 12 burner 14, age 16 burner 13 again; an age between them gives 0
    // and no haze.
    const std::uint32_t burner = Age % 8 == 0 ? 13 : Age % 8 == 4 ? 14 : 0;
    const CubJointNode* node = burner ? j.FindJoint(burner) : nullptr;
    if (node && node->part) HeatHazeAt(node->part->GetPointWorld(kNozzlePoint));
  }

  // Stage judges pose the machine themselves in an outro.
  if (MotionOff) return;

  // Motion choice: a dash backwards has its own.
  StartBodyMotion(j, f > 0 ? CubPlayerBodyMotion::kDashBack : CubPlayerBodyMotion::kDash);
  // Not reached with MotionOff set, so the stride and turn rate then stand still along with the
  // pose.
  StepStride();

  // Wings and burners.
  const std::int32_t turn_left = Part(ti > 0 ? ti : 0, 1500);
  const std::int32_t turn_right = Part(ti < 0 ? ti : 0, 1500);
  if (InJump) {
    CubKervZuzi12Rig::OpenWings(j);
    const std::int32_t l = std::clamp(f + 100, -200, 0);
    // Forward speed raises the burners' limit in a jump: f = -100 gives n = 4000, -200 gives 2000,
    // and -300 or faster gives 0. Before the turn's part the limit thus runs from 4000 to 8000.
    const std::int32_t n = 20 * l + 4000;
    const std::uint32_t paths[2] = {13, 14};
    const std::int32_t limits[2] = {8000 - turn_left - n, 8000 - turn_right - n};
    for (int i = 0; i < 2; ++i) {
      CubAngles a = j.GetJointAngles(paths[i]);
      a.pitch = Wrap(a.pitch + 600);
      // Above the limit the 600 just added becomes a net fall of 600, stopped at the limit: with
      // 4000, a pitch of 5000 goes to 4400, then to 4000. Pitches from 18000 up count as negative
      // angles and keep climbing through the wrap.
      if (a.pitch < 18000 && a.pitch > limits[i]) a.pitch = std::max(a.pitch - 1200, limits[i]);
      j.SetJointAngles(paths[i], a);
    }
  } else {
    const bool wings = vw1 ? f <= -220 && (System->WingMode == 0 || System->WingMode == 2)
                           : f <= -200 && System->WingMode == 2;
    if (DashingNow && wings) {
      CubKervZuzi12Rig::OpenWings(j);
    } else {
      CubKervZuzi12Rig::CloseWings(j);
    }
    const std::uint32_t paths[2] = {13, 14};
    const std::int32_t limits[2] = {8000 - turn_left, 8000 - turn_right};
    for (int i = 0; i < 2; ++i) {
      CubAngles a = j.GetJointAngles(paths[i]);
      if (DashingNow) {
        a.pitch += 600;
        // In a dash a burner over its limit snaps down to it in one frame, where the jump lets it
        // sink. From 0 the climb to 8000 takes 14 frames.
        if (a.pitch < 18000) a.pitch = std::min(a.pitch, limits[i]);
      } else {
        a.pitch -= 600;
        if (a.pitch < 0) a.pitch = 0;
      }
      j.SetJointAngles(paths[i], a);
    }
  }

  // Must come before tr is read, or legs, arm and body would be posed with last frame's rate.
  StepTurnRate();
  const std::int32_t tr = TurnRate;

  // Dash legs.
  if (DashingNow) {
    const bool back = f > 0;
    const std::int32_t a = back ? 31000 : 33000;
    const std::int32_t b = back ? 6500 : 6000;
    const std::int32_t c = back ? 34000 : 32000;
    // Leg 21 mirrors leg 22, as 35000 is -1000 on the circle. In a turn one leg keeps the base
    // pose and the other bends by m1: with tr > 0 and m1 = 400, leg 21 gets heading -1400 and roll
    // 34600, which is -1400 again.
    const std::int32_t m1 = Part(tr, 1000);
    if (tr < 0) {
      j.SetJointAngles(21, {a, -1000, 35000});
      SetPitch(j, 211, b);
      SetPitch(j, 2111, c);
      j.SetJointAngles(22, {a + 2 * m1, m1 + 1000, m1 + 1000});
      SetPitch(j, 221, b - m1);
      SetPitch(j, 2211, c);
      j.SetJointAngles(11, {4 * m1, -m1, 0});
    } else if (tr > 0) {
      j.SetJointAngles(21, {a + 2 * m1, -m1 - 1000, 35000 - m1});
      SetPitch(j, 211, b - m1);
      SetPitch(j, 2111, c);
      j.SetJointAngles(22, {a, 1000, 1000});
      SetPitch(j, 221, b);
      SetPitch(j, 2211, c);
      j.SetJointAngles(11, {4 * m1, -m1, 0});
    } else {
      j.SetJointAngles(21, {a, -1000, 35000});
      SetPitch(j, 211, b);
      SetPitch(j, 2111, c);
      j.SetJointAngles(22, {a, 1000, 1000});
      SetPitch(j, 221, b);
      SetPitch(j, 2211, c);
      SetPitch(j, 11, 0);
    }
    // The slide is added to angles set outright just above, so it does not build up over frames.
    // The -4 * m2 on a leg's pitch is answered by 4 * m2 on 221 or 211, and the two sum to zero.
    const std::int32_t m2 = Part(s, 500, slide_full);
    if (s < 0) {
      j.AddJointAngles(21, {0, 0, -3 * m2});
      j.AddJointAngles(22, {-4 * m2, 2 * m2, -m2});
      j.AddJointAngles(221, {4 * m2, 0, 0});
    } else if (s > 0) {
      j.AddJointAngles(21, {-4 * m2, -2 * m2, m2});
      j.AddJointAngles(211, {4 * m2, 0, 0});
      j.AddJointAngles(22, {0, 0, 3 * m2});
    }
  }

  // Jump legs, once the crouch of the jump motion is over; the gun arm turns with them.
  if (InJump && j.GetMotionClock() > 13) {
    PoseJumpLegs(j, slide_full);
    const std::int32_t m1 = Part(tr, 1000);
    // Follows the dash block, so with both states set the arm's jump pose is the one that stays.
    if (tr != 0) j.SetJointAngles(11, {5 * m1, -m1, -m1});
  }

  // Body and gun arm: the body leans with the stride and turns with the upper body.
  const std::int32_t y3 = j.FindJoint(3) ? j.GetJointAngles(3).heading : 0;
  // The seventh is signed: a heading of 3500 gives 500, and 32500 gives -500 instead of 4642.
  std::int32_t lean = y3 <= 17999 ? y3 / 7 : -((36000 - y3) / 7);
  if (tr > 0) {
    lean -= Part(tr, 500);
  } else {
    lean += Part(tr, 500);
  }
  const std::int32_t p = AngleDiff(0, Angles.pitch);
  // Driving backwards tips the body the other way by half: level 14 gives -7.
  const std::int32_t u = f > 0 ? -(StrideLevel / 2) : StrideLevel;
  // Joints 1 and 12 share the pitch and the turret yaw so that their angles add up to the whole,
  // within rounding, and the stride's part cancels. With p = 3000 and u = 14 they pitch 2400 and
  // 600; a yaw of 4000 splits into 3000 and 1000.
  j.SetJointAngles(1, {p / 3 + 100 * u, y3 + 3 * (TurretYaw / 4), lean});
  j.SetJointAngles(12, {2 * (p / 3) - 100 * u, TurretYaw / 4, 0});
}
