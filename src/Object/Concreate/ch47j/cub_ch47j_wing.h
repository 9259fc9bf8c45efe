// One of the CH-47J's two rotors: always at full turn, always a blur.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_rotor_part.h"

// Hands its fixed look and type id to the shared rotor base, which does the work. Init3d runs the
// base's set-up first and then writes this rotor's own distances, so that the base cannot
// overwrite them.
class CubCh47jWing_CL : public CubRotorPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50041;
  static constexpr CubRotorLook kLook{&CubHelicopterModels::kCh47jRotor, false, 0, true, 82, 97,
                                      100, false};

  CubCh47jWing_CL() : CubRotorPart_CL(kLook, kTypeId) {}
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override {
    CubRotorPart_CL::Init3d(system, pose, angles, texture_table);
    DrawDistance = 112000;
    FadeBand = 6000;
    DetailDistance = 112000;
  }
};
