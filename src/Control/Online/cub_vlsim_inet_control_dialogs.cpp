// The online service's panel, its modal dialogs and their key waits.
#include <cstdio>
#include <cstring>

#include "Control/cub_frame_input.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "Control/cub_modal_scope.h"
#include "kit/kit.h"

namespace {

// Pause between two polls of a key wait: a dialog keeps the game still but
// need not keep a core busy, and a key tap lasts far longer than this.
constexpr int kPollPauseMs = 5;

// The six dialog keys in precedence, with their answer in an OK/Cancel wait.
struct DialogKey {
  std::int32_t index;
  std::int32_t answer;  // 1 OK, 0 Cancel
};

void DialogKeys(const CubSystemManager_CL* root, DialogKey keys[6]) {
  auto row = [root](int r) { return root ? root->KeyTable[r] : 0; };
  keys[0] = {KEY_INPUT_BACK, 0};
  keys[1] = {KEY_INPUT_ESCAPE, 0};
  keys[2] = {KEY_INPUT_RETURN, 1};
  keys[3] = {row(33), 0};
  keys[4] = {row(42), 0};
  keys[5] = {row(34), 1};
}

// Exactly 1 counts; indices from the key table are outside input.
bool KeyDown(const CubKeyBuffer& buffer, std::int32_t index) {
  return index > 0 && index < CubKeyBuffer::kSize && buffer.bytes[index] == 1;
}

const char* KeyName(const CubSystemManager_CL* root, std::int32_t row) {
  const char* name = root ? root->CommonCalc.GetKeyName(row) : nullptr;
  return name ? name : "";
}

}  // namespace

CubVLSimInetControl_CL::~CubVLSimInetControl_CL() {
  Transport.Reset();
  if (FrameGraph != -1) DeleteGraph(FrameGraph);
  if (Font != -1) DeleteFontToHandle(Font);
  if (BackgroundGraph != -1) DeleteGraph(BackgroundGraph);
}

void CubVLSimInetControl_CL::LoadPanelResources(CubSystemManager_CL* root) {
  Root = root;
  if (FrameGraph != -1) {
    DeleteGraph(FrameGraph);
    FrameGraph = -1;
  }
  FrameGraph = LoadGraphWithFallback("./res/gui/replay_frame01.bmp");
  if (BackgroundGraph != -1) {
    DeleteGraph(BackgroundGraph);
    BackgroundGraph = -1;
  }
  BackgroundGraph = LoadGraphWithFallback("./res/gui/replay_bg04.bmp");
  if (Font != -1) {
    DeleteFontToHandle(Font);
    Font = -1;
  }
  Font = CreateFontToHandle(nullptr, 12, -1, 0, -1, -1, 0, -1);
}

void CubVLSimInetControl_CL::DrawPanel(const char* const* lines, std::int32_t count,
                                       const char* footer) {
  ModalKind = "panel";
  ModalLines.clear();
  const unsigned int white = GetColor(255, 255, 255);
  ClsDrawScreen();
  DrawGraph(0, 0, BackgroundGraph, 0);
  DrawGraph(50, 90, FrameGraph, 1);
  for (std::int32_t i = 0; i < count; ++i) {
    const char* line = lines[i] ? lines[i] : "";
    ModalLines.push_back(line);
    DrawString(80, 120 + 20 * i, line, white, 0);
  }
  if (footer && footer[0] != 0) DrawString(80, 342, footer, white);
  ScreenFlip();
}

void CubVLSimInetControl_CL::ShowOkDialog(const char* const* lines, std::int32_t count) {
  CubModalScope scope(this);
  char footer[256];
  std::snprintf(footer, sizeof footer, "OK : [%s]", KeyName(Root, 34));
  DrawPanel(lines, count, footer);
  ModalKind = "ok";
  WaitOkKey();
}

bool CubVLSimInetControl_CL::ShowOkCancelDialog(const char* const* lines, std::int32_t count) {
  CubModalScope scope(this);
  char footer[256];
  std::snprintf(footer, sizeof footer, "OK : [%s]  Cancel : [%s]", KeyName(Root, 34),
                KeyName(Root, 42));
  DrawPanel(lines, count, footer);
  ModalKind = "okcancel";
  return WaitOkCancelKey() == 1;
}

std::string CubVLSimInetControl_CL::PromptText(const char* const* lines, std::int32_t count) {
  CubModalScope scope(this);
  ModalKind = "text";
  ModalLines.clear();
  const unsigned int white = GetColor(255, 255, 255);
  const unsigned int black = GetColor(0, 0, 0);
  ClsDrawScreen();
  DrawGraph(0, 0, BackgroundGraph, 0);
  DrawGraph(50, 90, FrameGraph, 1);
  int y = 120;
  for (std::int32_t i = 0; i < count; ++i) {
    const char* line = lines[i] ? lines[i] : "";
    ModalLines.push_back(line);
    DrawString(80, y, line, white);
    y += 20;
  }
  DrawBox(80, y + 5, 400, y + 29, black, 1);
  DrawBox(80, y + 5, 400, y + 29, white, 0);
  ScreenFlip();
  char buffer[64] = {};
  // A closed window (-1) answers as a cancel.
  if (KeyInputString(84, y + 9, 40, buffer, 1) == 1) return buffer;
  return {};
}

