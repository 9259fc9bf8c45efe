// The playback cameras and the overlay drawn over a replay.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/Replay/cub_replay.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

// At exactly this distance the orbit modes stop circling and look out from the subject itself.
// UpdatePlaybackCamera pulls any smaller value back up to it.
constexpr std::int32_t kOrbitMin = 1000;
constexpr std::int32_t kOrbitMax = 20000;
// Heights grow downwards, so up is negative: a camera or unit is too high when its y is less than
// this value.
constexpr std::int32_t kCeiling = -40000;

// Half the side of the playable square, from the ground's size in cells.
std::int32_t AreaHalf(std::uint32_t cells) {
  // A cell is 3072 units wide and 92160 is 30 cells, so 15 cells are cut from each edge. A map 100
  // cells wide gives (307200 - 92160) / 2 = 107520. The 64-bit arithmetic keeps the unsigned cell
  // count from wrapping when the margin is larger than the map.
  return static_cast<std::int32_t>((std::int64_t{cells} * 3072 - 92160) / 2);
}

// Tests x and z only, with the border itself counted as outside. Without a ground there is nothing
// to measure against, so every position passes.
bool InArea(const CubGround_CL* g, const CubPose& p) {
  if (!g) return true;
  const std::int32_t hx = AreaHalf(g->MapWidth), hz = AreaHalf(g->MapHeight);
  return p.x > -hx && p.x < hx && p.z > -hz && p.z < hz;
}

CubPose Add(const CubPose& a, const CubPose& b) { return CubPose{a.x + b.x, a.y + b.y, a.z + b.z}; }

// RotateVector changes the vector in place, so both arguments are taken by value and the caller's
// copies stay as they were.
CubPose Turned(CubPose v, CubAngles a) {
  CubCommonCalc_CL::RotateVector(&v, &a);
  return v;
}

CubAngles Direction(const CubPose& from, const CubPose& to) {
  CubAngles a;
  CubCommonCalc_CL::DirectionTo(from, to, &a);
  return a;
}

// Moves a towards b by step, taking b when within step of it.
std::int32_t Toward(std::int32_t a, std::int32_t b, std::int32_t step) {
  // Taking b outright within the last step stops the value from swinging back and forth around its
  // goal.
  if (std::abs(b - a) <= step) return b;
  return a < b ? a + step : a - step;
}

}  // namespace

// Picks a block's start position as a fixed point for the camera and gives a phase that tells how
// far playback is towards it. Up to threshold, or in the last block, it uses the current block
// with phase index + behind. Past threshold it uses the next block and counts from 1. The phase is
// capped at 150.
void CubReplay_CL::GetAnchor(std::int32_t threshold, std::int32_t behind, CubPose* at,
                             std::int32_t* phase) const {
  *at = CubPose{};
  *phase = 0;
  // Past the last block the phase stays 0 and the position blank, which leaves the choice to the
  // player fallback below.
  if (CurrentBlock < Blocks.size()) {
    const std::int32_t index = static_cast<std::int32_t>(PlaybackIndex);
    const CubReplayBlock* b = Blocks[CurrentBlock].get();
    if (index > threshold && CurrentBlock + 1 < Blocks.size()) {
      b = Blocks[CurrentBlock + 1].get();
      *phase = index - threshold;
    } else {
      *phase = index + behind;
    }
    *at = CubPose{b->startPosition[0], b->startPosition[1], b->startPosition[2]};
    *phase = std::min(*phase, 150);
  }
  // A coordinate sum of zero stands for no recorded position, and the player's own position takes
  // its place. The sum is 64-bit so that large coordinates cannot overflow it.
  const CubObjBase_CL* player = Root->ObjectManager.GetPlayer();
  if (std::int64_t{at->x} + at->y + at->z == 0 && player) *at = player->GetPose();
}

// With 50 and 100, index 0 gives phase 100 on the current block and index 50 gives 150; index 51
// moves on to the next block's start with phase 1. The anchor thus changes a third of the way
// through a 150-frame block.
void CubReplay_CL::GetPassAnchor(CubPose* at, std::int32_t* phase) const {
  GetAnchor(50, 100, at, phase);
}

// With 1 and 149, index 1 gives phase 150 on the current block and index 2 gives phase 1 on the
// next. Mode 5 relies on this: 150 marks the arrival at one block's start, and the frames after it
// lead to the next.
void CubReplay_CL::GetRouteAnchor(CubPose* at, std::int32_t* phase) const {
  GetAnchor(1, 149, at, phase);
}

