/*
 * Turns the raw state of mouse, keyboard, wheel and pad into one frame's command mask and analog
 * channels, then reports them to the root. Mouse and stick readings add up in sums; Build converts
 * the sums, fills the key buffer from the devices and the converted sticks, and derives mask and
 * channels from the player's settings. Dispatch compares the mask with the previous frame's to
 * tell presses from releases. Each step in Build uses results of the ones before it, so their
 * order matters.
 */
#include "Control/cub_frame_input.h"

#include <cstring>

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

namespace {

namespace Bits = CubInputBits;
namespace Flags = CubAnalogFlags;

// In the pad state bits 0 to 3 are down, left, right and up, and button n is bit n + 3: button 11
// is bit 14, index 284 of the key buffer.
constexpr int kPadUp = CubKeyBuffer::kPadFirst + 3;
constexpr int kPadDown = CubKeyBuffer::kPadFirst + 0;
constexpr int kPadLeft = CubKeyBuffer::kPadFirst + 1;
constexpr int kPadRight = CubKeyBuffer::kPadFirst + 2;
constexpr int kPadButton1 = CubKeyBuffer::kPadFirst + 4;
constexpr int kPadButton2 = CubKeyBuffer::kPadFirst + 5;
constexpr int kPadButton11 = CubKeyBuffer::kPadFirst + 14;
constexpr int kPadButton12 = CubKeyBuffer::kPadFirst + 15;

// A stick sum bends into trunc(J x s|s| / 200000): small deflections vanish,
// full ones give 80 x J over four samples.
std::int32_t BendStick(std::int32_t s, double j) {
  // The square is taken in 64 bits, and both the division and the cast cut towards zero. At J =
  // 1.0 a sum of 4000 gives 80, -2000 gives -20, and anything up to 447 either way gives 0.
  std::int64_t q = static_cast<std::int64_t>(s) * (s < 0 ? -s : s) / 200000;
  return static_cast<std::int32_t>(j * static_cast<double>(q));
}

}  // namespace

void CubFrameInput::SampleMouse(bool replace) {
  int x = 0, y = 0;
  GetMousePoint(&x, &y);
  // A reading is a distance from the centre, so the pointer has to go back there: otherwise the
  // next sample would count the same offset again, and movement would end at the edge of the
  // screen. A pointer found at (330, 235) adds 10 and -5.
  SetMousePoint(320, 240);
  if (replace) {
    mouse_sum_x = x - 320;
    mouse_sum_y = y - 240;
  } else {
    mouse_sum_x += x - 320;
    mouse_sum_y += y - 240;
  }
}

void CubFrameInput::SampleSticks() {
  int x = 0, y = 0;
  GetJoypadAnalogInput(&x, &y, DX_INPUT_PAD1);
  left_x += x;
  left_y += y;
  GetJoypadAnalogInputRight(&x, &y, DX_INPUT_PAD1);
  // right_1 holds the vertical axis and right_2 the horizontal one, until ProcessAnalog swaps them
  // on request.
  right_1 += y;
  right_2 += x;
}

void CubFrameInput::ProcessAnalog(CubSystemManager_CL& root) {
  // A setting of 0 gives J = 0.1 and 9 gives 1.0. J scales the mouse and sticks here and the key
  // turning step in BuildMask.
  speed_ = (root.MouseSpeed + 1) / 10.0;
  // The tactical map of the remote view has its own speed.
  if (CubShowsDlsMap(root.ObjectManager.GetPlayer(), root.Director.GameGui))
    speed_ = (root.DlsSpeed + 1) / 10.0;
  mouse_x = static_cast<std::int32_t>(speed_ * mouse_sum_x);
  mouse_y = static_cast<std::int32_t>(speed_ * mouse_sum_y);
  // The stick sums are overwritten by their bent values, so a second pass over the same samples
  // would bend them again.
  left_x = BendStick(left_x, speed_);
  left_y = BendStick(left_y, speed_);
  right_1 = BendStick(right_1, speed_);
  right_2 = BendStick(right_2, speed_);
  if (root.SwapRightStick) std::swap(right_1, right_2);
}

