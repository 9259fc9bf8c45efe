// The music the game plays: the track table, and the loops tools/music_gen
// wrote into the built game folder from it.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"
#include "tools/music_gen/music_tracks.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

// Cuts the first two characters, the "./" that table names begin with, so "./music/training.ogg"
// becomes the game folder followed by "/music/training.ogg". A path shorter than two characters
// makes substr throw.
std::string InGameFolder(std::string_view path) {
  return harness::GameFolder() + "/" + std::string(path.substr(2));
}

// A file that cannot be opened gives an empty vector, not an error, so callers must check the
// size.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> TableNames() {
  std::set<std::string> names;
  for (const mg::MusicTrack& t : mg::kMusicTracks) names.insert(t.file);
  return names;
}

struct Decoded {
  int channels = 0;
  long rate = 0;
  // Frame i of channel c sits at index channels * i + c.
  std::vector<std::int16_t> samples;  // interleaved
};

// Our own decode through vorbisfile, apart from the kit's streamer.
std::optional<Decoded> Decode(const std::string& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return std::nullopt;
  Decoded d;
  // The info struct belongs to vf, so its values are copied out before ov_clear frees it.
  const vorbis_info* vi = ov_info(&vf, -1);
  d.channels = vi->channels;
  d.rate = vi->rate;
  char buf[16384];
  int link = 0;
  // Asks for little-endian, 16-bit, signed samples. ov_read returns bytes, not samples: 4096 bytes
  // add 2048 values, or 1024 stereo frames. Zero means the end and a negative value an error; both
  // stop the loop, so a stream that breaks midway still returns what was decoded up to there.
  for (long n; (n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link)) > 0;) {
    const auto* p = reinterpret_cast<const std::int16_t*>(buf);
    d.samples.insert(d.samples.end(), p, p + n / 2);
  }
  ov_clear(&vf);
  return d;
}

class MusicFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder changes first because the tests hand the kit table names relative to the game
    // folder.
    cwd_ = std::make_unique<harness::ScopedCwd>(harness::GameFolder());
    ASSERT_TRUE(harness::StartHeadlessKit());
  }
  void TearDown() override {
    DxLib_End();
    kit::test::Reset();
    cwd_.reset();
  }
  std::unique_ptr<harness::ScopedCwd> cwd_;
};

TEST(MusicTrackTable, NamesEveryTrackTheGameOpens) {
  const std::set<std::string> names = TableNames();
  // The set drops duplicates, so a name listed twice leaves it smaller than the table.
  EXPECT_EQ(names.size(), std::size(mg::kMusicTracks)) << "a track is listed twice";
  for (const std::string& f : names) {
    EXPECT_TRUE(f.starts_with(mg::kMusicPrefix)) << f;
    EXPECT_TRUE(f.ends_with(".ogg")) << f;
  }
  EXPECT_TRUE(names.count("./music/mission select.ogg"));  // the mission select screen

  // Every track a scene script starts must be one we make.
  int found = 0;
  // The opening quote is part of the search, so only quoted strings that begin with the music
  // prefix match.
  const std::string quote_prefix = std::string("\"") + mg::kMusicPrefix;
  for (const auto& entry : fs::directory_iterator(harness::GameFolder() + "/senario")) {
    if (entry.path().extension() != ".sen") continue;
    const std::vector<unsigned char> bytes = ReadBytes(entry.path().string());
    const std::string text(bytes.begin(), bytes.end());
    for (std::size_t at = text.find(quote_prefix); at != std::string::npos; at = text.find(quote_prefix, at + 1)) {
      const std::size_t end = text.find('"', at + 1);
      ASSERT_NE(end, std::string::npos) << entry.path();
      // With the opening quote at 10 and the closing one at 31, this takes the 20 characters
      // between them. The assert above matters because npos as the end would take the rest of the
      // script.
      const std::string file = text.substr(at + 1, end - at - 1);
      EXPECT_TRUE(names.count(file)) << entry.path().filename() << " plays " << file;
      ++found;
    }
  }
  // Without this, a folder with no matching scripts would pass with nothing checked.
  EXPECT_GT(found, 0) << "the training scene plays ./music/training.ogg";
}

