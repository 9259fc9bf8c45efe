#include "Object/Concreate/player/cub_player_jagd_panther.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Control/Hud/cub_game_gui_jagd_panther_player.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kDust = 31006;
// Faster than this forward the jump's boost lasts three times as long and may lift.
constexpr std::int32_t kFastJump = -760;

std::int32_t TowardZero(std::int32_t v, std::int32_t step) {
  if (v > 0) return std::max(v - step, 0);
  if (v < 0) return std::min(v + step, 0);
  return 0;
}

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

}  // namespace

CubPlayerJagdPanther_CL::~CubPlayerJagdPanther_CL() {
  // The body is in no list of the object manager: the machine owns it. The
  // base's destructor releases the HUD and the companion.
  if (BodyModel) {
    BodyModel->Remove();
    delete BodyModel;
    BodyModel = nullptr;
  }
}

void CubPlayerJagdPanther_CL::Init3d(CubSystemManager_CL* system, CubPose pose,
                                     CubAngles angles, const int* texture_table) {
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  // The first update sets the ranges it keeps.
  SetSensorRanges(72000, 2000, 50000);
  SetHitPoints(kHitPoints);
  CubGameGui_CL& gui = System->Director.GameGui;
  gui.ReleasePlayerHud();
  auto* hud = new CubGameGuiJagdPantherPlayer_CL;
  hud->Init(System);
  hud->OwnerId = ObjectId;
  gui.SetPlayerHud(hud);
  Weapon = kWeaponMg;
  BodyModel = System->ObjectFactory.CreateObject(kBodyType, Pose, Angles, 0);
  if (Companion) Companion->Hide();

  const bool hardest = Mode(kHardestMode);
  GunRounds = 0;
  Rockets = hardest ? 10 : 38;
  MgHeat = 160;
  Missiles = hardest ? 4 : 8;
  Flares = 24;
  JumpLift = GunSide = RocketSide = 0;
  AuxFlashDelay = 0;
  MaxHitPoints = Mode(kDoubleArmourMode) ? 2 * kHitPoints : kHitPoints;
  RadarRange = 120000;
}

void CubPlayerJagdPanther_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) {
  CubPlayer_CL::OnCollide(other, side, push);
}

CubBoundingBox CubPlayerJagdPanther_CL::GetBoundingBox() {
  CubBoundingBox box = CubPlayer_CL::GetBoundingBox();
  // Its legs are longer than the Type-12's: the feet stand 200 lower.
  const auto squat =
      static_cast<std::int32_t>(400.0f * std::sin(CubToRadians((LandingSquat + 180) * 100)));
  box.yBottom = squat < -300 ? 700 : 1000 + squat;
  return box;
}

void CubPlayerJagdPanther_CL::RemoveWithCompanion() {
  if (BodyModel) BodyModel->Remove();
  CubPlayer_CL::RemoveWithCompanion();
}

void CubPlayerJagdPanther_CL::Steer(std::uint32_t mask, std::uint8_t strong) {
  if (OnGround) {
    if (mask & Bits::Forward) {
      ForwardSpeed -= 28;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::Backward) {
      ForwardSpeed += 28;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::SlideLeft) SlideSpeed += 26;
    if (mask & Bits::SlideRight) SlideSpeed -= 26;
    if (strong) {
      // Faster than the legs allow (after a jump) is pulled back step by step.
      ForwardSpeed = std::min(ForwardSpeed, 380);
      if (ForwardSpeed < -380) ForwardSpeed = ForwardSpeed < -408 ? ForwardSpeed + 28 : -380;
    } else {
      ForwardSpeed = std::clamp(ForwardSpeed, -100, 100);
    }
    SlideSpeed = std::clamp(SlideSpeed, -280, 280);
    return;
  }
  if (mask & Bits::Forward) ForwardSpeed -= 14;
  if (mask & Bits::Backward) ForwardSpeed += 7;
  if (mask & Bits::SlideLeft) SlideSpeed = static_cast<std::int32_t>(SlideSpeed + 17.333333333333332);
  if (mask & Bits::SlideRight) SlideSpeed = static_cast<std::int32_t>(SlideSpeed - 17.333333333333332);
  ForwardSpeed = std::min(ForwardSpeed, 380);
  if (ForwardSpeed <= -874) ForwardSpeed = -873;
  SlideSpeed = std::clamp(SlideSpeed, -560, 560);
}

