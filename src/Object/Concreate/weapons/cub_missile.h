// The homing missile of the walking machines. A unit of its own, flown by the
// common behaviour driver: it keeps one target, leads it, never walks, and
// adds the speed ramp, the target checks, flares, its trail and its hit.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_missile_model.h"
#include "Object/cub_game_object.h"

class CubMissile_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 40010;
  static constexpr std::int32_t kFlareType = 33002;
  static constexpr std::int32_t kLaunchAlertSound = 68;
  static constexpr std::int32_t kTopSpeed = 3000;

  CubMissile_CL();

  void BuildModel(std::uint8_t far_flag) override;                                    // 1
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }          // 6
  std::int32_t GetTypeId() override { return kTypeId; }                               // 7
  void Update() override;                                                             // 8
  void Draw() override;                                                               // 9
  bool Collide(CubObjBase_CL* other) override;                                        // 10
  CubBoundingBox GetBoundingBox() override;                                           // 27
  void DrawQuad(CubModelQuad* quad) override { DrawFlatModelQuad(quad); }             // 44
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                     // 46
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;             // 55
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                    std::int32_t* turn_limit) override;                               // 65
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;                                // 66
  void PhysicsStep(CubAiSituation* /*sit*/) override { VerticalSpeed = 0; }               // 68

  // What a hit does, by missile.
  struct HitRules {
    std::uint32_t damage;
    std::int32_t firstSound;     // then 36
    bool fragmentReach;          // the fragments' draw, detail and fade settings
    bool shotStatistics;         // missed shot, dive kill and the impact marker
  };

  // A missile aimed at the player that ends without hitting it counts once.
  void EvadedCheck();
  // Past the age: a miss for the player's own missile, the evaded check, gone.
  void Expire();
  // The target check: the flare flag comes back false when the target is a flare.
  bool CheckTarget(CubPose* reference, bool corkscrew_while_young);
  void LayTrail(std::int32_t life);
  // Two puffs, one here and one halfway back along the frame's motion.
  void LaunchSmoke();
  // The closest-approach rule and the driver's countdown.
  void KeepClosing(CubAiSituation* sit, std::int32_t* countdown);
  bool Strike(CubObjBase_CL* other, const HitRules& rules);
  // The exhaust under night vision while young.
  void DrawGlow(std::uint32_t age_limit, double base_scale);
  // Seduction by a flare close to the bearing of the reference point.
  void DecoyCheck(const CubPose& reference);
  // Sound 68 for a player in control whom the missile is aimed at.
  void LaunchAlert();
  // The replay's missile camera shows the missile of the unit it follows.
  void FeedMissileCamera();

  CubModelPoint Points[CubMissileModel::kPointCount];
  CubModelQuad Quads[CubMissileModel::kQuadCount];
  std::int32_t ClosestDistance = 2147483647;
  std::uint8_t Corkscrew = 0;
  std::int32_t TrailLife = 30;
  CubPose TrailAnchor;
  std::int32_t LastTargetId = -1;
};
