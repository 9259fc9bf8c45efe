// The effect presets and companion objects of the factory's cases.
//
// The generic sprite effect and panel have no look of their own: the preset
// ids give them one by their parameters. A few other cases create a second
// object beside their own (a shadow, a lamp, an overview grid, a flash) or
// place theirs by a rule. These are the hooks of those type table entries.
#pragma once

#include <cstdint>

#include "Control/cub_type_table.h"

class CubObjectFactory_CL;

// The look a preset gives the generic sprite effect or panel.
struct CubEffectParams {
  std::int32_t life = 15;
  std::int32_t imageCount = 1;
  std::int32_t blendMode = 0;  // 0 none, 1 alpha, 2 additive
  std::uint8_t alphaStart = 255, alphaEnd = 255;
  double scaleStart = 1.0, scaleEnd = 1.0;
  std::uint8_t nightBoost = 0;
};

namespace CubEffectPresets {

// After registration of 31015, 32012-32014, 33004 and 38000-38004: the preset's parameters.
void ApplyPreset(CubCreation& creation);
// Before Init of the blasts 32012 and 32013: turned at random, moved 500
// ahead, a flash first, then the blast's own look.
void PlaceBlast(CubCreation& creation);
// After registration of 6, 10, 34, 9994 and 50390: the ground shadow.
void AddShadow(CubCreation& creation);
// Before Init of 33103 and 33104: the lamp, then the effect raised above it.
void AddLandingLamp(CubCreation& creation);
// After registration of the briefing maps 37101-37113: the overview grid.
void AddBriefingGrid(CubCreation& creation);
// After registration of a bullet mark: the oldest of too many goes.
void TrackBulletMark(CubCreation& creation);

// A shadow at the pose that belongs to the object the factory numbers next.
CubObjBase_CL* CreateShadow(CubObjectFactory_CL& factory, const CubPose& pose,
                            const CubAngles& angles, double scale);
// Writes the parameters on a CubCommonEffect_CL or CubCommonPanel_CL; other
// objects are left as they are.
void SetEffectParams(CubObjBase_CL* object, const CubEffectParams& params);

}  // namespace CubEffectPresets
