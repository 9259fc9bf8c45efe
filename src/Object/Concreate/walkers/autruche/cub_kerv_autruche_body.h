// The Autruche's body: both guns, muzzles 20 and 62, kept current at any distance.
// Its points are all written on every build; a destroyed part takes itself and the parts below it away.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervAutrucheBody_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50151;

  CubKervAutrucheBody_CL() : CubWalkerPart_CL(CubKervAutrucheModels::kBody, kTypeId, 20) {
    DirectWrite = true;
    RemovesOnDestroyed = true;
  }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override {
    CubWalkerPart_CL::Init3d(system, pose, angles, texture_table);
    LodPoints[1] = 62;
  }
};
