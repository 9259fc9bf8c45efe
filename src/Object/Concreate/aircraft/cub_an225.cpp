/*
 * Sets up a large jet, keeps it flying and carries out its scripted actions. Setup runs the 3D
 * object's Init3d first, then fills the pass-jet values and builds the mesh. Messages either fire
 * flares or place a child object, and SpawnChild places its child through the same helper, Drop.
 * Neither acts once the hit points are zero. Falling, crashing and the destruction burst go to the
 * routines shared with the C-17, fed with the scatter and engine constants below.
 */
#include "Object/Concreate/aircraft/cub_an225.h"

#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_c17_routines.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr char kSource[] = "Object/Concreate/cub_an225";
constexpr char kNoMemory[] = "メモリアロケーションに失敗しました。";
constexpr int kFlareLines[3] = {2682, 2696, 2709};
constexpr int kWalkerLine = 2749;
constexpr int kSpawnLine = 2805;
constexpr CubBurstScatter kBurstScatter{400, 300, 22};
constexpr CubCrashScatter kCrashScatter{80, 40, 22};
constexpr CubWreckEngines kEngines{CubAn225_CL::kExhausts, 6};

}  // namespace

void CubAn225_CL::BuildModel(std::uint8_t far_flag) {
  // Beyond the draw distance only the exhausts and flare points stay current.
  Mesh.Build(CubAircraftModels::kAn225, *this, far_flag ? LodPoints : nullptr);
}

void CubAn225_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                         const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  ClearOwnFields();
  InitPassView(3000, 450000, "An225");
  // The list takes the six exhausts at 0 to 5, the three flare points at 6 to 8 and the end mark
  // -1 at 9. A point added to either array needs room here too.
  int k = 0;
  for (std::int32_t p : kExhausts) LodPoints[k++] = p;
  for (std::int32_t p : kFlarePoints) LodPoints[k++] = p;
  LodPoints[k] = -1;
  Mesh.Build(CubAircraftModels::kAn225, *this);
  Mesh.AddFaces(CubAircraftModels::kAn225, *this);
}

CubBoundingBox CubAn225_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-8800, -8800, 17600, 17600, 2200, 4400);
}

void CubAn225_CL::FlyingStep() {
  if (const CubGround_CL* ground = System->ObjectManager.GetGround()) {
    // Widened to 64 bits before the product. A MapWidth of 500 gives 600 * 3072 = 1843200, and
    // past that distance from the origin on either axis the jet is removed.
    const std::int64_t w = (std::int64_t{ground->MapWidth} + 100) * 3072;
    const std::int64_t h = (std::int64_t{ground->MapHeight} + 100) * 3072;
    if (std::llabs(Pose.x) > w || std::llabs(Pose.z) > h) Remove();
  }
  // One exhaust smokes per frame for six frames, then six frames pass without haze. Age 15 gives
  // 15 % 12 = 3, so point 40.
  if (Age % 12 < 6) HeatHaze(kExhausts[Age % 12]);
  if (!IsRemoved()) EngineLoops(kEngineLoops, 1);
}

void CubAn225_CL::FallingStep() { C17FallingStep(this, kEngines); }

void CubAn225_CL::Crash() { C17CrashBurst(this, kCrashScatter); }

void CubAn225_CL::FlareSalvo() {
  const CubPose v = WorldVelocity();
  for (int k = 0; k < 3; ++k) {
    CubAngles a = Angles;
    if (k == 0) {
      // The first two flares leave to opposite sides, 8000 to 10000 off the heading, with 1000 to
      // 3000 added to the pitch. The third keeps the heading and takes 8000 to 10000 off the
      // pitch.
      a.heading += GetRand(2000) + 8000;
      a.pitch += GetRand(2000) + 1000;
    } else if (k == 1) {
      a.heading -= GetRand(2000) + 8000;
      a.pitch += GetRand(2000) + 1000;
    } else {
      a.pitch -= GetRand(2000) + 8000;
    }
    auto* flare = dynamic_cast<CubFlare_CL*>(
        System->ObjectFactory.CreateObject(33002, GetPointWorld(kFlarePoints[k]), a, 0));
    if (!flare) System->FatalValue(kNoMemory, kSource, kFlareLines[k], 0);
    flare->Velocity[0] = v.x;
    flare->Velocity[1] = v.y;
    flare->Velocity[2] = v.z;
  }
  Sound(61, 100000, 255);
}

CubObjBase_CL* CubAn225_CL::Drop(std::int32_t type_id, const CubPose& offset, std::int32_t script) {
  CubPose at = offset;
  CubAngles a = Angles;
  CubCommonCalc_CL::RotateVector(&at, &a);
  // The offset has been turned into world axes by now, so the extra 500 is straight down whatever
  // the attitude; y grows downward.
  at = At3(Pose.x + at.x, Pose.y + at.y + 500, Pose.z + at.z);
  const std::int32_t depth = NextScriptChainDepth(false, script);
  CubObjBase_CL* child = System->ObjectFactory.CreateObject(type_id, at, Angles, 0);
  if (!child) return nullptr;
  child->SetScriptChain(depth);
  child->SetScenario(System->Director.Executant.LoadObjectScenario(script), 0);
  return child;
}

void CubAn225_CL::DropWalker(std::uint32_t script) {
  // The message number doubles as the script number: message 812 drops a type 35 object running
  // script 812.
  const auto number = static_cast<std::int32_t>(script);
  if (!Drop(kDroppedWalker, At3(0, 0, 6600), number))
    System->FatalValue(kNoMemory, kSource, kWalkerLine, number);
}

void CubAn225_CL::OnMessage(std::uint32_t message) {
  // A wreck ignores its script's messages, the ones meant for the base class included.
  if (HitPoints == 0) return;
  if (message == 0) {
    FlareSalvo();
  } else if (message >= kFirstDropMessage) {
    DropWalker(message);
  } else if (message == 101) {
    System->DrawList.WireView = 1;
  } else {
    CubObjBase_CL::OnMessage(message);
  }
}

void CubAn225_CL::SpawnChild(std::int32_t type_id, std::int32_t scenario_number) {
  if (HitPoints == 0) return;
  // The nose points along negative z, so a positive 6600 places the child behind the centre.
  if (!Drop(type_id, At3(0, 1100, 6600), scenario_number))
    System->Fatal(kNoMemory, kSource, kSpawnLine);
}

void CubAn225_CL::OnDestroyed(CubObjBase_CL* attacker) {
  C17DestroyBurst(this, kBurstScatter);
  Dying = 1;
  ReportAircraftKill(this, attacker);
  ClearScenario();
}
