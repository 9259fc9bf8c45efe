// The list whose rows are arbitrary widgets.
#pragma once

#include <cstdint>

#include "gui/gui_list.h"

class GuiContainerList_CL : public GuiList_CL {
 public:
  struct WidgetItem {
    void* data = nullptr;  // from std::malloc, or null; owned
    GuiObject_CL* widget = nullptr;  // owned
  };

  GuiContainerList_CL() = default;
  ~GuiContainerList_CL() override;

  void Clear() override;
  void Layout() override;
  void Draw() override;
  int GetExtentHeight() override;
  void* PopItem() override;
  void* GetItemData(std::uint32_t n) override;
  void* RemoveItem(std::uint32_t n) override;

  void AddWidgetItem(void* data, GuiObject_CL* widget);
  std::uint32_t WidgetCount() const { return WidgetItems.Count(); }
  GuiObject_CL* WidgetAt(std::uint32_t n) const;

  CommonArray_CL WidgetItems;  // of WidgetItem
  // The row drawn with the selected background; the owner moves it.
  std::int32_t DisplaySelection = 0;

 private:
  void ClearWidgets();
};
