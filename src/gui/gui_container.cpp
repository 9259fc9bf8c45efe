/*
 * Keeps child widgets alive, lays them out and draws them inside a parent box. Children find their
 * place through the content origin, which carries the scroll offset, while the clip rectangle
 * leaves scrolling out and so stays put as they move. Drawing narrows the global draw area and
 * then resets it to the screen.
 */
#include "gui/gui_container.h"

#include <algorithm>

#include "kit/kit.h"

void GuiClipToContent(GuiObject_CL& widget) {
  int x = 0, y = 0, ox = 0, oy = 0;
  widget.GetScreenPosition(&x, &y);
  widget.GetContentOffset(&ox, &oy);
  SetDrawArea(x + ox, y + oy, x + ox + widget.GetInnerWidth(), y + oy + widget.GetInnerHeight());
}

void GuiClipToScreen() {
  int w = 0, h = 0, bits = 0;
  GetScreenState(&w, &h, &bits);
  SetDrawArea(0, 0, w, h);
}

GuiContainer_CL::~GuiContainer_CL() { GuiContainer_CL::Clear(); }

// Takes ownership: Clear deletes the widget, so it must come from new and sit in one container
// only.
void GuiContainer_CL::AddChild(GuiObject_CL* widget) {
  // New content must be laid out on the next Draw even when the size is unchanged.
  LayoutFlag = 0;
  widget->Parent = this;
  Children.Add(widget);
}

void GuiContainer_CL::Clear() {
  ScrollX = 0;
  ScrollY = 0;
  LayoutFlag = 0;
  while (Children.Count() != 0) delete static_cast<GuiObject_CL*>(Children.Pop());
}

void GuiContainer_CL::Layout() {
  GuiObject_CL::Layout();
  for (std::uint32_t i = 0; i < Children.Count(); ++i) Child(i)->Layout();
}

void GuiContainer_CL::Draw() {
  // Runs before the clip because the border lies outside the content box.
  GuiObject_CL::Draw();
  GuiClipToContent(*this);
  for (std::uint32_t i = 0; i < Children.Count(); ++i) Child(i)->Draw();
  GuiClipToScreen();
}

void GuiContainer_CL::GetContentOrigin(int* x, int* y) {
  GuiObject_CL::GetContentOrigin(x, y);
  *x += ScrollX;
  *y += ScrollY;
}

int GuiContainer_CL::GetExtentWidth() {
  if (!IsLayoutValid()) Layout();
  // Both bounds start at 0, so the origin counts too: a lone child at X 10 with width 50 gives 60,
  // not 50.
  int lo = 0, hi = 0;
  for (std::uint32_t i = 0; i < Children.Count(); ++i) {
    const GuiObject_CL* c = Child(i);
    lo = std::min(lo, c->X);
    hi = std::max(hi, c->X + c->Width);
  }
  return hi - lo;
}

int GuiContainer_CL::GetExtentHeight() {
  if (!IsLayoutValid()) Layout();
  int lo = 0, hi = 0;
  for (std::uint32_t i = 0; i < Children.Count(); ++i) {
    const GuiObject_CL* c = Child(i);
    lo = std::min(lo, c->Y);
    hi = std::max(hi, c->Y + c->Height);
  }
  return hi - lo;
}
