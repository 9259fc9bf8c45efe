// The factory cases of the grounds, the sky layers and the mission
// backgrounds. Each function builds one object for the type id of the
// creation, registers it in the ground list and returns it; the factory then
// numbers it as any other object (these never get a number).
#pragma once

#include <cstdint>
#include <span>

#include "Control/cub_type_table.h"

// Near terrains 20000-20013 and 21996-21999.
CubObjBase_CL* CubCreateStreamGround(CubCreation& creation);
// The rain-effect terrain 23008.
CubObjBase_CL* CubCreateStreamEffectGround(CubCreation& creation);
// Far rings 22000-22013 and 24999.
CubObjBase_CL* CubCreateStreamFarGround(CubCreation& creation);
// Sky layers 25001, 25009 and 25010.
CubObjBase_CL* CubCreateLoopSky(CubCreation& creation);
// Mission backgrounds 39900-39914 and 39990.
CubObjBase_CL* CubCreateBackGround(CubCreation& creation);
// Near horizon rings 39950-39963.
CubObjBase_CL* CubCreateNearBackGround(CubCreation& creation);

// The type table entries of these cases, ascending: each range names the
// function above that builds it.
std::span<const CubTypeEntry> CubTerrainTypeEntries();
