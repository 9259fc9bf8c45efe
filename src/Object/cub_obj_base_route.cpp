// The object's route list: nodes added by scripts and units, dropped at the
// end of every update by the rule of their kind.
#include <cstdint>
#include <new>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_obj_base.h"

namespace {

constexpr const char* kSource = "Object/cub_obj_base";
constexpr std::uint32_t kMinimumRadius = 10000;
constexpr std::uint8_t kPriority = 255;
constexpr std::uint8_t kDodgeKind = 3;
constexpr std::uint32_t kDodgeFrames = 90;

// 32-bit wrap-around difference without signed overflow.
std::int32_t Minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// A point `ahead` units along +z, turned by the heading.
CubPose Turned(std::int32_t ahead, std::int32_t heading) {
  CubPose v;
  v.z = ahead;
  CubAngles turn{0, heading, 0};
  CubCommonCalc_CL::RotateVector(&v, &turn);
  return v;
}

// The list keeps its own copy of each record handed to it, with the ground's
// height at the point when there is a ground.
CubWaypoint* NewNode(CubObjBase_CL* o, const CubWaypoint& from) {
  auto* node = new (std::nothrow) CubWaypoint(from);
  if (!node) o->System->FatalValue("メモリアロケーションに失敗しました。", kSource, 4648, o->GetTypeId());
  node->next = nullptr;
  if (const CubGround_CL* ground = o->System->ObjectManager.GetGround())
    node->y = ground->HeightAt(node->x, node->y, node->z);
  return node;
}

}  // namespace

void CubObjBase_CL::AppendWaypoint(const CubWaypoint& waypoint) {
  CubWaypoint w = waypoint;
  if (w.radius < kMinimumRadius) w.radius = kMinimumRadius;
  CubWaypoint* node = NewNode(this, w);
  if (!RouteList) {
    node->sequence = 1;
    RouteList = node;
    return;
  }
  CubWaypoint* last = RouteList;
  while (last->next) last = last->next;
  node->sequence = static_cast<std::uint8_t>(last->sequence + 1);
  last->next = node;
}

void CubObjBase_CL::PushWaypoint(const CubWaypoint& waypoint) {
  CubWaypoint* node = NewNode(this, waypoint);
  node->next = RouteList;
  RouteList = node;
}

void CubObjBase_CL::InsertWaypoint(const CubWaypoint& waypoint) {
  CubWaypoint* node = NewNode(this, waypoint);
  if (!RouteList || RouteList->sequence != kPriority) {
    node->next = RouteList;
    RouteList = node;
    return;
  }
  // A priority route is finished before anything else.
  CubWaypoint* after = RouteList;
  while (after->next && after->next->sequence == kPriority) after = after->next;
  node->next = after->next;
  after->next = node;
}

void CubObjBase_CL::SetWaypointAhead(std::int32_t heading) {
  const CubPose v = Turned(-15000, heading);
  CubPose point = Pose;
  point.x += v.x;
  point.z += v.z;

  // Neither a priority route nor a destination gives way to a dodge.
  if (RouteList && (RouteList->sequence == kPriority || RouteList->kind == 0)) return;
  const std::uint32_t timeout = static_cast<std::uint32_t>(System->FrameCounter) + kDodgeFrames;
  if (RouteList && RouteList->kind == kDodgeKind) {
    RouteList->radius = kMinimumRadius;
    RouteList->timeout = timeout;
    RouteList->x = point.x, RouteList->y = point.y, RouteList->z = point.z;
    return;
  }
  auto* node = new (std::nothrow) CubWaypoint;
  if (!node) System->FatalValue("メモリアロケーションに失敗しました。", kSource, 4648, GetTypeId());
  node->kind = kDodgeKind;
  node->radius = kMinimumRadius;
  node->timeout = timeout;
  node->x = point.x, node->y = point.y, node->z = point.z;
  node->next = RouteList;
  RouteList = node;
}

void CubObjBase_CL::AdvanceWaypoints() {
  if (!RouteList) return;
  const CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  const std::uint32_t now = static_cast<std::uint32_t>(System->FrameCounter);

  while (RouteList) {
    CubWaypoint* w = RouteList;
    const bool reached =
        static_cast<std::uint32_t>(Hypot2D(Minus(w->x, Pose.x), Minus(w->z, Pose.z))) <= w->radius;
    const bool expired = w->timeout <= now;
    bool done = false;
    switch (w->kind) {
      case 0:
      case 8: done = reached; break;
      case 1:
      case 2:
      case 3:
      case 6:
      case 9: done = expired; break;
      case 7:
        // Radius 0 with a timeout holds the route for good.
        if (w->radius == 0) {
          done = w->timeout == 0;
        } else {
          done = expired;
        }
        break;
      case 10: done = reached || expired; break;
      case 4:
        if (player) w->x = player->Pose.x, w->z = player->Pose.z;
        break;
      case 5:
        if (player) {
          const CubPose v = Turned(30000, player->Angles.heading);
          w->x = player->Pose.x + v.x;
          w->z = player->Pose.z + v.z;
        }
        break;
      default:
        // Kinds above 10 have no rule; they stop the walk rather than spin on it.
        break;
    }
    if (!done) return;
    RouteList = w->next;
    delete w;
  }
}
