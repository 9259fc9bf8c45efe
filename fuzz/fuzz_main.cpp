// One fuzzer: the loader named by TORVAX_FUZZ_TARGET, run by libFuzzer in a
// scratch folder of its own with the kit headless.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Control/cub_system_manager.h"
#include "fuzz/fuzz_targets.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

const FuzzTarget* target = nullptr;
CubSystemManager_CL* root = nullptr;  // lives as long as the process
std::string scratch;

void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  target = FindFuzzTarget(TORVAX_FUZZ_TARGET);
  std::string pattern = (std::filesystem::temp_directory_path() / "torvax-fuzz-XXXXXX").string();
  if (!target || !mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
    std::fprintf(stderr, "fuzzer %s: no target or no scratch folder\n", TORVAX_FUZZ_TARGET);
    std::abort();
  }
  scratch = pattern;
  std::atexit(RemoveScratch);
  kit::test::Reset();
  kit::test::SetHeadless(true);
  kit::test::UseVirtualClock(0);
  if (DxLib_Init() != 0) std::abort();
  root = new CubSystemManager_CL;
  PrepareFuzzRoot(*root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  target->run(*root, data, size);
  return 0;
}
