#include "Control/Files/cub_player_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
bool g_fail_links = false;

// What this run learned of a file, by its full path: files the game could not
// read, and damaged ones whose original is still to be kept.
struct FileState {
  bool read = false;  // its bytes are known to the game: read or written this run
  bool unreadable = false;
  bool damaged = false;
  bool refusalLogged = false;
  bool readOnlyLogged = false;
  bool inPlaceLogged = false;
  bool notKeptLogged = false;  // "could not be kept": once a run
  bool keptLogged = false;     // "already kept": once a run
  std::string copyName;  // the game path the damaged original goes to
  // The damaged original once kept, this run or by an earlier start: its
  // copy and what the file was then. While the file is still that original,
  // a reader that finds it damaged again asks for no further copy.
  std::string keptIn;
  struct stat keptAs {};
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

// True when something has the name, a link to no file (or to itself)
// included: such a link is the player's, and a copy made under its name
// would replace it.
bool Taken(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The first of NAME.bad, NAME.bad2, ... that is free; empty when all are taken.
std::string FreeCopyName(const std::string& path) {
  std::string aside = path + ".bad";
  for (int n = 2; Taken(aside) && n < 1000; ++n) aside = path + ".bad" + std::to_string(n);
  return Taken(aside) ? std::string() : aside;
}

// True when the two files hold the same bytes; read in pieces, as a damaged
// file may be long.
bool SameBytes(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode) ||
      sa.st_size != sb.st_size)
    return false;
  std::FILE* fa = CubPlayerFile_CL::OpenPlainStream(a, "rb");
  std::FILE* fb = fa ? CubPlayerFile_CL::OpenPlainStream(b, "rb") : nullptr;
  bool same = fa && fb;
  char pa[64 * 1024], pb[sizeof pa];
  while (same) {
    const std::size_t na = std::fread(pa, 1, sizeof pa, fa);
    const std::size_t nb = std::fread(pb, 1, sizeof pb, fb);
    same = na == nb && std::memcmp(pa, pb, na) == 0 && !std::ferror(fa) && !std::ferror(fb);
    if (na == 0) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

// True when `copy` is a file of its own beside the file at `path`: neither a
// link nor the file itself under a second name, either of which a write
// through `path` would reach.
bool FileOfItsOwn(const std::string& copy, const std::string& path) {
  struct stat c, p;
  return ::lstat(copy.c_str(), &c) == 0 && S_ISREG(c.st_mode) && ::stat(path.c_str(), &p) == 0 &&
         (c.st_dev != p.st_dev || c.st_ino != p.st_ino);
}

// The one of NAME.bad, NAME.bad2, ... that already holds the bytes of the
// file at `path`, as an earlier start kept them; empty when none does. The
// bytes are what tell: nothing of an earlier run is remembered but its files.
std::string CopyHolding(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    const std::string copy = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
    if (FileOfItsOwn(copy, path) && SameBytes(path, copy)) return copy;
  }
  return std::string();
}

// True when the file at `path` is still the damaged original that `state`
// kept aside, and the copy is there.
bool AlreadyKept(const std::string& path, const FileState& state) {
  struct stat now, copy;
  if (state.keptIn.empty() || ::stat(path.c_str(), &now) != 0 ||
      ::stat(state.keptIn.c_str(), &copy) != 0)
    return false;
  const struct stat& was = state.keptAs;
  return now.st_dev == was.st_dev && now.st_ino == was.st_ino && now.st_size == was.st_size &&
         now.st_mtim.tv_sec == was.st_mtim.tv_sec && now.st_mtim.tv_nsec == was.st_mtim.tv_nsec;
}

void MarkUnreadable(const char* game_path, const std::string& key, int error) {
  FileState& state = States()[key];
  if (state.unreadable) return;
  state.unreadable = true;
  LogLine(std::string(game_path) + ": could not be read (" + std::strerror(error) +
          "); what the game holds stays in use, and it writes nothing over this file until "
          "it is started again");
}

// ReplaceWith's answer when the new file could not take the old one's owner
// and group (a group the player is not in, another user's file).
constexpr int kOwnersNotKept = -1;

// What `write` puts into a temporary file beside `path`, which is then
// renamed over it; 0, or the error that stopped it (`made` tells whether the
// temporary file was made at all). The new file takes the mode and owner of
// `like` (the file it replaces): a player's 0600 save stays theirs and
// private, also when the game runs as another user. Where the owner and group
// cannot be given, `keep_owners` stops with kOwnersNotKept; without it the
// file stays the writer's. An `owner_only` file gets mode 0600 whatever it had.
int ReplaceWith(const std::string& path, const std::function<bool(std::FILE*)>& write,
                const struct stat* like = nullptr, bool owner_only = false,
                bool keep_owners = false, bool* made = nullptr) {
  const std::string temp = path + ".tmp";
  // Private until it has the mode it is meant to have.
  const int fd = CubPlayerFile_CL::CreateTemporary(temp, like || owner_only ? 0600 : 0666);
  if (made) *made = fd >= 0;
  if (fd < 0) return errno;
  if (like) {
    struct stat now;
    if (::fstat(fd, &now) == 0 && (now.st_uid != like->st_uid || now.st_gid != like->st_gid) &&
        ::fchown(fd, like->st_uid, like->st_gid) != 0 && keep_owners) {
      ::close(fd);
      ::unlink(temp.c_str());
      return kOwnersNotKept;
    }
    // Best effort: a file system without modes still gets the file.
    if (::fchmod(fd, owner_only ? 0600 : like->st_mode & 07777) != 0) {
      // Kept as created.
    }
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    const int error = errno;
    ::close(fd);
    std::remove(temp.c_str());
    return error;
  }
  // The first error met is the one reported: a full disk, the file-size limit.
  int error = 0;
  const auto step = [&error](bool ok) {
    if (!ok && error == 0) error = errno != 0 ? errno : EIO;
    return ok;
  };
  errno = 0;
  bool ok = step(write(f));
  ok = step(std::fflush(f) == 0) && ok;
  // A file system without fsync still gets the file; only a real failure counts.
  ok = ok && step(fsync(fileno(f)) == 0 || errno == EINVAL);
  ok = step(std::fclose(f) == 0) && ok;
  if (ok) ok = step(std::rename(temp.c_str(), path.c_str()) == 0);
  if (!ok) std::remove(temp.c_str());
  return ok ? 0 : error;
}

// The file that `path` names: a symbolic link followed to its end (a relative
// link read from the link's own folder), so that the game replaces the file
// the link leads to and the link stays. A link to no file leads to where the
// file is then made. Nothing, with errno, for a loop or too long a chain.
std::optional<std::string> FollowLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::error_code error;
    const std::filesystem::path to = std::filesystem::read_symlink(at, error);
    if (error) {
      errno = error.value();
      return std::nullopt;
    }
    at = (to.is_absolute() ? to : std::filesystem::path(at).parent_path() / to).string();
  }
  errno = ELOOP;
  return std::nullopt;
}

