/*
 * Gives the transport its model, its roll and take-off run, and its end. Update lays heat haze at
 * four model points, sets the engine sound and passes on to the base update. Cleared is the state
 * the rest hangs on: it lifts the speed limit in UpdateWalk, arms the ramming in OnCollide and
 * lets the engine levels grow. Once StartDying has set Dead, haze and engine sound stop and the
 * shared C17 routines play burst, fall and crash.
 */
#include "Object/Concreate/aircraft/cub_c17_landing.h"

#include <algorithm>
#include <cstring>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_c17_routines.h"
#include "Object/Concreate/effects/cub_heat_haze.h"

namespace {

// The same model points, in the same order, as kC17EnginePoints, from which the falling wreck
// smokes.
constexpr std::int32_t kHazePoints[4] = {171, 168, 169, 170};

}  // namespace

void CubC17Landing_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubAircraftModels::kC17Landing, *this);
}

void CubC17Landing_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(3000);
  EngagementRange = 0;
  SetStateFlags(kAbilityWalk);
  SetSensorRanges(0, 0, 0);
  SetAimJoints(1, 1);
  // Blocked on the runway it pushes on rather than turning away.
  SideStepOff = 1;
  AirFlag = 1;
  NoMapSensorArc = 1;
  HudCategory = 2;
  DrawDistance = 600000;
  FadeBand = 40000;
  DetailDistance = 600000;
  std::strncpy(Name, "C17", sizeof Name - 1);
  // Paired with the decrement in StartDying; changing one without the other leaves the count
  // wrong.
  ++System->Director.FriendlyAliveCount;
  Dead = 0;
  Cleared = 0;
  ClearanceCounter = 0;
  for (std::int32_t& p : LodPoints) p = -1;
  for (int k = 0; k < 4; ++k) LodPoints[k] = 168 + k;
  Mesh.Build(CubAircraftModels::kC17Landing, *this);
  Mesh.AddFaces(CubAircraftModels::kC17Landing, *this);
}

CubBoundingBox CubC17Landing_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-4200, -4200, 8400, 8400, 912, 1500);
}

bool CubC17Landing_CL::Halted() {
  return Frozen != 0 || System->Director.GetState() == CubSceneState::Ending;
}

void CubC17Landing_CL::OnMessage(std::uint32_t message) {
  if (message == kTakeOffMessage) {
    Cleared = 1;
    return;
  }
  CubGameObject_CL::OnMessage(message);
}

void CubC17Landing_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) {
  if (Halted()) return;
  if (other && other->GetCollisionClass() == kCollisionUnit && Cleared && ForwardSpeed > 300) {
    TakeDamage(600, other);
    if (other->GetHitPoints() != 0) other->TakeDamage(1500, this);
  }
  // Side 1 returns before the undoing below, so the push that holds it up on the ground stands.
  if (side == 1) {
    VerticalSpeed = 0;
    OnGround = 1;
    return;
  }
  // Nothing shoves it off its course: the push is undone. The collision pass
  // also tells it of pushes it only proposes, which moved nothing; undoing
  // one of those would drag the transport into whatever touches it, and a
  // machine walking along it would tow it away.
  if (Pushing) MoveBy(At3(-push.x, -push.y, -push.z));
}

bool CubC17Landing_CL::Collide(CubObjBase_CL* other) {
  Pushing = true;
  const bool answered = CubGameObject_CL::Collide(other);
  Pushing = false;
  return answered;
}

// At n = 35, d is 126000 and v is 89, raised to 100; at the full 60 they are 216000 and 153.
// Uncleared, n stays 10, and at a speed of 5 or less w drops to 30.
void CubC17Landing_CL::EngineLevels(CubEngineLoop (&loops)[3]) const {
  // x = n / 50, at least 0.2, kept in whole numbers: 180000 x and 127.5 x
  // would lose their last unit to the rounding of n / 50 (0.7 x 180000).
  const std::int32_t n = Cleared ? std::max<std::int32_t>(ClearanceCounter, 10) : 10;
  const auto d = static_cast<std::uint32_t>(3600 * n);
  const std::int32_t v = std::max(255 * n / 100, 100);
  const std::int32_t w = ForwardSpeed <= 5 ? 30 : v;
  loops[0] = {54, 0, 36000, d, static_cast<std::uint32_t>(v + 50)};
  loops[1] = {55, 0, 9000, d, static_cast<std::uint32_t>(w)};
  loops[2] = {56, 18000, Cleared ? 9000 : 12000, d,
              static_cast<std::uint32_t>(Cleared ? w + 100 : w)};
}

void CubC17Landing_CL::EngineSounds() {
  if (Cleared) ClearanceCounter = static_cast<std::uint8_t>(std::min(ClearanceCounter + 1, 60));
  CubEngineLoop loops[3];
  EngineLevels(loops);
  PlayEngineLoops(this, loops, 1);
}

void CubC17Landing_CL::Update() {
  if (!Halted() && Dead == 0) {
    // One point a frame: ages 0 to 3 use points 171, 168, 169 and 170, then four frames pass
    // without haze.
    if (Age % 8 < 4) {
      auto* haze = dynamic_cast<CubHeatHaze_CL*>(System->ObjectFactory.CreateObject(
          32009, GetPointWorld(kHazePoints[Age % 8]), Angles, 0));
      if (haze) {
        CubCommonCalc_CL& calc = System->CommonCalc;
        haze->VelocityZ = calc.Random(10) + 5;
        haze->VelocityY = calc.Random(10);
        haze->VelocityX = calc.Random(10);
      }
    }
    if (!IsRemoved()) EngineSounds();
  }
  CubGameObject_CL::Update();
}

void CubC17Landing_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  AircraftEnterWalk(sit, countdown);
}

void CubC17Landing_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  ForwardSpeed += 5;
  if (!Cleared) {
    ForwardSpeed = std::min(ForwardSpeed, 80);
  } else {
    ForwardSpeed = std::min(ForwardSpeed, 900);
    // Lower pitch is nose up on a circle of 36000, so level 0 needs its own test to begin the
    // climb. From 80 the speed gains 5 a step and first passes 650 at 655, the 115th step; the
    // nose then rises by 5 a step until it is just under 33000, about 30 degrees up.
    if (ForwardSpeed > 650 && (Angles.pitch == 0 || Angles.pitch >= 33000))
      AddAngles(CubAngles{-5, 0, 0});
  }
  if (sit->tactic != 0) *countdown = 10;
}

void CubC17Landing_CL::StartDying(std::int32_t* dying_countdown, std::int32_t /*owner_id*/,
                                  std::int32_t /*owner_type*/) {
  *dying_countdown = 15;
  // The burst stops the engine loops; Dead, set below, keeps Update from starting them again on
  // the next frame.
  C17DestroyBurst(this);
  --System->Director.FriendlyAliveCount;
  Dead = 1;
  ClearScenario();
}

void CubC17Landing_CL::FinishDying() { C17CrashBurst(this); }

void CubC17Landing_CL::DyingStep(std::int32_t* dying_countdown) {
  C17FallingStep(this);
  // In the air the countdown is held at 2, so it cannot run out before the wreck is down.
  if (OnGround == 0 && *dying_countdown <= 2) *dying_countdown = 2;
}

void CubC17Landing_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                    std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 50;
}

void CubC17Landing_CL::PhysicsStep(CubAiSituation* /*sit*/) { F2PhysicsStep(this); }
