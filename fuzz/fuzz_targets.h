// The loaders of outside input, one entry per loader: what the fuzzers feed
// and what the test run replays their corpora and past findings through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class CubSystemManager_CL;

struct FuzzTarget {
  const char* name;  // also the folder of its corpus and findings under fuzz/
  // Hands the bytes to the loader as the game would meet them. Runs in a
  // scratch working directory with the kit started headless, the root's
  // process end replaced by one that throws CubProcessEnded; a fatal report is
  // an answer, not a finding, and the files an input leaves are removed.
  void (*run)(CubSystemManager_CL& root, const std::uint8_t* data, std::size_t size);
};

std::span<const FuzzTarget> FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// Makes the root the targets share: once per process, in the scratch folder.
void PrepareFuzzRoot(CubSystemManager_CL& root);