void CubFrameInput::FillKeyBuffer(CubSystemManager_CL& root) {
  std::memset(keys.bytes, 0, sizeof keys.bytes);
  GetHitKeyStateAll(reinterpret_cast<char*>(keys.bytes));
  root.Director.TrackTypedKeys(reinterpret_cast<const char*>(keys.bytes));
  keys.bytes[0] = 0;
  std::uint32_t pad = static_cast<std::uint32_t>(GetJoypadInputState(DX_INPUT_PAD1));
  for (int bit = 0; bit < 32; ++bit)
    keys.bytes[CubKeyBuffer::kPadFirst + bit] = (pad >> bit) & 1u;
  std::uint8_t* stick = keys.bytes + CubKeyBuffer::kStickFirst;
  // The direction slots test the bent values, so ProcessAnalog has to come first and the dead zone
  // depends on J: at 1.0 a sum of 448 sets a slot, at 0.1 it takes 1415. The eight slots end at
  // index 309, the last of the buffer.
  stick[0] = left_x < 0;
  stick[1] = left_x > 0;
  stick[2] = left_y < 0;
  stick[3] = left_y > 0;
  stick[4] = right_1 < 0;
  stick[5] = right_1 > 0;
  stick[6] = right_2 < 0;
  stick[7] = right_2 > 0;
  int buttons = GetMouseInput();
  keys.bytes[CubKeyBuffer::kMouseLeft] = (buttons & MOUSE_INPUT_LEFT) ? 1 : 0;
  keys.bytes[CubKeyBuffer::kMouseRight] = (buttons & MOUSE_INPUT_RIGHT) ? 1 : 0;
  keys.bytes[CubKeyBuffer::kMouseMiddle] = (buttons & MOUSE_INPUT_MIDDLE) ? 1 : 0;
}

void CubFrameInput::ReadPaused() {
  // The stick slots stay 0 and TrackTypedKeys is not called, so this pass adds nothing to the
  // title's typed buffer. The mask, sums and channels keep their values.
  std::memset(keys.bytes, 0, sizeof keys.bytes);
  GetHitKeyStateAll(reinterpret_cast<char*>(keys.bytes));
  keys.bytes[0] = 0;
  std::uint32_t pad = static_cast<std::uint32_t>(GetJoypadInputState(DX_INPUT_PAD1));
  for (int bit = 0; bit < 32; ++bit)
    keys.bytes[CubKeyBuffer::kPadFirst + bit] = (pad >> bit) & 1u;
  int buttons = GetMouseInput();
  keys.bytes[CubKeyBuffer::kMouseLeft] = (buttons & MOUSE_INPUT_LEFT) ? 1 : 0;
  keys.bytes[CubKeyBuffer::kMouseRight] = (buttons & MOUSE_INPUT_RIGHT) ? 1 : 0;
  keys.bytes[CubKeyBuffer::kMouseMiddle] = (buttons & MOUSE_INPUT_MIDDLE) ? 1 : 0;
}

bool CubFrameInput::Row(const CubSystemManager_CL& root, int row) const {
  return keys.Down(root.KeyTable[row]);
}

