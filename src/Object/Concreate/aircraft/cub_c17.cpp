/*
 * Moves a transport along its nose and lets messages and spawn calls act on it from outside. Each
 * Update sets the forward speed, moves the pose, then branches on Dying: either the shared falling
 * step, or the edge test, heat haze and engine sound. The ground test follows for both branches.
 * OnDestroyed changes the branch by setting Dying. Salvoes are driven by the kSalvoes table and
 * start from the transport's velocity in world axes.
 */
#include "Object/Concreate/aircraft/cub_c17.h"

#include <cstdlib>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_c17_routines.h"
#include "Object/Concreate/aircraft/cub_pass_jet.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr char kSource[] = "Object/Concreate/cub_c17";
constexpr std::int32_t kHazePoints[4] = {171, 168, 169, 170};
constexpr std::int32_t kLod[] = {168, 169, 170, 171, 82, 83, 84};

// One flare salvo: the flare flies on with the transport, five sparks follow.
struct Salvo {
  std::int32_t point;
  std::int32_t flareTurn, flareTurnSign;  // heading: base + sign x GetRand(2000), 0: no heading
  std::int32_t sparkTurn, sparkTurnSign;
  std::int32_t pitchBase;                 // pitch: p + base + sign x GetRand(2000)
  std::int32_t pitchSign;
  std::int32_t sparkSpeed;
  std::int32_t sparkSpeedStep;
};
// With heading h and pitch p, the first row sends its flare to h + 8000 to 10000 and p + 1000 to
// 3000, and the second to h - 6000 to 8000 at the same pitch. The third has zero turn signs, so
// its heading is a plain 0, with pitch p - 8000 to 10000.
constexpr Salvo kSalvoes[3] = {
    {84, 8000, 1, 4000, 1, 1000, 1, 200, -3},
    {83, -6000, -1, -4000, -1, 1000, 1, 200, -3},
    {82, 0, 0, 0, 0, -8000, -1, 60, -2},
};

}  // namespace

void CubC17_CL::BuildModel(std::uint8_t /*far_flag*/) { Mesh.Build(CubAircraftModels::kC17, *this); }

void CubC17_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                       const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1500);
  VelocityX = VelocityY = VelocityZ = 0;
  DrawDistance = 450000;
  FadeBand = 20000;
  DetailDistance = 450000;
  Dying = 0;
  AirFlag = 1;
  NoMapSensorArc = 1;
  // Counted only for a nonzero Side. OnDestroyed repeats the same test, so Side must not change in
  // between or the count drifts.
  if (Side != 0) ++System->Director.FriendlyAliveCount;
  std::strncpy(Name, "C17", sizeof Name - 1);
  HudCategory = 2;
  int k = 0;
  for (std::int32_t point : kLod) LodPoints[k++] = point;
  LodPoints[k] = -1;
  Mesh.Build(CubAircraftModels::kC17, *this);
  Mesh.AddFaces(CubAircraftModels::kC17, *this);
}

CubBoundingBox CubC17_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-4200, -4200, 8400, 8400, 1200, 2400);
}

CubPose CubC17_CL::WorldVelocity() {
  // Only the forward component is turned into world axes; VelocityX and VelocityY are left out.
  CubPose v = At3(0, 0, VelocityZ);
  CubAngles a = Angles;
  CubCommonCalc_CL::RotateVector(&v, &a);
  return v;
}

