// The stand, walk and fire steps that the enemy tanks and the Type-90 share
// word for word; each class keeps its own numbers.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubObjBase_CL;
class CubTankHull_CL;
struct CubAiSituation;

namespace CubTankTactics {

void SetName(CubObjBase_CL* object, const char* name);
// Standing: the idle loop (not once flagged for removal), the driving loop
// stopped, the bob levelled.
void EngineIdle(CubTankHull_CL* hull, const CubPose& velocity);
// Driving, after the speed step: a quick decision while engaging, dust every
// fifth frame (only within the draw distance when `dust_near_only`), the bob
// moving on, both loops (not once flagged for removal).
void DriveOn(CubTankHull_CL* hull, CubAiSituation* sit, std::int32_t* countdown,
             bool dust_near_only);
// The M1A1's and the Leopard's shot: refused beyond 45000 below skill 5,
// beyond the engagement range and without a clear sight of the target;
// muzzle at gun point `point`; the blast takes the hull's speed when
// `blast_speed`. Reload 22.5 x (11 - skill) + 45 frames.
bool FireMainGun(CubTankHull_CL* hull, CubAiSituation* sit, std::int32_t* fire_delay,
                 std::int32_t point, bool blast_speed);

}  // namespace CubTankTactics
