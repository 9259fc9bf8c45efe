// The Ka-50: an enemy attack helicopter with coaxial rotors and a chin
// cannon, which circles its target until it is behind it (factory type 8).
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_attack_helicopter.h"
#include "Object/cub_part_model.h"

class CubKa50Body_CL : public CubAttackHelicopter_CL {
 public:
  static constexpr std::int32_t kTypeId = 8;
  static constexpr std::uint32_t kFullRotor = 17270;
  static constexpr std::uint32_t kSearchLightPath = 4;
  static const CubAttackHelicopterRules kRules;

  CubKa50Body_CL() : CubAttackHelicopter_CL(kRules) {}

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void FinishDying() override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;
  void ReviewTactic(CubAiSituation* sit) override;

  void TurnRotors() override;

  std::uint8_t SearchlightPending = 1;

 private:
  CubModelPoint Points[137];
  CubModelQuad Quads[149];
};
