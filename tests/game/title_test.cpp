// The title scene driven through the director: menu entries, cursor movement
// by keys, stick and wheel, and what its drawing puts on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Drives a headless game root through the director's key, analog and draw entry points, then
// checks the cursor, the director's state and the drawing calls logged by the kit. The fixture
// builds a fresh root for each test, and tests that run several cases call Init between them to
// start again from the first entry. Drawing tests must switch the call log on before drawing;
// DrawFrame then empties it so that one frame's calls remain. Text calls are parsed back from the
// log into TextCall records, and other calls are looked up by name.
constexpr std::uint32_t kUp = CubInputBits::Forward;
constexpr std::uint32_t kDown = CubInputBits::Backward;
constexpr std::uint32_t kDecide = CubInputBits::Decide;
constexpr std::uint32_t kCancel = CubInputBits::Cancel;

const char* const kEntries[] = {"GAME START", "REPLAY", "SPECIAL", "SCORE RECORDS",
                                "CONFIGURATIONS"};

// A text drawing call from the kit's log.
struct TextCall {
  int x = 0, y = 0;
  std::string text;
  unsigned int colour = 0;
  int font = -1;
};

// DrawStringToHandle logs "x y TEXT colour font edge"; the text may hold spaces.
std::vector<TextCall> HandleTextCalls() {
  std::vector<TextCall> calls;
  for (const auto& e : kit::test::CallLog()) {
    if (e.name != "DrawStringToHandle") continue;
    std::vector<std::string> words;
    std::istringstream in(e.args);
    for (std::string w; in >> w;) words.push_back(w);
    // Six words is the least a valid call can have: x, y, one word of text and the three trailing
    // numbers.
    if (words.size() < 6) continue;
    TextCall c;
    c.x = std::stoi(words[0]);
    c.y = std::stoi(words[1]);
    // The text is what lies between the first two words and the last three. In "10 20 GAME START 5
    // 3 0" there are seven words, so i takes 2 and 3 and gives "GAME START".
    for (size_t i = 2; i + 3 < words.size(); ++i) c.text += (i > 2 ? " " : "") + words[i];
    // Counted from the end, because the number of words in the text varies.
    c.colour = static_cast<unsigned int>(std::stoul(words[words.size() - 3]));
    c.font = std::stoi(words[words.size() - 2]);
    calls.push_back(c);
  }
  return calls;
}

// Gives the first match in log order, or null when no such call was logged, so callers assert on
// the result before reading it.
const kit::test::CallEntry* FindCall(const std::string& name) {
  for (const auto& e : kit::test::CallLog())
    if (e.name == name) return &e;
  return nullptr;
}

// A BMP of the given size, 24-bit, bottom-up.
std::string TinyBmp(int width, int height) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
  // while 100 needs exactly 300.
  const int row = (width * 3 + 3) & ~3;
  // The 54 bytes are the 14-byte file header and the 40-byte info header. The pixels stay zero,
  // which makes the picture black.
  const int size = 54 + row * height;
  std::string b(static_cast<size_t>(size), '\0');
  // Header fields are little-endian, so the lowest byte goes first whatever the host's byte order.
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  // A positive height is what marks the rows as stored bottom-up.
  put32(22, static_cast<std::uint32_t>(height));
  // One plane, and below it 24 bits per pixel. Both are 16-bit fields whose high byte is already
  // zero, so one byte each is enough.
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<std::uint32_t>(row * height));
  return b;
}

class TitleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.WriteFile("senario/Senario00000.sen", "");
    // A fatal failure here skips the test body but still runs TearDown, which therefore has to
    // cope with an empty root_.
    ASSERT_TRUE(harness::StartHeadlessKit());
    root_ = std::make_unique<CubSystemManager_CL>();
    root_->Reset();
    ASSERT_EQ(Director().GetState(), CubSceneState::Title);
  }
  void TearDown() override {
    // The root goes first, so that its destructor runs while the kit is still up.
    root_.reset();
    DxLib_End();
    kit::test::Reset();
  }

  CubGameDirector_CL& Director() { return root_->Director; }
  CubTitle_CL& Title() { return root_->Director.Title; }
  void Release(std::uint32_t word) { Director().OnKeysReleased(word); }
  // The wheel count is set for this one call and cleared afterwards, so later director calls do
  // not see the same notches again.
  void Analog(std::int32_t dy, std::int32_t wheel = 0) {
    Director().WheelNotches = wheel;
    Director().OnAnalogInput(0, 0, dy, CubAnalogFlags::Mouse);
    Director().WheelNotches = 0;
  }
  // The director draws a scene only from its third update on.
  void DrawFrame() {
    for (int i = 0; i < 3; ++i) Director().Update();
    // Cleared after the updates, so that only what Draw itself logs is left.
    kit::test::ClearCallLog();
    Director().Draw();
  }

  // Declaration order matters: cwd_ is built from dir_'s path, and members are destroyed in
  // reverse, so cwd_ goes before dir_.
  harness::TempGameDir dir_{false};
  harness::ScopedCwd cwd_{dir_.path()};
  std::unique_ptr<CubSystemManager_CL> root_;
};

// ---- decide ----

struct EntryCase {
  // Both the number of Down releases and the cursor expected after them, which holds as long as it
  // stays below the five entries.
  int downs;
  std::int32_t state;
};

class TitleEntryTest : public TitleSceneTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TitleEntryTest, DecideEntersTheEntrysScene) {
  for (int i = 0; i < GetParam().downs; ++i) Release(kDown);
  // Fatal, so that a wrong cursor is not reported as a wrong scene.
  ASSERT_EQ(Title().Cursor, GetParam().downs);
  Release(kDecide);
  EXPECT_EQ(Director().GetState(), GetParam().state);
  EXPECT_EQ(Director().StateChanged, 1);
}

INSTANTIATE_TEST_SUITE_P(Menu, TitleEntryTest,
                         ::testing::Values(EntryCase{0, CubSceneState::MissionSelect},
                                           EntryCase{1, CubSceneState::Replay},
                                           EntryCase{2, CubSceneState::Special},
                                           EntryCase{3, CubSceneState::ScoreRecords},
                                           EntryCase{4, CubSceneState::Settings}));

TEST_F(TitleSceneTest, CancelInTheSameReleaseVoidsDecideAndCursorKeys) {
  Release(kDecide | kCancel);
  Release(kDown | kCancel);
  EXPECT_EQ(Director().GetState(), CubSceneState::Title);
  EXPECT_EQ(Title().Cursor, 0);
}

TEST_F(TitleSceneTest, InitPutsTheCursorBackOnTheFirstEntry) {
  Release(kDown);
  Release(kDown);
  // 60 is short of the 100 that makes a step, so it stays in the sum and gives Init something to
  // clear.
  Analog(60);
  Title().Init(root_.get());
  EXPECT_EQ(Title().Cursor, 0);
  EXPECT_EQ(Title().AnalogY, 0);
}

// ---- cursor ----

struct KeyCase {
  const char* name;
  // Each element is one release; bits joined in one element are released together.
  std::vector<std::uint32_t> releases;
  std::int32_t cursor;
};

