/*
 * Flies the rocket through the shared unit update with its steering zeroed, so it keeps its launch
 * angles while UpdateWalk speeds it up. Update ends it once Age passes kLife and lays smoke over
 * the first frames. Collide turns a contact into direct damage, three blast ranges, effects,
 * sounds and statistics, then removes the rocket. mesh_ holds the model that Init3d sets up and
 * BuildModel refills.
 */
#include "Object/Concreate/weapons/cub_rocket_pod.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_missile_smoke.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

#include <utility>

using namespace CubBulletSupport;
using namespace CubOrdnanceModels;

// Only the points are refilled, with the same lengths whatever the flag says; the quads set up by
// Init3d keep pointing into mesh_.
void CubRocketPod_CL::BuildModel(std::uint8_t) { mesh_.Build(MissilePoints(kGuidedLength), *this); }

void CubRocketPod_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubGameObject_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = 168000;
  DetailDistance = 168000;
  FadeBand = 6000;
  SetStateFlags(kAbilityWalk);
  SetSensorRanges(0, 0, 0);
  EngagementRange = 0;
  ForwardSpeed = 700;
  SearchOff = 1;
  mesh_.Build(MissilePoints(kGuidedLength), *this);
  mesh_.AddFaces(kMissileFaceTable, *this);
}

void CubRocketPod_CL::UpdateWalk(CubAiSituation*, std::int32_t* countdown) {
  // From 700 the speed grows by 200 a call: 900 after the first, 3900 after the sixteenth, then
  // held at 4000.
  ForwardSpeed = std::min(ForwardSpeed + 200, 4000);
  *countdown = 1000;
}

void CubRocketPod_CL::ChooseTactic(CubAiSituation*, std::uint8_t* mode, std::int32_t* turn_limit) {
  *mode = 0;
  *turn_limit = 0;
}

