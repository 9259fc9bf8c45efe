/*
 * Flashes a model for two frames, each at a fresh random roll, and removes it from age 2 on.
 */
#include "Object/Concreate/effects/cub_muzzle_flash.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubMuzzleFlash_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kMuzzleFlash, *this);
}

void CubMuzzleFlash_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  AddAngles({0, 0, System->CommonCalc.Random(36000)});
  DrawDistance = 61000;
  DetailDistance = 61000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kMuzzleFlash, *this);
}

void CubMuzzleFlash_CL::Update() {
  if (Age < 2) {
    AddAngles({0, 0, System->CommonCalc.Random(36000)});
    // Age 0 gives scale 3 and age 1 gives 2, so the flash shrinks before it goes.
    SetScale(3.0 - Age);
  } else {
    Remove();
  }
  CubObj3d_CL::Update();
}

// The blend mode is global drawing state: it is set for each quad and switched off again, or later
// drawing would also be added to the picture.
void CubMuzzleFlash_CL::DrawQuad(CubModelQuad* quad) {
  SetDrawBlendMode(DX_BLENDMODE_ADD, 100);
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
