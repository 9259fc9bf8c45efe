// The enemy cruise missile (42): follows its route low over the terrain,
// banking into its turns; over its target waypoint (kind 2) it pops up and
// dives. Any touch or the ground destroys it; what it touches takes 7500.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/cub_game_object.h"

class CubBgm109_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 42;
  static constexpr std::int32_t kPopUpRange = 110000;
  static constexpr std::uint32_t kContactDamage = 7500;
  static constexpr std::uint32_t kSelfDamage = 100;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override;

  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* /*sit*/, std::int32_t* /*fire_delay*/) override { return true; }
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;

  CubAircraftMesh<60, 54> Mesh;
  std::int32_t PreviousBankTarget = 0;
  CubAngles SavedAngles;
  std::uint8_t DiveFlag = 0;

 private:
  // One side of the quad, textured whatever its colour word.
  void DrawSide(CubModelQuad* quad);
};
