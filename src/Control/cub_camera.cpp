#include "Control/cub_camera.h"

#include "Control/cub_system_manager.h"

void CubCamera_CL::Init(CubSystemManager_CL* owner, const CubPose&, const CubAngles&) { Owner = owner; }
void CubCamera_CL::FollowPlayer() {}
double CubCamera_CL::GetZoom() const { return Zoom; }