// Acts once per key release. The tests run in order, so a direct mode key overrides the cycling
// key, and everything below works on the mode just chosen.
void CubReplay_CL::OnPlaybackKeysReleased(std::uint32_t bits) {
  if (bits & CubInputBits::Flare) CameraMode = CameraMode >= 8 ? 0 : CameraMode + 1;
  if (bits & CubInputBits::SelectGun) CameraMode = 0;
  if (bits & CubInputBits::SelectMg) CameraMode = 3;
  if (bits & CubInputBits::SelectRp) CameraMode = 5;
  if (bits & CubInputBits::SelectAtm) CameraMode = 4;
  if (bits & CubInputBits::SelectRadar) CameraMode = 7;
  // Outside the normal camera this key only opens and closes the help panel. In mode 0 it steps
  // through three states: panel open, panel closed with the game's display still shown, and both
  // hidden. The next press brings both back.
  if (bits & CubInputBits::FlirToggle) {
    if (HelpPanel) {
      HelpPanel = 0;
      BannerCountdown = 0;
    } else if (CameraMode != 0) {
      HelpPanel = 1;
      // The banner shows at full strength for 75 frames and fades over the last 30, as
      // DrawPlayerBanner scales by the count once it is below 30.
      BannerCountdown = 105;
    } else if (Root->Director.GameGui.Visible) {
      Root->Director.GameGui.Hide();
    } else {
      Root->Director.GameGui.Show();
      HelpPanel = 1;
      BannerCountdown = 105;
    }
  }
  if (bits & CubInputBits::ChangeWeapon) {
    MissileCamera = MissileCamera ? 0 : 1;
    // Dropping the event object at once returns the view to the mode's usual subject instead of
    // leaving it on the missile until that is gone.
    if (!MissileCamera) EventObject = 0;
  }
  if (bits & CubInputBits::WheelWeaponPrevious) MissileCamera = 1;
  if (bits & CubInputBits::WheelWeaponNext) {
    MissileCamera = 0;
    EventObject = 0;
  }

  const bool follows_unit = (CameraMode >= 1 && CameraMode <= 3) || CameraMode == 7;
  if (follows_unit) {
    // The wheel value is the one OnPlaybackAnalog stored. If both directions are asked for, next
    // wins.
    const bool next = (bits & CubInputBits::FireWeapon) || FrameWheelValue > 0;
    const bool previous = !next && ((bits & CubInputBits::TurretModifier) || FrameWheelValue < 0);
    if (!next && !previous) return;
    // While an event is on screen the first press only leaves it; the chosen target stays, and
    // another press is needed to change it.
    if (EventObject != 0) {
      EventObject = EventSecondObject = 0;
      return;
    }
    CubObjectManager_CL& om = Root->ObjectManager;
    const CubObjBase_CL* player = om.GetPlayer();
    const CubGround_CL* ground = om.GetGround();
    // Zero means the player, so stepping past either end of the list comes back to the player's
    // machine. With other units 3, 7 and 9, next goes 0, 3, 7, 9, 0 and previous goes 0, 9, 7, 3,
    // 0.
    std::int32_t chosen = 0;
    for (const CubUnitListNode* n = om.Units.first; n; n = n->next) {
      const CubObjBase_CL* o = n->object;
      if (!o || o == player) continue;
      const CubPose p = o->GetPose();
      // Units outside the playable square or above the ceiling are passed over, since the camera
      // itself is kept within those limits.
      if (!InArea(ground, p) || p.y < kCeiling) continue;
      const std::int32_t id = o->ObjectId;
      if (next) {
        // Takes the first larger id in list order, so stepping through the units in turn depends
        // on the list being sorted by id. The previous search below scans the whole list for the
        // largest id under the target and has no such need.
        if (id > CameraTarget) {
          chosen = id;
          break;
        }
      } else if ((CameraTarget == 0 || id < CameraTarget) && id > chosen) {
        chosen = id;
      }
    }
    CameraTarget = chosen;
    EventObject = EventSecondObject = 0;
  } else if (CameraMode >= 4 && CameraMode <= 6) {
    if ((bits & 0xC00280u) && EventObject != 0) EventObject = EventSecondObject = 0;
  } else if (CameraMode == 8) {
    if (bits & CubInputBits::WheelZoomIn)
      FreeCameraSpeedSetting = static_cast<std::uint8_t>(std::min(FreeCameraSpeedSetting + 10, 100));
    if (bits & CubInputBits::WheelZoomOut)
      FreeCameraSpeedSetting =
          FreeCameraSpeedSetting < 20 ? 10 : static_cast<std::uint8_t>(FreeCameraSpeedSetting - 10);
    if (bits & CubInputBits::ZoomToggle) {
      // The single key goes up only and wraps, from 100 to 110 and then back to 10.
      FreeCameraSpeedSetting = static_cast<std::uint8_t>(FreeCameraSpeedSetting + 10);
      if (FreeCameraSpeedSetting > 100) FreeCameraSpeedSetting = 10;
    }
  }
}

