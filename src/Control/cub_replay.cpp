/*
 * Moves between idle, recording and playback by setting the three flags together, and seeds the
 * random generator from StartTime at either start. Playback reuses whatever StartTime holds, so
 * the draws repeat only while it still has the recording's value. Init must come first, because
 * StartPlayback and the key handler go through Root.
 */
#include "Control/cub_replay.h"

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

void CubReplay_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  PlaybackFlag = 0;
  TakenOver = 0;
  RecordingFlag = 0;
  LocalTop = 0;
  LocalCursor = 0;
  CameraMode = 0;
  RememberedPitchReverse = root->PitchReverse;
}

void CubReplay_CL::RecordOrPlayFrame(std::uint32_t&, std::int32_t&, std::int32_t&, std::int32_t&,
                                     std::int32_t&, std::int32_t&, std::int32_t&, std::uint8_t&,
                                     std::uint8_t&, std::uint8_t&, std::uint8_t&, std::uint8_t&) {}

void CubReplay_CL::StartRecording() {
  // The mission's random draws repeat from this seed.
  StartTime = static_cast<std::uint32_t>(GetNowUnixTime());
  RecordingFlag = 1;
  PlaybackFlag = 0;
  TakenOver = 0;
  SRand(static_cast<int>(StartTime));
}

void CubReplay_CL::StartPlayback() {
  PlaybackFlag = 1;
  TakenOver = 0;
  RecordingFlag = 0;
  CubGameDirector_CL& d = Root->Director;
  // Keeps the mission and machine choice as they stand when playback starts; StopReplay only
  // clears flags and does not put them back.
  d.SavedMission = d.LastMission;
  d.SavedMachineKind = d.MachineKind;
  d.SavedColour = d.MachineColour;
  SRand(static_cast<int>(StartTime));
  // Entry 0 keeps its value; only 1 to 9 are cleared.
  for (int flag = 1; flag <= 9; ++flag) d.HiddenFlags[flag] = 0;
  RememberedPitchReverse = Root->PitchReverse;
}

void CubReplay_CL::StopReplay() {
  RecordingFlag = 0;
  PlaybackFlag = 0;
  TakenOver = 0;
}

void CubReplay_CL::DrawList() {
  DrawBox(0, 0, 640, 480, GetColor(8, 16, 24), 1);
  DrawString(260, 220, "REPLAY", GetColor(255, 255, 255));
}

void CubReplay_CL::OnKeysReleased(std::uint32_t word) {
  if (word & (CubInputBits::Decide | CubInputBits::Cancel))
    Root->Director.SetState(CubSceneState::Title);
}
