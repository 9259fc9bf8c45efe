// The ground under the world: heights and the map's size in cells of 3072 units.
#pragma once

#include <cstdint>

#include "Object/cub_obj_base.h"

class CubGround_CL : public CubObjBase_CL {
 public:
  // The ground's y at (x, z) of the point; flat ground answers its own y.
  virtual std::int32_t HeightAt(std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*z*/) const {
    return Pose.y;
  }
  std::uint32_t MapWidth = 0;   // cells
  std::uint32_t MapHeight = 0;  // cells
};
