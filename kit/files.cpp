// Paths as the game spells them, resolved under the working directory.
//
// The game names its data with either case ("./Res/..." and "./res/...") and
// with '\' or '/' as separators; on a case-sensitive file system each component
// is matched without regard to case, so one data folder serves every spelling.
// Names never leave the working directory: absolute names and ".." are refused.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace fs = std::filesystem;

namespace kit::detail {
namespace {

struct MissingFiles {
  std::vector<std::string> list;
  std::set<std::string> seen;
};

MissingFiles& Missing() {
  static MissingFiles m;
  return m;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Splits a game path into its components; nullopt when the path is absolute,
// climbs out with "..", or is empty.
std::optional<std::vector<std::string>> Components(std::string_view game_path) {
  std::string path(game_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || path[0] == '/') return std::nullopt;
  if (path.size() >= 2 && path[1] == ':') return std::nullopt;  // a drive letter
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

// The entry of `dir` matching `name`: the exact spelling when it exists, else
// the first case-insensitive match in sorted order (so the choice is stable).
std::optional<std::string> MatchEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return name;
  std::optional<std::string> best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualNoCase(entry, name) && (!best || entry < *best)) best = entry;
  }
  return best;
}

std::optional<std::string> Resolve(std::string_view game_path, bool for_write) {
  auto parts = Components(game_path);
  if (!parts) return std::nullopt;
  fs::path real = ".";
  for (size_t i = 0; i < parts->size(); ++i) {
    const std::string& name = (*parts)[i];
    bool last = i + 1 == parts->size();
    std::optional<std::string> match = MatchEntry(real, name);
    if (!match) {
      if (for_write && last) {
        real /= name;
        return real.string();
      }
      return std::nullopt;
    }
    real /= *match;
  }
  std::error_code ec;
  if (!for_write && fs::is_directory(real, ec)) return std::nullopt;
  return real.string();
}

}  // namespace

std::optional<std::string> ResolvePath(std::string_view game_path, bool note_miss) {
  std::optional<std::string> real = Resolve(game_path, false);
  if (!real && note_miss) kit::NoteMissingFile(game_path);
  return real;
}

void ResetMissingFiles() {
  Missing().list.clear();
  Missing().seen.clear();
}

}  // namespace kit::detail

namespace kit {

std::optional<std::string> ResolveReadPath(std::string_view game_path) {
  return detail::ResolvePath(game_path, true);
}

std::optional<std::string> ResolveWritePath(std::string_view game_path) {
  return detail::Resolve(game_path, true);
}

void NoteMissingFile(std::string_view game_path) {
  auto& m = detail::Missing();
  std::string name(game_path);
  if (m.seen.insert(name).second) m.list.push_back(std::move(name));
}

namespace test {
const std::vector<std::string>& MissingFiles() { return detail::Missing().list; }
}  // namespace test

}  // namespace kit
