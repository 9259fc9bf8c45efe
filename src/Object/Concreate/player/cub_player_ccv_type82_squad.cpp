// The CCV Type-82's squad: the designated target, follow and hold nodes and
// hold fire, written straight into the members.
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"

namespace {
constexpr std::uint8_t kOrderSequence = 254;

bool Ordered(const CubGameObject_CL* member) {
  constexpr std::uint32_t kWalkAndFire =
      CubGameObject_CL::kAbilityWalk | CubGameObject_CL::kAbilityFire;
  return member->AirFlag == 0 && (member->AbilityBits & kWalkAndFire) == kWalkAndFire;
}

// A follow or hold node at the head of the member's route: the leading order
// node is reused, else a new one goes in front.
void OrderNode(CubGameObject_CL* member, const CubPose& at, std::uint8_t kind,
               std::uint32_t radius, std::uint32_t timeout) {
  CubWaypoint* head = member->RouteList;
  if (head && head->sequence == kOrderSequence) {
    head->kind = kind;
    head->radius = radius;
    head->timeout = timeout;
    head->x = at.x;
    head->y = at.y;
    head->z = at.z;
    return;
  }
  CubWaypoint w;
  w.x = at.x;
  w.y = at.y;
  w.z = at.z;
  w.timeout = timeout;
  w.radius = radius;
  w.kind = kind;
  w.sequence = kOrderSequence;
  member->PushWaypoint(w);
}
}  // namespace

std::uint32_t CubPlayerCcvType82_CL::GatherSquad(CubObjBase_CL** out) {
  FindSquadUnits(kSquadRange, out, kSquadSize);
  std::uint32_t n = 0;
  while (n < kSquadSize && out[n]) ++n;
  return n;
}

void CubPlayerCcvType82_CL::DesignateToSquad() {
  RadarLockId = RadarCandidateId;
  CubObjBase_CL* squad[kSquadSize];
  const std::uint32_t n = GatherSquad(squad);
  for (std::uint32_t i = 0; i < n; ++i)
    if (auto* member = dynamic_cast<CubGameObject_CL*>(squad[i]); member && member != this)
      member->TargetId = RadarLockId;
}

void CubPlayerCcvType82_CL::SquadOrderPass() {
  CubObjBase_CL* squad[kSquadSize];
  const std::uint32_t n = GatherSquad(squad);
  const auto timeout = static_cast<std::uint32_t>(System->FrameCounter) + 30;
  for (std::uint32_t i = 0; i < n; ++i) {
    auto* member = dynamic_cast<CubGameObject_CL*>(squad[i]);
    if (!member || member == this) continue;
    const bool ordered = Ordered(member);
    if (RadarLockId != 0 && Weapon == kItemDesignate && ordered) {
      member->TargetId = RadarLockId;
      member->DesignationCountdown = 30;
    }
    if (SquadOrder == 1 && ordered) OrderNode(member, Pose, 4, 30000, timeout);
    if (SquadOrder == 2 && ordered) OrderNode(member, member->Pose, 1, 20000, timeout);
    if (HoldFire == 1) member->FireDelay = 30;
  }
}
