// Calculations that objects, scenes and menus share: the pre-drawn random
// table, angles, rotations, projection, plane geometry, key names, outlined text.
#pragma once

#include <cstdint>

#include "Object/cub_geometry.h"
#include "Object/cub_types.h"

class CubSystemManager_CL;

class CubCommonCalc_CL {
 public:
  static constexpr int kRandomTableSize = 512;

  CubCommonCalc_CL() = default;
  virtual ~CubCommonCalc_CL() = default;

  void Init(CubSystemManager_CL* owner);
  void RefillRandomTable();
  std::int32_t Random(std::int32_t n);

  static std::int32_t NormalizeAngle(std::int32_t a);
  static std::int32_t SignedRemainder(std::int32_t a, std::int32_t b);
  static std::int32_t ReflectAngle(std::int32_t a, std::int32_t w);
  static std::int32_t GetVectorAngle(std::int32_t u, std::int32_t v);
  // Angles that look from `from` to `to` (roll 0); a unit given them faces
  // away from `to`, as units face their own -z. A unit at `self` faces a
  // point with DirectionTo(point, self).
  static void DirectionTo(const CubPose& from, const CubPose& to, CubAngles* out);
  void GetGroundTilt(const CubPose& point, const CubAngles& angles, CubAngles* out) const;
  // Turns an offset in a unit's own frame into world axes (roll, pitch, then
  // heading): (0, 0, -d) by a unit's angles is the point d ahead of it. The
  // camera's inverse turn is CubObjBase_CL::RotateVector.
  static void RotateVector(CubPose* vector, CubAngles* angles);
  // RotateVector's turn for these angles, to apply to many vectors.
  static CubRollPitchHeading TurnOf(const CubAngles& angles);
  static void RotateForIntercept(const CubPose& vector, CubPose* out, CubAngles* angles);
  static std::int32_t Distance3D(const CubPose& p, const CubPose& q);
  static double ScreenScale(double size, double depth);
  static std::int32_t ProjectPoint(CubPose* pose, const CubPose& base, const CubPose& offset,
                                   const CubAngles& angles);
  static std::int32_t TestOrientationOnScreen(const CubPose& p0, const CubPose& p1,
                                              const CubPose& p2);
  static std::int32_t TestOrientation(const CubPose& p0, const CubPose& p1, const CubPose& p2);
  static std::uint8_t IntersectSegments(const CubPose& a1, const CubPose& a2, const CubPose& b1,
                                        const CubPose& b2, CubPose* out);
  static std::uint8_t IntersectRays(const CubPose& p, CubAngles* angles_p, const CubPose& q,
                                    CubAngles* angles_q, CubPose* out);
  static void SolveIntercept(const CubPose& start, CubAngles* angles, std::int32_t point_speed,
                             const CubPose& mover, CubAngles* out, std::int32_t mover_speed);
  // The name of the key assigned to a row of the key table; null for rows outside 0..48.
  const char* GetKeyName(std::int32_t row) const;
  static void DrawOutlinedText(std::int32_t x, std::int32_t y, std::uint8_t text_blend,
                               unsigned int text_colour, std::uint8_t outline_blend,
                               unsigned int outline_colour, int font, const char* format, ...)
      __attribute__((format(printf, 8, 9)));

  CubSystemManager_CL* Owner = nullptr;
  std::int32_t RandomTable[kRandomTableSize] = {};
  std::int32_t RandomIndex = 0;
};
