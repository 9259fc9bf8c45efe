// Joint steps the player machines' body posing shares.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"

namespace CubPlayerPose {

// The joints of a model; null without a model or joints.
inline CubJointManager_CL* JointsOf(CubObjBase_CL* model) {
  return model ? model->GetJointManager() : nullptr;
}

// Share of a signed value up to `full`, scaled to k: trunc(|v| / full * k), at most k.
inline std::int32_t Part(std::int32_t v, std::int32_t k, float full = 300.0f) {
  const auto share = static_cast<std::int32_t>(static_cast<float>(std::abs(v)) / full *
                                               static_cast<float>(k));
  return std::min(share, k);
}

// A turn rate follows the turn by at most 30 a frame, within +-300.
inline std::int32_t FollowTurn(std::int32_t rate, std::int32_t turn) {
  if (std::abs(turn - rate) <= 30) {
    rate = turn;
  } else {
    rate += turn > rate ? 30 : -30;
  }
  return std::clamp(rate, -300, 300);
}

inline void SetPitch(CubJointManager_CL& j, std::uint32_t path, std::int32_t x) {
  CubAngles a = j.GetJointAngles(path);
  a.pitch = x;
  j.SetJointAngles(path, a);
}

inline void SetRoll(CubJointManager_CL& j, std::uint32_t path, std::int32_t z) {
  CubAngles a = j.GetJointAngles(path);
  a.roll = z;
  j.SetJointAngles(path, a);
}

}  // namespace CubPlayerPose
