/*
 * Runs a scripted friendly aircraft whose climb, speed and blast are triggered by numbered
 * messages, and supplies static routines that work on any CubGameObject_CL passed in. OnMessage
 * only changes ForwardSpeed and CruiseLevel; UpdateWalk then turns those into a gradual climb and
 * a capped speed. Update compares the present heading with the one saved a frame earlier to get
 * the bank and the trails, so it must save the angles before the base update turns the aircraft
 * again. Up is negative y, and angles are hundredths of a degree, 36000 to a turn.
 */
#include "Object/Concreate/aircraft/cub_f2.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr CubBankRule kBank{4000, 5000, 500, 200, false};

// Returns null when the factory gives nothing or the object is of another class, so callers test
// the result before setting its fields.
CubCommonEffect_CL* Effect(CubObjBase_CL* by, std::int32_t type, const CubPose& at,
                           const CubAngles& angles) {
  return dynamic_cast<CubCommonEffect_CL*>(
      by->System->ObjectFactory.CreateObject(type, at, angles, 0));
}

// A point on a ring round the blast, in single precision as the turns are.
CubPose RingPoint(std::int32_t radius, std::int32_t degrees) {
  // Whole degrees become hundredths for CubToRadians. The height stays at the blast point's y, so
  // a ring is always level.
  const float a = CubToRadians(degrees * 100);
  const CubPose c = CubF2_CL::kBlastPoint;
  return At3(c.x + CubTruncate(radius * std::sin(a)), c.y, c.z + CubTruncate(radius * std::cos(a)));
}

// The rings of smoke that roll out low round the blast.
void SmokeRing(CubObjBase_CL* by, std::int32_t step, std::int32_t count, std::int32_t speed,
               std::int32_t speed_step, double scale_end, std::int32_t life_range,
               std::int32_t life_base) {
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t deg = i * step;
    // The negative radius puts the puff opposite the sine and cosine direction: for deg 0 its z is
    // 200000 - 1800 = 198200.
    const CubPose at = RingPoint(-1800, deg);
    // The pitch swings between -500 and 500 once round the ring, tilting it by up to 5 degrees so
    // that it doesn't look perfectly flat.
    const std::int32_t pitch = CubTruncate(500 * std::sin(CubToRadians(deg * 100)));
    const CubAngles angles{pitch, deg * 100, GetRand(360) * 100};
    CubCommonEffect_CL* e = Effect(by, 38001, at, angles);
    // Drawn before the null test, so a failed creation uses up as many random numbers as a
    // successful one. The loops in DistantBlast keep the same order.
    const std::int32_t life = GetRand(life_range) + life_base;
    if (!e) continue;
    e->ScaleStart = 40.0;
    e->Speed = speed;
    e->SpeedStep = speed_step;
    e->ScaleEnd = scale_end;
    e->Spin = 0;
    e->Life = life;
  }
}

}  // namespace

void CubF2_CL::BuildModel(std::uint8_t /*far_flag*/) { Mesh.Build(CubAircraftModels::kF2, *this); }

// Takes the base class because both F-2 classes call it without being related to each other. It
// overwrites what the base Init3d set, so it has to run after that.
void CubF2_CL::InitF2(CubGameObject_CL* f2) {
  f2->SetHitPoints(30);
  f2->EngagementRange = 0;
  f2->DrawDistance = 800000;
  f2->FadeBand = 40000;
  f2->DetailDistance = 800000;
  f2->SetStateFlags(2);
  f2->SetSensorRanges(0, 0, 0);
  f2->SetAimJoints(1, 1);
  f2->NotTargetable = 1;
  f2->AirFlag = 1;
  f2->NoMapSensorArc = 1;
  std::strncpy(f2->Name, "F2", sizeof f2->Name - 1);
  f2->HudCategory = 2;
  // Clears every slot first, leaving the exhaust point as the only one in use.
  for (std::int32_t& p : f2->LodPoints) p = -1;
  f2->LodPoints[0] = kExhaustPoint;
}

void CubF2_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                      const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  InitF2(this);
  // Paired with the decrement in StartDying; a change to one needs the same change to the other,
  // or the director's count drifts.
  ++system->Director.FriendlyAliveCount;
  // Starting from the present angles and pose gives the first frame a heading change of zero and
  // starts the trails at the aircraft.
  SavedAngles = Angles;
  TrailPointPlusX = Pose;
  TrailPointMinusX = Pose;
  Mesh.Build(CubAircraftModels::kF2, *this);
  Mesh.AddFaces(CubAircraftModels::kF2, *this);
}

CubBoundingBox CubF2_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-1920, -2400, 3840, 3440, 240, 640);
}

