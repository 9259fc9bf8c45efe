/*
 * Gives the shared car base the flat car's model, its bounding box and 30 hit points, 20 fewer
 * than the covered car; the base does the rest.
 */
#include "Object/Concreate/vehicles/cub_siberia_train03.h"

#include "Object/Concreate/vehicles/cub_vehicle_models.h"

CubSiberiaTrain03_CL::CubSiberiaTrain03_CL() : CubSiberiaTrainBase_CL(CubVehicleModels::kFlatCar) {}

CubBoundingBox CubSiberiaTrain03_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-1000, -500, 2000, 1000, 0, 500);
}

void CubSiberiaTrain03_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  InitCar(system, pose, angles, texture_table, 30);
}
