/*
 * Sets up the two-point root that the JagdPanther's parts hang on, and keeps its motion and wreck
 * step running. Init3d builds the points before the base set-up; Update chooses a motion at age 0,
 * runs the base step and sorts the quads last.
 */
#include "Object/Concreate/player/cub_jagd_panther_dummy.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12.h"
#include "Object/cub_joint_manager.h"

void CubJagdPantherDummy_CL::BuildModel(std::uint8_t far_flag) {
  // Both pivots sit at the origin: the body on 0, the waist on 1.
  if (far_flag) {
    for (std::int32_t index : LodPoints) {
      // The list ends at -1; other indexes outside the two points are skipped.
      if (index == -1) break;
      if (index >= 0 && index < kPointCount) Points[index] = CubModelPoint{};
    }
  } else {
    for (CubModelPoint& p : Points) p = CubModelPoint{};
  }
  ModelPoints = Points;
  ModelPointCount = kPointCount;
}

void CubJagdPantherDummy_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* texture_table) {
  // The parts hang on its points from the assembly on.
  BuildModel(0);
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  CubObjBase_CL::SetHitPoints(65535);
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "JAGD PANTHER", sizeof Name - 1);
  HudCategory = 2;
}

void CubJagdPantherDummy_CL::Update() {
  // The hit points at age 0 decide between motion 100 and motion 101.
  if (!ScenarioList && Age == 0 && JointManager) {
    const std::int32_t motion = HitPoints != 0 ? kStandMotion : kWreckMotion;
    JointManager->SetMotionScript(System->Director.Executant.LoadJointScenario(motion));
  }
  if (HitPoints == 0) CubKervZuzi12_CL::WreckStep(this);
  CubObjBase_CL::Update();
  SortQuadsByDepth();
}
