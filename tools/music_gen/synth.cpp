/*
 * Synthesises notes and drum hits sample by sample and mixes them into a loop whose end runs into
 * its start. Each voice returns a buffer that includes its own fade, and Loop::Add sums it into a
 * dry bus and two effect sends, wrapping past the end. Loop::Mix then runs the sends through the
 * echo and the hall and levels the result. Filters and oscillators live only for one call, but the
 * noisy voices share the caller's Rng, so the same seed repeats a piece only while those voices
 * are called in the same order.
 */
#include "tools/music_gen/synth.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

std::size_t Len(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

// 0 -> 1 over `attack` seconds with a smooth start, 1 afterwards.
double Rise(double t, double attack) {
  // The first test also keeps a zero attack away from the division below. Halfway through the
  // attack the curve gives 0.25 * (3 - 1) = 0.5.
  if (attack <= 0 || t >= attack) return 1.0;
  const double x = t / attack;
  return x * x * (3.0 - 2.0 * x);
}

// exp(-t / tau) sample by sample, without an exp per sample.
class Fall {
 public:
  // One constant factor per sample: after tau seconds the level is down to 1/e, about 0.37. tau
  // must be above zero.
  Fall(int rate, double tau) : step_(std::exp(-1.0 / (tau * rate))) {}
  double Next() {
    const double v = level_;
    level_ *= step_;
    return v;
  }

 private:
  double level_ = 1.0, step_;
};

// Key-down then exponential release: reaches about 2% at hold + release.
class HoldEnv {
 public:
  // The release time constant is a quarter of the release, so the fade ends at exp(-4), about
  // 0.018.
  HoldEnv(int rate, double hold, double attack, double release)
      : rate_(rate), hold_(hold), attack_(attack), release_(rate, release / 4.0) {}
  double Next() {
    const double t = static_cast<double>(i_++) / rate_;
    if (t < hold_) return Rise(t, attack_);
    // The fade starts from the level the attack had reached, so a note shorter than its attack
    // does not jump up to 1 when it is let go.
    return Rise(hold_, attack_) * release_.Next();
  }

 private:
  int rate_;
  double hold_, attack_;
  Fall release_;
  std::size_t i_ = 0;
};

double Sine(double phase) { return std::sin(kTwoPi * phase); }

// Draws once from rng per sample, so changing a drum's length also changes the noise of whatever
// is made after it.
Mono White(std::size_t n, Rng& rng) {
  Mono x(n);
  for (float& v : x) v = static_cast<float>(rng.Bipolar());
  return x;
}

// ---- effects that run over two turns of the loop ----

// Freeverb's comb and all-pass network, tunings scaled from 44.1 kHz.
class Hall {
 public:
  // The right side's lines are 23 samples longer before scaling, which keeps the two sides from
  // sounding alike. At 22050 Hz the first comb is 558 samples on the left and 569 on the right.
  Hall(int rate, double room, double damp) : room_(room), damp_(damp) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kPasses[] = {556, 441, 341, 225};
    const double k = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
      const int spread = side * 23;
      for (int c : kCombs) combs_[side].push_back(Line(static_cast<std::size_t>((c + spread) * k)));
      for (int a : kPasses) passes_[side].push_back(Line(static_cast<std::size_t>((a + spread) * k)));
    }
  }
  // Both sides are fed the same mono sum, and the output overwrites the input, so x ends up
  // holding reverb alone.
  void Run(Stereo& x) {
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double in = (x.l[i] + x.r[i]) * 0.015;
      x.l[i] = static_cast<float>(Side(0, in));
      x.r[i] = static_cast<float>(Side(1, in));
    }
  }

 private:
  struct Line {
    // At least one sample, because Side reads buf[pos] before it wraps.
    explicit Line(std::size_t n) : buf(std::max<std::size_t>(n, 1), 0.0) {}
    std::vector<double> buf;
    std::size_t pos = 0;
    double store = 0;
  };
  // Eight combs in parallel build the decay, then four all-passes in series blur it into a dense
  // tail.
  double Side(int side, double in) {
    double out = 0;
    for (Line& c : combs_[side]) {
      const double y = c.buf[c.pos];
      // A one-pole low-pass inside the feedback path, so high notes die sooner than low ones. With
      // damp_ 0.35 it takes 0.65 of the new sample and 0.35 of its last value.
      c.store = y * (1.0 - damp_) + c.store * damp_;
      // room_ is the share kept on each trip round the line; it must stay below 1 for the tail to
      // die away.
      c.buf[c.pos] = in + c.store * room_;
      if (++c.pos == c.buf.size()) c.pos = 0;
      out += y;
    }
    for (Line& a : passes_[side]) {
      const double y = a.buf[a.pos];
      // Stored before out is replaced below, since the line needs this stage's input and not its
      // output.
      a.buf[a.pos] = out + y * 0.5;
      if (++a.pos == a.buf.size()) a.pos = 0;
      out = y - out;
    }
    return out;
  }
  double room_, damp_;
  std::vector<Line> combs_[2], passes_[2];
};

