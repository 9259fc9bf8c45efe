// Sound effects and music over OpenAL Soft; Ogg Vorbis through vorbisfile.
//
// Whether a sound or the music plays is decided by a model run on the kit's
// clock (start time, start frame, playback rate, loop), never by OpenAL's
// source state: under the virtual clock a headless run answers CheckSoundMem
// the same way every time. OpenAL only follows the model so it can be heard,
// and when no device opens everything but the sound itself keeps working.
//
// Volume 0..255 maps to gain (volume / 255)^2: roughly even loudness steps,
// and 0 is silence.

#include <SDL.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace kit::detail {
namespace {

constexpr int kMaxVoicesPerSound = 16;
constexpr int kMaxVoiceSources = 224;  // OpenAL Soft offers 256; one is the music's
constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 100000;
constexpr int kMaxRate = 768000;
constexpr std::uintmax_t kMaxFileBytes = 512u << 20;
constexpr int kStreamBuffers = 4;

// ---- decoded audio ----

// Interleaved signed 16-bit samples, one or two channels.
struct Pcm {
  std::vector<std::int16_t> samples;
  int channels = 0;
  int rate = 0;
  std::int64_t frames = 0;
};

ALenum AlFormat(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (bytes.size() + n > kMaxFileBytes) {
      std::fclose(f);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int16_t FromFloat(double x) {
  // A sample that is no number at all is silence (it has no integer value).
  if (std::isnan(x)) return 0;
  x = std::clamp(x, -1.0, 1.0);
  return static_cast<std::int16_t>(x < 0 ? x * 32768.0 : x * 32767.0);
}

// Other WAV encodings (ADPCM, mu-law, A-law...) go through SDL's loader.
std::optional<Pcm> DecodeWavWithSdl(const std::uint8_t* data, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return std::nullopt;
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return std::nullopt;
  std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buf, SDL_FreeWAV);
  // An empty data chunk comes back without a buffer: no sound, and nothing
  // to copy from.
  if (!buf || len == 0) return std::nullopt;
  if (spec.channels < 1 || spec.channels > 2 || spec.freq <= 0 || spec.freq > kMaxRate)
    return std::nullopt;
  SDL_AudioCVT cvt;
  int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                 spec.channels, spec.freq);
  if (needed < 0) return std::nullopt;
  std::vector<Uint8> work(static_cast<size_t>(len) * (needed ? cvt.len_mult : 1));
  std::memcpy(work.data(), buf, len);
  size_t out_bytes = len;
  if (needed) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
    out_bytes = static_cast<size_t>(cvt.len_cvt);
  }
  Pcm pcm;
  pcm.channels = spec.channels;
  pcm.rate = spec.freq;
  pcm.frames = static_cast<std::int64_t>(out_bytes / (2 * pcm.channels));
  if (pcm.frames == 0) return std::nullopt;
  pcm.samples.resize(static_cast<size_t>(pcm.frames) * pcm.channels);
  std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * 2);
  return pcm;
}

