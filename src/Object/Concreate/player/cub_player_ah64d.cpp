/*
 * Runs the helicopter frame by frame. Steer turns held keys into tilt speeds, PhysicsStep lets
 * them decay, and FlightStep uses them as acceleration for a world velocity while it steers the
 * height toward HoverTarget. Update ties this together: it places the body model and sounds the
 * rotor from the pose before the move, then flies, then restores the gun's heat and makes wash and
 * haze. Angles count hundredths of a degree, and a smaller y is higher. After OnDestroyed the same
 * steps carry the wreck down.
 */
#include "Object/Concreate/player/cub_player_ah64d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Control/Hud/cub_game_gui_ah64d_player.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"

namespace {

constexpr std::int32_t kWash = 31007;
constexpr std::int32_t kHaze = 32009;
constexpr std::int32_t kLeftExhaust = 113;
constexpr std::int32_t kRightExhaust = 114;
// The wash reaches the ground from up to this height.
constexpr std::int32_t kWashHeight = 3000;
// A probe point this much higher than the ground under the machine is a slope.
constexpr std::int32_t kSlopeRise = 30;
constexpr std::int32_t kSlopeProbe = 100;
constexpr CubAmmoLoad kLoad{0, 38, 10, 260, 16, 4, 32};

}  // namespace

CubPlayerAh64d_CL::~CubPlayerAh64d_CL() {
  DeleteModel(BodyModel);
}

void CubPlayerAh64d_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  SetSensorRanges(0, 0, 140000);
  SetHitPoints(600);
  InstallHud(new CubGameGuiAh64dPlayer_CL);
  Weapon = kWeaponMg;
  BodyModel = MakeBodyModel(kBodyType, Pose, Angles);
  LoadAmmo(kLoad, Mode(kHardestMode));

  RocketPodSide = 0;
  MaxHitPoints = static_cast<std::int32_t>(HitPoints);
  VelocityX = VelocityY = VelocityZ = 0;
  YawRate = RotorSpinDown = 0;
  BodyPitch = BodyRoll = 0;
  Collective = 30;
  AirFlag = 1;
  RadarRange = 160000;
}

// With the lever at 0 the hover target drops to 201 above the ground, so FlightStep brings the
// wreck down instead of holding its height. RotorSpinDown starts the fading rotor tone in
// RotorSound.
void CubPlayerAh64d_CL::OnDestroyed(CubObjBase_CL* attacker) {
  CubPlayer_CL::OnDestroyed(attacker);
  RotorSpinDown = kRunDownFrames;
  Collective = 0;
}

CubBoundingBox CubPlayerAh64d_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-180, -180, 360, 360, 200, 600);
}

void CubPlayerAh64d_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  ForwardSpeed = TowardZero(ForwardSpeed, 1);
  SlideSpeed = TowardZero(SlideSpeed, 1);
}

