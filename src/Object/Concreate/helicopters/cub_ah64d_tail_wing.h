// The AH-64D's tail rotor, turning about x beside the tail boom.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_rotor_part.h"

class CubAh64dTailWing_CL : public CubRotorPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50243;
  static constexpr CubRotorLook kLook{&CubHelicopterModels::kAh64dTailRotor, true, 10000, false,
                                      83, 127, 50, true};

  CubAh64dTailWing_CL() : CubRotorPart_CL(kLook, kTypeId) {}
};
