/*
 * Builds the cockpit shell from the shared model and picks a picture for each face as it is drawn.
 * Body holds the points and faces, and the lighting set selects the image.
 */
#include "Object/Concreate/cockpit/cub_cockpit.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_look.h"

void CubCockpit_CL::BuildModel(std::uint8_t /*far_flag*/) { Body.Build(this, CubCockpitModels::Shell()); }

void CubCockpit_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                    const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 1000000;
  DetailDistance = 1000000;
  FadeBand = 0;
  AlwaysVisible = 1;
  Body.AddFaces(this, CubCockpitModels::Shell());
}

void CubCockpit_CL::DrawQuad(CubModelQuad* quad) {
  const CubBoot_CL* s = CubCockpitLook::Scene(System);
  // Texture 2 belongs to the annunciator window alone, which shows the scene's live panel screen;
  // without a scene it falls back to a table image.
  if (s && quad->textureIndex == 2 && (true)) {
    DrawQuadWithGraph(quad, s->PanelScreen);
    return;
  }
  DrawQuadWithGraph(quad, CubCockpitLook::Image(TextureTable, CubCockpitLook::Set(System),
                                                kImagesPerSet, quad->textureIndex));
}
