/*
 * Keeps a flake blowing past the camera for good by moving it back upwind instead of removing it.
 * InitBillboard scatters flakes around the player, but Update recycles them around the camera, so
 * the two places are assumed to be close together.
 */
#include "Object/Concreate/effects/cub_snow.h"

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

namespace {
// Flakes live within this distance of the camera, downwind.
constexpr std::int32_t kReach = 4000;
}  // namespace

void CubSnow_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* image_table) {
  // Taken from the parameter, as the position and roll are settled before the base initialisation
  // receives them.
  CubCommonCalc_CL& calc = system->CommonCalc;
  angles.roll = calc.Random(36000);
  // Without a player the flake keeps the position it was given.
  if (const CubObjBase_CL* player = system->ObjectManager.GetPlayer()) {
    const CubPose at = player->GetPose();
    pose.x = at.x + calc.Random(8000) - 4000;
    pose.z = at.z + calc.Random(8000) - 4000;
    pose.y = at.y + calc.Random(3000) - 1500;
  }
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  DrawDistance = 50000;
  FadeBand = 6000;
  // Each flake sways in its own phase.
  Age = static_cast<std::uint32_t>(calc.Random(360));
}

void CubSnow_CL::Update() {
  Pose.x += 720;
  Pose.z += 600;
  // One sway takes 60 ages and moves at most 100 per update: age 15 adds 100, age 45 takes 100
  // away.
  Pose.y += static_cast<std::int32_t>(SinDegrees(Age * 6.0) * 100);
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  // Only the +x and +z sides are tested, because the drift runs that way; a flake on the other
  // side is still on its approach.
  if (Pose.x - camera.x > kReach || Pose.z - camera.z > kReach) {
    CubCommonCalc_CL& calc = System->CommonCalc;
    const std::int32_t r = calc.Random(90);
    // Restarts on the quarter circle upwind: r = 30 puts it 2000 back in x and about 3464 back in
    // z.
    Pose.x = static_cast<std::int32_t>(camera.x - SinDegrees(r) * kReach);
    Pose.z = static_cast<std::int32_t>(camera.z - CosDegrees(r) * kReach);
    Pose.y = calc.Random(3000) + camera.y - 1500;
    SetAngles(CubAngles{Angles.pitch, Angles.heading, calc.Random(36000)});
  }
  CubObjBillbord_CL::Update();
}

void CubSnow_CL::Draw() {
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
  if (System->ObjectManager.IsFlirOn()) SetDrawBright(0, 0, 0);
  DrawSprite(ImageTable ? ImageTable[0] : -1, Angles.roll - 2 * view.roll, 3.0, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
