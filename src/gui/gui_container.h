// A widget that owns its children and clips them to its content box.
#pragma once

#include "gui/common_array.h"
#include "gui/gui_object.h"

class GuiContainer_CL : public GuiObject_CL {
 public:
  GuiContainer_CL() = default;
  ~GuiContainer_CL() override;

  void Clear() override;
  void Layout() override;
  void Draw() override;
  void GetContentOrigin(int* x, int* y) override;
  int GetExtentWidth() override;
  int GetExtentHeight() override;

  void AddChild(GuiObject_CL* widget);
  std::uint32_t ChildCount() const { return Children.Count(); }
  GuiObject_CL* Child(std::uint32_t n) const { return static_cast<GuiObject_CL*>(Children.Get(n)); }

  CommonArray_CL Children;  // of GuiObject_CL, owned, in drawing order
  std::int32_t ScrollX = 0, ScrollY = 0;
};

// Sets the drawing area to a widget's content box.
void GuiClipToContent(GuiObject_CL& widget);
// Sets the drawing area back to the whole screen.
void GuiClipToScreen();
