/*
 * Guides a homing missile from launch to hit or expiry, with the common driver doing the actual
 * flying. Each update first settles the target, through sight checks and flares, then lets the
 * driver move the missile, and finally adds trail, smoke and marker. The walk and aim overrides
 * shape its speed and turning and can drop the target on the way. TargetId is the present target,
 * and LastTargetId remembers the previous one so that a missile which loses the player can be
 * counted as evaded. Strike carries out a contact according to a rule set passed in by the caller.
 */
#include "Object/Concreate/weapons/cub_missile.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_missile_smoke.h"
#include "Object/Concreate/effects/cub_trace_line.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

namespace {

constexpr std::uint32_t kSightClear = 255;
constexpr std::int32_t kFragment = 32014;
constexpr std::int32_t kTrail = 31008;
constexpr std::int32_t kLaunchSmoke = 32005;
constexpr std::int32_t kExplosion = 31001;
constexpr std::int32_t kSparks = 31003;
constexpr std::int32_t kGroundMark = 31014;

CubObjBase_CL* PlayerOf(CubSystemManager_CL* system) {
  return system ? system->ObjectManager.GetPlayer() : nullptr;
}

CubPose Plus(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

}  // namespace

CubMissile_CL::CubMissile_CL() {
  OwnerId = kNoOwner;
  OwnerType = kNoOwner;
  Parent = nullptr;
}

// The far flag is ignored, so one model serves at any distance. ModelPoints and the quad corners
// point into this object's own arrays; a copied missile would still refer to the original's
// points.
void CubMissile_CL::BuildModel(std::uint8_t /*far_flag*/) {
  for (int i = 0; i < CubMissileModel::kPointCount; ++i) {
    Points[i] = CubModelPoint{};
    Points[i].x = CubMissileModel::kPoints[i].x;
    Points[i].y = CubMissileModel::kPoints[i].y;
    Points[i].z = CubMissileModel::kPoints[i].z;
  }
  ModelPoints = Points;
  ModelPointCount = CubMissileModel::kPointCount;
}

void CubMissile_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  BuildModel(0);
  TrailAnchor = Pose;
  TrailLife = 30;
  DrawDistance = 168000;
  FadeBand = 6000;
  DetailDistance = 168000;
  SetStateFlags(kAbilityWalk | kAbilityFire);
  SetSensorRanges(1000000, 100, 0);
  EngagementRange = 1000000;
  SetAimJoints(0, 0);
  SetSlopeLimits(0, 0);
  ForwardSpeed = 600;
  // The largest value, so the first distance measured counts as closer.
  ClosestDistance = 2147483647;
  SearchOff = 1;
  LeadOn = 1;
  LeadDivisor = 3000;
  Corkscrew = 0;
  for (int f = 0; f < CubMissileModel::kQuadCount; ++f) {
    const CubMissileModel::Face& face = CubMissileModel::kFaces[f];
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    Quads[f].colorWord = CubMissileModel::kFlatColourBase + face.palette;
    Quads[f].textureIndex = 0;
    AddQuad(&Quads[f]);
  }
}

// Resetting LastTargetId after the count keeps later calls from counting the same missile again.
void CubMissile_CL::EvadedCheck() {
  CubObjBase_CL* player = PlayerOf(System);
  if (!player || LastTargetId != player->ObjectId) return;
  ++System->Director.MedalStats[CubMedalStat::MissilesEvaded];
  LastTargetId = -1;
}

void CubMissile_CL::LaunchAlert() {
  CubObjBase_CL* player = PlayerOf(System);
  if (!player || CubRemoteViewIdOf(player) != 0 || player->ObjectId != TargetId ||
      !player->IsInputEnabled())
    return;
  // Stopped first so that a new launch restarts the sound instead of layering it; with a locked
  // camera it is stopped and not replayed.
  System->SoundManager.StopSe(kLaunchAlertSound);
  if (!System->Camera.IsLocked()) System->SoundManager.PlaySe(kLaunchAlertSound, 0, 255, -1);
}

