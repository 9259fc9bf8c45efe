/*
 * Keeps the last five texts as lines of at most 32 bytes and draws them as one block around an
 * anchor on a 640 by 480 screen. AddMessage shifts the list, cuts the new text at character
 * boundaries and calls Layout, whose Width and Height Draw uses to place the block. A time of 0
 * marks a message as empty: Layout frees its lines and Draw skips it. Layout has to run again
 * after a time drops to 0, or Height still counts that message.
 */
#include "Control/Sound/cub_speak_message.h"

#include <algorithm>
#include <cstring>

#include "kit/kit.h"

namespace {

// The lead byte ranges of Shift-JIS.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the character at text[at]; a lead byte without a trail counts alone.
std::int32_t CharBytes(const char* text, std::int32_t at, std::int32_t size) {
  return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < size ? 2 : 1;
}

// The last character boundary at or before `limit`, walking from `from`: a
// cut must never separate the two bytes of a double-byte character.
std::int32_t BoundaryBefore(const char* text, std::int32_t from, std::int32_t limit,
                            std::int32_t size) {
  // A trail byte can have the value of a lead byte, so stepping back from the limit could not tell
  // them apart. With 31 single bytes before a double-byte character, a limit of 32 gives 31.
  std::int32_t at = from;
  while (at < size) {
    std::int32_t next = at + CharBytes(text, at, size);
    if (next > limit) break;
    at = next;
  }
  return at;
}

}  // namespace

CubSpeakMessage_CL::CubSpeakMessage_CL() {
  Font = CreateFontToHandle(nullptr, 15, 3, DX_FONTTYPE_NORMAL);
  TextColour = GetColor(255, 255, 255);
  OutlineColour = GetColor(0, 0, 0);
}

CubSpeakMessage_CL::~CubSpeakMessage_CL() {
  if (Font != -1) DeleteFontToHandle(Font);
  for (Message& m : Messages) FreeLines(&m);
}

void CubSpeakMessage_CL::FreeLines(Message* message) {
  for (char*& line : message->lines) {
    delete[] line;
    line = nullptr;
  }
}

void CubSpeakMessage_CL::AddMessage(const char* text, std::int32_t frames) {
  FreeLines(&Messages[0]);
  // The copy hands over the line pointers, so only the oldest message is freed. Afterwards the
  // last two slots share theirs, and the newest must be reset, not freed.
  for (int i = 0; i + 1 < kMessageCount; ++i) Messages[i] = Messages[i + 1];
  Message& m = Messages[kMessageCount - 1];
  m = Message{};

  const std::int32_t size = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
  m.length = std::min(size, kMaxBytes);
  if (m.length < size) m.length = BoundaryBefore(text, 0, m.length, size);
  // Six frames for every two bytes: 40 bytes last 120 frames.
  m.time = frames > 0 ? frames : (m.length / 2) * 6;

  std::int32_t at = 0;
  for (char*& line : m.lines) {
    if (at >= m.length) break;
    const std::int32_t end = BoundaryBefore(text, at, std::min(at + kLineBytes, m.length), size);
    const std::int32_t bytes = end - at;
    line = new char[static_cast<size_t>(bytes) + 1];
    std::memcpy(line, text + at, static_cast<size_t>(bytes));
    line[bytes] = '\0';
    at = end;
  }
  Layout();
}

void CubSpeakMessage_CL::Layout() {
  Height = 0;
  Width = 0;
  bool counted = false;
  for (Message& m : Messages) {
    if (m.time == 0) {
      FreeLines(&m);
      continue;
    }
    for (const char* line : m.lines)
      if (line) Height += kLineHeight;
    Height += kMessageGap;
    Width = std::max(Width, m.length);
    counted = true;
  }
  // 15 pixels for every double-byte character of the widest line.
  if (counted) Width = (std::min(Width, kLineBytes) / 2) * 15;
}

void CubSpeakMessage_CL::Draw() {
  if (AnchorDistance > kFarthest) return;
  std::int32_t left = std::max(AnchorX - Width / 2, 0);
  if (left + Width > 640) left = 640 - Width;
  std::int32_t top = std::max(AnchorY - Height, 0);
  if (top + Height > 480) top = 480 - Height;

  // Older messages show through; the newest stands out.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
  for (int i = 0; i < kMessageCount; ++i) {
    // Set before the check for an empty message, so drawing leaves the loop without blending even
    // when the newest slot is empty.
    if (i == kMessageCount - 1) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    const Message& m = Messages[i];
    if (m.time == 0) continue;
    for (const char* line : m.lines) {
      if (!line) continue;
      DrawStringToHandle(left - 1, top, line, OutlineColour, Font);
      DrawStringToHandle(left + 1, top, line, OutlineColour, Font);
      DrawStringToHandle(left, top + 1, line, OutlineColour, Font);
      DrawStringToHandle(left, top - 1, line, OutlineColour, Font);
      DrawStringToHandle(left, top, line, TextColour, Font);
      top += kLineHeight;
    }
    top += kMessageGap;
  }
}
