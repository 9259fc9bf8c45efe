// The ZO-1 as the player drives it: a light Type-12 that wears its own
// Type-12 model (8998). Its jump is a boost held while its energy lasts; fast
// enough it climbs and glides; a double-tapped direction key throws it aside
// while boosting; among trees it walks and its data link drops.
//
// The keys and the rocket pods live in cub_player_vw1_controls.cpp.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/cub_player.h"

class CubPlayerVW1_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kMachine = 90004;
  static constexpr std::uint32_t kBoostFull = 7000;
  // A jump needs more energy than this; its four impulses spend it.
  static constexpr std::uint32_t kJumpEnergy = 1440;

  // Double-tap states: first press, its release, the maneuver.
  static constexpr std::uint8_t kTapForward = 1;
  static constexpr std::uint8_t kTapBackward = 11;
  static constexpr std::uint8_t kTapLeft = 21;
  static constexpr std::uint8_t kTapRight = 31;

  void Update() override;                                                          // 8
  void OnKeysReleased(std::uint32_t mask) override;                                // 13
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                  // 46
  void Steer(std::uint32_t mask, std::uint8_t strong) override;                    // 74
  std::int32_t GetMachineKind() const override { return kMachine; }               // 77

  // ---- fields, in the order of the record ----
  std::uint8_t RocketPodSide = 0;  // 1: the next rocket from point 3, else 5
  std::uint8_t ManeuverTimer = 0;
  std::uint8_t ManeuverState = 0;
  std::uint8_t LinkHoldFrames = 0;
  std::uint32_t BoostEnergy = kBoostFull;

 protected:
  std::int32_t BumpSoundThreshold() const override { return 72; }
  void FireHeld() override;
  void BoostKeyHeld(std::uint32_t mask) override;
  void JumpKeyPressed() override;
  void DoubleTapPressed(std::uint32_t mask) override;

 private:
  // ---- steps of the update ----
  // True in a frame of slope or wood walking.
  bool MoveStepVW1(std::int32_t height);
  void BoostStep(std::int32_t height);
  void WoodsAndLink(std::int32_t height);
  void SpendEnergy(std::uint32_t cost);
  void DoubleTapReleased(std::uint32_t mask);
};
