// The player machine's frame: movement over the terrain with its own gravity,
// jump impulse, boost, gears and slope limits; weapon counters and jump
// charges; the seeker and the radar; landing, stepping up and bumping; the
// steer points along its route.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"

namespace {

// 32-bit frame difference without signed overflow.
std::int32_t FramesSince(std::int32_t now, std::uint32_t then) {
  // The difference wraps as unsigned and is then read as signed, so a `then` still to come gives a
  // negative count: now 100 against 250 gives -150. The route code below depends on that sign to
  // tell early from late.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - then);
}

}  // namespace

// Shrinks v by step without crossing zero: 15 with a step of 20 ends at 0, not at -5. Speeds and
// the turret yaw therefore come to rest exactly, and the tests against 0 elsewhere hold.
std::int32_t CubPlayer_CL::TowardZero(std::int32_t v, std::int32_t step) {
  if (v > 0) return std::max(v - step, 0);
  if (v < 0) return std::min(v + step, 0);
  return 0;
}

CubPose CubPlayer_CL::HeadingMotion(std::int32_t side, std::int32_t vertical,
                                    std::int32_t forward) const {
  // Turns the machine's own side and forward speeds into a world motion. Only the heading goes
  // into the rotation, so pitch and roll cannot leak forward speed into the vertical part. Forward
  // is negative z throughout: a machine driving ahead has a negative ForwardSpeed.
  CubPose v;
  v.x = side;
  v.y = vertical;
  v.z = forward;
  CubAngles turn{0, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&v, &turn);
  return v;
}

// Rebuilds the vector from its heading, in hundredths of a degree, and the wanted length. It sets
// the length rather than limiting it, so a shorter vector would be stretched; the caller has to
// compare the lengths first. The casts drop fractions, so the result can fall just short of the
// length.
void CubPlayer_CL::CutToLength(std::int32_t* x, std::int32_t* z, std::int32_t length) {
  const std::int32_t g = CubCommonCalc_CL::GetVectorAngle(*z, *x);
  const double rad = g / 100.0 * 3.14159265358979323846 / 180.0;
  *x = static_cast<std::int32_t>(-length * std::sin(rad));
  *z = static_cast<std::int32_t>(-length * std::cos(rad));
}

// The order matters: the motion flags are shifted before any step sets them, movement comes before
// the sounds and the scan that use the new speed and place, and CloseFrame is last because it
// clears the turning state that SettleIdle still reads.
void CubPlayer_CL::Update() {
  ShiftMotionFlags();
  if (Mode(kUnlimitedAmmoMode)) LoadAmmo(kType12Load, false);
  if (MgFlashDelay > 0) --MgFlashDelay;
  SensorRangesByWeapon({160000, 300, 35000}, {90000, 2000, 35000});

  BeginWalkerFrame();
  RechargeJumps(1);

  // A machine on a scenario of its own is moved by the scenario alone.
  const bool slope_walking = ScenarioList == nullptr && MoveStep();
  // Read after the move, so the dash volume follows the speed this frame ended with.
  const std::int32_t a = std::abs(ForwardSpeed);
  ZoomDashAndSteerPoint(slope_walking,
                        static_cast<std::uint8_t>(10 + static_cast<std::int32_t>(a / 400.0 * 180)),
                        100, 150);
  CoolMachineGun(1, 80);
  ScanAndSettle();
  AnimateCompanion();
  PlaceCompanion();
  CloseFrame(Companion);
}

// ---- the walking machines' frame ----

void CubPlayer_CL::BeginWalkerFrame() {
  JumpBurnerAndCounts();
  RefreshRadarLock();
  CountDownViews();
  System->Director.GameGui.MissileAlert = MissileWarning;
  // The legs cannot bend further: 0..50 degrees down, 0..60 degrees up.
  LimitPitch(5000, 30000);
  // Unless it is held, the turret swings back to the hull's heading by 1000, ten degrees, a frame.
  if (!TurretHold) TurretYaw = TowardZero(TurretYaw, 1000);
}

