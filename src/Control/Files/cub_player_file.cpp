#include "Control/Files/cub_player_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

std::int64_t g_fail_after = -1;

// What this run learned of a file, by its full path: files the game could not
// read, and damaged ones whose original is still to be kept.
struct FileState {
  bool read = false;  // its bytes are known to the game: read or written this run
  bool unreadable = false;
  bool damaged = false;
  bool refusalLogged = false;
  std::string copyName;  // the game path the damaged original goes to
};
std::map<std::string, FileState>& States() {
  static std::map<std::string, FileState> states;
  return states;
}
std::map<std::string, int>& FailingReads() {
  static std::map<std::string, int> failing;
  return failing;
}

void LogLine(const std::string& text) { AppendErrorNumbers(text.c_str(), nullptr, 0); }

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string Key(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

std::optional<std::string> Resolve(const char* game_path) {
  // A progress file that is missing is normal, so it is not noted as missing content.
  return kit::ResolveWritePath(game_path);
}

// The first of NAME.bad, NAME.bad2, ... that is free; empty when all are taken.
std::string FreeCopyName(const std::string& path) {
  std::string aside = path + ".bad";
  for (int n = 2; Exists(aside) && n < 1000; ++n) aside = path + ".bad" + std::to_string(n);
  return Exists(aside) ? std::string() : aside;
}

void MarkUnreadable(const char* game_path, const std::string& key, int error) {
  FileState& state = States()[key];
  if (state.unreadable) return;
  state.unreadable = true;
  LogLine(std::string(game_path) + ": could not be read (" + std::strerror(error) +
          "); what the game holds stays in use, and it writes nothing over this file until "
          "it is started again");
}

// What `write` puts into a temporary file beside `path`, which is then
// renamed over it.
bool ReplaceWith(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = write(f);
  ok = std::fflush(f) == 0 && ok;
  // A file system without fsync still gets the file; only a real failure counts.
  ok = ok && (fsync(fileno(f)) == 0 || errno == EINVAL);
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
  return ReplaceWith(path, [&](std::FILE* f) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    // Written in pieces so the test seam can stop a write halfway.
    while (written < size) {
      std::size_t piece = size - written < 4096 ? size - written : 4096;
      if (g_fail_after >= 0) {
        const std::int64_t room = g_fail_after - static_cast<std::int64_t>(written);
        if (room <= 0) return false;
        if (static_cast<std::int64_t>(piece) > room) piece = static_cast<std::size_t>(room);
      }
      if (std::fwrite(bytes + written, 1, piece, f) != piece) return false;
      written += piece;
    }
    return true;
  });
}

// Copies the damaged original to its copy name before it is replaced; true
// when it is kept (or there is nothing left to keep). Copied in pieces: the
// original may be far longer than anything the game reads of it.
bool KeepOriginal(const char* game_path, const std::string& path, FileState* state) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return !Exists(path);
  const std::optional<std::string> planned = Resolve(state->copyName.c_str());
  std::string copy = planned && !Exists(*planned) ? *planned : FreeCopyName(path);
  const bool kept = !copy.empty() && ReplaceWith(copy, [in](std::FILE* out) {
    char buffer[64 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
      if (std::fwrite(buffer, 1, got, out) != got) return false;
    return std::ferror(in) == 0;
  });
  std::fclose(in);
  if (!kept) return false;
  if (!planned || copy != *planned)
    LogLine(std::string(game_path) + ": the damaged original is kept in " + copy);
  return true;
}

}  // namespace

// A file about to be replaced that the game never read (another machine
// kind's save, say) gets the reading it would have had, so the registry
// refuses it or keeps its damaged original like any other.
void CubPlayerFile_CL::CheckUnread(const char* game_path, const std::string& path,
                                   const Format* format) {
  // Without a format it is only seen whether the file can be read at all.
  const Contents contents = ReadHead(game_path, format ? format->most : 0);
  if (!contents.found || !format) return;
  const std::string fault = format->damage(contents.bytes);
  if (fault.empty()) return;
  FileState& state = States()[Key(path)];
  state.damaged = true;
  const std::string free = FreeCopyName(path);
  state.copyName = free.empty() ? std::string() : std::string(game_path) + free.substr(path.size());
  LogLine(std::string(game_path) + ": " + fault + "; it is replaced now, its original kept in " +
          (state.copyName.empty() ? std::string(game_path) + ".bad" : state.copyName));
}

void CubPlayerFile_CL::FailWritesAfter(std::int64_t bytes) { g_fail_after = bytes; }

