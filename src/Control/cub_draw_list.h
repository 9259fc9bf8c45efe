// The frame's list of visible objects, drawn farthest first.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubDrawList_CL {
 public:
  CubDrawList_CL() = default;
  virtual ~CubDrawList_CL() = default;

  void Reset(CubSystemManager_CL* root = nullptr) {
    if (root) Root = root;
    Count = 0;
  }

  CubSystemManager_CL* Root = nullptr;
  std::int32_t Count = 0;
  std::uint8_t WireView = 0;  // objects draw their quads as outlines
};
