/*
 * Ends the lesson with 1020 when something collides with the board, whatever it is, and returns
 * false.
 */
#include "Object/Concreate/missions/cub_sim_target02.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

bool CubSimTarget02_CL::Collide(CubObjBase_CL* /*other*/) {
  S::EndLesson(this, 1020, {.flirOff = true});
  return false;
}
