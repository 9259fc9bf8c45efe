// How the player's machine takes hits: the hit's bearing for the HUD, the
// hidden modes, the damage statistics, the jolt of the view, the damage flash
// and the low-armour warning. A destroyed machine stays where it is with 0
// hit points; the mission judge sees that and ends the mission.
#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kWarningSound = 13;
constexpr std::int32_t kDashSound = 64;

}  // namespace

void CubPlayer_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  CubSystemManager_CL& root = *System;
  CubGameDirector_CL& director = root.Director;
  const std::int32_t r = GetRand(100);

  if (InputEnabled) {
    if (amount != 0) director.MedalStats[CubMedalStat::PlayerDamaged] = 1;
    // A hit without an attacker keeps the last bearing.
    if (attacker) HitBearing = AngleDiff(Angles.heading, attacker->Angles.heading);
    if (Mode(kNoDamageMode)) {
      amount = 0;
    } else if (Mode(kHardestMode)) {
      amount = amount > 0x7FFFFFFFu ? 0xFFFFFFFFu : amount * 2;
    }
    if (amount >= 6 || root.LogicVersion < 105) {
      director.DamagePenalty += static_cast<std::int32_t>(amount);
      director.DamageTaken += static_cast<std::int32_t>(std::min(amount, HitPoints));
    }
  }

  CubGameGui_CL& gui = director.GameGui;
  if (amount >= 6) {
    if (amount >= 250) {
      PlayPlain(r >= 50 ? 40 : 41);
      const std::int32_t pitch = GetRand(1200) - 600;
      const std::int32_t e = GetRand(2000) - 1000;
      AddAngles(CubAngles{pitch, e > 0 ? e + 300 : e - 300, 0});
      gui.FlashPicture(0, 30);
    } else if (amount >= 100) {
      PlayPlain(r >= 50 ? 40 : 41);
      if (HitPoints != 0) {
        const std::int32_t pitch = GetRand(600) - 300;
        const std::int32_t heading = GetRand(1400) - 700;
        AddAngles(CubAngles{pitch, heading, 0});
      }
      gui.FlashPicture(0, 30);
    } else {
      PlayPlain(r >= 50 ? 42 : 43);
      if (HitPoints != 0) {
        const std::int32_t pitch = GetRand(50) - 25;
        const std::int32_t heading = GetRand(200) - 100;
        AddAngles(CubAngles{pitch, heading, 0});
      }
      gui.FlashPicture(0, 15);
    }
    CubObjBase_CL::TakeDamage(amount, attacker);
  } else {
    // A glancing hit: nothing is subtracted.
    PlayPlain(r > 66 ? 44 : r > 33 ? 45 : 46);
  }

  // 15 % or less, the percentage truncated as the HUD's damage bands take it:
  // 239 of 1500 sounds it (15.9 %), 240 does not, and the panel blinks red
  // from the same hit point.
  const std::int64_t most = std::max<std::int64_t>(MaxHitPoints, 1);
  if (HitPoints != 0 && static_cast<std::int64_t>(HitPoints) * 100 / most <= 15) {
    if (CameraLocked())
      root.SoundManager.StopSe(kWarningSound);
    else
      root.SoundManager.PlayLoopSe(kWarningSound, 0, 255, -1);
  }
}

void CubPlayer_CL::OnDestroyed(CubObjBase_CL* /*attacker*/) {
  System->SoundManager.StopSe(kWarningSound);
  System->SoundManager.StopSe(kDashSound);
}
