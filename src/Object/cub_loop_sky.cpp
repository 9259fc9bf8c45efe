/*
 * Draws a flat grid of cloud cells that stays around the camera, fading out with distance. InitSky
 * sets the height, scale and draw distance. Update rebuilds a dirty model, advances the drift and
 * places the grid from the eye position before the base class update; Draw then uses the points'
 * screen positions and distances.
 */
#include "Object/cub_loop_sky.h"

#include <cstdint>

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kSkyDrawDistance = 1200000;
constexpr std::int32_t kSkyFadeBand = 50000;
constexpr std::int32_t kNearVisibleDistance = 6000;
constexpr std::uint32_t kFullAlphaDistance = 47000;

}  // namespace

CubLoopSky_CL::CubLoopSky_CL() { SetScale(kScale); }

std::int32_t CubLoopSky_CL::InitSky(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* texture_table) {
  CubObjBase_CL::Init(system, pose, angles);
  TextureTable = texture_table;
  // Only the height is used later on; x and z come from the camera in every Update.
  Layer = CubPose{};
  Layer.x = pose.x, Layer.y = pose.y, Layer.z = pose.z;
  SetScale(kScale);
  DrawDistance = kSkyDrawDistance;
  FadeBand = kSkyFadeBand;
  Drift = CubPose{};
  return 0;
}

void CubLoopSky_CL::SetCellSize(std::int32_t x, std::int32_t z) {
  CellSizeX = x;
  CellSizeZ = z;
  ModelDirty = 1;
}

void CubLoopSky_CL::BuildModel(std::uint8_t) {
  // Six cells to either side in x, five behind and seven ahead in z.
  const std::int32_t half_x = kCells * CellSizeX / 2;
  for (int r = 0; r < kPoints; ++r) {
    for (int c = 0; c < kPoints; ++c) {
      CubModelPoint& p = Points[r * kPoints + c];
      p = CubModelPoint{};
      p.x = c * CellSizeX - half_x;
      p.z = (r - 5) * CellSizeZ;
    }
  }
  for (std::uint8_t& picture : CellPictures) picture = 0;
  ModelPoints = Points;
  ModelPointCount = kPoints * kPoints;
}

void CubLoopSky_CL::Update() {
  if (!System) return;
  ++Age;
  if (ModelDirty) {
    TransformModel(0);
    ModelDirty = 0;
  }
  // Every cell shows the same picture, so the jump by one cell is not seen.
  const std::int64_t span_x = std::int64_t{CellSizeX} * static_cast<std::int32_t>(kScale);
  const std::int64_t span_z = std::int64_t{CellSizeZ} * static_cast<std::int32_t>(kScale);
  Drift.x += kDriftX;
  Drift.z += kDriftZ;
  if (Drift.x > span_x / 2) Drift.x = static_cast<std::int32_t>(Drift.x - span_x);
  if (Drift.z > span_z / 2) Drift.z = static_cast<std::int32_t>(Drift.z - span_z);

  CubPose eye;
  System->Camera.GetEyePosition(&eye);
  // Set afresh from the eye each frame, so the drift is added once and does not pile up in the
  // pose.
  SetPosition(eye);
  Pose.x += Drift.x;
  Pose.z += Drift.z;
  Pose.y = Layer.y;
  CubObjBase_CL::Update();
}

bool CubLoopSky_CL::IsPointVisible(const CubModelPoint& point) {
  const auto limit = static_cast<std::uint32_t>(DrawDistance);
  if (point.depth < 0 || point.depth > DrawDistance) return false;
  // The screen window is tested only beyond 6000, so a near corner counts as visible even when it
  // projects far off the screen.
  if (point.distance > kNearVisibleDistance &&
      !(point.screenX >= -200 && point.screenX <= 840 && point.screenY >= -200 &&
        point.screenY <= 680))
    return false;
  return static_cast<std::uint32_t>(point.distance) <= limit;
}

void CubLoopSky_CL::Draw() {
  if (!System || System->DrawList.WireView || !ModelPoints) return;
  const auto limit = static_cast<std::uint32_t>(DrawDistance);
  for (int i = 0; i < kCells; ++i) {
    for (int r = 0; r < kCells; ++r) {
      const CubModelPoint& a = Points[r * kPoints + i];
      const CubModelPoint& b = Points[r * kPoints + i + 1];
      const CubModelPoint& c = Points[(r + 1) * kPoints + i + 1];
      const CubModelPoint& d = Points[(r + 1) * kPoints + i];
      // One visible corner is enough, so cells that cross the edge of the view are still drawn.
      if (!IsPointVisible(a) && !IsPointVisible(b) && !IsPointVisible(c) && !IsPointVisible(d))
        continue;
      const std::uint64_t sum = std::uint64_t{static_cast<std::uint32_t>(a.distance)} +
                                static_cast<std::uint32_t>(b.distance) +
                                static_cast<std::uint32_t>(c.distance) +
                                static_cast<std::uint32_t>(d.distance);
      // Capped at the limit so that limit - e below cannot wrap around.
      const std::uint32_t e = sum / 4 > limit ? limit : static_cast<std::uint32_t>(sum / 4);
      std::uint32_t alpha = 255;
      // Alpha falls from 255 at 47000 to 0 at the draw distance: with 1200000, a mean of 623500
      // gives 576500 * 255 / 1153000 = 127. As e is at most limit, the divisor is above zero
      // whenever this branch runs.
      if (e > kFullAlphaDistance)
        alpha = static_cast<std::uint32_t>(std::uint64_t{limit - e} * 255 /
                                           (limit - kFullAlphaDistance));
      const int graph = TextureTable ? TextureTable[CellPictures[r * kCells + i]] : -1;
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(alpha));
      DrawModiGraph(a.screenX, a.screenY, b.screenX, b.screenY, c.screenX, c.screenY, d.screenX,
                    d.screenY, graph, 1);
      // Reset after each cell so that the alpha does not carry over to whatever is drawn next.
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    }
  }
}
