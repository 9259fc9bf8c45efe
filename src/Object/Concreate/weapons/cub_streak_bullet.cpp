/*
 * Holds the shared behaviour of several bullet types as free functions on a CubObj3d_CL: Rules
 * gives the constants of the type, State the model storage, the ricochet flag and the extra pushes
 * for a move. Init3d scatters the aim and builds the model, Update moves the bullet and bends its
 * path, Collide settles contacts and DrawQuad fades it with age. Replays repeat the random draws,
 * so their number and order must stay as they are.
 */
#include "Object/Concreate/weapons/cub_streak_bullet.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_dirt.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

namespace CubStreakBullet {

namespace {

bool Near(std::int32_t depth) { return depth >= 1 && depth <= 55999; }

// Clods thrown more gently than the gun bullet's.
void Clods(CubObj3d_CL* b, int count, std::int32_t divisor, double scale) {
  const CubAngles a{0, b->Angles.heading, b->Angles.roll};
  for (int i = 0; i < count; ++i) {
    auto* dirt = dynamic_cast<CubDirt_CL*>(Create(b, 32010, b->Pose, a));
    if (!dirt) continue;
    dirt->Fall /= divisor;
    dirt->Speed /= divisor;
    dirt->SetScale(scale);
  }
}

void Flash(CubObj3d_CL* b, std::int32_t type, double from, double to, std::int32_t life,
           bool still) {
  CubCommonEffect_CL* e = Preset(b, type, b->Pose, b->Angles);
  if (!e) return;
  e->ScaleStart = from;
  e->ScaleEnd = to;
  // A life of 0 keeps the one the preset came with.
  if (life != 0) e->Life = life;
  if (still) {
    e->Speed = 0;
    e->SpeedStep = 0;
    e->Spin = 0;
  }
}

// The tumbling fragment of a cannon round; the draws in the order the replays keep.
void Fragment(CubObj3d_CL* b) {
  CubPose at = b->Pose;
  at.x += GetRand(200) - 100;
  at.y += GetRand(200) - 100;
  at.z += GetRand(200) - 100;
  CubAngles a = b->Angles;
  a.heading += GetRand(36000);
  a.pitch += GetRand(36000);
  CubCommonEffect_CL* e = Preset(b, 38003, at, a);
  // Drawn before the null check, so a failed effect still uses up the draw.
  const std::int32_t spin = GetRand(200) - 100;
  if (!e) return;
  e->Speed = 10;
  e->SpeedStep = 0;
  e->ScaleStart = 3;
  e->ScaleEnd = 20;
  e->Spin = spin;
  e->Life = 40;
}

// At a terrain contact: ends a ricochet, or may start one. True when the
// bullet flies on.
bool Ricochet(CubObj3d_CL* b, const Rules& rules, State* s) {
  // A bullet already ricocheting stops at its next ground contact: with the flag cleared, Collide
  // goes on to remove it.
  if (s->ricochet) {
    s->ricochet = 0;
    return false;
  }
  std::int32_t c = CubCommonCalc_CL::NormalizeAngle(b->Angles.pitch);
  if (c > 18000) c = 37000 - c;
  // Shallow hits ricochet more often: with c under 400 every draw passes, at 1000 about 40 in 100,
  // at 4000 about 10.
  if (GetRand(c) >= 400) return false;
  s->ricochet = 1;
  // Age is rewritten, so the life left in Update and the fade in DrawQuad run on from ricochetAge.
  b->Age = rules.ricochetAge;
  const double share = static_cast<double>(GetRand(50) + 50) / 100.0;
  // The bounce leaves at half to all of c, which is capped at 1000: c 600 with share 0.75 gives
  // -450.
  b->Angles.pitch = -static_cast<std::int32_t>(share * std::min(c, 1000));
  b->Angles.heading += GetRand(400) - 200;
  b->ModelDirty = 1;
  return true;
}

}  // namespace

std::uint32_t Damage(const Rules& rules, std::uint32_t age, std::int32_t pitch) {
  const double g = DiveFactor(CubDive::G, pitch);
  const double a = static_cast<double>(age);
  switch (rules.typeId) {
    case 40001: {
      // Full up to age 21, then falling to 0 at 30. With g 1, age 15 gives 9, halved to 4.5 and
      // cut to 4; at age 26 v is 0.5, the inner cast cuts 4.5 to 4 and the result is 0.
      const double v = age < 22 ? 1.0 : (30.0 - a) * 0.125;
      const double base = static_cast<double>(static_cast<std::int32_t>(9.0 * v * g));
      return static_cast<std::uint32_t>(std::max(0.0, (30.0 - a) / 30.0 * base));
    }
    case 40005:
    case 40008: {
      // Age 33 gives u 1.6875, so with g 1 type 40005 does 42 and 40008 does 33. Past 37.5 u is
      // negative, and max keeps it out of the unsigned cast.
      const double u = a < 29.5 ? 3.0 : (37.5 - a) * 0.125 * 3.0;
      const double base = rules.typeId == 40005 ? 25.0 : 20.0;
      return static_cast<std::uint32_t>(std::max(0.0, base * u * g));
    }
    default:
      return 6;
  }
}

void BuildModel(CubObj3d_CL* b, const Rules& rules, State* s) {
  const auto points = CubBulletModel::Points(rules.nose, rules.cross);
  for (int i = 0; i < CubBulletModel::kPointCount; ++i) {
    s->points[i].x = points[i].x;
    s->points[i].y = points[i].y;
    s->points[i].z = points[i].z;
  }
  b->ModelPoints = s->points;
  b->ModelPointCount = CubBulletModel::kPointCount;
}

void Init3d(CubObj3d_CL* b, const Rules& rules, State* s, CubSystemManager_CL* system,
            CubPose pose, CubAngles angles, const int* texture_table) {
  // Pitch first, then heading: replays repeat the draws in this order.
  angles.pitch += GetRand(60) - 30;
  angles.heading += GetRand(60) - 30;
  b->CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  b->DrawDistance = 224000;
  s->ricochet = 0;
  BuildModel(b, rules, s);
  for (int q = 0; q < CubBulletModel::kQuadCount; ++q) {
    // The quads point into the State, so it must stay where it is as long as the bullet is drawn.
    for (int k = 0; k < 4; ++k) s->quads[q].corners[k] = &s->points[CubBulletModel::kQuads[q][k]];
    s->quads[q].colorWord = 0;
    s->quads[q].textureIndex = 0;
    b->AddQuad(&s->quads[q]);
  }
}

void Update(CubObj3d_CL* b, const Rules& rules, State* s) {
  if (static_cast<double>(b->Age) >= rules.life) {
    if (rules.missedOnExpiry) MarkMissed(b);
    b->Remove();
  }
  CubPose step;
  step.x = s->extraSide;
  // Forward is -z, hence the minus. The two extras count for one move and are cleared below; drift
  // is added after the rotation, so it does not turn with the bullet.
  step.z = s->extraForward - (s->ricochet ? rules.ricochetSpeed : rules.speed);
  CubAngles turn{CubCommonCalc_CL::NormalizeAngle(b->Angles.pitch),
                 CubCommonCalc_CL::NormalizeAngle(b->Angles.heading),
                 CubCommonCalc_CL::NormalizeAngle(b->Angles.roll)};
  CubCommonCalc_CL::RotateVector(&step, &turn);
  // The pitch changes after the turn was copied, so it bends the next frame's step; 12 a frame
  // makes 120, or 1.2 degrees, after ten.
  b->AddAngles(CubAngles{s->ricochet ? 52 : 12, 0, 0});
  step.y += s->drift;
  b->MoveBy(step);
  b->CubObj3d_CL::Update();
  s->extraForward = 0;
  s->extraSide = 0;
  if (rules.markers && b->Age % 2 == 0) LeaveInFlightMarker(b, rules.typeId);
}

bool Collide(CubObj3d_CL* b, const Rules& rules, State* s, CubObjBase_CL* other) {
  if (other->GetTypeId() == kSmokeScreenType) return false;
  // A bullet already flagged for removal does no second damage.
  if (b->RemoveFlag) return true;
  const std::uint32_t hp_before = other->GetHitPoints();
  const std::int32_t depth = b->Pose.depth;
  const std::int32_t type = rules.typeId;

  if (IsTerrain(other)) {
    CubPose p;
    std::int32_t h = 0;
    if (!FindGround(b, 10, false, &p, &h)) return false;
    p.y = h;
    b->SetPosition(p);
    if (type == 40005 || type == 40008) Create(b, 31014, b->Pose, CubAngles{});
    if (type == 40001 || type == 40009) {
      if (Near(depth)) Clods(b, 5, 3, 1.5);
    } else if (type == 40008) {
      if (Near(depth)) Clods(b, 10, 2, 1.7);
      GroundPuff(b, {90, 20, 10, 20, 10, 20});
    }
    Ricochet(b, rules, s);
    if (type == 40009) Fragment(b);
  } else {
    if (IsPlainStructure(other)) {
      CubPose entry;
      if (!FindEntry(b, AbsoluteBox(other), &entry)) return false;
      if (rules.movesToEntry) b->SetPosition(entry);
    }
    // A ricocheting bullet does no damage to what it touches and, by the return further down,
    // flies on.
    if (!s->ricochet) {
      other->TakeDamage(Damage(rules, b->Age, b->Angles.pitch), b);
      const bool hurt = other->GetHitPoints() != hp_before;
      if (hurt && (type == 40001 || type == 40009)) {
        Flash(b, 38002, 3, 2, 5, true);
        Flash(b, 31015, 5, 2, 5, true);
      }
      if (hurt) PlaySound(b, 36, 150);
    }
  }

  switch (type) {
    case 40001:
      Fragment(b);
      PlaySound(b, 34, 400);
      break;
    case 40005:
      Flash(b, 31015, 20, 3, 4, false);
      Flash(b, 38002, 10, 20, 0, false);
      if (b->System && b->System->FrameCounter % 2 == 0) {
        PlaySound(b, 32, 300, 270000);
        PlaySound(b, 32, 300, 270000);
        PlaySound(b, 36, 155, 360000);
      }
      break;
    case 40008:
      Flash(b, 31015, 20, 3, 4, false);
      Flash(b, 38002, 5, 10, 0, false);
      PlaySound(b, 36, 190);
      LeaveImpactMarker(b, 6000);
      break;
    default:
      PlaySound(b, 34, 400);
      break;
  }

  if (s->ricochet) return true;
  if (type == 40001) {
    ContactStatistics(b, other, hp_before);
    LeaveImpactMarker(b, 5000);
  }
  b->Remove();
  return true;
}

void DrawQuad(CubObj3d_CL* b, const Rules& rules, CubModelQuad* quad) {
  if (b->Age < 2) return;
  // The blend strength falls from 200 by 60 over the bullet's life: with life 30 and age 15 it is
  // 170.
  SetDrawBlendMode(DX_BLENDMODE_ADD,
                   static_cast<int>(200.0 - static_cast<double>(b->Age) * 60.0 / rules.life));
  b->CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

}  // namespace CubStreakBullet