// RIFF WAVE, integer PCM of 8 to 32 bits or float, mono or stereo. A chunk that
// runs past the end of the file makes the whole file bad.
std::optional<Pcm> DecodeWav(const std::uint8_t* data, size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return std::nullopt;
  const std::uint8_t* fmt = nullptr;
  std::uint32_t fmt_size = 0;
  const std::uint8_t* body = nullptr;
  std::uint32_t body_size = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    std::uint32_t chunk_size = Le32(data + pos + 4);
    if (chunk_size > size - pos - 8) return std::nullopt;
    const std::uint8_t* chunk = data + pos + 8;
    if (std::memcmp(data + pos, "fmt ", 4) == 0) {
      fmt = chunk;
      fmt_size = chunk_size;
    } else if (std::memcmp(data + pos, "data", 4) == 0) {
      body = chunk;
      body_size = chunk_size;
    }
    pos += 8 + static_cast<size_t>(chunk_size) + (chunk_size & 1);
  }
  if (!fmt || fmt_size < 16 || !body) return std::nullopt;

  int format = Le16(fmt);
  const int channels = Le16(fmt + 2);
  const std::uint32_t rate = Le32(fmt + 4);
  const int bits = Le16(fmt + 14);
  if (format == 0xFFFE && fmt_size >= 26) format = Le16(fmt + 24);  // the sub-format's code
  const bool integer = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floating = format == 3 && (bits == 32 || bits == 64);
  if (!integer && !floating) return DecodeWavWithSdl(data, size);
  if (channels < 1 || channels > 2 || rate == 0 || rate > kMaxRate) return std::nullopt;

  const int bytes_per_sample = bits / 8;
  const size_t frame_bytes = static_cast<size_t>(bytes_per_sample) * channels;
  Pcm pcm;
  pcm.channels = channels;
  pcm.rate = static_cast<int>(rate);
  pcm.frames = static_cast<std::int64_t>(body_size / frame_bytes);
  if (pcm.frames == 0) return std::nullopt;
  pcm.samples.resize(static_cast<size_t>(pcm.frames) * channels);
  const std::uint8_t* p = body;
  for (std::int16_t& out : pcm.samples) {
    if (floating) {
      double x;
      if (bits == 32) {
        std::uint32_t u = Le32(p);
        x = std::bit_cast<float>(u);
      } else {
        std::uint64_t u = Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
        x = std::bit_cast<double>(u);
      }
      out = FromFloat(x);
    } else if (bits == 8) {
      out = static_cast<std::int16_t>((p[0] - 128) * 256);
    } else {
      // Keep the top 16 bits of wider samples.
      out = static_cast<std::int16_t>(Le16(p + bytes_per_sample - 2));
    }
    p += bytes_per_sample;
  }
  return pcm;
}

// ---- Ogg Vorbis ----

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

struct MemoryFile {
  const std::uint8_t* data;
  size_t size;
  size_t pos;
};

size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (f->size - f->pos) / size);
  std::memcpy(out, f->data + f->pos, n * size);
  f->pos += n * size;
  return n;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                          : static_cast<ogg_int64_t>(f->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(f->size)) return -1;
  f->pos = static_cast<size_t>(to);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

// Reads up to `frames` frames. Returns the frames read, 0 at the end. A link
// of another layout in a chained file also ends the stream.
long ReadOgg(OggVorbis_File* vf, std::int16_t* out, long frames, int channels, long rate) {
  const long want = frames * channels * 2;
  long got = 0;
  int holes = 0;
  while (got < want) {
    int link = 0;
    long n = ov_read(vf, reinterpret_cast<char*>(out) + got,
                     static_cast<int>(std::min(want - got, 65536L)), kBigEndian, 2, 1, &link);
    if (n == OV_HOLE) {
      if (++holes > 64) break;
      continue;
    }
    if (n <= 0) break;
    const vorbis_info* vi = ov_info(vf, link);
    if (!vi || vi->channels != channels || vi->rate != rate) break;
    got += n;
  }
  return got / (channels * 2);
}

std::optional<Pcm> DecodeOgg(const std::uint8_t* data, size_t size) {
  MemoryFile file{data, size, 0};
  ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
  struct Closer {
    OggVorbis_File* vf;
    ~Closer() { ov_clear(vf); }
  } closer{&vf};
  const vorbis_info* vi = ov_info(&vf, -1);
  if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate <= 0 || vi->rate > kMaxRate)
    return std::nullopt;
  Pcm pcm;
  pcm.channels = vi->channels;
  pcm.rate = static_cast<int>(vi->rate);
  constexpr long kChunk = 4096;
  for (;;) {
    size_t at = pcm.samples.size();
    pcm.samples.resize(at + kChunk * pcm.channels);
    long n = ReadOgg(&vf, pcm.samples.data() + at, kChunk, pcm.channels, pcm.rate);
    pcm.samples.resize(at + static_cast<size_t>(n) * pcm.channels);
    if (n < kChunk) break;
    if (pcm.samples.size() * 2 > kMaxFileBytes * 2) return std::nullopt;
  }
  pcm.frames = static_cast<std::int64_t>(pcm.samples.size() / pcm.channels);
  if (pcm.frames == 0) return std::nullopt;
  return pcm;
}

