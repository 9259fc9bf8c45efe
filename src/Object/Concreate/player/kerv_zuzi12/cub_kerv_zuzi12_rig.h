// Poses of the Type-12 joint tree that every machine driving one (the
// player's machine and the computer-driven Type-12) makes the same way.
#pragma once

#include <cstdint>

class CubJointManager_CL;

namespace CubKervZuzi12Rig {

// The wings swing open a step: 15 down to 27000, 16 up to 9000.
void OpenWings(CubJointManager_CL& joints);
// The wings fold back a step towards 0.
void CloseWings(CubJointManager_CL& joints);
// One frame of the body's burner glow: up to the dash glow while dashing,
// up to the jump glow in a jump, else dying away.
void StepBurnerGlow(CubJointManager_CL& joints, bool dash_glow, bool jump_glow);

}  // namespace CubKervZuzi12Rig
