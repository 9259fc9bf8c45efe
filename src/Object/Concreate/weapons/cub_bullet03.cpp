/*
 * Flies an explosive round and bursts it on contact. Update builds each step from the fixed speed,
 * the fall speed and two one-frame extras, and ends the round as missed when its life runs out.
 * Collide lets CubExplosiveSprite::Confirm judge the contact; a confirmed one sets off the blast,
 * effects, sound and statistics before the round is removed.
 */
#include "Object/Concreate/weapons/cub_bullet03.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_explosive_sprite.h"
#include "Object/cub_ground.h"

using namespace CubBulletSupport;

namespace {

// The ring follows the slope under the burst; without ground it lies flat.
CubAngles SlopeAngles(CubSystemManager_CL* system, const CubPose& at) {
  const CubGround_CL* ground = system ? system->ObjectManager.GetGround() : nullptr;
  auto h = [&](std::int32_t x, std::int32_t z) { return ground ? ground->HeightAt(x, at.y, z) : 0; };
  // The samples lie 500 to either side, so each height difference spans the 1000 units that
  // GetVectorAngle gets as the other leg. Angles are in hundredths of a degree, 18000 being a half
  // turn.
  const std::int32_t across = h(at.x + 500, at.z) - h(at.x - 500, at.z);
  const std::int32_t along = h(at.x, at.z + 500) - h(at.x, at.z - 500);
  CubAngles a;
  a.pitch = CubCommonCalc_CL::NormalizeAngle(18000 - CubCommonCalc_CL::GetVectorAngle(1000, along));
  a.roll = CubCommonCalc_CL::NormalizeAngle(CubCommonCalc_CL::GetVectorAngle(1000, across) + 18000);
  return a;
}

}  // namespace

void CubBullet03_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubExplosiveSprite::Init(this);
}

void CubBullet03_CL::Update() {
  // Age counts in whole numbers, so 52.5 is first passed at 53. The rest of the update still runs
  // on that frame.
  if (static_cast<double>(Age) >= kLifeFrames) {
    MarkMissed(this);
    Remove();
  }
  // A round that is still rising is slowed by the division as well as by the step: -100 becomes
  // -90 and then -85.
  if (FallSpeed < 0) FallSpeed = static_cast<std::int32_t>(FallSpeed / 1.1);
  FallSpeed += kFallStep;
  if (FallSpeed > kFallLimit) FallSpeed = kFallLimit;
  CubPose step;
  step.x = ExtraSide;
  // Forward is -z, so a positive ExtraForward shortens the step: 300 gives -2000.
  step.z = ExtraForward - kSpeed;
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&step, &turn);
  step.y += FallSpeed;
  MoveBy(step);
  CubObjBillbord_CL::Update();
  ExtraForward = 0;
  ExtraSide = 0;
}

bool CubBullet03_CL::Collide(CubObjBase_CL* other) {
  // Read before Confirm and the blast, so that the statistics get the hit points from before this
  // burst.
  const std::uint32_t hp_before = other->GetHitPoints();
  const auto direct =
      static_cast<std::uint32_t>(70.0 * DiveFactor(CubDive::F2, Angles.pitch));
  using CubExplosiveSprite::Contact;
  const Contact contact = CubExplosiveSprite::Confirm(this, other, direct, true);
  if (contact == Contact::None) return false;
  if (contact == Contact::Confirmed) {
    CubExplosiveSprite::Blast(this, kBlastDamage, kBlastRadius);
    if (CubCommonEffect_CL* e = Preset(this, 31015, Pose, Angles)) {
      e->Life = 4;
      e->ScaleStart = 20;
      e->ScaleEnd = 2;
    }
    Create(this, 32000, Pose, Angles);
    Create(this, 31002, Pose, CubAngles{});
    CubExplosiveSprite::Puffs(this, 10, 7, 120);
    CubPose ring = Pose;
    ring.y += 10;
    if (CubObjBase_CL* wave = Create(this, 31007, ring, CubAngles{}))
      wave->SetAngles(SlopeAngles(System, ring));
    PlaySound(this, 34, 400);
    ContactStatistics(this, other, hp_before);
    Remove();
  }
  // Also for a second contact of the frame: the level only ever rises to 17.
  if (System) cub_effects::RaiseIllumination(System, 17);
  return true;
}

void CubBullet03_CL::Draw() { CubExplosiveSprite::Draw(this); }

CubBoundingBox CubBullet03_CL::GetBoundingBox() { return LookAheadBox(this, 400); }
