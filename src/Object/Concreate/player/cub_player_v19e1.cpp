/*
 * Drives a machine that rolls with momentum and shows it through a separate jointed body model.
 * Each frame HullStep first fits the hull to the ground and derives a downhill drift; DriveStep
 * adds that drift and the steering to a lasting velocity, whose length is held under the growing
 * and shrinking SpeedLimit. The scan for targets follows the move, and then AnimateBody turns hull
 * angles, velocity and dash flags into leans and leg angles. PlaceBody comes after that, since it
 * stands the finished pose on the ground. Contacts clear the velocity as well as the speeds of the
 * base class.
 */
#include "Object/Concreate/player/cub_player_v19e1.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Control/Hud/cub_game_gui_v19e1_player.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_brake_dirt.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_machine_motions.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kBrakeMark = 32015;
constexpr std::int32_t kMotionIdle = CubPlayerBodyMotion::kIdle;
constexpr std::int32_t kMotionDash = CubPlayerBodyMotion::kDash;
constexpr std::int32_t kSolePoint = 19;
// Where the body model waits while the view is from inside the machine.
constexpr std::int32_t kParked = 0x0FFFFFFF;
// The gunship circles far off the map's middle.
constexpr CubPose kGunshipStart{-280000, -300000, 0};

std::int32_t Norm(std::int32_t a) { return CubCommonCalc_CL::NormalizeAngle(a); }

// An angle 0..35999 as -18000..17999.
std::int32_t Signed(std::int32_t a) {
  a = Norm(a);
  return a >= 18000 ? a - 36000 : a;
}

// Moves v towards target by step, landing on it when within the step.
std::int32_t Toward(std::int32_t v, std::int32_t target, std::int32_t step) {
  // The landing test follows the step, so it catches an overshoot too: 90 towards 100 by 50 goes
  // to 140 and lands on 100. It also saves the last step: 20 goes to 70, is within 50, and lands
  // at once.
  if (v < target) v += step;
  else if (v > target) v -= step;
  return std::abs(v - target) <= step ? target : v;
}

// The hull's step towards the ground's angle.
std::int32_t HullStepOf(std::int32_t hull, std::int32_t ground) {
  // The hull is brought close to the ground's angle, not moved by a fixed step. Over unchanging
  // ground a difference of 3000 becomes 1000, then 10, then 0. The result may lie outside
  // 0..35999, so the caller normalises it.
  const std::int32_t d = AngleDiff(hull, ground);
  if (d > 1000) return ground + 1000;
  if (d < -1000) return ground - 1000;
  if (d > 10) return ground + 10;
  if (d < -10) return ground - 10;
  return ground;
}

// The push a signed hull angle gives down the slope, per unit of `scale`.
std::int32_t Drift(std::int32_t hull, double scale) {
  // Grows with the square of the angle, up to the full scale at 30 degrees: 1500 with a scale of
  // 50 gives 12. Angles below 520, about five degrees, give nothing. Squaring loses the sign, so
  // it is put back afterwards.
  const std::int32_t p = std::clamp(Signed(hull), -3000, 3000);
  double f = static_cast<double>(p) * p / 9000000.0;
  if (f < 0.03) f = 0;
  if (p < 0) f = -f;
  return static_cast<std::int32_t>(f * scale);
}

std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

CubPlayerV19e1_CL::~CubPlayerV19e1_CL() {
  DeleteModel(BodyModel);
}

