// Records shared by objects, managers and scenes.
#pragma once

#include <cstdint>

// Position and projection of an object or point: world x, y, z (y grows
// downwards), screen x, screen y, depth (view-space z) and distance to the camera.
struct CubPose {
  std::int32_t x = 0, y = 0, z = 0;
  std::int32_t screenX = 0, screenY = 0, depth = 0, distance = 0;
};

// Pitch (about x), heading (about y), roll (about z), in hundredths of a degree.
struct CubAngles {
  std::int32_t pitch = 0, heading = 0, roll = 0;
};

// A screen value of a pose that was not projected yet.
inline constexpr std::int32_t kCubUnprojected = 1048575;

// Collision classes an object reports.
enum CubCollisionClass : std::int32_t {
  kCollisionUnit = 1,
  kCollisionStructure = 2,
  kCollisionNone = 8,
  kCollisionTarget = 16,
  kCollisionProjectile = 32,
  kCollisionTerrain = 64,
  kCollisionFarTerrain = 128,
};
