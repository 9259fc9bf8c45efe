/*
 * Draws a switch lever from the shared model, with its pictures chosen by the current cockpit set.
 * The lever's angle is not touched here.
 */
#include "Object/Concreate/cockpit/cub_cockpit_toggle.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_look.h"

void CubCockpitToggle_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Body.Build(this, CubCockpitModels::Toggle());
}

void CubCockpitToggle_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                 const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 800000;
  DetailDistance = 800000;
  FadeBand = 40000;
  // This clears the flag, so the creator has to set it after Init3d.
  LitInDark = 0;
  Body.AddFaces(this, CubCockpitModels::Toggle());
}

void CubCockpitToggle_CL::DrawQuad(CubModelQuad* quad) {
  int set = CubCockpitLook::Set(System);
  // Such a lever borrows the pictures of set 1 while the rest use set 2.
  if (set == 2 && LitInDark) set = 1;
  DrawQuadWithGraph(quad, CubCockpitLook::Image(TextureTable, set, kImagesPerSet,
                                                quad->textureIndex));
}
