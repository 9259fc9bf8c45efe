/*
 * Lays a black box over the screen, as opaque as VeilAlpha gives for 250.
 */
#include "Object/Concreate/effects/cub_darkness.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubDarkness_CL::Draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, VeilAlpha(250.0));
  DrawBox(0, 0, 641, 481, GetColor(0, 0, 0), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
