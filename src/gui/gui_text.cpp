/*
 * Breaks a string into lines that fit the inner width and draws those that fit the inner height.
 * Layout measures with the font and fills lines_; the height queries and the drawing loop only
 * read that result. Font must therefore be set before Layout, and a new text shows up in the lines
 * only after another one. Lengths and budgets count bytes, not characters.
 */
#include "gui/gui_text.h"

#include <algorithm>

#include "kit/kit.h"

void GuiText_CL::Clear() {
  HasText = false;
  Text.clear();
  lines_.clear();
  LineHeight = 0;
  Font = -1;
  WordWrap = 1;
}

void GuiText_CL::SetText(const char* text) {
  if (HasText || !lines_.empty()) Clear();
  if (!text) return;
  Text = text;
  HasText = true;
}

void GuiText_CL::Layout() {
  GuiObject_CL::Layout();
  lines_.clear();
  const int w = GetInnerWidth();
  if (w <= 0) return;
  int size = 0;
  GetFontStateToHandle(nullptr, &size, nullptr, Font);
  LineHeight = size;
  const std::string& t = Text;
  const int n = static_cast<int>(t.size());
  if (n == 0) return;

  int pos = 0;
  int start = -1;  // unset
  int brk = 0;     // length up to the last break point
  int cur = 0;     // length measured so far
  bool esc = false;
  while (pos < n) {
    if (start < 0) start = pos;
    const auto ch = static_cast<unsigned char>(t[static_cast<size_t>(pos)]);
    int clen = 1;
    bool break_after = false;
    bool forced = false;
    int ending = 0;  // bytes of the characters that end a forced line
    if (GuiIsLeadByte(ch)) {
      clen = std::min(2, n - pos);
      break_after = true;
    } else if (esc && (ch == 'N' || ch == 'n')) {
      forced = true;
      ending = 1;
    } else if (ch == '\r') {
      forced = true;
      ending = (pos + 1 < n && t[static_cast<size_t>(pos + 1)] == '\n') ? 2 : 1;
    } else if (ch == '\n') {
      forced = true;
      ending = 1;
    } else if (ch == '\\' && !esc) {
      esc = true;
      // Allows a break before the backslash and leaves it out of cur, so a backslash followed by n
      // ends the line without being shown. Before another character, the next length takes it in
      // again.
      brk = cur;
      ++pos;
      continue;
    } else if (ch == ' ' && pos == start) {
      // Drops spaces at the start of a line, such as one that did not fit on the line before.
      ++pos;
      start = -1;
      brk = cur = 0;
      continue;
    } else {
      // With WordWrap at 0 a line may break after any character, otherwise only after a space or a
      // two-byte character.
      break_after = ch == ' ' || WordWrap == 0;
    }
    esc = false;
    const int length = pos + clen - start;
    const bool too_wide =
        !forced && GetDrawStringWidthToHandle(t.data() + start, length, Font) > w;
    if (too_wide || forced) {
      if (forced) brk = cur;
      if (brk == 0) brk = cur;
      // A character wider than the whole box gets a line of its own, or the
      // walk would never move on.
      if (!forced && brk == 0) brk = length;
      lines_.push_back(t.substr(static_cast<size_t>(start), static_cast<size_t>(brk)));
      // A wrapped line resumes at the break, so the cut word is measured again. With WordWrap on
      // and room for 4 bytes, "aa bbb" gets too wide at the second b, breaks at 3 into "aa " and
      // goes on with "bbb".
      pos = forced ? pos + ending : start + brk;
      start = -1;
      brk = cur = 0;
    } else {
      cur = length;
      if (break_after) brk = cur;
      pos += clen;
    }
  }
  if (cur != 0) lines_.push_back(t.substr(static_cast<size_t>(start), static_cast<size_t>(cur)));
}

int GuiText_CL::GetLinesHeight(std::int32_t first, std::int32_t budget) const {
  if (Font == -1 || first < 0 || first >= LineCount()) return 0;
  int height = 0;
  for (std::int32_t i = 0; i < LineCount() && budget > 0; ++i) {
    if (i >= first) height += LineHeight + LineSpacing;
    budget -= static_cast<std::int32_t>(std::min<size_t>(lines_[static_cast<size_t>(i)].size(), static_cast<size_t>(budget)));
  }
  return height;
}

int GuiText_CL::GetExtentHeight() { return GetLinesHeight(0, kUnlimited); }

int GuiText_CL::DrawLines(std::int32_t first, std::int32_t budget) {
  // Comes before the checks because it may run Layout and so change LineCount.
  GuiObject_CL::Draw();
  if (first < 0 || first >= LineCount() || Width <= 0 || Height <= 0 || GetInnerWidth() <= 0 ||
      GetInnerHeight() <= 0)
    return -1;
  int x = 0, y0 = 0;
  GetContentOrigin(&x, &y0);
  int y = y0;
  const int inner_height = GetInnerHeight();
  int count = 0;
  for (std::int32_t i = 0; i < LineCount(); ++i) {
    if (budget == 0) return count;
    if (y0 + inner_height < LineHeight + y) return count;  // the line would not fit entirely
    std::string copy = lines_[static_cast<size_t>(i)].substr(0, 255);
    int length = static_cast<int>(copy.size());
    if (budget < length) {
      if (i >= first) {
        copy.resize(static_cast<size_t>(budget));
        // Never half a character: cut before one that reaches the budget.
        for (int k = 0; k < static_cast<int>(copy.size()); ++k) {
          if (!GuiIsLeadByte(static_cast<unsigned char>(copy[static_cast<size_t>(k)]))) continue;
          if (k + 2 >= budget) {
            copy.resize(static_cast<size_t>(k));
            break;
          }
          // Steps over the second byte, which could itself look like a lead byte.
          ++k;
        }
      }
      length = budget;
    }
    count += length;
    if (i >= first) {
      DrawStringToHandle(x, y, copy.c_str(), Color, Font);
      y += LineSpacing + LineHeight;
      if (budget == length) return count;
    }
    budget -= length;
  }
  return -1;
}

void GuiText_CL::Draw() { DrawLines(0, kUnlimited); }
