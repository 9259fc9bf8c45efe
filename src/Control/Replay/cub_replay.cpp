/*
 * Records the player's input frame by frame and later feeds it back in place of the live input.
 * StartRecording and StartPlayback set the mode flags and seed the random draws with StartTime;
 * from then on RecordOrPlayFrame either stores its arguments in the current block or overwrites
 * them from it. Blocks, CurrentBlock and PlaybackIndex hold the shared position, so a recording or
 * a loaded replay must be in place before the frames run. RecordDestroyEvent writes into frames
 * already stored, which lets the playback camera turn to an event ahead of time.
 */
#include "Control/Replay/cub_replay.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

CubReplay_CL::~CubReplay_CL() {
  FreeBlocks();
  FreeLocalList();
  ClearServerList();
  ReleaseResources();
}

// -1 marks a handle that is not held, so each one is deleted once and a repeated call finds
// nothing to do. LoadBrowserResources relies on this when it calls here before loading.
void CubReplay_CL::ReleaseResources() {
  for (int* g : {&LocalListGraph, &UploadsGraph, &ServerGraph, &FastForwardGraph[0],
                 &FastForwardGraph[1]}) {
    if (*g != -1) DeleteGraph(*g);
    *g = -1;
  }
  for (int* font : {&Font28, &Font20, &Font12, &Font15}) {
    if (*font != -1) DeleteFontToHandle(*font);
    *font = -1;
  }
}

// Needs a non-null root, whose pitch setting is read here. It may run again on a used object:
// blocks, list and handles are released before they are replaced.
void CubReplay_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  FreeBlocks();
  PlaybackIndex = 0;
  RecordingFlag = 0;
  PlaybackFlag = 0;
  TakenOver = 0;
  PreviousLiveInput = 0;
  FrameWheelValue = 0;
  OrbitDistance = kOrbitStart;
  OrbitPitch = OrbitYaw = OrbitRoll = 0;
  for (std::int32_t& v : CameraVelocity) v = 0;
  FreeCameraSpeedSetting = 30;
  FreeCameraSpeed = 300;
  BannerCountdown = 0;
  SwingCounter = 0;
  CameraTarget = EventObject = EventSecondObject = 0;
  PreviousCameraMode = 255;
  CameraClamped = 0;
  RecordedPitchReverse = RememberedPitchReverse = root->PitchReverse;
  LoadBrowserResources();
  FreeLocalList();
  LocalTop = 0;
  LocalCursor = 0;
  MouseSumX = MouseSumY = 0;
  RepeatDelay = 0;
  StartCountdown = 0;
  DeleteConfirm = 0;
  ModeChanged = 0;
}

// A playback the user has taken over reports "off": TakenOver rules out the first answer and
// StartPlayback cleared RecordingFlag.
const char* CubReplay_CL::ModeName() const {
  if (PlaybackFlag && !TakenOver) return "playing";
  if (RecordingFlag) return "recording";
  return "off";
}

// ---------------------------------------------------------------------------
// Recording and playback.

void CubReplay_CL::StartRecording() {
  FileName.clear();
  NeedsTrailer = 0;
  FreeBlocks();
  NewRecording();
  RecordingFlag = 1;
  PlaybackFlag = 0;
  TakenOver = 0;
  FramesSeen = 0;
  // The mission's random draws repeat from this seed.
  SRand(static_cast<int>(StartTime));
  CheckMismatch = 0;
  if (Root) Root->Camera.BaseEyeOffset = CubPose{};
}

void CubReplay_CL::StartPlayback() {
  PlaybackFlag = 1;
  TakenOver = 0;
  RecordingFlag = 0;
  FramesSeen = 0;
  CubGameDirector_CL& d = Root->Director;
  d.SavedMission = d.LastMission;
  d.SavedMachineKind = d.MachineKind;
  d.SavedColour = d.MachineColour;
  d.MissionNumber = HeaderMission;
  d.MachineKind = HeaderMachineKind;
  d.MachineColour = HeaderColour;
  SRand(static_cast<int>(StartTime));
  CameraTarget = EventObject = EventSecondObject = 0;
  FrameWheelValue = 0;
  SwingCounter = 0;
  for (int flag = 1; flag <= 9; ++flag) d.HiddenFlags[flag] = 0;
  CheckMismatch = 0;
  // The recorded inputs steer the same way only under the pitch setting they were made with, so
  // the user's own is put aside first; swapping these two lines would lose it.
  RememberedPitchReverse = Root->PitchReverse;
  Root->PitchReverse = RecordedPitchReverse;
  BannerCountdown = HelpPanel ? 105 : 0;
}

void CubReplay_CL::StopReplay() {
  RecordingFlag = 0;
  PlaybackFlag = 0;
  TakenOver = 0;
}

