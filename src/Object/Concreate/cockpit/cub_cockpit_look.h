// What the start-up cockpit's instruments read from the scene to choose their
// pictures: the lighting set, the power, the clocks and the live screens.
#pragma once

#include <cstdint>

class CubBoot_CL;
class CubSystemManager_CL;

namespace CubCockpitLook {
// The scene the instruments belong to; null without a system.
const CubBoot_CL* Scene(const CubSystemManager_CL* system);
// The lighting set 0 day, 1 night, 2 dark; dark without a scene.
int Set(const CubSystemManager_CL* system);
// Image set x n + t of a texture group, -1 without a table or out of range.
int Image(const int* table, int set, int n, int t);
// The glow of a lamp: image 30 + set of its group.
int Glow(const int* table, int set);
}  // namespace CubCockpitLook