// Ping-pong echo: each repeat crosses sides and loses some top end.
void PingPong(Stereo& x, std::size_t delay, double feedback, Biquad damp) {
  // delay must be at least 1, since both lines are read before pos wraps.
  std::vector<double> left(delay, 0.0), right(delay, 0.0);
  std::size_t pos = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Both are read before either line is written: the right line takes what the left one just
    // gave.
    const double out_l = left[pos], out_r = right[pos];
    const double in = 0.5 * (x.l[i] + x.r[i]);
    // A click at sample 0 is heard on the left after one delay, on the right after two, and on the
    // left again after three, now scaled by feedback and filtered. Loss happens once per round
    // trip, not per crossing.
    left[pos] = in + damp.Run(static_cast<float>(out_r * feedback));
    right[pos] = out_l;
    if (++pos == delay) pos = 0;
    x.l[i] = static_cast<float>(out_l);
    x.r[i] = static_cast<float>(out_r);
  }
}

// Runs `effect` over the loop played twice and keeps the second turn: what
// rings past the end of the first turn lands on the start of the second.
template <typename Fn>
Stereo Periodic(const Stereo& in, Fn effect) {
  // With a three-step echo in a 256-step loop, a sound on step 255 of the first turn returns on
  // step 258, which is step 2 of the turn that is kept. Only one earlier turn is played, so
  // ringing longer than a whole loop is not carried over.
  const std::size_t n = in.size();
  Stereo two(2 * n);
  for (std::size_t i = 0; i < 2 * n; ++i) two.l[i] = in.l[i % n], two.r[i] = in.r[i % n];
  // One call over both turns, so the effect's state carries across the join.
  effect(two);
  Stereo out(n);
  std::copy(two.l.begin() + static_cast<std::ptrdiff_t>(n), two.l.end(), out.l.begin());
  std::copy(two.r.begin() + static_cast<std::ptrdiff_t>(n), two.r.end(), out.r.begin());
  return out;
}

}  // namespace

std::uint64_t Rng::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits are what a double holds exactly; divided by 2^53 they give 0 up to but not
// including 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 and 57 gives 220.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The corner is held to 0.45 of the rate, below the half where the formula breaks down: 19845 Hz
// at 44100. Coefficients are already divided by a0, so Run need not. Steady input passes at gain
// 1.
Biquad Biquad::LowPass(double rate, double hz, double q) {
  const double w = kTwoPi * std::min(hz, rate * 0.45) / rate, a = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + a;
  f.b0_ = (1 - c) / 2 / a0, f.b1_ = (1 - c) / a0, f.b2_ = (1 - c) / 2 / a0;
  f.a1_ = -2 * c / a0, f.a2_ = (1 - a) / a0;
  return f;
}

// Same poles as LowPass, but the b terms sum to zero, so a constant input is removed.
Biquad Biquad::HighPass(double rate, double hz, double q) {
  const double w = kTwoPi * std::min(hz, rate * 0.45) / rate, a = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + a;
  f.b0_ = (1 + c) / 2 / a0, f.b1_ = -(1 + c) / a0, f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0, f.a2_ = (1 - a) / a0;
  return f;
}

// The gain at hz is 1 whatever q is; a higher q only narrows the band.
Biquad Biquad::BandPass(double rate, double hz, double q) {
  const double w = kTwoPi * std::min(hz, rate * 0.45) / rate, a = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + a;
  f.b0_ = a / a0, f.b1_ = 0, f.b2_ = -a / a0;
  f.a1_ = -2 * c / a0, f.a2_ = (1 - a) / a0;
  return f;
}

