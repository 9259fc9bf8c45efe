// Target search of the behaviour driver (keep, search, spotted fallback), the
// friend slots with the friendly-fire check, and the object base's ready-made
// searches with the aim correction of shells.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFlareType = 33002;
constexpr std::int32_t kTargetHoldFrames = 75;
constexpr std::uint32_t kJammedReach = 35000;
constexpr std::uint8_t kJammedFrames = 15;
constexpr std::int32_t kBuriedY = -200000;
constexpr std::uint32_t kFriendReach = 56000;
constexpr std::uint32_t kNearFriend = 30000;
constexpr std::uint32_t kSpottedFrames = 15;
constexpr std::uint32_t kSquadBit = 0x20;
constexpr int kGridOut = 32;

// 32-bit wrap-around difference without signed overflow.
std::int32_t Minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Unsigned, so that distances compare directly with the ranges and with the 0xFFFFFFFF used as the
// starting best.
std::uint32_t DistanceBetween(const CubObjBase_CL* a, const CubObjBase_CL* b) {
  return static_cast<std::uint32_t>(CubObjBase_CL::Distance3D(a->Pose, b->Pose));
}

// The heading the searcher must have to face q (its model faces -z).
std::int32_t FacingAngle(const CubObjBase_CL* s, const CubObjBase_CL* q) {
  return CubCommonCalc_CL::GetVectorAngle(Minus(q->Pose.z, s->Pose.z), Minus(q->Pose.x, s->Pose.x));
}

// For the heading a searcher needs to face q, pass q first and the searcher second; swapping them
// gives the opposite direction.
std::int32_t YawTo(const CubPose& from, const CubPose& to) {
  CubAngles dir;
  CubObjBase_CL::DirectionTo(from, to, &dir);
  return dir.heading;
}

// The object base's filter: 1 keeps ground objects, 2 air objects.
bool PassesBaseFilter(std::uint8_t filter, const CubObjBase_CL* q) {
  switch (filter) {
    case 0: return true;
    case 1: return q->AirFlag == 0;
    case 2: return q->AirFlag == 1;
    // An unknown filter value rejects everything instead of letting everything through.
    default: return false;
  }
}

// The driver's filter: 1 keeps only air units (not the base's meaning of 1).
bool PassesDriverFilter(std::uint8_t filter, const CubObjBase_CL* u) {
  if (filter == 0) return true;
  if (filter == 1) return u->AirFlag == 1;
  return false;
}

bool SpottedLately(const CubObjBase_CL* u, std::int32_t frame) {
  // At frame 100 the limit is 85: a unit last seen in frame 85 still counts, one from 84 does not.
  const auto since = static_cast<std::uint32_t>(frame) - kSpottedFrames;
  return static_cast<std::uint32_t>(u->LastSpottedFrame) >= since;
}

}  // namespace

// ---- the driver's target steps ----

