// The model tables of the aircraft, as data: points and faces that the
// aircraft classes copy into their own records, shared with the model test.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"
#include "Object/cub_obj_3d.h"

namespace CubAircraftModels {

inline constexpr std::int32_t kTwoSided = 0x10000000;

extern const CubPartModel kFighter;  // 9990, 9991: 137 points, 152 faces
extern const CubPartModel kF2;       // 9992, 9993: 86 points, 97 faces
extern const CubPartModel kC17;      // 8999 and the scripted transport: 172 points, 186 faces
extern const CubPartModel kBgm109;   // 42: 60 points, 54 faces
extern const CubPartModel kA10c;     // 22: 267 points, 292 faces
extern const CubPartModel kMig21;    // 9989: 117 points, 104 faces

}  // namespace CubAircraftModels

// The point and face records of one aircraft, filled from its table.
template <std::size_t Points, std::size_t Faces>
struct CubAircraftMesh {
  CubModelPoint points[Points];
  CubModelQuad faces[Faces];

  // Writes every point, or with `only` set only those of the list (to -1).
  void Build(const CubPartModel& model, CubObjBase_CL& object, const std::int32_t* only = nullptr) {
    auto put = [&](std::size_t i) {
      points[i].x = model.points[i].x;
      points[i].y = model.points[i].y;
      points[i].z = model.points[i].z;
    };
    if (only) {
      for (int k = 0; k < CubObjBase_CL::kLodPoints && only[k] >= 0; ++k)
        if (static_cast<std::size_t>(only[k]) < Points) put(static_cast<std::size_t>(only[k]));
    } else {
      for (std::size_t i = 0; i < Points && i < model.points.size(); ++i) put(i);
    }
    object.ModelPoints = points;
    object.ModelPointCount = static_cast<std::uint32_t>(Points);
  }
  // Links the faces to the points and hands them to the object in table order.
  void AddFaces(const CubPartModel& model, CubObj3d_CL& object) {
    for (std::size_t f = 0; f < Faces && f < model.faces.size(); ++f) {
      const CubPartFace& face = model.faces[f];
      for (int k = 0; k < 4; ++k) faces[f].corners[k] = &points[face.corners[k]];
      faces[f].colorWord = 0x10000000u + static_cast<std::uint32_t>(face.palette);
      faces[f].textureIndex = face.texture;
      object.AddQuad(&faces[f]);
    }
  }
};