float Biquad::Run(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // Older values move first; setting x1_ before x2_ would lose a sample of history.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

// A plain ramp from -1 to 1 would alias at its jump, so the sample on either side of the wrap is
// bent. Both corrections bring the value to 0 at the wrap itself. At 441 Hz and 44100 Hz dt is
// 0.01, so only the first and last hundredth of a cycle change.
float Saw::Next(double hz, double rate) {
  const double dt = hz / rate;
  double v = 2.0 * phase_ - 1.0;
  if (phase_ < dt) {
    const double t = phase_ / dt;
    v -= t + t - t * t - 1.0;
  } else if (phase_ > 1.0 - dt) {
    const double t = (phase_ - 1.0) / dt;
    v -= t * t + t + t + 1.0;
  }
  phase_ += dt;
  // One subtraction is enough as long as hz does not exceed rate.
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

// ---- pitched voices ----

Stereo Pad(int rate, double hz, double hold, double attack, double release, double cutoff, Rng& rng) {
  const std::size_t n = Len(hold + release, rate);
  Stereo out(n);
  // Cents per voice; the sides differ, which is what makes the pad wide.
  static constexpr double kDetune[2][3] = {{-9.0, 0.0, 7.0}, {-6.0, 2.0, 10.0}};
  for (int side = 0; side < 2; ++side) {
    // Braced initialisers run left to right, so the phase draws keep a fixed order, three for the
    // left side and then three for the right.
    Saw saws[3] = {Saw(rng.Uniform()), Saw(rng.Uniform()), Saw(rng.Uniform())};
    // A cutoff of 1500 becomes 1395 on the left and 1620 on the right.
    Biquad f1 = Biquad::LowPass(rate, cutoff * (side ? 1.08 : 0.93), 0.6);
    Biquad f2 = Biquad::LowPass(rate, cutoff * 1.6, 0.6);
    double freq[3];
    // 1200 cents make an octave, so -9 cents multiplies the pitch by about 0.995.
    for (int k = 0; k < 3; ++k) freq[k] = hz * std::pow(2.0, kDetune[side][k] / 1200.0);
    Mono& dst = side ? out.r : out.l;
    HoldEnv env(rate, hold, attack, release);
    for (std::size_t i = 0; i < n; ++i) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += saws[k].Next(freq[k], rate);
      dst[i] = static_cast<float>(f2.Run(f1.Run(static_cast<float>(v / 3.0))) * env.Next());
    }
  }
  return out;
}

Mono Bell(int rate, double hz, double brightness) {
  const std::size_t n = Len(2.6, rate);
  Mono out(n);
  Fall index_fall(rate, 0.35), body_fall(rate, 0.8), tine_fall(rate, 0.12);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double index = brightness * index_fall.Next();
    // Phase modulation by a sine of the same pitch. The index falls faster than the loudness, so
    // the note starts bright and ends close to a pure sine.
    const double body = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t)) * body_fall.Next();
    const double tine = 0.18 * Sine(hz * 4.0 * t) * tine_fall.Next();
    out[i] = static_cast<float>((body + tine) * Rise(t, 0.004));
  }
  return out;
}

Mono SoftBass(int rate, double hz, double hold) {
  const double release = 0.18;
  const std::size_t n = Len(hold + release, rate);
  Mono out(n);
  Saw saw;
  Biquad lp = Biquad::LowPass(rate, hz * 3.0, 0.7);
  HoldEnv env(rate, hold, 0.015, release);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The sine carries the pitch; the saw, filtered at three times hz, adds just enough overtones
    // to be heard.
    const double v = Sine(hz * t) + 0.3 * lp.Run(saw.Next(hz, rate));
    out[i] = static_cast<float>(v * env.Next());
  }
  return out;
}

Mono DriveBass(int rate, double hz, double hold) {
  const double release = 0.05;
  const std::size_t n = Len(hold + release, rate);
  Mono out(n);
  Saw a(0.0), b(0.37);
  Biquad lp = Biquad::LowPass(rate, 2400, 1.3);
  HoldEnv env(rate, hold, 0.003, release);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The cutoff sweeps from 2460 Hz down towards 260. It is recomputed every 16 samples to save
    // the exp and the trigonometry.
    if (i % 16 == 0) lp.Retune(Biquad::LowPass(rate, 260 + 2200 * std::exp(-t / 0.07), 1.3));
    const double v = 0.6 * a.Next(hz, rate) + 0.4 * b.Next(hz * 1.004, rate);
    // Added after the filter, so the low end keeps its level while the sweep closes.
    const double sub = 0.55 * Sine(hz * t);
    out[i] = static_cast<float>((lp.Run(static_cast<float>(v)) + sub) * env.Next());
  }
  return out;
}

