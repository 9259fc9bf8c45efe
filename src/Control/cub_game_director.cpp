/*
 * Runs the game as a machine of scenes: SetState sets a scene up, Update advances it, Draw shows
 * it, and the input methods pass keys and analog values to the scene or to the player's machine.
 * Reset stores the root the others work through, so it has to come first. StateChanged ties them
 * together: SetState raises it, the scene gets no input and is not drawn while it stands, and the
 * next Update lowers it. ModalWait holds the scene still until decide or cancel is released.
 */
#include "Control/cub_game_director.h"

#include <cstring>

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

// Where the director passes input to the player machine.
enum PlayerInput { kPressed, kHeld, kReleased, kAnalog };

// Key words reach the player's machine in these two states only; OnAnalogInput is wider and serves
// the ending as well.
bool IsWorldWithPlayer(std::int32_t state) {
  return state == CubSceneState::Tutorial || state == CubSceneState::Mission;
}

bool IsKnownState(std::int32_t state) {
  return (state >= 0 && state <= 14) || state == CubSceneState::MissionEditor;
}

}  // namespace

CubGameDirector_CL::CubGameDirector_CL() { ClearTypedKeys(); }

CubGameDirector_CL::~CubGameDirector_CL() { ClearRouteStarts(); }

// The director owns this list. The next pointer is read before its node is deleted, and the head
// ends up null, so Reset and the destructor can both call this, also on an empty list.
void CubGameDirector_CL::ClearRouteStarts() {
  while (RouteStarts) {
    CubRouteStart* next = RouteStarts->next;
    delete RouteStarts;
    RouteStarts = next;
  }
}

// The buffer is filled with zero bytes, not spaces, so places where nothing was typed match no
// code. A key held at this moment is picked up as down by the next TrackTypedKeys call, and its
// release still counts.
void CubGameDirector_CL::ClearTypedKeys() {
  std::memset(KeyStates, 0, sizeof KeyStates);
  std::memset(TypedBuffer, 0, sizeof TypedBuffer);
}

namespace {

// The character a key adds to the typed buffer of the title screen.
char TypedCharacter(int code) {
  struct Row {
    int code;
    char ch;
  };
  static const Row kRows[] = {
      {KEY_INPUT_Q, 'Q'}, {KEY_INPUT_W, 'W'}, {KEY_INPUT_E, 'E'}, {KEY_INPUT_R, 'R'},
      {KEY_INPUT_T, 'T'}, {KEY_INPUT_Y, 'Y'}, {KEY_INPUT_U, 'U'}, {KEY_INPUT_I, 'I'},
      {KEY_INPUT_O, 'O'}, {KEY_INPUT_P, 'P'}, {KEY_INPUT_A, 'A'}, {KEY_INPUT_S, 'S'},
      {KEY_INPUT_D, 'D'}, {KEY_INPUT_F, 'F'}, {KEY_INPUT_G, 'G'}, {KEY_INPUT_H, 'H'},
      {KEY_INPUT_J, 'J'}, {KEY_INPUT_K, 'K'}, {KEY_INPUT_L, 'L'}, {KEY_INPUT_Z, 'Z'},
      {KEY_INPUT_X, 'X'}, {KEY_INPUT_C, 'C'}, {KEY_INPUT_V, 'V'}, {KEY_INPUT_B, 'B'},
      {KEY_INPUT_N, 'N'}, {KEY_INPUT_M, 'M'}, {KEY_INPUT_SPACE, '_'}, {KEY_INPUT_RETURN, '0'},
      {KEY_INPUT_UP, '1'}, {KEY_INPUT_RIGHT, '2'}, {KEY_INPUT_DOWN, '3'}, {KEY_INPUT_LEFT, '4'},
  };
  for (const Row& row : kRows)
    if (row.code == code) return row.ch;
  // Any other key types a space, so it still pushes the buffer along and breaks up a code.
  return ' ';
}

}  // namespace

