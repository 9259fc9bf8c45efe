/*
 * Maps the scene's lighting to picture handles for the instruments; missing or out-of-range input
 * gives -1 instead of a read outside the table.
 */
#include "Object/Concreate/cockpit/cub_cockpit_look.h"

#include "Control/cub_system_manager.h"

namespace CubCockpitLook {

const CubBoot_CL* Scene(const CubSystemManager_CL* system) {
  return system ? &system->Director.Boot : nullptr;
}

int Set(const CubSystemManager_CL* system) {
  const CubBoot_CL* scene = Scene(system);
  return scene && scene->Lighting <= 2 ? scene->Lighting : 2;
}

int Image(const int* table, int set, int n, int t) {
  if (!table || t < 0 || t >= n || set < 0 || set > 2) return -1;
  // Sets lie one after another: set 1, with 3 images each, puts texture 2 at entry 5.
  return table[set * n + t];
}

int Glow(const int* table, int set) {
  if (!table || set < 0 || set > 2) return -1;
  return table[30 + set];
}

}  // namespace CubCockpitLook
