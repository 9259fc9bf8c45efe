// The hook bodies that the tanks and the other jointed vehicles share, each
// written once and plugged into the hook of every class that uses it.
#pragma once

#include <cstdint>

class CubGameObject_CL;
class CubObjBase_CL;
class CubObj3d_CL;
class CubTankHull_CL;
class CubObjectFactory_CL;
struct CubAngles;
struct CubPose;
struct CubAiSituation;
struct CubModelQuad;

namespace CubTankRoutines {

// Effect, round and sound ids of the vehicles.
inline constexpr std::int32_t kBlast = 31001;
inline constexpr std::int32_t kDebris = 31004;
inline constexpr std::int32_t kDust = 31006;
inline constexpr std::int32_t kShockWave = 31007;
inline constexpr std::int32_t kMuzzleFlash = 31009;
inline constexpr std::int32_t kGunSmoke = 31010;
inline constexpr std::int32_t kImpactMark = 31014;
inline constexpr std::int32_t kHitFlash = 31015;
inline constexpr std::int32_t kBlastFlash = 32000;
inline constexpr std::int32_t kBigSmoke = 32001;
inline constexpr std::int32_t kMuzzleBlast = 32012;
inline constexpr std::int32_t kFireSprite = 38000;
inline constexpr std::int32_t kSmokeCloud = 38001;
inline constexpr std::int32_t kBurningFragment = 33000;
inline constexpr std::int32_t kLastingFire = 33001;
inline constexpr std::int32_t kGunRound = 40000;
inline constexpr std::int32_t kHowitzerShell = 40004;
inline constexpr std::int32_t kSmokeScreen = 40021;
inline constexpr std::int32_t kGunSound = 28;
inline constexpr std::int32_t kBlastSound = 34;
inline constexpr std::int32_t kFinalBlastSound = 35;
inline constexpr std::int32_t kIdleLoop = 49;
inline constexpr std::int32_t kDriveLoop = 50;

// Hit points, then the ground vehicles' view: drawn to 56000, fading over
// 6000, in detail to 66000.
void InitVehicleView(CubObjBase_CL* unit, std::uint32_t hit_points);
// Writes the hull's points (beyond the draw distance only the far-view ones).
void TankHullBuildModel(CubTankHull_CL* hull, std::uint8_t far_flag);
// Lays the hull on the slope, rocks it by its bob phases, then runs the driver.
void TankHullUpdate(CubTankHull_CL* hull);
// The first burst of a vehicle hit for the last time: the hit flash shrinking
// from `scaleStart` to `scaleEnd`, the blast flash, debrisBase +
// GetRand(debrisBase) debris and a shock wave on the ground.
struct CubDyingFlash {
  double scaleStart, scaleEnd;
  std::int32_t debrisBase;
};
inline constexpr CubDyingFlash kHeavyDyingFlash{5.0, 3.0, 10};
inline constexpr CubDyingFlash kLightDyingFlash{4.0, 2.0, 5};
void DyingFlash(CubGameObject_CL* unit, const CubDyingFlash& flash = kHeavyDyingFlash);
// DyingFlash, the engine loops stopped, kill report (armoured vehicle) and a
// dying countdown of 7.
void TankStartDying(CubTankHull_CL* hull, std::int32_t* countdown, std::int32_t owner_id,
                    std::int32_t owner_type);
// VehicleDyingStep, then the bob levelled.
void TankDyingStep(CubTankHull_CL* hull);
// The explosions of VehicleDyingStep with the hull's own blast request
// (heard to 200 only), as the Type-98 and the CCV make them.
void HullDyingStep(CubTankHull_CL* hull);
// The final blast with 10 to 20 debris pieces; the enemy count falls.
void TankFinishDying(CubGameObject_CL* unit);
// The same blast with the friendly count falling.
void FriendlyVehicleFinishDying(CubGameObject_CL* unit);
// The smoke clouds round a final blast: count, scatter (each axis within
// +-scatter) and each cloud's speed, scales and life as base + GetRand(spread).
struct CubSmokeRing {
  std::int32_t countBase, countSpread, scatter, speedSpread;
  std::int32_t startBase, startSpread, endBase, endSpread, lifeBase, lifeSpread;
};
// The vehicles' ring: five to seven clouds.
inline constexpr CubSmokeRing kVehicleSmokeRing{5, 3, 500, 25, 5, 5, 30, 20, 25, 6};
// The draws are taken in one fixed order, cloud or not, as replays need.
void SmokeCloudRing(CubObjectFactory_CL& factory, const CubPose& centre,
                    const CubSmokeRing& ring = kVehicleSmokeRing);
// What a final blast leaves: the scorch mark (laid at `mark_angles`), fire,
// flashes, big smoke, the shock wave, the smoke ring, `fragment_base` +
// GetRand(3) burning fragments and `debris_base` + GetRand(`debris_spread`)
// debris. The sounds are the caller's.
void FinalBlastEffects(CubGameObject_CL* unit, const CubAngles& mark_angles,
                       std::int32_t fragment_base, std::int32_t debris_base,
                       std::int32_t debris_spread);
// The final blast with `debris_base` + GetRand(`debris_spread`) debris pieces;
// `counter` is the director's count that falls.
void FinalBlast(CubGameObject_CL* unit, std::int32_t debris_base, std::int32_t debris_spread,
                std::int32_t* counter);
// Route: head for the waypoint; engaging: head for the target beyond 20000,
// keep it 35 degrees off the bow down to 10001 and 110 degrees off nearer;
// now and then, with a friend in the line of fire, turn away for 15 frames.
void ChooseTacticByRange(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                         std::int32_t* turn_limit);
// Explosions on every fourth frame of age, debris now and then; the blast is
// heard through `own_request` (to 200 only) when a hull is given.
void VehicleDyingStep(CubGameObject_CL* unit, CubTankHull_CL* own_request = nullptr);
void ArtilleryAimLimits(std::int32_t* pitch_step, std::int32_t* yaw_step, std::int32_t* up_limit,
                        std::int32_t* down_limit, std::int32_t* yaw_limit);
// A positive forward speed loses 10 a frame; gravity 40 a frame up to 800.
void ArtilleryPhysicsStep(CubGameObject_CL* unit);
// Every face flat in the palette colour of its colour word, textures or not;
// an entry past the palette draws nothing.
void DrawFlatPaletteQuad(CubObj3d_CL* object, CubModelQuad* quad);

}  // namespace CubTankRoutines
