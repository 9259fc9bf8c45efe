// Fonts, text drawing, widths and the modal text box, run headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

// Names parameterised cases after their label.
struct ByLabel {
  // A template, so one object can name the cases of any struct that has a `label`.
  template <typename P>
  std::string operator()(const ::testing::TestParamInfo<P>& p) const {
    return p.param.label;
  }
};

// Shows a case by its label in test output instead of its raw bytes.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.label, os) {
  // The return type names c.label, so the template applies only to types that have that member;
  // the comma then makes the type that of the stream.
  return os << c.label;
}

constexpr unsigned int kWhite = 0xFFFFFFu;
constexpr unsigned int kRed = 0xFF0000u;

// The kit takes its text in code page 932, where a kana such as あ is two bytes, 82 A0. Lengths
// passed with such text count these bytes and not characters.
std::string Sjis(const char* utf8) { return kit::Utf8ToCp932(utf8); }

struct Rect {
  int x1, y1, x2, y2;  // x2/y2 exclusive
  // With the far edges excluded, a text of width w drawn at x covers x to x + w - 1.
  bool Contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// Every non-black pixel of `scan`, with its colour.
std::vector<std::pair<std::pair<int, int>, std::uint32_t>> LitPixels(const Rect& scan) {
  // Pixels are collected row by row from the left, so two areas of equal size holding the same
  // picture give lists that match entry by entry. Text drawn in black would not be found.
  std::vector<std::pair<std::pair<int, int>, std::uint32_t>> lit;
  for (int y = scan.y1; y < scan.y2; ++y)
    for (int x = scan.x1; x < scan.x2; ++x)
      if (std::uint32_t p = kit::test::BackBufferPixel(x, y)) lit.push_back({{x, y}, p});
  return lit;
}

// Keeps the black pixels too, so comparing two results compares whole pictures.
std::vector<std::uint32_t> Pixels(const Rect& r) {
  std::vector<std::uint32_t> out;
  for (int y = r.y1; y < r.y2; ++y)
    for (int x = r.x1; x < r.x2; ++x) out.push_back(kit::test::BackBufferPixel(x, y));
  return out;
}

int Width(const std::string& text, int font) {
  // Passes the length in bytes. A NUL inside the string still ends the measured text.
  return GetDrawStringWidthToHandle(text.c_str(), static_cast<int>(text.size()), font);
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears whatever an earlier test left in the kit. Headless mode and the virtual clock are
    // then chosen before DxLib_Init, so that the start already runs under them.
    kit::test::Reset();
    kit::test::SetHeadless(true);
    kit::test::UseVirtualClock(0);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override {
    DxLib_End();
    // Drops settings that would otherwise outlive the test, such as a pump hook or the call log
    // switch.
    kit::test::Reset();
  }
};

// ---- drawing ----

struct TypeCase {
  const char* label;
  int type;
  bool solid;  // coverage is all or nothing
};

class GlyphPlacementTest : public TextTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(GlyphPlacementTest, LetterStaysInsideItsLineBox) {
  int font = CreateFontToHandle(nullptr, 16, -1, GetParam().type);
  ASSERT_NE(font, -1);
  int w = Width("A", font);
  ASSERT_GT(w, 0);
  ASSERT_EQ(DrawStringToHandle(100, 50, "A", kWhite, font), 0);

