// The remote view's status panel of the machines that carry rockets and
// missiles but no gun: the damage line, the clock rows, then the rocket and
// missile counts. The AH-64D and the JagdPanther HUDs share it.
#pragma once

class CubGameGuiBase_CL;

class CubRocketStatusPanel {
 public:
  static constexpr int kBottom = 162;
  // Draws the panel of the mission's player machine; nothing without one.
  static void Draw(const CubGameGuiBase_CL& hud, unsigned int colour);
};
