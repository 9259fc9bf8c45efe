// Keyboard, mouse, wheel and pad state, from SDL's events or from a test script.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace kit::detail {
namespace {

// SDL scancodes to the game's keyboard codes (DirectInput scan codes).
struct KeyMap {
  // Physical key position, not the character it types, so the match does not depend on the
  // keyboard layout.
  SDL_Scancode sdl;
  int code;
};
// KeyCodeOf scans this table from the top and takes the first match, so a scancode should be
// listed once. A scancode left out gives code 0, which OnKey drops.
constexpr KeyMap kKeyMap[] = {
    {SDL_SCANCODE_ESCAPE, KEY_INPUT_ESCAPE}, {SDL_SCANCODE_1, KEY_INPUT_1},
    {SDL_SCANCODE_2, KEY_INPUT_2}, {SDL_SCANCODE_3, KEY_INPUT_3}, {SDL_SCANCODE_4, KEY_INPUT_4},
    {SDL_SCANCODE_5, KEY_INPUT_5}, {SDL_SCANCODE_6, KEY_INPUT_6}, {SDL_SCANCODE_7, KEY_INPUT_7},
    {SDL_SCANCODE_8, KEY_INPUT_8}, {SDL_SCANCODE_9, KEY_INPUT_9}, {SDL_SCANCODE_0, KEY_INPUT_0},
    {SDL_SCANCODE_MINUS, KEY_INPUT_MINUS}, {SDL_SCANCODE_EQUALS, KEY_INPUT_EQUALS},
    {SDL_SCANCODE_BACKSPACE, KEY_INPUT_BACK}, {SDL_SCANCODE_TAB, KEY_INPUT_TAB},
    {SDL_SCANCODE_Q, KEY_INPUT_Q}, {SDL_SCANCODE_W, KEY_INPUT_W}, {SDL_SCANCODE_E, KEY_INPUT_E},
    {SDL_SCANCODE_R, KEY_INPUT_R}, {SDL_SCANCODE_T, KEY_INPUT_T}, {SDL_SCANCODE_Y, KEY_INPUT_Y},
    {SDL_SCANCODE_U, KEY_INPUT_U}, {SDL_SCANCODE_I, KEY_INPUT_I}, {SDL_SCANCODE_O, KEY_INPUT_O},
    {SDL_SCANCODE_P, KEY_INPUT_P}, {SDL_SCANCODE_LEFTBRACKET, KEY_INPUT_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_INPUT_RBRACKET}, {SDL_SCANCODE_RETURN, KEY_INPUT_RETURN},
    {SDL_SCANCODE_LCTRL, KEY_INPUT_LCONTROL}, {SDL_SCANCODE_A, KEY_INPUT_A},
    {SDL_SCANCODE_S, KEY_INPUT_S}, {SDL_SCANCODE_D, KEY_INPUT_D}, {SDL_SCANCODE_F, KEY_INPUT_F},
    {SDL_SCANCODE_G, KEY_INPUT_G}, {SDL_SCANCODE_H, KEY_INPUT_H}, {SDL_SCANCODE_J, KEY_INPUT_J},
    {SDL_SCANCODE_K, KEY_INPUT_K}, {SDL_SCANCODE_L, KEY_INPUT_L},
    {SDL_SCANCODE_SEMICOLON, KEY_INPUT_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, KEY_INPUT_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, KEY_INPUT_GRAVE}, {SDL_SCANCODE_LSHIFT, KEY_INPUT_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, KEY_INPUT_BACKSLASH}, {SDL_SCANCODE_Z, KEY_INPUT_Z},
    {SDL_SCANCODE_X, KEY_INPUT_X}, {SDL_SCANCODE_C, KEY_INPUT_C}, {SDL_SCANCODE_V, KEY_INPUT_V},
    {SDL_SCANCODE_B, KEY_INPUT_B}, {SDL_SCANCODE_N, KEY_INPUT_N}, {SDL_SCANCODE_M, KEY_INPUT_M},
    {SDL_SCANCODE_COMMA, KEY_INPUT_COMMA}, {SDL_SCANCODE_PERIOD, KEY_INPUT_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_INPUT_SLASH}, {SDL_SCANCODE_RSHIFT, KEY_INPUT_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_INPUT_MULTIPLY}, {SDL_SCANCODE_LALT, KEY_INPUT_LALT},
    {SDL_SCANCODE_SPACE, KEY_INPUT_SPACE}, {SDL_SCANCODE_CAPSLOCK, KEY_INPUT_CAPSLOCK},
    {SDL_SCANCODE_F1, KEY_INPUT_F1}, {SDL_SCANCODE_F2, KEY_INPUT_F2},
    {SDL_SCANCODE_F3, KEY_INPUT_F3}, {SDL_SCANCODE_F4, KEY_INPUT_F4},
    {SDL_SCANCODE_F5, KEY_INPUT_F5}, {SDL_SCANCODE_F6, KEY_INPUT_F6},
    {SDL_SCANCODE_F7, KEY_INPUT_F7}, {SDL_SCANCODE_F8, KEY_INPUT_F8},
    {SDL_SCANCODE_F9, KEY_INPUT_F9}, {SDL_SCANCODE_F10, KEY_INPUT_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_INPUT_NUMLOCK}, {SDL_SCANCODE_SCROLLLOCK, KEY_INPUT_SCROLL},
    {SDL_SCANCODE_KP_7, KEY_INPUT_NUMPAD7}, {SDL_SCANCODE_KP_8, KEY_INPUT_NUMPAD8},
    {SDL_SCANCODE_KP_9, KEY_INPUT_NUMPAD9}, {SDL_SCANCODE_KP_MINUS, KEY_INPUT_SUBTRACT},
    {SDL_SCANCODE_KP_4, KEY_INPUT_NUMPAD4}, {SDL_SCANCODE_KP_5, KEY_INPUT_NUMPAD5},
    {SDL_SCANCODE_KP_6, KEY_INPUT_NUMPAD6}, {SDL_SCANCODE_KP_PLUS, KEY_INPUT_ADD},
    {SDL_SCANCODE_KP_1, KEY_INPUT_NUMPAD1}, {SDL_SCANCODE_KP_2, KEY_INPUT_NUMPAD2},
    {SDL_SCANCODE_KP_3, KEY_INPUT_NUMPAD3}, {SDL_SCANCODE_KP_0, KEY_INPUT_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, KEY_INPUT_DECIMAL}, {SDL_SCANCODE_NONUSBACKSLASH, KEY_INPUT_OEM_102},
    {SDL_SCANCODE_F11, KEY_INPUT_F11}, {SDL_SCANCODE_F12, KEY_INPUT_F12},
    {SDL_SCANCODE_INTERNATIONAL2, KEY_INPUT_KANA}, {SDL_SCANCODE_INTERNATIONAL4, KEY_INPUT_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, KEY_INPUT_NOCONVERT}, {SDL_SCANCODE_INTERNATIONAL3, KEY_INPUT_YEN},
    {SDL_SCANCODE_KP_ENTER, KEY_INPUT_NUMPADENTER}, {SDL_SCANCODE_RCTRL, KEY_INPUT_RCONTROL},
    {SDL_SCANCODE_KP_DIVIDE, KEY_INPUT_DIVIDE}, {SDL_SCANCODE_PRINTSCREEN, KEY_INPUT_SYSRQ},
    {SDL_SCANCODE_RALT, KEY_INPUT_RALT}, {SDL_SCANCODE_PAUSE, KEY_INPUT_PAUSE},
    {SDL_SCANCODE_HOME, KEY_INPUT_HOME}, {SDL_SCANCODE_UP, KEY_INPUT_UP},
    {SDL_SCANCODE_PAGEUP, KEY_INPUT_PGUP}, {SDL_SCANCODE_LEFT, KEY_INPUT_LEFT},
    {SDL_SCANCODE_RIGHT, KEY_INPUT_RIGHT}, {SDL_SCANCODE_END, KEY_INPUT_END},
    {SDL_SCANCODE_DOWN, KEY_INPUT_DOWN}, {SDL_SCANCODE_PAGEDOWN, KEY_INPUT_PGDN},
    {SDL_SCANCODE_INSERT, KEY_INPUT_INSERT}, {SDL_SCANCODE_DELETE, KEY_INPUT_DELETE},
    {SDL_SCANCODE_LGUI, KEY_INPUT_LWIN}, {SDL_SCANCODE_RGUI, KEY_INPUT_RWIN},
    {SDL_SCANCODE_APPLICATION, KEY_INPUT_APPS},
};

// A key or button event queued by a test, handled at the next pump like SDL's.
struct QueuedEvent {
  // Picks how code is read at the pump: true sends it to OnButton as a mask, false to OnKey as a
  // key number.
  bool button;
  int code;  // key code or mouse button bit
  bool down;
};

struct Input {
  // Set by InitInput. While false, PumpInput stops after the queued test events and no mouse or
  // window call goes to SDL.
  bool live = false;  // SDL delivers events
  // Indexed by key code and changed through OnKey, so queued test events land here too, even when
  // headless.
  std::array<std::uint8_t, 256> live_keys{};
  // Held by SetKey and left alone by the pump and by a loss of focus. KeyDown ORs it with the live
  // and tapped arrays.
  std::array<std::uint8_t, 256> scripted_keys{};
  int live_buttons = 0, scripted_buttons = 0;
  // Keys and buttons pressed during the last pump: they read as down until the
  // next one even when they were released within it, so a tap shorter than a
  // frame is not lost.
  std::array<std::uint8_t, 256> tapped_keys{};
  int tapped_buttons = 0;
  std::vector<QueuedEvent> queued;
  // Shared by real motion, SetMousePoint and MoveMouse; the last one to write wins.
  int mouse_x = 320, mouse_y = 240;
  bool pointer_visible = true;
  // Notches add up over any number of pumps until a read with the clear flag set.
  int wheel = 0;
  std::uint32_t scripted_pad = 0;
  int sticks[4] = {0, 0, 0, 0};  // scripted left x, y, right x, y
  // Text in CP932, gathered until TakeTypedText empties it.
  std::string typed;
  bool close = false;
  // Set only when the pad opened through the game controller API. The joystick below is then
  // borrowed from it; otherwise the joystick is a handle of its own.
  SDL_GameController* controller = nullptr;
  // Non-null whenever a pad is open, by either route, so this is the field to test for "is there a
  // pad".
  SDL_Joystick* joystick = nullptr;
};

// The one state shared by every function here, built on first use. Nothing locks it.
Input& In() {
  static Input input;
  return input;
}

int KeyCodeOf(SDL_Scancode sc) {
  for (const KeyMap& k : kKeyMap)
    if (k.sdl == sc) return k.code;
  return 0;
}

// A tap is recorded only on the change from up to down, so the repeated key-downs of a held key
// add none. Press and release within one pump leave live 0 and tapped 1, and KeyDown still reports
// the key until the next pump clears the tap.
void OnKey(int code, bool down) {
  Input& in = In();
  if (code <= 0 || code > 255) return;
  if (down && !in.live_keys[code]) in.tapped_keys[code] = 1;
  in.live_keys[code] = down ? 1 : 0;
}

// The argument is a mask. Bits already held are left out of the taps, and a mask of 0, which
// PumpInput passes for other buttons, changes nothing.
void OnButton(int bit, bool down) {
  Input& in = In();
  if (down) {
    in.tapped_buttons |= bit & ~in.live_buttons;
    in.live_buttons |= bit;
  } else {
    in.live_buttons &= ~bit;
  }
}

// Takes the first device that opens and leaves both pointers null if none does. A controller that
// fails to open is tried again as a plain joystick before moving on. Call it with no pad open,
// since it overwrites the handles without closing them.
void OpenPad() {
  Input& in = In();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      in.controller = SDL_GameControllerOpen(i);
      if (in.controller) {
        in.joystick = SDL_GameControllerGetJoystick(in.controller);
        return;
      }
    }
    in.joystick = SDL_JoystickOpen(i);
    if (in.joystick) return;
  }
}

