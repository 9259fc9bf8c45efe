// The scenery models that are fixed tables, as data: the classes copy them
// and the model test checks them. Faces with palette -1 are textured.
#pragma once

#include "Object/cub_part_model.h"

namespace CubSceneryModels {

extern const CubPartModel kWindmill;         // 31017's tower, rotor hub 14
extern const CubPartModel kWindmillWing;     // 50341
extern const CubPartModel kBigWindmill;      // 31018's tower, rotor hub 16
extern const CubPartModel kBigWindmillWing;  // 50351
extern const CubPartModel kContainer;        // the containers, huts and stalls
extern const CubPartModel kHouse01;          // 12000..12004
extern const CubPartModel kHouse02;          // 12010..12014
extern const CubPartModel kHouse03;          // 12020, the nine storeys
extern const CubPartModel kChinaHouse;       // 12041, the courtyard house
extern const CubPartModel kGel;              // 12042, the tent dwelling
extern const CubPartModel kContainerGroup;   // 12062, 12070; panels 0..9 painted at creation
extern const CubPartModel kNationalRoute;    // 33110
extern const CubPartModel kKaniFes;          // 31023..31025
extern const CubPartModel kJapaneseBuilding01;  // 12050
extern const CubPartModel kJapaneseHouse01;  // 12051 .. 12058 in order
extern const CubPartModel kJapaneseHouse02;
extern const CubPartModel kJapaneseHouse03;
extern const CubPartModel kJapaneseHouse04;
extern const CubPartModel kJapaneseHouse05;
extern const CubPartModel kJapaneseHouse06;
extern const CubPartModel kJapaneseHouse07;
extern const CubPartModel kJapaneseHouse08;
extern const CubPartModel kHouseWall01;      // 33200, 33202, 33204, 33206
extern const CubPartModel kHouseWall02;      // 33201, ... with the gateway

}  // namespace CubSceneryModels
