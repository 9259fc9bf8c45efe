// Base of every unit: machines, vehicles, aircraft, self-steering missiles and
// the player's machines. Adds velocity, ability bits, sensors, aim joints, the
// four-state movement machine, the dying countdown and the per-frame behaviour
// driver (Update). Concrete classes shape a unit through the hooks 49..73.
//
// The driver's target, tactic, steering, aiming and firing steps live in
// cub_game_object_driver.cpp, cub_game_object_search.cpp and
// cub_game_object_steer.cpp; this file's .cpp holds the pass's frame, the
// movement machine, physics, collision response, damage and dying.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

// The per-pass record that the driver builds and hands to the hooks; hooks may
// change it and the driver reads it back after each one.
struct CubAiSituation {
  CubObjBase_CL* target = nullptr;
  std::uint32_t targetDistance = 0;
  std::int32_t targetAspect = 0;     // 0 = it moves straight away, 18000 = it faces us
  std::int32_t targetBearing = 0;    // relative to own heading, -17999..18000
  std::int32_t yawError = 0;
  std::int32_t pitchError = 0;
  std::int32_t aimHeading = 0;
  std::int32_t aimPitch = 0;
  std::int32_t waypointBearing = 0;  // 0 without a waypoint
  std::uint8_t tactic = 0;           // 0 hold, 1 engage, 2 follow route, 3 evade
};

// A nearby unit of the own side, refilled every pass; no ownership.
struct CubFriendSlot {
  CubObjBase_CL* object = nullptr;
  std::int32_t pitch = 0;
  std::int32_t yaw = 0;
  std::uint32_t distance = 0;
};

class CubGameObject_CL : public CubObj3d_CL {
 public:
  static constexpr int kFriendSlots = 6;

  // Movement states.
  static constexpr std::int32_t kStateNone = -1;
  static constexpr std::int32_t kStateStand = 0;
  static constexpr std::int32_t kStateWalk = 2;
  static constexpr std::int32_t kStateDash = 4;
  static constexpr std::int32_t kStateJump = 8;

  // Ability bits.
  static constexpr std::uint32_t kAbilitySteer = 0x01;
  static constexpr std::uint32_t kAbilityWalk = 0x02;
  static constexpr std::uint32_t kAbilityDash = 0x04;
  static constexpr std::uint32_t kAbilityJump = 0x08;
  static constexpr std::uint32_t kAbilityAim = 0x10;
  static constexpr std::uint32_t kAbilityFire = 0x20;
  static constexpr std::uint32_t kAbilityWeave = 0x40;

  // Tactics.
  static constexpr std::uint8_t kTacticHold = 0;
  static constexpr std::uint8_t kTacticEngage = 1;
  static constexpr std::uint8_t kTacticRoute = 2;
  static constexpr std::uint8_t kTacticEvade = 3;

  // Messages of OnMessage.
  static constexpr std::uint32_t kFreezeMessage = 100;
  static constexpr std::uint32_t kWireViewMessage = 101;

  CubGameObject_CL() = default;
  ~CubGameObject_CL() override = default;

  // ---- overrides of the object base ----
  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;  // 2
  void Update() override;                                                          // 8
  void OnMessage(std::uint32_t message) override;                                  // 15
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;         // 17
  void OnDestroyed(CubObjBase_CL* attacker) override;                              // 18
  CubAngles GetAimAngles() override;                                               // 33
  CubAngles GetSightAngles() override;                                             // 38
  std::uint8_t GetSkillLevel() override;                                           // 39
  void SetAttackTarget(const CubPose& point, std::int32_t frames) override;        // 40

