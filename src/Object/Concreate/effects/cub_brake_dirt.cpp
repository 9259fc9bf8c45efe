/*
 * Runs a short-lived dust sheet that turns, grows, slides over the ground and fades. Age drives
 * its size and opacity, while Speed, given by the creator, drives its slide and runs down with
 * each update.
 */
#include "Object/Concreate/effects/cub_brake_dirt.h"

#include "Object/Concreate/effects/effect_helpers.h"
#include "kit/kit.h"

using namespace cub_effects;

void CubBrakeDirt_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kBrakeDirt, *this);
}

void CubBrakeDirt_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  std::int32_t ground = 0;
  if (GroundHeight(*System, Pose.x, Pose.z, &ground)) Pose.y = ground - 1;
  DrawDistance = 61000;
  DetailDistance = 61000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kBrakeDirt, *this);
}

void CubBrakeDirt_CL::Update() {
  if (Age > 15) Remove();
  AddAngles({-600, 0, 0});
  // The scale runs from 8 at age 0 to 16 at age 15.
  SetScale(Age * 8.0 / 15.0 + 8.0);
  // Stopping below 20 keeps the speed from turning negative: 50 goes to 30, then stays at 10.
  if (Speed >= 20) Speed -= 20;
  // It flies back against the machine's travel: from its mark ahead of the
  // machine, back past it.
  CubPose v;
  v.z = Speed;
  CubAngles turn = Angles;
  RotateVector(&v, &turn);
  Pose.x -= v.x;
  Pose.z += v.z;
  std::int32_t ground = 0;
  // The turned step's height is not used; y comes from the ground under the new place.
  if (GroundHeight(*System, Pose.x, Pose.z, &ground)) Pose.y = ground - 1;
  CubObj3d_CL::Update();
}

void CubBrakeDirt_CL::DrawQuad(CubModelQuad* quad) {
  // Opacity falls from 150 at age 0 to 50 at age 15, where the cosine reaches 0.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, AsByte(CosDegrees(Age * 6.0) * 100 + 50));
  if (System->ObjectManager.IsFlirOn()) SetDrawBright(0, 100, 0);
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