bool IsOgg(const std::uint8_t* data, size_t size) {
  return size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

// Chooses the decoder by the file's first bytes, not its name.
std::optional<Pcm> DecodeSound(const std::vector<std::uint8_t>& bytes) {
  if (IsOgg(bytes.data(), bytes.size())) return DecodeOgg(bytes.data(), bytes.size());
  return DecodeWav(bytes.data(), bytes.size());
}

// ---- music sources, read by the streaming thread ----

class MusicDecoder {
 public:
  virtual ~MusicDecoder() = default;
  virtual long Read(std::int16_t* out, long frames) = 0;  // frames read, 0 at the end
  virtual bool Rewind() = 0;
  int channels = 0;
  int rate = 0;
  std::int64_t frames = 0;
};

class OggMusic final : public MusicDecoder {
 public:
  ~OggMusic() override {
    if (open_) ov_clear(&vf_);
  }
  static std::unique_ptr<MusicDecoder> Open(const std::string& path) {
    auto music = std::make_unique<OggMusic>();
    if (ov_fopen(path.c_str(), &music->vf_) != 0) return nullptr;
    music->open_ = true;
    const vorbis_info* vi = ov_info(&music->vf_, -1);
    if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate <= 0 || vi->rate > kMaxRate)
      return nullptr;
    music->channels = vi->channels;
    music->rate = static_cast<int>(vi->rate);
    music->frames = ov_pcm_total(&music->vf_, -1);
    if (music->frames <= 0) return nullptr;
    return music;
  }
  long Read(std::int16_t* out, long count) override {
    return ReadOgg(&vf_, out, count, channels, rate);
  }
  bool Rewind() override { return ov_pcm_seek(&vf_, 0) == 0; }

 private:
  OggVorbis_File vf_{};
  bool open_ = false;
};

class PcmMusic final : public MusicDecoder {
 public:
  explicit PcmMusic(Pcm pcm) : pcm_(std::move(pcm)) {
    channels = pcm_.channels;
    rate = pcm_.rate;
    frames = pcm_.frames;
  }
  long Read(std::int16_t* out, long count) override {
    long n = static_cast<long>(std::min<std::int64_t>(count, frames - pos_));
    std::memcpy(out, pcm_.samples.data() + pos_ * channels,
                static_cast<size_t>(n) * channels * sizeof(std::int16_t));
    pos_ += n;
    return n;
  }
  bool Rewind() override {
    pos_ = 0;
    return true;
  }

 private:
  Pcm pcm_;
  std::int64_t pos_ = 0;
};

std::unique_ptr<MusicDecoder> OpenMusic(const std::string& path) {
  std::uint8_t magic[4] = {};
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    size_t n = std::fread(magic, 1, 4, f);
    std::fclose(f);
    if (IsOgg(magic, n)) return OggMusic::Open(path);
  } else {
    return nullptr;
  }
  auto bytes = ReadWholeFile(path);
  if (!bytes) return nullptr;
  auto pcm = DecodeWav(bytes->data(), bytes->size());
  if (!pcm) return nullptr;
  return std::make_unique<PcmMusic>(std::move(*pcm));
}

float GainOf(int volume) {
  float v = static_cast<float>(volume) / 255.0f;
  return v * v;
}

// ---- the music stream ----

