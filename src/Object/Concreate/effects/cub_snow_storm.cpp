/*
 * Blows large sprites past the camera and reuses each one once it is too far downwind. The first
 * scatter is centred on the player, later restarts on the camera. A restart also draws a new
 * height, roll and size, so a reused flurry does not look like the one that just left.
 */
#include "Object/Concreate/effects/cub_snow_storm.h"

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

namespace {
// Matches the half-width of the first scatter, so new flurries start inside the range that Update
// allows.
constexpr std::int32_t kReach = 20000;
}  // namespace

void CubSnowStorm_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  CubCommonCalc_CL& calc = system->CommonCalc;
  angles.roll = calc.Random(36000);
  const double size = calc.Random(50) + 25;
  if (const CubObjBase_CL* player = system->ObjectManager.GetPlayer()) {
    const CubPose at = player->GetPose();
    pose.x = at.x + calc.Random(40000) - 20000;
    pose.z = at.z + calc.Random(40000) - 20000;
    pose.y = at.y + calc.Random(10000) - 5000;
  }
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  // The base's Scale is written only after its initialisation; Draw hands it on as the sprite
  // size.
  Scale = size;
  DrawDistance = 50000;
  FadeBand = 6000;
}

void CubSnowStorm_CL::Update() {
  Pose.x += 2400;
  Pose.z += 2000;
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  std::int32_t roll = Angles.roll;
  // Only the downwind sides count. A flurry that is still upwind is left for the drift to bring
  // in.
  if (Pose.x - camera.x > kReach || Pose.z - camera.z > kReach) {
    CubCommonCalc_CL& calc = System->CommonCalc;
    const std::int32_t r = calc.Random(90);
    // Back onto the upwind quarter circle: r = 60 gives about 17320 back in x and 10000 in z.
    Pose.x = static_cast<std::int32_t>(camera.x - SinDegrees(r) * kReach);
    Pose.z = static_cast<std::int32_t>(camera.z - CosDegrees(r) * kReach);
    Pose.y = calc.Random(10000) + camera.y - 5000;
    roll = calc.Random(36000);
    Scale = calc.Random(50) + 25;
  }
  // The spin of 300 is added every update, to a freshly drawn roll as well.
  SetAngles(CubAngles{Angles.pitch, Angles.heading, roll + 300});
  CubObjBillbord_CL::Update();
}

void CubSnowStorm_CL::Draw() {
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 0, 0);
    // Replaces the 100 set above, so flurries are black and nearly invisible while FLIR is on.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 10);
  }
  DrawSprite(ImageTable ? ImageTable[0] : -1, Angles.roll - 2 * view.roll, Scale, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