void CubF2_CL::Exhaust(CubGameObject_CL* f2) {
  if (f2->Age % 3 != 0) return;
  auto* haze = dynamic_cast<CubHeatHaze_CL*>(
      f2->System->ObjectFactory.CreateObject(32009, f2->GetPointWorld(kExhaustPoint), f2->Angles, 0));
  if (!haze) return;
  CubCommonCalc_CL& calc = f2->System->CommonCalc;
  haze->VelocityZ = calc.Random(10) + 5;
  haze->VelocityY = calc.Random(10);
  haze->VelocityX = calc.Random(10);
}

void CubF2_CL::BankAndTrails(CubGameObject_CL* f2, const CubAngles& saved, std::int32_t tip_x,
                             std::int32_t tip_z, CubPose* kept_plus_x, CubPose* kept_minus_x) {
  // The bank wanted grows with both turn rate and speed. At speed 2500 the factor is 2500 / -30 =
  // -83, so a heading change of 20 in one frame asks for a bank of 1660. Below speed 30 the
  // integer division gives 0 and no bank is asked for.
  const std::int32_t b = AngleDiff(saved.heading, f2->Angles.heading) * (f2->ForwardSpeed / -30);
  if (!BankStep(f2, b, kBank, nullptr)) {
    // Moves the kept tip points along while no trail is drawn, so that the next trail doesn't
    // start from an old position.
    ResetWingTipTrail(f2, kept_plus_x, kept_minus_x);
    return;
  }
  WingTipTrail(f2, At3(tip_x, 0, tip_z), At3(-tip_x, 0, tip_z), kept_plus_x, kept_minus_x);
}

void CubF2_CL::DyingBurst(CubGameObject_CL* f2) {
  CubObjectFactory_CL& factory = f2->System->ObjectFactory;
  if (CubCommonEffect_CL* flash = Effect(f2, 31015, f2->Pose, f2->Angles)) {
    flash->ScaleStart = 40.0;
    flash->ScaleEnd = 20.0;
  }
  factory.CreateObject(32000, f2->Pose, f2->Angles, 0);
  const std::int32_t fragments = GetRand(3) + 6;
  for (std::int32_t i = 0; i < fragments; ++i) factory.CreateObject(33000, f2->Pose, f2->Angles, 0);
  const std::int32_t debris = GetRand(15) + 20;
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(31004, f2->Pose, f2->Angles, 0);
  AircraftSmokeClouds(f2);
  AircraftStopEngineSounds(f2);
  PlayAircraftSound(f2, 35, f2->Angles, 36000, 180000, 400, f2->ObjectId);
}

// Uses the aircraft only for access to the system and for its angles; every effect is placed from
// kBlastPoint. The flash, upright jets, two cloud columns, two smoke rings and low spray are all
// created in this one call.
void CubF2_CL::DistantBlast(CubGameObject_CL* f2) {
  const CubPose c = kBlastPoint;
  if (CubCommonEffect_CL* flash = Effect(f2, 31015, c, f2->Angles)) {
    flash->Life = 10;
    flash->ScaleStart = 180.0;
    flash->ScaleEnd = 80.0;
  }
  // Stops at 300 because 360 would put a second jet on top of the first. The pitch of -9000 points
  // each one straight up.
  for (std::int32_t deg = 0; deg <= 300; deg += 60) {
    const CubAngles angles{-9000, 0, GetRand(360) * 100};
    CubCommonEffect_CL* e = Effect(f2, 38000, RingPoint(2600, deg), angles);
    const std::int32_t spin = GetRand(200) - 100;
    const std::int32_t life = GetRand(10) + 20;
    if (!e) continue;
    e->Speed = 1100;
    e->SpeedStep = -10;
    e->Spin = spin;
    e->ScaleStart = 50.0;
    e->ScaleEnd = 160.0;
    e->Life = life;
  }
  // Two columns of cloud: fast and high, then slow and wide.
  struct Column {
    std::int32_t pitchRange, speedRange, speedBase, speedStep, scaleBase, scaleGrowth, lifeRange,
        lifeBase;
  };
  for (const Column& k : {Column{25, 250, 450, -5, 20, 200, 60, 120},
                          Column{90, 60, 130, -1, 60, 120, 80, 180}}) {
    for (int i = 0; i < 20; ++i) {
      CubAngles angles;
      // Measured from straight up: the range of 25 keeps the first column narrow, while 90 lets
      // the second spread down towards the horizon.
      angles.pitch = (GetRand(k.pitchRange) - 90) * 100;
      angles.heading = GetRand(360) * 100;
      angles.roll = GetRand(360) * 100;
      CubCommonEffect_CL* e = Effect(f2, 38001, c, angles);
      const std::int32_t speed = GetRand(k.speedRange) + k.speedBase;
      const std::int32_t s = GetRand(60) + k.scaleBase;
      const std::int32_t life = GetRand(k.lifeRange) + k.lifeBase;
      if (!e) continue;
      e->Speed = speed;
      e->SpeedStep = k.speedStep;
      e->Spin = 0;
      e->ScaleStart = s;
      e->ScaleEnd = s + k.scaleGrowth;
      e->Life = life;
    }
  }
  f2->System->ObjectFactory.CreateObject(32000, c, f2->Angles, 0);
  // Two rings: 32 puffs 11 degrees apart that start slowly and last long, then 16 puffs 22 degrees
  // apart that start faster, slow down sooner and fade early.
  SmokeRing(f2, 11, 32, 220, -1, 160.0, 80, 180);
  SmokeRing(f2, 22, 16, 600, -4, 140.0, 20, 30);
  for (int i = 0; i < 18; ++i) {
    CubAngles angles;
    angles.pitch = (GetRand(45) - 45) * 100;
    angles.heading = GetRand(360) * 100;
    angles.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Effect(f2, 38000, c, angles);
    const std::int32_t speed = GetRand(200) + 500;
    const std::int32_t s = GetRand(60) + 50;
    const std::int32_t life = GetRand(10) + 20;
    if (!e) continue;
    e->Speed = speed;
    e->SpeedStep = -7;
    e->Spin = 0;
    e->AlphaStart = 150;
    e->AlphaEnd = 30;
    e->ScaleStart = s;
    e->ScaleEnd = s + 130;
    e->Life = life;
  }
  // Halfway between the world origin and the blast point on each axis, so the sound comes from the
  // blast's direction but from nearer.
  const CubPose heard = At3(100000, -12500, 100000);
  PlaySoundFrom(f2, heard, 37, f2->Angles, 36000, 360000, 800);
  PlaySoundFrom(f2, heard, 36, f2->Angles, 36000, 360000, 800);
  std::uint8_t& flash = f2->System->ObjectManager.FlashCountdown;
  // Only lengthens the flash; a longer one already running is kept.
  if (flash < 30) flash = 30;
}

