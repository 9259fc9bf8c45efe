/*
 * Drives a friendly tank through setup, movement, firing and dying, and plays staged effects when
 * messages ask for them. Most hooks hand over to the shared tank routines; firing is written out
 * here because its refusals, reload and round ownership differ from the shared shot. Init3d raises
 * the friendly count that FinishDying lowers again. Update moves a route speed bonus that
 * UpdateWalk adds to its speed cap. The staged effects share the muzzle and smoke effects with
 * real combat but create no gun round.
 */
#include "Object/Concreate/tanks/cub_tank_type90_body.h"

#include <algorithm>
#include <cmath>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_gunnery.h"
#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {

constexpr std::int32_t kEndingScene = 7;
constexpr std::int32_t kCommandVehicle = 3;
constexpr std::int32_t kSmokeSound = 61;
constexpr std::int32_t kGroundBlastSound = 78;
constexpr std::int32_t kDelayedReport = 104;

// Fields other than x, y and z keep the defaults of CubPose.
CubPose Point(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x, p.y = y, p.z = z;
  return p;
}

CubCommonEffect_CL* AsEffect(CubObjBase_CL* object) {
  return dynamic_cast<CubCommonEffect_CL*>(object);
}

}  // namespace

// With false, every point is rewritten at any distance.
CubTankType90Body_CL::CubTankType90Body_CL() : CubTankHull_CL(CubTankModels::kType90Hull, false) {}

void CubTankType90Body_CL::Update() {
  // The null tests come first because both the route and the system are followed by pointer here;
  // without either one the bonus simply decays.
  const bool priority = RouteList && RouteList->sequence > 253 && System &&
                        System->Director.MachineKind == kCommandVehicle;
  if (priority) {
    // The bonus starts at 0 and moves in twos, so its fall ends exactly on 0. It changes gradually
    // to let the tank gather and lose the extra speed over many frames.
    if (RouteSpeedBonus < kMaxRouteBonus) RouteSpeedBonus += 2;
  } else if (RouteSpeedBonus > 0) {
    RouteSpeedBonus -= 2;
  }
  // No rocking in the ending, where the tank is scenery.
  const bool ending = System && System->Director.GetState() == kEndingScene;
  // Zeros are passed in place of the phases, which keep their stored values.
  CubWalker::TiltWithBob(this, ending ? 0 : BobPitchPhase, ending ? 0 : BobRollPhase);
  CubGameObject_CL::Update();
}

CubBoundingBox CubTankType90Body_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-816, -1440, 1632, 2976, 153, 480);
}

void CubTankType90Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  R::InitVehicleView(this, 150);
  EngagementRange = 75000;
  SetStateFlags(34);
  SetSensorRanges(0, 0, 35000);
  SetAimJoints(11, 1);
  SetSlopeLimits(0.4, 0.4);
  CubTankTactics::SetName(this, "TYPE-90");
  HudCategory = 1;
  // Paired with the decrement in FriendlyVehicleFinishDying; a second Init3d without a death
  // between would leave the count too high.
  ++System->Director.FriendlyAliveCount;
  // Pass point, stay here, combat patrol and smoke.
  FlagWord = 0xA3;
  LeadDivisor = 3500;
  BobPitchPhase = BobRollPhase = RouteSpeedBonus = 0;
  // Builds the points and then adds the faces, so it belongs after the base initialisation.
  AddModelQuads();
}

void CubTankType90Body_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubTankTactics::EngineIdle(this, Velocity());
}

void CubTankType90Body_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // With a bonus of 20 the cap is 120. When the bonus shrinks, the minimum pulls the speed down
  // with the cap straight away.
  ForwardSpeed = std::min(ForwardSpeed + 10, 100 + RouteSpeedBonus);
  CubTankTactics::DriveOn(this, sit, countdown, false);
}

void CubTankType90Body_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                      std::int32_t owner_type) {
  // The same sequence as TankStartDying, except that the stop requests carry the hull's velocity
  // instead of zero.
  R::DyingFlash(this);
  SoundHere(R::kIdleLoop, 2, Velocity(), 36000, 0, 255);
  SoundHere(R::kDriveLoop, 2, Velocity(), 36000, 0, 255);
  *dying_countdown = 7;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Armoured);
}

void CubTankType90Body_CL::FinishDying() { R::FriendlyVehicleFinishDying(this); }

// The countdown is left alone here; only the explosions and the levelled bob are applied.
void CubTankType90Body_CL::DyingStep(std::int32_t* /*dying_countdown*/) { R::TankDyingStep(this); }

void CubTankType90Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                        std::int32_t* turn_limit) {
  R::ChooseTacticByRange(this, sit, mode, turn_limit);
}

