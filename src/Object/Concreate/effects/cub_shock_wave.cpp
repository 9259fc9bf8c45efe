/*
 * Grows a model while thinning it out, with both size and alpha worked out from Age alone. Init3d
 * builds the mesh once; after that Update only rescales it and DrawQuad sets the blend around each
 * face.
 */
#include "Object/Concreate/effects/cub_shock_wave.h"

#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

void CubShockWave_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kShockWave, *this);
}

void CubShockWave_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles /*angles*/,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, CubAngles{}, texture_table);
  SetHitPoints(0);
  DrawDistance = 61000;
  DetailDistance = 61000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kShockWave, *this);
}

void CubShockWave_CL::Update() {
  if (Age > 7) Remove();
  // Whole degrees: age 3 gives 38 and age 7 gives 90, the sine's peak, where the scale reaches
  // 8.5.
  const std::int32_t degrees = static_cast<std::int32_t>(Age) * 90 / 7;
  SetScale(SinDegrees(degrees) * 7.0 + 1.5);
  CubObj3d_CL::Update();
}

void CubShockWave_CL::DrawQuad(CubModelQuad* quad) {
  // Alpha falls from 200 at age 0 to 68 at age 7.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA,
                   static_cast<int>((8.0 - static_cast<double>(Age)) * 150.0 / 8.0 + 50.0));
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
