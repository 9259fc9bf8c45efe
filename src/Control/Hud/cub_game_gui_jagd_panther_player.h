// The JagdPanther's own head-up display: the Type-12's without the cannon (no
// gun row, no shell arc, no ground-impact readout), the plain sight ring, the
// RP reticle's two lower lines, a shorter radar span and the larger
// machine-gun charge. Its status panel is the rocket machines' shared one.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_game_gui_base.h"

class CubGameGuiJagdPantherPlayer_CL : public CubGameGuiBase_CL {
 public:
  static constexpr std::int32_t kMachine = 90000;
  // The designated target reaches the end of the range ring at 120000.
  static constexpr std::int32_t kRadarSpan = 130000;
  // The twin guns' charge runs from 40 to 160.
  static constexpr std::int32_t kMgSpan = 120;

  void DrawHud() override;
  void DrawStatus(unsigned int colour) override;
  std::int32_t GetMachineKind() const override { return kMachine; }
};
