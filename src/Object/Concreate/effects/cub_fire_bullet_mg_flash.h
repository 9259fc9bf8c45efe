// The machine gun's muzzle flash: four frames that keep up with the gun.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubFireBulletMgFlash_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31013;
  static constexpr std::int32_t kLastImage = 3;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t ImageIndex = 0;
  // The firing machine's motion this frame, set by whoever fires.
  std::int32_t CarriedVelocity[3] = {0, 0, 0};
};

// The set-up the machine gun's flash and smoke share: a random turn that
// never lies flat.
void CubInitGunPuff(CubObjBillbord_CL* sprite, std::int32_t* image_index);
