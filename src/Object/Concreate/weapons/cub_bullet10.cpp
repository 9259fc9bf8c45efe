/*
 * Flies a heavy round that noses over into a dive and bursts with three nested blasts and a large
 * smoke cloud. Update moves it along its angles and then turns the nose. Collide asks
 * CubExplosiveSprite::Confirm first, so the burst runs once, and removes the round at the end. The
 * smoke is built from random draws whose number and order must stay as they are.
 */
#include "Object/Concreate/weapons/cub_bullet10.h"

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_explosive_sprite.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

void CubBullet10_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubExplosiveSprite::Init(this);
}

void CubBullet10_CL::Update() {
  if (Age >= 150) Remove();
  CubPose step;
  step.z = -1200;
  // Turned by its own angles, which the turn wraps in place.
  CubCommonCalc_CL::RotateVector(&step, &Angles);
  // Moves before the nose turns, so a step uses the pitch of the frame before. From level it takes
  // 25 frames of 200 to reach 5000; a climbing 35900 becomes 36100, which the next RotateVector
  // wraps to 100.
  MoveBy(step);
  // Noses over until it dives at 50 to 180 degrees.
  if (Angles.pitch >= 18000 || Angles.pitch < 5000) Angles.pitch += 200;
  CubObjBillbord_CL::Update();
}

namespace {

CubCommonEffect_CL* Smoke(CubObjBillbord_CL* b, std::int32_t type, const CubAngles& a) {
  return Preset(b, type, b->Pose, a);
}

}  // namespace

bool CubBullet10_CL::Collide(CubObjBase_CL* other) {
  using CubExplosiveSprite::Contact;
  const Contact contact = CubExplosiveSprite::Confirm(this, other, 300, false);
  if (contact == Contact::None) return false;
  if (contact == Contact::AlreadyEnded) return true;
  // The blasts overlap and add up: within 4000 the sum is 300 + 150 + 70 = 520, up to 7000 it is
  // 220, and up to 9000 it is 70.
  CubExplosiveSprite::Blast(this, 300, 4000);
  CubExplosiveSprite::Blast(this, 150, 7000);
  CubExplosiveSprite::Blast(this, 70, 9000);

  // The draws in the order the replays keep.
  {
    CubAngles a{-9000, 0, 0};
    a.heading = GetRand(360) * 100;
    a.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Smoke(this, 38000, a);
    // Drawn before e is tested, so a failed creation uses up the same draws and later random
    // values do not shift. GetRand includes its upper bound, so the spin runs from -50 to 50.
    const std::int32_t spin = GetRand(100) - 50;
    const std::int32_t life = GetRand(5) + 15;
    if (e) {
      e->Speed = 30;
      e->SpeedStep = 0;
      e->Spin = spin;
      e->ScaleStart = 20;
      e->ScaleEnd = 60;
      e->Life = life;
    }
  }
  for (int burst = 0; burst < 12; ++burst) {
    const std::int32_t a = GetRand(10);
    const std::int32_t b = GetRand(5);
    CubAngles turn;
    turn.pitch = -GetRand(40) * 100;
    turn.heading = GetRand(360) * 100;
    turn.roll = GetRand(360) * 100;
    // The three puffs share one direction, and the faster ones are smaller, so each burst thins
    // out towards its tip. With a = 4 they start at 9, 7 and 5 and end at 14, 11 and 8.
    const std::int32_t speeds[3] = {400, 480, 550};
    const std::int32_t starts[3] = {a + 5, a + 3, a + 1};
    const std::int32_t ends[3] = {a + 10, a + 7, a + 4};
    for (int k = 0; k < 3; ++k) {
      CubCommonEffect_CL* e = Smoke(this, 38000, turn);
      const std::int32_t spin = GetRand(100) - 50;
      if (!e) continue;
      e->Speed = speeds[k];
      e->SpeedStep = -20;
      e->Spin = spin;
      e->ScaleStart = starts[k];
      e->ScaleEnd = ends[k];
      e->Life = b + 10;
    }
  }
  {
    CubAngles a{-9000, 0, 0};
    a.heading = GetRand(360) * 100;
    a.roll = GetRand(360) * 100;
    CubCommonEffect_CL* e = Smoke(this, 38001, a);
    const std::int32_t speed = GetRand(20) + 10;
    // Covers the same -50 to 50 as the spins above but with the sign reversed; writing it like
    // them would mirror the spin for the same draw.
    const std::int32_t spin = 50 - GetRand(100);
    const std::int32_t v = GetRand(10) + 20;
    const std::int32_t life = GetRand(10) + 30;
    if (e) {
      e->Speed = speed;
      e->SpeedStep = 0;
      e->Spin = spin;
      e->AlphaStart = 200;
      e->AlphaEnd = 5;
      e->ScaleStart = v;
      e->ScaleEnd = v + 50;
      e->Life = life;
    }
  }
  CubExplosiveSprite::Puffs(this, 20, 12, 420);
  CubPose ring = Pose;
  ring.y += 10;
  Create(this, 31007, ring, Angles);
  PlaySound(this, 39, 400);
  Remove();
  return true;
}

void CubBullet10_CL::Draw() { CubExplosiveSprite::Draw(this); }

CubBoundingBox CubBullet10_CL::GetBoundingBox() { return LookAheadBox(this, 300); }