void CubF2_CL::Update() {
  // Freezing stops the exhaust, sounds, bank and trails, but the angles are still saved and the
  // base update still runs.
  if (Frozen != 1) {
    if (EnginesSilent == 0) {
      Exhaust(this);
      if (!IsRemoved()) AircraftEngineSounds(this);
    }
    if (HitPoints != 0)
      BankAndTrails(this, SavedAngles, 1920, -640, &TrailPointPlusX, &TrailPointMinusX);
  }
  // Must come before the base update. Saved after it, the angles would already include the new
  // turn and BankAndTrails would find no heading change.
  SavedAngles = Angles;
  CubGameObject_CL::Update();
}

void CubF2_CL::OnMessage(std::uint32_t message) {
  switch (message) {
    case 1: ForwardSpeed += 1250; break;
    case 2: ForwardSpeed += 625; break;
    case 3: CruiseLevel += 20000; break;
    case 4: DistantBlast(this); break;
    case kFreezeMessage:
    case kWireViewMessage: CubGameObject_CL::OnMessage(message); break;
    // Any number without a case of its own climbs by 40000, so a new message needs its own case to
    // avoid that.
    default: CruiseLevel += 40000; break;
  }
}

void CubF2_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  AircraftEnterWalk(sit, countdown);
}

void CubF2_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // Also trims the boosts from messages 1 and 2: a speed of 2000 raised by 1250 comes back to 2500
  // at the next call.
  ForwardSpeed = std::min(ForwardSpeed + 10, 2500);
  const std::int32_t p = Angles.pitch;
  std::int32_t change = 0;
  // Below the cruise level. The nose rises 20 a call from level until the pitch passes 34000, a
  // climb of about 20 degrees, and is then held.
  if (Pose.y > -CruiseLevel) {
    if (p <= 0 || p >= 34000) change = -20;
  } else if (p >= 18000) {
    // At or above the level, a raised nose is brought back towards 0. From 35990 this step gives
    // 10, which the next call takes to 35990 again, where the check below sets it to exactly 0.
    change = 20;
  } else if (p != 0) {
    change = -20;
  }
  if (change != 0) AddAngles(CubAngles{change, 0, 0});
  // Past level on the way down: level.
  if (Pose.y <= -CruiseLevel && p > 0 && p < 18000 && Angles.pitch >= 18000) {
    Angles.pitch = 0;
    // The pitch was written directly, so the model has to be marked for rebuilding here.
    ModelDirty = 1;
  }
  *countdown = 10;
}

void CubF2_CL::StartDying(std::int32_t* dying_countdown, std::int32_t /*owner_id*/,
                          std::int32_t /*owner_type*/) {
  *dying_countdown = 15;
  DyingBurst(this);
  --System->Director.FriendlyAliveCount;
  // DyingBurst has just stopped the engine sounds; without this flag Update would start them again
  // next frame.
  EnginesSilent = 1;
  ClearScenario();
}

void CubF2_CL::FinishDying() {
  AircraftCrashBurst(this);
  Remove();
}

void CubF2_CL::DyingStep(std::int32_t* dying_countdown) {
  AircraftWreckDyingStep(this, dying_countdown);
}

void CubF2_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode, std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 150;
}

void CubF2_CL::PhysicsStep(CubAiSituation* /*sit*/) { F2PhysicsStep(this); }