TEST_F(TitleSceneTest, CursorKeysMoveAndWrap) {
  const KeyCase cases[] = {
      {"down", {kDown}, 1},
      {"up from the first wraps to the last", {kUp}, 4},
      {"down from the last wraps to the first", {kUp, kDown}, 0},
      {"up and down in one release cancel out", {kDown, kUp | kDown}, 1},
      {"down round the whole menu", {kDown, kDown, kDown, kDown, kDown}, 0},
      {"other bits move nothing", {CubInputBits::SlideLeft | CubInputBits::SlideRight}, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one root, so each must start again from entry 0 with an empty sum.
    Title().Init(root_.get());
    for (std::uint32_t word : c.releases) Release(word);
    EXPECT_EQ(Title().Cursor, c.cursor);
    EXPECT_EQ(Director().GetState(), CubSceneState::Title);
  }
}

struct AnalogCase {
  const char* name;
  std::int32_t start;
  std::vector<std::int32_t> dys;
  std::int32_t wheel;  // with the last motion
  std::int32_t cursor;
};

TEST_F(TitleSceneTest, MotionAndWheelStepTheCursor) {
  // A negative wheel value moves down. In "a step empties the sum" the 100 steps to 1 and the 99
  // then falls short; had the 100 been kept, 199 would have stepped again. In the last case 120
  // gives one step and the notch another, from 1 to 3.
  const AnalogCase cases[] = {
      {"motion is summed until it reaches 100", 0, {60, 39}, 0, 0},
      {"a sum of 100 steps down", 0, {60, 40}, 0, 1},
      {"-99 is not yet a step", 2, {-99}, 0, 2},
      {"-100 steps up", 2, {-99, -1}, 0, 1},
      {"a step empties the sum", 0, {100, 99}, 0, 1},
      {"a step up from the first wraps", 0, {-150}, 0, 4},
      {"two notches down make two steps", 1, {0}, -2, 3},
      {"a notch up from the first wraps", 0, {0}, 1, 4},
      {"a notch down from the last wraps", 4, {0}, -1, 0},
      {"motion and wheel in one frame add up", 1, {120}, -1, 3},
  };
  for (const AnalogCase& c : cases) {
    SCOPED_TRACE(c.name);
    Title().Init(root_.get());
    // Set after Init, which would put it back to 0.
    Title().Cursor = c.start;
    for (size_t i = 0; i < c.dys.size(); ++i)
      Analog(c.dys[i], i + 1 == c.dys.size() ? c.wheel : 0);
    EXPECT_EQ(Title().Cursor, c.cursor);
  }
}

// ---- drawing ----

TEST_F(TitleSceneTest, DrawShowsEveryEntryWithTheSelectedOneRaisedAndOutlined) {
  // Grey serves both for the entries not selected and for the outline of the selected one.
  const unsigned int grey = GetColor(50, 50, 50);
  const unsigned int white = GetColor(255, 255, 255);
  kit::test::EnableCallLog(true);
  for (int cursor : {0, 2, 4}) {
    SCOPED_TRACE(cursor);
    Title().Init(root_.get());
    for (int i = 0; i < cursor; ++i) Release(kDown);
    DrawFrame();
    std::vector<TextCall> calls = HandleTextCalls();
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(kEntries[i]);
      std::vector<TextCall> mine;
      for (const TextCall& c : calls)
        if (c.text == kEntries[i]) mine.push_back(c);
      const bool selected = i == cursor;
      // The selected entry is drawn five times, four outline copies and the face; the others once.
      ASSERT_EQ(mine.size(), selected ? 5u : 1u);
      const TextCall& face = mine.back();
      // Rows are 25 apart and the selected one sits 6 higher: entry 2 is at 386 when selected and
      // at 392 otherwise.
      EXPECT_EQ(face.y, (selected ? 336 : 342) + 25 * i);
      EXPECT_EQ(face.colour, selected ? white : grey);
      EXPECT_EQ(face.font, selected ? Title().LargeFont : Title().SmallFont);
      const int width =
          GetDrawStringWidthToHandle(kEntries[i], static_cast<int>(std::strlen(kEntries[i])), face.font);
      EXPECT_GT(width, 0);
      // 320 is the middle of the 640-pixel screen; the one pixel allowed covers the halves lost in
      // integer division.
      EXPECT_LE(std::abs(face.x + width / 2 - 320), 1);
      if (selected) {
        // Four dark copies one pixel off diagonally, drawn before the face.
        for (int k = 0; k < 4; ++k) {
          EXPECT_EQ(mine[static_cast<size_t>(k)].colour, grey);
          EXPECT_EQ(std::abs(mine[static_cast<size_t>(k)].x - face.x), 1);
          EXPECT_EQ(std::abs(mine[static_cast<size_t>(k)].y - face.y), 1);
        }
      }
    }
  }
}

