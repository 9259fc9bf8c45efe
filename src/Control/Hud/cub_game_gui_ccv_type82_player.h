// The CCV Type-82's own head-up display: the radar always, the HQ command
// banner of the selected support, the squad's standing orders and each
// support's calls or cool-down; its status panel lists the calls left.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_game_gui_base.h"

class CubGameGuiCcvType82Player_CL : public CubGameGuiBase_CL {
 public:
  static constexpr std::int32_t kMachine = 90002;

  // Its radar is reported as drawn whatever the frame does.
  CubGameGuiCcvType82Player_CL() { Reticle = "radar"; }

  void DrawHud() override;
  void DrawStatus(unsigned int colour) override;
  std::int32_t GetMachineKind() const override { return kMachine; }
};