Mono FluteLead(int rate, double hz, double hold, Rng& rng) {
  const double release = 0.4;
  const std::size_t n = Len(hold + release, rate);
  Mono out(n);
  Biquad breath = Biquad::BandPass(rate, hz * 2.0, 2.0);
  double phase = 0;
  HoldEnv env(rate, hold, 0.07, release);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Vibrato waits 0.25 s and reaches its full 0.4% at 0.65 s, so short notes stay straight.
    const double depth = 0.004 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
    // The pitch varies, so phase is summed step by step; multiplying the current pitch by t would
    // bend it wrongly.
    phase += hz * (1.0 + depth * std::sin(kTwoPi * 5.0 * t)) / rate;
    phase -= std::floor(phase);
    // Relies on phase being wrapped to 0..1: gives -1 at 0 and 1 at 0.5.
    const double tri = 1.0 - 4.0 * std::abs(phase - 0.5);
    const double v = Sine(phase) + 0.22 * tri + 0.06 * Sine(2 * phase) +
                     0.12 * breath.Run(static_cast<float>(rng.Bipolar()));
    out[i] = static_cast<float>(v * env.Next());
  }
  return out;
}

Mono SawLead(int rate, double hz, double hold) {
  const double release = 0.12;
  const std::size_t n = Len(hold + release, rate);
  Mono out(n);
  Saw a(0.0), b(0.21), c(0.0), d(0.5);
  Biquad lp = Biquad::LowPass(rate, 5000, 0.8);
  HoldEnv env(rate, hold, 0.008, release);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    if (i % 32 == 0) lp.Retune(Biquad::LowPass(rate, 2900 + 2600 * std::exp(-t / 0.12), 0.8));
    const double depth = 0.005 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
    const double f = hz * (1.0 + depth * std::sin(kTwoPi * 5.5 * t));
    const double saws = 0.5 * (a.Next(f * 0.997, rate) + b.Next(f * 1.003, rate));
    // Two saws half a cycle apart cancel their ramps and leave a square wave. Both must get the
    // same f, or the halves drift apart.
    const double square = 0.5 * (c.Next(f, rate) - d.Next(f, rate));
    out[i] = static_cast<float>(lp.Run(static_cast<float>(0.65 * saws + 0.35 * square)) * env.Next());
  }
  return out;
}

Mono Pluck(int rate, double hz) {
  const std::size_t n = Len(0.45, rate);
  Mono out(n);
  Saw a(0.0), b(0.5);
  Biquad lp = Biquad::LowPass(rate, 4000, 1.1);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    if (i % 16 == 0) lp.Retune(Biquad::LowPass(rate, 500 + 4200 * std::exp(-t / 0.05), 1.1));
    const double v = 0.5 * (a.Next(hz, rate) + b.Next(hz * 1.006, rate));
    // No hold time: the note fades from the start and is down to about 3% when the buffer ends at
    // 0.45 s.
    out[i] = static_cast<float>(lp.Run(static_cast<float>(v)) * std::exp(-t / 0.13) * Rise(t, 0.002));
  }
  return out;
}

// ---- drums ----

Mono Kick(int rate, double punch) {
  const std::size_t n = Len(0.5, rate);
  Mono out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch drops from 164 Hz towards 44 within a few hundredths of a second.
    phase += (44.0 + 120.0 * std::exp(-t / 0.032)) / rate;
    // punch sets the length and the click, not the body's level: 1.0 fades with a 0.27 s constant,
    // 0.2 with 0.15 s.
    const double body = Sine(phase) * std::exp(-t / (0.12 + 0.15 * punch));
    const double click = 0.25 * punch * Sine(1800 * t) * std::exp(-t / 0.004);
    out[i] = static_cast<float>((body + click) * Rise(t, 0.001));
  }
  return out;
}