// The situation plays no part, so the limits hold in every tactic. They are hundredths of a
// degree: 1700 is 17 degrees and 17000 is 170.
void CubTankType90Body_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                        std::int32_t* yaw_step, std::int32_t* up_limit,
                                        std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 50;
  *yaw_step = 100;
  *up_limit = 1700;
  *down_limit = 500;
  *yaw_limit = 17000;
}

bool CubTankType90Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  const std::uint32_t d = sit->targetDistance;
  // Exactly EngagementRange is still allowed. Unlike FireMainGun, there is no extra refusal beyond
  // 45000 for low skill.
  if (d > EngagementRange) return false;
  // A missing target passes this test; 255 is the only answer that counts as a clear line.
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return false;
  const CubPose muzzle = CubTankGunnery::GunPoint(this, kMuzzlePoint);
  CubAngles angles = CubTankGunnery::TurretAngles(this, 100);
  // Read once, so the aim correction and the reload below rest on the same skill.
  const std::int32_t skill = GetSkillLevel();
  AimCorrection(static_cast<std::uint8_t>(skill), R::kGunRound, &angles, d);
  const CubPose start = CubTankGunnery::ShellStart(muzzle, angles);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(R::kMuzzleFlash, muzzle, angles, 0);
  factory.CreateObject(R::kGunSmoke, muzzle, angles, 0);
  // The round can be null; the flash, sound and reload still follow, so the shot counts as fired.
  if (CubObjBase_CL* round = CubTankGunnery::GunRound(this, start, angles)) {
    // The Type-90's rounds say whose they are, for the kill statistics.
    round->OwnerId = ObjectId;
    round->OwnerType = kTypeId;
  }
  factory.CreateObject(R::kMuzzleBlast, muzzle, angles, 0);
  Sound(R::kGunSound, 0, muzzle, angles, Velocity(), 16000, 180000, 255);
  *fire_delay = static_cast<std::int32_t>((11 - skill) * 9 / 10.0 * 15 + 45);
  // Reload is 13.5 frames per skill step below 11, plus 45: skill 1 gives 180 and skill 11 gives
  // 45, with fractions dropped.
  return true;
}

void CubTankType90Body_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Braking takes 5 and stops at 0, so a speed of 3 becomes 0 and not -2. UpdateWalk adds 10,
  // which outweighs this while driving.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 5, 0);
  // Downward speed grows by 40 a call and is held at 800.
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}

// Shows a shot for the staging alone: no round, no reload delay and no sight or range test. The
// sound has no velocity and reaches 360000, twice the distance of a real shot.
void CubTankType90Body_CL::ShowGunFire() {
  const CubPose muzzle = CubTankGunnery::GunPoint(this, kMuzzlePoint);
  const CubAngles angles = CubTankGunnery::TurretAngles(this, 0);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(R::kMuzzleFlash, muzzle, angles, 0);
  factory.CreateObject(R::kGunSmoke, muzzle, angles, 0);
  factory.CreateObject(R::kMuzzleBlast, muzzle, angles, 0);
  Sound(R::kGunSound, 0, muzzle, angles, CubPose{}, 36000, 360000, 400);
}

