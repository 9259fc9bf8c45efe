/*
 * Supplies the steps the helicopters share: effects, banking, height keeping, cannon shots,
 * flares, the stages of a crash and the model loaders. No state is kept here between calls; the
 * functions work on the body they are given, and Make creates objects through the factory of that
 * body's System. A crash goes from DyingBurst through repeated WreckStep calls to CrashBurst.
 * LoadModelPoints fills the point array whose addresses AddFlatQuads stores in the quads.
 */
#include "Object/Concreate/helicopters/cub_helicopter_routines.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace CubHelicopter {
namespace {

constexpr std::uint32_t kFlatColourBase = 0x10000000;

CubObjBase_CL* Make(CubObjBase_CL* by, std::int32_t type, const CubPose& at,
                    const CubAngles& angles) {
  return by->System->ObjectFactory.CreateObject(type, at, angles, 0);
}

// Taking off half the range centres the offset on the point: a range of 500 starts at -250. Each
// axis gets its own draw.
CubPose Jitter(const CubPose& at, std::int32_t range) {
  CubPose p = at;
  p.x += GetRand(range) - range / 2;
  p.y += GetRand(range) - range / 2;
  p.z += GetRand(range) - range / 2;
  return p;
}

void SmokeBig(CubObjBase_CL* body, std::int32_t range) {
  for (int i = 0; i < 3; ++i) Make(body, 32001, Jitter(body->Pose, range), body->Angles);
}

}  // namespace

void RotorWash(CubGameObject_CL* body, std::uint32_t period, std::uint32_t phase,
               std::int32_t within) {
  // The period must not be 0, since it divides Age. A period of 5 with phase 0 acts on every fifth
  // frame.
  if (body->Age % period != phase) return;
  const CubGround_CL* ground = body->System->ObjectManager.GetGround();
  if (!ground) return;  // nothing to blow on
  const CubPose& p = body->Pose;
  const std::int32_t g = ground->HeightAt(p.x, p.y, p.z);
  // y grows downward, so this is the height above a point one unit over the ground. With ground 0
  // and within 2000, y -1500 gives 1499 and passes, while y -2500 gives 2499 and makes nothing.
  if (g - 1 - p.y > within) return;
  Make(body, 31007, At3(p.x, g - 1, p.z), body->Angles);
}

void HeatHaze(CubGameObject_CL* body, std::int32_t first_exhaust, std::int32_t second_exhaust) {
  if (body->Age % 2 != 0) return;
  // Only even ages get here, so the exhausts take turns and each one smokes once in four frames.
  const std::int32_t point = body->Age % 4 == 0 ? first_exhaust : second_exhaust;
  auto* haze = dynamic_cast<CubHeatHaze_CL*>(Make(body, 32009, body->GetPointWorld(point), body->Angles));
  if (!haze) return;
  CubCommonCalc_CL& calc = body->System->CommonCalc;
  // Forward is -z, so taking off ForwardSpeed carries the haze along with the body while the 80
  // and the random part push it backwards.
  haze->VelocityZ = calc.Random(30) + 80 - body->ForwardSpeed;
  haze->VelocityY = calc.Random(10) + body->VerticalSpeed - 5;
  haze->VelocityX = calc.Random(10) + body->LateralSpeed - 5;
}

// With jump, a target beyond 4000 goes straight to 5000, so 4500 becomes 5000; without it 4500
// stays. In both cases 500 or less becomes level flight.
std::int32_t BankTarget(std::int32_t t, bool jump) {
  if (jump) {
    if (t > 4000) t = 5000;
    if (t < -4000) t = -5000;
  } else {
    t = std::clamp(t, -5000, 5000);
  }
  return std::abs(t) <= 500 ? 0 : t;
}

void Bank(CubGameObject_CL* body, std::int32_t t, const BankRule& rule) {
  const bool now = !rule.versioned || body->System->LogicVersion >= 105;
  t = BankTarget(t, now ? rule.jumpNow : rule.jumpOld);
  std::int32_t& roll = body->Angles.roll;
  // Brings the roll into a signed range, so 35800 reads as -200 and the step takes the short way
  // back to level.
  const std::int32_t r = roll > 18000 ? roll - 36000 : roll;
  if (now) {
    roll += std::clamp(t - r, -400, 400);
  } else {
    roll += r > t ? -rule.oldStep : rule.oldStep;
  }
  // Tests the roll from before the step. In the old rule a fixed step of 400 would swing a roll of
  // 300 past level to -100; in the new one 35800 + 200 would stay at 36000 instead of 0.
  if (t == 0 && std::abs(r) <= 300) roll = 0;
  body->ModelDirty = 1;
}

