/*
 * Keeps a particle falling around the camera for good: when it gets too low or too close, Update
 * throws it back above the view with a new drift. Draw ties its brightness to the lightning
 * counter, so all particles flare together. The pose handed to InitBillboard is ignored in favour
 * of a random place near the camera.
 */
#include "Object/Concreate/effects/cub_storm.h"

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

void CubStorm_CL::InitBillboard(CubSystemManager_CL* system, CubPose /*pose*/, CubAngles angles,
                                const int* image_table) {
  CubCommonCalc_CL& calc = system->CommonCalc;
  CubPose camera;
  CubAngles view;
  system->Camera.GetPose(&camera, &view);
  CubPose at;
  at.x = camera.x + calc.Random(30000) - 15000;
  at.z = camera.z + calc.Random(30000) - 15000;
  // Y grows downwards, so particles start level with the camera or above it.
  at.y = camera.y - calc.Random(13000);
  const std::int32_t drift_x = calc.Random(50);
  const std::int32_t drift_z = calc.Random(50);
  angles.roll = 0;
  CubObjBillbord_CL::InitBillboard(system, at, angles, image_table);
  Scale = 20.0;
  DriftX = drift_x;
  DriftZ = drift_z;
  DrawDistance = 50000;
  FadeBand = 6000;
}

void CubStorm_CL::Update() {
  Pose.x += DriftX;
  Pose.z += DriftZ;
  Pose.y += 600;
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  // Recycled below height 0, more than 5000 under the camera, or within 10000 of it, which keeps
  // large sprites from covering the view.
  if (Pose.y > 0 || Pose.y > camera.y + 5000 || Distance3D(Pose, camera) < 10000) {
    CubCommonCalc_CL& calc = System->CommonCalc;
    Pose.x = camera.x + calc.Random(40000) - 20000;
    Pose.z = camera.z + calc.Random(40000) - 20000;
    // At least 3000 above the camera. A new place can still lie within 10000, in which case the
    // next update throws again.
    Pose.y = camera.y - calc.Random(10000) - 3000;
    DriftX = calc.Random(50);
    DriftZ = calc.Random(50);
  }
  CubObjBillbord_CL::Update();
}

void CubStorm_CL::Draw() {
  if (System->Director.WireFrame != 0) return;
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  // Lightning makes the storm flare.
  const int lightning = LightningCounter(*System);
  // No lightning gives 110, a counter of 1 gives 210, 5 gives 250, and anything higher is held at
  // 255.
  const int glow = lightning == 0 ? 110 : (lightning <= 5 ? lightning * 10 + 200 : 255);
  if (System->ObjectManager.IsFlirOn()) {
    // Under FLIR the particle is a dark shape, and the lightning glow is not used.
    SetDrawBright(0, 0, 0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 70);
  } else {
    SetDrawBlendMode(DX_BLENDMODE_ADD, glow);
  }
  DrawSprite(ImageTable ? ImageTable[0] : -1, Angles.roll - 2 * view.roll, Scale, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
