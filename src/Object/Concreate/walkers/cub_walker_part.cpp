/*
 * Turns a fixed model table into a drawable part that owns its points and quads. Init3d builds the
 * points in full, aims the quads at them, registers the kept point and then adds the quads. Later
 * builds rewrite the same storage, so the quads need no new setup when points change.
 */
#include "Object/Concreate/walkers/cub_walker_part.h"

#include "Object/cub_joint_manager.h"

namespace {
constexpr std::uint32_t kPaletteBase = 0x10000000;
}

CubWalkerPart_CL::CubWalkerPart_CL(const CubPartModel& model, std::int32_t type_id,
                                   std::int32_t kept_point)
    : Model(model),
      TypeId(type_id),
      KeptPoint(kept_point),
      Points(model.points.size()),
      Quads(model.faces.size()) {}

void CubWalkerPart_CL::BuildModel(std::uint8_t partial) {
  if (DirectWrite) {
    for (std::size_t i = 0; i < Points.size(); ++i) {
      Points[i].x = Model.points[i].x;
      Points[i].y = Model.points[i].y;
      Points[i].z = Model.points[i].z;
    }
    ModelPoints = Points.data();
    ModelPointCount = static_cast<std::uint32_t>(Points.size());
    return;
  }
  auto write = [this](std::size_t i) {
    Points[i] = CubModelPoint{};
    Points[i].x = Model.points[i].x;
    Points[i].y = Model.points[i].y;
    Points[i].z = Model.points[i].z;
  };
  if (partial && !FullBuildsOnly) {
    // Far away only the pivots and the points other code reads stay current.
    for (std::int32_t index : LodPoints) {
      if (index == -1) break;
      // An index equal to the point count is already out of range: with 30 points, 29 is written
      // and 30 is skipped.
      if (static_cast<std::size_t>(index) < Points.size()) write(static_cast<std::size_t>(index));
    }
  } else {
    for (std::size_t i = 0; i < Points.size(); ++i) write(i);
  }
  ModelPoints = Points.data();
  ModelPointCount = static_cast<std::uint32_t>(Points.size());
}

void CubWalkerPart_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  // Zero asks for a full build, since the part's own kept point joins the far list only further
  // down.
  BuildModel(0);
  for (std::size_t f = 0; f < Quads.size(); ++f) {
    const CubPartFace& face = Model.faces[f];
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[static_cast<std::size_t>(face.corners[k])];
    Quads[f].colorWord = kPaletteBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
  }
  // Point 0 is a valid choice, so the test is for a negative number and not for zero.
  if (KeptPoint >= 0) KeepPointCurrent(KeptPoint);
  for (CubModelQuad& q : Quads) AddQuad(&q);
}

void CubWalkerPart_CL::OnDestroyed(CubObjBase_CL* /*attacker*/) {
  if (RemovesOnDestroyed) CubJointManager_CL::RemovePartAndBelow(this);
}