// A key is typed when it goes up, not down: its last state was 1 and its new one is 0. The buffer
// shifts one place left and the newest character goes to the end, so after Q and then W are
// released it ends in QW. key_states must hold 256 entries.
void CubGameDirector_CL::TrackTypedKeys(const char* key_states) {
  if (SceneState != CubSceneState::Title) return;
  for (int code = 0; code < 256; ++code) {
    bool released = KeyStates[code] == 1 && key_states[code] == 0;
    if (released && code != KEY_INPUT_NUMPADENTER) {
      std::memmove(TypedBuffer, TypedBuffer + 1, sizeof TypedBuffer - 1);
      TypedBuffer[sizeof TypedBuffer - 1] = TypedCharacter(code);
    }
    KeyStates[code] = key_states[code];
  }
}

bool CubGameDirector_CL::MatchTypedCode(const char* code) const {
  size_t n = std::strlen(code);
  // An empty code would compare equal to anything, and one longer than the buffer would start the
  // comparison before its first byte; both are refused. Otherwise only the newest characters
  // count: a buffer ending in XAB matches AB.
  if (n == 0 || n > sizeof TypedBuffer) return false;
  return std::memcmp(TypedBuffer + sizeof TypedBuffer - n, code, n) == 0;
}

void CubGameDirector_CL::ResetMissionState() {
  ClearBonus = 0;
  RadioCooldownA = 0;
  RadioCooldownB = 0;
  FriendlyAliveCount = 0;
  EnemyAliveCount = 0;
  OtherKills = 0;
  WalkingMachineKills = 0;
  AircraftKills = 0;
  DamagePenalty = 0;
  DamageTaken = 0;
  PlayTime = 0;
  TimeLimit = 0;
  EventFlagA = 0;
  EventFlagB = 0;
  MissionCleared = 0;
  // Reset calls this on entry to a mission, so the browser's row is lost here; SetState fetches it
  // from Replay again when a playback reaches the result.
  SavedLocalTop = 0;
  SavedLocalCursor = 0;
  std::memset(ObjectCommandValues, 0, sizeof ObjectCommandValues);
  SkillLevel = 1;
}

// EnterMission calls this after Reset, which leaves the level at 1. Mission 5 gives 4, an unlisted
// one such as 12 gives 1, and either hidden flag makes it 10 whatever the mission.
void CubGameDirector_CL::SetSkillLevel() {
  switch (MissionNumber) {
    case 3: case 4: SkillLevel = 3; break;
    case 5: case 6: SkillLevel = 4; break;
    case 7: case 8: case 13: SkillLevel = 5; break;
    case 9: case 10: case 11: SkillLevel = 6; break;
    default: SkillLevel = 1; break;
  }
  // The hard difficulties raise every mission's enemies to the top skill.
  if (HiddenFlags[7] == 1 || HiddenFlags[8] == 1) SkillLevel = 10;
}

void CubGameDirector_CL::Reset(CubSystemManager_CL* root) {
  Root = root;
  SceneFrameCount = 0;
  ModalWait = 0;
  KeyNextWait = 0;
  ResetMissionState();
  Executant.Start(root, 0);
  Settings.Init(root);
  Special.Init(root);
  if (root->FullScreen == 1) {
    // 0 asks the kit for full screen. The mode is noted as applied below, which keeps SetState
    // from switching it again at the title.
    ChangeWindowMode(0);
    SetMouseDispFlag(0);
  }
  root->AppliedScreenMode = root->FullScreen;
  GameGui.Load(root);
  Title.Init(root);
  SelectMission.Init(root);
  // SetState raises this mark again after its scene's set-up, since several set-ups come through
  // here.
  StateChanged = 0;
  ClearRouteStarts();
  WheelNotches = 0;
  DATEDATA date{};
  GetDateTime(&date);
  // On the listed days the flag is raised; on others it keeps its value instead of being cleared.
  if ((date.Mon == 1 && date.Day <= 3) || (date.Mon == 4 && date.Day == 1)) HiddenFlags[10] = 1;
}

