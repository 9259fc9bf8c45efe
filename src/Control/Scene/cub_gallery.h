// The gallery (scene state 10).
//
// Until its own screen is built it shows its name and leaves for scene 0.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubGallery_CL : public CubPlaceholderScene {
 public:
  CubGallery_CL() : CubPlaceholderScene("GALLERY", 0) {}
};
