// Small signal toolkit for the sound generator: seeded noise, oscillators,
// biquad filters, envelopes, seamless loops and 16-bit WAV files.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

using Buf = std::vector<float>;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Fixed seeds: the same name always gives the same sound.
std::uint64_t SeedOf(std::string_view name);

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next();
  double Uniform();                  // 0..1
  double Bipolar() { return 2.0 * Uniform() - 1.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Gauss();

 private:
  std::uint64_t state_;
};

// RBJ cookbook biquad, direct form I.
class Biquad {
 public:
  static Biquad LowPass(double rate, double hz, double q = 0.7071);
  static Biquad HighPass(double rate, double hz, double q = 0.7071);
  static Biquad BandPass(double rate, double hz, double q);  // 0 dB peak
  static Biquad Peak(double rate, double hz, double q, double gain_db);
  static Biquad FromCoefs(double b0, double b1, double b2, double a0, double a1, double a2);
  float Run(float x);
  // Moves the cut-off of a low- or band-pass while running (state kept).
  void Retune(const Biquad& other) {
    b0_ = other.b0_, b1_ = other.b1_, b2_ = other.b2_, a1_ = other.a1_, a2_ = other.a2_;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline std::size_t Samples(double seconds, int rate) {
  return static_cast<std::size_t>(std::lround(seconds * rate));
}

Buf White(std::size_t n, Rng& rng);
// Integrated white noise with a leak: a deep rumble source.
Buf Brown(std::size_t n, Rng& rng);

// Filters in place (order x 2 poles each).
void LowPass(Buf& x, int rate, double hz, int stages = 1, double q = 0.7071);
void HighPass(Buf& x, int rate, double hz, int stages = 1, double q = 0.7071);
void BandPass(Buf& x, int rate, double hz, double q, int stages = 1);
void PeakEq(Buf& x, int rate, double hz, double q, double gain_db);

// A decaying exponential envelope: 1 at `start`, 1/e after `tau` seconds,
// reached through a linear attack of `attack` seconds.
double Decay(double t, double start, double attack, double tau);

// Adds `src` scaled by `gain` into `dst` from sample `at`, growing dst.
void MixAt(Buf& dst, const Buf& src, std::size_t at, double gain = 1.0);
void Scale(Buf& x, double gain);
double Peak(const Buf& x);
double Rms(const Buf& x);
// Scales to the given peak in dB full scale (silence stays silent).
void Normalize(Buf& x, double peak_db);
// Peak to full scale, then tanh saturation: `drive` 1 barely bends it, 3 squashes.
void SoftClip(Buf& x, double drive);
void FadeIn(Buf& x, int rate, double seconds);
void FadeOut(Buf& x, int rate, double seconds);

// x holds n + f samples; the last f are folded over the first f with an
// equal-power cross-fade, leaving n samples whose end runs into their start.
void FoldLoop(Buf& x, std::size_t n, std::size_t f);

// Linear-interpolating resampler behind a low-pass; enough for radio voices.
Buf Resample(const Buf& x, int from_rate, int to_rate);

// 16-bit mono PCM WAV.
bool WriteWav(const std::string& path, const Buf& x, int rate);
struct Wav {
  Buf samples;  // mono (channels averaged), -1..1
  int rate = 0;
};
std::optional<Wav> ReadWav(const std::string& path);

}  // namespace sg