// Three neighbouring ids share a band and the bands repeat after fifteen: ids 3 to 5 give 1, ids
// 15 to 17 give 0 again.
std::int32_t HeightBand(const CubObjBase_CL* body) { return body->ObjectId / 3 % 5; }

// Asks for two clearances, and missing either one counts as too low. Band 2 without extra needs
// 10500 above the ground and 4000 above the player. If there is no player, or its type is not 0,
// height is measured from y 0 instead.
bool TooLow(CubGameObject_CL* body, std::int32_t extra, bool ending_ground_zero) {
  const std::int32_t b = HeightBand(body);
  const CubPose& p = body->Pose;
  const bool ending = ending_ground_zero && body->System->Director.SceneState == 7;
  const std::int32_t ground = ending ? 0 : AircraftGroundHeight(body->System, p.x, p.y, p.z);
  if (ground - p.y < 8500 + 1000 * b + extra) return true;
  CubObjBase_CL* player = body->System->ObjectManager.GetPlayer();
  const std::int32_t player_y = player && player->GetTypeId() == 0 ? player->Pose.y : 0;
  return player_y - p.y < (b + 2) * 1000;
}

void Climb(CubGameObject_CL* body) {
  // A fall of 75 or more is braked twice as hard, so 100 becomes 60 and 50 becomes 30. The step
  // must exceed the 15 that PhysicsStep adds, or the helicopter would not rise.
  body->VerticalSpeed -= body->VerticalSpeed >= 75 ? 40 : 20;
}

std::int32_t FireDelay(std::uint8_t skill) {
  // The cast drops the fraction: skill 1 gives 6, skill 5 gives 3 from 3.6, and skill 10 gives 0
  // from 0.6.
  return static_cast<std::int32_t>((11 - skill) * 3.0 / 10.0 * 2.0);
}

void CannonShot(CubGameObject_CL* body, const CubPose& muzzle, const CubAngles& shot) {
  Make(body, 31009, muzzle, shot);
  // The shell starts 450 units in front of the muzzle along the shot's own direction, while the
  // first effect and the sound stay at the muzzle.
  CubPose ahead = At3(0, 0, -450);
  CubAngles turn = shot;
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  const CubPose launch = At3(muzzle.x + ahead.x, muzzle.y + ahead.y, muzzle.z + ahead.z);
  // The shell stays unowned: a helicopter's hits earn no one kill credit.
  if (auto* b = dynamic_cast<CubBullet02_CL*>(Make(body, 40001, launch, shot))) {
    // The shell takes over the helicopter's motion. If no bullet of this class comes back, this is
    // skipped and the sound still plays.
    b->State.drift = body->VerticalSpeed;
    b->State.extraForward = body->ForwardSpeed;
    b->State.extraSide = body->LateralSpeed;
  }
  CubSoundRequest r;
  r.sound = 29;
  r.source = muzzle;
  r.angles = shot;
  body->GetVelocity(&r.velocity.x, &r.velocity.y, &r.velocity.z);
  r.coneHalfAngle = 16000;
  r.audibleDistance = 144000;
  r.sender = body->ObjectId;
  r.volume = 255;
  body->System->SoundManager.PlaySeAt(r);
}

void FlarePair(CubGameObject_CL* body) {
  CubAngles second;
  for (int side : {1, -1}) {
    // The random pitch changes sign between odd and even ages. The two flares leave a quarter turn
    // to either side of the heading, and the sound uses the angles of the later one, side -1.
    const std::int32_t p = body->Age % 2 == 1 ? GetRand(1000) - 500 : 500 - GetRand(1000);
    const CubAngles a{p, body->Angles.heading + side * 9000, 0};
    second = a;
    if (auto* flare = dynamic_cast<CubFlare_CL*>(Make(body, 33002, body->Pose, a))) {
      flare->Velocity[0] = body->LateralSpeed;
      flare->Velocity[1] = body->VerticalSpeed;
      flare->Velocity[2] = body->ForwardSpeed;
    }
  }
  PlayAircraftSound(body, 61, second, 36000, 50000, 255, body->ObjectId);
}

void Blast(CubObjBase_CL* sender, std::int32_t sound, const CubPose& at) {
  PlaySoundFrom(sender, at, sound, sender->Angles, 36000, 180000, 400);
}

// Sends a mode 2 request for each listed sound under the sender id EngineSound uses, because it is
// not told which loop the rotor speed had last asked for.
void StopLoops(CubGameObject_CL* body, const std::int32_t* sounds, int count, bool with_velocity) {
  for (int i = 0; i < count; ++i) {
    CubSoundRequest r;
    r.sound = sounds[i];
    r.mode = 2;
    r.source = body->Pose;
    r.angles = body->Angles;
    if (with_velocity) body->GetVelocity(&r.velocity.x, &r.velocity.y, &r.velocity.z);
    r.coneHalfAngle = 36000;
    r.sender = body->ObjectId;
    r.volume = 255;
    body->System->SoundManager.PlaySeAt(r);
  }
}

