// What the mission HUD reads of a unit, by meaning, in one place.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Object/cub_game_object.h"
#include "Object/cub_obj_base.h"

namespace CubHudUnits {

inline bool IsFriend(const CubObjBase_CL* u) { return u->Side == 0; }

// In a hostile unit's sight within the last 15 frames; a unit never spotted
// is not, even in a mission's first frames.
inline bool SpottedLately(const CubObjBase_CL* u, std::int32_t frame) {
  const auto since = static_cast<std::uint32_t>(frame) - 15u;
  return static_cast<std::uint32_t>(u->LastSpottedFrame) >= since;
}

// A unit the DLS panel marks: every friend and each enemy spotted lately, but
// never the player's own machine or a unit kept off the data link.
inline bool ShownOnPanel(const CubObjBase_CL* u, const CubObjBase_CL* player, std::int32_t frame) {
  if (!u || u == player || u->HiddenFromLink != 0) return false;
  return IsFriend(u) || SpottedLately(u, frame);
}

inline bool NoSensorArc(const CubObjBase_CL* u) { return u->NoMapSensorArc != 0; }
// A unit whose search takes air units only.
inline bool AirTargetsOnly(const CubObjBase_CL* u) { return u->TargetFilter == 1; }

// The engagement members of a unit; zero for an object that is no unit.
struct Ranges {
  std::int32_t inArc = 0, outsideArc = 0, halfAngle = 0;
};
inline Ranges RangesOf(const CubObjBase_CL* u) {
  const auto* g = dynamic_cast<const CubGameObject_CL*>(u);
  if (!g) return {};
  return {static_cast<std::int32_t>(g->ConeRange), static_cast<std::int32_t>(g->AllRoundRange),
          static_cast<std::int32_t>(g->ConeHalfAngle)};
}

inline bool TypeIn(std::int32_t type, std::initializer_list<std::int32_t> ids) {
  for (std::int32_t id : ids)
    if (id == type) return true;
  return false;
}

}  // namespace CubHudUnits
