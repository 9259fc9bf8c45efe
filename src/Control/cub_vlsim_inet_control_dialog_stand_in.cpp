// Stand-ins for the panel and the key waits until the dialogs land: nothing
// is drawn, an OK wait answers at once and an OK/Cancel wait answers Cancel,
// so that no unanswered question can sign anybody up.
#include "Control/cub_vlsim_inet_control.h"

void CubVLSimInetControl_CL::DrawPanel(const char* const*, std::int32_t, const char*) {}

std::int32_t CubVLSimInetControl_CL::WaitOkKey() { return 28; }

std::int32_t CubVLSimInetControl_CL::WaitOkCancelKey() { return 0; }

std::int32_t CubVLSimInetControl_CL::WaitKeysReleased() { return 0; }