void CubGameDirector_CL::SetState(std::int32_t state) {
  CubSystemManager_CL& root = *Root;
  SceneState = state;
  EnemyAliveCount = 0;
  EventFlagA = 0;
  if (IsKnownState(state)) SceneFrameCount = 0;
  switch (state) {
    case CubSceneState::Title:
      if (root.FullScreen != root.AppliedScreenMode) {
        // Switching the screen mode loses what the kit held: load it again.
        root.AppliedScreenMode = root.FullScreen;
        // The kit's argument is 1 for a window and 0 for full screen, the reverse of FullScreen.
        ChangeWindowMode(root.FullScreen ? 0 : 1);
        SetMouseDispFlag(0);
        root.ObjectFactory.Reset(&root);
        root.Replay.Init(&root);
        Executant.Start(0);
        Special.Init(&root);
        GameGui.Load(&root);
        Title.Init(&root);
        SelectMission.Init(&root);
      }
      SceneFrameCount = 0;
      Title.Init(&root);
      root.SoundManager.Init(&root);
      MissionNumber = 0;
      ClearTypedKeys();
      SavedLocalTop = 0;
      SavedLocalCursor = 0;
      root.DrawList.WireView = 0;
      for (auto& kind : root.EmblemTable)
        for (CubEmblemRecord& r : kind) r.newFlag = 0;
      MissionCleared = 0;
      break;
    case CubSceneState::Result:
      if (root.ReplayPlayback) {
        // Kept for the browser, which comes back on the row it played from,
        // in the camera chosen during the playback.
        SavedLocalTop = root.Replay.LocalTop;
        SavedLocalCursor = root.Replay.LocalCursor;
        // A mode parked while the machine took no commands is the one chosen.
        SavedCameraMode = root.Replay.ParkedCameraMode != 0 ? root.Replay.ParkedCameraMode
                                                            : root.Replay.CameraMode;
        const std::uint8_t taken = root.Replay.TakenOver;
        // The playback ran on the recorded pitch reverse; the player's own
        // comes back with the end of it (a take-over already put it back).
        root.PitchReverse = root.Replay.RememberedPitchReverse;
        // The row, the camera and TakenOver are copied out before Init, and what is needed again
        // is put back after it. ContinuousPlayback is read only after Init, so Init has to leave
        // that field alone for the branch below to run.
        root.Replay.Init(&root);
        root.Replay.TakenOver = taken;
        if (root.Replay.ContinuousPlayback) {
          root.Replay.ListLocalReplays();
          root.Replay.LocalTop = SavedLocalTop;
          root.Replay.LocalCursor = SavedLocalCursor;
          root.Replay.CameraMode = SavedCameraMode;
          root.Replay.SelectNext();
        }
      } else {
        SavedLocalTop = 0;
        SavedLocalCursor = 0;
        root.Replay.ContinuousPlayback = 0;
      }
      root.ObjectFactory.FlushTextures(false);
      // The result looks whether the play that ended was being recorded
      // before the recording stops.
      Result.Init(&root);
      if (!root.ReplayPlayback) root.Replay.StopReplay();
      root.SoundManager.Init(&root);
      if (root.ReplayPlayback == 1) {
        // After a playback the saved mission, machine and colour return. LastMission is 255 if the
        // saved mission is 0, otherwise that mission: a saved 7 gives 7. ReplayPlayback stays set
        // here; mission select, briefing and tutorial clear it.
        LastMission = 255;
        MissionNumber = SavedMission;
        MachineKind = SavedMachineKind;
        MachineColour = SavedColour;
        if (SavedMission != 0) LastMission = SavedMission;
      } else {
        LastMission = MissionNumber;
      }
      root.Camera.Init(&root, CubPose{}, CubAngles{});
      break;
    case CubSceneState::Credit:
    case CubSceneState::CreditAlt:
      Credit.Init(&root);
      root.SoundManager.Init(&root);
      break;
    case CubSceneState::ScoreRecords:
      Score.Init(&root);
      root.SoundManager.Init(&root);
      break;
    case CubSceneState::Settings:
      Settings.Init(&root);
      // Taken as already applied, so the title switches the screen only for a change made after
      // this point.
      root.AppliedScreenMode = root.FullScreen;
      break;
    case CubSceneState::MissionSelect:
      root.Camera.Init(&root, CubPose{}, CubAngles{});
      root.SoundManager.Init(&root);
      SelectMission.Init(&root);
      root.ObjectManager.Reset(&root);
      root.DrawList.Reset(&root);
      MissionNumber = 0;
      root.ReplayPlayback = 0;
      root.DrawList.WireView = 0;
      for (auto& kind : root.EmblemTable)
        for (CubEmblemRecord& r : kind) r.newFlag = 0;
      MissionCleared = 0;
      root.LogicVersion = CubSystemManager_CL::kLogicVersion;
      break;
    case CubSceneState::Briefing:
      LastMission = MissionNumber;
      root.FrameCounter = 31;
      root.ObjectFactory.FlushTextures(false);
      Reset(&root);
      Briefing.Init(&root);
      root.ObjectManager.Reset(&root);
      root.DrawList.Reset(&root);
      // Mission 5 is briefed by scenario 2005. Its first step runs at once, after the object
      // manager and draw list were reset, so that what it sets up is not wiped and is there before
      // the first Update.
      Executant.Start(2000 + MissionNumber);
      root.BuildColorTable();
      Executant.Step();
      root.ReplayPlayback = 0;
      root.LogicVersion = CubSystemManager_CL::kLogicVersion;
      break;
    case CubSceneState::Ending:
      root.FrameCounter = 31;
      root.ObjectFactory.FlushTextures(false);
      Reset(&root);
      Ending.Init(&root);
      root.SoundManager.Init(&root);
      root.ObjectManager.Reset(&root);
      root.DrawList.Reset(&root);
      Executant.Start(90000);
      root.BuildColorTable();
      Executant.Step();
      break;
    case CubSceneState::Special:
      Special.Init(&root);
      root.SoundManager.Init(&root);
      break;
    case CubSceneState::Gallery:
      Gallery.Init(&root);
      root.SoundManager.Init(&root);
      break;
    case CubSceneState::Boot:
      root.FrameCounter = 31;
      root.ObjectFactory.FlushTextures(false);
      Reset(&root);
      Boot.Load(&root);
      root.ObjectManager.Reset(&root);
      root.DrawList.Reset(&root);
      Executant.Start(3000);
      root.BuildColorTable();
      Executant.Step();
      break;
    case CubSceneState::Replay:
      root.FrameCounter = 31;
      root.Replay.Init(&root);
      root.Replay.ListLocalReplays();
      root.SoundManager.Init(&root);
      // Init and the listing come first; the saved row and camera then put the player back where
      // the last playback was started.
      root.Replay.LocalTop = SavedLocalTop;
      root.Replay.LocalCursor = SavedLocalCursor;
      root.Replay.CameraMode = SavedCameraMode;
      root.LogicVersion = CubSystemManager_CL::kLogicVersion;
      break;
    case CubSceneState::Tutorial:
      MissionNumber = 0;
      root.ObjectFactory.TextureVariant = 0;
      root.FrameCounter = 31;
      Reset(&root);
      root.ObjectManager.Reset(&root);
      root.DrawList.Reset(&root);
      // Unlike the briefing or boot, no step is run here; the scenario's first one comes with the
      // next Update.
      Executant.Start(1000);
      GameGui.Load(&root);
      root.SoundManager.Init(&root);
      root.BuildColorTable();
      root.ReplayPlayback = 0;
      break;
    case CubSceneState::Mission:
      EnterMission();
      break;
    case CubSceneState::MissionEditor:
      root.FrameCounter = 31;
      MissionEditor.Init(&root);
      MissionEditor.ListMissionFiles();
      root.LogicVersion = CubSystemManager_CL::kLogicVersion;
      break;
    default:
      break;
  }
  // This has to stay the last step, because Reset, which several cases call, lowers the mark.
  // While it is up the new scene gets no input left over from the old one.
  StateChanged = 1;
}

