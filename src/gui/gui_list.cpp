/*
 * Shows text items in a column that scrolls vertically, with one selected row. Adding or removing
 * items clears LayoutFlag, and the next query or draw that needs positions runs Layout, which
 * stacks the texts from Y 0. Selection moves end in ScrollToSelected, which clamps Scroll against
 * the extent. Scroll reaches the texts through GetContentOrigin, so their stored Y values stay
 * fixed while the list scrolls.
 */
#include "gui/gui_list.h"

#include <algorithm>
#include <cstdlib>

#include "gui/gui_container.h"
#include "kit/kit.h"

GuiList_CL::GuiList_CL() : TrackColor(GetColor(150, 150, 150)), ThumbColor(GetColor(50, 50, 50)) {
  SetBorderColor(GetColor(0, 0, 0));
  SetBorderWidth(1);
  // The right padding leaves room for the bar, 4 + 2 = 6 with the default width. It is worked out
  // once, so a later change of ScrollBarWidth needs a new SetPadding.
  SetPadding(4, 4 + ScrollBarWidth, 4, 4);
}

GuiList_CL::~GuiList_CL() { ClearTextItems(); }

void GuiList_CL::ClearTextItems() {
  Scroll = 0;
  Selected = 0;
  while (Items.Count() != 0) {
    auto* item = static_cast<Item*>(Items.Pop());
    delete item->text;
    std::free(item->data);
    delete item;
  }
}

void GuiList_CL::Clear() {
  ClearTextItems();
  LayoutFlag = 0;
}

void GuiList_CL::SetItemPadding(int top, int right, int bottom, int left) {
  ItemPaddingTop = top;
  ItemPaddingRight = right;
  ItemPaddingBottom = bottom;
  ItemPaddingLeft = left;
}
void GuiList_CL::SetItemPadding(int vertical, int horizontal) { SetItemPadding(vertical, horizontal, vertical, horizontal); }
void GuiList_CL::SetItemPadding(int all) { SetItemPadding(all, all, all, all); }

GuiText_CL* GuiList_CL::MakeText(const char* text) {
  auto* t = new GuiText_CL();
  t->Parent = this;
  // Clear resets Font to -1 and turns WordWrap on, so it has to run before the font is set.
  t->Clear();
  t->SetText(text);
  t->Font = ItemFont;
  t->Color = Color;
  return t;
}

void GuiList_CL::AddItem(void* data, const char* text) {
  LayoutFlag = 0;  // the new item must be laid out on the next Draw
  Items.Add(new Item{data, MakeText(text)});
}

void GuiList_CL::InsertItem(std::uint32_t n, void* data, const char* text) {
  LayoutFlag = 0;
  Items.Insert(n, new Item{data, MakeText(text)});
}

// The data block passes to the caller, who must std::free it; the text widget is deleted here.
void* GuiList_CL::PopItem() {
  LayoutFlag = 0;
  auto* item = static_cast<Item*>(Items.Pop());
  if (!item) return nullptr;
  void* data = item->data;
  delete item->text;
  delete item;
  return data;
}

void* GuiList_CL::RemoveItem(std::uint32_t n) {
  LayoutFlag = 0;
  auto* item = static_cast<Item*>(Items.Remove(n));
  if (!item) return nullptr;
  void* data = item->data;
  delete item->text;
  delete item;
  return data;
}

int GuiList_CL::GetItemCount() { return static_cast<int>(Items.Count()); }

void* GuiList_CL::GetItemData(std::uint32_t n) {
  Item* item = ItemAt(n);
  return item ? item->data : nullptr;
}

void GuiList_CL::Layout() {
  GuiObject_CL::Layout();
  int y = 0;
  for (std::uint32_t i = 0; i < Items.Count(); ++i) {
    GuiText_CL* t = ItemAt(i)->text;
    t->X = 0;
    t->Y = y;
    t->Width = GetInnerWidth();
    t->Color = Color;
    t->Font = ItemFont;
    t->SetPadding(ItemPaddingTop, ItemPaddingRight, ItemPaddingBottom, ItemPaddingLeft);
    t->WordWrap = WrapItemTexts == 1 ? 1 : 0;
    t->Layout();
    // Height needs the line count and so comes after the text's Layout. Three wrapped lines of
    // height 16 with spacing 2 and padding 3 above and below give 3 * 18 + 6 = 60; unwrapped, the
    // item is one line high, 24.
    t->Height = (WrapItemTexts == 1 ? t->GetExtentHeight() : t->GetLineHeight()) + ItemPaddingTop + ItemPaddingBottom;
    y += t->Height;
  }
}