void CubReplay_CL::OnPlaybackKeysHeld(std::uint32_t bits) {
  // Fast forward: only one frame in 5 (or 20) is drawn.
  if (bits & CubInputBits::SteerPointNext) {
    // A skip rate already in force is kept; the key sets one only when none is active.
    if (Root->FrameSkip == 0) Root->FrameSkip = 5;
    Root->FastForward = 1;
  }
  if (bits & CubInputBits::SteerPointPrevious) {
    if (Root->FrameSkip == 0) Root->FrameSkip = 20;
    Root->FastForward = 2;
  }
  const bool large = (bits & CubInputBits::JumpBoost) != 0;
  if (CameraMode == 0) {
    // The trims move only under the title code that allows them (flag 12).
    if (Root->Director.HiddenFlags[12] != 0) {
      const std::int32_t step = large ? 100 : 10;
      CubPose& t = Root->Camera.BaseEyeOffset;
      if (bits & 0x11u) t.z += step;
      if (bits & 0x22u) t.z -= step;
      if (bits & 0x4u) t.x -= step;
      if (bits & 0x8u) t.x += step;
      if (bits & 0x200u) t.y -= step;
      if (bits & 0x80u) t.y += step;
    }
    // This reset is outside the flag test, so trims can be cleared even when they cannot be moved.
    if (bits & 0x1C1C00u) Root->Camera.BaseEyeOffset = CubPose{};
  } else if (CameraMode <= 3) {
    const std::int32_t dist = large ? 800 : 200, turn = large ? 1200 : 300;
    // The distance is not limited here. UpdatePlaybackCamera brings it into range, and going under
    // the minimum is also what resets the orbit angles there.
    if (bits & 0x11u) OrbitDistance -= dist;
    if (bits & 0x22u) OrbitDistance += dist;
    if (bits & CubInputBits::SlideLeft) OrbitYaw += turn;
    if (bits & CubInputBits::SlideRight) OrbitYaw -= turn;
  } else if (CameraMode == 8) {
    const std::int32_t d = large ? 1200 : FreeCameraSpeed;
    CubPose v{};
    if (bits & 0x11u) v.z = d;
    if (bits & 0x22u) v.z = -d;
    if (bits & CubInputBits::SlideLeft) v.x = -d;
    if (bits & CubInputBits::SlideRight) v.x = d;
    if (bits & CubInputBits::FireWeapon) v.y = -d;
    if (bits & CubInputBits::TurretModifier) v.y = d;
    CubPose at;
    CubAngles angles;
    Root->Camera.GetPose(&at, &angles);
    // Pitch is left out of the rotation, so forward keeps the camera level even when it looks up
    // or down; height changes only through the two vertical keys.
    CubAngles level{0, angles.heading, angles.roll};
    CubCommonCalc_CL::RotateVector(&v, &level);
    Root->Camera.MovePose(v, CubAngles{});
  }
}

void CubReplay_CL::OnPlaybackAnalog(std::int32_t x, std::int32_t y, std::uint8_t source) {
  // These sources report smaller values, so they are scaled up to share the factors below. Angles
  // are in hundredths of a degree: a y of 10 turns the pitch by 160, or 1.6 degrees.
  if (source & 0x0E) {
    x *= 20;
    y *= 20;
  }
  // Kept for OnPlaybackKeysReleased, which uses the sign to step through the camera targets.
  FrameWheelValue = Root->Director.WheelNotches;
  if (CameraMode >= 1 && CameraMode <= 3) {
    OrbitPitch += -16 * y;
    OrbitYaw += 12 * x;
    OrbitRoll = 0;
  } else if (CameraMode == 8) {
    Root->Camera.MovePose(CubPose{}, CubAngles{-16 * y, 12 * x, 0});
  }
}

