/*
 * Builds machines from a root object and jointed parts, driven by tables. Assemble looks up the
 * recipe whose id range holds the requested type, creates the root through the factory or in
 * place, and adds the parts in table order to a joint manager attached to that root. The
 * CubCreation record carries the request and later the root, through which setup hooks set hit
 * points, flags and names. Order matters: the first hook runs before the joint manager exists, the
 * second after it but before the parts, and a part's joint parent must precede it in the table.
 */
#include "Control/cub_machine_assembly.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_effect_presets.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_kerv_zuzi12_wingman.h"
#include "Object/Concreate/uav/cub_uav_body.h"
#include "Object/Concreate/uav/cub_uav_cam.h"
#include "Object/cub_game_object.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"

namespace {

constexpr const char kSource[] = "Control/cub_object_factory";
constexpr const char kNoMemory[] = "メモリアロケーションに失敗しました";
constexpr const char kUnknownType[] = "不明なオブジェクトのインスタンスを生成しようとしました。";

// Placeholder in the owner columns that OwnerFor swaps for the requested type id. One recipe can
// thus serve several ids: types 46 to 50 share a row, yet 47 gives its objects owner 47 and 50
// gives them owner 50.
constexpr std::int32_t kType = kAssemblyOwnerIsType;

// ---- parts, in creation order ----
// {joint path, part id, attach point, mirrored, parent object is the root, own scale}

// 3: CubLeopard2a5Body_CL
constexpr CubAssemblyPart k3[] = {
    {1, 50171, 50},                         // Head
    {11, 50172, 57},                        // Gun
};
// 4: CubCh47jBody_CL
constexpr CubAssemblyPart k4[] = {
    {1, 50041, 120},                        // Wing
    {2, 50041, 121},                        // Wing
};
// 5: CubSpiderCrubBody_CL
constexpr CubAssemblyPart k5[] = {
    {1, 50061, 70},                         // Radar
    {2, 50064, 69, false, false, 2.5600000000000005}, // Head
    {21, 50065, 22, false, false, 2.5600000000000005}, // Gun
    {3, 50062, 72},                         // Leg1
    {31, 50063, 12},                        // Leg2
    {4, 50062, 71, true},                   // Leg1
    {41, 50063, 12, true},                  // Leg2
    {5, 50062, 74},                         // Leg1
    {51, 50063, 12},                        // Leg2
    {6, 50062, 73, true},                   // Leg1
    {61, 50063, 12, true},                  // Leg2
};
// 8: CubKa50Body_CL
constexpr CubAssemblyPart k8[] = {
    {1, 50106, 28},                         // Gun
    {2, 50107, 135},                        // Wing
    {3, 50107, 136, true},                  // Wing
    {4, 30020, 39, false, false, 6.25},     // CubSearchLight_CL
};
// 9: Cub2k22Body_CL
constexpr CubAssemblyPart k9[] = {
    {1, 50111, 22},                         // Head
    {11, 50112, 88},                        // Gun
    {12, 50112, 89, true},                  // Gun
    {13, 50113, 90},                        // Rader
};
// 11: CubKervTigerBody_CL
constexpr CubAssemblyPart k11[] = {
    {1, 50121, 98},                         // Head
    {11, 50122, 48, false, true},           // Gun
    {2, 50123, 94},                         // Leg1
    {21, 50124, 10, false, true},           // Leg2
    {211, 50125, 36, false, true},          // Foot
    {3, 50123, 95, true},                   // Leg1
    {31, 50124, 10, true, true},            // Leg2
    {311, 50125, 36, true, true},           // Foot
    {4, 50123, 96},                         // Leg1
    {41, 50124, 10, false, true},           // Leg2
    {411, 50125, 36, false, true},          // Foot
    {5, 50123, 97, true},                   // Leg1
    {51, 50124, 10, true, true},            // Leg2
    {511, 50125, 36, true, true},           // Foot
};
// 12: CubPanther_CL
constexpr CubAssemblyPart k12[] = {
    {1, 50131, 0},                          // Body
    {11, 50135, 178},                       // HandKem
    {12, 50136, 179},                       // HandMg
    {2, 50133, 1},                          // Waist
    {21, 50137, 71},                        // Leg1
    {211, 50138, 50},                       // Leg2
    {2111, 50139, 60},                      // Foot
    {22, 50137, 70, true},                  // Leg1
    {221, 50138, 50, true},                 // Leg2
    {2211, 50139, 60, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 13: CubKervAutruche_CL
constexpr CubAssemblyPart k13[] = {
    {1, 50151, 0, false, false, 1.6363636363636362}, // Body
    {2, 50152, 1, false, false, 1.5},       // Waist
    {21, 50153, 51},                        // Leg1
    {211, 50154, 64},                       // Leg2
    {2111, 50155, 86, false, false, 1.9800000000000002}, // Foot
    {22, 50153, 50, true},                  // Leg1
    {221, 50154, 64, true},                 // Leg2
    {2211, 50155, 86, true, false, 1.9800000000000002}, // Foot
};
// 14: CubTankType90Body_CL
constexpr CubAssemblyPart k14[] = {
    {1, 50181, 66},                         // Head
    {11, 50182, 42, false, false, 1.2},     // Gun
};
// 15, 31: CubKervBmx_CL
constexpr CubAssemblyPart k15_31[] = {
    {1, 50191, 0},                          // Body
    {11, 50193, 66},                        // Arm1
    {111, 50194, 32},                       // Arm2
    {12, 50193, 67, true},                  // Arm1
    {121, 50194, 32, true},                 // Arm2
    {13, 50198, 68, true, false, 2.3333333333333335}, // Gun
    {2, 50192, 1},                          // Waist
    {21, 50195, 63},                        // Leg1
    {211, 50196, 20},                       // Leg2
    {2111, 50197, 26},                      // Foot
    {22, 50195, 64, true},                  // Leg1
    {221, 50196, 20, true},                 // Leg2
    {2211, 50197, 26, true},                // Foot
};
// 16: CubPanther_CL
constexpr CubAssemblyPart k16[] = {
    {1, 50141, 0},                          // Body
    {11, 50145, 178},                       // HandKem
    {12, 50146, 179},                       // HandMg
    {2, 50143, 1},                          // Waist
    {21, 50147, 71},                        // Leg1
    {211, 50148, 50},                       // Leg2
    {2111, 50149, 60},                      // Foot
    {22, 50147, 70, true},                  // Leg1
    {221, 50148, 50, true},                 // Leg2
    {2211, 50149, 60, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 17: CubPzh2000Body_CL
constexpr CubAssemblyPart k17[] = {
    {1, 50201, 50},                         // Head
    {11, 50202, 28, false, false, 1.075},   // Gun
};
// 18: CubKervM16_CL
constexpr CubAssemblyPart k18[] = {
    {1, 50211, 0},                          // Body
    {11, 50212, 152, false, true},          // Head
    {12, 50213, 154},                       // Arm
    {121, 50214, 57},                       // Hand
    {13, 50213, 153, true},                 // Arm
    {131, 50215, 57, true},                 // HandWp
    {2, 50216, 1},                          // Waist
    {21, 50217, 60},                        // Leg1
    {211, 50218, 38},                       // Leg2
    {2111, 50219, 49},                      // Foot
    {22, 50217, 61, true},                  // Leg1
    {221, 50218, 38, true},                 // Leg2
    {2211, 50219, 49, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 19: CubKervM16_CL
constexpr CubAssemblyPart k19[] = {
    {1, 50220, 0},                          // Body
    {11, 50221, 152, false, true},          // Head
    {12, 50222, 154},                       // Arm
    {121, 50223, 57},                       // Hand
    {13, 50222, 153, true},                 // Arm
    {131, 50224, 57, true},                 // HandWp
    {2, 50225, 1},                          // Waist
    {21, 50226, 60},                        // Leg1
    {211, 50227, 38},                       // Leg2
    {2111, 50228, 49},                      // Foot
    {22, 50226, 61, true},                  // Leg1
    {221, 50227, 38, true},                 // Leg2
    {2211, 50228, 49, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 20: CubM1a1Body_CL
constexpr CubAssemblyPart k20[] = {
    {1, 50231, 50},                         // Head
    {11, 50232, 66, false, false, 3.84},    // Gun
};
// 21, 45: CubAh64dBody_CL
constexpr CubAssemblyPart k21_45[] = {
    {1, 50241, 273},                        // Gun
    {2, 50242, 274, false, false, 3.5999999999999996}, // Wing
    {3, 50244, 275},                        // Radar
    {4, 50243, 276},                        // TailWing
};
// 23: CubV19e1Body_CL
constexpr CubAssemblyPart k23[] = {
    {1, 50251, 93},                         // Gun
    {2, 50252, 30},                         // Arm
    {3, 50252, 31, true},                   // Arm
    {4, 50257, 98},                         // Kem
    {5, 50253, 95},                         // Leg1
    {51, 50254, 12, false, true},           // Leg2
    {511, 50255, 26, false, true},          // Foot
    {6, 50253, 94, true},                   // Leg1
    {61, 50254, 12, true, true},            // Leg2
    {611, 50255, 26, true, true},           // Foot
    {7, 50253, 97},                         // Leg1
    {71, 50254, 12, false, true},           // Leg2
    {711, 50255, 26, false, true},          // Foot
    {8, 50253, 96, true},                   // Leg1
    {81, 50254, 12, true, true},            // Leg2
    {811, 50255, 26, true, true},           // Foot
};
// 24, 51: CubV19e1Body_CL
constexpr CubAssemblyPart k24_51[] = {
    {1, 50411, 93},                         // Gun
    {2, 50412, 30},                         // Arm
    {3, 50412, 31, true},                   // Arm
    {4, 50417, 98},                         // Kem
    {5, 50413, 95},                         // Leg1
    {51, 50414, 12, false, true},           // Leg2
    {511, 50416, 26, false, true},          // FootRoll
    {6, 50413, 94, true},                   // Leg1
    {61, 50414, 12, true, true},            // Leg2
    {611, 50416, 26, true, true},           // FootRoll
    {7, 50413, 97},                         // Leg1
    {71, 50414, 12, false, true},           // Leg2
    {711, 50416, 26, false, true},          // FootRoll
    {8, 50413, 96, true},                   // Leg1
    {81, 50414, 12, true, true},            // Leg2
    {811, 50416, 26, true, true},           // FootRoll
};
// 25: CubKervType9_CL, built in place
constexpr CubAssemblyPart k25[] = {
    {1, 50260, 0},                          // Body
    {11, 50261, 150},                       // Head
    {12, 50262, 152},                       // Arm
    {121, 50263, 92},                       // Hand
    {13, 50262, 151, true},                 // Arm
    {131, 50264, 92, true},                 // HandWp
    {2, 50265, 1},                          // Waist
    {21, 50266, 80},                        // Leg1
    {211, 50267, 44},                       // Leg2
    {2111, 50268, 30},                      // Foot
    {22, 50266, 79, true},                  // Leg1
    {221, 50267, 44, true},                 // Leg2
    {2211, 50268, 30, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 26: CubMlrsBody_CL
constexpr CubAssemblyPart k26[] = {
    {1, 50271, 60},                         // Turret
    {11, 50272, 16},                        // Pod
};
// 27: CubKervZuzi12Wingman_CL
constexpr CubAssemblyPart k27[] = {
    {1, 50095, 0},                          // Body
    {11, 50097, 292},                       // Arm
    {12, 50097, 293, true},                 // Arm
    {121, 50103, 37, true},                 // Gun
    {13, 50101, 294},                       // Burner
    {14, 50101, 295, true},                 // Burner
    {15, 50102, 296},                       // Wing
    {16, 50102, 297, true},                 // Wing
    {2, 50096, 0},                          // Waist
    {21, 50098, 43},                        // Leg1
    {211, 50099, 48},                       // Leg2
    {2111, 50100, 50},                      // Foot
    {22, 50098, 44, true},                  // Leg1
    {221, 50099, 48, true},                 // Leg2
    {2211, 50100, 50, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 28: CubKervType13_CL, built in place
constexpr CubAssemblyPart k28[] = {
    {1, 50280, 0},                          // Body
    {11, 50281, 107},                       // Arm
    {12, 50281, 106, true},                 // Arm
    {13, 50282, 6},                         // Gun
    {2, 50283, 1},                          // Waist
    {21, 50284, 59},                        // Leg
    {211, 50285, 20},                       // Foot
    {22, 50284, 58, true},                  // Leg
    {221, 50285, 20, true},                 // Foot
};
// 29: CubKervKorat_CL, built in place
constexpr CubAssemblyPart k29[] = {
    {1, 50290, 0},                          // Body
    {11, 50292, 179, true},                 // ArmWp
    {12, 50291, 178},                       // Arm
    {2, 50293, 1},                          // Waist
    {21, 50294, 34},                        // Leg1
    {211, 50295, 26},                       // Leg2
    {2111, 50296, 36},                      // Foot
    {22, 50294, 35, true},                  // Leg1
    {221, 50295, 26, true},                 // Leg2
    {2211, 50296, 36, true},                // Foot
};
// 30: CubKervElephantBody_CL, built in place
constexpr CubAssemblyPart k30[] = {
    {1, 50300, 48},                         // Head
    {11, 50301, 75, true},                  // Gun
    {2, 50302, 144},                        // FrontLeg1
    {21, 50303, 23},                        // FrontLeg2
    {211, 50304, 34},                       // FrontFoot
    {3, 50302, 145, true},                  // FrontLeg1
    {31, 50303, 23, true},                  // FrontLeg2
    {311, 50304, 34, true},                 // FrontFoot
    {4, 50305, 142},                        // RearLeg1
    {41, 50306, 23},                        // RearLeg2
    {411, 50307, 34},                       // RearFoot
    {5, 50305, 143, true},                  // RearLeg1
    {51, 50306, 23, true},                  // RearLeg2
    {511, 50307, 34, true},                 // RearFoot
};
// 33: CubUavBody_CL, built in place
constexpr CubAssemblyPart k33[] = {
    {1, 0, 44},                             // CubUavCam_CL
};
// 35, 44: CubJagdPanther_CL
constexpr CubAssemblyPart k35_44[] = {
    {1, 50321, 0},                          // Body
    {11, 50322, 352},                       // Arm
    {12, 50322, 351, true},                 // Arm
    {13, 50324, 355},                       // Wing
    {14, 50323, 353},                       // Burner
    {15, 50323, 354, true},                 // Burner
    {2, 50325, 1},                          // Waist
    {21, 50326, 49},                        // Leg1
    {211, 50327, 69},                       // Leg2
    {2111, 50328, 32},                      // Foot
    {22, 50326, 48, true},                  // Leg1
    {221, 50327, 69, true},                 // Leg2
    {2211, 50328, 32, true},                // Foot
};
// 37: CubRadarTruck_CL
constexpr CubAssemblyPart k37[] = {
    {1, 50331, 112},                        // Radar
};
// 38: CubAirportRadarBody_CL
constexpr CubAssemblyPart k38[] = {
    {1, 50371, 68},                         // AirportRadar
};
// 39: CubKervTigerBodyRoll_CL
constexpr CubAssemblyPart k39[] = {
    {1, 50121, 98},                         // Head
    {11, 50122, 48, false, true},           // Gun
    {2, 50123, 94},                         // Leg1
    {21, 50124, 10, false, true},           // Leg2
    {211, 50126, 36, false, true},          // FootRoll
    {3, 50123, 95, true},                   // Leg1
    {31, 50124, 10, true, true},            // Leg2
    {311, 50126, 36, true, true},           // FootRoll
    {4, 50123, 96},                         // Leg1
    {41, 50124, 10, false, true},           // Leg2
    {411, 50126, 36, false, true},          // FootRoll
    {5, 50123, 97, true},                   // Leg1
    {51, 50124, 10, true, true},            // Leg2
    {511, 50126, 36, true, true},           // FootRoll
};
// 40, 41: CubValiant_CL, built in place
constexpr CubAssemblyPart k40_41[] = {
    {1, 50380, 0},                          // Body
    {11, 50381, 185},                       // Head
    {12, 50383, 186},                       // ArmL
    {13, 50384, 187},                       // ArmR
    {2, 50382, 1},                          // Waist
    {21, 50385, 82},                        // Leg1
    {211, 50386, 46},                       // Leg2
    {2111, 50387, 38},                      // Foot
    {22, 50385, 81, true},                  // Leg1
    {221, 50386, 46, true},                 // Leg2
    {2211, 50387, 38, true},                // Foot
};
// 46-50: CubV19e1Body_CL
constexpr CubAssemblyPart k46_50[] = {
    {1, 50421, 93},                         // Gun
    {2, 50422, 30},                         // Arm
    {3, 50422, 31, true},                   // Arm
    {4, 50427, 98},                         // Kem
    {5, 50423, 95},                         // Leg1
    {51, 50424, 12, false, true},           // Leg2
    {511, 50426, 26, false, true},          // FootRoll
    {6, 50423, 94, true},                   // Leg1
    {61, 50424, 12, true, true},            // Leg2
    {611, 50426, 26, true, true},           // FootRoll
    {7, 50423, 97},                         // Leg1
    {71, 50424, 12, false, true},           // Leg2
    {711, 50426, 26, false, true},          // FootRoll
    {8, 50423, 96, true},                   // Leg1
    {81, 50424, 12, true, true},            // Leg2
    {811, 50426, 26, true, true},           // FootRoll
};
// 8998, 9995: CubKervZuzi12_CL
constexpr CubAssemblyPart k8998_9995[] = {
    {1, 50071, 0},                          // Body
    {11, 50074, 292},                       // Arm
    {12, 50074, 293, true},                 // Arm
    {121, 50082, 37, true},                 // Gun
    {13, 50079, 294},                       // Burner
    {14, 50079, 295, true},                 // Burner
    {15, 50080, 296},                       // Wing
    {16, 50080, 297, true},                 // Wing
    {2, 50073, 1},                          // Waist
    {21, 50076, 43},                        // Leg1
    {211, 50077, 48},                       // Leg2
    {2111, 50078, 50},                      // Foot
    {22, 50076, 44, true},                  // Leg1
    {221, 50077, 48, true},                 // Leg2
    {2211, 50078, 50, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 9900: CubTankType98Body_CL
constexpr CubAssemblyPart k9900[] = {
    {1, 50021, 22},                         // Head
    {11, 50022, 12},                        // Gun
};
// 9996, 9997: CubKervZuzi12Wingman_CL
constexpr CubAssemblyPart k9996_9997[] = {
    {1, 50085, 0},                          // Body
    {11, 50087, 292},                       // Arm
    {12, 50087, 293, true},                 // Arm
    {13, 50091, 294},                       // Burner
    {14, 50091, 295, true},                 // Burner
    {15, 50092, 296},                       // Wing
    {16, 50092, 297, true},                 // Wing
    {2, 50086, 1},                          // Waist
    {21, 50088, 43},                        // Leg1
    {211, 50089, 48},                       // Leg2
    {2111, 50090, 50},                      // Foot
    {22, 50088, 44, true},                  // Leg1
    {221, 50089, 48, true},                 // Leg2
    {2211, 50090, 50, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 9998, 9999: CubKervZuzi12Wingman_CL
constexpr CubAssemblyPart k9998_9999[] = {
    {1, 50085, 0},                          // Body
    {11, 50087, 292},                       // Arm
    {12, 50087, 293, true},                 // Arm
    {121, 50093, 37, true},                 // Gun
    {13, 50091, 294},                       // Burner
    {14, 50091, 295, true},                 // Burner
    {15, 50092, 296},                       // Wing
    {16, 50092, 297, true},                 // Wing
    {2, 50086, 1},                          // Waist
    {21, 50088, 43},                        // Leg1
    {211, 50089, 48},                       // Leg2
    {2111, 50090, 50},                      // Foot
    {22, 50088, 44, true},                  // Leg1
    {221, 50089, 48, true},                 // Leg2
    {2211, 50090, 50, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 12034: CubEarthwork01_CL
constexpr CubAssemblyPart k12034[] = {
    {1, 50161, 13},                         // Earthwork02
    {2, 50161, 12, true},                   // Earthwork02
};
// 12045: CubAirportHanger_CL
constexpr CubAssemblyPart k12045[] = {
    {1, 50361, 1},                          // Door
    {2, 50361, 0, true},                    // Door
};
// 31017: CubWindmill_CL
constexpr CubAssemblyPart k31017[] = {
    {1, 50341, 14},                         // Wing
};
// 31018: CubBigWindmill_CL
constexpr CubAssemblyPart k31018[] = {
    {1, 50351, 16},                         // Wing
};
// 35000: CubKervZuzi12_CL
constexpr CubAssemblyPart k35000[] = {
    {1, 50071, 0},                          // Body
    {11, 50074, 292},                       // Arm
    {12, 50074, 293, true},                 // Arm
    {121, 50082, 37, true},                 // Gun
    {13, 50079, 294},                       // Burner
    {14, 50079, 295, true},                 // Burner
    {15, 50080, 296},                       // Wing
    {16, 50080, 297, true},                 // Wing
    {2, 50073, 0},                          // Waist
    {21, 50076, 43},                        // Leg1
    {211, 50077, 48},                       // Leg2
    {2111, 50078, 50},                      // Foot
    {22, 50076, 44, true},                  // Leg1
    {221, 50077, 48, true},                 // Leg2
    {2211, 50078, 50, true},                // Foot
    {3, 50083, 0},                          // DummyParts
};
// 50245: CubAh64dDummy_CL, built in place
constexpr CubAssemblyPart k50245[] = {
    {1, 50400, 273},                        // Gun
    {2, 50401, 274, false, false, 3.5999999999999996}, // Wing
    {3, 50402, 275},                        // Radar
    {4, 50403, 276},                        // TailWing
};
// 50329: CubJagdPantherDummy_CL, built in place
constexpr CubAssemblyPart k50329[] = {
    {1, 50321, 0},                          // Body
    {11, 50322, 352},                       // Arm
    {12, 50322, 351, true},                 // Arm
    {13, 50324, 355},                       // Wing
    {14, 50323, 353},                       // Burner
    {15, 50323, 354, true},                 // Burner
    {2, 50325, 1},                          // Waist
    {21, 50326, 49},                        // Leg1
    {211, 50327, 69},                       // Leg2
    {2111, 50328, 32},                      // Foot
    {22, 50326, 48, true},                  // Leg1
    {221, 50327, 69, true},                 // Leg2
    {2211, 50328, 32, true},                // Foot
};
// 50418: CubV19e1Dummy_CL, built in place
constexpr CubAssemblyPart k50418[] = {
    {1, 50411, 93},                         // Gun
    {2, 50412, 30},                         // Arm
    {3, 50412, 31, true},                   // Arm
    {4, 50417, 98},                         // Kem
    {5, 50413, 95},                         // Leg1
    {51, 50414, 12, false, true},           // Leg2
    {511, 50416, 26, false, true},          // FootRoll
    {6, 50413, 94, true},                   // Leg1
    {61, 50414, 12, true, true},            // Leg2
    {611, 50416, 26, true, true},           // FootRoll
    {7, 50413, 97},                         // Leg1
    {71, 50414, 12, false, true},           // Leg2
    {711, 50416, 26, false, true},          // FootRoll
    {8, 50413, 96, true},                   // Leg1
    {81, 50414, 12, true, true},            // Leg2
    {811, 50416, 26, true, true},           // FootRoll
};

// ---- root settings ----

CubMachineSettings_CL* SettingsOf(CubObjBase_CL* object) {
  // A dynamic cast, because the base object type does not offer the settings interface; a root
  // that lacks it gives null and the hooks then skip the setting.
  return dynamic_cast<CubMachineSettings_CL*>(object);
}
CubGameObject_CL* UnitOf(CubObjBase_CL* object) { return dynamic_cast<CubGameObject_CL*>(object); }

// Does nothing when the root is no game object. The hooks pass decimal values: 100 is 0x64 and 36
// is 0x24, so these two differ only in bit 0x40.
void SetStateFlags(CubCreation& c, std::uint32_t flags) {
  if (CubGameObject_CL* unit = UnitOf(c.object)) unit->SetStateFlags(flags);
}

void SetFlag(CubCreation& c, CubMachineFlag flag) {
  if (CubMachineSettings_CL* s = SettingsOf(c.object)) s->SetMachineFlag(flag);
}

// Takes the array by reference so that the compiler accepts exactly three ranges; a plain pointer
// would lose the length and let a shorter table through.
void SetSensorRanges(CubCreation& c, const std::uint32_t (&ranges)[3]) {
  if (CubGameObject_CL* unit = UnitOf(c.object)) {
    unit->SetSensorRanges(ranges[0], ranges[1], ranges[2]);
  }
}

// Counts the machine as soon as its root exists, not when its parts are done, since the recipes
// that reach this, 21 and 27, call it from their first group. Each such machine built adds one.
void RaiseEnemies(CubCreation& c) {
  ++c.factory->Root->Director.EnemyAliveCount;
}
// The friendly counterpart, reached by types 45, 9998 and 9999. It touches only the director, so
// it does not need c.object.
void RaiseFriends(CubCreation& c) { ++c.factory->Root->Director.FriendlyAliveCount; }

void SetupEnemyWingman(CubCreation& c) {
  // Zeroing the whole array first and then copying at most one byte less than its size keeps the
  // name terminated, and no bytes of an earlier, longer name remain behind KERV.
  std::memset(c.object->Name, 0, sizeof c.object->Name);
  std::strncpy(c.object->Name, "KERV", sizeof c.object->Name - 1);
  RaiseEnemies(c);
}
// Copies the constant by its full size rather than up to a terminator, so the compile-time check
// has to prove that it fits. The memset clears the bytes behind a shorter constant, which memcpy
// would leave as they were.
void SetPartnerName(CubCreation& c) {
  static_assert(sizeof CubKervZuzi12Wingman_CL::kPartnerName <= sizeof c.object->Name);
  std::memset(c.object->Name, 0, sizeof c.object->Name);
  std::memcpy(c.object->Name, CubKervZuzi12Wingman_CL::kPartnerName,
              sizeof CubKervZuzi12Wingman_CL::kPartnerName);
}
// The last hit point value passed is 0, while SetupTutorialFriend stops at 120; apart from that
// the two hooks are equal, and types 9996 and 9997 use the same parts. Swapping the two calls
// would make 120 the last value.
void SetupNagisora(CubCreation& c) {
  c.object->SetHitPoints(120);
  c.object->SetHitPoints(0);
  SetStateFlags(c, 0);
  SetPartnerName(c);
}
void SetupTutorialFriend(CubCreation& c) {
  c.object->SetHitPoints(120);
  SetStateFlags(c, 0);
  SetPartnerName(c);
}
// Type 9998 runs RaiseFriends alone on the same parts; the flag is what sets 9999 apart. Both must
// raise the count, or the director would miss one friendly machine.
void SetupSecondWingman(CubCreation& c) {
  RaiseFriends(c);
  SetFlag(c, CubMachineFlag::SecondWingman);
}
// Types 40 and 41 share one part table and one failure word, so this flag is the only difference
// their recipes make.
void SetupValiantVariant(CubCreation& c) { SetFlag(c, CubMachineFlag::ValiantVariant); }

// Type 16 starts from the same root part 50130 as type 12 but has its own part table, so the flag
// is what tells the two roots apart. Types 18 and 19 follow the same scheme with root part 50210.
void SetupPantherVariant(CubCreation& c) {
  SetStateFlags(c, 100);
  SetFlag(c, CubMachineFlag::PantherVariant);
}
void SetupM16Variant(CubCreation& c) {
  SetStateFlags(c, 100);
  SetFlag(c, CubMachineFlag::M16Variant);
}
// Used by types 24 and 51 directly and by 46 to 50 through SetupSizeClass; their legs end in a
// FootRoll part.
void SetupRollerFeet(CubCreation& c) {
  SetStateFlags(c, 100);
  SetFlag(c, CubMachineFlag::RollerFeet);
}
void SetupBmxVariant(CubCreation& c) { SetStateFlags(c, 36); }
// Type 44 shares its parts with 35 and differs by the flag and by 600 hit points. The hit points
// go straight to c.object, with no cast, so the call applies to whatever kind of root was built.
void SetupJagdPantherVariant(CubCreation& c) {
  SetFlag(c, CubMachineFlag::JagdPantherVariant);
  c.object->SetHitPoints(600);
}
// Sets the state flags but not RollerFeet, although type 50418 lists the same parts as type 24.
void SetupV19e1Display(CubCreation& c) { SetStateFlags(c, 100); }

// One row per id from 46 to 50: part scale, hit points, the three sensor ranges, an optional
// engagement range and the draw distance. Rows 46, 47 and 49 hold no engagement range, so those
// roots keep the one they already have. The product 2.7 * 3 is not the same double as the literal
// 8.1, so writing it out would change the scale slightly. Widening the recipe's id range calls for
// a new row here, as that recipe has no scale of its own.
constexpr CubSizeClass kSizeClasses[] = {
    {46, 1.35, 10, {0, 0, 15000}, std::nullopt, 112000},
    {47, 2.7, 100, {30000, 300, 15000}, std::nullopt, 168000},
    {48, 2.7 * 3, 450, {40000, 300, 15000}, 100000, 224000},
    {49, 21.6, 750, {50000, 300, 20000}, std::nullopt, 224000},
    {50, 48.6, 1800, {70000, 500, 30000}, 120000, 224000},
};

// Fits one shared recipe to five sizes. For type 48 it sets state flags 100 and RollerFeet, then
// 450 hit points, size class 48, ranges 40000, 300 and 15000, an engagement range of 100000 and a
// draw distance of 224000. The scale is not applied here but by Assemble, part by part.
void SetupSizeClass(CubCreation& c) {
  SetupRollerFeet(c);
  const CubSizeClass* size = CubMachineAssembly::FindSizeClass(c.typeId);
  if (!size) return;
  c.object->SetHitPoints(size->hitPoints);
  // The id itself serves as the size class; 46 to 50 fit in eight bits, while an id above 255
  // would be cut to its low byte.
  if (CubMachineSettings_CL* s = SettingsOf(c.object))
    s->SetSizeClass(static_cast<std::uint8_t>(c.typeId));
  SetSensorRanges(c, size->sensorRanges);
  // Without a value the unit's EngagementRange is left untouched, which differs from writing 0.
  if (size->engagementRange) {
    if (CubGameObject_CL* unit = UnitOf(c.object)) unit->EngagementRange = *size->engagementRange;
  }
  // Assemble reads DrawDistance back from the root after the parts are joined and passes it on to
  // them, so it has to be set in this hook.
  c.object->DrawDistance = size->drawDistance;
  c.object->DetailDistance = c.object->DrawDistance;
}

// ---- recipes ----

struct R : CubAssemblyRecipe {
  // Gives the table rows a positional form. R adds no fields of its own, which matters because
  // kRecipes stores plain CubAssemblyRecipe values: each R is copied down to its base, and a field
  // added here would be lost. Only the row for 46 to 50 spans more than one id. A hook left null
  // is skipped by Assemble.
  constexpr R(std::int32_t first_id, std::int32_t last_id, std::int32_t root_part,
              std::int32_t root_owner, std::int32_t parts_owner,
              std::optional<double> part_scale, std::span<const CubAssemblyPart> part_list,
              double shadow, const char* word, std::int32_t line,
              CubAssemblyHook first_group = nullptr, CubAssemblyHook second_group = nullptr) {
    first = first_id;
    last = last_id;
    rootPart = root_part;
    rootOwner = root_owner;
    partsOwner = parts_owner;
    partScale = part_scale;
    // Stores a view, not a copy, so a part table must outlive the recipes; the tables here are
    // constants at namespace scope and do.
    parts = part_list;
    shadowScale = shadow;
    failureWord = word;
    failureLine = line;
    // Called after the root's scaling and registration steps, when it has no joint manager yet;
    // the second group is called once the manager is attached and holds the root node, still ahead
    // of the parts.
    firstGroup = first_group;
    secondGroup = second_group;
  }
};

// Stands in the part scale column for no common scale. A part then takes its own factor, the size
// class gives one, or, as for types 38 and 12045, SetScale is not called for the part at all.
constexpr std::nullopt_t kOwnScales = std::nullopt;

// Ascending by id. In-place roots take no owner; 0 stands in their column.
const CubAssemblyRecipe kRecipes[] = {
    R(3, 3, 50170, 0, 0, 1.44, k3, 1.2, "LEOPARD2A5", 19446),
    R(4, 4, 50040, 0, 0, 3.3333333333333335, k4, 2.2, "CH47J", 19907),
    R(5, 5, 50060, 0, 0, 3.2, k5, 1.5, "RT TYPE7", 19951),
    R(8, 8, 50105, 0, 0, 2.5, k8, 1.6, "KA50", 20059),
    R(9, 9, 50110, 0, 0, 1.85, k9, 1.1, "2K22", 19624),
    R(11, 11, 50120, 0, 0, 1.8, k11, 1.3, "TIGER", 24171),
    R(12, 12, 50130, 0, 0, 1.8, k12, 1.1, "PANTHER", 24422),
    R(13, 13, 50150, 0, 0, 1.8, k13, 1.1, "AUTRUCHE", 24645),
    R(14, 14, 50180, 0, 0, 2.88, k14, 1.2, "TYPE90", 19491),
    R(15, 15, 50190, 0, 0, 3.5, k15_31, 1.1, "BMX", 24735),
    R(16, 16, 50130, 0, 0, 1.8, k16, 1.1, "PANTHER", 24532, nullptr, &SetupPantherVariant),
    R(17, 17, 50200, 0, 0, 1.505, k17, 1.2, "PZH2000", 19578),
    R(18, 18, 50210, 0, 0, 2, k18, 1.3, "M16", 25002),
    R(19, 19, 50210, 0, 0, 2, k19, 1.3, "M16", 24866, nullptr, &SetupM16Variant),
    R(20, 20, 50230, 0, 0, 4.08, k20, 1.2, "M1A1", 19683),
    R(21, 21, 50240, 21, 21, 3, k21_45, 1.8, "AH64D", 19730, &RaiseEnemies),
    R(23, 23, 50250, 0, 0, 2.7, k23, 1.1, "V19E1", 25135),
    R(24, 24, 50410, kType, kType, 2.7, k24_51, 1.1, "V19E1", 25503, nullptr, &SetupRollerFeet),
    R(25, 25, 0, 0, 0, 1.5, k25, 1.1, "TYPE9", 25795),
    R(26, 26, 50270, 0, 0, 3.1, k26, 1.0, "MLRS", 26420),
    R(27, 27, 50081, 0, 0, 2, k27, 1.1, "VW1", 23289, &SetupEnemyWingman),
    R(28, 28, 0, 0, 0, 1.4, k28, 1.1, "TYPE13", 25930),
    R(29, 29, 0, 0, 0, 1.5, k29, 1.1, "KORAT", 26026),
    R(30, 30, 0, 0, 0, 5, k30, 2.3, "ELEPHANT", 26249),
    R(31, 31, 50190, 0, 0, 3.5, k15_31, 1.1, "BMX", 24735, nullptr, &SetupBmxVariant),
    R(33, 33, 0, 0, 0, 1.5, k33, 0, "UAV", 26386),
    R(35, 35, 50320, 0, kType, 1.8, k35_44, 1.1, "JAGD PANTHER", 23908),
    R(37, 37, 50330, 0, 0, 3.6, k37, 1.0, "TRUCK", 26463),
    R(38, 38, 50370, 0, 0, kOwnScales, k38, 1.3, "AirprtRadar", 20427),
    R(39, 39, 50127, 0, 0, 1.8, k39, 1.3, "TIGER", 24297),
    R(40, 40, 0, 0, 0, 1.5, k40_41, 1.1, "VALIANT", 26136),
    R(41, 41, 0, 0, 0, 1.5, k40_41, 1.1, "VALIANT", 26136, &SetupValiantVariant),
    R(44, 44, 50320, 0, kType, 1.8, k35_44, 1.1, "JAGD PANTHER", 23908, nullptr,
      &SetupJagdPantherVariant),
    R(45, 45, 50240, 45, 45, 3, k21_45, 1.8, "AH64D", 19788, &RaiseFriends),
    // The size class gives the parts' scale.
    R(46, 50, 50420, kType, kType, kOwnScales, k46_50, 1.1, "KANI", 25303, nullptr,
      &SetupSizeClass),
    R(51, 51, 50410, kType, kType, 2.7, k24_51, 1.1, "V19E1", 25503, nullptr, &SetupRollerFeet),
    R(8998, 8998, 50070, kType, kType, 2, k8998_9995, 1.1, "ZUZI12 PLAYER", 23608),
    R(9900, 9900, 50020, 0, 0, 1.4000000000000001, k9900, 0, "TYPE98", 19537),
    R(9995, 9995, 50070, kType, kType, 2, k8998_9995, 1.1, "ZUZI12 PLAYER", 23608),
    R(9996, 9996, 50081, 0, 0, 2, k9996_9997, 1.1, "NAGISORA / tutorial friend", 23766,
      &SetupNagisora),
    R(9997, 9997, 50081, 0, 0, 2, k9996_9997, 1.1, "NAGISORA / tutorial friend", 23766,
      &SetupTutorialFriend),
    R(9998, 9998, 50081, 0, 0, 2, k9998_9999, 1.1, "ZUZI12_WINGMAN / VW1", 23458,
      &RaiseFriends),
    R(9999, 9999, 50081, 0, 0, 2, k9998_9999, 1.1, "ZUZI12_WINGMAN / VW1", 23458,
      &SetupSecondWingman),
    R(12034, 12034, 50160, 0, 0, 2, k12034, 0, "EARTHWORK", 26497),
    R(12045, 12045, 50360, 0, 0, kOwnScales, k12045, 0, "AirportHanger", 20393),
    R(31017, 31017, 50340, 0, 0, 5, k31017, 0, "WINDMILL", 26536),
    R(31018, 31018, 50350, 0, 0, 25, k31018, 0, "BIG WINDMILL", 26567),
    R(35000, 35000, 50070, 0, 0, 2, k35000, 1.1, "ZUZI12", 23137),
    R(50245, 50245, 0, 0, 0, 3, k50245, 1.8, "AH64D", 19848),
    R(50329, 50329, 0, 0, 50329, 1.8, k50329, 1.1, "JAGD PANTHER", 24044),
    R(50418, 50418, 0, 0, 50418, 2.7, k50418, 1.1, "V19E1", 25649, nullptr,
      &SetupV19e1Display),
};

// The friendly V19E1 leaves one object id unused before it builds anything.
constexpr std::int32_t kSkippingMachine = 51;

// Must agree with the id of the recipe that lists the camera, since BuildDroneCamera fetches the
// drone's textures by it.
constexpr std::int32_t kDroneType = 33;

CubObjBase_CL* BuildInPlace(CubCreation& c) {
  CubObjectFactory_CL& factory = *c.factory;
  // Held by a unique_ptr so that the object is deleted if init or Show throws; release at the end
  // hands it to the caller.
  std::unique_ptr<CubObjBase_CL> made(c.entry->make.construct(c));
  c.entry->make.init(made.get(), factory.Root, c.pose, c.angles, factory.GetTextures(c.typeId));
  made->Show();
  return made.release();
}

// The drone's camera is in no list of the object manager, so its drone owns it.
CubObjBase_CL* BuildDroneCamera(CubCreation& c, CubObjBase_CL* drone) {
  // Part type 0 leads here, and only the drone's table uses it. The pointer is stored in the drone
  // and also returned, so that Assemble can scale and joint the camera like a part from the
  // factory. One Camera field means one such part per machine: a second would overwrite the first.
  auto* camera = new CubUavCam_CL();
  camera->Init3d(c.factory->Root, c.pose, c.angles, c.factory->GetTextures(kDroneType));
  if (auto* owner = dynamic_cast<CubUavBody_CL*>(drone)) owner->Camera = camera;
  return camera;
}

std::int32_t OwnerFor(std::int32_t owner, std::int32_t type_id) {
  return owner == kAssemblyOwnerIsType ? type_id : owner;
}

}  // namespace

namespace CubMachineAssembly {

std::span<const CubAssemblyRecipe> Recipes() { return kRecipes; }

// A linear search with both ends of the range included: type 48 falls into the row 46 to 50, type
// 32 into none. The first match wins, so ranges must not overlap, or the later row would never be
// reached for the shared ids.
const CubAssemblyRecipe* FindRecipe(std::int32_t type_id) {
  for (const CubAssemblyRecipe& r : kRecipes)
    if (type_id >= r.first && type_id <= r.last) return &r;
  return nullptr;
}

// Matches the id exactly, not by range. SetupSizeClass and Assemble both call it, the first for
// the root's settings and the second for the parts' scale and draw distance. Null is the normal
// answer for machines outside 46 to 50.
const CubSizeClass* FindSizeClass(std::int32_t type_id) {
  for (const CubSizeClass& s : kSizeClasses)
    if (s.typeId == type_id) return &s;
  return nullptr;
}

// Needs c.factory, c.entry and c.typeId filled in on entry, and leaves the root in c.object as
// well as returning it. The steps run as root, first hook, joint manager, second hook, parts,
// shadow. For type 3 this makes root 50170, then head 50171 at attach point 50 of the root and gun
// 50172 at attach point 57 of the head, both scaled by 1.44, and last a shadow of scale 1.2.
CubObjBase_CL* Assemble(CubCreation& c) {
  CubObjectFactory_CL& factory = *c.factory;
  CubSystemManager_CL* system = factory.Root;
  const CubAssemblyRecipe* recipe = FindRecipe(c.typeId);
  if (!recipe) {
    // An assembling entry without a recipe is an id the factory does not know.
    system->FatalValue(kUnknownType, kSource, 29617, c.typeId);
  }
  // Has to come before the root is created, or the unused id would fall between the root and its
  // parts instead of ahead of the machine. Type 24 uses the same parts without this gap.
  if (c.typeId == kSkippingMachine) ++factory.NextObjectId;

  // A root part id sends the request to the factory under that other id: type 48 creates object
  // 50420 with owner 48. With rootPart 0 the machine's own entry builds the root and the root
  // owner column is not read.
  CubObjBase_CL* root =
      recipe->rootPart != 0
          ? factory.CreateObject(recipe->rootPart, c.pose, c.angles,
                                 OwnerFor(recipe->rootOwner, c.typeId))
          : BuildInPlace(c);
  // This scale comes from the factory entry and concerns the root alone; parts get theirs in the
  // loop.
  if (c.entry->scale) root->SetScale(*c.entry->scale);
  if (c.entry->registers) system->ObjectManager.Register(root, c.entry->kind);
  // Must precede both hooks, because they reach the root through c.object and some of them use it
  // without a null test.
  c.object = root;
  if (recipe->firstGroup) recipe->firstGroup(c);

  // The nothrow form returns null instead of throwing, so that the failure can be reported with
  // the recipe's word and number, such as (MLRS) for type 26.
  auto* manager = new (std::nothrow) CubJointManager_CL();
  if (!manager) {
    const std::string message = std::string(kNoMemory) + "(" + recipe->failureWord + ")";
    system->Fatal(message.c_str(), kSource, recipe->failureLine);
  }
  root->AttachJointManager(manager);
  // The root becomes the node without a parent. Parts whose path has one digit are joined to it.
  CubJointNode* root_node = manager->AddJoint(nullptr, root, 0);
  // Placed ahead of the parts loop, so whatever it sets on the root is in place when the parts are
  // created. Type 48 gets its draw distance here, which is read again after the loop.
  if (recipe->secondGroup) recipe->secondGroup(c);

  const CubSizeClass* size = FindSizeClass(c.typeId);
  // A size class wins over the recipe: type 49 scales its parts by 21.6, type 24 by the recipe's
  // 2.7. For types 38 and 12045 neither gives a value and the optional stays empty.
  const std::optional<double> part_scale = size ? std::optional<double>(size->scale)
                                                : recipe->partScale;
  // Root and parts can differ in owner: type 35 gives its root 0 and its parts 35.
  const std::int32_t parts_owner = OwnerFor(recipe->partsOwner, c.typeId);
  // Nodes made so far by path: a part's joint parent is its path less the last digit.
  std::vector<std::pair<std::uint32_t, CubJointNode*>> nodes;
  nodes.reserve(recipe->parts.size());
  // Table order is creation order, and a parent has to be listed before its children, since the
  // search sees only nodes already made.
  for (const CubAssemblyPart& p : recipe->parts) {
    CubJointNode* parent_node = root_node;
    // The digits of a path lead from the root to the part. For type 12, 2111 looks up 211, that
    // one 21 and that one 2, while 2 / 10 is 0 and stays with the root. A digit holds one child,
    // so a tenth part on the root cannot be written as 10, which would be read as a child of path
    // 1.
    if (p.path / 10 != 0) {
      auto it = std::find_if(nodes.begin(), nodes.end(),
                             [&](const auto& n) { return n.first == p.path / 10; });
      // A path whose parent is not in the list keeps the root as its joint parent, with no report.
      if (it != nodes.end()) parent_node = it->second;
    }
    CubObjBase_CL* part = p.typeId != 0
                              ? factory.CreateObject(p.typeId, c.pose, c.angles, parts_owner)
                              : BuildDroneCamera(c, root);
    // 0 means the part has no scale of its own. In type 14 the gun uses its own 1.2 and the head
    // the common 2.88; only one of the two values is passed to SetScale, never their product.
    if (p.scale != 0) {
      part->SetScale(p.scale);
    } else if (part_scale) {
      part->SetScale(*part_scale);
    }
    part->SetAttached(1);
    // The parent object can differ from the joint parent. In type 11 the part at path 21 hangs on
    // the joint of path 2, yet its parent object is the root; AddJoint below still gets the joint
    // node.
    part->SetParent(p.rootParent ? root : parent_node->part);
    // Lets one part id serve both sides: type 5 uses 50062 at path 3 as it is and at path 4
    // mirrored.
    if (p.mirrored) part->SetMirrorX(1);
    // Recorded so that later paths can find this node; a repeated path would be hidden by its
    // first entry, as the search stops there.
    nodes.emplace_back(p.path, manager->AddJoint(parent_node, part, p.attachPoint));
  }

  // Applies to size classes only, since SetupSizeClass put the distance on the root. It comes
  // after the loop, when the manager holds the parts: for type 46 the value is 112000.
  if (size) manager->SetPartsDrawDistance(root->DrawDistance);
  // Scale 0 means no shadow, as for the drone and the windmills. Otherwise the shadow starts at
  // the machine's own pose with the recipe's scale, 2.3 for type 30.
  if (recipe->shadowScale != 0)
    CubEffectPresets::CreateShadow(factory, c.pose, c.angles, recipe->shadowScale);
  return root;
}

}  // namespace CubMachineAssembly
