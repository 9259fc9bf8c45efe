/*
 * Lays a flat mark on the ground and tilts it to the local slope. All the placing is done once in
 * Init3d, from height samples around the mark; drawing then darkens what lies beneath.
 */
#include "Object/Concreate/effects/cub_bullet_mark.h"

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

namespace {
// The slope is measured this far to either side of the mark.
constexpr std::int32_t kSlopeSpan = 500;
}  // namespace

void CubBulletMark_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kBulletMark, *this);
}

void CubBulletMark_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles /*angles*/,
                              const int* texture_table) {
  // The caller's angles are dropped, since the slope decides them below.
  CubObj3d_CL::Init3d(system, pose, CubAngles{}, texture_table);
  DrawDistance = 61000;
  DetailDistance = 61000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kBulletMark, *this);

  const std::int32_t x = Pose.x, z = Pose.z;
  std::int32_t h = 0;
  // With no ground here the mark keeps the given height and its zero angles.
  if (!GroundHeight(*System, x, z, &h)) return;
  Pose.y = h - 5;
  std::int32_t h1 = 0, h2 = 0, h3 = 0, h4 = 0;
  GroundHeight(*System, x - kSlopeSpan, z, &h1);
  GroundHeight(*System, x + kSlopeSpan, z, &h2);
  // The 1000 is the distance between the two samples, twice kSlopeSpan, so both have to change
  // together.
  const std::int32_t roll = CubCommonCalc_CL::GetVectorAngle(1000, h2 - h1) + 18000;
  GroundHeight(*System, x, z - kSlopeSpan, &h3);
  GroundHeight(*System, x, z + kSlopeSpan, &h4);
  const std::int32_t pitch = 18000 - CubCommonCalc_CL::GetVectorAngle(1000, h4 - h3);
  SetAngles(CubAngles{pitch, 0, roll});
}

void CubBulletMark_CL::DrawQuad(CubModelQuad* quad) {
  SetDrawBlendMode(DX_BLENDMODE_MULA, 130);
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
