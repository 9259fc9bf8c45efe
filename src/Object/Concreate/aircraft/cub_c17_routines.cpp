/*
 * Plays out the loss of a large aircraft by creating effect objects and sounds around it. The
 * three entry points follow the stages of dying: one burst, a step for each frame of the fall,
 * then the crash, which must come last because it removes the aircraft. Nothing is remembered here
 * between calls; the fall takes its pattern from the aircraft's own Age, Pose and Angles.
 */
#include "Object/Concreate/aircraft/cub_c17_routines.h"

#include <cmath>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_expload_smoke_small.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

// Sent with mode 2 only, which stops the three loops.
constexpr CubEngineLoop kC17Loops[3] = {
    {54, 0, 36000, 0, 255},
    {55, 0, 36000, 0, 255},
    {56, 0, 36000, 0, 255},
};

CubObjBase_CL* Make(CubObjBase_CL* by, std::int32_t type, const CubPose& at, const CubAngles& angles) {
  return by->System->ObjectFactory.CreateObject(type, at, angles, 0);
}

CubCommonEffect_CL* Effect(CubObjBase_CL* by, std::int32_t type, const CubPose& at,
                           const CubAngles& angles) {
  // Gives null when nothing was created and also when the object is of another class, so callers
  // test the result before setting fields.
  return dynamic_cast<CubCommonEffect_CL*>(Make(by, type, at, angles));
}

void Scales(CubCommonEffect_CL* e, double start, double end) {
  e->ScaleStart = start;
  e->ScaleEnd = end;
}

void Mark(CubObjBase_CL* by, const CubPose& at, double scale) {
  if (CubObjBase_CL* mark = Make(by, 31014, at, CubAngles{})) mark->SetScale(scale);
}

// The products are truncated after the centre is added, as the ring is laid out.
CubPose RingPoint(const CubPose& p, double degrees, std::int32_t sign) {
  // With the centre at x = -5000, 45 degrees and sign 1, the sum is -3727.2 and gives -3727;
  // cutting the product to 1272 first would give -3728. Sign -1 takes the opposite point of the
  // ring.
  const double r = degrees * 3.14159265358979323846 / 180.0;
  return At3(static_cast<std::int32_t>(p.x + sign * 1800.0 * std::sin(r)), p.y,
             static_cast<std::int32_t>(p.z + sign * 1800.0 * std::cos(r)));
}

}  // namespace

void C17DestroyBurst(CubObjBase_CL* aircraft, const CubBurstScatter& scatter) {
  const CubPose p = aircraft->Pose;
  const CubAngles a = aircraft->Angles;
  if (CubCommonEffect_CL* e = Effect(aircraft, 31015, p, a)) Scales(e, 40.0, 20.0);
  Make(aircraft, 32000, p, a);
  for (int i = 0; i < 10; ++i) {
    // With the C-17 scatter a cloud lands up to about 4200 away on x and z and 1200 on y.
    const std::int32_t dx = (GetRand(scatter.across) - scatter.across / 2) * scatter.factor;
    const std::int32_t dy = (GetRand(scatter.up) - scatter.up / 2) * scatter.factor;
    const std::int32_t dz = (GetRand(scatter.across) - scatter.across / 2) * scatter.factor;
    Make(aircraft, 32001, At3(p.x + dx, p.y + dy, p.z + dz), a);
  }
  // Drawn once before the loop; a draw in the loop condition would roll a new limit on every
  // round.
  const std::int32_t fragments = GetRand(5) + 10;
  for (std::int32_t i = 0; i < fragments; ++i) Make(aircraft, 33000, p, a);
  const std::int32_t debris = GetRand(15) + 15;
  for (std::int32_t i = 0; i < debris; ++i) Make(aircraft, 31004, p, a);
  PlayEngineLoops(aircraft, kC17Loops, 2);
  PlayAircraftSound(aircraft, 35, a, 36000, 180000, 400, aircraft->ObjectId);
}

void C17FallingStep(CubObjBase_CL* aircraft, const CubWreckEngines& engines) {
  const std::int32_t pitch = aircraft->Angles.pitch;
  // The nose drops by 40 a frame until it points almost straight down: from level, 223 steps bring
  // it to 8920, where the first test fails. The roll of 50 goes on throughout.
  aircraft->AddAngles(CubAngles{pitch < 8900 || pitch > 29000 ? 40 : 0, 0, 50});
  for (std::int32_t k = 0; k < engines.count; ++k) {
    const std::uint32_t i = static_cast<std::uint32_t>(k);
    const CubPose e = aircraft->GetPointWorld(engines.points[k]);
    const std::uint32_t c = aircraft->Age * (i + 1);
    CubAngles turn = aircraft->Angles;
    // Each engine steps through the directions at its own pace, so the puffs circle 500 units out
    // from the engines without moving together. At age 7 the first engine has c = 7, a turn of
    // 16800 in pitch and 25200 in heading; the second has c = 14, giving 33600 and 14400.
    turn.pitch += static_cast<std::int32_t>(c % 20) * 2400;
    turn.heading += static_cast<std::int32_t>(c % 10) * 3600;
    CubPose v = At3(0, 0, 500);
    CubCommonCalc_CL::RotateVector(&v, &turn);
    v = At3(e.x + v.x, e.y + v.y, e.z + v.z);
    auto* puff = dynamic_cast<CubExploadSmokeSmall_CL*>(Make(aircraft, 32002, v, aircraft->Angles));
    const std::int32_t tenths = GetRand(40) / 10;  // drawn with or without a puff
    if (puff) {
      puff->Life = 45;
      puff->ScaleOffset = 5 + tenths;  // whole tenths, as the smoke of the jets
      puff->ScaleOffsetStep = 0.7;
      puff->Velocity[0] = puff->Velocity[1] = puff->Velocity[2] = 0;
    }
    // Drawn for each engine by itself, so roughly one in four flares up in a given frame.
    if (GetRand(15) <= 3) {
      Make(aircraft, 31001, e, aircraft->Angles);
      PlayAircraftSound(aircraft, 34, aircraft->Angles, 36000, 180000, 400, aircraft->ObjectId);
    }
  }
}

