/*
 * Stacks widgets as full-width rows and pairs each with a data block. Rows live in WidgetItems,
 * apart from the text items of the base list, whose scroll position and scroll bar are reused. The
 * base code learns the height of these rows through the virtual GetExtentHeight, which is how its
 * clamping and thumb size fit them.
 */
#include "gui/gui_container_list.h"

#include <cstdlib>

#include "gui/gui_container.h"

GuiContainerList_CL::~GuiContainerList_CL() { ClearWidgets(); }

GuiObject_CL* GuiContainerList_CL::WidgetAt(std::uint32_t n) const {
  auto* item = static_cast<WidgetItem*>(WidgetItems.Get(n));
  return item ? item->widget : nullptr;
}

void GuiContainerList_CL::ClearWidgets() {
  while (WidgetItems.Count() != 0) {
    auto* item = static_cast<WidgetItem*>(WidgetItems.Pop());
    delete item->widget;
    std::free(item->data);
    delete item;
  }
}

void GuiContainerList_CL::Clear() {
  ClearWidgets();
  GuiList_CL::Clear();
}

void GuiContainerList_CL::AddWidgetItem(void* data, GuiObject_CL* widget) {
  LayoutFlag = 0;  // the new row must be laid out on the next Draw
  widget->Parent = this;
  WidgetItems.Add(new WidgetItem{data, widget});
}

// Destroys the row's widget but hands the data block to the caller, who must std::free it. Null
// means an empty list or a row without data.
void* GuiContainerList_CL::PopItem() {
  LayoutFlag = 0;
  auto* item = static_cast<WidgetItem*>(WidgetItems.Pop());
  if (!item) return nullptr;
  void* data = item->data;
  delete item->widget;
  delete item;
  return data;
}

void* GuiContainerList_CL::RemoveItem(std::uint32_t n) {
  LayoutFlag = 0;
  auto* item = static_cast<WidgetItem*>(WidgetItems.Remove(n));
  if (!item) return nullptr;
  void* data = item->data;
  delete item->widget;
  delete item;
  return data;
}

void* GuiContainerList_CL::GetItemData(std::uint32_t n) {
  auto* item = static_cast<WidgetItem*>(WidgetItems.Get(n));
  return item ? item->data : nullptr;
}

void GuiContainerList_CL::Layout() {
  GuiObject_CL::Layout();
  int y = 0;
  for (std::uint32_t i = 0; i < WidgetItems.Count(); ++i) {
    GuiObject_CL* w = WidgetAt(i);
    w->X = 0;
    w->Y = y;
    w->Width = GetInnerWidth();
    // Width goes in before the row's Layout and Height is read after it, so a row may set its own
    // height. Heights 20 and 30 put the third row at Y 50.
    w->Layout();
    y += w->Height;
  }
}

int GuiContainerList_CL::GetExtentHeight() {
  if (!IsLayoutValid()) Layout();
  int total = 0;
  for (std::uint32_t i = 0; i < WidgetItems.Count(); ++i) total += WidgetAt(i)->Height;
  return total;
}

void GuiContainerList_CL::Draw() {
  ClampScroll();
  GuiObject_CL::Draw();
  DrawScrollBar();
  GuiClipToContent(*this);
  for (std::uint32_t i = 0; i < WidgetItems.Count(); ++i) {
    GuiObject_CL* w = WidgetAt(i);
    // Skips rows wholly above the view: Y 0, height 20 and Scroll -30 give -10.
    if (w->Y + w->Height + Scroll < 0) continue;
    if (static_cast<std::int32_t>(i) == DisplaySelection)
      w->BackgroundColor = SelectedBackground;
    else
      w->BackgroundColor = (i % 2 == 1) ? OddRowBackground : EvenRowBackground;
    w->Draw();
  }
  GuiClipToScreen();
}
