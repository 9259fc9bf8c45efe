/*
 * Builds and draws the antenna alone; its turning comes from the housing, which adds to the
 * antenna's joint angle.
 */
#include "Object/Concreate/scenery/cub_airport_radar.h"

#include "Object/Concreate/scenery/cub_airport_models.h"
#include "Object/Concreate/scenery/cub_airport_radar_body.h"

CubAirportRadar_CL::CubAirportRadar_CL() : Look(CubAirportModels::kAirportRadar) {}

void CubAirportRadar_CL::BuildModel(std::uint8_t far_flag) {
  if (far_flag) {
    Look.BuildLod(this);
  } else {
    Look.Build(this);
  }
}

void CubAirportRadar_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  // These match the housing's distances in CubAirportRadarBody_CL::Init3d, so the two parts are
  // set to fade alike.
  DrawDistance = 112000;
  FadeBand = 6000;
  DetailDistance = 112000;
  Look.AddQuads(this);
}

void CubAirportRadar_CL::DrawQuad(CubModelQuad* quad) { CubAirportRadarDrawQuad(this, quad); }
