// Small sums the effect classes share: the ground under a point, angles in
// single precision, values taken as bytes.
#pragma once

#include <cmath>
#include <cstdint>

#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"

namespace CubEffectSupport {

// The ground's height under (x, z); false when the scene has no ground.
inline bool GroundHeight(const CubSystemManager_CL& system, std::int32_t x, std::int32_t z,
                         std::int32_t* height) {
  const CubGround_CL* ground = system.ObjectManager.GetGround();
  if (!ground) return false;
  *height = ground->HeightAt(x, 0, z);
  return true;
}

// Sine and cosine of whole or fractional degrees, in single precision.
inline float SinDegrees(double degrees) {
  return std::sin(static_cast<float>(degrees) * kCubRadian);
}
inline float CosDegrees(double degrees) {
  return std::cos(static_cast<float>(degrees) * kCubRadian);
}

// A value taken as a byte: the low 8 bits of its truncation.
inline int AsByte(double value) {
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(value));
}

inline std::uint8_t IlluminationLevel(const CubSystemManager_CL& system) {
  return system.ObjectManager.FlashCountdown;
}
inline std::uint8_t LightningCounter(const CubSystemManager_CL& system) {
  return system.Director.GameGui.LightningFlash;
}

}  // namespace CubEffectSupport
