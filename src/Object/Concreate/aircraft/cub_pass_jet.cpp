/*
 * Moves an aircraft along its nose and takes it from flight through fall to crash. Each Update
 * sets the speed, moves, runs FlyingStep or FallingStep by Dying, tests the ground, runs the base
 * updates and ends with AfterScript. JetShootDown only sets Dying and leaves the jet in the air;
 * Update calls Crash when the ground is met, and JetCrash removes it. Speeds are kept in the jet's
 * own axes, where forward is negative z.
 */
#include "Object/Concreate/aircraft/cub_pass_jet.h"

#include <cstring>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_expload_smoke_small.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Control/cub_game_director.h"
#include "Object/cub_ground.h"
#include "Object/cub_shooter.h"
#include "kit/kit.h"

namespace {

CubObjBase_CL* Make(CubObjBase_CL* by, std::int32_t type, const CubPose& at, const CubAngles& angles) {
  return by->System->ObjectFactory.CreateObject(type, at, angles, 0);
}

}  // namespace

CubBoundingBox JetBoundingBox() { return CubBoundingBox::Upright(-700, -700, 1400, 1400, 200, 400); }

void ReportAircraftKill(CubObjBase_CL* aircraft, CubObjBase_CL* attacker) {
  const CubShooter shooter = CubShooterOf(attacker);
  aircraft->System->Director.OnObjectDestroyed(aircraft, shooter.id, shooter.type,
                                               CubKillClass::Aircraft);
}

void CubPassJet_CL::ClearOwnFields() { Dying = SpeedY = SpeedZ = SpeedX = 0; }

void CubPassJet_CL::InitPassView(std::uint32_t hit_points, std::int32_t distance,
                                 const char* name) {
  SetHitPoints(hit_points);
  DrawDistance = distance;
  FadeBand = 20000;
  DetailDistance = distance;
  AirFlag = 1;
  NoMapSensorArc = 1;
  HudCategory = 2;
  std::strncpy(Name, name, sizeof Name - 1);
}

CubPose CubPassJet_CL::WorldVelocity() {
  CubPose v = At3(0, 0, SpeedZ);
  CubAngles a = Angles;
  CubCommonCalc_CL::RotateVector(&v, &a);
  return v;
}

void CubPassJet_CL::Update() {
  if (System->Director.GetState() == CubSceneState::Ending) {
    CubObj3d_CL::Update();
    // The step back in Age sits between the two base updates, here and in the flight branch below;
    // keep the three together, since haze and smoke are timed by Age.
    --Age;
    CubObjBase_CL::Update();
    return;
  }
  SpeedZ += CruiseStep();
  // Forward is negative, so the floor is the top speed. The JH-7 steps by -750 with a floor of
  // -750: it reaches cruise in its first frame and holds it.
  if (SpeedZ < CruiseFloor()) SpeedZ = CruiseFloor();
  CubPose move = At3(SpeedX, SpeedY, SpeedZ);
  CubAngles a = Angles;
  CubCommonCalc_CL::RotateVector(&move, &a);
  MoveBy(move);
  // Runs after the move, so a pitch changed here steers the next frame's flight.
  if (Dying == 0) {
    FlyingStep();
  } else {
    FallingStep();
  }
  // As y grows downwards, a y equal to or greater than the ground's is at or under the surface.
  // Without a ground no crash could end the flight, so the jet is removed.
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  if (!ground) {
    Remove();
  } else if (Pose.y >= ground->HeightAt(Pose.x, Pose.y, Pose.z)) {
    Crash();
  }
  CubObj3d_CL::Update();
  --Age;
  CubObjBase_CL::Update();
  AfterScript();
}

void CubPassJet_CL::HeatHaze(std::int32_t point) {
  auto* haze = dynamic_cast<CubHeatHaze_CL*>(Make(this, 32009, GetPointWorld(point), Angles));
  if (!haze) return;
  CubCommonCalc_CL& calc = System->CommonCalc;
  // Subtracting the negative SpeedZ sends the haze backwards: at -750 a draw of 10 gives 10 + 80 +
  // 750 = 840. The sideways draws are shifted by 5 to spread to both sides.
  haze->VelocityZ = calc.Random(30) + 80 - SpeedZ;
  haze->VelocityY = calc.Random(10) + SpeedY - 5;
  haze->VelocityX = calc.Random(10) + SpeedX - 5;
}

