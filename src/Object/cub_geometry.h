// Integer geometry shared by objects, the camera and the common calculations.
#pragma once

#include <cstdint>

// Length of the plane vector (a, b), truncated, in single precision; exact up
// to 40000 per axis, by the ratio form above it.
std::int32_t Hypot2D(std::int32_t a, std::int32_t b);

// Signed shortest turn from one angle to another, -18000..18000 (a half turn is +18000).
std::int32_t AngleDiff(std::int32_t from, std::int32_t to);