void CubPlayer_CL::ZoomDashAndSteerPoint(bool slope_walking, std::uint8_t dash_volume,
                                         std::int32_t dash_speed, std::int32_t walk_side_speed) {
  StepZoom();
  // Skipped after a slope walk, which has already set WalkingNow; DashSound could otherwise flag a
  // dash in the same frame.
  if (!slope_walking) DashSound(dash_volume, dash_speed);
  // The move is already done by now, so this limit on the sideways speed takes effect in the next
  // frame.
  if (WalkingNow) SlideSpeed = std::clamp(SlideSpeed, -walk_side_speed, walk_side_speed);
  ProjectSteerPoint();
}

void CubPlayer_CL::ScanAndSettle() {
  SensorScan();
  UpdateFacingTurret();
  SettleIdle();
  WalkAfterSlope();
}

// ---- steps the machines' frames share ----

void CubPlayer_CL::SensorRangesByWeapon(const CubSensorRanges& radar,
                                        const CubSensorRanges& sight) {
  const CubSensorRanges& r = Weapon == kWeaponRadar ? radar : sight;
  SetSensorRanges(r.coneRange, r.coneHalfAngle, r.allRound);
}

// Keeps last frame's flags for comparison and clears the current ones. Later steps only ever raise
// a flag, so without the clearing a machine that had dashed once would count as dashing for good.
void CubPlayer_CL::ShiftMotionFlags() {
  DashingBefore = DashingNow;
  WalkingBefore = WalkingNow;
  IdleBefore = IdleNow;
  WalkingNow = DashingNow = IdleNow = 0;
}

void CubPlayer_CL::JumpBurnerAndCounts() {
  CubGameDirector_CL& director = System->Director;
  // Action 1 starts the burner and action 2 stops it. A jump, a boost or a remaining impulse each
  // keep it burning, and each such frame adds to the director's count.
  if (InJump || BoostFrames || JumpImpulseFrames) {
    RequestAtMachine(96, 1, 60000, 255);
    ++director.JumpFrames;
  } else {
    RequestAtMachine(96, 2, 50000, 255);
  }
  if (TurretYaw != 0) ++director.TurretTurnFrames;
}

// The lock is held as an id and looked up anew each frame, so that no pointer to a removed unit is
// kept. When the unit is no longer found the lock is dropped.
void CubPlayer_CL::RefreshRadarLock() {
  if (RadarLockId == 0) return;
  if (CubObjBase_CL* locked = System->ObjectManager.FindById(RadarLockId))
    locked->PreviousPose = locked->Pose;
  else
    RadarLockId = 0;
}

void CubPlayer_CL::CountDownViews() {
  // The delay is tested before it is counted down, so the pending view is taken once, in the frame
  // that brings it from 1 to 0, and not again while it stays at 0.
  if (RemoteViewDelay > 0 && --RemoteViewDelay == 0) TakePendingRemoteView();
  if (ViewMessageFrames > 0) --ViewMessageFrames;
}

void CubPlayer_CL::LimitPitch(std::int32_t down, std::int32_t up) {
  CubAngles a = Angles;
  // Pitch is kept as 0..35999, with looking up in the upper half. With limits of 5000 and 30000, a
  // pitch of 29000 (70 degrees up) becomes 30000 and one of 6000 becomes 5000.
  if (a.pitch >= 18000 && a.pitch < up) a.pitch = up;
  if (a.pitch > down && a.pitch <= 17999) a.pitch = down;
  if (a.pitch != Angles.pitch) SetAngles(a);
}

// Charges come back one at a time, up to three, and only on the ground. The counter must pass 450:
// that takes 451 frames on the move, or 226 standing still with a bonus of 1, since each frame
// then counts 2.
void CubPlayer_CL::RechargeJumps(std::uint32_t still_bonus) {
  if (JumpCharges >= 3 || !OnGround) return;
  ++JumpRecharge;
  if (ForwardSpeed == 0 && SlideSpeed == 0) JumpRecharge += still_bonus;
  if (JumpRecharge > 450) {
    ++JumpCharges;
    JumpRecharge = 0;
  }
}

