// The entry function: opens the window, creates the root object and runs the
// frame loop with its escape key, pause menu and pacing.
#include "main.h"

#include <exception>

#include "Control/Files/cub_player_file.h"
#include "Control/cub_frame_input.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

CubSystemManager_CL* g_root = nullptr;

// A frame lasts 63 ms from its start; the mouse is sampled at 33 and 45 ms too.
constexpr int kFirstWait = 33;
constexpr int kSecondWait = 45;
constexpr int kFrameLength = 63;

// Waits until `ms` after the frame's start, in short sleeps.
void WaitUntil(int frame_start, int ms) {
  for (int elapsed; (elapsed = GetNowCount(0) - frame_start) < ms;) WaitTimer(ms - elapsed);
}

struct LoopFlags {
  bool paused = false;
  bool escape_held = false;
  bool quit = false;
  bool resume_armed = false;
  bool retry_armed = false;
  bool title_armed = false;
  int escape_ignore = 0;

  void Unpause() {
    paused = escape_held = quit = resume_armed = retry_armed = title_armed = false;
    SetMouseDispFlag(0);
    SetMousePoint(320, 240);
  }
};

void HandleEscape(CubSystemManager_CL& root, LoopFlags& f) {
  if (CheckHitKey(KEY_INPUT_ESCAPE) == 1 && f.escape_ignore == 0) {
    f.escape_held = true;
    std::int32_t state = root.Director.GetState();
    if (state == CubSceneState::Title) {
      f.quit = true;
    } else if (state == CubSceneState::Ending) {
      root.Director.Ending.Skip();
      f.escape_held = f.paused = f.quit = false;
      // Held on, Escape skips again only five passes later.
      f.escape_ignore = 4;
    }
    return;
  }
  if (f.escape_held) {
    if (f.paused) f.quit = true;
    else f.paused = true;
  }
  f.escape_held = false;
  if (f.escape_ignore > 0) --f.escape_ignore;
}

