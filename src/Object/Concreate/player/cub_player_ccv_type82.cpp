// The CCV Type-82's start, frame, driving and landings.
#include "Object/Concreate/player/cub_player_ccv_type82.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Control/Hud/cub_game_gui_ccv_type82_player.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"

namespace {
// Runs a wheeled machine whose hull turns to its direction of travel while the sight's yaw is kept
// apart. Update is the fixed sequence of a frame: throttle cut, view switch, terrain tilt, body
// placement, sound, driving, orders and scan. Steer changes Throttle and SteerAngle, Drive adds
// the throttle to ForwardSpeed and moves, and PhysicsStep applies decay, drag, slope and gravity.
// OnCollide settles landings and leaves HardLanding for TerrainTilt. Negative speed and throttle
// are forward, and y grows downwards.
constexpr std::int32_t kEngineSound = 98;
constexpr std::int32_t kIdleCut = 45;

// The side slope's pull: the roll squared, its sign kept, within -80..80.
double SlopeFactor(std::int32_t roll) {
  // A roll of 3000 gives 9 and -3000 gives -9; the cap of 80 is reached just below 9000.
  const double s = roll / 1000.0;
  double q = s * s;
  if (!(s > 0)) q = -q;
  return std::clamp(q, -80.0, 80.0);
}
}  // namespace

CubPlayerCcvType82_CL* CubCcvOf(CubObjBase_CL* object) {
  // A null object comes out of the cast as null, and an object reporting another machine kind is
  // turned away too.
  auto* ccv = dynamic_cast<CubPlayerCcvType82_CL*>(object);
  return ccv && ccv->GetMachineKind() == CubPlayerCcvType82_CL::kMachine ? ccv : nullptr;
}

CubPlayerCcvType82_CL::~CubPlayerCcvType82_CL() {
  // The base releases the HUD of this owner; the marks go with the vector.
  MapMarks.clear();
  DeleteModel(BodyModel);
}

void CubPlayerCcvType82_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* texture_table) {
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  SetSensorRanges(0, 0, 0);
  SetHitPoints(600);
  InstallHud(new CubGameGuiCcvType82Player_CL);
  Weapon = kItemDesignate;
  // Drops the body of an earlier Init3d call before the pointer is overwritten.
  DeleteModel(BodyModel);
  BodyModel = MakeBodyModel(kBodyType, Pose, Angles);
  GunRounds = Rockets = Missiles = Flares = SpecialAmmo = 0;
  MgHeat = 0;
  Throttle = SteerAngle = 0;
  TiltPitch = TiltHeading = TiltRoll = 0;
  FireDelay = 0;
  for (int i = 0; i < 4; ++i) {
    SupportCooldown[i] = 0;
    SupportStock[i] = kStartStock[i];
  }
  SquadOrder = HoldFire = HardLanding = IdleThrottleFrames = 0;
  MapMarks.clear();
  // The largest 32-bit value, so that RadarScan's distance test does not shut out far units.
  RadarRange = 2147483647;
  MaxHitPoints = ArmouredHitPoints(600);
}

CubBoundingBox CubPlayerCcvType82_CL::GetBoundingBox() {
  // Not centred: x and z reach -468..288.
  return CubBoundingBox::Upright(-468, -468, 756, 756, 468, 756);
}

void CubPlayerCcvType82_CL::RemoveWithCompanion() {
  // The body is an object of its own and has to be removed separately. The pointer is kept, and
  // the destructor deletes the model.
  if (BodyModel) BodyModel->Remove();
  EngineSound(false);
  CubPlayer_CL::RemoveWithCompanion();
}

void CubPlayerCcvType82_CL::EngineSound(bool running) {
  if (!System) return;
  CubSoundRequest r;
  r.sound = kEngineSound;
  r.source = Pose;
  r.angles = Angles;
  CubPose v;
  v.z = ForwardSpeed;
  CubAngles turn{0, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&v, &turn);
  r.velocity = v;
  r.coneOffset = 0;
  r.coneHalfAngle = 36000;
  r.audibleDistance = 100000;
  r.sender = ObjectId;
  if (running) {
    r.mode = 1;
    r.volume = 100;
    // The frequency follows the throttle both ways: 8000 at rest, 10500 at 40, 13000 at -80.
    r.frequency = static_cast<std::int32_t>(std::abs(Throttle) / 80.0 * 5000 + 8000);
  } else {
    r.mode = 2;
    r.volume = 255;
    r.frequency = -1;
  }
  System->SoundManager.PlaySeAt(r);
}

