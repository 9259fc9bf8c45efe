// The ammunition item: a crate thrown into the air that falls back to hover
// above the ground until the player's machine touches it.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubPlayer_CL;

class CubBulletItem_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40214;
  static constexpr std::int32_t kHover = 1000;
  static constexpr std::int32_t kMapBorder = 92160;
  static constexpr std::int32_t kMapCell = 3072;
  static constexpr std::int32_t kGradeLabelDistance = 36000;

  std::uint8_t GetCollisionClass() override { return kCollisionTarget; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  bool Collide(CubObjBase_CL* other) override;
  CubBoundingBox GetBoundingBox() override;

  std::int32_t FallSpeed = 0;  // positive = downwards
  std::int32_t DriftX = 0;
  std::int32_t DriftZ = 0;
  std::uint8_t Grade = 0;

 private:
  static constexpr std::int32_t kReinforcement = 51;
  static constexpr std::int32_t kReinforcementScenario = 90002;
  // A V19E1 game's grade 5: a friendly V19E1 drops in ahead of the player
  // while one of its wingman slots is free.
  void CallReinforcement(CubPlayer_CL& player);
};

// The player's machine when it takes the user's commands; null otherwise.
CubObjBase_CL* CubSupplyReceiver(CubSystemManager_CL* system, CubObjBase_CL* unit);
// The pick-up counter, the resupplied statistic and the pick-up sound.
void CubSupplyFeedback(CubSystemManager_CL* system);
// Ends the low-damage warning once the machine is above 14 per cent.
void CubSupplyEndWarning(CubSystemManager_CL* system, const CubPlayer_CL& player);
