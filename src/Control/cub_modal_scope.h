// Keeps what the online client shows as modal for the length of a scope:
// whatever a dialog or a request puts up is taken down when it returns.
#pragma once

#include <string>
#include <vector>

#include "Control/Online/cub_vlsim_inet_control.h"

class CubModalScope {
 public:
  explicit CubModalScope(CubVLSimInetControl_CL* client)
      : client_(client), kind_(client->ModalKind), lines_(client->ModalLines) {}
  ~CubModalScope() {
    client_->ModalKind = kind_;
    client_->ModalLines = lines_;
  }
  CubModalScope(const CubModalScope&) = delete;
  CubModalScope& operator=(const CubModalScope&) = delete;

 private:
  CubVLSimInetControl_CL* client_;
  std::string kind_;
  std::vector<std::string> lines_;
};
