/*
 * Runs the invisible root of a jointed model: two attach points, a motion chosen on the first
 * frame, and the effects of a burning wreck. Update picks the motion, then at 0 hit points calls
 * WreckStep, which calls BlastSet for each blast. WreckStep takes the body as an argument because
 * other bodies, such as the V19E1 dummy, burn through it too.
 */
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFireSmoke = 32003;
constexpr std::int32_t kBigBlast = 31001;
constexpr std::int32_t kSparks = 31003;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kBlastSounds[] = {34, 36};
constexpr std::uint32_t kBlastVolume = 400;

}  // namespace

void CubKervZuzi12_CL::BuildModel(std::uint8_t /*far_flag*/) {
  // Only attach points: the body hangs on 0, the companion's waist on 1.
  Points[0] = CubModelPoint{};
  Points[0].y = -1;
  Points[1] = CubModelPoint{};
  Points[1].y = 5;
  ModelPoints = Points;
  ModelPointCount = 2;
}

void CubKervZuzi12_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  BuildModel(0);  // the parts hang on its points from the start
  SetHitPoints(65535);
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "TYPE-12", sizeof Name - 1);
  HudCategory = 2;
}

void CubKervZuzi12_CL::OnDestroyed(CubObjBase_CL* /*attacker*/) { Remove(); }

void CubKervZuzi12_CL::Update() {
  // A body with a ScenarioList skips this choice. The wreck motion wins over the cleared one when
  // both apply.
  if (!ScenarioList && Age == 0 && JointManager) {
    std::int32_t motion = kStandMotion;
    if (HitPoints == 0) {
      motion = kWreckMotion;
    } else if (System->Director.Executant.Number == kClearedScenario) {
      motion = kClearedMotion;
    }
    JointManager->SetMotionScript(System->Director.Executant.LoadJointScenario(motion));
  }
  if (HitPoints == 0) WreckStep(this);
  if (!RemoveFlag) {
    CubObjBase_CL::Update();
    SortQuadsByDepth();
  }
}

void CubKervZuzi12_CL::WreckStep(CubObjBase_CL* body) {
  // Timing follows the body's Age, not the time since its hit points ran out. Smoke comes at ages
  // 20, 40, 60 and so on; a body already past 105 may blast at once.
  const std::uint32_t age = body->Age;
  if (age % 20 == 0 && age > 10)
    body->System->ObjectFactory.CreateObject(kFireSmoke, body->Pose, body->Angles, 0);
  if (age > 105) {
    // Each test runs only if the one before missed, so the number of draws varies by frame. The
    // last needs no luck: every eighth frame, from 112 on, brings a blast.
    bool blast = GetRand(3) == 0;
    if (!blast && age > 180) blast = GetRand(2) == 0;
    if (!blast) blast = age % 8 == 0;
    if (blast) BlastSet(body);
  }
}

void CubKervZuzi12_CL::BlastSet(CubObjBase_CL* body) {
  CubPose at = body->Pose;
  // The three effects share this one shifted point, so the offset is drawn once per axis.
  at.x += GetRand(800) - 400;
  at.y += GetRand(800) - 400;
  at.z += GetRand(800) - 400;
  CubObjectFactory_CL& factory = body->System->ObjectFactory;
  factory.CreateObject(kBigBlast, at, body->Angles, 0);
  factory.CreateObject(kSparks, at, body->Angles, 0);
  factory.CreateObject(kDebris, at, body->Angles, 0);
  // The blast sounds come from the machine itself, not from the blast point.
  for (std::int32_t sound : kBlastSounds) {
    CubSoundRequest request;
    request.sound = sound;
    request.mode = 0;
    request.source = body->Pose;
    request.angles = body->Angles;
    request.coneOffset = 0;
    request.coneHalfAngle = 36000;
    request.audibleDistance = 180000;
    request.sender = body->ObjectId;
    request.force = 0;
    request.volume = kBlastVolume;
    request.noDoppler = 0;
    request.frequency = -1;
    body->System->SoundManager.PlaySeAt(request);
  }
}
