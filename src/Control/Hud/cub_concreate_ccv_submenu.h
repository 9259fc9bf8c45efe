// The CCV Type-82's squad menu: the unit orders with a group speed limit, ECM
// and smoke, the DLS-map toggle and the HQ support submenu.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_sub_menu.h"
#include "Control/cub_common_calc.h"

class CubObjBase_CL;

class CubConcreateCcvSubmenu_CL : public CubSubMenu_CL {
 public:
  static constexpr std::int32_t kEcmRow = 6;
  static constexpr std::int32_t kSmokeRow = 7;
  static constexpr std::int32_t kCancelRow = 9;
  static constexpr std::int32_t kSupportRow = 11;
  static constexpr std::int32_t kMapRow = 13;
  static constexpr std::uint32_t kSmokeMessage = 0x8000000;
  static constexpr std::int32_t kSmokeMark = 128;

  void BuildItems() override;
  void Select(std::int32_t row) override;
  void SetPosition(std::int32_t x, std::int32_t y) override;
  void IssueOrder(std::int32_t row, CubObjBase_CL* unit, std::uint8_t cap_flag,
                  std::int32_t cap);

  CubCommonCalc_CL Calc;
  std::int32_t MapPointX = 0;
  std::int32_t MapPointZ = 0;
};
