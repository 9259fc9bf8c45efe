// The game kit: the platform layer the game calls for its window, drawing,
// pictures, text, sound, input, time and random numbers.
//
// Handles are plain ints; -1 means failure, and any call given a bad handle
// does nothing and returns -1. Strings the game passes are code page 932 bytes.
#pragma once

#include <cstdint>

// ---- constants -----------------------------------------------------------

inline constexpr int DX_SCREEN_BACK = -2;  // SetDrawScreen target: the back buffer

// The most handles of one kind (pictures, sounds, fonts) that can be alive at once.
inline constexpr int kKitHandleCapacity = 1 << 20;

// Blend modes of SetDrawBlendMode.
inline constexpr int DX_BLENDMODE_NOBLEND = 0;
inline constexpr int DX_BLENDMODE_ALPHA = 1;
inline constexpr int DX_BLENDMODE_ADD = 2;
inline constexpr int DX_BLENDMODE_SUB = 3;
inline constexpr int DX_BLENDMODE_MUL = 4;
inline constexpr int DX_BLENDMODE_INVSRC = 10;  // source inverted, then brightness, alpha-blended
inline constexpr int DX_BLENDMODE_MULA = 11;    // multiply, weighted by alpha

// Sampling modes of SetDrawMode.
inline constexpr int DX_DRAWMODE_NEAREST = 0;
inline constexpr int DX_DRAWMODE_BILINEAR = 1;

// Play types of PlaySoundMem and PlayMusic.
inline constexpr int DX_PLAYTYPE_NORMAL = 0;  // wait until the sound ends
inline constexpr int DX_PLAYTYPE_BACK = 1;    // once, in the background
inline constexpr int DX_PLAYTYPE_LOOP = 3;    // looped, in the background

// Font types of CreateFontToHandle.
inline constexpr int DX_FONTTYPE_NORMAL = 0;
inline constexpr int DX_FONTTYPE_EDGE = 1;
inline constexpr int DX_FONTTYPE_ANTIALIASING = 2;
inline constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 3;

// GetMouseInput bits.
inline constexpr int MOUSE_INPUT_LEFT = 1;
inline constexpr int MOUSE_INPUT_RIGHT = 2;
inline constexpr int MOUSE_INPUT_MIDDLE = 4;

// GetJoypadInputState bits of pad 1 (bit n >= 4 is button n - 3).
inline constexpr int PAD_INPUT_DOWN = 0x1;
inline constexpr int PAD_INPUT_LEFT = 0x2;
inline constexpr int PAD_INPUT_RIGHT = 0x4;
inline constexpr int PAD_INPUT_UP = 0x8;
inline constexpr int DX_INPUT_PAD1 = 1;

