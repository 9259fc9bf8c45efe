// The unarmed four-wheel truck: drives its scenario route, rocks on its
// suspension, raises dust and dies in a small blast. Enemy under type 10,
// friendly under 34; it also carries five of the tutorial's targets.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class Cub4wTruck_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 10;
  static constexpr std::int32_t kPointCount = 46;
  static constexpr std::int32_t kQuadCount = 37;

  Cub4wTruck_CL();
  ~Cub4wTruck_CL() override = default;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  // A hit does not turn the truck towards the shooter.
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void PhysicsStep(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override;
  // The driver's detour for a blocked unit does not apply to a truck.
  void StartRoute() override {}

  // Suspension phases in degrees; they run only while the truck drives.
  std::int32_t BobPitchPhase = 0;
  std::int32_t BobRollPhase = 0;

 protected:
  // One sound request from the truck, with its angles and id.
  void Sound(std::int32_t sound, std::uint32_t mode, const CubPose& at, const CubPose& velocity,
             std::uint32_t distance, std::uint32_t volume);
  void StopEngine();

 private:
  CubModelPoint Points[kPointCount];
  CubModelQuad Quads[kQuadCount];
};