void CubPlayerV19e1_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  // Goes first, because everything below works with System and Pose.
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  SetSensorRanges(70000, 1500, 20000);
  SetHitPoints(1500);
  InstallHud(new CubGameGuiV19E1Player_CL);
  Weapon = kMainGun;

  CubObjectFactory_CL& factory = System->ObjectFactory;
  CubPose start = kGunshipStart;
  start.screenX = Pose.screenX;
  start.screenY = Pose.screenY;
  start.depth = Pose.depth;
  start.distance = Pose.distance;
  CubObjBase_CL* gunship = factory.CreateObject(kGunshipType, start, CubAngles{}, 0);
  // The gunship is remembered by id, with 0 when none was made, while the body model is held by
  // pointer and deleted in the destructor.
  GunshipId = gunship ? gunship->ObjectId : 0;
  // Made at the gunship's distant start; PlaceBody brings it to its proper place in the first
  // update.
  BodyModel = MakeBodyModel(kBodyType, start, CubAngles{});

  const bool hardest = Mode(kHardestMode);
  GunRounds = 38;
  SmokeGrenades = hardest ? 8 : 5;
  MgHeat = 210;
  Missiles = hardest ? 4 : 10;
  Flares = 24;
  SpecialAmmo = 3;
  GrenadeDelay = 0;
  MaxHitPoints = ArmouredHitPoints(1500);
  HeavyGunDelay = 0;
  HeavyGunHeat = 260;
  TurnImpulse = SkidFrames = HullPitch = HullHeading = HullRoll = AimPitch = 0;
  TapState = TapWindow = 0;
  FormationStep = LeanPitch = LeanRoll = 0;
  SpeedLimit = 0;
  ImpulseX = ImpulseY = ImpulseZ = 0;
  VelocityX = VelocityY = VelocityZ = 0;
  PreviousVelocity[0] = PreviousVelocity[1] = PreviousVelocity[2] = 0;
  SlopeDriftX = SlopeDriftZ = 0;
  OrderKeyHeld = WingmanOrder = FormationChoice = 0;
  std::fill(std::begin(WingmanSlots), std::end(WingmanSlots), 0);
  // The depth up to which ScanUnits lets the radar see, equal to the range Update sets for the
  // radar.
  RadarRange = 120000;
}

void CubPlayerV19e1_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) {
  if (side != 1) {
    // The base class stops only the steering speeds. Without this the stored momentum would carry
    // the machine on into the obstacle. Side 1, the ground, is left out, so that a landing does
    // not brake the roll.
    VelocityX = VelocityZ = 0;
    if (SpeedLimit > 100 && !CameraLocked() && other &&
        other->GetCollisionClass() == kCollisionUnit &&
        !System->SoundManager.IsSePlaying(99)) {
      System->SoundManager.PlaySe(99, 0, 255, -1);
      System->SoundManager.PlaySe(99, 0, 255, -1);
    }
  }
  CubPlayer_CL::OnCollide(other, side, push);
}

CubBoundingBox CubPlayerV19e1_CL::GetBoundingBox() {
  // The squat can raise the underside by at most 300, so the first 600 does not fall below 300
  // however deep it goes.
  return CubBoundingBox::Upright(-180, -180, 360, 360, 600 + std::max(-300, LandingSquatDepth()),
                                 600);
}

void CubPlayerV19e1_CL::RemoveWithCompanion() {
  if (BodyModel) BodyModel->Remove();
  CubPlayer_CL::RemoveWithCompanion();
}

// Forward is negative and left is positive. Each call adds a small push that DriveStep later turns
// into velocity; the limits here hold for the push, not for the machine's travel.
void CubPlayerV19e1_CL::Steer(std::uint32_t mask, std::uint8_t strong) {
  if (OnGround) {
    if (mask & Bits::Forward) ForwardSpeed -= 21;
    if (mask & Bits::Backward) ForwardSpeed += 21;
    if (mask & Bits::SlideLeft) SlideSpeed += 21;
    if (mask & Bits::SlideRight) SlideSpeed -= 21;
    if (strong) {
      ForwardSpeed = std::min(ForwardSpeed, 30);
      // `strong` has the lower limits, 30 and 27 against 100 and 80. A faster forward push is not
      // cut at once: -120 becomes -99, and anything from -51 to -31 becomes -30. With Forward held
      // this cancels the 21 just added, and the friction in DriveStep does the slowing.
      if (ForwardSpeed < -30) ForwardSpeed = ForwardSpeed < -51 ? ForwardSpeed + 21 : -30;
      SlideSpeed = std::clamp(SlideSpeed, -27, 27);
    } else {
      ForwardSpeed = std::clamp(ForwardSpeed, -100, 100);
      SlideSpeed = std::clamp(SlideSpeed, -80, 80);
    }
    return;
  }
  if (mask & Bits::Forward) ForwardSpeed -= 10;
  if (mask & Bits::Backward) ForwardSpeed += 5;
  if (mask & Bits::SlideLeft) SlideSpeed += 14;
  if (mask & Bits::SlideRight) SlideSpeed -= 14;
  ForwardSpeed = std::min(ForwardSpeed, 30);
  // In the air the push builds up by 10 and falls back to -60 once it passes -69: -60 goes to -70
  // and returns to -60.
  if (ForwardSpeed < -69) ForwardSpeed = -60;
  SlideSpeed = std::clamp(SlideSpeed, -54, 54);
}

// ---- the frame ----

