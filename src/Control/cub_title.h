// The title screen and its menu.
#pragma once

#include <cstdint>

// Stores the system manager given to Init; its update, draw and input calls have empty bodies.
class CubSystemManager_CL;

class CubTitle_CL {
 public:
  void Init(CubSystemManager_CL* root) { Root = root; }
  void Update() {}
  void Draw() {}
  void OnKeysReleased(std::uint32_t) {}
  void OnAnalogInput(std::int32_t, std::int32_t, std::uint8_t) {}

  CubSystemManager_CL* Root = nullptr;
};