void CubFrameInput::BuildMask(CubSystemManager_CL& root) {
  // Up to section 7 bits are only added to the mask, and a channel is written only by a style that
  // uses it. This relies on Build having cleared the mask and Dispatch having zeroed the channels.
  const std::int32_t state = root.Director.GetState();
  const int wheel = root.Director.WheelNotches;
  const double j = speed_;

  // 1. Movement bits: fixed keys in the menus, the move style in the world.
  if (state < CubSceneState::Tutorial) {
    if (keys.Down(KEY_INPUT_W) || keys.Down(KEY_INPUT_UP) || keys.Down(kPadUp)) mask |= Bits::Forward;
    if (keys.Down(KEY_INPUT_S) || keys.Down(KEY_INPUT_DOWN) || keys.Down(kPadDown))
      mask |= Bits::Backward;
    if (keys.Down(KEY_INPUT_A) || keys.Down(KEY_INPUT_LEFT) || keys.Down(kPadLeft))
      mask |= Bits::SlideLeft;
    if (keys.Down(KEY_INPUT_D) || keys.Down(KEY_INPUT_RIGHT) || keys.Down(kPadRight))
      mask |= Bits::SlideRight;
  } else {
    // Styles 0, 1 and 5 move by bits, 2 to 4 by the move channel, which Dispatch sends for just
    // those three.
    switch (root.MoveStyle) {
      case 0:
        if (Row(root, 15)) mask |= Bits::Forward;
        if (Row(root, 16)) mask |= Bits::Backward;
        if (Row(root, 17)) mask |= Bits::SlideLeft;
        if (Row(root, 18)) mask |= Bits::SlideRight;
        break;
      case 1:
        if (Row(root, 19)) mask |= Bits::GearUp;
        if (Row(root, 20)) mask |= Bits::GearDown;
        if (Row(root, 21)) mask |= Bits::SlideModifier;
        break;
      case 2:
        move_x = left_x;
        move_y = left_y;
        move_source = Flags::LeftStick;
        break;
      case 3:
        move_x = right_1;
        move_y = right_2;
        move_source = Flags::RightStick;
        break;
      case 4:
        move_x = mouse_x;
        move_y = mouse_y;
        move_source = Flags::Mouse;
        break;
      case 5:
        if (Row(root, 22)) mask |= Bits::GearUp;
        if (Row(root, 23)) mask |= Bits::GearDown;
        if (Row(root, 24)) mask |= Bits::SlideLeft;
        if (Row(root, 25)) mask |= Bits::SlideRight;
        break;
      default: break;
    }
  }

  // 2. Turning.
  switch (root.TurnStyle) {
    case 0: {
      // The step is cut to a whole number: J = 1.0 gives 5 and J = 0.5 gives 2. If both keys of an
      // axis are down, the later line wins and the turn is positive.
      const std::int32_t step = static_cast<std::int32_t>(5 * j);
      if (Row(root, 28)) turn_y = -step, turn_source = Flags::Keys;
      if (Row(root, 29)) turn_y = step, turn_source = Flags::Keys;
      if (Row(root, 30)) turn_x = -step, turn_source = Flags::Keys;
      if (Row(root, 31)) turn_x = step, turn_source = Flags::Keys;
      break;
    }
    case 1:
      turn_x = left_x;
      // The vertical part of a stick is a third of its bent value, cut towards zero: 80 becomes
      // 26. The mouse goes through undivided.
      turn_y = left_y / 3;
      turn_source = Flags::LeftStick;
      break;
    case 2:
      turn_x = right_1;
      turn_y = right_2 / 3;
      turn_source = Flags::RightStick;
      break;
    case 3:
      turn_x = mouse_x;
      turn_y = mouse_y;
      turn_source = Flags::Mouse;
      break;
    default: break;
  }

  // 3. The turret.
  switch (root.TurretStyle) {
    case 0:
      if (Row(root, 33)) mask |= Bits::TurretModifier;
      break;
    case 1:
      turret_x = left_x;
      turret_y = left_y / 3;
      turret_source = Flags::LeftStick;
      if (keys.Down(kPadButton11)) mask |= Bits::TurretModifierPad;
      break;
    case 2:
      turret_x = right_1;
      turret_y = right_2 / 3;
      turret_source = Flags::RightStick;
      if (keys.Down(kPadButton12)) mask |= Bits::TurretModifierPad;
      break;
    case 3:
      turret_x = mouse_x;
      turret_y = mouse_y;
      turret_source = Flags::Mouse;
      break;
    default: break;
  }

  // 4. Inversions; the move channel is never inverted.
  if (root.PitchReverse) {
    turn_y = -turn_y;
    turret_y = -turret_y;
  }
  if (root.YawReverse) {
    turn_x = -turn_x;
    turret_x = -turret_x;
  }

  // 5. Weapons, jump, FLIR, zoom, steer points, flares.
  if (Row(root, 34)) mask |= Bits::FireWeapon;
  if (root.WeaponChangeStyle == 0) {
    if (Row(root, 36)) mask |= Bits::ChangeWeapon;
  } else if (root.WeaponChangeStyle == 1) {
    if (wheel > 0) mask |= Bits::WheelWeaponPrevious;
    if (wheel < 0) mask |= Bits::WheelWeaponNext;
  }
  if (Row(root, 37)) mask |= Bits::SelectGun;
  if (Row(root, 38)) mask |= Bits::SelectMg;
  if (Row(root, 39)) mask |= Bits::SelectRp;
  if (Row(root, 40)) mask |= Bits::SelectAtm;
  if (Row(root, 41)) mask |= Bits::SelectRadar;
  if (Row(root, 42)) mask |= Bits::JumpBoost;
  if (Row(root, 43)) mask |= Bits::FlirToggle;
  if (state == CubSceneState::Briefing && keys.Down(KEY_INPUT_X)) mask |= Bits::FlirToggle;
  if (root.ZoomStyle == 0) {
    if (Row(root, 45)) mask |= Bits::ZoomToggle;
  } else if (root.ZoomStyle == 1) {
    if (wheel > 0) mask |= Bits::WheelZoomIn;
    if (wheel < 0) mask |= Bits::WheelZoomOut;
  }
  if (Row(root, 46)) mask |= Bits::SteerPointNext;
  if (Row(root, 47)) mask |= Bits::SteerPointPrevious;
  if (Row(root, 48)) mask |= Bits::Flare;

  // 6. Decide and cancel from their fixed inputs; the turret modifier cancels too.
  if (keys.Down(CubKeyBuffer::kMouseLeft) || keys.Down(KEY_INPUT_RETURN) || keys.Down(kPadButton1))
    mask |= Bits::Decide;
  // Section 3 must have run by now, since the modifier bit is read from the mask.
  if (keys.Down(CubKeyBuffer::kMouseRight) || keys.Down(KEY_INPUT_LSHIFT) ||
      keys.Down(kPadButton2) || (mask & Bits::TurretModifier))
    mask |= Bits::Cancel;

  // 7. A scenario's injected input replaces every live bit but decide.
  std::uint32_t k = root.TakeInjectedKeys();
  std::int32_t ix = 0, iy = 0;
  std::uint32_t p = root.TakeInjectedAnalog(&ix, &iy);
  // Any non-zero value counts as injection. It replaces the mask and the pointer; the move, turn
  // and turret channels are left as they are.
  if ((k | p) != 0 || ix != 0 || iy != 0) {
    mask = k | p | Bits::Injected | (mask & Bits::Decide);
    pointer_x = ix;
    pointer_y = iy;
  } else {
    pointer_x = mouse_x;
    pointer_y = mouse_y;
  }
}

