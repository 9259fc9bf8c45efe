// The CCV Type-82's HQ support submenu: air and missile support called on the
// squad menu's map point, each row live with its stock and cool-down.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_sub_menu.h"
#include "Control/cub_common_calc.h"

class CubConcreateCcvSubmenu_CL;

class CubConcreateCcvSupportSubmenu_CL : public CubSubMenu_CL {
 public:
  static constexpr std::int32_t kKinds[4] = {0x1000, 0x2000, 0x4000, 0x8000};

  void BuildItems() override;
  void Select(std::int32_t row) override;
  void RefreshItems() override;

  CubCommonCalc_CL Calc;
  CubConcreateCcvSubmenu_CL* Parent = nullptr;
};
