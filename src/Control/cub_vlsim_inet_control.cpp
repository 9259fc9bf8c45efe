#include "Control/cub_vlsim_inet_control.h"

void CubVLSimInetControl_CL::StartUp(CubSystemManager_CL* root) {
  Root = root;
  StartupPending = 0;
}

bool CubVLSimInetControl_CL::IsNewerVersionThan(std::int32_t version) const {
  return LatestVersion != 0 &&
         static_cast<std::uint32_t>(version) < static_cast<std::uint32_t>(LatestVersion);
}