void CubPlayerAh64d_CL::BuildSightPoints() {
  // One frame ahead and 310 above: the HUD's flight-path marker.
  CubPose ahead;
  ahead.x = VelocityX;
  ahead.y = -310;
  ahead.z = VelocityZ;
  // Turning by the negative heading brings the world velocity into the machine's own axes.
  // VelocityY is left out, so climbing or sinking does not move the point.
  CubAngles turn{0, -Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  CubModelPoint& p = ModelPoints[20];
  p.x = ahead.x;
  p.y = ahead.y;
  p.z = ahead.z;
}

// The body model is a separate object and has to be removed along with the machine; the destructor
// deletes it later.
void CubPlayerAh64d_CL::RemoveWithCompanion() {
  if (BodyModel) BodyModel->Remove();
  RequestAtMachine(kRotorSound, 2, 100000, 255);
  CubPlayer_CL::RemoveWithCompanion();
}

// Collective 30 over ground at y 0 gives -1 - (800 + 3600) = -4401, and full collective gives
// -12801. Lever 0 is a case of its own, far below the 921 of lever 1, so that the machine can
// settle.
std::int32_t CubPlayerAh64d_CL::HoverTarget(std::int32_t ground_height) const {
  if (Collective == 0) return ground_height - 201;
  return ground_height - 1 - (800 + 120 * Collective);
}

// Each call adds 2 while PhysicsStep takes 1 away, so a held key gains and a released one fades. A
// weak call also pulls a larger tilt back: at -15, Forward gives -17 and then -10. On the ground
// nothing is added.
void CubPlayerAh64d_CL::Steer(std::uint32_t mask, std::uint8_t strong) {
  if (OnGround) return;
  if (mask & CubInputBits::Forward) {
    ForwardSpeed -= 2;
    if (!strong) ForwardSpeed = std::max(ForwardSpeed, -10);
  }
  if (mask & CubInputBits::Backward) {
    ForwardSpeed += 2;
    if (!strong) ForwardSpeed = std::min(ForwardSpeed, 10);
  }
  if (mask & CubInputBits::SlideLeft) {
    SlideSpeed += 2;
    BodyRoll += 200;
    if (!strong) SlideSpeed = std::min(SlideSpeed, 6);
  }
  if (mask & CubInputBits::SlideRight) {
    SlideSpeed -= 2;
    BodyRoll -= 200;
    if (!strong) SlideSpeed = std::max(SlideSpeed, -6);
  }
  BodyRoll = std::clamp(BodyRoll, -3000, 3000);
  ForwardSpeed = std::clamp(ForwardSpeed, -20, 20);
  SlideSpeed = std::clamp(SlideSpeed, -12, 12);
}

void CubPlayerAh64d_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) {
  CubPlayer_CL::OnCollide(other, side, push);
  CubObjBase_CL* ground = System->ObjectManager.GetGround();
  // Sinking at up to 135 is a free landing; at 300, the limit for a living machine, it costs 165.
  if (OnGround && VelocityY > 135) TakeDamage(static_cast<std::uint32_t>(VelocityY - 135), ground);
  if (side != 1 && HitPoints > 0) TakeDamage(50, other);
}

void CubPlayerAh64d_CL::Update() {
  CubSystemManager_CL& root = *System;
  CubGameGui_CL& gui = root.Director.GameGui;
  // Without a ground the machine flies over a flat world at height 0.
  CubGround_CL* ground = root.ObjectManager.GetGround();
  const std::int32_t h = ground ? ground->HeightAt(Pose.x, Pose.y, Pose.z) : 0;

  if (Mode(kUnlimitedAmmoMode)) LoadAmmo(kLoad, false);
  if (MgFlashDelay > 0) --MgFlashDelay;
  SensorRangesByWeapon({160000, 300, 0}, {0, 0, 140000});

  RefreshRadarLock();
  CountDownViews();

  // A held slide key adds 200 a frame against these 60, so the roll builds up by 140 until Steer
  // stops it at 3000. Released, it is level again after 50 frames.
  BodyRoll = TowardZero(BodyRoll, 60);
  if (BodyRoll > -30 && BodyRoll < 30) BodyRoll = 0;
  PlaceBody();
  gui.MissileAlert = MissileWarning;

  // Pitch from 40 degrees up to 30 degrees down.
  LimitPitch(3000, 32000);

  const std::int32_t target = HoverTarget(h);
  RotorSound(target);
  if (ScenarioList == nullptr) FlightStep(h, target);

  StepZoom();
  ProjectSteerPoint();

  // The gauge refills by 2 a frame while FireGun takes 3, so steady fire costs a net 1. Once
  // FireGun has dropped it to 0, it takes 21 frames to reach 42 and pass the firing threshold of
  // 40.
  if (FireDelay > 0)
    --FireDelay;
  else
    MgHeat = std::min<std::uint32_t>(MgHeat + 2, 260);

  // Hovering on target, the height compared here is 800 + 120 * Collective: lever 18 gives 2960
  // and raises wash, lever 19 gives 3080 and does not.
  if (ground && HitPoints > 0 && Age % 5 == 0 && (h - 1) - Pose.y <= kWashHeight) {
    CubPose at = Pose;
    at.y = h - 1;
    root.ObjectFactory.CreateObject(kWash, at, Angles, 0);
  }
  SensorScan();
  if (Age % 4 == 0) ExhaustHaze();

  UpdateFacingTurret();
  HeldBits = 0;
  if (!IsVisible() && BodyModel) BodyModel->HideForOneFrame();
}