// Feeds one OpenAL streaming source from a helper thread, so music keeps
// going while the game loop stalls. The decoder belongs to the thread once
// handed over; the source and its buffer queue are shared under `mu_`.
class MusicStreamer {
 public:
  // A process that ends without DxLib_End (a fatal report) must not leave the
  // streaming thread running into the static destructors.
  ~MusicStreamer() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mu_);
      quit_ = true;
      feed_.reset();
    }
    cv_.notify_one();
    thread_.join();
  }

  bool Start() {
    alGenSources(1, &source_);
    if (source_ == 0 || !alIsSource(source_)) {
      source_ = 0;
      return false;
    }
    alGenBuffers(kStreamBuffers, buffers_.data());
    for (ALuint b : buffers_) {
      if (b == 0 || !alIsBuffer(b)) {
        DeleteAl();
        return false;
      }
    }
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    free_.assign(buffers_.begin(), buffers_.end());
    quit_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
  }

  void Stop() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mu_);
      quit_ = true;
      feed_.reset();
    }
    cv_.notify_one();
    thread_.join();
    DeleteAl();
  }

  bool Running() const { return thread_.joinable(); }

  void Play(std::unique_ptr<MusicDecoder> decoder, bool loop, float gain) {
    {
      std::lock_guard lock(mu_);
      ResetSourceLocked();
      feed_ = std::make_shared<Feed>();
      feed_->decoder = std::move(decoder);
      feed_->loop = loop;
      alSourcef(source_, AL_GAIN, gain);
    }
    cv_.notify_one();
  }

  void Halt() {
    std::shared_ptr<Feed> old;
    {
      std::lock_guard lock(mu_);
      ResetSourceLocked();
      old = std::move(feed_);
    }
  }

  void SetGain(float gain) {
    std::lock_guard lock(mu_);
    alSourcef(source_, AL_GAIN, gain);
  }

 private:
  struct Feed {
    std::unique_ptr<MusicDecoder> decoder;
    bool loop = false;
    bool done = false;  // touched by the thread only
  };

  void DeleteAl() {
    if (source_) {
      alSourceStop(source_);
      alSourcei(source_, AL_BUFFER, 0);
      alDeleteSources(1, &source_);
    }
    for (ALuint& b : buffers_) {
      if (b && alIsBuffer(b)) alDeleteBuffers(1, &b);
      b = 0;
    }
    source_ = 0;
    free_.clear();
  }

  void ResetSourceLocked() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
    free_.assign(buffers_.begin(), buffers_.end());
    ++generation_;
  }

  // Decodes about an eighth of a second, wrapping around when looping.
  static long Fill(Feed& feed, std::vector<std::int16_t>& chunk) {
    MusicDecoder& d = *feed.decoder;
    const long want = std::max(1024, d.rate / 8);
    chunk.resize(static_cast<size_t>(want) * d.channels);
    long got = 0;
    bool rewound = false;
    while (got < want) {
      long n = d.Read(chunk.data() + got * d.channels, want - got);
      got += n;
      if (n > 0) rewound = false;
      if (got == want) break;
      // The end: loop round, unless a rewind just gave nothing.
      if (!feed.loop || rewound || !d.Rewind()) {
        feed.done = true;
        break;
      }
      rewound = true;
    }
    return got;
  }

  void Run() {
    std::vector<std::int16_t> chunk;
    std::unique_lock lock(mu_);
    while (!quit_) {
      ALint processed = 0;
      alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
      for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        if (b) free_.push_back(b);
      }
      if (feed_ && !feed_->done && !free_.empty()) {
        std::shared_ptr<Feed> feed = feed_;
        const std::uint64_t generation = generation_;
        // Decode without the lock: the game thread never waits on the decoder.
        lock.unlock();
        long got = Fill(*feed, chunk);
        lock.lock();
        if (generation == generation_ && got > 0 && !free_.empty()) {
          ALuint b = free_.back();
          free_.pop_back();
          const MusicDecoder& d = *feed->decoder;
          alBufferData(b, AlFormat(d.channels), chunk.data(),
                       static_cast<ALsizei>(got * d.channels * sizeof(std::int16_t)), d.rate);
          alSourceQueueBuffers(source_, 1, &b);
          ALint state = 0;
          alGetSourcei(source_, AL_SOURCE_STATE, &state);
          if (state != AL_PLAYING) alSourcePlay(source_);  // the start, or after an underrun
        }
        continue;
      }
      cv_.wait_for(lock, std::chrono::milliseconds(15));
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::thread thread_;
  bool quit_ = false;
  std::shared_ptr<Feed> feed_;
  std::uint64_t generation_ = 0;
  ALuint source_ = 0;
  std::array<ALuint, kStreamBuffers> buffers_{};
  std::vector<ALuint> free_;
};

// ---- sounds ----

// One sounding copy of a sound. It is at `base_frame` at clock time `base_ms`
// and moves at the sound's playback rate.
struct Voice {
  bool active = false;
  bool loop = false;
  std::int64_t base_ms = 0;
  std::int64_t base_frame = 0;
  std::uint64_t order = 0;  // start order: the oldest is restarted when all are busy
  ALuint source = 0;
};

