// Sounds and music, headless on the virtual clock, against WAV files built here
// byte by byte and Ogg Vorbis files encoded here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Turns a case's `name` into the last part of the test's name. gtest accepts only letters, digits
// and underscores there and wants each name used once per suite, so the labels in the tables below
// must keep to that.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// ---- WAV files, byte by byte ------------------------------------------------

void Put16(Bytes& b, int v) {
  // Low byte first, as WAV wants. Each cast keeps just eight bits, so 0xFFFE goes out as FE FF.
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The 64-bit parameter takes byte counts and raw float bits without a sign problem; the low 32
// bits are written, low byte first: 8000 becomes 40 1F 00 00.
void Put32(Bytes& b, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so a shorter tag needs padding, as the space
// in "fmt " shows.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The encoding table further down fills this by position, so a member moved or inserted here
// silently changes the meaning of those cases.
struct WavFormat {
  int code = 1;  // 1 PCM, 3 float, 7 mu-law
  int channels = 1;
  int bits = 16;
  int rate = 8000;
  // Writes the long form of the "fmt " chunk, where `code` moves into the extension and 0xFFFE
  // takes its usual place.
  bool extensible = false;
  bool odd_chunk_first = false;  // an odd-sized chunk, with its pad byte, before "fmt "
};

// Each sample must take up `bits` / 8 bytes for the sizes in the headers to hold. Float samples
// are always written as four bytes and mu-law as one, so code 3 needs 32 bits and code 7 needs 8.
Bytes MakeWav(const WavFormat& f, int frames) {
  // Bytes in one frame, all channels together: stereo at 24 bits gives 2 * 24 / 8 = 6.
  const int block = f.channels * f.bits / 8;
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  if (f.odd_chunk_first) {
    PutTag(b, "LIST");
    // The size counts the three content bytes and not the pad byte after them. A reader that skips
    // 3 instead of 4 lands on the pad byte and never sees "fmt " at its right place.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  PutTag(b, "fmt ");
  // The long form is the 16 basic bytes, a 2-byte extension size and the 22 bytes of the
  // extension.
  Put32(b, f.extensible ? 40 : 16);
  Put16(b, f.extensible ? 0xFFFE : f.code);
  Put16(b, f.channels);
  Put32(b, f.rate);
  Put32(b, static_cast<std::int64_t>(f.rate) * block);
  Put16(b, block);
  Put16(b, f.bits);
  if (f.extensible) {
    Put16(b, 22);
    Put16(b, f.bits);
    // The speaker mask has as many bits set as there are channels: two in 3, one in 4.
    Put32(b, f.channels == 2 ? 3 : 4);
    Put16(b, f.code);
    // These bytes follow the format code to complete the 16-byte subformat identifier. They also
    // bring the extension to its announced length: 2 for the bits, 4 for the mask, 2 for the code
    // and 14 here make 22.
    const std::uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), guid_tail, guid_tail + 14);
  }
  PutTag(b, "data");
  // Must equal what the loop below appends, or the file would count as cut short. With zero frames
  // the chunk is present but empty.
  Put32(b, static_cast<std::int64_t>(frames) * block);
  // Counts single samples, not frames; the channels of a frame lie next to each other.
  for (int i = 0; i < frames * f.channels; ++i) {
    // A quiet saw; what matters here is the layout.
    const double x = ((i * 37) % 200 - 100) / 400.0;
    // x runs from -0.25 to just under 0.25, which float samples store as it is.
    if (f.code == 3) {
      float v = static_cast<float>(x);
      std::uint32_t u;
      // Copies the bit pattern; a cast to an integer would turn these small values into 0.
      std::memcpy(&u, &v, 4);
      Put32(b, u);
    } else if (f.code == 7 || f.bits == 8) {
      // PCM with 8 bits is unsigned around 128, so x = -0.25 gives 96. Mu-law gets one constant
      // byte, since those tests look at length and not at content.
      b.push_back(f.code == 7 ? 0xFF : static_cast<std::uint8_t>(128 + x * 127));
    } else {
      // Scales to the full 32-bit range first, so that narrower formats can simply take the upper
      // bytes.
      const std::int32_t v = static_cast<std::int32_t>(x * 2147483647.0);
      // Writes the top `bits` / 8 bytes, lowest first: k runs over 2 and 3 for 16 bits, 1 to 3 for
      // 24 and 0 to 3 for 32.
      for (int k = 4 - f.bits / 8; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    }
  }
  // The RIFF size leaves out its own tag and size field. It is known only now, because the
  // optional parts change the total: 800 frames of 16-bit mono make 1644 bytes, so 1636 is stored
  // at offset 4.
  const std::int64_t riff = static_cast<std::int64_t>(b.size()) - 8;
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return b;
}

// A 16-bit mono WAV of `ms` milliseconds at `rate`.
Bytes Tone(int ms, int rate = 8000) {
  // The defaults already say 16-bit mono PCM, so only the rate is set. The frame count multiplies
  // before it divides and rounds down: 50 ms at 11025 Hz gives 551 frames.
  WavFormat f;
  f.rate = rate;
  return MakeWav(f, rate * ms / 1000);
}

// ---- Ogg Vorbis, encoded here -------------------------------------------------

// `frames` frames of a sine tone; empty, with a failure, when the encoder refuses.
Bytes EncodeOgg(int rate, int channels, int frames) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Nothing but the info struct exists at this point, so the failure path has only that to clear.
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    ADD_FAILURE() << "the Vorbis encoder refuses " << rate << " Hz, " << channels << " channels";
    return {};
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The number is the stream's serial. The file holds a single stream, so any value would do.
  ogg_stream_init(&os, 7);

  Bytes out;
  ogg_page page;
  // The page points into memory that belongs to the Ogg stream, so its bytes are copied out right
  // after each call that fills it, before the next one can overwrite them.
  auto append = [&out, &page] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  // Vorbis wants its three header packets first and in this order. The flush after them closes
  // their last page, so that audio starts on a page of its own.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &page)) append();

  // Asks for room for the whole tone at once, one array per channel. Each channel gets its own
  // pitch through the factor c + 1.
  float** buffer = vorbis_analysis_buffer(&vd, frames);
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i) buffer[c][i] = 0.25f * std::sin(i * 0.05f * (c + 1));
  vorbis_analysis_wrote(&vd, frames);
  // A count of zero marks the end of the stream. Without it the encoder would keep waiting for
  // more samples, and the last blocks and the exact length would be lost.
  vorbis_analysis_wrote(&vd, 0);
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    // No packet is taken here, because the bitrate manager called next hands the finished packets
    // out.
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    ogg_packet packet;
    // One block can yield no packet or several, and a packet need not complete a page, so both
    // inner loops run until they have nothing left. The flush after the outer loop writes the
    // last, partly filled page.
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      while (ogg_stream_pageout(&os, &page)) append();
    }
  }
  while (ogg_stream_flush(&os, &page)) append();

  // Clears in the reverse order of set-up; the info struct goes last because the encoder state was
  // built on it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// ---- fixture -------------------------------------------------------------------

