// A text box that wraps its string into lines (code page 932 aware) and
// draws them with a kit font.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gui/gui_object.h"

class GuiText_CL : public GuiObject_CL {
 public:
  static constexpr std::int32_t kUnlimited = std::numeric_limits<std::int32_t>::max();

  GuiText_CL() = default;

  void Clear() override;
  void Layout() override;
  void Draw() override;
  int GetExtentHeight() override;

  void SetFont(int handle) { Font = handle; }
  // A null string leaves the box empty; the caller sets the font again after
  // replacing a text, since clearing resets it.
  void SetText(const char* text);
  int GetLineHeight() const { return LineHeight + LineSpacing; }
  int GetLinesHeight(std::int32_t first, std::int32_t budget) const;
  // Bytes drawn when the budget or the box ran out, else -1.
  int DrawLines(std::int32_t first, std::int32_t budget);

  const std::vector<std::string>& Lines() const { return lines_; }
  std::int32_t LineCount() const { return static_cast<std::int32_t>(lines_.size()); }

  bool HasText = false;
  std::string Text;
  int Font = -1;
  std::int32_t LineHeight = 0;
  std::int32_t LineSpacing = 2;
  std::uint8_t WordWrap = 0;

 private:
  std::vector<std::string> lines_;
};

// The first byte of a two-byte code page 932 character.
inline bool GuiIsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
