// Text on the canvas, rendered by the kit's own fonts so that labels look like
// the game's. The kit is not thread-safe, so every call takes one lock.
#pragma once

#include <string>

#include "tools/picture_gen/canvas.h"

namespace pg {

// Starts the kit headless; false when it cannot start.
bool StartKit();
void StopKit();

enum class Align { Left, Centre, Right };

struct TextStyle {
  int size = 16;
  int thickness = 6;  // 7 and more is bold
  Rgb colour = {255, 255, 255};
  float alpha = 1;
  Align align = Align::Left;
  // An outline of this width in pixels (0: none), and a drop shadow offset.
  int outline = 0;
  Rgb outlineColour = {0, 0, 0};
  int shadow = 0;
  Rgb shadowColour = {0, 0, 0};
};

// Draws `text` (code page 932) with its top edge at y; x is its left edge, centre
// or right edge by the alignment. Returns the width drawn.
int Text(Canvas& c, int x, int y, const std::string& text, const TextStyle& style);
int TextWidth(const std::string& text, int size, int thickness = 6);

}  // namespace pg
