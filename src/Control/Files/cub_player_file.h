// The files the game keeps for the player (saves, scores, emblems, unlocks,
// config): how they are read and replaced, so that nothing the player earned
// is lost to a file that is damaged or cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CubPlayerFile_CL {
 public:
  // Replaces the file with the bytes: written to a temporary file beside it,
  // flushed, synced and renamed over it. On any failure the old file stays as
  // it was, the temporary file is removed and the error log names the file.
  // A file that could not be read this run is never replaced; a damaged one
  // is first copied to NAME.bad (NAME.bad2, ... when taken). A file there that
  // the game has not read this run is read first, as its reader would: one it
  // cannot read is refused, one `damage` finds fault with is copied aside.
  // `damage` names what breaks the format ("" for none); null: any bytes do.
  // It is the fault the file's reader finds, taken from the same parse, so a
  // file is damaged for both or for neither.
  using DamageCheck = std::string (*)(const std::string& bytes);
  static bool WriteWhole(const char* game_path, const void* data, std::size_t size,
                         DamageCheck damage = nullptr);
  static bool WriteWhole(const char* game_path, const std::string& bytes,
                         DamageCheck damage = nullptr) {
    return WriteWhole(game_path, bytes.data(), bytes.size(), damage);
  }
  // True when the file could not be read this run, so writes to it are refused.
  static bool IsUnreadable(const char* game_path);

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

  // A player file read whole, for a reader that parses its bytes: not
  // `found` when there is no such file or one the game cannot read
  // (`unreadable`, as for OpenToRead). A file larger than any the game writes
  // by far counts as unreadable, so that no reading holds it all in memory.
  static constexpr std::size_t kMostBytes = std::size_t{1} << 20;
  struct Contents {
    bool found = false;
    bool unreadable = false;
    std::string bytes;
  };
  static Contents ReadAll(const char* game_path);

  // The reader took what the file's format allows, but the file breaks it.
  // One error-log line names the fault, what was kept and where the original
  // goes; the file stays where it is until a write would replace it.
  static void NoteDamaged(const char* game_path, const std::string& fault,
                          const std::string& kept);

  // Test seams: the next writes fail once this many bytes have gone out
  // (-1: never); opening this file for reading fails with the error (0: no
  // longer), as a file the player may not read would.
  static void FailWritesAfter(std::int64_t bytes);
  static void FailReadsOf(const char* game_path, int error);

 private:
  static void CheckUnread(const char* game_path, const std::string& path, DamageCheck damage);
};
