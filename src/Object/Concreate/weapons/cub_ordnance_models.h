// The flat-coloured models of the heavy ordnance, as data: the missile layout
// (nose, three square body rings, four fins) that the missiles and the rocket
// share at their own lengths, and the bomb's octagonal body.
#pragma once

#include <array>
#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

namespace CubOrdnanceModels {

inline constexpr std::uint32_t kFlatBase = 0x10000000u;

// A face: four point numbers and the palette entry it is painted in.
struct Face {
  std::uint8_t corners[4];
  std::uint8_t palette;
};

// ---- the missile layout ----
inline constexpr int kMissilePoints = 17;
inline constexpr int kMissileFaces = 17;
inline constexpr std::int32_t kRingOffset = 8;
inline constexpr std::int32_t kFinOffset = 24;

// Lengths along z (forward is negative z).
struct MissileLength {
  std::int32_t nose, front, middle, tail;
};
inline constexpr MissileLength kGuidedLength{-84, -56, 80, 104};
inline constexpr MissileLength kBallisticLength{-184, -156, 150, 204};

// Point 0 the nose tip; 1-4, 5-8, 9-12 the rings (up, down, left, right);
// 13-16 the fin tips at the tail (y grows downwards).
constexpr std::array<CubEffectPoint, kMissilePoints> MissilePoints(const MissileLength& l) {
  std::array<CubEffectPoint, kMissilePoints> p{};
  p[0] = {0, 0, l.nose};
  const std::int32_t zs[3] = {l.front, l.middle, l.tail};
  for (int r = 0; r < 3; ++r) {
    p[1 + 4 * r] = {0, -kRingOffset, zs[r]};
    p[2 + 4 * r] = {0, kRingOffset, zs[r]};
    p[3 + 4 * r] = {-kRingOffset, 0, zs[r]};
    p[4 + 4 * r] = {kRingOffset, 0, zs[r]};
  }
  p[13] = {0, -kFinOffset, l.tail};
  p[14] = {0, kFinOffset, l.tail};
  p[15] = {-kFinOffset, 0, l.tail};
  p[16] = {kFinOffset, 0, l.tail};
  return p;
}

// The tail cap in 20, the nose cone in 21, the body in 22, the tail section
// and the fins in 23.
inline constexpr Face kMissileFaceTable[kMissileFaces] = {
    {{9, 12, 10, 11}, 20},
    {{0, 0, 4, 1}, 21},   {{0, 0, 2, 4}, 21},   {{0, 0, 3, 2}, 21},   {{0, 0, 1, 3}, 21},
    {{1, 4, 8, 5}, 22},   {{4, 2, 6, 8}, 22},   {{2, 3, 7, 6}, 22},   {{3, 1, 5, 7}, 22},
    {{5, 8, 12, 9}, 23},  {{8, 6, 10, 12}, 23}, {{6, 7, 11, 10}, 23}, {{7, 5, 9, 11}, 23},
    {{5, 9, 13, 13}, 23}, {{6, 10, 14, 14}, 23}, {{7, 11, 15, 15}, 23}, {{8, 12, 16, 16}, 23},
};

// ---- the bomb ----
inline constexpr int kBombPoints = 17;
inline constexpr int kBombFaces = 19;

// Point 0 the nose tip; 1-8 the front octagon, 9-16 the tail octagon, each
// corner about 21.5 off the axis.
constexpr std::array<CubEffectPoint, kBombPoints> BombPoints() {
  constexpr std::int32_t corner[8][2] = {{8, -20}, {20, -8}, {20, 8},   {8, 20},
                                         {-8, 20}, {-20, 8}, {-20, -8}, {-8, -20}};
  std::array<CubEffectPoint, kBombPoints> p{};
  p[0] = {0, 0, -128};
  for (int k = 0; k < 8; ++k) {
    p[1 + k] = {corner[k][0], corner[k][1], -32};
    p[9 + k] = {corner[k][0], corner[k][1], 128};
  }
  return p;
}

// The nose cone first (two corners on the tip), then the body, then the tail.
inline constexpr Face kBombFaceTable[kBombFaces] = {
    {{0, 0, 2, 1}, 18},     {{0, 0, 3, 2}, 18},     {{0, 0, 4, 3}, 19},
    {{0, 0, 5, 4}, 19},     {{0, 0, 6, 5}, 19},     {{0, 0, 7, 6}, 19},
    {{0, 0, 8, 7}, 20},     {{0, 0, 1, 8}, 20},     {{1, 2, 10, 9}, 20},
    {{2, 3, 11, 10}, 20},   {{3, 4, 12, 11}, 21},   {{4, 5, 13, 12}, 21},
    {{5, 6, 14, 13}, 21},   {{6, 7, 15, 14}, 21},   {{7, 8, 16, 15}, 21},
    {{8, 1, 9, 16}, 21},    {{9, 10, 11, 12}, 21},  {{9, 12, 13, 16}, 22},
    {{13, 14, 15, 16}, 22},
};

// The point and face records of one object, filled from the data above.
template <int Points, int Faces>
struct Mesh {
  CubModelPoint points[Points];
  CubModelQuad quads[Faces];

  // Points back to the model's coordinates (the transform overwrites them).
  void Build(const std::array<CubEffectPoint, Points>& model, CubObjBase_CL& object) {
    for (int i = 0; i < Points; ++i) {
      points[i].x = model[i].x;
      points[i].y = model[i].y;
      points[i].z = model[i].z;
    }
    object.ModelPoints = points;
    object.ModelPointCount = static_cast<std::uint32_t>(Points);
  }
  void AddFaces(const Face (&faces)[Faces], CubObj3d_CL& object) {
    for (int f = 0; f < Faces; ++f) {
      for (int k = 0; k < 4; ++k) quads[f].corners[k] = &points[faces[f].corners[k]];
      quads[f].colorWord = kFlatBase + faces[f].palette;
      quads[f].textureIndex = 0;
      object.AddQuad(&quads[f]);
    }
  }
};

using MissileMesh = Mesh<kMissilePoints, kMissileFaces>;
using BombMesh = Mesh<kBombPoints, kBombFaces>;

}  // namespace CubOrdnanceModels