void CubPlayerV19e1_CL::Update() {
  CubSystemManager_CL& root = *System;
  CubGameGui_CL& gui = root.Director.GameGui;

  // 1.
  ShiftMotionFlags();
  // 2.
  if (Mode(kUnlimitedAmmoMode)) {
    GunRounds = 38;
    MgHeat = 210;
    HeavyGunHeat = 260;
    Missiles = 10;
    Flares = 24;
    SpecialAmmo = 3;
    SmokeGrenades = 5;
  }
  // 3.
  if (MgFlashDelay > 0) --MgFlashDelay;
  if (AuxFlashDelay > 0) --AuxFlashDelay;
  if (GrenadeDelay > 0) --GrenadeDelay;
  // A window that runs out keeps its tap for one more frame of input, in which
  // a press does nothing; the next update clears it.
  if (TapWindow > 0)
    --TapWindow;
  else
    TapState = 0;
  // 4.
  if (Weapon == kRadar)
    SetSensorRanges(120000, 300, 20000);
  else
    SetSensorRanges(70000, 1500, 20000);
  // 5. It never jumps: the burner is always stopped.
  RequestAtMachine(96, 2, 50000, 255);
  // 6.
  RefreshRadarLock();
  CountDownViews();
  gui.MissileAlert = MissileWarning;
  // 7.-9.
  HullStep();
  // 10.
  std::int32_t speed = 0;
  // A machine moved by a scenario skips the drive and keeps a speed of 0, so it makes no dash
  // sound and does not count as dashing.
  if (!ScenarioList) DriveStep(&speed);
  // 11.
  StepZoom();
  // 12.
  if ((OnGround || (!InJump && VerticalSpeed <= 315)) && speed > 50) {
    // The volume grows with the speed: 245 gives 135.
    RequestAtMachine(64, 1, 20000,
                     static_cast<std::uint32_t>(static_cast<double>(speed) / 490.0 * 250.0 + 10));
    DashingNow = 1;
  } else {
    RequestAtMachine(64, 2, 20000, 255);
  }
  // 13.
  ProjectSteerPoint();
  // 14.
  if (FireDelay > 0)
    --FireDelay;
  else
    MgHeat = std::min<std::uint32_t>(MgHeat + 2, 210);
  if (HeavyGunDelay > 0)
    --HeavyGunDelay;
  else
    HeavyGunHeat = std::min<std::uint32_t>(HeavyGunHeat + 1, 260);
  // 15.-17.
  ScanUnits();
  // 18.
  UpdateFacingTurret();
  // 19.
  SettleIdle();
  if (SlopeWalkFrames > 0) --SlopeWalkFrames;
  // 20.
  if (!MotionOff) AnimateBody();
  // 21.
  PlaceBody();
  // 22.
  CloseFrame(BodyModel);
}

void CubPlayerV19e1_CL::HullStep() {
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  // Without ground there is no slope: the hull keeps its angles and nothing drifts.
  if (ground) {
    CubAngles tilt;
    System->CommonCalc.GetGroundTilt(Pose, Angles, &tilt);
    // On the ground the hull follows the slope through HullStepOf, which softens jumps between
    // slopes. In the air it takes the angle below directly, so it already matches when it touches
    // down.
    if (OnGround) {
      HullPitch = Norm(HullStepOf(HullPitch, tilt.pitch));
      HullRoll = Norm(HullStepOf(HullRoll, tilt.roll));
    } else {
      HullPitch = Norm(tilt.pitch);
      HullRoll = Norm(tilt.roll);
    }
    // The two scales differ in sign because forward is negative z: a hull pitched nose down, a
    // positive pitch, has to drift towards negative z. Neither part exceeds 50.
    SlopeDriftZ = Drift(HullPitch, -50);
    SlopeDriftX = Drift(HullRoll, 50);
  } else {
    SlopeDriftX = SlopeDriftZ = 0;
  }
  HullHeading = Angles.heading;

  const std::int32_t h = Signed(HullPitch);
  // The aim may leave the hull's pitch by 25 degrees either way. With the hull at 1000 and the aim
  // at 5000 the difference of 4000 is cut to 2500, and AimPitch itself is set to 3500, so no
  // excess is stored that would have to be wound back first.
  std::int32_t a = Norm(AimPitch - h);
  if (a >= 18000 && a <= 33499) {
    AimPitch = Norm(h + 33500);
    a = 33500;
  } else if (a >= 2501 && a <= 17999) {
    AimPitch = Norm(h + 2500);
    a = 2500;
  }
  CubAngles now = Angles;
  // Adding the hull's pitch again gives AimPitch. Within the limits the view therefore stays level
  // while the hull tips under it.
  now.pitch = Norm(a + HullPitch);
  now.roll = HullRoll;
  SetAngles(now);
}