// 0 when the game may replace the file at `path` (or there is none), else
// the error. The temporary file and the rename need only the folder, so the
// file itself is asked: may this user open it for writing? And a file with no
// write bit at all was made read-only on purpose, which the game keeps to even
// where it could write anyway (as root).
int WriteRefusal(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

// Writes `size` bytes at the start of `fd`, in pieces so that the test seam
// can stop it halfway (`seam`); 0 or the error, `*put` the bytes that went out.
int PutAt(int fd, const char* bytes, std::size_t size, bool seam, std::size_t* put) {
  *put = 0;
  while (*put < size) {
    std::size_t piece = size - *put < 4096 ? size - *put : 4096;
    if (seam && g_fail_after >= 0) {
      const std::int64_t room = g_fail_after - static_cast<std::int64_t>(*put);
      if (room <= 0) return ENOSPC;
      if (static_cast<std::int64_t>(piece) > room) piece = static_cast<std::size_t>(room);
    }
    const ssize_t n = ::pwrite(fd, bytes + *put, piece, static_cast<off_t>(*put));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    *put += static_cast<std::size_t>(n);
  }
  return 0;
}

// Writes the bytes over the file itself, which keeps its owner, group, mode
// and links: for a folder that takes no new file, or a file whose owner and
// group a new file could not have. What it held is read first, so that a
// write that fails (a full disk, the file-size limit) puts it back.
int WriteInPlace(const std::string& path, const void* data, std::size_t size, bool owner_only) {
  const int fd = CubPlayerFile_CL::OpenPlain(path, O_RDWR | O_NOFOLLOW);
  if (fd < 0) return errno;
  std::string before;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(before.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    before.append(buffer, static_cast<std::size_t>(n));
  }
  if (owner_only && ::fchmod(fd, 0600) != 0) {
    // The owner's own file in a folder of theirs: only a file system without modes refuses.
  }
  std::size_t put = 0;
  int error = PutAt(fd, static_cast<const char*>(data), size, true, &put);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (error != 0) {
    // Only what was overwritten goes back, so the limit that stopped the
    // write does not stop this one.
    std::size_t back = 0;
    const std::size_t overwritten = put < before.size() ? put : before.size();
    if (PutAt(fd, before.data(), overwritten, false, &back) != 0 ||
        ::ftruncate(fd, static_cast<off_t>(before.size())) != 0 || ::fsync(fd) != 0) {
      // Nothing more can be done; the failure is what is reported.
    }
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// ReplaceFile's answer when the file was not written over itself, as its
// damaged original could not be kept apart from it first.
constexpr int kOriginalNotKept = -2;

// Copies the file at `from` to `copy` as a file of its own, through a
// temporary file renamed over `copy`; true when it is there whole.
bool CopyFile(const std::string& from, const std::string& copy, const struct stat& like) {
  std::FILE* in = CubPlayerFile_CL::OpenPlainStream(from, "rb");
  if (!in) return false;
  const bool copied = ReplaceWith(copy, [in](std::FILE* out) {
    char buffer[64 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
      if (std::fwrite(buffer, 1, got, out) != got) return false;
    return std::ferror(in) == 0;
  }, &like) == 0;
  std::fclose(in);
  return copied;
}

// Before the file at `target` is written over itself: a kept copy that is
// a second link to it would take the new bytes too, so it becomes a file of
// its own. 0, or kOriginalNotKept when it could not.
int KeepApart(const std::string& copy, const std::string& target) {
  struct stat kept, now;
  if (copy.empty() || ::stat(copy.c_str(), &kept) != 0 || ::stat(target.c_str(), &now) != 0 ||
      kept.st_dev != now.st_dev || kept.st_ino != now.st_ino)
    return 0;
  return CopyFile(target, copy, now) ? 0 : kOriginalNotKept;
}

// After a write that did not go through: a copy this run kept as a second
// link to the file at `target` is no copy of its own yet, and would not count
// as one at the next start. It is made one (`tried`: that already failed),
// or, where that fails, it goes (the original is whole in the file) and the
// next write keeps it anew.
void KeepApartOrForget(const char* game_path, const std::string& path, const std::string& target,
                       FileState* state, bool tried) {
  if (!tried && KeepApart(state->keptIn, target) == 0) return;
  struct stat kept, now;
  if (::lstat(state->keptIn.c_str(), &kept) == 0 && ::stat(target.c_str(), &now) == 0 &&
      kept.st_dev == now.st_dev && kept.st_ino == now.st_ino)
    ::unlink(state->keptIn.c_str());
  state->damaged = true;
  state->copyName = std::string(game_path) + state->keptIn.substr(path.size());
  state->keptIn.clear();
}

// Replaces the file at `path`; 0 or the error. `in_place` says why the file
// was written over itself, when it was; `kept` (the damaged original's copy,
// or empty) is first kept apart from it then.
int ReplaceFile(const std::string& path, const void* data, std::size_t size, bool owner_only,
                std::string* in_place, const std::string& kept) {
  struct stat old;
  const bool exists = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  bool made = false;
  const int error = ReplaceWith(path, [&](std::FILE* f) {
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
  }, exists ? &old : nullptr, owner_only, true, &made);
  if (!exists) return error;
  if (error == kOwnersNotKept) {
    *in_place = "to keep its owner and group";
  } else if (!made && (error == EACCES || error == EPERM)) {
    *in_place = std::string("as no new file may be made beside it (") + std::strerror(error) + ")";
  } else {
    return error;
  }
  if (const int refused = KeepApart(kept, path); refused != 0) return refused;
  return WriteInPlace(path, data, size, owner_only);
}

// Keeps the damaged original under its copy name before it is replaced;
// true when it is kept (or there is nothing left to keep). A second link to
// the file keeps it at no cost, however long it is: the replacement is a new
// file renamed over the old name, so the original's bytes are never touched.
// A write that goes over the file itself makes the copy a file of its own
// first (KeepApart). Where the file system has no such links it is copied.
bool KeepOriginal(const char* game_path, const std::string& path, FileState* state) {
  struct stat original;
  if (::stat(path.c_str(), &original) != 0) return errno == ENOENT;
  const std::optional<std::string> planned = Resolve(state->copyName.c_str());
  std::string copy = planned && !Taken(*planned) ? *planned : FreeCopyName(path);
  if (copy.empty()) return false;
  bool kept = !g_fail_links &&
              ::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, copy.c_str(), AT_SYMLINK_FOLLOW) == 0;
  if (!kept) kept = CopyFile(path, copy, original);
  if (!kept) return false;
  state->keptIn = copy;
  state->keptAs = original;
  if (!planned || copy != *planned)
    LogLine(std::string(game_path) + ": the damaged original is kept in " + copy);
  return true;
}

// What the log says of a damaged file that has no free name left for its
// original: no copy, so no save over it either.
std::string NoRoomForCopy(const char* game_path) {
  return std::string("it stays as it is, and the game will not save over it, as ") + game_path +
         ".bad to " + game_path + ".bad999 are all taken";
}

// Notes the damaged file at `path` for its next write, which comes at once
// when `now`: its original goes to the first free copy name, unless a copy
// holds its bytes already (kept by an earlier start), which then stays the
// one copy of them.
void NoteFault(const char* game_path, const std::string& path, FileState* state,
               const std::string& what, bool now) {
  const std::string until =
      now ? "it is replaced now" : "the file stays as it is until the game next saves it";
  struct stat st;
  if (const std::string held = CopyHolding(path);
      !held.empty() && ::stat(path.c_str(), &st) == 0) {
    state->keptIn = held;
    state->keptAs = st;
    if (!state->keptLogged)
      LogLine(std::string(game_path) + ": " + what + "; " + until +
              "; its original is already kept in " + game_path + held.substr(path.size()));
    state->keptLogged = true;
    return;
  }
  state->damaged = true;
  // Shown as the game names its files; the copy is made under the same folder.
  const std::string free = FreeCopyName(path);
  state->copyName = free.empty() ? std::string() : std::string(game_path) + free.substr(path.size());
  LogLine(std::string(game_path) + ": " + what + "; " +
          (state->copyName.empty() ? NoRoomForCopy(game_path)
           : now                   ? "it is replaced now, its original kept in " + state->copyName
                                   : until + ", which first copies it to " + state->copyName));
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
  if (AlreadyKept(path, state)) return;
  NoteFault(game_path, path, &state, fault, true);
}

void CubPlayerFile_CL::FailWritesAfter(std::int64_t bytes) { g_fail_after = bytes; }

void CubPlayerFile_CL::FailLinks(bool fail) { g_fail_links = fail; }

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
  } else if (!(reading.file = OpenPlainStream(*path, mode))) {
    // Gone, or made something else than a file, since it was seen.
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
  if (state.damaged || AlreadyKept(*path, state)) return;
  NoteFault(game_path, *path, &state, fault + "; kept " + kept, false);
}

void CubPlayerFile_CL::IgnoreFileSizeSignal() {
  struct sigaction now {};
  if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
    std::signal(SIGXFSZ, SIG_IGN);
}

int CubPlayerFile_CL::OpenPlain(const std::string& path, int flags, mode_t mode) {
  // Looked at first, so that a device is never opened; then checked again on
  // what was opened. Without O_NONBLOCK, opening a pipe waits for its other
  // end, which may never come.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

std::FILE* CubPlayerFile_CL::OpenPlainStream(const std::string& path, const char* mode) {
  const bool append = mode[0] == 'a';
  const int fd = OpenPlain(path, append ? O_WRONLY | O_CREAT | O_APPEND : O_RDONLY);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

int CubPlayerFile_CL::CreateTemporary(const std::string& temp, mode_t mode) {
  IgnoreFileSizeSignal();
  // O_EXCL never opens what is there, a link included; O_NOFOLLOW says so twice.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), flags, mode);
  // Removing a leftover link removes the link alone, never what it points to.
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
    fd = ::open(temp.c_str(), flags, mode);
  return fd;
}

bool CubPlayerFile_CL::ReplaceWhole(const std::string& path, const void* data, std::size_t size,
                                    const std::string& game_path) {
  const int error =
      ReplaceWith(path, [&](std::FILE* f) { return std::fwrite(data, 1, size, f) == size; });
  if (error != 0) LogWriteFailure(game_path, error);
  return error == 0;
}

void CubPlayerFile_CL::LogWriteFailure(const std::string& game_path, int error) {
  LogLine("could not write " + game_path + " (" + std::strerror(error) + ")");
}

bool CubPlayerFile_CL::WriteWhole(const char* game_path, const void* data, std::size_t size,
                                  const Format* format) {
  return Write(game_path, data, size, format, false);
}

bool CubPlayerFile_CL::WriteOwnerOnly(const char* game_path, const std::string& bytes) {
  return Write(game_path, bytes.data(), bytes.size(), nullptr, true);
}

bool CubPlayerFile_CL::Write(const char* game_path, const void* data, std::size_t size,
                             const Format* format, bool owner_only) {
  const std::optional<std::string> path = Resolve(game_path);
  if (!path) {
    LogLine(std::string("could not write ") + game_path);
    return false;
  }
  const std::string key = Key(*path);
  const std::optional<std::string> target = FollowLinks(*path);
  if (!target) {
    const int error = errno;
    LogWriteFailure(game_path, error);
    return false;
  }
  // A file the player may not write, or made read-only, is one the game
  // cannot open for writing: it stays as it is, copy and all.
  if (const int refusal = WriteRefusal(*target); refusal != 0) {
    FileState& state = States()[key];
    if (!state.readOnlyLogged)
      LogLine(std::string(game_path) + ": not written, as the game may not write to it (" +
              std::strerror(refusal) + ")");
    state.readOnlyLogged = true;
    return false;
  }
  if (Exists(*path) && (States().find(key) == States().end() || !States()[key].read))
    CheckUnread(game_path, *path, format);
  const auto known = States().find(key);
  if (known != States().end() && known->second.unreadable) {
    if (!known->second.refusalLogged)
      LogLine(std::string(game_path) + ": not written, as it could not be read");
    known->second.refusalLogged = true;
    return false;
  }
  FileState& state = States()[key];
  const auto not_kept = [&] {
    if (!state.notKeptLogged)
      LogLine(std::string(game_path) + ": not written, as its damaged original could not be kept");
    state.notKeptLogged = true;
    return false;
  };
  if (state.damaged) {
    if (!KeepOriginal(game_path, *path, &state)) return not_kept();
    state.damaged = false;  // kept once: a retry does not copy it again
  }
  std::string in_place;
  if (const int error = ReplaceFile(*target, data, size, owner_only, &in_place, state.keptIn);
      error != 0) {
    if (!state.keptIn.empty())
      KeepApartOrForget(game_path, *path, *target, &state, error == kOriginalNotKept);
    if (error == kOriginalNotKept) return not_kept();
    LogWriteFailure(game_path, error);
    return false;
  }
  if (!in_place.empty() && !state.inPlaceLogged)
    LogLine(std::string(game_path) + ": written over itself, " + in_place);
  // The file now holds what the game wrote; what was logged stays logged.
  FileState fresh;
  fresh.read = true;
  fresh.inPlaceLogged = state.inPlaceLogged || !in_place.empty();
  fresh.notKeptLogged = state.notKeptLogged;
  fresh.keptLogged = state.keptLogged;
  state = fresh;
  return true;
}

bool CubPlayerFile_CL::IsUnreadable(const char* game_path) {
  const std::optional<std::string> path = Resolve(game_path);
  if (!path) return false;
  const auto known = States().find(Key(*path));
  return known != States().end() && known->second.unreadable;
}
