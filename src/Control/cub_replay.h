// Replay recording and playback, and the replay browser of scene 12.
//
// For now: the flags the main loop and the director read, input passed
// through unchanged, and the seeding of the random generator at a mission's
// start, which the mission's randomness depends on.
#pragma once

#include <cstdint>
#include <string>

#include "Control/cub_mission_result.h"

class CubSystemManager_CL;

class CubReplay_CL {
 public:
  CubReplay_CL() = default;
  virtual ~CubReplay_CL() = default;

  void Init(CubSystemManager_CL* root);
  void RecordOrPlayFrame(std::uint32_t& mask, std::int32_t& move_x, std::int32_t& move_y,
                         std::int32_t& turn_x, std::int32_t& turn_y, std::int32_t& turret_x,
                         std::int32_t& turret_y, std::uint8_t& move_style,
                         std::uint8_t& turret_style, std::uint8_t& move_source,
                         std::uint8_t& turn_source, std::uint8_t& turret_source);
  void StartRecording();
  void StartPlayback();
  void StopReplay();
  void RecordDestroyEvent(std::int32_t /*object_id*/, std::int32_t /*attacker_id*/) {}
  void ListLocalReplays() {}
  void SelectNext() {}
  void InvalidateServerList() { ServerListStale = 1; }
  void Update() {}
  void DrawList();
  void DrawPlaybackOverlay() {}
  void OnKeysPressed(std::uint32_t) {}
  void OnKeysHeld(std::uint32_t) {}
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t, std::int32_t, std::uint8_t) {}

  // Replay files are not written or read yet: these do nothing and answer
  // false, so that their callers take their failure paths.
  bool WriteReplayFile(const CubMissionResult&) { return false; }
  bool AppendResultTrailer(const std::string&, const CubMissionResult&) { return false; }
  bool HasCurrentEntry() const { return false; }
  bool LoadReplayFile(std::int32_t) { return false; }
  bool PlayServerReplay() { return false; }
  bool HasServerSelection() const { return false; }
  std::int32_t GetListMode() const { return ListMode; }

  CubSystemManager_CL* Root = nullptr;
  std::uint8_t PlaybackFlag = 0;
  std::uint8_t TakenOver = 0;
  std::uint8_t ContinuousPlayback = 0;
  std::uint8_t RecordingFlag = 0;
  std::uint8_t RememberedPitchReverse = 0;
  std::uint8_t ServerListStale = 0;
  std::int32_t LocalTop = 0;
  std::int32_t LocalCursor = 0;
  // The missile camera: a missile launched by the unit the camera follows
  // (CameraTarget, 0 = the player's machine) becomes the event shown.
  std::uint8_t MissileCamera = 1;
  std::int32_t CameraTarget = 0;
  std::int32_t EventObject = 0;
  std::int32_t EventSecondObject = 0;
  std::uint8_t CameraMode = 0;
  std::uint32_t StartTime = 0;
  // From the header of the replay being played: the running score sum and the
  // sortie count of its machine kind when it was recorded.
  std::uint32_t HeaderScore = 0;
  std::uint32_t HeaderCounter = 0;
  std::uint8_t NeedsTrailer = 0;  // the loaded replay is of the old format, without a trailer
  std::int32_t ListMode = 0;      // 0 local files, 1 own uploads, 2 server list
  std::string FileName;  // seconds since 1970, low 32 bits: the mission's seed
};
