// The flight, contact, ricochet and drawing the 3-D bullets (02, 05, 08, 09)
// run with their own numbers.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_bullet_model.h"
#include "Object/cub_obj_3d.h"

namespace CubStreakBullet {

struct Rules {
  std::int32_t typeId = 0;
  std::int32_t speed = 0;
  std::int32_t ricochetSpeed = 0;
  double life = 0;  // expires from this age on; also the streak's fade span
  bool missedOnExpiry = false;
  bool markers = false;
  std::uint32_t ricochetAge = 0;
  bool movesToEntry = false;  // a plain structure's entry point becomes its position
  std::int32_t nose = 0;
  std::int32_t cross = 0;
};

// The own fields of a 3-D bullet.
struct State {
  CubModelPoint points[CubBulletModel::kPointCount];
  CubModelQuad quads[CubBulletModel::kQuadCount];
  std::uint8_t ricochet = 0;
  std::int32_t drift = 0;
  std::int32_t extraForward = 0;
  std::int32_t extraSide = 0;
};

void Init3d(CubObj3d_CL* bullet, const Rules& rules, State* state, CubSystemManager_CL* system,
            CubPose pose, CubAngles angles, const int* texture_table);
void BuildModel(CubObj3d_CL* bullet, const Rules& rules, State* state);
void Update(CubObj3d_CL* bullet, const Rules& rules, State* state);
bool Collide(CubObj3d_CL* bullet, const Rules& rules, State* state, CubObjBase_CL* other);
void DrawQuad(CubObj3d_CL* bullet, const Rules& rules, CubModelQuad* quad);

// The damage of a hit at the bullet's age and pitch.
std::uint32_t Damage(const Rules& rules, std::uint32_t age, std::int32_t pitch);

}  // namespace CubStreakBullet
