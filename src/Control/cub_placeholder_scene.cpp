/*
 * Paints a dark full-screen background, a framed box and two lines of text centred on x 320, and
 * turns the release of decide or cancel into a director state change.
 */
#include "Control/cub_placeholder_scene.h"

#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include <cstring>

#include "kit/kit.h"

void CubPlaceholderScene::Draw() const {
  DrawBox(0, 0, 640, 480, GetColor(8, 16, 24), 1);
  DrawBox(120, 200, 520, 280, GetColor(120, 140, 160), 0);
  DrawString(320 - GetDrawStringWidth(name_, static_cast<int>(std::strlen(name_))) / 2, 220, name_, GetColor(255, 255, 255));
  DrawString(320 - GetDrawStringWidth(hint_, static_cast<int>(std::strlen(hint_))) / 2, 250, hint_,
             GetColor(160, 170, 180));
}

void CubPlaceholderScene::OnKeysReleased(std::uint32_t word) {
  // Root is null until Init runs, and a release before that is ignored.
  if (Root && (word & (CubInputBits::Decide | CubInputBits::Cancel)))
    Root->Director.SetState(leave_state_);
}
