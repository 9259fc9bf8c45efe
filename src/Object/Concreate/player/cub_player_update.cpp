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

// Moves v towards 0 by step, never past it.
std::int32_t TowardZero(std::int32_t v, std::int32_t step) {
  if (v > 0) return std::max(v - step, 0);
  if (v < 0) return std::min(v + step, 0);
  return 0;
}

// The motion of the speeds in the world, by the heading alone.
CubPose Motion(std::int32_t side, std::int32_t vertical, std::int32_t forward,
               std::int32_t heading) {
  CubPose v;
  v.x = side;
  v.y = vertical;
  v.z = forward;
  CubAngles turn{0, heading, 0};
  CubCommonCalc_CL::RotateVector(&v, &turn);
  return v;
}

// 32-bit frame difference without signed overflow.
std::int32_t FramesSince(std::int32_t now, std::uint32_t then) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - then);
}

}  // namespace

void CubPlayer_CL::Update() {
  CubSystemManager_CL& root = *System;
  CubGameGui_CL& gui = root.Director.GameGui;

  DashingBefore = DashingNow;
  WalkingBefore = WalkingNow;
  IdleBefore = IdleNow;
  WalkingNow = DashingNow = IdleNow = 0;

  if (Mode(kUnlimitedAmmoMode)) {
    GunRounds = 95;
    Rockets = 120;
    MgHeat = 80;
    Missiles = 12;
    Flares = 24;
  }
  if (MgFlashDelay > 0) --MgFlashDelay;
  if (Weapon == kWeaponRadar)
    SetSensorRanges(160000, 300, 35000);
  else
    SetSensorRanges(90000, 2000, 35000);

  if (InJump || BoostFrames || JumpImpulseFrames) {
    RequestAtMachine(96, 1, 60000, 255);
    ++root.Director.JumpFrames;
  } else {
    RequestAtMachine(96, 2, 50000, 255);
  }
  if (TurretYaw != 0) ++root.Director.TurretTurnFrames;

  if (RadarLockId != 0) {
    if (CubObjBase_CL* locked = root.ObjectManager.FindById(RadarLockId))
      locked->PreviousPose = locked->Pose;
    else
      RadarLockId = 0;
  }
  if (RemoteViewDelay > 0 && --RemoteViewDelay == 0) TakePendingRemoteView();
  if (ViewMessageFrames > 0) --ViewMessageFrames;
  gui.MissileAlert = MissileWarning;

  // The legs cannot bend further: 0..50 degrees down, 0..60 degrees up.
  CubAngles a = Angles;
  if (a.pitch >= 18000 && a.pitch <= 29999) a.pitch = 30000;
  if (a.pitch >= 5001 && a.pitch <= 17999) a.pitch = 5000;
  if (a.pitch != Angles.pitch) SetAngles(a);

  if (!TurretHold) TurretYaw = TowardZero(TurretYaw, 1000);

  if (JumpCharges < 3 && OnGround) {
    ++JumpRecharge;
    if (ForwardSpeed == 0 && SlideSpeed == 0) ++JumpRecharge;
    if (JumpRecharge > 450) {
      ++JumpCharges;
      JumpRecharge = 0;
    }
  }

  // A machine on a scenario of its own is moved by the scenario alone.
  const bool slope_walking = ScenarioList == nullptr && MoveStep();

  if (InputEnabled && RemoteViewId == 0) {
    double zoom = root.Camera.GetZoomRaw();
    if (ZoomedIn) {
      if (zoom != 3.0) zoom = std::min(3.0, zoom + 0.6);
    } else if (zoom != 1.0) {
      zoom = std::max(1.0, zoom - 0.6);
    }
    root.Camera.SetZoom(zoom);
  }
  if (!slope_walking) DashSound();
  if (WalkingNow) SlideSpeed = std::clamp(SlideSpeed, -150, 150);
  ProjectSteerPoint();

  if (FireDelay > 0) {
    --FireDelay;
  } else if (FireDelay == 0 && MgHeat < 80) {
    ++MgHeat;
  }
  SensorScan();

  // The unit base sees where the upper body looks.
  AddAngles(CubAngles{0, TurretYaw, 0});
  CubGameObject_CL::Update();
  AddAngles(CubAngles{0, -TurretYaw, 0});

  HeldBits = 0;
  IdleNow = (!JumpingBefore && !WalkingBefore && !TurningNow && !DashingBefore) ? 1 : 0;
  if (SlopeWalkFrames > 0) {
    --SlopeWalkFrames;
    if (DashingNow) {
      DashingNow = 0;
      WalkingNow = 1;
    }
  }
  if (WalkingNow && Age % 8 == 1) PlayPositional(62, 36000, 20000, 255, 255);

  AnimateCompanion();
  PlaceCompanion();

  JumpingBefore = InJump;
  TurningBefore = TurningNow;
  TurningNow = 0;
  TurnInput = 0;
  if (!IsVisible() && Companion) Companion->HideForOneFrame();
}