void CubPlayerCcvType82_CL::Update() {
  CubSystemManager_CL& root = *System;
  // 1
  if (Mode(kUnlimitedAmmoMode)) {
    GunRounds = Rockets = Missiles = Flares = SpecialAmmo = 0;
    for (int i = 0; i < 4; ++i) SupportStock[i] = kStartStock[i];
  }
  // 2-3
  if (IdleThrottleFrames < kIdleCut) ++IdleThrottleFrames;
  // Steer zeroes the count on forward or backward input. After 45 frames without it, or in a
  // remote view, the throttle is dropped and the speed runs out: from -200 it takes 15 frames to
  // -50, and the next one sets 0.
  if (RemoteViewId != 0 || IdleThrottleFrames >= kIdleCut) {
    Throttle = 0;
    if (ForwardSpeed > 50)
      ForwardSpeed -= 10;
    else if (ForwardSpeed < -50)
      ForwardSpeed += 10;
    else
      ForwardSpeed = 0;
  }
  // 4
  StepZoom();
  // 5-6
  SetSensorRanges(0, 0, 0);
  RefreshRadarLock();
  // 7: unlike the other machines, sounds stop while a replay view locks the camera.
  if (RemoteViewDelay > 0 && --RemoteViewDelay == 0) {
    // Runs once, in the frame the delay reaches 0. The cursor is centred when the view being left
    // is the machine's own, so this test must come before RemoteViewId changes.
    if (RemoteViewId == 0) {
      CursorX = 320;
      CursorY = 240;
    }
    if (CameraLocked()) root.SoundManager.StopAllButWind();
    RemoteViewId = PendingRemoteViewId;
    root.ObjectManager.SetFlir(1);
    root.BuildColorTable();
    Gear = kGearN;
  }
  if (ViewMessageFrames > 0) --ViewMessageFrames;
  // 8-9
  TerrainTilt();
  if (BodyModel) {
    // The body takes the tilt just computed and the Pose from before this frame's Drive. As y
    // grows downwards, 220 puts it below the object's origin.
    CubPose at = Pose;
    at.y += 220;
    BodyModel->SetPosition(at);
    BodyModel->SetAngles(CubAngles{TiltPitch, TiltHeading, TiltRoll});
    BodyModel->Show();
    BodyModel->Update();
  }
  // 10-11
  root.Director.GameGui.MissileAlert = MissileWarning;
  LimitPitch(3000, 30000);
  // 12-14
  EngineSound(HitPoints > 0 && !IsRemoved());
  if (std::abs(ForwardSpeed) > 30 && Age % 2 == 0) {
    CubPose dust = Pose;
    dust.y += 160;
    root.ObjectFactory.CreateObject(31006, dust, Angles, 0);
  }
  // SlideSpeed mirrors the steering, so a 0 written by OnCollide lasts no longer than the next
  // Update.
  SlideSpeed = SteerAngle;
  // 15: a scripted CCV is moved by its script alone.
  if (ScenarioList == nullptr) Drive();
  // 16-17
  if (HitPoints > 0 && Age % 15 == 0) SquadOrderPass();
  for (std::int32_t& c : SupportCooldown)
    if (c > 0) --c;
  // 18-20
  ProjectSteerPoint();
  // TerrainTilt has read the flag by now; clearing it keeps one landing from costing damage again
  // in the next frame.
  HardLanding = 0;
  RadarScan();
  // 21-22
  CubGameObject_CL::Update();
  HeldBits = 0;
  // Has to follow the Show call above, which comes every frame and would otherwise have the last
  // word.
  if (!IsVisible() && BodyModel) BodyModel->HideForOneFrame();
}

