// The enemy Tiger on feet: a flat four-legged body that is itself the unit and
// carries its own model, a head and gun on top and legs of three parts each.
// It walks at a fixed pace, turns on the spot towards a bending route and
// fires faster while it stands. The roller variant derives from it.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_body_model.h"
#include "Object/cub_game_object.h"

class CubKervTigerBody_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 50120;
  static constexpr std::uint32_t kHitPoints = 450;
  // Joint paths.
  static constexpr std::uint32_t kHeadPath = 1, kGunPath = 11;
  static constexpr std::uint32_t kLegPaths[4] = {2, 3, 4, 5};
  static constexpr std::uint32_t kFootPaths[4] = {211, 311, 411, 511};
  static constexpr std::int32_t kMuzzlePoint = 44;
  static constexpr std::int32_t kSolePoint = 20;
  // Motions.
  static constexpr std::int32_t kMotionStand = 200, kMotionWalk = 201, kMotionDying = 202,
                                kMotionDash = 203;
  // Turning on the spot in its walk, the heading rising or falling.
  static constexpr std::int32_t kMotionTurnRight = 204, kMotionTurnLeft = 205;

  CubKervTigerBody_CL();

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- driver hooks ----
  void EnterStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* /*sit*/) override {}
  std::int32_t GetSpeedCap() override { return 20; }

  // The fire delay after a shot, by skill and whether it stands.
  virtual std::int32_t FireDelayAfterShot(std::uint8_t skill, bool standing) const;

 protected:
  // What both variants share.
  void SetUp(std::uint32_t engagement, std::uint32_t state_flags, std::uint32_t cone_half_angle,
             double slope_stop);
  void LayOnGround();
  void EngineLoop(std::uint32_t distance);
  void Footfalls();
  void FootstepSound();
  bool FireGun(CubAiSituation* sit, std::int32_t* fire_delay, bool blast_moves);
  void StartDyingCommon(std::int32_t* dying_countdown, std::int32_t owner_id,
                        std::int32_t owner_type, bool stop_dash);
  void FinishDyingCommon(bool stop_dash);
  CubObjBase_CL* PartAt(std::uint32_t path) const;

 private:
  CubWalkerBodyModel Model;
  // The way the walk turns on the spot as its motion shows it: +1 with the
  // heading rising, -1 falling, 0 walking on.
  std::int8_t TurnShown = 0;
};
