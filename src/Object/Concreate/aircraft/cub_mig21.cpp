/*
 * Flies an enemy fighter by turning speed, height and target position into pitch, bank, turn limit
 * and shots. ReviewTactic has JetEnergyStep set Drag, Acceleration and TurnLimit, which
 * PhysicsStep, UpdateWalk and ChooseTactic use, and then picks a pitch. Its flags TooLow and
 * AboveCeiling keep GetAimLimits from moving the nose. UpdatePosture derives the bank from the
 * heading change since PreviousAngles, which Update saves at its end. In the Ending scene the
 * aircraft is a still display, so its speed, pitch and bank steps return early.
 */
#include "Object/Concreate/aircraft/cub_mig21.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_jet_pursuit.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr CubBankRule kBank{4000, 4000, 200, 200, true};
constexpr std::int32_t kCeiling = -35000;
constexpr CubJetPursuitRule kPursuit{180, 300, 1400, 112000, 224000, 12000};
// Drag runs from 3 to 18 and thrust from 7 to 23, so a level jet at a 40-degree bank loses more
// than it gains. The turn limit of 180 shrinks below speed 1600, down to 50 at 1400.
constexpr CubJetEnergyRule kEnergy{15, 2000, 1400, 130};

// The third entry names kRearSound, the sound Update passes to AircraftEngineSounds, so a crash or
// downing covers that loop too.
const CubEngineLoop kStoppedLoops[3] = {
    kJetEngineLoops[0],
    kJetEngineLoops[1],
    {CubMig21_CL::kRearSound, 18000, 15000, 324000, 500},
};

bool Within(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

// Lowering the pitch raises the nose, and 18000 to 35999 is nose up. With hi at 35500 and a step
// of 30, 35520 becomes 35490, about 5 degrees up, and stays there.
void RaiseUnless(std::int32_t* p, std::int32_t by, std::int32_t lo, std::int32_t hi) {
  if (!Within(*p, lo, hi)) *p -= by;
}

// The gap of 20 on each side of level keeps steps of 10 from swinging across it.
void LevelOff(std::int32_t* p) {
  if (*p > 20 && *p < 18000) *p -= 10;
  if (*p > 18000 && *p < 35980) *p += 10;
}

}  // namespace

bool CubMig21_CL::InEnding() const {
  return System->Director.GetState() == CubSceneState::Ending;
}

void CubMig21_CL::BuildModel(std::uint8_t far_flag) {
  Mesh.Build(CubAircraftModels::kMig21, *this, far_flag ? LodPoints : nullptr);
}

void CubMig21_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                         const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(25);
  DrawDistance = 800000;
  FadeBand = 40000;
  DetailDistance = 800000;
  EngagementRange = 280000;
  SetStateFlags(0x22);
  SetSensorRanges(0, 0, 560000);
  SetAimJoints(0, 0);
  AirFlag = 1;
  TargetFilter = 1;
  LeadOn = 1;
  LeadDivisor = 5500;
  PreviousAngles = Angles;
  TrailEndPlusX = Pose;
  TrailEndMinusX = Pose;
  ForwardSpeed = 2200;
  if (InEnding()) {
    // A still display aircraft.
    TopSpeed = 0;
    Acceleration = 0;
    TurnLimit = 0;
    ForwardSpeed = 0;
  }
  std::strncpy(Name, "MIG21", sizeof Name - 1);
  HudCategory = 2;
  for (std::int32_t& p : LodPoints) p = -1;
  // The far model is built with LodPoints, and JetGunOrMissile fires from model point 1, so the
  // muzzle has to be listed.
  LodPoints[0] = kMuzzlePoint;
  Mesh.Build(CubAircraftModels::kMig21, *this);
  Mesh.AddFaces(CubAircraftModels::kMig21, *this);
}

CubBoundingBox CubMig21_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-1500, -1500, 3000, 3000, 500, 1000);
}

bool CubMig21_CL::CanEngage(CubObjBase_CL* object) {
  const std::int32_t type = object->GetTypeId();
  return type != 4 && type != 33 && type != 10004;
}

void CubMig21_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  AircraftEnterWalkLong(sit, countdown);
}

void CubMig21_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  if (InEnding()) return;
  ForwardSpeed = std::min(ForwardSpeed + Acceleration, TopSpeed);
  *countdown = 10;
}

