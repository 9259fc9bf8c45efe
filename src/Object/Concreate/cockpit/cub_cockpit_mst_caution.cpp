/*
 * Shows a warning lamp in two states over one shared model. Lit reads the state from the scene,
 * and both Draw and DrawQuad ask it, so the glow and the lit face pictures switch together.
 */
#include "Object/Concreate/cockpit/cub_cockpit_mst_caution.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_look.h"
#include "kit/kit.h"

namespace {
constexpr int kGlow[3][2] = {{60, 60}, {70, 65}, {75, 80}};  // alpha, size by set
}

void CubCockpitMstCaution_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Body.Build(this, CubCockpitModels::MasterCaution());
}

void CubCockpitMstCaution_CL::Init3d(CubSystemManager_CL* system, CubPose pose,
                                     CubAngles angles, const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 800000;
  DetailDistance = 800000;
  FadeBand = 40000;
  Body.AddFaces(this, CubCockpitModels::MasterCaution());
}

bool CubCockpitMstCaution_CL::Lit() const {
  // Without a scene the lamp counts as unlit, as it does for values other than 1.
  const CubBoot_CL* s = CubCockpitLook::Scene(System);
  return s && s->MasterCaution == 1;
}

void CubCockpitMstCaution_CL::Draw() {
  if (Lit()) {
    const int set = CubCockpitLook::Set(System);
    SetDrawBlendMode(DX_BLENDMODE_ADD, kGlow[set][0]);
    DrawSprite(CubCockpitLook::Glow(TextureTable, set), 0, kGlow[set][1], 0);
    // The additive blend ends here, or the faces drawn next would be added to the picture too.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
  CubObj3d_CL::Draw();
}

void CubCockpitMstCaution_CL::DrawQuad(CubModelQuad* quad) {
  // Each lit picture lies five after its unlit one: texture 2 becomes 7 in a set of ten.
  const int lit = Lit() ? 5 : 0;
  DrawQuadWithGraph(quad, CubCockpitLook::Image(TextureTable, CubCockpitLook::Set(System),
                                                kImagesPerSet, quad->textureIndex + lit));
}
