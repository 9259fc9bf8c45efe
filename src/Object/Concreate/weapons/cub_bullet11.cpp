/*
 * Flies a straight, fast shell that damages the units it crosses and explodes only on terrain.
 * Collide sorts the contacts: early ones and smoke screens are ignored, units take the pass
 * damage, and ground contact places the shell on the surface and calls Explode. Explode lays
 * nested damage ranges, then builds the smoke, fire and debris from random draws, and removes the
 * shell last. Draw adds a second, glowing sprite while the infrared view is on.
 */
#include "Object/Concreate/weapons/cub_bullet11.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "kit/kit.h"

#include <utility>

using namespace CubBulletSupport;

void CubBullet11_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  // Seen across the whole map.
  DrawDistance = 2800000;
  DetailDistance = 2800000;
  FadeBand = 6000;
  CircleColour = GetColor(255, 0, 255);
  CircleFill = 1;
}

void CubBullet11_CL::Update() {
  if (Age >= kLife) Remove();
  CubPose step;
  step.z = -kSpeed;
  CubCommonCalc_CL::RotateVector(&step, &Angles);
  MoveBy(step);
  CubObjBillbord_CL::Update();
}

bool CubBullet11_CL::Collide(CubObjBase_CL* other) {
  // At ages 0 to 2 every contact is ignored, the ground included.
  if (other->GetTypeId() == kSmokeScreenType || Age < 3) return false;
  if (IsRemoved()) return true;
  if (!IsTerrain(other)) {
    // Touching the bounding box is not enough for a plain structure; the two-point test must
    // confirm the hit before damage is dealt.
    if (IsPlainStructure(other) && !TwoPointHit(this, AbsoluteBox(other))) return false;
    // It flies on, dealing the same to everything further it touches.
    other->TakeDamage(kPassDamage, this);
    PlaySound(this, 36, 400);
    return false;
  }
  CubPose p;
  std::int32_t h = 0;
  // Without a ground point the shell flies on, and a later contact can try again.
  if (!FindGround(this, 30, false, &p, &h)) return false;
  p.y = h;
  SetPosition(p);
  Create(this, 31014, Pose, CubAngles{});
  // y grows downwards, so h - 1 lies one unit above the surface. Explode takes its centre from
  // Pose, so the position must be set before the call.
  p.y = h - 1;
  SetPosition(p);
  Explode();
  return true;
}

namespace {

void Fill(CubCommonEffect_CL* e, std::int32_t speed, std::int32_t step, std::int32_t spin,
          double from, double to) {
  // Accepts null, so callers can make their draws first and pass on a failed creation without a
  // test.
  if (!e) return;
  e->Speed = speed;
  e->SpeedStep = step;
  e->Spin = spin;
  e->ScaleStart = from;
  e->ScaleEnd = to;
}

// A caller's own draw for the pitch is made before the body runs, so the order is pitch, heading,
// roll.
CubAngles RandomTurn(std::int32_t pitch) {
  CubAngles a;
  a.pitch = pitch;
  a.heading = GetRand(360) * 100;
  a.roll = GetRand(360) * 100;
  return a;
}

}  // namespace

