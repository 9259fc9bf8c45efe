// What the player machine does with the frame's command mask and analog
// channels: steering, gears, jumps, weapon choice, FLIR, steer points and the
// turret.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_input.h"

namespace {

namespace Bits = CubInputBits;
using CubPlayerInput::MaskOf;

std::int32_t Clamp(std::int32_t v, std::int32_t low, std::int32_t high) {
  return std::min(std::max(v, low), high);
}

}  // namespace

// Forward lowers ForwardSpeed, so negative is ahead. On the ground a call adds 34, and strong
// picks the dash limits over the walking ones; in the air forward thrust is halved, the limits are
// wider and strong plays no part.
void CubPlayer_CL::Steer(std::uint32_t mask, std::uint8_t strong) {
  if (OnGround) {
    if (mask & Bits::Forward) {
      ForwardSpeed -= 34;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::Backward) {
      ForwardSpeed += 34;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::SlideLeft) SlideSpeed += 34;
    if (mask & Bits::SlideRight) SlideSpeed -= 34;
    if (strong) {
      // A dash faster than the legs allow (after a boost) is pulled back.
      if (ForwardSpeed > 400) ForwardSpeed = 400;
      // Speed ahead bleeds off by 34 a call and stops at the limit: -420 would become -386, so min
      // leaves -400. With Forward held the 34 given back equals the 34 just added, so a speed
      // beyond -400 holds steady here.
      if (ForwardSpeed < -400) ForwardSpeed = std::min(ForwardSpeed + 34, -400);
    } else {
      // Walking cuts to 100 at once, so a dash ends on the first call that is not strong.
      ForwardSpeed = Clamp(ForwardSpeed, -100, 100);
    }
    SlideSpeed = Clamp(SlideSpeed, -300, 300);
    return;
  }
  if (mask & Bits::Forward) ForwardSpeed -= 17;
  if (mask & Bits::Backward) ForwardSpeed += 17;
  // The step is 22.67, and the cast drops the fraction toward zero: 0 becomes 22, while -300
  // becomes -277, a change of 23.
  if (mask & Bits::SlideLeft) SlideSpeed = static_cast<std::int32_t>(SlideSpeed + 68.0 / 3.0);
  if (mask & Bits::SlideRight) SlideSpeed = static_cast<std::int32_t>(SlideSpeed - 68.0 / 3.0);
  ForwardSpeed = Clamp(ForwardSpeed, -720, 720);
  SlideSpeed = Clamp(SlideSpeed, -450, 450);
}

// True only when the keys should go on to drive this machine. HeldBits is stored even with input
// off, and during a remote view the mask goes to the map instead.
bool CubPlayer_CL::KeysHeldInOwnView(std::uint32_t mask) {
  HeldBits = mask;
  if (!InputOn(mask)) return false;
  if (mask & Bits::SlideModifier) SlideKeyHeld = 1;
  if (RemoteViewId != 0) {
    HandleMapKeys(mask);
    return false;
  }
  return true;
}

void CubPlayer_CL::GearKeysPressed(std::uint32_t mask) {
  const std::uint8_t before = Gear;
  if ((mask & Bits::GearUp) && Gear < kGearD2) ++Gear;
  if ((mask & Bits::GearDown) && Gear > kGearR2) --Gear;
  // Only a real change sounds, so pressing past the end gear is silent. Up is handled before down:
  // both at once cancel out, except in D2, where up does nothing and down still shifts.
  if (Gear != before) {
    const std::int32_t frequency = Gear >= kGearD1 ? 9200 : Gear == kGearN ? 8400 : -1;
    PlayPlain(22, 200, frequency);
  }
}

void CubPlayer_CL::FlirKeyPressed(std::uint32_t mask) {
  if (!(mask & Bits::FlirToggle)) return;
  FlirOn = FlirOn ? 0 : 1;
  // The object manager is told of the state as well, so FlirOn must not be changed without this
  // call.
  System->ObjectManager.SetFlir(FlirOn);
  PlayPlain(19);
  System->BuildColorTable();
}

