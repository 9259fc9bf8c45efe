/*
 * Keeps a tree of popup menus in which each menu owns its row texts and child menus. Open resets
 * the size and lets the concrete menu add its rows, which grow the box; SetPosition comes after
 * that, since it needs the final size to keep the box on the screen. HoverAt then records the row
 * under the pointer throughout the tree, and HandleClick uses those records to close children off
 * the path and pass a click to the deepest hovered menu.
 */
#include "Control/Hud/cub_sub_menu.h"

#include <cstring>

#include "Control/cub_input_bits.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kScreenWidth = 640;
constexpr std::int32_t kScreenHeight = 480;
constexpr std::int32_t kSeparatorWidth = 50;
constexpr std::int32_t kRowPadding = 12;

bool IsRow(std::int32_t index) { return index >= 0 && index < CubSubMenu_CL::kRows; }

}  // namespace

CubSubMenu_CL::CubSubMenu_CL() {
  Font = CreateFontToHandle(nullptr, 12, 1, DX_FONTTYPE_NORMAL);
}

CubSubMenu_CL::~CubSubMenu_CL() {
  for (CubSubMenuItem& item : Items) {
    delete[] item.text;
    // Deleting a child runs this destructor for it too, so the whole subtree goes.
    delete item.child;
  }
  DeleteFontToHandle(Font);
}

void CubSubMenu_CL::Open(CubSystemManager_CL* system) {
  AnchorX = AnchorY = 0;
  // AddItem only ever grows the size, so it must start from zero before BuildItems.
  Left = Top = Width = Height = 0;
  System = system;
  Hover = -1;
  BuildItems();
}

void CubSubMenu_CL::SetPosition(std::int32_t x, std::int32_t y) {
  AnchorX = x;
  AnchorY = y;
  Left = x + 14;
  Top = y - 7;
  // With x 600 and Width 100 the box would end at 714, so Left becomes 540.
  if (x + Width + 14 > kScreenWidth) Left = kScreenWidth - Width;
  if (Height + y - 7 > kScreenHeight) Top = kScreenHeight - Height;
  // Last, so a menu taller than the screen keeps its first row visible.
  if (Top < 0) Top = 0;
}

void CubSubMenu_CL::RefreshItems() {
  for (CubSubMenuItem& item : Items)
    if (item.child) item.child->RefreshItems();
}

// The text is copied, so the caller's buffer may go afterwards. Null text gives a disabled
// separator. Rows should be filled from index 0 without gaps: Draw packs the present rows
// together, while HoverAt takes the index from the height alone.
void CubSubMenu_CL::AddItem(std::int32_t index, const char* text, std::uint8_t opens_child) {
  if (!IsRow(index)) return;
  CubSubMenuItem& item = Items[index];
  delete[] item.text;
  item.text = nullptr;
  if (text) {
    const std::size_t n = std::strlen(text);
    item.text = new char[n + 1];
    std::memcpy(item.text, text, n + 1);
  }
  item.present = 1;
  item.enabled = text ? 1 : 0;
  item.opensChild = opens_child;
  const std::int32_t width =
      (text ? GetDrawStringWidthToHandle(text, static_cast<int>(std::strlen(text)), Font)
            : kSeparatorWidth) +
      kRowPadding;
  if (Width < width) Width = width;
  Height += kRowHeight;
}

void CubSubMenu_CL::SetItemEnabled(std::int32_t index, std::uint8_t flag) {
  if (IsRow(index)) Items[index].enabled = flag;
}

void CubSubMenu_CL::HoverAt(std::int32_t x, std::int32_t y) {
  for (CubSubMenuItem& item : Items)
    if (item.child) item.child->HoverAt(x, y);
  // The edges count as inside. With three rows the height is 42, and a pointer on the bottom edge
  // gives 42 / 14 = 3, a row that is not present and that HandleClick refuses.
  if (Left <= x && x <= Left + Width && Top <= y && y <= Top + Height)
    Hover = (y - Top) / kRowHeight;
  else
    Hover = -1;
}

bool CubSubMenu_CL::IsHovered() const {
  if (IsRow(Hover)) return true;
  for (const CubSubMenuItem& item : Items)
    if (item.child && item.child->IsHovered()) return true;
  return false;
}

void CubSubMenu_CL::DeleteChild(std::int32_t index) {
  CubSubMenu_CL* child = Items[index].child;
  Items[index].child = nullptr;
  delete child;
}

// Children off the hovered path close on every call, even when no button was released.
bool CubSubMenu_CL::HandleClick(std::uint32_t released) {
  // Walk down the hovered path; children off it close.
  CubSubMenu_CL* current = this;
  for (CubSubMenu_CL* next = this; next;) {
    current = next;
    next = nullptr;
    for (std::int32_t i = 0; i < kRows; ++i) {
      CubSubMenu_CL* child = current->Items[i].child;
      if (!child) continue;
      // The first hovered child is followed; any later one is deleted with the rest.
      if (!next && child->IsHovered())
        next = child;
      else
        current->DeleteChild(i);
    }
  }
  const std::int32_t row = current->Hover;
  if (!IsRow(row) || !(released & CubInputBits::FireWeapon)) return false;
  const CubSubMenuItem& item = current->Items[row];
  if (!item.present || !item.text || !item.enabled) return false;
  // Read before Select, so the answer does not depend on what Select does to the row.
  const bool opens = item.opensChild != 0;
  current->Select(row);
  return !opens;
}

void CubSubMenu_CL::Draw() {
  const unsigned int light = GetColor(180, 180, 180);
  const unsigned int frame = GetColor(80, 50, 50);
  const unsigned int text = GetColor(30, 30, 30);
  const unsigned int disabled = GetColor(100, 100, 100);
  const unsigned int bar = GetColor(80, 50, 50);
  const unsigned int lit = GetColor(210, 210, 210);

  DrawBox(Left - 1, Top - 1, Left + Width + 2, Top + Height + 2, light, 1);
  DrawBox(Left - 1, Top - 1, Left + Width + 2, Top + Height + 2, frame, 0);
  DrawTriangle(Left - 14, Top + 7, Left, Top + 4, Left, Top + 10, light, 1);
  DrawLine(Left - 14, Top + 7, Left - 1, Top + 4, frame);
  DrawLine(Left - 14, Top + 7, Left - 1, Top + 10, frame);

  // Offset in pixels, moved on only by rows that are present.
  std::int32_t r = 0;
  for (std::int32_t i = 0; i < kRows; ++i) {
    const CubSubMenuItem& item = Items[i];
    if (!item.present) continue;
    if (i == Hover && item.enabled && item.text) {
      DrawBox(Left, Top + r, Left + Width, Top + r + kRowHeight, bar, 1);
      DrawStringToHandle(Left + 2, Top + r + 1, item.text, lit, Font);
    } else if (!item.text) {
      DrawLine(Left + 2, Top + r + 7, Left + Width - 4, Top + r + 7, disabled);
    } else {
      DrawStringToHandle(Left + 2, Top + r + 1, item.text, item.enabled ? text : disabled, Font);
    }
    r += kRowHeight;
  }
  // Drawn last, so children lie over their parent.
  for (const CubSubMenuItem& item : Items)
    if (item.child) item.child->Draw();
}
