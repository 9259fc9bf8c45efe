// An unseen MLRS battery placed by a scenario: two salvoes of 15 rockets on
// a schedule drawn from its object id, so launchers side by side ripple in
// turn; at its end it goes up in a large blast while an F-2 is about.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubDummyMlrs_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33105;
  static constexpr std::uint32_t kSalvo = 15;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  // Any message launches one rocket of the current salvo.
  void OnMessage(std::uint32_t message) override;
  void Draw() override {}

  std::uint32_t RocketCount = 0;
  std::uint32_t SalvoStartFrame = 0;

 private:
  void ClosingBlast();
};
