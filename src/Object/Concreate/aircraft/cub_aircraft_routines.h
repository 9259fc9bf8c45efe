// What the flying units share: walk-state entries, the route-only tactic,
// engine loops, the crash burst, the falling wrecks, wing-tip trails, the one
// bank rule and the one terrain band, the plain and night-vision draws, and
// the heights and map size read from the ground (or its stand-in values).
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubSystemManager_CL;

// A point as a pose record.
inline CubPose At3(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// The walk state of a flyer lasts 75 frames at a time.
void AircraftEnterWalkLong(CubAiSituation* sit, std::int32_t* countdown);
// The walk state entered as the driver would: 15 frames.
void AircraftEnterWalk(CubAiSituation* sit, std::int32_t* countdown);
// Follows the route, never engages.
void AircraftRouteReviewTactic(CubAiSituation* sit);
// The driver does not turn anything: no aim steps or limits.
void ZeroAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                   std::int32_t* up_limit, std::int32_t* down_limit, std::int32_t* yaw_limit);

// One looping engine sound of a flyer.
struct CubEngineLoop {
  std::int32_t sound;
  std::int32_t coneOffset;
  std::int32_t coneHalfAngle;
  std::uint32_t audible;
  std::uint32_t volume;
};
// The jet's three loops: all round, front and rear; the rear id varies by jet.
inline constexpr std::int32_t kJetRearSound = 92;
extern const CubEngineLoop kJetEngineLoops[3];
void AircraftEngineSounds(CubGameObject_CL* aircraft, std::int32_t rear_sound = kJetRearSound);
void AircraftStopEngineSounds(CubObjBase_CL* aircraft, std::int32_t rear_sound = kJetRearSound);
// Three loops from a table, requested (mode 1) or stopped (mode 2).
void PlayEngineLoops(CubObjBase_CL* aircraft, const CubEngineLoop (&loops)[3], std::uint32_t mode);
// Stops (mode 2) that carry each table row's cone and volume, silent at once.
void StopEngineLoopsAsListed(CubObjBase_CL* aircraft, const CubEngineLoop (&stops)[3]);

// A positional sound heard from a point, velocity 0, sent by the object.
void PlaySoundFrom(CubObjBase_CL* sender, const CubPose& at, std::int32_t sound,
                   const CubAngles& angles, std::int32_t cone_half_angle, std::uint32_t audible,
                   std::uint32_t volume);
// A positional sound at the object's pose with the given angles, velocity 0.
void PlayAircraftSound(CubObjBase_CL* at, std::int32_t sound, const CubAngles& angles,
                       std::int32_t cone_half_angle, std::uint32_t audible, std::uint32_t volume,
                       std::int32_t sender);

// Three big smokes within +-scatter of the aircraft on each axis.
void AircraftBigSmoke(CubObjBase_CL* aircraft, std::int32_t scatter);
// GetRand(3) + 6 smoke clouds round the pose, as every burning aircraft throws them.
void AircraftSmokeClouds(CubObjBase_CL* aircraft);
// The aircraft hits the ground: mark, fire, flashes, smoke, fragments, debris,
// the blast sound and the engine loops stopped.
void AircraftCrashBurst(CubObjBase_CL* aircraft, const CubEngineLoop (&stopped)[3] = kJetEngineLoops);

// A jet shot down: flashes, debris, smoke, fragments, the blast sound, its
// engine loops stopped and the kill reported as an aircraft; countdown 100.
void AircraftDowningBurst(CubGameObject_CL* aircraft, std::int32_t* dying_countdown,
                          std::int32_t owner_id, std::int32_t owner_type,
                          const CubEngineLoop (&stopped)[3] = kJetEngineLoops);
// The fighter's wreck: countdown held at 100, nose down, spin, smoke, blasts.
void JetDyingStep(CubGameObject_CL* aircraft, std::int32_t* dying_countdown);
// The slower wreck of the F-2s and the C-17: the countdown runs out only on the ground.
void AircraftWreckDyingStep(CubGameObject_CL* aircraft, std::int32_t* dying_countdown);
// The F-2 sinks 80 a frame and loses 2 of its speed.
void F2PhysicsStep(CubGameObject_CL* aircraft);

// One trail segment from each wing tip to where it ended last frame.
// The tips are laid in argument order; each segment lives `life` frames.
void WingTipTrail(CubObjBase_CL* aircraft, const CubPose& plus_x_tip, const CubPose& minus_x_tip,
                  CubPose* kept_plus_x, CubPose* kept_minus_x, std::int32_t life = 4);
// No hard turn: the next trail starts at the aircraft.
void ResetWingTipTrail(CubObjBase_CL* aircraft, CubPose* kept_plus_x, CubPose* kept_minus_x);

// How a flyer banks into its turn. The target is the turn of the frame times a
// factor; beyond the limit it becomes `beyond` (and trails are due), within
// the dead band 0. Current logic steps the roll by up to 400 onto the target;
// the older one steps by `oldStep` towards it (or towards the mean with the
// last target when `oldAveraged`).
struct CubBankRule {
  std::int32_t limit;
  std::int32_t beyond;
  std::int32_t deadBand;
  std::int32_t oldStep;
  bool oldAveraged;
  bool versioned = true;  // false: the current rule whatever is played back
};
// Returns true when the target was beyond the limit; the roll is left unwrapped.
bool BankStep(CubObjBase_CL* aircraft, std::int32_t target, const CubBankRule& rule,
              std::int32_t* previous_target);

// The height band over the ground ahead that a low flyer keeps.
struct CubTerrainBand {
  std::int32_t low, high;    // heights over the ground
  std::int32_t climb;        // nose level or down and too low
  std::int32_t steepClimb;   // nose up less than 15 degrees and too low
  std::int32_t hold;         // nose level or down inside the band
};
// Looks 20000 ahead along the angles; the pitch change goes through AddAngles
// (skipped when too low with the nose 15 degrees or more up).
void TerrainBandStep(CubObjBase_CL* aircraft, const CubAngles& look, std::int32_t offset,
                     const CubTerrainBand& band);

// The ground height at a point; y 0 without a ground.
std::int32_t AircraftGroundHeight(CubSystemManager_CL* system, std::int32_t x, std::int32_t y,
                                  std::int32_t z);
// The map's size in tiles; 200 a side without a ground map, as the driver bounds it.
void AircraftMapTiles(CubSystemManager_CL* system, std::int32_t* width, std::int32_t* depth);
// A waypoint of kind 0, sequence 99, radius 10000 at the front of the route.
void PushAircraftWaypoint(CubObjBase_CL* aircraft, std::int32_t x, std::int32_t y, std::int32_t z);

// The model draw and nothing else.
void PlainModelDraw(CubObj3d_CL* object);
// Textured whatever the colour word; in night vision one inverted green pass.
void FlirDrawQuad(CubObj3d_CL* object, CubModelQuad* quad);