// Makes a burst at a given place instead of at the tank; only Angles, for the flash and the sound,
// comes from the tank itself. Without fire it takes 52 random draws, with fire 82, so changing the
// flag or a loop count shifts later draws in a replay.
void CubTankType90Body_CL::StagedBlast(const CubPose& at, bool fire) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(R::kBlastFlash, at, Angles, 0);
  // A ring of eight puffs, 44 degrees apart.
  for (std::int32_t a = 0; a <= 308; a += 44) {
    // The angle is in degrees here and in hundredths in CubAngles. At 0 the puff sits 900 towards
    // negative z; at 44 it is about 625 back in x and 647 in z, with heading 4400.
    const double s = std::sin(a * 3.14159265358979323846 / 180.0);
    const double c = std::cos(a * 3.14159265358979323846 / 180.0);
    CubPose p = at;
    p.x = static_cast<std::int32_t>(at.x - 900 * s);
    p.z = static_cast<std::int32_t>(at.z - 900 * c);
    const CubAngles angles{static_cast<std::int32_t>(500 * s), 100 * a, 100 * GetRand(360)};
    CubObjBase_CL* made = factory.CreateObject(R::kSmokeCloud, p, angles, 0);
    // Drawn before the null test, so a puff that was not made uses up the same draws.
    const std::int32_t life = 120 + GetRand(120);
    if (CubCommonEffect_CL* puff = AsEffect(made)) {
      puff->Speed = 20;
      puff->SpeedStep = 0;
      puff->Spin = 0;
      puff->ScaleStart = 20.0;
      puff->ScaleEnd = 80.0;
      puff->Life = life;
    }
  }
  for (int i = 0; i < 6; ++i) {
    // A draw of 30 gives -6000, that is -60 degrees; the draw stays below 90, so the pitch is
    // always negative. Pitch, heading and roll are drawn in separate statements, which makes their
    // order plain.
    const std::int32_t pitch = 100 * (GetRand(90) - 90);
    const std::int32_t heading = 100 * GetRand(360);
    const std::int32_t roll = 100 * GetRand(360);
    CubObjBase_CL* made =
        factory.CreateObject(R::kSmokeCloud, at, CubAngles{pitch, heading, roll}, 0);
    const std::int32_t speed = 20 + GetRand(20);
    // One draw sets both ends of the growth: a start of 25 ends at 105.
    const std::int32_t scale = 20 + GetRand(20);
    const std::int32_t life = 120 + GetRand(140);
    if (CubCommonEffect_CL* puff = AsEffect(made)) {
      puff->Speed = speed;
      puff->SpeedStep = 0;
      puff->Spin = 0;
      puff->ScaleStart = scale;
      puff->ScaleEnd = scale + 80;
      puff->Life = life;
    }
  }
  if (fire) {
    for (int i = 0; i < 6; ++i) {
      // Half the pitch span of the smoke above: a draw of 15 gives -3000.
      const std::int32_t pitch = 100 * (GetRand(45) - 45);
      const std::int32_t heading = 100 * GetRand(360);
      const std::int32_t roll = 100 * GetRand(360);
      CubObjBase_CL* made =
          factory.CreateObject(R::kFireSprite, at, CubAngles{pitch, heading, roll}, 0);
      // Flames grow by only 20 and live under 30, far shorter than the smoke, whose life is at
      // least 120.
      const std::int32_t scale = 20 + GetRand(20);
      const std::int32_t life = 20 + GetRand(10);
      if (CubCommonEffect_CL* flame = AsEffect(made)) {
        flame->Speed = 200;
        flame->SpeedStep = -3;
        flame->Spin = 0;
        flame->ScaleStart = scale;
        flame->ScaleEnd = scale + 20;
        flame->AlphaStart = 200;
        flame->AlphaEnd = 30;
        flame->Life = life;
      }
    }
  }
  // Heard from halfway between the map's origin and the blast.
  Sound(kGroundBlastSound, 0, Point(at.x / 2, at.y / 2, at.z / 2), Angles, CubPose{}, 36000, 360000,
        800);
}

void CubTankType90Body_CL::SmokeCharges() {
  CubObjBase_CL* turret = PartAt(1);
  // When the turret is gone its share is zero and the hull's heading alone gives the direction.
  const std::int32_t h = (turret ? turret->GetWorldAngles().heading : 0) + Angles.heading;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // One screen goes to each side: 9000 along negative z and 2000 across, both offsets turned by
  // the same heading and then added to the tank's position.
  for (const std::int32_t side : {-2000, 2000}) {
    CubPose ahead = Point(0, 0, -9000);
    CubPose aside = Point(side, 0, 0);
    CubAngles by{0, h, 0};
    // The angles go in by pointer, so they are set afresh before the second turn; both offsets
    // then use the same heading whatever the call does to its argument.
    CubCommonCalc_CL::RotateVector(&ahead, &by);
    by = CubAngles{0, h, 0};
    CubCommonCalc_CL::RotateVector(&aside, &by);
    CubPose at = Pose;
    at.x += ahead.x + aside.x;
    at.y += ahead.y + aside.y;
    at.z += ahead.z + aside.z;
    // The two screens are turned 45 degrees in opposite directions: with h at 9000, the side at
    // -2000 gets 13500 and the other 4500.
    factory.CreateObject(R::kSmokeScreen, at, CubAngles{0, side < 0 ? h + 4500 : h - 4500, 0}, 0);
  }
  SoundHere(kSmokeSound, 0, CubPose{}, 36000, 50000, 255);
}

// Messages 1 to 6 are answered here and return at once; passing them on as well would let the base
// class act on them too.
void CubTankType90Body_CL::OnMessage(std::uint32_t message) {
  switch (message) {
    case 1:
      ShowGunFire();
      return;
    case 2:
      // The places are fixed map coordinates, independent of where the tank stands. For this one
      // StagedBlast puts its sound at 195000, -15000, 100000.
      StagedBlast(Point(390000, -30000, 200000), false);
      return;
    case 3:
      StagedBlast(Point(70000, -34000, 300000), false);
      return;
    case 4:
      // The only staged blast here that adds flames.
      StagedBlast(Point(140000, -34000, 300000), true);
      return;
    case 5:
      SoundHere(kDelayedReport, 0, CubPose{}, 36000, 360000, 400);
      return;
    case 6:
      SmokeCharges();
      return;
    default:
      // 100, 101, the squad's smoke order and anything else: the unit's own answer.
      CubGameObject_CL::OnMessage(message);
  }
}
