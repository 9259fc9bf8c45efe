// What the MiG-21 and the dogfight F-15 fly and fire alike: the order of
// their tactic countdowns, the turn-away tests of a pursuit, the extend draw,
// and the cannon-or-missile shot. Only the numbers differ between them.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

// The countdowns a fighter keeps for its tactic, in the order they rule.
struct CubJetCountdowns {
  std::uint8_t& avoid;   // swerving round an obstacle
  std::uint8_t& freeze;  // no turn at all (pulled up from the ground)
  std::uint8_t& brk;     // breaking away from the target's side
  std::uint8_t& extend;  // running out on the positive side
};

// The fighter's own numbers for its pursuit.
struct CubJetPursuitRule {
  std::int32_t avoidTurnLimit;
  std::int32_t overtakeBearing;  // a target this near the nose may be overrun
  std::int32_t slowTargetSpeed;  // a target below this speed is slow
  std::int32_t slowNear;         // slow and nearer than this: turn away 30 degrees off
  std::int32_t slowFar;          // slow and nearer than this: turn away `slowFarBearing` off
  std::int32_t slowFarBearing;
};

// The tactic mode and turn limit of a fighter; draws GetRand(30) for the
// break, then GetRand(30) for the extend, as replays repeat them.
void JetPursuitTactic(CubGameObject_CL* jet, const CubJetPursuitRule& rule,
                      const CubJetCountdowns& c, std::int32_t turn_limit, CubAiSituation* sit,
                      std::uint8_t* mode, std::int32_t* turn_limit_out);

// The fighter's magazine and gun state.
struct CubJetGuns {
  std::uint8_t& missileCooldown;
  std::uint8_t& missilesLeft;
  std::uint8_t& gunHeat;
  std::uint8_t& gunCooldown;
};

// A missile beyond 112000, the cannon nearer, from model point 1.
bool JetGunOrMissile(CubGameObject_CL* jet, const CubJetGuns& guns, CubAiSituation* sit,
                     std::int32_t* fire_delay);