// Moves the zoom by 0.6 a frame between 1.0 and 3.0: 1.0, 1.6, 2.2, 2.8, 3.0. The min and max land
// exactly on the ends, which the comparisons with 3.0 and 1.0 need. Without input, or in a remote
// view, the zoom is left as it is.
void CubPlayer_CL::StepZoom() {
  if (!InputEnabled || RemoteViewId != 0) return;
  CubCamera_CL& camera = System->Camera;
  double zoom = camera.GetZoomRaw();
  if (ZoomedIn) {
    if (zoom != 3.0) zoom = std::min(3.0, zoom + 0.6);
  } else if (zoom != 1.0) {
    zoom = std::max(1.0, zoom - 0.6);
  }
  camera.SetZoom(zoom);
}

// MgHeat counts upwards to `full`, the rested state. Recovery waits for FireDelay: the frame that
// brings the delay to 0 still adds nothing, and the next one is the first to add `step`.
void CubPlayer_CL::CoolMachineGun(std::uint32_t step, std::uint32_t full) {
  if (FireDelay > 0) {
    --FireDelay;
  } else if (FireDelay == 0 && MgHeat < full) {
    MgHeat = std::min(MgHeat + step, full);
  }
}

// The base update runs with the turret's yaw added to the heading, so that whatever it derives
// from the angles points where the turret does. The yaw is taken off again afterwards; both calls
// must use the same TurretYaw or the hull's heading would creep.
void CubPlayer_CL::UpdateFacingTurret() {
  AddAngles(CubAngles{0, TurretYaw, 0});
  CubGameObject_CL::Update();
  AddAngles(CubAngles{0, -TurretYaw, 0});
}

void CubPlayer_CL::SettleIdle() {
  HeldBits = 0;
  // Jumping, walking and dashing are judged by last frame's flags but turning by this frame's, so
  // idling begins one frame after the machine stops moving.
  IdleNow = (!JumpingBefore && !WalkingBefore && !TurningNow && !DashingBefore) ? 1 : 0;
}

void CubPlayer_CL::WalkAfterSlope() {
  // WalkOverGround sets the counter to 5 on a steep climb. That frame uses one, and in the next
  // four a dash is still shown as a walk, so the motion does not flicker between the two on uneven
  // ground.
  if (SlopeWalkFrames > 0) {
    --SlopeWalkFrames;
    if (DashingNow) {
      DashingNow = 0;
      WalkingNow = 1;
    }
  }
  if (WalkingNow && Age % 8 == 1) PlayPositional(62, 36000, 20000, 255, 255);
}

void CubPlayer_CL::CloseFrame(CubObjBase_CL* model) {
  JumpingBefore = InJump;
  TurningBefore = TurningNow;
  TurningNow = 0;
  TurnInput = 0;
  if (!IsVisible() && model) model->HideForOneFrame();
}

// A gear acts as a steady push through Steer, the second gears with the strong flag set. Any other
// gear pushes nothing, which leaves the machine to the slowing step that follows.
void CubPlayer_CL::SteerByGear() {
  switch (Gear) {
    case kGearR2: Steer(CubInputBits::Backward, 1); break;
    case kGearR1: Steer(CubInputBits::Backward, 0); break;
    case kGearD1: Steer(CubInputBits::Forward, 0); break;
    case kGearD2: Steer(CubInputBits::Forward, 1); break;
    default: break;
  }
}