  // ---- hooks, in slot order (sit = the pass's record, countdown = the state countdown) ----
  virtual bool CanEngage(CubObjBase_CL* /*object*/) { return true; }                    // 49
  virtual void EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}      // 50
  virtual void ExitStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}       // 51
  virtual void UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}     // 52
  virtual void EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}       // 53
  virtual void ExitWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}        // 54
  virtual void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown);                // 55
  virtual void EnterDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}       // 56
  virtual void ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}        // 57
  virtual void UpdateDash(CubAiSituation* sit, std::int32_t* countdown);                // 58
  virtual void EnterJump(CubAiSituation* sit, std::int32_t* countdown);                 // 59
  virtual void ExitJump(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {}        // 60
  virtual void UpdateJump(CubAiSituation* sit, std::int32_t* countdown);                // 61
  virtual void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                          std::int32_t owner_type);                                    // 62
  virtual void FinishDying() {}                                                        // 63
  virtual void DyingStep(std::int32_t* /*dying_countdown*/) {}                         // 64
  virtual void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                            std::int32_t* turn_limit);                                 // 65
  virtual void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                            std::int32_t* yaw_step, std::int32_t* up_limit,
                            std::int32_t* down_limit, std::int32_t* yaw_limit);        // 66
  virtual bool Fire(CubAiSituation* sit, std::int32_t* fire_delay);                    // 67
  virtual void PhysicsStep(CubAiSituation* sit);                                       // 68
  virtual void OnLanding() {}                                                          // 69
  virtual void ReviewTactic(CubAiSituation* /*sit*/) {}                                // 70
  virtual void UpdatePosture(CubAiSituation* /*sit*/) {}                               // 71
  virtual std::int32_t GetSpeedCap() { return 0; }                                     // 72
  // Takes a scenario route or a detour point (cub_game_object_steer.cpp).
  virtual void StartRoute();                                                           // 73

  // ---- settings of the concrete classes ----
  // Adds the bits each one implies: walk adds steer, dash walk, jump dash, fire aim.
  void SetStateFlags(std::uint32_t bits);
  void SetSensorRanges(std::uint32_t cone_range, std::uint32_t cone_half_angle,
                       std::uint32_t all_round_range);
  // 0 means the unit itself pitches or turns.
  void SetAimJoints(std::int32_t pitch_joint, std::int32_t yaw_joint);
  void SetSlopeLimits(double first_ratio, double second_ratio);
  void GetVelocity(std::int32_t* lateral, std::int32_t* vertical, std::int32_t* forward) const;
  bool IsOnGround() const { return WasOnGround != 0; }
  bool IsDying() const { return DyingCountdown != 0; }

  // ---- behaviour driver (Update runs them in this order) ----
  // Steps 1-2: reset the record, aim angles, waypoint bearing, countdowns.
  void DriverBeginPass(CubAiSituation* sit);
  // Steps 3-6: keep, search and fall back to a spotted enemy; fills the friend slots.
  void DriverFindTarget(CubAiSituation* sit);
  // Step 7: bearing, errors, aspect and lead towards the target or attack point.
  void DriverTargetGeometry(CubAiSituation* sit);
  // Step 8: the tactic from the current waypoint.
  void DriverChooseTactic(CubAiSituation* sit);
  // Step 10: the evade countdown's stand, back-off and turn-away phases.
  void DriverEvade(CubAiSituation* sit);
  // Step 11: the periodic look to the sides.
  void DriverLookAround(CubAiSituation* sit);
  // Step 13.
  void RunStateMachine(CubAiSituation* sit);
  // Step 14.
  void ApplySpeedCap(CubAiSituation* sit);
  // Step 15 (without the side-step memory).
  void MovementStep(CubAiSituation* sit);
  // Step 16.
  void RunDyingCountdown();
  // Step 17 (cub_game_object_steer.cpp).
  void SteerStep(CubAiSituation* sit);
  // Step 18, aim then fire (cub_game_object_steer.cpp).
  void AimStep(CubAiSituation* sit);
  void FireStep(CubAiSituation* sit);
  // Half-extents of the ground map; 307200 each without a ground object.
  void GetMapBounds(std::int32_t* half_width, std::int32_t* half_depth) const;
  void RememberFriend(CubObjBase_CL* object);
  // The friendly-fire check before firing.
  bool IsLineClear(CubAiSituation* sit);

  // Calls the Enter, Exit or Update hook of a state; other states have none.
  void CallEnter(std::int32_t state, CubAiSituation* sit);
  void CallExit(std::int32_t state, CubAiSituation* sit);
  void CallUpdate(std::int32_t state, CubAiSituation* sit);
  // The waypoint caps the speed: speed-cap flag 1, not engaging, not in the air.
  bool IsCapped(const CubAiSituation* sit) const;

  // ---- fields, in the order of the record ----
  std::int32_t TargetHoldCountdown = 0;
  std::int32_t WeaveTurn = 800;
  std::int32_t StateCountdown = 1;
  std::int32_t DyingCountdown = 0;
  std::int32_t MoveState = kStateNone;
  std::int32_t PitchJoint = 0;
  std::int32_t YawJoint = 0;
  std::int32_t SideStepCountdown = 0;
  std::int32_t WeaveCountdown = 0;
  std::int32_t LastHitAge = -1;
  std::int32_t ApproachFrames = 0;
  std::int32_t AppliedTurn = 0;
  std::int32_t SideStepTurn = 0;
  double FirstSlopeRatio = 0.3;
  double SecondSlopeRatio = 1.0;
  std::uint8_t JumpRequest = 0;
  std::uint8_t SideStepOff = 0;
  std::uint8_t LookOffsetOn = 0;
  std::uint8_t LookAroundOn = 0;
  std::int32_t RestPitch = 0;
  std::int32_t LookOffset = 0;
  std::int32_t AttackPoint[3] = {0, 0, 0};
  std::int32_t AttackPointCountdown = 0;
  std::int32_t FireDelay = 1;
  std::uint8_t OnGround = 0;
  std::uint8_t WasOnGround = 0;
  std::uint8_t SlopeLimited = 0;
  std::uint8_t Blocked = 0;
  std::uint32_t AbilityBits = 0;
  std::int32_t LateralSpeed = 0;
  std::int32_t VerticalSpeed = 0;  // positive = downwards
  std::int32_t ForwardSpeed = 0;
  std::int32_t TargetId = 0;
  std::uint32_t ConeRange = 35000;
  std::uint32_t AllRoundRange = 0;
  std::uint32_t ConeHalfAngle = 60;
  std::uint32_t EngagementRange = 50000;
  std::uint8_t SearchOff = 0;
  std::uint8_t LeadOn = 0;
  std::uint8_t DesignationCountdown = 0;
  std::uint8_t SideStepMemory = 0;
  std::uint8_t Frozen = 0;
  std::uint8_t EvadeCountdown = 0;
  std::int32_t LeadDivisor = 2000;
  CubFriendSlot FriendSlots[kFriendSlots];
  std::int32_t TacticHoldCountdown = 0;

};