struct Sound {
  Pcm pcm;
  ALuint buffer = 0;
  std::vector<Voice> voices;
  int volume = 255;
  int pan = 0;
  int frequency = 0;  // 0: the file's own rate
  std::int64_t resume_frame = 0;  // where the next play without `top` starts
};

struct Music {
  bool active = false;
  bool loop = false;
  std::string file;
  std::int64_t start_ms = 0;
  std::int64_t frames = 0;
  int rate = 0;
};

struct SoundSystem {
  bool initialised = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool stereo_angles = false;
  std::vector<ALuint> free_sources;
  std::vector<ALuint> all_sources;
  std::uint64_t next_order = 0;
  Music music;
  int music_volume = 255;
  MusicStreamer streamer;
};

SoundSystem& Sys() {
  static SoundSystem s;
  return s;
}

HandleTable<Sound>& Sounds() {
  static HandleTable<Sound> table;
  return table;
}

bool HaveAl() { return Sys().context != nullptr; }

int PlayRate(const Sound& s) { return s.frequency > 0 ? s.frequency : s.pcm.rate; }

// Where audio started at `base_frame` at `base_ms` has got to by `now`.
std::int64_t FrameAt(std::int64_t now, std::int64_t base_ms, std::int64_t base_frame, int rate) {
  std::int64_t elapsed = std::max<std::int64_t>(0, now - base_ms);
  return base_frame + elapsed * rate / 1000;
}

std::int64_t VoiceFrame(const Sound& s, const Voice& v, std::int64_t now) {
  std::int64_t f = FrameAt(now, v.base_ms, v.base_frame, PlayRate(s));
  return v.loop ? f % s.pcm.frames : std::min(f, s.pcm.frames);
}

bool VoiceEnded(const Sound& s, const Voice& v, std::int64_t now) {
  return !v.loop && FrameAt(now, v.base_ms, v.base_frame, PlayRate(s)) >= s.pcm.frames;
}

ALuint AcquireSource() {
  SoundSystem& sys = Sys();
  if (!HaveAl()) return 0;
  if (!sys.free_sources.empty()) {
    ALuint src = sys.free_sources.back();
    sys.free_sources.pop_back();
    return src;
  }
  if (static_cast<int>(sys.all_sources.size()) >= kMaxVoiceSources) return 0;
  ALuint src = 0;
  alGenSources(1, &src);
  if (src == 0 || !alIsSource(src)) return 0;
  alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
  sys.all_sources.push_back(src);
  return src;
}

void ReleaseSource(ALuint& src) {
  if (!src) return;
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, 0);
  Sys().free_sources.push_back(src);
  src = 0;
}

void StopVoice(Voice& v) {
  v.active = false;
  ReleaseSource(v.source);
}

void ApplyGain(ALuint src, const Sound& s) {
  if (src) alSourcef(src, AL_GAIN, GainOf(s.volume));
}

void ApplyPitch(ALuint src, const Sound& s) {
  if (src)
    alSourcef(src, AL_PITCH, static_cast<float>(PlayRate(s)) / static_cast<float>(s.pcm.rate));
}

