#include "Object/Concreate/effects/cub_trace_line.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubTraceLine_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kTraceLine, *this);
  for (CubModelPoint& p : Mesh.points) p.z *= Length;
}

void CubTraceLine_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = 1120000;
  DetailDistance = 1120000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kTraceLine, *this);
}

std::int32_t CubTraceLine_CL::SetEnds(CubPose target) {
  // The model runs along its own +z, which the look from the segment to the
  // target turns onto the target.
  CubAngles angles;
  DirectionTo(Pose, target, &angles);
  SetAngles(angles);
  Length = Distance3D(Pose, target);
  return Length;
}

void CubTraceLine_CL::Update() {
  if (static_cast<std::int64_t>(Age) >= Life) Remove();
  CubObj3d_CL::Update();
}

void CubTraceLine_CL::DrawQuad(CubModelQuad* quad) {
  // A life below 1 would divide by nothing: it fades as over one frame.
  const double life = std::max(Life, 1);
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 50, 0);
    SetDrawBlendMode(DX_BLENDMODE_SUB, static_cast<int>(100.0 - Age * 90.0 / life));
  } else {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(150.0 - Age * 130.0 / life));
  }
  CubObj3d_CL::DrawQuad(quad);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