void CubFrameInput::Build(CubSystemManager_CL& root) {
  mask = 0;
  move_source = turn_source = turret_source = 0;
  SampleMouse(false);
  SampleSticks();
  ProcessAnalog(root);
  FillKeyBuffer(root);
  // The argument 1 resets the kit's wheel counter, so this is the count of notches since the last
  // read, and it has to be stored before BuildMask uses it.
  root.Director.WheelNotches = GetMouseWheelRotVol(1);
  BuildMask(root);
  move_style = root.MoveStyle;
  turret_style = root.TurretStyle;
}

void CubFrameInput::Dispatch(CubSystemManager_CL& root) {
  const std::uint32_t live = mask & ~Bits::Injected;
  if (previous_mask != live) {
    // previous_mask is stored without Injected, so that marker alone is no change. On an injected
    // frame it travels with the new presses: Forward before, then Forward, FireWeapon and
    // Injected, gives FireWeapon and Injected.
    std::uint32_t pressed = mask & ~previous_mask;
    if (pressed & ~Bits::Injected) root.OnKeysPressed(pressed);
    // A release word carries Injected just when the new mask lacks it, and a word with that bit
    // passes the gate in DispatchToPlayer even while the player's input is disabled.
    if (previous_mask & ~live) root.OnKeysReleased((previous_mask | Bits::Injected) & ~mask);
  }
  if (mask & ~Bits::Injected) root.OnKeysHeld(mask);

  const std::uint8_t injected = (mask & Bits::Injected) ? 1 : 0;
  if (root.Director.GetState() < CubSceneState::Tutorial) {
    root.OnAnalogInput(injected, pointer_x, pointer_y, Flags::Mouse);
  } else {
    if (move_style >= 2 && move_style <= 4)
      root.OnAnalogInput(injected, move_x, move_y, move_source | Flags::Move);
    root.OnAnalogInput(injected, turn_x, turn_y, turn_source | Flags::Turn);
    if (turret_style != 0)
      root.OnAnalogInput(injected, turret_x, turret_y, turret_source | Flags::Turret);
  }

  move_x = move_y = turn_x = turn_y = turret_x = turret_y = 0;
  previous_mask = live;
}