void CubGameObject_CL::DriverFindTarget(CubAiSituation* sit) {
  // Works on three sources in order: the target kept by id, this unit's own sensors, then what
  // other units reported. The record and TargetId are changed together, so the next pass starts
  // from the same target.
  CubObjectManager_CL& manager = System->ObjectManager;
  const std::int32_t frame = System->FrameCounter;

  // Step 3: the kept target, looked up again by id (a deleted one is gone).
  bool kept = false;
  if (TargetId != 0) {
    CubObjBase_CL* held = manager.FindById(TargetId);
    if (!held) {
      TargetId = 0;
    } else {
      const std::uint32_t d = DistanceBetween(this, held);
      bool keep;
      // These two cases ignore range, hold time and hit points, so such a target is held for as
      // long as its id can be found.
      if (held->GetTypeId() == kFlareType || DesignationCountdown != 0) {
        keep = true;
      } else if (d > ConeRange || TargetHoldCountdown == 0) {
        keep = false;
      } else {
        // A target without hit points is let go, except while searching is off and no replacement
        // could be found.
        keep = held->HitPoints != 0 || SearchOff != 0;
      }
      if (keep) {
        sit->target = held;
        sit->targetDistance = d;
        kept = true;
      } else {
        TargetId = 0;
        sit->target = nullptr;
        sit->targetDistance = 0;
      }
    }
  }

  // Step 4.
  CubUnitListNode* list = SearchOff ? nullptr : manager.Units.first;
  for (CubFriendSlot& slot : FriendSlots) slot = CubFriendSlot{};
  // Stretches both sensor ranges: a cone range of 35000 becomes 42000.
  const double factor = EcmFlag == 1 ? 1.2 : 1.0;

  // Step 5: the search.
  if (HitPoints != 0 && DesignationCountdown == 0 && list) {
    std::int32_t half_width = 0, half_depth = 0;
    GetMapBounds(&half_width, &half_depth);
    const auto in_cone = static_cast<std::uint32_t>(static_cast<double>(ConeRange) * factor);
    const auto all_round = static_cast<std::uint32_t>(static_cast<double>(AllRoundRange) * factor);
    const std::int32_t aim_heading = GetAimAngles().heading;
    const bool old_logic = System->LogicVersion < 105;
    CubObjBase_CL* candidate = nullptr;
    std::uint32_t best = 0xFFFFFFFFu;

    for (CubUnitListNode* node = list; node; node = node->next) {
      CubObjBase_CL* u = node->object;
      if (!u) continue;
      if (u->Side == Side) {
        // Friends are noted before the sensor tests, since one behind the unit or beyond its
        // sensors can still matter once the aim turns. RememberFriend applies its own reach.
        if (u != this) RememberFriend(u);
        continue;
      }
      const std::uint32_t d = DistanceBetween(this, u);
      // Either range is enough at this point; the angle decides later which of them applies.
      if (d > in_cone && d > all_round) continue;
      if (u->HitPoints == 0 || u->Pose.y <= kBuriedY || u->NotTargetable) continue;
      // Jammed: only the near field is seen; before 105 a jammer saw through it.
      if (JammedCountdown != 0 && d > kJammedReach && !(old_logic && EcmFlag == 1)) continue;
      const std::int32_t off = std::abs(AngleDiff(YawTo(u->Pose, Pose), aim_heading));
      // Inside the all-round range the angle does not matter: with a range of 5000, an enemy 4000
      // behind is still noticed.
      if (static_cast<std::uint32_t>(off) > ConeHalfAngle && d > all_round) continue;
      // A unit with this flag jams the enemies it senses instead of picking one of them, so its
      // target comes from the kept one or from step 6. The jammed unit's own DriverBeginPass
      // counts the 15 passes down.
      if (EcmFlag == 1) {
        u->JammedCountdown = kJammedFrames;
        if (old_logic) {
          ++ThreatCount;
          LastSpottedFrame = frame;
        }
        continue;
      }
      // Asked after the range and angle tests, so the query runs only for enemies that passed
      // them.
      if (manager.CheckLineOfSight(Pose, u->Pose) == 0) continue;
      if (!PassesDriverFilter(TargetFilter, u)) continue;

      // CanEngage and the map edge limit only the choice of target. An enemy failing them is still
      // reported below, for units that may engage it. At equal distance the later one in the list
      // wins.
      if (CanEngage(u) && best >= d && -half_width < u->Pose.x && u->Pose.x < half_width &&
          -half_depth < u->Pose.z && u->Pose.z < half_depth) {
        candidate = u;
        best = d;
      }
      // Whoever saw it tells the others through these fields.
      u->LastSpottedFrame = frame;
      // The count may pass the size of the array; further bearings are dropped while the count
      // goes on. The stored value is the heading with which the enemy would face this unit.
      if (u->ThreatCount >= 0 && u->ThreatCount < kThreatBearings)
        u->ThreatBearings[u->ThreatCount] = YawTo(Pose, u->Pose);
      ++u->ThreatCount;
    }

    if (candidate) {
      // Any candidate renews the hold time, even when the kept target stays.
      TargetHoldCountdown = kTargetHoldFrames;
      // A kept target gives way only to one more than 10000 nearer (or when it
      // is itself the nearer one: the unsigned difference wraps).
      if (!kept || sit->targetDistance - best > 10000u) {
        TargetId = candidate->ObjectId;
        sit->target = candidate;
        sit->targetDistance = best;
      }
    }
  }

  // Step 6: an enemy that some unit saw lately.
  if (!sit->target && SearchOff == 0) {
    CubObjBase_CL* found = nullptr;
    std::uint32_t best = 0xFFFFFFFFu;
    for (CubUnitListNode* node = manager.Units.first; node; node = node->next) {
      CubObjBase_CL* u = node->object;
      if (!u || u->Side == Side) continue;
      if (!SpottedLately(u, frame) || u->HitPoints == 0) continue;
      if (!PassesDriverFilter(TargetFilter, u) || !CanEngage(u)) continue;
      if (u->Pose.y <= kBuriedY) continue;
      const std::uint32_t d = DistanceBetween(this, u);
      if (d <= best) {
        found = u;
        best = d;
      }
    }
    if (found) {
      // A target found here beyond ConeRange is dropped by step 3 on the next pass and can be
      // found here again while the reports last.
      TargetHoldCountdown = kTargetHoldFrames;
      TargetId = found->ObjectId;
      sit->target = found;
      sit->targetDistance = best;
    }
  }
}