  // As wide as the measured advance and as tall as the font size, which is the space a caller
  // reserves for the text.
  const Rect box{100, 50, 100 + w, 50 + 16};
  // Scans well beyond the box on all sides, so pixels outside it are found and not missed.
  auto lit = LitPixels({60, 20, 160, 100});
  ASSERT_FALSE(lit.empty());
  bool partial = false;
  for (const auto& [at, colour] : lit) {
    EXPECT_TRUE(box.Contains(at.first, at.second)) << at.first << ',' << at.second;
    // White text over black gives another colour only where a pixel is partly covered, which is
    // what smoothing does.
    if (colour != kWhite) partial = true;
  }
  EXPECT_EQ(partial, !GetParam().solid);
}

INSTANTIATE_TEST_SUITE_P(Text, GlyphPlacementTest,
                         ::testing::Values(TypeCase{"normal", DX_FONTTYPE_NORMAL, true},
                                           TypeCase{"default_type", -1, true},
                                           TypeCase{"antialiased", DX_FONTTYPE_ANTIALIASING, false}),
                         ByLabel());

// `outlined` needs both an edged font type and a non-zero edge colour; the table below takes away
// one of the two at a time.
struct EdgeCase {
  const char* label;
  int type;
  unsigned int edge_colour;
  bool outlined;
};

class EdgeTest : public TextTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, OutlineOnlyForEdgedFontsWithAnEdgeColour) {
  int font = CreateFontToHandle(nullptr, 16, -1, GetParam().type);
  int w = Width("AB", font);
  ASSERT_EQ(DrawStringToHandle(100, 50, "AB", kWhite, font, GetParam().edge_colour), 0);
  // The outline is one pixel round the glyphs.
  const Rect grown{99, 49, 100 + w + 1, 50 + 16 + 1};
  int red = 0, white = 0;
  for (const auto& [at, colour] : LitPixels({60, 20, 160, 100})) {
    EXPECT_TRUE(grown.Contains(at.first, at.second)) << at.first << ',' << at.second;
    // Only pure red and pure white are counted. Blended pixels of the smoothed font fall in
    // neither group but must still lie inside the grown box.
    red += colour == kRed;
    white += colour == kWhite;
  }
  EXPECT_GT(white, 0);
  EXPECT_EQ(red > 0, GetParam().outlined);
}

INSTANTIATE_TEST_SUITE_P(
    Text, EdgeTest,
    ::testing::Values(EdgeCase{"edge", DX_FONTTYPE_EDGE, kRed, true},
                      EdgeCase{"antialiased_edge", DX_FONTTYPE_ANTIALIASING_EDGE, kRed, true},
                      EdgeCase{"edge_colour_zero", DX_FONTTYPE_EDGE, 0, false},
                      EdgeCase{"normal_ignores_edge", DX_FONTTYPE_NORMAL, kRed, false}),
    ByLabel());

TEST_F(TextTest, JapaneseTextDraws) {
  std::string text = Sjis("予期しない例外");
  int w = GetDrawStringWidth(text.c_str(), static_cast<int>(text.size()));
  // The text has seven characters of two bytes each, and full-width characters share one advance.
  EXPECT_EQ(w, 7 * GetDrawStringWidth(Sjis("予").c_str(), 2));
  ASSERT_EQ(DrawString(10, 10, text.c_str(), kWhite), 0);
  auto lit = LitPixels({0, 0, 200, 60});
  ASSERT_FALSE(lit.empty());
  // The default font is 16 pixels high, which sets the height of the box.
  const Rect box{10, 10, 10 + w, 10 + 16};
  for (const auto& [at, colour] : lit) EXPECT_TRUE(box.Contains(at.first, at.second));
}

TEST_F(TextTest, LoneLeadByteAtTheEndDrawsNothingForIt) {
  const Rect area{0, 0, 100, 40};
  // 0x82 starts a two-byte character whose second byte never comes. The call still succeeds and
  // must not read past the end of the string.
  ASSERT_EQ(DrawString(10, 10, "AB\x82", kWhite), 0);
  auto with_lead = Pixels(area);
  // The second drawing needs a black screen again, or pixels left by the first would make the
  // comparison pass.
  ClsDrawScreen();
  DrawString(10, 10, "AB", kWhite);
  EXPECT_EQ(with_lead, Pixels(area));
}

TEST_F(TextTest, NewlineStartsTheNextLineAtX) {
  // With a size of 20 the next line starts 20 pixels lower, at y = 60, so the two scanned areas
  // touch without overlapping.
  int font = CreateFontToHandle(nullptr, 20, -1, DX_FONTTYPE_NORMAL);
  int w = Width("A", font);
  ASSERT_EQ(DrawStringToHandle(30, 40, "A\nA", kWhite, font), 0);
  auto first = LitPixels({30, 40, 30 + w, 60});
  auto second = LitPixels({30, 60, 30 + w, 80});
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  // Both scans run in the same order, so equal letters pair up by index: the same x, and y larger
  // by one line.
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(second[i].first.first, first[i].first.first);
    EXPECT_EQ(second[i].first.second, first[i].first.second + 20);
  }
}

