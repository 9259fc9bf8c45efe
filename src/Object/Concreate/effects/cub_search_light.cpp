/*
 * Draws a light beam as additively blended faces, plus a glare sprite at its origin. GlareSize
 * compares the beam's heading with the direction to the camera on each Draw, so the glare follows
 * both the light and the viewer. In FLIR view both are drawn much weaker.
 */
#include "Object/Concreate/effects/cub_search_light.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {
constexpr std::int32_t kGlareImage = 2;
}  // namespace

void CubSearchLight_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kSearchLight, *this);
}

void CubSearchLight_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = 168000;
  DetailDistance = 168000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kSearchLight, *this);
}

void CubSearchLight_CL::DrawQuad(CubModelQuad* quad) {
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 5);
  } else {
    SetDrawBlendMode(DX_BLENDMODE_ADD, 40);
  }
  CubObj3d_CL::DrawQuad(quad);
}

double CubSearchLight_CL::GlareSize() {
  std::int32_t a = Angles.heading;
  // The light's own heading is relative to its parent, so the two are summed; a light that is its
  // own parent must not count its heading twice.
  if (Parent && Parent != this) a += Parent->GetAngles().heading;
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  CubAngles towards;
  DirectionTo(Pose, camera, &towards);
  // The cone opens against the light's heading: the glare is largest when
  // the camera looks into the beam.
  const std::int32_t c = std::abs(AngleDiff(a, towards.heading)) / 500;
  // A difference of 180 degrees gives c = 36, and 36 cubed is 46656, so the size would be 15 and
  // is cut to 12. At 150 degrees c is 30 and the size about 8.7; at 90 degrees it is 1.9, raised
  // to 2.
  const double size = static_cast<double>(c) * c * c / 46656.0 * 15.0;
  return std::clamp(size, 2.0, 12.0);
}

void CubSearchLight_CL::Draw() {
  CubObj3d_CL::Draw();
  SetDrawBlendMode(DX_BLENDMODE_ADD, System->ObjectManager.IsFlirOn() ? 5 : 130);
  DrawSprite(TextureTable ? TextureTable[kGlareImage] : -1, 0, GlareSize(), 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
