// The result screen after a mission, and the emblem awards of a result.
//
// Until its own screen is built it shows its name and leaves for scene 3.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubResult_CL : public CubPlaceholderScene {
 public:
  CubResult_CL() : CubPlaceholderScene("RESULT", 3) {}

  // Awards the emblems the finished mission earned (the table is loaded and
  // its marks cleared by the caller). Not for mission 0 or with saving off.
  void UpdateEmblems(std::uint32_t total, std::int32_t score_rank, std::int32_t time_rank);
};