TEST_F(TextTest, LargerFontFillsATallerLine) {
  int font = CreateFontToHandle(nullptr, 40, -1, DX_FONTTYPE_NORMAL);
  ASSERT_EQ(DrawStringToHandle(0, 0, "H", kWhite, font), 0);
  auto lit = LitPixels({0, 0, 100, 100});
  ASSERT_FALSE(lit.empty());
  int bottom = 0;
  for (const auto& [at, colour] : lit) bottom = std::max(bottom, at.second);
  // The lowest pixel of H must lie beyond the reach of a 16-pixel line yet inside the 40-pixel
  // one.
  EXPECT_GT(bottom, 20);
  EXPECT_LT(bottom, 40);
}

TEST_F(TextTest, DefaultFontFollowsSetFontSize) {
  EXPECT_EQ(GetFontSize(), 16);
  // Measured before any change, as the width that must come back at the end.
  int small = GetDrawStringWidth("ABC", 3);
  SetFontSize(32);
  EXPECT_EQ(GetFontSize(), 32);
  EXPECT_GT(GetDrawStringWidth("ABC", 3), small);
  // A size of 0 selects the default of 16 again and does not fail.
  SetFontSize(0);
  EXPECT_EQ(GetFontSize(), 16);
  EXPECT_EQ(GetDrawStringWidth("ABC", 3), small);
}

// ---- widths ----

TEST_F(TextTest, WidthsGrowWithTheText) {
  int a = GetDrawStringWidth("A", 1);
  EXPECT_GT(a, 0);
  EXPECT_GT(GetDrawStringWidth("AB", 2), a);
  EXPECT_GT(GetDrawStringWidth(Sjis("あ").c_str(), 2), a);
  // No text has no width; this is a valid result and not the -1 of a failure.
  EXPECT_EQ(GetDrawStringWidth("", 0), 0);
}

// `text` is a std::string so that it can hold a NUL in the middle, and `length` counts bytes and
// may end inside a character.
struct WidthCase {
  const char* label;
  std::string text;
  int length;
  std::string same_as;  // whole text of the same width
};

class WidthTest : public TextTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthTest, MeasuresWholeCharactersOfTheLongestLine) {
  const WidthCase& c = GetParam();
  int font = CreateFontToHandle(nullptr, 16, -1, DX_FONTTYPE_ANTIALIASING);
  // The same rule is checked twice, for a font handle and for the default font.
  EXPECT_EQ(GetDrawStringWidthToHandle(c.text.c_str(), c.length, font), Width(c.same_as, font));
  EXPECT_EQ(GetDrawStringWidth(c.text.c_str(), c.length),
            GetDrawStringWidth(c.same_as.c_str(), static_cast<int>(c.same_as.size())));
}

// Two bytes of "A\x82\xa0" end in the middle of the kana, so only A counts. A line break does not
// add widths up: the longest line decides, wherever it stands. A negative length means the whole
// string. The literal before "B" is split because B is a hex digit and would otherwise become part
// of the escape.
INSTANTIATE_TEST_SUITE_P(
    Text, WidthTest,
    ::testing::Values(WidthCase{"length_cuts_double_byte", "A\x82\xa0", 2, "A"},
                      WidthCase{"length_keeps_double_byte", "A\x82\xa0" "B", 3, "A\x82\xa0"},
                      WidthCase{"lone_lead_at_end", "AB\x82", 3, "AB"},
                      WidthCase{"stops_at_nul", std::string("A\0BB", 4), 4, "A"},
                      WidthCase{"stops_at_length", "ABCD", 2, "AB"},
                      WidthCase{"longest_first_line", "AAAA\nA", 6, "AAAA"},
                      WidthCase{"longest_last_line", "A\nAAAA", 6, "AAAA"},
                      WidthCase{"negative_length_whole", "ABC", -1, "ABC"}),
    ByLabel());

TEST_F(TextTest, FormatWidthsMeasureTheFormattedText) {
  int font = CreateFontToHandle(nullptr, 24, -1, DX_FONTTYPE_NORMAL);
  // The formatted text "1234 pts" is eight bytes long, so the plain call measures it whole.
  EXPECT_EQ(GetDrawFormatStringWidth("%d pts", 1234), GetDrawStringWidth("1234 pts", 8));
  EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "%s%c", "ab", 'c'), Width("abc", font));
}

