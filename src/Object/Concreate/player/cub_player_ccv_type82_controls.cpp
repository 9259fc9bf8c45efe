// The CCV Type-82's keys and analog channels: driving, item choice, squad
// orders, support calls and the free sight.
#include <algorithm>
#include <cstdlib>

#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"

namespace {
namespace Bits = CubInputBits;

std::uint32_t MaskOf(std::int32_t x, std::int32_t y) {
  std::uint32_t mask = 0;
  if (x > 0) mask |= Bits::SlideRight;
  if (x < 0) mask |= Bits::SlideLeft;
  if (y > 0) mask |= Bits::Backward;
  if (y < 0) mask |= Bits::Forward;
  return mask;
}

std::uint32_t SwapForwardBackward(std::uint32_t mask) {
  const std::uint32_t forward = mask & Bits::Forward;
  const std::uint32_t backward = mask & Bits::Backward;
  mask &= ~(Bits::Forward | Bits::Backward);
  if (forward) mask |= Bits::Backward;
  if (backward) mask |= Bits::Forward;
  return mask;
}

std::int32_t Signed(std::int32_t angle) { return angle > 18000 ? angle - 36000 : angle; }
}  // namespace

void CubPlayerCcvType82_CL::OnKeysPressed(std::uint32_t mask) {
  if (!InputOn(mask)) return;
  SteerPointKeysPressed(mask);
  if (RemoteViewId == 0) {
    const std::uint8_t before = Gear;
    if ((mask & Bits::GearUp) && Gear < kGearD2) ++Gear;
    if ((mask & Bits::GearDown) && Gear > kGearR2) --Gear;
    if (Gear != before) PlayPlain(22, 200, Gear >= kGearD1 ? 9200 : Gear == kGearN ? 8400 : -1);
    if (mask & Bits::FlirToggle) {
      FlirOn = FlirOn ? 0 : 1;
      System->ObjectManager.SetFlir(FlirOn);
      PlayPlain(19);
      System->BuildColorTable();
    }
    if (mask & Bits::TurretModifierPad) TurretHold = 0;
    auto choose = [this](std::uint8_t item) {
      Weapon = item;
      PlayPlain(19);
    };
    if (mask & (Bits::ChangeWeapon | Bits::WheelWeaponNext))
      choose(Weapon >= kItemFs ? kItemDesignate : Weapon + 1);
    if (mask & Bits::WheelWeaponPrevious)
      choose(Weapon <= kItemDesignate ? kItemFs : Weapon - 1);
    if (mask & Bits::SelectGun) choose(6);
    if (mask & Bits::SelectMg) choose(7);
    if (mask & Bits::SelectRp) choose(8);
    if (mask & Bits::SelectAtm) choose(9);
    if (mask & Bits::SelectRadar) choose(10);
    if (mask & Bits::Flare) SquadOrder = static_cast<std::uint8_t>((SquadOrder + 1) % 3);
    if (mask & Bits::JumpBoost) HoldFire = HoldFire ? 0 : 1;
    if ((mask & Bits::FireWeapon) && FireDelay == 0) {
      if (Weapon == kItemDesignate) {
        if (RadarCandidateId != 0) {
          PlayPlain(21);
          DesignateToSquad();
        }
      } else if (Weapon > kItemDesignate && Weapon <= kItemFs) {
        // The confirmation plays whether or not headquarters can answer.
        PlayPlain(21);
        constexpr std::uint32_t kKinds[4] = {kAgm, kCas, kLalo, kFs};
        CallSupport(kKinds[Weapon - 7]);
      }
    }
  }
  ZoomKeysPressed(mask);
}

void CubPlayerCcvType82_CL::OnKeysHeld(std::uint32_t mask) {
  HeldBits = mask;
  if (!InputOn(mask)) return;
  if (mask & Bits::SlideModifier) SlideKeyHeld = 1;
  if (RemoteViewId != 0) {
    HandleMapKeys(mask);
    return;
  }
  if (mask & Bits::TurretModifier) TurretHold = 1;
  Steer(mask, 1);
}