void PausePass(CubSystemManager_CL& root, CubFrameInput& input, LoopFlags& f, int frame_start) {
  CubReplay_CL& replay = root.Replay;
  const bool tall = replay.PlaybackFlag && replay.TakenOver != 1;
  const bool retry_possible = replay.PlaybackFlag == 1 && replay.TakenOver == 0;
  const int top = tall ? 182 : 192;
  const int bottom = tall ? 306 : 296;

  // The back buffer is kept, so the box darkens the frozen picture a little
  // more on every pass.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 40);
  DrawBox(184, top, 456, bottom, GetColor(0, 0, 0), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawString(300, top + 10, "PAUSE", GetColor(255, 0, 0));
  const unsigned white = GetColor(255, 255, 255);
  const CubCommonCalc_CL& calc = root.CommonCalc;
  auto name = [&](int row) {
    const char* n = calc.GetKeyName(row);
    return n ? n : "";
  };
  DrawFormatString(202, top + 35, white,
                   retry_possible ? "    RESUME GAME:[%s]" : "         CANCEL:[%s]", name(34));
  DrawFormatString(202, top + 55, white, "RETURN TO TITLE:[%s]", name(48));
  DrawString(202, top + 75, "      QUIT GAME:[ESC Key]", white);
  if (retry_possible) DrawFormatString(202, top + 95, white, "      RETRY NOW:[%s]", name(43));
  ScreenFlip();
  if (root.FrameSkip == 0) WaitUntil(frame_start, kFrameLength);

  SetMouseDispFlag(1);
  input.ReadPaused();
  const CubKeyBuffer& keys = input.keys;

  // Return to the title when the key of row 48 is released.
  if (keys.Down(root.KeyTable[48])) {
    f.title_armed = true;
  } else if (f.title_armed) {
    replay.ContinuousPlayback = 0;
    f.Unpause();
    root.Reset();
    root.Director.SetState(CubSceneState::Title);
    root.SoundManager.PlaySe(26, 0, 255, -1);
    replay.InvalidateServerList();
    return;
  }

  // Retry: the player takes over a replay that plays back.
  if (retry_possible && f.paused) {
    if (keys.Down(root.KeyTable[43])) {
      f.retry_armed = true;
    } else if (f.retry_armed) {
      replay.TakenOver = 1;
      replay.ContinuousPlayback = 0;
      f.Unpause();
      root.PitchReverse = replay.RememberedPitchReverse;
      root.LogicVersion = CubSystemManager_CL::kLogicVersion;
      return;
    }
  }

  // Resume on the release of decide or cancel.
  if (f.paused) {
    const bool any = keys.Down(CubKeyBuffer::kMouseLeft) || keys.Down(KEY_INPUT_RETURN) ||
                     keys.Down(CubKeyBuffer::kPadFirst + 4) ||
                     keys.Down(CubKeyBuffer::kMouseRight) || keys.Down(KEY_INPUT_LSHIFT) ||
                     keys.Down(CubKeyBuffer::kPadFirst + 5);
    if (any) {
      f.resume_armed = true;
    } else if (f.resume_armed) {
      f.Unpause();
    }
  }
}

void RunLoop(CubSystemManager_CL& root) {
  CubFrameInput input;
  LoopFlags flags;
  for (;;) {
    if (ProcessMessage() != 0 || flags.quit) break;
    HandleEscape(root, flags);
    const int frame_start = GetNowCount(0);
    if (flags.paused) {
      PausePass(root, input, flags, frame_start);
      continue;
    }

    input.Build(root);
    root.Replay.RecordOrPlayFrame(input.mask, input.move_x, input.move_y, input.turn_x,
                                  input.turn_y, input.turret_x, input.turret_y, input.move_style,
                                  input.turret_style, input.move_source, input.turn_source,
                                  input.turret_source);
    if (root.FrameSkip != 0) {
      --root.FrameSkip;
      if (root.FrameSkip == 0) ClsDrawScreen();
    } else {
      ClsDrawScreen();
    }
    input.Dispatch(root);
    root.RunFrame();
    if (root.FrameSkip == 0) ScreenFlip();

    input.SampleMouse(true);
    input.SampleSticks();
    if (root.FrameSkip == 0) WaitUntil(frame_start, kFirstWait);
    input.SampleMouse(false);
    input.SampleSticks();
    if (root.FrameSkip == 0) WaitUntil(frame_start, kSecondWait);
    input.SampleMouse(false);
    input.SampleSticks();
    if (root.FrameSkip == 0) WaitUntil(frame_start, kFrameLength);
  }
}

}  // namespace

CubSystemManager_CL* CurrentRoot() { return g_root; }

int WinMain(void*, void*, char*, int) {
  // Under a file-size limit a write that does not fit fails like any other
  // failed write, and the game goes on with what it has on disk.
  CubPlayerFile_CL::IgnoreFileSizeSignal();
  SetMainWindowText("TORVAX simulator");
  SetOutApplicationLogValidFlag(0);
  SetGraphMode(640, 480, 32, 60);
  ChangeWindowMode(1);
  if (DxLib_Init() == -1) return -1;
  SetDXArchiveKeyString("CASCADE_WILLOWMOTH");
  SetDrawScreen(DX_SCREEN_BACK);
  SRand(0);

  auto* root = new CubSystemManager_CL();
  g_root = root;
  root->Reset();
  SetMousePoint(320, 240);
  SetMouseDispFlag(0);

  int status = 0;
  try {
    RunLoop(*root);
  } catch (const CubProcessEnded&) {
    // A test ended the process after a fatal report: leave the kit clean.
    g_root = nullptr;
    delete root;
    DxLib_End();
    throw;
  } catch (const std::exception&) {
    root->FatalLog("予期しない例外がthrowされました。", "main", 1076);
    status = 1;
  } catch (...) {
    root->FatalLog("予期しない例外がthrowされました。", "main", 1076);
    status = 1;
  }

  g_root = nullptr;
  delete root;
  DxLib_End();
  // An unexpected failure must not end the program as a success.
  return status;
}
