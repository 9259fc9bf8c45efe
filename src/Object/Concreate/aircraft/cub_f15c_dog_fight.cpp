/*
 * Flies a fighter that pursues, shoots, dodges the ground and drops flares, with the jet routines
 * doing the shared arithmetic. ReviewTactic works out Thrust, Drag and TurnLimit, which
 * UpdateWalk, PhysicsStep and ChooseTactic then use, and sets the pitch. It also sets NearGround
 * and AboveCeiling, which make GetAimLimits withhold aiming. Update saves the angles after the
 * base update, and UpdatePosture banks by the heading change since then. Most steps do nothing
 * while Idle holds.
 */
#include "Object/Concreate/aircraft/cub_f15c_dog_fight.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_jet_pursuit.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFarPoint = 1;
constexpr CubBankRule kBank{4000, 4000, 200, 400, true};
constexpr CubJetPursuitRule kPursuit{200, 400, 1200, 224000, 308000, 9000};
constexpr CubJetEnergyRule kEnergy{19, 3000, 1200, 150};

CubPose Plus(CubPose at, const CubPose& v) {
  at.x += v.x;
  at.y += v.y;
  at.z += v.z;
  return at;
}

// Step 18: the nose back to level by 0.2 degree a frame.
void LevelOff(std::int32_t* p) {
  // Stops within 20 of level instead of swinging about it: 100 goes down to 20 and rests, 35900
  // goes up to 35980 and rests.
  if (*p > 20 && *p < 18000) *p -= 20;
  if (*p > 18000 && *p < 35980) *p += 20;
}

}  // namespace

bool CubF15cDogFight_CL::Idle() const {
  return Frozen == 1 || System->Director.GetState() == CubSceneState::Ending;
}

void CubF15cDogFight_CL::BuildModel(std::uint8_t far_flag) {
  // For the far view the mesh is given LodPoints, where Init3d left kFarPoint as the single entry
  // that is not -1.
  Mesh.Build(CubAircraftModels::kFighter, *this, far_flag ? LodPoints : nullptr);
}

void CubF15cDogFight_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(40);
  DrawDistance = 800000;
  FadeBand = 40000;
  DetailDistance = 800000;
  EngagementRange = 280000;
  SetStateFlags(34);
  SetSensorRanges(0, 0, 560000);
  SetAimJoints(0, 0);
  AirFlag = 1;
  LeadOn = 1;
  TargetFilter = 1;
  LeadDivisor = 5500;
  SavedAngles = Angles;
  TrailPointPlusX = Pose;
  TrailPointMinusX = Pose;
  ForwardSpeed = 3000;
  // In an ending scene it is created at rest. Idle then keeps UpdateWalk from adding thrust and
  // PhysicsStep from lifting the speed to its floor of 1200.
  if (system->Director.GetState() == CubSceneState::Ending) {
    Thrust = 0;
    TurnLimit = 0;
    ForwardSpeed = 0;
  }
  std::strncpy(Name, Side == 1 ? "F15C" : "F15J", sizeof Name - 1);
  HudCategory = 2;
  for (std::int32_t& p : LodPoints) p = -1;
  LodPoints[0] = kFarPoint;
  Mesh.Build(CubAircraftModels::kFighter, *this);
  Mesh.AddFaces(CubAircraftModels::kFighter, *this);
}

CubBoundingBox CubF15cDogFight_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-2100, -2100, 4200, 4200, 560, 1120);
}

bool CubF15cDogFight_CL::CanEngage(CubObjBase_CL* object) {
  // Four types are refused outright and type 21 for Side 1 alone; whatever is left must lie within
  // the square of kMapReach, edges included.
  switch (object->GetTypeId()) {
    case 4:
    case 33:
    case 9993:
    case 10004:
      return false;
    case 21:
      if (Side == 1) return false;
      break;
    default:
      break;
  }
  return object->Pose.x >= -kMapReach && object->Pose.x <= kMapReach &&
         object->Pose.z >= -kMapReach && object->Pose.z <= kMapReach;
}

void CubF15cDogFight_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  if (Idle()) return;
  AircraftEnterWalkLong(sit, countdown);
}

void CubF15cDogFight_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  if (!Idle()) ForwardSpeed = std::min(ForwardSpeed + Thrust, TopSpeed);
  *countdown = 10;
}

void CubF15cDogFight_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  if (Idle()) return;
  // Drag is taken off after the cap in UpdateWalk has its own say, and never brings the speed
  // under 1200.
  ForwardSpeed = std::max(ForwardSpeed - Drag, 1200);
}