void CubPlayerAh64d_CL::PlaceBody() {
  if (!BodyModel) return;
  if (RemoteViewId == 0 && ShowBody == 0 && !CameraLocked()) {
    // The cockpit view: out of the way, far outside the world; its rotors
    // keep turning.
    CubPose away;
    away.x = away.y = away.z = kOutOfSight;
    BodyModel->SetPosition(away);
    BodyModel->Hide();
    BodyModel->Update();
    return;
  }
  BodyModel->SetPosition(Pose);
  std::int32_t roll = BodyRoll;
  // A wreck on the ground tips onto its side and stays there once it lies
  // at 60 degrees; the flight roll would stand it upright again.
  const std::int32_t lying = CubCommonCalc_CL::NormalizeAngle(BodyModel->Angles.roll);
  // The tilt is carried on from the model's own roll because FlightStep zeroes BodyRoll on the
  // ground. From level it takes ten frames of 600; a roll of 35000 first passes through 0 and ends
  // at 6200.
  if (OnGround && HitPoints == 0) roll = lying < 6000 || lying > 18000 ? lying + 600 : lying;
  BodyModel->SetAngles(CubAngles{BodyPitch, Angles.heading, roll});
  BodyModel->Show();
  BodyModel->Update();
}

void CubPlayerAh64d_CL::RotorSound(std::int32_t target_y) {
  CubSoundRequest r;
  r.sound = kRotorSound;
  r.source = Pose;
  r.angles = Angles;
  r.velocity = HeadingMotion(SlideSpeed, VerticalSpeed, ForwardSpeed);
  r.coneOffset = 0;
  r.coneHalfAngle = 36000;
  r.audibleDistance = 100000;
  r.sender = ObjectId;
  r.force = 0;
  if (HitPoints > 0 && !IsRemoved()) {
    r.mode = 1;
    r.volume = 150;
    r.noDoppler = CameraLocked() ? 0 : 1;
    // Higher while it climbs to the target, lower while it sinks.
    const std::int32_t d = std::clamp(target_y - Pose.y, -5000, 5000);
    // A target 2500 above gives 12000 and one 2500 below gives 7000; the clamp keeps the tone
    // between 6000 and 16000.
    if (d < 0)
      r.frequency = static_cast<std::int32_t>(8000 + std::abs(d) / 5000.0 * 8000);
    else if (d > 0)
      r.frequency = static_cast<std::int32_t>(8000 - d / 5000.0 * 2000);
    else
      r.frequency = 8000;
  } else if (RotorSpinDown > 0) {
    --RotorSpinDown;
    r.mode = 1;
    r.volume = 100;
    r.noDoppler = 0;
    // The tone falls by about 200 a frame, from 7800 on the first frame to 2000 on the thirtieth.
    r.frequency = 8000 - static_cast<std::int32_t>((kRunDownFrames - RotorSpinDown) /
                                                   static_cast<double>(kRunDownFrames) * 6000);
  } else {
    r.mode = 2;
    r.volume = 255;
    r.noDoppler = 0;
    r.frequency = -1;
  }
  System->SoundManager.PlaySeAt(r);
}

