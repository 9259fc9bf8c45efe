// The AH-64D player machine's visible body: the one AH-64D body table with
// its gun, main rotor, radar and tail rotor hung on it. Only its player
// machine moves and updates it; it turns its rotors, and once its hit points
// are 0 it is a burning wreck whose rotors run down.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_rotor_owner.h"
#include "Object/cub_obj_3d.h"

class CubAh64dDummy_CL : public CubObj3d_CL, public CubRotorOwner {
 public:
  static constexpr std::int32_t kTypeId = 50245;
  static constexpr std::int32_t kFullRotor = 20000;
  static constexpr std::int32_t kGunPath = 1;
  static constexpr std::int32_t kMainRotorPath = 2;
  static constexpr std::int32_t kTailRotorPath = 4;

  void BuildModel(std::uint8_t far_flag) override;                        // 1
  std::int32_t GetTypeId() override { return kTypeId; }                   // 7
  void Update() override;                                                 // 8
  void OnDestroyed(CubObjBase_CL* attacker) override;                     // 18
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                         // 46
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

  std::uint32_t GetRotorSpeed() const override {
    return RotorSpeed > 0 ? static_cast<std::uint32_t>(RotorSpeed) : 0;
  }

  // Both rotors' turn per frame, 1/100 degree.
  std::int32_t RotorSpeed = kFullRotor;

 private:
  void Explode();

  CubModelPoint Points[277];
  CubModelQuad Quads[256];
};
