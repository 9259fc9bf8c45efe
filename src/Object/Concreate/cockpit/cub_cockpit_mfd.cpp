/*
 * Draws a display whose screen face switches from a still picture to the scene's live screen once
 * its frame clock has started. The bezel and buttons keep their table pictures for the lighting
 * set.
 */
#include "Object/Concreate/cockpit/cub_cockpit_mfd.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_look.h"

void CubCockpitMfd_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Body.Build(this, CubCockpitModels::Mfd());
}

void CubCockpitMfd_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 800000;
  DetailDistance = 800000;
  FadeBand = 40000;
  // Init3d resets the number, so the second display must be given its 1 afterwards.
  MfdNumber = 0;
  Body.AddFaces(this, CubCockpitModels::Mfd());
}

void CubCockpitMfd_CL::DrawQuad(CubModelQuad* quad) {
  const CubBoot_CL* s = CubCockpitLook::Scene(System);
  if (s && quad->textureIndex == 0) {
    const std::uint32_t clock = MfdNumber == 0 ? s->Mfd1Frames : s->Mfd2Frames;
    // While the clock is zero, the screen face falls through to picture 0 of the set.
    if (clock > 0) {
      DrawQuadWithGraph(quad, MfdNumber == 0 ? s->Mfd1Screen : s->Mfd2Screen);
      return;
    }
  }
  DrawQuadWithGraph(quad, CubCockpitLook::Image(TextureTable, CubCockpitLook::Set(System),
                                                kImagesPerSet, quad->textureIndex));
}
