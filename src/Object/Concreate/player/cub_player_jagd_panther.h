// The JagdPanther as the player drives it: the Type-12's walking, dashing and
// jumping with its own constants, twin machine guns in place of the cannon,
// a long jet jump that lifts itself when driven fast, and its own jointed
// body. The Type-12 companion the base makes stays hidden; everything seen
// from outside is the body model.
//
// Keys and weapons live in cub_player_jagd_panther_controls.cpp, the body's
// burners, motions and joints in cub_player_jagd_panther_body.cpp.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/cub_player.h"

class CubPlayerJagdPanther_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kMachine = 90000;
  static constexpr std::int32_t kBodyType = 50329;
  static constexpr std::int32_t kBodySolePoint = 11;
  static constexpr std::int32_t kHitPoints = 900;

  ~CubPlayerJagdPanther_CL() override;  // 4

  void Update() override;                                                          // 8
  void OnKeysPressed(std::uint32_t mask) override;                                 // 11
  void OnKeysHeld(std::uint32_t mask) override;                                    // 12
  CubBoundingBox GetBoundingBox() override;                                        // 27
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                  // 46
  void Steer(std::uint32_t mask, std::uint8_t strong) override;                    // 74
  void RemoveWithCompanion() override;                                             // 76
  std::int32_t GetMachineKind() const override { return kMachine; }               // 77
  CubObjBase_CL* GetBodyModel() const override { return BodyModel; }

  // ---- fields, in the order of the record ----
  std::uint8_t JumpLift = 0;
  std::uint8_t GunSide = 0;
  std::uint8_t RocketSide = 0;
  CubObjBase_CL* BodyModel = nullptr;

 private:
  // ---- steps of the update ----
  bool MoveStepJagd();
  void JumpRule();
  void AnimateBody();

  // ---- keys and weapons ----
  void Jump();
  void FireGunPair();
  void FireGun();
  void FireRocket();
  void FireMissile();
  // A part of the body by joint path; null when there is none.
  CubObjBase_CL* BodyPart(std::uint32_t path) const;
  // The ground under the machine, or its own y without a ground.
  CubPose GroundUnder() const;
};
