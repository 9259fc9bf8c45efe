/*
 * Sets up a ground-standing fence and tints its faces when the infrared view is on.
 */
#include "Object/Concreate/scenery/cub_fence.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery_prop_models.h"
#include "kit/kit.h"

CubFence_CL::CubFence_CL() : Look(CubSceneryPropModels::kFence) {}

void CubFence_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                         const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}

void CubFence_CL::DrawQuad(CubModelQuad* quad) {
  // The brightness applies to whatever is drawn afterwards, so it has to be set before the base
  // class draws the face.
  if (System->ObjectManager.IsFlirOn() == 1) SetDrawBright(0, 50, 0);
  CubObj3d_CL::DrawQuad(quad);
}
