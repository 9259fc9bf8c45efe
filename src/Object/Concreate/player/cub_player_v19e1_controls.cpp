// What the V19E1 does with the frame's command mask and analog channels:
// dash bursts by double taps, gears, weapon choice, the paired weapons on the
// fire and secondary keys, flares, and the aim that feeds the turn impulse.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_input.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/Concreate/weapons/cub_mark_smoke.h"
#include "Object/cub_joint_manager.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kShell = 40000;
constexpr std::int32_t kMgRound = 40001;
constexpr std::int32_t kHeavyRound = 40008;
constexpr std::int32_t kSemiMissile = 40015;
constexpr std::int32_t kMarkerSmoke = 40018;
constexpr std::int32_t kSmokeScreen = 40021;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kEmpty = 20;

// FindJoint looks these paths up in the body's joint manager; the muzzle numbers are points on the
// part found there.
constexpr std::uint32_t kGunPath = 1;
constexpr std::uint32_t kArmPath = 2;
constexpr std::uint32_t kMirroredArmPath = 3;
constexpr std::int32_t kGunMuzzle = 34;
constexpr std::int32_t kArmMuzzle = 24;

std::int32_t Norm(std::int32_t a) { return CubCommonCalc_CL::NormalizeAngle(a); }
using CubPlayerInput::Aim;
using CubPlayerInput::MaskOf;

// World y grows downwards, so adding 200 lowers the point.
CubPose Down200(CubPose p) {
  p.y += 200;
  return p;
}

// RotateVector turns the vector in place, so both arguments are taken by value and the caller's
// copies stay as they were.
CubPose Turned(CubPose v, CubAngles a) {
  CubCommonCalc_CL::RotateVector(&v, &a);
  return v;
}

}  // namespace

