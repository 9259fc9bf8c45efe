#include "Object/Concreate/player/cub_player_ccv_type82.h"

#include "Control/cub_system_manager.h"

void CubPlayerCcvType82_CL::Update() {
  CubPlayer_CL::Update();
  for (std::int32_t* c : {&AgmCooldown, &CasCooldown, &LaloCooldown, &FsCooldown})
    if (*c > 0) --*c;
}

std::int32_t* CubPlayerCcvType82_CL::StockOf(std::int32_t kind) {
  switch (kind) {
    case kAgm: return &AgmStock;
    case kCas: return &CasStock;
    case kLalo: return &LaloStock;
    case kFs: return &FsStock;
    default: return nullptr;
  }
}

std::int32_t* CubPlayerCcvType82_CL::CooldownOf(std::int32_t kind) {
  switch (kind) {
    case kAgm: return &AgmCooldown;
    case kCas: return &CasCooldown;
    case kLalo: return &LaloCooldown;
    case kFs: return &FsCooldown;
    default: return nullptr;
  }
}

void CubPlayerCcvType82_CL::CallSupportAt(std::int32_t kind, const CubPose& point) {
  std::int32_t* stock = StockOf(kind);
  std::int32_t* cooldown = CooldownOf(kind);
  if (!stock || *stock == 0 || *cooldown != 0) return;
  --*stock;
  if (*stock != 0) {
    switch (kind) {
      case kAgm: *cooldown = 375; break;
      case kCas: *cooldown = 75; break;
      default: *cooldown = 450; break;
    }
  }
  AddMapMark(point, kind);
}

void CubPlayerCcvType82_CL::AddMapMark(const CubPose& point, std::int32_t kind) {
  MapMarks.push_back(CubMapMark{point.x, point.z, System ? System->FrameCounter : 0, kind});
}
