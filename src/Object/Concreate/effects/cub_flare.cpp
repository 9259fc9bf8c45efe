/*
 * Flies a glowing billboard that slows sideways, sinks and leaves puffs behind it. Update joins a
 * decaying Velocity with a fixed step along the flare's own heading, and removes it by age or on
 * reaching the ground. Draw stacks three additive sprites.
 */
#include "Object/Concreate/effects/cub_flare.h"

#include <algorithm>

#include "Object/Concreate/effects/cub_puff_trail.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubFlare_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  SetSpriteReach(this, 400000, 0, false, true);
  CircleColour = GetColor(255, 0, 255);
}

void CubFlare_CL::Update() {
  if (Age > 44) Remove();
  if (CubPuffTrail::OnGround(this)) Remove();
  MoveBy(Offset(Velocity[0], Velocity[1], Velocity[2]));
  // Truncation towards zero makes the drag stop small speeds: 10 becomes 9, and 1 becomes 0.
  Velocity[0] = static_cast<std::int32_t>(0.98 * Velocity[0]);
  Velocity[2] = static_cast<std::int32_t>(0.98 * Velocity[2]);
  // Positive y is down, so the fall quickens by 1 a frame up to 20.
  Velocity[1] = std::min(Velocity[1] + 1, 20);
  CubPuffTrail::PitchDown(this);
  MoveTurned(this, 0, 0, 250);
  if (Age % 2 == 0) CubPuffTrail::Puff(this);
  CubObjBillbord_CL::Update();
}

void CubFlare_CL::Draw() {
  const bool flir = FlirOn(System);
  const std::int32_t angle = -2 * CameraRoll(System);
  SetDrawBlendMode(DX_BLENDMODE_ADD, flir ? 80 : 20);
  DrawSprite(ImageOf(ImageTable, 1), angle, flir ? 160 : 32, 0);
  SetDrawBlendMode(DX_BLENDMODE_ADD, flir ? 50 : 10);
  DrawSprite(ImageOf(ImageTable, 1), angle, flir ? 225 : 45, 0);
  // The core fades from 100 at age 0 to 51 at age 22, doubled under FLIR; the two glows keep their
  // strength.
  const int core = static_cast<int>((45.0 - static_cast<double>(Age)) * 100.0 / 45.0);
  SetDrawBlendMode(DX_BLENDMODE_ADD, flir ? 2 * core : core);
  DrawSprite(ImageOf(ImageTable, 0), angle, flir ? 75 : 15, 0);
  EndBlend();
}