void CubPlayerFile_CL::FailReadsOf(const char* game_path, int error) {
  const std::optional<std::string> path = Resolve(game_path);
  if (!path) return;
  if (error == 0)
    FailingReads().erase(Key(*path));
  else
    FailingReads()[Key(*path)] = error;
}

CubPlayerFile_CL::Reading CubPlayerFile_CL::OpenToRead(const char* game_path, const char* mode) {
  Reading reading;
  const std::optional<std::string> path = Resolve(game_path);
  if (!path) return reading;
  const std::string key = Key(*path);
  int error = 0;
  struct stat st;
  if (const auto failing = FailingReads().find(key); failing != FailingReads().end()) {
    error = failing->second;
  } else if (::stat(path->c_str(), &st) != 0) {
    if (errno == ENOENT) return reading;
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if (!(reading.file = std::fopen(path->c_str(), mode))) {
    if (errno == ENOENT) return reading;
    error = errno;
  }
  if (error != 0) {
    reading.unreadable = true;
    MarkUnreadable(game_path, key, error);
  }
  return reading;
}

bool CubPlayerFile_CL::FinishReading(Reading* reading, const char* game_path) {
  if (!reading->file) return !reading->unreadable;
  const bool failed = std::ferror(reading->file) != 0;
  std::fclose(reading->file);
  reading->file = nullptr;
  if (!failed) {
    if (const std::optional<std::string> path = Resolve(game_path)) States()[Key(*path)].read = true;
    return true;
  }
  reading->unreadable = true;
  if (const std::optional<std::string> path = Resolve(game_path))
    MarkUnreadable(game_path, Key(*path), EIO);
  return false;
}

CubPlayerFile_CL::Contents CubPlayerFile_CL::ReadHead(const char* game_path, std::size_t most) {
  Contents contents;
  Reading reading = OpenToRead(game_path, "rb");
  contents.unreadable = reading.unreadable;
  if (!reading.file) return contents;
  contents.bytes.resize(most + 1);
  std::size_t got = 0;
  while (got < contents.bytes.size()) {
    const std::size_t n =
        std::fread(contents.bytes.data() + got, 1, contents.bytes.size() - got, reading.file);
    if (n == 0) break;
    got += n;
  }
  contents.bytes.resize(got);
  if (!FinishReading(&reading, game_path)) {
    contents.bytes.clear();
    contents.unreadable = true;
    return contents;
  }
  contents.found = true;
  return contents;
}

void CubPlayerFile_CL::NoteDamaged(const char* game_path, const std::string& fault,
                                   const std::string& kept) {
  const std::optional<std::string> path = Resolve(game_path);
  if (!path) return;
  FileState& state = States()[Key(*path)];
  if (state.damaged) return;
  state.damaged = true;
  // Shown as the game names its files; the copy is made under the same folder.
  const std::string free = FreeCopyName(*path);
  state.copyName = free.empty() ? std::string() : std::string(game_path) + free.substr(path->size());
  LogLine(std::string(game_path) + ": " + fault + "; kept " + kept +
          "; the file stays as it is until the game next saves it, which first copies it to " +
          (state.copyName.empty() ? std::string(game_path) + ".bad" : state.copyName));
}

bool CubPlayerFile_CL::WriteWhole(const char* game_path, const void* data, std::size_t size,
                                  const Format* format) {
  const std::optional<std::string> path = Resolve(game_path);
  if (!path) {
    LogLine(std::string("could not write ") + game_path);
    return false;
  }
  const std::string key = Key(*path);
  if (Exists(*path) && (States().find(key) == States().end() || !States()[key].read))
    CheckUnread(game_path, *path, format);
  const auto known = States().find(key);
  if (known != States().end() && known->second.unreadable) {
    if (!known->second.refusalLogged)
      LogLine(std::string(game_path) + ": not written, as it could not be read");
    known->second.refusalLogged = true;
    return false;
  }
  if (known != States().end() && known->second.damaged) {
    if (!KeepOriginal(game_path, *path, &known->second)) {
      LogLine(std::string(game_path) + ": not written, as its damaged original could not be kept");
      return false;
    }
    known->second.damaged = false;  // kept once: a retry does not copy it again
  }
  if (!ReplaceFile(*path, data, size)) {
    LogLine(std::string("could not write ") + game_path);
    return false;
  }
  States()[key] = FileState{};
  States()[key].read = true;
  return true;
}

bool CubPlayerFile_CL::IsUnreadable(const char* game_path) {
  const std::optional<std::string> path = Resolve(game_path);
  if (!path) return false;
  const auto known = States().find(Key(*path));
  return known != States().end() && known->second.unreadable;
}
