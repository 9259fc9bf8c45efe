// The player's JagdPanther seen from outside: its body model follows the
// machine's state (burner level, exhaust shimmer, motions, joint poses).
#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/Concreate/player/cub_player_pose.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_machine_motions.h"

namespace {

constexpr std::int32_t kFlamePoint = 2;

using CubPlayerPose::Part;
using CubPlayerPose::SetPitch;

// Opening grows the pitch by 600 a frame up to the limit; closing takes 600 a
// frame off and rests at 0 once it would leave 0..18000.
void OpenOrClose(CubJointManager_CL& j, std::uint32_t path, bool open, std::int32_t limit) {
  CubAngles a = j.GetJointAngles(path);
  if (open) {
    a.pitch = std::min(a.pitch + 600, limit);
  } else {
    a.pitch -= 600;
    if (a.pitch < 0 || a.pitch > 18000) a.pitch = 0;
  }
  j.SetJointAngles(path, a);
}

}  // namespace

void CubPlayerJagdPanther_CL::AnimateBody() {
  CubJointManager_CL* joints = CubPlayerPose::JointsOf(BodyModel);
  if (!joints) return;
  CubJointManager_CL& j = *joints;

  // Burner level, read by the burners' flame pictures.
  if (auto* body = dynamic_cast<CubJagdPantherBody_CL*>(BodyPart(1))) {
    CubBurnerLevel& l = body->BurnerLevel;
    if (l.countdown > 0) {
      --l.countdown;
    } else if (DashingNow && ForwardSpeed < 0) {
      l.level = static_cast<std::uint8_t>(std::min(l.level + 1, 3));
      l.countdown = 2;
    } else if (InJump) {
      l.level = static_cast<std::uint8_t>(std::min(l.level + 1, 7));
      l.countdown = 3;
    } else if (l.level > 0) {
      --l.level;
      l.countdown = 1;
    }
  }

  // Exhaust shimmer, one burner every fourth frame.
  if (InJump || DashingNow) {
    const std::uint32_t burner = Age % 8 == 0 ? 14 : Age % 8 == 4 ? 15 : 0;
    CubObjBase_CL* part = burner ? BodyPart(burner) : nullptr;
    if (part) HeatHazeAt(part->GetPointWorld(kFlamePoint));
  }

  // Stage judges pose the machine themselves in an outro.
  if (MotionOff) return;

  // Motion choice; a dash always starts forward. Stride as the Type-12 keeps it.
  StartBodyMotion(j, CubPlayerBodyMotion::kDash);
  StepStride();

  // Wing and burners.
  OpenOrClose(j, 13, InJump != 0, 9000);
  OpenOrClose(j, 14, InJump || DashingNow, 5000);
  OpenOrClose(j, 15, InJump || DashingNow, 5000);

  StepTurnRate();
  const std::int32_t tr = TurnRate;

  // Dash legs.
  const std::int32_t s = SlideSpeed;
  if (DashingNow) {
    const std::int32_t v = Part(tr, 1000);
    if (tr < 0) {
      // The knee that straightens is the swung leg's, as in the other turn:
      // straightening the carrying leg's would push its foot into the ground.
      j.SetJointAngles(21, {33000, 0, 35000});
      SetPitch(j, 211, 6000);
      SetPitch(j, 2111, 32000);
      j.SetJointAngles(22, {2 * v + 33000, v, v / 2 + 1000});
      SetPitch(j, 221, 6000 - v);
      SetPitch(j, 2211, 32000);
    } else if (tr > 0) {
      j.SetJointAngles(21, {2 * v + 33000, -v, 35000 - v / 2});
      SetPitch(j, 211, 6000 - v);
      SetPitch(j, 2111, 32000);
      j.SetJointAngles(22, {33000, 0, 1000});
      SetPitch(j, 221, 6000);
      SetPitch(j, 2211, 32000);
    } else {
      j.SetJointAngles(21, {33000, 0, 35000});
      j.SetJointAngles(22, {33000, 0, 1000});
      SetPitch(j, 211, 6000);
      SetPitch(j, 221, 6000);
      SetPitch(j, 2111, 32000);
      SetPitch(j, 2211, 32000);
    }
    const std::int32_t b = Part(s, 500);
    if (s < 0) {
      j.AddJointAngles(21, {0, 0, -2 * b});
      j.AddJointAngles(22, {0, 0, -b});
    } else if (s > 0) {
      j.AddJointAngles(21, {0, 0, b});
      j.AddJointAngles(22, {0, 0, 2 * b});
    }
  }

  // Jump legs, once the crouch of the jump motion is over (the Type-12's pose).
  PoseJumpLegs(j, 300.0f);

  // Upper body: it turns with the whole turret and both arms follow the pitch.
  if (InputEnabled) {
    const std::int32_t p = AngleDiff(0, Angles.pitch);
    j.SetJointAngles(1, {p / 3, TurretYaw, 0});
    j.SetJointAngles(11, {2 * (p / 3), 0, 0});
    j.SetJointAngles(12, {2 * (p / 3), 0, 0});
  } else {
    j.SetJointAngles(1, {0, 0, 0});
    j.SetJointAngles(11, {0, 0, 0});
    j.SetJointAngles(12, {0, 0, 0});
  }
}
