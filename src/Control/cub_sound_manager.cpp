/*
 * Sets the sound manager's counters and draws its random numbers; the constructor seeds first, and
 * each redraw then takes 257 values, the index before the table, so a change of order shifts later
 * draws.
 */
#include "Control/cub_sound_manager.h"

#include "kit/kit.h"

CubSoundManager_CL::CubSoundManager_CL() {
  // A fresh seed from the clock; every mission seeds the generator again.
  SRand(static_cast<int>(GetNowUnixTime()));
  RedrawRandom();
}

void CubSoundManager_CL::Init(CubSystemManager_CL* owner) {
  Owner = owner;
  Tick = 0;
  RadioHold = 0;
  SeMaster = 100;
}

void CubSoundManager_CL::Reset() {
  Tick = 0;
  RadioHold = 0;
}

void CubSoundManager_CL::RedrawRandom() {
  RandomIndex = static_cast<std::uint8_t>(GetRand(255));
  for (std::int32_t& n : RandomNumbers) n = GetRand(100000);
}

void CubSoundManager_CL::PlaySe(std::int32_t, std::int32_t, std::uint8_t, std::int32_t) {}
