/*
 * Builds a ring of twelve textured quads on shared upright edges and carries it along with the
 * camera. Init3d links each quad to entries of Points, and BuildModel fills those entries later,
 * so the array must stay where it is. Update moves the ring to its new place before the base
 * updates project it, and DrawQuad then picks which faces go on to the base.
 */
#include "Object/cub_near_back_ground.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr double kRingScale = 120.0;
constexpr std::int32_t kRingRadius = 1197;  // model units
constexpr std::uint32_t kFlatColourBase = 0x10000000;

}  // namespace

void CubNearBackGround_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetScale(kRingScale);
  DrawDistance = DetailDistance = std::numeric_limits<std::int32_t>::max();
  FadeBand = 0;
  StartPose = Pose;
  // Panel k spans edges k and k + 1: next top, top, bottom, next bottom.
  for (int k = 0; k < kPanels; ++k) {
    const int next = (k + 1) % kPanels;
    CubModelQuad& q = Quads[k];
    q = CubModelQuad{};
    q.corners[0] = &Points[2 * next];
    q.corners[1] = &Points[2 * k];
    q.corners[2] = &Points[2 * k + 1];
    q.corners[3] = &Points[2 * next + 1];
    q.textureIndex = PanelTable[k];
    AddQuad(&q);
  }
}

void CubNearBackGround_CL::BuildModel(std::uint8_t) {
  int width = 0, height = 0;
  GetGraphSize(TextureTable ? TextureTable[0] : -1, &width, &height);
  // Up is negative y and the bottom edge stays at 0: a picture 256 high gives a top of -250.
  const auto top = -static_cast<std::int32_t>(0.98 * height);
  for (int k = 0; k < kPanels; ++k) {
    const float a = static_cast<float>(-15 + 30 * k) * kCubRadian;
    const auto x = static_cast<std::int32_t>(kRingRadius * std::sin(a));
    const auto z = static_cast<std::int32_t>(-kRingRadius * std::cos(a));
    Points[2 * k] = CubModelPoint{};
    Points[2 * k].x = x, Points[2 * k].y = top, Points[2 * k].z = z;
    Points[2 * k + 1] = CubModelPoint{};
    Points[2 * k + 1].x = x, Points[2 * k + 1].z = z;
  }
  ModelPoints = Points;
  ModelPointCount = 2 * kPanels;
}

void CubNearBackGround_CL::Update() {
  if (!System) return;
  // Both base updates below can step Age, so it is kept here and raised by exactly one at the end.
  const std::uint32_t age = Age;
  if (ModelDirty) {
    TransformModel(0);
    ModelDirty = 0;
  }
  CubPose eye;
  System->Camera.GetEyePosition(&eye);
  // Half the camera's travel: the ring seems twice as far as it stands.
  if (!FollowFlag) {
    eye.x -= eye.x / 2;
    eye.z -= eye.z / 2;
  }
  SetPosition(eye);
  // SetPosition also took the eye's height; the ring must keep its own.
  Pose.y = StartPose.y;
  CubObj3d_CL::Update();
  CubObjBase_CL::Update();
  Age = age + 1;
}

void CubNearBackGround_CL::DrawQuad(CubModelQuad* quad) {
  if (System->DrawList.WireView || quad->colorWord >= kFlatColourBase) return;
  CubObj3d_CL::DrawQuad(quad);
}
