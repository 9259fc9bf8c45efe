/*
 * Provides the noise, filters, envelopes, mixing and WAV input and output that sound recipes are
 * built from. Buffers are plain float vectors that most helpers change in place, and a caller
 * chains them: make noise, filter it, shape it, mix it, then set the level. Random helpers draw
 * from the Rng passed in, so the order of calls decides the result. Samples may exceed the range
 * -1 to 1 between steps; WriteWav clamps them, so levels should be set before writing.
 */
#include "tools/sound_gen/dsp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sg {

std::uint64_t SeedOf(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  // Reading bytes as unsigned keeps values above 127 from being sign-extended into the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::uint64_t Rng::Next() {
  // splitmix64: tiny, and plenty for audio noise.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Dropping 11 bits leaves 53, the precision of a double, so the result can be 0 but never reaches
// 1. Callers rely on that when they turn it into an index.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double Rng::Gauss() {
  // The floor keeps log away from zero; it also limits the result to about 7.4 in magnitude.
  double u1 = std::max(Uniform(), 1e-12);
  double u2 = Uniform();
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
}

// Dividing by a0 here lets Run leave that coefficient out.
Biquad Biquad::FromCoefs(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0_ = b0 / a0;
  f.b1_ = b1 / a0;
  f.b2_ = b2 / a0;
  f.a1_ = a1 / a0;
  f.a2_ = a2 / a0;
  return f;
}