TEST_F(TitleSceneTest, DrawShowsTheVersionAndTheQuitHint) {
  kit::test::EnableCallLog(true);
  DrawFrame();
  const auto* version = FindCall("DrawFormatStringToHandle");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->args, "10 466 " + std::to_string(GetColor(255, 255, 255)) + " " +
                               std::to_string(Title().VersionFont) + " v1.0.5");
  const auto* quit = FindCall("DrawString");
  ASSERT_NE(quit, nullptr);
  // Reading the text as a single word works because the hint has no space in it.
  std::istringstream in(quit->args);
  int x = 0, y = 0;
  std::string text;
  unsigned int colour = 0;
  in >> x >> y >> text >> colour;
  EXPECT_EQ(text, "QUIT:ESC");
  // The right edge is what is fixed, ten pixels from the screen's side, so x depends on the width
  // of the text.
  EXPECT_EQ(x + GetDrawStringWidth("QUIT:ESC", 8), 630);
  EXPECT_EQ(y, 460);
  EXPECT_EQ(colour, GetColor(200, 200, 255));
}

TEST_F(TitleSceneTest, NothingIsDrawnInTheFrameOfTheSceneChange) {
  kit::test::EnableCallLog(true);
  // Enough updates for the director to draw, so that an empty log is due to the scene change and
  // not to too few frames.
  for (int i = 0; i < 3; ++i) Director().Update();
  Release(kDown);
  Release(kDecide);
  kit::test::ClearCallLog();
  Director().Draw();
  EXPECT_TRUE(HandleTextCalls().empty());
}

// ---- the title picture ----

TEST_F(TitleSceneTest, AMissingBmpIsLookedForAsPngThenJpeg) {
  kit::test::EnableCallLog(true);
  // The root already ran its set-up with the log off, so Init is called again to have the loads
  // recorded.
  Title().Init(root_.get());
  std::vector<std::string> loads;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "LoadGraph") loads.push_back(e.args);
  EXPECT_EQ(loads, (std::vector<std::string>{"./Res/images/title.bmp", "./Res/images/title.png",
                                             "./Res/images/title.jpg"}));
  EXPECT_EQ(Title().TitlePicture, -1);
}

TEST_F(TitleSceneTest, ThePictureIsCentredAtTheTopWithTransparency) {
  // The kit reads the content, not the name, so BMP bytes serve as the PNG.
  dir_.WriteFile("Res/images/title.png", TinyBmp(100, 20));
  // The picture did not exist when the fixture built the root, so it takes another Init to load
  // it.
  Title().Init(root_.get());
  ASSERT_NE(Title().TitlePicture, -1);
  kit::test::EnableCallLog(true);
  DrawFrame();
  const auto* draw = FindCall("DrawGraph");
  ASSERT_NE(draw, nullptr);
  // x is (640 - 100) / 2 = 270, and the closing 1 is DrawGraph's transparency flag.
  EXPECT_EQ(draw->args, "270 0 " + std::to_string(Title().TitlePicture) + " 1");
}

TEST_F(TitleSceneTest, InitReleasesTheHandlesItReplaces) {
  dir_.WriteFile("Res/images/title.bmp", TinyBmp(8, 8));
  Title().Init(root_.get());
  const int old_picture = Title().TitlePicture;
  const int old_fonts[] = {Title().LargeFont, Title().SmallFont, Title().VersionFont};
  ASSERT_NE(old_picture, -1);
  Title().Init(root_.get());
  ASSERT_NE(Title().TitlePicture, -1);
  int w = 0, h = 0;
  // An error for the old handle shows it was released; this also relies on the new picture not
  // being given the same number.
  EXPECT_EQ(GetGraphSize(old_picture, &w, &h), -1);
  for (int font : old_fonts) {
    ASSERT_NE(font, -1);
    EXPECT_EQ(GetDrawStringWidthToHandle("A", 1, font), -1);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