int GuiList_CL::GetExtentHeight() {
  if (!IsLayoutValid()) Layout();
  int total = 0;
  for (std::uint32_t i = 0; i < Items.Count(); ++i) total += ItemAt(i)->text->Height;
  return total;
}

void GuiList_CL::GetContentOrigin(int* x, int* y) {
  GuiObject_CL::GetContentOrigin(x, y);
  *y += Scroll;
}

// Keeps Scroll between v - t and 0: with 100 of 250 pixels visible the range is -150 to 0. Content
// that fits is pinned at 0.
void GuiList_CL::ClampScroll() {
  const int v = GetInnerHeight();
  const int t = GetExtentHeight();
  if (v < t)
    Scroll = std::max(Scroll, v - t);
  else
    Scroll = 0;
  Scroll = std::min(Scroll, 0);
}

void GuiList_CL::ScrollToSelected() {
  if (!IsLayoutValid()) Layout();
  const Item* item = Selected >= 0 ? ItemAt(static_cast<std::uint32_t>(Selected)) : nullptr;
  if (!item) {
    Scroll = 0;
  } else {
    const int v = GetInnerHeight();
    const int y = item->text->Y, h = item->text->Height;
    const int b = Scroll + y;
    if (b < 0) Scroll = -y;
    // The item ends below the view, so it is brought to the bottom edge: v 100, Y 180, height 20
    // and Scroll 0 give -100, which shows the item at 80 to 100.
    if (v < b + h) Scroll = Scroll + v - h - b;
  }
  ClampScroll();
}

void GuiList_CL::ScrollDown() {
  Scroll -= ScrollStep;
  ClampScroll();
}

void GuiList_CL::ScrollUp() {
  Scroll += ScrollStep;
  ClampScroll();
}

int GuiList_CL::GetSelected() { return Selected; }

void GuiList_CL::SelectPrevious() {
  const int count = GetItemCount();
  if (Selected > 0)
    --Selected;
  else
    Selected = WrapSelection == 1 ? std::max(0, count - 1) : 0;
  ScrollToSelected();
}

void GuiList_CL::SelectNext() {
  const int count = GetItemCount();
  ++Selected;
  if (Selected >= count) Selected = count == 0 ? 0 : WrapSelection == 1 ? 0 : count - 1;
  ScrollToSelected();
}

// Only the upper end is limited. A negative n is kept, matches no row in Draw and scrolls to the
// top.
void GuiList_CL::Select(std::int32_t n) {
  const int count = GetItemCount();
  Selected = n;
  if (n >= count) Selected = std::max(0, count - 1);
  ScrollToSelected();
}

void GuiList_CL::DrawScrollBar() {
  if (ShowScrollBar != 1 || ThumbColor == 0) return;
  const int v = GetInnerHeight();
  const int t = GetExtentHeight();
  if (!(v < t)) return;
  // The thumb takes the visible share of the view: v 100 and t 250 give 100 / 2.5 = 40.
  int length = static_cast<int>(static_cast<double>(v) / (static_cast<double>(t) / v));
  length = std::max(length, 10);
  if (!(length < v)) return;
  int sx = 0, sy = 0;
  GetScreenPosition(&sx, &sy);
  const int bar_x = sx + Width - BorderRight - ScrollBarWidth - 1;
  const int top = sy + BorderTop + PaddingTop;
  // Maps the scroll range onto the free part of the track: Scroll -75 in a range of 150 gives 0.5
  // * 60 = 30. It needs a clamped Scroll, or the thumb would leave the track.
  const int thumb_y = top + static_cast<int>(static_cast<double>(-Scroll) / (t - v) * (v - length));
  if (TrackColor != 0) DrawBox(bar_x, top, bar_x + ScrollBarWidth, top + v, TrackColor, 1);
  DrawBox(bar_x, thumb_y, bar_x + ScrollBarWidth, thumb_y + length, ThumbColor, 1);
}

void GuiList_CL::Draw() {
  ClampScroll();
  GuiObject_CL::Draw();
  DrawScrollBar();
  GuiClipToContent(*this);
  for (std::uint32_t i = 0; i < Items.Count(); ++i) {
    GuiText_CL* t = ItemAt(i)->text;
    if (t->Y + t->Height + Scroll < 0) continue;
    if (static_cast<std::int32_t>(i) == Selected) {
      t->Color = SelectedTextColor != 0 ? SelectedTextColor : Color;
      t->BackgroundColor = SelectedBackground;
    } else {
      t->Color = Color;
      t->BackgroundColor = (i % 2 == 1) ? OddRowBackground : EvenRowBackground;
    }
    t->Draw();
  }
  GuiClipToScreen();
}