void CubMissile_CL::FeedMissileCamera() {
  CubReplay_CL& replay = System->Replay;
  if (!System->Camera.IsLocked() || !replay.MissileCamera) return;
  CubObjBase_CL* player = PlayerOf(System);
  if (OwnerId == replay.CameraTarget) {
    // The replay can name the followed unit by its id, or use 0, which the next branch matches to
    // the player's own missile.
    replay.EventObject = ObjectId;
  } else if (player && replay.CameraTarget == 0 && OwnerId == player->ObjectId) {
    replay.EventObject = ObjectId;
    replay.EventSecondObject = 0;
  }
}

void CubMissile_CL::DecoyCheck(const CubPose& reference) {
  CubAngles to_target;
  DirectionTo(Pose, reference, &to_target);
  CubObjBase_CL* list[32];
  FindTargets(1000, 80000, list, 0, 32);
  int n = 0;
  for (CubObjBase_CL* entry : list) {
    // The list ends at its first null entry.
    if (!entry) break;
    if (entry->GetTypeId() != kFlareType) continue;
    CubAngles to_flare;
    DirectionTo(Pose, entry->Pose, &to_flare);
    // Flares more than 3.5 degrees in heading from the reference are passed over and do not add to
    // n.
    if (std::abs(AngleDiff(to_target.heading, to_flare.heading)) > 350) continue;
    ++n;
    // The first three flares in the cone work only if their id and the missile's are both even or
    // both odd, and then only on a lucky draw. Missile 12 ignores flare 7 but may follow flare 8.
    // From the fourth on, both conditions are waived.
    if (((ObjectId ^ entry->ObjectId) & 1) != 0 && n < 4) continue;
    // The draw stands on the left, so it is made for a fourth flare as well; swapping the operands
    // would shift the random sequence.
    if (GetRand(100) > 30 && n < 4) continue;
    TargetId = entry->ObjectId;
    // LastTargetId still holds the old target here, so a player saved by the flare is credited at
    // once.
    EvadedCheck();
    return;
  }
}

void CubMissile_CL::Expire() {
  if (CubObjBase_CL* player = PlayerOf(System)) {
    if (player->ObjectId == OwnerId) System->Director.MedalStats[CubMedalStat::MissedShot] = 1;
    EvadedCheck();
  }
  Remove();
}

// The reference is written only if the target is found; Update replaces it with a point ahead when
// TargetId ends up 0. The warning on the target is raised before the sight test, so it is set even
// in the update that loses it.
bool CubMissile_CL::CheckTarget(CubPose* reference, bool corkscrew_while_young) {
  bool decoy_check = true;
  if (CubObjBase_CL* target = System->ObjectManager.FindById(TargetId)) {
    target->MissileWarning = 1;
    *reference = target->Pose;
    if (target->GetTypeId() == kFlareType) decoy_check = false;
    if (System->ObjectManager.CheckLineOfSight(Pose, *reference) != kSightClear) {
      // Too early to give up: it spirals and keeps looking.
      if (corkscrew_while_young && Age <= 5) {
        Corkscrew = 1;
      } else {
        TargetId = 0;
      }
    }
  } else {
    TargetId = 0;
  }
  return decoy_check;
}

void CubMissile_CL::LayTrail(std::int32_t life) {
  // Runs after the driver has moved the missile: the segment starts at the new Pose and ends at
  // the anchor saved earlier in the update.
  if (auto* trail = dynamic_cast<CubTraceLine_CL*>(Create(this, kTrail, Pose, Angles))) {
    trail->SetEnds(TrailAnchor);
    trail->SetLife(life);
  }
}

void CubMissile_CL::LaunchSmoke() {
  // The offsets are drawn x, y, z.
  CubPose first = Pose;
  first.x += GetRand(100) - 50;
  first.y += GetRand(100) - 50;
  first.z += GetRand(100) - 50;
  if (auto* puff = dynamic_cast<CubMissileSmoke_CL*>(Create(this, kLaunchSmoke, first, Angles)))
    puff->ScaleStep = 0.5;
  const CubPose back = GetFrameDisplacement();
  CubPose second = Plus(Pose, back.x / 2, back.y / 2, back.z / 2);
  second.x += GetRand(100) - 50;
  second.y += GetRand(100) - 50;
  second.z += GetRand(100) - 50;
  if (auto* puff = dynamic_cast<CubMissileSmoke_CL*>(Create(this, kLaunchSmoke, second, Angles)))
    puff->ScaleStep = 0.5;
}