void CubPlayerAh64d_CL::FlightStep(std::int32_t h, std::int32_t target) {
  CubSystemManager_CL& root = *System;
  CubGround_CL* ground = root.ObjectManager.GetGround();

  // In gear mode 0, from logic version 105 on, OnKeysHeld already turns the gear keys into tilt,
  // so the gears must not steer as well.
  if (!(root.LogicVersion >= 105 && root.GearMode == 0)) SteerByGear();

  if (OnGround) {
    // Fast skids lose 31 a frame, slow ones 1: 100 goes to 69, 38, 7, then 6.
    for (std::int32_t* v : {&VelocityX, &VelocityZ}) {
      if (*v > 30 || *v < -30) *v = TowardZero(*v, 30);
      *v = TowardZero(*v, 1);
    }
    // Skidding over the ground.
    if (ground && Hypot2D(VelocityX, VelocityZ) >= 200) TakeDamage(15, ground);
    BodyPitch = BodyRoll = YawRate = 0;
    VelocityY = 1;
    CubAngles a = Angles;
    // Levels the nose by 4 degrees a frame the shorter way round. A pitch of 1000 becomes 600,
    // then 200, which the last test snaps to 0.
    if (a.pitch >= 400 && a.pitch <= 17999) a.pitch -= 400;
    if (a.pitch >= 18001 && a.pitch <= 35600) a.pitch += 400;
    if ((a.pitch <= 400 && a.pitch < 18000) || a.pitch >= 35600) a.pitch = 0;
    if (a.pitch != Angles.pitch) SetAngles(a);
  }

  AddAngles(CubAngles{0, YawRate, 0});
  // Only the part of the yaw rate beyond 50 wears off, so in the air a smaller turn goes on until
  // the player counters it.
  if (YawRate > 50 || YawRate < -50) YawRate = TowardZero(YawRate, 10);

  const CubPose accel = HeadingMotion(SlideSpeed, VerticalSpeed, ForwardSpeed);

  const std::int32_t e = std::abs(Pose.y - target);
  // Within 1000 of the target the speed is only damped, not driven. A landed machine therefore
  // lifts off only when the lever puts the target at least 1000 above it.
  if (e < 1000) {
    if (VelocityY > 30 || VelocityY < -30) VelocityY = TowardZero(VelocityY, 10);
    if (e < 200 && (VelocityY > 10 || VelocityY < -10)) VelocityY = TowardZero(VelocityY, 4);
  } else if (Pose.y > target) {
    VelocityY -= 10;
  } else if (Pose.y < target) {
    VelocityY += 10;
  }
  VelocityY = std::max(VelocityY, -300);
  // Far above its target a wreck gains 10 + 15 = 25 a frame, up to 900. Close to it the damping
  // takes at most 14, so the 15 still wins and it keeps falling.
  if (HitPoints > 0)
    VelocityY = std::min(VelocityY, 300);
  else
    VelocityY += 15;  // the wreck falls
  VelocityY = std::min(VelocityY, 900);

  VelocityX += accel.x;
  VelocityZ += accel.z;
  // The cap covers horizontal speed alone; the vertical limits above stand apart from it.
  if (Hypot2D(VelocityX, VelocityZ) > kSpeedCap) CutToLength(&VelocityX, &VelocityZ, kSpeedCap);
  CubPose step;
  step.x = VelocityX;
  step.y = VelocityY;
  step.z = VelocityZ;
  MoveBy(step);

  WalkingNow = MoveKeyThisFrame;
  MoveKeyThisFrame = 0;

  if (ground && OnGround && HitPoints > 0) {
    const std::int32_t probes[4][2] = {
        {kSlopeProbe, 0}, {-kSlopeProbe, 0}, {0, kSlopeProbe}, {0, -kSlopeProbe}};
    for (const auto& p : probes) {
      const std::int32_t g = ground->HeightAt(Pose.x + p[0], Pose.y, Pose.z + p[1]);
      // A smaller height value is higher ground, so h - g is the rise at the probe. Each steep
      // side deals its own 150, and this repeats every frame the machine rests there.
      if (h - g >= kSlopeRise) TakeDamage(150, ground);
    }
  }
}

// Called every fourth frame, it alternates between the exhausts: Age 8 takes the left, 12 the
// right. The random draws come before the type check, so their number does not depend on what the
// factory returned.
void CubPlayerAh64d_CL::ExhaustHaze() {
  if (!BodyModel) return;
  const CubPose at = BodyModel->GetPointWorld(Age % 8 == 0 ? kLeftExhaust : kRightExhaust);
  CubObjBase_CL* o = System->ObjectFactory.CreateObject(kHaze, at, Angles, 0);
  // The draws in this order: replays repeat them.
  CubCommonCalc_CL& calc = System->CommonCalc;
  CubPose drift;
  drift.x = calc.Random(10) + VelocityX - 5;
  drift.y = calc.Random(10) + VelocityY - 5;
  drift.z = -10 - calc.Random(30);
  CubAngles turn{Angles.pitch, -Angles.heading, Angles.roll};
  CubCommonCalc_CL::RotateVector(&drift, &turn);
  if (auto* haze = dynamic_cast<CubHeatHaze_CL*>(o)) {
    haze->VelocityX = drift.x;
    haze->VelocityY = drift.y;
    haze->VelocityZ = drift.z;
  }
}
