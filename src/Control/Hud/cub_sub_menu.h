// The popup command menu of the remote view: up to 15 rows of 14 pixels, some
// opening a child menu beside them. The concrete menus fill the rows and carry
// out the choice; the mission HUD owns the root of the one open tree.
#pragma once

#include <cstdint>

class CubSystemManager_CL;
class CubSubMenu_CL;

struct CubSubMenuItem {
  char* text = nullptr;  // owned; null makes the row a separator
  std::uint8_t present = 0;
  std::uint8_t enabled = 0;
  std::uint8_t opensChild = 0;
  CubSubMenu_CL* child = nullptr;  // owned
  std::int32_t rowTop = 0;
};

class CubSubMenu_CL {
 public:
  static constexpr int kRows = 15;
  static constexpr int kRowHeight = 14;

  CubSubMenu_CL();
  CubSubMenu_CL(const CubSubMenu_CL&) = delete;
  CubSubMenu_CL& operator=(const CubSubMenu_CL&) = delete;

  // ---- virtual operations, in slot order ----
  virtual void BuildItems() = 0;
  virtual void Select(std::int32_t row) = 0;
  virtual ~CubSubMenu_CL();
  virtual void Open(CubSystemManager_CL* system);
  virtual void SetPosition(std::int32_t x, std::int32_t y);
  virtual void RefreshItems();
  virtual void Draw();

  // Indexes of 15 or more are ignored.
  void AddItem(std::int32_t index, const char* text, std::uint8_t opens_child);
  void SetItemEnabled(std::int32_t index, std::uint8_t flag);
  void HoverAt(std::int32_t x, std::int32_t y);
  bool IsHovered() const;
  // True when a row was chosen that does not open a child.
  bool HandleClick(std::uint32_t released);

  int Font = -1;
  CubSubMenuItem Items[kRows];
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  CubSystemManager_CL* System = nullptr;
  std::int32_t Hover = 0;
  std::int32_t AnchorX = 0;
  std::int32_t AnchorY = 0;

 protected:
  // Deletes a row's child and forgets it.
  void DeleteChild(std::int32_t index);
};