// Mono sounds sit on a unit circle round the listener: -10000 hard left, 0
// straight ahead, 10000 hard right. Stereo sounds turn their channel angles.
void ApplyPan(ALuint src, const Sound& s) {
  if (!src) return;
  const float half_pi = std::numbers::pi_v<float> / 2;
  const float angle = static_cast<float>(s.pan) / 10000.0f * half_pi;
  alSource3f(src, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
  if (s.pcm.channels == 2 && Sys().stereo_angles) {
    const float sixth = std::numbers::pi_v<float> / 6;
    ALfloat angles[2] = {std::clamp(sixth - angle, -half_pi, half_pi),
                         std::clamp(-sixth - angle, -half_pi, half_pi)};
    alSourcefv(src, AL_STEREO_ANGLES, angles);
  }
}

void EnsureBuffer(Sound& s) {
  if (s.buffer || !HaveAl()) return;
  ALuint b = 0;
  alGenBuffers(1, &b);
  if (b == 0 || !alIsBuffer(b)) return;
  alBufferData(b, AlFormat(s.pcm.channels), s.pcm.samples.data(),
               static_cast<ALsizei>(s.pcm.samples.size() * sizeof(std::int16_t)), s.pcm.rate);
  s.buffer = b;
}

void StopAllVoices(Sound& s) {
  for (Voice& v : s.voices)
    if (v.active) StopVoice(v);
}

void DestroySound(Sound& s) {
  StopAllVoices(s);
  if (s.buffer) alDeleteBuffers(1, &s.buffer);
  s.buffer = 0;
}

// Retires voices the clock says have ended.
void Retire(Sound& s, std::int64_t now) {
  for (Voice& v : s.voices)
    if (v.active && VoiceEnded(s, v, now)) StopVoice(v);
}

Voice* Newest(Sound& s) {
  Voice* newest = nullptr;
  for (Voice& v : s.voices)
    if (v.active && (!newest || v.order > newest->order)) newest = &v;
  return newest;
}

// Moves a voice's reference point to `now`, so a change of rate or loop mode
// takes effect from here on.
void Rebase(const Sound& s, Voice& v, std::int64_t now) {
  v.base_frame = VoiceFrame(s, v, now);
  v.base_ms = now;
}

void StartVoice(Sound& s, Voice& v, std::int64_t frame, bool loop, std::int64_t now) {
  if (v.active) StopVoice(v);
  v.loop = loop;
  v.base_ms = now;
  v.base_frame = frame;
  v.order = ++Sys().next_order;
  v.active = !VoiceEnded(s, v, now);
  if (!v.active || !HaveAl()) return;
  EnsureBuffer(s);
  if (!s.buffer) return;
  v.source = AcquireSource();
  if (!v.source) return;  // out of sources: heard by no one, still modelled
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(s.buffer));
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  ApplyGain(v.source, s);
  ApplyPitch(v.source, s);
  ApplyPan(v.source, s);
  alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  alSourcePlay(v.source);
}

// ---- music ----

bool MusicSounding(std::int64_t now) {
  const Music& m = Sys().music;
  if (!m.active) return false;
  if (m.loop) return true;
  return FrameAt(now, m.start_ms, 0, m.rate) < m.frames;
}

void HaltMusic() {
  SoundSystem& sys = Sys();
  sys.music = Music{};
  if (sys.streamer.Running()) sys.streamer.Halt();
}

// Ends the music once the clock says a once-through play is over.
void RetireMusic(std::int64_t now) {
  if (Sys().music.active && !MusicSounding(now)) HaltMusic();
}

void CloseDevice() {
  SoundSystem& sys = Sys();
  sys.streamer.Stop();
  for (ALuint src : sys.all_sources) alDeleteSources(1, &src);
  sys.all_sources.clear();
  sys.free_sources.clear();
  if (sys.context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(sys.context);
  }
  if (sys.device) alcCloseDevice(sys.device);
  sys.context = nullptr;
  sys.device = nullptr;
}

Sound* FindSound(int handle) { return Sounds().Get(handle); }

// Removed one by one rather than cleared, so that handles kept from before
// never reach a sound loaded later.
void DeleteAllSounds() {
  std::vector<int> handles;
  Sounds().ForEach([&handles](int handle, Sound& s) {
    DestroySound(s);
    handles.push_back(handle);
  });
  for (int handle : handles) Sounds().Remove(handle);
}

}  // namespace

