/*
 * Replaces a file through a temporary sibling and a rename, and moves damaged files out of the
 * way. Both jobs resolve the game path through the kit and report through one log helper. The
 * write limit is a single file-wide value that every WriteWhole call counts against from zero
 * until it is changed.
 */
#include "Control/cub_player_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

std::int64_t g_fail_after = -1;

void LogLine(const std::string& text) { AppendErrorNumbers(text.c_str(), nullptr, 0); }

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

void CubPlayerFile_CL::FailWritesAfter(std::int64_t bytes) { g_fail_after = bytes; }

std::string CubPlayerFile_CL::ReadPath(const char* game_path) {
  // A progress file that is missing is normal, so it is not noted as missing content.
  const std::optional<std::string> path = kit::ResolveWritePath(game_path);
  return path ? *path : std::string();
}

bool CubPlayerFile_CL::WriteWhole(const char* game_path, const void* data, std::size_t size) {
  const std::optional<std::string> path = kit::ResolveWritePath(game_path);
  if (!path) {
    LogLine(std::string("could not write ") + game_path);
    return false;
  }
  const std::string temp = *path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    LogLine(std::string("could not write ") + game_path);
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  bool ok = true;
  std::size_t written = 0;
  // Written in pieces so the test seam can stop a write halfway.
  while (ok && written < size) {
    std::size_t piece = size - written < 4096 ? size - written : 4096;
    if (g_fail_after >= 0) {
      // With a limit of 5000 and a longer file, the pieces are 4096 and 904 bytes, then the next
      // pass finds no room and fails. A file of exactly 5000 bytes still succeeds.
      const std::int64_t room = g_fail_after - static_cast<std::int64_t>(written);
      if (room <= 0) {
        ok = false;
        break;
      }
      if (static_cast<std::int64_t>(piece) > room) piece = static_cast<std::size_t>(room);
    }
    ok = std::fwrite(bytes + written, 1, piece, f) == piece;
    written += piece;
  }
  // The call stands left of && so that it runs even after a failed write; fclose below does the
  // same, so the handle is closed either way.
  ok = std::fflush(f) == 0 && ok;
  // A file system without fsync still gets the file; only a real failure counts.
  ok = ok && (fsync(fileno(f)) == 0 || errno == EINVAL);
  ok = std::fclose(f) == 0 && ok;
  // The rename is reached only when every step before it succeeded.
  if (!ok || std::rename(temp.c_str(), path->c_str()) != 0) {
    std::remove(temp.c_str());
    LogLine(std::string("could not write ") + game_path);
    return false;
  }
  return true;
}

void CubPlayerFile_CL::SetAside(const char* game_path, const char* fault) {
  LogLine(std::string(game_path) + ": " + fault);
  const std::string path = ReadPath(game_path);
  if (path.empty()) return;
  std::string aside = path + ".bad";
  // Tries .bad, then .bad2 to .bad999; with all of them taken the file stays where it is.
  for (int n = 2; Exists(aside) && n < 1000; ++n) aside = path + ".bad" + std::to_string(n);
  if (Exists(aside)) return;
  std::rename(path.c_str(), aside.c_str());
}