// A headless kit working in a fresh temporary folder, where the test writes
// its sound files; paths are given the way the game spells them.
class SoundTest : public HeadlessKit {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, which afterwards
    // holds the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "kit_sound_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_cwd_ = fs::current_path();
    // The working folder changes before the base class starts the kit, so paths beginning with
    // "./Res/Sound/" lead into the temporary folder from the start.
    fs::current_path(dir_);
    fs::create_directories(dir_ / "Res" / "Sound");
    HeadlessKit::SetUp();
  }
  void TearDown() override {
    // The base teardown runs while the folder still exists; then the process leaves the folder,
    // and only then is it removed.
    HeadlessKit::TearDown();
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }

  // Writes `bytes` as ./Res/Sound/<name> and returns the game's path to it.
  std::string Write(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test can load it. Writing the same name again replaces the old content.
    std::ofstream(dir_ / "Res" / "Sound" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return "./Res/Sound/" + name;
  }

  // Each call rewrites the same tone.wav, so a handle must not depend on the file after loading. A
  // failed load is reported without stopping here, because ASSERT macros cannot be used in a
  // function that returns a value.
  int LoadTone(int ms, int buffers = 3, int rate = 8000) {
    int h = LoadSoundMem(Write("tone.wav", Tone(ms, rate)).c_str(), buffers);
    EXPECT_NE(h, -1);
    return h;
  }

  // Moves the clock to `ms` after the test's start.
  void At(int ms) {
    // The kit's clock takes steps while tests think in absolute times, so only the difference is
    // passed on: At(99) and then At(100) advances by 1. Times must not go backwards, and moving
    // the clock elsewhere would put now_ out of step.
    kit::test::AdvanceClock(static_cast<int>(ms - now_));
    now_ = ms;
  }

  fs::path dir_;
  fs::path old_cwd_;
  int now_ = 0;
};

