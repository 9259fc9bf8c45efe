/*
 * Flies the missile by copying the player's SeekerTargetId into TargetId at the start of Update,
 * then letting CubGameObject_CL::Update run the frame. UpdateWalk raises the speed, and
 * GetAimLimits bends the aim errors into the spiral or stops the turning when there is no target.
 * Init3d, Collide and Draw only add their own numbers to the shared missile code.
 */
#include "Object/Concreate/weapons/cub_missile_semi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/cub_geometry.h"

void CubMissileSemi_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubMissile_CL::Init3d(system, pose, angles, texture_table);
  TrailLife = 80;
  LeadOn = 0;
}

void CubMissileSemi_CL::Update() {
  if (Age > 180) Expire();
  AddAngles(CubAngles{0, 0, 3800});
  TrailAnchor = Pose;
  MoveState = kStateWalk;

  // The player's seeker, not the missile, holds the target.
  if (const CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer()))
    TargetId = player->SeekerTargetId;
  if (TargetId != 0) {
    LastTargetId = TargetId;
    if (Age == 0) FeedMissileCamera();
  }
  // An id that finds no object is reset to 0 before the base update runs, so a vanished target
  // leaves the missile unguided. The warning flag is set again on each frame the target is held.
  if (CubObjBase_CL* target = System->ObjectManager.FindById(TargetId)) {
    target->MissileWarning = 1;
  } else {
    TargetId = 0;
  }

  CubGameObject_CL::Update();

  if (Age < 80) LayTrail(TrailLife);
  if (Age < 7) LaunchSmoke();
  if (Age % 2 == 0) CubBulletSupport::LeaveInFlightMarker(this, CubMissile_CL::kTypeId);
}

void CubMissileSemi_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  ForwardSpeed = std::min(ForwardSpeed + 30, kTopSpeed);
  KeepClosing(sit, countdown);
}

void CubMissileSemi_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                     std::int32_t* yaw_step, std::int32_t* up_limit,
                                     std::int32_t* down_limit, std::int32_t* yaw_limit) {
  // More than 20 degrees off in either axis drops the target. TargetId stays cleared only until
  // Update next reads the player's seeker.
  if (std::abs(sit->yawError) > 2000 || std::abs(sit->pitchError) > 2000) {
    TargetId = 0;
    sit->target = nullptr;
  }
  if (sit->target) {
    // Aim at a point circling the target, 12 degrees of phase a frame, on a
    // cone that closes as the missile nears it.
    const std::uint32_t c = std::clamp<std::uint32_t>(sit->targetDistance, 10000, 120000);
    // The circle shrinks from 600 at distance 120000 to 0 at 10000; at 65000 it is 300, or 3
    // degrees.
    const float f = static_cast<float>(c - 10000) * 600.0f / 110000.0f;
    const auto k = static_cast<std::uint32_t>(ObjectId % 10 + static_cast<std::int32_t>(Age) - 5);
    const float a = static_cast<float>(k) * -12.0f * kCubRadian;
    sit->pitchError += static_cast<std::int32_t>(std::cos(a) * f);
    sit->yawError += static_cast<std::int32_t>(std::sin(a) * f);
    *pitch_step = 100;
    *yaw_step = 100;
  } else {
    *pitch_step = 0;
    *yaw_step = 0;
  }
  *up_limit = 8000;
  *down_limit = 8000;
  *yaw_limit = 36000;
}

bool CubMissileSemi_CL::Collide(CubObjBase_CL* other) {
  static constexpr HitRules kRules{450, 34, true, true};
  return Strike(other, kRules);
}

void CubMissileSemi_CL::Draw() {
  CubObj3d_CL::Draw();
  DrawGlow(80, 15.0);
}
