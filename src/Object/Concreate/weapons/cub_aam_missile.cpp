/*
 * Steers a fast homing missile that gains speed up to a cap, checks its target each frame and can
 * be drawn off by flares. Update settles the target and the decoys first, then lets the base class
 * run the frame, and lays the trail last. TargetId is the shared state: when it is zero, the
 * missile holds its heading and pitch.
 */
#include "Object/Concreate/weapons/cub_aam_missile.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

void CubAamMissile_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  // The base setup runs first so that the values below replace its own.
  CubMissile_CL::Init3d(system, pose, angles, texture_table);
  ForwardSpeed = 3000;
  LeadDivisor = 30;
  DrawDistance = 224000;
  DetailDistance = 224000;
  TrailFrames = 40;
}

void CubAamMissile_CL::Update() {
  // Expire does not end the method; the rest of the frame still runs.
  if (Age > 80) Expire();
  TrailAnchor = Pose;
  MoveState = kStateWalk;

  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (TargetId != 0) {
    LastTargetId = TargetId;
    // No missile camera for the fighters' missiles: only the alert.
    if (Age == 0) LaunchAlert();
  } else if (player) {
    EvadedCheck();
  }

  // A broken line of sight loses the target at any age.
  CubPose reference;
  const bool decoy_check = CheckTarget(&reference, false);
  if (TargetId == 0) reference = PointAhead(10000);
  if (decoy_check) AamDecoyCheck(reference);

  CubGameObject_CL::Update();

  if (TrailFrames != 0) {
    // The value passed stays at 30 while TrailFrames falls from 40 to 30, follows it down to 10,
    // then stays at 10 until the trail ends after 40 updates.
    LayTrail(std::clamp(TrailFrames, 10, 30));
    --TrailFrames;
  }
}

// Only flares within 3 degrees of the target in heading count; pitch is not compared. Against the
// player, flares of the other id parity are skipped but still counted, and the fourth counted
// flare works whatever its parity or the roll. Against other targets, other parity never works and
// there is no sure flare.
void CubAamMissile_CL::AamDecoyCheck(const CubPose& reference) {
  CubAngles to_target;
  DirectionTo(Pose, reference, &to_target);
  CubObjBase_CL* list[64];
  FindTargets(1500, 80000, list, 0, 64);
  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  const bool at_player = player && TargetId == player->ObjectId;
  int n = 0;
  for (int i = 0; i < 32; ++i) {
    CubObjBase_CL* entry = list[i];
    if (!entry) break;
    if (entry->GetTypeId() != kFlareType) continue;
    CubAngles to_flare;
    DirectionTo(Pose, entry->Pose, &to_flare);
    if (std::abs(AngleDiff(to_target.heading, to_flare.heading)) > 300) continue;
    ++n;
    const bool other_parity = ((ObjectId ^ entry->ObjectId) & 1) != 0;
    bool seduced = false;
    if (at_player) {
      if (other_parity && n < 4) continue;
      seduced = GetRand(100) <= 40 || n >= 4;
    } else {
      if (other_parity) continue;
      seduced = GetRand(100) <= 12;
    }
    if (!seduced) continue;
    // The flare becomes the target before EvadedCheck runs, and the return keeps later flares from
    // being tried.
    TargetId = entry->ObjectId;
    EvadedCheck();
    return;
  }
}

void CubAamMissile_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // From 3000 the cap of 3800 is reached on the 27th step.
  ForwardSpeed = std::min(ForwardSpeed + 30, kTopSpeed);
  LeadDivisor = kTopSpeed;
  KeepClosing(sit, countdown);
}

void CubAamMissile_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                    std::int32_t* yaw_step, std::int32_t* up_limit,
                                    std::int32_t* down_limit, std::int32_t* yaw_limit) {
  if (sit->target) {
    // The yaw step shrinks with age, from 300 at launch to 90 from age 15 on, so the sharpest
    // turns come early.
    const double c = std::min<std::uint32_t>(Age, 15);
    *pitch_step = 200;
    *yaw_step = 300 - static_cast<std::int32_t>(c / 15.0 * 210.0);
  } else {
    *pitch_step = 0;
    *yaw_step = 0;
  }
  *up_limit = 8000;
  *down_limit = 8000;
  *yaw_limit = 36000;
}

bool CubAamMissile_CL::Collide(CubObjBase_CL* other) {
  static constexpr HitRules kRules{300, 37, false, false};
  return Strike(other, kRules);
}

void CubAamMissile_CL::Draw() {
  CubObj3d_CL::Draw();
  DrawGlow(40, 6.0);
}