// For two-byte characters 2047 / 2 leaves one byte over, so 1023 characters, or 2046 bytes, are
// kept and the odd byte must not become half a character.
struct CutCase {
  const char* label;
  std::string unit;
  int units;
  int units_kept;  // whole characters inside 2047 bytes
};

class FormatCutTest : public TextTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FormatCutTest, LongOutputIsCutAtACharacter) {
  const CutCase& c = GetParam();
  int font = CreateFontToHandle(nullptr, 16, -1, DX_FONTTYPE_NORMAL);
  std::string long_text, kept;
  for (int i = 0; i < c.units; ++i) long_text += c.unit;
  for (int i = 0; i < c.units_kept; ++i) kept += c.unit;
  // The kept text is measured directly, so equal widths show where the formatted one was cut.
  EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "%s", long_text.c_str()), Width(kept, font));
  // Drawing goes through the same overlong text and must report success in spite of the cut.
  EXPECT_EQ(DrawFormatStringToHandle(0, 0, kWhite, font, "%s", long_text.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Text, FormatCutTest,
                         ::testing::Values(CutCase{"single_byte", "A", 3000, 2047},
                                           CutCase{"double_byte", "\x82\xa0", 1100, 1023}),
                         ByLabel());

// ---- fonts and handles ----

struct StateCase {
  const char* label;
  int size, thickness;
  int expected_size, expected_thickness;
};

class FontStateTest : public TextTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(FontStateTest, ReportsSizeAndThicknessOfCreation) {
  const StateCase& c = GetParam();
  int font = CreateFontToHandle("MS Gothic", c.size, c.thickness, DX_FONTTYPE_NORMAL);
  ASSERT_NE(font, -1);
  int size = 0, thickness = 0;
  // Outputs the caller does not want may be null, here the name and in the next call the numbers.
  ASSERT_EQ(GetFontStateToHandle(nullptr, &size, &thickness, font), 0);
  EXPECT_EQ(size, c.expected_size);
  EXPECT_EQ(thickness, c.expected_thickness);
  char name[64] = {};
  ASSERT_EQ(GetFontStateToHandle(name, nullptr, nullptr, font), 0);
  EXPECT_STREQ(name, "MS Gothic");
  // Any face name falls back to the gothic face, so it still measures.
  EXPECT_GT(Width("A", font), 0);
}

// A size of zero or less becomes 16, and a thickness of -1 becomes 6. Other values come back as
// given, so in the last case only the size is replaced.
INSTANTIATE_TEST_SUITE_P(Text, FontStateTest,
                         ::testing::Values(StateCase{"given", 24, 3, 24, 3},
                                           StateCase{"defaults", 0, -1, 16, 6},
                                           StateCase{"negative_size_bold", -5, 8, 16, 8}),
                         ByLabel());

TEST_F(TextTest, BoldIsHeavierThanNormal) {
  // 6 and 7 are neighbours, so the test fixes the very step at which a font turns bold.
  int normal = CreateFontToHandle(nullptr, 24, 6, DX_FONTTYPE_NORMAL);
  int bold = CreateFontToHandle(nullptr, 24, 7, DX_FONTTYPE_NORMAL);
  DrawStringToHandle(0, 0, "I", kWhite, normal);
  DrawStringToHandle(100, 0, "I", kWhite, bold);
  // Both areas are 60 by 40 pixels, so the counts compare directly.
  EXPECT_GT(LitPixels({100, 0, 160, 40}).size(), LitPixels({0, 0, 60, 40}).size());
}

// Bold is heavier but keeps the advance of its size: a bold text is as wide
// as a regular one and fits the same cells.
TEST_F(TextTest, BoldKeepsTheRegularAdvance) {
  // Mixes half-width letters, a space and a full-width kana, so both kinds of advance are checked.
  const std::string text = "WPNS OFF" + Sjis("あ");
  for (int size : {12, 20, 28}) {
    const int regular = CreateFontToHandle(nullptr, size, 3, DX_FONTTYPE_NORMAL);
    for (int thickness : {7, 8, 9}) {
      const int bold = CreateFontToHandle(nullptr, size, thickness, DX_FONTTYPE_NORMAL);
      EXPECT_EQ(Width(text, bold), Width(text, regular)) << size << "/" << thickness;
    }
  }
}

TEST_F(TextTest, BadHandlesDrawNothingAndFail) {
  // Four kinds of bad handle are tried: -1, a number never given out, one deleted singly and one
  // ended by InitFontToHandle.
  int deleted = CreateFontToHandle(nullptr, 16, -1);
  ASSERT_EQ(DeleteFontToHandle(deleted), 0);
  EXPECT_EQ(DeleteFontToHandle(deleted), -1);
  int cleared = CreateFontToHandle(nullptr, 16, -1);
  ASSERT_EQ(InitFontToHandle(), 0);
  // Created after the others have ended: if the kit reused their numbers, an old handle would
  // reach this font and the checks below would fail.
  int live = CreateFontToHandle(nullptr, 16, -1);
  ASSERT_NE(live, -1);

  for (int font : {-1, 0x7FFFFF, deleted, cleared}) {
    SCOPED_TRACE(font);
    EXPECT_EQ(DrawStringToHandle(10, 10, "A", kWhite, font), -1);
    EXPECT_EQ(DrawFormatStringToHandle(10, 10, kWhite, font, "%d", 7), -1);
    EXPECT_EQ(GetDrawStringWidthToHandle("A", 1, font), -1);
    EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "%d", 7), -1);
    int size = 0;
    EXPECT_EQ(GetFontStateToHandle(nullptr, &size, nullptr, font), -1);
  }
  // Must come before the last drawing, which lights pixels in this same area.
  EXPECT_TRUE(LitPixels({0, 0, 80, 40}).empty());
  EXPECT_EQ(DrawStringToHandle(10, 10, "A", kWhite, live), 0);
}

