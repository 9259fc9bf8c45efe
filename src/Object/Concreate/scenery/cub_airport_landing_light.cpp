#include "Object/Concreate/scenery/cub_airport_landing_light.h"

#include "Control/cub_system_manager.h"

void CubAirportLandingLight_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                              CubAngles /*angles*/, const int* image_table) {
  // A fitting always stands upright, whatever it was asked to face.
  CubObjBillbord_CL::InitBillboard(system, pose, CubAngles{}, image_table);
  DrawDistance = 50000;
}

void CubAirportLandingLight_CL::Draw() {
  CubObjBillbord_CL::Draw();
  CubPose at;
  CubAngles view;
  System->Camera.GetPose(&at, &view);
  // DrawSprite adds the roll once; twice against it turns the fitting the other way.
  DrawSprite(ImageTable ? ImageTable[0] : -1, -2 * view.roll, 7.0, 1);
}
