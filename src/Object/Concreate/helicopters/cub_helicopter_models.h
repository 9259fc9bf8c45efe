// The model tables of the helicopters and the drone, as data: the bodies,
// the AH-64D radar and the chin gun from tools/models/helicopter_models.py,
// and the rotor layouts, which change with the rotor speed.
#pragma once

#include <cstdint>

#include "Object/cub_part_model.h"

namespace CubHelicopterModels {

extern const CubPartModel kAh64dBody;   // 277 points, 256 faces
extern const CubPartModel kAh64dRadar;  // 24 points, 26 faces
extern const CubPartModel kKa50Gun;     // 14 points, 11 faces, texture 77
extern const CubPartModel kAh64dGun;    // the same gun, texture 63
extern const CubPartModel kKa50Body;    // 137 points, 149 faces
extern const CubPartModel kCh47jBody;   // 122 points, 103 faces
extern const CubPartModel kUavBody;     // 45 points, 39 faces

// A rotor: its points (x, z; y is 0) in a still and a spinning layout, and its
// faces with their texture and palette.
struct RotorLayout {
  const std::int32_t (*still)[2];
  const std::int32_t (*spinning)[2];
  std::int32_t pointCount;
  const CubPartFace* faces;
  std::int32_t faceCount;
};

// x, z of the AH-64D main rotor's 13 points; the tail rotor's are (y, z) with x 0.
extern const RotorLayout kAh64dMainRotor;
extern const RotorLayout kAh64dTailRotor;
extern const RotorLayout kKa50Rotor;
extern const RotorLayout kCh47jRotor;  // one layout only

}  // namespace CubHelicopterModels
