#include "Control/Hud/cub_game_gui_jagd_panther_player.h"

#include "Control/Hud/cub_rocket_status_panel.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

namespace {

// Tag x by weapon; anything else takes the MG's place.
constexpr std::int32_t kTagX[6] = {240, 240, 240, 202, 200, 225};
constexpr const char* kNames[6] = {"", "", "  MG", "  RP", " ATM", "RADAR"};

}  // namespace

void CubGameGuiJagdPantherPlayer_CL::DrawHud() {
  Reticle = "none";
  if (!System) return;
  CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  if (!player) return;
  const CubAngles view = ViewAngles(*player);

  DrawHeadingAltitudeHorizon(view, player->GetPose());
  // Without the black circles the ring, the torso tick and the reticle keep
  // the horizon's alpha 150 while no unit is under the sight.
  DrawSightAndReticle(*player, {.blackCircles = false,
                                .mgKeepBlend = true,
                                .rpLowerOnly = true,
                                .atmKeepBlend = true,
                                .radarSpan = kRadarSpan});
  DrawNavigation(*player, view);

  // No gun row: the list starts with the machine gun.
  DrawWeaponPanel(*player, {.first = 2,
                            .tagX = kTagX,
                            .unlistedTagX = 240,
                            .names = kNames,
                            .mgSpan = kMgSpan,
                            .boxBottom = 432});
  DrawFlares(player->Flares);
  DrawJumpGauge(player->JumpCharges, player->JumpRecharge);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGameGuiJagdPantherPlayer_CL::DrawStatus(unsigned int colour) {
  CubRocketStatusPanel::Draw(*this, colour);
}
