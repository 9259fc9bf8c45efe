#include "Object/Concreate/effects/cub_shadow.h"

#include <algorithm>

#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

void CubShadow_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kShadow, *this);
}

void CubShadow_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles /*angles*/,
                          const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, CubAngles{0, 18000, 0}, texture_table);
  SetHitPoints(0);
  DrawDistance = 61000;
  DetailDistance = 61000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kShadow, *this);
}

void CubShadow_CL::Update() {
  // Unnumbered objects all carry -1, so no id below 1 names an owner.
  CubObjBase_CL* owner = OwnerId > 0 ? System->ObjectManager.FindById(OwnerId) : nullptr;
  if (!owner || owner->IsRemoved() || IsRemoved()) {
    Remove();
    OwnerId = -1;
  } else {
    CubPose at = owner->GetPose();
    std::int32_t ground = 0;
    if (GroundHeight(*System, at.x, at.z, &ground)) at.y = ground - 1;
    SetPosition(at);
    // In 64 bits: an owner placed at the ends of the coordinate range must
    // not wrap the height round.
    Height = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{at.y} - owner->GetPose().y, 0, kFadeHeight));
  }
  CubObj3d_CL::Update();
}

void CubShadow_CL::DrawQuad(CubModelQuad* quad) {
  if (System->DrawList.WireView) return;
  const int alpha = (kFadeHeight - Height) * 255 / kFadeHeight;
  if (alpha == 0) return;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
