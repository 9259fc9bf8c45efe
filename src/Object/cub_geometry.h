// Integer geometry shared by objects, the camera and the common calculations.
#pragma once

#include <cstdint>

// Length of the plane vector (a, b), truncated, in single precision; exact up
// to 40000 per axis, by the ratio form above it.
std::int32_t Hypot2D(std::int32_t a, std::int32_t b);

struct CubPose;

// The radian factor of the game's angles: radians = hundredths / 100 x this.
inline constexpr float kCubRadian = 0.017453292f;
inline float CubToRadians(std::int32_t hundredths) {
  return static_cast<float>(hundredths) / 100.0f * kCubRadian;
}

// Turns a vector by roll c about z, then pitch a about x, then heading b about
// y (model into world axes), in single precision, each result truncated.
void TurnRollPitchHeading(CubPose* vector, float a, float b, float c);
// Turns a vector by heading b, then pitch a, then roll c (world into view axes
// when the angles are negated), in single precision, each result truncated.
void TurnHeadingPitchRoll(const CubPose& vector, CubPose* out, float a, float b, float c);

// Signed shortest turn from one angle to another, -18000..18000 (a half turn is +18000).
std::int32_t AngleDiff(std::int32_t from, std::int32_t to);
