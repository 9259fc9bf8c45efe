#include "Control/cub_game_gui.h"

#include <algorithm>

#include "Control/Hud/cub_game_gui_player.h"
#include "kit/kit.h"

std::uint32_t CountTextColumns(const char* text) {
  if (!text) return 0;
  std::uint32_t columns = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (;;) {
    const unsigned char c = *p;
    if (c >= 0x20 && c <= 0x7E && c != '"') {
      columns += 1;
      p += 1;
      continue;
    }
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF);
    const unsigned char t = lead ? p[1] : 0;
    if (lead && ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) {
      columns += 2;
      p += 2;
      continue;
    }
    return columns;
  }
}

CubGameGui_CL::~CubGameGui_CL() {
  ReleasePlayerHud();
  if (TransitionScreen != -1) DeleteGraph(TransitionScreen);
}

void CubGameGui_CL::Load(CubSystemManager_CL* root) {
  Root = root;
  ViewState = 0;
  FlashSlot = 0;
  FlashFrames = 0;
  NextMessageMark = 0;
  Visible = 1;
  ResultFlag = 0;
  EndFlag = 0;
  Phase = 0;
  ColorHudText = GetColor(250, 250, 250);
  ClearCaption();
  for (PictureSlot& slot : PictureSlots) slot = PictureSlot{};
  FadeLevel = 0;
  TransitionLevel = 0;
  if (TransitionScreen != -1) DeleteGraph(TransitionScreen);
  TransitionScreen = MakeScreen(kScreenWidth, kScreenHeight);
  TargetId = 0;
  MissileAlert = 0;
  ObstacleTimer = 0;
}

void CubGameGui_CL::SetPlayerHud(CubGameGuiPlayer_CL* hud) {
  if (hud == PlayerHud) return;
  ReleasePlayerHud();
  PlayerHud = hud;
}

void CubGameGui_CL::ReleasePlayerHud() {
  CubGameGuiPlayer_CL* hud = PlayerHud;
  PlayerHud = nullptr;
  delete hud;
}

void CubGameGui_CL::Update() {
  if (FlashFrames > 0) --FlashFrames;
  if (ObstacleTimer > 0) --ObstacleTimer;
  if (CaptionTimer != 0 && --CaptionTimer == 0) ClearCaption();
}

void CubGameGui_CL::Draw() {
  if (TransitionLevel == 255) {
    // The frame the transition starts on is kept; the next frames dissolve it.
    if (TransitionScreen != -1)
      GetDrawScreenGraph(0, 0, kScreenWidth, kScreenHeight, TransitionScreen);
  } else if (TransitionLevel != 0 && TransitionScreen != -1) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, TransitionLevel);
    DrawGraph(0, 0, TransitionScreen, 0);  // opaque picture, blended
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  }
  if (FadeLevel != 0) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, FadeLevel);
    DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColor(0, 0, 0), 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  }
  // Set anew by the player machine every frame it sees a unit under the sight.
  TargetInSight = 0;
}

void CubGameGui_CL::ClearCaption() {
  for (std::string& line : CaptionLines) line.clear();
  CaptionTimer = 0;
}

void CubGameGui_CL::SetCaption(const char* text, std::int32_t frames) {
  ClearCaption();
  const std::uint32_t line_bytes = 2 * static_cast<std::uint32_t>(kCaptionLineChars);
  std::uint32_t left = std::min(CountTextColumns(text), 3 * line_bytes);
  CaptionTimer = frames > 0 ? frames + 1 : static_cast<std::int32_t>(left / 2 * 4 + 15);
  // Lines are cut on whole characters only: a double-byte character that does
  // not fit goes to the next line, and a trail byte of 0x5C is never taken for
  // the backslash of a line break.
  auto is_lead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
  for (std::string& line : CaptionLines) {
    if (left == 0) break;
    const std::uint32_t n = std::min(left, line_bytes);
    std::uint32_t length = 0;
    std::uint32_t skip = 0;
    while (length < n) {
      const unsigned char c = static_cast<unsigned char>(text[length]);
      if (c == '\\' && length + 1 < left && text[length + 1] == 'n') {
        skip = 2;
        break;
      }
      const std::uint32_t width = is_lead(c) ? 2 : 1;
      if (length + width > n) break;  // also stops before a character cut by the cap
      length += width;
    }
    if (length == 0 && skip == 0) break;  // nothing fits: never loop on the same bytes
    line.assign(text, length);
    text += length + skip;
    left -= std::min(left, length + skip);
  }
}

void CubGameGui_CL::SetPicture(std::int32_t slot, std::int32_t x, bool visible, bool mirror) {
  if (slot < 0 || slot >= kPictureSlots) return;
  PictureSlot& s = PictureSlots[slot];
  s.x = x;
  s.visible = visible ? 1 : 0;
  s.mirror = mirror ? 1 : 0;
}
