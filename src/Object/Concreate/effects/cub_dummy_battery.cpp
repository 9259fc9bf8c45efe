/*
 * Keeps an invisible shell source beside the camera. Update moves it with the eye and runs its
 * script, whose messages come back through OnMessage and create the shells.
 */
#include "Object/Concreate/effects/cub_dummy_battery.h"

#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/effect_helpers.h"

void CubDummyBattery_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                       CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  // The starting place is read as a distance from the camera, not as a place in the world.
  Offset[0] = Pose.x;
  Offset[1] = Pose.y;
  Offset[2] = Pose.z;
  cub_effects::SetSpriteReach(this, 50000, 6000);
}

void CubDummyBattery_CL::Update() {
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  SetPosition(cub_effects::Offset(eye.x + Offset[0], eye.y + Offset[1], eye.z + Offset[2]));
  // The billboard's part without its count of the age; the object base runs
  // the battery's script and counts it once.
  CubObjBillbord_CL::Update();
  --Age;
  CubObjBase_CL::Update();
}

void CubDummyBattery_CL::OnMessage(std::uint32_t /*message*/) {
  System->ObjectFactory.CreateObject(kShell, Pose, Angles, 0);
  // GetRand includes its limit, so one message in 81 on average also makes a flash.
  if (GetRand(80) != 0) return;
  CubPose at = Pose;
  at.x = Pose.x + GetRand(160000) - 80000;
  at.z = Pose.z + GetRand(100000);
  System->ObjectFactory.CreateObject(kImpactFlash, at, Angles, 0);
}