void CubPlayer_CL::SlowDown(std::int32_t ground_step, std::int32_t air_side_step,
                            std::int32_t air_limit, std::int32_t air_step) {
  // On the ground both speeds run down to zero. In the air the sideways speed does so too, but
  // forward speed is cut only while it is beyond air_limit, and by a whole step: 405 with a limit
  // of 400 and a step of 13 becomes 392.
  if (OnGround) {
    ForwardSpeed = TowardZero(ForwardSpeed, ground_step);
    SlideSpeed = TowardZero(SlideSpeed, ground_step);
    if ((ForwardSpeed != 0 || SlideSpeed != 0) && Age % 2 == 0) {
      CubPose dust = Pose;
      dust.y += 390;
      System->ObjectFactory.CreateObject(31006, dust, Angles, 0);
    }
    // OnCollide sets 100 on a hard landing, so the squat is over after five frames on the ground.
    if (LandingSquat > 0) LandingSquat -= 20;
  } else {
    SlideSpeed = TowardZero(SlideSpeed, air_side_step);
    if (ForwardSpeed > air_limit) ForwardSpeed -= air_step;
    if (ForwardSpeed < -air_limit) ForwardSpeed += air_step;
  }
}

// Works out this frame's motion and holds it back on rising ground. Returns true only for the
// middle range of slopes, where the machine is made to walk; on the flat, downhill, in the air or
// when stopped by a steep slope it returns false.
bool CubPlayer_CL::WalkOverGround(CubPose* motion, std::int32_t slope_speed) {
  *motion = HeadingMotion(SlideSpeed, VerticalSpeed, ForwardSpeed);
  if (!WalkingNow) WalkingNow = MoveKeyThisFrame;
  MoveKeyThisFrame = 0;

  const CubGround_CL* ground = System->ObjectManager.GetGround();
  if (!OnGround || !ground) return false;
  const std::int32_t h0 = ground->HeightAt(Pose.x, Pose.y, Pose.z);
  const std::int32_t h1 =
      ground->HeightAt(Pose.x + motion->x, Pose.y + motion->y, Pose.z + motion->z);
  const std::int32_t length = Hypot2D(SlideSpeed, ForwardSpeed);
  // y grows downwards, so h1 below h0 means the ground ahead is higher. The test for a length of 0
  // also keeps the division below valid.
  if (h1 >= h0 || length == 0) return false;
  const double rise = static_cast<double>(h0 - h1) / length;
  // The rise is height over distance: 0.66 is about 33 degrees and 0.3 about 17. At speed 100,
  // ground 70 higher stops the machine, 50 higher makes it walk, and 20 higher changes nothing.
  // Stopping clears only the horizontal part, so gravity still acts.
  if (rise >= 0.66) {
    motion->x = motion->z = 0;
    ForwardSpeed = SlideSpeed = 0;
  } else if (rise >= 0.3) {
    ForwardSpeed = std::clamp(ForwardSpeed, -slope_speed, slope_speed);
    SlideSpeed = 0;
    *motion = HeadingMotion(0, VerticalSpeed, ForwardSpeed);
    WalkingNow = 1;
    SlopeWalkFrames = 5;
    return true;
  }
  return false;
}

bool CubPlayer_CL::SeenFromOutside() const {
  return RemoteViewId != 0 || ShowBody == 1 || CameraLocked();
}

void CubPlayer_CL::PlaceModel(CubObjBase_CL* model, std::int32_t drop, std::int32_t sole_point) {
  if (!model) return;
  // The model takes the heading alone and stays upright however the machine is pitched.
  model->SetAngles(CubAngles{0, Angles.heading, 0});
  CubPose target;
  const bool outside = SeenFromOutside();
  if (outside) {
    target = Pose;
    target.y += drop;
  } else {
    // The cockpit view: out of the way, far outside the world.
    target.x = target.y = target.z = kOutOfSight;
  }
  model->SetPosition(target);
  // The update has to come between placing the model and StandOnSoles, which measures where the
  // feet ended up.
  model->Update();
  if (outside) StandOnSoles(model, {2111, 2211}, sole_point, INT32_MIN);
}

