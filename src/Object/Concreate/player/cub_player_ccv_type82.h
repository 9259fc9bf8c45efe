// The CCV Type-82 in the player's hands: a wheeled command vehicle without
// weapons whose sight turns freely around the hull. Its items designate a
// target for the squad or call support from headquarters, it gives the squad
// standing orders, and it marks calls and friendly losses on the DLS map.
// The object itself is invisible; its body is the display model 50390.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/Concreate/player/cub_player.h"

// A mark on the DLS map: x and z of what was marked (y is always 0), the
// frame it was made and its kind (a support code, 128 smoke, 0x10000000 a
// friendly loss).
struct CubCcvMapMark {
  std::int32_t x = 0;
  std::int32_t z = 0;
  std::int32_t frame = 0;
  std::int32_t kind = 0;
};

class CubPlayerCcvType82_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kMachine = 90002;
  static constexpr std::int32_t kBodyType = 50390;
  static constexpr std::int32_t kAgm = 0x1000;
  static constexpr std::int32_t kCas = 0x2000;
  static constexpr std::int32_t kLalo = 0x4000;
  static constexpr std::int32_t kFs = 0x8000;
  static constexpr std::int32_t kLossMark = 0x10000000;
  // Items on the weapon keys.
  static constexpr std::uint8_t kItemDesignate = 6;
  static constexpr std::uint8_t kItemFs = 10;
  static constexpr std::int32_t kStartStock[4] = {3, 5, 2, 2};
  static constexpr std::int32_t kCooldown[4] = {375, 75, 450, 450};
  static constexpr std::uint32_t kSquadRange = 70000;
  static constexpr std::uint32_t kSquadSize = 32;

  ~CubPlayerCcvType82_CL() override;

  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;  // 2
  std::int32_t GetTypeId() override { return 0; }                                   // 7
  void Update() override;                                                           // 8
  void OnKeysPressed(std::uint32_t mask) override;                                  // 11
  void OnKeysHeld(std::uint32_t mask) override;                                     // 12
  void OnKeysReleased(std::uint32_t mask) override;                                 // 13
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                     std::uint8_t flags) override;                                  // 14
  CubBoundingBox GetBoundingBox() override;                                         // 27
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                   // 46
  void PhysicsStep(CubAiSituation* sit) override;                                   // 68
  void Steer(std::uint32_t mask, std::uint8_t strong) override;                     // 74
  void RemoveWithCompanion() override;                                              // 76
  std::int32_t GetMachineKind() const override { return kMachine; }                 // 77
  CubObjBase_CL* GetBodyModel() const override { return BodyModel; }

  // ---- support (cub_player_ccv_type82_support.cpp) ----
  // A kind onto the unit under the sight; it becomes the designated target
  // even when the call then fails. Any other kind does nothing.
  void CallSupport(std::uint32_t kind);
  // A kind onto a map point (x and z; an AGM writes the ground height into y).
  void CallSupportAt(std::uint32_t kind, CubPose* point);
  CubCcvMapMark* AddMapMark(const CubPose& point, std::uint32_t kind);
  // The stock and cool-down of a support kind; null for any other kind.
  std::int32_t* StockOf(std::int32_t kind);
  std::int32_t* CooldownOf(std::int32_t kind);
  // 0..3 for the four support codes, -1 for anything else.
  static int SupportIndex(std::uint32_t kind);

  // ---- squad (cub_player_ccv_type82_squad.cpp) ----
  // The designated target to every squad member at once.
  void DesignateToSquad();
  // The orders renewed every 15 frames.
  void SquadOrderPass();
  // The squad as it stands now: at most 32 members, null-terminated.
  std::uint32_t GatherSquad(CubObjBase_CL** out);

  // ---- fields, in declaration order ----
  std::uint8_t HardLanding = 0;
  std::uint8_t IdleThrottleFrames = 0;
  std::int32_t SteerAngle = 0;  // -240..240
  std::int32_t Throttle = 0;    // -80..40; negative drives forward
  CubObjBase_CL* BodyModel = nullptr;
  std::int32_t TiltPitch = 0;
  std::int32_t TiltHeading = 0;
  std::int32_t TiltRoll = 0;
  std::int32_t SupportStock[4] = {3, 5, 2, 2};  // AGM, CAS, LALO, FS
  std::int32_t SupportCooldown[4] = {0, 0, 0, 0};
  std::uint8_t SquadOrder = 0;  // 0 none, 1 follow, 2 hold
  std::uint8_t HoldFire = 0;
  // Appended at the end, never shortened while the machine lives.
  std::vector<CubCcvMapMark> MapMarks;

 private:
  void TerrainTilt();
  void EngineSound(bool running);
  void Drive();
  void RadarScan();
  void TurretReturn();
};

// The CCV behind an object when it is one; null otherwise.
CubPlayerCcvType82_CL* CubCcvOf(CubObjBase_CL* object);