Mono Snare(int rate, Rng& rng) {
  const std::size_t n = Len(0.35, rate);
  Mono noise = White(n, rng), out(n);
  Biquad hp = Biquad::HighPass(rate, 1100, 0.7), bp = Biquad::BandPass(rate, 3500, 0.8);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The same noise feeds both filters side by side, each with its own history.
    const double hiss = hp.Run(noise[i]) * 0.6 + bp.Run(noise[i]) * 0.5;
    const double tone = (0.6 * Sine(185 * t) + 0.3 * Sine(330 * t)) * std::exp(-t / 0.05);
    out[i] = static_cast<float>((hiss * std::exp(-t / 0.085) + tone) * Rise(t, 0.001));
  }
  return out;
}

Mono Hat(int rate, double length, Rng& rng) {
  // length is the fade's time constant, not the duration. Six of them take the level to about
  // 0.25%, so 0.16 gives a buffer of 0.96 s.
  const std::size_t n = Len(length * 6, rate);
  Mono noise = White(n, rng), out(n);
  Biquad hp1 = Biquad::HighPass(rate, 7000, 0.7), hp2 = Biquad::HighPass(rate, 7000, 0.7);
  Biquad ring = Biquad::BandPass(rate, 10500, 3.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const float h = hp2.Run(hp1.Run(noise[i]));
    out[i] = static_cast<float>((h + 0.8 * ring.Run(h)) * std::exp(-t / length) * Rise(t, 0.0008));
  }
  return out;
}

Mono Shaker(int rate, Rng& rng) {
  const std::size_t n = Len(0.3, rate);
  Mono noise = White(n, rng), out(n);
  Biquad bp = Biquad::BandPass(rate, 6500, 0.9);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The two branches meet at 1 after 15 ms, so there is no step between rise and fall.
    const double env = t < 0.015 ? t / 0.015 : std::exp(-(t - 0.015) / 0.045);
    out[i] = static_cast<float>(bp.Run(noise[i]) * env);
  }
  return out;
}

Mono Crash(int rate, Rng& rng) {
  const std::size_t n = Len(3.0, rate);
  Mono noise = White(n, rng), out(n);
  Biquad hp = Biquad::HighPass(rate, 3200, 0.7), bp = Biquad::BandPass(rate, 5600, 1.5);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const float h = hp.Run(noise[i]);
    out[i] = static_cast<float>((0.7 * h + 0.6 * bp.Run(h)) * std::exp(-t / 0.8) * Rise(t, 0.002));
  }
  return out;
}

Mono Tom(int rate, double hz) {
  const std::size_t n = Len(0.6, rate);
  Mono out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Starts at 1.6 times hz and settles on it: 98 Hz begins near 157.
    phase += hz * (1.0 + 0.6 * std::exp(-t / 0.04)) / rate;
    out[i] = static_cast<float>(Sine(phase) * std::exp(-t / 0.18) * Rise(t, 0.001));
  }
  return out;
}

// ---- the loop ----

Loop::Loop(int rate, double bpm, int bars)
    : rate_(rate),
      step_(static_cast<std::size_t>(std::lround(rate * 60.0 / bpm / 4.0))),
      steps_(bars * 16),
      length_(step_ * static_cast<std::size_t>(steps_)),
      dry_(length_),
      delay_(length_),
      reverb_(length_) {}

// fmod keeps the sign, so step -1 of a 256-step loop is moved to 255. The last modulo catches a
// fraction that rounds up to length_ itself.
std::size_t Loop::At(double at_step) const {
  const double wrapped = std::fmod(at_step, static_cast<double>(steps_));
  return static_cast<std::size_t>(std::lround((wrapped < 0 ? wrapped + steps_ : wrapped) * step_)) % length_;
}

// Measured from the loop's start, not the note's, so a held note dips on every beat. A depth of
// 0.55 drops the gain to 0.45 on the beat, and it then recovers over pump_time_.
double Loop::PumpGain(std::size_t i) const {
  const double since_beat = static_cast<double>(i % (4 * step_)) / rate_;
  return 1.0 - pump_depth_ * std::exp(-since_beat / pump_time_);
}

