#include "Object/cub_geometry.h"

#include <cmath>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Object/cub_types.h"

std::int32_t AngleDiff(std::int32_t from, std::int32_t to) {
  const std::int32_t a = CubCommonCalc_CL::NormalizeAngle(from);
  const std::int32_t b = CubCommonCalc_CL::NormalizeAngle(to);
  std::int32_t c = b - a;
  if (b < a) c += 36000;
  std::int32_t d = a - b;
  if (a < b) d += 36000;
  return d < c ? -d : c;
}

void TurnRollPitchHeading(CubPose* vector, float a, float b, float c) {
  CubRollPitchHeading(a, b, c).Turn(vector);
}

CubRollPitchHeading::CubRollPitchHeading(float a, float b, float c)
    : sa_(std::sin(a)), ca_(std::cos(a)), sb_(std::sin(b)), cb_(std::cos(b)), sc_(std::sin(c)),
      cc_(std::cos(c)) {}

void CubRollPitchHeading::Turn(CubPose* vector) const {
  const float x = static_cast<float>(vector->x);
  const float y = static_cast<float>(vector->y);
  const float z = static_cast<float>(vector->z);
  const float x1 = x * cc_ - y * sc_;
  const float y1 = x * sc_ + y * cc_;
  const float y2 = y1 * ca_ - z * sa_;
  const float z2 = y1 * sa_ + z * ca_;
  const float x3 = x1 * cb_ + z2 * sb_;
  const float z3 = z2 * cb_ - x1 * sb_;
  vector->x = CubTruncate(x3);
  vector->y = CubTruncate(y2);
  vector->z = CubTruncate(z3);
}

void TurnHeadingPitchRoll(const CubPose& vector, CubPose* out, float a, float b, float c) {
  const float sa = std::sin(a), ca = std::cos(a);
  const float sb = std::sin(b), cb = std::cos(b);
  const float sc = std::sin(c), cc = std::cos(c);
  const float x = static_cast<float>(vector.x);
  const float y = static_cast<float>(vector.y);
  const float z = static_cast<float>(vector.z);
  const float x1 = x * cb + z * sb;
  const float z1 = z * cb - x * sb;
  const float y2 = y * ca - z1 * sa;
  const float z2 = z1 * ca + y * sa;
  const float x3 = x1 * cc - y2 * sc;
  const float y3 = x1 * sc + y2 * cc;
  out->x = CubTruncate(x3);
  out->y = CubTruncate(y3);
  out->z = CubTruncate(z2);
}