void CubPlayer_CL::StandOnSoles(CubObjBase_CL* model,
                                std::initializer_list<std::uint32_t> foot_paths,
                                std::int32_t sole_point, std::int32_t least_depth) {
  // Measured after the update, so that the feet are this frame's pose at this
  // frame's place: last frame's legs would lift the body off the ground while
  // they bend, and last frame's place is far away when the body was parked.
  CubJointManager_CL* joints = model->GetJointManager();
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  // Without a ground there is nothing to keep the soles out of.
  if (!joints || !ground) return;
  // Stays at this value when no foot path is given, and the check after the loop then leaves the
  // model alone. A foot without a joint or part also gives up the whole lift, as the depth would
  // be uncertain.
  std::int32_t feet = INT32_MIN;
  for (const std::uint32_t path : foot_paths) {
    const CubJointNode* foot = joints->FindJoint(path);
    if (!foot || !foot->part) return;
    feet = std::max(feet, foot->part->GetPointWorld(sole_point).y);
  }
  if (feet == INT32_MIN) return;
  // The whole depth of the legs: the lowest sole on the ground, not in it.
  const std::int32_t k = std::max(feet - model->Pose.y, least_depth);
  // The height at which the lowest sole just touches the ground. With the model at 1000, its
  // lowest sole at 1400 and the ground at 1300, k is 400 and floor 900, so the model goes up by
  // 100. A model already at or above floor is not lowered.
  const std::int32_t floor = ground->HeightAt(model->Pose.x, model->Pose.y, model->Pose.z) - k;
  if (model->Pose.y <= floor) return;
  CubPose lift;
  lift.y = floor - model->Pose.y;
  model->MoveBy(lift);
  model->ProjectModel();
  // The update has already placed the parts, so they must be moved by the same lift as the body or
  // the legs would be left behind.
  joints->MoveAllParts(lift);
}

// ---- the Type-12's own steps ----

bool CubPlayer_CL::MoveStep() {
  CubSystemManager_CL& root = *System;
  // The gear is left out in one case only: in the air, from logic version 105 on, with GearMode 0.
  if (root.LogicVersion < 105 || root.GearMode != 0 || OnGround) SteerByGear();
  SlowDown(20, 10, 400, 13);

  if (JumpImpulseFrames > 0) {
    --JumpImpulseFrames;
    // Up is negative. With no boost running, gravity takes 45 back below, so an impulse frame
    // gains 255 of climb.
    VerticalSpeed -= 300;
  }
  if (BoostFrames > 0) {
    // A dash at full speed glides: the boost lasts three times as long and lifts.
    const bool gliding = ForwardSpeed <= -680;
    if (!gliding || Age % 3 == 0) --BoostFrames;
    // From level flight a gliding frame goes 0 - 46 + 45 = -1, a slow climb. Without the glide a
    // boost only slows the fall: the speed settles at 18, where the cap holds it, against 900 in
    // free fall.
    if (gliding && VerticalSpeed > -45) VerticalSpeed -= 46;
    VerticalSpeed += VerticalSpeed <= 0 ? 45 : 2;
    VerticalSpeed = std::min(VerticalSpeed, 18);
  } else {
    VerticalSpeed = std::min(VerticalSpeed + 45, 900);
  }

  CubPose motion;
  const bool slope_walking = WalkOverGround(&motion, 100);
  MoveBy(motion);
  return slope_walking;
}

void CubPlayer_CL::DashSound(std::uint8_t volume, std::int32_t dash_speed) {
  const std::int32_t a = std::abs(ForwardSpeed);
  if (OnGround) {
    if (a > dash_speed) {
      RequestAtMachine(64, 1, 20000, volume);
      DashingNow = 1;
    } else if (SlideSpeed != 0) {
      WalkingNow = 1;
    }
  } else if (!InJump && VerticalSpeed <= 315 && a > dash_speed) {
    RequestAtMachine(64, 1, 20000, volume);
    DashingNow = 1;
  }
  if (!DashingNow) RequestAtMachine(64, 2, 20000, 255);
}

