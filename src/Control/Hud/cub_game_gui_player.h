// The Type-12's own head-up display, and the status panel that the ZO-1
// shares with it.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_game_gui_base.h"

class CubPlayer_CL;

class CubGameGuiPlayer_CL : public CubGameGuiBase_CL {
 public:
  void DrawHud() override;
  void DrawStatus(unsigned int colour) override;
};
