// The flight, contact and drawing the gun-type sprite bullets (01, 06, 07)
// run with their own numbers.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

namespace CubGunSprite {

struct Rules {
  std::int32_t typeId = 0;
  std::int32_t speed = 0;
  std::int32_t fallAdd = 0;
  std::int32_t fallCap = 0;
  double life = 0;  // expires from this age on; also the core's fade span
  double damage = 0;
  double coreScale = 0;
  std::int32_t spinPerFrame = 0;  // core angle per frame of age
  double haloSpan = 0;            // halo scale (3 - age) x span + rest, ages 0..3
  double haloRest = 0;
};

// The own fields of a sprite bullet.
struct Steps {
  std::int32_t fallSpeed = 0;
  std::int32_t extraForward = 0;
  std::int32_t extraSide = 0;
};

void Init(CubObjBillbord_CL* bullet);
void Update(CubObjBillbord_CL* bullet, const Rules& rules, Steps* steps);
bool Collide(CubObjBillbord_CL* bullet, const Rules& rules, CubObjBase_CL* other);
void Draw(CubObjBillbord_CL* bullet, const Rules& rules);

// The gun bullet's ground effects; the earthwork form leaves no mark and no
// splash and throws fewer clods.
void GroundEffects01(CubObjBillbord_CL* bullet, bool earthwork, std::int32_t depth);

}  // namespace CubGunSprite