TEST_F(MusicFilesTest, EveryTrackIsAStereoVorbisFileThatTheKitPlaysAndLoops) {
  for (const mg::MusicTrack& t : mg::kMusicTracks) {
    SCOPED_TRACE(t.file);
    // The identification header, read by hand: "\x01vorbis", version,
    // channels, rate.
    const std::vector<unsigned char> bytes = ReadBytes(InGameFolder(t.file));
    // Also guards the 64-byte view below, since a missing file reads as empty.
    ASSERT_GE(bytes.size(), 64u) << "missing";
    ASSERT_TRUE(std::equal(bytes.begin(), bytes.begin() + 4, "OggS"));
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), 64);
    const std::size_t id = head.find("\x01vorbis");
    ASSERT_NE(id, std::string_view::npos);
    // Skips the 7 bytes of "\x01vorbis" and the 4-byte version, landing on the channel count.
    const unsigned char* p = bytes.data() + id + 11;
    const int channels = p[0];
    // Little-endian: bytes 44 AC 00 00 (hex) give 68 + 44032 = 44100. The cast keeps a top byte of
    // 128 or more from shifting into the sign bit of an int.
    const std::uint32_t rate = p[1] | p[2] << 8 | p[3] << 16 | static_cast<std::uint32_t>(p[4]) << 24;
    EXPECT_EQ(channels, 2);
    EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;

    ASSERT_EQ(PlayMusic(t.file, DX_PLAYTYPE_LOOP), 0);
    EXPECT_EQ(CheckMusic(), 1);
    EXPECT_EQ(kit::test::MusicFile(), t.file);
    kit::test::AdvanceClock(125000);  // past the end twice over: a loop keeps going
    EXPECT_EQ(CheckMusic(), 1);
    StopMusic();
    EXPECT_EQ(CheckMusic(), 0);
  }
}

// Short loops: one play runs out between half a minute and a minute.
TEST_F(MusicFilesTest, OnePlayLastsHalfAMinuteToAMinute) {
  for (const mg::MusicTrack& t : mg::kMusicTracks) {
    SCOPED_TRACE(t.file);
    ASSERT_EQ(PlayMusic(t.file, DX_PLAYTYPE_BACK), 0);
    kit::test::AdvanceClock(30000);
    EXPECT_EQ(CheckMusic(), 1);
    // The clock now stands at 60000 ms for this track, so a single play must have ended.
    kit::test::AdvanceClock(30000);
    EXPECT_EQ(CheckMusic(), 0);
    StopMusic();
  }
}

// The last sample runs into the first no harder than the music often moves
// inside itself (one step in a hundred is larger), on both sides; and the
// sides are not one signal twice.
TEST(MusicFiles, LoopsRunOnAcrossTheSeamInStereo) {
  for (const mg::MusicTrack& t : mg::kMusicTracks) {
    SCOPED_TRACE(t.file);
    const auto d = Decode(InGameFolder(t.file));
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->channels, 2);
    const std::size_t frames = d->samples.size() / 2;
    // At 22050 Hz this demands more than 661500 frames, which also keeps steps from being empty
    // below.
    ASSERT_GT(frames, static_cast<std::size_t>(d->rate) * 30);
    double sum_l = 0, sum_r = 0, sum_side = 0;
    for (int c = 0; c < 2; ++c) {
      std::vector<int> steps;
      steps.reserve(frames);
      for (std::size_t i = 1; i < frames; ++i)
        steps.push_back(std::abs(d->samples[2 * i + c] - d->samples[2 * i - 2 + c]));
      std::sort(steps.begin(), steps.end());
      // The 99th percentile of the sorted steps: of 1000 steps this picks index 990, with nine at
      // or above it after.
      const int big_step = steps[steps.size() * 99 / 100];
      const int seam = std::abs(d->samples[c] - d->samples[2 * (frames - 1) + c]);
      EXPECT_LE(seam, big_step) << "channel " << c;
    }
    for (std::size_t i = 0; i < frames; ++i) {
      const double l = d->samples[2 * i], r = d->samples[2 * i + 1];
      sum_l += l * l, sum_r += r * r, sum_side += (l - r) * (l - r);
    }
    const double rms_l = std::sqrt(sum_l / frames), rms_r = std::sqrt(sum_r / frames);
    EXPECT_GT(rms_l, 2000) << "too quiet to hear";
    EXPECT_GT(rms_r, 2000) << "too quiet to hear";
    // The RMS of left minus right is zero for identical sides. With a louder side at 3000, it must
    // exceed 300.
    EXPECT_GT(std::sqrt(sum_side / frames), 0.1 * std::max(rms_l, rms_r)) << "the sides are the same";
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
