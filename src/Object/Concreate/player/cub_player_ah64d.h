// The AH-64D as the player flies it: the movement keys tilt it, the tilt
// builds a world velocity that carries over from frame to frame, a collective
// lever sets the height above the ground that it climbs or sinks to by
// itself, and the turn input sets a yaw rate. A chain gun on a heat gauge,
// rockets from two pods, guided missiles, a radar lock and flares. The
// object draws nothing; its body is the jointed AH-64D model it carries.
//
// Flight in cub_player_ah64d.cpp, controls and weapons in
// cub_player_ah64d_controls.cpp.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/cub_player.h"

class CubPlayerAh64d_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kMachine = 90001;
  static constexpr std::int32_t kBodyType = 50245;
  static constexpr std::int32_t kSpeedCap = 760;
  static constexpr std::int32_t kFullCollective = 100;
  static constexpr std::int32_t kRotorSound = 97;
  static constexpr std::int32_t kRunDownFrames = 30;

  CubPlayerAh64d_CL() = default;
  ~CubPlayerAh64d_CL() override;  // 4

  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;  // 2
  void Update() override;                                                          // 8
  void OnKeysPressed(std::uint32_t mask) override;                                 // 11
  void OnKeysHeld(std::uint32_t mask) override;                                    // 12
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                     std::uint8_t flags) override;                                 // 14
  void OnDestroyed(CubObjBase_CL* attacker) override;                              // 18
  CubBoundingBox GetBoundingBox() override;                                        // 27
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                  // 46
  void PhysicsStep(CubAiSituation* sit) override;                                  // 68
  void Steer(std::uint32_t mask, std::uint8_t strong) override;                    // 74
  void BuildSightPoints() override;                                                // 75
  void RemoveWithCompanion() override;                                             // 76
  std::int32_t GetMachineKind() const override { return kMachine; }                // 77
  CubObjBase_CL* GetBodyModel() const override { return BodyModel; }

  // The height it flies to: y of the hover target over ground height h.
  std::int32_t HoverTarget(std::int32_t ground_height) const;

  // ---- fields, in the order of the record ----
  std::uint8_t RocketPodSide = 0;  // 0: the next rocket from point 5, 1: from point 3
  std::int32_t YawRate = 0;
  std::int32_t RotorSpinDown = 0;
  CubObjBase_CL* BodyModel = nullptr;
  std::int32_t VelocityX = 0;
  std::int32_t VelocityY = 0;  // y grows downwards
  std::int32_t VelocityZ = 0;
  std::int32_t BodyPitch = 0;
  std::int32_t BodyRoll = 0;
  std::int32_t Collective = 30;

 private:
  void RotorSound(std::int32_t target_y);
  void FlightStep(std::int32_t ground_height, std::int32_t target_y);
  void PlaceBody();
  void ExhaustHaze();
  // ---- weapons (cub_player_ah64d_controls.cpp) ----
  void FireGun();
  void FireRocket();
  void FireMissile();
  void DropFlares();
  // Where the gun's flash and smoke start.
  CubPose GunEffectPoint() const;
};
