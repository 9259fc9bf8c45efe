/*
 * Moves and fades a one-image billboard over a life its creator chooses; Update applies growth and
 * drift, and Draw scales the fade to Life.
 */
#include "Object/Concreate/effects/cub_expload_smoke_small.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubExploadSmokeSmall_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                            CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Angles.roll = System->CommonCalc.Random(36000);
  // These defaults overwrite earlier values, so a creator must set its own after this call.
  Life = 7;
  ScaleOffset = 0.0;
  ScaleOffsetStep = 0.0;
  Velocity[0] = Velocity[1] = Velocity[2] = 0;
  SetSpriteReach(this, 1120000, 0);
}

void CubExploadSmokeSmall_CL::Update() {
  // The 64-bit comparison keeps a negative Life negative, so such a puff is removed at its first
  // Update.
  if (static_cast<std::int64_t>(Age) >= Life) Remove();
  ScaleOffset += ScaleOffsetStep;
  MoveTurned(this, Velocity[0], Velocity[1], Velocity[2]);
  CubObjBillbord_CL::Update();
}

void CubExploadSmokeSmall_CL::Draw() {
  // A life of 0 or less ends before the first picture; never divide by it.
  const double life = Life > 0 ? Life : 1;
  const double age = Age;
  // With a Life of 7 the alpha drops from 130 to 30; a longer Life stretches the same fade.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(130.0 - age * 100.0 / life));
  DrawSprite(ImageOf(ImageTable, 0), -2 * CameraRoll(System),
             age / life * 5.0 + ScaleOffset + 2.0, 0);
  EndBlend();
}
