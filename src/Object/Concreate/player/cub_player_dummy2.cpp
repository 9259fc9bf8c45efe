/*
 * Flies a free observer from key and analog input. The held keys set speeds, and Update turns them
 * by the heading into one step, keeps it above the ground and then zeroes them, so motion lasts
 * only while OnKeysHeld keeps setting them. Analog input turns the body. The fire keys launch from
 * one point, pitched by the camera but headed by the body and turret, and one pressed key swaps
 * the observer for a playable machine at the same place.
 */
#include "Object/Concreate/player/cub_player_dummy2.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kRocket = 40002;
constexpr std::int32_t kHeavyRocket = 40022;
constexpr std::int32_t kLongMissile = 40011;
constexpr std::int32_t kLaunchPoint = 0;

}  // namespace

void CubPlayerDummy2_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  // The base setup goes first, so that the settings below stand over what it set.
  CubPlayer_CL::Init3d(system, pose, angles, texture_table);
  SetSensorRanges(0, 36000, 0);
  PreviousPosition[0] = Pose.x;
  PreviousPosition[1] = Pose.y;
  PreviousPosition[2] = Pose.z;
  SetHitPoints(0x7FFFFFFF);
  NotTargetable = 1;
}

void CubPlayerDummy2_CL::OnKeysHeld(std::uint32_t mask) {
  namespace B = CubInputBits;
  if (!InputOn(mask)) return;
  // Speeds are set, not added, and the later test wins when opposite keys are held. Negative y is
  // up and negative z is ahead.
  if (mask & B::FireWeapon) VerticalSpeed = -300;
  if (mask & B::TurretModifier) VerticalSpeed = 300;
  if (mask & B::Forward) ForwardSpeed = -500;
  if (mask & B::Backward) ForwardSpeed = 500;
  if (mask & B::SlideLeft) SlideSpeed = 300;
  if (mask & B::SlideRight) SlideSpeed = -300;
  // Must follow the direction keys, since it scales what they set: Forward alone gives -500, with
  // the boost -2500.
  if (mask & B::JumpBoost) {
    VerticalSpeed *= 5;
    ForwardSpeed *= 5;
    SlideSpeed *= 5;
  }

  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (mask & B::Flare) {
    CubAngles a;
    // Camera pitch has the opposite sign to an object's, hence the minus; the roll less 200
    // scatters the shot about 200 either way.
    a.pitch = GetRand(400) - view.pitch - 200;
    a.heading = GetRand(400) + Angles.heading + TurretYaw - 200;
    CubObjBase_CL* rocket = factory.CreateObject(kHeavyRocket, GetPointWorld(kLaunchPoint), a, 0);
    rocket->OwnerId = ObjectId;
    rocket->OwnerType = GetTypeId();
  }
  if (mask & B::ChangeWeapon) {
    for (int i = 0; i < 10; ++i) {
      CubAngles a;
      // The scatter is lopsided: from 900 below the aim to about 500 above it in angle units.
      a.pitch = GetRand(1400) - view.pitch - 900;
      a.heading = GetRand(1600) + Angles.heading + TurretYaw - 860;
      CubObjBase_CL* rocket = factory.CreateObject(kRocket, GetPointWorld(kLaunchPoint), a, 0);
      if (auto* r = dynamic_cast<CubBullet03_CL*>(rocket)) {
        r->FallSpeed = 0;
        // The rocket takes on the observer's speed, boost included, as the keys above have already
        // set it.
        r->ExtraForward = ForwardSpeed;
        r->ExtraSide = SlideSpeed;
      }
      rocket->OwnerId = ObjectId;
      rocket->OwnerType = GetTypeId();
    }
  }
}

void CubPlayerDummy2_CL::OnKeysPressed(std::uint32_t mask) {
  namespace B = CubInputBits;
  if (!InputOn(mask)) return;
  CubCamera_CL& camera = System->Camera;
  if (mask & B::WheelZoomIn) camera.SetZoom(camera.GetZoomRaw() + 0.5);
  if (mask & B::WheelZoomOut) {
    double zoom = camera.GetZoomRaw() - 0.5;
    // Zoom stops at 1.0: a step down from 1.2 would give 0.7.
    if (zoom < 1.0) zoom = 1.0;
    camera.SetZoom(zoom);
  }
  if (mask & B::SteerPointNext) {
    // The removal only marks this object; its Pose and Angles are still read for the new machine.
    RemoveWithCompanion();
    CubObjBase_CL* machine = System->ObjectFactory.CreateObject(0, Pose, Angles, 0);
    System->Director.GameGui.Show();
    machine->SetInputEnabled(1);
  }
  if (mask & B::FlirToggle) {
    CubPose at;
    CubAngles view;
    camera.GetPose(&at, &view);
    const CubAngles a{-view.pitch, Angles.heading + TurretYaw, view.roll};
    System->ObjectFactory.CreateObject(kLongMissile, GetPointWorld(kLaunchPoint), a, 0);
  }
}

void CubPlayerDummy2_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                       std::uint8_t /*flags*/) {
  if (!InputEnabled && !injected) return;
  // These are the factors the player's turn channel uses at zoom 1, but here zoom and flags play
  // no part.
  AddAngles(CubAngles{y * 16, x * 12, 0});
}

void CubPlayerDummy2_CL::Update() {
  CubAngles a = Angles;
  // With 36000 to a turn, pitch is held between 5000 and 30000, which is -6000: 7000 goes to 5000,
  // and 20000 to 30000.
  if (a.pitch >= 5001 && a.pitch <= 17999) a.pitch = 5000;
  if (a.pitch >= 18000 && a.pitch <= 29999) a.pitch = 30000;
  SetAngles(a);

  CubPose motion;
  motion.x = SlideSpeed;
  motion.y = VerticalSpeed;
  motion.z = ForwardSpeed;
  CubAngles turn{0, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&motion, &turn);
  CubPose at = Pose;
  at.x += motion.x;
  at.y += motion.y;
  at.z += motion.z;
  // Without a ground there is nothing to keep clear of.
  if (const CubGround_CL* ground = System->ObjectManager.GetGround()) {
    // As y grows downward, the floor is a maximum: over ground at 0 it is -900, so -500 is lifted
    // to -900.
    const std::int32_t floor = ground->HeightAt(at.x, at.y, at.z) - kClearance;
    if (at.y > floor) at.y = floor;
  }
  SetPosition(at);

  // This skips CubPlayer_CL's own update and goes straight to the one beneath it.
  CubGameObject_CL::Update();
  PreviousPosition[0] = Pose.x;
  PreviousPosition[1] = Pose.y;
  PreviousPosition[2] = Pose.z;
  VerticalSpeed = ForwardSpeed = SlideSpeed = 0;
  System->SoundManager.ClearMessages();
}
