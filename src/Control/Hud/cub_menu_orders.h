// What the unit command menu and the CCV's squad menu share: their order
// rows, the priority run of a route, the formation fan and the DLS-map toggle.
#pragma once

#include <cstdint>
#include <functional>

#include "Object/cub_types.h"

class CubGameGui_CL;
class CubObjBase_CL;
class CubPlayer_CL;
class CubSubMenu_CL;
class CubSystemManager_CL;

namespace CubMenuOrders {

inline constexpr std::int32_t kWingmanType = 9998;
inline constexpr std::uint8_t kPriority = 255;
inline constexpr std::uint8_t kPassPointKind = 8;
inline constexpr std::int32_t kRadioToOthers = 67;

// One order of the menus. bits 0 gives no order; cancel takes any bit.
struct Order {
  std::uint32_t bits;
  std::uint8_t kind;  // waypoint kind, 0 for none
  std::uint32_t radius;
  std::int32_t wingmanRadio;  // -1 none
};

inline constexpr Order kPassPoint{0x20, 8, 5000, -1};
inline constexpr Order kStay{0x01, 1, 5000, 79};
inline constexpr Order kPatrol{0x02, 2, 50000, 80};
inline constexpr Order kFollow{0x04, 4, 30000, 73};
inline constexpr Order kCover{0x08, 5, 40000, 75};
inline constexpr Order kSupportFire{0x10, 6, 0, 70};

// The player machine in the root's hands; null when there is none.
CubPlayer_CL* Player(CubSystemManager_CL* root);
// The unit the remote view looks through; null when it is gone.
CubObjBase_CL* ViewedUnit(CubSystemManager_CL* root);
// Whether the unit takes an order of these bits; the cancel row's bits are all ones.
bool Accepts(const CubObjBase_CL* unit, std::uint32_t bits);
// Frees the priority waypoints at the front of the unit's route.
void DropPriorityRun(CubObjBase_CL* unit);
// Drops the leading priority run unless it and the new order are all pass points.
void ClearRunFor(CubObjBase_CL* unit, std::uint8_t kind);
// A priority waypoint of the kind at the point, handed to the unit's route.
void InsertOrder(CubObjBase_CL* unit, CubWaypoint w, std::int32_t x, std::int32_t z);
// Where a fan of orders starts: the last queued pass point of the priority
// run, else the unit itself.
CubPose StartPoint(const CubObjBase_CL* unit);
// The k-th formation place around the point, alternating sides of heading h,
// kept inside the map.
void FormationPoint(CubSystemManager_CL* root, std::int32_t h, std::int32_t k, std::int32_t side,
                    std::int32_t* x, std::int32_t* z);
void ToggleMap(CubGameGui_CL& gui);

// The world point under the menu's screen point; false off the DLS map.
bool SetMapPoint(CubSystemManager_CL* root, std::int32_t x, std::int32_t y, std::int32_t* map_x,
                 std::int32_t* map_z);
// Older recordings order the viewed unit alone: the order rows it refuses
// are disabled, and the cancel row when it takes no order at all.
void DisableRefusedRows(CubSubMenu_CL& menu, const CubObjBase_CL* viewed, const Order* orders,
                        std::int32_t count, std::int32_t cancel_row);
// An order of `bits` to the viewed unit at the map point, then to the other
// selected units that take it, each at its place of the formation fan; the
// map point is the chosen one again afterwards.
void OrderFan(CubSystemManager_CL* root, std::uint32_t bits, std::int32_t* map_x,
              std::int32_t* map_z, const std::function<void(CubObjBase_CL*)>& issue);

}  // namespace CubMenuOrders
