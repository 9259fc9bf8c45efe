/*
 * Spreads a model out while it fades, with scale and alpha both taken from Age. Init3d sets the
 * model up once, and DrawQuad puts the plain blend back after each face so that later drawing is
 * not affected.
 */
#include "Object/Concreate/effects/cub_smoke_splash.h"

#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

void CubSmokeSplash_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kBulletMark, *this);
}

void CubSmokeSplash_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  // Only the heading is kept: without pitch and roll the mark does not tilt with whatever made it.
  CubObj3d_CL::Init3d(system, pose, CubAngles{0, angles.heading, 0}, texture_table);
  SetHitPoints(0);
  DrawDistance = 61000;
  DetailDistance = 61000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kBulletMark, *this);
}

void CubSmokeSplash_CL::Update() {
  if (Age > 15) Remove();
  // Six degrees per age bring the sine to its peak at age 15, so the scale goes from 1 to 3.5.
  SetScale(SinDegrees(Age * 6.0) * 2.5 + 1.0);
  CubObj3d_CL::Update();
}

void CubSmokeSplash_CL::DrawQuad(CubModelQuad* quad) {
  // Gone on its last frame.
  const int alpha = Age <= 15 ? static_cast<int>((15.0 - Age) * 100.0 / 15.0 + 50.0) : 0;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
