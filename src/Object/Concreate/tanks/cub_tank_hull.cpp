/*
 * Keeps a tank hull's points and faces, and gives its subclasses access to turret, gun and sound.
 * BuildModel rewrites the points in place while the faces hold pointers to them, so both vectors
 * get their size in the constructor and must not be resized afterwards.
 */
#include "Object/Concreate/tanks/cub_tank_hull.h"

#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"

namespace {
constexpr std::uint32_t kFlatColourBase = 0x10000000;
}

CubTankHull_CL::CubTankHull_CL(const CubPartModel& model, bool far_view_only)
    : Model(model),
      FarViewOnly(far_view_only),
      Points(model.points.size()),
      Quads(model.faces.size()) {}

void CubTankHull_CL::BuildModel(std::uint8_t far_flag) {
  auto write = [&](std::size_t i) {
    Points[i] = CubModelPoint{};
    Points[i].x = Model.points[i].x;
    Points[i].y = Model.points[i].y;
    Points[i].z = Model.points[i].z;
  };
  // In the far view only the listed points are rewritten and the others keep their earlier values.
  // The list ends at the first negative index; an index past the model is skipped.
  if (FarViewOnly && far_flag) {
    for (std::int32_t index : LodPoints) {
      if (index < 0) break;
      if (static_cast<std::size_t>(index) < Points.size()) write(static_cast<std::size_t>(index));
    }
  } else {
    for (std::size_t i = 0; i < Points.size(); ++i) write(i);
  }
  ModelPoints = Points.data();
  ModelPointCount = static_cast<std::uint32_t>(Points.size());
}

void CubTankHull_CL::AddModelQuads() {
  // Builds with flag 0, so every point is filled before a face refers to it.
  BuildModel(0);
  for (std::size_t f = 0; f < Quads.size(); ++f) {
    const CubPartFace& face = Model.faces[f];
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    // Palette 0 marks a face drawn with its texture alone (the Type-98's sides).
    Quads[f].colorWord =
        face.palette == 0 ? 0 : kFlatColourBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    AddQuad(&Quads[f]);
  }
}

// Returns null when there is no joint manager, no joint at that path or no part on it, so callers
// need a fallback.
CubObjBase_CL* CubTankHull_CL::PartAt(std::int32_t path) const {
  const CubJointManager_CL* joints = GetJointManager();
  if (!joints) return nullptr;
  const CubJointNode* node = joints->FindJoint(static_cast<std::uint32_t>(path));
  return node ? node->part : nullptr;
}

void CubTankHull_CL::Sound(std::int32_t sound, std::uint32_t mode, const CubPose& at,
                           const CubAngles& angles, const CubPose& velocity,
                           std::int32_t cone_half_angle, std::uint32_t distance,
                           std::uint32_t volume) {
  // A hull without a system drops the request silently.
  if (!System) return;
  CubSoundRequest r;
  r.sound = sound;
  r.mode = mode;
  r.source = at;
  r.angles = angles;
  r.velocity = velocity;
  r.coneOffset = 0;
  r.coneHalfAngle = cone_half_angle;
  r.audibleDistance = distance;
  r.sender = ObjectId;
  r.volume = volume;
  System->SoundManager.PlaySeAt(r);
}

CubPose CubTankHull_CL::Velocity() const {
  CubPose v;
  // The three speeds are copied as they are, without being turned by the hull's angles.
  v.x = LateralSpeed;
  v.y = VerticalSpeed;
  v.z = ForwardSpeed;
  return v;
}
