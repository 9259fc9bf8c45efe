// The widget base: a box laid out by explicit coordinates, with borders,
// padding and a background, drawn with the kit's primitives.
#pragma once

#include <cstdint>

// Base of the widgets. A change of size, border or padding makes the layout stale, and Draw renews
// it before painting. Owners delete widgets through pointers to this class, which requires the
// virtual destructor.
class GuiObject_CL {
 public:
  GuiObject_CL();
  virtual ~GuiObject_CL() = default;
  GuiObject_CL(const GuiObject_CL&) = delete;
  GuiObject_CL& operator=(const GuiObject_CL&) = delete;

  virtual void Clear() {}
  virtual bool IsLayoutValid();
  virtual void Layout();
  virtual void Draw();
  virtual void GetScreenPosition(int* x, int* y);
  virtual void GetContentOrigin(int* x, int* y);
  virtual void GetContentOffset(int* x, int* y);
  virtual int GetExtentWidth();
  virtual int GetExtentHeight();
  virtual int GetInnerWidth();
  virtual int GetInnerHeight();
  virtual bool HitTest(int x, int y);
  virtual void SetBorderWidth(int top, int right, int bottom, int left);
  virtual void SetBorderWidth(int vertical, int horizontal);
  virtual void SetBorderWidth(int all);
  virtual void SetBorderColor(unsigned top, unsigned right, unsigned bottom, unsigned left);
  virtual void SetBorderColor(unsigned vertical, unsigned horizontal);
  virtual void SetBorderColor(unsigned all);
  virtual void SetPadding(int top, int right, int bottom, int left);
  virtual void SetPadding(int vertical, int horizontal);
  virtual void SetPadding(int all);

  // Size at the last Layout, compared with Width and Height to detect a resize.
  std::int32_t LaidOutWidth = 0, LaidOutHeight = 0;
  std::uint8_t LayoutFlag = 0;
  // Relative to the parent's content origin, or to the screen when Parent is null.
  std::int32_t X = 0, Y = 0;
  std::int32_t Width = 0, Height = 0;
  std::int32_t PaddingTop = 0, PaddingRight = 0, PaddingBottom = 0, PaddingLeft = 0;
  std::int32_t BorderTop = 0, BorderRight = 0, BorderBottom = 0, BorderLeft = 0;
  unsigned BorderColorTop = 0, BorderColorRight = 0, BorderColorBottom = 0, BorderColorLeft = 0;
  // 0 draws no background.
  unsigned BackgroundColor = 0;
  unsigned Color = 0;
  // Not owned. Position queries go through it, so the parent must still exist whenever one is
  // made.
  GuiObject_CL* Parent = nullptr;
};
