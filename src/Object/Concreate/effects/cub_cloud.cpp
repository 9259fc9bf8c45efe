/*
 * Moves a cloud sprite across a wrapping field and draws it with an opacity and brightness that
 * depend on the time of day. The two flags choose the drift in Update and the look in Draw; with
 * neither set, the cloud is a day cloud and gets no blend of its own.
 */
#include "Object/Concreate/effects/cub_cloud.h"

#include <algorithm>
#include <cstdlib>

#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

namespace {

// Night and evening clouds thin out over this band of distance.
constexpr double kFadeStart = 1000000;
constexpr double kFadeEnd = 1050000;
// The most pictures a cloud group holds.
constexpr std::int32_t kMostImages = 12;

// Goes from full down to 0 in a straight line across the band: at 1025000, halfway, a full of 130
// gives 65.
int DistanceFade(double distance, int full) {
  if (distance <= kFadeStart) return full;
  if (distance >= kFadeEnd) return 0;
  return static_cast<int>((kFadeEnd - distance) / (kFadeEnd - kFadeStart) * full);
}

}  // namespace

void CubCloud_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  // Both flags are cleared here, so the creator sets them after this call.
  NightCloud = 0;
  EveningCloud = 0;
  Scale = GetRand(200) + 200;
  DrawDistance = 680000;
  FadeBand = 20000;
}

void CubCloud_CL::Update() {
  if (NightCloud == 1) {
    Pose.x += 80;
    Pose.z += 240;
  } else if (EveningCloud == 1) {
    Pose.x += 60;
    Pose.z += 200;
  } else {
    Pose.x += 20;
    Pose.z += 60;
  }
  // The drift runs towards positive x and z, so one edge of each axis needs the test: x 700010
  // comes back at -699990.
  if (Pose.x > kFieldHalf) Pose.x -= 2 * kFieldHalf;
  if (Pose.z > kFieldHalf) Pose.z -= 2 * kFieldHalf;
  CubObjBillbord_CL::Update();
}

void CubCloud_CL::Draw() {
  const double d = static_cast<std::uint32_t>(Pose.distance);
  const bool flir = System->ObjectManager.IsFlirOn() != 0;
  if (flir) SetDrawBright(0, 50, 0);
  if (EveningCloud == 1) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, DistanceFade(d, 255));
  } else if (NightCloud == 1) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, DistanceFade(d, 130));
    if (!flir) {
      // Explosions light the night clouds above them, those near the middle
      // of the map most.
      const double g = std::min<int>(IlluminationLevel(*System), 15) / 15.0 * 215.0 + 40.0;
      const double e = std::min(std::max(std::abs(Pose.x) - 200000, 0) +
                                    std::max(std::abs(Pose.z) - 30000, 0),
                                500000);
      // For x 300000 and z 130000, e is 100000 + 100000, which leaves 0.6 of g: at the full 255
      // that is 153. From e 250000 outwards the factor stays at 0.5.
      const int m = AsByte(g * std::max((500000.0 - e) / 500000.0, 0.5));
      SetDrawBright(m, m, m);
    }
  }
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  // An index outside the table's limit, or a missing table, yields -1 instead of a read past the
  // pictures.
  const bool known = ImageTable && ImageIndex >= 0 && ImageIndex < kMostImages;
  DrawSprite(known ? ImageTable[ImageIndex] : -1, -2 * view.roll, Scale, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