void CubPlayerCcvType82_CL::OnKeysReleased(std::uint32_t mask) {
  // The base's: the CCV's own command menu is chosen by the machine there.
  CubPlayer_CL::OnKeysReleased(mask);
}

void CubPlayerCcvType82_CL::TurretReturn() {
  const std::int32_t yaw = Signed(CubCommonCalc_CL::NormalizeAngle(TurretYaw));
  if (std::abs(yaw) <= 2400)
    TurretYaw = 0;
  else
    TurretYaw = CubCommonCalc_CL::NormalizeAngle(yaw > 0 ? yaw - 2400 : yaw + 2400);
}

void CubPlayerCcvType82_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                          std::uint8_t flags) {
  const bool on = InputEnabled != 0 || injected != 0;
  const bool from_keys = (flags & CubAnalogFlags::Keys) != 0;
  if (flags & CubAnalogFlags::Move) {
    if (!on) return;
    const std::uint32_t mask = MaskOf(x, y);
    if (RemoteViewId != 0) {
      HandleMapKeys(mask);
      return;
    }
    const double threshold = (System->MouseSpeed + 1) / 10.0 * 40.0;
    Steer(mask, std::abs(y) >= threshold ? 1 : 0);
    return;
  }
  if (flags & CubAnalogFlags::Turret) {
    if (!on || RemoteViewId != 0) return;
    if (x != 0) TurretYaw = CubCommonCalc_CL::NormalizeAngle(TurretYaw + x * 10);
    AddAngles(CubAngles{y * 8, 0, 0});
    return;
  }
  if (!(flags & CubAnalogFlags::Turn)) return;
  const bool invert = System->PitchReverse != 0;
  CursorX = static_cast<std::int16_t>(std::clamp(CursorX + x, 0, 640));
  if (invert && (from_keys || System->LogicVersion >= 105))
    CursorY = static_cast<std::int16_t>(std::clamp(CursorY - y, 0, 480));
  else
    CursorY = static_cast<std::int16_t>(std::clamp(CursorY + y, 0, 480));
  if (!on) return;
  if (from_keys) {
    if (x == 0) PadAccumX = 0;
    if (y == 0) PadAccumY = 0;
    if ((x > 0 && PadAccumX < 0) || (x < 0 && PadAccumX > 0)) PadAccumX = 0;
    if ((y > 0 && PadAccumY < 0) || (y < 0 && PadAccumY > 0)) PadAccumY = 0;
    PadAccumX = std::clamp(PadAccumX + x, -40, 40);
    PadAccumY = std::clamp(PadAccumY + y, -40, 40);
    x = PadAccumX;
    y = PadAccumY;
  }
  std::uint32_t mask = MaskOf(x, y);
  const std::uint8_t strong = (Gear == kGearR2 || Gear == kGearD2) ? 1 : 0;
  if (RemoteViewId != 0) {
    RemoteViewTurn(x, y, flags, mask);
    return;
  }
  if (SlideKeyHeld) {
    if (!TurretHold) PadAccumX = PadAccumY = 0;
    if (invert) mask = SwapForwardBackward(mask);
    Steer(mask, strong);
  } else {
    const double zoom = System->Camera.GetZoomRaw();
    const auto pitch_step = static_cast<std::int32_t>(y * 16 / zoom);
    auto yaw_step = static_cast<std::int32_t>(x * 12 / zoom);
    if (!(flags & CubAnalogFlags::Mouse)) {
      const std::int32_t p = std::min(std::abs(Signed(Angles.pitch)), 6000);
      yaw_step = static_cast<std::int32_t>(yaw_step * (1.0 + 3.0 * p / 6000.0));
    }
    if (!TurretHold) TurretYaw = CubCommonCalc_CL::NormalizeAngle(TurretYaw + yaw_step);
    AddAngles(CubAngles{pitch_step, 0, 0});
  }
  if (TurretHold) TurretReturn();
}
