/*
 * Drives a tower whose rotor hangs on a joint. Update normally adds 200 to the joint's roll, a
 * full turn in 180 updates. OnDestroyed only starts a countdown; the following updates move the
 * rotor away and detach it, while the tower itself stays.
 */
#include "Object/Concreate/scenery/cub_windmill.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"
#include "Object/cub_joint_manager.h"

namespace {
constexpr std::int32_t kTurnPerFrame = 200;
constexpr std::int32_t kFullTurn = 36000;

std::int32_t WrapAngle(std::int32_t a) {
  // The remainder keeps the sign of its operand, so -100 stays -100 and needs the full turn added
  // to give 35900.
  a %= kFullTurn;
  return a < 0 ? a + kFullTurn : a;
}

void SetWindmillDistances(CubObjBase_CL* object) {
  object->DrawDistance = 80000;
  object->FadeBand = 5000;
  object->DetailDistance = 80000;
}
}  // namespace

CubWindmill_CL::CubWindmill_CL() : Look(CubSceneryModels::kWindmill) {}

void CubWindmill_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(kHitPoints);
  fallCountdown = 0;
  fallSpeed = 0;
  SetWindmillDistances(this);
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}

void CubWindmill_CL::Update() {
  CubJointManager_CL* joints = JointManager;
  if (joints) {
    CubAngles a = joints->GetJointAngles(kRotorPath);
    a.roll += kTurnPerFrame;
    // Over 15 updates the y steps run from -200 to 360 and add up to 1200, so the rotor first
    // rises and then drops, while z shifts by -450 in all.
    if (fallCountdown != 0) {
      --fallCountdown;
      if (CubJointNode* rotor = joints->FindJoint(kRotorPath); rotor && rotor->part) {
        CubPose step;
        step.y = fallSpeed;
        step.z = -30;
        rotor->part->AddModelOffset(step);
      }
      fallSpeed += 40;
      a.pitch -= 100;
      // Cancels the turn added above, so the rotor stops spinning as it tips over.
      a.roll = 0;
      if (fallCountdown == 0) joints->DetachJoint(kRotorPath);
    }
    a.pitch = WrapAngle(a.pitch);
    a.heading = WrapAngle(a.heading);
    a.roll = WrapAngle(a.roll);
    joints->SetJointAngles(kRotorPath, a);
  }
  // A removed object gets no further base update or face sort.
  if (IsRemoved()) return;
  CubScenery::StructureUpdate(this);
}

void CubWindmill_CL::OnDestroyed(CubObjBase_CL* /*attacker*/) {
  fallCountdown = kFallFrames;
  fallSpeed = -200;
}

CubBoundingBox CubWindmill_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-800, -800, 1600, 1600, 0, 1500);
}

CubWindmillWing_CL::CubWindmillWing_CL() : Look(CubSceneryModels::kWindmillWing) {}

void CubWindmillWing_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  Look.AddQuads(this);
  SetWindmillDistances(this);
}
