/*
 * Gives the shared car base the covered car's model, its bounding box and 50 hit points; movement,
 * sound and the blast all come from the base class.
 */
#include "Object/Concreate/vehicles/cub_siberia_train02.h"

#include "Object/Concreate/vehicles/cub_vehicle_models.h"

CubSiberiaTrain02_CL::CubSiberiaTrain02_CL() : CubSiberiaTrainBase_CL(CubVehicleModels::kCoveredCar) {}

CubBoundingBox CubSiberiaTrain02_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-1000, -500, 2000, 1000, 0, 800);
}

void CubSiberiaTrain02_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  InitCar(system, pose, angles, texture_table, 50);
}
