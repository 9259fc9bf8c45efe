/*
 * Initialises the pole in the order base, settings, ground height, faces, and leaves the drawing
 * to the base class after an optional tint.
 */
#include "Object/Concreate/scenery/cub_power_line_tower2.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery_prop_models.h"
#include "kit/kit.h"

CubPowerLineTower2_CL::CubPowerLineTower2_CL() : Look(CubSceneryPropModels::kPowerLineTower2) {}

void CubPowerLineTower2_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 150000;
  FadeBand = 40000;
  DetailDistance = 150000;
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}

void CubPowerLineTower2_CL::DrawQuad(CubModelQuad* quad) {
  // Set before the base call, because the brightness must be in force when that call draws the
  // face.
  if (System->ObjectManager.IsFlirOn() == 1) SetDrawBright(0, 40, 0);
  CubObj3d_CL::DrawQuad(quad);
}
