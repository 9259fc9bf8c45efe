// What the exploding sprite rounds (03, 04, 10) share: how a contact is
// confirmed, the blasts they leave, their plain drawing.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

namespace CubExplosiveSprite {

enum class Contact : std::uint8_t { None, AlreadyEnded, Confirmed };

// Confirms a contact, moves a shell to the ground it found and marks it; deals
// the direct damage to anything but terrain. The explosive bullet leaves an
// impact marker at every terrain contact, found or not.
Contact Confirm(CubObjBillbord_CL* shell, CubObjBase_CL* other, std::uint32_t direct_damage,
                bool explosive_bullet);

void Blast(CubObjBillbord_CL* shell, std::int32_t damage, std::int32_t radius);
// The small puffs thrown out of a burst.
void Puffs(CubObjBillbord_CL* shell, int count, std::int32_t life_base, std::int32_t speed_base);

void Init(CubObjBillbord_CL* shell);
void Draw(CubObjBillbord_CL* shell);

}  // namespace CubExplosiveSprite
