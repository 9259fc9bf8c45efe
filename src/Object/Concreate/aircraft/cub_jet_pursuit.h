// What the MiG-21 and the dogfight F-15 fly and fire alike: speed and turn
// from bank and nose, the look ahead and the swerve round obstacles, the
// order of their tactic countdowns, the turn-away tests of a pursuit, the
// extend draw, and the cannon-or-missile shot. Only the numbers differ.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

// How bank, nose and speed rule a fighter's drag, thrust and turn.
struct CubJetEnergyRule {
  std::int32_t dragSpan;   // drag 3 up to 3 + dragSpan at a 40-degree bank
  std::int32_t noseLimit;  // thrust 15 +- 8 over this much nose up or down
  std::int32_t minSpeed;   // below minSpeed + 200 the turn limit shrinks
  std::int32_t turnSpan;   // from 50 + turnSpan down to 50 at minSpeed
};
// A freeze countdown running sets the turn limit to 0 and counts down.
void JetEnergyStep(const CubGameObject_CL* jet, const CubJetEnergyRule& rule, std::int32_t* drag,
                   std::int32_t* thrust, std::int32_t* turn_limit, std::uint8_t& freeze);

// The jet sinks by 20 (y grows downwards); then its height over the ground and that of the
// point `frames` frames ahead along the nose (0 where that point is under the ground already).
CubPose JetLookAhead(CubGameObject_CL* jet, std::int32_t frames, std::int32_t* alt_now,
                     std::int32_t* alt_ahead);
// An obstacle within 45 frames whose top, `margin` higher, rises above the
// point ahead: the swerve off the route's bearing, the target dropped and
// `avoid` set to 10. Returns false with nothing changed when none is there.
bool JetSwerveFromObstacle(CubGameObject_CL* jet, const CubPose& ahead, std::int32_t margin,
                           CubAiSituation* sit, std::uint8_t& avoid);
// An angle normalised and held within +-limit of level.
std::int32_t JetClampAngle(std::int32_t angle, std::int32_t limit);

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

// The three cooldowns counted down by one, each down to 0.
void JetCoolGuns(const CubJetGuns& guns);
// A missile beyond 112000, the cannon nearer, from model point 1.
bool JetGunOrMissile(CubGameObject_CL* jet, const CubJetGuns& guns, CubAiSituation* sit,
                     std::int32_t* fire_delay);
