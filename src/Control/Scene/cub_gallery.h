// The gallery scene (state 10): it counts frames, draws nothing and takes no
// input; the director leaves it by its own means.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubGallery_CL {
 public:
  virtual ~CubGallery_CL() = default;

  void Init(CubSystemManager_CL* root) {
    Root = root;
    FrameCounter = 0;
  }
  void Update() { ++FrameCounter; }
  void Draw() {}

  CubSystemManager_CL* Root = nullptr;
  std::int32_t FrameCounter = 0;
};
