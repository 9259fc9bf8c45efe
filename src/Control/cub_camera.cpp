/*
 * Keeps the camera's position, angles, zoom and motion per frame. FollowPlayer does one frame's
 * work: it takes the eye of the player or of a remote unit, corrects it for machine and ground,
 * stores it through SetPose, then turns the base eye offset and advances FrameStamp. SetPose and
 * MovePose copy that stamp to PoseStamp, which tells whether motion belongs to the current frame.
 * Angles are in hundredths of a degree, 36000 to a turn, and y grows downwards.
 */
#include "Control/cub_camera.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/Concreate/player/cub_player.h"

namespace {

// Remote units must stay this far inside the map: 15 cells of 3072 units on each side.
constexpr std::uint32_t kCellUnits = 3072;
constexpr std::uint32_t kRemoteMargin = 92160;

constexpr std::int32_t kKindAh64d = 90001;
constexpr std::int32_t kKindCcv = 90002;
constexpr std::int32_t kKindV19e1 = 90003;

// The products wrap unsigned, so a map under 30 cells leaves no limit at all.
bool OutOfRange(std::int32_t coordinate, std::uint32_t cells) {
  // Coordinates are centred on the map, hence the halving: 100 cells give (307200 - 92160) / 2 =
  // 107520, which is 35 cells from the centre.
  const std::uint32_t limit = (cells * kCellUnits - kRemoteMargin) >> 1;
  // Widened to 64 bits first, because the magnitude of the lowest 32-bit value does not fit a
  // signed 32-bit integer.
  const std::uint32_t magnitude =
      static_cast<std::uint32_t>(std::llabs(static_cast<std::int64_t>(coordinate)));
  return magnitude > limit;
}

}  // namespace

void CubCamera_CL::Init(CubSystemManager_CL* owner, const CubPose& pose, const CubAngles& angles) {
  Owner = owner;
  SetPose(pose, angles);
  Zoom = 1.0;
  FrameStamp = 0;
  PoseStamp = 0;
  Follow = 1;
  LockFlag = 0;
  BaseEyeOffset = CubPose{};
  EyeOffset = CubPose{};
}

void CubCamera_CL::SetPose(const CubPose& pose, const CubAngles& angles) {
  // Script values: sums wrap as the machine word does.
  FrameDisplacement.x = CubWrap(std::int64_t{pose.x} - EyeOffset.x - Position.x);
  FrameDisplacement.y = CubWrap(std::int64_t{pose.y} - EyeOffset.y - Position.y);
  FrameDisplacement.z = CubWrap(std::int64_t{pose.z} - EyeOffset.z - Position.z);
  // Overwritten only after the displacement above has been taken from the old position.
  Position.x = pose.x;
  Position.y = pose.y;
  Position.z = pose.z;
  // Marks this frame as having motion, so a MovePose that follows adds to it instead of replacing
  // it.
  PoseStamp = FrameStamp;
  Angles.pitch = CubCommonCalc_CL::NormalizeAngle(angles.pitch);
  Angles.heading = CubCommonCalc_CL::NormalizeAngle(angles.heading);
  Angles.roll = CubCommonCalc_CL::NormalizeAngle(angles.roll);
}

void CubCamera_CL::MovePose(const CubPose& delta, const CubAngles& delta_angles) {
  // Several moves within one frame add up to that frame's motion.
  if (PoseStamp == FrameStamp) {
    FrameDisplacement.x = CubWrap(std::int64_t{FrameDisplacement.x} + delta.x);
    FrameDisplacement.y = CubWrap(std::int64_t{FrameDisplacement.y} + delta.y);
    FrameDisplacement.z = CubWrap(std::int64_t{FrameDisplacement.z} + delta.z);
  } else {
    FrameDisplacement.x = delta.x;
    FrameDisplacement.y = delta.y;
    FrameDisplacement.z = delta.z;
    PoseStamp = FrameStamp;
  }
  Position.x = CubWrap(std::int64_t{Position.x} + delta.x);
  Position.y = CubWrap(std::int64_t{Position.y} + delta.y);
  Position.z = CubWrap(std::int64_t{Position.z} + delta.z);
  auto turn = [](std::int32_t a, std::int32_t d) {
    return CubCommonCalc_CL::NormalizeAngle(CubWrap(std::int64_t{a} + d));
  };
  Angles.pitch = turn(Angles.pitch, delta_angles.pitch);
  Angles.heading = turn(Angles.heading, delta_angles.heading);
  Angles.roll = turn(Angles.roll, delta_angles.roll);
}

