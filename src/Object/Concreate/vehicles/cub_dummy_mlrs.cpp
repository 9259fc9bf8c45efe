/*
 * Fires rockets from an undrawn launcher on a timetable kept by its age. Update draws the start of
 * each salvo from the object id, calls OnMessage for each rocket that falls due, and removes the
 * object at the end. OnMessage is the one place that launches and counts, so a message from
 * elsewhere also uses up a place in the current salvo. ClosingBlast only creates effects and
 * sounds, and runs just ahead of the removal.
 */
#include "Object/Concreate/vehicles/cub_dummy_mlrs.h"

#include <climits>
#include <cmath>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "kit/kit.h"

namespace {
constexpr std::int32_t kRocket = 40013;
constexpr std::int32_t kF2 = 9993;
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kFireSprite = 38000;
constexpr std::int32_t kSmokeCloud = 38001;
constexpr std::int32_t kSmokeColumn = 38002;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kDebris = 31004;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Gives null when the factory's object is not a common effect or there is none, so callers test
// the result before setting fields.
CubCommonEffect_CL* Effect(CubSystemManager_CL* system, std::int32_t type, const CubPose& at,
                           const CubAngles& angles) {
  return dynamic_cast<CubCommonEffect_CL*>(system->ObjectFactory.CreateObject(type, at, angles, 0));
}

// Draws whole degrees and scales them to hundredths. If GetRand(n) gives 0 to n - 1, a base of 80
// with a spread of 100 yields pitches from -8000 to 1900.
CubAngles RandomAngles(std::int32_t pitch_base, std::int32_t pitch_spread) {
  CubAngles a;
  a.pitch = 100 * (GetRand(pitch_spread) - pitch_base);
  a.heading = 100 * GetRand(360);
  a.roll = 100 * GetRand(360);
  return a;
}
}  // namespace

void CubDummyMlrs_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  RocketCount = 0;
  // Keeps any launch from falling due until the update at age 0 draws the real start.
  SalvoStartFrame = INT_MAX;
}

void CubDummyMlrs_CL::Update() {
  const std::uint32_t id = static_cast<std::uint32_t>(ObjectId);
  if (Age == 0) SalvoStartFrame = 210 + 2 * (id % 15);
  // One frame in five fits the id. Id 7 starts at 210 + 14 = 224, fires first at age 227, the next
  // age with remainder 2, and fires its fifteenth rocket at 297.
  if (Age >= SalvoStartFrame && RocketCount < kSalvo && id % 5 == Age % 5) OnMessage(0);
  // Right after the first salvo's last rocket the second is scheduled.
  if (SalvoStartFrame < 450 && RocketCount >= kSalvo) {
    // The new start is at least 450, so this block cannot run again: after the second salvo the
    // count stays full and blocks further scheduled launches. For id 7 the second start is 464.
    RocketCount = 0;
    SalvoStartFrame = 450 + 2 * (id % 15);
  }
  // Tests for one exact age, 1037 for id 7, so the blast happens once.
  if (Age == 1030 + id % 15) {
    if (System->ObjectManager.FindByTypeId(kF2)) ClosingBlast();
    Remove();
  }
  CubObjBillbord_CL::Update();
  --Age;  // both updates count the frame; it is one
  CubObjBase_CL::Update();
}

void CubDummyMlrs_CL::OnMessage(std::uint32_t /*message*/) {
  // An id of zero would make the remainder below a division by zero, so ids under 1 count as 1.
  const std::int32_t id = ObjectId > 0 ? ObjectId : 1;
  // The shift 4 % id is 0 for ids 1, 2 and 4, 1 for id 3, and 4 for every higher id. Those higher
  // ids begin at 120 degrees, and the pattern repeats after twelve rockets.
  const double phi = static_cast<double>(RocketCount + static_cast<std::uint32_t>(4 % id)) * 30.0;
  const double s = std::sin(phi * kDegree);
  CubAngles fan;
  // Pitch and heading swing together on one sine: pitch runs from 34000 to 34600, heading from
  // 1500 below the launcher's to 500 above it. At 120 degrees the rocket gets pitch 34559 and
  // heading plus 366.
  fan.pitch = 34400 - static_cast<std::int32_t>(100 - 300 * s);
  fan.heading = Angles.heading - static_cast<std::int32_t>(500 - 1000 * s);
  fan.roll = Angles.roll;
  System->ObjectFactory.CreateObject(kRocket, Pose, fan, 0);
  ++RocketCount;
}

