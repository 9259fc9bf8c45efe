// A free-flying observer that stands as the player in scripted scenes: it
// moves by the keys, keeps clear of the ground, is nobody's target, fires
// rockets and long missiles, and gives way to a Type-12 on a key.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/cub_player.h"

class CubPlayerDummy2_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kTypeId = 9000;
  static constexpr std::int32_t kClearance = 900;

  ~CubPlayerDummy2_CL() override = default;                                     // 4
  std::uint8_t GetCollisionClass() override { return kCollisionNone; }          // 6
  void Update() override;                                                       // 8
  void OnKeysPressed(std::uint32_t mask) override;                              // 11
  void OnKeysHeld(std::uint32_t mask) override;                                 // 12
  void OnKeysReleased(std::uint32_t /*mask*/) override {}                       // 13
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                     std::uint8_t flags) override;                              // 14
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                               // 46

  std::int32_t PreviousPosition[3] = {};
};