void CubPassJet_CL::EngineLoops(const CubEngineLoop (&loops)[3], std::uint32_t mode) {
  for (const CubEngineLoop& loop : loops) {
    CubSoundRequest r;
    r.sound = loop.sound;
    r.mode = mode;
    r.source = Pose;
    r.angles = Angles;
    r.sender = ObjectId;
    r.frequency = -1;
    if (mode == 1) {
      r.velocity = At3(SpeedX, SpeedY, -SpeedZ);
      r.coneOffset = loop.coneOffset;
      r.coneHalfAngle = loop.coneHalfAngle;
      r.audibleDistance = loop.audible;
      r.volume = loop.volume;
    } else {
      r.coneHalfAngle = 36000;
      r.volume = 255;
    }
    System->SoundManager.PlaySeAt(r);
  }
}

void CubPassJet_CL::Sound(std::int32_t sound, std::uint32_t audible, std::uint32_t volume) {
  PlayAircraftSound(this, sound, Angles, 36000, audible, volume, ObjectId);
}

void CubPassJet_CL::JetFallingStep() {
  const std::int32_t pitch = Angles.pitch;
  // The nose drops by 30 a frame and stops just past 89 degrees down, 297 frames from level, so it
  // never tips over. The roll of 2400 makes a full turn in 15 frames.
  AddAngles(CubAngles{pitch < 8900 || pitch > 29000 ? 30 : 0, 0, 2400});
  const CubAngles puff_angles{Angles.pitch + static_cast<std::int32_t>(Age % 20) * 2400,
                              Angles.heading + static_cast<std::int32_t>(Age % 10) * 3600,
                              Angles.roll};
  auto* puff = dynamic_cast<CubExploadSmokeSmall_CL*>(Make(this, 32002, Pose, puff_angles));
  // Whole-number division: a draw of 27 gives 2, and the puff starts with a scale offset of 6.0.
  const std::int32_t tenths = GetRand(40) / 10;  // drawn with or without a puff
  if (puff) {
    puff->Life = 52;
    puff->Velocity[0] = 0;
    puff->Velocity[1] = 0;
    puff->Velocity[2] = 30;
    puff->ScaleOffset = tenths + 4.0;
    puff->ScaleOffsetStep = 0.5;
  }
  if (GetRand(15) <= 3) {
    Make(this, 31001, Pose, Angles);
    Sound(34, 180000, 400);
  }
}

void CubPassJet_CL::JetCrash(const CubEngineLoop (&loops)[3]) {
  // The mark takes the jet's position but not its angles, so it does not tilt with the wreck.
  if (CubObjBase_CL* mark = Make(this, 31014, Pose, CubAngles{})) mark->SetScale(10.0);
  Make(this, 33001, Pose, Angles);
  Make(this, 31015, Pose, Angles);
  Make(this, 32000, Pose, Angles);
  AircraftBigSmoke(this, 150);
  AircraftSmokeClouds(this);
  // Drawn once before the loop; a draw in the loop condition would change both the count and the
  // random sequence.
  const std::int32_t fires = GetRand(5) + 5;
  for (std::int32_t i = 0; i < fires; ++i) Make(this, 33000, Pose, Angles);
  const std::int32_t debris = GetRand(5) + 5;
  for (std::int32_t i = 0; i < debris; ++i) Make(this, 31004, Pose, Angles);
  Sound(35, 180000, 400);
  EngineLoops(loops, 2);
  Remove();
}

void CubPassJet_CL::JetShootDown(const CubEngineLoop (&loops)[3]) {
  Make(this, 31015, Pose, Angles);
  Make(this, 32000, Pose, Angles);
  AircraftBigSmoke(this, 150);
  AircraftSmokeClouds(this);
  const std::int32_t fires = GetRand(5) + 2;
  for (std::int32_t i = 0; i < fires; ++i) Make(this, 33000, Pose, Angles);
  const std::int32_t debris = GetRand(5) + 5;
  for (std::int32_t i = 0; i < debris; ++i) Make(this, 31004, Pose, Angles);
  // JetFallingStep does not ask for the loops again, so they stay stopped during the fall.
  EngineLoops(loops, 2);
  Sound(35, 180000, 400);
  // The next Update takes the falling branch. There is no Remove here, because the wreck still has
  // to reach the ground.
  Dying = 1;
}
