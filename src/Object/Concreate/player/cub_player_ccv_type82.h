// The CCV Type-82 player machine, as far as its squad and HQ-support menus
// reach into it: the support calls left, their cool-downs and the map marks.
// The rest of the machine is the Type-12's until the CCV's own arrives.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/Concreate/player/cub_player.h"

struct CubMapMark {
  std::int32_t x = 0;
  std::int32_t z = 0;
  std::int32_t frame = 0;
  std::int32_t kind = 0;
};

class CubPlayerCcvType82_CL : public CubPlayer_CL {
 public:
  static constexpr std::int32_t kMachine = 90002;
  static constexpr std::int32_t kAgm = 0x1000;
  static constexpr std::int32_t kCas = 0x2000;
  static constexpr std::int32_t kLalo = 0x4000;
  static constexpr std::int32_t kFs = 0x8000;

  void Update() override;
  std::int32_t GetMachineKind() const override { return kMachine; }

  // Takes one call of the kind and marks the point; nothing while none is
  // left or its cool-down runs.
  void CallSupportAt(std::int32_t kind, const CubPose& point);
  void AddMapMark(const CubPose& point, std::int32_t kind);
  // The stock and cool-down of a support kind; null for any other kind.
  std::int32_t* StockOf(std::int32_t kind);
  std::int32_t* CooldownOf(std::int32_t kind);

  std::int32_t AgmStock = 3;
  std::int32_t CasStock = 5;
  std::int32_t LaloStock = 2;
  std::int32_t FsStock = 2;
  std::int32_t AgmCooldown = 0;
  std::int32_t CasCooldown = 0;
  std::int32_t LaloCooldown = 0;
  std::int32_t FsCooldown = 0;
  std::vector<CubMapMark> MapMarks;
};