void CubGameObject_CL::RememberFriend(CubObjBase_CL* object) {
  if (!object) return;
  const std::uint32_t d = DistanceBetween(this, object);
  if (d > kFriendReach) return;
  CubFriendSlot* slot = nullptr;
  // Slots fill from the front without gaps; IsLineClear depends on that when it stops at the first
  // empty one.
  for (CubFriendSlot& s : FriendSlots) {
    if (!s.object) {
      slot = &s;
      break;
    }
  }
  if (!slot) {
    // Full: the farthest of those farther than the newcomer makes room.
    for (CubFriendSlot& s : FriendSlots)
      if (s.distance > d && (!slot || s.distance > slot->distance)) slot = &s;
  }
  // All slots hold friends at least as near, so the newcomer is left out.
  if (!slot) return;
  // As the aim: the angles that face the friend.
  const CubAngles dir = FacingAngles(Pose, object->Pose);
  slot->object = object;
  slot->pitch = dir.pitch;
  slot->yaw = dir.heading;
  slot->distance = d;
}

bool CubGameObject_CL::IsLineClear(CubAiSituation* sit) {
  // In the ending scene friends no longer hold back fire.
  if (System->Director.GetState() == CubSceneState::Ending) return true;
  for (const CubFriendSlot& s : FriendSlots) {
    if (!s.object) break;
    if (s.distance > kFriendReach) continue;
    // Both angles are measured the same way, as the heading that faces the friend, so their
    // difference is how far the shot passes beside it.
    const std::int32_t yaw_off = std::abs(AngleDiff(sit->aimHeading, s.yaw));
    const std::int32_t pitch_off = std::abs(AngleDiff(sit->aimPitch, s.pitch));
    // A wide cone for near friends, a narrow one for those farther out.
    const bool blocked = s.distance <= kNearFriend ? (yaw_off <= 2500 && pitch_off <= 1000)
                                                   : (yaw_off <= 700 && pitch_off <= 500);
    // A friend 2000 to the side in yaw and level with the aim blocks the shot at distance 20000,
    // but not at 40000. Both yaw and pitch must be inside the cone.
    if (blocked) return false;
  }
  return true;
}

// ---- ready-made searches ----

void CubObjBase_CL::FindTargets(std::int32_t angle_limit, std::uint32_t range,
                                   CubObjBase_CL** out, std::uint8_t filter, std::uint8_t count) {
  // The array must have room for count entries. Unused ones stay null, so callers can stop at the
  // first null.
  for (int i = 0; i < count; ++i) out[i] = nullptr;
  if (count == 0) return;
  const std::int32_t aim_heading = GetAimAngles().heading;
  int stored = 0;
  // Walks the main list, not the unit list, because flares are wanted as well. Results come in
  // list order, not by distance, and sides are not compared.
  for (CubObjectListNode* node = System->ObjectManager.MainList.first; node; node = node->next) {
    CubObjBase_CL* q = node->object;
    if (!q) continue;
    if (DistanceBetween(this, q) > range) continue;
    if (std::abs(AngleDiff(FacingAngle(this, q), aim_heading)) > angle_limit) continue;
    const bool flare = q->GetTypeId() == kFlareType;
    // A flare skips the hit point and class tests but must still pass the filter below.
    if (!flare && !(q->HitPoints > 0 && q->GetCollisionClass() == kCollisionUnit)) continue;
    if (!PassesBaseFilter(filter, q)) continue;
    out[stored++] = q;
    if (stored == count) return;
  }
}

