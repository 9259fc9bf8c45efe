// The plain stand-in player of scripted scenes: moved by its object scenario,
// it takes no input, no damage and no waypoints. It is no player machine, so
// every reader of the player machine's fields sees none while it stands.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubPlayerDummy3_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 99998;
  static constexpr std::uint32_t kModelPointCount = 28;

  void BuildModel(std::uint8_t far_flag) override;                                 // 1
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }             // 6
  std::int32_t GetTypeId() override { return kTypeId; }                            // 7
  void Draw() override {}                                                          // 9
  void OnKeysPressed(std::uint32_t /*mask*/) override {}                           // 11
  void OnKeysHeld(std::uint32_t /*mask*/) override {}                              // 12
  void OnKeysReleased(std::uint32_t /*mask*/) override {}                          // 13
  void OnAnalogInput(std::uint8_t /*injected*/, std::int32_t /*x*/, std::int32_t /*y*/,
                     std::uint8_t /*flags*/) override {}                           // 14
  void TakeDamage(std::uint32_t /*amount*/, CubObjBase_CL* /*attacker*/) override {}  // 17
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }             // 18
  CubBoundingBox GetBoundingBox() override;                                        // 27
  void AppendWaypoint(const CubWaypoint& /*waypoint*/) override {}                 // 28
  void AdvanceWaypoints() override {}                                              // 30
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                  // 46

  CubModelPoint Points[kModelPointCount];
};