// Projects a copy holding the offset from the machine and takes back only the screen values, so
// the waypoint keeps its world position for AdvanceWaypoints.
void CubPlayer_CL::ProjectSteerPoint() {
  if (!SteerPoint) return;
  CubPose record;
  record.x = SteerPoint->x - Pose.x;
  record.y = SteerPoint->y - Pose.y;
  record.z = SteerPoint->z - Pose.z;
  ProjectToScreen(&record);
  SteerPoint->screenX = record.screenX;
  SteerPoint->screenY = record.screenY;
  SteerPoint->depth = record.depth;
  SteerPoint->distance = record.distance;
}

void CubPlayer_CL::SensorScan() {
  CubSystemManager_CL& root = *System;
  CubObjectManager_CL& manager = root.ObjectManager;

  // BeginScan and EndScan must enclose the loop: SeeUnit fills what the first clears, and the
  // second draws its conclusions from it.
  BeginScan();
  std::int32_t best_offset = INT32_MAX;
  std::int32_t best_id = 0;
  bool seeker_found = false;
  CubAngles aim = Angles;
  aim.heading += TurretYaw;
  CubPose eye;
  eye.y = GetMachineKind() == kAh64dMachine ? -300 : -400;
  // The ZO-1's radar reaches any depth but takes enemies alone; with its link
  // down it sees nothing but the seeker's candidate.
  const bool vw1 = GetMachineKind() == kVW1Machine;

  for (CubUnitListNode* n = manager.Units.first; n; n = n->next) {
    CubObjBase_CL* unit = n->object;
    if (unit == this) continue;
    // ProjectPoint writes its result into the pose it is given, so it gets a copy. The unit's own
    // pose stays as it was and is used for the line of sight.
    CubPose seen = unit->Pose;
    const std::int32_t o = CubCommonCalc_CL::ProjectPoint(&seen, Pose, eye, aim);
    const std::int32_t d = seen.depth;

    // The seeker also looks behind: it has no lower depth bound.
    if (d < 160000 && o <= 80 && Weapon == kWeaponMissile && o < best_offset &&
        manager.CheckLineOfSight(Pose, unit->Pose) == 255) {
      best_offset = o;
      best_id = unit->ObjectId;
      seeker_found = true;
    }
    if (vw1 && RemoteViewBlocked) continue;
    // The seeker's test comes before this one, so it can find a unit on another side that nobody
    // has spotted lately, while the sight and the radar cannot.
    if (unit->Side >= 1 && !SpottedLately(unit)) continue;
    const bool in_reach = vw1 ? unit->Side == 1 : d < RadarRange;
    SeeUnit(unit, o, d, in_reach && Weapon == kWeaponRadar);
  }
  EndScan();

  CubSoundManager_CL& sound = root.SoundManager;
  // The JagdPanther starts and retunes its seeker tone only with the camera free.
  constexpr std::int32_t kJagdPanther = 90000;
  const bool tone = !(GetMachineKind() == kJagdPanther && CameraLocked());
  if (RemoteViewId == 0) {
    SeekerTargetId = 0;
    if (InputEnabled) {
      if (Weapon == kWeaponMissile) {
        if (!seeker_found) {
          if (tone) sound.PlayLoopSe(18, 0, 180, -1);
          SeekerLock = 0;
        } else if (SeekerLock >= 100) {
          if (tone) sound.PlayLoopSe(18, 0, 255, 40000);
          SeekerTargetId = best_id;
        } else {
          // The tone wavers as it searches and rises as the unit nears the centre.
          const auto wave = static_cast<std::int32_t>(
              3000.0f * std::sin(CubToRadians(static_cast<std::int32_t>(Age % 36) * 1000)));
          // The wave runs once through its cycle in 36 frames. With the wave at 0, an offset of 0
          // gives f = -56000 and a pitch of 22184, and an offset of 80 gives 22176.
          const std::int32_t f = best_offset - wave - 56000;
          if (tone) sound.PlayLoopSe(18, 0, 180, 16800 - f * 10000 / 104000);
          // Twenty frames with a candidate fill the lock from 0 to 100, and one frame without any
          // sets it back to 0. The target id is already set while the lock is still building up.
          SeekerLock += 5;
          SeekerTargetId = best_id;
        }
      } else {
        SeekerLock = 0;
        sound.StopSe(18);
      }
      SeekerLock = std::min<std::uint32_t>(SeekerLock, 100);
      if (RadarCandidate) RadarCandidateId = RadarCandidate->ObjectId;
    }
  }
  if (CameraLocked() || !InputEnabled) sound.StopSe(18);
}

