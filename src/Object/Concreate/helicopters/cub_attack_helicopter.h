// The computer-driven attack helicopters (the Ka-50 and the AH-64D): parked
// until their route starts the engine, the rotor spun up by 50 a frame, the
// climb into their height band, the cannon, flares, the bank and the fall.
// Each machine gives its numbers in a rule table; the hooks are shared.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_helicopter_routines.h"
#include "Object/Concreate/helicopters/cub_rotor_owner.h"
#include "Object/cub_game_object.h"

struct CubAttackHelicopterRules {
  std::uint32_t fullRotor;    // the only speed at which it flies and fights
  std::uint32_t slowTop;      // up to here still blades; above it wash and haze
  std::uint32_t lowSoundTop;  // the all-round hum up to here
  std::int32_t sounds[3];     // hum, front loop, main loop
  std::int32_t stoppedLoops[3];
  bool stopWithVelocity;
  std::int32_t exhausts[2];
  std::uint8_t flareSkill;
  bool flaresInReview;        // else in Update, before the engine sound
  std::uint32_t fireRange;
  std::int32_t outOfReachDelay;  // -1: Fire leaves the delay alone
  bool shotTakesBodyRoll;
  std::int32_t drag, gravityCap, accel, climbCap, turnLimit;
  std::int32_t aimLimits[5];
  std::uint32_t startSensors[3][3];  // ordinary first waypoint, held one, later one
  bool heldSensorsBySkill;           // the all-round range of a held start grows by skill
  CubHelicopter::BankRule bank;
  std::int32_t debrisBase, finalDebrisRange;
  std::int32_t rotorPaths[2];
  CubAngles rotorTurns[2];  // per unit of rotor speed
};

// The engine loop a rotor speed asks for.
struct CubEngineBand {
  std::int32_t sound;
  std::uint32_t volume;
  std::uint32_t audible;
};

class CubAttackHelicopter_CL : public CubGameObject_CL, public CubRotorOwner {
 public:
  explicit CubAttackHelicopter_CL(const CubAttackHelicopterRules& rules) : Rules(rules) {}

  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  void Update() override;
  void SetWaypointAhead(std::int32_t heading) override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;
  void PhysicsStep(CubAiSituation* sit) override;

  std::uint32_t GetRotorSpeed() const override { return RotorSpeed; }
  bool AtFullRotor() const { return RotorSpeed == Rules.fullRotor; }

  // ---- the steps, also for the tests ----
  // The route starts the engine (first step of ReviewTactic).
  void StartEngine();
  // Rear aspect of the engaged target.
  void CheckRearAspect(CubAiSituation* sit);
  // The trigger and the pairs of a flare sequence.
  void FlareStep();
  // The engine loop by rotor band.
  void EngineSound();
  CubEngineBand EngineBandFor(std::uint32_t rotor_speed) const;
  // The rotor step, then whatever the machine adds before the wash.
  virtual void TurnRotors();
  // The roll into the turn since the last frame.
  void BankStep();
  // Fire-range and line-of-sight tests, then the shot.
  bool FireCannon(CubAiSituation* sit, std::int32_t* fire_delay);

  const CubAttackHelicopterRules& Rules;
  std::uint8_t RearAspect = 0;
  std::uint8_t EngineStarted = 0;
  std::uint8_t FlareCountdown = 0;
  std::uint8_t FlaresLeft = 6;
  CubPose CrashDrift;
  CubAngles PreviousAngles;
  std::int32_t CruiseSpeedOffset = 0;
  std::int32_t ExtraAltitude = 0;
  std::uint32_t RotorSpeed = 0;

 protected:
  // The settings both take after the base initialisation.
  void InitHelicopter(std::uint32_t hit_points, std::uint32_t fire_range);
  // Side 0 helicopters on a kind-4 waypoint hold or engage by distance.
  bool FollowsPlayerOrder() const;
  // The height band while flying on: the AH-64D adds its extra and reads 0 in the ending.
  virtual bool TooLowFlying() { return CubHelicopter::TooLow(this, 0, false); }
};
