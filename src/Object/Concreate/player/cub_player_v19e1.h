// The V19E1 as the player drives it: a four-legged machine on roller feet.
// The keys push a world velocity that carries over under a speed limit that
// grows while it is driven; sharp turns at speed skid it, the slope pushes it
// downhill, and its hull follows the ground. It calls an AC-130's fire with
// marker smoke and leads up to seven friendly V19E1 through its wingman slots.
//
// Controls and weapons live in cub_player_v19e1_controls.cpp, the wingman
// orders in cub_player_v19e1_orders.cpp.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/cub_player.h"

class CubPlayerV19e1_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kMachine = 90003;
  static constexpr std::int32_t kBodyType = 50418;
  static constexpr std::int32_t kGunshipType = 10004;
  static constexpr int kWingmanSlots = 7;

  // Its own weapon numbers.
  static constexpr std::uint8_t kMainGun = 1;
  static constexpr std::uint8_t kGuns = 2;
  static constexpr std::uint8_t kMissiles = 3;
  static constexpr std::uint8_t kRadar = 4;

  // Wingman orders.
  static constexpr std::uint8_t kOrderAdvance = 1;
  static constexpr std::uint8_t kOrderFormUp = 2;
  static constexpr std::uint8_t kOrderHold = 3;
  static constexpr std::uint8_t kOrderCharge = 4;

  static constexpr std::uint32_t kOrderKey = 0x100;
  static constexpr std::uint32_t kSecondaryFire = 0x80;

  ~CubPlayerV19e1_CL() override;  // 4

  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;  // 2
  void Update() override;                                                          // 8
  void OnKeysPressed(std::uint32_t mask) override;                                 // 11
  void OnKeysHeld(std::uint32_t mask) override;                                    // 12
  void OnKeysReleased(std::uint32_t mask) override;                                // 13
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                     std::uint8_t flags) override;                                 // 14
  CubBoundingBox GetBoundingBox() override;                                        // 27
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                  // 46
  void Steer(std::uint32_t mask, std::uint8_t strong) override;                    // 74
  void RemoveWithCompanion() override;                                             // 76
  std::int32_t GetMachineKind() const override { return kMachine; }               // 77
  CubObjBase_CL* GetBodyModel() const override { return BodyModel; }

  // Gives the chosen order to every wingman whose object still exists.
  void GiveWingmanOrder(std::uint8_t order);

  // ---- fields, in the order of the record ----
  std::int32_t TurnImpulse = 0;
  std::int32_t SkidFrames = 0;
  std::int32_t HullPitch = 0;
  std::int32_t HullHeading = 0;
  std::int32_t HullRoll = 0;
  std::int32_t AimPitch = 0;
  std::uint8_t TapState = 0;
  std::uint8_t TapWindow = 0;
  std::int32_t FormationStep = 0;
  std::int32_t LeanPitch = 0;
  std::int32_t LeanRoll = 0;
  CubObjBase_CL* BodyModel = nullptr;
  std::uint32_t SpeedLimit = 0;
  std::int32_t ImpulseX = 0;
  std::int32_t ImpulseY = 0;
  std::int32_t ImpulseZ = 0;
  std::int32_t VelocityX = 0;
  std::int32_t VelocityY = 0;
  std::int32_t VelocityZ = 0;
  std::int32_t PreviousVelocity[3] = {};
  std::int32_t SlopeDriftX = 0;
  std::int32_t SlopeDriftZ = 0;
  std::int32_t SmokeGrenades = 0;
  std::int32_t GrenadeDelay = 0;
  std::int32_t GunshipId = 0;
  std::uint8_t OrderKeyHeld = 0;
  std::uint8_t WingmanOrder = 0;
  std::uint8_t FormationChoice = 0;
  std::int32_t WingmanSlots[kWingmanSlots] = {};
  std::int32_t HeavyGunDelay = 0;
  std::uint32_t HeavyGunHeat = 0;

 private:
  // ---- steps of the update ----
  void HullStep();
  void DriveStep(std::int32_t* speed);
  void ScanUnits();
  void AnimateBody();
  void PlaceBody();

  // ---- controls ----
  void DoubleTap(std::uint32_t mask);
  void FireMainWeapon();
  void FireSecondary();
  void FireGunsHeld(std::uint32_t mask);
  void ChooseOrder(std::int32_t x, std::int32_t y);
  void StepFormation(bool right);
  // A model point of a part of the body, or of the machine without one.
  CubPose BodyPartPoint(std::uint32_t path, std::int32_t point, std::int32_t own_point) const;
  CubObjBase_CL* BodyPart(std::uint32_t path) const;
  void PlayWeapon(std::int32_t sound, std::int32_t cone, std::uint8_t volume);
};
