// The object base's side of a collision: its box, and how a unit is pushed out
// of what it touches. The collision pass of the object manager finds the pairs.
#include <cstdint>
#include <cstdlib>

#include "Control/cub_object_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"

namespace {

constexpr const char* kSource = "Object/cub_obj_base";
constexpr const char* kUnknownClass = "不明なオブジェクト種別です。";

// Older recordings rely on the vertical choice without the recent-structure rule.
constexpr std::int32_t kStructureLiftVersion = 105;
// Above this start-of-frame y (below ground level) every push-out is vertical.
constexpr std::int32_t kDeepStartY = 300;

std::int64_t Abs64(std::int64_t v) { return v < 0 ? -v : v; }

// The shorter way out of an overlap along one axis: toward the minus side by
// the overlap at T's far edge, or toward the plus side by the one at its near
// edge, each one more than the overlap so that touching faces part. A tie
// goes to the minus side.
std::int64_t ShorterPush(std::int64_t toward_minus, std::int64_t toward_plus) {
  const std::int64_t n = -(Abs64(toward_minus) + 1);
  const std::int64_t p = Abs64(toward_plus) + 1;
  return Abs64(n) <= Abs64(p) ? n : p;
}

// Push along one horizontal axis, 0 when the spans do not meet (edges count).
std::int64_t AxisPush(std::int64_t t_min, std::int64_t t_size, std::int64_t o_min,
                      std::int64_t o_size) {
  const std::int64_t t_max = t_min + t_size;
  const std::int64_t o_max = o_min + o_size;
  if (o_min > t_max || o_max < t_min) return 0;
  return ShorterPush(t_max - o_min, o_max - t_min);
}


// Heading sectors of 90 degrees centred on the axes; S0 is centred on heading 0.
int HeadingSector(std::int32_t heading) {
  if (heading < 4500 || heading >= 31500) return 0;
  if (heading < 13500) return 1;
  if (heading < 22500) return 2;
  return 3;
}

// Side codes by push axis and sign (rows) and heading sector (columns): for a
// unit facing local -z, 4 the obstacle is ahead, 5 behind, 2 left, 3 right.
constexpr std::int32_t kSideZPlus[4] = {4, 2, 5, 3};
constexpr std::int32_t kSideZMinus[4] = {5, 3, 4, 2};
constexpr std::int32_t kSideXPlus[4] = {3, 4, 2, 5};
constexpr std::int32_t kSideXMinus[4] = {2, 5, 3, 4};

}  // namespace

CubBoundingBox CubObjBase_CL::GetBoundingBox() {
  CubBoundingBox box;
  if (!ModelPoints || ModelPointCount == 0) return box;
  box.xMin = ModelPoints[0].x;
  box.yBottom = ModelPoints[0].y;
  box.zMin = ModelPoints[0].z;
  // In 64 bits, stored wrapped: a model scaled past the range still gives a box.
  for (std::uint32_t i = 0; i < ModelPointCount; ++i) {
    const CubModelPoint& p = ModelPoints[i];
    const std::int64_t x = p.x, y = p.y, z = p.z;
    if (x < box.xMin) box.sizeX = CubWrap(box.sizeX + (box.xMin - x)), box.xMin = p.x;
    if (x > box.xMin + std::int64_t{box.sizeX}) box.sizeX = CubWrap(x - box.xMin);
    if (z < box.zMin) box.sizeZ = CubWrap(box.sizeZ + (box.zMin - z)), box.zMin = p.z;
    if (z > box.zMin + std::int64_t{box.sizeZ}) box.sizeZ = CubWrap(z - box.zMin);
    // y grows downwards: the bottom is the largest y, the top lies height above it.
    if (y < box.yBottom - std::int64_t{box.height}) box.height = CubWrap(box.yBottom - y);
    if (y > box.yBottom) box.height = CubWrap(box.height + (y - box.yBottom)), box.yBottom = p.y;
  }
  for (std::int32_t& h : box.cornerHeights) h = box.height;
  return box;
}

bool CubObjBase_CL::Collide(CubObjBase_CL* other) { return ResolveCollision(other, 0); }