// Places the camera for one frame in three steps: the current mode sets a pose, the mode is parked
// or restored according to the player's input state, and the pose is then held inside the playable
// space. The steps share CameraClamped, which carries the result of the last one into the next
// update.
void CubReplay_CL::UpdatePlaybackCamera() {
  CubCamera_CL& cam = Root->Camera;
  CubObjectManager_CL& om = Root->ObjectManager;
  CubObjBase_CL* player = om.GetPlayer();
  // The lock is taken for every mode and released further down only where the game's own camera
  // may run.
  cam.LockFlag = 1;
  CubObjBase_CL* subject = nullptr;
  // An event object comes before the chosen target, and the target before the player. An id whose
  // object no longer exists falls through to the next choice, so the result is null only when
  // there is no player either.
  auto find_subject = [&]() -> CubObjBase_CL* {
    if (EventObject != 0) {
      if (CubObjBase_CL* e = om.FindById(EventObject)) return e;
    }
    if (CameraTarget != 0) {
      if (CubObjBase_CL* t = om.FindById(CameraTarget)) {
        EventObject = 0;
        return t;
      }
    }
    return player;
  };
  switch (CameraMode) {
    case 1:
    case 2:
    case 3: {
      // Zooming in past the minimum also clears the orbit angles, so the view from the subject
      // starts out along its line of sight.
      if (OrbitDistance < kOrbitMin) {
        OrbitDistance = kOrbitMin;
        OrbitPitch = OrbitYaw = 0;
      }
      OrbitDistance = std::min(OrbitDistance, kOrbitMax);
      subject = find_subject();
      if (!subject) break;
      const CubPose at = subject->GetPose();
      // CameraClamped still holds the previous update's result here. If the camera was pushed back
      // by a wall or the ceiling, the orbit view is kept, even at the minimum distance.
      if (OrbitDistance == kOrbitMin && !CameraClamped) {
        // From the subject itself: it is hidden so it does not fill the view.
        subject->HideForOneFrame();
        const CubAngles sight = subject->GetSightAngles();
        cam.SetPose(at, CubAngles{OrbitPitch - sight.pitch, OrbitYaw + sight.heading + 18000, 0});
        break;
      }
      CubAngles a{OrbitPitch, OrbitYaw, 0};
      // Mode 1 keeps its angles fixed to the world, mode 2 turns with the body's heading, and mode
      // 3 follows the sight in both pitch and heading.
      if (CameraMode == 2) a.heading += subject->GetAngles().heading;
      if (CameraMode == 3) {
        const CubAngles sight = subject->GetSightAngles();
        a.pitch -= sight.pitch;
        a.heading += sight.heading;
      }
      // The offset points straight back along the view, and the same angles are used to aim, so
      // the subject stays in the centre of the picture.
      CubPose v{0, 0, -OrbitDistance};
      CubCommonCalc_CL::RotateVector(&v, &a);
      cam.SetPose(CubPose{at.x + v.x, at.y + v.y, at.z + v.z}, a);
      break;
    }
    case 8: {
      // Eases the speed used by OnPlaybackKeysHeld by 10 a frame. A setting of 50 wants 500, which
      // takes 40 frames from 100. The tolerance of 10 makes it land on the value exactly.
      const std::int32_t want = 10 * FreeCameraSpeedSetting;
      if (std::abs(FreeCameraSpeed - want) <= 10)
        FreeCameraSpeed = want;
      else
        FreeCameraSpeed += FreeCameraSpeed < want ? 10 : -10;
      break;
    }
    case 4:
    case 5:
    case 6: {
      CubObjBase_CL* event = EventObject ? om.FindById(EventObject) : nullptr;
      CubObjBase_CL* second = EventSecondObject ? om.FindById(EventSecondObject) : nullptr;
      // Once the event object is gone both ids are cleared, so the mode's own view returns and a
      // leftover second id cannot be paired with a later event.
      if (!event) EventObject = EventSecondObject = 0;
      if (event && CameraMode != 6) {
        subject = event;
        PlaceEventView(event, second);
        break;
      }
      if (CameraMode == 4) {
        if (!player) break;
        CameraTarget = 0;
        CubPose a;
        std::int32_t phase = 0;
        GetPassAnchor(&a, &phase);
        const CubPose p = player->GetPose();
        // The eye is 5000 to the side of the line from player to anchor and 2000 above the anchor.
        // The anchor holds still for a stretch of playback, so the machine is seen passing by.
        const CubPose eye = Add(a, Turned(CubPose{5000, -2000, 0}, Direction(p, a)));
        cam.SetPose(eye, Direction(eye, p));
      } else if (CameraMode == 5) {
        if (!player) break;
        CameraTarget = 0;
        CubPose a;
        std::int32_t phase = 0;
        GetRouteAnchor(&a, &phase);
        CubPose q;
        // On arrival the anchor is stored as the start of the next glide. In the last block the
        // phase stays at 150, and the point rests on that block's start.
        if (phase == 150) {
          CameraPoint[0] = a.x;
          CameraPoint[1] = a.y;
          CameraPoint[2] = a.z;
          q = a;
        } else {
          auto lerp = [&](std::int32_t from, std::int32_t to) {
            // The product is formed in 64 bits before dividing, which keeps precision and avoids
            // overflow. From 0 to 3000 at phase 50 gives 0 + 3000 * 50 / 150 = 1000.
            return static_cast<std::int32_t>(from + (std::int64_t{to} - from) * phase / 150);
          };
          q = CubPose{lerp(CameraPoint[0], a.x), lerp(CameraPoint[1], a.y),
                      lerp(CameraPoint[2], a.z)};
        }
        const CubPose p = player->GetPose();
        // Positive z points away from the player here, so the eye is 5000 beyond the gliding point
        // and 2000 above it, looking back at the machine.
        const CubPose eye = Add(q, Turned(CubPose{0, -2000, 5000}, Direction(p, q)));
        cam.SetPose(eye, Direction(eye, p));
      } else {
        // The follow camera is moved on even while an event fills the screen, so that it is still
        // near the player when the event ends.
        UpdateFollowCamera(player);
        if (event) {
          PlaceEventView(event, second);
        } else if (player) {
          const CubPose eye{CameraPoint[0], CameraPoint[1], CameraPoint[2]};
          cam.SetPose(eye, Direction(eye, player->GetPose()));
        }
      }
      break;
    }
    case 7:
      subject = find_subject();
      if (subject) UpdateNearTargetCamera(subject);
      break;
    default:
      // The normal camera: the game's own, unless a target left from another
      // mode holds it where it was.
      if (CameraTarget == 0) cam.LockFlag = 0;
      break;
  }

  // Set after the mode has run, since UpdateFollowCamera compares it with 6 to notice its first
  // frame, and before the parking below can change the mode.
  PreviousCameraMode = CameraMode;
  if (player) {
    if (player->IsInputEnabled()) {
      if (ParkedCameraMode != 0) {
        CameraMode = ParkedCameraMode;
        ParkedCameraMode = 0;
      }
    } else {
      cam.LockFlag = 0;
      // While the player's input is off the normal camera is forced, and the mode in use is
      // remembered once. Later frames find a parked mode and keep it, so the forced 0 does not
      // overwrite it. The camera target is not remembered.
      if (ParkedCameraMode == 0) ParkedCameraMode = CameraMode;
      CameraMode = 0;
      CameraTarget = 0;
    }
  }
  CameraClamped = 0;
  const CubGround_CL* ground = om.GetGround();
  // The normal camera with no target is left alone, as the game places that one itself.
  if ((CameraMode != 0 || CameraTarget != 0) && ground) {
    CubPose at;
    CubAngles angles;
    cam.GetPose(&at, &angles);
    // The camera stays at least 500 above the ground. With ground at -300 the limit is -800, and a
    // camera at -100 is lifted there. This correction does not count as clamped.
    const std::int32_t floor = ground->HeightAt(at.x, at.y, at.z) - 500;
    if (at.y > floor) at.y = floor;
    if (at.y < kCeiling) {
      at.y = kCeiling;
      CameraClamped = 1;
    }
    const std::int32_t hx = AreaHalf(ground->MapWidth), hz = AreaHalf(ground->MapHeight);
    if (at.x <= -hx || at.x >= hx) {
      at.x = std::clamp(at.x, -hx, hx);
      CameraClamped = 1;
    }
    if (at.z <= -hz || at.z >= hz) {
      at.z = std::clamp(at.z, -hz, hz);
      CameraClamped = 1;
    }
    // Moving the camera spoils its aim, so it is turned back to the subject. Views that set no
    // subject keep the angles they had.
    if (CameraClamped && subject) CubCommonCalc_CL::DirectionTo(at, subject->GetPose(), &angles);
    cam.SetPose(at, angles);
  }
  if (BannerCountdown > 0) --BannerCountdown;
}