void InitSound(bool headless) {
  SoundSystem& sys = Sys();
  if (sys.initialised) ShutdownSound();
  sys.initialised = true;
  sys.music = Music{};
  sys.music_volume = 255;
  sys.next_order = 0;

  std::optional<std::string> saved;
  if (headless) {
    // OpenAL reads its driver list when it first opens a device.
    if (const char* old = std::getenv("ALSOFT_DRIVERS")) saved = old;
    setenv("ALSOFT_DRIVERS", "null", 1);
  }
  sys.device = alcOpenDevice(nullptr);
  if (headless) {
    if (saved)
      setenv("ALSOFT_DRIVERS", saved->c_str(), 1);
    else
      unsetenv("ALSOFT_DRIVERS");
  }
  if (!sys.device) return;  // silent: the model and the log carry on
  sys.context = alcCreateContext(sys.device, nullptr);
  if (!sys.context || !alcMakeContextCurrent(sys.context)) {
    if (sys.context) alcDestroyContext(sys.context);
    sys.context = nullptr;
    alcCloseDevice(sys.device);
    sys.device = nullptr;
    return;
  }
  alDistanceModel(AL_NONE);  // panning only; the unit circle must not attenuate
  sys.stereo_angles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES");
  sys.streamer.Start();
}

void ShutdownSound() {
  SoundSystem& sys = Sys();
  HaltMusic();
  DeleteAllSounds();
  CloseDevice();
  sys.initialised = false;
  sys.music_volume = 255;
}

void UpdateSound() {
  const std::int64_t now = NowMs();
  Sounds().ForEach([now](int, Sound& s) { Retire(s, now); });
  RetireMusic(now);
}

std::int64_t DecodeSoundFrames(const std::uint8_t* data, size_t size) {
  if (!data) return -1;
  const std::optional<Pcm> pcm = IsOgg(data, size) ? DecodeOgg(data, size) : DecodeWav(data, size);
  return pcm ? pcm->frames : -1;
}

}  // namespace kit::detail

using kit::detail::LogCall;

int LoadSoundMem(const char* file_name, int buffer_num, int /*union_handle*/) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "LoadSoundMem", "%s %d", file_name ? file_name : "", buffer_num);
  if (!file_name) return -1;
  auto real = ResolvePath(file_name);
  if (!real) return -1;
  auto bytes = ReadWholeFile(*real);
  if (!bytes) return -1;
  auto pcm = DecodeSound(*bytes);
  if (!pcm) return -1;
  Sound s;
  s.pcm = std::move(*pcm);
  s.voices.resize(static_cast<size_t>(std::clamp(buffer_num, 1, kMaxVoicesPerSound)));
  EnsureBuffer(s);
  ALuint buffer = s.buffer;
  int handle = Sounds().Add(std::move(s));
  if (handle < 0 && buffer) alDeleteBuffers(1, &buffer);
  return handle;
}

int DeleteSoundMem(int handle, int log_out) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "DeleteSoundMem", "%d %d", handle, log_out);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  DestroySound(*s);
  Sounds().Remove(handle);
  return 0;
}

int InitSoundMem() {
  using namespace kit::detail;
  LogCall(kSoundCalls, "InitSoundMem", "%s", "");
  DeleteAllSounds();
  return 0;
}

int PlaySoundMem(int handle, int play_type, int top_position) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "PlaySoundMem", "%d %d %d", handle, play_type, top_position);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  const std::int64_t now = NowMs();
  Retire(*s, now);
  // NORMAL would wait for the end; the game loop must never block, so it plays
  // in the background like BACK.
  const bool loop = play_type == DX_PLAYTYPE_LOOP;
  if (top_position == 0) {
    if (Voice* v = Newest(*s)) {
      // Already sounding: it simply goes on, in the mode asked for now.
      if (v->loop != loop) {
        Rebase(*s, *v, now);
        v->loop = loop;
        if (v->source) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
      }
      return 0;
    }
  }
  std::int64_t frame = std::exchange(s->resume_frame, 0);
  if (top_position != 0) frame = 0;
  if (loop) frame %= s->pcm.frames;
  Voice* voice = nullptr;
  for (Voice& v : s->voices) {
    if (!v.active) {
      voice = &v;
      break;
    }
    if (!voice || v.order < voice->order) voice = &v;
  }
  StartVoice(*s, *voice, frame, loop, now);
  return 0;
}

int StopSoundMem(int handle) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "StopSoundMem", "%d", handle);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  const std::int64_t now = NowMs();
  Retire(*s, now);
  if (Voice* v = Newest(*s)) s->resume_frame = VoiceFrame(*s, *v, now);
  StopAllVoices(*s);
  return 0;
}

int CheckSoundMem(int handle) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "CheckSoundMem", "%d", handle);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  Retire(*s, NowMs());
  return Newest(*s) ? 1 : 0;
}

