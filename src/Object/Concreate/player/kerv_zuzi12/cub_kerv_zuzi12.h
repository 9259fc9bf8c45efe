// The root of the jointed Type-12 model: the player's companion and the
// scripted display machine. It draws nothing itself; it picks a motion at its
// first frame and, at 0 hit points, burns as a wreck with smoke and blasts.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubKervZuzi12_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 35000;
  static constexpr std::int32_t kStandMotion = 108;
  static constexpr std::int32_t kClearedMotion = 105;
  static constexpr std::int32_t kWreckMotion = 106;
  static constexpr std::int32_t kClearedScenario = 100;

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  void DrawQuad(CubModelQuad* /*quad*/) override {}
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // A body at 0 hit points burns as a wreck: fire smoke and, later, blasts.
  // The player's other visible bodies burn the same way.
  static void WreckStep(CubObjBase_CL* body);

 private:
  static void BlastSet(CubObjBase_CL* body);

  CubModelPoint Points[2];
};