void CubMig21_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  if (InEnding()) return;
  // The floor of 1400 is also minSpeed in kEnergy, where the turn limit is smallest; change the
  // two together.
  ForwardSpeed = std::max(ForwardSpeed - Drag, kMinimumSpeed);
}

void CubMig21_CL::ReviewTactic(CubAiSituation* sit) {
  if (InEnding() || HitPoints == 0) return;
  if (ClimbCountdown > 0) --ClimbCountdown;
  if (sit->target) sit->tactic = kTacticEngage;

  JetEnergyStep(this, kEnergy, &Drag, &Acceleration, &TurnLimit, TurnFreezeCountdown);

  // Where the fighter will be 15 frames on; without a ground the heights are
  // taken from level 0.
  std::int32_t alt_now = 0;
  std::int32_t alt_ahead = 0;
  const CubPose ahead = JetLookAhead(this, 15, &alt_now, &alt_ahead);
  // Cleared before the swerve, which returns without reaching PitchRules and would otherwise leave
  // the flags of an earlier review standing.
  TooLow = 0;
  AboveCeiling = 0;

  std::int32_t p = Angles.pitch;
  if (JetSwerveFromObstacle(this, ahead, 1000, sit, AvoidCountdown)) {
    RaiseUnless(&p, 300, 18000, 33000);
    Angles.pitch = p;
    ModelDirty = 1;
    return;
  }
  // This pull adds to the one in PitchRules. From 200 it gives -100, a low height makes that -400,
  // and JetClampAngle normalises it to 35600.
  if (ClimbCountdown > 0 && !(Within(p, 32000, 35999) || p == 18000)) p -= 300;

  PitchRules(sit, &p, alt_now, alt_ahead);
  Angles.pitch = JetClampAngle(p, 2000);
  ModelDirty = 1;
}

void CubMig21_CL::PitchRules(CubAiSituation* sit, std::int32_t* pitch, std::int32_t alt_now,
                             std::int32_t alt_ahead) {
  std::int32_t& p = *pitch;
  const std::int32_t y = Pose.y;
  const std::int32_t band = BandY();
  // Ground clearance outranks the other rules, and the height ahead counts too: 8000 now but 4000
  // ahead already pulls up. Below 3000 both countdowns are set to 30, so the climb and the turn
  // freeze outlast the low moment.
  if (alt_now < 6000 || alt_ahead < 6000) {
    TooLow = 1;
    RaiseUnless(&p, 300, 18000, 33000);
    if (alt_now < 3000) {
      TurnFreezeCountdown = 30;
      ClimbCountdown = 30;
    }
    ZoomClimb = 0;
    return;
  }
  // As y grows downwards, this means higher than the ceiling. The nose is pushed down by 100 a
  // step until it is at least 10 degrees down.
  if (y < kCeiling) {
    AboveCeiling = 1;
    if (!Within(p, 1000, 18000)) p += 100;
    ZoomClimb = 0;
    return;
  }
  if (!sit->target) {
    ZoomClimb = 0;
    // Object id 3 has its band at -27000: it climbs from below -26000, sinks from above -28000,
    // each at about 5 degrees, and levels off in between.
    if (y > band + 1000) {
      RaiseUnless(&p, 30, 18000, 35500);
    } else if (y < band - 1000) {
      if (!Within(p, 500, 18000)) p += 30;
    } else {
      LevelOff(&p);
    }
    return;
  }
  // With the target within 3 degrees of the nose the pitch is left as it is, for the aiming steps
  // that GetAimLimits grants at small yaw errors.
  if (std::abs(sit->targetBearing) <= 300) return;
  if (sit->targetDistance > EngagementRange) {
    ZoomClimb = 0;
    LevelOff(&p);
    return;
  }
  const bool nose_low_or_level = p < 2000 || p > 18000;
  if (sit->targetAspect > 9000) {
    ZoomClimb = 0;
    if (ForwardSpeed > 1666) {
      if (!Within(p, 18000, 33000)) {
        p -= 50;
      } else {
        LevelOff(&p);
      }
    } else if (sit->targetDistance > static_cast<std::uint32_t>(kMissileRange) && y < band &&
               nose_low_or_level) {
      p -= 50;
    } else {
      LevelOff(&p);
    }
    return;
  }
  const CubPose moved = sit->target->GetFrameDisplacement();
  const std::int32_t ts = Hypot2D(moved.x, moved.z);
  // ZoomClimb gives the rule a memory, so that it does not flicker at equal speeds. Against a
  // target at 1800 it starts above 1800 and then holds while the fighter is above 1600.
  if (ForwardSpeed > ts || (ZoomClimb == 1 && ForwardSpeed + 200 > ts)) {
    ZoomClimb = 1;
    if (!(Within(p, 34000, 35999) || p == 18000)) {
      p -= 50;
    } else {
      LevelOff(&p);
    }
    return;
  }
  ZoomClimb = 0;
  if (ts - ForwardSpeed >= 500 && y < band && nose_low_or_level) {
    p -= 50;
  } else {
    LevelOff(&p);
  }
}

