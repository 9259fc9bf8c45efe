// What the darkness, fog and night-vision noise share: a full-screen layer
// kept at a depth in front of the camera, so that the draw list, farthest
// first, paints it over everything farther than that depth and under
// everything nearer.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubScreenOverlay : public CubObjBillbord_CL {
 public:
  // The depth from the creation z, the strength from the creation roll
  // (none from 256 on).
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;

  std::int32_t DepthOffset = 0;
  std::int32_t Level = 0;

 protected:
  // Puts the layer at its depth in front of the camera.
  void FollowCamera();
  // The veil's opacity: its level, thinned by the illumination level, which
  // at 30 and above takes `full` of 255 away.
  std::int32_t VeilAlpha(double full) const;
};
