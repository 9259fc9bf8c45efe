/*
 * Draws the burner by turning the body's BurnerLevel into a texture for each quad, with random
 * flicker. The body is the parent part; without one the level counts as 0.
 */
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_burner.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_body.h"
#include "kit/kit.h"

CubKervZuzi12Body_CL* CubKervZuzi12Burner_CL::Body() const {
  return dynamic_cast<CubKervZuzi12Body_CL*>(GetParent());
}

void CubKervZuzi12Burner_CL::DrawQuad(CubModelQuad* quad) {
  const std::int32_t word = quad->textureIndex;
  if (word == 0) {
    DrawModelQuad(quad);
    return;
  }
  CubKervZuzi12Body_CL* body = Body();
  const std::int32_t level = body ? body->BurnerLevel : 0;
  CubCommonCalc_CL& calc = System->CommonCalc;
  std::int32_t t = word;
  if (word == kExitImage) {
    t = kExitImage + level;
    if (body && calc.Random(100) < 50 && t > kExitImage) --t;
  } else if (word & CubKervZuzi12Models::kTwoSided) {
    const std::int32_t k = word & ~CubKervZuzi12Models::kTwoSided;
    t = k;
    if (k == kFlameImage && body) {
      // Images come in pairs, one for each side. At level 3 the flame uses offset 6, or 4 when it
      // flickers, and the side test below may add 1.
      t = kFlameImage + 2 * level;
      if (calc.Random(100) < 50 && t > kFlameImage) t -= 2;
    }
    CubPose p[3];
    for (int i = 0; i < 3; ++i) {
      p[i].screenX = quad->corners[i]->screenX;
      p[i].screenY = quad->corners[i]->screenY;
    }
    // Mirroring reverses the winding, so a mirrored burner shows its twin's side.
    const bool back = CubCommonCalc_CL::TestOrientationOnScreen(p[0], p[1], p[2]) == -1;
    const bool mirrored = MirrorFactor < 0;
    if (back != mirrored) ++t;
  }
  const int graph = TextureTable ? TextureTable[t] : -1;
  // Under FLIR the quad is drawn twice: first inverted at green brightness, then added at 150 by
  // the call after this block.
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    DrawQuadWithGraph(quad, graph);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 150);
  }
  DrawQuadWithGraph(quad, graph);
}
