/*
 * Darkens the FLIR picture with a black layer and covers it with tiled grain, both as strong as
 * Level sets.
 */
#include "Object/Concreate/effects/cub_noise.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubNoise_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* image_table) {
  CubScreenOverlay::InitBillboard(system, pose, angles, image_table);
  TileX = 0;
  TileY = 0;
}

void CubNoise_CL::Update() {
  // The base update is called directly below, bypassing CubScreenOverlay::Update, so the layer has
  // to be moved with the camera here.
  FollowCamera();
  // The grain jumps every frame.
  TileX = -GetRand(kTile);
  // Lies between -256 and 0, so the first tile starts at or before the screen edge and leaves no
  // gap.
  TileY = -GetRand(kTile);
  CubObjBillbord_CL::Update();
}

void CubNoise_CL::Draw() {
  if (!System->ObjectManager.IsFlirOn()) return;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 2 * Level);
  DrawBox(0, 0, 641, 481, GetColor(0, 0, 0), 1);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, Level / 3 * 2);
  const int image = ImageTable ? ImageTable[0] : -1;
  for (std::int32_t y = TileY; y < 480; y += kTile)
    for (std::int32_t x = TileX; x < 640; x += kTile) DrawGraph(x, y, image, 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