// Keyboard codes: DirectInput scan codes, one byte each.
enum KitKey : int {
  KEY_INPUT_ESCAPE = 0x01, KEY_INPUT_1 = 0x02, KEY_INPUT_2 = 0x03, KEY_INPUT_3 = 0x04,
  KEY_INPUT_4 = 0x05, KEY_INPUT_5 = 0x06, KEY_INPUT_6 = 0x07, KEY_INPUT_7 = 0x08,
  KEY_INPUT_8 = 0x09, KEY_INPUT_9 = 0x0A, KEY_INPUT_0 = 0x0B, KEY_INPUT_MINUS = 0x0C,
  KEY_INPUT_EQUALS = 0x0D, KEY_INPUT_BACK = 0x0E, KEY_INPUT_TAB = 0x0F,
  KEY_INPUT_Q = 0x10, KEY_INPUT_W = 0x11, KEY_INPUT_E = 0x12, KEY_INPUT_R = 0x13,
  KEY_INPUT_T = 0x14, KEY_INPUT_Y = 0x15, KEY_INPUT_U = 0x16, KEY_INPUT_I = 0x17,
  KEY_INPUT_O = 0x18, KEY_INPUT_P = 0x19, KEY_INPUT_LBRACKET = 0x1A, KEY_INPUT_RBRACKET = 0x1B,
  KEY_INPUT_RETURN = 0x1C, KEY_INPUT_LCONTROL = 0x1D,
  KEY_INPUT_A = 0x1E, KEY_INPUT_S = 0x1F, KEY_INPUT_D = 0x20, KEY_INPUT_F = 0x21,
  KEY_INPUT_G = 0x22, KEY_INPUT_H = 0x23, KEY_INPUT_J = 0x24, KEY_INPUT_K = 0x25,
  KEY_INPUT_L = 0x26, KEY_INPUT_SEMICOLON = 0x27, KEY_INPUT_APOSTROPHE = 0x28,
  KEY_INPUT_GRAVE = 0x29, KEY_INPUT_LSHIFT = 0x2A, KEY_INPUT_BACKSLASH = 0x2B,
  KEY_INPUT_Z = 0x2C, KEY_INPUT_X = 0x2D, KEY_INPUT_C = 0x2E, KEY_INPUT_V = 0x2F,
  KEY_INPUT_B = 0x30, KEY_INPUT_N = 0x31, KEY_INPUT_M = 0x32, KEY_INPUT_COMMA = 0x33,
  KEY_INPUT_PERIOD = 0x34, KEY_INPUT_SLASH = 0x35, KEY_INPUT_RSHIFT = 0x36,
  KEY_INPUT_MULTIPLY = 0x37, KEY_INPUT_LALT = 0x38, KEY_INPUT_SPACE = 0x39,
  KEY_INPUT_CAPSLOCK = 0x3A,
  KEY_INPUT_F1 = 0x3B, KEY_INPUT_F2 = 0x3C, KEY_INPUT_F3 = 0x3D, KEY_INPUT_F4 = 0x3E,
  KEY_INPUT_F5 = 0x3F, KEY_INPUT_F6 = 0x40, KEY_INPUT_F7 = 0x41, KEY_INPUT_F8 = 0x42,
  KEY_INPUT_F9 = 0x43, KEY_INPUT_F10 = 0x44, KEY_INPUT_NUMLOCK = 0x45, KEY_INPUT_SCROLL = 0x46,
  KEY_INPUT_NUMPAD7 = 0x47, KEY_INPUT_NUMPAD8 = 0x48, KEY_INPUT_NUMPAD9 = 0x49,
  KEY_INPUT_SUBTRACT = 0x4A, KEY_INPUT_NUMPAD4 = 0x4B, KEY_INPUT_NUMPAD5 = 0x4C,
  KEY_INPUT_NUMPAD6 = 0x4D, KEY_INPUT_ADD = 0x4E, KEY_INPUT_NUMPAD1 = 0x4F,
  KEY_INPUT_NUMPAD2 = 0x50, KEY_INPUT_NUMPAD3 = 0x51, KEY_INPUT_NUMPAD0 = 0x52,
  KEY_INPUT_DECIMAL = 0x53, KEY_INPUT_OEM_102 = 0x56, KEY_INPUT_F11 = 0x57, KEY_INPUT_F12 = 0x58,
  KEY_INPUT_KANA = 0x70, KEY_INPUT_CONVERT = 0x79, KEY_INPUT_NOCONVERT = 0x7B,
  KEY_INPUT_YEN = 0x7D, KEY_INPUT_NUMPADENTER = 0x9C, KEY_INPUT_RCONTROL = 0x9D,
  KEY_INPUT_DIVIDE = 0xB5, KEY_INPUT_SYSRQ = 0xB7, KEY_INPUT_RALT = 0xB8, KEY_INPUT_PAUSE = 0xC5,
  KEY_INPUT_HOME = 0xC7, KEY_INPUT_UP = 0xC8, KEY_INPUT_PGUP = 0xC9, KEY_INPUT_LEFT = 0xCB,
  KEY_INPUT_RIGHT = 0xCD, KEY_INPUT_END = 0xCF, KEY_INPUT_DOWN = 0xD0, KEY_INPUT_PGDN = 0xD1,
  KEY_INPUT_INSERT = 0xD2, KEY_INPUT_DELETE = 0xD3, KEY_INPUT_LWIN = 0xDB, KEY_INPUT_RWIN = 0xDC,
  KEY_INPUT_APPS = 0xDD,
};