void CubBullet11_CL::Explode() {
  const CubPose p = Pose;
  // The ranges are nested and add up: within 3000 the sum is 4200, up to 6000 it is 1200, up to
  // 10000 it is 400, and up to 15000 it is 100.
  for (const auto& [damage, radius] : {std::pair{3000, 3000}, std::pair{800, 6000},
                                      std::pair{300, 10000}, std::pair{100, 15000}}) {
    if (auto* blast = dynamic_cast<CubExploadRange_CL*>(Create(this, 40020, p, Angles))) {
      blast->Damage = damage;
      blast->Radius = radius;
    }
  }
  Create(this, 33001, p, Angles);
  for (double scale : {20.0, 15.0})
    if (CubObjBase_CL* mark = Create(this, 31014, p, CubAngles{})) mark->SetScale(scale);

  // Past 360 degrees the ring repeats the first turn's places.
  for (int deg = 0; deg <= 840; deg += 60) {
    // The loop makes 15 puffs at six places: 0, 60 and 120 degrees get three each, the other three
    // places two each.
    CubPose at = p;
    at.x = static_cast<std::int32_t>(p.x + 1800.0 * cub_effects::SinDegrees(deg));
    at.z = static_cast<std::int32_t>(p.z + 1800.0 * cub_effects::CosDegrees(deg));
    CubCommonEffect_CL* e = Preset(this, 38000, at, RandomTurn(-GetRand(90) * 100));
    const std::int32_t spin = GetRand(200) - 100;
    Fill(e, 750, -16, spin, 50, 70);
  }

  for (int i = 0; i < 15; ++i) {
    // The pitch runs from -80 to 20 degrees, so some of these puffs point to the other side of
    // level.
    CubCommonEffect_CL* e = Preset(this, 38001, p, RandomTurn((GetRand(100) - 80) * 100));
    const std::int32_t speed = GetRand(200) + 400;
    const std::int32_t u = GetRand(10) + 20;
    Fill(e, speed, -10, 0, u, u + 20);
    // Skips only after the draws for speed and size, so a missing effect does not shift the random
    // values of the next ones.
    if (!e) continue;
    e->AlphaStart = 100;
    e->AlphaEnd = 5;
    e->Life = 40;
  }

  Create(this, 32000, p, Angles);

  for (int deg = 0; deg <= 345; deg += 15) {
    CubPose at = p;
    // The minus signs match forward being -z: at heading 0 the puff sits 1800 ahead of the centre.
    // Steps of 15 degrees up to 345 give 24 puffs without a repeated place.
    at.x = static_cast<std::int32_t>(p.x - 1800.0 * cub_effects::SinDegrees(deg));
    at.z = static_cast<std::int32_t>(p.z - 1800.0 * cub_effects::CosDegrees(deg));
    CubCommonEffect_CL* e = Preset(this, 38001, at, CubAngles{0, deg * 100, GetRand(360) * 100});
    Fill(e, 600, -10, 0, 40, 60);
    if (e) e->Life = 25;
  }

  if (CubCommonEffect_CL* cloud = Preset(this, 38002, p, CubAngles{0, 34500, GetRand(360) * 100})) {
    cloud->ScaleStart = 150;
    cloud->ScaleEnd = 200;
  }

  // Drawn once before the loop; in the loop condition it would be drawn anew on each pass. This
  // gives 25 to 35 fires, and the next draw 50 to 60 pieces of debris.
  const int fires = GetRand(10) + 25;
  for (int i = 0; i < fires; ++i) Create(this, 33000, p, Angles);
  const int debris = GetRand(10) + 50;
  for (int i = 0; i < debris; ++i) Create(this, 31004, p, Angles);

  for (int burst = 0; burst < 12; ++burst) {
    const std::int32_t a = GetRand(10);
    const std::int32_t b = GetRand(5);
    const CubAngles turn = RandomTurn(-GetRand(40) * 100);
    // Here the fastest puff of a burst is also the largest. With a = 5 the sizes start at 40, 30
    // and 20 and end at 45, 40 and 30.
    const std::int32_t speeds[3] = {900, 800, 700};
    const std::int32_t starts[3] = {a + 35, a + 25, a + 15};
    const std::int32_t ends[3] = {a + 40, a + 35, a + 25};
    for (int k = 0; k < 3; ++k) {
      CubCommonEffect_CL* e = Preset(this, 38000, p, turn);
      const std::int32_t spin = GetRand(100) - 50;
      Fill(e, speeds[k], -20, spin, starts[k], ends[k]);
      if (e) e->Life = b + 20;
    }
  }

  {
    CubCommonEffect_CL* e = Preset(this, 38001, p, RandomTurn(-9000));
    const std::int32_t speed = GetRand(20) + 10;
    const std::int32_t spin = 50 - GetRand(100);
    const std::int32_t v = GetRand(10) + 20;
    const std::int32_t life = GetRand(10) + 30;
    Fill(e, speed, 0, spin, v, v + 50);
    if (e) {
      e->AlphaStart = 200;
      e->AlphaEnd = 5;
      e->Life = life;
    }
  }

  CubAngles last_puff{};
  for (int i = 0; i < 20; ++i) {
    CubAngles a;
    // Drawn directly in hundredths of a degree, so the pitch takes values from 0 to -80 degrees in
    // steps of 0.01, not whole degrees as above.
    a.pitch = -GetRand(8000);
    a.heading = GetRand(36000);
    // Kept before the null test, because the rising cloud below takes the direction of the 20th
    // puff even if that puff was not created.
    last_puff = a;
    CubCommonEffect_CL* e = Preset(this, 32014, p, a);
    const std::int32_t life = GetRand(12) + 12;
    const std::int32_t speed = GetRand(100) + 820;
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

  CubPose wave = p;
  wave.y += 10;
  Create(this, 31007, wave, Angles);

  if (CubCommonEffect_CL* flash = Preset(this, 31015, p, Angles)) {
    flash->Life = 30;
    flash->ScaleStart = 120;
    flash->ScaleEnd = 80;
  }

  if (CubCommonEffect_CL* rising = Preset(this, 38002, p,
                                          CubAngles{last_puff.pitch, last_puff.heading,
                                                    GetRand(360) * 100})) {
    rising->ScaleStart = 120;
    rising->ScaleEnd = 160;
  }

  if (System) cub_effects::RaiseIllumination(System, 60);
  PlaySound(this, 39, 400);
  // Comes last, since the effects and the sound above are still made through this shell.
  Remove();
}

void CubBullet11_CL::Draw() {
  const bool flir = System && System->ObjectManager.IsFlirOn();
  if (flir) {
    const double age = static_cast<double>(Age);
    const bool young = Age <= 3;
    // The glow shrinks over the first frames: size 25 at age 0, about 18.3 at age 1 and 5 from age
    // 3 on. The blend strength follows it from 175 down to 115 at age 3, then stays at 70.
    const double s = young ? (3.0 - age) * 6.6667 + 5.0 : 5.0;
    SetDrawBlendMode(DX_BLENDMODE_ADD, young ? (static_cast<int>(3.0 * s) % 256) + 100 : 70);
    DrawSprite(ImageTable ? ImageTable[1] : -1, 0, s, 0);
  }
  SetDrawBlendMode(DX_BLENDMODE_ADD, flir ? 250 : 150);
  DrawSprite(ImageTable ? ImageTable[0] : -1, 0, 3.0, 0);
  // The blend mode is global drawing state in DxLib, so it is put back here; otherwise whatever is
  // drawn next would be added to the picture as well.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

CubBoundingBox CubBullet11_CL::GetBoundingBox() { return LookAheadBox(this, 300); }
