/*
 * Gives a tank part its own copy of a shared table model and draws it flat or through the ordinary
 * quad path. Init3d writes the points first, then ties the quads to them. The faces hold plain
 * pointers into the point vector, which must therefore keep the size the constructor gave it.
 */
#include "Object/Concreate/tanks/cub_tank_part.h"

#include "Object/Concreate/tanks/cub_tank_routines.h"

namespace {
constexpr std::uint32_t kFlatColourBase = 0x10000000;
}

CubTankPart_CL::CubTankPart_CL(const CubPartModel& model, std::int32_t kept_point, bool flat)
    : Model(model),
      KeptPoint(kept_point),
      Flat(flat),
      Points(model.points.size()),
      Quads(model.faces.size()) {}

void CubTankPart_CL::BuildModel(std::uint8_t /*far_flag*/) {
  for (std::size_t i = 0; i < Points.size(); ++i) {
    // Resets the fields besides x, y and z, so nothing from an earlier build stays behind.
    Points[i] = CubModelPoint{};
    Points[i].x = Model.points[i].x;
    Points[i].y = Model.points[i].y;
    Points[i].z = Model.points[i].z;
  }
  ModelPoints = Points.data();
  ModelPointCount = static_cast<std::uint32_t>(Points.size());
}

void CubTankPart_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  // With -1 the base's own entry stays untouched.
  if (KeptPoint >= 0) LodPoints[0] = KeptPoint;
  BuildModel(0);
  for (std::size_t f = 0; f < Quads.size(); ++f) {
    const CubPartFace& face = Model.faces[f];
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    // Palette entry 5, for example, becomes 0x10000005.
    Quads[f].colorWord = kFlatColourBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    AddQuad(&Quads[f]);
  }
}

void CubTankPart_CL::DrawQuad(CubModelQuad* quad) {
  if (Flat) CubTankRoutines::DrawFlatPaletteQuad(this, quad);
  else DrawModelQuad(quad);
}