void CubCamera_CL::GetPose(CubPose* position, CubAngles* angles) const {
  GetEyePosition(position);
  GetAngles(angles);
}

void CubCamera_CL::GetEyePosition(CubPose* position) const {
  *position = Position;
  position->x += EyeOffset.x;
  position->y += EyeOffset.y;
  position->z += EyeOffset.z;
}

void CubCamera_CL::GetAngles(CubAngles* angles) const {
  // The view shake may have left them unwrapped.
  angles->pitch = CubCommonCalc_CL::NormalizeAngle(Angles.pitch);
  angles->heading = CubCommonCalc_CL::NormalizeAngle(Angles.heading);
  angles->roll = CubCommonCalc_CL::NormalizeAngle(Angles.roll);
}

void CubCamera_CL::GetMotion(CubPose* vector) const { *vector = FrameDisplacement; }

void CubCamera_CL::SetZoom(double factor) {
  if (factor < 0.2) factor = 0.2;
  if (factor > 20.0) factor = 20.0;
  Zoom = factor;
}

// A locked camera or an active remote view reports 1.0, but the stored Zoom is kept and shows
// again afterwards.
double CubCamera_CL::GetZoom() const {
  if (LockFlag) return 1.0;
  if (Owner) {
    if (CubRemoteViewIdOf(Owner->ObjectManager.GetPlayer()) != 0) return 1.0;
  }
  return Zoom;
}

std::int32_t CubCamera_CL::CalcDirection(std::int32_t u, std::int32_t v) {
  return CubCommonCalc_CL::GetVectorAngle(u, v);
}

void CubCamera_CL::CalcLookAngles(const CubPose& from, const CubPose& to, CubAngles* out) {
  CubCommonCalc_CL::DirectionTo(from, to, out);
}

void CubCamera_CL::RotateVector(CubPose* vector, std::int32_t pitch, std::int32_t heading,
                                std::int32_t roll) {
  // Only the remainder: a negative angle stays negative, and the caller's
  // values stay as they are.
  CubAngles angles{pitch % 36000, heading % 36000, roll % 36000};
  TurnRollPitchHeading(vector, CubToRadians(angles.pitch), CubToRadians(angles.heading),
                       CubToRadians(angles.roll));
}

// Needs a valid Owner and player. Clearing RemoteViewId makes the next FollowPlayer use the
// player's own eye.
void CubCamera_CL::DropRemoteView(CubPlayer_CL* player, const char* words) {
  CubSystemManager_CL& root = *Owner;
  player->RemoteViewId = 0;
  SetZoom(3.0);
  root.ObjectManager.SetFlir(player->FlirOn);
  root.BuildColorTable();
  if (!LockFlag) {
    root.SoundManager.StopAll();
    root.SoundManager.PlaySe(24, 0, 255, -1);
  }
  std::strncpy(player->ViewMessage, words, sizeof player->ViewMessage - 1);
  // strncpy writes no terminator when the text fills the space it is given.
  player->ViewMessage[sizeof player->ViewMessage - 1] = '\0';
  player->ViewMessageFrames = 15;
}

