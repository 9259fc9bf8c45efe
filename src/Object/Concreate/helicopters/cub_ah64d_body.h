// The computer-driven AH-64D: an attack helicopter with a chin cannon, main
// and tail rotors and a mast radar; enemy as type 21, friendly as type 45.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_attack_helicopter.h"
#include "Object/cub_part_model.h"

class CubAh64dBody_CL : public CubAttackHelicopter_CL {
 public:
  static constexpr std::int32_t kTypeId = 21;
  static constexpr std::uint32_t kFullRotor = 20000;
  // The orders of the command submenu it takes: pass point, stay, patrol, follow, cover.
  static constexpr std::int32_t kOrderMask = 0x2F;
  static const CubAttackHelicopterRules kRules;

  CubAh64dBody_CL() : CubAttackHelicopter_CL(kRules) {}

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void OnMessage(std::uint32_t message) override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  bool CanEngage(CubObjBase_CL* object) override;
  void FinishDying() override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void ReviewTactic(CubAiSituation* sit) override;

 protected:
  bool TooLowFlying() override { return CubHelicopter::TooLow(this, ExtraAltitude, true); }

 private:
  CubModelPoint Points[277];
  CubModelQuad Quads[256];
};