void CubF15cDogFight_CL::ReviewTactic(CubAiSituation* sit) {
  if (Idle() || HitPoints == 0) return;
  if (PullUpCountdown > 0) --PullUpCountdown;
  if (sit->target) sit->tactic = kTacticEngage;

  JetEnergyStep(this, kEnergy, &Drag, &Thrust, &TurnLimit, RecoveryCountdown);

  // The point 30 frames ahead.
  std::int32_t h = 0;
  std::int32_t ha = 0;
  const CubPose ahead = JetLookAhead(this, 30, &h, &ha);
  // Cleared before the early returns below, so a frame spent swerving or pulling up does not keep
  // the last frame's verdict.
  NearGround = 0;
  AboveCeiling = 0;

  std::int32_t p = Angles.pitch;
  // The order is a ranking: an obstacle comes first, then a pull-up still running, and only then
  // the ordinary pitch rules. Each branch writes Angles.pitch directly and so has to set
  // ModelDirty itself.
  if (JetSwerveFromObstacle(this, ahead, 0, sit, AvoidCountdown)) {
    if (p > 33000 || p < 18000) p -= 300;
    Angles.pitch = p;
    ModelDirty = 1;
    return;
  }
  if (PullUpCountdown > 0) {
    if ((p > 18000 && p < 32000) || p < 18000) p -= 200;
    Angles.pitch = p;
    ModelDirty = 1;
    return;
  }
  ReviewPitch(sit, &p, h, ha);
  Angles.pitch = JetClampAngle(p, 3000);
  ModelDirty = 1;
}

void CubF15cDogFight_CL::ReviewPitch(CubAiSituation* sit, std::int32_t* pitch, std::int32_t h,
                                     std::int32_t ha) {
  std::int32_t& p = *pitch;
  const std::int32_t y = Pose.y;
  const std::int32_t level = CruiseY();
  // Nearness to the ground overrules everything that follows. Under -3000 it also starts the
  // 30-frame pull-up, which ReviewTactic carries on in later frames without coming back here until
  // it has run out.
  if (h < 6000 || ha < 6000) {
    NearGround = 1;
    if (p > 34000 || p < 18000) p -= 300;
    if (h < -3000) {
      RecoveryCountdown = 30;
      PullUpCountdown = 30;
    }
    OutpacingTarget = 0;
    return;
  }
  // Up is negative y, so this is the height limit; the nose goes down by 300 a frame.
  if (y < -60000) {
    AboveCeiling = 1;
    if (p < 2000 || p > 18000) p += 300;
    OutpacingTarget = 0;
    return;
  }
  if (!sit->target) {
    OutpacingTarget = 0;
    // Holds a band of 1000 either side of the cruise height. With a level of -20000, a y of -18000
    // is 2000 too low, and the nose comes up by 50 a frame to about 5 degrees.
    if (y > level + 1000 && (p > 35500 || p < 18000)) p -= 50;
    if (y < level - 1000 && (p < 500 || p > 18000)) p += 50;
    if (y >= level - 1000 && y <= level + 1000) LevelOff(&p);
    return;
  }
  // With the target nearly ahead the pitch is left alone here, so that these rules do not work
  // against the aiming steps of GetAimLimits.
  if (std::abs(sit->targetBearing) <= 800) return;
  if (sit->targetDistance > EngagementRange) {
    OutpacingTarget = 0;
    LevelOff(&p);
    return;
  }
  const CubPose moved = sit->target->GetFrameDisplacement();
  // Only x and z count, so a target's climb or dive does not add to its speed.
  const std::int32_t g = Hypot2D(moved.x, moved.z);
  if (sit->targetAspect > 9000) {
    OutpacingTarget = 0;
    if (ForwardSpeed > 1800) {
      if (p > 33000 || p < 18000) {
        p -= 100;
      } else {
        LevelOff(&p);
      }
    } else if (sit->targetDistance > static_cast<std::uint32_t>(kMissileRange) && y < level) {
      if (p < 2000 || p > 18000) {
        p -= 100;
      } else {
        LevelOff(&p);
      }
    } else {
      LevelOff(&p);
    }
    return;
  }
  bool raised = false;
  // The flag has a margin of 200 to keep it from flickering. Against a target moving 2000 a frame
  // it is set at 2001 and holds until the speed is down to 1800.
  if (ForwardSpeed > g || (OutpacingTarget == 1 && ForwardSpeed + 200 > g)) {
    if ((p > 18000 && p < 33000) || p < 18000) {
      p -= 100;
      raised = true;
    }
    OutpacingTarget = 1;
  } else {
    OutpacingTarget = 0;
  }
  // Cannot add to the raise above: that one needs a lag of less than 200, this one at least 500.
  if (g - ForwardSpeed >= 500 && y < level && (p < 3000 || p > 18000)) {
    p -= 100;
    return;
  }
  // Levelling after a raise would take back 20 of the 100 just given.
  if (!raised) LevelOff(&p);
}