struct DATEDATA {
  int Year, Mon, Day, Hour, Min, Sec;
};

#if defined(__GNUC__)
#define KIT_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))
#else
#define KIT_PRINTF(fmt_index, first_arg)
#endif

// ---- window, start-up and the frame --------------------------------------

int DxLib_Init();
int DxLib_End();
int ProcessMessage();  // pumps events; non-zero once the window is closed
int SetMainWindowText(const char* text);
int SetOutApplicationLogValidFlag(int flag);
int SetGraphMode(int width, int height, int colour_bits, int refresh_rate = 60);
int ChangeWindowMode(int windowed);  // 1 window, 0 full screen (letterboxed)
int SetDXArchiveKeyString(const char* key);  // loose files only: accepted, nothing kept
int SetDrawScreen(int screen);               // DX_SCREEN_BACK or a MakeScreen handle
int ClsDrawScreen();
int ClearDrawScreen();
int ScreenFlip();  // presents the back buffer, which keeps its pixels
int SetMouseDispFlag(int visible);
int SetDrawArea(int x1, int y1, int x2, int y2);
int GetScreenState(int* width, int* height, int* colour_bits);

// ---- drawing -------------------------------------------------------------

unsigned int GetColor(int red, int green, int blue);
int SetDrawBlendMode(int mode, int param);
int SetDrawBright(int red, int green, int blue);
int SetDrawMode(int mode);  // DX_DRAWMODE_NEAREST or DX_DRAWMODE_BILINEAR
int DrawPixel(int x, int y, unsigned int colour);
int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill);
int DrawLine(int x1, int y1, int x2, int y2, unsigned int colour, int thickness = 1);
int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int colour, int fill);
int DrawCircle(int x, int y, int r, unsigned int colour, int fill = 1);
int DrawGraph(int x, int y, int handle, int trans);
int DrawTurnGraph(int x, int y, int handle, int trans);
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int trans);
int DrawRectGraph(int dest_x, int dest_y, int src_x, int src_y, int width, int height, int handle,
                  int trans, int turn = 0);
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int trans, int turn = 0);
int DrawRotaGraph2(int x, int y, int centre_x, int centre_y, double scale, double angle, int handle,
                   int trans, int turn = 0);
int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                  int trans);
int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int handle, int trans);

// ---- pictures --------------------------------------------------------------

int LoadGraph(const char* file_name, int not_use_3d = 0);
int LoadDivGraph(const char* file_name, int all_num, int x_num, int y_num, int width, int height,
                 int* handles, int not_use_3d = 0);
int DerivationGraph(int src_x, int src_y, int width, int height, int src_handle);
int GetGraphSize(int handle, int* width, int* height);
int DeleteGraph(int handle, int log_out = 0);
int InitGraph();  // deletes every picture and screen
int MakeScreen(int width, int height, int use_alpha = 0);
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle, int use_client = 1);

// ---- text ------------------------------------------------------------------

int CreateFontToHandle(const char* font_name, int size, int thickness, int font_type = -1,
                       int char_set = -1, int edge_size = -1, int italic = 0, int handle = -1);
int DeleteFontToHandle(int font);
int InitFontToHandle();  // deletes every font
int DrawString(int x, int y, const char* text, unsigned int colour, unsigned int edge_colour = 0);
int DrawFormatString(int x, int y, unsigned int colour, const char* format, ...) KIT_PRINTF(4, 5);
int DrawStringToHandle(int x, int y, const char* text, unsigned int colour, int font,
                       unsigned int edge_colour = 0, int vertical = 0);
int DrawFormatStringToHandle(int x, int y, unsigned int colour, int font, const char* format, ...)
    KIT_PRINTF(5, 6);