// Shows an event object from OrbitDistance away, the distance shared with the orbit modes. With no
// second object the heading is 190 degrees from the object's sight, ten off the opposite
// direction.
void CubReplay_CL::PlaceEventView(CubObjBase_CL* event, CubObjBase_CL* second) {
  const CubAngles sight = event->GetSightAngles();
  CubAngles a{-1000 - sight.pitch, sight.heading + 19000, 0};
  if (second) {
    // The view swings by 20 degrees over one second, towards the destroyer.
    const CubAngles d = Direction(event->GetPose(), second->GetPose());
    const std::int32_t c = SwingCounter + 1;
    // The heading offset runs from +1000 down to -1000: at count 15, t is 1000 and the view lies
    // exactly along the line between the two objects. The counter stops at 30, which holds the
    // final angle.
    const std::int32_t t = std::clamp(static_cast<std::int32_t>(c / 30.0 * 2000), 0, 2000);
    a = CubAngles{-1000, d.heading + 1000 - t, 0};
    SwingCounter = static_cast<std::uint8_t>(std::min(c, 30));
  }
  const CubPose eye = Add(event->GetPose(), Turned(CubPose{0, 0, -OrbitDistance}, a));
  Root->Camera.SetPose(eye, a);
}

// Moves CameraPoint after the player by changing its velocity a little each frame, which gives
// smooth motion instead of a rigid attachment. It sets only the point; UpdatePlaybackCamera aims
// and places the camera.
void CubReplay_CL::UpdateFollowCamera(CubObjBase_CL* player) {
  CubObjectManager_CL& om = Root->ObjectManager;
  CubPose a;
  std::int32_t phase = 0;
  // On the first frame of mode 6 the point is put beside the pass anchor, because other modes
  // leave their own values in CameraPoint.
  if (PreviousCameraMode != 6 && player) {
    GetPassAnchor(&a, &phase);
    const CubPose start = Add(a, Turned(CubPose{5000, -2000, 0}, Direction(player->GetPose(), a)));
    CameraPoint[0] = start.x;
    CameraPoint[1] = start.y;
    CameraPoint[2] = start.z;
  }
  if (!player) return;
  CameraTarget = 0;
  GetPassAnchor(&a, &phase);
  const CubPose p = player->GetPose();
  CubPose point{CameraPoint[0], CameraPoint[1], CameraPoint[2]};
  const bool clear = om.CheckLineOfSight(p, point) == 255;
  // Too close to the machine, each velocity grows in the direction it already has, so the camera
  // hurries past instead of lingering. The clamps below still limit the result.
  if (CubObjBase_CL::Distance3D(p, point) <= 2500)
    for (std::int32_t& v : CameraVelocity) v += v > 0 ? 200 : -200;
  // Where the machine will be in 7 frames.
  CubPose lead{};
  if (const auto* machine = dynamic_cast<const CubPlayer_CL*>(player)) {
    lead = CubPose{7 * machine->SlideSpeed, 7 * machine->VerticalSpeed, 7 * machine->ForwardSpeed};
    // Positive y is downwards; a fall is left out of the prediction so the goal is not drawn
    // towards the ground.
    if (lead.y > 0) lead.y = 0;
  }
  lead = Add(p, Turned(lead, player->GetAngles()));
  const CubPose goal = Add(lead, Turned(CubPose{5000, -2000, 0}, Direction(lead, a)));
  const std::int32_t want[3] = {goal.x, goal.y, goal.z};
  for (int i : {0, 2}) {
    std::int32_t& v = CameraVelocity[i];
    const std::int64_t gap = std::int64_t{want[i]} - CameraPoint[i];
    // The camera may come to rest only when it is near enough, slow enough and has a clear line of
    // sight. With the view blocked it keeps being pushed towards the goal.
    if (std::abs(gap) < 10000 && std::abs(v) <= 100 && clear) {
      v = 0;
    } else {
      const bool away = (gap > 0 && v < 0) || (gap < 0 && v > 0);
      // Braking is twice as strong as speeding up, which shortens the overshoot. With a gap of
      // 12000 and a velocity of -300, the next velocity is -220.
      const std::int32_t push = away ? 80 : 40;
      v += gap > 0 ? push : -push;
    }
    v = std::clamp(v, -1000, 1000);
  }
  {
    std::int32_t& v = CameraVelocity[1];
    const std::int64_t gap = std::int64_t{want[1]} - CameraPoint[1];
    // Height has its own gentler rule: a smaller push, half the top speed and no sight test, so
    // the picture rises and sinks slowly.
    if (std::abs(gap) < 3000 && std::abs(v) <= 100)
      v = 0;
    else
      v += gap > 0 ? 30 : -30;
    v = std::clamp(v, -500, 500);
  }
  for (int i = 0; i < 3; ++i) CameraPoint[i] += CameraVelocity[i];
  if (const CubGround_CL* ground = om.GetGround()) {
    const std::int32_t floor =
        ground->HeightAt(CameraPoint[0], CameraPoint[1], CameraPoint[2]) - 500;
    if (CameraPoint[1] > floor) {
      CameraPoint[1] = floor;
      // Clearing the vertical speed keeps a descent from building up against the ground and
      // delaying the next climb.
      CameraVelocity[1] = 0;
    }
  }
}

