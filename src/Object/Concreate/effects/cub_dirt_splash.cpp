/*
 * Raises a sheet of earth with a fin along its middle, standing on the ground where a shell
 * struck. It stays in place while its age makes it grow and fade, and DrawQuad leaves the fin out
 * in close, narrow views.
 */
#include "Object/Concreate/effects/cub_dirt_splash.h"

#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

namespace {
// This has to match the texture index of the fin's face in the dirt splash model.
constexpr std::int32_t kFinTexture = 2;
}  // namespace

void CubDirtSplash_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kDirtSplash, *this);
}

void CubDirtSplash_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  // The sheet leans back towards where the shell came from.
  const CubAngles turned{angles.pitch, CubCommonCalc_CL::NormalizeAngle(angles.heading + 18000), 0};
  CubObj3d_CL::Init3d(system, pose, turned, texture_table);
  SetHitPoints(0);
  std::int32_t ground = 0;
  if (GroundHeight(*System, Pose.x, Pose.z, &ground)) Pose.y = ground - 1;
  DrawDistance = 168000;
  DetailDistance = 168000;
  FadeBand = 0;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kDirtSplash, *this);
}

void CubDirtSplash_CL::Update() {
  if (Age > 20) Remove();
  // The scale runs from 4 at age 0 to 34 at age 20.
  SetScale(Age * 30.0 / 20.0 + 4.0);
  CubObj3d_CL::Update();
}

void CubDirtSplash_CL::DrawQuad(CubModelQuad* quad) {
  // The fin seen edge-on from near by would be a hard line.
  if (quad->textureIndex == kFinTexture &&
      std::abs(quad->corners[0]->screenX - quad->corners[1]->screenX) <= 60 &&
      quad->corners[0]->depth < 25000)
    return;
  // Opacity falls from 250 at age 0 to 100 at age 20. The skipped fin returns before this, so it
  // leaves no blend mode to put back.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, AsByte(CosDegrees(Age * 4.5) * 150 + 100));
  if (System->ObjectManager.IsFlirOn()) SetDrawBright(0, 100, 0);
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