std::int32_t CubGameDirector_CL::MissionScenario(std::int32_t mission, std::int32_t kind) {
  // Kind 0 plays the plain mission number; other kinds have their own block of a thousand: mission
  // 5 with kind 1 is 10005 and with kind 3 is 12005.
  return kind == 0 ? mission : mission + (kind + 9) * 1000;
}

// The mission's entry. Every draw from the kit's generator after the replay
// seeds it is part of the replay format: playback repeats them in this order.
void CubGameDirector_CL::EnterMission() {
  CubSystemManager_CL& root = *Root;
  root.ObjectFactory.TextureVariant = 0;
  SceneFrameCount = 0;
  root.FrameCounter = 31;
  root.ObjectFactory.FlushTextures(true);
  Reset(&root);
  MissionCleared = 0;
  if (root.ReplayPlayback) {
    root.Replay.StartPlayback();
  } else {
    root.Replay.StartRecording();
  }
  // The result is dropped but the draw advances the generator, as do the two further down.
  // Removing or moving one would shift the later draws, and recorded missions would no longer play
  // back alike.
  GetRand(10000);
  SetSkillLevel();
  root.ObjectManager.Reset(&root);
  root.DrawList.Reset(&root);
  root.ObjectManager.Reset(&root);
  root.SoundManager.Reset();
  GameGui.Load(&root);
  root.Camera.Init(&root, CubPose{}, CubAngles{});
  root.SoundManager.RedrawRandom();
  root.CommonCalc.RefillRandomTable();
  Executant.Start(MissionScenario(MissionNumber, MachineKind));
  root.BuildColorTable();
  root.ObjectFactory.PreloadEffects();
  root.ObjectManager.Reset(&root);
  GetRand(10000);
  Executant.Step();
  GetRand(10000);
  // Cleared after the first step, so whatever that step counted does not go into the medals.
  std::memset(MedalStats, 0, sizeof MedalStats);
  TurretTurnFrames = 0;
  JumpFrames = 0;
  if (MachineKind >= 1 && MachineKind <= 3) MedalStats[4] = 1;  // control flag C
}

