// Runs the scene script of the current scene, frame by frame.
//
// For now: which script runs and the entry points the director calls.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubSenarioExecutant_CL {
 public:
  CubSenarioExecutant_CL() = default;
  virtual ~CubSenarioExecutant_CL() = default;

  // Starts scene script `number`; 0 with no scene.
  void Start(CubSystemManager_CL* root, std::int32_t number) {
    Root = root;
    Number = number;
  }
  void Start(std::int32_t number) { Number = number; }
  void Step() {}
  void NextScenario() {}

  CubSystemManager_CL* Root = nullptr;
  std::int32_t Number = 0;
};
