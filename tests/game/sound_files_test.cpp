// The sound files the game opens: the tables, and the files tools/sound_gen
// wrote into the built game folder from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Control/Sound/cub_sound_files.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr std::string_view kPrefix = "./Res/Sound/";

// Loops the sound manager plays as positional sounds (request mode 1): their
// Doppler shift counts the file's own rate as 8000 Hz.
constexpr int kPositionalLoops[] = {47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 64,
                                    65, 67, 69, 81, 82, 83, 90, 91, 92, 95, 96, 97, 98, 105};
// Loops started with PlayLoopSe at the file's rate.
constexpr int kPlainLoops[] = {0, 1, 2, 3, 4, 5, 13, 16, 17, 18};

// Samples are read as 16-bit pairs whatever the header says, so they mean something only when
// format is 1 and bits is 16; tests check those fields separately.
struct Pcm {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads n bytes, at most 4, as a little-endian number by starting from the highest: the bytes 40
// 1F (hex) give 0x1F40 = 8000.
std::uint32_t Le(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Our own reading of the header, independent of the kit's decoder.
std::optional<Pcm> ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size test comes first so that the compares stay inside the data. The RIFF size counts what
  // follows its own 8 bytes, so a cut-off file or one with extra bytes at the end is refused.
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0 ||
      Le(d.data() + 4, 4) != d.size() - 8)
    return std::nullopt;
  Pcm pcm;
  bool have_fmt = false;
  for (std::size_t pos = 12; pos + 8 <= d.size();) {
    std::size_t size = Le(&d[pos + 4], 4);
    // The loop condition leaves at least 8 bytes after pos, so this subtraction cannot wrap below
    // zero.
    if (size > d.size() - pos - 8) return std::nullopt;
    const unsigned char* body = &d[pos + 8];
    // 16 bytes are needed because the fields read below reach up to body + 15.
    if (std::memcmp(&d[pos], "fmt ", 4) == 0 && size >= 16) {
      have_fmt = true;
      pcm.format = static_cast<int>(Le(body, 2));
      pcm.channels = static_cast<int>(Le(body + 2, 2));
      pcm.rate = static_cast<int>(Le(body + 4, 4));
      pcm.bits = static_cast<int>(Le(body + 14, 2));
    } else if (std::memcmp(&d[pos], "data", 4) == 0 && have_fmt) {
      // An odd byte at the end is dropped. Reading stops at the first data chunk after the format;
      // one that comes before it is skipped.
      for (std::size_t i = 0; i + 1 < size; i += 2)
        pcm.samples.push_back(static_cast<std::int16_t>(Le(body + i, 2)));
      return pcm;
    }
    // RIFF chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// Lists the names of all four tables in order, with a name that appears more than once kept at its
// first place, so its file is checked once.
std::vector<std::string> AllFiles() {
  std::vector<std::string> files;
  std::set<std::string> seen;
  auto add = [&](const char* const* table, int count) {
    for (int i = 0; i < count; ++i)
      if (seen.insert(table[i]).second) files.push_back(table[i]);
  };
  add(kCubSoundEffectFiles, kCubSoundEffectFileCount);
  add(kCubVoiceFiles, kCubVoiceFileCount);
  add(kCubEndingVoiceFiles, kCubEndingVoiceFileCount);
  add(kCubBootSoundFiles, kCubBootSoundFileCount);
  return files;
}

// Drops the leading "./" and puts the game folder in front, so tests that have not changed
// directory can open the file too.
std::string InGameFolder(const std::string& path) { return harness::GameFolder() + "/" + path.substr(2); }

// Runs in the game folder because LoadSoundMem is given the table names unchanged, and they are
// relative paths.
class SoundFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = std::make_unique<harness::ScopedCwd>(harness::GameFolder());
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(harness::StartHeadlessKit());
  }
  void TearDown() override {
    // The kit is shut down before its test state is reset, and the old working directory comes
    // back last.
    DxLib_End();
    kit::test::Reset();
    cwd_.reset();
  }
  std::unique_ptr<harness::ScopedCwd> cwd_;
};