void ClosePad() {
  Input& in = In();
  // Closing the controller also releases the joystick borrowed from it, so a separate close would
  // release it twice. Only a joystick opened directly is closed by itself.
  if (in.controller) SDL_GameControllerClose(in.controller);
  else if (in.joystick) SDL_JoystickClose(in.joystick);
  in.controller = nullptr;
  in.joystick = nullptr;
}

// Integer division drops the fraction: 32767 gives 1000, 16384 gives 500, and -32768 gives -1000.
int AxisTo1000(Sint16 v) { return std::clamp(static_cast<int>(v) * 1000 / 32767, -1000, 1000); }

// Leaves all four values at 0 when no pad is open. The pointers must not be null; the public
// functions pass locals and do their own null checks.
void LiveSticks(int* lx, int* ly, int* rx, int* ry) {
  Input& in = In();
  *lx = *ly = *rx = *ry = 0;
  if (in.controller) {
    *lx = AxisTo1000(SDL_GameControllerGetAxis(in.controller, SDL_CONTROLLER_AXIS_LEFTX));
    *ly = AxisTo1000(SDL_GameControllerGetAxis(in.controller, SDL_CONTROLLER_AXIS_LEFTY));
    *rx = AxisTo1000(SDL_GameControllerGetAxis(in.controller, SDL_CONTROLLER_AXIS_RIGHTX));
    *ry = AxisTo1000(SDL_GameControllerGetAxis(in.controller, SDL_CONTROLLER_AXIS_RIGHTY));
  } else if (in.joystick) {
    // A plain joystick has no named axes, so 0 and 1 are taken as the left stick and 2 and 3 as
    // the right. Each pair is read only when both axes exist: with three axes the right stick
    // stays at 0.
    int axes = SDL_JoystickNumAxes(in.joystick);
    if (axes > 1) {
      *lx = AxisTo1000(SDL_JoystickGetAxis(in.joystick, 0));
      *ly = AxisTo1000(SDL_JoystickGetAxis(in.joystick, 1));
    }
    if (axes > 3) {
      *rx = AxisTo1000(SDL_JoystickGetAxis(in.joystick, 2));
      *ry = AxisTo1000(SDL_JoystickGetAxis(in.joystick, 3));
    }
  }
}

