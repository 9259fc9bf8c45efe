// What a front-end scene does until its own screen is built: it shows its name
// and goes back to the scene it leaves for when decide or cancel is released.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubPlaceholderScene {
 public:
  CubPlaceholderScene(const char* name, std::int32_t leave_state,
                      const char* hint = "Press decide or cancel to go back")
      : name_(name), hint_(hint), leave_state_(leave_state) {}

  void Init(CubSystemManager_CL* root) {
    Root = root;
    FrameCounter = 0;
  }
  void Update() { ++FrameCounter; }
  void Draw() const;
  void OnKeysPressed(std::uint32_t) {}
  void OnKeysHeld(std::uint32_t) {}
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t, std::int32_t, std::uint8_t) {}

  CubSystemManager_CL* Root = nullptr;
  std::uint32_t FrameCounter = 0;

 private:
  const char* name_;
  const char* hint_;
  std::int32_t leave_state_;
};
