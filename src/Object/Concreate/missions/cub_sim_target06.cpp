#include "Object/Concreate/missions/cub_sim_target06.h"

void CubSimTarget06_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1);
  SetStateFlags(0);
  SetSensorRanges(0, 0, 0);
  SetAimJoints(0, 0);
  SetSlopeLimits(1.0, 1.0);
  ContactShown = 1;
  // A training target is no combatant: no map shows its sensor arc. Units
  // still see it, so the radar can show it and the lessons that designate
  // it or call fire onto it can be done.
  NoMapSensorArc = 1;
}
