// The player's Type-12 while a scenario walks it in: driven by its object
// scenario like a computer unit until the scene enables its input, then it
// hands over to the real machine of the chosen kind, keeping its speed.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/cub_player.h"

class CubPlayerDummy_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kTypeId = 99997;

  ~CubPlayerDummy_CL() override;                                               // 4
  std::int32_t GetTypeId() override { return kTypeId; }                        // 7
  void Update() override;                                                      // 8
  void OnKeysPressed(std::uint32_t /*mask*/) override {}                       // 11
  void OnKeysHeld(std::uint32_t /*mask*/) override {}                          // 12
  void OnKeysReleased(std::uint32_t /*mask*/) override {}                      // 13
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                              // 46

  std::int32_t PreviousPosition[3] = {};
};
