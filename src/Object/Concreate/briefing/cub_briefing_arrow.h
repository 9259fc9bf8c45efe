// A route on the briefing's 3-D map: the own route in yellow with arrival
// times, friendly routes in blue, enemy routes in red. The briefing draws it
// up to its clock through DrawRoute and DrawLabel; the object itself draws
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/cub_obj_3d.h"

namespace CubBriefingArrowKind {
inline constexpr std::uint8_t Own = 0;
inline constexpr std::uint8_t Blue = 1;
inline constexpr std::uint8_t Red = 2;
}  // namespace CubBriefingArrowKind

class CubBriefingArrow_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 37000;
  // Only this many waypoints get a model point, so only they are drawn.
  static constexpr std::uint32_t kMaxPoints = 100;

  CubBriefingArrow_CL() = default;
  ~CubBriefingArrow_CL() override;
  CubBriefingArrow_CL(const CubBriefingArrow_CL&) = delete;
  CubBriefingArrow_CL& operator=(const CubBriefingArrow_CL&) = delete;

  void BuildModel(std::uint8_t far_flag) override;
  void AppendWaypoint(const CubWaypoint& waypoint) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  // The arrow's script appends its waypoints, so it runs like any object's.
  void Update() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The route up to briefing time t: band, dots, arrowhead; moves the head.
  void DrawRoute(std::uint32_t t);
  // Where the labels of one frame may go: the map's screen rectangle less
  // what the page draws over it, and the labels already placed, each box
  // holding a label's outline.
  struct LabelBox {
    std::int32_t x0, y0, x1, y1;  // inclusive
  };
  struct LabelSpace {
    LabelBox map{0, 0, 639, 479};
    std::vector<LabelBox> covered;
    std::vector<LabelBox> placed;
  };
  // Own route only: the times of the waypoints passed, then what the next is.
  // Each label takes the first place beside its dot where it lies whole on
  // the map and clear of the others, else its usual place.
  void DrawLabel(std::uint32_t t);
  void DrawLabel(std::uint32_t t, LabelSpace* space);

  CubModelPoint Points[kMaxPoints];
  std::int32_t LabelFont = -1;
  std::uint8_t Kind = CubBriefingArrowKind::Own;
  CubPose Head;
  std::int32_t Bearing = 9000;
};
