// The files the game keeps for the player (saves, scores, emblems, unlocks,
// config): how they are replaced, and what happens to one that is damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CubPlayerFile_CL {
 public:
  // Replaces the file with the bytes: written to a temporary file beside it,
  // flushed, synced and renamed over it. On any failure the old file stays as
  // it was, the temporary file is removed and the error log names the file.
  static bool WriteWhole(const char* game_path, const void* data, std::size_t size);
  static bool WriteWhole(const char* game_path, const std::string& bytes) {
    return WriteWhole(game_path, bytes.data(), bytes.size());
  }

  // A file that breaks its format: one error-log line with the fault, and the
  // file is moved aside to NAME.bad (NAME.bad2, ... when taken) so no later
  // write destroys what the player had.
  static void SetAside(const char* game_path, const char* fault);

  // The path a reader opens; nullopt-free: empty when the name is refused.
  static std::string ReadPath(const char* game_path);

  // Test seam: the next writes fail once this many bytes have gone out
  // (-1: never).
  static void FailWritesAfter(std::int64_t bytes);
};