void CubPlayerCcvType82_CL::TerrainTilt() {
  // Without a ground the body stays level.
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  auto h = [&](std::int32_t dx, std::int32_t dz) {
    return ground ? ground->HeightAt(Pose.x + dx, Pose.y, Pose.z + dz) : 0;
  };
  // Heights are taken 500 to either side along the world's axes, hence the span of 1000. The pair
  // is then rotated by the heading to give the hull's own roll and pitch.
  const std::int32_t roll0 = CubCommonCalc_CL::GetVectorAngle(1000, h(-500, 0) - h(500, 0)) - 18000;
  const std::int32_t pitch0 =
      CubCommonCalc_CL::GetVectorAngle(1000, h(0, -500) - h(0, 500)) - 18000;
  CubPose v;
  v.x = ground ? roll0 : 0;
  v.z = ground ? pitch0 : 0;
  CubAngles turn{0, Angles.heading, 0};
  CubObjBase_CL::RotateVector(&v, &turn);
  if (OnGround) {
    // Compares the tilt held in the air with the slope, so it must come before TiltPitch is
    // overwritten. A mismatch of 3000 on a hard landing asks for 30 damage, on top of what
    // OnCollide dealt.
    const std::int32_t difference = AngleDiff(TiltPitch, v.z);
    if (HardLanding == 1 && std::abs(difference) > 2500)
      TakeDamage(static_cast<std::uint32_t>(std::abs(difference / 100)),
                 const_cast<CubGround_CL*>(ground));
    TiltPitch = v.z;
    TiltHeading = Angles.heading;
    TiltRoll = -v.x;
  } else if (TiltPitch >= -1000 && TiltPitch <= 8000) {
    TiltPitch += 20;  // the nose drops in the air
  }
}

void CubPlayerCcvType82_CL::Drive() {
  SteerByGear();
  ForwardSpeed += Throttle;
  // The steering's sign flips between forward and reverse; within 30 of standstill the course is
  // the plain heading.
  std::int32_t course = Angles.heading;
  if (ForwardSpeed > 30)
    course -= SteerAngle;
  else if (ForwardSpeed < -30)
    course += SteerAngle;
  CubPose m;
  m.z = ForwardSpeed;
  CubAngles turn{0, course, 0};
  CubCommonCalc_CL::RotateVector(&m, &turn);
  m.y += VerticalSpeed;
  // The two cases take opposite vectors, so a reversing hull faces away from its travel instead of
  // swinging round.
  const std::int32_t travel = ForwardSpeed > 0 ? CubCommonCalc_CL::GetVectorAngle(-m.z, -m.x)
                                               : CubCommonCalc_CL::GetVectorAngle(m.z, m.x);
  // Moves shorter than 30 leave the heading alone; a tiny or zero vector has no usable direction.
  if (Hypot2D(m.x, m.z) >= 30) {
    // The hull turns to its travel; the sight keeps its direction in the world.
    const std::int32_t d = AngleDiff(Angles.heading, travel);
    AddAngles(CubAngles{0, d, 0});
    // Heading plus TurretYaw is the sight's direction: with d = 300 a yaw of 1000 becomes 700 and
    // the sum holds.
    TurretYaw = CubCommonCalc_CL::NormalizeAngle(TurretYaw - d);
  }
  CubPose drift;
  // The side slip needs throttle: at -80 with a roll of 3000 it is 1 * 9 * 25 = 225, at throttle 0
  // nothing.
  drift.x = static_cast<std::int32_t>(std::abs(Throttle) / 80.0 * SlopeFactor(TiltRoll) * 25);
  CubAngles own{0, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&drift, &own);
  m.x += drift.x;
  m.y += drift.y;
  m.z += drift.z;
  MoveBy(m);
}

