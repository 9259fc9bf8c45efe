#include "Object/Concreate/missions/cub_sim_target_truck.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_board.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"

namespace S = CubSimTargetSupport;

void CubSimTargetTruck_CL::Draw() {
  if (TextureTable) DrawSprite(TextureTable[0], 0, 5.0, 0);
}

CubBoundingBox CubSimTargetTruck_CL::GetBoundingBox() { return CubSimTargetCube(2000); }

void CubSimTargetTruck_CL::InitUnbreakable(CubSystemManager_CL* system, CubPose pose,
                                           CubAngles angles, const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(S::kInvulnerable);
  SetStateFlags(kAbilityWalk);
  SetSensorRanges(0, 0, 0);
  SetAimJoints(0, 0);
  SetSlopeLimits(1.0, 1.0);
  ContactShown = 1;
  // A training target is no combatant: no map shows its sensor arc. Units
  // still see it, so the radar can show it and the lessons that designate
  // it or call fire onto it can be done.
  NoMapSensorArc = 1;
}

void CubSimTargetTruck_CL::EndWeaponLesson(std::int32_t scenario) {
  System->Director.Executant.StartScenario(scenario);
  System->SoundManager.StopAll();
  CubPlayer_CL* player = S::Player(System);
  S::StopPlayer(player);
  S::ViewHome(System, player);
  Remove();
}
