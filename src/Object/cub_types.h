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

// The collision class that structures, and the aircraft that stop shots as
// they do, answer.
inline std::uint8_t StructureCollisionClass() { return kCollisionStructure; }

// One model point: model coordinates (after the transform, the offset from the
// object's position in world axes), then its projection.
struct CubModelPoint {
  std::int32_t x = 0, y = 0, z = 0;
  std::int32_t screenX = 0, screenY = 0, depth = 0, distance = 0;
};

// One model face. Corners in the order the texture's upper-left, upper-right,
// lower-right and lower-left corners are laid on; a triangle repeats a corner.
struct CubModelQuad {
  CubModelPoint* corners[4] = {nullptr, nullptr, nullptr, nullptr};
  std::uint32_t colorWord = 0;  // 0x10000000 + colour table index for a flat face
  std::int32_t textureIndex = 0;
  std::int32_t depth = 0;  // mean corner depth, compared as unsigned
  CubModelQuad* nextBuilt = nullptr;
  CubModelQuad* nextDrawn = nullptr;
};

// The box an object reports for collisions and ground tests. x min, y bottom
// and z min are relative to the object's position; the top is at y bottom - height.
struct CubBoundingBox {
  std::int32_t xMin = 0, yBottom = 0, zMin = 0;
  std::int32_t sizeX = 0, sizeZ = 0, height = 0;
  std::int32_t cornerHeights[4] = {0, 0, 0, 0};

  // The usual shape: all four corners stand the box's full height.
  static CubBoundingBox Upright(std::int32_t x_min, std::int32_t z_min, std::int32_t size_x,
                                std::int32_t size_z, std::int32_t y_bottom, std::int32_t height) {
    CubBoundingBox box;
    box.xMin = x_min;
    box.zMin = z_min;
    box.sizeX = size_x;
    box.sizeZ = size_z;
    box.yBottom = y_bottom;
    box.height = height;
    for (std::int32_t& h : box.cornerHeights) h = height;
    return box;
  }
};

// One node of an object's route list.
struct CubWaypoint {
  std::int32_t x = 0, y = 0, z = 0;
  // Where the player's HUD draws it as a steer point.
  std::int32_t screenX = 0, screenY = 0, depth = 0, distance = 0;
  CubWaypoint* next = nullptr;
  std::uint32_t timeout = 0;
  std::uint32_t radius = 0;
  std::uint8_t kind = 0;
  std::uint8_t sequence = 0;  // 255: a priority route
  std::uint8_t speedCapFlag = 0;
  // Formation type of a follow (kind 4) node; the V19E1's form-up order sets it.
  std::uint8_t formation = 0;
  std::int32_t speedCap = 0;
};

struct CubScenarioCommand;
class CubJointManager_CL;
class CubSpeakMessage_CL;