bool CubObjBase_CL::ResolveCollision(CubObjBase_CL* other, std::uint8_t no_move) {
  switch (GetCollisionClass()) {
    case kCollisionUnit:
      break;
    case kCollisionStructure:
    case 4:
    case kCollisionNone:
    case kCollisionTarget:
    case kCollisionProjectile:
    case kCollisionTerrain:
    case kCollisionFarTerrain:
      return false;
    default:
      if (System) System->FatalValue(kUnknownClass, kSource, 3992, GetTypeId());
      CubEndProcess();
  }

  const std::uint8_t other_class = other->GetCollisionClass();
  if (other_class == 4 || other_class == kCollisionTerrain) {
    auto* ground = dynamic_cast<CubGround_CL*>(other);
    // Only a ground object knows its heights; anything else of a terrain class
    // has nothing to stand on.
    if (!ground) return false;
    const CubBoundingBox box = GetBoundingBox();
    const std::int32_t bottom = CubWrap(std::int64_t{Pose.y} + box.yBottom);
    CubPose push;
    push.y = CubWrap(std::int64_t{ground->HeightAt(Pose.x, bottom, Pose.z)} - bottom);
    if (!no_move) MoveBy(push);
    OnCollide(other, 1, push);
    return true;
  }
  if (other_class != kCollisionUnit && other_class != kCollisionStructure) return false;

  const CubBoundingBox t = CubWorldBox(this);
  const CubBoundingBox o = CubWorldBox(other);

  const std::int64_t x_push = AxisPush(t.xMin, t.sizeX, o.xMin, o.sizeX);
  const std::int64_t z_push = AxisPush(t.zMin, t.sizeZ, o.zMin, o.sizeZ);

  // The other's top is taken where it is highest under T's corners, so a
  // sloped roof lifts T as far as its highest corner needs.
  const std::int64_t top = CubObjectManager_CL::GetLowestGroundUnderBox(o, t);
  const std::int64_t t_top = std::int64_t{t.yBottom} - t.height;
  std::int64_t y_push = 0;
  if (!(top > t.yBottom || o.yBottom < t_top)) y_push = ShorterPush(t.yBottom - top, o.yBottom - t_top);

  if (x_push == 0 || y_push == 0 || z_push == 0) return false;
  std::int64_t m = Abs64(x_push);
  if (Abs64(z_push) < m) m = Abs64(z_push);
  if (Abs64(y_push) < m) m = Abs64(y_push);

  const bool deep_start = StartOfFramePose.y > kDeepStartY;
  std::uint8_t code;
  if (m == Abs64(y_push) || deep_start) {
    code = y_push < 0 ? 1 : 0;
  } else if (m == Abs64(z_push)) {
    code = z_push > 0 ? 5 : 4;
  } else {
    code = x_push < 0 ? 3 : 2;
  }
  const auto recent_structure = [this] {
    return static_cast<std::uint32_t>(StructureContactAge) >= Age - 1;
  };
  // Still pushed the same way as last frame: the structure contact is old news.
  if (code == ContactCode && recent_structure()) StructureContactAge = 0;
  ContactCode = code;

  const std::int32_t version = System ? System->LogicVersion : CubSystemManager_CL::kLogicVersion;
  CubPose push;
  std::int32_t side;
  if (m == Abs64(y_push) || deep_start ||
      (recent_structure() && version >= kStructureLiftVersion)) {
    StructureContactAge = 0;
    push.y = static_cast<std::int32_t>(y_push);
    side = y_push > 0 ? 0 : 1;
  } else {
    const int sector = HeadingSector(Angles.heading);
    if (m == Abs64(z_push)) {
      push.z = static_cast<std::int32_t>(z_push);
      side = z_push > 0 ? kSideZPlus[sector] : kSideZMinus[sector];
    } else {
      push.x = static_cast<std::int32_t>(x_push);
      side = x_push > 0 ? kSideXPlus[sector] : kSideXMinus[sector];
    }
    if (other_class == kCollisionStructure) StructureContactAge = static_cast<std::int32_t>(Age);
  }

  if (!no_move) {
    MoveBy(push);
    if (JointManager) JointManager->MoveAllParts(push);
  }
  OnCollide(other, side, push);
  return true;
}

CubBoundingBox CubWorldBox(CubObjBase_CL* object) {
  CubBoundingBox box = object->GetBoundingBox();
  const CubPose pose = object->GetPose();
  box.xMin = CubWrap(std::int64_t{box.xMin} + pose.x);
  box.yBottom = CubWrap(std::int64_t{box.yBottom} + pose.y);
  box.zMin = CubWrap(std::int64_t{box.zMin} + pose.z);
  return box;
}
