// The files the game keeps for the player (saves, scores, emblems, unlocks,
// config): how they are read and replaced, so that nothing the player earned
// is lost to a file that is damaged or cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/types.h>

class CubPlayerFile_CL {
 public:
  // A player file's format as its reader sees it: the most bytes it can hold
  // (a reader reads one byte more, to see that more follows) and the fault
  // its reader finds in a head of that length ("" for none; more bytes than
  // the format holds are a fault). The reader takes the same parse, so a file
  // is damaged for both or for neither.
  using DamageCheck = std::string (*)(const std::string& head);
  struct Format {
    std::size_t most;
    DamageCheck damage;
  };
  // Replaces the file with the bytes: written to a temporary file beside it,
  // flushed, synced and renamed over it. On any failure the old file stays as
  // it was, the temporary file is removed and the error log names the file.
  // A file that could not be read this run is never replaced, nor one the
  // game may not write or that was made read-only (no write bit at all); a
  // damaged one is first kept as NAME.bad (NAME.bad2, ... when taken), once
  // however often its write fails: a copy that holds its bytes already, kept
  // by an earlier start, is its copy if it is a file of its own (neither a
  // link nor the file itself under a second name, which a write through the
  // file's name would reach). What the log says of the copy, and a refusal
  // for want of one, it says once a file a run. The new file keeps the old
  // one's mode, owner and group. Where the folder refuses the temporary
  // file, or the new file could not be given the old one's owner and group,
  // a file the game may write is written over itself instead (logged, once a
  // run), and put back as it was should that write fail; its kept copy is
  // then a file of its own, never a second link to it. A file there that the
  // game has not read this run is read first, as its reader would: one it
  // cannot read is refused, one its `format` finds fault with is kept
  // aside. Without a format any bytes do. A file that is a symbolic link is
  // written where the link leads, and the link stays.
  static bool WriteWhole(const char* game_path, const void* data, std::size_t size,
                         const Format* format = nullptr);
  static bool WriteWhole(const char* game_path, const std::string& bytes,
                         const Format* format = nullptr) {
    return WriteWhole(game_path, bytes.data(), bytes.size(), format);
  }
  // As WriteWhole, for a file that is the owner's alone (it holds a
  // credential): new or replaced, it has mode 0600.
  static bool WriteOwnerOnly(const char* game_path, const std::string& bytes);

  // A write past the process's file-size limit then fails as a write (EFBIG)
  // instead of ending the game by the limit's signal. Called where the game
  // starts and by every writer, so that a writer used alone is safe as well.
  static void IgnoreFileSizeSignal();
  // Opens a file that must be a plain file (`flags` as for open), never
  // waiting on what stands under its name: a pipe, device or folder is
  // refused (-1, errno EINVAL or EISDIR), as is anything that cannot be
  // opened (-1 with its errno). The descriptor blocks as usual once open.
  static int OpenPlain(const std::string& path, int flags, mode_t mode = 0666);
  // The same as a stream: mode "r"/"rb" reads, "a"/"ab" appends (made when missing).
  static std::FILE* OpenPlainStream(const std::string& path, const char* mode);
  // Creates `temp` for writing as a new file of `mode`: never through a link
  // and never into a file that is there. A leftover of that name (from a
  // crash, or planted) is removed first, and should another appear at once
  // the creation fails. -1 with errno on failure.
  static int CreateTemporary(const std::string& temp, mode_t mode);
  // Writes `data` as the whole of the file at the resolved `path`, through a
  // temporary file renamed over it: a failed write leaves the old file whole,
  // and the error log names it as `game_path`.
  static bool ReplaceWhole(const std::string& path, const void* data, std::size_t size,
                           const std::string& game_path);
  // True when the file could not be read this run, so writes to it are refused.
  static bool IsUnreadable(const char* game_path);
  // Names a write that failed, and why, in the error log.
  static void LogWriteFailure(const std::string& game_path, int error);

  // A player file opened for reading: no file at all when there is no such
  // file, or when there is one the game cannot read (`unreadable`). The
  // latter is logged with the system's error text; the caller keeps what it
  // holds, and the game writes nothing over that file for the rest of the run.
  struct Reading {
    std::FILE* file = nullptr;
    bool unreadable = false;
  };
  static Reading OpenToRead(const char* game_path, const char* mode);
  // Closes the file; false, and the file counts as unreadable, when reading
  // it failed on the way.
  static bool FinishReading(Reading* reading, const char* game_path);

  // The head of a player file, for a reader that parses its bytes: at most
  // `most` + 1 bytes, so that the parse sees whether more follows; however
  // long the file, no more is read. Not `found` when there is no such file
  // or one the game cannot read (`unreadable`, as for OpenToRead).
  struct Contents {
    bool found = false;
    bool unreadable = false;
    std::string bytes;
  };
  static Contents ReadHead(const char* game_path, std::size_t most);

  // The reader took what the file's format allows, but the file breaks it.
  // One error-log line names the fault, what was kept and where the original
  // goes; the file stays where it is until a write would replace it.
  static void NoteDamaged(const char* game_path, const std::string& fault,
                          const std::string& kept);

  // Test seams: the next writes fail once this many bytes have gone out
  // (-1: never); opening this file for reading fails with the error (0: no
  // longer), as a file the player may not read would.
  static void FailWritesAfter(std::int64_t bytes);
  // Test seam: the damaged original is kept by copying, as on a file system
  // without hard links.
  static void FailLinks(bool fail);
  static void FailReadsOf(const char* game_path, int error);

 private:
  static void CheckUnread(const char* game_path, const std::string& path, const Format* format);
  static bool Write(const char* game_path, const void* data, std::size_t size,
                    const Format* format, bool owner_only);
};
