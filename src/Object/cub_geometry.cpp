/*
 * Turns integer vectors by three angles and finds the shortest way between two angles. The turns
 * work in single precision, apply three plane rotations in a row and truncate only at the end, so
 * no whole-unit rounding creeps in between. For many points under the same angles, one object
 * keeps the sines and cosines.
 */
#include "Object/cub_geometry.h"

#include <cmath>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Object/cub_types.h"
#include "Object/cub_wide.h"

#if defined(__x86_64__)
// The local static makes the processor query run once, on the first call. Ask this before
// TurnEight, which does not check for itself.
bool CubHasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2"))) void CubRollPitchHeading::TurnEight(std::int32_t* x_out,
                                                                    std::int32_t* y_out,
                                                                    std::int32_t* z_out) const {
  // All inputs are read before the stores at the end, so the results can replace them. Each array
  // must hold eight values. The arithmetic follows Turn step by step; change both together.
  const __m256 x = _mm256_cvtepi32_ps(CubLoad8(x_out));
  const __m256 y = _mm256_cvtepi32_ps(CubLoad8(y_out));
  const __m256 z = _mm256_cvtepi32_ps(CubLoad8(z_out));
  const __m256 sa = _mm256_set1_ps(sa_), ca = _mm256_set1_ps(ca_), sb = _mm256_set1_ps(sb_),
               cb = _mm256_set1_ps(cb_), sc = _mm256_set1_ps(sc_), cc = _mm256_set1_ps(cc_);
  const __m256 x1 = _mm256_sub_ps(_mm256_mul_ps(x, cc), _mm256_mul_ps(y, sc));
  const __m256 y1 = _mm256_add_ps(_mm256_mul_ps(x, sc), _mm256_mul_ps(y, cc));
  const __m256 y2 = _mm256_sub_ps(_mm256_mul_ps(y1, ca), _mm256_mul_ps(z, sa));
  const __m256 z2 = _mm256_add_ps(_mm256_mul_ps(y1, sa), _mm256_mul_ps(z, ca));
  const __m256 x3 = _mm256_add_ps(_mm256_mul_ps(x1, cb), _mm256_mul_ps(z2, sb));
  const __m256 z3 = _mm256_sub_ps(_mm256_mul_ps(z2, cb), _mm256_mul_ps(x1, sb));
  CubStore8(x_out, CubTruncate8(x3));
  CubStore8(y_out, CubTruncate8(y2));
  CubStore8(z_out, CubTruncate8(z3));
}
#endif

std::int32_t AngleDiff(std::int32_t from, std::int32_t to) {
  const std::int32_t a = CubCommonCalc_CL::NormalizeAngle(from);
  const std::int32_t b = CubCommonCalc_CL::NormalizeAngle(to);
  // c is the way up from a to b, d the way down. From 35000 to 1000, c is 2000 and d is 34000,
  // giving +2000; the reverse gives -2000.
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
  // The stages run in the opposite order to Turn, so negated angles undo that turn, apart from
  // truncation. The input is read before out is written, so both may be the same pose.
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