void CubGameDirector_CL::Update() {
  CubSystemManager_CL& root = *Root;
  // Lowered even during a modal wait, which then freezes the scene and its counters while Draw
  // goes on.
  StateChanged = 0;
  if (ModalWait) return;
  if (RadioCooldownA) --RadioCooldownA;
  if (RadioCooldownB) --RadioCooldownB;
  ++SceneFrameCount;
  // The draw list is reset first so that nothing from the last frame is drawn again, then the
  // scenario runs, and the objects update with the camera already moved for this frame.
  auto world_step = [&]() {
    root.DrawList.Reset();
    Executant.Step();
    root.Camera.FollowPlayer();
    root.ObjectManager.Update();
  };
  // Set after world_step has reset the draw list. Nothing in Update turns the view off; entering
  // the title or mission select does.
  auto wire_frame_step = [&]() {
    if (WireFrame == 1) root.DrawList.WireView = 1;
  };
  switch (SceneState) {
    case CubSceneState::Title: Title.Update(); break;
    case CubSceneState::Result: Result.Update(); break;
    case CubSceneState::Credit:
    case CubSceneState::CreditAlt: Credit.Update(); break;
    case CubSceneState::ScoreRecords: Score.Update(); break;
    case CubSceneState::Settings: Settings.Update(); break;
    case CubSceneState::MissionSelect:
      root.DrawList.Reset();
      SelectMission.Update();
      // The scene may have changed during SelectMission.Update; a new one must not get this
      // scene's camera and object pass in the frame of its set-up.
      if (SceneState == CubSceneState::MissionSelect) {
        root.Camera.FollowPlayer();
        root.ObjectManager.Update();
      }
      break;
    case CubSceneState::Briefing:
      world_step();
      Briefing.Update();
      break;
    case CubSceneState::Ending:
      world_step();
      GameGui.Update();
      Ending.Update();
      wire_frame_step();
      ++SceneFrameCount;
      break;
    case CubSceneState::Special:
      // A gallery picture brightens over 14 frames and then stays.
      if (Special.Viewer > 1) --Special.Viewer;
      break;
    case CubSceneState::Gallery: Gallery.Update(); break;
    case CubSceneState::Boot:
      world_step();
      Boot.Update();
      break;
    case CubSceneState::Replay: root.Replay.Update(); break;
    case CubSceneState::Tutorial:
    case CubSceneState::Mission:
      world_step();
      GameGui.Update();
      wire_frame_step();
      // The second increment makes the world scenes count two per update. With Draw's limit of 2
      // they first show on the second update (count 4), while scenes counting by one wait for the
      // third.
      ++SceneFrameCount;
      break;
    case CubSceneState::MissionEditor: MissionEditor.Update(); break;
    default: break;
  }
}