void CubRocketPod_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                std::int32_t* yaw_step, std::int32_t* up_limit,
                                std::int32_t* down_limit, std::int32_t* yaw_limit) {
  ZeroAimLimits(sit, pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

namespace {

// The offsets drawn x, y, z before the puff is made, as the replays keep them.
void Puff(CubObjBase_CL* r, CubPose at) {
  at.x += GetRand(120) - 60;
  at.y += GetRand(120) - 60;
  at.z += GetRand(120) - 60;
  if (auto* puff = dynamic_cast<CubMissileSmoke_CL*>(Create(r, 32005, at, r->Angles)))
    puff->ScaleStep = 0.3;
}

}  // namespace

void CubRocketPod_CL::Update() {
  if (Age > kLife) {
    MarkMissed(this);
    Remove();
  }
  MoveState = kStateWalk;
  CubGameObject_CL::Update();
  if (Age <= 10) {
    Puff(this, Pose);
    // Four more puffs at quarters of the frame's displacement close the gaps between frames: a d.z
    // of -2000 puts them at -500, -1000, -1500 and -2000 before the jitter.
    const CubPose d = GetFrameDisplacement();
    for (int i = 1; i <= 4; ++i) {
      CubPose at = Pose;
      at.x += static_cast<std::int32_t>(i / 4.0 * d.x);
      at.y += static_cast<std::int32_t>(i / 4.0 * d.y);
      at.z += static_cast<std::int32_t>(i / 4.0 * d.z);
      Puff(this, at);
    }
  }
  if (Age % 2 == 0) LeaveInFlightMarker(this, kTypeId);
}

void CubRocketPod_CL::Draw() {
  CubObj3d_CL::Draw();
  if (!System || !System->ObjectManager.IsFlirOn()) return;
  CubCommonCalc_CL& calc = System->CommonCalc;
  SetDrawBlendMode(DX_BLENDMODE_ADD, calc.Random(150) + 50);
  DrawSprite(TextureTable ? TextureTable[0] : -1, 0, calc.Random(10) / 10.0 + 6.0, 0);
  // Blending is put back so that later drawing does not come out additive.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

bool CubRocketPod_CL::Collide(CubObjBase_CL* other) {
  // Taken before TakeDamage, so that ContactStatistics gets the hit points from before the hit.
  const std::uint32_t h0 = other->GetHitPoints();
  // No contact counts in the first frames, whoever fired.
  if (Age <= 1) return false;
  // The player's own rockets clear the launcher first.
  if (Age <= 3 && IsPlayersShot(this)) return false;
  if (other->GetTypeId() == kSmokeScreenType) return false;
  if (IsTerrain(other)) {
    CubPose p;
    std::int32_t h = 0;
    // Without a ground point the rocket flies on; otherwise it is set down on the surface, and the
    // effects below start from there.
    if (!FindGround(this, 50, false, &p, &h)) return false;
    p.y = h;
    SetPosition(p);
    if (CubObjBase_CL* mark = Create(this, 31014, Pose, CubAngles{})) mark->SetScale(5.0);
    CubPose ring = Pose;
    ring.y += 10;
    if (CubObjBase_CL* wave = Create(this, 31007, ring, Angles)) {
      const CubGround_CL* g = System->ObjectManager.GetGround();
      const std::int32_t x = Pose.x, z = Pose.z;
      auto height = [&](std::int32_t hx, std::int32_t hz) { return g->HeightAt(hx, Pose.y, hz); };
      CubAngles tilt;
      // The slope comes from ground heights 500 units to each side, hence the run of 1000, and
      // lays the wave along the ground.
      tilt.roll = CubCommonCalc_CL::GetVectorAngle(1000, height(x + 500, z) - height(x - 500, z)) +
                  18000;
      tilt.pitch =
          18000 - CubCommonCalc_CL::GetVectorAngle(1000, height(x, z + 500) - height(x, z - 500));
      tilt.heading = 0;
      wave->SetAngles(tilt);
    }
  }
  other->TakeDamage(300, this);
  // The radii overlap: something 3500 away lies inside the 7000 and 4000 ranges, which carry 30
  // and 50, but outside the 3000 one.
  for (const auto& [damage, radius] : {std::pair{30, 7000}, std::pair{50, 4000}, std::pair{70, 3000}}) {
    if (auto* blast = dynamic_cast<CubExploadRange_CL*>(Create(this, 40020, Pose, Angles))) {
      blast->Damage = damage;
      blast->Radius = radius;
    }
  }
  Create(this, 31001, Pose, Angles);
  if (CubCommonEffect_CL* flash = Preset(this, 31015, Pose, Angles)) {
    flash->Life = 6;
    flash->ScaleStart = 30;
    flash->ScaleEnd = 6;
  }
  if (CubCommonEffect_CL* cloud = Preset(this, 38002, Pose, Angles)) {
    cloud->ScaleStart = 10;
    cloud->ScaleEnd = 30;
  }
  Create(this, 31003, Pose, Angles);
  for (int i = 0; i < 30; ++i) {
    CubAngles a;
    a.pitch = -GetRand(8000);
    a.heading = GetRand(36000);
    CubCommonEffect_CL* e = Preset(this, 32014, Pose, a);
    // Both draws come before the null check, so an effect that could not be made uses up as many
    // random numbers as one that was.
    const std::int32_t life = GetRand(15) + 10;
    const std::int32_t speed = GetRand(150) + 150;
    if (!e) continue;
    e->Life = life;
    e->Speed = speed;
    e->ScaleStart = 0.8;
    e->ScaleEnd = 0.5;
    e->SpeedStep = -5;
    e->Spin = 0;
    e->NightBoost = 1;
    e->DrawDistance = 100000;
    e->DetailDistance = 100000;
    e->FadeBand = 6000;
  }
  PlaySound(this, 34, 400);
  PlaySound(this, 38, 500, 360000);
  ContactStatistics(this, other, h0);
  LeaveImpactMarker(this);
  Remove();
  return true;
}

CubBoundingBox CubRocketPod_CL::GetBoundingBox() { return LookAheadBox(this, 0); }