TEST(SoundFileTables, NameEveryIdBelowResSound) {
  EXPECT_EQ(std::size(kCubSoundEffectFiles), 113u);
  EXPECT_EQ(std::size(kCubVoiceFiles), 121u);
  EXPECT_EQ(std::size(kCubEndingVoiceFiles), 21u);
  for (const std::string& f : AllFiles()) {
    EXPECT_TRUE(std::string_view(f).starts_with(kPrefix)) << f;
    EXPECT_TRUE(std::string_view(f).ends_with(".wav")) << f;
  }
  // The radio speaks a bearing digit d as voice d + 2 and a distance band k
  // (500 m steps) as voice 12 + k.
  for (int d = 0; d <= 9; ++d)
    EXPECT_EQ(std::string(kCubVoiceFiles[d + 2]), "./Res/Sound/voice/" + std::to_string(d) + ".wav");
  // The bands follow straight on from digit 9 at voice 11: k = 0 is voice 12, "500.wav", and k = 6
  // is voice 18, "3500.wav".
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(std::string(kCubVoiceFiles[12 + k]), "./Res/Sound/voice/" + std::to_string(500 * (k + 1)) + ".wav");
}

TEST_F(SoundFilesTest, EveryFileIsAMono16BitWavThatTheKitLoads) {
  for (const std::string& f : AllFiles()) {
    SCOPED_TRACE(f);
    auto pcm = ReadWav(InGameFolder(f));
    // ASSERT ends the whole test at the first unreadable file, since the pointer reads below need
    // a value; the EXPECT checks let the loop go on.
    ASSERT_TRUE(pcm.has_value()) << "missing or not a WAV";
    EXPECT_EQ(pcm->format, 1);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->bits, 16);
    ASSERT_FALSE(pcm->samples.empty());
    int peak = 0;
    // Widening to int lets the lowest sample, -32768, have the absolute value 32768, which does
    // not fit in 16 bits.
    for (std::int16_t s : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (f == "./Res/Sound/voice/blank.wav")
      EXPECT_EQ(peak, 0);
    else
      EXPECT_GT(peak, 3000) << "too quiet to hear";
    const int handle = LoadSoundMem(f.c_str(), 3, -1);
    EXPECT_NE(handle, -1);
    if (handle != -1) DeleteSoundMem(handle);
  }
}

TEST_F(SoundFilesTest, OneShotEffectsStayShort) {
  std::set<int> loops(std::begin(kPositionalLoops), std::end(kPositionalLoops));
  loops.insert(std::begin(kPlainLoops), std::end(kPlainLoops));
  for (int id = 0; id < kCubSoundEffectFileCount; ++id) {
    // Loops may be any length, and spoken files listed among the effects are exempt as well.
    if (loops.count(id) || std::string_view(kCubSoundEffectFiles[id]).starts_with("./Res/Sound/voice/")) continue;
    auto pcm = ReadWav(InGameFolder(kCubSoundEffectFiles[id]));
    ASSERT_TRUE(pcm.has_value()) << kCubSoundEffectFiles[id];
    // The limit is 3.1 seconds in samples: at 8000 Hz, 24000 + 800 = 24800. This relies on the
    // files being mono, with one sample per moment.
    EXPECT_LE(pcm->samples.size(), static_cast<std::size_t>(pcm->rate) * 3 + pcm->rate / 10)
        << kCubSoundEffectFiles[id];
  }
}

TEST_F(SoundFilesTest, PositionalLoopsPlayAt8000HzByDefault) {
  for (int id : kPositionalLoops) {
    const char* f = kCubSoundEffectFiles[id];
    const int handle = LoadSoundMem(f, 3, -1);
    ASSERT_NE(handle, -1) << f;
    // Nothing has changed the handle's frequency since loading, so this is the rate the file
    // itself brings.
    EXPECT_EQ(GetFrequencySoundMem(handle), 8000) << f;
    DeleteSoundMem(handle);
  }
}

// A loop's last sample runs into its first: the step across the seam is no
// larger than the steps the sound makes inside itself.
TEST(SoundFileLoops, CloseOnThemselves) {
  // Needs neither the kit nor the game folder as working directory, since ReadWav opens the files
  // by their full path.
  std::vector<int> ids(std::begin(kPositionalLoops), std::end(kPositionalLoops));
  ids.insert(ids.end(), std::begin(kPlainLoops), std::end(kPlainLoops));
  for (int id : ids) {
    const char* f = kCubSoundEffectFiles[id];
    auto pcm = ReadWav(InGameFolder(f));
    // More than 1000 samples also keeps the list of steps from being empty when it is indexed
    // below.
    ASSERT_TRUE(pcm.has_value() && pcm->samples.size() > 1000) << f;
    const auto& x = pcm->samples;
    std::vector<int> steps;
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    // Takes the step at 99.9 percent instead of the largest, so a few stray clicks cannot raise
    // the limit. With 8000 samples there are 7999 steps and index 7991 is used, leaving the 7
    // steps sorted after it out of account.
    const int typical_big_step = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(x.front() - x.back()), typical_big_step) << f;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
