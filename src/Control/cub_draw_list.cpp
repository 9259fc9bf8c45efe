#include "Control/cub_draw_list.h"

#include <algorithm>
#include <bit>

#include "Control/cub_camera.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_obj_base.h"
#include "kit/kit.h"

namespace {

// Terrain windows: 37 x 37 near points, 15 x 15 far points.
constexpr std::int32_t kNearPoints = 37;
constexpr std::int32_t kFarPoints = 15;
// Cells are sorted behind objects at the same distance.
constexpr std::uint32_t kNearCellBias = 2048;
constexpr std::uint32_t kFarCellBias = 20480;

}  // namespace

CubDrawList_CL::CubDrawList_CL() : WireViewColor(GetColor(120, 120, 50)) {}

void CubDrawList_CL::Reset(CubSystemManager_CL* root) {
  if (root) Root = root;
  // Only the entries taken since the last reset hold anything.
  for (std::int32_t i = 0; i < Count; ++i) Entries[i] = CubDrawEntry{};
  Head = nullptr;
  Count = 0;
  for (auto& lane : laneHeads_) lane = nullptr;
  placed_ = 0;
}

void CubDrawList_CL::AddObject(CubCamera_CL* camera, CubObjBase_CL* object) {
  if (!object || !object->IsVisible()) return;
  CubPose eye;
  CubAngles angles;
  camera->GetPose(&eye, &angles);
  const std::uint8_t cls = object->GetCollisionClass();
  if (cls == kCollisionTerrain) {
    AddCells(eye, object, kNearPoints, kNearCellBias, true);
  } else if (cls == kCollisionFarTerrain) {
    AddCells(eye, object, kFarPoints, kFarCellBias, false);
  } else {
    const CubPose pose = object->GetPose();
    Add(static_cast<std::uint32_t>(CubObjBase_CL::Distance3D(eye, pose)), object, cls, 0, 0);
  }
}

void CubDrawList_CL::AddCells(const CubPose& camera, CubObjBase_CL* object,
                              std::int32_t points_per_side, std::uint32_t bias,
                              bool test_distance) {
  const CubModelPoint* points = object->ModelPoints;
  // A terrain whose window is not built yet has no cells to show.
  if (!points ||
      object->ModelPointCount < static_cast<std::uint32_t>(points_per_side * points_per_side))
    return;
  const CubPose pose = object->GetPose();
  const std::uint8_t cls = object->GetCollisionClass();
  auto at = [&](std::int32_t column, std::int32_t row) -> const CubModelPoint& {
    return points[row * points_per_side + column];
  };
  for (std::int32_t i = 0; i < points_per_side - 1; ++i) {
    for (std::int32_t j = 0; j < points_per_side - 1; ++j) {
      const CubModelPoint& a = at(i, j);
      const CubModelPoint& b = at(i + 1, j);
      const CubModelPoint& c = at(i, j + 1);
      const CubModelPoint& d = at(i + 1, j + 1);
      CubPose centre;
      // In 64 bits, then wrapped: the cells follow a camera anywhere in the range.
      centre.x = CubWrap((std::int64_t{a.x} + b.x + c.x + d.x) / 4 + pose.x);
      centre.y = CubWrap((std::int64_t{a.y} + b.y + c.y + d.y) / 4 + pose.y);
      centre.z = CubWrap((std::int64_t{a.z} + b.z + c.z + d.z) / 4 + pose.z);
      const std::uint32_t key =
          static_cast<std::uint32_t>(CubObjBase_CL::Distance3D(camera, centre)) + bias;
      if (test_distance &&
          static_cast<std::int64_t>(key) > static_cast<std::int64_t>(object->DrawDistance))
        continue;
      Add(key, object, cls, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j));
    }
  }
}

void CubDrawList_CL::Add(std::uint32_t key, CubObjBase_CL* object, std::uint8_t collision_class,
                         std::uint8_t column, std::uint8_t row) {
  std::int32_t index = 0;
  if (Count < kCapacity) {
    index = Count++;
  } else {
    // Full: the farthest entry makes room for a nearer (or as near) one.
    if (key > Head->key) return;
    CubDrawEntry* reused = Head;
    index = static_cast<std::int32_t>(reused - Entries);
    // The head is first in every lane it rises to.
    for (int lane = 0; lane < heights_[index]; ++lane) laneHeads_[lane] = lanes_[index][lane];
    Head = Head->next;
  }
  CubDrawEntry& entry = Entries[index];
  entry.key = key;
  entry.object = object;
  entry.next = nullptr;
  entry.collisionClass = collision_class;
  entry.column = column;
  entry.row = row;
  Insert(index);
}

void CubDrawList_CL::Insert(std::int32_t index) {
  CubDrawEntry* entry = &Entries[index];
  const std::uint32_t key = entry->key;
  // A quarter of the entries rise to lane 1, a sixteenth to lane 2, and so on.
  std::uint32_t h = ++placed_;
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  const int height = h == 0 ? kLanes : std::min(kLanes, std::countr_zero(h) / 2);
  heights_[index] = static_cast<std::uint8_t>(height);

  // `at` is the last entry of greater or equal key found so far; null stands
  // before the head. Each lane is a sub-chain of the one below, in draw order.
  CubDrawEntry* at = nullptr;
  auto lane_after = [&](int lane) -> CubDrawEntry*& {
    return at ? lanes_[at - Entries][lane] : laneHeads_[lane];
  };
  for (int lane = kLanes - 1; lane >= 0; --lane) {
    for (CubDrawEntry* ahead = lane_after(lane); ahead && ahead->key >= key;
         ahead = lane_after(lane))
      at = ahead;
    if (lane < height) {
      lanes_[index][lane] = lane_after(lane);
      lane_after(lane) = entry;
    }
  }
  for (CubDrawEntry* ahead = at ? at->next : Head; ahead && ahead->key >= key; ahead = ahead->next)
    at = ahead;
  CubDrawEntry*& link = at ? at->next : Head;
  entry->next = link;
  link = entry;
}

void CubDrawList_CL::Forget(const CubObjBase_CL* object) {
  for (std::int32_t i = 0; i < Count; ++i)
    if (Entries[i].object == object) Entries[i].object = nullptr;
}

void CubDrawList_CL::DrawAll() {
  // A terrain object gives hundreds of entries: its drawer is looked up once
  // for each run of them (the cross-cast costs more than drawing a far cell).
  CubObjBase_CL* terrain = nullptr;
  CellDrawer* cells = nullptr;
  for (CubDrawEntry* entry = Head; entry; entry = entry->next) {
    if (!entry->object) continue;
    if (Root && Root->ObjectManager.IsFlirOn() == 1) {
      SetDrawBright(0, 255, 0);
    } else {
      SetDrawBright(254, 254, 254);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    if (entry->collisionClass == kCollisionTerrain ||
        entry->collisionClass == kCollisionFarTerrain) {
      if (entry->object != terrain) {
        terrain = entry->object;
        cells = dynamic_cast<CellDrawer*>(terrain);
      }
      if (cells) cells->DrawCell(entry->column, entry->row);
    } else {
      entry->object->Draw();
    }
  }
}
