#include "Control/cub_ending.h"

#include "Control/cub_system_manager.h"

void CubEnding_CL::Skip() {
  if (Root) Root->Director.Executant.Start(90010);
}
