// The one viewpoint of the world.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubPlayer_CL;
class CubSystemManager_CL;

class CubCamera_CL {
 public:
  CubCamera_CL() = default;
  virtual ~CubCamera_CL() = default;

  void Init(CubSystemManager_CL* owner, const CubPose& pose, const CubAngles& angles);
  void SetPose(const CubPose& pose, const CubAngles& angles);
  void MovePose(const CubPose& delta, const CubAngles& delta_angles);
  void GetPose(CubPose* position, CubAngles* angles) const;
  void GetEyePosition(CubPose* position) const;
  void GetAngles(CubAngles* angles) const;
  void GetMotion(CubPose* vector) const;
  void SetZoom(double factor);
  double GetZoomRaw() const { return Zoom; }
  double GetZoom() const;
  void SetFollow(std::uint8_t flag) { Follow = flag; }
  bool IsFollow() const { return Follow != 0; }
  bool IsLocked() const { return LockFlag != 0; }
  void FollowPlayer();

  static std::int32_t CalcDirection(std::int32_t u, std::int32_t v);
  // The angles the camera takes at `from` to look at `to` (DirectionTo).
  static void CalcLookAngles(const CubPose& from, const CubPose& to, CubAngles* out);
  // Turns an offset in a frame's own axes into the world, as the common
  // rotation does, but with the angles only reduced by whole turns.
  static void RotateVector(CubPose* vector, std::int32_t pitch, std::int32_t heading,
                           std::int32_t roll);

  CubPose Position;
  CubPose BaseEyeOffset;
  CubPose EyeOffset;
  CubAngles Angles;
  std::uint8_t LockFlag = 0;
  CubSystemManager_CL* Owner = nullptr;
  CubPose FrameDisplacement;
  double Zoom = 1.0;
  std::int32_t FrameStamp = 0;
  std::int32_t PoseStamp = 0;
  std::uint8_t Follow = 1;

 private:
  // Ends the player's remote view with a message of at most 18 characters.
  void DropRemoteView(CubPlayer_CL* player, const char* words);
};
