// The AH-64D's own head-up display: a horizon pair that follows the view
// pitch, the flight-path marker, the engine-power gauge in place of the jump
// gauge, four weapons (MG, RP, ATM, RADAR), no torso tick and no shell arc.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_game_gui_base.h"

class CubPlayerAh64d_CL;

class CubGameGuiAh64dPlayer_CL : public CubGameGuiBase_CL {
 public:
  static constexpr std::int32_t kMachine = 90001;

  void DrawHud() override;
  void DrawStatus(unsigned int colour) override;
  std::int32_t GetMachineKind() const override { return kMachine; }

  // The horizon pair's y at a view pitch.
  static std::int32_t HorizonY(std::int32_t view_pitch);
  // The engine-power bar's height in pixels at a collective of 0..100.
  static std::int32_t PowerBarHeight(std::int32_t collective);

 private:
  void DrawFlightPathMarker(const CubPlayerAh64d_CL& player) const;
  void DrawPowerGauge(std::int32_t collective) const;
};
