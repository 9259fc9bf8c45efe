/*
 * Flies an unguided missile that speeds up on its launch course, tips over at a set age and bursts
 * on what it hits. The tactic and aim hooks return zeros, so the only steering here is the pitch
 * change in Update. Until the tip-over, Update also lays a trace line and smoke; afterwards it
 * leaves no trail. Collide deals the damage, builds the explosion and removes the missile.
 */
#include "Object/Concreate/weapons/cub_ballistic_missile.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_missile_smoke.h"
#include "Object/Concreate/effects/cub_trace_line.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "kit/kit.h"

using namespace CubBulletSupport;
using namespace CubOrdnanceModels;

void CubBallisticMissile_CL::BuildModel(std::uint8_t) {
  mesh_.Build(MissilePoints(kBallisticLength), *this);
}

void CubBallisticMissile_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* texture_table) {
  CubGameObject_CL::Init3d(system, pose, angles, texture_table);
  TrailAnchor = Pose;
  TrailLife = 25;
  DrawDistance = 280000;
  DetailDistance = 280000;
  FadeBand = 6000;
  SetStateFlags(kAbilityWalk | kAbilityFire);
  SetSensorRanges(1000000, 100, 0);
  EngagementRange = 1000000;
  ForwardSpeed = 10;
  SearchOff = 1;
  mesh_.Build(MissilePoints(kBallisticLength), *this);
  // Faces are added after the points have been built, so keep this order.
  mesh_.AddFaces(kMissileFaceTable, *this);
}

void CubBallisticMissile_CL::UpdateWalk(CubAiSituation*, std::int32_t* countdown) {
  // The speed climbs from 10 by 90 a step: 1990 after 22 steps, then held at 2000 from the 23rd.
  // Writing 1000 to the countdown on each call keeps the walk state from running out.
  ForwardSpeed = std::min(ForwardSpeed + 90, 2000);
  *countdown = 1000;
}

void CubBallisticMissile_CL::ChooseTactic(CubAiSituation*, std::uint8_t* mode,
                                          std::int32_t* turn_limit) {
  *mode = 0;
  *turn_limit = 0;
}

