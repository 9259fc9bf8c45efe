// The CH-47J: the friendly transport helicopter that flies its route, turns
// away from a landing zone with enemies near it, lands and lays resupply
// zones for the player from its limited stocks, then takes off again.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_helicopter_routines.h"
#include "Object/Concreate/helicopters/cub_rotor_owner.h"
#include "Object/Concreate/weapons/cub_supply_carrier.h"
#include "Object/cub_game_object.h"
#include "Object/cub_part_model.h"

class CubCh47jBody_CL : public CubGameObject_CL, public CubRotorOwner, public CubSupplyCarrier {
 public:
  static constexpr std::int32_t kTypeId = 4;
  static constexpr std::int32_t kRotorTurn = 17270;
  static constexpr std::int32_t kEngineSound = 48;
  static constexpr std::int32_t kTakeOffMotion = 9;
  static constexpr std::int32_t kLandingMotion = 10;
  static constexpr std::int32_t kHotZoneReach = 30000;
  static constexpr std::int32_t kStockAge = 15;
  // How far a frame it moves off a machine it has come down on.
  static constexpr std::int32_t kSlideOff = 60;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t message) override;
  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void ExitWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;

  std::uint32_t GetRotorSpeed() const override { return kRotorTurn; }
  CubSupply::Stocks* SupplyStocks() override { return &Stocks; }

  // ---- the steps, also for the tests ----
  // The stocks by skill, on the frame whose age is 15.
  void SetStocks();
  // The check of the landing zone for enemies; true when it turned away.
  bool CheckLandingZone(CubAiSituation* sit);
  // Whether a point is on the map (a scene without a ground counts as all map).
  bool InsideMapAt(std::int32_t x, std::int32_t z) const;

  std::uint8_t StartCallDone = 0;
  std::uint8_t DoneCallDone = 0;
  std::uint8_t InsideMap = 0;
  std::uint8_t TransitMode = 0;
  std::int32_t ExtraHeight = 0;
  std::int32_t LzCooldown = 0;
  CubAngles PreviousAngles;
  CubSupply::Stocks Stocks;
  // Set by the last collision pass while it rests on a machine: the step
  // along its own length that takes it off, away from the machine.
  CubPose SlideStep;

 private:
  // The calls 36 and 38 go out only while the player flies and the camera follows it.
  bool PlayerListening() const;
  void InstallMotion(std::int32_t number);

  CubModelPoint Points[122];
  CubModelQuad Quads[103];
};
