// The computer-driven V19E1: a four-legged gun machine whose body is itself
// the unit and carries its own model; the gun, two cannon arms, a missile
// launcher and four three-part legs hang on its joint tree. It serves as an
// enemy on plain feet (23) or rollers (24), as the friendly wingman (51) of
// the player's V19E1 and as the size series 46-50 that leave ammunition.
#pragma once

#include <cstdint>
#include <span>

#include "Control/cub_machine_assembly.h"
#include "Object/cub_game_object.h"

class CubV19e1Body_CL : public CubGameObject_CL, public CubMachineSettings_CL {
 public:
  static constexpr std::int32_t kPointCount = 99;
  static constexpr std::int32_t kQuadCount = 97;
  static constexpr int kWingmanSlots = 7;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return 1; }
  std::int32_t GetTypeId() override;
  void Update() override;
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void AdvanceWaypoints() override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- driver hooks ----
  bool CanEngage(CubObjBase_CL* object) override;
  void EnterStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void ExitDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override { return 350 + SpeedBonus; }

  // ---- what the assemblies set ----
  void SetMachineFlag(CubMachineFlag flag) override;
  void SetSizeClass(std::uint8_t size_class) override { SizeVariant = size_class; }

  // The point of this machine's wingman slot in formation `type` (0..3)
  // around the player; its own pose without a slot.
  void GetFormationPoint(CubPose* out, std::int32_t type);

  // The player's wingman slots, or none. Only the player's own V19E1 has
  // them; no other machine's data is ever written as slots.
  static std::span<std::int32_t> WingmanSlotsOf(CubObjBase_CL* player);
  // Writes `id` into the first empty slot: its index, or -1 when all are taken.
  static std::int32_t ClaimSlot(std::span<std::int32_t> slots, std::int32_t id);
  // The offset of slot `slot` in formation `type`, before the player's heading;
  // false for a type above 3.
  static bool FormationOffset(std::int32_t slot, std::int32_t type, CubPose* out);

  // In missions 18 to 23 the wingman in slot `slot` shows its slot's pictures
  // on body quads 67 and 68.
  void ShowSlotPictures(std::int32_t slot);

  bool IsFriendly() const { return Side == 0; }
  CubModelQuad* BodyQuads() { return Quads; }

  // ---- fields, in the order of the record ----
  CubModelPoint Points[kPointCount];
  CubModelQuad Quads[kQuadCount];
  std::uint8_t MissileReload = 0;
  std::uint8_t MissilesLeft = 2;
  std::uint8_t SmokeCharges = 1;
  std::uint8_t SteerLatchFresh = 0;
  std::uint8_t SteerLatchMode = 0;
  std::int32_t SteerLatchTurn = 0;
  std::int32_t SteerLatchLimit = 0;
  std::int32_t SteerLatchCount = 0;
  std::int32_t SpeedBonus = 0;
  std::uint8_t RollerFeetFlag = 0;
  std::uint8_t SizeVariant = 0;

 private:
  void FirstFrame();
  void SmokeCharge();
  void HeavyGun(CubAiSituation* sit, std::int32_t* fire_delay);
  bool Cannon(CubAiSituation* sit, std::int32_t* fire_delay);
  void Missile(CubAiSituation* sit, std::int32_t* fire_delay);
  void DropItems();
  void BlastRing();
  void Loop(std::int32_t sound);
  void Stop(std::int32_t sound);
  bool OnPriorityNode() const;
};
