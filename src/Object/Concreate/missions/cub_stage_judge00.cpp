/*
 * Holds the player in an endless stage: from age 2 on, hit points of 0 are raised to 1 and a
 * position past the bound is clamped. Update goes straight to the billboard's, past the mission
 * judge's, so no outcome test or wind-down runs.
 */
#include "Object/Concreate/missions/cub_stage_judge00.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"

void CubStageJudge00_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                       CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  System->SoundManager.StopAll();
}

void CubStageJudge00_CL::Update() {
  if (Age < 2) {
    System->SoundManager.StopAll();
  } else if (CubObjBase_CL* player = Player()) {
    if (player->GetHitPoints() == 0) player->SetHitPoints(1);
    if (const CubGround_CL* ground = Ground()) {
      CubPose at = player->GetPose();
      if (!Inside(*ground, at.x, at.z, 30)) {
        // Back onto the edge; the alarms keep this frame as they were.
        const std::int32_t bx = BoundX(*ground, 30);
        const std::int32_t bz = BoundZ(*ground, 30);
        // Inside counts the bound itself as in, so a player set exactly at bx is no longer
        // outside.
        at.x = std::clamp(at.x, -bx, bx);
        at.z = std::clamp(at.z, -bz, bz);
        player->SetPosition(at);
      } else {
        SoundAlarms(*ground, at.x, at.z, 34, 38);
      }
    }
  }
  CubObjBillbord_CL::Update();
}
