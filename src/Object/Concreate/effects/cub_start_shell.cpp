/*
 * Sinks a glowing sprite at constant speed, trailing puffs, and drives the scene's light level
 * while it burns. Update moves it first and then writes ObjectManager.FlashCountdown, a level that
 * other effects raise as well. Draw layers additive sprites whose sizes and strengths follow Age
 * and the FLIR state.
 */
#include "Object/Concreate/effects/cub_start_shell.h"

#include "Object/Concreate/effects/cub_puff_trail.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubStartShell_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Velocity[0] = System->CommonCalc.Random(30) + 10;
  // Y grows downwards, so this is a steady descent.
  Velocity[1] = 80;
  Velocity[2] = System->CommonCalc.Random(30) + 10;
  SetSpriteReach(this, 1000000, 20000);
}

void CubStartShell_CL::Update() {
  if (Age >= kLife) Remove();
  if (CubPuffTrail::OnGround(this)) Remove();
  MoveBy(Offset(Velocity[0], Velocity[1], Velocity[2]));
  if (Age % 2 == 0) CubPuffTrail::Puff(this);
  CubObjBillbord_CL::Update();

  // The light: rising with the age, then a flicker, then exactly 30 once.
  std::uint8_t& level = System->ObjectManager.FlashCountdown;
  const std::uint32_t d = Age;
  // While rising, the level is only ever lifted, so a brighter flash from elsewhere is kept.
  if (d <= 30) {
    if (level < d) level = static_cast<std::uint8_t>(d + System->CommonCalc.Random(2));
  } else if (d <= 419) {
    // Here the level is overwritten whatever it was, cycling through 28, 29 and 30: age 31 gives
    // 29, age 32 gives 30, age 33 gives 28.
    level = static_cast<std::uint8_t>(d % 3 + 28);
  } else if (d == 420) {
    // From age 421 on the shell no longer touches the level.
    level = 30;
  }
}

void CubStartShell_CL::Draw() {
  const bool flir = FlirOn(System);
  const std::int32_t angle = -2 * CameraRoll(System);
  const std::int32_t age = static_cast<std::int32_t>(Age);
  SetDrawBlendMode(DX_BLENDMODE_ADD, flir ? 80 : 20);
  DrawSprite(ImageOf(ImageTable, 1), angle, flir ? 30 : 20, 0);
  SetDrawBlendMode(DX_BLENDMODE_ADD, flir ? 50 : 10);
  DrawSprite(ImageOf(ImageTable, 1), angle, flir ? 20 : 40, 0);
  // The core dims evenly over the whole life: 100 at age 0, 50 at age 225, doubled under FLIR.
  const int core = static_cast<int>((450.0 - age) * 100.0 / 450.0);
  SetDrawBlendMode(DX_BLENDMODE_ADD, flir ? 2 * core : core);
  DrawSprite(ImageOf(ImageTable, 0), angle, 15, 0);

  // The big glow opens at age 15 (in whole steps) and dies smoothly over the
  // last 30 frames.
  double e = System->CommonCalc.Random(20) + 100;
  // Age 435 gives a size of 50. The division is by 30.0 so that the shrinking has no steps.
  if (age > 420) e = (450 - age) * 100 / 30.0;
  if (age <= 15) e = age / 15 * 100;
  SetDrawBlendMode(DX_BLENDMODE_ADD, System->CommonCalc.Random(50) + (flir ? 170 : 100));
  DrawSprite(ImageOf(ImageTable, 2), angle, flir ? 5 * e : e, 0);
  EndBlend();
}