// Keeps the camera behind the given unit while turning it towards an opponent, by a limited angle
// per update. The opponent is chosen afresh each time, so these turn limits are what keep a change
// of choice from jerking the view.
void CubReplay_CL::UpdateNearTargetCamera(CubObjBase_CL* s) {
  CubObjectManager_CL& om = Root->ObjectManager;
  CubCamera_CL& cam = Root->Camera;
  OrbitDistance = std::clamp(OrbitDistance, kOrbitMin, kOrbitMax);
  CubPose at;
  CubAngles angles;
  cam.GetPose(&at, &angles);
  // The heading before this update's turn is kept for choosing the shoulder side further down.
  const std::int32_t start_yaw = angles.heading;
  const CubPose sp = s->GetPose();
  constexpr std::int64_t kFar = 80000;
  std::int64_t first_best = INT64_MAX, second_best = INT64_MAX;
  CubObjBase_CL *living = nullptr, *dead = nullptr, *hidden = nullptr;
  std::int64_t living_d = INT64_MAX;
  for (const CubUnitListNode* n = om.Units.first; n; n = n->next) {
    CubObjBase_CL* o = n->object;
    if (!o || o->Side == s->Side) continue;
    const std::int64_t d = CubObjBase_CL::Distance3D(sp, o->GetPose());
    // Beyond 80000 the sight test is skipped and the unit joins the first group anyway. Living and
    // destroyed units share one best distance there, so each must be nearer than those accepted
    // before it. Only blocked units within range go to the second group.
    if (d > kFar || om.CheckLineOfSight(sp, o->GetPose()) == 255) {
      if (d < first_best) {
        first_best = d;
        if (o->GetHitPoints() > 0) {
          living = o;
          living_d = d;
        } else {
          dead = o;
        }
      }
    } else if (d < second_best) {
      second_best = d;
      hidden = o;
    }
  }
  CubObjBase_CL* choice = living;
  std::int64_t choice_d = living_d;
  const std::int64_t D = living_d;
  // A living unit within 80000 is always kept. Otherwise a nearer destroyed one replaces it, and
  // then a hidden one nearer than the living one replaces either. With living at 90000, dead at
  // 30000 and hidden at 50000 the hidden unit is chosen. With no living unit D is the largest
  // value, so any hidden unit wins.
  if ((!choice || (D > kFar && D > first_best)) && dead) {
    choice = dead;
    choice_d = first_best;
  }
  if ((!choice || (D > kFar && D > second_best)) && hidden) {
    choice = hidden;
    choice_d = second_best;
  }
  CubAngles want = choice ? Direction(sp, choice->GetPose()) : s->GetAngles();
  want.pitch -= 1200;
  const std::int32_t dp = AngleDiff(angles.pitch, want.pitch);
  if (std::abs(dp) < 400) {
    angles.pitch = want.pitch;
  } else {
    std::int32_t p = CubCommonCalc_CL::NormalizeAngle(angles.pitch + (dp < 0 ? -400 : 400));
    // Pitch is handled on a circle of 36000, so straight up and straight down are 9000 and 27000.
    // A step past either is pinned to it: 27200 - 400 = 26800 becomes 27000. Without this the view
    // could tip over backwards.
    if (dp < 0 && p > 18000 && p < 27000) p = 27000;
    if (dp > 0 && p > 9000 && p < 18000) p = 9000;
    angles.pitch = p;
  }
  const std::int32_t dy = AngleDiff(angles.heading, want.heading);
  if (std::abs(dy) < 600)
    angles.heading = want.heading;
  else
    angles.heading += (dy < 0 ? -1 : 1) * (std::abs(dy) < 4500 ? 600 : 1200);
  std::int32_t& side = CameraPoint[0];
  // This mode uses CameraPoint[0] as a sideways offset, while modes 5 and 6 keep a world
  // coordinate there, so the value must be brought into range before use.
  side = std::clamp(side, -1300, 1300);
  if (!choice || choice_d > kFar) {
    side = Toward(side, -500, 200);
  } else {
    const std::int32_t e = AngleDiff(s->GetAngles().heading, start_yaw);
    if (e >= -1000 && e <= 16999) {
      // Crossing from the far shoulder goes in larger steps until the centre is passed: -1300,
      // -800, -300, 200, then 400 and on by 200 up to 1300. The other branch mirrors this.
      if (side < 1300) side = std::min(side + (side + 200 < 0 ? 500 : 200), 1300);
    } else {
      if (side > -1300) side = std::max(side - (side - 200 > 0 ? 500 : 200), -1300);
    }
  }
  CameraPoint[1] = -200;
  CameraPoint[2] = -3000;
  cam.SetPose(Add(sp, Turned(CubPose{side, -200, -3000}, angles)), angles);
}

