/*
 * Each frame counts whether the board is in view, may end the lesson, and then moves the board.
 * More than 105 frames on screen end it with 1010, an age past 150 with 1001.
 */
#include "Object/Concreate/missions/cub_sim_target01.h"

#include <cmath>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget01_CL::Update() {
  if (Age > 1 && Pose.screenX > 0 && Pose.screenX < 640 && Pose.screenY > 0 &&
      Pose.screenY < 480 && Pose.distance > 0)
    ++FramesOnScreen;
  if (FramesOnScreen > 105) S::EndLesson(this, 1010, {.flirOff = true});
  if (Age > 150) S::EndLesson(this, 1001, {});
  // Two degrees of turn a frame, forward 100 and a slow bob up and down.
  AddAngles(CubAngles{0, -200, 0});
  CubAngles angles = GetAngles();
  constexpr float kDegree = 3.14159265358979f / 180.0f;
  CubPose v;
  v.x = 100;
  // Six degrees a frame make one bob last 60 frames.
  v.y = static_cast<std::int32_t>(50.0f * std::sin(static_cast<float>(6 * Age) * kDegree));
  CubCommonCalc_CL::RotateVector(&v, &angles);
  MoveBy(v);
  CubSimTargetBoard_CL::Update();
}