void CubPlayerV19e1_CL::DriveStep(std::int32_t* speed) {
  CubSystemManager_CL& root = *System;
  // 1.
  SteerByGear();
  // 2.
  if (OnGround) {
    ForwardSpeed = TowardZero(ForwardSpeed, 10);
    SlideSpeed = TowardZero(SlideSpeed, 10);
    if (SpeedLimit > 100 && Age % 2 == 0) {
      CubPose dust = Pose;
      dust.y += 390;
      root.ObjectFactory.CreateObject(kDust, dust, Angles, 0);
    }
    if (LandingSquat > 0) LandingSquat -= 20;
  } else {
    // In the air only a forward push beyond 30 is reduced; the sideways push stays as it is.
    if (ForwardSpeed > 30) ForwardSpeed -= 30;
    if (ForwardSpeed < -30) ForwardSpeed += 30;
  }
  // 3.
  VerticalSpeed = std::min(VerticalSpeed + 45, 900);
  // 4.
  AddAngles(CubAngles{0, TurnImpulse, 0});
  // The turn fades over several frames and drops to 0 from 600 downwards: an impulse of 1500 turns
  // by 1500, 1000 and 500, 3000 in all.
  if (TurnImpulse > 600)
    TurnImpulse -= 500;
  else if (TurnImpulse < -600)
    TurnImpulse += 500;
  else
    TurnImpulse = 0;
  // 5.
  CubPose push;
  push.x = ImpulseX + SlideSpeed;
  push.y = VerticalSpeed;
  push.z = ImpulseZ + ForwardSpeed;
  // A machine that is not being steered stays put until the drift reaches 10, which on one axis
  // takes a slope of about 13 degrees. Under steering even a smaller drift is added.
  if (SlideSpeed != 0 || ForwardSpeed != 0 || Hypot2D(SlopeDriftX, SlopeDriftZ) >= 10) {
    push.x += SlopeDriftX;
    push.z += SlopeDriftZ;
  }
  CubAngles heading{0, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&push, &heading);
  // 6.
  PreviousVelocity[0] = VelocityX;
  PreviousVelocity[1] = VelocityY;
  PreviousVelocity[2] = VelocityZ;
  // The horizontal push adds up from frame to frame, which gives the machine its momentum. The
  // vertical part is replaced instead, since VerticalSpeed already adds up gravity itself.
  VelocityX += push.x;
  VelocityZ += push.z;
  VelocityY = push.y;
  ImpulseX = ImpulseY = ImpulseZ = 0;
  // 7.
  const bool pushed = push.x != 0 || push.z != 0;
  // A pushed frame gains 21 - 15 = 6, so full speed from rest takes 82 frames; coasting down from
  // 490 takes 33. The test against 15 comes before the subtraction because the value is unsigned
  // and would wrap below zero.
  if (pushed) SpeedLimit += 21;
  SpeedLimit = SpeedLimit <= 15 ? 0 : SpeedLimit - 15;
  SpeedLimit = std::min<std::uint32_t>(SpeedLimit, 490);
  // 8. A push without a horizontal part has no heading: a released machine
  // rolls on whichever way it goes.
  if (SpeedLimit >= 350 && pushed) {
    CubAngles before, now;
    CubCommonCalc_CL::DirectionTo(
        CubPose{}, CubPose{PreviousVelocity[0], PreviousVelocity[1], PreviousVelocity[2]},
        &before);
    CubCommonCalc_CL::DirectionTo(CubPose{}, CubPose{push.x, 0, push.z}, &now);
    const std::int32_t d = std::abs(AngleDiff(before.heading, now.heading));
    // Turning up to 8 degrees away from the travel costs nothing. A difference of 4900 gives 4100
    // * 15 / 8200 = 7 frames of skid, and 9000 or more gives the full 15.
    const std::int32_t e = d < 800 ? 0 : std::min(d - 800, 8200);
    SkidFrames = std::min(SkidFrames + e * 15 / 8200, 15);
  }
  // 9.
  if (SkidFrames > 0) {
    // Skidding takes 8 more from the limit, so even a pushed frame loses 2 and the machine slows
    // in a hard turn.
    SpeedLimit = SpeedLimit <= 8 ? 0 : SpeedLimit - 8;
    --SkidFrames;
    // Dirt appears only at the start of a strong skid: from 15 the counter passes through 14 to
    // 11, four frames, of which every second one leaves a mark.
    if (SkidFrames > 10 && Age % 2 == 0) {
      CubPose mark;
      mark.x = Pose.x + 3 * PreviousVelocity[0];
      mark.z = Pose.z + 3 * PreviousVelocity[2];
      // Faces from the machine to the mark: the dirt slides back along it.
      const CubAngles to = FacingAngles(Pose, mark);
      CubObjBase_CL* made =
          root.ObjectFactory.CreateObject(kBrakeMark, mark, CubAngles{0, to.heading, 0}, 0);
      // The cast gives null both when nothing was made and when the object is of another type.
      if (auto* b = dynamic_cast<CubBrakeDirt_CL*>(made))
        b->Speed = static_cast<std::int32_t>(SpeedLimit);
    }
  }
  // 10.
  const std::int32_t v = Hypot2D(VelocityX, VelocityZ);
  // The velocity keeps its direction and loses its excess length, so SpeedLimit is what really
  // sets the pace. The caller is given the length from before the cut.
  if (v > static_cast<std::int32_t>(SpeedLimit))
    CutToLength(&VelocityX, &VelocityZ, static_cast<std::int32_t>(SpeedLimit));
  *speed = v;
  // 11.
  MoveKeyThisFrame = 0;
  // 12. Too steep ahead: it stops.
  const CubGround_CL* ground = root.ObjectManager.GetGround();
  if ((ForwardSpeed != 0 || SlideSpeed != 0) && OnGround && ground) {
    const std::int32_t h0 = ground->HeightAt(Pose.x, Pose.y, Pose.z);
    const std::int32_t h1 =
        ground->HeightAt(Pose.x + VelocityX, Pose.y + VelocityY, Pose.z + VelocityZ);
    // The rise is set against a fixed 500, or 707 on a diagonal, so driving straight the machine
    // stops when the ground ahead is 330 or more higher. Only the horizontal velocity is cleared;
    // the fall goes on.
    const std::int32_t step = Hypot2D(500 * Sign(SlideSpeed), 500 * Sign(ForwardSpeed));
    if (h1 < h0 && step != 0 && static_cast<double>(h0 - h1) / step >= 0.66) {
      VelocityX = VelocityZ = 0;
      ForwardSpeed = SlideSpeed = 0;
    }
  }
  // 13.
  MoveBy(CubPose{VelocityX, VelocityY, VelocityZ});
}