void CubMissile_CL::Update() {
  // 1. Expiry; the rest of the update still runs.
  if (Age > 90) Expire();

  // 2.
  TrailAnchor = Pose;
  MoveState = kStateWalk;

  // 3.
  if (TargetId != 0) {
    // Saved before the checks below can clear TargetId. A loss found there is counted by the else
    // branch in the next update.
    LastTargetId = TargetId;
    if (Age == 0) {
      LaunchAlert();
      FeedMissileCamera();
    }
  } else if (PlayerOf(System)) {
    EvadedCheck();
  }

  // 4.
  CubPose reference;
  const bool decoy_check = CheckTarget(&reference, true);

  // 5.
  if (Corkscrew == 1) {
    // Adds a turn of about one degree whose direction goes round once in 36 updates: at age 0 it
    // is all heading, at age 9 all pitch. Corkscrew stays set after sight returns.
    const double a = static_cast<double>(Age) * 10.0;
    AddAngles(CubAngles{static_cast<std::int32_t>(cub_effects::SinDegrees(a) * 100.0f),
                        static_cast<std::int32_t>(cub_effects::CosDegrees(a) * 100.0f), 0});
  }

  // 6. Without a target the decoy test looks straight ahead.
  if (TargetId == 0) reference = PointAhead(10000);

  // 7.
  if (decoy_check) DecoyCheck(reference);

  // 8. The driver flies it and counts the age.
  CubGameObject_CL::Update();

  // 9.-11.
  if (Age < 30) LayTrail(TrailLife);
  if (Age < 7) LaunchSmoke();
  if (Age % 2 == 0) LeaveInFlightMarker(this, kTypeId);
}

void CubMissile_CL::KeepClosing(CubAiSituation* sit, std::int32_t* countdown) {
  // The driver never decides again: this runs every update from the second on.
  *countdown = 1000;
  const auto d = static_cast<std::int32_t>(sit->target ? sit->targetDistance : 0);
  // At 19000 after 25000 the new distance is stored; 19500 next is no longer closer and lies
  // within 20000, so the target is dropped. Farther out, a growing distance is tolerated.
  if (d < ClosestDistance) {
    ClosestDistance = d;
  } else if (d <= 20000) {
    // No longer closing in, and near: it has passed the target.
    TargetId = 0;
  }
}

void CubMissile_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // From 600 the speed reaches 3000 after 30 steps. The lead divisor is the midpoint of present
  // and top speed, for example 1840 at speed 680.
  ForwardSpeed = std::min(ForwardSpeed + 80, kTopSpeed);
  LeadDivisor = ForwardSpeed + (kTopSpeed - ForwardSpeed) / 2;
  KeepClosing(sit, countdown);
}

void CubMissile_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 0;
}

void CubMissile_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                 std::int32_t* yaw_step, std::int32_t* up_limit,
                                 std::int32_t* down_limit, std::int32_t* yaw_limit) {
  // After age 30 a target more than 70 degrees off is lost. Clearing sit->target as well makes the
  // turn steps 0 in this same call.
  if (Age > 30 && std::abs(sit->yawError) > 7000) {
    TargetId = 0;
    sit->target = nullptr;
  }
  if (sit->target) {
    if (sit->target->AirFlag != 0) {
      // Turning stiffens with age: against an air target the steps fall from 300 and 250 to 200
      // and 150 at age 45, and 100 and 50 from age 90.
      const double c = std::min<std::uint32_t>(Age, 90);
      const auto stiff = static_cast<std::int32_t>(c / 45.0 * 100.0);
      *pitch_step = 300 - stiff;
      *yaw_step = 250 - stiff;
    } else {
      // Ground targets are followed less tightly: 255 and 210 at launch, 55 and 10 from age 30.
      // The cap on age keeps the steps above zero.
      const double c = std::min<std::uint32_t>(Age, 30);
      const auto stiff = static_cast<std::int32_t>(c / 15.0 * 100.0);
      *pitch_step = 255 - stiff;
      *yaw_step = 210 - stiff;
    }
  } else {
    *pitch_step = 0;
    *yaw_step = 0;
  }
  *up_limit = 8000;
  *down_limit = 8000;
  *yaw_limit = 36000;
}