void CubObjBase_CL::FindTargetsInRing(std::int32_t angle_limit, std::uint32_t min_distance,
                                         std::uint32_t depth, CubObjBase_CL** out,
                                         std::uint8_t filter, std::uint8_t count) {
  for (int i = 0; i < count; ++i) out[i] = nullptr;
  if (count == 0) return;
  const std::int32_t aim_heading = GetAimAngles().heading;
  const std::int32_t frame = System->FrameCounter;
  int stored = 0;
  for (CubUnitListNode* node = System->ObjectManager.Units.first; node; node = node->next) {
    CubObjBase_CL* q = node->object;
    // Unlike FindTargets, this takes only the other side's units, and only those reported within
    // the last 15 frames.
    if (!q || q->Side == Side || !SpottedLately(q, frame)) continue;
    const std::uint32_t d = DistanceBetween(this, q);
    // Both edges belong to the ring: a minimum of 5000 and a depth of 10000 accept 5000 to 15000.
    if (d < min_distance || d > min_distance + depth) continue;
    if (std::abs(AngleDiff(YawTo(q->Pose, Pose), aim_heading)) > angle_limit) continue;
    if (q->HitPoints == 0 || q->GetCollisionClass() != kCollisionUnit) continue;
    if (!PassesBaseFilter(filter, q)) continue;
    out[stored++] = q;
    if (stored == count) return;
  }
}

void CubObjBase_CL::FindTargetsInGrid(std::uint32_t range, CubObjBase_CL** out) {
  // There is no count parameter: the caller must always provide 32 entries.
  for (int i = 0; i < kGridOut; ++i) out[i] = nullptr;
  // The extra 10000 makes the walk cover the end of the range: 25000 gives probes at 0, 10000,
  // 20000 and 30000. Objects up to 35000 away are accepted, so results can lie beyond the range
  // asked for.
  const std::uint32_t reach = range + 10000u;
  const std::int32_t aim_heading = GetAimAngles().heading;
  CubObjectManager_CL& manager = System->ObjectManager;
  CubObjectList* previous = nullptr;
  int stored = 0;
  // 64-bit steps: a reach near the top of the range must still end the walk.
  for (std::uint64_t k = 0; k < reach; k += 10000) {
    CubPose probe = PointAhead(static_cast<std::int32_t>(k));
    probe.y = 0;
    std::int32_t column = 0, row = 0;
    CubObjectManager_CL::GridColumnRowOf(probe, &column, &row);
    CubObjectList* cell = manager.GetGridCellB(column, row);
    // Two probes in a row can land in the same cell; reading it again would store its objects
    // twice.
    if (cell == previous) continue;
    previous = cell;
    for (CubObjectListNode* node = cell->first; node; node = node->next) {
      CubObjBase_CL* q = node->object;
      if (!q) continue;
      if (DistanceBetween(this, q) > reach) continue;
      if (std::abs(AngleDiff(FacingAngle(this, q), aim_heading)) > 3000) continue;
      // Looks for structures and flares; units are left to the other searches.
      if (q->GetCollisionClass() != kCollisionStructure && q->GetTypeId() != kFlareType) continue;
      out[stored++] = q;
      if (stored == kGridOut) return;
    }
  }
}

void CubObjBase_CL::FindSquadUnits(std::uint32_t range, CubObjBase_CL** out,
                                      std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) out[i] = nullptr;
  if (count == 0) return;
  std::uint32_t stored = 0;
  for (CubUnitListNode* node = System->ObjectManager.Units.first; node; node = node->next) {
    CubObjBase_CL* q = node->object;
    if (!q || DistanceBetween(this, q) > range) continue;
    if (!(static_cast<std::uint32_t>(q->FlagWord) & kSquadBit)) continue;
    // Fixed to side 0, whatever the side of the caller.
    if (q->GetCollisionClass() != kCollisionUnit || q->Side != 0) continue;
    out[stored++] = q;
    if (stored == count) return;
  }
}

// ---- aim correction ----

