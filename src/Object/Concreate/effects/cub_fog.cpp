/*
 * Paints a white box over the whole screen at the opacity VeilAlpha returns, then switches
 * blending off again.
 */
#include "Object/Concreate/effects/cub_fog.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubFog_CL::Draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, VeilAlpha(255.0));
  DrawBox(0, 0, 641, 481, GetColor(255, 255, 255), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