void CubPlayer_CL::ChooseWeaponByKeys(std::uint32_t mask, const WeaponKeys& keys) {
  // A select entry of 0 leaves that key without effect. With skipSame, choosing the current weapon
  // again makes no sound.
  auto choose = [&](std::uint8_t weapon) {
    if (weapon == 0 || (keys.skipSame && weapon == Weapon)) return;
    Weapon = weapon;
    PlayPlain(19);
  };
  // The wheel wraps round; a weapon outside the machine's range starts at its ends.
  if (mask & (Bits::ChangeWeapon | Bits::WheelWeaponNext))
    choose(Weapon >= keys.last || Weapon < keys.first ? keys.first : Weapon + 1);
  if (mask & Bits::WheelWeaponPrevious)
    choose(Weapon <= keys.first || Weapon > keys.last ? keys.last : Weapon - 1);
  constexpr std::uint32_t kSelect[5] = {Bits::SelectGun, Bits::SelectMg, Bits::SelectRp,
                                        Bits::SelectAtm, Bits::SelectRadar};
  // Tested in order, so with several select keys in one mask the last one that names a weapon
  // wins.
  for (int i = 0; i < 5; ++i)
    if (mask & kSelect[i]) choose(keys.select[i]);
}

bool CubPlayer_CL::MouseMoveDashes(std::int32_t y) const {
  // This comes to 4 * (MouseSpeed + 1): at a MouseSpeed of 4 the threshold is 20, so a move of 20
  // dashes and 19 walks.
  const double threshold = (System->MouseSpeed + 1) / 10.0 * 40.0;
  return std::abs(y) >= threshold;
}

void CubPlayer_CL::MoveChannel(std::int32_t x, std::int32_t y, std::uint8_t strong) {
  const std::uint32_t mask = MaskOf(x, y);
  if (RemoteViewId != 0) {
    HandleMapKeys(mask);
    return;
  }
  Steer(mask, strong);
}

void CubPlayer_CL::MoveCursor(std::int32_t x, std::int32_t y, bool from_keys) {
  // Reversed pitch flips key input under every logic version, but other input only from 105 on.
  const bool flips = System->PitchReverse != 0 && (from_keys || System->LogicVersion >= 105);
  CursorX = static_cast<std::int16_t>(Clamp(CursorX + x, 0, 640));
  CursorY = static_cast<std::int16_t>(Clamp(flips ? CursorY - y : CursorY + y, 0, 480));
}

void CubPlayer_CL::SlideSteer(std::uint32_t mask) {
  // AccumulatePad has just run; clearing its sums keeps deflection from building up while sliding
  // and from spilling into a turn afterwards. A held turret still pitches by them, so then they
  // stay.
  if (!TurretHold) PadAccumX = PadAccumY = 0;
  if (System->PitchReverse != 0) mask = CubPlayerInput::SwapForwardBackward(mask);
  // Only the outermost gears dash; the others keep the walking limits.
  Steer(mask, (Gear == kGearR2 || Gear == kGearD2) ? 1 : 0);
}

// Without a candidate the old lock stays. The medal statistic is set by locking, not by firing.
void CubPlayer_CL::LockRadarCandidate() {
  if (RadarCandidateId == 0) return;
  System->Director.MedalStats[CubMedalStat::NonMachineGunUsed] = 1;
  RadarLockId = RadarCandidateId;
  PlayPlain(21);
}

void CubPlayer_CL::OnKeysHeld(std::uint32_t mask) {
  if (!KeysHeldInOwnView(mask)) return;
  if (mask & Bits::TurretModifier) TurretHold = 1;
  // In the "SLAVE" jump mode the gear keys steer the jump.
  if (System->LogicVersion >= 105 && System->GearMode == 0 && !OnGround && InJump)
    mask = CubPlayerInput::GearKeysSteer(mask);
  // The mask must be rewritten before this point, because boost, steering and fire all read it.
  // Held keys steer with the dash limits.
  BoostKeyHeld(mask);
  Steer(mask, 1);
  if ((mask & Bits::FireWeapon) && FireDelay == 0) FireHeld();
}

