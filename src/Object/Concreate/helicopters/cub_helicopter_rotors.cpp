// The rotor layouts: narrow blades while the rotor turns slowly, fanned
// sectors for the blur pictures once it is fast.
#include "Object/Concreate/helicopters/cub_helicopter_models.h"

namespace CubHelicopterModels {
namespace {

// Each blade is a quad from hub point 0 and one point near it out to two tip points. Points 4 and
// 5, one such tip, lie about 25 apart here.
constexpr std::int32_t kMainStill[13][2] = {
    {0, 0},      {-208, 360}, {208, 360},  {-208, -360}, {208, -360}, {232, -352}, {-184, -368},
    {24, -8},    {0, -24},    {-216, 328}, {184, 368},   {-24, 8},    {0, 24}};
// Keeps the numbering of the still table, because one face list serves both. Points 0, 7, 8, 11
// and 12 at the hub stay put while the tips slide apart at nearly the same radius, so points 4 and
// 5 are now about 167 apart.
constexpr std::int32_t kMainSpinning[13][2] = {
    {0, 0},      {-141, 390}, {273, 314},  {-272, -313}, {142, -389}, {288, -307}, {-120, -393},
    {24, -8},    {0, -24},    {-267, 287}, {121, 394},   {-24, 8},    {0, 24}};
constexpr CubPartFace kMainFaces[] = {
    {{0, 7, 5, 4}, 1, 84}, {{0, 8, 6, 3}, 1, 84}, {{0, 12, 10, 2}, 2, 84}, {{11, 0, 1, 9}, 2, 84}};

// (y, z) with x 0.
constexpr std::int32_t kTailStill[13][2] = {
    {0, 0},   {-64, 36}, {-64, -36}, {64, -36}, {64, 36}, {68, 28}, {56, -40},
    {-68, -28}, {-56, 40}, {-4, 8},  {-12, 0},  {4, -8},  {12, 0}};
// Only points 5 to 8 move, one tip corner of each blade, which widens the tips from about 9 to
// between 16 and 19.
constexpr std::int32_t kTailSpinning[13][2] = {
    {0, 0},   {-64, 36}, {-64, -36}, {64, -36}, {64, 36}, {68, 18}, {56, -50},
    {-68, -18}, {-56, 50}, {-4, 8},  {-12, 0},  {4, -8},  {12, 0}};
constexpr CubPartFace kTailFaces[] = {{{0, 10, 7, 2}, 22, 84},
                                      {{0, 11, 6, 3}, 22, 84},
                                      {{12, 0, 4, 5}, 22, 84},
                                      {{9, 0, 1, 8}, 22, 84}};

constexpr std::int32_t kKa50Slow[10][2] = {{0, 0},    {-456, 0},  {-456, 16}, {-164, 16},
                                           {228, 394}, {96, 134}, {228, -394}, {213, -403},
                                           {69, -148}, {243, 386}};
// Points 0, 3, 5 and 8 stay fixed; the tip edge between points 1 and 2 grows from 16 to about 182.
constexpr std::int32_t kKa50Fast[10][2] = {{0, 0},     {-449, -79}, {-444, 103}, {-164, 16},
                                           {164, 425}, {96, 134},   {293, -348}, {134, -435},
                                           {69, -148}, {311, 334}};
constexpr CubPartFace kKa50Faces[] = {
    {{3, 2, 1, 0}, 21, 86}, {{0, 6, 7, 8}, 21, 86}, {{5, 9, 4, 0}, 21, 86}};

// Used for both states below, so the shape does not change with speed; its tips are already broad,
// with points 1 and 2 about 153 apart.
constexpr std::int32_t kCh47j[10][2] = {{0, 0},     {-69, 394}, {84, 392},  {16, 88},
                                        {308, -257}, {-379, -130}, {383, -124}, {88, -36},
                                        {-80, -64}, {-313, -272}};
constexpr CubPartFace kCh47jFaces[] = {
    {{1, 2, 3, 0}, 14, 82}, {{4, 6, 7, 0}, 14, 82}, {{5, 9, 8, 0}, 14, 82}};

}  // namespace

// The pointers carry no row count, so 13 and 4 must change together with the tables; a larger
// number would read past their end.
const RotorLayout kAh64dMainRotor{kMainStill, kMainSpinning, 13, kMainFaces, 4};
const RotorLayout kAh64dTailRotor{kTailStill, kTailSpinning, 13, kTailFaces, 4};
const RotorLayout kKa50Rotor{kKa50Slow, kKa50Fast, 10, kKa50Faces, 3};
const RotorLayout kCh47jRotor{kCh47j, kCh47j, 10, kCh47jFaces, 3};

}  // namespace CubHelicopterModels
