// Small steps every player machine's keys, analog channels and weapons share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"

namespace CubPlayerInput {

// The direction bits a pair of deltas stands for.
inline std::uint32_t MaskOf(std::int32_t x, std::int32_t y) {
  namespace Bits = CubInputBits;
  std::uint32_t mask = 0;
  if (x > 0) mask |= Bits::SlideRight;
  if (x < 0) mask |= Bits::SlideLeft;
  if (y > 0) mask |= Bits::Backward;
  if (y < 0) mask |= Bits::Forward;
  return mask;
}

// An inverted pitch drives backwards what pushes forwards.
inline std::uint32_t SwapForwardBackward(std::uint32_t mask) {
  namespace Bits = CubInputBits;
  const std::uint32_t forward = mask & Bits::Forward;
  const std::uint32_t backward = mask & Bits::Backward;
  mask &= ~(Bits::Forward | Bits::Backward);
  if (forward) mask |= Bits::Backward;
  if (backward) mask |= Bits::Forward;
  return mask;
}

// The gear keys as forward and backward, for the "SLAVE" gear mode.
inline std::uint32_t GearKeysSteer(std::uint32_t mask) {
  namespace Bits = CubInputBits;
  if (mask & Bits::GearUp) mask |= Bits::Forward;
  if (mask & Bits::GearDown) mask |= Bits::Backward;
  return mask;
}

// Launch angles: pitch and heading normalized, no roll.
inline CubAngles Aim(std::int32_t pitch, std::int32_t heading) {
  return CubAngles{CubCommonCalc_CL::NormalizeAngle(pitch),
                   CubCommonCalc_CL::NormalizeAngle(heading), 0};
}

// Sticks and keys turn faster while the machine looks up or down: up to four
// times at 60 degrees. `pitch` in 0..36000, above 18000 pointing the other way.
inline std::int32_t SteepTurn(std::int32_t step, std::int32_t pitch) {
  const std::int32_t p = std::min(std::abs(pitch > 18000 ? pitch - 36000 : pitch), 6000);
  return static_cast<std::int32_t>(step * (1.0 + 3.0 * p / 6000.0));
}

}  // namespace CubPlayerInput
