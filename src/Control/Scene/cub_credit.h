// The credit scenes (states 2 and 8): they count frames, draw nothing and take
// no input; the director leaves them by its own means.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubCredit_CL {
 public:
  virtual ~CubCredit_CL() = default;

  void Init(CubSystemManager_CL* root) {
    Root = root;
    FrameCounter = 0;
  }
  void Update() { ++FrameCounter; }
  void Draw() {}

  CubSystemManager_CL* Root = nullptr;
  std::int32_t FrameCounter = 0;
};
