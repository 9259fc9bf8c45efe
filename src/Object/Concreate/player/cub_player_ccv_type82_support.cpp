// The CCV Type-82's support calls from headquarters and its map marks.
#include <cstdint>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_c17_lalo.h"
#include "Object/Concreate/aircraft/cub_f15c_dog_fight.h"
#include "Object/Concreate/aircraft/cub_f2_support.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {
// Indexed by SupportIndex, like SupportStock, SupportCooldown and kCooldown, so a new kind must
// take the same place in all four.
constexpr std::int32_t kCreated[4] = {40011, 9992, 8999, 9991};

// The F-15's sweep: a waypoint at the origin in front of its route.
void SendSweep(CubObjBase_CL* object, std::int32_t target) {
  // The cast also turns away a null object, so callers can pass the factory's result straight in.
  auto* f15 = dynamic_cast<CubF15cDogFight_CL*>(object);
  if (!f15) return;
  f15->TargetId = target;
  CubWaypoint w;
  // SquadOrderPass sets timeouts as frame numbers, FrameCounter plus 30; the largest signed 32-bit
  // value lies as far ahead as such a number can.
  w.timeout = 2147483647;
  w.radius = 500000;
  w.kind = 2;
  w.sequence = 1;
  f15->PushWaypoint(w);
}

// Where a flight starts: D out along bearing b from the base point, at y.
CubPose StartFrom(CubPose base, std::int32_t bearing, std::int32_t distance, std::int32_t y) {
  CubPose offset;
  // Forward is minus z, as in the player's ForwardSpeed. An object put out along plus z of a
  // bearing and given that same bearing therefore starts facing the base point.
  offset.z = distance;
  CubAngles turn{0, bearing, 0};
  CubCommonCalc_CL::RotateVector(&offset, &turn);
  base.x += offset.x;
  base.z += offset.z;
  // The base's own height is dropped. y grows downward, so -50000 is high up.
  base.y = y;
  return base;
}
}  // namespace

// Gives the slot shared by the support arrays, or -1 for an unknown kind, which callers must test
// before indexing.
int CubPlayerCcvType82_CL::SupportIndex(std::uint32_t kind) {
  switch (kind) {
    case kAgm: return 0;
    case kCas: return 1;
    case kLalo: return 2;
    case kFs: return 3;
    default: return -1;
  }
}

// The pointer leads into the member array, so writing through it changes the real stock; an
// unknown kind gives null.
std::int32_t* CubPlayerCcvType82_CL::StockOf(std::int32_t kind) {
  const int i = SupportIndex(static_cast<std::uint32_t>(kind));
  return i < 0 ? nullptr : &SupportStock[i];
}

std::int32_t* CubPlayerCcvType82_CL::CooldownOf(std::int32_t kind) {
  const int i = SupportIndex(static_cast<std::uint32_t>(kind));
  return i < 0 ? nullptr : &SupportCooldown[i];
}

void CubPlayerCcvType82_CL::CallSupport(std::uint32_t kind) {
  const int i = SupportIndex(kind);
  if (i < 0 || RadarCandidateId == 0) return;
  // The lock moves to the candidate before stock and cooldown are tested, so a refused call still
  // changes it.
  RadarLockId = RadarCandidateId;
  if (SupportStock[i] <= 0 || SupportCooldown[i] != 0) return;
  // Spending the last one starts no cooldown: a stock of 2 drops to 1 and the wait begins, a stock
  // of 1 drops to 0 and the stock test alone refuses further calls.
  if (--SupportStock[i] > 0) SupportCooldown[i] = kCooldown[i];

  CubSystemManager_CL& root = *System;
  CubObjBase_CL* target = root.ObjectManager.FindById(RadarLockId);
  const std::int32_t sight = Angles.heading + TurretYaw;
  std::int32_t bearing = 0;
  CubPose start;
  if (kind == kCas || kind == kLalo) {
    // These two come in from the side, a quarter turn (9000) left or right of the sight line at
    // even odds, measured from the target, or from this machine if the target is gone.
    bearing = sight + (GetRand(100) < 50 ? 9000 : -9000);
    start = StartFrom(target ? target->GetPose() : Pose, bearing, 400000, -50000);
  } else {
    // Up to about 45 degrees either side of the sight line: a sight of 10000 and a roll of 2000
    // give 7500. The start lies behind this machine, facing ahead.
    bearing = sight - 4500 + GetRand(9000);
    start = StartFrom(Pose, bearing, 500000, kind == kAgm ? -30000 : -35000);
  }
  CubObjBase_CL* made =
      root.ObjectFactory.CreateObject(kCreated[i], start, CubAngles{0, bearing, 0}, 0);
  // The long missile steers at RadarLockId by itself.
  if (kind == kCas) {
    if (auto* f2 = dynamic_cast<CubF2Support_CL*>(made)) f2->SetTargetObject(RadarLockId);
  } else if (kind == kLalo) {
    if (auto* c17 = dynamic_cast<CubC17Lalo_CL*>(made)) c17->SetTargetObject(RadarLockId);
  } else if (kind == kFs) {
    SendSweep(made, RadarLockId);
  }
  AddMapMark(target ? target->GetPose() : Pose, kind);
}

