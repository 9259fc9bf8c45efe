/*
 * Builds a heavy ground explosion out of many short-lived effects placed at the source's pose. One
 * routine runs the whole sequence, and a parameter set decides how many columns there are, how
 * dense the ring is and whether the damaging blast comes before or after the effects. Small
 * helpers place ring points, fill in column presets and create the blast object. Position and
 * angles are copied at the start, so the effects share one centre.
 */
#include "Object/Concreate/weapons/cub_heavy_explosion.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

namespace CubHeavyExplosion {

namespace {

void Blast(CubObjBase_CL* s, std::int32_t damage) {
  CubPose centre = s->Pose;
  centre.y += kBlastDepth;
  if (auto* blast = dynamic_cast<CubExploadRange_CL*>(Create(s, 40020, centre, s->Angles))) {
    blast->Damage = damage;
    blast->Radius = kBlastRadius;
    blast->CountKills = 1;
  }
}

// The point lies 1800 units from p, and sign -1 puts it on the opposite side: 90 degrees gives x +
// 1800 with sign 1 and x - 1800 with sign -1.
CubPose RingPoint(const CubPose& p, double degrees, double sign) {
  CubPose at = p;
  at.x = static_cast<std::int32_t>(p.x + sign * cub_effects::SinDegrees(degrees) * 1800.0);
  at.z = static_cast<std::int32_t>(p.z + sign * cub_effects::CosDegrees(degrees) * 1800.0);
  return at;
}

// Accepts null, so a Preset result can be passed straight in even when nothing was created.
void Column(CubCommonEffect_CL* e, std::int32_t speed, std::int32_t step, double from,
            double to, std::int32_t life) {
  if (!e) return;
  e->Speed = speed;
  e->SpeedStep = step;
  e->Spin = 0;
  e->Life = life;
  e->ScaleStart = from;
  e->ScaleEnd = to;
}

}  // namespace

void Explode(CubObjBase_CL* s, const Params& params) {
  const CubPose p = s->Pose;
  const CubAngles a = s->Angles;
  if (params.blastFirst) Blast(s, params.blastDamage);

  for (double scale : {20.0, 15.0})
    if (CubObjBase_CL* mark = Create(s, 31014, p, CubAngles{})) mark->SetScale(scale);

  if (CubCommonEffect_CL* flash = Preset(s, 31015, p, a)) {
    flash->Life = 30;
    flash->ScaleStart = 120;
    flash->ScaleEnd = 80;
  }

  for (int deg = 0; deg <= 300; deg += 60) {
    const CubAngles turn{-9000, 0, GetRand(360) * 100};
    CubCommonEffect_CL* e = Preset(s, 38000, RingPoint(p, deg, 1.0), turn);
    // Drawn before the null check, so a preset that could not be created uses up as many random
    // numbers as one that was.
    const std::int32_t spin = GetRand(200) - 100;
    if (!e) continue;
    e->Speed = 600;
    e->SpeedStep = -16;
    e->Spin = spin;
    e->ScaleStart = 50;
    e->ScaleEnd = 70;
  }

  Column(Preset(s, 38001, p, CubAngles{-9000, 0, GetRand(360) * 100}), 600, -16, 80, 100, 40);

  // Each further column is slower and larger: i = 0 starts at speed 600 and scale 20, i = 5 at
  // speed 450 and scale 26.
  for (int i = 0; i < params.fan; ++i)
    Column(Preset(s, 38001, p, CubAngles{-9000, 0, GetRand(360) * 100}), 600 - 30 * i, -17,
           20 + 1.2 * i, 30 + 1.2 * i, 40);

  for (int i = 0; i < params.thrown; ++i) {
    CubAngles turn;
    turn.pitch = (GetRand(100) - 80) * 100;
    turn.heading = GetRand(360) * 100;
    turn.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Preset(s, 38001, p, turn);
    const std::int32_t speed = GetRand(100) + 60;
    const std::int32_t n = GetRand(30) + 30;
    if (!e) continue;
    e->Speed = speed;
    e->SpeedStep = -1;
    e->Spin = 0;
    e->Life = 40;
    e->ScaleStart = n;
    e->ScaleEnd = n + 30;
  }

  Create(s, 32000, p, a);

  std::int32_t last_heading = 0;
  // The limit itself is left out: step 22 with limit 352 gives 16 columns, the last at 330
  // degrees. That last heading, 33000 in hundredths of a degree, is used again by the large smoke
  // below.
  for (std::int32_t deg = 0; deg < params.ringLimit; deg += params.ringStep) {
    last_heading = deg * 100;
    Column(Preset(s, 38001, RingPoint(p, deg, -1.0),
                  CubAngles{0, last_heading, GetRand(360) * 100}),
           600, -10, 40, 60, 25);
  }

  if (CubCommonEffect_CL* big = Preset(s, 38002, p, CubAngles{0, last_heading, GetRand(360) * 100})) {
    big->ScaleStart = 120;
    big->ScaleEnd = 160;
  }

  const int fires = GetRand(10) + 25;
  for (int i = 0; i < fires; ++i) Create(s, 33000, p, a);

  if (params.debrisAndBlastLast) {
    const int debris = GetRand(10) + 30;
    for (int i = 0; i < debris; ++i) Create(s, 31004, p, a);
    Blast(s, params.blastDamage);
  }

  PlaySound(s, 37, 400);
  PlaySound(s, 36, 400);
  if (s->System) cub_effects::RaiseIllumination(s->System, 30);
}

}  // namespace CubHeavyExplosion