TEST_F(TextTest, HandlesFromAnEarlierStartStayInvalid) {
  int font = CreateFontToHandle(nullptr, 16, -1);
  DxLib_End();
  ASSERT_EQ(DxLib_Init(), 0);
  int fresh = CreateFontToHandle(nullptr, 16, -1);
  // Numbers must differ across a restart, or a handle kept from the earlier run would quietly draw
  // with a new font.
  EXPECT_NE(fresh, font);
  EXPECT_EQ(DrawStringToHandle(0, 0, "A", kWhite, font), -1);
}

// ---- the call log ----

TEST_F(TextTest, DrawCallsAreLoggedWithTheirText) {
  // Created before logging starts, so it adds no entry.
  int font = CreateFontToHandle(nullptr, 16, -1);
  kit::test::EnableCallLog(true);
  DrawString(1, 2, "hi", kRed);
  DrawStringToHandle(3, 4, "yo", kWhite, font, kRed);
  DrawFormatString(5, 6, kWhite, "HP %d", 5);
  DrawFormatStringToHandle(7, 8, kWhite, font, "%s!", "go");
  DrawStringToHandle(9, 9, "x", kWhite, -1);

  const std::string f = std::to_string(font);
  // Colours are logged in decimal: 0xFF0000 is 16711680 and 0xFFFFFF is 16777215. Where the edge
  // colour was left out, a trailing 0 stands for it. The format calls log the finished text, not
  // the pattern, and the failing call on -1 is logged as well.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"DrawString", "1 2 hi 16711680 0"},
      {"DrawStringToHandle", "3 4 yo 16777215 " + f + " 16711680"},
      {"DrawFormatString", "5 6 16777215 HP 5"},
      {"DrawFormatStringToHandle", "7 8 16777215 " + f + " go!"},
      {"DrawStringToHandle", "9 9 x 16777215 -1 0"},
  };
  const auto& log = kit::test::CallLog();
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].name, expected[i].first);
    EXPECT_EQ(log[i].args, expected[i].second);
  }
}

// ---- the text box ----

