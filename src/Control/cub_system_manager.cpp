/*
 * Carries each frame through the director, forwards input to it, and puts the managers and per-run
 * flags back to their starting state. Injected input gathers in fields until a Take call reads and
 * clears it. A fatal report is kept in memory first, then appended to the error log, and only then
 * does the process end. Log writers open and close the file on each call and give up quietly when
 * it cannot be opened.
 */
#include "Control/cub_system_manager.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Control/Files/cub_player_file.h"
#include "Control/cub_frame_phase.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "kit/kit.h"

namespace {

// Null means nobody is watching; MarkPhase checks for that, so frames run the same without an
// observer.
void (*g_phase_observer)(CubFramePhase) = nullptr;

inline void MarkPhase(CubFramePhase phase) {
  if (g_phase_observer) g_phase_observer(phase);
}

// The static sits inside the function so that it is built on first use, whatever order the
// program's other statics are initialised in.
std::function<void()>& EndHandler() {
  static std::function<void()> handler;
  return handler;
}

// The palette of flat-coloured quads, as RRGGBB.
constexpr std::uint32_t kPalette[CubSystemManager_CL::kColorCount] = {
    0xE6E6E6, 0xD2D2D2, 0xBEBEBE, 0xAAAAAA, 0x969696, 0x828282, 0x6E6E6E, 0x5A5A5A, 0x464646,
    0x323232, 0x1E1E1E, 0x0A0A0A, 0x6E736E, 0x646964, 0x5A5F5A, 0x505550, 0x464B46, 0x3C413C,
    0x323732, 0x282D28, 0x1E231E, 0x141914, 0x0A0F0A, 0x000500, 0x60C0D0, 0x50A0B0, 0x408090,
    0x306070, 0x204050, 0x102030, 0xE0E0A0, 0xD7D780, 0xD0D060, 0xC7C740, 0xC0C020, 0xB7B710,
    0xD060C0, 0xB050A0, 0x904080, 0x703060, 0x502040, 0x301020, 0xE7D780, 0xD7C770, 0xC7B760,
    0xB7A750, 0xA79740, 0x978730, 0xD08080, 0xC07070, 0xB06060, 0xA05050, 0x904040, 0x803030,
    0xD09760, 0xB07050, 0x905740, 0x704030, 0x502720, 0x301010, 0x000000, 0x000000, 0x000000,
    0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x3A3030,
    0x5A5050, 0x7A7070, 0x9A9090, 0xBAB0B0, 0xDAD0D0, 0x302626, 0x504646, 0x706666, 0x3A2626,
    0x5A4646, 0x7A6666, 0x403A30, 0x605A50, 0x807A70, 0xA09A90, 0xC0BAB0, 0xE0DAD0, 0x403026,
    0x605046, 0x807066, 0x403A26, 0x605A46, 0x807A66, 0x3A3A30, 0x5A5A50, 0x7A7A70, 0x9A9A90,
    0xBABAB0, 0xDADAD0, 0x303026, 0x505046, 0x707066, 0x3A3A26, 0x5A5A46, 0x7A7A66, 0x3A4030,
    0x5A6050, 0x7A8070, 0x9AA090, 0xBAC0B0, 0xDAE0D0, 0x304026, 0x506046, 0x708066, 0x3A4026,
    0x5A6046, 0x7A8066, 0x303A30, 0x505A50, 0x707A70, 0x909A90, 0xB0BAB0, 0xD0DAD0, 0x263026,
    0x465046, 0x667066, 0x263A26, 0x465A46, 0x667A66, 0x303A3A, 0x505A5A, 0x707A7A, 0x909A9A,
    0xB0BABA, 0xD0DADA, 0x263030, 0x465050, 0x667070, 0x263A3A, 0x465A5A, 0x667A7A, 0x829664,
    0x7A8E5C, 0x728654, 0x6A7E4C, 0x627644, 0x5A6E3C, 0x5C6634, 0x545E2C, 0x4C5624, 0x444E1C,
    0x3C4614, 0x343E0C, 0x2E3806, 0x5A505A, 0x7A707A, 0x9A909A, 0xBAB0BA, 0xDAD0DA, 0x302630,
    0x504650, 0x706670, 0x3A263A, 0x5A465A, 0x7A667A, 0x501010, 0x887D59, 0x7C7352, 0x766C4E,
    0x6D6547, 0x625A40, 0x575139, 0x504934, 0x45402E, 0x3D3827, 0x332F22, 0x2C281D, 0x211F16,
    0x5B5E64, 0x54575D, 0x4D5055, 0x47494E, 0x404246, 0x393B3F, 0x323437, 0x2B2D30, 0x242628,
    0x1E1F21, 0x171819, 0x101012, 0x574B42, 0x50453D, 0x4A4038, 0x433A33, 0x3D352E, 0x362F29,
    0x302924, 0x29241F, 0x231E1A, 0x1C1815, 0x161311, 0x0F0D0C, 0x82783C, 0x786F38, 0x6F6633,
    0x655D2F, 0x5B542A, 0x514B26, 0x484221, 0x3E391D, 0x343018, 0x2A2714, 0x211E0F, 0x17150B,
    0x6E8264, 0x66785D, 0x5E6F55, 0x55654E, 0x4D5B46, 0x45513F, 0x3D4837, 0x343E30, 0x2C3428,
    0x242A21, 0x1C2119, 0x131712, 0x4A4F3C, 0x444938, 0x3F4333, 0x393D2F, 0x34372A, 0x2E3126,
    0x292B21, 0x23261D, 0x1E2018, 0x181A14, 0x13140F, 0x0D0E0B, 0x000000, 0x000000, 0x000000,
    0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
    0x000000, 0x000000, 0x000000,
};

constexpr const char kErrorLog[] = "error_v300.log";

// A log that is not a plain file (a pipe no one reads) would hold the game
// for good: it is treated as one that cannot be opened.
std::FILE* OpenErrorLog() { return CubPlayerFile_CL::OpenPlainStream(kErrorLog, "a"); }

}  // namespace