void CubObjBase_CL::AddBallisticElevation(std::int32_t* pitch, std::uint32_t distance,
                                             std::uint32_t speed, std::uint32_t max_fall,
                                             std::uint32_t fall_step) {
  // A zero speed or step has no flight to drop over; it must not divide.
  const std::uint32_t n = speed ? distance / speed : 0;
  const std::uint32_t t = fall_step ? max_fall / fall_step : 0;
  std::uint32_t drop;
  if (t < n) {
    // Past t the shell falls at constant speed. For speed 3500, maximum fall 200 and step 10, a
    // distance of 105000 gives n 30 and t 20: 10 * 200 + 1900 = 3900.
    drop = (n - t) * max_fall + t * (t - 1) * fall_step / 2;
  } else {
    // Still accelerating: with the same values, 35000 gives n 10 and a drop of 450. With n 0 the
    // unsigned n - 1 wraps, but the product is still 0.
    drop = n * (n - 1) * fall_step / 2;
  }
  const std::int32_t e = CubCommonCalc_CL::NormalizeAngle(CubCommonCalc_CL::GetVectorAngle(
      -static_cast<std::int32_t>(distance), static_cast<std::int32_t>(drop)));
  // Folds the angle into a signed correction, so that 35900 is added as -100 and not as nearly a
  // full turn.
  const std::int32_t add = e <= 18000 ? e : e - 36000;
  *pitch = static_cast<std::int32_t>(static_cast<std::uint32_t>(*pitch) +
                                     static_cast<std::uint32_t>(add));
}

void CubObjBase_CL::AimCorrection(std::uint8_t sway, std::int32_t weapon_type,
                                     CubAngles* angles, std::int32_t distance) {
  // The correction changes the caller's angles in place, by weapon type first and then by the
  // optional sway, which therefore judges the corrected pitch.
  const auto d = static_cast<std::uint32_t>(distance);
  switch (weapon_type) {
    case 40000:
    case 40006:
      AddBallisticElevation(&angles->pitch, d, 3500, 200, 10);
      break;
    case 40001:
      AddBallisticElevation(&angles->pitch, d, 4500, 250, 12);
      break;
    case 40002:
      AddBallisticElevation(&angles->pitch, d, 2300, 100, 5);
      // Pitch first, then heading: replays repeat the draws in this order.
      angles->pitch += GetRand(1000) - 500;
      angles->heading += GetRand(1200) - 600;
      break;
    case 40009:
      // Negative pitch points up, so this is a small fixed lift that does not depend on distance;
      // the default case lifts by 150.
      angles->pitch -= 50;
      break;
    case 40022:
      // Scatter without any drop correction. Adding, removing or reordering a draw here would
      // shift the random sequence for replays.
      angles->pitch += GetRand(400) - 200;
      angles->heading += GetRand(400) - 200;
      break;
    default:
      angles->pitch -= 150;
      break;
  }
  if (!sway) return;

  // Sway only on aims raised above the horizon, fading out before 35500.
  const std::int32_t b = CubCommonCalc_CL::NormalizeAngle(angles->pitch);
  std::int32_t c = 0;
  if (!((b >= 1 && b <= 27000) || b >= 35500)) {
    const std::int32_t left = 35500 - b;
    // A pitch of 33000 or less leaves at least 2500 and gives the full 100; 34250 leaves 1250 and
    // gives 50.
    c = left >= 2500 ? 100 : static_cast<std::int32_t>(static_cast<double>(left) / 2500.0 * 100.0);
  }
  // The id puts units out of step with each other. Sway comes from the age and not from GetRand,
  // so it uses up no random draws.
  const std::uint32_t q = Age + static_cast<std::uint32_t>(ObjectId);
  const float a12 = static_cast<float>(12.0 * q) * kCubRadian;
  const float a6 = static_cast<float>(6.0 * q) * kCubRadian;
  const float amplitude = static_cast<float>(3 * c);
  // The constant part equals the amplitude, so pitch moves to one side only: with c at 50 the
  // offset runs from 0 to 300. Heading swings to both sides by up to 300, at half the pace.
  angles->pitch += 3 * c + static_cast<std::int32_t>(std::sin(a12) * amplitude);
  angles->heading += static_cast<std::int32_t>(std::cos(a6) * amplitude * 2.0f);
}