namespace {

struct Angle {
  double cw, alpha;
};

Angle At(double rate, double hz, double q) {
  // The clamp keeps the angle between 0 and pi, where alpha is positive. At 8000 Hz a request for
  // 5000 Hz becomes 3920 Hz.
  hz = std::clamp(hz, 1.0, rate * 0.49);
  double w = kTwoPi * hz / rate;
  return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

Biquad Biquad::LowPass(double rate, double hz, double q) {
  auto [cw, alpha] = At(rate, hz, q);
  return FromCoefs((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::HighPass(double rate, double hz, double q) {
  auto [cw, alpha] = At(rate, hz, q);
  return FromCoefs((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::BandPass(double rate, double hz, double q) {
  auto [cw, alpha] = At(rate, hz, q);
  return FromCoefs(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::Peak(double rate, double hz, double q, double gain_db) {
  auto [cw, alpha] = At(rate, hz, q);
  // Dividing by 40 instead of 20 gives the square root of the gain, because a enters both
  // numerator and denominator. For 6 dB a is about 1.41 and the gain at the centre about 2.
  double a = std::pow(10.0, gain_db / 40.0);
  return FromCoefs(1 + alpha * a, -2 * cw, 1 - alpha * a, 1 + alpha / a, -2 * cw, 1 - alpha / a);
}

float Biquad::Run(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older sample must be moved before the newer one overwrites it.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  // Flush denormals so long tails stay cheap.
  y1_ = std::fabs(y) < 1e-25 ? 0.0 : y;
  return static_cast<float>(y1_);
}

Buf White(std::size_t n, Rng& rng) {
  Buf x(n);
  for (float& v : x) v = static_cast<float>(rng.Bipolar());
  return x;
}

Buf Brown(std::size_t n, Rng& rng) {
  Buf x(n);
  double acc = 0;
  for (float& v : x) {
    // The leak bounds the sum at 0.06 / 0.002 = 30, so the output can go far beyond 1 and needs
    // levelling by the caller.
    acc = acc * 0.998 + rng.Bipolar() * 0.06;
    v = static_cast<float>(acc);
  }
  return x;
}

namespace {

// The filter is taken by value, so each stage starts from silence with its own state.
void Run(Buf& x, Biquad f) {
  for (float& v : x) v = f.Run(v);
}

}  // namespace

void LowPass(Buf& x, int rate, double hz, int stages, double q) {
  for (int i = 0; i < stages; ++i) Run(x, Biquad::LowPass(rate, hz, q));
}

void HighPass(Buf& x, int rate, double hz, int stages, double q) {
  for (int i = 0; i < stages; ++i) Run(x, Biquad::HighPass(rate, hz, q));
}

void BandPass(Buf& x, int rate, double hz, double q, int stages) {
  for (int i = 0; i < stages; ++i) Run(x, Biquad::BandPass(rate, hz, q));
}

void PeakEq(Buf& x, int rate, double hz, double q, double gain_db) {
  Run(x, Biquad::Peak(rate, hz, q, gain_db));
}

double Decay(double t, double start, double attack, double tau) {
  if (t < start) return 0.0;
  double u = t - start;
  // An attack of 0 skips this branch and cannot divide by zero. With start 0, attack 0.01 and tau
  // 0.1 the value is 0.5 at 0.005 s, 1 at 0.01 s and 1/e at 0.11 s.
  if (u < attack) return u / attack;
  return std::exp(-(u - attack) / tau);
}

void MixAt(Buf& dst, const Buf& src, std::size_t at, double gain) {
  // dst grows but never shrinks, so a caller that needs a fixed length must resize afterwards.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void Scale(Buf& x, double gain) {
  for (float& v : x) v = static_cast<float>(v * gain);
}

double Peak(const Buf& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double Rms(const Buf& x) {
  if (x.empty()) return 0;
  double s = 0;
  for (float v : x) s += static_cast<double>(v) * v;
  return std::sqrt(s / static_cast<double>(x.size()));
}

void Normalize(Buf& x, double peak_db) {
  double p = Peak(x);
  // Near-silence is left alone, since dividing by its peak would blow up or amplify rounding
  // noise.
  if (p < 1e-9) return;
  Scale(x, std::pow(10.0, peak_db / 20.0) / p);
}

void SoftClip(Buf& x, double drive) {
  Normalize(x, 0.0);
  // Dividing by drive keeps quiet samples at their level while the peak drops to tanh(drive) /
  // drive, about 0.33 for drive 3. Callers therefore normalise again.
  for (float& v : x) v = static_cast<float>(std::tanh(v * drive) / drive);
}

void FadeIn(Buf& x, int rate, double seconds) {
  std::size_t n = std::min(x.size(), Samples(seconds, rate));
  for (std::size_t i = 0; i < n; ++i) x[i] *= static_cast<float>(static_cast<double>(i) / n);
}

void FadeOut(Buf& x, int rate, double seconds) {
  std::size_t n = std::min(x.size(), Samples(seconds, rate));
  // Counting from the end makes the last sample exactly 0. A zero length skips the loop, so i / n
  // is not evaluated.
  for (std::size_t i = 0; i < n; ++i)
    x[x.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
}

void FoldLoop(Buf& x, std::size_t n, std::size_t f) {
  x.resize(n + f, 0.0f);
  for (std::size_t i = 0; i < f; ++i) {
    // The squares of sine and cosine add up to 1, which holds the power of unrelated noise steady.
    // At i = 0 the result is nearly x[n], the natural successor of x[n - 1], so the seam is
    // continuous.
    double a = (static_cast<double>(i) + 0.5) / static_cast<double>(f) * std::numbers::pi / 2;
    x[i] = static_cast<float>(x[i] * std::sin(a) + x[n + i] * std::cos(a));
  }
  x.resize(n);
}

Buf Resample(const Buf& x, int from_rate, int to_rate) {
  if (from_rate == to_rate || x.empty()) return x;
  Buf src = x;
  // Content above the lower rate's Nyquist limit must go before the samples are picked, or it
  // would alias.
  LowPass(src, from_rate, 0.45 * std::min(from_rate, to_rate), 3);
  std::size_t n = static_cast<std::size_t>(static_cast<double>(x.size()) * to_rate / from_rate);
  Buf out(n);
  for (std::size_t i = 0; i < n; ++i) {
    // From 22050 to 8000 Hz, output 1 reads position 2.756: samples 2 and 3, weighted 0.244 and
    // 0.756. The index clamp below repeats the last sample at the end.
    double pos = static_cast<double>(i) * from_rate / to_rate;
    std::size_t k = static_cast<std::size_t>(pos);
    double frac = pos - static_cast<double>(k);
    float a = src[std::min(k, src.size() - 1)], b = src[std::min(k + 1, src.size() - 1)];
    out[i] = static_cast<float>(a + (b - a) * frac);
  }
  return out;
}

namespace {

void Put16(std::string& b, std::uint32_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

std::uint32_t Le(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

bool WriteWav(const std::string& path, const Buf& x, int rate) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(x.size() * 2);
  std::string b;
  b.reserve(44 + data_bytes);
  b += "RIFF";
  // The RIFF size counts what follows its own field: the 44 byte header less 8, plus the data.
  Put32(b, 36 + data_bytes);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, data_bytes);
  for (float v : x) {
    double s = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
    Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s))));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

// Reads what espeak-ng writes: PCM of 8, 16 or 32 bits, any channel count.
std::optional<Wav> ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  int channels = 0, bits = 0, format = 0;
  Wav w;
  std::size_t pos = 12;
  while (pos + 8 <= d.size()) {
    std::size_t size = Le(&d[pos + 4], 4);
    std::size_t body = pos + 8;
    // espeak-ng streaming output may leave the data size unpatched: clamp it.
    std::size_t avail = std::min(size, d.size() - body);
    if (std::memcmp(&d[pos], "fmt ", 4) == 0 && avail >= 16) {
      format = static_cast<int>(Le(&d[body], 2));
      channels = static_cast<int>(Le(&d[body + 2], 2));
      w.rate = static_cast<int>(Le(&d[body + 4], 4));
      bits = static_cast<int>(Le(&d[body + 14], 2));
    } else if (std::memcmp(&d[pos], "data", 4) == 0) {
      // A data chunk that comes before a valid fmt chunk finds format still 0 and is rejected
      // here.
      if (format != 1 || channels < 1 || (bits != 8 && bits != 16 && bits != 32) || w.rate <= 0)
        return std::nullopt;
      const std::size_t step = static_cast<std::size_t>(bits / 8);
      const std::size_t frame = step * static_cast<std::size_t>(channels);
      // An incomplete frame at the end is dropped.
      for (std::size_t f = body; f + frame <= body + avail; f += frame) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
          const unsigned char* p = &d[f + static_cast<std::size_t>(c) * step];
          // 8-bit WAV samples are unsigned around 128, the wider ones signed.
          if (bits == 8) sum += (p[0] - 128) / 128.0;
          else if (bits == 16) sum += static_cast<std::int16_t>(Le(p, 2)) / 32768.0;
          else sum += static_cast<std::int32_t>(Le(p, 4)) / 2147483648.0;
        }
        w.samples.push_back(static_cast<float>(sum / channels));
      }
      return w;
    }
    // Chunks are padded to an even length, so one of 5 bytes takes 6.
    pos = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace sg