void CubPlayerV19e1_CL::ScanUnits() {
  CubObjectManager_CL& manager = System->ObjectManager;

  BeginScan();
  std::int32_t best_offset = INT32_MAX;
  std::int32_t best_id = 0;
  CubAngles aim = Angles;
  aim.heading += TurretYaw;
  CubPose eye;
  eye.y = -400;

  for (CubUnitListNode* n = manager.Units.first; n; n = n->next) {
    CubObjBase_CL* unit = n->object;
    if (unit == this) continue;
    // Comes before the seeker's test, so unlike in the base scan a missile cannot take a unit of
    // another side that has not been spotted lately.
    if (unit->Side != 0 && !SpottedLately(unit)) continue;
    CubPose seen = unit->Pose;
    const std::int32_t o = CubCommonCalc_CL::ProjectPoint(&seen, Pose, eye, aim);
    const std::int32_t d = seen.depth;
    // Smoke does not break the lock; terrain and buildings do.
    if (Weapon == kMissiles && o <= 80 && o < best_offset) {
      // 255 is a clear line and 1 one through smoke; any other result rules the unit out.
      const std::uint8_t sight = manager.CheckLineOfSight(Pose, unit->Pose);
      if (sight == 1 || sight == 255) {
        best_offset = o;
        best_id = unit->ObjectId;
      }
    }
    SeeUnit(unit, o, d, Weapon == kRadar && d < RadarRange);
  }
  EndScan();
  if (RemoteViewId == 0) {
    SeekerTargetId = 0;
    // The target is taken at once, without the base scan's gradual lock. In a remote view this
    // block is skipped and the last target stays.
    if (InputEnabled && Weapon == kMissiles) SeekerTargetId = best_id;
    if (RadarCandidate) RadarCandidateId = RadarCandidate->ObjectId;
  }
}

