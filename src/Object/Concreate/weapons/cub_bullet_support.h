// What the bullet classes share without sharing a base: the sound request,
// the player's statistics, the threat markers, the dive factor, the look-ahead
// box and the searches for the point of contact.
#pragma once

#include <cstdint>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/cub_obj_base.h"
#include "Object/cub_types.h"

namespace CubBulletSupport {

// No object id ever equals it: a bullet left with it has no owner.
inline constexpr std::int32_t kNoOwner = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kSmokeScreenType = 40021;
inline constexpr std::int32_t kInFlightMarker = 40101;
inline constexpr std::int32_t kImpactMarker = 40102;

// The dive-factor families.
enum class CubDive : std::uint8_t { F3, F2, G };
double DiveFactor(CubDive family, std::int32_t pitch);

// One positional sound at the object, audible 180000 unless said otherwise.
void PlaySound(CubObjBase_CL* bullet, std::int32_t sound, std::uint32_t volume,
               std::uint32_t audible = 180000);

// True when the player's machine exists and fired this bullet.
bool IsPlayersShot(CubObjBase_CL* bullet);

bool IsTerrain(CubObjBase_CL* other);
// A structure of nobody's side, on the ground.
bool IsPlainStructure(CubObjBase_CL* other);

// The missed-shot flag, for the player's bullets.
void MarkMissed(CubObjBase_CL* bullet);
// The statistics of a contact: a miss on terrain or a plain structure, or a
// kill from a dive started far enough away.
void ContactStatistics(CubObjBase_CL* bullet, CubObjBase_CL* other, std::uint32_t hp_before);

// An in-flight marker with the projectile type, owner and owner's side.
void LeaveInFlightMarker(CubObjBase_CL* bullet, std::int32_t projectile_type);
// An impact marker with the origin and owner's side; half_size 0 keeps the
// factory's value.
CubObjBase_CL* LeaveImpactMarker(CubObjBase_CL* bullet, std::int32_t half_size = 0);

// The box ahead of the bullet, widened by the margin on every side.
CubBoundingBox LookAheadBox(const CubObjBase_CL* bullet, std::int32_t margin);

// The other's box placed at its position.
CubBoundingBox AbsoluteBox(CubObjBase_CL* other);
bool StrictlyInside(const CubBoundingBox& box, const CubPose& p);

// The first point of the frame's motion at or below the ground: n steps from
// the start of the frame, in floating point or in integer steps, then the
// current position. False when every point is above it or there is no ground.
bool FindGround(CubObjBase_CL* bullet, int steps, bool floating, CubPose* point,
                std::int32_t* ground_height);

// The first of 20 points along the frame's motion strictly inside the box.
bool FindEntry(CubObjBase_CL* bullet, const CubBoundingBox& box, CubPose* point);
// The position or the point half a frame's motion on, strictly inside.
bool TwoPointHit(CubObjBase_CL* bullet, const CubBoundingBox& box);

CubObjBase_CL* Create(CubObjBase_CL* bullet, std::int32_t type, const CubPose& at,
                      const CubAngles& angles);
// A common-effect preset; null when the factory made something else.
CubCommonEffect_CL* Preset(CubObjBase_CL* bullet, std::int32_t type, const CubPose& at,
                           const CubAngles& angles);

// One smoke puff (preset 38001) thrown off the ground near the bullet; the
// ranges differ by round, the order of the draws does not (replays keep it).
struct GroundPuffRanges {
  std::int32_t pitch;            // up to this many degrees up
  std::int32_t speed;            // 0..speed
  std::int32_t scaleEndRange, scaleEndBase;
  std::int32_t lifeRange, lifeBase;
};
void GroundPuff(CubObjBase_CL* bullet, const GroundPuffRanges& r);

}  // namespace CubBulletSupport