void CubGameDirector_CL::Draw() {
  CubSystemManager_CL& root = *Root;
  if (SceneFrameCount <= 2 || StateChanged) return;
  switch (SceneState) {
    case CubSceneState::Title: Title.Draw(); break;
    case CubSceneState::Result: Result.Draw(); break;
    case CubSceneState::ScoreRecords: Score.Draw(); break;
    case CubSceneState::Settings: Settings.Draw(); break;
    case CubSceneState::MissionSelect:
      root.ObjectManager.Draw();
      SelectMission.Draw();
      break;
    case CubSceneState::Briefing:
      Briefing.DrawRouteArrows();
      root.ObjectManager.Draw();
      Briefing.Draw();
      break;
    case CubSceneState::Ending:
      root.BuildColorTable();
      GameGui.DrawDlsMap();
      root.ObjectManager.Draw();
      // Drawing the objects may leave the kit's brightness changed; it is set again so that the
      // panels do not take it over.
      SetDrawBright(254, 254, 254);
      GameGui.Draw();
      Ending.Draw();
      break;
    case CubSceneState::Special: Special.Draw(); break;
    case CubSceneState::Boot:
      Boot.RenderScreens();
      root.ObjectManager.Draw();
      Boot.Draw();
      break;
    case CubSceneState::Replay: root.Replay.DrawList(); break;
    case CubSceneState::Tutorial:
    case CubSceneState::Mission:
      root.BuildColorTable();
      GameGui.DrawDlsMap();
      root.ObjectManager.Draw();
      SetDrawBright(254, 254, 254);
      GameGui.Draw();
      root.Replay.DrawPlaybackOverlay();
      break;
    case CubSceneState::MissionEditor: MissionEditor.Draw(); break;
    default: break;  // credits and gallery draw nothing here
  }
}

void CubGameDirector_CL::DispatchToPlayer(int kind, std::uint32_t word, std::uint8_t injected,
                                          std::int32_t x, std::int32_t y, std::uint8_t flags) {
  CubObjBase_CL* player = Root->ObjectManager.GetPlayer();
  if (!player) return;
  // Key words carry the injected mark as a bit, analog values as a separate argument. With the
  // player's input switched off only marked input gets through, which lets a scenario drive the
  // machine.
  bool is_injected = kind == kAnalog ? injected != 0 : (word & CubInputBits::Injected) != 0;
  if (!player->IsInputEnabled() && !is_injected) return;
  switch (kind) {
    case kPressed: player->OnKeysPressed(word); break;
    case kHeld: player->OnKeysHeld(word); break;
    case kReleased: player->OnKeysReleased(word); break;
    default: player->OnAnalogInput(injected, x, y, flags); break;
  }
}

void CubGameDirector_CL::OnKeysPressed(std::uint32_t word) {
  if (StateChanged || ModalWait) return;
  // The press is used up to start the next scenario: any key does it, and the scene does not see
  // it. The enemy count and event flag are cleared as in SetState.
  if (KeyNextWait) {
    KeyNextWait = 0;
    Executant.NextScenario();
    EnemyAliveCount = 0;
    EventFlagA = 0;
    return;
  }
  switch (SceneState) {
    case CubSceneState::ScoreRecords: Score.OnKeysPressed(word); break;
    case CubSceneState::Settings: Settings.OnKeysPressed(word); break;
    case CubSceneState::MissionSelect: SelectMission.OnKeysPressed(word); break;
    case CubSceneState::Briefing: Briefing.OnKeysPressed(word); break;
    case CubSceneState::Special: Special.OnKeysPressed(word); break;
    case CubSceneState::Boot: Boot.OnKeysPressed(word); break;
    case CubSceneState::Replay: Root->Replay.OnKeysPressed(word); break;
    default:
      if (IsWorldWithPlayer(SceneState)) DispatchToPlayer(kPressed, word, 0, 0, 0, 0);
      break;
  }
}

