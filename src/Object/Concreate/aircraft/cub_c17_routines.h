// The three stages a C-17 dies in: the burst when it is hit for good, the
// burning fall with smoke from its four engines, and the big crash on the
// ground, which other large wrecks share with a scatter of their own.
#pragma once

#include <cstdint>

class CubObjBase_CL;

// How far the fires and marks of a big crash spread: (GetRand(range) - half) x factor.
struct CubCrashScatter {
  std::int32_t range;
  std::int32_t half;
  std::int32_t factor;
};
inline constexpr CubCrashScatter kC17CrashScatter{400, 200, 6};

// Where the ten smoke clouds of the burst go: (GetRand(across) - across / 2) x
// factor on x and z, (GetRand(up) - up / 2) x factor on y.
struct CubBurstScatter {
  std::int32_t across;
  std::int32_t up;
  std::int32_t factor;
};
inline constexpr CubBurstScatter kC17BurstScatter{1400, 400, 6};

// The engines that smoke while a big wreck falls, in the order they smoke.
struct CubWreckEngines {
  const std::int32_t* points;
  std::int32_t count;
};
inline constexpr std::int32_t kC17EnginePoints[4] = {171, 168, 169, 170};
inline constexpr CubWreckEngines kC17Engines{kC17EnginePoints, 4};

void C17DestroyBurst(CubObjBase_CL* aircraft, const CubBurstScatter& scatter = kC17BurstScatter);
void C17FallingStep(CubObjBase_CL* aircraft, const CubWreckEngines& engines = kC17Engines);
// Puts the wreck on the ground under it (where it is, without a ground),
// bursts, stops the engine loops 54-56 (a wreck without engines keeps them
// out of it) and removes it.
void C17CrashBurst(CubObjBase_CL* aircraft, const CubCrashScatter& scatter = kC17CrashScatter,
                   bool stop_engine_loops = true);
