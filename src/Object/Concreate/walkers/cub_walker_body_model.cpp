/*
 * Copies a shared model table into points and quads held here and lends them to the owning object.
 * Both vectors get their size in the constructor, so the addresses stored in the quads stay good
 * across rebuilds.
 */
#include "Object/Concreate/walkers/cub_walker_body_model.h"

namespace {
constexpr std::uint32_t kPaletteBase = 0x10000000;
}

CubWalkerBodyModel::CubWalkerBodyModel(const CubPartModel& model)
    : Model(model), Points(model.points.size()), Quads(model.faces.size()) {}

void CubWalkerBodyModel::Build(CubObjBase_CL* object, std::uint8_t partial) {
  auto write = [this](std::size_t i) {
    Points[i] = CubModelPoint{};
    Points[i].x = Model.points[i].x;
    Points[i].y = Model.points[i].y;
    Points[i].z = Model.points[i].z;
  };
  if (partial) {
    // The far list ends at -1, and an index past this model's points is skipped. Points left out
    // keep the values of the last build that wrote them.
    for (std::int32_t index : object->LodPoints) {
      if (index == -1) break;
      if (static_cast<std::size_t>(index) < Points.size()) write(static_cast<std::size_t>(index));
    }
  } else {
    for (std::size_t i = 0; i < Points.size(); ++i) write(i);
  }
  object->ModelPoints = Points.data();
  object->ModelPointCount = static_cast<std::uint32_t>(Points.size());
}

void CubWalkerBodyModel::AddQuads(CubObj3d_CL* object) {
  for (std::size_t f = 0; f < Quads.size(); ++f) {
    const CubPartFace& face = Model.faces[f];
    for (int k = 0; k < 4; ++k)
      Quads[f].corners[k] = &Points[static_cast<std::size_t>(face.corners[k])];
    Quads[f].colorWord = kPaletteBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
  }
  for (CubModelQuad& q : Quads) object->AddQuad(&q);
}