void CubGameDirector_CL::OnKeysHeld(std::uint32_t word) {
  if (StateChanged || ModalWait) return;
  switch (SceneState) {
    case CubSceneState::ScoreRecords: Score.OnKeysHeld(word); break;
    case CubSceneState::Settings: Settings.OnKeysHeld(word); break;
    case CubSceneState::MissionSelect: SelectMission.OnKeysHeld(word); break;
    case CubSceneState::Briefing: Briefing.OnKeysHeld(word); break;
    case CubSceneState::Special: Special.OnKeysHeld(word); break;
    case CubSceneState::Boot: Boot.OnKeysHeld(word); break;
    case CubSceneState::Replay: Root->Replay.OnKeysHeld(word); break;
    default:
      if (IsWorldWithPlayer(SceneState)) DispatchToPlayer(kHeld, word, 0, 0, 0, 0);
      break;
  }
}

void CubGameDirector_CL::OnKeysReleased(std::uint32_t word) {
  // The wait comes first: a WAIT run by a scene's set-up must end on the
  // next release even while that frame's change is still marked.
  if (ModalWait) {
    // Only decide or cancel ends the wait, and the release is consumed.
    if (word & (CubInputBits::Decide | CubInputBits::Cancel)) {
      ModalWait = 0;
      GameGui.SetNextMessageMark(0);
    }
    // Other releases are swallowed too, so the scene does not notice keys let go during the wait.
    return;
  }
  if (StateChanged) return;
  switch (SceneState) {
    // TrackTypedKeys has seen the same key release by now, so a Return that confirms a code has
    // already been typed as 0 at the end of the buffer.
    case CubSceneState::Title:
      // A hidden-mode code typed before decide takes the release for itself.
      if ((word & CubInputBits::Decide) && ApplyHiddenCode()) break;
      Title.OnKeysReleased(word);
      break;
    case CubSceneState::Result: Result.OnKeysReleased(word); break;
    case CubSceneState::ScoreRecords: Score.OnKeysReleased(word); break;
    case CubSceneState::Settings: Settings.OnKeysReleased(word); break;
    case CubSceneState::MissionSelect: SelectMission.OnKeysReleased(word); break;
    case CubSceneState::Briefing: Briefing.OnKeysReleased(word); break;
    case CubSceneState::Special: Special.OnKeysReleased(word); break;
    case CubSceneState::Boot: Boot.OnKeysReleased(word); break;
    case CubSceneState::Replay: Root->Replay.OnKeysReleased(word); break;
    case CubSceneState::MissionEditor: MissionEditor.OnKeysReleased(word); break;
    default:
      if (IsWorldWithPlayer(SceneState)) DispatchToPlayer(kReleased, word, 0, 0, 0, 0);
      break;
  }
}

void CubGameDirector_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                       std::uint8_t flags) {
  if (StateChanged || ModalWait) return;
  switch (SceneState) {
    case CubSceneState::Title: Title.OnAnalogInput(x, y, flags); break;
    case CubSceneState::ScoreRecords: Score.OnAnalogInput(x, y, flags); break;
    case CubSceneState::Settings: Settings.OnAnalogInput(x, y, flags); break;
    case CubSceneState::MissionSelect: SelectMission.OnAnalogInput(x, y, flags); break;
    case CubSceneState::Special: Special.OnAnalogInput(x, y, flags); break;
    case CubSceneState::Boot: Boot.OnAnalogInput(x, y, flags); break;
    case CubSceneState::Replay: Root->Replay.OnAnalogInput(x, y, flags); break;
    // Named so that they do not fall into the default below, which would pass their analog input
    // to the player's machine.
    case CubSceneState::Result:
    case CubSceneState::Credit:
    case CubSceneState::CreditAlt:
    case CubSceneState::Briefing:
    case CubSceneState::Gallery:
    case CubSceneState::MissionEditor: break;
    default:
      // The ending, the tutorial, the mission and any state without a scene.
      DispatchToPlayer(kAnalog, 0, injected, x, y, flags);
      break;
  }
}

void CubGameDirector_CL::BeginModalWait() {
  // Update stops advancing the scene from its next call on; OnKeysReleased ends the wait and takes
  // the message mark down again.
  ModalWait = 1;
  GameGui.SetNextMessageMark(1);
}
