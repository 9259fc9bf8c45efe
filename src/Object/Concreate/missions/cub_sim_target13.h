// Target 12 that throws flares in bursts.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target12.h"

// Keeps target 12's Update; the hooks add flares before the count and lead to scenario 1115
// instead of 1114.
class CubSimTarget13_CL : public CubSimTarget12_CL {
 public:
  static constexpr std::int32_t kTypeId = 41012;

  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  void BeforeCountdown() override;
  std::int32_t NextLesson() const override { return 1115; }
};