void CubPlayer_CL::BeginScan() {
  RadarLockObject = nullptr;
  RadarCandidate = nullptr;
  RadarCandidateOffset = INT32_MAX;
  System->Director.GameGui.TargetId = 0;
}

// A unit counts as spotted for 15 frames after its last sighting.
bool CubPlayer_CL::SpottedLately(const CubObjBase_CL* unit) const {
  return FramesSince(System->FrameCounter, static_cast<std::uint32_t>(unit->LastSpottedFrame)) <=
         15;
}

void CubPlayer_CL::SeeUnit(CubObjBase_CL* unit, std::int32_t offset, std::int32_t depth,
                           bool radar) {
  CubGameGui_CL& gui = System->Director.GameGui;
  // The sight needs the unit in front and nearer than 56000. The radar part below has no such
  // bounds of its own and relies on the caller's `radar` flag for its reach.
  if (depth >= 1 && depth <= 55999) {
    if (offset <= 15 && System->ObjectManager.CheckLineOfSight(Pose, unit->Pose) == 255)
      gui.TargetInSight = 1;
    if (offset <= 50) {
      if (unit->Side == 1) unit->AimedAt = 1;
      gui.TargetId = unit->ObjectId;
    }
  }
  if (radar && offset <= 50) {
    // The lock lives on only if its unit is met again in this scan. The candidate is the unit with
    // the smallest offset, the first in the list on a tie.
    if (unit->ObjectId == RadarLockId) RadarLockObject = unit;
    if (offset < RadarCandidateOffset) {
      RadarCandidate = unit;
      RadarCandidateOffset = offset;
    }
  }
}

void CubPlayer_CL::EndScan() {
  // With another weapon chosen SeeUnit is never told of radar contact, so a change of weapon drops
  // the lock as well.
  if (!RadarLockObject) RadarLockId = 0;
  RadarCandidateId = 0;
}

void CubPlayer_CL::PlaceCompanion() {
  // Seen from outside: on the machine, its feet kept out of the ground.
  PlaceModel(Companion, 0, kCompanionSolePoint);
}

void CubPlayer_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose /*push*/) {
  CubSystemManager_CL& root = *System;
  // Sides 2 to 5 are contacts from the side and 1 is the ground below. A sideways contact ends the
  // slide and leaves at most 100 of forward speed; side 5 then takes that too.
  if (side >= 2 && side <= 5) {
    if (std::abs(SlideSpeed) + std::abs(ForwardSpeed) > BumpSoundThreshold() && !CameraLocked() && other &&
        other->GetCollisionClass() == kCollisionUnit && !root.SoundManager.IsSePlaying(99))
      PlayPlain(99);
    SlideSpeed = 0;
    ForwardSpeed = std::clamp(ForwardSpeed, -100, 100);
    root.Director.GameGui.ObstacleTimer = 45;
  }
  if (side == 1) {
    // Only a fall faster than 315, or a landing under boost, gives the sound, squat and shock
    // wave. This has to be tested before the vertical speed and the boost are cleared below.
    if (!WasOnGround && (VerticalSpeed > 315 || BoostFrames != 0)) {
      PlayPositional(66, 36000, 50000, 350, 255);
      LandingSquat = 100;
      ShockWaveUnder();
    }
    RequestAtMachine(96, 2, 50000, 255);
    VerticalSpeed = 0;
    OnGround = 1;
    InJump = 0;
    BoostFrames = JumpImpulseFrames = 0;
  }
  if (side == 2 || side == 3) SlideSpeed = 0;
  if (side == 5) ForwardSpeed = 0;
  if (side == 4 && other) {
    const CubBoundingBox own = GetBoundingBox();
    const CubBoundingBox theirs = other->GetBoundingBox();
    // Compares the machine's underside with the top of the obstacle, in 64 bits so that far-off
    // positions cannot overflow. An underside at 600 against a top at 200 gives 400, low enough to
    // climb.
    const std::int64_t step =
        std::llabs(static_cast<std::int64_t>(Pose.y) + own.yBottom -
                   (static_cast<std::int64_t>(other->Pose.y) + theirs.yBottom - theirs.height));
    const bool stacked = root.LogicVersion >= 105 && other->StackedFlag;
    if (step <= 500 && !stacked) {
      // Climbing works by small lifts: the place goes up 45 at once and the speed gains 75
      // upwards, to at most 150. The contact repeats until the machine is over the edge, and it
      // counts as standing on the ground meanwhile.
      VerticalSpeed = std::max(VerticalSpeed - 75, -150);
      StructureContactAge = 0;
      Pose.y -= 45;
      OnGround = 1;
      InJump = 0;
      BoostFrames = JumpImpulseFrames = 0;
      ForwardSpeed = 10;
      RequestAtMachine(96, 2, 50000, 255);
      if (Age % 8 == 1) PlayPositional(62, 36000, 50000, 255, 255);
    }
  }
}

