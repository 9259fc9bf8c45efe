// The collision pass at the end of every frame, and the searches that share its
// spatial machinery: line of sight, statics near a point, and the top of a
// sloped box. Collisions and sight see only grid B; counting sees only grid A.
#include <climits>
#include <cstdint>

#include "Control/cub_object_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"

namespace {

constexpr std::int32_t kHalfCell = CubObjectManager_CL::kCellSize / 2;
// The sight line reuses its near cells while the sample's position modulo this
// stays the same.
constexpr std::int32_t kSightKeyModulus = 12500;
constexpr int kSightSamples = 50;
// From this version a negative coordinate counts as the upper half of its cell.
constexpr std::int32_t kSignedHalvesVersion = 105;

constexpr std::uint8_t kMeetsMovers = 71;  // units, structures, terrain (4 and 64)
constexpr std::uint8_t kMeetsUnits = 1;

bool IsTerrainClass(std::uint8_t c) { return c == 4 || c == kCollisionTerrain; }


bool ContainsPoint(const CubBoundingBox& box, const CubPose& p) {
  const std::int64_t x = p.x, y = p.y, z = p.z;
  return x >= box.xMin && x <= std::int64_t{box.xMin} + box.sizeX &&
         y >= std::int64_t{box.yBottom} - box.height && y <= box.yBottom && z >= box.zMin &&
         z <= std::int64_t{box.zMin} + box.sizeZ;
}

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// A box without extent on an axis has one edge there: its fraction is 0.
// The point is clamped into the box first, so only a box that wrapped round
// the range could give a fraction outside 0..1; it is held to that.
double Fraction(std::int64_t offset, std::int32_t size) {
  if (size == 0) return 0.0;
  const double f = static_cast<double>(offset) / size;
  return f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
}

std::int64_t Lerp(double f, std::int64_t delta) {
  return static_cast<std::int64_t>(f * static_cast<double>(delta));
}

}  // namespace

void CubObjectManager_CL::CollisionPass() {
  for (CubObjectListNode* node = MainList.first; node; node = node->next) CollideMover(node->object);
}

void CubObjectManager_CL::CollideMover(CubObjBase_CL* a) {
  std::uint8_t mask;
  switch (a->GetCollisionClass()) {
    case kCollisionUnit:
    case kCollisionProjectile:
      mask = kMeetsMovers;
      break;
    case kCollisionTarget:
      mask = kMeetsUnits;
      break;
    default:
      return;
  }
  // Taken once: the pushes of this turn do not move the box it is tested with.
  const CubPose a_pose = a->GetPose();
  const CubBoundingBox a_box = CubWorldBox(a);

  for (CubObjectList* list : {&MainList, &GroundList}) {
    for (CubObjectListNode* node = list->first; node; node = node->next) {
      CubObjBase_CL* b = node->object;
      const std::uint8_t b_class = b->GetCollisionClass();
      if (!(b_class & mask)) continue;
      // A part never collides with its direct parent, nor with a sibling.
      if (b == a || b->GetParent() == a || a->GetParent() == b) continue;
      if (a->GetParent() && a->GetParent() == b->GetParent()) continue;
      if (IsTerrainClass(b_class)) {
        auto* ground = dynamic_cast<CubGround_CL*>(b);
        if (!ground || !ground->IsBelowSurface(a)) continue;
        b->ResolveCollision(a, 1);
        if (a->Collide(b)) a->ProjectModel();
        continue;
      }
      CollideIfTouching(a, a_box, b);
    }
  }

  CubObjectList* cells[kNearCellSlots + 1];
  CollectNearCells(a_pose, cells);
  for (int i = 0; cells[i]; ++i) {
    for (CubObjectListNode* node = cells[i]->first; node; node = node->next)
      CollideIfTouching(a, a_box, node->object);
  }
}

void CubObjectManager_CL::CollideIfTouching(CubObjBase_CL* a, const CubBoundingBox& a_box,
                                            CubObjBase_CL* b) {
  const CubBoundingBox b_box = CubWorldBox(b);
  const std::int64_t ax = a_box.xMin, az = a_box.zMin, ay = a_box.yBottom;
  if (!(b_box.xMin <= ax + a_box.sizeX && std::int64_t{b_box.xMin} + b_box.sizeX >= ax)) return;
  if (!(b_box.zMin <= az + a_box.sizeZ && std::int64_t{b_box.zMin} + b_box.sizeZ >= az)) return;
  if (GetLowestGroundUnderBox(b_box, a_box) > ay) return;
  if (b_box.yBottom < ay - a_box.height) return;

  b->ResolveCollision(a, 1);
  if (a->Collide(b)) a->ProjectModel();
  if (b->Collide(a)) b->ProjectModel();
}

void CubObjectManager_CL::CollectNearCells(const CubPose& position,
                                           CubObjectList* (&out)[kNearCellSlots + 1]) {
  for (auto& slot : out) slot = nullptr;
  std::int32_t column = 0, row = 0;
  GridColumnRowOf(position, &column, &row);
  const std::int32_t rx = position.x % kCellSize;
  const std::int32_t rz = position.z % kCellSize;
  const std::int32_t version = Owner ? Owner->LogicVersion : CubSystemManager_CL::kLogicVersion;
  const bool signed_halves = version >= kSignedHalvesVersion;
  const bool sx = signed_halves ? position.x >= 0 : true;
  const bool sz = signed_halves ? position.z >= 0 : true;
  const bool upper_column = (rx >= kHalfCell) == sx;
  const bool upper_row = (rz >= kHalfCell) == sz;
  const std::int32_t low_c = upper_column ? column : column - 1;
  const std::int32_t low_r = upper_row ? row : row - 1;
  const std::int32_t high_c = low_c + 1, high_r = low_r + 1;

  const std::int32_t slots[kNearCellSlots][2] = {
      {low_c, low_r}, {high_c, low_r}, {high_c, high_r}, {low_c, high_r}};
  const bool own_outside = IsOutsideGrid(column, row);
  for (int i = 0; i < kNearCellSlots; ++i) {
    const std::int32_t c = slots[i][0], r = slots[i][1];
    if (!IsOutsideGrid(c, r)) {
      out[i] = &GridB[r][c];
    } else if (!own_outside || (c == column && r == row)) {
      // Outside the grid only the own cell, or any cell next to an own cell
      // inside, stands for the spare cell.
      out[i] = &SpareB;
    }
  }
}

