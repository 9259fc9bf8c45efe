// Base of the player's machines: what the camera and the input loop read of it.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubPlayer_CL : public CubGameObject_CL {
 public:
  // The machine's type number: 0 Type-12, 90000 JagdPanther, 90001 AH-64D,
  // 90002 CCV Type-82, 90003 V19E1, 90004 ZO-1.
  virtual std::int32_t GetMachineKind() const { return 0; }

  std::int32_t DlsView = 0;         // not 0 while the tactical map is shown
  std::int32_t RemoteViewUnitId = 0;
  std::uint8_t OwnFlir = 0;
  char MessageText[19] = {};
  std::uint8_t MessageCountdown = 0;
  std::int32_t ViewYaw = 0;
  std::int32_t ForwardSpeed = 0;
  std::int32_t SlideSpeed = 0;
  std::int32_t TiltValue = 0;
};