void CubVLSimInetControl_CL::ReadKeyBuffer(CubKeyBuffer* keys) {
  int left_x = 0, left_y = 0, right_x = 0, right_y = 0;
  GetJoypadAnalogInput(&left_x, &left_y, DX_INPUT_PAD1);
  GetJoypadAnalogInputRight(&right_x, &right_y, DX_INPUT_PAD1);
  if (Root && Root->SwapRightStick) std::swap(right_x, right_y);
  std::memset(keys->bytes, 0, sizeof keys->bytes);
  GetHitKeyStateAll(reinterpret_cast<char*>(keys->bytes));
  keys->bytes[0] = 0;
  const std::uint32_t pad = static_cast<std::uint32_t>(GetJoypadInputState(DX_INPUT_PAD1));
  for (int bit = 0; bit < 32; ++bit)
    keys->bytes[CubKeyBuffer::kPadFirst + bit] = (pad >> bit) & 1u;
  std::uint8_t* stick = keys->bytes + CubKeyBuffer::kStickFirst;
  stick[0] = left_x <= -1;
  stick[1] = left_x >= 1;
  stick[2] = left_y <= -1;
  stick[3] = left_y >= 1;
  stick[4] = right_y <= -1;
  stick[5] = right_y >= 1;
  stick[6] = right_x <= -1;
  stick[7] = right_x >= 1;
  const int buttons = GetMouseInput();
  keys->bytes[CubKeyBuffer::kMouseLeft] = (buttons & MOUSE_INPUT_LEFT) ? 1 : 0;
  keys->bytes[CubKeyBuffer::kMouseRight] = (buttons & MOUSE_INPUT_RIGHT) ? 1 : 0;
  keys->bytes[CubKeyBuffer::kMouseMiddle] = (buttons & MOUSE_INPUT_MIDDLE) ? 1 : 0;
}

namespace {

// The wait of both dialogs: the answer of the key first in precedence among
// those down at the last poll at which any was down. A key already down at
// the first poll does not count until all keys have been up once. The input
// changes only while the window's events are serviced, so every poll
// services them, after a short pause through the kit's timer; a closed window
// answers Cancel (Escape).
template <typename ReadKeys>
std::int32_t WaitDialogKey(const CubSystemManager_CL* root, ReadKeys read, bool answer) {
  DialogKey keys[6];
  DialogKeys(root, keys);
  int candidate = -1;
  int polls = 0;
  bool held_at_start = false;
  CubKeyBuffer buffer;
  for (bool first = true;; first = false) {
    if (!first) WaitTimer(kPollPauseMs);
    if (ProcessMessage() != 0) return answer ? 0 : KEY_INPUT_ESCAPE;
    read(&buffer);
    for (int i = 0; i < 6; ++i) {
      if (KeyDown(buffer, keys[i].index)) {
        candidate = i;
        break;
      }
    }
    if (candidate < 0) {
      polls = polls % 100 + 1;
      continue;
    }
    if (polls == 0) held_at_start = true;
    if (!KeyDown(buffer, keys[candidate].index)) {
      if (!held_at_start) return answer ? keys[candidate].answer : keys[candidate].index;
      held_at_start = false;
      candidate = -1;
    }
    polls = polls % 100 + 1;
  }
}

}  // namespace

std::int32_t CubVLSimInetControl_CL::WaitOkKey() {
  return WaitDialogKey(Root, [this](CubKeyBuffer* b) { ReadKeyBuffer(b); }, false);
}

std::int32_t CubVLSimInetControl_CL::WaitOkCancelKey() {
  return WaitDialogKey(Root, [this](CubKeyBuffer* b) { ReadKeyBuffer(b); }, true);
}

std::int32_t CubVLSimInetControl_CL::WaitKeysReleased() {
  DialogKey keys[6];
  DialogKeys(Root, keys);
  CubKeyBuffer buffer;
  for (std::int32_t polls = 0;; ++polls) {
    if (polls != 0) WaitTimer(kPollPauseMs);
    if (ProcessMessage() != 0) return polls + 1;
    ReadKeyBuffer(&buffer);
    bool any = false;
    for (const DialogKey& k : keys) any = any || KeyDown(buffer, k.index);
    if (!any) return polls;
  }
}

// Only letters, digits and double-byte characters stay: the tag goes into
// the service's filter as a quoted literal, which nothing typed may leave.
std::string CubVLSimInetControl_CL::CleanTagText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      if (i + 1 >= text.size()) break;
      const unsigned char t = static_cast<unsigned char>(text[i + 1]);
      if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)) out.append(text, i, 2);
      ++i;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out += static_cast<char>(c);
    }
  }
  return out;
}