// ---- loading -------------------------------------------------------------------

TEST_F(SoundTest, MissingFileGivesMinusOneAndIsNoted) {
  EXPECT_EQ(LoadSoundMem("./Res/Sound/nothing.wav"), -1);
  // The path is recorded just as the caller spelled it, not resolved to a full one.
  const auto& missing = kit::test::MissingFiles();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "./Res/Sound/nothing.wav"), missing.end());
}

TEST_F(SoundTest, CallsOnBadHandlesDoNothingAndFail) {
  // A handle that was once valid is the interesting case: the kit must remember that it is dead.
  const int deleted = LoadTone(100);
  ASSERT_EQ(DeleteSoundMem(deleted), 0);
  // Wrapping each call as a function from handle to result lets one loop try twelve calls on three
  // handles. Other arguments are valid, so the handle alone can cause the failure.
  const std::vector<std::pair<const char*, std::function<int(int)>>> calls = {
      {"PlaySoundMem", [](int h) { return PlaySoundMem(h, DX_PLAYTYPE_BACK); }},
      {"StopSoundMem", [](int h) { return StopSoundMem(h); }},
      {"CheckSoundMem", [](int h) { return CheckSoundMem(h); }},
      {"ChangeVolumeSoundMem", [](int h) { return ChangeVolumeSoundMem(100, h); }},
      {"SetPanSoundMem", [](int h) { return SetPanSoundMem(100, h); }},
      {"SetFrequencySoundMem", [](int h) { return SetFrequencySoundMem(22050, h); }},
      {"GetFrequencySoundMem", [](int h) { return GetFrequencySoundMem(h); }},
      {"SetSoundCurrentTime", [](int h) { return SetSoundCurrentTime(10, h); }},
      {"DeleteSoundMem", [](int h) { return DeleteSoundMem(h); }},
      {"SoundVolume", [](int h) { return kit::test::SoundVolume(h); }},
      {"SoundPan", [](int h) { return kit::test::SoundPan(h); }},
      {"SoundFrequency", [](int h) { return kit::test::SoundFrequency(h); }},
  };
  for (int h : {-1, deleted, 12345})
    for (const auto& [name, call] : calls) EXPECT_EQ(call(h), -1) << name << " on " << h;
}

struct BadFile {
  std::string name;
  Bytes bytes;
};

