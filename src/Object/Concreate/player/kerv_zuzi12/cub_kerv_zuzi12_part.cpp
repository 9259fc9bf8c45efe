/*
 * Makes live, drawable geometry out of a constant part table. The constructor sizes the point and
 * quad vectors, and BuildModel copies the coordinates in. Init3d then wires each quad to its
 * points and registers it.
 */
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

namespace {
constexpr std::uint32_t kFlatColourBase = 0x10000000;
}

// Neither vector may be resized later, because the quads and ModelPoints hold raw pointers into
// them.
CubKervZuzi12Part_CL::CubKervZuzi12Part_CL(const CubPartModel& model, std::int32_t kept_point)
    : Model(model), KeptPoint(kept_point), Points(model.points.size()), Quads(model.faces.size()) {}

void CubKervZuzi12Part_CL::BuildModel(std::uint8_t /*far_flag*/) {
  for (std::size_t i = 0; i < Points.size(); ++i) {
    Points[i].x = Model.points[i].x;
    Points[i].y = Model.points[i].y;
    Points[i].z = Model.points[i].z;
    Points[i].screenX = Points[i].screenY = Points[i].depth = Points[i].distance = 0;
  }
  ModelPoints = Points.data();
  ModelPointCount = static_cast<std::uint32_t>(Points.size());
}

void CubKervZuzi12Part_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  // A negative kept point, such as -1, leaves the base's slot as it was.
  if (KeptPoint >= 0) LodPoints[0] = KeptPoint;
  BuildModel(0);
  for (std::size_t f = 0; f < Quads.size(); ++f) {
    const CubPartFace& face = Model.faces[f];
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    Quads[f].colorWord = kFlatColourBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    AddQuad(&Quads[f]);
  }
}
