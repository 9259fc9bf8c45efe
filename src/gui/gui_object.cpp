/*
 * Gives widgets their geometry, layout bookkeeping, border and background. A screen position is
 * found by walking up the Parent chain: GetScreenPosition asks the parent for its content origin,
 * which in turn needs the parent's own screen position. Layout stamps the current size and sets
 * LayoutFlag; IsLayoutValid compares against that stamp, and Draw lays out again when the check
 * fails.
 */
#include "gui/gui_object.h"

#include <algorithm>

#include "kit/kit.h"

GuiObject_CL::GuiObject_CL() : Color(GetColor(0, 0, 0)) {}

bool GuiObject_CL::IsLayoutValid() {
  if (LayoutFlag && LaidOutWidth == Width && LaidOutHeight == Height) return true;
  // With the flag cleared, the layout stays stale even if the old size returns before the next
  // Layout.
  LayoutFlag = 0;
  return false;
}

void GuiObject_CL::Layout() {
  LaidOutWidth = Width;
  LaidOutHeight = Height;
  LayoutFlag = 1;
}

void GuiObject_CL::GetContentOffset(int* x, int* y) {
  *x = BorderLeft + PaddingLeft;
  *y = BorderTop + PaddingTop;
}

// With a parent at 100 whose left border is 1 and left padding 4, a child at X 10 lands on 115
// when nothing is scrolled.
void GuiObject_CL::GetScreenPosition(int* x, int* y) {
  if (Parent) {
    int px = 0, py = 0;
    Parent->GetContentOrigin(&px, &py);
    *x = px + X;
    *y = py + Y;
  } else {
    *x = X;
    *y = Y;
  }
}

// Scrolling classes add their offset here and not in GetContentOffset, which therefore still
// locates the unscrolled box for clipping.
void GuiObject_CL::GetContentOrigin(int* x, int* y) {
  int sx = 0, sy = 0, ox = 0, oy = 0;
  GetScreenPosition(&sx, &sy);
  GetContentOffset(&ox, &oy);
  *x = sx + ox;
  *y = sy + oy;
}

int GuiObject_CL::GetInnerWidth() {
  return std::max(0, Width - BorderLeft - BorderRight - PaddingLeft - PaddingRight);
}

int GuiObject_CL::GetInnerHeight() {
  return std::max(0, Height - BorderTop - BorderBottom - PaddingTop - PaddingBottom);
}

int GuiObject_CL::GetExtentWidth() { return GetInnerWidth(); }
int GuiObject_CL::GetExtentHeight() { return GetInnerHeight(); }

bool GuiObject_CL::HitTest(int x, int y) {
  int px = 0, py = 0;
  GetScreenPosition(&px, &py);
  return px <= x && x <= px + Width && py <= y && y <= py + Height;
}

void GuiObject_CL::SetBorderWidth(int top, int right, int bottom, int left) {
  BorderTop = top;
  BorderRight = right;
  BorderBottom = bottom;
  BorderLeft = left;
  // Width and Height are unchanged, so IsLayoutValid would not notice the new inner size without
  // this.
  LayoutFlag = 0;
}
void GuiObject_CL::SetBorderWidth(int vertical, int horizontal) {
  SetBorderWidth(vertical, horizontal, vertical, horizontal);
}
void GuiObject_CL::SetBorderWidth(int all) { SetBorderWidth(all, all, all, all); }

void GuiObject_CL::SetBorderColor(unsigned top, unsigned right, unsigned bottom, unsigned left) {
  BorderColorTop = top;
  BorderColorRight = right;
  BorderColorBottom = bottom;
  BorderColorLeft = left;
}
void GuiObject_CL::SetBorderColor(unsigned vertical, unsigned horizontal) {
  SetBorderColor(vertical, horizontal, vertical, horizontal);
}
void GuiObject_CL::SetBorderColor(unsigned all) { SetBorderColor(all, all, all, all); }

void GuiObject_CL::SetPadding(int top, int right, int bottom, int left) {
  PaddingTop = top;
  PaddingRight = right;
  PaddingBottom = bottom;
  PaddingLeft = left;
  LayoutFlag = 0;
}
void GuiObject_CL::SetPadding(int vertical, int horizontal) { SetPadding(vertical, horizontal, vertical, horizontal); }
void GuiObject_CL::SetPadding(int all) { SetPadding(all, all, all, all); }

void GuiObject_CL::Draw() {
  if (!IsLayoutValid()) Layout();
  int x = 0, y = 0;
  GetScreenPosition(&x, &y);
  const int w = Width, h = Height;
  const int bt = BorderTop, br = BorderRight, bb = BorderBottom, bl = BorderLeft;
  // The top colour switches the whole border on or off.
  if (BorderColorTop != 0) {
    // Each side is a trapezoid made of two triangles, so neighbouring sides meet on the corner's
    // diagonal. With w 100 and borders of 4 the top side runs from 0 to 100 outside and from 4 to
    // 96 inside.
    DrawTriangle(x, y, x + w, y, x + bl, y + bt, BorderColorTop, 1);
    DrawTriangle(x + bl, y + bt, x + w, y, x + w - br, y + bt, BorderColorTop, 1);
    DrawTriangle(x + w - br, y + bt, x + w, y, x + w, y + h, BorderColorRight, 1);
    DrawTriangle(x + w - br, y + h - bb, x + w - br, y + bt, x + w, y + h, BorderColorRight, 1);
    DrawTriangle(x, y + h, x + bl, y + h - bb, x + w - br, y + h - bb, BorderColorBottom, 1);
    DrawTriangle(x, y + h, x + w - br, y + h - bb, x + w, y + h, BorderColorBottom, 1);
    DrawTriangle(x, y, x + bl, y + bt, x, y + h, BorderColorLeft, 1);
    DrawTriangle(x, y + h, x + bl, y + bt, x + bl, y + h - bb, BorderColorLeft, 1);
  }
  // Covers the padding but not the border strip, which stays bare when the border is switched off.
  if (BackgroundColor != 0) DrawBox(x + bl, y + bt, x + w - br, y + h - bb, BackgroundColor, 1);
}