int ChangeVolumeSoundMem(int volume, int handle) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "ChangeVolumeSoundMem", "%d %d", volume, handle);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  s->volume = std::clamp(volume, 0, 255);
  for (const Voice& v : s->voices) ApplyGain(v.source, *s);
  return 0;
}

int SetPanSoundMem(int pan, int handle) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "SetPanSoundMem", "%d %d", pan, handle);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  s->pan = std::clamp(pan, -10000, 10000);
  for (const Voice& v : s->voices) ApplyPan(v.source, *s);
  return 0;
}

int SetFrequencySoundMem(int frequency, int handle) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "SetFrequencySoundMem", "%d %d", frequency, handle);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  const std::int64_t now = NowMs();
  Retire(*s, now);
  // Playing voices keep their place: re-base them at the old rate first.
  for (Voice& v : s->voices)
    if (v.active) Rebase(*s, v, now);
  s->frequency = frequency <= 0 ? 0 : std::clamp(frequency, kMinFrequency, kMaxFrequency);
  for (const Voice& v : s->voices) ApplyPitch(v.source, *s);
  return 0;
}

int GetFrequencySoundMem(int handle) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "GetFrequencySoundMem", "%d", handle);
  Sound* s = FindSound(handle);
  return s ? PlayRate(*s) : -1;
}

// The position is in the file's own time and is where the next play with
// top_position 0 starts.
int SetSoundCurrentTime(int time_ms, int handle) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "SetSoundCurrentTime", "%d %d", time_ms, handle);
  Sound* s = FindSound(handle);
  if (!s) return -1;
  std::int64_t frame = static_cast<std::int64_t>(std::max(time_ms, 0)) * s->pcm.rate / 1000;
  s->resume_frame = std::min(frame, s->pcm.frames);
  return 0;
}

int PlayMusic(const char* file_name, int play_type) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "PlayMusic", "%s %d", file_name ? file_name : "", play_type);
  HaltMusic();  // a new file stops the old, even one that fails to open
  if (!file_name) return -1;
  auto real = ResolvePath(file_name);
  if (!real) return -1;
  auto decoder = OpenMusic(*real);
  if (!decoder) return -1;
  SoundSystem& sys = Sys();
  Music& m = sys.music;
  m.active = true;
  m.loop = play_type == DX_PLAYTYPE_LOOP;
  m.file = file_name;
  m.start_ms = NowMs();
  m.frames = decoder->frames;
  m.rate = decoder->rate;
  if (sys.streamer.Running()) sys.streamer.Play(std::move(decoder), m.loop, GainOf(sys.music_volume));
  return 0;
}

int StopMusic() {
  using namespace kit::detail;
  LogCall(kSoundCalls, "StopMusic", "%s", "");
  HaltMusic();
  return 0;
}

int CheckMusic() {
  using namespace kit::detail;
  LogCall(kSoundCalls, "CheckMusic", "%s", "");
  RetireMusic(NowMs());
  return Sys().music.active ? 1 : 0;
}

// The volume is kept for later plays too.
int SetVolumeMusic(int volume) {
  using namespace kit::detail;
  LogCall(kSoundCalls, "SetVolumeMusic", "%d", volume);
  SoundSystem& sys = Sys();
  sys.music_volume = std::clamp(volume, 0, 255);
  if (sys.streamer.Running()) sys.streamer.SetGain(GainOf(sys.music_volume));
  return 0;
}

namespace kit::test {

int SoundVolume(int handle) {
  const detail::Sound* s = detail::FindSound(handle);
  return s ? s->volume : -1;
}

int SoundPan(int handle) {
  const detail::Sound* s = detail::FindSound(handle);
  return s ? s->pan : -1;
}

int SoundFrequency(int handle) {
  const detail::Sound* s = detail::FindSound(handle);
  return s ? detail::PlayRate(*s) : -1;
}

std::string MusicFile() {
  detail::RetireMusic(detail::NowMs());
  return detail::Sys().music.file;
}

int MusicVolume() { return detail::Sys().music_volume; }

}  // namespace kit::test
