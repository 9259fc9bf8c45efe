// The C-17 transport on a scripted course (11000 friendly, 11001 enemy): it
// flies straight along its nose at 700 a frame; its object script fires flare
// salvoes and drops objects behind it. Shot down it falls burning and crashes.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/cub_obj_3d.h"

class CubC17_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 11000;
  static constexpr CubEngineLoop kEngineLoops[3] = {
      {54, 0, 36000, 162000, 255},
      {55, 0, 10000, 180000, 350},
      {56, 18000, 12000, 180000, 500},
  };

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t message) override;
  void SpawnChild(std::int32_t type_id, std::int32_t scenario_number) override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  CubAircraftMesh<172, 186> Mesh;
  std::int32_t Dying = 0;
  std::int32_t VelocityY = 0;
  std::int32_t VelocityZ = 0;
  std::int32_t VelocityX = 0;

 private:
  CubPose WorldVelocity();
};
