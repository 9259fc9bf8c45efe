/*
 * Drives a walking machine that can also leave the ground on jump impulses and a boost, both paid
 * from one energy store. Each update measures the height over the ground, moves the machine by its
 * speeds, and then settles the guns, the tree cover, the remote link and the companion model. The
 * tree count is taken after the move, so it slows the walk of the following frame. Up and forward
 * are both negative, in position as in speed.
 */
#include "Object/Concreate/player/cub_player_vw1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Control/Hud/cub_game_gui_vw1_player.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"

namespace {

namespace Bits = CubInputBits;

constexpr std::int32_t kTreeType = 30999;
constexpr std::int32_t kTreeMinHeight = 100;
constexpr std::int32_t kWoodRadius = 3500;
constexpr std::uint32_t kWoodTrees = 6;
constexpr std::uint8_t kLinkHold = 15;
constexpr std::int32_t kLinkLostSound = 24;

constexpr CubAmmoLoad kLoad{120, 22, 19, 120, 12, 4, 24};

std::int32_t Trunc(double v) { return static_cast<std::int32_t>(v); }

}  // namespace

void CubPlayerVW1_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  // The base setup comes first, so that the values set below are the ones that remain.
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  // Its sensors are those of a scout for good: the update leaves them alone.
  SetSensorRanges(0, 1500, 0);
  SetHitPoints(1500);
  InstallHud(new CubGameGuiVW1Player_CL);

  LoadAmmo(kLoad, Mode(kHardestMode));
  SpecialAmmo = 0;
  BoostEnergy = kBoostFull;
  Weapon = kWeaponGun;
  RocketPodSide = ManeuverTimer = ManeuverState = LinkHoldFrames = 0;
}

void CubPlayerVW1_CL::Steer(std::uint32_t mask, std::uint8_t strong) {
  if (OnGround) {
    if (mask & Bits::Forward) {
      ForwardSpeed -= 36;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::Backward) {
      ForwardSpeed += 36;
      if (!strong) MoveKeyThisFrame = 1;
    }
    if (mask & Bits::SlideLeft) SlideSpeed += 36;
    if (mask & Bits::SlideRight) SlideSpeed -= 36;
    if (strong) {
      if (ForwardSpeed > 420) ForwardSpeed = 420;
      // Speed above 420 brought down from flight is not cut at once. At -600 a call without the
      // forward key gives -564; with it, the push and the easing cancel and -600 stays.
      if (ForwardSpeed < -420) ForwardSpeed = std::min(ForwardSpeed + 36, -420);
    } else {
      ForwardSpeed = std::clamp(ForwardSpeed, -110, 110);
    }
    SlideSpeed = std::clamp(SlideSpeed, -350, 350);
    return;
  }
  // In the air the forward push is halved, the limits are wider and the strong flag plays no part.
  if (mask & Bits::Forward) ForwardSpeed -= 18;
  if (mask & Bits::Backward) ForwardSpeed += 18;
  if (mask & Bits::SlideLeft) SlideSpeed += 24;
  if (mask & Bits::SlideRight) SlideSpeed -= 24;
  ForwardSpeed = std::clamp(ForwardSpeed, -756, 756);
  SlideSpeed = std::clamp(SlideSpeed, -525, 525);
}

void CubPlayerVW1_CL::Update() {
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  // y grows downwards, so this is positive above the ground; without a ground it is 0.
  const std::int32_t height = ground ? ground->HeightAt(Pose.x, Pose.y, Pose.z) - Pose.y : 0;

  ShiftMotionFlags();
  if (Mode(kUnlimitedAmmoMode)) LoadAmmo(kLoad, false);
  if (MgFlashDelay > 0) --MgFlashDelay;
  // A double tap not finished in time lapses.
  if (ManeuverTimer != 0)
    --ManeuverTimer;
  else
    ManeuverState = 0;

  BeginWalkerFrame();

  // While a scenario list is set, the short circuit skips the whole move step, and with it
  // steering, gravity and boost.
  const bool slope_walking = ScenarioList == nullptr && MoveStepVW1(height);
  const std::int32_t a = std::abs(ForwardSpeed);
  ZoomDashAndSteerPoint(slope_walking,
                        static_cast<std::uint8_t>(10 + static_cast<std::int32_t>(a / 420.0 * 180)),
                        110, 155);
  CoolMachineGun(1, 120);
  WoodsAndLink(height);
  ScanAndSettle();
  AnimateCompanion();
  PlaceCompanion();
  CloseFrame(Companion);
}

