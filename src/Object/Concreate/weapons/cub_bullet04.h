// The howitzer shell: lobbed high, it falls onto its target and bursts.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

// The launcher sets the arc through FallSpeed, because the pitch adds nothing to the vertical
// motion.
class CubBullet04_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40004;

  CubBullet04_CL() {
    OwnerId = static_cast<std::int32_t>(0x80000000u);
    OwnerType = static_cast<std::int32_t>(0x80000000u);
  }
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  void Draw() override;
  CubBoundingBox GetBoundingBox() override;

  // Vertical step per frame; negative values rise. Update adds 40 per frame up to 2000.
  std::int32_t FallSpeed = 0;
  // Added to the local z step, where forward is negative, so a positive value slows the shell.
  // Update clears both extras after one frame.
  std::int32_t ExtraForward = 0;
  std::int32_t ExtraSide = 0;
};
