#include "Object/Concreate/effects/cub_effect_models.h"

namespace {

using P = CubEffectPoint;
using F = CubEffectFace;

// An upright sheet of dust standing on its lower edge.
constexpr P kBrakeDirtPoints[] = {{-64, -64, 0}, {64, -64, 0}, {64, 0, 0}, {-64, 0, 0}};
constexpr F kBrakeDirtFaces[] = {{{0, 1, 2, 3}, 0}};

// A sheet thrown up and back from the ground line, in two halves, with a
// fin standing along its middle.
constexpr P kDirtSplashPoints[] = {
    {-64, 0, 0},     {0, 0, 0},     {64, 0, 0},     // ground line
    {-64, -240, 256}, {0, -240, 256}, {64, -240, 256},  // raised edge
    {0, -256, 0},    {0, -256, 256}, {0, 0, 256},   // the fin's other corners
};
constexpr F kDirtSplashFaces[] = {
    {{3, 4, 1, 0}, 0},
    {{4, 5, 2, 1}, 1},
    {{6, 7, 8, 1}, 2},
};

// A flat square in four quarters, one quarter of the picture on each:
// picture x runs along world x, picture y along world z.
constexpr F kQuarterFaces[] = {
    {{0, 1, 4, 3}, 0},
    {{1, 2, 5, 4}, 1},
    {{3, 4, 7, 6}, 2},
    {{4, 5, 8, 7}, 3},
};
constexpr P kShockWavePoints[] = {
    {-400, 0, -400}, {0, 0, -400}, {400, 0, -400}, {-400, 0, 0},   {0, 0, 0},
    {400, 0, 0},     {-400, 0, 400}, {0, 0, 400},  {400, 0, 400},
};
constexpr P kShadowPoints[] = {
    {-600, 0, -600}, {0, 0, -600}, {600, 0, -600}, {-600, 0, 0},   {0, 0, 0},
    {600, 0, 0},     {-600, 0, 600}, {0, 0, 600},  {600, 0, 600},
};

constexpr P kBulletMarkPoints[] = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}};
constexpr F kBulletMarkFaces[] = {{{0, 1, 2, 3}, 0}};

constexpr P kRainPoints[] = {{0, 0, -50}, {1, 0, -50}, {1, 0, 50}, {0, 0, 50}};
constexpr F kRainFaces[] = {{{0, 1, 2, 3}, 0}};

// z 1 stands for the segment's length.
constexpr P kTraceLinePoints[] = {
    {0, -110, 0}, {110, 0, 0}, {0, 110, 0}, {-110, 0, 0},
    {0, -110, 1}, {110, 0, 1}, {0, 110, 1}, {-110, 0, 1},
};
constexpr F kTraceLineFaces[] = {{{0, 4, 6, 2}, 0}, {{3, 7, 5, 1}, 0}};

// Two crossed fins from the muzzle forwards, each half a picture wide
// (picture x along the fin, the axis on the picture's lower edge of the first
// half and upper edge of the second), and a star across them.
constexpr P kMuzzleFlashPoints[] = {
    {0, -32, 0},    {0, 0, 0},     {0, 32, 0},    {0, -32, -128}, {0, 0, -128},
    {0, 32, -128},  {-32, 0, 0},   {32, 0, 0},    {-32, 0, -128}, {32, 0, -128},
    {-32, -32, -40}, {32, -32, -40}, {32, 32, -40}, {-32, 32, -40},
    {0, 0, -40},  // the star's centre; no face needs it
};
constexpr F kMuzzleFlashFaces[] = {
    {{0, 3, 4, 1}, 0},
    {{1, 4, 5, 2}, 1},
    {{6, 8, 4, 1}, 0},
    {{1, 4, 9, 7}, 1},
    {{10, 11, 12, 13}, 2},
};

constexpr P kDebrisPoints[] = {{0, -100, 0}, {64, 100, 0}, {-64, 100, 0}};
constexpr F kDebrisFaces[] = {{{0, 1, 2, 2}, 0}};

// Two crossed ribbons trailing behind the fragment: the flame's root at z 0
// on the picture's lower edge, its tip at the upper edge.
constexpr P kFirePoints[] = {
    {0, -28, 0},   {0, 0, 0},    {0, 28, 0},   {0, -28, 108}, {0, 0, 108},
    {0, 28, 108},  {-28, 0, 0},  {28, 0, 0},   {-28, 0, 108}, {28, 0, 108},
};
constexpr F kFireFaces[] = {
    {{3, 4, 1, 0}, 0},
    {{4, 5, 2, 1}, 1},
    {{8, 4, 1, 6}, 0},
    {{4, 9, 7, 1}, 1},
};

// An eight-sided cone opening away from the lamp; the beam picture runs from
// the lamp (left) to the far end (right).
constexpr P kSearchLightPoints[] = {
    {12, 0, 0},     {8, 8, 0},      {0, 12, 0},     {-8, 8, 0},
    {-12, 0, 0},    {-8, -8, 0},    {0, -12, 0},    {8, -8, 0},
    {120, 0, -512}, {85, 85, -512}, {0, 120, -512}, {-85, 85, -512},
    {-120, 0, -512}, {-85, -85, -512}, {0, -120, -512}, {85, -85, -512},
};
constexpr F kSearchLightFaces[] = {
    {{0, 8, 9, 1}, 1},  {{1, 9, 10, 2}, 1},  {{2, 10, 11, 3}, 1}, {{3, 11, 12, 4}, 1},
    {{4, 12, 13, 5}, 1}, {{5, 13, 14, 6}, 1}, {{6, 14, 15, 7}, 1}, {{7, 15, 8, 0}, 1},
};

}  // namespace

namespace CubEffectModels {

const CubEffectModel kBrakeDirt = {kBrakeDirtPoints, kBrakeDirtFaces};
const CubEffectModel kDirtSplash = {kDirtSplashPoints, kDirtSplashFaces};
const CubEffectModel kShockWave = {kShockWavePoints, kQuarterFaces};
const CubEffectModel kBulletMark = {kBulletMarkPoints, kBulletMarkFaces};
const CubEffectModel kShadow = {kShadowPoints, kQuarterFaces};
const CubEffectModel kRain = {kRainPoints, kRainFaces};
const CubEffectModel kTraceLine = {kTraceLinePoints, kTraceLineFaces};
const CubEffectModel kMuzzleFlash = {kMuzzleFlashPoints, kMuzzleFlashFaces};
const CubEffectModel kDebris = {kDebrisPoints, kDebrisFaces};
const CubEffectModel kFire = {kFirePoints, kFireFaces};
const CubEffectModel kSearchLight = {kSearchLightPoints, kSearchLightFaces};

}  // namespace CubEffectModels
