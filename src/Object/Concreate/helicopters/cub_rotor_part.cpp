/*
 * Lays out and draws a rotor by the speed of the body it hangs on. CubRotorOwnerOf finds that
 * body, Spinning compares its speed with Look.stillTop, and both BuildModel and DrawQuad ask
 * Spinning for their choice. A parent that is no CubRotorOwner counts as not spinning.
 */
#include "Object/Concreate/helicopters/cub_rotor_part.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/helicopters/cub_helicopter_routines.h"
#include "Object/Concreate/helicopters/cub_rotor_owner.h"
#include "kit/kit.h"

const CubRotorOwner* CubRotorOwnerOf(const CubObjBase_CL* part) {
  return part ? dynamic_cast<const CubRotorOwner*>(part->GetParent()) : nullptr;
}

bool CubRotorPart_CL::Spinning() const {
  const CubRotorOwner* owner = CubRotorOwnerOf(this);
  return owner && owner->GetRotorSpeed() > Look.stillTop;
}

void CubRotorPart_CL::BuildModel(std::uint8_t /*far_flag*/) {
  const CubHelicopterModels::RotorLayout& l = *Look.layout;
  // Rewrites the one Points array in place, so the quads laid over it in Init3d follow a change of
  // layout.
  const std::int32_t (*table)[2] = Spinning() ? l.spinning : l.still;
  for (std::int32_t i = 0; i < l.pointCount; ++i) {
    Points[i] = CubModelPoint{};
    if (Look.tailPlane) {
      Points[i].y = table[i][0];
    } else {
      Points[i].x = table[i][0];
    }
    Points[i].z = table[i][1];
  }
  ModelPoints = Points;
  ModelPointCount = static_cast<std::uint32_t>(l.pointCount);
}

void CubRotorPart_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  BuildModel(0);
  const CubHelicopterModels::RotorLayout& l = *Look.layout;
  CubHelicopter::AddFlatQuads(this, {l.faces, static_cast<std::size_t>(l.faceCount)}, Points,
                              Quads);
}

void CubRotorPart_CL::DrawQuad(CubModelQuad* quad) {
  if (quad->textureIndex == 0) {
    DrawModelQuad(quad);
    return;
  }
  // Under night vision a textured blade is drawn twice: first in green with an inverted-source
  // blend, then added over that at 150.
  const bool flir = System->ObjectManager.IsFlirOn() != 0;
  if (flir) {
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    CubObj3d_CL::DrawQuad(quad);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 150);
  }
  // A blade with no night-vision still picture, no constant blur and no rotor owner keeps the
  // texture index it has.
  if (flir && Look.flirTakesStill) {
    quad->textureIndex = Look.stillTexture;
  } else if (Look.alwaysBlurred || CubRotorOwnerOf(this)) {
    if (!Look.alwaysBlurred && !Spinning()) {
      quad->textureIndex = Look.stillTexture;
    } else {
      CubCommonCalc_CL& calc = System->CommonCalc;
      quad->textureIndex = Look.blurTexture + calc.Random(2);
      if (calc.Random(100) > 50) SetDrawBlendMode(DX_BLENDMODE_ALPHA, Look.alpha);
    }
  }
  CubObj3d_CL::DrawQuad(quad);
}