bool CubPlayer_CL::MoveStep() {
  CubSystemManager_CL& root = *System;
  const bool gear_drive = root.LogicVersion < 105 || root.GearMode != 0 || OnGround;
  if (gear_drive) {
    switch (Gear) {
      case kGearR2: Steer(CubInputBits::Backward, 1); break;
      case kGearR1: Steer(CubInputBits::Backward, 0); break;
      case kGearD1: Steer(CubInputBits::Forward, 0); break;
      case kGearD2: Steer(CubInputBits::Forward, 1); break;
      default: break;
    }
  }
  if (OnGround) {
    ForwardSpeed = TowardZero(ForwardSpeed, 20);
    SlideSpeed = TowardZero(SlideSpeed, 20);
    if ((ForwardSpeed != 0 || SlideSpeed != 0) && Age % 2 == 0) {
      CubPose dust = Pose;
      dust.y += 390;
      root.ObjectFactory.CreateObject(31006, dust, Angles, 0);
    }
    if (LandingSquat > 0) LandingSquat -= 20;
  } else {
    SlideSpeed = TowardZero(SlideSpeed, 10);
    if (ForwardSpeed > 400) ForwardSpeed -= 13;
    if (ForwardSpeed < -400) ForwardSpeed += 13;
  }

  if (JumpImpulseFrames > 0) {
    --JumpImpulseFrames;
    VerticalSpeed -= 300;
  }
  if (BoostFrames > 0) {
    // A dash at full speed glides: the boost lasts three times as long and lifts.
    const bool gliding = ForwardSpeed <= -680;
    if (!gliding || Age % 3 == 0) --BoostFrames;
    if (gliding && VerticalSpeed > -45) VerticalSpeed -= 46;
    VerticalSpeed += VerticalSpeed <= 0 ? 45 : 2;
    VerticalSpeed = std::min(VerticalSpeed, 18);
  } else {
    VerticalSpeed = std::min(VerticalSpeed + 45, 900);
  }

  CubPose motion = Motion(SlideSpeed, VerticalSpeed, ForwardSpeed, Angles.heading);
  if (!WalkingNow) WalkingNow = MoveKeyThisFrame;
  MoveKeyThisFrame = 0;

  bool slope_walking = false;
  const CubGround_CL* ground = root.ObjectManager.GetGround();
  if (OnGround && ground) {
    const std::int32_t h0 = ground->HeightAt(Pose.x, Pose.y, Pose.z);
    const std::int32_t h1 =
        ground->HeightAt(Pose.x + motion.x, Pose.y + motion.y, Pose.z + motion.z);
    const std::int32_t length = Hypot2D(SlideSpeed, ForwardSpeed);
    if (h1 < h0 && length != 0) {
      const double rise = static_cast<double>(h0 - h1) / length;
      if (rise >= 0.66) {
        motion.x = motion.z = 0;
        ForwardSpeed = SlideSpeed = 0;
      } else if (rise >= 0.3) {
        ForwardSpeed = std::clamp(ForwardSpeed, -100, 100);
        SlideSpeed = 0;
        motion = Motion(0, VerticalSpeed, ForwardSpeed, Angles.heading);
        WalkingNow = 1;
        SlopeWalkFrames = 5;
        slope_walking = true;
      }
    }
  }
  MoveBy(motion);
  return slope_walking;
}

