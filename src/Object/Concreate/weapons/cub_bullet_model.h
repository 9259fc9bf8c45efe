// The streak every 3-D bullet draws: a thin double cone from a short nose to a
// tail one frame of flight behind, textured with the type's streak picture.
#pragma once

#include <array>
#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"

namespace CubBulletModel {

inline constexpr int kPointCount = 7;
inline constexpr int kQuadCount = 12;
inline constexpr std::int32_t kTail = 3500;

// Point numbers.
enum : std::uint8_t { Nose, Top, Bottom, Left, Right, Centre, Tail };

// Each face a triangle with one corner repeated, in drawing-list order.
inline constexpr std::uint8_t kQuads[kQuadCount][4] = {
    {Tail, Top, Top, Centre},         {Centre, Top, Top, Nose},
    {Tail, Bottom, Bottom, Centre},   {Centre, Bottom, Bottom, Nose},
    {Tail, Right, Right, Centre},     {Centre, Right, Right, Nose},
    {Tail, Left, Left, Centre},       {Centre, Left, Left, Nose},
    {Centre, Top, Right, Centre},     {Centre, Right, Bottom, Centre},
    {Centre, Top, Left, Centre},      {Centre, Left, Bottom, Centre},
};

// The points of a nose length n and a cross half-width c (y grows downwards).
constexpr std::array<CubEffectPoint, kPointCount> Points(std::int32_t n, std::int32_t c) {
  return {{{0, 0, -n}, {0, -c, 0}, {0, c, 0}, {-c, 0, 0}, {c, 0, 0}, {0, 0, 0}, {0, 0, kTail}}};
}

}  // namespace CubBulletModel