// ---- route ----

void CubPlayer_CL::AppendWaypoint(const CubWaypoint& waypoint) {
  // Has to be read before the base call, which fills the list. Only the first waypoint becomes the
  // steer point; later ones leave it where it is.
  const bool empty = RouteList == nullptr;
  CubGameObject_CL::AppendWaypoint(waypoint);
  if (empty) SteerPoint = RouteList;
}

void CubPlayer_CL::AdvanceWaypoints() {
  if (!RouteList || !SteerPoint) return;
  CubSystemManager_CL& root = *System;
  std::uint8_t& left_route = root.Director.MedalStats[CubMedalStat::LeftRoute];
  const std::int32_t now = root.FrameCounter;
  bool beeped = false;

  // Goes on through the route as long as nodes are passed, so several can be left behind in one
  // call. `since` is negative ahead of a node's time and positive after it.
  for (CubWaypoint* node = SteerPoint; node; node = node->next) {
    const std::int32_t distance = Hypot2D(node->x - Pose.x, node->z - Pose.z);
    const std::int32_t since = FramesSince(now, node->timeout);
    bool go_on = false;
    switch (node->kind) {
      case 0:
        if (static_cast<std::uint32_t>(distance) <= node->radius) {
          SteerPoint = node->next;
          SteerPointChosen = 0;
          if (since < -150) left_route = 1;  // far ahead of the schedule
          go_on = true;
        } else if (since >= 0) {
          // Reminds by radio 675 frames after the time has run out and every 900 frames from then
          // on, unless the steer point was chosen by hand.
          if (since % 900 == 675 && root.ObjectManager.CommandVehicleFlag == 1 && InputEnabled &&
              !SteerPointChosen)
            root.SoundManager.QueueRadioMessage(17, ObjectId, 0, 0);
          if (since > 150) left_route = 1;
        }
        break;
      case 1:
      case 2:
      case 3:
        SteerPointChosen = 0;
        if (since >= 0) {
          // These kinds are passed by time alone, wherever the machine is. Being about 100,769
          // units away or more at that moment counts as having left the route.
          if (static_cast<std::int32_t>(distance / 1.4375 / 100) > 700) left_route = 1;
          SteerPoint = node->next;
          go_on = true;
        }
        break;
      case 99: break;
      // Other kinds are stepped over. They do not move SteerPoint themselves; it jumps past them
      // when a later node is passed.
      default: go_on = true; break;
    }
    if (!go_on) break;
    if (!beeped) {
      beeped = true;
      if (InputEnabled) PlayPlain(12);
    }
  }
}
