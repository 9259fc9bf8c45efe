/*
 * Fills in target 12's hook to create flares at the target's own position.
 */
#include "Object/Concreate/missions/cub_sim_target13.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {
constexpr std::int32_t kFlare = 33002;
}

void CubSimTarget13_CL::BeforeCountdown() {
  if (IsRemoved()) return;
  // Drawn every frame, flare or not: replays depend on it.
  const std::int32_t heading = GetRand(9000) - 4500;
  // Five flares, two frames apart, in every 67: at ages 30 to 38, then 97 to 105.
  switch (Age % 67) {
    case 30:
    case 32:
    case 34:
    case 36:
    case 38:
      System->ObjectFactory.CreateObject(kFlare, Pose, CubAngles{8000, heading, 0}, 0);
      break;
    default:
      break;
  }
}
