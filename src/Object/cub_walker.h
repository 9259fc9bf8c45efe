// What the computer-driven walking machines share: the numbers of their
// motion scripts, the request they make for a sound at themselves, the stop
// of the dash loop, the explosions while they die, and the humanoid walkers'
// common hooks and patterns (M16, Type-9, Panther, Valiant and the rest),
// each filled in with the machine's own numbers.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubGameObject_CL;
class CubObjBase_CL;
class CubSystemManager_CL;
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

// Motion scripts shared by number with every humanoid walker.
namespace CubHumanoidMotion {
inline constexpr std::int32_t kCollapse = 5;  // dying, over 30 frames
inline constexpr std::int32_t kStand = 500;
inline constexpr std::int32_t kDash = 501;    // the crouched glide the leg pose starts from
inline constexpr std::int32_t kWalk = 502;    // 14 frames, a foot lands each 7
inline constexpr std::int32_t kAll[] = {kCollapse, kStand, kDash, kWalk};
}  // namespace CubHumanoidMotion

namespace CubWalker {

// A sound request at `at` facing along `angles`, with the machine's id as sender.
void SoundAlong(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode, const CubPose& at,
                const CubAngles& angles, const CubPose& velocity, std::int32_t cone_offset,
                std::int32_t cone_half_angle, std::uint32_t distance, std::uint32_t volume);
// A sound request of the machine at `at`, with its angles and its id as sender.
void SoundAt(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode, const CubPose& at,
             const CubPose& velocity, std::int32_t cone_offset, std::int32_t cone_half_angle,
             std::uint32_t distance, std::uint32_t volume);
// The same at the machine's own pose, without motion.
void SoundAtSelf(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode,
                 std::int32_t cone_half_angle, std::uint32_t distance, std::uint32_t volume);
// Starts a motion script on the machine's own joint tree.
void StartMotion(CubGameObject_CL* unit, std::int32_t number);
// Starts a motion and drops any model offset (entering stand or walk).
void EnterMotion(CubGameObject_CL* unit, std::int32_t number);
// Starts a motion on the ground; in the air the change is refused (countdown 1).
void EnterMotionOnGround(CubGameObject_CL* unit, std::int32_t* countdown, std::int32_t number);
// The part on the machine's joint at `path`, or null.
CubObjBase_CL* PartAt(CubGameObject_CL* unit, std::uint32_t path);
// A weapon's sound at `at` along the shot's angles: cone 16000, full volume.
void ShotSound(CubGameObject_CL* unit, std::int32_t sound, const CubPose& at,
               const CubAngles& angles, const CubPose& velocity, std::uint32_t audible);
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

// What every walker root sets alike at Init3d: the two-point model, the base
// set-up, draw distances, state flags 0x22, sensors, aim joints, slopes and
// the alive count of its side.
struct CubWalkerSetup {
  std::uint32_t hitPoints = 0;
  std::int32_t fireRange = 0;
  std::uint32_t coneRange = 0, coneHalfAngle = 0;
  // The all-round range, base + perSkill x skill, taken once at the start.
  std::uint32_t allRoundBase = 0, allRoundPerSkill = 0;
  std::uint32_t aimJoint = 0;
  double slopeFirst = 0.3, slopeSecond = 1.0;
  bool friendly = false;
};
void WalkerInit3d(CubGameObject_CL* unit, CubModelPoint (&points)[2], CubSystemManager_CL* system,
                  CubPose pose, CubAngles angles, const int* texture_table,
                  const CubWalkerSetup& setup);
// The name shown on the HUD, cut to fit.
void SetName(CubGameObject_CL* unit, const char* name);

// Squad machines on a priority route of a mission played with the command
// vehicle gain 2 of bonus speed a frame up to `max`; off it they lose 2 a frame.
void PriorityRouteBonusStep(CubGameObject_CL* unit, std::int32_t* bonus, std::int32_t max);
// The squad walkers' walk: 40 a frame up to the cap (halved each fifth frame),
// keep walking while engaged or on a route, dust `dust_height` up on motion
// frame 10 of 15 near the camera, a footstep each 7.
void SquadWalkStep(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* countdown,
                   std::int32_t cap, std::int32_t dust_height);
// The box of a two-legged walker: the lower sole of feet 2111 and 2211, 200
// when it is less than 100 below the position.
CubBoundingBox TwoFootBox(CubGameObject_CL* unit, std::int32_t sole_point, std::int32_t half_width,
                          std::int32_t height);

// Off the line of a friend: now and then swing aside and hold for `frames`.
void HoldIfLineBlocked(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                       std::int32_t frames);
// Route: head for the waypoint. Engaging: head for the target beyond `far`,
// `mid_mode` down to 10001, mode 6 nearer; then the hold above.
void ChooseTacticByBands(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                         std::int32_t* turn_limit, std::int32_t turn, std::uint32_t far,
                         std::uint8_t mid_mode, std::int32_t hold_frames);

// A machine's aim steps and limits.
struct CubAimLimits {
  std::int32_t pitchStep, yawStep, up, down, yaw;
};
void SetAimLimits(const CubAimLimits& limits, std::int32_t* pitch_step, std::int32_t* yaw_step,
                  std::int32_t* up_limit, std::int32_t* down_limit, std::int32_t* yaw_limit);

// A point moved by an offset.
CubPose Shifted(CubPose at, const CubPose& by);
// A guided missile (40010) at `at` with the machine's forward speed, after
// `target_id` (0: unguided), and its launch sound at `sound_at`.
CubGameObject_CL* LaunchMissile(CubGameObject_CL* unit, const CubPose& at, const CubAngles& angles,
                                std::int32_t target_id, const CubPose& sound_at,
                                std::uint32_t audible);
// A shell (40001) takes the machine's own motion along.
void CarryMotion(CubGameObject_CL* unit, CubObjBase_CL* shell);

// ---- the humanoid walkers' shared hooks ----

// The root's own model: two points, (0, -5, 0) and (0, 5, 0), and no faces.
void BuildWalkerRootModel(CubGameObject_CL* unit, CubModelPoint (&points)[2]);
// Stand: motion 500 and no model offset.
void WalkerEnterStand(CubGameObject_CL* unit);
// Walk: motion 502 and no model offset.
void WalkerEnterWalk(CubGameObject_CL* unit);
// Dash: motion 501 on the ground; in the air the change is refused (countdown 1).
void WalkerEnterDash(CubGameObject_CL* unit, std::int32_t* countdown);
// The loss: flash, debris, a shock wave on the ground, 30 frames of dying in
// motion 5 (or the machine's own dying motion), and the kill report of a
// walking machine.
void WalkerStartDying(CubGameObject_CL* unit, std::int32_t* dying_countdown,
                      std::int32_t owner_id, std::int32_t owner_type,
                      std::int32_t kill_class = 3,
                      std::int32_t dying_motion = CubHumanoidMotion::kCollapse);
// Messages as the unit base takes them.
void WalkerOnMessage(CubGameObject_CL* unit, std::uint32_t message);
// The unit's damage; a heavy hit on the ground starts a weave where allowed.
void WalkerTakeDamage(CubGameObject_CL* unit, std::uint32_t amount, CubObjBase_CL* attacker);
// Turn limit 300; close in, circle or hold the target at the side by distance.
void WalkerChooseTactic(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                        std::int32_t* turn_limit);
void WalkerGetAimLimits(std::int32_t* pitch_step, std::int32_t* yaw_step,
                        std::int32_t* up_limit, std::int32_t* down_limit,
                        std::int32_t* yaw_limit);
inline constexpr std::int32_t SpeedCap250() { return 250; }
// The collision class of every walker root: a unit.
inline constexpr std::uint8_t CollisionClassUnit() { return 1; }
// Dash: motion 101 on the ground; in the air the change is refused (countdown 1).
void EnterDashMotion101(CubGameObject_CL* unit, std::int32_t* countdown);
// Walk: motion 102 on the ground; in the air the change is refused (countdown 1).
void EnterWalkMotion102(CubGameObject_CL* unit, std::int32_t* countdown);
// A hit turns the unit towards its attacker, unless scripts made it invulnerable
// (hit points of 0x0FFFFFFF and more, read unsigned).
void SetWaypointAheadIfMortal(CubGameObject_CL* unit, std::int32_t heading);

// ---- the humanoid walkers' patterns ----

// The turn rate follows the driver's last turn by at most 30 a frame while
// walking or dashing, within -300..300; 0 in any other state.
void TurnFollowStep(CubGameObject_CL* unit, std::int32_t* turn_follow);

// What a machine's countermeasures work with.
struct CubCountermeasures {
  std::uint8_t* smokePairs = nullptr;     // null: no smoke dischargers
  std::uint8_t* flareCount = nullptr;     // null: no flares
  std::uint8_t* flareSequence = nullptr;
  bool flares = false;                    // the flare trigger instead of the smoke dischargers
  bool smokeInAnyState = false;           // else only while standing
  bool skilled = false;                   // the skill allows the triggers
  std::int32_t launchHeading = 0;         // of the smoke charges, world
};
void Countermeasures(CubGameObject_CL* unit, const CubCountermeasures& c);

// The legs while dashing into a turn; half_roll halves the bent leg's roll.
void DashLegPose(CubGameObject_CL* unit, std::int32_t turn_follow, bool half_roll);

// The body follows the aim joint, leans forward and rolls into the turn; the
// gun arm (or hand) leans back so the gun stays level.
struct CubLean {
  std::uint32_t walkCap = 0, dashCap = 0;
  bool halfCounter = false;  // lean by 100 x half the counter
  std::uint32_t gunPath = 13;
};
void LeanPosture(CubGameObject_CL* unit, std::uint32_t* lean_counter, std::int32_t turn_follow,
                 const CubLean& lean);

// Walking and dashing: speed, lean counter, keeping the state, dust near the
// camera, footsteps and the dash loop.
struct CubGait {
  std::int32_t step = 0, cap = 0;
  bool dustOnGroundOnly = true;
  bool countsLean = true;
};
void WalkStep(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* countdown,
              std::uint32_t* lean_counter, const CubGait& gait);
void DashStep(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* countdown,
              std::uint32_t* lean_counter, const CubGait& gait);

// One gun's firing: the row of the machine's firing table.
struct CubGunRow {
  std::uint32_t aimPath = 3;
  std::int32_t pitchOffset = 0, headingOffset = 0;
  std::int32_t ballistic = 40000;
  std::uint32_t gunPath = 0;
  std::int32_t muzzlePoint = 0;
  bool smoke = true;        // gun smoke 31010
  bool blast = true;        // muzzle blast 32012
  bool blastMoves = false;  // the blast takes the machine's forward speed
  std::int32_t round = 40000;
  bool roundOwned = false;  // the round carries the machine as its owner
  std::int32_t ownerType = 0;
  std::int32_t sound = 28;
  std::uint32_t audible = 180000;
  std::int32_t nearDistance = 0;  // 0: (object id mod 10 + 20) x 1500
  std::int32_t reload = 0;
  std::uint8_t skill = 0;  // the sway's skill: the mission's, or as the machine asks it
};
bool FirePattern(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* fire_delay,
                 const CubGunRow& gun);

// The final blast's fire, smoke, shock wave, fragments, debris and sound.
struct CubFinalBlast {
  std::int32_t shockHeight = 0;
  std::int32_t fragmentBase = 0, fragmentSpread = 0;
  std::int32_t debrisBase = 0, debrisSpread = 0;
  bool baseOnJointAngles = false;  // else the fireball's base lies unturned
};
void FinalBlastEffects(CubGameObject_CL* unit, const CubFinalBlast& blast);
// The final blast with four or five fragments; the alive count of the
// machine's side goes down by one. The fireball's base lies unturned unless
// `base_on_joint_angles`: then it takes the root joint's angles, so it lies as
// the motion left the machine.
void FinalBlast(CubGameObject_CL* unit, std::int32_t shock_height, std::int32_t debris_base,
                std::int32_t debris_spread, bool base_on_joint_angles = false);

// The box: 600 by 600 around the position, its bottom at the lower foot's
// point, at least min_bottom.
CubBoundingBox WalkerBox(CubGameObject_CL* unit, std::int32_t foot_point, std::int32_t min_bottom,
                         std::int32_t height);

// Dash allowed on the variant, but not while it engages a target 6000..20000
// away that shows it its back.
void DashRule(CubGameObject_CL* unit, CubAiSituation* sit, bool variant);

}  // namespace CubWalker
