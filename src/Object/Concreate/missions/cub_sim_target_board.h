// The training targets that are no units: invisible markers or boards that
// watch for the lesson's task, touchable by units only through their box.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSimTargetBoard_CL : public CubObjBillbord_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTarget; }
  bool Collide(CubObjBase_CL* /*other*/) override { return false; }
  CubBoundingBox GetBoundingBox() override;
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;

  // Frames until the lesson ends; 0 = not running.
  std::int32_t Countdown = 0;

 protected:
  // The edge of the cube around the position.
  virtual std::int32_t BoxEdge() const { return 200; }
  // The board's one picture, upright and five times its size.
  void DrawBoard();
};

// A cube of the given edge centred on the position.
CubBoundingBox CubSimTargetCube(std::int32_t edge);