int GetDrawStringWidth(const char* text, int length);
int GetDrawFormatStringWidth(const char* format, ...) KIT_PRINTF(1, 2);
int GetDrawStringWidthToHandle(const char* text, int length, int font);
int GetDrawFormatStringWidthToHandle(int font, const char* format, ...) KIT_PRINTF(2, 3);
int GetFontStateToHandle(char* font_name, int* size, int* thickness, int font);
int SetFontSize(int size);
int GetFontSize();
// Modal text box at (x, y): returns 1 when confirmed, 2 when cancelled, -1 on failure.
// The buffer receives at most max_length bytes (never half a double-byte character).
int KeyInputString(int x, int y, int max_length, char* buffer, int cancel_valid);

// ---- sound and music ------------------------------------------------------

int LoadSoundMem(const char* file_name, int buffer_num = 3, int union_handle = -1);
int DeleteSoundMem(int handle, int log_out = 0);
int InitSoundMem();  // deletes every sound
int PlaySoundMem(int handle, int play_type, int top_position = 1);
int StopSoundMem(int handle);
int CheckSoundMem(int handle);  // 1 playing, 0 not, -1 bad handle
int ChangeVolumeSoundMem(int volume, int handle);  // 0..255
int SetPanSoundMem(int pan, int handle);           // -10000..10000
int SetFrequencySoundMem(int frequency, int handle);  // Hz; -1 the file's own rate
int GetFrequencySoundMem(int handle);
int SetSoundCurrentTime(int time_ms, int handle);
int PlayMusic(const char* file_name, int play_type);
int StopMusic();
int CheckMusic();  // 1 playing, 0 not
int SetVolumeMusic(int volume);  // 0..255

// ---- input -----------------------------------------------------------------

int CheckHitKey(int key_code);
int CheckHitKeyAll();
int GetHitKeyStateAll(char* key_state_buf);  // 256 bytes
int GetMouseInput();
int GetMousePoint(int* x, int* y);
int SetMousePoint(int x, int y);
int GetMouseWheelRotVol(int clear_flag = 1);  // notches since the last clearing read
int GetJoypadNum();
int GetJoypadInputState(int input_type);
int GetJoypadAnalogInput(int* x, int* y, int input_type);       // -1000..1000
int GetJoypadAnalogInputRight(int* x, int* y, int input_type);  // -1000..1000

// ---- time and random -------------------------------------------------------

int GetNowCount(int use_rdtsc = 0);  // milliseconds
int WaitTimer(int milliseconds);
int GetDateTime(DATEDATA* date);
long long GetNowUnixTime();  // seconds since 1970, local date of the kit's clock
int SRand(int seed);
int GetRand(int max);  // 0..max inclusive

// ---- the kit's own additions: painted-over rows, files, text conversion -----

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Rows of the screen, top to bottom.
using ScreenRows = std::bitset<480>;

// The rows of the screen that `draw` would paint over from edge to edge with
// pixels that do not depend on what lay under them (unblended, nothing
// see-through). `draw` runs with nothing drawn and no call logged, and the
// draw state is as it was afterwards.
ScreenRows RowsPaintedOver(const std::function<void()>& draw);

// Drawing onto the screen keeps to rows [top, bottom) as well as to the draw
// area, until called again; (0, 480) lifts the limit.
void KeepToRows(int top, int bottom);

// A path as the game spells it ("./Res/x.bmp", "./res\\x.bmp"), resolved to an
// existing file under the working directory, each component matched without
// regard to case. Absolute names and ".." components are refused (nullopt).
// A path that does not resolve is recorded in the list of missing files.
std::optional<std::string> ResolveReadPath(std::string_view game_path);
// The same for a file the game writes: existing folders are matched without
// regard to case, a missing last component is kept as spelt.
std::optional<std::string> ResolveWritePath(std::string_view game_path);
// Adds a path to the list of files the game asked for and did not find.
void NoteMissingFile(std::string_view game_path);

// True once the window was asked to close: the game is quitting, and what is
// left of the frame should start nothing new (no request to the network).
bool WindowClosing();

// Code page 932 <-> UTF-8. Bad or cut sequences become U+FFFD ('?' towards 932).
std::string Cp932ToUtf8(std::string_view text);
std::string Utf8ToCp932(std::string_view text);

}  // namespace kit