bool CubPlayerVW1_CL::MoveStepVW1(std::int32_t height) {
  CubSystemManager_CL& root = *System;
  // From logic version 105 on, gear mode 0 does not steer in the air.
  if (root.LogicVersion < 105 || root.GearMode != 0 || OnGround) SteerByGear();
  SlowDown(20, 10, 420, 13);

  // Each impulse frame adds 200 upwards and costs 360 energy; a short store only drops to 0 and
  // does not stop the jump.
  if (JumpImpulseFrames > 0) {
    VerticalSpeed -= 200;
    --JumpImpulseFrames;
    SpendEnergy(360);
  }
  if (BoostFrames > 0) {
    BoostStep(height);
  } else {
    // Gravity acts only without boost: 45 a frame, up to a fall of 900.
    VerticalSpeed = std::min(VerticalSpeed + 45, 900);
  }
  if (Mode(kUnlimitedJumpMode)) BoostEnergy = kBoostFull;

  CubPose motion;
  bool slope_walking = WalkOverGround(&motion, 110);
  // Among trees the machine picks its way: it walks, whatever the gear.
  if (OnGround && CoverCount >= kWoodTrees && (SlideSpeed != 0 || ForwardSpeed != 0)) {
    WalkingNow = 1;
    SlopeWalkFrames = 5;
    slope_walking = true;
    if (Gear > kGearD1) Gear = kGearD1;
    if (Gear == kGearR2) Gear = kGearR1;
    ForwardSpeed = std::clamp(ForwardSpeed, -110, 110);
    // WalkOverGround built the motion from the unclamped speed, so it is made again here before
    // the single MoveBy.
    motion = HeadingMotion(SlideSpeed, VerticalSpeed, ForwardSpeed);
  }
  MoveBy(motion);
  return slope_walking;
}

void CubPlayerVW1_CL::BoostStep(std::int32_t height) {
  --BoostFrames;
  // The base cost doubles as a marker: any other value after the switch means a maneuver was
  // found, so no maneuver may cost 4.
  std::uint32_t cost = 4;

  // Fast enough, the boost climbs; less so the higher it is.
  if (ForwardSpeed <= -714 && VerticalSpeed > -45) {
    if (height < 12000) VerticalSpeed -= 2;
    if (height < 14000) VerticalSpeed -= 2;
    if (height < 16000) VerticalSpeed -= 1;
    if (height < 18000) VerticalSpeed -= 1;
  }

  std::int32_t maneuver_forward = 0;
  std::int32_t maneuver_side = 0;
  switch (ManeuverState) {
    case kTapForward + 3: maneuver_forward = -300; cost = 14; break;
    case kTapBackward + 3: maneuver_forward = 300; cost = 14; break;
    case kTapLeft + 3: maneuver_side = 150; cost = 9; break;
    case kTapRight + 3: maneuver_side = -150; cost = 9; break;
    default: break;
  }
  if (cost != 4) {
    ForwardSpeed += maneuver_forward;
    SlideSpeed += maneuver_side;
    StrideLevel = 0;
    // Clearing the state makes a finished double tap push only once.
    ManeuverState = 0;
  }

  // Glide, once the impulses are over: the hover terms hold a slow machine
  // up; at speed only the steady +5 is left, and the climb above does it.
  if (JumpImpulseFrames == 0) {
    const std::int32_t a = std::abs(ForwardSpeed);
    if (a < 100) {
      cost += static_cast<std::uint32_t>((100 - a) / 50);
      // Standing still below 8000, k = 70 and s = 30 lift by 46 + 20 = 66 a frame. From a = 71 on,
      // k is negative and the same term pushes down.
      const std::int32_t k = 70 - a;
      const std::int32_t side = std::abs(SlideSpeed);
      const std::int32_t s = side < 30 ? 30 - side : 0;
      if (height < 8000) {
        if (VerticalSpeed >= -80) {
          VerticalSpeed -= Trunc(k / 1.5);
          VerticalSpeed -= Trunc(s / 1.5);
        }
      } else if (height < 12000) {
        if (VerticalSpeed > 0) {
          VerticalSpeed -= Trunc(k / 1.5);
          VerticalSpeed -= Trunc(s / 1.5);
        } else if (VerticalSpeed > -40) {
          VerticalSpeed -= Trunc(k / 1.7);
          VerticalSpeed -= Trunc(s / 1.7);
        }
      } else {
        // Above 12000 the hover is weak: a machine at rest gets -7 and -3, and the +5 below leaves
        // a lift of 5.
        VerticalSpeed += (a - 70) / 10;
        VerticalSpeed -= s / 10;
      }
    }
    VerticalSpeed += 5;
  }

  // Damping: a fast climb is slowed, a fast fall braked at a price.
  const std::int32_t v = VerticalSpeed;
  if (v < -200) {
    VerticalSpeed += 45;
  } else if (v <= -101) {
    VerticalSpeed += 35;
  } else if (v <= -51) {
    VerticalSpeed += 25;
  } else if (v <= -31) {
    VerticalSpeed += 15;
  } else if (v <= -21) {
    VerticalSpeed += 10;
  }
  if (VerticalSpeed >= 30) VerticalSpeed -= 10;
  if (VerticalSpeed >= 50) {
    VerticalSpeed -= 15;
    cost += 10;
  }
  if (VerticalSpeed >= 100) {
    VerticalSpeed -= 20;
    cost += 10;
  }
  if (VerticalSpeed >= 200) {
    VerticalSpeed -= 50;
    cost += 10;
  }
  SpendEnergy(cost);
}

