/*
 * A one-hit target drawn as a single sprite, which counts as an enemy while it lives and throws
 * out sparks at its end. Init3d raises EnemyAliveCount and FinishDying lowers it, so the two must
 * stay paired. The model is a single point, set up in the constructor.
 */
#include "Object/Concreate/missions/cub_sim_target04.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/missions/cub_sim_target_board.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "kit/kit.h"

namespace {
constexpr std::int32_t kSparks = 32014;
}

CubSimTarget04_CL::CubSimTarget04_CL() { BuildModel(0); }

void CubSimTarget04_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Point = CubModelPoint{};
  ModelPoints = &Point;
  ModelPointCount = 1;
}

void CubSimTarget04_CL::Draw() {
  if (TextureTable) DrawSprite(TextureTable[0], 0, 5.0, 0);
}

CubBoundingBox CubSimTarget04_CL::GetBoundingBox() { return CubSimTargetCube(800); }

void CubSimTarget04_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 56000;
  EngagementRange = 0;
  SetStateFlags(0);
  SetSensorRanges(0, 0, AllRound());
  SetAimJoints(1, 1);
  Side = 1;
  AirFlag = 0;
  CubSimTargetSupport::NameTarget(this);
  HudCategory = 2;
  ++System->Director.EnemyAliveCount;
}

// Leaves a dying countdown of just 1, whatever the owner arguments say.
void CubSimTarget04_CL::StartDying(std::int32_t* dying_countdown, std::int32_t /*owner_id*/,
                                   std::int32_t /*owner_type*/) {
  *dying_countdown = 1;
}

void CubSimTarget04_CL::FinishDying() {
  --System->Director.EnemyAliveCount;
  Remove();
  for (int i = 0; i < 70; ++i) {
    const std::int32_t pitch = GetRand(36000);
    const std::int32_t heading = GetRand(36000);
    CubObjBase_CL* made =
        System->ObjectFactory.CreateObject(kSparks, Pose, CubAngles{pitch, heading, 0}, 0);
    // GetRand(n) gives 0 to n inclusive, so a spark's life is 10 to 20 and its starting speed 100
    // to 300.
    const std::int32_t life = GetRand(10) + 10;
    const std::int32_t speed = GetRand(200) + 100;
    // If creation yields nothing or another type, the cast gives null and that spark is left
    // unset.
    if (auto* spark = dynamic_cast<CubCommonEffect_CL*>(made)) {
      spark->Life = life;
      spark->ScaleStart = 0.8;
      spark->ScaleEnd = 0.5;
      spark->Speed = speed;
      spark->SpeedStep = -5;
      spark->Spin = 0;
    }
  }
}