// Changes x and y in place for key input. Steps of 5 give 5, 10, 15 and so on up to 40; a step of
// -5 then drops the sum and gives -5 at once.
void CubPlayer_CL::AccumulatePad(std::int32_t& x, std::int32_t& y, bool from_keys) {
  if (x == 0) PadAccumX = 0;
  if (y == 0) PadAccumY = 0;
  if (!from_keys) return;
  // Keys steer like a pad held over: the deflection builds up.
  if ((x > 0 && PadAccumX < 0) || (x < 0 && PadAccumX > 0)) PadAccumX = 0;
  if ((y > 0 && PadAccumY < 0) || (y < 0 && PadAccumY > 0)) PadAccumY = 0;
  PadAccumX = Clamp(PadAccumX + x, -40, 40);
  PadAccumY = Clamp(PadAccumY + y, -40, 40);
  x = PadAccumX;
  y = PadAccumY;
}

void CubPlayer_CL::SteerPointKeysPressed(std::uint32_t mask) {
  if (mask & Bits::SteerPointNext) {
    // Past the last waypoint the choice wraps to the head of the route.
    if (SteerPoint) SteerPoint = SteerPoint->next ? SteerPoint->next : RouteList;
    SteerPointChosen = 1;
    PlayPlain(21);
  }
  if (mask & Bits::SteerPointPrevious) {
    if (SteerPoint) {
      // From number 3 this looks for 2; from number 1 the target is 0, which means the last
      // waypoint.
      const std::int32_t target = SteerPoint->sequence - 1;
      if (target <= 0) {
        while (SteerPoint->next) SteerPoint = SteerPoint->next;
      } else {
        // At most one lap: a route without that number keeps its steer point.
        CubWaypoint* start = SteerPoint;
        CubWaypoint* at = start;
        // The search walks forward through next and wraps at the end. It can end without a match
        // only by meeting start again, so SteerPoint must be a node of RouteList.
        do {
          at = at->next ? at->next : RouteList;
        } while (at != start && at->sequence != target);
        SteerPoint = at;
      }
    }
    SteerPointChosen = 1;
    PlayPlain(21);
  }
}

void CubPlayer_CL::OnKeysPressed(std::uint32_t mask) {
  if (!InputOn(mask)) return;

  SteerPointKeysPressed(mask);

  if (RemoteViewId == 0) {
    DoubleTapPressed(mask);
    // From version 105, with GearMode 0, gear keys do not shift in the air, as OnKeysHeld uses
    // them to steer a jump.
    if (System->LogicVersion < 105 || System->GearMode != 0 || OnGround) GearKeysPressed(mask);

    FlirKeyPressed(mask);

    if (mask & Bits::JumpBoost) JumpKeyPressed();

    if (mask & Bits::TurretModifierPad) TurretHold = 0;

    static constexpr WeaponKeys kKeys{
        kWeaponGun,
        kWeaponRadar,
        {kWeaponGun, kWeaponMg, kWeaponRockets, kWeaponMissile, kWeaponRadar},
        true};
    ChooseWeaponByKeys(mask, kKeys);

    // Weapon choice comes first, so a choice and a shot in one mask fire the new weapon.
    if ((mask & Bits::FireWeapon) && FireDelay == 0) FirePressed();
    if (mask & Bits::Flare) DropFlare();
  }
  ZoomKeysPressed(mask);
}

// The first press jumps; a press during the jump cuts the boost short.
void CubPlayer_CL::JumpKeyPressed() {
  if (!InJump) {
    if (VerticalSpeed > 315) {
      // Falling too fast to push off.
    } else if (JumpCharges == 0) {
      PlayPlain(20);
    } else {
      if (!Mode(kUnlimitedJumpMode)) --JumpCharges;
      // Added to the present speed, with down positive: from standing it gives -300, but falling
      // at 310 leaves 10, still downward.
      VerticalSpeed -= 300;
      OnGround = 0;
      InJump = 1;
      BoostFrames = 105;
      JumpImpulseFrames = 2;
      PlayPositional(25, 36000, 60000, 230, 230);
      ShockWaveUnder();
    }
  } else {
    if (BoostFrames != 0) {
      RequestAtMachine(25, 2, 50000, 255);
      RequestAtMachine(96, 2, 50000, 255);
      PlayPlain(26, 200);
    }
    BoostFrames = 0;
    JumpImpulseFrames = 0;
  }
}

