// Target 04 that also notices enemies all round within 80000.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target04.h"

class CubSimTarget18_CL : public CubSimTarget04_CL {
 public:
  static constexpr std::int32_t kTypeId = 41017;

  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  std::uint32_t AllRound() const override { return 80000; }
};
