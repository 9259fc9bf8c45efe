// Code page 932 <-> Unicode. The double-byte table is filled once from iconv
// so that decoding in the draw loop is a plain array read.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/internal.h"
#include "kit/kit.h"

namespace kit::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool IsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
constexpr bool IsHalfWidthKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

constexpr int kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);  // 60
constexpr int kTrailCount = (0x7E - 0x40 + 1) + (0xFC - 0x80 + 1);  // 188

constexpr int LeadIndex(unsigned char b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + (0x9F - 0x81 + 1); }
constexpr int TrailIndex(unsigned char b) { return b <= 0x7E ? b - 0x40 : b - 0x80 + (0x7E - 0x40 + 1); }
constexpr unsigned char LeadByte(int index) {
  return static_cast<unsigned char>(index < 0x9F - 0x81 + 1 ? 0x81 + index : 0xE0 + index - (0x9F - 0x81 + 1));
}
constexpr unsigned char TrailByte(int index) {
  return static_cast<unsigned char>(index < 0x7E - 0x40 + 1 ? 0x40 + index : 0x80 + index - (0x7E - 0x40 + 1));
}

// 0 marks a code with no Unicode form.
using DoubleByteTable = std::array<char32_t, kLeadCount * kTrailCount>;

std::unique_ptr<DoubleByteTable> BuildTable() {
  auto table = std::make_unique<DoubleByteTable>();
  table->fill(0);
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  // Without the converter every double-byte code decodes as U+FFFD; text still draws.
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (int l = 0; l < kLeadCount; ++l) {
    for (int t = 0; t < kTrailCount; ++t) {
      char in[2] = {static_cast<char>(LeadByte(l)), static_cast<char>(TrailByte(t))};
      unsigned char out[8] = {};
      char* in_ptr = in;
      char* out_ptr = reinterpret_cast<char*>(out);
      size_t in_left = 2, out_left = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) continue;
      // One code must give exactly one code point.
      if (in_left != 0 || sizeof out - out_left != 4) continue;
      char32_t cp = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                          (static_cast<std::uint32_t>(out[3]) << 24));
      if (cp != 0 && cp != kReplacement) (*table)[l * kTrailCount + t] = cp;
    }
  }
  iconv_close(cd);
  return table;
}

const DoubleByteTable& Table() {
  static const std::unique_ptr<DoubleByteTable> table = BuildTable();
  return *table;
}

// Several codes share a character (NEC and IBM extensions). Windows prefers
// JIS X 0208 and NEC row 13 first, then the IBM extension (FA-FC), and the
// NEC-selected copy of it (ED-EE) last; filling in that order keeps the first.
std::unordered_map<char32_t, std::uint16_t> BuildReverse() {
  const DoubleByteTable& table = Table();
  std::unordered_map<char32_t, std::uint16_t> map;
  map.reserve(8192);
  auto fill_leads = [&](unsigned char from, unsigned char to) {
    for (int lead = from; lead <= to; ++lead) {
      int l = LeadIndex(static_cast<unsigned char>(lead));
      for (int t = 0; t < kTrailCount; ++t) {
        char32_t cp = table[l * kTrailCount + t];
        if (cp != 0) map.emplace(cp, static_cast<std::uint16_t>((lead << 8) | TrailByte(t)));
      }
    }
  };
  fill_leads(0x81, 0x9F);
  fill_leads(0xE0, 0xEC);
  fill_leads(0xEF, 0xFC);
  fill_leads(0xED, 0xEE);
  return map;
}

const std::unordered_map<char32_t, std::uint16_t>& Reverse() {
  static const std::unordered_map<char32_t, std::uint16_t> map = BuildReverse();
  return map;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One UTF-8 character at text[i]. A bad sequence gives U+FFFD and consumes its
// longest valid prefix (at least one byte), so one error costs one '?'.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  unsigned char b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;       // overlong
    if (b == 0xED) hi = 0x9F;       // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;       // overlong
    if (b == 0xF4) hi = 0x8F;       // above U+10FFFF
  } else {
    ++i;
    return kReplacement;
  }
  ++i;
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return kReplacement;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < lo || c > hi) return kReplacement;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

char32_t DecodeCp932(std::string_view text, size_t& i) {
  if (i >= text.size()) {
    ++i;
    return kReplacement;
  }
  unsigned char b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  if (IsHalfWidthKana(b)) {
    ++i;
    return 0xFF61 + (b - 0xA1);
  }
  if (IsLead(b) && i + 1 < text.size()) {
    unsigned char t = static_cast<unsigned char>(text[i + 1]);
    if (IsTrail(t)) {
      // A well-formed pair with no Unicode form is still one character wide.
      i += 2;
      char32_t cp = Table()[LeadIndex(b) * kTrailCount + TrailIndex(t)];
      return cp != 0 ? cp : kReplacement;
    }
  }
  ++i;
  return kReplacement;
}

}  // namespace kit::detail

namespace kit {

std::string Cp932ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size();) detail::AppendUtf8(out, detail::DecodeCp932(text, i));
  return out;
}

std::string Utf8ToCp932(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto& reverse = detail::Reverse();
  for (size_t i = 0; i < text.size();) {
    char32_t cp = detail::DecodeUtf8(text, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp >= 0xFF61 && cp <= 0xFF9F) {
      out += static_cast<char>(0xA1 + (cp - 0xFF61));
    } else if (auto it = reverse.find(cp); it != reverse.end()) {
      out += static_cast<char>(it->second >> 8);
      out += static_cast<char>(it->second & 0xFF);
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace kit
