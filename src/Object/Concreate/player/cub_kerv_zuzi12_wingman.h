// The computer-driven Type-12: the enemy Type-12, the friendly wingman that
// follows the player or a route and reports over the radio, and the tutorial
// partners. It wears the Type-12 joint tree and fills the behaviour driver's
// hooks as a jet-assisted walker: walk, burner dash, jumps, flares against
// homing missiles, the gun on the ground, rockets from the top of a jump and
// missiles or the machine gun against aircraft.
#pragma once

#include <cstdint>

#include "Control/cub_machine_assembly.h"
#include "Object/cub_game_object.h"

class CubKervZuzi12Wingman_CL : public CubGameObject_CL, public CubMachineSettings_CL {
 public:
  static constexpr std::int32_t kRootType = 50081;
  static constexpr std::int32_t kEnemyId = 27;
  static constexpr std::int32_t kWingmanId = 9998;
  static constexpr std::int32_t kSecondWingmanId = 9999;
  static constexpr std::uint32_t kHitPoints = 675;
  static constexpr std::uint8_t kFlares = 8;
  static constexpr std::uint8_t kRockets = 50;
  static constexpr std::uint8_t kMissiles = 4;
  static constexpr std::int32_t kArrivalReport = 44;
  static constexpr std::int32_t kContactReport = 45;
  // What the tutorial partners are called.
  static constexpr char kPartnerName[] = "TYPE-12 PARTNER";

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;                           // 1
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }       // 6
  std::int32_t GetTypeId() override;                                         // 7
  void Update() override;                                                    // 8
  void OnMessage(std::uint32_t message) override;                            // 15
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;   // 17
  CubBoundingBox GetBoundingBox() override;                                  // 27
  void SetWaypointAhead(std::int32_t heading) override;                      // 29
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                            // 46

  // ---- driver hooks ----
  void EnterStand(CubAiSituation* sit, std::int32_t* countdown) override;     // 50
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;      // 53
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;     // 55
  void EnterDash(CubAiSituation* sit, std::int32_t* countdown) override;      // 56
  void ExitDash(CubAiSituation* sit, std::int32_t* countdown) override;       // 57
  void UpdateDash(CubAiSituation* sit, std::int32_t* countdown) override;     // 58
  void EnterJump(CubAiSituation* sit, std::int32_t* countdown) override;      // 59
  void UpdateJump(CubAiSituation* sit, std::int32_t* countdown) override;     // 61
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;                          // 62
  void FinishDying() override;                                                // 63
  void DyingStep(std::int32_t* dying_countdown) override;                     // 64
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                    std::int32_t* turn_limit) override;                       // 65
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;                        // 66
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;          // 67
  void PhysicsStep(CubAiSituation* sit) override;                             // 68
  void OnLanding() override;                                                  // 69
  void ReviewTactic(CubAiSituation* sit) override;                            // 70
  void UpdatePosture(CubAiSituation* sit) override;                           // 71
  std::int32_t GetSpeedCap() override { return SpeedBonus + 400; }            // 72

  // ---- what the assemblies set ----
  void SetMachineFlag(CubMachineFlag flag) override;
  void SetSizeClass(std::uint8_t /*size_class*/) override {}

  // ---- fields, in the order of the record ----
  std::uint8_t TargetLooksAway = 0;
  std::uint8_t ArrivalReported = 0;
  std::uint8_t Collapsing = 0;
  std::uint8_t FlareCount = kFlares;
  std::uint8_t FlareTimer = 0;
  std::uint8_t Rockets = kRockets;
  std::uint8_t ContactReported = 0;
  std::uint8_t Missiles = kMissiles;
  std::uint8_t MissileCooldown = 0;
  std::uint8_t KeepCourse = 0;
  std::uint8_t ActiveInEnding = 0;
  std::int32_t TurnRate = 0;
  std::uint32_t StrideLevel = 0;
  std::int32_t SpeedBonus = 0;
  CubModelPoint Points[2];
  std::uint8_t TacticMode = 0;
  std::uint8_t TacticHold = 0;
  std::uint8_t AlternateId = 0;
  std::uint8_t HitCounter = 0;
  const CubWaypoint* LastRouteNode = nullptr;  // compared, never read through

 private:
  bool Friendly() const { return Side == 0; }
  bool CanJump() const { return (AbilityBits & kAbilityJump) != 0; }
  // The radio reports of a friendly first wingman while the player drives.
  void ReportArrival();
  // Update steps 4 to 8: wings, burners, turn rate and the legs of a dash or jump.
  void PoseWingsBurnersAndLegs();
  void BurnerGlowAndExhaust();
  void MissileWarningAndFlares();
  void Dust(std::uint32_t every);
  // At the ground under the machine; at its own y without a ground.
  void ShockWaveBelow();
  void ScriptedShot();
  void ScriptedDistantExplosion();
};
