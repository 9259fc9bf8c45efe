/*
 * Flies a jet along a scripted pass and lets the script work its weapons through messages. Init3d
 * resets the object's state and builds the mesh; FlyingStep then steers it back when it strays too
 * far, and feeds the haze and engine loops. AfterScript handles the loops when the script itself
 * has removed the jet, and OnDestroyed covers a shoot-down.
 */
#include "Object/Concreate/aircraft/cub_su25.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"

void CubSu25_CL::BuildModel(std::uint8_t /*far_flag*/) { Mesh.Build(CubAircraftModels::kSu25, *this); }

void CubSu25_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                        const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  ClearOwnFields();
  InitPassView(30, 120000, "SU25");
  LodPoints[0] = kExhausts[0];
  LodPoints[1] = kExhausts[1];
  LodPoints[2] = -1;
  Mesh.Build(CubAircraftModels::kSu25, *this);
  // Faces are added here alone; BuildModel repeats just the Build half.
  Mesh.AddFaces(CubAircraftModels::kSu25, *this);
}

void CubSu25_CL::FlyingStep() {
  if (const CubGround_CL* ground = System->ObjectManager.GetGround()) {
    const std::int64_t w = std::int64_t{ground->MapWidth} * 3072;
    const std::int64_t h = std::int64_t{ground->MapHeight} * 3072;
    // The limit is the full map width from the world origin, not half of it: 100 tiles give
    // 307200.
    if (std::llabs(Pose.x) > w || std::llabs(Pose.z) > h) {
      CubPose aim;
      if (CubObjBase_CL* player = System->ObjectManager.GetPlayer()) {
        CubPose ahead = At3(20000, 0, -40000);
        CubAngles turn = player->Angles;
        CubCommonCalc_CL::RotateVector(&ahead, &turn);
        aim = At3(player->Pose.x + ahead.x, player->Pose.y + ahead.y, player->Pose.z + ahead.z);
      }
      const CubAngles to = FacingAngles(Pose, aim);
      // At most 500 of heading a frame: a difference of 1800 goes as 500, 500, 500, 300 if the
      // bearing holds still.
      AddAngles(CubAngles{0, std::clamp(AngleDiff(Angles.heading, to.heading), -500, 500), 0});
      ContactShown = 0;
    }
  }
  // The exhausts take turns: ages 0, 4, 8 use the first, ages 2, 6, 10 the second.
  if (Age % 2 == 0) HeatHaze(Age % 4 == 0 ? kExhausts[0] : kExhausts[1]);
  if (!IsRemoved()) EngineLoops(kEngineLoops, 1);
}

void CubSu25_CL::AfterScript() {
  if (IsRemoved()) EngineLoops(kEngineLoops, 2);
}

void CubSu25_CL::OnMessage(std::uint32_t message) {
  if (message == 0) {
    const CubPose v = WorldVelocity();
    auto* flare = dynamic_cast<CubFlare_CL*>(System->ObjectFactory.CreateObject(
        33002, At3(Pose.x, Pose.y - 500, Pose.z), CubAngles{9000, Angles.heading, Angles.roll}, 0));
    if (flare) {
      flare->Velocity[0] = v.x;
      flare->Velocity[1] = v.y;
      flare->Velocity[2] = v.z;
    }
    Sound(61, 100000, 255);
  } else if (message == 1) {
    const CubPose v = WorldVelocity();
    CubAngles a = Angles;
    a.pitch += 9000;
    auto* rocket = dynamic_cast<CubBullet03_CL*>(
        System->ObjectFactory.CreateObject(40002, At3(Pose.x, Pose.y + 200, Pose.z), a, 0));
    if (rocket) {
      // The rocket inherits two thirds of the jet's world velocity, cut towards zero: 1000 becomes
      // 666.
      rocket->FallSpeed = static_cast<std::int32_t>(v.y / 1.5);
      rocket->ExtraForward = static_cast<std::int32_t>(v.z / 1.5);
      rocket->ExtraSide = static_cast<std::int32_t>(v.x / 1.5);
    }
  } else if (message == 101) {
    System->DrawList.WireView = 1;
  } else {
    CubObjBase_CL::OnMessage(message);
  }
}

void CubSu25_CL::OnDestroyed(CubObjBase_CL* attacker) {
  JetShootDown(kEngineLoops);
  ReportAircraftKill(this, attacker);
  ClearScenario();
}