// Asks the factory for 42 effects and then at least 75 fragments and pieces of debris, all in one
// frame.
void CubDummyMlrs_CL::ClosingBlast() {
  const CubPose at = Pose;
  if (CubCommonEffect_CL* e = Effect(System, kHitFlash, at, Angles)) {
    e->Life = 15;
    e->ScaleStart = 500.0;
    e->ScaleEnd = 80.0;
  }
  {
    const CubAngles a = RandomAngles(0, 90);
    if (CubCommonEffect_CL* e = Effect(System, kHitFlash, at, CubAngles{-a.pitch, a.heading, a.roll})) {
      e->Speed = 800;
      e->SpeedStep = -30;
      e->ScaleStart = 120.0;
      e->ScaleEnd = 280.0;
      e->Life = 25;
    }
  }
  // Ends up as the ring's final position, at 540 degrees: about 1800 towards lower z. The fifteen
  // drifting clouds and the still one start there, not at the centre.
  CubPose last = at;
  // Ten sprites over one and a half turns, so the positions from 0 to 180 degrees get two each.
  for (std::int32_t k = 0; k <= 540; k += 60) {
    CubPose p = at;
    p.x = static_cast<std::int32_t>(at.x + 1800 * std::sin(k * kDegree));
    p.z = static_cast<std::int32_t>(at.z + 1800 * std::cos(k * kDegree));
    last = p;
    const CubAngles a = RandomAngles(0, 90);
    CubCommonEffect_CL* e = Effect(System, kFireSprite, p, CubAngles{-a.pitch, a.heading, a.roll});
    // Drawn ahead of the null test, so the count of GetRand calls does not depend on whether the
    // effect was made.
    const std::int32_t spin = GetRand(300) - 150;
    const std::int32_t life = 20 + GetRand(10);
    if (e) {
      e->Speed = 1000;
      e->SpeedStep = -30;
      e->Spin = spin;
      e->ScaleStart = 60.0;
      e->ScaleEnd = 200.0;
      e->Life = life;
    }
  }
  for (int i = 0; i < 15; ++i) {
    const CubAngles a = RandomAngles(80, 100);
    CubCommonEffect_CL* e = Effect(System, kSmokeCloud, last, a);
    const std::int32_t speed = 200 + GetRand(50);
    const std::int32_t spin = GetRand(50) - 25;
    const std::int32_t start = 30 + GetRand(60);
    // Built on the start scale, so each cloud grows by at least 250.
    const std::int32_t end = start + 250 + GetRand(100);
    const std::int32_t life = 160 + GetRand(70);
    if (e) {
      e->Speed = speed;
      e->SpeedStep = -1;
      e->Spin = spin;
      e->ScaleStart = start;
      e->ScaleEnd = end;
      e->Life = life;
      e->AlphaStart = 200;
      e->AlphaEnd = 5;
    }
  }
  {
    CubCommonEffect_CL* e = Effect(System, kSmokeCloud, last, CubAngles{});
    const std::int32_t life = 120 + GetRand(50);
    if (e) {
      e->Speed = 0;
      e->SpeedStep = 0;
      e->Spin = 0;
      e->ScaleStart = 100.0;
      e->ScaleEnd = 300.0;
      e->Life = life;
    }
  }
  System->ObjectFactory.CreateObject(kFlash, at, Angles, 0);
  for (std::int32_t k = 0; k < 360; k += 30) {
    CubPose p = at;
    // The minus signs put the cloud for k = 0 at z - 1800 with heading 0, on the forward side.
    p.x = static_cast<std::int32_t>(at.x - 1800 * std::sin(k * kDegree));
    p.z = static_cast<std::int32_t>(at.z - 1800 * std::cos(k * kDegree));
    CubCommonEffect_CL* e = Effect(System, kSmokeCloud, p, CubAngles{0, 100 * k, 100 * GetRand(360)});
    const std::int32_t life = 200 + GetRand(100);
    if (e) {
      e->Speed = 300;
      e->SpeedStep = -1;
      e->Spin = 0;
      e->ScaleStart = 60.0;
      e->ScaleEnd = 300.0;
      e->Life = life;
    }
  }
  if (CubCommonEffect_CL* e =
          Effect(System, kSmokeColumn, at, CubAngles{0, 33000, 100 * GetRand(360)})) {
    e->ScaleStart = 150.0;
    e->ScaleEnd = 200.0;
  }
  const std::int32_t fragments = 25 + GetRand(10);
  for (std::int32_t i = 0; i < fragments; ++i)
    System->ObjectFactory.CreateObject(kBurningFragment, at, Angles, 0);
  const std::int32_t debris = 50 + GetRand(10);
  for (std::int32_t i = 0; i < debris; ++i) System->ObjectFactory.CreateObject(kDebris, at, Angles, 0);
  for (std::int32_t sound : {37, 36}) {
    CubSoundRequest r;
    r.sound = sound;
    r.mode = 0;
    r.source = at;
    r.angles = Angles;
    r.coneOffset = 0;
    r.coneHalfAngle = 36000;
    r.audibleDistance = 180000;
    r.sender = ObjectId;
    r.volume = 400;
    System->SoundManager.PlaySeAt(r);
  }
}
