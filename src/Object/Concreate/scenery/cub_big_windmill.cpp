/*
 * Draws and turns a tower and its rotor, two objects that share one face-drawing function and one
 * set of view distances. Init3d picks the tower's rotor speed, and each Update adds it to the
 * joint at kRotorPath. Faces take their colour from the system's ColorTable and their alpha from
 * the distance.
 */
#include "Object/Concreate/scenery/cub_big_windmill.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {
constexpr std::uint32_t kFlatColourBase = 0x10000000;
constexpr std::int32_t kFullTurn = 36000;

void SetBigWindmillDistances(CubObjBase_CL* object) {
  object->DrawDistance = 1000000;
  object->DetailDistance = 1000000;
  object->FadeBand = 0;
}
}  // namespace

namespace CubBigWindmill {

// Falls in a straight line from 255 to 100 between the two limits: at 400000 it gives 100 + 100000
// * 155 / 200000 = 177.
int AlphaAt(std::int32_t distance) {
  if (distance <= 300000) return 255;
  if (distance >= 500000) return 100;
  return 100 + (500000 - distance) * 155 / 200000;
}

void DrawQuad(CubObj3d_CL* object, CubModelQuad* quad) {
  if (object->System->ObjectManager.IsFlirOn()) SetDrawBright(0, 50, 0);
  // The subtraction is unsigned, so a word below the base wraps to a huge entry and the one range
  // check rejects it too.
  const std::uint32_t entry = quad->colorWord - kFlatColourBase;
  if (entry >= static_cast<std::uint32_t>(CubSystemManager_CL::kColorCount)) return;
  const std::uint8_t* rgb = object->System->ColorTable[entry];
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, AlphaAt(object->Pose.distance));
  object->DrawFlatQuad(quad, rgb[0], rgb[1], rgb[2]);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

}  // namespace CubBigWindmill

CubBigWindmill_CL::CubBigWindmill_CL() : Look(CubSceneryModels::kBigWindmill) {}

void CubBigWindmill_CL::BuildModel(std::uint8_t far_flag) {
  if (far_flag)
    Look.BuildLod(this);
  else
    Look.Build(this);
}

void CubBigWindmill_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  rotorSpeed = GetRand(400) + 100;
  SetBigWindmillDistances(this);
  Look.AddQuads(this);
}

void CubBigWindmill_CL::Update() {
  if (JointManager) {
    CubAngles a = JointManager->GetJointAngles(kRotorPath);
    // Wraps at a full turn: 35900 plus a speed of 300 gives 200.
    a.roll = (a.roll + rotorSpeed) % kFullTurn;
    JointManager->SetJointAngles(kRotorPath, a);
  }
  CubScenery::StructureUpdate(this);
}

CubBigWindmillWing_CL::CubBigWindmillWing_CL() : Look(CubSceneryModels::kBigWindmillWing) {}

void CubBigWindmillWing_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  Look.AddQuads(this);
  SetBigWindmillDistances(this);
}
