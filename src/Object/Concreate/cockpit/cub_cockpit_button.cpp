/*
 * Draws a lamp button that lights while the scene's RwrFrames count is above zero. Lit drives both
 * the additive glow drawn before the body and the choice of face pictures, so the two change
 * together.
 */
#include "Object/Concreate/cockpit/cub_cockpit_button.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_look.h"
#include "kit/kit.h"

namespace {
constexpr int kGlow[3][2] = {{18, 60}, {20, 65}, {25, 80}};  // alpha, size by set
}

void CubCockpitButton_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Body.Build(this, CubCockpitModels::Button());
}

void CubCockpitButton_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                 const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 800000;
  DetailDistance = 800000;
  FadeBand = 40000;
  Body.AddFaces(this, CubCockpitModels::Button());
}

bool CubCockpitButton_CL::Lit() const {
  const CubBoot_CL* s = CubCockpitLook::Scene(System);
  return s && s->RwrFrames > 0;
}

void CubCockpitButton_CL::Draw() {
  // Without pictures (the ids with none) there is nothing to glow.
  if (Lit() && TextureTable) {
    const int set = CubCockpitLook::Set(System);
    // Set answers 0 to 2, which keeps this index inside kGlow; set 1 gives alpha 20 and size 65.
    // The blend mode outlasts the call, so it is reset before the body is drawn.
    SetDrawBlendMode(DX_BLENDMODE_ADD, kGlow[set][0]);
    DrawSprite(CubCockpitLook::Glow(TextureTable, set), 0, kGlow[set][1], 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
  CubObj3d_CL::Draw();
}

void CubCockpitButton_CL::DrawQuad(CubModelQuad* quad) {
  // The model's faces use textures 0 to 4, so the lit pictures are 5 to 9 of the same set.
  const int lit = Lit() ? 5 : 0;
  DrawQuadWithGraph(quad, CubCockpitLook::Image(TextureTable, CubCockpitLook::Set(System),
                                                kImagesPerSet, quad->textureIndex + lit));
}
