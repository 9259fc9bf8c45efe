// The models of the small 3-D effects, as data: points and faces that the
// effect classes copy into their own records when they build their models.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Object/cub_obj_3d.h"
#include "Object/cub_types.h"

// A model point before the transform.
struct CubEffectPoint {
  std::int32_t x, y, z;
};

// A face: four point numbers (a triangle repeats its third) laid on the
// texture's upper-left, upper-right, lower-right and lower-left corners.
struct CubEffectFace {
  std::uint8_t corners[4];
  std::int32_t texture;
};

struct CubEffectModel {
  std::span<const CubEffectPoint> points;
  std::span<const CubEffectFace> faces;
};

namespace CubEffectModels {

extern const CubEffectModel kBrakeDirt;    // 32015
extern const CubEffectModel kDirtSplash;   // 32011
extern const CubEffectModel kShockWave;    // 31007
extern const CubEffectModel kBulletMark;   // 31014, also 31005
extern const CubEffectModel kShadow;       // 30019
extern const CubEffectModel kRain;         // 33008
extern const CubEffectModel kTraceLine;    // 31008: z is in lengths of the segment
extern const CubEffectModel kMuzzleFlash;  // 31009
extern const CubEffectModel kDebris;       // 31004
extern const CubEffectModel kFire;         // 33000
extern const CubEffectModel kSearchLight;  // 30020

}  // namespace CubEffectModels

// The point and face records of one effect object, filled from a model.
template <std::size_t Points, std::size_t Faces>
struct CubEffectMesh {
  CubModelPoint points[Points];
  CubModelQuad faces[Faces];

  // Points back to the model's coordinates (the transform overwrites them).
  void Build(const CubEffectModel& model, CubObjBase_CL& object) {
    for (std::size_t i = 0; i < Points && i < model.points.size(); ++i) {
      points[i].x = model.points[i].x;
      points[i].y = model.points[i].y;
      points[i].z = model.points[i].z;
    }
    object.ModelPoints = points;
    object.ModelPointCount = static_cast<std::uint32_t>(Points);
  }
  // Links the faces to the points and hands them to the object, in model order.
  void AddFaces(const CubEffectModel& model, CubObj3d_CL& object) {
    for (std::size_t f = 0; f < Faces && f < model.faces.size(); ++f) {
      const CubEffectFace& face = model.faces[f];
      for (int k = 0; k < 4; ++k) faces[f].corners[k] = &points[face.corners[k]];
      faces[f].colorWord = 0;
      faces[f].textureIndex = face.texture;
      object.AddQuad(&faces[f]);
    }
  }
};
