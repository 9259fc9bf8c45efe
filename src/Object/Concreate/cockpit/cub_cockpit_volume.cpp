/*
 * Draws a cockpit control from a shared model. Init3d hands the faces to the object once, and
 * DrawQuad looks up the current picture set for each face, so a change of set shows at the next
 * draw without rebuilding anything.
 */
#include "Object/Concreate/cockpit/cub_cockpit_volume.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_look.h"

void CubCockpitVolume_CL::BuildModel(std::uint8_t /*far_flag*/) { Body.Build(this, CubCockpitModels::Volume()); }

void CubCockpitVolume_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                    const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 800000;
  DetailDistance = 800000;
  FadeBand = 40000;
  Body.AddFaces(this, CubCockpitModels::Volume());
}

void CubCockpitVolume_CL::DrawQuad(CubModelQuad* quad) {
  DrawQuadWithGraph(quad, CubCockpitLook::Image(TextureTable, CubCockpitLook::Set(System),
                                                kImagesPerSet, quad->textureIndex));
}
