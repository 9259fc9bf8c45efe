// The model a four-legged walker's body carries itself: its table copied into
// the body's own record, a far rebuild that writes only the points kept
// current (the pivots its parts hang on), and its faces added in table order.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/cub_obj_3d.h"
#include "Object/cub_part_model.h"

class CubWalkerBodyModel {
 public:
  explicit CubWalkerBodyModel(const CubPartModel& model);

  // Writes the points into the object; partial: only those on its far list.
  void Build(CubObjBase_CL* object, std::uint8_t partial);
  // Fills the faces and adds them to the object, in table order.
  void AddQuads(CubObj3d_CL* object);

  const CubPartModel& Model;

 private:
  std::vector<CubModelPoint> Points;
  std::vector<CubModelQuad> Quads;
};
