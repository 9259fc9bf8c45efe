/*
 * Builds a model of two four-cornered panels from fixed tables and flies it round a steady circle.
 * Init3d fills the points before it links the panels to them, and seeds SavedAngles so that the
 * first bank step has a heading to compare with. Each update then turns, banks, moves forward and
 * runs the base update, saving the angles last for the next comparison.
 */
#include "Object/Concreate/aircraft/cub_ac130.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/cub_geometry.h"

namespace {

constexpr std::int32_t kPoints[8][3] = {
    {80, 0, -60}, {-80, 0, -60}, {80, 0, 60},  {-80, 0, 60},
    {0, 15, 60},  {0, 15, -60},  {0, -30, -60}, {0, -30, 60},
};
// The top view, then the side view.
constexpr std::int32_t kQuads[2][5] = {
    {1, 3, 2, 0, 0},
    {6, 7, 4, 5, 1},
};
constexpr CubBankRule kBank{4000, 4000, 500, 400, false, false};

}  // namespace

void CubAc130_CL::BuildModel(std::uint8_t /*far_flag*/) {
  for (int i = 0; i < 8; ++i) {
    Points[i].x = kPoints[i][0];
    Points[i].y = kPoints[i][1];
    Points[i].z = kPoints[i][2];
  }
  ModelPoints = Points;
  ModelPointCount = 8;
}

void CubAc130_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                         const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  BuildModel(0);
  for (int q = 0; q < 2; ++q) {
    // The corners point into this object's own Points, so it must not be copied or moved
    // afterwards.
    for (int k = 0; k < 4; ++k) Quads[q].corners[k] = &Points[kQuads[q][k]];
    Quads[q].colorWord = 0;
    Quads[q].textureIndex = kQuads[q][4];
    AddQuad(&Quads[q]);
  }
  SetHitPoints(0);
  DrawDistance = 5600000;
  FadeBand = 6000;
  DetailDistance = 5600000;
  AirFlag = 1;
  NoMapSensorArc = 1;
  NotTargetable = 1;
  std::strncpy(Name, "AC130", sizeof Name - 1);
  SavedAngles = Angles;
  Speed = 1500;
}

void CubAc130_CL::Update() {
  if (!IsRemoved()) {
    // At 30 hundredths of a degree an update, a full circle takes 36000 / 30 = 1200 updates.
    Angles.heading -= kTurn;
    BankStep(this, AngleDiff(SavedAngles.heading, Angles.heading) * -100, kBank, nullptr);
    SetAngles(Angles);
    CubPose step;
    step.z = -Speed;
    CubAngles turn = Angles;
    CubCommonCalc_CL::RotateVector(&step, &turn);
    MoveBy(step);
  }
  CubObj3d_CL::Update();
  SavedAngles = Angles;
}

void CubAc130_CL::Draw() { PlainModelDraw(this); }

void CubAc130_CL::DrawQuad(CubModelQuad* quad) { FlirDrawQuad(this, quad); }
