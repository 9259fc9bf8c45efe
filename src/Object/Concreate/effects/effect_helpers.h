// Small pieces every effect class uses: the camera roll the sprites turn
// against, the night-vision flag, the ground under a point, angles in single
// precision, bytes taken the way the effects take them, and the lighting that
// explosions raise and the overlays read.
#pragma once

#include <cmath>
#include <cstdint>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_obj_base.h"
#include "Object/cub_obj_billbord.h"
#include "kit/kit.h"

namespace cub_effects {

inline std::int32_t CameraRoll(CubSystemManager_CL* system) {
  CubPose eye;
  CubAngles view;
  system->Camera.GetPose(&eye, &view);
  return view.roll;
}

inline bool FlirOn(CubSystemManager_CL* system) { return system->ObjectManager.IsFlirOn() != 0; }

// The low 8 bits of the truncated value, as the blend parameters are taken.
inline int AsByte(double value) {
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF);
}

// The ground's height under the point; false when the scene has no ground.
inline bool GroundHeight(CubSystemManager_CL* system, const CubPose& at, std::int32_t* height) {
  const CubGround_CL* ground = system->ObjectManager.GetGround();
  if (!ground) return false;
  *height = ground->HeightAt(at.x, at.y, at.z);
  return true;
}

// The same, for a point given by x and z.
inline bool GroundHeight(const CubSystemManager_CL& system, std::int32_t x, std::int32_t z,
                         std::int32_t* height) {
  const CubGround_CL* ground = system.ObjectManager.GetGround();
  if (!ground) return false;
  *height = ground->HeightAt(x, 0, z);
  return true;
}

// Sine and cosine of whole or fractional degrees, in single precision.
inline float SinDegrees(double degrees) { return std::sin(static_cast<float>(degrees) * kCubRadian); }
inline float CosDegrees(double degrees) { return std::cos(static_cast<float>(degrees) * kCubRadian); }

inline std::uint8_t IlluminationLevel(const CubSystemManager_CL& system) {
  return system.ObjectManager.FlashCountdown;
}
inline std::uint8_t LightningCounter(const CubSystemManager_CL& system) {
  return system.Director.GameGui.LightningFlash;
}

// Raises the scene's lighting to at least the value; never lowers it.
inline void RaiseIllumination(CubSystemManager_CL* system, std::uint8_t value) {
  std::uint8_t& level = system->ObjectManager.FlashCountdown;
  if (level < value) level = value;
}

inline CubPose Offset(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// Moves the object by (x, y, z) turned by its own angles.
inline void MoveTurned(CubObjBase_CL* object, std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose step;
  step.x = x;
  step.y = y;
  step.z = z;
  CubAngles turn = object->Angles;
  CubCommonCalc_CL::RotateVector(&step, &turn);
  object->MoveBy(step);
}

// The image of the table, -1 (nothing drawn) without a table.
inline int ImageOf(const int* table, std::int32_t index) {
  return table && index >= 0 ? table[index] : -1;
}

// The distances and the map circle every sprite effect sets after the base
// initialisation; grey and open unless it says otherwise.
inline void SetSpriteReach(CubObjBillbord_CL* sprite, std::int32_t draw, std::int32_t fade,
                           bool white_filled = false, bool filled = false) {
  sprite->DrawDistance = draw;
  sprite->FadeBand = fade;
  if (white_filled) sprite->CircleColour = GetColor(255, 255, 255);
  sprite->CircleFill = white_filled || filled ? 1 : 0;
}

// Every sprite draw ends on the plain blend.
inline void EndBlend() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }

}  // namespace cub_effects
