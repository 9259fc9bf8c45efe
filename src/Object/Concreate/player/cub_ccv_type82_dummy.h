// The visible body of the CCV Type-82 in the player's hands: one rigid model
// that the machine sets under itself every frame with the terrain's tilt. It
// is no unit: it collides with nothing and nobody aims at it.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubCcvType82Dummy_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50390;

  void BuildModel(std::uint8_t far_flag) override;                  // 1
  std::uint8_t GetCollisionClass() override { return kCollisionNone; }  // 6
  std::int32_t GetTypeId() override { return kTypeId; }                // 7
  void Update() override;                                              // 8
  void OnKeysPressed(std::uint32_t) override {}                        // 11
  void OnKeysHeld(std::uint32_t) override {}                           // 12
  void OnKeysReleased(std::uint32_t) override {}                       // 13
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }  // 18
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }  // 44
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                      // 46

 private:
  CubModelPoint Points[72];
  CubModelQuad Quads[40];
};
