// The F-15s of the background air battle (10002 friendly "F15J", 10003
// enemy "F15C", both reporting 10003): each hunts a fighter of the other side
// ahead of it, launches air-to-air missiles, breaks away when chased and
// circles without a target. They run no object script.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_pass_models.h"
#include "Object/cub_obj_3d.h"

class CubF15c_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 10003;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void PostUpdate() override;
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  CubAircraftMesh<10, 3> Mesh;
  CubAngles PreviousAngles;
  CubPose TipTrailA;
  CubPose TipTrailB;
  std::int32_t TargetId = 0;
  std::uint8_t Manoeuvre = 0;
  std::uint8_t MissileCooldown = 0;
  std::int32_t ManoeuvreCountdown = 0;
  std::int32_t Speed = 3500;
  std::int32_t Pursuers = 0;
  std::int32_t PursuersLastFrame = 0;

 private:
  bool OutsideMap();
  void Hunt();
  void EngineSound(std::uint32_t mode);
  void BankAndMove();
};
