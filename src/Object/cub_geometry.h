// Integer geometry shared by objects, the camera and the common calculations.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

// 32-bit wrap-around, as the machine word adds, without signed overflow.
inline std::int32_t CubWrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Truncation toward zero into 32 bits. Scripts can push values past the
// range, where a bare conversion is undefined: those saturate, NaN gives 0.
inline std::int32_t CubTruncate(double v) {
  if (v != v) return 0;
  if (v <= -2147483649.0) return INT32_MIN;
  if (v >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}

// Length of the plane vector (a, b), truncated, in single precision, for
// components up to 2^32 (differences of two positions); exact up to 40000 per
// axis, by the ratio form above it; a length past the largest int gives the
// largest int. Inline: every point of every model on screen takes two a frame.
inline std::int32_t Hypot2DWide(std::int64_t a, std::int64_t b) {
  // 64-bit magnitudes so that INT32_MIN has one.
  const std::int64_t ia = std::llabs(a);
  const std::int64_t ib = std::llabs(b);
  const float fa = static_cast<float>(ia);
  const float fb = static_cast<float>(ib);
  if (ia <= 40000 && ib <= 40000) {
    const float sum = fa * fa + fb * fb;
    return static_cast<std::int32_t>(std::sqrt(sum));
  }
  // Above 40000 the squares lose the units digit; the ratio form keeps it.
  const float big = fa >= fb ? fa : fb;
  const float small = fa >= fb ? fb : fa;
  const float r = small / big;
  const float root = std::sqrt(r * r + 1.0f);
  return CubTruncate(root * big);
}
inline std::int32_t Hypot2D(std::int32_t a, std::int32_t b) { return Hypot2DWide(a, b); }

struct CubPose;

// The radian factor of the game's angles: radians = hundredths / 100 x this.
inline constexpr float kCubRadian = 0.017453292f;
inline float CubToRadians(std::int32_t hundredths) {
  return static_cast<float>(hundredths) / 100.0f * kCubRadian;
}

// Turns a vector by roll c about z, then pitch a about x, then heading b about
// y (model into world axes), in single precision, each result truncated.
void TurnRollPitchHeading(CubPose* vector, float a, float b, float c);
// The same turn with its sines taken once, for the many points of one model.
class CubRollPitchHeading {
 public:
  CubRollPitchHeading(float a, float b, float c);
  void Turn(CubPose* vector) const;
#if defined(__x86_64__)
  // Turn for eight vectors at once, given as their x, y and z; AVX2 only.
  void TurnEight(std::int32_t* x, std::int32_t* y, std::int32_t* z) const;
#endif

 private:
  float sa_, ca_, sb_, cb_, sc_, cc_;
};
// Turns a vector by heading b, then pitch a, then roll c (world into view axes
// when the angles are negated), in single precision, each result truncated.
void TurnHeadingPitchRoll(const CubPose& vector, CubPose* out, float a, float b, float c);

// Signed shortest turn from one angle to another, -18000..18000 (a half turn is +18000).
std::int32_t AngleDiff(std::int32_t from, std::int32_t to);
