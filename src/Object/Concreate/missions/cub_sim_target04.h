// An enemy to shoot in the tutorial: a board on a unit of one point that
// neither moves nor fires, counted among the living enemies.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubSimTarget04_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 41003;

  CubSimTarget04_CL();

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Draw() override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  // No gravity: the board hangs where the lesson put it.
  void PhysicsStep(CubAiSituation* /*sit*/) override { VerticalSpeed = 0; }

 protected:
  // The all-round range in which it notices enemies.
  virtual std::uint32_t AllRound() const { return 0; }

 private:
  CubModelPoint Point{};
};