void CubPlayerVW1_CL::SpendEnergy(std::uint32_t cost) {
  // The comparison comes first because the unsigned subtraction would wrap when the cost exceeds
  // what is left.
  BoostEnergy = BoostEnergy < cost ? 0 : BoostEnergy - cost;
}

void CubPlayerVW1_CL::WoodsAndLink(std::int32_t height) {
  CubSystemManager_CL& root = *System;
  // Higher than 1000 over the ground the trees give no cover and the search is spared.
  if (height > 1000) {
    CoverCount = 0;
  } else {
    CoverCount = static_cast<std::uint32_t>(
        root.ObjectManager.CountNearbyStatics(Pose, kWoodRadius, kTreeType, kTreeMinHeight));
  }

  // Entering the woods blocks the remote view and starts a hold of 15 calls, this one included.
  // Leaving is noticed only when a hold runs out; if the machine is still among the trees then,
  // the next call starts another.
  if (CoverCount >= kWoodTrees && LinkHoldFrames == 0) {
    RemoteViewBlocked = 1;
    LinkHoldFrames = kLinkHold;
    if (RemoteViewId != 0) {
      // The link drops: the view falls back into the cockpit.
      RemoteViewId = 0;
      root.Camera.SetZoom(3.0);
      root.ObjectManager.SetFlir(FlirOn);
      if (!CameraLocked()) {
        root.SoundManager.StopAllButWind();
        root.SoundManager.PlaySe(kLinkLostSound, 0, 255, -1);
      }
      root.BuildColorTable();
      // Zeroing the buffer and copying one byte less than its size keeps the text terminated.
      std::memset(ViewMessage, 0, sizeof ViewMessage);
      std::strncpy(ViewMessage, "DISCONNECTION", sizeof ViewMessage - 1);
      ViewMessageFrames = 15;
      ClearSelectedUnits();
    }
  }
  if (LinkHoldFrames != 0 && --LinkHoldFrames == 0 && CoverCount < kWoodTrees &&
      RemoteViewBlocked == 1) {
    RemoteViewBlocked = 0;
    // A second hold follows the unblocking, so the link cannot be cut again at once at the edge of
    // a wood.
    LinkHoldFrames = kLinkHold;
  }
}
