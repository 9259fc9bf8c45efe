// The user token: the digest of the server key, its line ends dropped, and
// the phrase the service shares with us.
#include "Control/cub_vlsim_inet_control.h"

std::string CubVLSimInetControl_CL::MakeUserToken(const std::string& key) {
  return Transport.Md5Hex(CubHttpClient_CL::StripNewlines(key) + TokenPhrase);
}