void CubReplay_CL::DrawPlaybackOverlay() {
  const unsigned white = GetColor(255, 255, 255);
  // Comes before the playback test, so the notice appears even when no replay is being played.
  if (CheckMismatch) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawBox(5, 5, 320, 30, GetColor(255, 0, 0), 1);
    DrawStringToHandle(10, 10, "detected incorrect replay-data.", white, Font20);
  }
  // Once the player has taken over, the help, the banner and the fast forward marks no longer
  // apply.
  if (!PlaybackFlag || TakenOver) return;
  const CubCommonCalc_CL& calc = Root->CommonCalc;
  if (HelpPanel) {
    static const char* const kModeLines[9] = {
        "Camera mode [%s]: normal (1/9)",
        "Camera mode [%s]: around (2/9)",
        "Camera mode [%s]: around - body direction (3/9)",
        "Camera mode [%s]: around - gun direction (4/9)",
        "Camera mode [%s]: pass (5/9)",
        "Camera mode [%s]: side by side (6/9)",
        "Camera mode [%s]: follow (7/9)",
        "Camera mode [%s]: near target (8/9)",
        "Camera mode [%s]: free (9/9)",
    };
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
    DrawBox(0, 380, 640, 480, GetColor(0, 0, 0), 1);
    // The blend mode stays in force for later drawing, so it is reset before the text, which would
    // otherwise be translucent too.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    // Keeps the index inside the nine mode lines.
    const int mode = CameraMode <= 8 ? CameraMode : 0;
    DrawFormatStringToHandle(10, 390, white, Font20, kModeLines[mode], calc.GetKeyName(48));
    const char* next = calc.GetKeyName(46);
    const char* prev = calc.GetKeyName(47);
    const bool wheel_weapon = Root->WeaponChangeStyle != 0;
    if (mode == 0) {
      DrawFormatStringToHandle(42, 420, white, Font12, "Fast forward [%s] or [%s]", next, prev);
      const CubPose& t = Root->Camera.BaseEyeOffset;
      if (t.x != 0 || t.y != 0 || t.z != 0) {
        DrawFormatStringToHandle(540, 430, white, Font12, "Trim X : %4d", t.x);
        DrawFormatStringToHandle(540, 445, white, Font12, "     Y : %4d", t.y);
        DrawFormatStringToHandle(540, 460, white, Font12, "     Z : %4d", t.z);
      }
    } else if (mode <= 3 || mode == 7) {
      if (wheel_weapon)
        DrawStringToHandle(42, 420,
                           MissileCamera ? "Missile camera [MouseWheel]: ON"
                                         : "Missile camera [MouseWheel]: OFF",
                           white, Font12);
      else
        DrawFormatStringToHandle(42, 420, white, Font12,
                                 MissileCamera ? "Missile camera [%s]: ON"
                                               : "Missile camera [%s]: OFF",
                                 calc.GetKeyName(36));
      // The player is counted as number 1. With three other units and the second of them as target
      // this shows (3/4). A target no longer in the list shows 1, matching the fallback to the
      // player in find_subject.
      int count = 1, position = 1;
      const CubObjBase_CL* player = Root->ObjectManager.GetPlayer();
      for (const CubUnitListNode* n = Root->ObjectManager.Units.first; n; n = n->next) {
        if (!n->object || n->object == player) continue;
        ++count;
        if (CameraTarget != 0 && n->object->ObjectId == CameraTarget) position = count;
      }
      DrawFormatStringToHandle(42, 440, white, Font12, "Change camera target [%s] or [%s]: (%d/%d)",
                               calc.GetKeyName(34), calc.GetKeyName(33), position, count);
      // Mode 7 leaves this line out because the movement keys do nothing in it.
      if (mode <= 3)
        DrawFormatStringToHandle(42, 460, white, Font12,
                                 "Move camera [MOVE key]  |  Fast forward [%s] or [%s]", next, prev);
    } else if (mode <= 6) {
      if (wheel_weapon)
        DrawStringToHandle(42, 420,
                           MissileCamera ? "Missile & Destroy Camera [MouseWheel]: ON"
                                         : "Missile & Destroy Camera [MouseWheel]: OFF",
                           white, Font12);
      else
        DrawFormatStringToHandle(42, 420, white, Font12,
                                 MissileCamera ? "Missile & Destroy Camera [%s]: ON"
                                               : "Missile & Destroy Camera [%s]: OFF",
                                 calc.GetKeyName(36));
      DrawFormatStringToHandle(42, 440, white, Font12, "Fast forward [%s] or [%s]", next, prev);
    } else {
      DrawStringToHandle(42, 420, "Move camera [MOVE / SHOT / turret switch key]", white, Font12);
      DrawFormatStringToHandle(42, 440, white, Font12, "Fast forward [%s] or [%s]", next, prev);
      if (Root->ZoomStyle == 1)
        DrawFormatStringToHandle(42, 460, white, Font12, "Camera speed [MouseWheel] : %d",
                                 FreeCameraSpeedSetting / 10);
      else
        DrawFormatStringToHandle(42, 460, white, Font12, "Camera speed [%s] : %d",
                                 calc.GetKeyName(45), FreeCameraSpeedSetting / 10);
    }
  }
  // The name belongs to the server list's entry: a local replay has none.
  if (ServerPlayback && SelectedEntry && BannerCountdown > 0) DrawPlayerBanner();
  if (Root->FastForward == 1) DrawGraph(570, 20, FastForwardGraph[0], 1);
  if (Root->FastForward == 2) DrawGraph(570, 20, FastForwardGraph[1], 1);
}

