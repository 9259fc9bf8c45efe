// One of the Ka-50's two coaxial rotors (the upper one mirrored).
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_rotor_part.h"

class CubKa50Wing_CL : public CubRotorPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50107;
  static constexpr CubRotorLook kLook{&CubHelicopterModels::kKa50Rotor, false, 8635, false, 86,
                                      119, 100, true};

  CubKa50Wing_CL() : CubRotorPart_CL(kLook, kTypeId) {}
};
