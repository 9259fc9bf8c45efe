// The ZO-1's keys: the double taps that throw it aside while boosting, the
// boost held while energy lasts, and its rocket pods, one rocket a frame
// from either side in turn.
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_vw1.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kRocketSound = 33;
constexpr std::int32_t kEmptySound = 20;

// One direction's press: a first tap starts the timer, a tap after its release
// within the timer is the maneuver.
void TapPressed(std::uint8_t first, std::uint8_t* state, std::uint8_t* timer) {
  if (*state == 0) {
    *timer = 5;
    *state = first;
  } else if (*timer == 0) {
  } else if (*state == first + 1) {
    *timer = 1;
    *state = static_cast<std::uint8_t>(first + 3);
  } else {
    *timer = 5;
    *state = first;
  }
}

void TapReleased(std::uint8_t first, std::uint8_t* state, std::uint8_t* timer) {
  if (*timer == 0) return;
  if (*state == first) {
    *state = static_cast<std::uint8_t>(first + 1);
    *timer = 5;
  } else {
    *timer = 0;
    *state = 0;
  }
}

}  // namespace

void CubPlayerVW1_CL::DoubleTapPressed(std::uint32_t mask) {
  if (mask & (Bits::Forward | Bits::GearUp)) TapPressed(kTapForward, &ManeuverState, &ManeuverTimer);
  if (mask & (Bits::Backward | Bits::GearDown))
    TapPressed(kTapBackward, &ManeuverState, &ManeuverTimer);
  if (mask & Bits::SlideLeft) TapPressed(kTapLeft, &ManeuverState, &ManeuverTimer);
  if (mask & Bits::SlideRight) TapPressed(kTapRight, &ManeuverState, &ManeuverTimer);
}

void CubPlayerVW1_CL::JumpKeyPressed() {
  // In a jump the key does nothing: the boost ends when it is let go.
  if (InJump || VerticalSpeed > 315) return;
  if (BoostEnergy <= kJumpEnergy) {
    PlayPlain(kEmptySound);
    return;
  }
  VerticalSpeed -= 200;
  OnGround = 0;
  InJump = 1;
  BoostFrames = 1;
  JumpImpulseFrames = 4;
  PlayPositional(25, 36000, 60000, 230, 230);
  ShockWaveUnder();
}

void CubPlayerVW1_CL::BoostKeyHeld(std::uint32_t mask) {
  if (!(mask & Bits::JumpBoost) || !InJump || BoostEnergy <= 4) return;
  OnGround = 0;
  InJump = 1;
  BoostFrames = 1;
}

void CubPlayerVW1_CL::OnKeysReleased(std::uint32_t mask) {
  const bool own_view = RemoteViewId == 0;
  CubPlayer_CL::OnKeysReleased(mask);
  if (!InputOn(mask) || !own_view) return;
  DoubleTapReleased(mask);
}

void CubPlayerVW1_CL::DoubleTapReleased(std::uint32_t mask) {
  if (mask & Bits::Forward) TapReleased(kTapForward, &ManeuverState, &ManeuverTimer);
  if (mask & Bits::Backward) TapReleased(kTapBackward, &ManeuverState, &ManeuverTimer);
  if (mask & Bits::SlideLeft) TapReleased(kTapLeft, &ManeuverState, &ManeuverTimer);
  if (mask & Bits::SlideRight) TapReleased(kTapRight, &ManeuverState, &ManeuverTimer);
}

void CubPlayerVW1_CL::FireHeld() {
  if (Weapon != kWeaponRockets) {
    CubPlayer_CL::FireHeld();
    return;
  }
  if (Rockets != 0) PlayPositional(kRocketSound, 16000, 100000, 255, 255);
  if (Rockets == 0) return;
  LaunchPodRocket(RocketPodSide);
  CubSystemManager_CL& root = *System;
  root.Director.MedalStats[CubMedalStat::NonMainGunUsed] = 1;
  root.Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
}