// Unlike CallSupport, this needs no radar candidate and leaves RadarLockId alone. A null point is
// refused before any stock is spent.
void CubPlayerCcvType82_CL::CallSupportAt(std::uint32_t kind, CubPose* point) {
  const int i = SupportIndex(kind);
  if (i < 0 || !point || SupportStock[i] <= 0 || SupportCooldown[i] != 0) return;
  if (--SupportStock[i] > 0) SupportCooldown[i] = kCooldown[i];

  CubSystemManager_CL& root = *System;
  const std::int32_t sight = Angles.heading + TurretYaw;
  CubObjBase_CL* made = nullptr;
  if (kind == kAgm) {
    // Without a ground the point stays at y 0.
    const CubGround_CL* ground = root.ObjectManager.GetGround();
    // Written into the caller's pose; the start height and the missile's facing below both depend
    // on it.
    point->y = ground ? ground->HeightAt(point->x, point->y, point->z) : 0;
    const std::int32_t bearing = sight - 4500 + GetRand(9000);
    const CubPose start = StartFrom(Pose, bearing, 500000, point->y - 300000);
    const CubAngles toward = FacingAngles(start, *point);  // roll 0
    made = root.ObjectFactory.CreateObject(kCreated[i], start, toward, 0);
  } else if (kind == kCas || kind == kLalo) {
    const std::int32_t bearing = sight + (GetRand(100) < 50 ? 9000 : -9000);
    // Only x and z matter here, since StartFrom sets the height itself.
    CubPose base;
    base.x = point->x;
    base.z = point->z;
    made = root.ObjectFactory.CreateObject(kCreated[i], StartFrom(base, bearing, 400000, -50000),
                                           CubAngles{0, bearing, 0}, 0);
    // The casts, not the kind, tell which aircraft was made; one that does not match gives null
    // and is passed over.
    if (auto* f2 = dynamic_cast<CubF2Support_CL*>(made))
      f2->SetTargetPoint(point->x, point->y, point->z);
    if (auto* c17 = dynamic_cast<CubC17Lalo_CL*>(made))
      c17->SetTargetPoint(point->x, point->y, point->z);
  } else {
    const std::int32_t bearing = sight - 4500 + GetRand(9000);
    CubPose base;
    base.x = point->x;
    base.z = point->z;
    made = root.ObjectFactory.CreateObject(kCreated[i], StartFrom(base, bearing, 500000, -35000),
                                           CubAngles{0, bearing, 0}, 0);
    SendSweep(made, RadarLockId);
  }
  AddMapMark(*point, kind);
}

CubCcvMapMark* CubPlayerCcvType82_CL::AddMapMark(const CubPose& point, std::uint32_t kind) {
  CubCcvMapMark mark;
  mark.x = point.x;
  mark.z = point.z;
  mark.frame = System ? System->FrameCounter : 0;
  mark.kind = static_cast<std::int32_t>(kind);
  MapMarks.push_back(mark);
  // The pointer refers to the element inside MapMarks, so use it before another mark is added.
  return &MapMarks.back();
}