std::uint32_t LivePad() {
  Input& in = In();
  std::uint32_t bits = 0;
  if (!in.joystick) return 0;
  int lx, ly, rx, ry;
  LiveSticks(&lx, &ly, &rx, &ry);
  // The directions come from the hat or the left stick past half way.
  Uint8 hat = SDL_JoystickNumHats(in.joystick) > 0 ? SDL_JoystickGetHat(in.joystick, 0) : 0;
  // A controller may report its D-pad as buttons rather than a hat, so those are folded into the
  // same hat bits and share the tests below.
  if (in.controller) {
    if (SDL_GameControllerGetButton(in.controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) hat |= SDL_HAT_DOWN;
    if (SDL_GameControllerGetButton(in.controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) hat |= SDL_HAT_LEFT;
    if (SDL_GameControllerGetButton(in.controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) hat |= SDL_HAT_RIGHT;
    if (SDL_GameControllerGetButton(in.controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) hat |= SDL_HAT_UP;
  }
  // SDL's y axis grows downwards, so a positive ly means down. The comparison is strict: a stick
  // at exactly 500 gives no direction. Hat and stick are ORed, so opposite directions can both be
  // set if the two disagree.
  if ((hat & SDL_HAT_DOWN) || ly > 500) bits |= PAD_INPUT_DOWN;
  if ((hat & SDL_HAT_LEFT) || lx < -500) bits |= PAD_INPUT_LEFT;
  if ((hat & SDL_HAT_RIGHT) || lx > 500) bits |= PAD_INPUT_RIGHT;
  if ((hat & SDL_HAT_UP) || ly < -500) bits |= PAD_INPUT_UP;
  // Buttons begin at bit 4, above the directions, so 28 of them fill bits 4 to 31. One more would
  // shift past the end of the 32-bit value.
  int buttons = std::min(SDL_JoystickNumButtons(in.joystick), 28);
  // The numbers are the joystick's own, even for a controller, so the same button can have a
  // different bit on another pad.
  for (int b = 0; b < buttons; ++b)
    if (SDL_JoystickGetButton(in.joystick, b)) bits |= 1u << (4 + b);
  return bits;
}

}  // namespace

// Clears what SDL or the queue had delivered, but keeps scripted input, the pointer position and
// the wheel count; ResetInputForTests clears those.
void InitInput(bool headless) {
  Input& in = In();
  in.live = !headless;
  in.live_keys.fill(0);
  in.live_buttons = 0;
  in.tapped_keys.fill(0);
  in.tapped_buttons = 0;
  in.queued.clear();
  in.close = false;
  in.typed.clear();
  // If the subsystem does not start, keyboard and mouse still work and the pad simply reads as
  // absent.
  if (in.live && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenPad();
}

void ShutdownInput() {
  Input& in = In();
  // The pad is closed first, while the subsystem that owns its handle is still running.
  ClosePad();
  if (in.live) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  in.live = false;
}

// Meant to run once a frame: each call ends the taps of the previous one, so a second call within
// a frame would hide a short press from code that reads afterwards.
void PumpInput() {
  Input& in = In();
  in.tapped_keys.fill(0);
  in.tapped_buttons = 0;
  // Queued events run after the taps are cleared, so their own taps last until the next pump, and
  // before the live check, so they work headless.
  for (const QueuedEvent& q : in.queued) {
    if (q.button) OnButton(q.code, q.down);
    else OnKey(q.code, q.down);
  }
  in.queued.clear();
  if (!in.live) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: in.close = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        OnKey(KeyCodeOf(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION:
        // A visible pointer reports absolute positions. A hidden one is in relative mode, so its
        // movements are summed, and the result is not held within the picture.
        if (in.pointer_visible) {
          in.mouse_x = e.motion.x;
          in.mouse_y = e.motion.y;
        } else {
          in.mouse_x += e.motion.xrel;
          in.mouse_y += e.motion.yrel;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int bit = e.button.button == SDL_BUTTON_LEFT    ? MOUSE_INPUT_LEFT
                  : e.button.button == SDL_BUTTON_RIGHT ? MOUSE_INPUT_RIGHT
                  : e.button.button == SDL_BUTTON_MIDDLE ? MOUSE_INPUT_MIDDLE
                                                        : 0;
        OnButton(bit, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        // A flipped wheel reports its sign reversed; negating it gives the same direction on every
        // setup.
        in.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
      // SDL delivers UTF-8, converted here so that real typing and TypeText fill the buffer in the
      // same encoding.
      case SDL_TEXTINPUT: in.typed += kit::Utf8ToCp932(e.text.text); break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_JOYDEVICEADDED:
        // One new pad can raise both the controller and the joystick event. The check keeps the
        // second from opening it again, and keeps a pad already in use when another is plugged in.
        if (!in.joystick) OpenPad();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_JOYDEVICEREMOVED:
        // The event may concern any device, so the pad is closed and the search starts over. If
        // the one in use is still there it can be opened again.
        ClosePad();
        OpenPad();
        break;
      case SDL_WINDOWEVENT:
        // Keys released while the window had no focus never send their key-up.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Taps from this pump are kept, so a press made just before the focus went still reads
          // as down for one frame.
          in.live_keys.fill(0);
          in.live_buttons = 0;
        }
        break;
      default: break;
    }
  }
}

bool CloseRequested() { return In().close; }

int KeyCodeForScancode(int sdl_scancode) { return KeyCodeOf(static_cast<SDL_Scancode>(sdl_scancode)); }

// The swap hands over the text and leaves the buffer empty, so each piece of text is returned
// once.
std::string TakeTypedText() {
  std::string out;
  out.swap(In().typed);
  return out;
}

bool KeyDown(int code) {
  if (code <= 0 || code > 255) return false;
  const Input& in = In();
  return in.live_keys[code] || in.tapped_keys[code] || in.scripted_keys[code];
}

// Leaves the live flag, pointer visibility and any open pad as they are.
void ResetInputForTests() {
  Input& in = In();
  in.scripted_keys.fill(0);
  in.scripted_buttons = 0;
  in.live_keys.fill(0);
  in.live_buttons = 0;
  in.tapped_keys.fill(0);
  in.tapped_buttons = 0;
  in.queued.clear();
  in.scripted_pad = 0;
  for (int& s : in.sticks) s = 0;
  in.mouse_x = 320;
  in.mouse_y = 240;
  in.wheel = 0;
  in.typed.clear();
  in.close = false;
}

}  // namespace kit::detail

using namespace kit::detail;

int CheckHitKey(int key_code) { return KeyDown(key_code) ? 1 : 0; }

// Code 0 is skipped because KeyDown refuses it. A live stick past half way counts, through its
// direction bit, but scripted sticks do not, as LivePad reads only the device.
int CheckHitKeyAll() {
  for (int code = 1; code < 256; ++code)
    if (KeyDown(code)) return 1;
  if (GetMouseInput()) return 1;
  if (GetJoypadInputState(DX_INPUT_PAD1)) return 1;
  return 0;
}

// The buffer must hold 256 entries. Entry 0 is always 0.
int GetHitKeyStateAll(char* key_state_buf) {
  if (!key_state_buf) return -1;
  for (int code = 0; code < 256; ++code) key_state_buf[code] = KeyDown(code) ? 1 : 0;
  return 0;
}

int GetMouseInput() { return In().live_buttons | In().tapped_buttons | In().scripted_buttons; }

int GetMousePoint(int* x, int* y) {
  if (x) *x = In().mouse_x;
  if (y) *y = In().mouse_y;
  return 0;
}

int SetMousePoint(int x, int y) {
  Input& in = In();
  in.mouse_x = x;
  in.mouse_y = y;
  // A hidden pointer is read through relative motion, so it is never warped.
  if (in.live && in.pointer_visible) {
    // With no window under the pointer there is nothing to warp, but the stored position has
    // already changed and GetMousePoint returns it.
    if (SDL_Window* w = SDL_GetMouseFocus()) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      if (ww > 0 && wh > 0) {
        int wx = 0, wy = 0;
        // The stored position is in picture coordinates, while SDL warps in window coordinates, so
        // it is converted for the current window size.
        PicturePointInWindow(x, y, ww, wh, &wx, &wy);
        SDL_WarpMouseInWindow(w, wx, wy);
      }
    }
  }
  return 0;
}

int SetMouseDispFlag(int visible) {
  Input& in = In();
  // Also decides how PumpInput reads motion, so the flag and SDL's relative mode must change
  // together.
  in.pointer_visible = visible != 0;
  if (in.live) SDL_SetRelativeMouseMode(in.pointer_visible ? SDL_FALSE : SDL_TRUE);
  return 0;
}

int GetMouseWheelRotVol(int clear_flag) {
  int v = In().wheel;
  if (clear_flag) In().wheel = 0;
  return v;
}

int GetJoypadNum() { return In().joystick ? 1 : 0; }

int GetJoypadInputState(int input_type) {
  if (input_type != DX_INPUT_PAD1) return 0;
  // Bit 31 is the sign bit here, so the result can be negative; test it with masks or against
  // zero, not with "> 0".
  return static_cast<int>(LivePad() | In().scripted_pad);
}

// Live and scripted deflections add up: 700 and 600 give 1000, while 700 and -700 cancel to 0.
static int CombineAxis(int live, int scripted) { return std::clamp(live + scripted, -1000, 1000); }

int GetJoypadAnalogInput(int* x, int* y, int input_type) {
  int lx = 0, ly = 0, rx = 0, ry = 0;
  if (input_type == DX_INPUT_PAD1) LiveSticks(&lx, &ly, &rx, &ry);
  bool pad1 = input_type == DX_INPUT_PAD1;
  if (x) *x = pad1 ? CombineAxis(lx, In().sticks[0]) : 0;
  if (y) *y = pad1 ? CombineAxis(ly, In().sticks[1]) : 0;
  return 0;
}

int GetJoypadAnalogInputRight(int* x, int* y, int input_type) {
  int lx = 0, ly = 0, rx = 0, ry = 0;
  if (input_type == DX_INPUT_PAD1) LiveSticks(&lx, &ly, &rx, &ry);
  bool pad1 = input_type == DX_INPUT_PAD1;
  if (x) *x = pad1 ? CombineAxis(rx, In().sticks[2]) : 0;
  if (y) *y = pad1 ? CombineAxis(ry, In().sticks[3]) : 0;
  return 0;
}

namespace kit::test {

// Takes effect at once and records no tap, so a press undone before the next read leaves no trace.
// QueueKeyEvent is the way to test short taps.
void SetKey(int code, bool down) {
  if (code > 0 && code < 256) In().scripted_keys[code] = down ? 1 : 0;
}
void MoveMouse(int dx, int dy) {
  In().mouse_x += dx;
  In().mouse_y += dy;
}
void SetMouseButton(int mouse_input_bit, bool down) {
  if (down) In().scripted_buttons |= mouse_input_bit;
  else In().scripted_buttons &= ~mouse_input_bit;
}
void AddWheel(int notches) { In().wheel += notches; }
// Takes a bit number from 0 to 31, unlike SetMouseButton, which takes a mask.
void SetPadBit(int bit, bool down) {
  if (bit < 0 || bit > 31) return;
  if (down) In().scripted_pad |= 1u << bit;
  else In().scripted_pad &= ~(1u << bit);
}
void SetSticks(int left_x, int left_y, int right_x, int right_y) {
  In().sticks[0] = std::clamp(left_x, -1000, 1000);
  In().sticks[1] = std::clamp(left_y, -1000, 1000);
  In().sticks[2] = std::clamp(right_x, -1000, 1000);
  In().sticks[3] = std::clamp(right_y, -1000, 1000);
}
// Goes through OnKey at the next pump, so a queued press and release behave like a real tap. Order
// in the queue is kept.
void QueueKeyEvent(int code, bool down) { In().queued.push_back({false, code, down}); }
void QueueMouseButtonEvent(int mouse_input_bit, bool down) {
  In().queued.push_back({true, mouse_input_bit, down});
}
void TypeText(const std::string& cp932) { In().typed += cp932; }
// The request stays set across pumps until ClearCloseRequest, ResetInputForTests or InitInput
// drops it.
void RequestClose() { In().close = true; }
void ClearCloseRequest() { In().close = false; }

}  // namespace kit::test