void CubBallisticMissile_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                std::int32_t* yaw_step, std::int32_t* up_limit,
                                std::int32_t* down_limit, std::int32_t* yaw_limit) {
  ZeroAimLimits(sit, pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

namespace {

// The pose is taken by value, so the caller's own position is not moved. Subtracting 50 lets the
// scatter go both ways on each axis.
CubPose Jitter(CubSystemManager_CL* system, CubPose at) {
  CubCommonCalc_CL& calc = system->CommonCalc;
  at.x += calc.Random(100) - 50;
  at.y += calc.Random(100) - 50;
  at.z += calc.Random(100) - 50;
  return at;
}

void Smoke(CubObjBase_CL* m, const CubPose& at) {
  if (auto* puff = dynamic_cast<CubMissileSmoke_CL*>(Create(m, 32005, at, m->Angles)))
    puff->ScaleStep = 0.3;
}

}  // namespace

void CubBallisticMissile_CL::Update() {
  if (Age > kLife) Remove();
  // Saved before the base update moves the missile, so the trace line below can span this frame's
  // path.
  TrailAnchor = Pose;
  MoveState = kStateWalk;
  CubGameObject_CL::Update();
  if (Age >= kTipOverAge) {
    // Down by a degree a frame, gentler just before straight down and while
    // turned over, until the driver's wrap brings the pitch into range.
    std::int32_t p = Angles.pitch;
    // Between 9000 and 18000 the pitch is left alone, which ends the turn. A pitch of 8950 goes to
    // 8990 and then 9050; 8970 goes to 9010 and skips the extra 60. Both then stay put.
    if (p < 9000 || p > 18000) {
      p += 40;
      if (p < 9000) p += 60;
    }
    Angles.pitch = p;
    return;
  }
  // Far from the viewer, the trace line and both puffs are skipped to save objects.
  if (!System || Pose.distance > kSmokeDistance) return;
  if (auto* trail = dynamic_cast<CubTraceLine_CL*>(Create(this, 31008, Pose, Angles))) {
    trail->SetEnds(TrailAnchor);
    trail->SetLife(TrailLife);
  }
  Smoke(this, Jitter(System, Pose));
  const CubPose d = GetFrameDisplacement();
  // A second puff, one frame's displacement away from the first, keeps the smoke from breaking
  // into single dots at speed.
  CubPose ahead = Pose;
  ahead.x -= d.x;
  ahead.y -= d.y;
  ahead.z -= d.z;
  Smoke(this, Jitter(System, ahead));
}

void CubBallisticMissile_CL::Draw() {
  CubObj3d_CL::Draw();
  if (Age >= kTipOverAge || !System || !System->ObjectManager.IsFlirOn()) return;
  CubCommonCalc_CL& calc = System->CommonCalc;
  SetDrawBlendMode(DX_BLENDMODE_ADD, calc.Random(70) + 150);
  DrawSprite(TextureTable ? TextureTable[0] : -1, 0, calc.Random(10) / 10.0 + 20.0, 0);
  // The blend mode is global drawing state, so it is put back or later sprites would be drawn
  // additively too.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

bool CubBallisticMissile_CL::Collide(CubObjBase_CL* other) {
  // False means no hit: at ages 0 and 1, and against smoke screens, the missile flies on.
  if (Age < 2 || other->GetTypeId() == kSmokeScreenType) return false;
  if (IsTerrain(other)) {
    CubPose p;
    std::int32_t h = 0;
    // If no ground is found, the method leaves before any damage or effect, and the missile lives
    // on.
    if (!FindGround(this, 50, false, &p, &h)) return false;
    p.y = h;
    // Moved to ground height first, because the mark, the blast and the effects below are all
    // placed at Pose.
    SetPosition(p);
    if (CubObjBase_CL* mark = Create(this, 31014, Pose, CubAngles{})) mark->SetScale(15.0);
  }
  // The struck object takes 600 directly; the blast object created next carries its own 300 over a
  // radius of 10000.
  other->TakeDamage(600, this);
  if (auto* blast = dynamic_cast<CubExploadRange_CL*>(Create(this, 40020, Pose, Angles))) {
    blast->Damage = 300;
    blast->Radius = 10000;
  }
  Create(this, 31001, Pose, Angles);
  {
    CubAngles a;
    a.pitch = -GetRand(90) * 100;
    a.heading = GetRand(360) * 100;
    a.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Preset(this, 38000, Pose, a);
    // Spin and life are drawn outside the null test, so the number of random draws does not depend
    // on whether the effect was made. The next block does the same.
    const std::int32_t spin = GetRand(100) - 50;
    const std::int32_t life = GetRand(5) + 10;
    if (e) {
      e->Speed = 400;
      e->SpeedStep = -20;
      e->Spin = spin;
      e->ScaleStart = 20;
      e->ScaleEnd = 70;
      e->Life = life;
    }
  }
  {
    CubAngles a;
    // Whole degrees: a roll of 0 gives -8000, a roll of 80 gives level, and higher rolls pitch the
    // other way.
    a.pitch = (GetRand(100) - 80) * 100;
    a.heading = GetRand(360) * 100;
    a.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Preset(this, 38001, Pose, a);
    const std::int32_t speed = GetRand(20) + 10;
    const std::int32_t spin = 50 - GetRand(100);
    const std::int32_t n = GetRand(20) + 30;
    const std::int32_t life = GetRand(130) + 160;
    if (e) {
      e->Speed = speed;
      e->SpeedStep = 0;
      e->Spin = spin;
      e->ScaleStart = n;
      // Growth is a fixed 200 on top of the random start: a start of 45 ends at 245.
      e->ScaleEnd = n + 200;
      e->Life = life;
      e->AlphaStart = 200;
      e->AlphaEnd = 5;
    }
  }
  if (CubCommonEffect_CL* flash = Preset(this, 31015, Pose, Angles)) {
    flash->Life = 6;
    flash->ScaleStart = 80;
    flash->ScaleEnd = 6;
  }
  if (CubCommonEffect_CL* cloud = Preset(this, 38002, Pose, Angles)) {
    cloud->ScaleStart = 20;
    cloud->ScaleEnd = 100;
  }
  Create(this, 31003, Pose, Angles);
  PlaySound(this, 39, 400, 360000);
  // Removal comes last, since the effects and the sound above still use this missile's pose and
  // angles.
  Remove();
  return true;
}

CubBoundingBox CubBallisticMissile_CL::GetBoundingBox() { return LookAheadBox(this, 0); }