void CubReplay_CL::RecordOrPlayFrame(std::uint32_t& mask, std::int32_t& move_x,
                                     std::int32_t& move_y, std::int32_t& turn_x,
                                     std::int32_t& turn_y, std::int32_t& turret_x,
                                     std::int32_t& turret_y, std::uint8_t& move_style,
                                     std::uint8_t& turret_style, std::uint8_t& move_source,
                                     std::uint8_t& turn_source, std::uint8_t& turret_source) {
  if (PlaybackFlag && !TakenOver) {
    CubObjBase_CL* player = Root->ObjectManager.GetPlayer();
    if (player && player->IsInputEnabled()) {
      const std::uint32_t live = mask & 0x7FFFFFFFu;
      if (PreviousLiveInput != live && (PreviousLiveInput & ~mask))
        OnPlaybackKeysReleased((PreviousLiveInput | 0x80000000u) & ~mask);
      if (live) OnPlaybackKeysHeld(mask);
      if (move_style > 1 && move_style != 5) OnPlaybackAnalog(move_x, move_y, move_source | 0x10);
      OnPlaybackAnalog(turn_x, turn_y, turn_source | 0x20);
      if (turret_style != 0) OnPlaybackAnalog(turret_x, turret_y, turret_source | 0x40);
    }
    // Kept before mask is overwritten below: the next frame's release test has to compare the
    // user's keys, not the recorded ones.
    PreviousLiveInput = mask;
    UpdatePlaybackCamera();
    // Past the end of a block the next one plays; an empty block ends the
    // playback rather than playing a blank frame.
    while (CurrentBlock < Blocks.size() &&
           (PlaybackIndex >= CubReplayBlock::kFrames ||
            PlaybackIndex >= Blocks[CurrentBlock]->frameCount)) {
      PlaybackIndex = 0;
      ++CurrentBlock;
    }
    if (CurrentBlock < Blocks.size()) {
      const CubReplayFrame& f = Blocks[CurrentBlock]->frames[PlaybackIndex++];
      mask = f.inputBits;
      move_x = f.moveX;
      move_y = f.moveY;
      turn_x = f.turnX;
      turn_y = f.turnY;
      turret_x = f.turretX;
      turret_y = f.turretY;
      move_style = f.moveStyle;
      turret_style = f.turretStyle;
      move_source = f.moveSource;
      turn_source = f.turnSource;
      turret_source = f.turretSource;
      ++FramesSeen;
      // Recording drew one number per frame too, so equal numbers show that the random sequence
      // still runs in step. The draw stands first in the condition because it must happen on every
      // played frame, even after a mismatch has been reported; the sound comes once per playback.
      if (GetRand(200) != f.check && !CheckMismatch) {
        Root->SoundManager.PlaySe(26, 0, 255, -1);
        CheckMismatch = 1;
      }
      if (MissileCamera && f.destroyedObject != 0 && EventObject == 0 && CameraMode >= 4 &&
          CameraMode <= 6) {
        EventObject = f.destroyedObject;
        EventSecondObject = f.destroyer;
        SwingCounter = 0;
      }
    } else {
      mask = 0;
      move_x = move_y = turn_x = turn_y = turret_x = turret_y = 0;
      move_style = turret_style = move_source = turn_source = turret_source = 0;
      Root->Director.SetState(CubSceneState::Result);
    }
  } else if (RecordingFlag && !PlaybackFlag && !Blocks.empty()) {
    // After a takeover PlaybackFlag stays set, so neither branch runs and the live input passes
    // through unrecorded. While recording, the block is checked before it is written: frame 151
    // opens a second block and becomes its frame 0.
    if (Blocks[CurrentBlock]->frameCount >= CubReplayBlock::kFrames) {
      Blocks.push_back(std::make_unique<CubReplayBlock>());
      CurrentBlock = Blocks.size() - 1;
    }
    CubReplayBlock& b = *Blocks[CurrentBlock];
    if (b.frameCount == 0) {
      const CubObjBase_CL* player = Root ? Root->ObjectManager.GetPlayer() : nullptr;
      const CubPose p = player ? player->GetPose() : CubPose{};
      b.startPosition[0] = p.x;
      b.startPosition[1] = p.y;
      b.startPosition[2] = p.z;
    }
    CubReplayFrame& f = b.frames[b.frameCount];
    f = CubReplayFrame{mask,       move_x,      move_y,       turn_x,      turn_y,
                       turret_x,   turret_y,    move_style,   turret_style, move_source,
                       turn_source, turret_source, 0,          0,           0};
    f.check = static_cast<std::uint8_t>(GetRand(200));
    ++b.frameCount;
    ++FramesSeen;
  }
  if (TakenOver) {
    CameraMode = 0;
    ParkedCameraMode = 0;
    CameraTarget = 0;
    if (Root) Root->Camera.LockFlag = 0;
  }
}

// Notes the event 29 frames before the latest recorded one. With 40 frames in the block the latest
// is index 39 and the target 40 - 30 = 10; with 5 it lies in the previous block at 5 + 150 - 30 =
// 125. Nothing is noted in the first 29 frames of a recording, and a frame that already holds an
// event keeps it.
void CubReplay_CL::RecordDestroyEvent(std::int32_t object_id, std::int32_t attacker_id) {
  if (!RecordingFlag || PlaybackFlag || Blocks.empty()) return;
  const std::uint32_t n = Blocks[CurrentBlock]->frameCount;
  CubReplayFrame* target = nullptr;
  if (n >= kDestroyLead + 1) {
    target = &Blocks[CurrentBlock]->frames[n - (kDestroyLead + 1)];
  } else if (CurrentBlock > 0) {
    target = &Blocks[CurrentBlock - 1]->frames[n + CubReplayBlock::kFrames - (kDestroyLead + 1)];
  }
  if (!target || target->destroyedObject != 0) return;
  target->destroyedObject = object_id;
  target->destroyer = attacker_id;
}
