// Rewrites a UTF-8 source so that clang, which only knows UTF-8 as its
// execution character set, compiles the same bytes as g++ does with
// -fexec-charset=CP932: every non-ASCII character inside an ordinary string
// or character literal becomes its code page 932 bytes as octal escapes.
// Octal, because a trail byte of 0x5C would read as a backslash and \x would
// swallow the digits after it. Literals with an encoding prefix (u8, u, U, L)
// and comments stay as they are. Usage: cp932_literals IN OUT
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

bool ToCp932(const std::string& utf8, std::string* out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  std::string buf(in.size() * 2 + 8, '\0');
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = buf.data();
  size_t dst_left = buf.size();
  const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  out->assign(buf.data(), buf.size() - dst_left);
  return true;
}

bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the literal opening at `quote` carries an encoding prefix.
bool HasPrefix(const std::string& s, size_t quote) {
  size_t i = quote;
  while (i > 0 && IsIdentChar(s[i - 1])) --i;
  const std::string prefix = s.substr(i, quote - i);
  return prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L" || prefix == "u8R" ||
         prefix == "uR" || prefix == "UR" || prefix == "LR";
}

bool IsRaw(const std::string& s, size_t quote) { return quote > 0 && s[quote - 1] == 'R'; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cp932_literals IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cp932_literals: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string s((std::istreambuf_iterator<char>(in)), {});
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      const size_t end = s.find('\n', i);
      const size_t stop = end == std::string::npos ? s.size() : end;
      out.append(s, i, stop - i);
      i = stop;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const size_t end = s.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? s.size() : end + 2;
      out.append(s, i, stop - i);
      i = stop;
    } else if (c == '"' && IsRaw(s, i)) {
      // R"delim( ... )delim": copied whole.
      const size_t open = s.find('(', i);
      const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
      const size_t end = s.find(close, open);
      const size_t stop = end == std::string::npos ? s.size() : end + close.size();
      out.append(s, i, stop - i);
      i = stop;
    } else if (c == '"' || (c == '\'' && !(i > 0 && (s[i - 1] >= '0' && s[i - 1] <= '9')))) {
      // A digit separator (1'000) is no character literal.
      const bool keep = HasPrefix(s, i);
      out += c;
      ++i;
      while (i < s.size() && s[i] != c && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < s.size()) {
          out.append(s, i, 2);
          i += 2;
          continue;
        }
        if (static_cast<unsigned char>(s[i]) < 0x80 || keep) {
          out += s[i++];
          continue;
        }
        size_t j = i;
        while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x80) ++j;
        std::string bytes;
        if (!ToCp932(s.substr(i, j - i), &bytes)) {
          std::fprintf(stderr, "cp932_literals: %s: no code page 932 form at byte %zu\n", argv[1], i);
          return 1;
        }
        for (unsigned char b : bytes) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\%03o", b);
          out += esc;
        }
        i = j;
      }
      if (i < s.size()) out += s[i++];
    } else {
      out += c;
      ++i;
    }
  }
  const std::filesystem::path target(argv[2]);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::ofstream o(target, std::ios::binary);
  o << out;
  return o ? 0 : 1;
}
