#include "Object/Concreate/missions/cub_sim_target_board.h"

CubBoundingBox CubSimTargetCube(std::int32_t edge) {
  return CubBoundingBox::Upright(-edge / 2, -edge / 2, edge, edge, edge / 2, edge);
}

CubBoundingBox CubSimTargetBoard_CL::GetBoundingBox() { return CubSimTargetCube(BoxEdge()); }

void CubSimTargetBoard_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                         CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  // A training target is no combatant: no map shows its sensor arc. Units
  // still see it, so the radar can show it and the lessons that designate
  // it or call fire onto it can be done.
  NoMapSensorArc = 1;
  RollFlag = -1;
}

void CubSimTargetBoard_CL::DrawBoard() {
  if (ImageTable) DrawSprite(ImageTable[0], 0, 5.0, 0);
}
