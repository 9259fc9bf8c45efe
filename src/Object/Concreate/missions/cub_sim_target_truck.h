// The training targets built on the truck: they keep its points, movement and
// dying, but have none of its faces or settings and show the target board.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_4w_truck.h"

class CubSimTargetTruck_CL : public Cub4wTruck_CL {
 public:
  void Draw() override;
  CubBoundingBox GetBoundingBox() override;

  // Frames until the lesson ends; 0 = not running.
  std::int32_t Countdown = 0;

 protected:
  // The settings of a target that cannot be destroyed before its lesson ends:
  // it drives its route, is shown on the map and is no combatant.
  void InitUnbreakable(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                       const int* texture_table);
  // The lesson end of the targets hit by the player's weapons.
  void EndWeaponLesson(std::int32_t scenario);
};