void DyingBurst(CubGameObject_CL* body, std::int32_t debris_base, std::int32_t fragment_base,
                std::int32_t fragment_range, bool ring) {
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(Make(body, 31015, body->Pose, body->Angles))) {
    flash->ScaleStart = 10.0;
    flash->ScaleEnd = 5.0;
  }
  Make(body, 32000, body->Pose, body->Angles);
  const std::int32_t debris = debris_base + GetRand(10);
  for (std::int32_t i = 0; i < debris; ++i) Make(body, 31004, body->Pose, body->Angles);
  if (ring) body->System->ObjectFactory.CreateOnGround(31007, body->Pose, body->Angles);
  Make(body, 32000, body->Pose, body->Angles);
  SmokeBig(body, 500);
  AircraftSmokeClouds(body);
  const std::int32_t fragments = fragment_base + GetRand(fragment_range);
  for (std::int32_t i = 0; i < fragments; ++i) Make(body, 33000, body->Pose, body->Angles);
  PlayAircraftSound(body, 35, body->Angles, 36000, 180000, 400, body->ObjectId);
}

void WreckStep(CubGameObject_CL* body, const CubPose& drift, std::int32_t* dying_countdown,
               std::int32_t hold) {
  // Read once before MoveBy, so the whole step treats the body as flying or landed even if the
  // move changes that. In the air it turns 1500 a step, a full circle in 24 steps.
  const bool airborne = body->OnGround == 0;
  if (airborne) {
    body->MoveBy(drift);
    body->AddAngles(CubAngles{0, 1500, -100});
  } else {
    body->AddAngles(CubAngles{0, 200, -400});
  }
  if (body->Age % 4 == 0) {
    const CubPose at = Jitter(body->Pose, 1200);
    Make(body, 31001, at, body->Angles);
    Blast(body, 34, at);
  }
  if (GetRand(5) == 1) Make(body, 31004, body->Pose, body->Angles);
  // Put back to hold on each airborne step, so the countdown can run down only once the wreck has
  // landed.
  if (airborne) *dying_countdown = hold;
}

void CrashBurst(CubGameObject_CL* body, std::int32_t fragment_base, std::int32_t fragment_range,
                std::int32_t debris_range) {
  const CubPose at = body->Pose;
  CubAngles root;
  if (CubJointManager_CL* joints = body->GetJointManager()) root = joints->GetJointAngles(0);
  if (CubObjBase_CL* mark = Make(body, 31014, at, root)) mark->SetScale(10.0);
  Make(body, 33001, at, body->Angles);
  Make(body, 31015, at, body->Angles);
  Make(body, 32000, at, body->Angles);
  SmokeBig(body, 300);
  // Adding to y places this effect 120 units below the wreck's position.
  Make(body, 31007, At3(at.x, at.y + 120, at.z), body->Angles);
  AircraftSmokeClouds(body);
  const std::int32_t fragments = fragment_base + GetRand(fragment_range);
  for (std::int32_t i = 0; i < fragments; ++i) Make(body, 33000, at, body->Angles);
  const std::int32_t debris = 20 + GetRand(debris_range);
  for (std::int32_t i = 0; i < debris; ++i) Make(body, 31004, at, body->Angles);
  PlayAircraftSound(body, 35, body->Angles, 36000, 180000, 400, body->ObjectId);
}

// The array must have room for all the model's points and outlive the body's use of it, since the
// body keeps its address. Each entry is reset first, so values left from an earlier build do not
// survive.
void LoadModelPoints(CubObj3d_CL* body, const CubPartModel& model, CubModelPoint* points) {
  for (std::size_t i = 0; i < model.points.size(); ++i) {
    points[i] = CubModelPoint{};
    points[i].x = model.points[i].x;
    points[i].y = model.points[i].y;
    points[i].z = model.points[i].z;
  }
  body->ModelPoints = points;
  body->ModelPointCount = static_cast<std::uint32_t>(model.points.size());
}

void AddFlatQuads(CubObj3d_CL* body, std::span<const CubPartFace> faces, CubModelPoint* points,
                  CubModelQuad* quads) {
  for (std::size_t f = 0; f < faces.size(); ++f) {
    // Corners are addresses inside points, not copies, so the array must not move afterwards. The
    // indices are not checked against its size.
    for (int k = 0; k < 4; ++k) quads[f].corners[k] = &points[faces[f].corners[k]];
    quads[f].colorWord = kFlatColourBase + static_cast<std::uint32_t>(faces[f].palette);
    quads[f].textureIndex = faces[f].texture;
    body->AddQuad(&quads[f]);
  }
}

}  // namespace CubHelicopter
