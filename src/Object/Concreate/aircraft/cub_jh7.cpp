/*
 * Steers a friendly jet that, once no script is left, nudges its own pitch to regain the height
 * recorded in Init3d. CubPassJet_CL::Update calls FlyingStep while Dying is 0; OnDestroyed sets
 * Dying through JetShootDown, and the shared fall and crash take over. The engine loops are asked
 * for in each flying frame and stopped on removal.
 */
#include "Object/Concreate/aircraft/cub_jh7.h"

#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"

void CubJh7_CL::BuildModel(std::uint8_t /*far_flag*/) { Mesh.Build(CubAircraftModels::kJh7, *this); }

void CubJh7_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                       const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  ClearOwnFields();
  // Without a ground the height is kept over y 0.
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  const std::int32_t below = ground ? ground->HeightAt(pose.x, pose.y, pose.z) : 0;
  KeepHeight = std::abs(pose.y - below);
  InitPassView(30, 500000, "JH7");
  LodPoints[0] = kExhausts[0];
  LodPoints[1] = kExhausts[1];
  LodPoints[2] = -1;
  Mesh.Build(CubAircraftModels::kJh7, *this);
  Mesh.AddFaces(CubAircraftModels::kJh7, *this);
}

void CubJh7_CL::FlyingStep() {
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  if (ground && !ScenarioList) {
    const std::int32_t h = std::abs(Pose.y - ground->HeightAt(Pose.x, Pose.y, Pose.z));
    const std::int32_t pitch = Angles.pitch;
    // Pitch is in hundredths of a degree and nose up lies below 36000. Too low, it drops by 10 a
    // frame until 20 degrees up (34000); otherwise a raised nose eases back to level.
    if (h < KeepHeight) {
      if (pitch > 34000 || pitch < 3000) AddAngles(CubAngles{-10, 0, 0});
    } else if (pitch > 27000) {
      AddAngles(CubAngles{10, 0, 0});
      // Past level it wrapped: level it.
      if (Angles.pitch < 3000) Angles.pitch = 0;
    }
  }
  // Even frames only, the exhausts taking turns: Age 4 uses point 97, Age 6 point 98.
  if (Age % 2 == 0) HeatHaze(Age % 4 == 0 ? kExhausts[0] : kExhausts[1]);
  if (!IsRemoved()) EngineLoops(kEngineLoops, 1);
}

void CubJh7_CL::AfterScript() {
  if (IsRemoved()) EngineLoops(kEngineLoops, 2);
}

void CubJh7_CL::OnMessage(std::uint32_t message) {
  if (HitPoints == 0) return;
  if (message == 101) {
    System->DrawList.WireView = 1;
    return;
  }
  CubObjBase_CL::OnMessage(message);
}

void CubJh7_CL::OnDestroyed(CubObjBase_CL* attacker) {
  JetShootDown(kEngineLoops);
  CubGameDirector_CL& director = System->Director;
  --director.FriendlyAliveCount;
  ++director.EventFlagA;
  ReportAircraftKill(this, attacker);
  ClearScenario();
}
