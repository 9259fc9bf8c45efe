// Code page 932 <-> UTF-8 conversion and single-character decoding.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "kit/internal.h"
#include "kit/kit.h"

namespace {

// Names parameterised cases after their label.
struct ByLabel {
  template <typename P>
  std::string operator()(const ::testing::TestParamInfo<P>& p) const {
    return p.param.label;
  }
};

// Shows a case by its label in test output instead of its raw bytes.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.label, os) {
  return os << c.label;
}

struct Pair {
  const char* label;
  std::string cp932;
  std::string utf8;
};

class Cp932PairTest : public ::testing::TestWithParam<Pair> {};

TEST_P(Cp932PairTest, ConvertsBothWays) {
  const Pair& p = GetParam();
  EXPECT_EQ(kit::Cp932ToUtf8(p.cp932), p.utf8);
  EXPECT_EQ(kit::Utf8ToCp932(p.utf8), p.cp932);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Cp932PairTest,
    ::testing::Values(
        Pair{"ascii", "Hello, world! ~\\", "Hello, world! ~\\"},
        Pair{"empty", "", ""},
        Pair{"hiragana", "\x82\xa0\x82\xa2\x82\xa4", "あいう"},
        Pair{"kanji", "\x97\x5c\x8a\xfa", "予期"},
        // Trail bytes that are '\\' in ASCII must stay inside their character.
        Pair{"backslash_trail", "\x83\x5c\x95\x5c", "ソ表"},
        Pair{"halfwidth_katakana", "\xb1\xb2\xb3\xdf\xa1", "ｱｲｳﾟ｡"},
        Pair{"nec_row13", "\x87\x40\x87\x54", "①Ⅰ"},
        Pair{"ibm_extension", "\xfa\x40\xfa\x5c", "ⅰ纊"},
        Pair{"fullwidth_signs", "\x81\x60\x81\x5f\x81\x7c\x81\xca", "～＼－￢"},
        Pair{"mixed",
             "\x97\x5c\x8a\xfa\x82\xb5\x82\xc8\x82\xa2\x97\xe1\x8a\x4f\x82\xaa"
             "throw\x82\xb3\x82\xea\x82\xdc\x82\xb5\x82\xbd\x81\x42",
             "予期しない例外がthrowされました。"}),
    ByLabel());

struct OneWay {
  const char* label;
  std::string in;
  std::string out;
};

class Cp932ToUtf8BadInputTest : public ::testing::TestWithParam<OneWay> {};

TEST_P(Cp932ToUtf8BadInputTest, ReplacesWithoutLosingWhatFollows) {
  EXPECT_EQ(kit::Cp932ToUtf8(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Cp932ToUtf8BadInputTest,
    ::testing::Values(OneWay{"cut_at_end", "A\x82", "A\uFFFD"},
                      OneWay{"lone_lead_only", "\x82", "\uFFFD"},
                      // A bad trail costs one byte: the byte after the lead is read again.
                      OneWay{"bad_trail_space", "\x82 A", "\uFFFD A"},
                      OneWay{"bad_trail_7f", "\x82\x7f", "\uFFFD\x7f"},
                      OneWay{"not_a_lead_80", "\x80" "A", "\uFFFD" "A"},
                      OneWay{"not_a_lead_a0", "\xa0", "\uFFFD"},
                      OneWay{"not_a_lead_fd_ff", "\xfd\xfe\xff", "\uFFFD\uFFFD\uFFFD"}),
    ByLabel());

class Utf8ToCp932BadInputTest : public ::testing::TestWithParam<OneWay> {};

TEST_P(Utf8ToCp932BadInputTest, BecomesQuestionMarks) {
  EXPECT_EQ(kit::Utf8ToCp932(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Utf8ToCp932BadInputTest,
    ::testing::Values(OneWay{"stray_continuation", "a\x80" "b", "a?b"},
                      OneWay{"invalid_byte", "\xff", "?"},
                      // A cut sequence is one error, and the ASCII after it survives.
                      OneWay{"cut_sequence", "\xe3\x81" "A", "?A"},
                      OneWay{"cut_at_end", "\xe3\x81", "?"},
                      OneWay{"overlong_slash", "\xc0\xaf", "??"},
                      OneWay{"overlong_three_byte", "\xe0\x80\xaf", "???"},
                      OneWay{"surrogate", "\xed\xa0\x80", "???"},
                      OneWay{"above_unicode", "\xf4\x90\x80\x80", "????"},
                      OneWay{"no_932_form", "é€😀", "???"},
                      OneWay{"replacement_char", "\uFFFD", "?"}),
    ByLabel());

// Where several codes share a character, the one Windows writes is chosen.
TEST(Cp932Test, SharedCharactersEncodeToThePreferredCode) {
  EXPECT_EQ(kit::Utf8ToCp932("￢"), "\x81\xca");    // not EEF9 or FA54
  EXPECT_EQ(kit::Utf8ToCp932("∵"), "\x81\xe6");    // not 879A or FA5B
  EXPECT_EQ(kit::Utf8ToCp932("Ⅰ"), "\x87\x54");    // not FA4A
  EXPECT_EQ(kit::Utf8ToCp932("纊"), "\xfa\x5c");    // not ED40
  // Both copies still decode.
  EXPECT_EQ(kit::Cp932ToUtf8("\xed\x40\xee\xf9"), "纊￢");
}

// Every double-byte code that decodes must come back to the same character.
TEST(Cp932Test, EveryMappedDoubleByteCodeRoundTrips) {
  int mapped = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead <= 0xDF) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      std::string utf8 = kit::Cp932ToUtf8(code);
      if (utf8 == "\uFFFD") continue;
      ++mapped;
      std::string back = kit::Utf8ToCp932(utf8);
      ASSERT_EQ(back.size(), 2u) << std::hex << lead << ' ' << trail;
      ASSERT_EQ(kit::Cp932ToUtf8(back), utf8) << std::hex << lead << ' ' << trail;
    }
  }
  // JIS X 0208, the NEC and IBM extensions and the user area: well over 7,000.
  EXPECT_GT(mapped, 7000);
}

struct DecodeCase {
  const char* label;
  std::string bytes;
  size_t view_length;  // decoding sees only this much of `bytes`
  size_t start;
  char32_t code_point;
  size_t next;
};

class DecodeCp932Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCp932Test, ReturnsTheCharacterAndAdvances) {
  const DecodeCase& c = GetParam();
  size_t i = c.start;
  EXPECT_EQ(kit::detail::DecodeCp932(std::string_view(c.bytes.data(), c.view_length), i),
            c.code_point);
  EXPECT_EQ(i, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Text, DecodeCp932Test,
    ::testing::Values(DecodeCase{"ascii", "A", 1, 0, U'A', 1},
                      DecodeCase{"nul", std::string(1, '\0'), 1, 0, 0, 1},
                      DecodeCase{"halfwidth_kana", "\xb1", 1, 0, 0xFF71, 1},
                      DecodeCase{"double_byte", "x\x82\xa0", 3, 1, U'あ', 3},
                      DecodeCase{"user_area", "\xf0\x40", 2, 0, 0xE000, 2},
                      // The trail lies past the view's end and must not be read.
                      DecodeCase{"trail_outside_view", "\x82\xa0", 1, 0, 0xFFFD, 1},
                      DecodeCase{"bad_trail", "\x82\x20", 2, 0, 0xFFFD, 1},
                      DecodeCase{"unassigned_pair", "\x85\x40", 2, 0, 0xFFFD, 2},
                      DecodeCase{"bad_single", "\xff", 1, 0, 0xFFFD, 1}),
    ByLabel());

}  // namespace
