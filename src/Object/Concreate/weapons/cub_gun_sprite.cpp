/*
 * Flies gun rounds and settles their hits, with the differences between rounds held in Rules.
 * Update keeps the fall speed in Steps from frame to frame and uses up the extra movement given
 * for this one. Collide finds the contact, deals damage or throws up ground effects, then records
 * statistics, leaves a marker and removes the round. GroundEffects picks the effects by type.
 */
#include "Object/Concreate/weapons/cub_gun_sprite.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

namespace CubGunSprite {

namespace {

bool Near(std::int32_t depth) { return depth >= 1 && depth <= 55999; }

void Clods(CubObjBillbord_CL* b, int count) {
  const CubAngles a{0, b->Angles.heading, b->Angles.roll};
  for (int i = 0; i < count; ++i) Create(b, 32010, b->Pose, a);
}

void HitFlash(CubObjBillbord_CL* b) {
  if (CubCommonEffect_CL* e = Preset(b, 31015, b->Pose, b->Angles)) {
    e->ScaleStart = 15;
    e->ScaleEnd = 2;
    e->Speed = 0;
    e->SpeedStep = 0;
    e->Spin = 0;
    e->Life = 5;
  }
}

}  // namespace

void Init(CubObjBillbord_CL* bullet) {
  bullet->DrawDistance = 224000;
  bullet->CircleColour = GetColor(255, 0, 255);
  bullet->CircleFill = 1;
}

void Update(CubObjBillbord_CL* b, const Rules& rules, Steps* s) {
  // Remove does not end the call: the round still makes this frame's move and may leave a marker.
  if (static_cast<double>(b->Age) >= rules.life) {
    MarkMissed(b);
    b->Remove();
  }
  // While the round rises its speed is also damped: -110 becomes -100 before fallAdd is added.
  if (s->fallSpeed < 0) s->fallSpeed = static_cast<std::int32_t>(s->fallSpeed / 1.1);
  s->fallSpeed += rules.fallAdd;
  if (s->fallSpeed > rules.fallCap) s->fallSpeed = rules.fallCap;

  CubPose step;
  step.x = s->extraSide;
  // Forward is negative z in the round's own axes: a speed of 5000 with extraForward -200 gives
  // -5200.
  step.z = s->extraForward - rules.speed;
  CubAngles turn = b->Angles;
  CubCommonCalc_CL::RotateVector(&step, &turn);
  // Added after the rotation, so the fall acts along the world's y whichever way the round points.
  step.y += s->fallSpeed;
  b->MoveBy(step);

  // Naming the class bypasses virtual dispatch, so a derived Update that calls this function is
  // not entered again.
  b->CubObjBillbord_CL::Update();
  // The extras last one frame; whoever wants them again has to set them before the next Update.
  s->extraForward = 0;
  s->extraSide = 0;
  if (b->Age % 2 == 0) LeaveInFlightMarker(b, rules.typeId);
}

void GroundEffects01(CubObjBillbord_CL* b, bool earthwork, std::int32_t depth) {
  if (!earthwork) Create(b, 31014, b->Pose, CubAngles{});
  // Clods are made one by one, so they are thrown only when the depth is 1 to 55999.
  if (Near(depth)) Clods(b, earthwork ? 100 : 120);
  if (!earthwork) Create(b, 32011, b->Pose, CubAngles{0, b->Angles.heading, b->Angles.roll});
  for (int i = 0; i < 3; ++i) GroundPuff(b, {20, 50, 20, 40, 20, 30});
  // Three spokes 120 degrees apart.
  std::int32_t h = GetRand(360) * 100;
  for (int i = 0; i < 3; ++i) {
    CubAngles a{0, h, GetRand(360) * 100};
    CubCommonEffect_CL* e = Preset(b, 38001, b->Pose, a);
    const std::int32_t speed = GetRand(10) + 110;
    const std::int32_t scale_start = GetRand(5) + 5;
    const std::int32_t scale_end = GetRand(10) + 20;
    const std::int32_t life = GetRand(10) + 30;
    if (e) {
      e->Speed = speed;
      e->SpeedStep = -2;
      e->Spin = 0;
      e->ScaleStart = scale_start;
      e->ScaleEnd = scale_end;
      e->Life = life;
    }
    h += 12000;
  }
  PlaySound(b, 78, 500);
}

namespace {

void GroundEffects(CubObjBillbord_CL* b, const Rules& rules, std::int32_t depth) {
  switch (rules.typeId) {
    case 40006:
      Create(b, 31014, b->Pose, CubAngles{});
      if (Near(depth)) Clods(b, 100);
      Create(b, 32011, b->Pose, CubAngles{0, b->Angles.heading, b->Angles.roll});
      PlaySound(b, 78, 255);
      break;
    case 40007: {
      Create(b, 31014, b->Pose, CubAngles{});
      if (Near(depth)) Clods(b, 100);
      CubAngles a;
      a.pitch = -GetRand(90) * 100;
      a.heading = GetRand(360) * 100;
      a.roll = GetRand(360) * 100;
      CubCommonEffect_CL* e = Preset(b, 38001, b->Pose, a);
      const std::int32_t speed = GetRand(20);
      const std::int32_t life = GetRand(15) + 30;
      if (e) {
        e->Speed = speed;
        e->SpeedStep = 0;
        e->Spin = 0;
        e->ScaleStart = 10;
        e->ScaleEnd = 70;
        e->Life = life;
      }
      PlaySound(b, 78, 500);
      break;
    }
    default:
      GroundEffects01(b, false, depth);
      break;
  }
}

}  // namespace

bool Collide(CubObjBillbord_CL* b, const Rules& rules, CubObjBase_CL* other) {
  if (other->GetTypeId() == kSmokeScreenType) return false;
  // The round has already struck this frame, so the contact is reported without a second set of
  // effects or damage.
  if (b->RemoveFlag) return true;
  // Read before TakeDamage, because ContactStatistics needs the earlier value to recognise a kill.
  const std::uint32_t hp_before = other->GetHitPoints();
  const std::int32_t depth = b->Pose.depth;

  if (IsTerrain(other)) {
    CubPose p;
    std::int32_t h = 0;
    // No ground point along the motion means no contact yet, and the round flies on.
    if (!FindGround(b, 50, true, &p, &h)) return false;
    p.y = h;
    b->SetPosition(p);
    GroundEffects(b, rules, depth);
  } else {
    if (IsPlainStructure(other)) {
      CubPose entry;
      // Only the yes or no is used; the round is not moved to the entry point.
      if (!FindEntry(b, AbsoluteBox(other), &entry)) return false;
    }
    const std::int32_t type = other->GetTypeId();
    // For this pairing no damage is dealt; the hit only throws up earth.
    if (rules.typeId == 40000 && (type == 50160 || type == 50161)) {
      GroundEffects01(b, true, depth);
    } else {
      // The dive factor scales the damage: 100 at a pitch of 9000 becomes 400, and level flight
      // leaves it at 100.
      other->TakeDamage(
          static_cast<std::uint32_t>(rules.damage * DiveFactor(CubDive::F3, b->Angles.pitch)), b);
      Create(b, 31002, b->Pose, CubAngles{});
      HitFlash(b);
      PlaySound(b, 36, 400);
      PlaySound(b, 34, 400);
    }
  }
  ContactStatistics(b, other, hp_before);
  LeaveImpactMarker(b);
  b->Remove();
  return true;
}

void Draw(CubObjBillbord_CL* b, const Rules& rules) {
  const int core = b->ImageTable ? b->ImageTable[0] : -1;
  const double age = static_cast<double>(b->Age);
  // Fades from 250 at age 0 to 200 at the end of the round's life.
  int core_blend = static_cast<int>(250.0 - age * 50.0 / rules.life);
  if (b->System && b->System->ObjectManager.IsFlirOn()) {
    const bool young = b->Age <= 3;
    // The halo shrinks over the first frames: with haloSpan 2 and haloRest 1 the scale is 7, 5, 3,
    // 1 for ages 0 to 3, then stays at 1.
    const double s = young ? (3.0 - age) * rules.haloSpan + rules.haloRest : rules.haloRest;
    const int halo_blend = young ? (static_cast<int>(3.0 * s) % 256) + 100 : 70;
    SetDrawBlendMode(DX_BLENDMODE_ADD, halo_blend);
    b->DrawSprite(b->ImageTable ? b->ImageTable[1] : -1, 0, s, 0);
    core_blend = 250;
  }
  // The product is taken in 64 bits and wrapped to one turn: age 6 at 7000 per frame is 42000,
  // drawn as 6000.
  const std::int32_t angle =
      static_cast<std::int32_t>((static_cast<std::int64_t>(b->Age) * rules.spinPerFrame) % 36000);
  SetDrawBlendMode(DX_BLENDMODE_ADD, core_blend);
  b->DrawSprite(core, angle, rules.coreScale, 0);
  // The blend mode is global drawing state, so it is put back for whatever is drawn next.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

}  // namespace CubGunSprite