void CubPlayer_CL::OnKeysReleased(std::uint32_t mask) {
  // Modifiers are cleared before the input test, so one let go while input is off does not stay
  // held.
  if (mask & Bits::TurretModifier) TurretHold = 0;
  if (mask & Bits::SlideModifier) SlideKeyHeld = 0;
  if (!InputOn(mask)) return;
  RemoteViewKeysReleased(mask);
}

// Returns the part of the turn beyond the 9000 stop, for the caller to give to the hull: yaw 8900
// turned by 300 stops at 9000 and returns 200.
std::int32_t CubPlayer_CL::TurnTurret(std::int32_t delta) {
  TurretYaw += delta;
  std::int32_t beyond = 0;
  if (TurretYaw > 9000) {
    beyond = TurretYaw - 9000;
    TurretYaw = 9000;
  } else if (TurretYaw < -9000) {
    beyond = TurretYaw + 9000;
    TurretYaw = -9000;
  }
  return beyond;
}

// One channel is served per call, in the order Move, Turret, Turn. A nonzero injected lets input
// through while InputEnabled is off.
void CubPlayer_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                 std::uint8_t flags) {
  const bool on = InputEnabled != 0 || injected != 0;
  const bool from_keys = (flags & CubAnalogFlags::Keys) != 0;

  if (flags & CubAnalogFlags::Move) {
    if (!on) return;
    MoveChannel(x, y, MouseMoveDashes(y) ? 1 : 0);
    return;
  }

  if (flags & CubAnalogFlags::Turret) {
    if (!on || RemoteViewId != 0) return;
    std::int32_t turn = 0;
    if (x != 0) {
      turn = TurnTurret(x * 10);
      TurretHold = 1;
    }
    AddAngles(CubAngles{y * 8, turn, 0});
    return;
  }

  if (!(flags & CubAnalogFlags::Turn)) return;
  // The cursor moves even with input off, and by the raw step, before keys are built up.
  MoveCursor(x, y, from_keys);
  if (!on) return;

  // Must come before MaskOf, which needs the built-up deflection.
  AccumulatePad(x, y, from_keys);
  const std::uint32_t mask = MaskOf(x, y);

  if (RemoteViewId != 0) {
    RemoteViewTurn(x, y, flags, mask);
    return;
  }

  const double zoom = System->Camera.GetZoomRaw();
  std::int32_t pitch_change = 0;
  std::int32_t heading_change = 0;
  if (SlideKeyHeld) {
    SlideSteer(mask);
  } else {
    // Dividing by the zoom keeps aim fine when magnified: y of 10 pitches 160 at zoom 1 and 40 at
    // zoom 4.
    pitch_change = static_cast<std::int32_t>(y * 16 / zoom);
    heading_change = static_cast<std::int32_t>(x * 12 / zoom);
    if (flags & (CubAnalogFlags::LeftStick | CubAnalogFlags::RightStick | CubAnalogFlags::Keys))
      heading_change = CubPlayerInput::SteepTurn(heading_change, Angles.pitch);
  }
  if (TurretHold) {
    // Worked out again because the slide branch leaves pitch at 0. The turret takes the turn, and
    // only what passes its stop reaches the hull.
    pitch_change = static_cast<std::int32_t>(y * 16 / zoom);
    heading_change = TurnTurret(SlideKeyHeld ? 0 : heading_change);
  }
  if (std::abs(heading_change) > 50) TurningNow = 1;
  TurnInput = heading_change;
  AddAngles(CubAngles{pitch_change, heading_change, 0});
}
