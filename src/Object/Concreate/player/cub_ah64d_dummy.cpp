/*
 * Shows a helicopter body with turning rotors and, once its hit points are 0, plays out its wreck
 * with smoke, dirt, panels and blasts. Init3d sets up the model once; Update then slows the
 * rotors, adds the effects, runs the base updates and queues the object for drawing. RotorSpeed
 * and Age steer most of the wreck's course, and Explode does a single blast. The random draws have
 * a fixed order that replays rely on.
 */
#include "Object/Concreate/player/cub_ah64d_dummy.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::uint32_t kFlatColourBase = 0x10000000;
constexpr std::int32_t kBlast = 31001;
constexpr std::int32_t kSparks = 31003;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kFireSmoke = 32003;
constexpr std::int32_t kDirt = 32010;
constexpr std::int32_t kPanel = 38001;
constexpr std::int32_t kBlastSounds[] = {34, 36};
// A wreck still sliding faster than this throws up dirt.
constexpr std::int32_t kSliding = 50;

}  // namespace

void CubAh64dDummy_CL::BuildModel(std::uint8_t /*far_flag*/) {
  const CubPartModel& m = CubHelicopterModels::kAh64dBody;
  // Points must have room for each point of the body model, as nothing here checks its size.
  // Resetting the entry first clears the fields that the copy does not set.
  for (std::size_t i = 0; i < m.points.size(); ++i) {
    Points[i] = CubModelPoint{};
    Points[i].x = m.points[i].x;
    Points[i].y = m.points[i].y;
    Points[i].z = m.points[i].z;
  }
  ModelPoints = Points;
  ModelPointCount = static_cast<std::uint32_t>(m.points.size());
}

void CubAh64dDummy_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(65535);
  DrawDistance = 450000;
  DetailDistance = 450000;
  FadeBand = 20000;
  std::memset(Name, 0, sizeof Name);
  // The last byte is left out of the copy and stays 0 from the memset, so Name is terminated
  // whatever the length.
  std::strncpy(Name, "AH64D", sizeof Name - 1);
  RotorSpeed = kFullRotor;
  // The parts hang on its pivots from the start.
  BuildModel(0);
  const CubPartModel& m = CubHelicopterModels::kAh64dBody;
  for (std::size_t f = 0; f < m.faces.size(); ++f) {
    // Corners point into Points and hold no copies, so BuildModel can rewrite the positions
    // without the quads being linked again.
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[m.faces[f].corners[k]];
    Quads[f].colorWord = kFlatColourBase + static_cast<std::uint32_t>(m.faces[f].palette);
    Quads[f].textureIndex = m.faces[f].texture;
    AddQuad(&Quads[f]);
  }
}

void CubAh64dDummy_CL::OnDestroyed(CubObjBase_CL* /*attacker*/) {
  Remove();  // its parts with it
}

void CubAh64dDummy_CL::Update() {
  // Above 500 a tenth goes each frame, then steps of 10, then of 1: 600, 540, 486, 476 and on to
  // 6, 5 and finally 0. The smaller steps keep the speed from passing below 0.
  if (HitPoints == 0 && RotorSpeed > 0) {
    if (RotorSpeed > 500)
      RotorSpeed = static_cast<std::int32_t>(RotorSpeed * 0.9);
    else if (RotorSpeed > 10)
      RotorSpeed -= 10;
    else
      RotorSpeed -= 1;
  }
  if (JointManager) {
    // The same speed turns the main rotor in heading and the tail rotor in pitch.
    JointManager->AddJointAngles(kMainRotorPath, CubAngles{0, RotorSpeed, 0});
    JointManager->AddJointAngles(kTailRotorPath, CubAngles{RotorSpeed, 0, 0});
  }

  if (HitPoints == 0) {
    CubObjectFactory_CL& factory = System->ObjectFactory;
    if (Age % 20 == 0 && Age > 10) factory.CreateObject(kFireSmoke, Pose, Angles, 0);
    // The length of this frame's displacement, measured from a zero pose; it decides below whether
    // the wreck still counts as sliding.
    const std::int32_t moved = Distance3D(CubPose{}, GetFrameDisplacement());
    if (moved > kSliding) {
      for (int i = 0; i < 7; ++i) {
        if (CubObjBase_CL* dirt = factory.CreateObject(kDirt, Pose, CubAngles{RotorSpeed, 0, 0}, 0))
          dirt->SetScale(2.0);
      }
      if (GetRand(3) == 0) {
        for (int i = 0; i < 3; ++i) {
          // The draws in this order: replays repeat them.
          const std::int32_t pitch = -100 * GetRand(20);
          const std::int32_t heading = 100 * GetRand(360);
          const std::int32_t roll = 100 * GetRand(360);
          CubObjBase_CL* o = factory.CreateObject(kPanel, Pose, CubAngles{pitch, heading, roll}, 0);
          auto* panel = dynamic_cast<CubCommonEffect_CL*>(o);
          // Drawn before panel is tested, so a failed cast uses up as many random numbers as a
          // good one.
          const std::int32_t speed = GetRand(50);
          const std::int32_t from = GetRand(3) + 3;
          const std::int32_t to = GetRand(10) + 5;
          const std::int32_t life = GetRand(20) + 20;
          if (panel) {
            panel->Speed = speed;
            panel->SpeedStep = 0;
            panel->Spin = 0;
            panel->ScaleStart = from;
            panel->ScaleEnd = to;
            panel->Life = life;
          }
        }
      }
    }
    // Each later test runs only if the earlier ones failed, so its random draw is made only then;
    // merging them would shift the sequence for replays. Up to age 105 only a sliding wreck can
    // blast. At age 112 the multiple of 8 makes a blast certain.
    bool blast = Age > 105 && GetRand(3) == 0;
    if (!blast) blast = Age > 180 && GetRand(2) == 0;
    if (!blast) blast = Age > 105 && Age % 8 == 0;
    if (!blast) blast = moved > kSliding && GetRand(3) == 0;
    if (blast) Explode();
  }

  CubObj3d_CL::Update();
  // Takes Age back by one between the two base updates. The age tests above depend on the net
  // step, so these three lines belong together.
  --Age;
  CubObjBase_CL::Update();
  System->DrawList.AddObject(&System->Camera, this);
  StartOfFramePose = Pose;
}

void CubAh64dDummy_CL::Explode() {
  // One shifted point serves all three effects: on each axis a draw of 0 gives -400 and a draw of
  // 700 gives 300. The sounds below come from the unshifted Pose.
  CubPose at = Pose;
  at.x += GetRand(800) - 400;
  at.y += GetRand(800) - 400;
  at.z += GetRand(800) - 400;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kBlast, at, Angles, 0);
  factory.CreateObject(kSparks, at, Angles, 0);
  factory.CreateObject(kDebris, at, Angles, 0);
  for (std::int32_t sound : kBlastSounds) {
    CubSoundRequest request;
    request.sound = sound;
    request.mode = 0;
    request.source = Pose;
    request.angles = Angles;
    request.coneOffset = 0;
    request.coneHalfAngle = 36000;
    request.audibleDistance = 180000;
    request.sender = ObjectId;
    request.force = 0;
    request.volume = 400;
    request.noDoppler = 0;
    request.frequency = -1;
    System->SoundManager.PlaySeAt(request);
  }
}
