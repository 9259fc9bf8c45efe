// A vertically scrolling list of text items with a selection, row colours
// and a scroll bar.
#pragma once

#include <cstdint>

#include "gui/common_array.h"
#include "gui/gui_object.h"
#include "gui/gui_text.h"

class GuiList_CL : public GuiObject_CL {
 public:
  // An item's data is a block from std::malloc (or null) that the list frees.
  struct Item {
    void* data = nullptr;
    GuiText_CL* text = nullptr;
  };

  GuiList_CL();
  ~GuiList_CL() override;

  void Clear() override;
  void Layout() override;
  void Draw() override;
  void GetContentOrigin(int* x, int* y) override;
  int GetExtentHeight() override;

  virtual void SetItemPadding(int top, int right, int bottom, int left);
  virtual void SetItemPadding(int vertical, int horizontal);
  virtual void SetItemPadding(int all);
  virtual void AddItem(void* data, const char* text);
  virtual void* PopItem();
  virtual int GetItemCount();
  virtual void* GetItemData(std::uint32_t n);
  virtual void InsertItem(std::uint32_t n, void* data, const char* text);
  virtual void* RemoveItem(std::uint32_t n);
  virtual void ScrollDown();
  virtual void ScrollUp();
  virtual int GetSelected();
  virtual void SelectPrevious();
  virtual void SelectNext();
  virtual void Select(std::int32_t n);

  void ClampScroll();
  void ScrollToSelected();
  Item* ItemAt(std::uint32_t n) const { return static_cast<Item*>(Items.Get(n)); }

  CommonArray_CL Items;  // of Item, owned
  int ItemFont = -1;
  std::int32_t Selected = 0;
  std::int32_t ItemPaddingTop = 0, ItemPaddingRight = 0, ItemPaddingBottom = 0, ItemPaddingLeft = 0;
  std::int32_t Scroll = 0;  // 0 or negative
  std::int32_t ScrollStep = 10;
  unsigned EvenRowBackground = 0, OddRowBackground = 0;
  unsigned SelectedBackground = 0, SelectedTextColor = 0;
  unsigned TrackColor, ThumbColor;
  std::int32_t ScrollBarWidth = 2;
  std::uint8_t ShowScrollBar = 1;
  std::uint8_t WrapItemTexts = 1;
  std::uint8_t WrapSelection = 0;

 protected:
  // The scroll bar over an extent of total pixels.
  void DrawScrollBar();

 private:
  GuiText_CL* MakeText(const char* text);
  void ClearTextItems();
};