class KeyInputTest : public TextTest {
 protected:
  // Runs the box with actions keyed by its own pump number (1 for its first);
  // closes the window after a while so a box that never returns fails
  // instead of hanging.
  int Run(std::map<int, std::function<void()>> script, int max_length, int cancel_valid,
          int x = 0, int y = 0) {
    // The kit counts pumps without a break, so the count at entry is subtracted and each run's
    // script starts at 1, even for a second run in one test.
    const int base = kit::test::PumpCount();
    // KeyInputString does not return until the box ends, so the hook is the only way to act while
    // it runs. The script is moved into the hook, which stays set after this function returns and
    // must own what it uses.
    kit::test::SetPumpHook([script = std::move(script), base](int pump) {
      if (auto it = script.find(pump - base); it != script.end()) it->second();
      // The longest script ends at pump 81, so 400 leaves ample room before the run counts as
      // stuck.
      if (pump - base > 400) kit::test::RequestClose();
    });
    // Filled with a visible letter, so a missing terminator or an untouched buffer shows up in the
    // comparisons.
    std::memset(buffer, 'z', sizeof buffer);
    return KeyInputString(x, y, max_length, buffer, cancel_valid);
  }
  // Holds its own copy of the text, because the action runs later, inside the box.
  static std::function<void()> Type(std::string text) {
    return [text] { kit::test::TypeText(text); };
  }
  // The key keeps the given state until another action changes it, so a full press needs two
  // entries.
  static std::function<void()> Key(int code, bool down) {
    return [=] { kit::test::SetKey(code, down); };
  }
  // Must hold the largest max_length used here, 10, plus the terminator.
  char buffer[64];
};

struct TypedCase {
  const char* label;
  std::string typed;
  int max_length;
  std::string expected;
};

class KeyInputTypedTest : public KeyInputTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(KeyInputTypedTest, KeepsWholeCharactersThatFit) {
  const TypedCase& c = GetParam();
  // Enter comes two pumps after the text, so the text has been taken in before the box closes.
  ASSERT_EQ(Run({{1, Type(c.typed)}, {3, Key(KEY_INPUT_RETURN, true)}}, c.max_length, 1), 1);
  EXPECT_EQ(std::string(buffer), c.expected);
}

// The limit counts bytes. Three kana need 6, so a limit of 5 keeps two of them, 4 bytes. In the
// mixed case a and あ take 3, い would make 5 and is dropped, and b brings it to 4. A typed carriage
// return is dropped like other control bytes and does not confirm.
INSTANTIATE_TEST_SUITE_P(
    Text, KeyInputTypedTest,
    ::testing::Values(TypedCase{"ascii", "abc", 10, "abc"},
                      TypedCase{"japanese_cut", Sjis("あいう"), 5, Sjis("あい")},
                      // What does not fit is dropped; a later narrower character still fits.
                      TypedCase{"mixed_cut", "a" + Sjis("あい") + "b", 4, "a" + Sjis("あ") + "b"},
                      TypedCase{"zero_length", "abc", 0, ""},
                      TypedCase{"control_bytes_dropped", "a\tb\x7f" "c\r", 10, "abc"},
                      TypedCase{"lone_lead_dropped", "ab\x82", 10, "ab"}),
    ByLabel());

TEST_F(KeyInputTest, NumpadEnterConfirms) {
  EXPECT_EQ(Run({{1, Type("7")}, {2, Key(KEY_INPUT_NUMPADENTER, true)}}, 8, 0), 1);
  EXPECT_STREQ(buffer, "7");
}