bool CubMissile_CL::Collide(CubObjBase_CL* other) {
  static constexpr HitRules kRules{300, 34, true, true};
  return Strike(other, kRules);
}

bool CubMissile_CL::Strike(CubObjBase_CL* other, const HitRules& rules) {
  // Read before any damage, since the statistics below compare the hit with the points the target
  // had.
  const std::uint32_t hp_before = other->GetHitPoints();
  if (Age < 2 || other->GetTypeId() == kSmokeScreenType) return false;

  if (IsTerrain(other)) {
    CubPose at;
    std::int32_t height = 0;
    if (!FindGround(this, 50, false, &at, &height)) return false;
    // Moves the missile to the ground contact, so the mark, explosion and sparks below all appear
    // there.
    Pose.x = at.x;
    Pose.z = at.z;
    Pose.y = height;
    Create(this, kGroundMark, Pose, CubAngles{});
  } else {
    for (int i = 0; i < 30; ++i) {
      CubAngles a;
      // Fragments scatter within about 15 degrees of the missile's own direction and keep roughly
      // its speed: at 3000 they fly at 2850 to 3050.
      a.pitch = GetRand(3000) + Angles.pitch - 1500;
      a.heading = GetRand(3000) + Angles.heading - 1500;
      CubCommonEffect_CL* e = Preset(this, kFragment, Pose, a);
      const std::int32_t life = GetRand(15) + 10;
      const std::int32_t speed = GetRand(200) + ForwardSpeed - 150;
      if (!e) continue;
      e->Life = life;
      e->Speed = speed;
      e->ScaleStart = 0.8;
      e->ScaleEnd = 0.5;
      e->SpeedStep = -2;
      e->Spin = 0;
      e->NightBoost = 1;
      if (rules.fragmentReach) {
        e->DrawDistance = 100000;
        e->DetailDistance = 100000;
        e->FadeBand = 6000;
      }
    }
  }

  other->TakeDamage(rules.damage, this);
  Create(this, kExplosion, Pose, Angles);
  Create(this, kSparks, Pose, Angles);
  PlaySound(this, rules.firstSound, 400);
  PlaySound(this, 36, 400);
  if (rules.shotStatistics) ContactStatistics(this, other, hp_before);
  CubObjBase_CL* player = PlayerOf(System);
  // A missile last aimed at the player that strikes something else counts as evaded; hitting the
  // player does not. The reset prevents a second count.
  if (player && LastTargetId == player->ObjectId && other != player) {
    ++System->Director.MedalStats[CubMedalStat::MissilesEvaded];
    LastTargetId = -1;
  }
  if (rules.shotStatistics) LeaveImpactMarker(this);
  Remove();
  return true;
}

void CubMissile_CL::Draw() {
  CubObj3d_CL::Draw();
  DrawGlow(30, 15.0);
}

void CubMissile_CL::DrawGlow(std::uint32_t age_limit, double base_scale) {
  // Drawn only under night vision and below the given age, so the glow ends while the missile is
  // still flying.
  if (!cub_effects::FlirOn(System) || Age >= age_limit) return;
  // The common table, so that drawing never moves the kit's generator.
  SetDrawBlendMode(DX_BLENDMODE_ADD, System->CommonCalc.Random(150) + 50);
  const double scale = System->CommonCalc.Random(10) / 10.0 + base_scale;
  DrawSprite(cub_effects::ImageOf(TextureTable, 0), 0, scale, 0);
  // The blend mode is global drawing state and would otherwise affect whatever is drawn next.
  cub_effects::EndBlend();
}

CubBoundingBox CubMissile_CL::GetBoundingBox() { return LookAheadBox(this, 0); }
