// Client of the online replay service.
#pragma once

class CubVLSimInetControl_CL {
 public:
  CubVLSimInetControl_CL() = default;
  virtual ~CubVLSimInetControl_CL() = default;
};
