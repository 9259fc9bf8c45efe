// The V19E1's orders to its wingmen: chosen with the turn channel while the
// order key is held, given on its release as priority waypoints pushed to the
// front of each wingman's route.
#include <climits>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"

namespace {

constexpr std::uint8_t kPriority = 255;
constexpr std::int32_t kBands = 10;
constexpr std::int32_t kBandDepth = 50000;

// A point `ahead` along the machine's angles.
CubPose Ahead(const CubObjBase_CL& o, std::int32_t ahead) {
  CubPose v;
  v.z = -ahead;
  CubAngles a = o.Angles;
  CubCommonCalc_CL::RotateVector(&v, &a);
  return CubPose{o.Pose.x + v.x, o.Pose.y + v.y, o.Pose.z + v.z};
}

CubWaypoint OrderPoint(const CubPose& at, std::uint8_t kind, std::uint32_t radius) {
  CubWaypoint w;
  w.x = at.x;
  w.y = at.y;
  w.z = at.z;
  w.timeout = INT_MAX;
  w.radius = radius;
  w.kind = kind;
  w.sequence = kPriority;
  return w;
}

}  // namespace

void CubPlayerV19e1_CL::StepFormation(bool right) {
  // Left to right the sheet reads 1, 0, 2.
  if (right)
    FormationChoice = FormationChoice == 1 ? 0 : 2;
  else
    FormationChoice = FormationChoice == 2 ? 0 : 1;
}

void CubPlayerV19e1_CL::ChooseOrder(std::int32_t x, std::int32_t y) {
  if (std::abs(y) < std::abs(x)) {
    if (WingmanOrder != kOrderFormUp) {
      WingmanOrder = x < 0 ? kOrderHold : kOrderCharge;
      return;
    }
    // A slow move steps every 4th frame, a fast one every frame.
    if (x < 0) {
      if (FormationStep < -2) {
        FormationStep = 0;
        StepFormation(false);
      } else if (FormationStep > 0) {
        FormationStep = 0;
      }
      --FormationStep;
      if (x < -70) StepFormation(false);
    } else {
      if (FormationStep > 2) {
        FormationStep = 0;
        StepFormation(true);
      } else if (FormationStep < 0) {
        FormationStep = 0;
      }
      ++FormationStep;
      if (x > 70) StepFormation(true);
    }
    return;
  }
  if (y < 0) {
    WingmanOrder = kOrderAdvance;
    FormationStep = 0;
  } else if (y > 0) {
    if (WingmanOrder != kOrderFormUp) FormationStep = 0;
    WingmanOrder = kOrderFormUp;
  }
}

void CubPlayerV19e1_CL::GiveWingmanOrder(std::uint8_t order) {
  CubSystemManager_CL& root = *System;
  const CubGround_CL* ground = root.ObjectManager.GetGround();
  std::uint32_t band = 100;
  for (int i = 0; i < kWingmanSlots; ++i) {
    if (WingmanSlots[i] == 0) continue;
    // A destroyed wingman keeps its slot; its object is gone.
    CubObjBase_CL* wingman = root.ObjectManager.FindById(WingmanSlots[i]);
    if (!wingman) continue;
    while (wingman->RouteList && wingman->RouteList->sequence == kPriority) {
      CubWaypoint* first = wingman->RouteList;
      wingman->RouteList = first->next;
      delete first;
    }
    switch (order) {
      case kOrderAdvance: {
        std::uint32_t c = band;
        bool found = false;
        for (int k = 0; k < kBands && !found; ++k) {
          CubObjBase_CL* units[32];
          FindTargetsInRing(500, c, kBandDepth, units, 1, 32);
          found = units[0] != nullptr;
          if (!found) c += kBandDepth;
        }
        const std::uint32_t goal = found ? c : 100000;
        wingman->PushWaypoint(
            OrderPoint(Ahead(*this, static_cast<std::int32_t>(goal) + 25000), 2, 70000));
        band = goal;
        break;
      }
      case kOrderFormUp:
        // The wingman keeps its formation type in its follow waypoint.
        if (wingman->RouteList && wingman->RouteList->sequence < 254)
          wingman->RouteList->formation = FormationChoice;
        break;
      case kOrderHold:
        wingman->PushWaypoint(OrderPoint(wingman->Pose, 1, 20000));
        break;
      case kOrderCharge: {
        const std::int32_t d = Hypot2D(wingman->Pose.x - Pose.x, wingman->Pose.z - Pose.z);
        const CubPose a = Ahead(*this, d + (i / 2) * 20000);
        // Without a ground there is no map edge: the second point is the player's own.
        CubPose b = Pose;
        if (ground) {
          const std::int32_t l =
              static_cast<std::int32_t>((static_cast<std::int64_t>(ground->MapWidth) * 3072 - 116736) / 2);
          const std::int32_t h =
              static_cast<std::int32_t>((static_cast<std::int64_t>(ground->MapHeight) * 3072 - 116736) / 2);
          const CubPose far = Ahead(*this, 2 * l + 2 * h + 100000);
          const CubPose corners[4] = {{-l, 0, -h}, {l, 0, -h}, {l, 0, h}, {-l, 0, h}};
          for (int e = 0; e < 4; ++e) {
            CubPose cross;
            if (CubCommonCalc_CL::IntersectSegments(Pose, far, corners[e], corners[(e + 1) % 4],
                                                    &cross)) {
              b = CubPose{cross.x, Pose.y, cross.z};
              break;
            }
          }
        }
        wingman->PushWaypoint(OrderPoint(b, 0, 15000));
        wingman->PushWaypoint(OrderPoint(a, 0, 15000));
        break;
      }
      default:
        break;
    }
  }
}