// Whose replay from the online service this is: a dark band shading off
// downwards with the player's name, fading out over the last 30 frames.
void CubReplay_CL::DrawPlayerBanner() {
  // Stays at 1 until 30 frames remain, then falls evenly: 15 frames left gives 0.5.
  const double f = std::min(BannerCountdown, 30) / 30.0;
  const unsigned black = GetColor(0, 0, 0), white = GetColor(255, 255, 255);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(20 * f + 10));
  // Faint shapes, each 5 pixels higher than the last, lie over one another, so the band is darkest
  // at the top where most of them overlap.
  for (int i = 0; i <= 4; ++i) DrawTriangle(0, 20 - 5 * i, 0, 60 - 5 * i, 640, 20 - 5 * i, black, 1);
  for (int i = 0; i <= 3; ++i) DrawBox(0, 0, 640, 20 - 5 * i, black, 1);
  // The name came from the service: it is an argument, never the format.
  char name[sizeof SelectedEntry->UserName + 1] = {};
  // The whole field is copied into a zeroed buffer one byte longer, so the name ends properly even
  // when it fills the field without a terminator.
  std::memcpy(name, SelectedEntry->UserName, sizeof SelectedEntry->UserName);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(180 * f));
  // Four dark copies, each one pixel off, form an outline that keeps the white name readable over
  // a bright scene; the white copy must be drawn last.
  for (const auto& [x, y] : {std::pair{9, 10}, std::pair{11, 10}, std::pair{10, 9}, std::pair{10, 11}})
    DrawFormatStringToHandle(x, y, black, Font20, "Player : %s", name);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(255 * f));
  DrawFormatStringToHandle(10, 10, white, Font20, "Player : %s", name);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
