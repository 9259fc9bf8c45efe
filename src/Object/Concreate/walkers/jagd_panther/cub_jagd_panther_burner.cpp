#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_burner.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "kit/kit.h"

std::int32_t CubJagdPantherBurner_CL::FlameLevel() const {
  // A scene may join a burner anywhere; only a body carries a level.
  const auto* body = dynamic_cast<const CubJagdPantherBody_CL*>(GetParent());
  return body ? body->BurnerLevel.level : 0;
}

void CubJagdPantherBurner_CL::DrawQuad(CubModelQuad* quad) {
  if (quad->textureIndex == 0 || quad->textureIndex != kFlameImage) {
    DrawModelQuad(quad);
    return;
  }
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    CubObj3d_CL::DrawQuad(quad);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 150);
  }
  const std::int32_t level = FlameLevel();
  std::int32_t picture = kFlameImage + level;
  // Without a level there is no flicker, and no draw from the table.
  if (level > 0 && System->CommonCalc.Random(100) < 50) --picture;
  DrawQuadWithGraph(quad, TextureTable ? TextureTable[picture] : -1);
}
