/*
 * Plays a sprite whose whole behaviour comes from its fields. Update moves and spins it until its
 * life is over, and Draw turns its age into one progress value that sets picture, opacity and size
 * together.
 */
#include "Object/Concreate/effects/cub_common_effect.h"

#include <algorithm>
#include <cmath>

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubCommonEffect_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                       CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  DrawDistance = 1120000;
  FadeBand = 0;
  ImageRoom = system->ObjectFactory.TableRoom(image_table);
}

void CubCommonEffect_CL::Update() {
  if (static_cast<std::int64_t>(Age) >= Life) Remove();
  AddAngles(CubAngles{0, 0, Spin});
  // This step uses the speed as it stood before SpeedStep is added below.
  MoveTurned(this, 0, 0, -Speed);
  Spin += SpinStep;
  Speed += SpeedStep;
  CubObjBillbord_CL::Update();
}

double CubCommonEffect_CL::Progress() const {
  // A life too short to run from start to end shows its end at once.
  if (Life < 2) return 1.0;
  // With a Life of 15, age 1 gives 0, age 8 gives 0.5 and age 15 gives 1.
  return (static_cast<double>(Age) - 1.0) / (static_cast<double>(Life) - 1.0);
}

void CubCommonEffect_CL::Draw() {
  const double t = Progress();
  const std::int32_t last = std::min(ImageCount, ImageRoom) - 1;
  if (last < 0) return;
  std::int32_t image = static_cast<std::int32_t>(t * ImageCount);
  // Four pictures at progress 1 would give index 4, so the clamp holds it at 3.
  image = std::clamp(image, 0, last);

  int param = static_cast<int>(AlphaStart + t * (AlphaEnd - AlphaStart));
  if (param > 255) param = 255;
  double scale = ScaleStart + t * (ScaleEnd - ScaleStart);
  if (scale <= 0.0) scale = 0.01;
  if (NightBoost == 1 && FlirOn(System)) {
    param = std::min(2 * param, 255);
    scale *= 10.0;
  }
  SetDrawBlendMode(BlendMode, param);
  DrawSprite(ImageTable[image], -2 * Angles.roll, scale, 0);
  EndBlend();
}