std::uint8_t CubObjectManager_CL::CheckLineOfSight(const CubPose& from, const CubPose& to) {
  // Without a ground the line cannot run into it; only objects block it then.
  CubGround_CL* ground = GetGround();
  const auto step_of = [](std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((std::int64_t{b} - a) / kSightSamples);
  };
  const std::int32_t dx = step_of(from.x, to.x);
  const std::int32_t dy = step_of(from.y, to.y);
  const std::int32_t dz = step_of(from.z, to.z);
  CubPose p = from;
  std::uint8_t result = 255;
  std::int32_t key_x = INT32_MAX, key_z = INT32_MAX;
  CubObjectList* cells[kNearCellSlots + 1] = {};

  for (int i = 0; i < kSightSamples; ++i) {
    if (ground && p.y >= ground->HeightAt(p.x, p.y, p.z)) return 0;
    if (p.x % kSightKeyModulus != key_x || p.z % kSightKeyModulus != key_z)
      CollectNearCells(p, cells);
    for (int s = 0; cells[s]; ++s) {
      for (CubObjectListNode* node = cells[s]->first; node; node = node->next) {
        CubObjBase_CL* object = node->object;
        if (!ContainsPoint(CubWorldBox(object), p)) continue;
        if (object->GetTypeId() != kSmokeScreenType) return 0;
        result = 1;
      }
    }
    key_x = p.x % kSightKeyModulus;
    key_z = p.z % kSightKeyModulus;
    p.x += dx, p.y += dy, p.z += dz;
  }
  return result;
}

std::int32_t CubObjectManager_CL::CountNearbyStatics(const CubPose& point,
                                                     std::int32_t max_distance,
                                                     std::int32_t type_id,
                                                     std::int32_t min_height) {
  std::int32_t column = 0, row = 0;
  GridColumnRowOf(point, &column, &row);
  std::int32_t count = 0;
  // Every outside cell of the block stands for the spare cell again, so its
  // objects count once per such cell.
  for (std::int32_t dr = -1; dr <= 1; ++dr) {
    for (std::int32_t dc = -1; dc <= 1; ++dc) {
      const CubObjectList* cell = GetGridCellA(column + dc, row + dr);
      for (CubObjectListNode* node = cell->first; node; node = node->next) {
        CubObjBase_CL* object = node->object;
        if (type_id != 0 && type_id != object->GetTypeId()) continue;
        if (min_height != 0 && min_height > object->GetBoundingBox().height) continue;
        if (CubObjBase_CL::Distance3D(point, object->GetPose()) <= max_distance) ++count;
      }
    }
  }
  return count;
}

std::int32_t CubObjectManager_CL::HeightInCell(const CubBoundingBox& box, const CubPose& point) {
  // The corners run h0 (x, z), h1 (x + size x, z), h2 (x + size x, z - size z),
  // h3 (x, z - size z).
  // In 64 bits, the edges and the result wrapped: boxes of scripted objects may
  // reach past the range.
  const std::int64_t h[4] = {box.cornerHeights[0], box.cornerHeights[1], box.cornerHeights[2],
                             box.cornerHeights[3]};
  const std::int32_t x = Clamp(point.x, box.xMin, CubWrap(std::int64_t{box.xMin} + box.sizeX));
  const std::int32_t z = Clamp(point.z, CubWrap(std::int64_t{box.zMin} - box.sizeZ), box.zMin);
  const double fx = Fraction(std::int64_t{x} - box.xMin, box.sizeX);
  const double fz = Fraction(std::int64_t{box.zMin} - z, box.sizeZ);
  const std::int64_t edge_z = CubWrap(h[0] + Lerp(fx, CubWrap(h[1] - h[0])));
  const std::int64_t edge_x = CubWrap(h[0] + Lerp(fz, CubWrap(h[3] - h[0])));
  const std::int64_t first =
      CubWrap(edge_x + Lerp(fx, CubWrap(h[1] + Lerp(fz, CubWrap(h[2] - h[1])) - edge_x)));
  const std::int64_t second =
      CubWrap(edge_z + Lerp(fz, CubWrap(h[3] + Lerp(fx, CubWrap(h[2] - h[3])) - edge_z)));
  return CubWrap(box.yBottom - (first + second) / 2);
}

std::int32_t CubObjectManager_CL::GetLowestGroundUnderBox(const CubBoundingBox& obstacle,
                                                          const CubBoundingBox& footprint) {
  const std::int32_t x0 = footprint.xMin, x1 = CubWrap(std::int64_t{x0} + footprint.sizeX);
  const std::int32_t z0 = footprint.zMin, z1 = CubWrap(std::int64_t{z0} - footprint.sizeZ);
  const CubPose corners[4] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
  std::int32_t lowest = INT32_MAX;
  for (const CubPose& c : corners) {
    const std::int32_t y = HeightInCell(obstacle, c);
    if (y < lowest) lowest = y;
  }
  return lowest;
}