void CubPlayer_CL::DashSound() {
  const std::int32_t a = std::abs(ForwardSpeed);
  const auto volume = static_cast<std::uint8_t>(10 + static_cast<std::int32_t>(a / 400.0 * 180));
  if (OnGround) {
    if (a > 100) {
      RequestAtMachine(64, 1, 20000, volume);
      DashingNow = 1;
    } else if (SlideSpeed != 0) {
      WalkingNow = 1;
    }
  } else if (!InJump && VerticalSpeed <= 315 && a > 100) {
    RequestAtMachine(64, 1, 20000, volume);
    DashingNow = 1;
  }
  if (!DashingNow) RequestAtMachine(64, 2, 20000, 255);
}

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
  CubGameGui_CL& gui = root.Director.GameGui;
  CubObjectManager_CL& manager = root.ObjectManager;

  RadarLockObject = nullptr;
  RadarCandidate = nullptr;
  RadarCandidateOffset = INT32_MAX;
  std::int32_t best_offset = INT32_MAX;
  std::int32_t best_id = 0;
  bool seeker_found = false;
  CubAngles aim = Angles;
  aim.heading += TurretYaw;
  CubPose eye;
  eye.y = GetMachineKind() == kAh64dMachine ? -300 : -400;
  gui.TargetId = 0;
  // The ZO-1's radar reaches any depth but takes enemies alone; with its link
  // down it sees nothing but the seeker's candidate.
  const bool vw1 = GetMachineKind() == kVW1Machine;

  for (CubUnitListNode* n = manager.Units.first; n; n = n->next) {
    CubObjBase_CL* unit = n->object;
    if (unit == this) continue;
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
    if (unit->Side >= 1 && FramesSince(root.FrameCounter,
                                        static_cast<std::uint32_t>(unit->LastSpottedFrame)) > 15)
      continue;
    if (d >= 1 && d <= 55999) {
      if (o <= 15 && manager.CheckLineOfSight(Pose, unit->Pose) == 255) gui.TargetInSight = 1;
      if (o <= 50) {
        if (unit->Side == 1) unit->AimedAt = 1;
        gui.TargetId = unit->ObjectId;
      }
    }
    const bool in_reach = vw1 ? unit->Side == 1 : d < RadarRange;
    if (in_reach && o <= 50 && Weapon == kWeaponRadar) {
      if (unit->ObjectId == RadarLockId) RadarLockObject = unit;
      if (o < RadarCandidateOffset) {
        RadarCandidate = unit;
        RadarCandidateOffset = o;
      }
    }
  }
  // A lock ends as soon as its unit leaves the radar's reach or view.
  if (!RadarLockObject) RadarLockId = 0;
  RadarCandidateId = 0;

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
          const std::int32_t f = best_offset - wave - 56000;
          if (tone) sound.PlayLoopSe(18, 0, 180, 16800 - f * 10000 / 104000);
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

void CubPlayer_CL::PlaceCompanion() {
  if (!Companion) return;
  Companion->SetAngles(CubAngles{0, Angles.heading, 0});
  CubPose target;
  if (RemoteViewId != 0 || ShowBody == 1 || CameraLocked()) {
    // Seen from outside: on the machine, its feet kept out of the ground.
    target = Pose;
    const CubJointManager_CL* joints = Companion->GetJointManager();
    const CubJointNode* left = joints ? joints->FindJoint(2111) : nullptr;
    const CubJointNode* right = joints ? joints->FindJoint(2211) : nullptr;
    const CubGround_CL* ground = System->ObjectManager.GetGround();
    if (left && left->part && right && right->part && ground) {
      const std::int32_t feet =
          std::max(left->part->GetPointWorld(8).y, right->part->GetPointWorld(8).y);
      const std::int32_t k = std::min(feet - Companion->Pose.y, 400);
      const std::int32_t floor =
          ground->HeightAt(Companion->Pose.x, Companion->Pose.y, Companion->Pose.z) - k;
      if (Pose.y > floor) target.y = floor;
    }
  } else {
    // The cockpit view: out of the way, far outside the world.
    target.x = target.y = target.z = kOutOfSight;
  }
  Companion->SetPosition(target);
  Companion->Update();
}

void CubPlayer_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose /*push*/) {
  CubSystemManager_CL& root = *System;
  if (side >= 2 && side <= 5) {
    if (std::abs(SlideSpeed) + std::abs(ForwardSpeed) > BumpSoundThreshold() && !CameraLocked() && other &&
        other->GetCollisionClass() == kCollisionUnit && !root.SoundManager.IsSePlaying(99))
      PlayPlain(99);
    SlideSpeed = 0;
    ForwardSpeed = std::clamp(ForwardSpeed, -100, 100);
    root.Director.GameGui.ObstacleTimer = 45;
  }
  if (side == 1) {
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
    const std::int64_t step =
        std::llabs(static_cast<std::int64_t>(Pose.y) + own.yBottom -
                   (static_cast<std::int64_t>(other->Pose.y) + theirs.yBottom - theirs.height));
    const bool stacked = root.LogicVersion >= 105 && other->StackedFlag;
    if (step <= 500 && !stacked) {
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
          if (static_cast<std::int32_t>(distance / 1.4375 / 100) > 700) left_route = 1;
          SteerPoint = node->next;
          go_on = true;
        }
        break;
      case 99: break;
      default: go_on = true; break;
    }
    if (!go_on) break;
    if (!beeped) {
      beeped = true;
      if (InputEnabled) PlayPlain(12);
    }
  }
}
