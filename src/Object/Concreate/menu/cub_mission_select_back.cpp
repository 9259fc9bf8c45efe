/*
 * Builds the backdrop sphere of radius 100 from two poles and seven rings of twelve points, joined
 * by 96 quads in eight bands. Init3d gives each quad its own texture number and marks three as
 * flat; DrawQuad tells the two kinds apart by colorWord, where 0 means textured.
 */
#include "Object/Concreate/menu/cub_mission_select_back.h"

#include "Control/cub_system_manager.h"

namespace {

// r is the ring's radius at height y; p is half of it and q about r x cos 30 degrees, in whole
// numbers: 100 gives 50 and 86.
struct RingShape {
  std::int32_t y, r, p, q;
};
constexpr RingShape kRings[7] = {
    {-92, 38, 19, 33}, {-70, 70, 35, 61}, {-38, 92, 46, 80}, {0, 100, 50, 86},
    {38, 92, 46, 80},  {70, 70, 35, 61},  {92, 38, 19, 33},
};
// Quads in the palette's colour 0 instead of a texture.
constexpr int kFlatQuads[] = {83, 93, 94};
constexpr std::uint32_t kFlatColour = 0x10000000;

// s = 12 wraps to 0 and closes the ring; the last ring point, Ring(6, 11) = 84, comes just before
// the bottom pole at 85.
int Ring(int r, int s) { return 1 + 12 * r + (s % 12); }

}  // namespace

void CubMissionSelectBack_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Points[0] = CubModelPoint{};
  Points[0].y = -100;
  Points[kPoints - 1] = CubModelPoint{};
  Points[kPoints - 1].y = 100;
  for (int r = 0; r < 7; ++r) {
    const RingShape& g = kRings[r];
    // Twelve points 30 degrees apart, starting at -z and going round through +x.
    const std::int32_t xz[12][2] = {{0, -g.r}, {g.p, -g.q}, {g.q, -g.p}, {g.r, 0},
                                    {g.q, g.p}, {g.p, g.q}, {0, g.r},   {-g.p, g.q},
                                    {-g.q, g.p}, {-g.r, 0}, {-g.q, -g.p}, {-g.p, -g.q}};
    for (int s = 0; s < 12; ++s) {
      CubModelPoint& p = Points[Ring(r, s)];
      p = CubModelPoint{};
      p.x = xz[s][0];
      p.y = g.y;
      p.z = xz[s][1];
    }
  }
  ModelPoints = Points;
  ModelPointCount = kPoints;
}

void CubMissionSelectBack_CL::Init3d(CubSystemManager_CL* system, CubPose pose,
                                     CubAngles angles, const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  BuildModel(0);
  CubModelPoint* top = &Points[0];
  CubModelPoint* bottom = &Points[kPoints - 1];
  for (int j = 0; j < kQuads; ++j) {
    const int band = j / 12, s = j % 12;
    CubModelQuad& q = Quads[j];
    q = CubModelQuad{};
    q.textureIndex = j;
    if (band == 0) {
      q.corners[0] = top;
      q.corners[1] = top;
      q.corners[2] = &Points[Ring(0, s + 1)];
      q.corners[3] = &Points[Ring(0, s)];
    } else if (band < 7) {
      q.corners[0] = &Points[Ring(band - 1, s)];
      q.corners[1] = &Points[Ring(band - 1, s + 1)];
      q.corners[2] = &Points[Ring(band, s + 1)];
      q.corners[3] = &Points[Ring(band, s)];
    } else {
      q.corners[0] = &Points[Ring(6, s)];
      q.corners[1] = &Points[Ring(6, s + 1)];
      q.corners[2] = bottom;
      q.corners[3] = bottom;
    }
    AddQuad(&q);
  }
  // Has to follow the loop, which resets each quad.
  for (int j : kFlatQuads) Quads[j].colorWord = kFlatColour;
}

void CubMissionSelectBack_CL::DrawQuad(CubModelQuad* quad) {
  if (quad->colorWord == 0) {
    CubObj3d_CL::DrawQuad(quad);
    return;
  }
  // Taking off the base leaves the palette index, here 0; the base keeps palette colour 0 distinct
  // from a textured quad.
  const std::uint8_t* rgb = System->ColorTable[quad->colorWord - kFlatColour];
  DrawFlatQuad(quad, rgb[0], rgb[1], rgb[2]);
}
