/*
 * Supplies the shared parts of scenery: visibility, face drawing, ground placement and the copying
 * of a fixed model into an object. A CubSceneryLook owns the point and face records, and the
 * object receives raw pointers to them, so the look must live as long as the object uses them.
 * AddQuads encodes a face's palette entry in its colour word, and PaletteDrawQuad decodes it with
 * the same base.
 */
#include "Object/Concreate/scenery/cub_scenery.h"

#include <memory>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace CubScenery {
namespace {

constexpr std::uint32_t kFlatColourBase = 0x10000000;
constexpr std::int32_t kNearBelowDistance = 10000;

// A template because model points and poses carry the same projected fields but are different
// types.
template <class Point>
bool Visible(CubObjBase_CL* object, const Point& p, std::int32_t y_min, std::int32_t y_max) {
  if (object->AlwaysVisible) return true;
  // Compared unsigned, so a negative distance becomes a huge one and fails.
  if (static_cast<std::uint32_t>(p.distance) > static_cast<std::uint32_t>(object->DrawDistance))
    return false;
  // Comes before the window test, so a near point below row 480 passes whatever its column or
  // depth.
  if (object->GetCollisionClass() == kCollisionStructure && p.distance < kNearBelowDistance &&
      p.screenY > 480)
    return true;
  return p.screenX >= -1000 && p.screenX <= 1640 && p.screenY >= y_min && p.screenY <= y_max &&
         p.depth >= 50;
}

}  // namespace

void StructureUpdate(CubObj3d_CL* object) {
  // The qualified call runs the base version even when the class overrides Update; an unqualified
  // one would come back here without end for classes whose Update calls this function.
  object->CubObjBase_CL::Update();
  object->SortQuadsByDepth();
}

bool StructureIsPointVisible(CubObjBase_CL* object, const CubModelPoint& point, std::int32_t y_min,
                             std::int32_t y_max) {
  return Visible(object, point, y_min, y_max);
}

bool StructureIsPointVisible(CubObjBase_CL* object, const CubPose& point, std::int32_t y_min,
                             std::int32_t y_max) {
  return Visible(object, point, y_min, y_max);
}

void PaletteDrawQuad(CubObj3d_CL* object, CubModelQuad* quad) {
  if (quad->colorWord < kFlatColourBase) {
    object->CubObj3d_CL::DrawQuad(quad);
    return;
  }
  const std::uint32_t entry = quad->colorWord - kFlatColourBase;
  if (entry >= static_cast<std::uint32_t>(CubSystemManager_CL::kColorCount)) return;
  const std::uint8_t* rgb = object->System->ColorTable[entry];
  object->DrawFlatQuad(quad, rgb[0], rgb[1], rgb[2]);
}

namespace {
// False for a face turned away from the camera; tints the object under night vision.
bool FacesCamera(CubObj3d_CL* object, const CubModelQuad* quad, const CubTint* flir) {
  CubPose p[3];
  for (int i = 0; i < 3; ++i) {
    p[i].screenX = quad->corners[i]->screenX;
    p[i].screenY = quad->corners[i]->screenY;
  }
  // The first three corners decide for the whole face. A face turned away returns before the tint,
  // so it leaves the brightness unchanged.
  if (CubCommonCalc_CL::TestOrientationOnScreen(p[0], p[1], p[2]) == -1) return false;
  if (flir && object->System->ObjectManager.IsFlirOn() == 1) SetDrawBright(flir->r, flir->g, flir->b);
  return true;
}
}  // namespace

void CulledDrawQuad(CubObj3d_CL* object, CubModelQuad* quad, const CubTint* flir) {
  if (FacesCamera(object, quad, flir)) object->CubObj3d_CL::DrawQuad(quad);
}

void CulledPaletteDrawQuad(CubObj3d_CL* object, CubModelQuad* quad, const CubTint* flir) {
  if (FacesCamera(object, quad, flir)) PaletteDrawQuad(object, quad);
}

std::int32_t HeadingBand(std::int32_t heading) {
  // The band around 0 spans the wrap, hence the "or": 1000 and 35000 both give 0.
  if (heading <= 4500 || heading > 31500) return 0;
  if (heading <= 13500) return 1;
  return heading <= 22500 ? 2 : 3;
}

void PlaceOnGround(CubObjBase_CL* object) {
  const CubGround_CL* ground = object->System->ObjectManager.GetGround();
  if (!ground) return;
  object->Pose.y = ground->HeightAt(object->Pose.x, object->Pose.y, object->Pose.z) - 1;
}

// Only a reference to the model is kept, so the table must outlive the look. The arrays are sized
// once here and never reallocated, which keeps the pointers handed out valid.
CubSceneryLook::CubSceneryLook(const CubPartModel& model)
    : Model(model),
      Points(std::make_unique<CubModelPoint[]>(model.points.size())),
      QuadRecords(std::make_unique<CubModelQuad[]>(model.faces.size())) {}

void CubSceneryLook::Build(CubObjBase_CL* object) {
  for (std::size_t i = 0; i < Model.points.size(); ++i) {
    Points[i].x = Model.points[i].x;
    Points[i].y = Model.points[i].y;
    Points[i].z = Model.points[i].z;
  }
  object->ModelPoints = Points.get();
  object->ModelPointCount = static_cast<std::uint32_t>(Model.points.size());
}

void CubSceneryLook::BuildLod(CubObjBase_CL* object) {
  // The list ends at the first negative index; an index beyond the model is skipped. Points not
  // listed keep their last values.
  for (std::int32_t index : object->LodPoints) {
    if (index < 0) break;
    if (static_cast<std::size_t>(index) >= Model.points.size()) continue;
    Points[index].x = Model.points[index].x;
    Points[index].y = Model.points[index].y;
    Points[index].z = Model.points[index].z;
  }
  object->ModelPoints = Points.get();
  object->ModelPointCount = static_cast<std::uint32_t>(Model.points.size());
}

// Call it once per object: a second call would append the same records again.
void CubSceneryLook::AddQuads(CubObj3d_CL* object) {
  Build(object);
  for (std::size_t f = 0; f < Model.faces.size(); ++f) {
    const CubPartFace& face = Model.faces[f];
    CubModelQuad& q = QuadRecords[f];
    for (int k = 0; k < 4; ++k) q.corners[k] = &Points[face.corners[k]];
    // Palette entry 3 becomes 0x10000003; a textured face gets 0, below the base, and so takes the
    // textured path in PaletteDrawQuad.
    q.colorWord = face.palette == kTextured ? 0 : kFlatColourBase + static_cast<std::uint32_t>(face.palette);
    q.textureIndex = face.texture;
    object->AddQuad(&q);
  }
}

}  // namespace CubScenery