void CubPlayerJagdPanther_CL::Update() {
  CubSystemManager_CL& root = *System;
  CubGameGui_CL& gui = root.Director.GameGui;

  DashingBefore = DashingNow;
  WalkingBefore = WalkingNow;
  IdleBefore = IdleNow;
  WalkingNow = DashingNow = IdleNow = 0;

  if (Mode(kUnlimitedAmmoMode)) {
    GunRounds = 0;
    Rockets = 38;
    MgHeat = 160;
    Missiles = 8;
    Flares = 24;
  }
  if (MgFlashDelay > 0) --MgFlashDelay;
  if (AuxFlashDelay > 0) --AuxFlashDelay;
  if (Weapon == kWeaponRadar)
    SetSensorRanges(120000, 300, 50000);
  else
    SetSensorRanges(60000, 2000, 50000);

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
    // Standing still it recharges three times as fast.
    ++JumpRecharge;
    if (ForwardSpeed == 0 && SlideSpeed == 0) JumpRecharge += 2;
    if (JumpRecharge > 450) {
      ++JumpCharges;
      JumpRecharge = 0;
    }
  }

  const bool slope_walking = ScenarioList == nullptr && MoveStepJagd();

  if (InputEnabled && RemoteViewId == 0) {
    double zoom = root.Camera.GetZoomRaw();
    if (ZoomedIn) {
      if (zoom != 3.0) zoom = std::min(3.0, zoom + 0.6);
    } else if (zoom != 1.0) {
      zoom = std::max(1.0, zoom - 0.6);
    }
    root.Camera.SetZoom(zoom);
  }
  if (!slope_walking) DashSoundJagd();
  if (WalkingNow) SlideSpeed = std::clamp(SlideSpeed, -120, 120);
  ProjectSteerPoint();

  if (FireDelay > 0) {
    --FireDelay;
  } else if (FireDelay == 0 && MgHeat < 160) {
    MgHeat = std::min<std::uint32_t>(MgHeat + 2, 160);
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

  AnimateBody();
  PlaceBody();

  JumpingBefore = InJump;
  TurningBefore = TurningNow;
  TurningNow = 0;
  TurnInput = 0;
  if (!IsVisible() && BodyModel) BodyModel->HideForOneFrame();
}

bool CubPlayerJagdPanther_CL::MoveStepJagd() {
  CubSystemManager_CL& root = *System;
  const bool gear_drive = root.LogicVersion < 105 || root.GearMode != 0 || OnGround;
  if (gear_drive) {
    switch (Gear) {
      case kGearR2: Steer(Bits::Backward, 1); break;
      case kGearR1: Steer(Bits::Backward, 0); break;
      case kGearD1: Steer(Bits::Forward, 0); break;
      case kGearD2: Steer(Bits::Forward, 1); break;
      default: break;
    }
  }
  if (OnGround) {
    ForwardSpeed = TowardZero(ForwardSpeed, 13);
    SlideSpeed = TowardZero(SlideSpeed, 13);
    if ((ForwardSpeed != 0 || SlideSpeed != 0) && Age % 2 == 0) {
      CubPose dust = Pose;
      dust.y += 390;
      root.ObjectFactory.CreateObject(kDust, dust, Angles, 0);
    }
    if (LandingSquat > 0) LandingSquat -= 20;
  } else {
    // Off the ground the speed decays slowly: a fast jump carries far.
    SlideSpeed = TowardZero(SlideSpeed, 6);
    if (ForwardSpeed > 380) ForwardSpeed -= 1;
    if (ForwardSpeed < -380) ForwardSpeed += 1;
  }

  if (JumpImpulseFrames > 0) {
    --JumpImpulseFrames;
    VerticalSpeed -= 280;
  }
  if (BoostFrames > 0) {
    JumpRule();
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

void CubPlayerJagdPanther_CL::JumpRule() {
  const bool fast = ForwardSpeed <= kFastJump;
  if (!fast || Age % 3 == 0) --BoostFrames;
  if (fast && VerticalSpeed > 135) JumpLift = 1;
  if (JumpLift == 1) {
    VerticalSpeed -= 12;
    if (VerticalSpeed < -90) JumpLift = 0;
  }
  if (VerticalSpeed > 0) {
    VerticalSpeed += 4;
  } else if (VerticalSpeed < -112) {
    VerticalSpeed += 35;
  } else {
    VerticalSpeed += 6;
  }
}

void CubPlayerJagdPanther_CL::DashSoundJagd() {
  const std::int32_t a = std::abs(ForwardSpeed);
  const auto volume =
      static_cast<std::uint8_t>(static_cast<std::int32_t>(a / 380.0 * 250 + 10) & 0xFF);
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

CubObjBase_CL* CubPlayerJagdPanther_CL::BodyPart(std::uint32_t path) const {
  if (!BodyModel) return nullptr;
  const CubJointManager_CL* joints = BodyModel->GetJointManager();
  const CubJointNode* node = joints ? joints->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

void CubPlayerJagdPanther_CL::PlaceBody() {
  if (!BodyModel) return;
  BodyModel->SetAngles(CubAngles{0, Angles.heading, 0});
  CubPose target;
  if (RemoteViewId != 0 || ShowBody == 1 || CameraLocked()) {
    // Seen from outside: 200 below the machine, its lower sole kept out of the
    // ground. Without a ground there is nothing to keep it out of.
    target = Pose;
    target.y += 200;
    CubObjBase_CL* left = BodyPart(2111);
    CubObjBase_CL* right = BodyPart(2211);
    const CubGround_CL* ground = System->ObjectManager.GetGround();
    if (left && right && ground) {
      const std::int32_t feet = std::max(left->GetPointWorld(11).y, right->GetPointWorld(11).y);
      const std::int32_t k = std::min(feet - BodyModel->Pose.y, 400);
      const std::int32_t floor =
          ground->HeightAt(BodyModel->Pose.x, BodyModel->Pose.y, BodyModel->Pose.z) - k;
      if (target.y > floor) target.y = floor;
    }
  } else {
    // The cockpit view: out of the way, far outside the world.
    target.x = target.y = target.z = kOutOfSight;
  }
  BodyModel->SetPosition(target);
  BodyModel->Update();
}

CubPose CubPlayerJagdPanther_CL::GroundUnder() const {
  CubPose at = Pose;
  if (const CubGround_CL* ground = System->ObjectManager.GetGround())
    at.y = ground->HeightAt(Pose.x, Pose.y, Pose.z);
  return at;
}
