/*
 * Checks the kit's services other than drawing: random numbers, the clock, input, the message
 * pump, the call log, file paths and window geometry, plus the harness's input script parser.
 * Tests of kit state run on the HeadlessKit fixture, put input or time in through kit::test and
 * read it back through the calls a game makes. Values set directly are read at once, while queued
 * key and button events are read after the next ProcessMessage. The plain tests call stateless
 * functions or, for paths, build a folder of their own and reset the kit.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include "kit/internal.h"
#include "tests/harness/harness.h"
#include "tests/kit/kit_fixture.h"

namespace {

using CoreTest = HeadlessKit;

// GetRand(max) includes max itself: it takes one generator output modulo max + 1, so GetRand(99)
// is the draw % 100.
TEST_F(CoreTest, RandomIsTheSeededMersenneTwister) {
  SRand(12345);
  std::mt19937 reference(12345);
  for (int max : {0, 1, 99, 255, 100000, 2147483647}) {
    // Drawn for max 0 as well, so GetRand(0) must also use up one number; otherwise every later
    // value would be out of step with the reference.
    std::uint32_t draw = reference();
    // The addition is unsigned because 2147483647 + 1 does not fit in an int.
    int expected = max == 0 ? 0 : static_cast<int>(draw % (static_cast<std::uint32_t>(max) + 1u));
    EXPECT_EQ(GetRand(max), expected) << max;
  }
  // Same seed, same sequence; values stay in range.
  SRand(7);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) first.push_back(GetRand(9));
  SRand(7);
  for (int i = 0; i < 200; ++i) {
    int v = GetRand(9);
    ASSERT_EQ(v, first[i]);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9);
  }
}

TEST_F(CoreTest, VirtualClockMovesOnlyWhenWaiting) {
  int t0 = GetNowCount();
  EXPECT_EQ(GetNowCount(), t0);
  WaitTimer(33);
  EXPECT_EQ(GetNowCount() - t0, 33);
  // One second before midnight, so the 1000 ms wait below must carry through minutes and hours
  // into the next day.
  kit::test::SetVirtualDate(2026, 4, 1, 23, 59, 59);
  DATEDATA d{};
  GetDateTime(&d);
  EXPECT_EQ(d.Year, 2026);
  EXPECT_EQ(d.Mon, 4);
  EXPECT_EQ(d.Day, 1);
  EXPECT_EQ(d.Sec, 59);
  WaitTimer(1000);
  GetDateTime(&d);
  EXPECT_EQ(d.Day, 2);
  EXPECT_EQ(d.Hour, 0);
}

// Scancode 0 is SDL's unknown key and must give code 0, which is no key.
TEST(KeyTable, SdlScancodesBecomeTheGameCodes) {
  // SDL scancodes are USB usage ids: A 4, D 7, S 22, W 26, X 27, Enter 40,
  // Escape 41, Right 79, Left 80, Down 81, Up 82, keypad Enter 88, left Shift 225.
  const std::pair<int, int> cases[] = {{41, 1},   {40, 28},  {225, 42}, {26, 17},
                                       {4, 30},   {22, 31},  {7, 32},   {27, 45},
                                       {88, 156}, {82, 200}, {80, 203}, {79, 205},
                                       {81, 208}, {0, 0}};
  for (auto [scancode, code] : cases)
    EXPECT_EQ(kit::detail::KeyCodeForScancode(scancode), code) << scancode;
}

TEST_F(CoreTest, InputReadsAsTheGameExpects) {
  kit::test::AddWheel(3);
  EXPECT_EQ(GetMouseWheelRotVol(0), 3);  // no reset
  EXPECT_EQ(GetMouseWheelRotVol(), 3);
  EXPECT_EQ(GetMouseWheelRotVol(), 0);  // reset by the read

  // SetKey changes the state directly: no ProcessMessage is needed before the reads, unlike the
  // queued events of the tap test.
  kit::test::SetKey(KEY_INPUT_W, true);
  char keys[256];
  GetHitKeyStateAll(keys);
  EXPECT_EQ(keys[KEY_INPUT_W], 1);
  EXPECT_EQ(CheckHitKey(KEY_INPUT_S), 0);
  kit::test::SetKey(KEY_INPUT_W, false);
  EXPECT_EQ(CheckHitKeyAll(), 0);

  SetMousePoint(320, 240);
  // The movement is relative to the point just set: 320 + 7 = 327 and 240 - 3 = 237.
  kit::test::MoveMouse(7, -3);
  int x = 0, y = 0;
  GetMousePoint(&x, &y);
  EXPECT_EQ(x, 327);
  EXPECT_EQ(y, 237);

  kit::test::SetMouseButton(MOUSE_INPUT_RIGHT, true);
  EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_RIGHT);
  // The argument is a bit index, not a mask: bit 4 reads back as 1 << 4 = 0x10.
  kit::test::SetPadBit(4, true);
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0x10);
  // Stick values are limited to -1000..1000, so -2000 must read as -1000 while 500 and 1000 pass
  // unchanged.
  kit::test::SetSticks(-2000, 500, 0, 1000);
  int lx, ly, rx, ry;
  GetJoypadAnalogInput(&lx, &ly, DX_INPUT_PAD1);
  GetJoypadAnalogInputRight(&rx, &ry, DX_INPUT_PAD1);
  EXPECT_EQ(lx, -1000);
  EXPECT_EQ(ly, 500);
  EXPECT_EQ(ry, 1000);
  GetJoypadAnalogInput(&lx, &ly, 2);  // an absent pad reads 0
  EXPECT_EQ(lx, 0);
}

// Key and button events go through the code that handles the window's: a press
// and release between two pumps must read as down for the one pass after them.
TEST_F(CoreTest, ATapShorterThanAPassReadsAsDownForExactlyOnePass) {
  struct Pass {
    std::vector<bool> events;  // downs and ups delivered before the pump, in order
    bool down;                 // what every read after the pump sees
  };
  // Kit state carries over from one case to the next, so each case has to end with the key and
  // button up.
  struct Case {
    const char* what;
    std::vector<Pass> passes;
  } cases[] = {
      {"tap", {{{true, false}, true}, {{}, false}, {{}, false}}},
      {"held over passes", {{{true}, true}, {{}, true}, {{false}, false}, {{}, false}}},
      {"two taps in one pass are one", {{{true, false, true, false}, true}, {{}, false}}},
      {"released and pressed again stays down",
       {{{true}, true}, {{false, true}, true}, {{}, true}, {{false}, false}}},
      {"released and tapped again", {{{true}, true}, {{false, true, false}, true}, {{}, false}}},
      {"an up alone", {{{false}, false}}},
  };
  // Key and button receive the same sequence, so both must follow the same rule for taps.
  auto key = [](bool down) { kit::test::QueueKeyEvent(KEY_INPUT_RETURN, down); };
  auto button = [](bool down) { kit::test::QueueMouseButtonEvent(MOUSE_INPUT_LEFT, down); };
  for (const Case& c : cases) {
    for (std::size_t p = 0; p < c.passes.size(); ++p) {
      for (bool down : c.passes[p].events) {
        key(down);
        button(down);
      }
      // One pump is one pass: the events queued above take effect here, and a tap seen in the
      // previous pass ends here.
      ProcessMessage();
      const bool expected = c.passes[p].down;
      char keys[256];
      GetHitKeyStateAll(keys);
      // Reading twice in a pass (the escape check, then the key buffer) sees the same.
      EXPECT_EQ(CheckHitKey(KEY_INPUT_RETURN), expected ? 1 : 0) << c.what << " pass " << p;
      EXPECT_EQ(keys[KEY_INPUT_RETURN], expected ? 1 : 0) << c.what << " pass " << p;
      EXPECT_EQ(GetMouseInput(), expected ? MOUSE_INPUT_LEFT : 0) << c.what << " pass " << p;
    }
  }
  // Other keys and buttons are untouched by a tap.
  key(true);
  key(false);
  ProcessMessage();
  EXPECT_EQ(CheckHitKey(KEY_INPUT_ESCAPE), 0);
  EXPECT_EQ(GetMouseInput(), 0);
}

TEST_F(CoreTest, ProcessMessageReportsTheClose) {
  EXPECT_EQ(ProcessMessage(), 0);
  kit::test::RequestClose();
  EXPECT_NE(ProcessMessage(), 0);
  // The pump that reports the close is counted too.
  EXPECT_EQ(kit::test::PumpCount(), 2);
}

TEST_F(CoreTest, TheCallLogKeepsOnlyTheCategoriesAskedFor) {
  // Names are expected in call order. GetColor is called below as well but is not among the logged
  // names, and ScreenFlip counts as a draw call.
  struct Case {
    bool on;
    unsigned categories;
    std::vector<std::string> kept;
  } cases[] = {
      {true,
       kit::test::kAllCalls,
       {"SetDrawBlendMode", "DrawBox", "DrawString", "PlayMusic", "SetVolumeMusic", "ScreenFlip"}},
      {true, kit::test::kSoundCalls, {"PlayMusic", "SetVolumeMusic"}},
      {true, kit::test::kDrawCalls, {"SetDrawBlendMode", "DrawBox", "DrawString", "ScreenFlip"}},
      {false, kit::test::kAllCalls, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " " << c.categories);
    // Without this, the entries of the previous case would still be in the log and be compared
    // again.
    kit::test::ClearCallLog();
    kit::test::EnableCallLog(c.on, c.categories);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(0, 0, 10, 10, GetColor(255, 0, 0), 1);
    DrawString(0, 0, "A", GetColor(255, 255, 255));
    PlayMusic("./none.ogg", DX_PLAYTYPE_LOOP);
    SetVolumeMusic(100);
    ScreenFlip();
    std::vector<std::string> names;
    for (const kit::test::CallEntry& e : kit::test::CallLog()) names.push_back(e.name);
    EXPECT_EQ(names, c.kept);
  }
  kit::test::EnableCallLog(false);
}

TEST(Files, PathsResolveWithoutRegardToCaseAndStayInside) {
  harness::TempGameDir dir(false);
  dir.WriteFile("Res/Texture/Sheet01.BMP", "x");
  dir.WriteFile("senario/Senario00000.sen", "");
  // Declared after the folder so that it is destroyed first: the working directory is restored
  // before the folder is removed.
  harness::ScopedCwd cwd(dir.path());
  kit::test::Reset();
  for (const char* good : {"./Res/Texture/Sheet01.BMP", "./res/texture/sheet01.bmp",
                           "res\\TEXTURE\\sheet01.bmp", ".\\Res/texture//SHEET01.bmp",
                           "./senario/Senario00000.sen"})
    EXPECT_TRUE(kit::ResolveReadPath(good).has_value()) << good;
  // A path with \"..\" is refused even where it would lead back inside, as ./res/../res does.
  // Absolute and drive paths are refused, and so is a folder, since only files can be read.
  for (const char* refused : {"../Res/Texture/Sheet01.BMP", "./res/../res/texture/sheet01.bmp",
                              "/etc/passwd", "C:\\Res\\texture\\sheet01.bmp", "", "./res"})
    EXPECT_FALSE(kit::ResolveReadPath(refused).has_value()) << refused;

  // Starts the list of missing files afresh, without anything the lookups above may have added.
  kit::test::Reset();
  kit::ResolveReadPath("./res/a.wav");
  kit::ResolveReadPath("./res/b.wav");
  kit::ResolveReadPath("./res/a.wav");
  // A file asked for twice is listed once, in the order of first request and spelled as requested.
  EXPECT_EQ(kit::test::MissingFiles(), (std::vector<std::string>{"./res/a.wav", "./res/b.wav"}));

  // A file to write keeps its own name inside an existing folder of any case.
  auto out = kit::ResolveWritePath("./RES/texture/new.dat");
  ASSERT_TRUE(out.has_value());
  // The folder comes back with its spelling on disk: RES/texture finds Res/Texture.
  EXPECT_EQ(std::filesystem::path(*out).parent_path().filename(), "Texture");
  EXPECT_FALSE(kit::ResolveWritePath("../escape.dat").has_value());
}

TEST(InputScript, ParsesEveryEventAndNamesBadLines) {
  std::vector<harness::InputEvent> events;
  std::string error;
  ASSERT_TRUE(harness::ParseInputScript(
      "# comment\r\n1 key 28 down\n2 mouse -5 7\n3 button 2 up\n4 wheel -1\n"
      "5 pad 4 down\n6 stick 1 2 3 4\n7 text ユーザ A\n\n8 close\n",
      &events, &error))
      << error;
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].kind, harness::InputEvent::kKey);
  EXPECT_TRUE(events[0].down);
  EXPECT_EQ(events[1].b, 7);
  // The script is UTF-8 and the event holds code page 932. The space inside the text belongs to
  // it.
  EXPECT_EQ(events[6].text, kit::Utf8ToCp932("ユーザ A"));
  EXPECT_EQ(events[7].pass, 8);

  const std::pair<const char*, const char*> bad[] = {
      {"x key 1 down", "line 1: bad pass number"},
      {"1 key 300 down", "line 1: key code out of 1..255"},
      {"\n1 key 2 sideways", "line 2: expected: key N down|up"},
      {"1 mouse 3", "line 1: expected: mouse DX DY"},
      {"1 button 3 down", "line 1: button is 1, 2 or 4"},
      {"1 jump", "line 1: unknown event 'jump'"},
      {"0 close", "line 1: bad pass number"},
  };
  for (auto [text, message] : bad) {
    events.clear();
    EXPECT_FALSE(harness::ParseInputScript(text, &events, &error)) << text;
    EXPECT_EQ(error, message);
  }
}

TEST(Window, OpensAtTwiceThePictureWhereTheDisplayHasRoom) {
  struct Case {
    // Twice the 640 x 480 picture needs a display of at least 1280 x 1008, which is 48 rows more
    // than the picture's 960. One pixel less either way gives scale 1.
    int w, h, scale;
  } cases[] = {{1920, 1080, 2}, {1280, 1008, 2}, {1280, 1007, 1}, {1279, 1200, 1}, {1366, 768, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(kit::detail::InitialWindowScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(Window, ThePictureFitsTheWindowWithItsAspectKept) {
  // 1280 x 960: twice, no bars. 1920 x 1080: 2.25 times (1440 x 1080) with
  // bars of 240 left and right. 800 x 1000: 1.25 times (800 x 600) with bars
  // of 200 above and below.
  struct Case {
    // Window size, a point in the picture, and where it must land in the window. For 800 x 1000
    // the width decides the scale, 800 / 640 = 1.25, so (100, 40) lands at 100 * 1.25 = 125 and
    // 200 + 40 * 1.25 = 250. The point (640, 480) is the picture's far corner.
    int ww, wh, x, y, wx, wy;
  } cases[] = {
      {1280, 960, 0, 0, 0, 0},         {1280, 960, 320, 240, 640, 480},
      {1920, 1080, 0, 0, 240, 0},      {1920, 1080, 640, 480, 1680, 1080},
      {1920, 1080, 320, 240, 960, 540}, {800, 1000, 0, 0, 0, 200},
      {800, 1000, 640, 480, 800, 800},  {800, 1000, 100, 40, 125, 250},
  };
  for (const Case& c : cases) {
    // No expected value is negative, so an output left unwritten fails the comparison.
    int wx = -1, wy = -1;
    kit::detail::PicturePointInWindow(c.x, c.y, c.ww, c.wh, &wx, &wy);
    EXPECT_EQ(wx, c.wx) << c.ww << "x" << c.wh << " " << c.x << "," << c.y;
    EXPECT_EQ(wy, c.wy) << c.ww << "x" << c.wh << " " << c.x << "," << c.y;
  }
}

}  // namespace
