/*
 * Flies a single textured square whose motion and look come from its fields. Init3d wires the
 * square to the object's own corner points; Update then turns, moves and scales it, and DrawQuad
 * picks the picture and opacity from the same Progress that sets the size.
 */
#include "Object/Concreate/effects/cub_common_panel.h"

#include <algorithm>

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubCommonPanel_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 1120000;
  DetailDistance = 1120000;
  FadeBand = 0;
  ImageRoom = system->ObjectFactory.TableRoom(texture_table);
  // The square points into this object's own Corners, so the object must stay where it is: a plain
  // copy would still point at the first one's corners.
  for (int k = 0; k < 4; ++k) Square.corners[k] = &Corners[k];
  Square.colorWord = 0;
  Square.textureIndex = 0;
  AddQuad(&Square);
  BuildModel(0);
  ModelDirty = 1;
}

void CubCommonPanel_CL::BuildModel(std::uint8_t /*far_flag*/) {
  constexpr std::int32_t h = kHalfSize;
  constexpr std::int32_t xy[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int k = 0; k < 4; ++k) {
    Corners[k].x = xy[k][0];
    Corners[k].y = xy[k][1];
    Corners[k].z = 0;
  }
  ModelPoints = Corners;
  ModelPointCount = 4;
}

double CubCommonPanel_CL::Progress() const {
  // A life of 0 shows the end at once instead of dividing by it.
  if (Life <= 0) return 1.0;
  return static_cast<double>(Age) / static_cast<double>(Life);
}

void CubCommonPanel_CL::Update() {
  if (static_cast<std::int64_t>(Age) >= Life) Remove();
  AddAngles(CubAngles{0, HeadingRate, 0});
  // The rate steps are subtracted, unlike SpeedStep: a rate of 100 with a step of 10 turns by 100,
  // then 90. A negative step speeds a positive rate up.
  HeadingRate -= HeadingRateStep;
  AddAngles(CubAngles{0, 0, RollRate});
  RollRate -= RollRateStep;
  AddAngles(CubAngles{PitchRate, 0, 0});
  PitchRate -= PitchRateStep;
  MoveTurned(this, 0, 0, -Speed);
  Speed += SpeedStep;

  double scale = ScaleStart + Progress() * (ScaleEnd - ScaleStart);
  // The size is kept above zero even if the preset shrinks it to nothing.
  if (scale <= 0.0) scale = 0.01;
  if (NightBoost == 1 && FlirOn(System)) scale *= 3.0;
  SetScale(scale);
  CubObj3d_CL::Update();
}

void CubCommonPanel_CL::DrawQuad(CubModelQuad* quad) {
  const double t = Progress();
  const std::int32_t last = std::min(ImageCount, ImageRoom) - 1;
  if (last < 0) return;
  // This replaces the index set in Init3d. At progress 1 two pictures would give index 2, which
  // the clamp brings back to 1.
  quad->textureIndex = std::clamp(static_cast<std::int32_t>(t * ImageCount), 0, last);
  int param = static_cast<int>(AlphaStart + t * (AlphaEnd - AlphaStart));
  if (param > 255) param = 255;
  if (NightBoost == 1 && FlirOn(System)) param = std::min(2 * param, 255);
  SetDrawBlendMode(BlendMode, param);
  CubObj3d_CL::DrawQuad(quad);
  EndBlend();
}
