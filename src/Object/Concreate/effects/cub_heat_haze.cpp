/*
 * Makes a small patch of the screen shimmer for a few frames. Draw copies five strips around the
 * object's projected point into the images of ImageTable, then paints them back shifted sideways
 * along a sine wave, which Update moves on by 8 degrees a frame.
 */
#include "Object/Concreate/effects/cub_heat_haze.h"

#include <algorithm>
#include <cmath>

#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/cub_geometry.h"

using namespace cub_effects;

void CubHeatHaze_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Phase = System->CommonCalc.Random(36000);
  VelocityY = VelocityZ = VelocityX = 0;
  SetSpriteReach(this, 12500, 6000);
}

// The copied box reaches 25 pixels each way from the point: 615 + 25 = 640 and 455 + 25 = 480 are
// the last positions that fit.
bool CubHeatHaze_CL::IsPointVisible(const CubPose& point) {
  return point.screenX > 24 && point.screenX <= 615 && point.screenY > 24 &&
         point.screenY <= 455 && point.depth >= 0 &&
         static_cast<std::uint32_t>(point.distance) <= static_cast<std::uint32_t>(DrawDistance);
}

void CubHeatHaze_CL::Update() {
  if (Age > 7) Remove();
  Phase += 800;
  MoveTurned(this, VelocityX, VelocityY, VelocityZ);
  CubObjBillbord_CL::Update();
}

void CubHeatHaze_CL::Draw() {
  if (!ImageTable || !IsPointVisible(Pose)) return;
  const std::int32_t sx = Pose.screenX, sy = Pose.screenY;
  const std::int32_t reach = std::max(DrawDistance, 1);
  const std::int32_t d = std::clamp(Pose.depth, 100, std::max(reach, 100));
  const std::int32_t b = reach - d;
  const double amplitude = std::max((9.0 - Age) * 0.625, 1.5);

  // All strips are copied before the first is painted; otherwise a later copy would pick up strips
  // already shifted.
  for (int i = 0; i < kStrips; ++i)
    GetDrawScreenGraph(sx - 25, sy - 25 + 10 * i, sx + 25, sy - 15 + 10 * i, ImageTable[i], 1);
  // Nearer hazes are stronger and larger.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA,
                   AsByte(static_cast<std::int64_t>(b) * 100 / reach + 10));
  // Ranges from 1.0 at the draw distance towards 1.5 close to the camera.
  const double magnification = b * 0.5 / reach + 1.0;
  for (int i = 0; i < kStrips; ++i) {
    const float degrees = static_cast<float>((Phase + 1000.0 * i) / 100.0);
    const auto shift = static_cast<std::int32_t>(amplitude * std::sin(degrees * kCubRadian));
    DrawRotaGraph(sx + shift, sy - 20 + 10 * i, magnification, 0.0, ImageTable[i], 0);
  }
  EndBlend();
}