// Works on a copy and leaves the sizes written in the headers alone, so a cut file promises more
// than it holds.
Bytes WithSize(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

// `at` must lie inside the file, as the index is not checked.
Bytes Patched(Bytes b, size_t at, std::uint8_t value) {
  b[at] = value;
  return b;
}

std::vector<BadFile> BadFiles() {
  const Bytes good = Tone(100);  // fmt at 12..35, data header at 36..43, samples from 44
  // A bare RIFF header followed by the data chunk of the good file: samples with nothing to
  // describe them.
  Bytes no_fmt = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  no_fmt.insert(no_fmt.end(), good.begin() + 36, good.end());
  WavFormat odd;
  odd.code = 0x5555;
  // The cuts follow the offsets above. 144 keeps 100 of the 1600 sample bytes, 40 keeps the "data"
  // tag without its size, and 36 ends right after "fmt ". Byte 22 is the low byte of the channel
  // count, so patching it to 0 leaves no channels.
  return {
      {"empty", {}},
      {"garbage", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!', '!', '!'}},
      {"riff_header_only", WithSize(good, 12)},
      {"cut_in_the_samples", WithSize(good, 144)},
      {"cut_in_a_chunk_header", WithSize(good, 40)},
      {"no_fmt_chunk", no_fmt},
      {"no_data_chunk", WithSize(good, 36)},
      {"no_channels", Patched(good, 22, 0)},
      {"no_frames", MakeWav(WavFormat{}, 0)},
      {"unknown_encoding", MakeWav(odd, 100)},
      {"ogg_magic_then_garbage", Bytes{'O', 'g', 'g', 'S', 0, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
  };
}

// gtest finds this by argument type and uses it in messages; otherwise it would dump the bytes of
// the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadSoundFile : public SoundTest, public testing::WithParamInterface<BadFile> {};

// Sounds and music must both refuse each file, and a refused file must not leave music marked as
// playing.
TEST_P(BadSoundFile, GivesMinusOne) {
  EXPECT_EQ(LoadSoundMem(Write("bad.wav", GetParam().bytes).c_str()), -1);
  EXPECT_EQ(PlayMusic(Write("bad.wav", GetParam().bytes).c_str(), DX_PLAYTYPE_BACK), -1);
  EXPECT_EQ(CheckMusic(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundFile, testing::ValuesIn(BadFiles()), CaseName<BadFile>);

struct Encoding {
  std::string name;
  WavFormat format;
};

void PrintTo(const Encoding& c, std::ostream* os) { *os << c.name; }

class WavEncoding : public SoundTest, public testing::WithParamInterface<Encoding> {};

// Each layout must give the right number of frames: the sound lasts exactly
// 100 ms at its own rate.
TEST_P(WavEncoding, LoadsAndLastsItsLength) {
  const WavFormat& f = GetParam().format;
  // A tenth of the rate is 100 ms of frames. At 11025 Hz this rounds down to 1102 frames, or 99.95
  // ms, which still sounds at 99 and is over at 100.
  int h = LoadSoundMem(Write("a.wav", MakeWav(f, f.rate / 10)).c_str());
  ASSERT_NE(h, -1);
  EXPECT_EQ(GetFrequencySoundMem(h), f.rate);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  // Checking both sides of the end catches a wrong frame size: taking stereo for mono, for
  // example, would double the length.
  At(99);
  EXPECT_EQ(CheckSoundMem(h), 1);
  At(100);
  EXPECT_EQ(CheckSoundMem(h), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WavEncoding,
    testing::Values(Encoding{"pcm8_mono", {1, 1, 8, 8000}}, Encoding{"pcm8_stereo", {1, 2, 8, 11025}},
                    Encoding{"pcm16_mono", {1, 1, 16, 22050}},
                    Encoding{"pcm16_stereo", {1, 2, 16, 44100}},
                    Encoding{"pcm24_stereo", {1, 2, 24, 48000}},
                    Encoding{"pcm32_mono", {1, 1, 32, 16000}},
                    Encoding{"float32_stereo", {3, 2, 32, 32000}},
                    Encoding{"extensible_pcm16", {1, 2, 16, 44100, true}},
                    Encoding{"extensible_float", {3, 1, 32, 8000, true}},
                    Encoding{"odd_chunk_before_fmt", {1, 1, 16, 8000, false, true}},
                    Encoding{"mulaw_through_sdl", {7, 1, 8, 8000}}),
    CaseName<Encoding>);

// ---- playing on the clock ------------------------------------------------------

TEST_F(SoundTest, OncePlaysForItsLengthAndLoopUntilStopped) {
  int once = LoadTone(100);
  int looped = LoadTone(100);
  PlaySoundMem(once, DX_PLAYTYPE_BACK);
  PlaySoundMem(looped, DX_PLAYTYPE_LOOP);
  At(50);
  EXPECT_EQ(CheckSoundMem(once), 1);
  At(150);
  EXPECT_EQ(CheckSoundMem(once), 0);
  // A hundred times the sound's length, so the looped play has wrapped many times and only a stop
  // can end it.
  At(10'000);
  EXPECT_EQ(CheckSoundMem(looped), 1);
  EXPECT_EQ(StopSoundMem(looped), 0);
  EXPECT_EQ(CheckSoundMem(looped), 0);
}

TEST_F(SoundTest, NormalPlayDoesNotBlock) {
  int h = LoadTone(100);
  // The virtual clock would show any wait inside the call; the sound must also still be playing
  // when the call returns.
  const int before = GetNowCount();
  PlaySoundMem(h, DX_PLAYTYPE_NORMAL);
  EXPECT_EQ(GetNowCount(), before);
  EXPECT_EQ(CheckSoundMem(h), 1);
}

TEST_F(SoundTest, ProcessMessageRetiresFinishedSounds) {
  int h = LoadTone(100);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  At(200);
  ProcessMessage();
  // The result is 0 and not -1: retiring a play leaves the handle itself valid.
  EXPECT_EQ(CheckSoundMem(h), 0);
}

TEST_F(SoundTest, FrequencyScalesPlayingTime) {
  struct Case {
    const char* name;
    int before;      // set before playing (-1 the file's rate)
    int change_at;   // ms into the play, or -1 for no change
    int after;       // set then
    int ends_at;     // first ms at which CheckSoundMem gives 0
  };
  // 100 ms at 8000 Hz: 800 frames.
  const Case cases[] = {
      {"own_rate", -1, -1, 0, 100},
      {"double", 16000, -1, 0, 50},
      {"half", 4000, -1, 0, 200},
      {"doubled_halfway", -1, 50, 16000, 75},   // 400 frames left at 16 frames a ms
      {"reset_halfway", 16000, 25, -1, 75},     // 400 frames left at 8 a ms
      {"zero_is_own_rate", 0, -1, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sound for each case, so that no frequency set earlier carries over.
    int h = LoadTone(100);
    SetFrequencySoundMem(c.before, h);
    // The clock runs on from case to case, so the times in the table count from here.
    const int start = now_;
    PlaySoundMem(h, DX_PLAYTYPE_BACK);
    if (c.change_at >= 0) {
      At(start + c.change_at);
      SetFrequencySoundMem(c.after, h);
    }
    At(start + c.ends_at - 1);
    EXPECT_EQ(CheckSoundMem(h), 1);
    At(start + c.ends_at);
    EXPECT_EQ(CheckSoundMem(h), 0);
    DeleteSoundMem(h);
  }
}

TEST_F(SoundTest, SettingsAreClamped) {
  // The rate differs from both frequency limits, so a return to the file's own rate cannot be
  // mistaken for clamping.
  int h = LoadTone(100, 3, 22050);
  struct Case {
    const char* name;
    std::function<int(int)> set;
    std::function<int()> read;
    int value, expected;
  };
  // These put the calls, which take the value before the handle, into the shape the table needs.
  // The music functions have no handle and fit as they are.
  const auto volume = [h](int v) { return ChangeVolumeSoundMem(v, h); };
  const auto pan = [h](int v) { return SetPanSoundMem(v, h); };
  const auto frequency = [h](int v) { return SetFrequencySoundMem(v, h); };
  const auto read_volume = [h] { return kit::test::SoundVolume(h); };
  const auto read_pan = [h] { return kit::test::SoundPan(h); };
  const auto read_frequency = [h] { return kit::test::SoundFrequency(h); };
  const Case cases[] = {
      {"volume_in_range", volume, read_volume, 128, 128},
      {"volume_below", volume, read_volume, -5, 0},
      {"volume_above", volume, read_volume, 300, 255},
      {"pan_left", pan, read_pan, -10000, -10000},
      {"pan_below", pan, read_pan, -20000, -10000},
      {"pan_above", pan, read_pan, 12345, 10000},
      {"frequency_in_range", frequency, read_frequency, 44100, 44100},
      {"frequency_too_low", frequency, read_frequency, 5, 100},
      {"frequency_too_high", frequency, read_frequency, 1'000'000, 100000},
      {"frequency_default", frequency, read_frequency, -1, 22050},
      {"frequency_other_negative", frequency, read_frequency, -300, 22050},
      {"music_volume_in_range", SetVolumeMusic, kit::test::MusicVolume, 77, 77},
      {"music_volume_below", SetVolumeMusic, kit::test::MusicVolume, -1, 0},
      {"music_volume_above", SetVolumeMusic, kit::test::MusicVolume, 256, 255},
  };
  for (const Case& c : cases) {
    // An out-of-range value still reports success; the clamping shows only in the value read back.
    EXPECT_EQ(c.set(c.value), 0) << c.name;
    EXPECT_EQ(c.read(), c.expected) << c.name;
  }
  // The last frequency case was a negative one, which went back to the rate of the file.
  EXPECT_EQ(GetFrequencySoundMem(h), 22050);
}

struct VoiceCase {
  std::string name;
  int buffers;
  std::vector<int> plays;  // play types, 10 ms apart
  bool playing_later;      // after every once-through play has ended
};

void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }

class VoiceLimit : public SoundTest, public testing::WithParamInterface<VoiceCase> {};

// A looped play keeps sounding unless a later play, finding every voice busy,
// restarts it as the oldest.
TEST_P(VoiceLimit, BusyVoicesRestartTheOldest) {
  int h = LoadTone(100, GetParam().buffers);
  for (int type : GetParam().plays) {
    // Each play asks for the top, so that a resumed position cannot blur which voice was taken.
    PlaySoundMem(h, type, 1);
    At(now_ + 10);
  }
  // The last play starts at 20 ms at the latest and a single pass takes 100 ms, so at 1000 only a
  // surviving loop can still sound.
  At(1000);
  EXPECT_EQ(CheckSoundMem(h), GetParam().playing_later ? 1 : 0);
}

constexpr int kLoop = DX_PLAYTYPE_LOOP;
constexpr int kBack = DX_PLAYTYPE_BACK;

// With two voices, loop, back, back fills both by 10 ms, and the third play takes over the oldest,
// the loop, so silence follows. In the last case the oldest is the single play, so the loop
// survives. A count of 0 behaves like 1.
INSTANTIATE_TEST_SUITE_P(
    Buffers, VoiceLimit,
    testing::Values(VoiceCase{"one_voice", 1, {kLoop, kBack}, false},
                    VoiceCase{"zero_counts_as_one", 0, {kLoop, kBack}, false},
                    VoiceCase{"two_voices_full", 2, {kLoop, kBack, kBack}, false},
                    VoiceCase{"three_voices_room", 3, {kLoop, kBack, kBack}, true},
                    VoiceCase{"oldest_is_restarted", 2, {kBack, kLoop, kBack}, true}),
    CaseName<VoiceCase>);

TEST_F(SoundTest, PlayWithoutTopResumesWhereItStopped) {
  struct Case {
    const char* name;
    std::function<void(int h)> prepare;  // from a fresh sound at ms 0
    int top;
    int ends_after;  // ms after the second play
  };
  // The sound lasts 100 ms, so the rest is 100 minus the kept position: stopping at 40 leaves 60,
  // setting 70 leaves 30. A loop stopped at 230 is 30 ms into its third pass and leaves 70. Asking
  // for the top ignores the kept position and gives the full 100.
  const Case cases[] = {
      {"resume_after_stop",
       [this](int h) {
         PlaySoundMem(h, kBack);
         At(now_ + 40);
         StopSoundMem(h);
       },
       0, 60},
      {"from_the_top_after_stop",
       [this](int h) {
         PlaySoundMem(h, kBack);
         At(now_ + 40);
         StopSoundMem(h);
       },
       1, 100},
      {"from_set_time", [](int h) { SetSoundCurrentTime(70, h); }, 0, 30},
      {"set_time_then_stop_keeps_it",
       [](int h) {
         // Stopping a sound that is not playing must not overwrite the position just set.
         SetSoundCurrentTime(25, h);
         StopSoundMem(h);
       },
       0, 75},
      {"resume_after_stopping_a_loop_past_its_end",
       [this](int h) {
         PlaySoundMem(h, kLoop);
         At(now_ + 230);
         StopSoundMem(h);
       },
       0, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int h = LoadTone(100);
    c.prepare(h);
    // Taken after `prepare`, which may itself move the clock.
    const int start = now_;
    PlaySoundMem(h, kBack, c.top);
    At(start + c.ends_after - 1);
    EXPECT_EQ(CheckSoundMem(h), 1);
    At(start + c.ends_after);
    EXPECT_EQ(CheckSoundMem(h), 0);
    DeleteSoundMem(h);
  }
}

TEST_F(SoundTest, SetTimePastTheEndPlaysNothing) {
  int h = LoadTone(100);
  // The call accepts a position far past the 100 ms of the sound; the play that follows has
  // nothing left and is over at once.
  EXPECT_EQ(SetSoundCurrentTime(5000, h), 0);
  PlaySoundMem(h, kBack, 0);
  EXPECT_EQ(CheckSoundMem(h), 0);
}

TEST_F(SoundTest, DeleteAndInitSoundMemEndHandles) {
  int a = LoadTone(100);
  int b = LoadTone(100);
  int c = LoadTone(100);
  PlaySoundMem(a, kLoop);
  EXPECT_EQ(DeleteSoundMem(a), 0);
  // -1 means a dead handle, while the 0 for the next sound means alive but silent, so deleting one
  // sound leaves the others usable.
  EXPECT_EQ(CheckSoundMem(a), -1);
  EXPECT_EQ(CheckSoundMem(b), 0);
  PlaySoundMem(b, kLoop);
  EXPECT_EQ(InitSoundMem(), 0);
  EXPECT_EQ(CheckSoundMem(b), -1);
  EXPECT_EQ(CheckSoundMem(c), -1);
  int d = LoadTone(100);  // loads afterwards, and old handles stay dead
  EXPECT_NE(d, -1);
  EXPECT_EQ(CheckSoundMem(b), -1);
  EXPECT_EQ(CheckSoundMem(c), -1);
}

// ---- music -----------------------------------------------------------------------

TEST_F(SoundTest, MusicOnceEndsAfterItsLength) {
  const std::string path = Write("bgm.wav", Tone(200, 22050));
  ASSERT_EQ(PlayMusic(path.c_str(), DX_PLAYTYPE_BACK), 0);
  EXPECT_EQ(kit::test::MusicFile(), path);
  At(199);
  EXPECT_EQ(CheckMusic(), 1);
  At(200);
  EXPECT_EQ(CheckMusic(), 0);
  // The name goes away with the end of the track, with no ProcessMessage call in this test.
  EXPECT_EQ(kit::test::MusicFile(), "");
}

TEST_F(SoundTest, MusicLoopsUntilStopped) {
  const std::string path = Write("bgm.wav", Tone(200));
  ASSERT_EQ(PlayMusic(path.c_str(), DX_PLAYTYPE_LOOP), 0);
  // Three hundred lengths of the track; the ProcessMessage after it must not retire music that
  // loops.
  At(60'000);
  ProcessMessage();
  EXPECT_EQ(CheckMusic(), 1);
  EXPECT_EQ(StopMusic(), 0);
  EXPECT_EQ(CheckMusic(), 0);
  EXPECT_EQ(kit::test::MusicFile(), "");
}

TEST_F(SoundTest, NewMusicReplacesOldAndFailureLeavesSilence) {
  const std::string first = Write("one.wav", Tone(200));
  const std::string second = Write("two.wav", Tone(500));
  PlayMusic(first.c_str(), DX_PLAYTYPE_BACK);
  At(100);
  PlayMusic(second.c_str(), DX_PLAYTYPE_BACK);
  EXPECT_EQ(kit::test::MusicFile(), second);
  // The second track starts at 100 and lasts 500 ms, so 599 is its last millisecond.
  At(599);
  EXPECT_EQ(CheckMusic(), 1);  // timed from the second play
  // The missing file still ends the track that was playing, instead of letting it run on.
  EXPECT_EQ(PlayMusic("./Res/Sound/missing.ogg", DX_PLAYTYPE_LOOP), -1);
  EXPECT_EQ(CheckMusic(), 0);
  EXPECT_EQ(kit::test::MusicFile(), "");
}

TEST_F(SoundTest, ProcessMessageEndsFinishedMusic) {
  PlayMusic(Write("bgm.wav", Tone(100)).c_str(), DX_PLAYTYPE_NORMAL);
  At(100);
  ProcessMessage();
  EXPECT_EQ(kit::test::MusicFile(), "");
}

// The helper thread streams to the silent device in real time while the game
// thread switches tracks under it.
TEST_F(SoundTest, StreamingSurvivesQuickSwitches) {
  // Different lengths and rates, so each switch also changes the format of the stream.
  const std::string a = Write("a.wav", Tone(300, 44100));
  const std::string b = Write("b.wav", Tone(50, 11025));
  for (int i = 0; i < 20; ++i) {
    // Even rounds play b and odd ones a, so no call repeats the file that is already playing.
    ASSERT_EQ(PlayMusic((i % 2 ? a : b).c_str(), DX_PLAYTYPE_LOOP), 0);
    SetVolumeMusic(i * 10);
    // Real sleep, because the helper thread does not follow the virtual clock, which stands still
    // through this test.
    usleep(3000);
  }
  EXPECT_EQ(CheckMusic(), 1);
  StopMusic();
}

// ---- Ogg Vorbis ----------------------------------------------------------------------

TEST_F(SoundTest, OggIsFoundByItsBytesAndLastsItsLength) {
  // 11025 frames at 22050 Hz last exactly 500 ms, which gives the limits checked below.
  const Bytes ogg = EncodeOgg(22050, 2, 11025);  // half a second
  ASSERT_FALSE(ogg.empty());
  // Named like a WAV: the first bytes decide.
  int h = LoadSoundMem(Write("effect.wav", ogg).c_str());
  ASSERT_NE(h, -1);
  EXPECT_EQ(GetFrequencySoundMem(h), 22050);
  PlaySoundMem(h, kBack);
  At(499);
  EXPECT_EQ(CheckSoundMem(h), 1);
  At(500);
  EXPECT_EQ(CheckSoundMem(h), 0);

  const std::string music = Write("bgm.ogg", ogg);
  ASSERT_EQ(PlayMusic(music.c_str(), DX_PLAYTYPE_BACK), 0);
  // The music starts when the sound effect ends, at 500, so it ends at 1000.
  At(999);
  EXPECT_EQ(CheckMusic(), 1);
  At(1000);
  EXPECT_EQ(CheckMusic(), 0);

  // And a WAV named like an Ogg.
  EXPECT_NE(LoadSoundMem(Write("tone.ogg", Tone(100)).c_str()), -1);
}

TEST_F(SoundTest, CutOggGivesMinusOne) {
  const Bytes ogg = EncodeOgg(22050, 1, 4410);
  ASSERT_FALSE(ogg.empty());
  // Four bytes keep only the mark of an Ogg page. The other two sizes end inside the Vorbis
  // headers, so there is never any audio to decode.
  for (size_t size : {size_t{4}, size_t{30}, size_t{200}}) {
    const std::string path = Write("cut.ogg", WithSize(ogg, size));
    EXPECT_EQ(LoadSoundMem(path.c_str()), -1) << size;
    EXPECT_EQ(PlayMusic(path.c_str(), kBack), -1) << size;
  }
}

TEST_F(SoundTest, OggMusicStreamsAndLoops) {
  const Bytes ogg = EncodeOgg(44100, 2, 4410);
  ASSERT_FALSE(ogg.empty());
  ASSERT_EQ(PlayMusic(Write("bgm.ogg", ogg).c_str(), kLoop), 0);
  usleep(250'000);  // the stream wraps round a 100 ms file a few times
  // The virtual clock has not moved during the real sleep; this jump checks that looped music also
  // counts as playing far past its length.
  At(5000);
  EXPECT_EQ(CheckMusic(), 1);
}

// ---- call log ----------------------------------------------------------------------

TEST_F(SoundTest, CallsAreLoggedWithTheirArguments) {
  // Written before the log is cleared and switched on, so the log starts with the load.
  const std::string path = Write("a.wav", Tone(100));
  kit::test::ClearCallLog();
  kit::test::EnableCallLog(true);
  int h = LoadSoundMem(path.c_str());
  PlaySoundMem(h, kLoop, 0);
  ChangeVolumeSoundMem(300, h);
  CheckSoundMem(-1);
  LoadSoundMem("./Res/Sound/none.wav", 2);
  PlayMusic("./Res/Sound/none.ogg", kLoop);
  StopMusic();
  SetVolumeMusic(128);
  // Logging stops here, so the CheckMusic call that follows must not add an entry.
  kit::test::EnableCallLog(false);
  CheckMusic();

  const std::string hs = std::to_string(h);
  // Arguments are logged as the caller gave them: volume 300 appears before clamping, and left-out
  // arguments show their defaults, such as 3 buffers. Calls that fail, like those on -1 or on
  // missing files, are logged too.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"LoadSoundMem", path + " 3"},
      {"PlaySoundMem", hs + " 3 0"},
      {"ChangeVolumeSoundMem", "300 " + hs},
      {"CheckSoundMem", "-1"},
      {"LoadSoundMem", "./Res/Sound/none.wav 2"},
      {"PlayMusic", "./Res/Sound/none.ogg 3"},
      {"StopMusic", ""},
      {"SetVolumeMusic", "128"},
  };
  const auto& log = kit::test::CallLog();
  // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].name, expected[i].first) << i;
    EXPECT_EQ(log[i].args, expected[i].second) << i;
    EXPECT_TRUE(kit::test::IsSoundCall(log[i].name)) << i;
  }
}

}  // namespace
