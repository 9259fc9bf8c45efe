// The four-wheel truck's model as data, shared by the truck, the training
// targets built on it and the model test.
#pragma once

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"

namespace Cub4wTruckModel {

// 46 points and 37 faces: the cab in front, an open load bed behind it, four
// wheel plates and the chassis under them.
extern const CubPartModel kTruck;

}  // namespace Cub4wTruckModel