void CubF15cDogFight_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                      std::int32_t* turn_limit) {
  if (Idle()) {
    *turn_limit = TurnLimit;
    *mode = 0;
    return;
  }
  JetPursuitTactic(this, kPursuit,
                   {AvoidCountdown, RecoveryCountdown, BreakCountdown, ReversalCountdown},
                   TurnLimit, sit, mode, turn_limit);
}

void CubF15cDogFight_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                      std::int32_t* yaw_step, std::int32_t* up_limit,
                                      std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = *yaw_step = *up_limit = *down_limit = *yaw_limit = 0;
  // The limits are already zero here, so returning means no aiming at all; near the ground or over
  // the ceiling that leaves the pitch to ReviewPitch.
  if (!sit->target || std::abs(sit->yawError) >= 800 || sit->targetDistance > EngagementRange ||
      NearGround || AboveCeiling)
    return;
  *pitch_step = 20;
  *yaw_step = 30;
  *up_limit = 3000;
  *down_limit = 3000;
  *yaw_limit = 200;
}

bool CubF15cDogFight_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  return JetGunOrMissile(this, {MissileReload, MissilesLeft, GunHeat, GunCooldown}, sit,
                         fire_delay);
}

void CubF15cDogFight_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  if (Idle() || HitPoints == 0) return;
  const std::int32_t b = -100 * AngleDiff(SavedAngles.heading, Angles.heading);
  const bool trails = BankStep(this, b, kBank, &PreviousBankTarget);
  if (!trails) ResetWingTipTrail(this, &TrailPointPlusX, &TrailPointMinusX);
  Angles.roll = JetClampAngle(Angles.roll, 4000);
  // Drawn after the roll has been set and clamped, so the trail leaves the wing tips where they
  // now are.
  if (trails) {
    WingTipTrail(this, At3(1652, 12, 0), At3(-1652, 12, 0), &TrailPointPlusX, &TrailPointMinusX);
  }
}

void CubF15cDogFight_CL::DropFlares() {
  --FlaresLeft;
  CubPose v;
  v.z = -ForwardSpeed;
  // The flares' course leaves out the roll, while their release points below turn with the full
  // attitude. At 3000 a frame, level and at heading 0, each flare gets -1500 on z.
  CubAngles level{Angles.pitch, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&v, &level);
  const CubAngles flare_angles{1750 + GetRand(500), Angles.heading, 0};
  for (std::int32_t side : {-700, 700}) {
    CubPose offset = At3(side, 350, 1400);
    CubAngles turn = Angles;
    CubCommonCalc_CL::RotateVector(&offset, &turn);
    auto* flare = dynamic_cast<CubFlare_CL*>(
        System->ObjectFactory.CreateObject(33002, Plus(Pose, offset), flare_angles, 0));
    // Negative is upwards. The number is drawn before the null test, so a missing flare does not
    // change later draws.
    const std::int32_t rise = -(GetRand(20) + 10);
    if (!flare) continue;
    flare->Velocity[0] = v.x / 2;
    flare->Velocity[1] = rise;
    flare->Velocity[2] = v.z / 2;
  }
  PlaySoundFrom(this, Pose, 61, flare_angles, 36000, 50000, 255);
}

void CubF15cDogFight_CL::Update() {
  if (Idle()) {
    CubGameObject_CL::Update();
    return;
  }
  if (HitPoints != 0) {
    AircraftEngineSounds(this);
    if (MissileWarning == 1 && GetSkillLevel() >= 7 && FlaresLeft > 0 && FlareCountdown == 0 &&
        GetRand(8) == 0)
      FlareCountdown = 60;
    // Tested before the countdown is lowered, so the frame that sets 60 also drops the first pair.
    // Pairs follow at 55 and 50, and no new series can start until the count reaches 0.
    if (FlaresLeft > 0 && (FlareCountdown == 60 || FlareCountdown == 55 || FlareCountdown == 50))
      DropFlares();
    if (FlareCountdown > 0) --FlareCountdown;
  }
  JetCoolGuns({MissileReload, MissilesLeft, GunHeat, GunCooldown});
  CubGameObject_CL::Update();
  // Has to follow the base update, or the turn UpdatePosture measures would be lost.
  SavedAngles = Angles;
}

void CubF15cDogFight_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) {
  CubGameObject_CL::OnCollide(other, side, push);
  if (Idle()) return;
  const std::uint8_t cls = other->GetCollisionClass();
  // Running into one of these three classes ends the jet on the spot, without the dying stages;
  // other contacts are left to the base class.
  if (cls != kCollisionStructure && cls != 4 && cls != kCollisionTerrain) return;
  AircraftCrashBurst(this);
  Remove();
}

void CubF15cDogFight_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                    std::int32_t owner_type) {
  AircraftDowningBurst(this, dying_countdown, owner_id, owner_type);
}

void CubF15cDogFight_CL::DyingStep(std::int32_t* dying_countdown) {
  JetDyingStep(this, dying_countdown);
}