void CubPlayerCcvType82_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  if (std::abs(Throttle) <= 1)
    Throttle = 0;
  else
    Throttle += Throttle > 1 ? -1 : 1;
  // Drag grows with the square of the speed: 160 loses 20 and 320 loses 80. The latter equals full
  // forward throttle, so on level ground the speed settles near 320.
  const double e = std::abs(ForwardSpeed) * 10 / 320.0;
  const auto f = static_cast<std::int32_t>(e * e * 80 / 100);
  ForwardSpeed += ForwardSpeed > 0 ? -f : f;
  // A negative pitch, nose up, pushes backwards: -3000 makes d = 2 and g = 2, so speed gains 160
  // and throttle 32. The fixed 50 beyond d = 10 is the value d * d / 2 has there.
  const double d = -TiltPitch / 1500.0;
  double g = 0;
  if (d > 10)
    g = 50;
  else if (d > 0.08)
    g = d * d / 2;
  ForwardSpeed += static_cast<std::int32_t>(g * 80);
  Throttle += static_cast<std::int32_t>(g * 16);
  // Steer with strong set does not bound the throttle; this clamp brings it and the slope's share
  // back into range.
  Throttle = std::clamp(Throttle, -80, 40);
  if (Throttle != 0)
    AddAngles(CubAngles{
        0, static_cast<std::int32_t>(std::abs(Throttle) / 80.0 * SlopeFactor(TiltRoll) * 20), 0});
  // A fall from rest passes OnCollide's damage threshold of 225 on the sixth step and reaches the
  // cap on the ninth.
  VerticalSpeed = std::min(VerticalSpeed + 45, 400);
  // Back to the centre, not to within 20 of it: steering moves 50 a frame, so
  // a released wheel would stop at 10 or 20 and the hull turn on for ever.
  if (SteerAngle > 20)
    SteerAngle -= 20;
  else if (SteerAngle < -20)
    SteerAngle += 20;
  else
    SteerAngle = 0;
}

void CubPlayerCcvType82_CL::Steer(std::uint32_t mask, std::uint8_t strong) {
  if (mask & CubInputBits::Forward) {
    Throttle -= 7;
    IdleThrottleFrames = 0;
    // A weak press stops at half the forward range, and it also pulls a throttle of -60 back to
    // -40.
    if (!strong) Throttle = std::max(Throttle, -40);
  }
  if (mask & CubInputBits::Backward) {
    Throttle += 7;
    IdleThrottleFrames = 0;
    if (!strong) Throttle = std::min(Throttle, 40);
  }
  if (ForwardSpeed != 0) {
    if (mask & CubInputBits::SlideLeft) SteerAngle -= 50;
    if (mask & CubInputBits::SlideRight) SteerAngle += 50;
    SteerAngle = std::clamp(SteerAngle, -240, 240);
  }
}

void CubPlayerCcvType82_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose /*push*/) {
  switch (side) {
    case 1:
      // Contact while already standing is no landing. The speed is judged before it is cleared
      // below: 300 asks for 20 damage.
      if (!WasOnGround && VerticalSpeed > 225) {
        HardLanding = 1;
        TakeDamage(static_cast<std::uint32_t>(VerticalSpeed / 15), other);
      }
      VerticalSpeed = 0;
      InJump = 0;
      BoostFrames = JumpImpulseFrames = 0;
      OnGround = 1;
      break;
    case 2:
    case 3: SlideSpeed = 0; break;
    case 4:
    // Bounces back at a third: -300 becomes 100.
    case 5: ForwardSpeed = -ForwardSpeed / 3; break;
    default: break;
  }
}

void CubPlayerCcvType82_CL::RadarScan() {
  CubSystemManager_CL& root = *System;
  BeginScan();
  CubAngles aim = Angles;
  aim.heading += TurretYaw;
  CubPose eye;
  eye.y = -400;
  const bool items = Weapon >= kWeaponRadar && Weapon <= kItemFs;
  for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
    CubObjBase_CL* unit = n->object;
    if (!unit || unit == this) continue;
    // A copy, because ProjectPoint writes its result into the point it is given.
    CubPose seen = unit->Pose;
    const std::int32_t o = CubCommonCalc_CL::ProjectPoint(&seen, Pose, eye, aim);
    const std::int32_t d = seen.depth;
    if (unit->Side != 0 && !SpottedLately(unit)) continue;
    SeeUnit(unit, o, d, d < RadarRange && items);
  }
  // The designation is lost once its unit leaves the circle or is not spotted.
  EndScan();
  if (RemoteViewId == 0) {
    SeekerTargetId = 0;
    if (InputEnabled) {
      SeekerLock = 0;
      root.SoundManager.StopSe(18);
      // With no candidate in this scan the id stays as it was. OnKeysPressed reads it to allow a
      // designation.
      if (RadarCandidate) RadarCandidateId = RadarCandidate->ObjectId;
    }
  }
  if (CameraLocked() || !InputEnabled) root.SoundManager.StopSe(18);
}