TEST_F(KeyInputTest, EscapeCancelsOnlyWhenAllowed) {
  EXPECT_EQ(Run({{1, Type("abc")}, {2, Key(KEY_INPUT_ESCAPE, true)}}, 10, 1), 2);
  // Cancelling gives 2 and an empty string, not the text typed so far.
  EXPECT_EQ(buffer[0], 0);

  // Escape is still down from the first run. It is released so that the second run sees a fresh
  // press and really tests that the press is ignored.
  kit::test::SetKey(KEY_INPUT_ESCAPE, false);
  EXPECT_EQ(Run({{1, Type("abc")},
                 {2, Key(KEY_INPUT_ESCAPE, true)},
                 {4, Key(KEY_INPUT_RETURN, true)}},
                10, 0),
            1);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(KeyInputTest, EnterHeldAtEntryMustBeReleasedFirst) {
  kit::test::SetKey(KEY_INPUT_RETURN, true);
  int start = kit::test::PumpCount();
  // Enter is down from before the box opens until pump 3, and typing works meanwhile. Only the new
  // press at pump 5 may confirm.
  EXPECT_EQ(Run({{2, Type("x")}, {3, Key(KEY_INPUT_RETURN, false)}, {5, Key(KEY_INPUT_RETURN, true)}},
                10, 1),
            1);
  EXPECT_STREQ(buffer, "x");
  // The exact count shows that the held key did not close the box early.
  EXPECT_EQ(kit::test::PumpCount(), start + 5);
}

TEST_F(KeyInputTest, TextTypedBeforeTheBoxIsIgnored) {
  // Text waiting from before must be thrown away when the box opens, or the result would be
  // "oldnew".
  kit::test::TypeText("old");
  EXPECT_EQ(Run({{1, Type("new")}, {2, Key(KEY_INPUT_RETURN, true)}}, 10, 1), 1);
  EXPECT_STREQ(buffer, "new");
}

TEST_F(KeyInputTest, BackspaceRemovesAWholeCharacter) {
  // The text is three bytes, and one press must take off both bytes of the kana. Removing a single
  // byte would leave a lone lead byte in front of b.
  EXPECT_EQ(Run({{1, Type("a" + Sjis("あ"))},
                 {2, Key(KEY_INPUT_BACK, true)},
                 {3, Key(KEY_INPUT_BACK, false)},
                 {4, Type("b")},
                 {5, Key(KEY_INPUT_RETURN, true)}},
                10, 1),
            1);
  EXPECT_STREQ(buffer, "ab");
}

// Held time is (release_pump - 2) * 16 ms: 16 for the tap, 288 for the short hold and 1248 for the
// long one. The first two remove one letter; the last repeats until all eight are gone, and
// further repeats on the empty text do no harm.
struct HoldCase {
  const char* label;
  int release_pump;  // Backspace is pressed at pump 2; a pump is 16 ms
  const char* expected;
};

class BackspaceHoldTest : public KeyInputTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BackspaceHoldTest, RepeatsOnlyAfterADelay) {
  const HoldCase& c = GetParam();
  EXPECT_EQ(Run({{1, Type("abcdefgh")},
                 {2, Key(KEY_INPUT_BACK, true)},
                 {c.release_pump, Key(KEY_INPUT_BACK, false)},
                 {c.release_pump + 1, Key(KEY_INPUT_RETURN, true)}},
                10, 1),
            1);
  EXPECT_STREQ(buffer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Text, BackspaceHoldTest,
                         ::testing::Values(HoldCase{"tap", 3, "abcdefg"},
                                           HoldCase{"short_hold", 20, "abcdefg"},
                                           HoldCase{"long_hold", 80, ""}),
                         ByLabel());

TEST_F(KeyInputTest, ClosingTheWindowFails) {
  // A closed window gives -1, distinct from 1 for confirmed and 2 for cancelled.
  EXPECT_EQ(Run({{1, Type("abc")}, {2, [] { kit::test::RequestClose(); }}}, 10, 1), -1);
}

TEST_F(KeyInputTest, RejectsBadArguments) {
  EXPECT_EQ(KeyInputString(0, 0, 10, nullptr, 1), -1);
  // A negative limit fails at once, while a limit of 0 is valid and gives an empty string, as the
  // typed cases show.
  EXPECT_EQ(KeyInputString(0, 0, -1, buffer, 1), -1);
}

TEST_F(KeyInputTest, DrawsOverTheSavedPictureAndRestoresIt) {
  // Stands for the game's picture; it lies away from the box at 200,100, so the two can be checked
  // separately.
  DrawBox(0, 0, 50, 50, kRed, 1);
  // With alpha 0 nothing drawn in the game's mode would be visible, so the box has to set its own
  // mode while it draws and put this one back.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 0);  // the box must show whatever the game set
  ASSERT_EQ(Run({{1, Type("abc")}, {2, Key(KEY_INPUT_RETURN, true)}}, 10, 1, 200, 100), 1);
  int w = GetDrawStringWidth("abc", 3);
  // The last frame shown holds the picture and the typed text.
  EXPECT_EQ(kit::test::PresentedPixel(10, 10), kRed);
  int lit = 0;
  // Sixteen rows, the height of the default font, from the point where the box was placed.
  for (int y = 100; y < 116; ++y)
    for (int x = 200; x < 200 + w; ++x) lit += kit::test::PresentedPixel(x, y) != 0;
  EXPECT_GT(lit, 0);
  // The game gets back its own picture and drawing state.
  EXPECT_EQ(kit::test::BackBufferPixel(10, 10), kRed);
  // Scans a margin round the box as well, so anything it left in the back buffer, frame or text,
  // is found.
  EXPECT_TRUE(LitPixels({190, 90, 300, 130}).empty());
  EXPECT_EQ(kit::detail::State().blend_mode, DX_BLENDMODE_ALPHA);
}

}  // namespace
