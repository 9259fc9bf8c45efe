// The field props that are fixed tables, as data: the classes copy them and
// the model test checks them. Faces with palette -1 are textured only.
#pragma once

#include "Object/cub_part_model.h"

namespace CubSceneryPropModels {

extern const CubPartModel kOilPump;          // 12036; the rod's end in the well is point 104
extern const CubPartModel kTent;             // 12033
extern const CubPartModel kEarthwork01;      // 50160, the wings' joints 12 and 13
extern const CubPartModel kEarthwork02;      // 50161
extern const CubPartModel kFence;            // 31016
extern const CubPartModel kWireMesh;         // 31012, 31019, 31026
extern const CubPartModel kElectricCable;    // 31011
extern const CubPartModel kAntenna;          // 12035
extern const CubPartModel kPowerLineTower;   // 12030
extern const CubPartModel kPowerLineTower2;  // 12040

}  // namespace CubSceneryPropModels