void CubCamera_CL::FollowPlayer() {
  // A pose set during the last call is one stamp old here, since the stamp advances at the end.
  // Two or more means a whole frame passed without motion, so the old vector must not linger.
  if (FrameStamp - PoseStamp >= 2) FrameDisplacement = CubPose{};

  CubObjBase_CL* player = (Owner && Follow) ? Owner->ObjectManager.GetPlayer() : nullptr;
  if (player) {
    CubSystemManager_CL& root = *Owner;
    CubPlayer_CL* machine = CubPlayerOf(player);
    const CubGround_CL* ground = root.ObjectManager.GetGround();

    // The object whose eye we use this frame: the player, or the remote unit.
    CubObjBase_CL* viewed = nullptr;
    CubPose eye;
    CubAngles view;
    if (machine && machine->RemoteViewId != 0) {
      CubObjBase_CL* unit = root.ObjectManager.FindById(machine->RemoteViewId);
      if (!unit) {
        // Leaves viewed null, so this same frame already falls back to the player below.
        DropRemoteView(machine, "DISCONNECTION");
      } else {
        viewed = unit;
        unit->GetPose(&eye);
        CubAngles aim;
        aim = unit->GetAimAngles();
        // Without a ground there is no map to leave.
        if (ground && (OutOfRange(eye.x, ground->MapWidth) ||
                       OutOfRange(eye.z, ground->MapHeight))) {
          // Here viewed stays set, so this frame is still seen from the unit and the player's eye
          // returns on the next one.
          DropRemoteView(machine, "OUT OF RANGE");
        }
        eye.y -= 700;
        // Pitch changes sign and heading turns by half a circle, 18000, from the unit's aim to the
        // camera's view; the player's view below is built the same way.
        view = CubAngles{-aim.pitch, aim.heading + 18000, 0};
      }
    }
    const bool remote = viewed != nullptr;
    if (!remote) {
      viewed = player;
      player->GetPose(&eye);
      CubAngles own;
      player->GetAngles(&own);
      std::int32_t roll = 0;
      if (player->GetTypeId() == 0 && machine) {
        switch (machine->GetMachineKind()) {
          case kKindAh64d:
            // Sliding sideways banks the view: a speed of 6 gives -1000, or 10 degrees.
            roll = static_cast<std::int32_t>(machine->SlideSpeed / 12.0 * -2000);
            // Stored on the machine only; the view computed here does not use it.
            machine->TiltValue = static_cast<std::int32_t>(machine->ForwardSpeed / 20.0 * -3000);
            eye.y -= 300;
            break;
          case kKindV19e1:
            eye.y -= 250;
            roll = -own.roll;
            break;
          default:
            eye.y -= 400;
            roll = static_cast<std::int32_t>(machine->SlideSpeed / 300.0 * -800);
            break;
        }
      }
      const std::int32_t yaw = machine ? machine->TurretYaw : 0;
      view = CubAngles{-own.pitch, yaw + own.heading + 18000, roll};
    }

    // A replay view has placed the camera itself.
    if (LockFlag) return;

    // A locked camera has already returned, with its pose, EyeOffset and FrameStamp unchanged,
    // although the remote checks above have run.
    const std::uint8_t view_state = root.Director.GameGui.ScreenFlash;
    if (view_state == 4) {
      view.pitch += 180;
    } else if (view_state == 2 || view_state == 3) {
      view.pitch -= 90;
    }

    std::int32_t floor_gap;
    if (!remote && machine && machine->GetMachineKind() == kKindCcv) {
      // The command vehicle's eye trails behind the way it looks.
      player->GetPose(&eye);
      CubPose trail;
      trail.z = -7000;
      // The trail follows the view, including the turret yaw and the pitch nudge above, not the
      // hull alone.
      RotateVector(&trail, view.pitch, view.heading, view.roll);
      eye.x += trail.x;
      eye.y += trail.y;
      eye.z += trail.z;
      floor_gap = 1000;
    } else {
      // Other eyes move 300 units back along the viewed object's own axis, whatever the direction
      // of view.
      CubAngles own;
      viewed->GetAngles(&own);
      CubPose ahead;
      ahead.z = 300;
      RotateVector(&ahead, own.pitch, own.heading, own.roll);
      eye.x -= ahead.x;
      eye.y -= ahead.y;
      eye.z -= ahead.z;
      floor_gap = 500;
    }
    if (ground) {
      // Sampled after the eye was shifted, so the limit fits its final place. With ground at 2000
      // and a gap of 500, an eye at 1800 is lifted to 1500.
      const std::int32_t floor = ground->HeightAt(eye.x, eye.y, eye.z) - floor_gap;
      if (eye.y > floor) eye.y = floor;
    }

    SetPose(eye, view);

    if (remote) {
      const CubGameGui_CL& gui = root.Director.GameGui;
      const std::int32_t n = gui.FlashFrames;
      if (n >= 15 && gui.FlashPictureIndex == 0) {
        // The damage alert shakes the remote picture; stored unwrapped.
        const std::int32_t a = n - 15 < 15 ? n - 15 : 15;
        Angles.pitch += root.CommonCalc.Random(10 * a) - 5 * a;
        Angles.heading += root.CommonCalc.Random(10 * a);
      }
    }
  }

  CubAngles turn{Angles.pitch, -Angles.heading, Angles.roll};
  // Starts from the base offset each frame, so that rotations do not pile up.
  EyeOffset = BaseEyeOffset;
  CubObjBase_CL::RotateVector(&EyeOffset, &turn);
  ++FrameStamp;
}
