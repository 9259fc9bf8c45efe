// The ZO-1's own head-up display: the Type-12's with a marker mode in place
// of the radar's, a ring of the hostile units watching the machine, and the
// fuel gauge of its boost energy in place of the jump gauge.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_game_gui_player.h"

class CubPlayerVW1_CL;

class CubGameGuiVW1Player_CL : public CubGameGuiBase_CL {
 public:
  static constexpr std::int32_t kMachine = 90004;

  void DrawHud() override;
  // The Type-12's status panel.
  void DrawStatus(unsigned int colour) override;
  std::int32_t GetMachineKind() const override { return kMachine; }

  // Element parts, drawn with the machine's values.
  void DrawWatcherRing(CubPlayer_CL& player) const;
  void DrawFuelGauge(std::uint32_t fuel) const;

 private:
  CubGameGuiPlayer_CL TypeTwelveStatus;
};
