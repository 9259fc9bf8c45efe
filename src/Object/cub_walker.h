// What the computer-driven walking machines share: the numbers of their
// motion scripts, the request they make for a sound at themselves, the stop
// of the dash loop and the explosions while they die.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubGameObject_CL;
struct CubAiSituation;

// Motion scripts of the walkers' joint scenario set.
namespace CubWalkerMotion {
inline constexpr std::int32_t kStand = 100;     // also dying on the ground
inline constexpr std::int32_t kDash = 101;      // also the first frame
inline constexpr std::int32_t kWalk = 102;      // the walk cycle
inline constexpr std::int32_t kJump = 103;
inline constexpr std::int32_t kCollapse = 104;  // an unarmed machine sinks down
inline constexpr std::int32_t kDieInJump = 107;
inline constexpr std::int32_t kAll[] = {kStand, kDash, kWalk, kJump, kCollapse, kDieInJump};
}  // namespace CubWalkerMotion

namespace CubWalker {

// A sound request of the machine at `at`, with its angles and its id as sender.
void SoundAt(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode, const CubPose& at,
             const CubPose& velocity, std::int32_t cone_offset, std::int32_t cone_half_angle,
             std::uint32_t distance, std::uint32_t volume);
// The same at the machine's own pose, without motion.
void SoundAtSelf(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode,
                 std::int32_t cone_half_angle, std::uint32_t distance, std::uint32_t volume);
// Starts a motion script on the machine's own joint tree.
void StartMotion(CubGameObject_CL* unit, std::int32_t number);
// Stops the looping dash sound.
void ExitDash(CubGameObject_CL* unit);
// Explosions every fourth frame, debris now and then and shock waves at the end.
void DyingStep(CubGameObject_CL* unit, std::int32_t countdown);

// Ground machines: forward speed bleeds 20 a frame towards 0 from above,
// gravity adds 40 a frame up to 800, the lateral speed is left alone.
void GroundPhysicsStep(CubGameObject_CL* unit);
// The same gravity, but both horizontal speeds bleed 5 a frame from either side.
void GroundPhysicsStepLateral(CubGameObject_CL* unit);
// The speed cap of the slow ground machines.
inline constexpr std::int32_t SpeedCap100() { return 100; }
// Close-in steering: always turn on a route; when engaging, turn only once the
// target is within 40000, else hold the course. Turn limits 200 and 100.
void ChooseTacticCloseIn(const CubAiSituation& sit, std::uint8_t* mode, std::int32_t* turn_limit);
void ChooseTacticCloseInSlow(const CubAiSituation& sit, std::uint8_t* mode,
                             std::int32_t* turn_limit);
// Lays a wheeled or tracked body on the ground's slope and rocks it by the two
// suspension phases (degrees), at most 100 either way.
void TiltWithBob(CubGameObject_CL* unit, std::int32_t pitch_phase, std::int32_t roll_phase);

}  // namespace CubWalker
