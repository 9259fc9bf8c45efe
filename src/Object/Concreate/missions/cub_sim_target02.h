// A board to walk into: the lesson goes on when a unit touches it.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget02_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41001;

  std::int32_t GetTypeId() override { return kTypeId; }
  bool Collide(CubObjBase_CL* other) override;
  void Draw() override { DrawBoard(); }

 protected:
  std::int32_t BoxEdge() const override { return 2000; }
};
