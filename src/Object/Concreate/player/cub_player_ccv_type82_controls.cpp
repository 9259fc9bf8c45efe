// The CCV Type-82's keys and analog channels: driving, item choice, squad
// orders, support calls and the free sight.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/player/cub_player_input.h"

namespace {
namespace Bits = CubInputBits;
using CubPlayerInput::MaskOf;

// Turns key masks and analog movement into driving, item use, squad orders and aiming. Most of
// this belongs to the machine's own view, RemoteViewId 0; a remote view gets its own turn
// handling. Sideways aiming changes TurretYaw and leaves the hull's heading alone, while pitch
// goes into the object's angles. While TurretHold is set, sideways aiming stops and the sight
// swings back to the front.
std::int32_t Signed(std::int32_t angle) { return angle > 18000 ? angle - 36000 : angle; }
}  // namespace

void CubPlayerCcvType82_CL::OnKeysPressed(std::uint32_t mask) {
  if (!InputOn(mask)) return;
  SteerPointKeysPressed(mask);
  if (RemoteViewId == 0) {
    GearKeysPressed(mask);
    FlirKeyPressed(mask);
    if (mask & Bits::TurretModifierPad) TurretHold = 0;
    // The items 6 to 10 in place of the weapons.
    static constexpr WeaponKeys kKeys{kItemDesignate, kItemFs, {6, 7, 8, 9, 10}, false};
    ChooseWeaponByKeys(mask, kKeys);
    // Steps through 0, 1 and 2 and back to 0.
    if (mask & Bits::Flare) SquadOrder = static_cast<std::uint8_t>((SquadOrder + 1) % 3);
    if (mask & Bits::JumpBoost) HoldFire = HoldFire ? 0 : 1;
    if ((mask & Bits::FireWeapon) && FireDelay == 0) {
      if (Weapon == kItemDesignate) {
        // An id of 0 means there is no unit to designate, and the key then stays silent.
        if (RadarCandidateId != 0) {
          PlayPlain(21);
          DesignateToSquad();
        }
      } else if (Weapon > kItemDesignate && Weapon <= kItemFs) {
        // The confirmation plays whether or not headquarters can answer.
        PlayPlain(21);
        constexpr std::uint32_t kKinds[4] = {kAgm, kCas, kLalo, kFs};
        // Items 7 to 10 become 0 to 3, so 8 calls kCas. The range test above keeps the index
        // inside the array.
        CallSupport(kKinds[Weapon - 7]);
      }
    }
  }
  ZoomKeysPressed(mask);
}

void CubPlayerCcvType82_CL::OnKeysHeld(std::uint32_t mask) {
  if (!KeysHeldInOwnView(mask)) return;
  if (mask & Bits::TurretModifier) TurretHold = 1;
  // Passing 1 for strong lifts Steer's limit of -40 on the forward throttle.
  Steer(mask, 1);
}

void CubPlayerCcvType82_CL::OnKeysReleased(std::uint32_t mask) {
  // The base's: the CCV's own command menu is chosen by the machine there.
  CubPlayer_CL::OnKeysReleased(mask);
}

void CubPlayerCcvType82_CL::TurretReturn() {
  // The signed yaw picks the shorter way back: 30000 is -6000, which goes to -3600, then -1200,
  // then 0 in three calls.
  const std::int32_t yaw = Signed(CubCommonCalc_CL::NormalizeAngle(TurretYaw));
  if (std::abs(yaw) <= 2400)
    TurretYaw = 0;
  else
    TurretYaw = CubCommonCalc_CL::NormalizeAngle(yaw > 0 ? yaw - 2400 : yaw + 2400);
}

void CubPlayerCcvType82_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                          std::uint8_t flags) {
  // Injected input counts even while the player's own is switched off.
  const bool on = InputEnabled != 0 || injected != 0;
  const bool from_keys = (flags & CubAnalogFlags::Keys) != 0;
  if (flags & CubAnalogFlags::Move) {
    if (!on) return;
    MoveChannel(x, y, MouseMoveDashes(y) ? 1 : 0);
    return;
  }
  if (flags & CubAnalogFlags::Turret) {
    if (!on || RemoteViewId != 0) return;
    if (x != 0) TurretYaw = CubCommonCalc_CL::NormalizeAngle(TurretYaw + x * 10);
    AddAngles(CubAngles{y * 8, 0, 0});
    return;
  }
  if (!(flags & CubAnalogFlags::Turn)) return;
  // Stands before the input check, so the cursor is moved even with input off.
  MoveCursor(x, y, from_keys);
  if (!on) return;
  // Unlike the other machines, a pad's still axis keeps the keys' build-up.
  if (from_keys) {
    // Keys build up while held: with x = 5 the step grows 5, 10, 15 and so on to 40. Letting go or
    // reversing an axis starts it again from zero.
    if (x == 0) PadAccumX = 0;
    if (y == 0) PadAccumY = 0;
    if ((x > 0 && PadAccumX < 0) || (x < 0 && PadAccumX > 0)) PadAccumX = 0;
    if ((y > 0 && PadAccumY < 0) || (y < 0 && PadAccumY > 0)) PadAccumY = 0;
    PadAccumX = std::clamp(PadAccumX + x, -40, 40);
    PadAccumY = std::clamp(PadAccumY + y, -40, 40);
    x = PadAccumX;
    y = PadAccumY;
  }
  const std::uint32_t mask = MaskOf(x, y);
  if (RemoteViewId != 0) {
    RemoteViewTurn(x, y, flags, mask);
    return;
  }
  if (SlideKeyHeld) {
    SlideSteer(mask);
  } else {
    // Zoom slows aiming in proportion: y = 10 pitches by 160 at zoom 1 and by 80 at zoom 2.
    const double zoom = System->Camera.GetZoomRaw();
    const auto pitch_step = static_cast<std::int32_t>(y * 16 / zoom);
    auto yaw_step = static_cast<std::int32_t>(x * 12 / zoom);
    if (!(flags & CubAnalogFlags::Mouse)) yaw_step = CubPlayerInput::SteepTurn(yaw_step, Angles.pitch);
    // With the hold on, yaw is left to TurretReturn below, while the pitch still answers.
    if (!TurretHold) TurretYaw = CubCommonCalc_CL::NormalizeAngle(TurretYaw + yaw_step);
    AddAngles(CubAngles{pitch_step, 0, 0});
  }
  if (TurretHold) TurretReturn();
}
