// The heavy ground explosion that a bomb and a long-range missile set off on
// the ground: one composition, two parameter sets.
#pragma once

#include <cstdint>

#include "Object/cub_obj_base.h"

namespace CubHeavyExplosion {

struct Params {
  int fan;                    // presets of the column fan
  int thrown;                 // thrown smoke presets
  std::int32_t ringStep;      // degrees between ground-ring members
  std::int32_t ringLimit;     // the ring stops before this many degrees
  bool blastFirst;            // the bomb's blast, before any effect
  bool debrisAndBlastLast;    // the long-range missile's debris and blast
  std::int32_t blastDamage;
};

inline constexpr Params kBomb{6, 6, 22, 352, true, false, 1000};
inline constexpr Params kLongRange{10, 10, 15, 360, false, true, 21845};

inline constexpr std::int32_t kBlastRadius = 15000;
inline constexpr std::int32_t kBlastDepth = 1000;  // below the point of impact

// Everything at the source's position and with its angles; GetRand is drawn in
// the order of the steps, as replays repeat it.
void Explode(CubObjBase_CL* source, const Params& params);

}  // namespace CubHeavyExplosion
