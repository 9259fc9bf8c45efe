// The AH-64D's main rotor.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_rotor_part.h"

// Adds no behaviour of its own: it hands a constant look and its type number to CubRotorPart_CL,
// which does the work.
class CubAh64dWing_CL : public CubRotorPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50242;
  static constexpr CubRotorLook kLook{&CubHelicopterModels::kAh64dMainRotor, false, 10000, false,
                                      84, 124, 100, true};

  CubAh64dWing_CL() : CubRotorPart_CL(kLook, kTypeId) {}
};
