/*
 * Throws a sprite up from the ground in a random direction and lets it fall back. InitBillboard
 * draws the random heading, speeds and picture; Update carries it along its heading while Fall
 * bends the path downwards.
 */
#include "Object/Concreate/effects/cub_dirt.h"

#include <algorithm>

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubDirt_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubCommonCalc_CL& calc = System->CommonCalc;
  // Thrown within thirty degrees either side of the blast's heading.
  const std::int32_t heading = Angles.heading + calc.Random(60) * 100 - 3000;
  const std::int32_t roll = calc.Random(36000);
  SetAngles(CubAngles{Angles.pitch, heading, roll});
  // Negative is upwards, since y grows downwards.
  Fall = -calc.Random(250) - 100;
  Speed = calc.Random(250) + 150;
  Spin = calc.Random(6400) - 3200;
  ImageIndex = calc.Random(9);
  std::int32_t ground = 0;
  if (GroundHeight(System, Pose, &ground)) Pose.y = ground - 1;
  SetSpriteReach(this, 50000, 6000);
}

void CubDirt_CL::Update() {
  CubPose step;
  step.z = -Speed;
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&step, &turn);
  // Fall is added after the turn, so it stays vertical whatever the clod's angles are.
  step.y += Fall;
  Fall = std::min(Fall + 20, 400);
  MoveBy(step);
  AddAngles(CubAngles{0, 0, Spin});
  // The landing test waits for the descent, as the clod starts just above the ground. A Fall of
  // -100 turns positive in the sixth update.
  if (Fall > 0) {
    std::int32_t ground = 0;
    if (GroundHeight(System, Pose, &ground)) {
      if (ground < Pose.y) Remove();
    } else if (Pose.y > SpawnPose.y + kFallWithoutGround) {
      Remove();
    }
  }
  CubObjBillbord_CL::Update();
}

void CubDirt_CL::Draw() {
  DrawSprite(ImageOf(ImageTable, ImageIndex), Angles.roll - 2 * CameraRoll(System),
             CubObjBase_CL::Scale, 0);
}
