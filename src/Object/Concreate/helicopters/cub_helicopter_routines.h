// What the helicopters share, each machine's numbers a parameter: rotor wash
// and exhaust shimmer, the bank into a turn, the height band, the fire delay,
// the cannon shot, flare pairs and the three steps of going down in flames.
#pragma once

#include <cstdint>
#include <span>

#include "Object/cub_game_object.h"
#include "Object/cub_part_model.h"

namespace CubHelicopter {

// The body's table points, fresh records, made its model points.
void LoadModelPoints(CubObj3d_CL* body, const CubPartModel& model, CubModelPoint* points);
// Each face over those points, flat in its palette colour, added in table order.
void AddFlatQuads(CubObj3d_CL* body, std::span<const CubPartFace> faces, CubModelPoint* points,
                  CubModelQuad* quads);

// Shock-wave rings under the rotor every `period` frames of age (at `phase`)
// while the ground is at most `within` below; none without a ground.
void RotorWash(CubGameObject_CL* body, std::uint32_t period, std::uint32_t phase,
               std::int32_t within);
// Shimmer from the two exhausts by turns on every even frame.
void HeatHaze(CubGameObject_CL* body, std::int32_t first_exhaust, std::int32_t second_exhaust);

// The bank rule: t beyond +-limit becomes +-5000 (a jump) or is clamped to
// 5000; within the dead band 500 it is 0; the roll steps onto it by up to
// 400, or by `oldStep` towards it under logic version 104.
struct BankRule {
  bool jumpNow;    // the jump also under the current logic
  bool jumpOld;    // the jump under logic version 104
  std::int32_t oldStep;
  bool versioned;  // false: the current rule always
};
// The bank target the rule aims at for a turn value t.
std::int32_t BankTarget(std::int32_t t, bool jump);
void Bank(CubGameObject_CL* body, std::int32_t t, const BankRule& rule);

// b = (object id / 3) mod 5: neighbours fly at different heights.
std::int32_t HeightBand(const CubObjBase_CL* body);
// Lower than the band over the ground (plus `extra`), or too close above the player.
bool TooLow(CubGameObject_CL* body, std::int32_t extra, bool ending_ground_zero);
// Up by 20, or 40 when falling fast.
void Climb(CubGameObject_CL* body);

// (11 - skill) x 3 / 10 x 2 frames, truncated.
std::int32_t FireDelay(std::uint8_t skill);
// The muzzle flash, the shell with the body's speeds and the gun sound.
void CannonShot(CubGameObject_CL* body, const CubPose& muzzle, const CubAngles& shot);

// One flare pair thrown out to both sides, then the flare sound.
void FlarePair(CubGameObject_CL* body);

// A positional one-shot at a point, velocity 0, as the explosions play.
void Blast(CubObjBase_CL* sender, std::int32_t sound, const CubPose& at);
// Mode-2 stops of this sender's engine loops.
void StopLoops(CubGameObject_CL* body, const std::int32_t* sounds, int count, bool with_velocity);

// The burst when it is hit for the last time: flash, debris, shock wave on the
// ground (with `ring`), smoke and burning fragments, the blast sound.
void DyingBurst(CubGameObject_CL* body, std::int32_t debris_base, std::int32_t fragment_base,
                std::int32_t fragment_range, bool ring = true);
// The wreck in the air: drift and fast spin; on the ground a slow one.
void WreckStep(CubGameObject_CL* body, const CubPose& drift, std::int32_t* dying_countdown,
               std::int32_t hold);
// The wreck on the ground: fireball, fire, flashes, smoke, the ring below.
void CrashBurst(CubGameObject_CL* body, std::int32_t fragment_base, std::int32_t fragment_range,
                std::int32_t debris_range);

}  // namespace CubHelicopter
