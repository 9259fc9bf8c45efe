/*
 * Tells whether the service announced a newer version.
 */
#include "Control/Online/cub_vlsim_inet_control.h"


bool CubVLSimInetControl_CL::IsNewerVersionThan(std::int32_t version) const {
  // Unsigned, so -1 exceeds any accepted `LatestVersion`.
  return LatestVersion != 0 &&
         static_cast<std::uint32_t>(version) < static_cast<std::uint32_t>(LatestVersion);
}
