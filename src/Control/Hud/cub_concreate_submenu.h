// The unit command menu: orders for the unit the remote view looks through and
// the units selected on the DLS map, at the map point under the menu's anchor.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_sub_menu.h"
#include "Control/cub_common_calc.h"

class CubObjBase_CL;

class CubConcreateSubmenu_CL : public CubSubMenu_CL {
 public:
  static constexpr std::int32_t kSupportFireRow = 5;
  static constexpr std::int32_t kCancelRow = 7;
  static constexpr std::int32_t kMapRow = 9;

  void BuildItems() override;
  void Select(std::int32_t row) override;
  void SetPosition(std::int32_t x, std::int32_t y) override;
  void IssueOrder(std::int32_t row, CubObjBase_CL* unit);

  CubCommonCalc_CL Calc;
  std::int32_t MapPointX = 0;
  std::int32_t MapPointZ = 0;
};