// A handler that throws leaves before the library is shut down and before exit, so the exception
// travels on through Fatal to its caller. With an empty handler the normal ending below runs.
[[noreturn]] void CubEndProcess() {
  if (EndHandler()) EndHandler()();
  // Close the window and stop the sound first; a failure must never look
  // like success to whoever started the game.
  DxLib_End();
  std::exit(1);
}

void SetCubEndProcessHandler(std::function<void()> handler) { EndHandler() = std::move(handler); }

// One shared record: each new report overwrites the last, so a reference kept from earlier shows
// the newest one.
CubFatalReport& CubLastFatalReport() {
  static CubFatalReport report;
  return report;
}

CubSystemManager_CL::CubSystemManager_CL()
    : InetControl(std::make_unique<CubVLSimInetControl_CL>()) {}

// Members are destroyed after this body in reverse order of declaration, so without this call the
// objects would still be held while the factory, sound, camera and calculation managers were
// already gone.
CubSystemManager_CL::~CubSystemManager_CL() {
  // Objects go first, while every manager they might reach still exists.
  ObjectManager.Reset(this);
}

// Assigns nothing itself to the key table, the emblem records or the control styles; only the
// fields listed here and the managers start over.
void CubSystemManager_CL::Reset() {
  LogicVersion = kLogicVersion;
  FrameCounter = 31;
  InjectedKeyBits = 0;
  InjectedPointerBits = 0;
  InjectedPointerX = 0;
  InjectedPointerY = 0;
  MouseSpeed = 0;
  DlsSpeed = 0;
  SwapRightStick = 0;
  YawReverse = 0;
  PitchReverse = 0;
  FullScreen = 0;
  AppliedScreenMode = 0;
  ReplayPlayback = 0;
  FrameSkip = 0;
  FastForward = 0;
  NewEmblemFlag = 0;
  Director.Reset(this);
  DrawList.Reset(this);
  ObjectManager.Reset(this);
  ObjectFactory.Reset(this);
  SoundManager.Init(this);
  Replay.Init(this);
  CommonCalc.Init(this);
  Camera.Init(this, CubPose{}, CubAngles{});
  // Must follow ObjectManager.Reset, because the colours depend on the night vision state read
  // from that manager.
  BuildColorTable();
}

void SetCubFramePhaseObserver(void (*observer)(CubFramePhase)) { g_phase_observer = observer; }

// The update runs on every call, while drawing depends on FrameSkip. A skipped frame also leaves
// out the DrawEnd mark and keeps FastForward set until a frame is really drawn.
void CubSystemManager_CL::RunFrame() {
  MarkPhase(CubFramePhase::UpdateStart);
  Director.Update();
  MarkPhase(CubFramePhase::UpdateEnd);
  // Tested after the update, so a value set during the update already counts for this frame.
  if (FrameSkip == 0) {
    Director.Draw();
    MarkPhase(CubFramePhase::DrawEnd);
    FastForward = 0;
  }
  // The counter stands still while the director reports a modal wait, although update and drawing
  // go on.
  if (!Director.ModalWait) ++FrameCounter;
}

void CubSystemManager_CL::OnKeysPressed(std::uint32_t word) { Director.OnKeysPressed(word); }
void CubSystemManager_CL::OnKeysHeld(std::uint32_t word) { Director.OnKeysHeld(word); }
void CubSystemManager_CL::OnKeysReleased(std::uint32_t word) { Director.OnKeysReleased(word); }
void CubSystemManager_CL::OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                                        std::uint8_t flags) {
  Director.OnAnalogInput(injected, x, y, flags);
}

// Bits merge and movements add up until taken: (3, 0) followed by (2, -1) is handed over as (5,
// -1).
void CubSystemManager_CL::InjectAnalog(std::uint32_t bits, std::int32_t dx, std::int32_t dy) {
  InjectedPointerBits |= bits;
  InjectedPointerX += dx;
  InjectedPointerY += dy;
}