// Null comes back when the body model, its joint manager, the joint or the joint's part is absent,
// so a caller has to test the result.
CubObjBase_CL* CubPlayerV19e1_CL::BodyPart(std::uint32_t path) const {
  const CubJointManager_CL* joints = BodyModel ? BodyModel->GetJointManager() : nullptr;
  const CubJointNode* node = joints ? joints->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

CubPose CubPlayerV19e1_CL::BodyPartPoint(std::uint32_t path, std::int32_t point,
                                         std::int32_t own_point) const {
  return JointPointOr(BodyModel, path, point, own_point);
}

void CubPlayerV19e1_CL::PlayWeapon(std::int32_t sound, std::int32_t cone, std::uint8_t volume) {
  PlayPositional(sound, cone, 100000, volume, volume);
}

// ---- pressed ----

void CubPlayerV19e1_CL::OnKeysPressed(std::uint32_t mask) {
  if (!InputOn(mask)) return;
  SteerPointKeysPressed(mask);
  // While a remote view is open, only the steer point and zoom keys act on a press.
  if (RemoteViewId == 0) {
    if (mask & kOrderKey) {
      OrderKeyHeld = 1;
      // Each press starts with no order chosen. The turn channel picks one while the key is held,
      // and a release without a choice gives none.
      WingmanOrder = 0;
    }
    DoubleTap(mask);

    GearKeysPressed(mask);
    FlirKeyPressed(mask);
    if (mask & Bits::TurretModifierPad) TurretHold = 0;

    static constexpr WeaponKeys kKeys{
        kMainGun, kRadar, {kMainGun, kGuns, kMissiles, kRadar, 0}, false};
    // This runs before the fire tests, so they act on whatever weapon it leaves selected.
    ChooseWeaponByKeys(mask, kKeys);

    if ((mask & Bits::FireWeapon) && FireDelay == 0) FireMainWeapon();
    // GrenadeDelay gates the secondary key for every weapon: after a marker grenade sets it to 45,
    // the smoke screen has to wait for it as well.
    if ((mask & kSecondaryFire) && GrenadeDelay == 0) FireSecondary();
    if (mask & Bits::Flare) DropFlare();
  }
  ZoomKeysPressed(mask);
}

// A burst needs press, release and press of one direction, each within the window of the last. The
// press stores the code, OnKeysReleased doubles it, and the second press looks for the doubled
// value. Slide left goes 0x10, 0x20, then ImpulseX = 300. The codes lie two bits apart so that a
// doubled code never equals another direction's. With TapState set and the window at 0, presses
// are ignored until the state is back to 0.
void CubPlayerV19e1_CL::DoubleTap(std::uint32_t mask) {
  struct Direction {
    std::uint32_t keys;
    std::uint8_t code;
    std::int32_t x, z;
  };
  static constexpr Direction kDirections[] = {
      {Bits::Forward | Bits::GearUp, 0x01, 0, -300},
      {Bits::Backward | Bits::GearDown, 0x04, 0, 300},
      {Bits::SlideLeft, 0x10, 300, 0},
      {Bits::SlideRight, 0x40, -300, 0},
  };
  // Several directions in one mask are handled in table order and the last one stays: forward with
  // slide left stores 0x01, then replaces it with 0x10.
  for (const Direction& d : kDirections) {
    if (!(mask & d.keys)) continue;
    if (TapState == 0) {
      TapState = d.code;
      TapWindow = 5;
    } else if (TapWindow > 0) {
      if (TapState == 2 * d.code) {
        SpeedLimit += 300;
        TapState = TapWindow = 0;
        // Just the axis of this direction is written, so an impulse pending on the other axis
        // survives.
        if (d.x) ImpulseX = d.x;
        if (d.z) ImpulseZ = d.z;
      } else {
        TapState = d.code;
        TapWindow = 5;
      }
    }
  }
}

void CubPlayerV19e1_CL::FireMainWeapon() {
  CubSystemManager_CL& root = *System;
  CubObjectFactory_CL& factory = root.ObjectFactory;
  std::uint8_t* stats = root.Director.MedalStats;
  switch (Weapon) {
    case kMainGun: {
      if (GunRounds == 0) {
        PlayPlain(kEmpty);
        return;
      }
      --GunRounds;
      FireDelay = 5;
      // The blast sits at the muzzle of the gun model, while the shell itself starts from the
      // machine's own point 12.
      GunBlastAt(BodyPartPoint(kGunPath, kGunMuzzle, 13), Aim(Angles.pitch, Angles.heading));
      CubObjBase_CL* shell =
          factory.CreateObject(kShell, GetPointWorld(12), Aim(Angles.pitch - 120, Angles.heading), 0);
      if (shell) OwnProjectile(shell);
      stats[CubMedalStat::NonMachineGunUsed] = 1;
      PlayWeapon(28, 16000, 200);
      root.Director.GameGui.ScreenFlash = 4;
      return;
    }
    case kGuns:
      // The press only gives the empty click here; the rounds are fired by FireGunsHeld for as
      // long as the key is down.
      if (MgHeat <= 50) PlayPlain(kEmpty);
      return;
    case kMissiles: {
      if (Missiles == 0) {
        PlayPlain(kEmpty);
        return;
      }
      --Missiles;
      FireDelay = 1;
      // FireGunsHeld reads this delay, so a missile also holds back the heavy gun after a quick
      // change of weapon.
      HeavyGunDelay = 1;
      LaunchMissile(kSemiMissile, SeekerTargetId != 0 ? Angles.pitch - 1000 : Angles.pitch,
                    SeekerTargetId);
      stats[CubMedalStat::NonMachineGunUsed] = 1;
      PlayWeapon(33, 36000, 200);
      stats[CubMedalStat::NonMainGunUsed] = 1;
      return;
    }
    case kRadar:
      LockRadarCandidate();
      return;
    default:
      return;
  }
}

void CubPlayerV19e1_CL::FireSecondary() {
  CubSystemManager_CL& root = *System;
  CubObjectFactory_CL& factory = root.ObjectFactory;
  std::uint8_t* stats = root.Director.MedalStats;
  switch (Weapon) {
    case kMainGun: {
      if (SmokeGrenades == 0) {
        PlayPlain(kEmpty);
        return;
      }
      --SmokeGrenades;
      // The delay is set with the grenade already counted off, and an empty press leaves it alone.
      GrenadeDelay = 45;
      CubObjBase_CL* made = factory.CreateObject(kMarkerSmoke, GetPointWorld(2), Angles, 0);
      if (made) {
        made->OwnerId = ObjectId;
        made->OwnerType = 0;
      }
      // A dynamic_cast of null gives null, so a failed creation skips this block too.
      if (auto* g = dynamic_cast<CubMarkSmoke_CL*>(made)) {
        // The player's machine is the owner, but the shooter is the gunship whose fire the smoke
        // calls.
        g->ShooterId = GunshipId;
        // Aimed level or down it is thrown upwards in a lob.
        const std::int32_t a = Norm(Angles.pitch - 3000);
        // Angles run to 36000 for a full turn and negative speed is up. Pitch 0 gives a = 33000
        // and a speed of -300, pitch 2000 gives -100, and pitch 3000 gives a = 0 and no lift.
        g->VerticalSpeed = a >= 18000 ? (a - 36000) / 10 : 0;
      }
      stats[CubMedalStat::NonMachineGunUsed] = 1;
      PlayWeapon(112, 36000, 200);
      stats[CubMedalStat::NonMainGunUsed] = 1;
      return;
    }
    case kGuns:
      if (HeavyGunHeat <= 180) PlayPlain(kEmpty);
      return;
    case kMissiles: {
      if (SpecialAmmo <= 0) return;
      --SpecialAmmo;
      HeavyGunDelay = 5;
      // Turning by heading alone keeps both offsets level, so the first screen starts at the
      // height of the machine.
      const CubAngles heading{0, Angles.heading, 0};
      const CubPose ahead = Turned(CubPose{0, 0, -3000}, heading);
      const CubPose left = Turned(CubPose{-1700, 0, 0}, heading);
      CubPose at{Pose.x + ahead.x + left.x, Pose.y + ahead.y + left.y, Pose.z + ahead.z + left.z};
      factory.CreateObject(kSmokeScreen, at, Aim(0, Angles.heading + 4500), 0);
      const CubObjBase_CL* gun = BodyPart(kGunPath);
      // Without a gun part the angles stay zero. Adding the machine's heading then makes the
      // second screen a level mirror of the first, 45 degrees to the other side.
      CubAngles g = gun ? gun->GetWorldAngles() : CubAngles{};
      g.heading = Norm(g.heading + Angles.heading);
      g.pitch = Norm(g.pitch);
      g.roll = Norm(g.roll);
      const CubPose right = Turned(CubPose{1700, 0, 0}, g);
      at = CubPose{Pose.x + ahead.x + right.x, Pose.y + ahead.y + right.y,
                   Pose.z + ahead.z + right.z};
      factory.CreateObject(kSmokeScreen, at, CubAngles{g.pitch, Norm(g.heading - 4500), g.roll},
                           0);
      RequestAtMachine(61, 0, 50000, 255);
      return;
    }
    default:
      return;
  }
}

// ---- held ----

void CubPlayerV19e1_CL::OnKeysHeld(std::uint32_t mask) {
  if (!KeysHeldInOwnView(mask)) return;
  Steer(mask, 1);
  FireGunsHeld(mask);
}

// Both heat values work as reserves that firing uses up, and each gun has its own key, reserve and
// delay, so both can fire in one call.
void CubPlayerV19e1_CL::FireGunsHeld(std::uint32_t mask) {
  if (Weapon != kGuns) return;
  std::uint8_t* stats = System->Director.MedalStats;
  const std::int32_t heading = Angles.heading + TurretYaw;
  const CubAngles effect = Aim(Angles.pitch, heading);

  // The side argument turns the two guns' rounds 0.3 degrees in opposite directions.
  auto bullet = [&](std::int32_t type, std::int32_t point, std::int32_t side) {
    LaunchStreakRound(type, Down200(GetPointWorld(point)), Aim(Angles.pitch - 130, heading + side));
  };

  if ((mask & Bits::FireWeapon) && FireDelay == 0 && MgHeat > 50) {
    // From 53 one shot leaves 50, which drops straight to 0, so the gun stops until the reserve
    // has climbed past 50 again.
    MgHeat -= 3;
    FireDelay = 0;
    // Run dry, it must recover above 50 before it fires again.
    if (MgHeat <= 50) MgHeat = 0;
    MgFlashAndSmoke(BodyPartPoint(kArmPath, kArmMuzzle, 9), effect, MgFlashDelay, 2);
    bullet(kMgRound, 11, 30);
    PlayWeapon(29, 16000, 255);
    stats[CubMedalStat::NonMainGunUsed] = 1;
  }
  if ((mask & kSecondaryFire) && HeavyGunDelay == 0 && HeavyGunHeat > 180) {
    // The test for more than 180 keeps this unsigned value from wrapping. From 185 a shot leaves
    // 181 and one more is allowed; that one leaves 177, which becomes 0.
    HeavyGunHeat -= 4;
    HeavyGunDelay = 3;
    if (HeavyGunHeat <= 180) HeavyGunHeat = 0;
    MgFlashAndSmoke(BodyPartPoint(kMirroredArmPath, kArmMuzzle, 8), effect, AuxFlashDelay, 3);
    bullet(kHeavyRound, 10, -30);
    PlayWeapon(94, 16000, 255);
    stats[CubMedalStat::NonMainGunUsed] = 1;
  }
}

// ---- released ----

void CubPlayerV19e1_CL::OnKeysReleased(std::uint32_t mask) {
  // These two are cleared before the input test, so a key let go while input is off does not stay
  // latched.
  if (mask & kSecondaryFire) TurretHold = 0;
  if (mask & Bits::SlideModifier) SlideKeyHeld = 0;
  if (!InputOn(mask)) return;
  if (RemoteViewId != 0) {
    // Inside a remote view the release ends the choosing but gives no order.
    if (mask & kOrderKey) OrderKeyHeld = 0;
    RemoteViewKeysReleased(mask);
    return;
  }
  if (mask & kOrderKey) {
    OrderKeyHeld = 0;
    // The chosen order is left in place here; the next press of the order key clears it.
    if (WingmanOrder != 0) GiveWingmanOrder(WingmanOrder);
  }
  if (TapWindow == 0) return;
  struct Release {
    std::uint32_t keys;
    std::uint8_t code;
  };
  static constexpr Release kReleases[] = {
      {Bits::Forward | Bits::GearUp, 0x01},
      {Bits::Backward | Bits::GearDown, 0x04},
      {Bits::SlideLeft, 0x10},
      {Bits::SlideRight, 0x40},
  };
  for (const Release& r : kReleases) {
    if (!(mask & r.keys)) continue;
    if (TapState == r.code) {
      // The doubled code marks a finished first tap and the window starts anew for the second
      // press. The largest, 0x80, still fits the byte.
      TapState = static_cast<std::uint8_t>(2 * r.code);
      TapWindow = 5;
    } else {
      // Letting go of any other direction key breaks the tap off.
      TapState = TapWindow = 0;
    }
  }
}

// ---- analog ----

void CubPlayerV19e1_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                      std::uint8_t flags) {
  const bool on = InputEnabled != 0 || injected != 0;
  const bool from_keys = (flags & CubAnalogFlags::Keys) != 0;
  // Key input is flipped under every logic version, other devices only from 105 on. In this method
  // the flag affects just the choice of order.
  const bool flips = System->PitchReverse != 0 && (from_keys || System->LogicVersion >= 105);

  if (flags & CubAnalogFlags::Move) {
    if (!on) return;
    // The push counts as strong from 4 * (MouseSpeed + 1) upwards: at a MouseSpeed of 4 that is a
    // y of 20 either way.
    MoveChannel(x, y, std::abs(y) >= 4 * (System->MouseSpeed + 1) ? 1 : 0);
    return;
  }
  if (!(flags & CubAnalogFlags::Turn)) return;

  // This comes before the cursor and the aim, so both stand still while an order is being chosen,
  // and it works with input switched off.
  if (OrderKeyHeld) {
    ChooseOrder(x, flips ? -y : y);
    return;
  }

  MoveCursor(x, y, from_keys);
  if (!on) return;

  AccumulatePad(x, y, from_keys);
  const std::uint32_t mask = MaskOf(x, y);

  if (RemoteViewId != 0) {
    RemoteViewTurn(x, y, flags, mask);
    return;
  }
  if (SlideKeyHeld) {
    SlideSteer(mask);
    return;
  }
  // The aim moves the weapons' pitch and feeds the turn; the update turns.
  const double zoom = System->Camera.GetZoomRaw();
  // Steps shrink as the zoom grows. At zoom 2 a y of 10 moves the pitch by 80, and an x of 10
  // gives t = 120, which adds 30 to the impulse.
  const auto pitch_step = static_cast<std::int32_t>(y * 16 / zoom);
  auto t = static_cast<std::int32_t>(x * 12 / (zoom * 0.5));
  // SteepTurn gets the pitch from before this call's step, so it has to run ahead of the next
  // line.
  if (flags & (CubAnalogFlags::LeftStick | CubAnalogFlags::RightStick | CubAnalogFlags::Keys))
    t = CubPlayerInput::SteepTurn(t, Norm(AimPitch));
  AimPitch = Norm(AimPitch + pitch_step);
  // The division drops the remainder, so a t below 4 in size adds nothing. The clamp bounds what
  // can pile up between updates.
  TurnImpulse = std::clamp(TurnImpulse + t / 4, -1200, 1200);
}
