// Base class of every object in the world.
//
// For now this holds what the scene director and the camera ask of an object:
// pose, angles, type and id, the input handlers and the geometry helpers.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubObjBase_CL {
 public:
  CubObjBase_CL() = default;
  virtual ~CubObjBase_CL() = default;
  CubObjBase_CL(const CubObjBase_CL&) = delete;
  CubObjBase_CL& operator=(const CubObjBase_CL&) = delete;

  virtual std::int32_t GetTypeId() const { return TypeId; }

  // Input from the director (player machines override them). Bit 31 of the
  // word marks injected input, or for releases a live frame.
  virtual void OnKeysPressed(std::uint32_t) {}
  virtual void OnKeysHeld(std::uint32_t) {}
  virtual void OnKeysReleased(std::uint32_t) {}
  virtual void OnAnalogInput(std::uint8_t /*injected*/, std::int32_t /*x*/, std::int32_t /*y*/,
                             std::uint8_t /*flags*/) {}

  void GetPose(CubPose* out) const { *out = Pose; }
  void GetAngles(CubAngles* out) const { *out = Angles; }
  // Where the object aims: its own angles unless a class turns a gun or head.
  virtual void GetAimAngles(CubAngles* out) const { *out = Angles; }
  bool IsInputEnabled() const { return InputEnabled != 0; }
  void SetInputEnabled(bool on) { InputEnabled = on ? 1 : 0; }

  // Turns a vector from world into view axes by the negated angles, in place;
  // the angles are wrapped into 0..35999 in the caller's record first.
  static void RotateVector(CubPose* vector, CubAngles* angles);
  // Hypot2D(Hypot2D(dx, dy), dz).
  static std::int32_t Distance3D(const CubPose& a, const CubPose& b);
  // Pitch and heading from one point to another, roll 0.
  static void DirectionTo(const CubPose& from, const CubPose& to, CubAngles* out);

  CubPose Pose;
  CubAngles Angles;
  std::int32_t TypeId = 0;
  std::int32_t ObjectId = -1;
  std::uint8_t Side = 0;
  std::uint8_t InputEnabled = 1;
  std::uint8_t RemoveFlag = 0;
};
