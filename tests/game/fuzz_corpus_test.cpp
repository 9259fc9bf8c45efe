// Every input the fuzzers start from, and every one that ever tripped one up,
// run through its loader by the ordinary build: none may crash or hang.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(TORVAX_SOURCE_DIR) / "fuzz";

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const FuzzTarget& t : FuzzTargets()) names.push_back(t.name);
  return names;
}

class FuzzCorpusTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    PrepareFuzzRoot(root());
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
};

// Seeds come from the project's own content, so a target without any has
// lost its corpus; findings are optional.
TEST_P(FuzzCorpusTest, SeedsAndFindingsLoadWithoutFault) {
  const FuzzTarget* target = FindFuzzTarget(GetParam());
  ASSERT_NE(target, nullptr);
  const std::vector<fs::path> seeds = FilesIn(kFuzzDir / "corpus" / GetParam());
  EXPECT_FALSE(seeds.empty()) << "no seeds for " << GetParam();
  std::vector<fs::path> inputs = seeds;
  for (const fs::path& p : FilesIn(kFuzzDir / "findings" / GetParam())) inputs.push_back(p);
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const std::vector<std::uint8_t> bytes = ReadBytes(input);
    target->run(root(), bytes.data(), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzCorpusTest, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