void C17CrashBurst(CubObjBase_CL* aircraft, const CubCrashScatter& scatter,
                   bool stop_engine_loops) {
  // Without a ground the wreck bursts where it is.
  if (const CubGround_CL* ground = aircraft->System->ObjectManager.GetGround())
    aircraft->Pose.y = ground->HeightAt(aircraft->Pose.x, aircraft->Pose.y, aircraft->Pose.z) - 1;
  // Read after the height was set, so that the whole crash is laid out at ground level; y grows
  // downwards, and the - 1 above puts the wreck just over the surface.
  const CubPose p = aircraft->Pose;
  const CubAngles a = aircraft->Angles;
  Make(aircraft, 33001, p, a);
  Mark(aircraft, p, 20.0);
  Mark(aircraft, p, 15.0);
  for (int i = 0; i < 6; ++i) {
    const std::int32_t dx = (GetRand(scatter.range) - scatter.half) * scatter.factor;
    const std::int32_t dz = (GetRand(scatter.range) - scatter.half) * scatter.factor;
    const CubPose q = At3(p.x + dx, p.y, p.z + dz);
    Make(aircraft, 33001, q, a);
    Mark(aircraft, q, 15.0);
  }
  if (CubCommonEffect_CL* e = Effect(aircraft, 31015, p, a)) {
    e->Life = 30;
    Scales(e, 120.0, 80.0);
  }
  CubPose last = p;
  // Steps of 60 degrees go round the ring two and a half times. The last, 840 degrees, equals 120,
  // so last ends near x + 1558, z - 900, and the next loop starts all its pieces from there.
  for (int k = 0; k < 15; ++k) {
    last = RingPoint(p, 60.0 * k, 1);
    const std::int32_t pitch = -100 * GetRand(90);
    const std::int32_t heading = 100 * GetRand(360);
    const std::int32_t roll = 100 * GetRand(360);
    CubCommonEffect_CL* e = Effect(aircraft, 38000, last, CubAngles{pitch, heading, roll});
    // Drawn before the null test, so a piece that was not created does not shift the random
    // numbers that follow.
    const std::int32_t spin = GetRand(200) - 100;
    if (e) {
      e->Speed = 750;
      e->SpeedStep = -16;
      e->Spin = spin;
      Scales(e, 50.0, 70.0);
    }
  }
  for (int i = 0; i < 15; ++i) {
    const std::int32_t pitch = 100 * (GetRand(100) - 80);
    const std::int32_t heading = 100 * GetRand(360);
    const std::int32_t roll = 100 * GetRand(360);
    CubCommonEffect_CL* e = Effect(aircraft, 38001, last, CubAngles{pitch, heading, roll});
    const std::int32_t speed = 400 + GetRand(200);
    const std::int32_t s = 30 + GetRand(30);
    if (e) {
      e->Speed = speed;
      e->SpeedStep = -10;
      e->Spin = 0;
      e->Life = 40;
      Scales(e, s, s + 30);
    }
  }
  Make(aircraft, 32000, p, a);
  // Aircraft here move along -z at heading 0, and sign -1 puts the puff of heading 0 at z - 1800,
  // so each of the 24 faces away from the centre.
  for (int k = 0; k < 360; k += 15) {
    const CubAngles out{0, 100 * k, 100 * GetRand(360)};
    if (CubCommonEffect_CL* e = Effect(aircraft, 38001, RingPoint(p, k, -1), out)) {
      e->Speed = 600;
      e->SpeedStep = -10;
      e->Spin = 0;
      e->Life = 25;
      Scales(e, 40.0, 60.0);
    }
  }
  if (CubCommonEffect_CL* e = Effect(aircraft, 38002, p, CubAngles{0, 34500, 100 * GetRand(360)}))
    Scales(e, 150.0, 200.0);
  const std::int32_t fragments = GetRand(10) + 25;
  for (std::int32_t i = 0; i < fragments; ++i) Make(aircraft, 33000, p, a);
  const std::int32_t debris = GetRand(10) + 50;
  for (std::int32_t i = 0; i < debris; ++i) Make(aircraft, 31004, p, a);
  PlayAircraftSound(aircraft, 37, a, 36000, 180000, 400, aircraft->ObjectId);
  PlayAircraftSound(aircraft, 36, a, 36000, 180000, 400, aircraft->ObjectId);
  std::uint8_t& flash = aircraft->System->ObjectManager.FlashCountdown;
  // Only ever raised, so a longer flash already running is not cut short.
  if (flash < 60) flash = 60;
  if (stop_engine_loops) PlayEngineLoops(aircraft, kC17Loops, 2);
  // Last, since everything above still reads the aircraft.
  aircraft->Remove();
}
