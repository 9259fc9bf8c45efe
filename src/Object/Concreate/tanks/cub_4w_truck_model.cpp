#include "Object/Concreate/tanks/cub_4w_truck_model.h"

namespace Cub4wTruckModel {
namespace {

constexpr CubPartPoint kPoints[] = {
    // cab: front face, back face, then the windscreen's lower edge
    {-96, -124, -256}, {96, -124, -256}, {96, 56, -256}, {-96, 56, -256},
    {-96, -124, -120}, {96, -124, -120}, {96, 56, -120}, {-96, 56, -120},
    {-96, -40, -256}, {96, -40, -256},
    // load bed, outside
    {-104, -40, -116}, {104, -40, -116}, {104, 56, -116}, {-104, 56, -116},
    {-104, -40, 328}, {104, -40, 328}, {104, 56, 328}, {-104, 56, 328},
    // load bed, inner rim and floor
    {-96, -40, -108}, {96, -40, -108}, {96, -40, 320}, {-96, -40, 320},
    {-96, 24, -108}, {96, 24, -108}, {96, 24, 320}, {-96, 24, 320},
    // wheel plates: left front, right front, left rear, right rear
    {-104, 60, -192}, {-104, 60, -120}, {-104, 100, -120}, {-104, 100, -192},
    {104, 60, -192}, {104, 60, -120}, {104, 100, -120}, {104, 100, -192},
    {-104, 60, 160}, {-104, 60, 232}, {-104, 100, 232}, {-104, 100, 160},
    {104, 60, 160}, {104, 60, 232}, {104, 100, 232}, {104, 100, 160},
    // chassis between the wheels
    {-64, 76, -240}, {64, 76, -240}, {64, 76, 312}, {-64, 76, 312},
};

// Texture words 1-8 are the cab's, 9-16 the bed's, 17-22 the running gear's.
constexpr CubPartFace kFaces[] = {
    {{0, 1, 9, 8}, 116, 1},     // windscreen
    {{8, 9, 2, 3}, 3, 2},       // grille
    {{4, 5, 1, 0}, 101, 3},     // cab roof
    {{4, 0, 8, 7}, 116, 4},     // left side window
    {{7, 8, 3, 3}, 101, 5},     // left door
    {{1, 5, 6, 9}, 116, 4},     // right side window
    {{9, 6, 2, 2}, 101, 5},     // right door
    {{5, 4, 7, 7}, 101, 6},     // cab back, upper
    {{5, 7, 6, 6}, 101, 7},     // cab back, lower
    {{3, 2, 6, 7}, 9, 8},       // cab floor
    {{14, 10, 13, 17}, 102, 9},   // bed, left
    {{11, 15, 16, 12}, 102, 10},  // bed, right
    {{15, 14, 17, 16}, 102, 11},  // tailgate
    {{10, 11, 12, 13}, 102, 12},  // bed, front
    {{13, 12, 16, 17}, 9, 13},    // bed, underside
    {{14, 10, 18, 21}, 117, 14},  // rim, left
    {{11, 15, 20, 19}, 117, 14},  // rim, right
    {{10, 11, 19, 18}, 117, 14},  // rim, front
    {{15, 14, 21, 20}, 117, 14},  // rim, rear
    {{18, 21, 25, 22}, 102, 15},  // inner wall, left
    {{20, 19, 23, 24}, 102, 15},  // inner wall, right
    {{19, 18, 22, 23}, 102, 15},  // inner wall, front
    {{21, 20, 24, 25}, 102, 15},  // inner wall, rear
    {{25, 24, 23, 22}, 21, 16},   // bed floor
    {{26, 27, 28, 29}, 3, 17},    // left front wheel
    {{27, 26, 29, 28}, 3, 19},
    {{31, 30, 33, 32}, 3, 17},    // right front wheel
    {{30, 31, 32, 33}, 3, 19},
    {{34, 35, 36, 37}, 3, 18},    // left rear wheel
    {{35, 34, 37, 36}, 3, 19},
    {{39, 38, 41, 40}, 3, 18},    // right rear wheel
    {{38, 39, 40, 41}, 3, 19},
    {{42, 43, 44, 45}, 9, 20},    // chassis underside
    {{17, 3, 42, 45}, 9, 21},     // skirt, left
    {{2, 16, 44, 43}, 9, 21},     // skirt, right
    {{3, 2, 43, 42}, 3, 22},      // front bumper
    {{16, 17, 45, 44}, 3, 22},    // rear bumper
};

}  // namespace

const CubPartModel kTruck{kPoints, kFaces};

}  // namespace Cub4wTruckModel
