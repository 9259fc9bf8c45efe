// The motion scripts each jointed machine runs, by the factory id that builds
// it and the state it runs them in. The machine classes start these numbers;
// the content checks walk the same list, so a machine and its motions never
// drift apart.
#pragma once

#include <cstdint>
#include <span>

// What a motion does with the machine while it runs.
enum class CubMotionRole : std::uint8_t {
  Stand,     // standing, idling or posing on the spot, on its feet
  Walk,      // a stride on its feet
  Dash,      // the fast gait (or glide) on its feet
  SideStep,  // walking sideways
  Turn,      // turning on the spot
  Jump,      // off the ground
  Flight,    // an aircraft's attitude
  Scenery,   // a building's moving parts (doors)
  Dying,     // the collapse or the wreck
};

struct CubMotionUse {
  std::int32_t motion = 0;
  CubMotionRole role = CubMotionRole::Stand;
};

struct CubMachineMotions {
  std::int32_t factoryId = 0;
  std::span<const CubMotionUse> uses;
};

// The player's own bodies (the Type-12 companion, the JagdPanther body): the
// motion each state of the player machine starts.
namespace CubPlayerBodyMotion {
inline constexpr std::int32_t kIdle = 1000;
inline constexpr std::int32_t kDash = 1001;
inline constexpr std::int32_t kWalk = 1002;
inline constexpr std::int32_t kJump = 1003;
inline constexpr std::int32_t kDashBack = 1005;
inline constexpr std::int32_t kSideStepRight = 1006;  // slide speed above 0
inline constexpr std::int32_t kSideStepLeft = 1007;
inline constexpr std::int32_t kTurnRight = 1008;  // turn input above 0
inline constexpr std::int32_t kTurnLeft = 1009;
}  // namespace CubPlayerBodyMotion

// The V19E1, driven by the computer or, as a body, by the player.
namespace CubV19e1Motion {
inline constexpr std::int32_t kStand = 600;
inline constexpr std::int32_t kDying = 601;
inline constexpr std::int32_t kWalk = 602;
inline constexpr std::int32_t kDash = 603;
}  // namespace CubV19e1Motion

namespace CubSpiderCrubMotion {
inline constexpr std::int32_t kLife = 7;
inline constexpr std::int32_t kDying = 8;
}  // namespace CubSpiderCrubMotion

namespace CubMachineMotionTable {

// Every machine that runs motion scripts of its own, ascending by factory id.
std::span<const CubMachineMotions> All();

}  // namespace CubMachineMotionTable