void CubMig21_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                               std::int32_t* turn_limit) {
  JetPursuitTactic(this, kPursuit,
                   {AvoidCountdown, TurnFreezeCountdown, BreakCountdown, ExtendCountdown},
                   TurnLimit, sit, mode, turn_limit);
}

void CubMig21_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                               std::int32_t* yaw_step, std::int32_t* up_limit,
                               std::int32_t* down_limit, std::int32_t* yaw_limit) {
  // Zeroed first, so each early return below leaves the aim unable to move.
  ZeroAimLimits(sit, pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
  if (!sit->target || std::abs(sit->yawError) >= 300 || TooLow || AboveCeiling) return;
  if (sit->targetDistance <= EngagementRange) {
    *pitch_step = 20;
    *yaw_step = 20;
  } else if (sit->targetDistance <= 2 * EngagementRange) {
    *pitch_step = 100;
    *yaw_step = 30;
  } else {
    return;
  }
  *up_limit = 2000;
  *down_limit = 2000;
  *yaw_limit = 100;
}

bool CubMig21_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  return JetGunOrMissile(this, {MissileCooldown, MissilesLeft, GunHeat, GunCooldown}, sit,
                         fire_delay);
}

void CubMig21_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  if (InEnding() || HitPoints == 0) return;
  // A heading change of more than 40 (0.4 degrees) passes 4000, where the bank demand is capped
  // and the trails begin. A change of 2 or less gives at most 200 and counts as straight flight.
  std::int32_t t = -100 * AngleDiff(PreviousAngles.heading, Angles.heading);
  const bool trails = t > 4000 || t < -4000;
  t = std::clamp(t, -4000, 4000);
  if (std::abs(t) <= 200) t = 0;
  if (!trails) ResetWingTipTrail(this, &TrailEndPlusX, &TrailEndMinusX);
  // Taken before BankStep, so the snap to level tests the roll from before this step: 35800 folds
  // to -200 and, in straight flight, becomes 0.
  const std::int32_t folded = Angles.roll > 18000 ? Angles.roll - 36000 : Angles.roll;
  BankStep(this, t, kBank, &PreviousBank);
  if (t == 0 && std::abs(folded) <= 300) Angles.roll = 0;
  Angles.roll = JetClampAngle(Angles.roll, 4000);
  if (trails)
    WingTipTrail(this, At3(1760, 24, 1440), At3(-1760, 24, 1440), &TrailEndPlusX, &TrailEndMinusX);
}

void CubMig21_CL::Update() {
  if (InEnding() || Frozen == 1) {
    CubGameObject_CL::Update();
    return;
  }
  if (HitPoints > 0) AircraftEngineSounds(this, kRearSound);
  JetCoolGuns({MissileCooldown, MissilesLeft, GunHeat, GunCooldown});
  CubGameObject_CL::Update();
  // Saved last, so that the next turn is measured from the heading this frame ended with.
  PreviousAngles = Angles;
}

void CubMig21_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) {
  if (InEnding()) return;
  CubGameObject_CL::OnCollide(other, side, push);
  const std::uint8_t cls = other->GetCollisionClass();
  // Terrain, structures and class 4 end the fighter at once, whatever hit points it has left and
  // without the dying dive.
  if (cls != kCollisionStructure && cls != 4 && cls != kCollisionTerrain) return;
  AircraftCrashBurst(this, kStoppedLoops);
  Remove();
}

void CubMig21_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                             std::int32_t owner_type) {
  AircraftDowningBurst(this, dying_countdown, owner_id, owner_type, kStoppedLoops);
}

void CubMig21_CL::DyingStep(std::int32_t* dying_countdown) {
  JetDyingStep(this, dying_countdown);
}