void Loop::Add(double at_step, const Mono& note, const Send& send) {
  // Constant-power panning scaled so that the centre gives 1 on both sides; hard left gives about
  // 1.41 and 0.
  const double angle = (std::clamp(send.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  const double gl = std::cos(angle) * std::numbers::sqrt2, gr = std::sin(angle) * std::numbers::sqrt2;
  // A note longer than the loop is cut to one turn, so it never overlaps itself.
  const std::size_t n = std::min(note.size(), length_);
  for (std::size_t k = 0, i = At(at_step); k < n; ++k, i = i + 1 == length_ ? 0 : i + 1) {
    const double g = send.gain * (send.pump ? PumpGain(i) : 1.0);
    const float l = static_cast<float>(note[k] * g * gl), r = static_cast<float>(note[k] * g * gr);
    dry_.l[i] += l, dry_.r[i] += r;
    // Sends are taken after gain, pan and pump, so the effects follow all three.
    delay_.l[i] += static_cast<float>(l * send.delay), delay_.r[i] += static_cast<float>(r * send.delay);
    reverb_.l[i] += static_cast<float>(l * send.reverb), reverb_.r[i] += static_cast<float>(r * send.reverb);
  }
}

void Loop::Add(double at_step, const Stereo& note, const Send& send) {
  // A balance control: the far side is turned down and the near side stays at 1, so -0.3 gives 1.0
  // and 0.7. pan is not clamped here and must lie in -1..1.
  const double gl = std::min(1.0, 1.0 - send.pan), gr = std::min(1.0, 1.0 + send.pan);
  const std::size_t n = std::min(note.size(), length_);
  for (std::size_t k = 0, i = At(at_step); k < n; ++k, i = i + 1 == length_ ? 0 : i + 1) {
    const double g = send.gain * (send.pump ? PumpGain(i) : 1.0);
    const float l = static_cast<float>(note.l[k] * g * gl), r = static_cast<float>(note.r[k] * g * gr);
    dry_.l[i] += l, dry_.r[i] += r;
    delay_.l[i] += static_cast<float>(l * send.delay), delay_.r[i] += static_cast<float>(r * send.delay);
    reverb_.l[i] += static_cast<float>(l * send.reverb), reverb_.r[i] += static_cast<float>(r * send.reverb);
  }
}

Stereo Loop::Mix(double delay_return, double reverb_return) const {
  const auto echo_len = static_cast<std::size_t>(std::lround(echo_steps_ * step_));
  const Stereo echo = Periodic(delay_, [&](Stereo& x) {
    PingPong(x, echo_len, echo_feedback_, Biquad::LowPass(rate_, echo_damp_hz_, 0.7));
  });
  // The echoes go into the hall as well, so they sit in the same room.
  Stereo hall_in = reverb_;
  for (std::size_t i = 0; i < length_; ++i) {
    hall_in.l[i] += static_cast<float>(0.3 * echo.l[i]);
    hall_in.r[i] += static_cast<float>(0.3 * echo.r[i]);
  }
  // The Hall is built inside the call, so each mix starts from silent lines.
  const Stereo hall = Periodic(hall_in, [&](Stereo& x) { Hall(rate_, hall_room_, hall_damp_).Run(x); });

  Stereo out(length_);
  double peak = 0;
  for (std::size_t i = 0; i < length_; ++i) {
    out.l[i] = static_cast<float>(dry_.l[i] + delay_return * echo.l[i] + reverb_return * hall.l[i]);
    out.r[i] = static_cast<float>(dry_.r[i] + delay_return * echo.r[i] + reverb_return * hall.r[i]);
    // One peak for both sides, so levelling keeps the stereo balance.
    peak = std::max({peak, std::abs(static_cast<double>(out.l[i])), std::abs(static_cast<double>(out.r[i]))});
  }
  // A soft knee instead of a limiter: the loudest hits bend a little and the
  // loop peaks about 2 dB under full scale, leaving the encoder some headroom.
  const double drive = 1.3, ceiling = 0.8;
  // A silent loop has no peak; a norm of 0 then gives silence rather than a division by zero.
  const double norm = peak > 0 ? 1.0 / peak : 0.0, top = std::tanh(drive);
  for (std::size_t i = 0; i < length_; ++i) {
    // Dividing by top puts the peak at exactly 0.8. A sample at half the peak comes out near 0.53,
    // so quieter parts are lifted a little.
    out.l[i] = static_cast<float>(ceiling * std::tanh(drive * out.l[i] * norm) / top);
    out.r[i] = static_cast<float>(ceiling * std::tanh(drive * out.r[i] * norm) / top);
  }
  return out;
}

}  // namespace mg
