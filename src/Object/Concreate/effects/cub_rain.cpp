/*
 * Keeps one rain streak falling around the eye. Init3d gives it a random place and slant, and
 * Update moves it along its own axis; once it is too low, Update puts it back above the eye with a
 * new slant, so the same object is used again instead of being removed.
 */
#include "Object/Concreate/effects/cub_rain.h"

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

void CubRain_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kRain, *this);
}

void CubRain_CL::Init3d(CubSystemManager_CL* system, CubPose /*pose*/, CubAngles /*angles*/,
                        const int* texture_table) {
  // The streak is placed around the eye, whatever the scenario asked for.
  CubCommonCalc_CL& calc = system->CommonCalc;
  CubPose at;
  system->Camera.GetEyePosition(&at);
  at.x += calc.Random(10000) - 5000;
  at.z += calc.Random(10000) - 5000;
  at.y -= calc.Random(3000);
  CubAngles angles;
  // Angles are in hundredths of a degree: this is roughly -95 to -85 degrees, almost straight
  // down.
  angles.pitch = calc.Random(1000) - 9500;
  angles.heading = calc.Random(36000);
  angles.roll = 0;
  CubObj3d_CL::Init3d(system, at, angles, texture_table);
  DrawDistance = 61000;
  DetailDistance = 61000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kRain, *this);
}

void CubRain_CL::Update() {
  CubPose fall;
  // A step along the streak's own z axis, which the steep pitch turns into a fall.
  fall.z = 800;
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&fall, &turn);
  MoveBy(fall);

  CubPose eye;
  System->Camera.GetEyePosition(&eye);
  // Larger y is lower. With the eye at -5000 the streak restarts below -4000; with the eye at -500
  // the limit would be 500, so height 0 ends the fall first.
  if (Pose.y > 0 || Pose.y > eye.y + 1000) {
    CubCommonCalc_CL& calc = System->CommonCalc;
    CubPose at;
    at.x = eye.x + calc.Random(10000) - 5000;
    at.z = eye.z + calc.Random(10000) - 5000;
    // Roughly 2000 to 4000 units above the eye, so the streak falls into view from overhead.
    at.y = eye.y - calc.Random(2000) - 2000;
    SetPosition(at);
    const std::int32_t pitch = calc.Random(1400) - 9700;
    const std::int32_t heading = calc.Random(36000);
    SetAngles(CubAngles{pitch, heading, 0});
  }
  CubObj3d_CL::Update();
}

void CubRain_CL::DrawQuad(CubModelQuad* quad) {
  if (System->ObjectManager.IsFlirOn()) SetDrawBright(0, 50, 0);
  // Lit up by lightning.
  if (LightningCounter(*System) != 0)
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
  else
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