// Reading clears the bits, so a second call before the next InjectKeys gets 0.
std::uint32_t CubSystemManager_CL::TakeInjectedKeys() {
  std::uint32_t k = InjectedKeyBits;
  InjectedKeyBits = 0;
  return k;
}

// Both pointers are written without a check and must be valid. Bits and movement are cleared
// together, so no movement is counted twice.
std::uint32_t CubSystemManager_CL::TakeInjectedAnalog(std::int32_t* x, std::int32_t* y) {
  *x = InjectedPointerX;
  *y = InjectedPointerY;
  std::uint32_t bits = InjectedPointerBits;
  InjectedPointerBits = 0;
  InjectedPointerX = 0;
  InjectedPointerY = 0;
  return bits;
}

// The table is a snapshot: a change of night vision shows only after another call. Each build
// starts from the fixed palette, so repeated calls do not brighten the colours further.
void CubSystemManager_CL::BuildColorTable() {
  const bool flir = ObjectManager.IsFlirOn();
  for (int i = 0; i < kColorCount; ++i) {
    std::uint32_t rgb = kPalette[i];
    int channels[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                       static_cast<int>(rgb & 0xFF)};
    // With night vision a channel of 10 becomes 10 + 220 = 230 and one of 230 becomes 252; the
    // fraction is cut off, and dark shades end up close together.
    for (int k = 0; k < 3; ++k) {
      int c = channels[k];
      // Night vision brightens every colour nine tenths of the way to white.
      if (flir) c = std::min(255, c + static_cast<int>(0.9 * (255 - c)));
      ColorTable[i][k] = static_cast<std::uint8_t>(c);
    }
    ColorTable[i][3] = 0;
  }
}

// The time text from ctime_r already ends in a newline, hence none after %s; it needs 26 bytes,
// which the buffer holds.
void CubSystemManager_CL::WriteReportHead(std::FILE* f) {
  std::time_t now = static_cast<std::time_t>(GetNowUnixTime());
  char when[32] = "";
  ctime_r(&now, when);
  std::fprintf(f, "--------------------------------------------\n%s", when);
}

// Returns to the caller even after logging. Source and message are copied into strings, so neither
// may be null.
void CubSystemManager_CL::FatalLog(const char* message, const char* source, int line) {
  // Stored before the log is opened, so the report survives the early return below.
  CubLastFatalReport() = {source, line, message};
  std::FILE* f = OpenErrorLog();
  if (!f) return;
  WriteReportHead(f);
  std::fprintf(f, "%s %d\n%s\n", source, line, message);
  std::fprintf(f, "PollingCount:%d\nGameStatusNo:%d\n", FrameCounter, Director.GetState());
  std::fputs(FullScreen == 1 ? "フルスクリーンモード\n" : "ウィンドウモード\n", f);
  std::fclose(f);
}

// Same report as FatalLog, with the value on a line of its own between the message and the
// counters.
void CubSystemManager_CL::FatalLogValue(const char* message, const char* source, int line,
                                        int value) {
  CubLastFatalReport() = {source, line, message};
  std::FILE* f = OpenErrorLog();
  if (!f) return;
  WriteReportHead(f);
  std::fprintf(f, "%s %d\n%s\n%d\n", source, line, message, value);
  std::fprintf(f, "PollingCount:%d\nGameStatusNo:%d\n", FrameCounter, Director.GetState());
  std::fputs(FullScreen == 1 ? "フルスクリーンモード\n" : "ウィンドウモード\n", f);
  std::fclose(f);
}

// Logging has to come first, since CubEndProcess does not come back and the report reads the
// director's state.
void CubSystemManager_CL::Fatal(const char* message, const char* source, int line) {
  FatalLog(message, source, line);
  CubEndProcess();
}

void CubSystemManager_CL::FatalValue(const char* message, const char* source, int line,
                                     int value) {
  FatalLogValue(message, source, line, value);
  CubEndProcess();
}

// Leaves the last fatal report untouched, so tracing cannot hide why a run ended.
void CubSystemManager_CL::LogTrace(const char* text) {
  std::FILE* f = OpenErrorLog();
  if (!f) return;
  std::fprintf(f, "PCnt:%d GSt:%d>%s\n", FrameCounter, Director.GetState(), text);
  std::fclose(f);
}

// Text "pos" with the values 3 and -1 gives the line "pos, 3, -1"; a count of 0 writes the text
// alone and never reads the values.
void AppendErrorNumbers(const char* text, const std::int32_t* values, int count) {
  std::FILE* f = OpenErrorLog();
  if (!f) return;
  std::fputs(text, f);
  for (int i = 0; i < count; ++i) std::fprintf(f, ", %d", values[i]);
  std::fputs("\n", f);
  std::fclose(f);
}