void CubC17_CL::Update() {
  // From rest the first call gives -700, and later ones fall to -1400 and are set back to -700.
  // Negative z is forward.
  VelocityZ -= 700;
  if (VelocityZ < -700) VelocityZ = -700;
  CubPose move = At3(VelocityX, VelocityY, VelocityZ);
  CubAngles a = Angles;
  CubCommonCalc_CL::RotateVector(&move, &a);
  MoveBy(move);
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  if (Dying != 0) {
    C17FallingStep(this);
  } else {
    if (ground) {
      // A MapWidth of 500 gives 550 * 3072 = 1689600, computed in 64 bits. This test is skipped
      // while dying, so a falling wreck is not removed by it.
      const std::int64_t w = (std::int64_t{ground->MapWidth} + 50) * 3072;
      const std::int64_t h = (std::int64_t{ground->MapHeight} + 50) * 3072;
      if (std::llabs(Pose.x) > w || std::llabs(Pose.z) > h) Remove();
    }
    // One haze per frame for four frames out of eight: Age 10 gives index 2, point 169.
    if (Age % 8 < 4) {
      auto* haze = dynamic_cast<CubHeatHaze_CL*>(System->ObjectFactory.CreateObject(
          32009, GetPointWorld(kHazePoints[Age % 8]), Angles, 0));
      if (haze) {
        CubCommonCalc_CL& calc = System->CommonCalc;
        // VelocityZ is negative, so subtracting it adds 700 and the haze gets a positive z speed,
        // opposite to the transport's.
        haze->VelocityZ = calc.Random(30) + 80 - VelocityZ;
        haze->VelocityY = calc.Random(10) - 5 + VelocityY;
        haze->VelocityX = calc.Random(10) - 5 + VelocityX;
      }
    }
    // The edge test above may have removed the transport, and a removed one must not request its
    // loops again.
    if (!IsRemoved()) {
      for (const CubEngineLoop& loop : kEngineLoops) {
        CubSoundRequest r;
        r.sound = loop.sound;
        r.mode = 1;
        r.source = Pose;
        r.angles = Angles;
        r.velocity = At3(VelocityX, VelocityY, -VelocityZ);
        r.coneOffset = loop.coneOffset;
        r.coneHalfAngle = loop.coneHalfAngle;
        r.audibleDistance = loop.audible;
        r.volume = loop.volume;
        r.sender = ObjectId;
        r.frequency = -1;
        System->SoundManager.PlaySeAt(r);
      }
    }
  }
  // Tested after the move, so it uses this frame's position. y grows downward, so reaching the
  // ground means being at or above its value.
  if (!ground) {
    Remove();
  } else if (Pose.y >= ground->HeightAt(Pose.x, Pose.y, Pose.z)) {
    C17CrashBurst(this);
  }
  CubObj3d_CL::Update();
  // Two base updates run each frame, and this takes one count back between them. The haze rhythm
  // above depends on how Age advances.
  --Age;
  CubObjBase_CL::Update();
}

// The message number is not looked at: each message fires all three salvoes.
void CubC17_CL::OnMessage(std::uint32_t /*message*/) {
  const CubPose v = WorldVelocity();
  const std::int32_t p = Angles.pitch;
  const std::int32_t h = Angles.heading;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  for (const Salvo& s : kSalvoes) {
    const CubPose at = GetPointWorld(s.point);
    CubAngles fa;
    fa.pitch = p + s.pitchBase + s.pitchSign * GetRand(2000);
    fa.heading = s.flareTurnSign == 0 ? 0 : h + s.flareTurn + s.flareTurnSign * GetRand(2000);
    if (auto* flare = dynamic_cast<CubFlare_CL*>(factory.CreateObject(33002, at, fa, 0))) {
      flare->Velocity[0] = v.x;
      flare->Velocity[1] = v.y;
      flare->Velocity[2] = v.z;
    }
    for (int i = 0; i < 5; ++i) {
      CubAngles ea;
      ea.pitch = p + s.pitchBase + s.pitchSign * GetRand(2000);
      ea.heading = s.sparkTurnSign == 0 ? 0 : h + s.sparkTurn + s.sparkTurnSign * GetRand(2000);
      auto* spark = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(32014, at, ea, 0));
      // Life and speed are drawn before the null test, so a spark that could not be made uses up
      // as many random numbers as one that was.
      const std::int32_t life = 15 + GetRand(30);
      const std::int32_t speed = s.sparkSpeed + GetRand(120);
      if (!spark) continue;
      spark->Life = life;
      spark->ScaleStart = spark->ScaleEnd = 1.0;
      spark->Spin = 0;
      spark->Speed = speed;
      spark->SpeedStep = s.sparkSpeedStep;
    }
  }
  PlayAircraftSound(this, 61, Angles, 36000, 100000, 255, ObjectId);
}

void CubC17_CL::SpawnChild(std::int32_t type_id, std::int32_t scenario_number) {
  if (HitPoints == 0) return;
  CubPose offset = At3(0, 1200, 2400);
  CubAngles a = Angles;
  CubCommonCalc_CL::RotateVector(&offset, &a);
  // The offset is turned with the transport, and the 500 is then added straight down. In level
  // flight at heading 0 the child appears 1700 below and 2400 behind.
  const CubPose at = At3(Pose.x + offset.x, Pose.y + offset.y + 500, Pose.z + offset.z);
  const std::int32_t depth = NextScriptChainDepth(false, scenario_number);
  CubObjBase_CL* child = System->ObjectFactory.CreateObject(type_id, at, Angles, 0);
  // The lines below use child without a test, so they rely on Fatal not returning.
  if (!child) System->Fatal("メモリアロケーションに失敗しました。", kSource, 3029);
  child->SetScriptChain(depth);
  child->SetScenario(System->Director.Executant.LoadObjectScenario(scenario_number), 0);
}

void CubC17_CL::OnDestroyed(CubObjBase_CL* attacker) {
  C17DestroyBurst(this);
  if (Side != 0) --System->Director.FriendlyAliveCount;
  // From the next Update on, this selects the falling step in place of haze, sound and the edge
  // test.
  Dying = 1;
  ReportAircraftKill(this, attacker);
  ClearScenario();
}
