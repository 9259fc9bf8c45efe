/*
 * Paints each terrain cell in two passes, its own tile first and then the overlay picture whose
 * frame number Update advances.
 */
#include "Object/cub_stream_effect_ground.h"

#include <cstdint>

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubStreamEffectGround_CL::Update() {
  if (System && System->FrameSkip == 0) {
    ++OverlayFrame;
    // Wraps to the first picture: a count of 4 runs 0, 1, 2, 3, 0.
    if (OverlayFrame >= OverlayFrameCount) OverlayFrame = 0;
  }
  CubStreamGround_CL::Update();
}

void CubStreamEffectGround_CL::DrawCell(std::int32_t column, std::int32_t row) {
  if (!System) return;
  if (System->DrawList.WireView) {
    CubStreamGround_CL::DrawCell(column, row);
    return;
  }
  if (!TileMap) return;
  CellCorners corners;
  std::int32_t alpha = 0;
  if (!PrepareCell(column, row, &corners, &alpha)) return;
  DrawCellGraph(corners, TileGraph(column, row), false);
  // In bad weather the rain adds light; otherwise it is laid over thinly.
  if (System->Director.GameGui.LightningFlash != 0) {
    // Both strengths scale with the cell's own alpha; 255 gives 63 here and 85 below.
    SetDrawBlendMode(DX_BLENDMODE_ADD, alpha / 4);
  } else {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha / 3);
  }
  const int overlay = OverlayTextures ? OverlayTextures[OverlayFrame] : -1;
  DrawCellGraph(corners, overlay, true);
  EndCell();
}