void CubPlayerV19e1_CL::AnimateBody() {
  if (!BodyModel) return;
  // 1. Motions.
  std::int32_t motion = 0;
  // A motion is chosen only in the frame its state begins. Loading it every frame would start it
  // over each time and it would never get past its opening.
  if (IdleNow && !IdleBefore)
    motion = kMotionIdle;
  else if (DashingNow && !DashingBefore)
    motion = kMotionDash;
  if (DashingNow)
    StrideLevel = static_cast<std::uint8_t>(std::min(StrideLevel + 1, 20));
  else if (StrideLevel > 0)
    --StrideLevel;
  CubJointManager_CL* joints = BodyModel->GetJointManager();
  if (motion != 0) {
    BodyMotion = motion;
    if (joints) joints->SetMotionScript(System->Director.Executant.LoadJointScenario(motion));
  }
  // 2. Leans.
  std::int32_t u = 0;
  if (!DashingNow) {
    // 100 towards level, and level once within 100 of it.
    for (std::int32_t* lean : {&LeanPitch, &LeanRoll}) {
      *lean = TowardZero(*lean, 100);
      if (std::abs(*lean) <= 100) *lean = 0;
    }
  } else {
    CubPose v{VelocityX, 0, VelocityZ};
    CubAngles own = Angles;
    CubObjBase_CL::RotateVector(&v, &own);
    u = v.x;
    const std::int32_t w = v.z;
    // Both leans reach their full 1500 at a speed of 245 and change by 50 a frame, so a full lean
    // takes 29 frames. The pitch uses the absolute value and leans the same way forwards and
    // backwards, while the roll keeps its sign.
    const auto pitch_target =
        static_cast<std::int32_t>(std::min(std::abs(w), 245) / 245.0 * 1500);
    const auto roll_target = static_cast<std::int32_t>(std::clamp(u, -245, 245) / 245.0 * 1500);
    LeanPitch = Toward(LeanPitch, pitch_target, 50);
    LeanRoll = Toward(LeanRoll, roll_target, 50);
  }
  // 3.
  BodyModel->SetAngles(CubAngles{Norm(HullPitch + LeanPitch), Angles.heading, HullRoll});
  if (!joints) return;
  // 4. Legs.
  const std::int32_t q = LeanPitch;
  const std::int32_t r = LeanRoll;
  std::int32_t y5 = 7000;
  std::int32_t y6 = 29000;
  if (DashingNow) {
    // Only one of the two angles changes, depending on the side the machine moves to: with r at
    // 1500 and u positive y6 becomes 32000, with r at -1500 and u negative y5 becomes 4000.
    if (u > 0)
      y6 = 2 * r + 29000;
    else
      y5 = 2 * r + 7000;
  }
  auto set = [joints](std::uint32_t path, std::int32_t x, std::int32_t y, std::int32_t z) {
    // The sums above can be negative or exceed a full turn, so each one is normalised here.
    joints->SetJointAngles(path, CubAngles{Norm(x), Norm(y), Norm(z)});
  };
  set(5, 0, y5, 33500 - q / 2);
  set(51, 0, 0, 2000 - 2 * q);
  set(6, 0, y6, 2500 + q / 2);
  set(61, 0, 0, 34000 + 2 * q);
  set(7, 0, r + 32500, 33500 + 2 * q);
  set(71, 0, r, 2000 - 2 * q);
  set(8, 0, r + 3500, 2500 - 2 * q);
  set(81, 0, r, 34000 + 2 * q);
  // 5. Weapons follow the aim against the body's pitch.
  const std::int32_t p = BodyModel->Angles.pitch;
  const std::int32_t s = AngleDiff(p, Angles.pitch) - Signed(p);
  set(2, s, 0, 0);
  set(3, s, 0, 0);
  set(1, 2 * (s / 3), 0, 0);
  set(4, s / 3 - 1500, 0, 0);
}

void CubPlayerV19e1_CL::PlaceBody() {
  if (!BodyModel) return;
  CubPose target;
  const bool outside = SeenFromOutside();
  if (outside) {
    target = Pose;
    // A deliberately low start: StandOnSoles can only lift the body, never lower it. Its least
    // depth of 150 keeps the body's origin at least that far above the ground even when the legs
    // are folded up.
    target.y = Pose.y + 800;
    BodyModel->SetPosition(target);
    BodyModel->Show();
  } else {
    target.x = target.y = target.z = kParked;
    BodyModel->SetPosition(target);
  }
  BodyModel->Update();
  // The lowest roller on the ground, judged by where the feet are in this
  // frame: the first frame seen from outside comes from the parked place.
  // All four count: a dash turn swings the legs against the leaning hull, so
  // that any one of them may reach lowest.
  if (outside) StandOnSoles(BodyModel, {511, 611, 711, 811}, kSolePoint, 150);
}
