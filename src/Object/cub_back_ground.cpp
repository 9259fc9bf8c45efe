/*
 * Surrounds the camera with a closed ring of textured quads. Init3d links the quads to the Points
 * array by address and BuildModel fills in the coordinates, so the object must stay where it is in
 * memory once set up. Update then carries the ring along with the eye, and DrawQuad dims it during
 * a flash.
 */
#include "Object/cub_back_ground.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr double kRingScale = 240.0;
constexpr std::int32_t kRingRadius = 1197;  // model units

}  // namespace

void CubBackGround_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetScale(kRingScale);
  DrawDistance = DetailDistance = std::numeric_limits<std::int32_t>::max();
  FadeBand = 0;
  // Kept for its height, which Update restores in every pass.
  StartPose = Pose;
  // Edge k has the points 3k (top), 3k + 1 (horizon) and 3k + 2 (bottom);
  // panel k spans edges k and k + 1, its pictures 2p above and 2p + 1 below.
  for (int k = 0; k < kPanels; ++k) {
    // The modulo closes the ring: panel 11 runs from point 33 back to point 0.
    const int e = 3 * k, n = 3 * ((k + 1) % kPanels);
    // The picture numbers are fixed here, so PanelTable must be filled before Init3d. An entry of
    // 3 gives picture 6 above and 7 below.
    const int picture = 2 * PanelTable[k];
    CubModelQuad& upper = Quads[k];
    upper = CubModelQuad{};
    upper.corners[0] = &Points[n];
    upper.corners[1] = &Points[e];
    upper.corners[2] = &Points[e + 1];
    upper.corners[3] = &Points[n + 1];
    upper.textureIndex = picture;
    CubModelQuad& lower = Quads[kPanels + k];
    lower = CubModelQuad{};
    lower.corners[0] = &Points[n + 1];
    lower.corners[1] = &Points[e + 1];
    lower.corners[2] = &Points[e + 2];
    lower.corners[3] = &Points[n + 2];
    lower.textureIndex = picture + 1;
  }
  for (CubModelQuad& q : Quads) AddQuad(&q);
}

void CubBackGround_CL::BuildModel(std::uint8_t) {
  int width = 0, height = 0;
  GetGraphSize(TextureTable ? TextureTable[0] : -1, &width, &height);
  // The first texture sets the height of all panels: 256 pixels give 501 model units above the
  // horizon and 501 below.
  const auto b = static_cast<std::int32_t>(0.98 * 2 * height);
  for (int k = 0; k < kPanels; ++k) {
    // Starting at -15 degrees centres panel 0 on the -z direction, with its edges at -15 and 15.
    const float a = static_cast<float>(-15 + 30 * k) * kCubRadian;
    const auto x = static_cast<std::int32_t>(kRingRadius * std::sin(a));
    const auto z = static_cast<std::int32_t>(-kRingRadius * std::cos(a));
    // Negative y is up, so -b is the top edge.
    const std::int32_t ys[3] = {-b, 0, b};
    for (int i = 0; i < 3; ++i) {
      CubModelPoint& p = Points[3 * k + i];
      p = CubModelPoint{};
      p.x = x, p.y = ys[i], p.z = z;
    }
  }
  ModelPoints = Points;
  ModelPointCount = 3 * kPanels;
}

void CubBackGround_CL::Update() {
  if (!System) return;
  ++Age;
  if (ModelDirty) {
    TransformModel(0);
    ModelDirty = 0;
  }
  CubPose eye;
  System->Camera.GetEyePosition(&eye);
  SetPosition(eye);
  // SetPosition took over the eye's height too; putting y back makes the ring follow the camera
  // only sideways.
  Pose.y = StartPose.y;
  CubObj3d_CL::Update();
}

void CubBackGround_CL::DrawQuad(CubModelQuad* quad) {
  if (System->DrawList.WireView) return;
  const std::uint8_t flash = System->ObjectManager.FlashCountdown;
  // Without a flash, or in the FLIR view, the draw brightness is left untouched.
  if (DarkeningFlag == 1 && !System->ObjectManager.IsFlirOn() && flash != 0) {
    const std::uint8_t v = CubFlashBrightness(flash);
    SetDrawBright(v, v, v);
    if (v == 0) return;
  }
  DrawQuadOpaque(quad);
}
