/*
 * Steps the wings and burner glow once per call; all state lives in the joint tree and the body
 * part, so callers set the pace.
 */
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_rig.h"

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_body.h"
#include "Object/cub_joint_manager.h"

namespace CubKervZuzi12Rig {

namespace {

std::int32_t Wrap(std::int32_t a) { return ((a % 36000) + 36000) % 36000; }

}  // namespace

void OpenWings(CubJointManager_CL& j) {
  CubAngles w = j.GetJointAngles(15);
  w.roll = Wrap(w.roll - 600);
  // From 27000 a step gives 26400, which snaps back, so repeated calls hold the wing open.
  if (w.roll >= 18001 && w.roll <= 26999) w.roll = 27000;
  j.SetJointAngles(15, w);
  w = j.GetJointAngles(16);
  w.roll = Wrap(w.roll + 600);
  if (w.roll >= 9001 && w.roll <= 17999) w.roll = 9000;
  j.SetJointAngles(16, w);
}

void CloseWings(CubJointManager_CL& j) {
  CubAngles w = j.GetJointAngles(15);
  w.roll += 600;
  // 35400 becomes 36000, and the next call passes 36000 and lands on 0; a wing already at 0 stays
  // there.
  if (w.roll <= 18000 || w.roll > 36000) w.roll = 0;
  j.SetJointAngles(15, w);
  w = j.GetJointAngles(16);
  w.roll -= 600;
  if (w.roll < 0) w.roll = 0;
  j.SetJointAngles(16, w);
}

void StepBurnerGlow(CubJointManager_CL& j, bool dash_glow, bool jump_glow) {
  const CubJointNode* node = j.FindJoint(1);
  auto* body = node ? dynamic_cast<CubKervZuzi12Body_CL*>(node->part) : nullptr;
  if (!body) return;
  // The countdown skips calls between steps: dash glow rises every third call, jump glow every
  // fourth, and fading falls every second.
  if (body->BurnerCountdown > 0) {
    --body->BurnerCountdown;
  } else if (dash_glow) {
    if (body->BurnerLevel < CubKervZuzi12Body_CL::kDashGlow) ++body->BurnerLevel;
    body->BurnerCountdown = 2;
  } else if (jump_glow) {
    if (body->BurnerLevel < CubKervZuzi12Body_CL::kJumpGlow) ++body->BurnerLevel;
    body->BurnerCountdown = 3;
  } else if (body->BurnerLevel > 0) {
    --body->BurnerLevel;
    body->BurnerCountdown = 1;
  }
}

}  // namespace CubKervZuzi12Rig
