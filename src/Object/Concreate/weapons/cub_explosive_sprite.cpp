/*
 * Decides whether an exploding round has struck and creates what it leaves behind. Confirm comes
 * before Blast and Puffs, because it may move the round to the ground and both of them create at
 * the round's pose. It does not remove the round; that is left to the caller.
 */
#include "Object/Concreate/weapons/cub_explosive_sprite.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_expload_range.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

namespace CubExplosiveSprite {

Contact Confirm(CubObjBillbord_CL* b, CubObjBase_CL* other, std::uint32_t direct_damage,
                bool explosive_bullet) {
  if (other->GetTypeId() == kSmokeScreenType) return Contact::None;
  // A round already marked for removal deals no second hit when it touches several objects.
  if (b->RemoveFlag) return Contact::AlreadyEnded;
  if (IsTerrain(other)) {
    CubPose p;
    std::int32_t h = 0;
    const bool found = FindGround(b, 30, false, &p, &h);
    // Comes before SetPosition, so the marker takes the pose of the contact and not the ground
    // point.
    if (explosive_bullet) LeaveImpactMarker(b);
    if (!found) return Contact::None;
    // The sample may lie below the surface: 1040 with ground at 1000 is lifted to 1000.
    p.y = h;
    b->SetPosition(p);
    CubObjBase_CL* mark = Create(b, 31014, b->Pose, CubAngles{});
    if (mark && explosive_bullet) mark->SetScale(5.0);
    return Contact::Confirmed;
  }
  if (IsPlainStructure(other) && !TwoPointHit(b, AbsoluteBox(other))) return Contact::None;
  other->TakeDamage(direct_damage, b);
  PlaySound(b, 36, 400);
  return Contact::Confirmed;
}

void Blast(CubObjBillbord_CL* b, std::int32_t damage, std::int32_t radius) {
  if (auto* blast = dynamic_cast<CubExploadRange_CL*>(Create(b, 40020, b->Pose, b->Angles))) {
    blast->Damage = damage;
    blast->Radius = radius;
  }
}

void Puffs(CubObjBillbord_CL* b, int count, std::int32_t life_base, std::int32_t speed_base) {
  for (int i = 0; i < count; ++i) {
    CubAngles a;
    a.pitch = -GetRand(8000);
    a.heading = GetRand(36000);
    CubCommonEffect_CL* e = Preset(b, 32014, b->Pose, a);
    const std::int32_t life = GetRand(12) + life_base;
    const std::int32_t speed = GetRand(100) + speed_base;
    // The draws come first, so a failed puff does not shift the random sequence.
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
}

void Init(CubObjBillbord_CL* b) {
  b->CircleColour = GetColor(255, 0, 255);
  b->CircleFill = 1;
}

void Draw(CubObjBillbord_CL* b) {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  b->DrawSprite(b->ImageTable ? b->ImageTable[0] : -1, 0, 1.0, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

}  // namespace CubExplosiveSprite
