// Every sound effect is synthesised here from noise, oscillators and filters.
// Loops are built one cross-fade longer than they play and folded, so their
// end runs into their start; tones in loops use whole cycles per loop.
#include "tools/sound_gen/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace sg {
namespace {

constexpr int kRate = 22050;
// The lower rate also lowers the ceiling for partials: the 0.45 * rate tests used below stop at
// 3600 Hz here and at about 9900 Hz for kRate.
constexpr int k8k = kPositionalLoopRate;
constexpr double kPi = std::numbers::pi;

double Time(std::size_t i, int rate) { return static_cast<double>(i) / rate; }

// Fills n samples from f(t).
template <class F>
Buf Gen(std::size_t n, int rate, F f) {
  Buf x(n);
  // f is called once per sample in time order. Callers depend on this, because their lambdas
  // advance an Osc on each call.
  for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<float>(f(Time(i, rate)));
  return x;
}

// Multiplies by env(t).
template <class F>
void Shape(Buf& x, int rate, F env) {
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(x[i] * env(Time(i, rate)));
}

// A phase-continuous oscillator for gliding tones.
class Osc {
 public:
  explicit Osc(double phase = 0) : phase_(phase) {}
  double Sine(double hz, int rate) {
    // The value is taken before the phase moves, so a new oscillator starts at sin(0) = 0 and does
    // not click.
    double v = std::sin(phase_);
    Step(hz, rate);
    return v;
  }
  // Sum of harmonics with the given amplitudes, dropping those above Nyquist.
  double Harmonics(double hz, int rate, std::initializer_list<double> amps) {
    double v = 0;
    int k = 1;
    for (double a : amps) {
      // A dropped harmonic still counts in k, so the position in the list stays the harmonic
      // number. At 8000 Hz a 1500 Hz tone keeps harmonics 1 and 2 and loses the third at 4500 Hz.
      if (hz * k < rate * 0.45) v += a * std::sin(phase_ * k);
      ++k;
    }
    Step(hz, rate);
    return v;
  }
  // Band-limited sawtooth by additive synthesis, up to `top` Hz.
  double Saw(double hz, int rate, double top) {
    double v = 0;
    // The cap protects against aliasing whatever top the caller asks for. The number of sines per
    // sample is roughly top / hz, so low notes cost the most.
    top = std::min(top, rate * 0.45);
    for (int k = 1; hz * k < top; ++k) v += std::sin(phase_ * k) / k;
    Step(hz, rate);
    // The raw sum approaches pi / 2 at its crest, and 0.6 brings that near 1.
    return v * 0.6;
  }
  double phase() const { return phase_; }

 private:
  void Step(double hz, int rate) {
    // Adding a step per sample instead of computing hz * t lets the pitch change at any moment
    // without a jump in the wave.
    phase_ += kTwoPi * hz / rate;
    // Only whole turns are removed, so sin(phase * k) is unchanged for any whole k. Reading the
    // phase with a fractional multiple would jump at the wrap.
    if (phase_ > kTwoPi * 64) phase_ -= kTwoPi * 64;  // keeps harmonics of the phase exact
  }
  double phase_;
};

// Cheap band-limited sawtooth (polyBLEP) for the many voices of a crowd.
class BlepSaw {
 public:
  double Next(double hz, int rate) {
    const double dt = hz / rate;
    double v = 2.0 * t_ - 1.0;
    // The naive ramp jumps from 1 to -1 at the wrap. These two branches bend the sample on either
    // side of it towards 0: at t_ = 0 the ramp gives -1 and the correction adds 1. This softens
    // the step that would alias.
    if (t_ < dt) {
      double u = t_ / dt;
      v -= u + u - u * u - 1.0;
    } else if (t_ > 1.0 - dt) {
      double u = (t_ - 1.0) / dt;
      v -= u * u + u + u + 1.0;
    }
    t_ += dt;
    // One subtraction is enough as long as hz stays below rate.
    if (t_ >= 1.0) t_ -= 1.0;
    return v * 0.5;
  }

 private:
  double t_ = 0;
};

// Whole cycles per loop, so a looped tone meets itself at the seam.
double Snap(double hz, double loop_seconds) {
  // The lower bound of one cycle keeps a very low tone from rounding to 0 Hz. Over 2 s, 1000.3 Hz
  // makes 2000.6 cycles, which becomes 2001 and thus 1000.5 Hz.
  return std::max(1.0, std::round(hz * loop_seconds)) / loop_seconds;
}

// Low-pass whose cut-off follows hz_of_t. Coefficients are recomputed every 16 samples, under a
// millisecond at 22050 Hz, because the trigonometry per sample would be wasteful. Retune keeps the
// delay state; building a fresh filter instead would click at each step.
template <class F>
void SweepLowPass(Buf& x, int rate, F hz_of_t, double q = 0.7071) {
  Biquad f = Biquad::LowPass(rate, hz_of_t(0.0), q);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (i % 16 == 0) f.Retune(Biquad::LowPass(rate, hz_of_t(Time(i, rate)), q));
    x[i] = f.Run(x[i]);
  }
}

// The band-pass twin of SweepLowPass, with the same 16 sample steps. It has no default q because
// the width of the band shapes the sound as much as its centre does.
template <class F>
void SweepBandPass(Buf& x, int rate, F hz_of_t, double q) {
  Biquad f = Biquad::BandPass(rate, hz_of_t(0.0), q);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (i % 16 == 0) f.Retune(Biquad::BandPass(rate, hz_of_t(Time(i, rate)), q));
    x[i] = f.Run(x[i]);
  }
}

// Schroeder reverberator; returns the wet signal, `tail` seconds longer.
Buf Reverb(const Buf& x, int rate, double t60, double tail) {
  // The callers here pass a tail of 0, so the result is as long as the input and the ringing is
  // cut at its end.
  const std::size_t n = x.size() + Samples(tail, rate);
  Buf in = x;
  in.resize(n, 0.0f);
  Buf out(n, 0.0f);
  // Four parallel feedback delays with unrelated lengths build the echo density; lengths with
  // common multiples would pile up into an audible pitch.
  for (double d : {0.0297, 0.0371, 0.0411, 0.0437}) {
    std::size_t delay = Samples(d, rate);
    // The signal passes a line t60 / d times in t60 seconds, and together those passes must lose
    // 60 dB. For d = 0.0297 and t60 = 1.2 each pass keeps about 0.84.
    double g = std::pow(10.0, -3.0 * d / t60);
    Buf line(n, 0.0f);
    double damp = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double fb = i >= delay ? line[i - delay] : 0.0;
      // The weights 0.3 and 0.7 add up to 1, so low frequencies keep the decay set by g while high
      // ones fade sooner.
      damp = damp * 0.3 + fb * 0.7;  // darker with every pass
      line[i] = static_cast<float>(in[i] + g * damp);
      out[i] += static_cast<float>(line[i] * 0.25);
    }
  }
  // Two all-pass stages in series smear the echoes in time while leaving their spectrum level,
  // which hides the regular beat of the four lines.
  for (double d : {0.005, 0.0017}) {
    std::size_t delay = Samples(d, rate);
    // A separate output is needed because the stage still reads earlier values of its input from
    // out.
    Buf y(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      double xd = i >= delay ? out[i - delay] : 0.0;
      double yd = i >= delay ? y[i - delay] : 0.0;
      y[i] = static_cast<float>(-0.7 * out[i] + xd + 0.7 * yd);
    }
    out = y;
  }
  return out;
}

// A short excitation rung through resonances: clicks, switches, clanks.
struct Mode {
  // One resonance: the centre of a band-pass, its sharpness and its share in the mix. A higher q
  // rings longer and sounds more like a pitch.
  double hz, q, gain;
};
Buf Click(Rng& rng, int rate, double len, double excite, std::initializer_list<Mode> modes) {
  const std::size_t n = Samples(len, rate);
  // One noise burst feeds all the modes, so they start together and sound like a single object.
  // excite sets how long the burst lasts; the ringing after it comes from the filters, and len
  // cuts it off.
  Buf e = White(n, rng);
  Shape(e, rate, [&](double t) { return Decay(t, 0, 0.0002, excite); });
  Buf out(n, 0.0f);
  for (const Mode& m : modes) {
    // A mode too near the Nyquist limit is left out, so the same list can be used at a lower rate.
    // Moving it down instead would change the character of the sound.
    if (m.hz >= rate * 0.45) continue;
    Buf r = e;
    BandPass(r, rate, m.hz, m.q);
    MixAt(out, r, 0, m.gain);
  }
  return out;
}

// Struck metal: inharmonic partials of a bar.
Buf Metal(Rng& rng, int rate, double len, double f0, double tau) {
  static constexpr std::array<double, 5> kRatio = {1.0, 2.76, 5.40, 8.93, 13.34};
  static constexpr std::array<double, 5> kAmp = {1.0, 0.7, 0.45, 0.3, 0.18};
  std::array<double, 5> phase{};
  std::array<double, 5> detune{};
  for (std::size_t k = 0; k < 5; ++k) {
    phase[k] = rng.Uniform() * kTwoPi;
    detune[k] = 1.0 + rng.Bipolar() * 0.01;
  }
  // The last fifth fades out, so a ring cut short does not click.
  return Gen(Samples(len, rate), rate, [&](double t) {
    double v = std::min(1.0, (len - t) / (0.2 * len)), partials = 0;
    // Higher partials die sooner: the fourth, k = 3, has half the time constant of the first.
    for (std::size_t k = 0; k < 5; ++k) {
      double f = f0 * kRatio[k] * detune[k];
      // For f0 = 1800 at 22050 Hz the partials near 1800, 4968 and 9720 Hz stay, and those from
      // about 16000 Hz up are dropped.
      if (f > rate * 0.45) continue;
      partials += kAmp[k] * std::sin(kTwoPi * f * t + phase[k]) *
                  Decay(t, 0, 0.0005, tau / std::sqrt(static_cast<double>(k) + 1.0));
    }
    return v * partials;
  });
}

// A low thump whose pitch falls from `from` to `to`.
Buf Thump(int rate, double len, double from, double to, double tau) {
  Osc o;
  return Gen(Samples(len, rate), rate, [&](double t) {
    // The gap to the final pitch shrinks to 37 percent every 30 ms. From 160 to 70 Hz, the pitch
    // is about 103 Hz after 30 ms. The drop is what makes it a blow and not a hum.
    double f = to + (from - to) * std::exp(-t / 0.03);
    return o.Sine(f, rate) * Decay(t, 0, 0.001, tau);
  });
}

// Last step of the one-shot sounds. The fade comes before the level is set, so the final peak is
// exact even when the loudest part lies inside the fade. A fade_out of 0 leaves the end alone, for
// sounds that bring their own ramps.
Buf Finish(Buf x, int rate, double peak_db, double fade_out = 0.02) {
  FadeOut(x, rate, fade_out);
  Normalize(x, peak_db);
  return x;
}

// ---- guns -----------------------------------------------------------------

struct Gun {
  // Lengths and tau values are in seconds, the lp and hz fields in Hz, and the gains are relative
  // to the crack. The gun recipes fill this by position, so a field inserted in the middle would
  // silently shift their numbers.
  double len, crack_tau, crack_lp, body_hz, body_tau, body_gain, tail_tau, tail_lp, tail_gain;
  double drive, room;
};

// Layers a bright crack, a falling thump and a duller noise tail, then adds room sound and
// saturates the sum. The layers are mixed at their raw levels, so a lower crack_lp also makes the
// crack quieter against the body.
Buf GunShot(Rng& rng, int rate, const Gun& g) {
  const std::size_t n = Samples(g.len, rate);
  Buf crack = White(n, rng);
  HighPass(crack, rate, 250);
  LowPass(crack, rate, g.crack_lp, 2);
  Shape(crack, rate, [&](double t) { return Decay(t, 0, 0.0004, g.crack_tau); });
  // The thump starts at 2.5 times body_hz: 350 Hz falling to 140 Hz for Gun01.
  Buf body = Thump(rate, g.len, g.body_hz * 2.5, g.body_hz, g.body_tau);
  Buf tail = White(n, rng);
  LowPass(tail, rate, g.tail_lp, 2);
  // Starting 2 ms late with a slower rise leaves the first instant to the crack, which keeps the
  // attack sharp.
  Shape(tail, rate, [&](double t) { return Decay(t, 0.002, 0.008, g.tail_tau); });
  Buf out = crack;
  MixAt(out, body, 0, g.body_gain);
  MixAt(out, tail, 0, g.tail_gain);
  // Only the crack is sent to the reverb. The low body would turn the room sound muddy.
  Buf room = Reverb(crack, rate, g.len * 0.8, 0.0);
  room.resize(n);
  MixAt(out, room, 0, g.room);
  // SoftClip brings the peak to full scale first, so g.drive acts the same however loud the layers
  // add up. Its output is quieter, which Finish makes up for.
  SoftClip(out, g.drive);
  return Finish(out, rate, -1.0, g.len * 0.3);
}

// ---- explosions -----------------------------------------------------------

struct Blast {
  // lp_from, lp_to and lp_time describe the closing low-pass of the rumble; debris and secondary
  // are counts. The brace lists of the recipes depend on this order.
  double len, crack_gain, crack_tau, boom_hz, boom_tau, boom_gain;
  double rumble_tau, lp_from, lp_to, lp_time, rumble_gain;
  int debris, secondary;
  double drive, attack, room;
};

// Builds a blast from a noise crack, a rumble that darkens with time and a falling boom, then
// scatters debris clicks over it. For secondary blasts it calls itself with a reduced copy of the
// settings. The amount of randomness drawn depends on the counts, so changing debris also changes
// what follows it in the same recipe.
Buf Explosion(Rng& rng, int rate, const Blast& b) {
  const std::size_t n = Samples(b.len, rate);
  Buf crack = White(n, rng);
  LowPass(crack, rate, 6000);
  Shape(crack, rate, [&](double t) { return Decay(t, 0, 0.0008, b.crack_tau); });

  Buf rumble = White(n, rng);
  Buf brown = Brown(n, rng);
  // The brown noise supplies the depth that white noise lacks once the sweep has closed.
  MixAt(rumble, brown, 0, 4.0);
  std::array<double, 4> wob{};
  for (double& w : wob) w = rng.Range(2.0, 9.0);
  SweepLowPass(rumble, rate, [&](double t) {
    // The cut-off falls exponentially. With 3000 to 300 Hz and 0.5 s it is about 1290 Hz after
    // half a second.
    return b.lp_to + (b.lp_from - b.lp_to) * std::exp(-t / b.lp_time);
  });
  LowPass(rumble, rate, b.lp_from, 1);
  HighPass(rumble, rate, 25, 1);  // the leaky integrator drifts; that is not sound
  Shape(rumble, rate, [&](double t) {
    // The product of two slow sines at random rates gives an irregular flutter between 0.75 and
    // 1.25, so the rumble does not fade like a smooth curve.
    double w = 1.0 + 0.25 * std::sin(kTwoPi * wob[0] * t) * std::sin(kTwoPi * wob[1] * t);
    return Decay(t, 0, b.attack, b.rumble_tau) * w;
  });

  Buf boom = Thump(rate, b.len, b.boom_hz * 2.0, b.boom_hz, b.boom_tau);

  Buf out = crack;
  Scale(out, b.crack_gain);
  // Dividing by the measured peak makes rumble_gain the actual peak of this layer, whatever the
  // filters removed. The floor of 1e-6 prevents a division by zero on silence.
  MixAt(out, rumble, 0, b.rumble_gain / std::max(Peak(rumble), 1e-6));
  MixAt(out, boom, 0, b.boom_gain);

  for (int i = 0; i < b.debris; ++i) {
    double at = rng.Range(0.05, b.len * 0.6);
    Buf bit = Click(rng, rate, rng.Range(0.01, 0.04), rng.Range(0.001, 0.004),
                    {{rng.Range(900, 4000), rng.Range(3, 9), 1.0}, {rng.Range(300, 900), 2.0, 0.5}});
    // Later pieces are quieter: one that lands halfway through the blast is scaled by a further
    // 1/e, about 0.37.
    MixAt(out, bit, Samples(at, rate), 0.25 * rng.Range(0.3, 1.0) * std::exp(-at / b.len * 2));
  }
  for (int i = 0; i < b.secondary; ++i) {
    double at = rng.Range(0.35, b.len * 0.55);
    Blast s = b;
    // The secondary ends when its parent does, so it does not lengthen the file by more than a
    // rounding sample.
    s.len = b.len - at;
    // This ends the recursion after one level. Without it each secondary would start more of its
    // own.
    s.secondary = 0;
    s.debris = 3;
    s.boom_hz *= 1.3;
    s.crack_gain *= 0.4;
    s.rumble_tau *= 0.5;
    Buf sec = Explosion(rng, rate, s);
    // Scaling by the current peak keeps a secondary at roughly a fifth to a third of the sound so
    // far, including secondaries already added.
    MixAt(out, sec, Samples(at, rate), rng.Range(0.2, 0.35) * Peak(out));
  }
  Buf room = Reverb(out, rate, 1.6, 0.0);
  room.resize(n);
  MixAt(out, room, 0, b.room);
  // Removes the sample that separate rounding of at and s.len can add.
  out.resize(n);
  SoftClip(out, b.drive);
  return Finish(out, rate, -1.0, b.len * 0.3);
}

// ---- thunder --------------------------------------------------------------

Buf Thunder(Rng& rng, int rate, double len, double crack, double lp, int rolls, double swell) {
  // Shapes one long low rumble into rolls, and optionally puts sharp cracks in front. A crack of 0
  // gives distant thunder without cracks or reverb; there a long swell makes the rumble rise
  // slowly instead of striking.
  const std::size_t n = Samples(len, rate);
  Buf rumble = Brown(n, rng);
  Buf w = White(n, rng);
  // Brown noise has little treble; the touch of white gives the low-pass something to work on up
  // to lp.
  MixAt(rumble, w, 0, 0.15);
  LowPass(rumble, rate, lp, 2);
  std::vector<std::array<double, 3>> bumps;  // time, width, height
  // Each roll is a bell-shaped swell with a random centre in the first 70 percent of the sound,
  // which leaves the end free to die away.
  for (int i = 0; i < rolls; ++i)
    bumps.push_back({rng.Range(0.05, len * 0.7), rng.Range(0.15, 0.5), rng.Range(0.4, 1.0)});
  Shape(rumble, rate, [&](double t) {
    // The floor of 0.15 keeps a murmur between the rolls instead of dropping to silence.
    double v = 0.15;
    for (auto& b : bumps) v += b[2] * std::exp(-std::pow((t - b[0]) / b[1], 2));
    return v * Decay(t, 0, swell, len * 0.45);
  });
  // The rumble gets a known peak before the cracks are added, so the crack argument means the same
  // balance for any lp or set of rolls.
  Normalize(rumble, -3.0);
  Buf out = rumble;
  if (crack > 0) {
    // A stutter of cracks, the first the loudest.
    for (int i = 0; i < 6; ++i) {
      // The first crack strikes at time 0 with full gain. The other five fall within the next
      // quarter second at 0.2 to 0.6 of it.
      double at = i == 0 ? 0.0 : rng.Range(0.01, 0.25);
      Buf c = White(Samples(0.4, rate), rng);
      HighPass(c, rate, 400);
      LowPass(c, rate, 7000);
      double tau = rng.Range(0.02, 0.08);
      Shape(c, rate, [&](double t) { return Decay(t, 0, 0.001, tau); });
      MixAt(out, c, Samples(at, rate), crack * (i == 0 ? 1.0 : rng.Range(0.2, 0.6)));
    }
    Buf room = Reverb(out, rate, 2.0, 0.0);
    room.resize(out.size());
    MixAt(out, room, 0, 0.3);
  }
  out.resize(n);
  SoftClip(out, 1.5);
  return Finish(out, rate, -1.0, 0.6);
}

// ---- loops ----------------------------------------------------------------

// Broadband engine noise with slow whole-loop wobble.
Buf LoopNoise(Rng& rng, int rate, std::size_t n, double lp, double hp, double wobble, double loop_s) {
  // The noise itself does not repeat; the fold in the caller hides its seam. The wobble must
  // repeat, so it makes 2 and 5 whole cycles per loop and has the same gain at t and t + loop_s.
  // With wobble 0.12 the gain stays between 0.88 and 1.12. An hp of 0 skips the high-pass.
  Buf x = White(n, rng);
  if (hp > 0) HighPass(x, rate, hp, 2);
  LowPass(x, rate, lp, 2);
  double p1 = rng.Uniform() * kTwoPi, p2 = rng.Uniform() * kTwoPi;
  Shape(x, rate, [&](double t) {
    return 1.0 + wobble * (0.6 * std::sin(kTwoPi * 2 * t / loop_s + p1) +
                           0.4 * std::sin(kTwoPi * 5 * t / loop_s + p2));
  });
  return x;
}

// Settings of one jet loop, filled by position in the recipes. A level of 0 for whine, buzz,
// rumble or crackle leaves that layer out together with its random draws.
struct Jet {
  double roar_lp, roar_hp, roar;     // broadband roar
  double whine_hz, whine;            // compressor or fan whine
  double buzz_hz, buzz;              // fan buzz-saw harmonics
  double rumble, crackle;
};

// Stacks roar, whine, fan buzz, rumble and crackle over loop plus cross-fade, then folds. The
// tones are snapped to the two-second loop and the noises rely on the cross-fade. Using an
// unsnapped tone here would put two different phases on top of each other during the fold.
Buf JetLoop(Rng& rng, int rate, const Jet& j) {
  const double loop_s = 2.0;
  // n is what remains after the fold, f the overlap, m what has to be generated. At 8000 Hz these
  // are 16000, 2000 and 18000 samples.
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.25, rate), m = n + f;
  Buf out(m, 0.0f);
  Buf roar = LoopNoise(rng, rate, m, j.roar_lp, j.roar_hp, 0.12, loop_s);
  // Noise is levelled by its RMS, because filtering changes its loudness a great deal. The RMS
  // ends at a quarter of j.roar, comparable with the tones, which are scaled by a fixed 0.25.
  MixAt(out, roar, 0, j.roar / std::max(Rms(roar), 1e-6) * 0.25);
  if (j.whine > 0) {
    double w = Snap(j.whine_hz, loop_s), w2 = Snap(j.whine_hz * 1.5, loop_s);
    // The vibrato makes 6 whole cycles per loop. Its pitch deviations cancel over the loop, so the
    // whine still closes on the phase it began with.
    double vib = Snap(3.0, loop_s);
    Osc a, b;
    Buf tone = Gen(m, rate, [&](double t) {
      double fm = 1.0 + 0.004 * std::sin(kTwoPi * vib * t);
      return a.Sine(w * fm, rate) + 0.35 * b.Sine(w2 * fm, rate);
    });
    MixAt(out, tone, 0, j.whine * 0.25);
  }
  if (j.buzz > 0) {
    double bz = Snap(j.buzz_hz, loop_s);
    Osc o;
    Buf saw = Gen(m, rate, [&](double) { return o.Saw(bz, rate, 2500); });
    MixAt(out, saw, 0, j.buzz * 0.2);
  }
  if (j.rumble > 0) {
    Buf r = Brown(m, rng);
    LowPass(r, rate, 140, 2);
    MixAt(out, r, 0, j.rumble * 0.25 / std::max(Rms(r), 1e-6));
  }
  if (j.crackle > 0) {
    Buf c(m, 0.0f);
    std::size_t count = static_cast<std::size_t>(40 * loop_s);
    for (std::size_t i = 0; i < count; ++i) {
      // The margin of 200 samples keeps the 60 sample pulse below inside the buffer, which is
      // written without a bounds check.
      std::size_t at = static_cast<std::size_t>(rng.Uniform() * static_cast<double>(m - 200));
      double amp = rng.Range(0.3, 1.0) * (rng.Uniform() < 0.5 ? -1 : 1);
      // A click with a random sign that decays by 1/e every 12 samples, or 1.5 ms at 8000 Hz.
      // Random signs keep the clicks from adding up to an offset.
      for (std::size_t k = 0; k < 60; ++k) c[at + k] += static_cast<float>(amp * std::exp(-static_cast<double>(k) / 12.0));
    }
    LowPass(c, rate, 1800, 2);
    MixAt(out, c, 0, j.crackle * 0.25 / std::max(Rms(c), 1e-6) * 0.5);
  }
  // The order matters: the cross-fade can raise or lower the peak, so the level is set afterwards.
  // No fade follows, because it would open a hole at the seam.
  FoldLoop(out, n, f);
  Normalize(out, -3.0);
  return out;
}

struct Piston {
  // rolloff is the exponent by which partials weaken, and the noise and whine levels are relative
  // to the engine tone.
  double fire_hz, rolloff, tone_lp, noise, noise_lp, whine_hz, whine;
};

// Adds up to 40 partials of half the firing rate, noise that puffs with each firing, and an
// optional whine. The result is exactly two seconds long, which TankMove and Train count on when
// they copy it forward.
Buf PistonLoop(Rng& rng, int rate, const Piston& p) {
  const double loop_s = 2.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  // Partials are multiples of half the firing rate, so that half is what gets snapped. Snapping
  // 45.5 Hz directly would leave it at 91 cycles in 2 s, but its half would make 45.5 and break at
  // the seam. This way it becomes 46 Hz.
  const double fire = Snap(p.fire_hz / 2, loop_s) * 2;  // the half rate too must close
  std::array<double, 40> phase{};
  for (double& ph : phase) ph = rng.Uniform() * kTwoPi;
  Buf tone = Gen(m, rate, [&](double t) {
    double v = 0;
    for (std::size_t k = 1; k <= phase.size(); ++k) {
      double hz = fire * static_cast<double>(k) / 2;  // half orders: an uneven firing
      if (hz > rate * 0.45) break;
      // Even k are multiples of the firing rate itself and keep full weight. The odd ones in
      // between get 0.45, which gives a rough idle without hiding the main pitch.
      double a = std::pow(static_cast<double>(k), -p.rolloff) * (k % 2 == 0 ? 1.0 : 0.45);
      // The phase is computed from t directly, so each partial repeats exactly after the loop. The
      // random offsets keep the partials from lining up into one sharp spike per cycle.
      v += a * std::sin(kTwoPi * hz * t + phase[k - 1]);
    }
    return v;
  });
  LowPass(tone, rate, p.tone_lp, 1);
  Buf noise = White(m, rng);
  LowPass(noise, rate, p.noise_lp, 2);
  Shape(noise, rate, [&](double t) {
    // ph is the position within one firing, from 0 to 1. The gain climbs from 0.4 to 1.4 in the
    // first twentieth and is back near 0.4 at the end, so consecutive puffs join without a step.
    double ph = std::fmod(t * fire, 1.0);
    return 0.4 + (ph < 0.05 ? ph / 0.05 : std::exp(-(ph - 0.05) * 6.0));  // a puff each firing
  });
  Buf out(m, 0.0f);
  // Both layers are brought to a known RMS, so p.noise is a true ratio to the tone for any filter
  // setting.
  MixAt(out, tone, 0, 1.0 / std::max(Rms(tone), 1e-6) * 0.25);
  MixAt(out, noise, 0, p.noise / std::max(Rms(noise), 1e-6) * 0.25);
  if (p.whine > 0) {
    double w = Snap(p.whine_hz, loop_s);
    Osc o;
    Buf wt = Gen(m, rate, [&](double) { return o.Harmonics(w, rate, {1.0, 0.3}); });
    MixAt(out, wt, 0, p.whine * 0.25);
  }
  FoldLoop(out, n, f);
  Normalize(out, -3.0);
  return out;
}

struct Rotor {
  // Each hz field is followed by its level. A whine or tail level of 0 leaves that layer out.
  double slap_hz, slap, slap_lp, whine_hz, whine, tail_hz, tail, roar;
};

// Places one noisy slap per blade pass and adds whine, tail rotor buzz and roar before folding.
// The slap rate is snapped, so a slap generated in the overlap lands where the loop's early slaps
// are and the rhythm continues over the seam.
Buf RotorLoop(Rng& rng, int rate, const Rotor& r) {
  const double loop_s = 2.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  const double slap_hz = Snap(r.slap_hz, loop_s);
  Buf out(m, 0.0f);
  // Blade slaps: a noisy thwop with a low body for every blade pass.
  Buf slaps(m, 0.0f);
  // Runs through the overlap too; stopping at loop_s would fade the first slaps of the loop in
  // from nothing. At 22 Hz this makes 49 slaps in 2.2 s.
  for (double t0 = 0; t0 < Time(m, rate); t0 += 1.0 / slap_hz) {
    Buf s = White(Samples(0.06, rate), rng);
    LowPass(s, rate, r.slap_lp, 2);
    // A bell-shaped puff centred 12 ms into the slap, so it swells instead of clicking.
    Shape(s, rate, [&](double t) { return std::exp(-std::pow((t - 0.012) / 0.008, 2)); });
    Buf body = Thump(rate, 0.06, 110, 70, 0.012);
    // Scaling by the peak of the noise keeps the low body in proportion for any slap_lp.
    MixAt(s, body, 0, 0.6 * Peak(s));
    // Slight changes in strength avoid a machine-like pulse. A slap near the end can push the
    // buffer past m; FoldLoop cuts it back to n + f.
    MixAt(slaps, s, Samples(t0, rate), rng.Range(0.85, 1.0));
  }
  // The RMS includes the gaps between the slaps, so the slaps stand well above this level.
  MixAt(out, slaps, 0, r.slap * 0.3 / std::max(Rms(slaps), 1e-6));
  if (r.whine > 0) {
    double w = Snap(r.whine_hz, loop_s);
    Osc o;
    Buf wt = Gen(m, rate, [&](double) { return o.Harmonics(w, rate, {1.0, 0.4, 0.15}); });
    MixAt(out, wt, 0, r.whine * 0.2);
  }
  if (r.tail > 0) {
    double th = Snap(r.tail_hz, loop_s);
    Osc o;
    Buf tt = Gen(m, rate, [&](double) { return o.Saw(th, rate, 1200); });
    MixAt(out, tt, 0, r.tail * 0.2);
  }
  Buf roar = LoopNoise(rng, rate, m, 900, 60, 0.1, loop_s);
  MixAt(out, roar, 0, r.roar * 0.25 / std::max(Rms(roar), 1e-6));
  FoldLoop(out, n, f);
  Normalize(out, -3.0);
  return out;
}

struct Prop {
  // props is a level, not a number of propellers; blade_hz is the pitch of the lower of the two
  // saws.
  double blade_hz, props, whine_hz, whine, roar, roar_lp;
};

Buf PropLoop(Rng& rng, int rate, const Prop& p) {
  const double loop_s = 2.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  // Two engines half a hertz apart beat slowly, as real twin props do.
  double b1 = Snap(p.blade_hz, loop_s), b2 = b1 + 0.5;
  Osc o1, o2;
  Buf props = Gen(m, rate, [&](double) { return o1.Saw(b1, rate, 2200) + o2.Saw(b2, rate, 2200); });
  LowPass(props, rate, 1400, 1);
  Buf out(m, 0.0f);
  // The two saws are levelled after filtering, as one layer, so their beat survives.
  MixAt(out, props, 0, p.props * 0.25 / std::max(Rms(props), 1e-6));
  if (p.whine > 0) {
    double w = Snap(p.whine_hz, loop_s);
    Osc o;
    Buf wt = Gen(m, rate, [&](double) { return o.Harmonics(w, rate, {1.0, 0.3}); });
    MixAt(out, wt, 0, p.whine * 0.2);
  }
  Buf roar = LoopNoise(rng, rate, m, p.roar_lp, 80, 0.1, loop_s);
  MixAt(out, roar, 0, p.roar * 0.25 / std::max(Rms(roar), 1e-6));
  FoldLoop(out, n, f);
  Normalize(out, -3.0);
  return out;
}

// ---- tones ----------------------------------------------------------------

// A tone with short ramps, of the given harmonic mix.
Buf Beep(int rate, double hz, double len, std::initializer_list<double> amps, double ramp = 0.004) {
  Osc o;
  std::vector<double> a(amps);
  return Gen(Samples(len, rate), rate, [&](double t) {
    // Whichever ramp is lowest wins: up from 0 over ramp seconds, then 1, then down to 0 at len.
    // That is why callers can pass a fade of 0 to Finish. A ramp of 0 is not allowed.
    double env = std::min({1.0, t / ramp, (len - t) / ramp});
    double v = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (hz * static_cast<double>(k + 1) < rate * 0.45) v += a[k] * std::sin(o.phase() * static_cast<double>(k + 1));
    // Called to move the phase on; its return value is not needed, as the partials were read from
    // the phase above.
    o.Sine(hz, rate);
    return v * std::max(env, 0.0);
  });
}

// FM bell: bright at the strike, mellowing as it rings.
Buf Bell(int rate, double hz, double len, double tau, double ratio = 1.0, double index = 2.0) {
  return Gen(Samples(len, rate), rate, [&](double t) {
    // The strike rises in 3 ms, and the last fifth is faded so a bell cut short by len ends at 0.
    double env = Decay(t, 0, 0.003, tau) * std::min(1.0, (len - t) / (0.2 * len));
    // The modulation dies twice as fast as the loudness, which turns the tone purer while it still
    // rings. A ratio of 1 gives a full harmonic series and 2 gives odd harmonics.
    double mod = index * std::exp(-t / (tau * 0.5)) * std::sin(kTwoPi * hz * ratio * t);
    return env * std::sin(kTwoPi * hz * t + mod);
  });
}

// Brass-like note: a sawtooth that opens up on the attack.
Buf Brass(int rate, double hz, double len, double attack = 0.04) {
  Osc o;
  Buf x = Gen(Samples(len, rate), rate, [&](double t) {
    // Attack, an 80 ms release and a small drop from 1.0 towards 0.8 after the start, as a player
    // eases off.
    double env = std::min(1.0, t / attack) * std::min(1.0, (len - t) / 0.08) * (0.8 + 0.2 * std::exp(-t / 0.2));
    // The vibrato fades in over 0.3 s, so short notes stay nearly straight.
    double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
    return o.Saw(hz * vib, rate, 6000) * std::max(env, 0.0);
  });
  // The cut-off rises from 2 to 8 times the pitch during the attack: 440 to 1760 Hz for a 220 Hz
  // note. Tying it to the pitch gives high and low notes the same colour.
  SweepLowPass(x, rate, [&](double t) { return hz * (2.0 + 6.0 * std::min(1.0, t / attack)); });
  return x;
}

struct Note {
  // Start, pitch and duration; notes with the same start form a chord.
  double at, hz, len;
};

// ---- crowds ---------------------------------------------------------------

struct Vowel {
  // Centre frequencies of the two band-pass filters in Talker.
  double f1, f2;
};
constexpr std::array<Vowel, 5> kVowels = {{{800, 1200}, {300, 2300}, {350, 1300}, {500, 1900}, {500, 900}}};

// One talker of a crowd: syllables of a sawtooth voice through two formants.
Buf Talker(Rng& rng, int rate, double len, double f0, double rate_syl, bool cheer) {
  // First lays out a random schedule of syllables, then runs through the samples once, following
  // that schedule. In the gaps the oscillator and filters keep running and only the envelope is
  // zero, so the next syllable starts without a jolt.
  const std::size_t n = Samples(len, rate);
  struct Syl {
    double start, dur;
    Vowel v;
  };
  std::vector<Syl> syl;
  // A random start keeps the talkers from beginning together. len must be longer than this offset,
  // at most 0.8 s, because the sample loop needs at least one syllable; the callers use 3 and 6.5
  // s.
  double t = rng.Range(0.0, cheer ? 0.4 : 0.8);
  while (t < len) {
    double dur = cheer ? rng.Range(0.9, 2.2) : rng.Range(0.7, 1.3) / rate_syl;
    // Uniform stays below 1, so the index runs from 0 to 4 and cannot pass the end of the table.
    syl.push_back({t, dur, kVowels[static_cast<std::size_t>(rng.Uniform() * 4.99)]});
    // In speech one syllable in five is followed by a pause as between sentences, the others by
    // just 20 ms. Cheers are separated by a breath of 0.1 to 0.6 s.
    t += dur + (cheer ? rng.Range(0.1, 0.6) : (rng.Uniform() < 0.2 ? rng.Range(0.2, 0.7) : 0.02));
  }
  BlepSaw o;
  Biquad a = Biquad::BandPass(rate, 500, 5), b = Biquad::BandPass(rate, 1500, 6);
  Buf x(n, 0.0f);
  std::size_t s = 0;
  double jitter = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double tt = Time(i, rate);
    while (s + 1 < syl.size() && tt > syl[s].start + syl[s].dur) ++s;
    const Syl& cur = syl[s];
    // The index moves on as soon as a syllable ends, so during a gap u is negative, and after the
    // last syllable it is above 1. Both mean silence.
    double u = (tt - cur.start) / cur.dur;
    double env = (u < 0 || u > 1) ? 0.0 : std::sin(kPi * u);
    // A cheer rises in the first sixth, holds, and falls in the last third; speech uses a single
    // rounded arch.
    if (cheer) env = (u < 0 || u > 1) ? 0.0 : std::min(1.0, u * 6) * std::min(1.0, (1 - u) * 3);
    // Jitter and vowel are updated every 64 samples, about 3 ms at 22050 Hz. The jitter is a leaky
    // random walk bounded by 0.02 / 0.1 = 0.2, so the pitch wavers but cannot drift away. This
    // also runs at sample 0, so the filters have the right vowel before their first use.
    if (i % 64 == 0) {
      jitter = jitter * 0.9 + rng.Bipolar() * 0.02;
      a.Retune(Biquad::BandPass(rate, cur.v.f1, 5));
      b.Retune(Biquad::BandPass(rate, cur.v.f2, 6));
    }
    // A cheer slides up by 35 percent in its first quarter and stays there. Speech bends by up to
    // 8 percent and returns.
    double glide = cheer ? (1.0 + 0.35 * std::min(1.0, u * 4)) : (1.0 + 0.08 * std::sin(kPi * u));
    // The added noise is breath; without it the voice would be a bare buzz.
    double src = o.Next(f0 * glide * (1 + jitter), rate) + rng.Bipolar() * 0.15;
    x[i] = static_cast<float>((a.Run(static_cast<float>(src)) + 0.5 * b.Run(static_cast<float>(src))) * env);
  }
  return x;
}

// Mixes independent talkers, darkens the sum and adds reverb to put them in one place. The level
// of the result is not set, so callers normalise it.
Buf Crowd(Rng& rng, int rate, double len, int talkers, bool cheer) {
  const std::size_t n = Samples(len, rate);
  Buf mix(n, 0.0f);
  for (int i = 0; i < talkers; ++i) {
    // About seven voices in ten are low, 95 to 150 Hz; the rest lie between 180 and 260 Hz.
    bool low = rng.Uniform() < 0.7;
    double f0 = low ? rng.Range(95, 150) : rng.Range(180, 260);
    Buf v = Talker(rng, rate, len, f0, rng.Range(4.0, 6.0), cheer);
    // Each voice is brought to the same RMS first, so the random factor alone decides who seems
    // near or far.
    MixAt(mix, v, 0, rng.Range(0.3, 1.0) / std::max(Rms(v), 1e-6));
  }
  LowPass(mix, rate, 3500, 1);
  Buf room = Reverb(mix, rate, 1.2, 0.0);
  room.resize(n);
  MixAt(mix, room, 0, 0.5);
  return mix;
}

// ===========================================================================
// The recipes, one a file.

Buf RadioNoise(Rng& rng, int rate) {
  const std::size_t n = Samples(2.0, rate), f = Samples(0.15, rate), m = n + f;
  Buf x = White(m, rng);
  HighPass(x, rate, 400, 2);
  LowPass(x, rate, 3200, 2);
  PeakEq(x, rate, 1800, 1.0, 4.0);
  double p = rng.Uniform() * kTwoPi;
  // 3.5 Hz makes 7 whole cycles in the two-second loop, so the flutter closes at the seam for any
  // p. A new rate must be a multiple of 0.5.
  Shape(x, rate, [&](double t) { return 0.8 + 0.2 * std::sin(kTwoPi * 3.5 * t + p); });
  for (int i = 0; i < 14; ++i) {
    Buf pop = Click(rng, rate, 0.02, 0.0008, {{rng.Range(1200, 3000), 3, 1.0}});
    // Subtracting the length of the pop keeps it inside the buffer. The high gain makes up for
    // what the narrow band-pass removes.
    MixAt(x, pop, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(m - pop.size())), 6.0);
  }
  FoldLoop(x, n, f);
  Normalize(x, -14.0);  // under the voices, not over them
  return x;
}

Buf Wind(Rng& rng, int rate, double strength, bool rain) {
  // Drives a sweeping howl and a low body with one gust curve, so pitch and loudness rise
  // together. Rain adds a steady hiss and separate drops on top.
  const double loop_s = 8.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.6, rate), m = n + f;
  double p1 = rng.Uniform() * kTwoPi, p2 = rng.Uniform() * kTwoPi, p3 = rng.Uniform() * kTwoPi;
  // The sines make 1, 3 and 7 whole cycles per loop, so the gust repeats exactly. Its value lies
  // between -0.1 and 1.1, which is why the gains below add 0.3 or 0.4 to stay positive. At
  // strength 1 the howl moves between 230 and 1070 Hz at most.
  auto gust = [&](double t) {
    return 0.5 + 0.3 * std::sin(kTwoPi * t / loop_s + p1) + 0.2 * std::sin(kTwoPi * 3 * t / loop_s + p2) +
           0.1 * std::sin(kTwoPi * 7 * t / loop_s + p3);
  };
  Buf howl = White(m, rng);
  SweepBandPass(howl, rate, [&](double t) { return 300 + 700 * strength * gust(t); }, 1.2);
  Shape(howl, rate, [&](double t) { return 0.3 + gust(t); });
  Buf body = Brown(m, rng);
  LowPass(body, rate, 250, 2);
  Shape(body, rate, [&](double t) { return 0.4 + gust(t); });
  Buf out(m, 0.0f);
  // Each layer is brought to RMS 1 before its weight is applied, so 1.0, 0.7, 0.5 and 0.6 are
  // direct loudness ratios.
  MixAt(out, howl, 0, 1.0 / std::max(Rms(howl), 1e-6));
  MixAt(out, body, 0, 0.7 / std::max(Rms(body), 1e-6));
  if (rain) {
    Buf hiss = White(m, rng);
    HighPass(hiss, rate, 2500, 2);
    MixAt(out, hiss, 0, 0.5 / std::max(Rms(hiss), 1e-6));
    Buf drops(m, 0.0f);
    // 120 drops a second give 960 over the loop. They are spread over the overlap as well, so the
    // fold does not thin them out.
    for (int i = 0; i < static_cast<int>(loop_s * 120); ++i) {
      Buf d = Click(rng, rate, 0.012, 0.0005, {{rng.Range(2500, 8000), rng.Range(4, 10), 1.0}});
      MixAt(drops, d, static_cast<std::size_t>(rng.Uniform() * static_cast<double>(m - d.size())), rng.Range(0.2, 1.0));
    }
    MixAt(out, drops, 0, 0.6 / std::max(Rms(drops), 1e-6));
  }
  FoldLoop(out, n, f);
  Normalize(out, -3.0);
  return out;
}

Buf WindLoop(Rng& r, int rate) { return Wind(r, rate, 0.6, false); }
Buf Storm(Rng& r, int rate) { return Wind(r, rate, 1.0, true); }

Buf KensoLoop(Rng& rng, int rate) {
  const double loop_s = 6.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.5, rate);
  // The half second beyond the loop is the overlap for the fold. Speech does not repeat, so
  // without it a syllable would be cut at the seam.
  Buf x = Crowd(rng, rate, loop_s + 0.5, 14, false);
  x.resize(n + f);
  FoldLoop(x, n, f);
  Normalize(x, -4.0);
  return x;
}

Buf Kansei(Rng& rng, int rate, int talkers, int claps, bool whistle) {
  const double len = 3.0;
  Buf x = Crowd(rng, rate, len, talkers, true);
  // The voices get a known peak here and the claps one 5 dB lower, so changing the number of
  // talkers or claps alters the density and not the balance.
  Normalize(x, -3.0);
  Buf c(Samples(len, rate), 0.0f);
  for (int i = 0; i < claps; ++i) {
    Buf clap = White(Samples(0.03, rate), rng);
    // A random centre frequency for each clap makes them sound like different hands.
    BandPass(clap, rate, rng.Range(900, 2200), 1.5);
    Shape(clap, rate, [&](double t) { return Decay(t, 0, 0.0005, 0.006); });
    // The time stays 0.1 s away from both ends, so a 30 ms clap fits.
    MixAt(c, clap, Samples(rng.Range(0.1, len - 0.1), rate), rng.Range(0.3, 1.0));
  }
  Normalize(c, -8.0);
  MixAt(x, c, 0, 1.0);
  if (whistle) {
    double at = rng.Range(0.3, 0.8);
    Osc o;
    Buf w = Gen(Samples(0.9, rate), rate, [&](double t) {
      // The whistle climbs from 2200 to 2900 Hz in 0.15 s, holds, then sinks by 300 Hz per second
      // after 0.6 s, reaching 2810 Hz at its end.
      double hz = 2200 + 700 * std::min(1.0, t / 0.15) - 300 * std::max(0.0, t - 0.6);
      return o.Sine(hz, rate) * std::min({1.0, t / 0.03, (0.9 - t) / 0.1});
    });
    MixAt(x, w, Samples(at, rate), 0.12);
  }
  x.resize(Samples(len, rate));
  // The crowd swells in over 0.25 s and fades from 2 s on. About 8 percent is left at 3 s, and the
  // short fade in Finish takes that to 0.
  Shape(x, rate, [&](double t) { return std::min(1.0, t / 0.25) * (t > 2.0 ? std::exp(-(t - 2.0) / 0.4) : 1.0); });
  return Finish(x, rate, -1.0, 0.2);
}
Buf Kansei01(Rng& r, int rate) { return Kansei(r, rate, 18, 120, false); }
Buf Kansei02(Rng& r, int rate) { return Kansei(r, rate, 26, 200, true); }
Buf Kansei03(Rng& r, int rate) { return Kansei(r, rate, 12, 260, true); }

Buf CameraShutter(Rng& rng, int rate) {
  Buf x = Click(rng, rate, 0.25, 0.0006, {{3200, 8, 1.0}, {6100, 10, 0.6}});
  // The second, lower click 55 ms after the first gives the open and close of a shutter.
  Buf slap = Click(rng, rate, 0.2, 0.0015, {{1250, 5, 1.0}, {2600, 7, 0.7}});
  MixAt(x, slap, Samples(0.055, rate), 1.2);
  return Finish(x, rate, -3.0);
}

Buf Select(Rng& rng, int rate) {
  Buf x = Gen(Samples(0.12, rate), rate, [&](double t) {
    // A tone with its octave and an 18 ms decay; the quiet noise click below sharpens the start.
    return (std::sin(kTwoPi * 1320 * t) + 0.3 * std::sin(kTwoPi * 2640 * t)) * Decay(t, 0, 0.001, 0.018);
  });
  Buf c = Click(rng, rate, 0.02, 0.0004, {{4000, 6, 1.0}});
  MixAt(x, c, 0, 0.3);
  return Finish(x, rate, -3.0);
}

Buf Pon(Rng&, int rate) {
  Osc o;
  Buf x = Gen(Samples(0.5, rate), rate, [&](double t) {
    // The pitch starts 3 percent sharp, near 1078 Hz, and settles with a 10 ms time constant. That
    // small drop gives the note its pluck.
    double hz = 1046.5 * (1.0 + 0.03 * std::exp(-t / 0.01));
    return o.Harmonics(hz, rate, {1.0, 0.15, 0.05}) * Decay(t, 0, 0.002, 0.1);
  });
  return Finish(x, rate, -3.0);
}

Buf Resupply(Rng& rng, int rate) {
  Buf x = Metal(rng, rate, 0.3, 210, 0.08);
  Buf thud = Thump(rate, 0.2, 140, 70, 0.04);
  MixAt(x, thud, 0, 0.8);
  // Lowers the clank and thud before the bells are mixed in, so the rising pair stands out.
  Scale(x, 0.6);
  MixAt(x, Bell(rate, 659.3, 0.6, 0.25, 1.0, 1.5), Samples(0.15, rate), 0.8);
  // The second bell extends the buffer to 1.22 s; MixAt does the growing.
  MixAt(x, Bell(rate, 880.0, 0.9, 0.35, 1.0, 1.5), Samples(0.32, rate), 0.9);
  return Finish(x, rate, -2.0, 0.1);
}

// One beep per loop, then silence: the loop closes in the quiet.
Buf Warning(Rng&, int rate) {
  // Zeros at the even positions leave odd harmonics, which sounds hollow and piercing like a
  // buzzer.
  Buf x = Beep(rate, 1000, 0.25, {1.0, 0.0, 0.33, 0.0, 0.2}, 0.005);
  // The 0.35 s of silence is part of the loop and sets the rhythm. Trimming it would speed up the
  // alarm.
  x.resize(Samples(0.6, rate), 0.0f);
  Normalize(x, -3.0);
  return x;
}

Buf RadarSearch(Rng&, int rate) {
  Buf x = Beep(rate, 620, 0.06, {1.0, 0.2});
  MixAt(x, Beep(rate, 620, 0.06, {1.0, 0.2}), Samples(0.16, rate));
  // Two pips end at 0.22 s; the rest is silence that spaces repeats.
  x.resize(Samples(0.35, rate), 0.0f);
  return Finish(x, rate, -4.0);
}

Buf RadarThreat(Rng&, int rate) {
  Buf x;
  for (int i = 0; i < 8; ++i)
    MixAt(x, Beep(rate, i % 2 ? 1600 : 1200, 0.05, {1.0, 0.0, 0.25}, 0.003), Samples(0.055 * i, rate));
  x.resize(Samples(0.5, rate), 0.0f);
  return Finish(x, rate, -3.0);
}

Buf AreaOver01(Rng&, int rate) {
  // A ratio of 2 gives the bells odd harmonics. The second, lower one starts at 0.3 s and ends
  // with the first at 1.2 s.
  Buf x = Bell(rate, 660, 1.2, 0.22, 2.0, 1.2);
  MixAt(x, Bell(rate, 523.3, 0.9, 0.2, 2.0, 1.2), Samples(0.3, rate), 0.8);
  FadeOut(x, rate, 0.08);
  Normalize(x, -3.0);
  return x;
}

// Hi-lo two-tone; whole cycles in each half keep one phase across the seam.
Buf AreaOver02(Rng&, int rate) {
  const double half = 0.25;
  // 950 Hz makes 237.5 cycles in a quarter second, which rounds to 238 and gives 952 Hz; 1300 Hz
  // already fits with 325.
  double hi = Snap(1300, half), lo = Snap(950, half);
  // One oscillator plays both halves, so the phase runs on through the change of pitch.
  Osc o;
  Buf x = Gen(Samples(2 * half, rate), rate, [&](double t) {
    return o.Harmonics(t < half ? hi : lo, rate, {1.0, 0.0, 0.3, 0.0, 0.12});
  });
  Normalize(x, -3.0);
  return x;
}

Buf IrSeeker(Rng&, int rate) {
  const double loop_s = 1.0;
  // Tone, growl and buzz all make whole cycles in one second, and no noise is involved. The loop
  // therefore closes without a cross-fade, and playing it at another speed keeps it seamless.
  double f0 = Snap(800, loop_s), g = Snap(24, loop_s), buzz = Snap(60, loop_s);
  Buf x = Gen(Samples(loop_s, rate), rate, [&](double t) {
    double tone = std::sin(kTwoPi * f0 * t) + 0.3 * std::sin(kTwoPi * 2 * f0 * t) + 0.1 * std::sin(kTwoPi * 3 * f0 * t);
    // The growl moves the gain between 0.6 and 1.0 at 24 Hz, with a faint 60 Hz ripple on top.
    double growl = 0.6 + 0.4 * (0.5 + 0.5 * std::sin(kTwoPi * g * t)) + 0.08 * std::sin(kTwoPi * buzz * t);
    return tone * growl;
  });
  Normalize(x, -4.0);
  return x;
}

Buf Switch01(Rng& rng, int rate) {
  Buf x = Click(rng, rate, 0.12, 0.0005, {{2200, 8, 1.0}, {3700, 10, 0.8}, {5200, 6, 0.5}});
  // A second contact 8 ms later is too close to be heard apart and reads as the texture of one
  // snap.
  Buf snap = Click(rng, rate, 0.1, 0.0004, {{2600, 9, 1.0}, {4400, 8, 0.6}});
  MixAt(x, snap, Samples(0.008, rate), 0.7);
  MixAt(x, Thump(rate, 0.05, 300, 180, 0.008), 0, 0.2);
  return Finish(x, rate, -3.0);
}

Buf Switch02(Rng& rng, int rate) {
  Buf x = Click(rng, rate, 0.15, 0.0008, {{1500, 5, 1.0}, {2900, 6, 0.7}});
  Buf rel = Click(rng, rate, 0.08, 0.0005, {{1800, 5, 1.0}, {3300, 6, 0.5}});
  // The softer release 60 ms later is far enough away to be heard as a second event.
  MixAt(x, rel, Samples(0.06, rate), 0.45);
  return Finish(x, rate, -4.0);
}

Buf Switch03(Rng& rng, int rate) {
  Buf x = Click(rng, rate, 0.08, 0.0003, {{3000, 12, 1.0}, {4500, 10, 0.6}});
  MixAt(x, Click(rng, rate, 0.05, 0.0003, {{5200, 8, 1.0}}), Samples(0.004, rate), 0.3);
  return Finish(x, rate, -4.0);
}

// Played at 8400 and 9200 Hz too, for the gear steps: made at 8000.
Buf Switch04(Rng& rng, int rate) {
  // The resonances stay at or below 1800 Hz, well under the 3600 Hz ceiling that applies at 8000
  // Hz, so Click drops none of them.
  Buf x = Click(rng, rate, 0.2, 0.002, {{420, 6, 1.0}, {900, 5, 0.8}, {1800, 4, 0.5}});
  MixAt(x, Click(rng, rate, 0.15, 0.0015, {{520, 6, 1.0}, {1300, 5, 0.6}}), Samples(0.04, rate), 0.6);
  return Finish(x, rate, -3.0);
}

// Beep has its own ramps, so Finish only sets the level.
Buf Beep01(Rng&, int rate) { return Finish(Beep(rate, 1000, 0.12, {1.0, 0.0, 0.1}), rate, -4.0, 0.0); }

Buf Beep02(Rng&, int rate) {
  Buf x = Beep(rate, 1600, 0.06, {1.0, 0.0, 0.1});
  // The second beep starts 50 ms after the first ends.
  MixAt(x, Beep(rate, 1600, 0.06, {1.0, 0.0, 0.1}), Samples(0.11, rate));
  return Finish(x, rate, -4.0, 0.0);
}

Buf Jump(Rng& rng, int rate) {
  const double len = 1.2;
  Buf thrust = White(Samples(len, rate), rng);
  // The band opens upwards from 400 to 1800 Hz in the first 0.35 s, like thrusters coming up to
  // power.
  SweepBandPass(thrust, rate, [](double t) { return 400 + 1400 * std::min(1.0, t / 0.35); }, 0.7);
  Shape(thrust, rate, [](double t) { return Decay(t, 0.05, 0.08, 0.35); });
  Normalize(thrust, -3.0);
  Buf groan = White(Samples(0.15, rate), rng);
  // The groan is a narrow band sliding from 250 to 850 Hz under a half-sine envelope. It is
  // loudest as the thrust starts to build.
  SweepBandPass(groan, rate, [](double t) { return 250 + 600 * t / 0.15; }, 3.0);
  Shape(groan, rate, [](double t) { return std::sin(kPi * t / 0.15); });
  Normalize(groan, -9.0);
  // Starts from the short groan; mixing the thrust in extends the buffer to the full 1.2 s.
  Buf x = groan;
  MixAt(x, thrust, 0);
  MixAt(x, Thump(rate, 0.4, 120, 50, 0.08), Samples(0.05, rate), 0.6);
  SoftClip(x, 1.5);
  return Finish(x, rate, -1.0, 0.3);
}

Buf JumpCancel(Rng& rng, int rate) {
  Osc o;
  Buf x = Gen(Samples(0.35, rate), rate, [&](double t) {
    // The tone falls from 900 towards 450 Hz, the reverse of a rising jump.
    double hz = 450 + 450 * std::exp(-t / 0.06);
    return o.Harmonics(hz, rate, {1.0, 0.25}) * Decay(t, 0, 0.003, 0.07);
  });
  Buf puff = White(Samples(0.3, rate), rng);
  BandPass(puff, rate, 2500, 1.0);
  Shape(puff, rate, [](double t) { return Decay(t, 0.02, 0.01, 0.06); });
  MixAt(x, puff, 0, 0.15);
  return Finish(x, rate, -3.0);
}

Buf Zoom(Rng& rng, int rate) {
  const double len = 0.35;
  Osc o;
  Buf x = Gen(Samples(len, rate), rate, [&](double t) {
    double hz = 500 + 400 * std::min(1.0, t / 0.25);
    double env = std::min({1.0, t / 0.03, (len - t) / 0.06});
    // The 80 Hz tremolo gives the whine the grain of a small motor.
    return o.Harmonics(hz, rate, {1.0, 0.4, 0.2}) * (0.7 + 0.3 * std::sin(kTwoPi * 80 * t)) * env;
  });
  Buf gear = White(x.size(), rng);
  BandPass(gear, rate, 3000, 2.0);
  // The gear noise uses the same envelope as the tone, so both start and stop as one mechanism and
  // no further fade is needed.
  Shape(gear, rate, [&](double t) { return std::min({1.0, t / 0.03, (len - t) / 0.06}); });
  MixAt(x, gear, 0, 0.1);
  return Finish(x, rate, -6.0, 0.0);
}

// Calibres from the rifle-like crack to the tank gun.
Buf Gun01(Rng& r, int rate) { return GunShot(r, rate, {0.35, 0.012, 9000, 140, 0.02, 0.7, 0.06, 2500, 0.35, 2.0, 0.15}); }
Buf Gun02(Rng& r, int rate) { return GunShot(r, rate, {0.5, 0.02, 7000, 90, 0.05, 0.9, 0.12, 1500, 0.45, 2.5, 0.2}); }
Buf Gun03(Rng& r, int rate) { return GunShot(r, rate, {1.2, 0.03, 5000, 55, 0.12, 1.1, 0.35, 800, 0.6, 3.0, 0.3}); }
Buf Gun06(Rng& r, int rate) { return GunShot(r, rate, {0.6, 0.008, 10000, 180, 0.015, 0.5, 0.15, 3000, 0.3, 2.0, 0.35}); }
Buf Gun07(Rng& r, int rate) { return GunShot(r, rate, {0.4, 0.015, 8000, 110, 0.03, 0.8, 0.08, 2000, 0.4, 2.5, 0.2}); }
// Gun120Delay also builds on this shot, so a change here alters two files.
Buf Gun08(Rng& r, int rate) { return GunShot(r, rate, {1.8, 0.04, 4000, 45, 0.2, 1.3, 0.6, 600, 0.7, 3.0, 0.35}); }

// The seven-barrel cannon: 65 rounds a second blur into one rasp.
Buf Gau8(Rng& rng, int rate) {
  const double len = 1.5, burst = 1.1;
  // One round is rendered once and reused for the whole burst. Its room value is 0 because reverb
  // is added to the finished burst instead.
  Buf round = GunShot(rng, rate, {0.06, 0.004, 7000, 130, 0.01, 0.8, 0.02, 2500, 0.3, 1.5, 0.0});
  Buf x(Samples(len, rate), 0.0f);
  // 65 rounds a second over 1.1 s make 72 copies, 15 ms apart. Each lasts 60 ms, so about four
  // overlap at any moment.
  for (double t = 0; t < burst; t += 1.0 / 65) {
    // The gain starts at 0.3 and reaches full strength after 0.084 s, like barrels spinning up.
    double env = std::min(1.0, t / 0.12 + 0.3) * rng.Range(0.85, 1.0);
    MixAt(x, round, Samples(t, rate), env);
  }
  Buf rumble = Brown(x.size(), rng);
  LowPass(rumble, rate, 200, 2);
  Shape(rumble, rate, [&](double t) { return t < burst ? 1.0 : std::exp(-(t - burst) / 0.15); });
  // The rumble is held at half the peak of the rounds, and it outlasts them with a 0.15 s decay.
  MixAt(x, rumble, 0, 0.5 * Peak(x) / std::max(Peak(rumble), 1e-6));
  Buf room = Reverb(x, rate, 0.9, 0.0);  // the burst rings on in the valley
  room.resize(x.size());
  MixAt(x, room, 0, 0.35);
  SoftClip(x, 1.5);
  return Finish(x, rate, -1.0, 0.3);
}

Buf Gau8Land(Rng& rng, int rate) {
  const double len = 1.8;
  Blast small{0.35, 0.8, 0.01, 110, 0.04, 0.6, 0.08, 4000, 600, 0.1, 0.6, 0, 0, 2.0, 0.002, 0.0};
  // The same settings give three different blasts because each continues the random sequence.
  // Picking among them is far cheaper than rendering one per hit and still avoids an obvious
  // repeat.
  std::array<Buf, 3> hits = {Explosion(rng, rate, small), Explosion(rng, rate, small), Explosion(rng, rate, small)};
  Buf x(Samples(len, rate), 0.0f);
  for (double t = 0; t < 1.1; t += 1.0 / 50) {
    // The jitter of up to 12 ms is less than the 20 ms spacing, so the hits are uneven but stay in
    // order.
    double at = t + rng.Range(0.0, 0.012);
    // The factor 2.99 keeps the index between 0 and 2.
    MixAt(x, hits[static_cast<std::size_t>(rng.Uniform() * 2.99)], Samples(at, rate), rng.Range(0.3, 0.8));
  }
  x.resize(Samples(len, rate));
  Buf dirt = White(x.size(), rng);
  HighPass(dirt, rate, 1500);
  // The thrown-up dirt starts after 0.1 s, peaks at 0.3 s and goes on after the last hit.
  Shape(dirt, rate, [](double t) { return Decay(t, 0.1, 0.2, 0.5) * 0.3; });
  MixAt(x, dirt, 0, Peak(x) * 0.3);
  SoftClip(x, 2.0);
  return Finish(x, rate, -1.0, 0.4);
}

Buf Missile(Rng& rng, int rate) {
  const double len = 2.0;
  Buf roar = White(Samples(len, rate), rng);
  // The band falls from 1800 towards 600 Hz, which suggests a motor moving away.
  SweepBandPass(roar, rate, [](double t) { return 600 + 1200 * std::exp(-t / 0.4); }, 0.8);
  Shape(roar, rate, [](double t) { return Decay(t, 0.02, 0.05, 0.7); });
  Normalize(roar, -3.0);
  Buf hiss = White(roar.size(), rng);
  HighPass(hiss, rate, 3000);
  Shape(hiss, rate, [](double t) { return Decay(t, 0.0, 0.02, 0.25); });
  Normalize(hiss, -10.0);
  Buf x = roar;
  // Roar and hiss were normalised separately, so the hiss sits 7 dB below the roar before
  // saturation glues them together.
  MixAt(x, hiss, 0);
  MixAt(x, Thump(rate, 0.3, 160, 70, 0.05), 0, 0.5);
  SoftClip(x, 1.5);
  return Finish(x, rate, -1.0, 0.4);
}

Buf MlrsFire(Rng& rng, int rate) {
  const double len = 2.5;
  Buf roar = White(Samples(len, rate), rng);
  Buf low = Brown(roar.size(), rng);
  // Brown noise gives the roar its weight; the sweep below then closes from 4000 towards 800 Hz.
  MixAt(roar, low, 0, 3.0);
  SweepLowPass(roar, rate, [](double t) { return 800 + 3200 * std::exp(-t / 0.6); });
  Shape(roar, rate, [](double t) { return Decay(t, 0.0, 0.06, 0.8); });
  Normalize(roar, -2.0);
  Buf x = roar;
  Blast pop{0.6, 1.0, 0.02, 70, 0.1, 0.8, 0.15, 4000, 500, 0.1, 0.5, 4, 0, 2.0, 0.002, 0.1};
  // The launch pop is an Explosion with a few debris clicks, laid over the first 0.6 s.
  MixAt(x, Explosion(rng, rate, pop), 0, 0.7);
  x.resize(Samples(len, rate));
  SoftClip(x, 2.0);
  return Finish(x, rate, -1.0, 0.5);
}

// len, crack gain/tau, boom hz/tau/gain, rumble tau, lp from/to/time, rumble gain,
// debris, secondary blasts, drive, attack, room.
Buf Exp01(Rng& r, int rate) { return Explosion(r, rate, {1.6, 0.6, 0.02, 70, 0.15, 0.8, 0.35, 3000, 300, 0.5, 0.9, 8, 0, 1.9, 0.003, 0.2}); }
Buf Exp02(Rng& r, int rate) { return Explosion(r, rate, {2.2, 0.6, 0.03, 55, 0.25, 0.9, 0.6, 2500, 200, 0.8, 1.0, 14, 0, 2.2, 0.004, 0.25}); }
Buf Exp03(Rng& r, int rate) { return Explosion(r, rate, {2.8, 0.7, 0.03, 45, 0.35, 1.0, 0.9, 2000, 150, 0.9, 1.0, 25, 0, 2.2, 0.005, 0.3}); }
// The secondary blast starts between 0.35 and 1.65 s into the three seconds.
Buf Exp04(Rng& r, int rate) { return Explosion(r, rate, {3.0, 0.8, 0.04, 38, 0.5, 1.2, 1.1, 1800, 120, 1.0, 1.0, 20, 1, 2.8, 0.006, 0.35}); }
// The crack outweighs the boom here, and debris and secondaries are off, for a dry airburst.
Buf Exp05(Rng& r, int rate) { return Explosion(r, rate, {1.8, 1.2, 0.05, 80, 0.1, 0.6, 0.5, 5000, 400, 0.4, 0.8, 0, 0, 1.9, 0.002, 0.45}); }
// Three secondaries, each with three debris clicks of its own.
Buf Exp06(Rng& r, int rate) { return Explosion(r, rate, {3.0, 0.6, 0.03, 42, 0.4, 1.1, 0.8, 2200, 150, 0.8, 1.0, 12, 3, 2.2, 0.005, 0.3}); }
Buf LandExp(Rng& r, int rate) { return Explosion(r, rate, {1.8, 0.7, 0.02, 60, 0.2, 1.0, 0.45, 3500, 250, 0.4, 0.9, 40, 0, 1.9, 0.003, 0.2}); }
Buf Grenade(Rng& r, int rate) { return Explosion(r, rate, {1.4, 1.0, 0.02, 90, 0.08, 0.7, 0.3, 4000, 300, 0.3, 0.8, 12, 0, 1.9, 0.002, 0.3}); }

// Heard from far away: the highs are gone and the hills answer.
Buf ExpEcho(Rng& rng, int rate) {
  const double len = 3.0;
  // A crack gain of 0 and a 30 ms attack remove the sharp front that distance would swallow.
  Buf boom = Explosion(rng, rate, {2.0, 0.0, 0.01, 35, 0.6, 1.0, 1.0, 400, 100, 0.5, 1.0, 0, 0, 1.5, 0.03, 0.4});
  LowPass(boom, rate, 500, 2);
  Buf x(Samples(len, rate), 0.0f);
  MixAt(x, boom, 0, 1.0);
  // The echo passes a second low-pass at 250 Hz, so each reflection is duller than the direct
  // sound.
  Buf echo = boom;
  LowPass(echo, rate, 250, 1);
  MixAt(x, echo, Samples(0.45, rate), 0.45);
  MixAt(x, echo, Samples(1.1, rate), 0.25);
  // The last echo starts at 1.1 s and lasts 2 s, so it runs 0.1 s over and is cut here; the long
  // fade in Finish hides the cut.
  x.resize(Samples(len, rate));
  return Finish(x, rate, -1.0, 0.8);
}

Buf Gun120Delay(Rng& rng, int rate) {
  const double len = 3.0;
  Buf shot = Gun08(rng, rate);
  Buf x(Samples(len, rate), 0.0f);
  MixAt(x, shot, 0, 1.0);
  Buf echo = shot;
  LowPass(echo, rate, 900, 2);
  // Pairs of delay in seconds and gain. The last echo begins at 1.6 s and would end at 3.4 s, so
  // the buffer is trimmed below.
  constexpr std::array<std::array<double, 2>, 3> kEchoes = {{{0.35, 0.4}, {0.9, 0.25}, {1.6, 0.12}}};
  for (const auto& e : kEchoes) MixAt(x, echo, Samples(e[0], rate), e[1]);
  x.resize(Samples(len, rate));
  return Finish(x, rate, -1.0, 0.6);
}

// f0 and tau set the pitch and ring of the plate, and crunch the gain of the noise burst.
// Saturating the sum fuses ring, crunch and thump into one blow.
Buf Damage(Rng& rng, int rate, double f0, double tau, double crunch) {
  const double len = 0.6;
  Buf x = Metal(rng, rate, len, f0, tau);
  Buf c = White(x.size(), rng);
  LowPass(c, rate, 3000);
  Shape(c, rate, [](double t) { return Decay(t, 0, 0.0005, 0.05); });
  MixAt(x, c, 0, crunch);
  MixAt(x, Thump(rate, 0.3, 160, 80, 0.05), 0, 0.8);
  SoftClip(x, 2.0);
  return Finish(x, rate, -1.0, 0.15);
}
Buf Damage01(Rng& r, int rate) { return Damage(r, rate, 350, 0.25, 0.8); }
Buf Damage02(Rng& r, int rate) { return Damage(r, rate, 520, 0.2, 1.2); }
Buf Damage03(Rng& r, int rate) { return Damage(r, rate, 240, 0.35, 1.0); }
Buf Damage04(Rng& rng, int rate) {
  Buf x = Explosion(rng, rate, {0.8, 0.8, 0.02, 80, 0.08, 0.7, 0.15, 4000, 500, 0.15, 0.6, 4, 0, 2.0, 0.002, 0.1});
  // Half the blast's own peak keeps the plate audible but behind it. The two are not saturated
  // together.
  MixAt(x, Metal(rng, rate, 0.5, 300, 0.2), 0, 0.5 * Peak(x));
  return Finish(x, rate, -1.0, 0.15);
}

// A bright, short ring without thump or saturation, so it stays thin next to the Damage sounds.
Buf NoDamage(Rng& rng, int rate, double f0, double tau, bool whine) {
  Buf x = Metal(rng, rate, 0.35, f0, tau);
  MixAt(x, Click(rng, rate, 0.02, 0.0003, {{5000, 3, 1.0}}), 0, 0.5);
  if (whine) {
    Osc o;
    Buf w = Gen(Samples(0.3, rate), rate, [&](double t) {
      // The ricochet drops from 2800 to about 1320 Hz over its 0.3 s.
      return o.Sine(2800 * std::exp(-t / 0.4), rate) * Decay(t, 0.02, 0.01, 0.1);
    });
    MixAt(x, w, 0, 0.3);
  }
  return Finish(x, rate, -3.0, 0.05);
}
Buf NoDamage01(Rng& r, int rate) { return NoDamage(r, rate, 1800, 0.1, false); }
Buf NoDamage02(Rng& r, int rate) { return NoDamage(r, rate, 2300, 0.08, false); }
Buf NoDamage03(Rng& r, int rate) { return NoDamage(r, rate, 1500, 0.15, true); }

Buf Glance(Rng& rng, int rate, double from, double to, double len) {
  Osc o;
  Buf x = Gen(Samples(len, rate), rate, [&](double t) {
    // The times scale with len, so a longer glance also slides more slowly. About 92 percent of
    // the slide is done by the end.
    double hz = to + (from - to) * std::exp(-t / (len * 0.4));
    // A 30 Hz warble of 2 percent suggests a tumbling fragment.
    hz *= 1.0 + 0.02 * std::sin(kTwoPi * 30 * t);
    return o.Harmonics(hz, rate, {1.0, 0.15}) * Decay(t, 0.005, 0.01, len * 0.35);
  });
  MixAt(x, Click(rng, rate, 0.03, 0.0004, {{4500, 4, 1.0}, {2000, 4, 0.5}}), 0, 0.8);
  Buf air = White(x.size(), rng);
  BandPass(air, rate, 3000, 1.5);
  Shape(air, rate, [&](double t) { return Decay(t, 0.0, 0.01, len * 0.25); });
  MixAt(x, air, 0, 0.1);
  return Finish(x, rate, -3.0, 0.05);
}
Buf Glance01(Rng& r, int rate) { return Glance(r, rate, 3200, 1400, 0.5); }
Buf Glance02(Rng& r, int rate) { return Glance(r, rate, 2600, 900, 0.6); }

Buf BodyHit(Rng& rng, int rate) {
  Buf x = White(Samples(0.3, rate), rng);
  LowPass(x, rate, 1500, 2);
  Shape(x, rate, [](double t) { return Decay(t, 0, 0.0005, 0.04); });
  // The noise is levelled before the thump and ring join, so their gains of 0.7 and 0.3 are
  // measured against a known peak.
  Normalize(x, -3.0);
  MixAt(x, Thump(rate, 0.3, 120, 70, 0.06), 0, 0.7);
  MixAt(x, Metal(rng, rate, 0.3, 700, 0.05), 0, 0.3);
  return Finish(x, rate, -2.0, 0.05);
}

Buf Flare(Rng& rng, int rate) {
  const double len = 1.2;
  Buf x = Thump(rate, len, 220, 150, 0.03);
  Buf pop = White(x.size(), rng);
  LowPass(pop, rate, 3000);
  Shape(pop, rate, [](double t) { return Decay(t, 0, 0.0005, 0.02); });
  MixAt(x, pop, 0, 0.8);
  Buf fizz = White(x.size(), rng);
  HighPass(fizz, rate, 2000);
  Buf sputter = White(x.size(), rng);
  LowPass(sputter, rate, 30);
  // After a 30 Hz low-pass little of the noise is left. Scaling it back to a peak of 1 makes the
  // gain in the loop below range over 0.2 to 1.0, an irregular sputter.
  Normalize(sputter, 0.0);
  for (std::size_t i = 0; i < fizz.size(); ++i) {
    double t = Time(i, rate);
    fizz[i] = static_cast<float>(fizz[i] * (0.6 + 0.4 * sputter[i]) * Decay(t, 0.03, 0.05, 0.4));
  }
  MixAt(x, fizz, 0, 0.5);
  return Finish(x, rate, -2.0, 0.2);
}

Buf Foot(Rng& rng, int rate, double thump_hz, double metal_hz, double hiss_tau) {
  const double len = 0.6;
  Buf x = Thump(rate, len, thump_hz * 1.6, thump_hz, 0.09);
  Buf ground = White(x.size(), rng);
  LowPass(ground, rate, 400, 2);
  Shape(ground, rate, [](double t) { return Decay(t, 0, 0.002, 0.05); });
  // The ground noise loses much of its level in the low-pass, so it is set by its peak instead of
  // by a fixed gain.
  MixAt(x, ground, 0, 0.6 / std::max(Peak(ground), 1e-6));
  // The metal follows the thump by 10 ms, so weight comes first and the frame answers.
  MixAt(x, Metal(rng, rate, 0.4, metal_hz, 0.15), Samples(0.01, rate), 0.3);
  Buf hiss = White(x.size(), rng);
  BandPass(hiss, rate, 4000, 1.0);
  // The hiss starts 60 ms in, after the impact, like a damper letting go.
  Shape(hiss, rate, [&](double t) { return Decay(t, 0.06, 0.02, hiss_tau); });
  MixAt(x, hiss, 0, 0.12);
  // Six small clicks with random pitch within the first 80 ms sound like grit and make each
  // recipe's step less uniform.
  for (int i = 0; i < 6; ++i)
    MixAt(x, Click(rng, rate, 0.02, 0.0005, {{rng.Range(1500, 4000), 4, 1.0}}),
          Samples(rng.Range(0.0, 0.08), rate), 0.15);
  SoftClip(x, 1.5);
  return Finish(x, rate, -1.0, 0.1);
}
Buf Foot01(Rng& r, int rate) { return Foot(r, rate, 55, 420, 0.08); }
Buf Foot02(Rng& r, int rate) { return Foot(r, rate, 62, 510, 0.05); }

Buf Land(Rng& rng, int rate) {
  const double len = 1.2;
  // The same build as Foot, but lower, longer and with more debris: the thump decays over 0.2 s
  // instead of 0.09 s.
  Buf x = Thump(rate, len, 80, 45, 0.2);
  Buf ground = White(x.size(), rng);
  LowPass(ground, rate, 600, 2);
  Shape(ground, rate, [](double t) { return Decay(t, 0, 0.002, 0.15); });
  MixAt(x, ground, 0, 0.8 / std::max(Peak(ground), 1e-6));
  MixAt(x, Metal(rng, rate, 0.8, 300, 0.3), Samples(0.015, rate), 0.35);
  Buf hiss = White(x.size(), rng);
  BandPass(hiss, rate, 3500, 1.0);
  Shape(hiss, rate, [](double t) { return Decay(t, 0.1, 0.05, 0.25); });
  MixAt(x, hiss, 0, 0.15);
  // Twelve clicks spread over 0.4 s, starting just after the impact.
  for (int i = 0; i < 12; ++i)
    MixAt(x, Click(rng, rate, 0.03, 0.001, {{rng.Range(800, 3500), 4, 1.0}}),
          Samples(rng.Range(0.02, 0.4), rate), 0.2);
  SoftClip(x, 2.0);
  return Finish(x, rate, -1.0, 0.2);
}

Buf LaunchAlert(Rng&, int rate) {
  Buf x;
  // Beeps of 40 ms every 80 ms; the twelfth ends at 0.92 s and the padding completes one second.
  for (int i = 0; i < 12; ++i) MixAt(x, Beep(rate, 1500, 0.04, {1.0, 0.0, 0.3}, 0.003), Samples(0.08 * i, rate));
  x.resize(Samples(1.0, rate), 0.0f);
  return Finish(x, rate, -3.0, 0.0);
}

Buf Alert(Rng&, int rate) {
  Buf x;
  for (int i = 0; i < 4; ++i)
    MixAt(x, Beep(rate, i % 2 ? 660 : 880, 0.2, {1.0, 0.5, 0.3, 0.2}, 0.006), Samples(0.2 * i, rate));
  return Finish(x, rate, -3.0, 0.01);
}

Buf Bush(Rng& rng, int rate, double len, int crackles) {
  Buf x = White(Samples(len, rate), rng);
  BandPass(x, rate, 3000, 0.8);
  // The rustle peaks between 25 and 40 percent of the length, so it rises faster than it dies
  // away.
  double peak = rng.Range(0.25, 0.4) * len;
  Shape(x, rate, [&](double t) { return std::exp(-std::pow((t - peak) / (len * 0.3), 2)); });
  Normalize(x, -8.0);
  for (int i = 0; i < crackles; ++i) {
    // Crackles gather around the same peak. The Gaussian can land outside the sound, and the clamp
    // brings such times back and leaves room for the 10 ms click.
    double at = peak + rng.Gauss() * len * 0.25;
    at = std::clamp(at, 0.0, len - 0.02);
    Buf c = Click(rng, rate, 0.01, rng.Range(0.0005, 0.002), {{rng.Range(2000, 6000), rng.Range(2, 6), 1.0}});
    MixAt(x, c, Samples(at, rate), rng.Range(0.2, 1.0));
  }
  x.resize(Samples(len, rate));
  return Finish(x, rate, -3.0, 0.08);
}
// Made at 16000 Hz: the game plays them at 14400..17600 for variety.
Buf Bush01(Rng& r, int rate) { return Bush(r, rate, 0.6, 60); }
Buf Bush02(Rng& r, int rate) { return Bush(r, rate, 0.9, 110); }

Buf Jingle(int rate, std::initializer_list<Note> notes, bool brass, double len) {
  Buf x(Samples(len, rate), 0.0f);
  for (const Note& n : notes) {
    // A bell decays with 35 percent of the note's length, while brass holds until its release.
    Buf v = brass ? Brass(rate, n.hz, n.len) : Bell(rate, n.hz, n.len, n.len * 0.35, 1.0, 1.8);
    // Half gain per note leaves room for chords, though the sum can still pass 1 until Finish sets
    // the level.
    MixAt(x, v, Samples(n.at, rate), 0.5);
  }
  x.resize(Samples(len, rate));
  Buf room = Reverb(x, rate, 1.2, 0.0);
  room.resize(x.size());
  MixAt(x, room, 0, 0.25);
  return Finish(x, rate, -2.0, 0.15);
}
// The ranks, from a flat sigh up to a full fanfare.
Buf Eval1(Rng&, int rate) { return Jingle(rate, {{0, 233.1, 0.5}, {0.45, 220.0, 0.5}, {0.9, 207.7, 0.9}}, true, 1.9); }
Buf Eval2(Rng&, int rate) { return Jingle(rate, {{0, 392.0, 0.6}, {0.3, 261.6, 0.9}}, false, 1.3); }
Buf Eval3(Rng&, int rate) { return Jingle(rate, {{0, 523.3, 0.5}, {0.15, 659.3, 0.5}, {0.3, 784.0, 0.9}}, false, 1.4); }
Buf Eval4(Rng&, int rate) {
  return Jingle(rate, {{0, 523.3, 0.5}, {0.12, 659.3, 0.5}, {0.24, 784.0, 0.5}, {0.36, 1046.5, 1.2}, {0.36, 659.3, 1.2}},
                false, 1.8);
}
Buf Eval5(Rng&, int rate) {
  return Jingle(rate, {{0, 392.0, 0.15}, {0.16, 392.0, 0.15}, {0.32, 523.3, 0.3}, {0.62, 659.3, 1.2}, {0.62, 523.3, 1.2},
                       {0.62, 392.0, 1.2}},
                true, 2.2);
}
// The last four notes share their start at 1.1 s and form the closing chord.
Buf Eval6(Rng&, int rate) {
  return Jingle(rate, {{0, 523.3, 0.18}, {0.18, 659.3, 0.18}, {0.36, 784.0, 0.18}, {0.54, 1046.5, 0.4}, {0.95, 784.0, 0.15},
                       {1.1, 1046.5, 1.5}, {1.1, 784.0, 1.5}, {1.1, 659.3, 1.5}, {1.1, 523.3, 1.5}},
                true, 2.8);
}

Buf MissionIntro(Rng& rng, int rate) {
  const double len = 2.8;
  Buf x(Samples(len, rate), 0.0f);
  Buf squelch = White(Samples(0.25, rate), rng);
  BandPass(squelch, rate, 1800, 0.7);
  Shape(squelch, rate, [](double t) { return Decay(t, 0, 0.005, 0.08); });
  MixAt(x, squelch, 0, 0.4);
  // The low thump comes 0.2 s after the squelch and leads into the pad.
  MixAt(x, Thump(rate, 1.5, 90, 40, 0.35), Samples(0.2, rate), 0.9);
  // Four saws form a chord. Each has its own oscillator and a drift of 0.2 percent, which at
  // higher pitch means more hertz, so the voices move against each other.
  for (double hz : {110.0, 130.8, 164.8, 220.0}) {
    Osc o;
    Buf pad = Gen(Samples(2.4, rate), rate, [&](double t) {
      return o.Saw(hz * (1.0 + 0.002 * std::sin(kTwoPi * 0.7 * t)), rate, 3000) * std::min(1.0, t / 1.2) *
             std::min(1.0, (2.4 - t) / 0.5);
    });
    // The filter opens from 300 to 2300 Hz over 1.6 s while the volume also rises, so the chord
    // seems to come closer.
    SweepLowPass(pad, rate, [](double t) { return 300 + 2000 * std::min(1.0, t / 1.6); });
    MixAt(x, pad, Samples(0.3, rate), 0.25);
  }
  for (int i = 0; i < 3; ++i) MixAt(x, Beep(rate, 1760, 0.05, {1.0}), Samples(1.2 + 0.12 * i, rate), 0.15);
  x.resize(Samples(len, rate));
  return Finish(x, rate, -1.0, 0.3);
}

// ---- positional loops at 8000 Hz -------------------------------------------

Buf Engine01(Rng& r, int rate) { return PistonLoop(r, rate, {28, 0.8, 900, 0.6, 700, 0, 0}); }
// The numbers are firing rate, rolloff, tone low-pass, noise level and low-pass, whine pitch and
// level.
Buf Engine02(Rng& r, int rate) { return PistonLoop(r, rate, {46, 0.7, 1300, 0.6, 1200, 1150, 0.15}); }
Buf TankAround(Rng& r, int rate) { return PistonLoop(r, rate, {22, 0.9, 700, 0.8, 900, 1480, 0.2}); }

Buf TankMove(Rng& rng, int rate) {
  const double loop_s = 2.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate);
  Buf x = PistonLoop(rng, rate, {34, 0.8, 1000, 0.9, 1000, 0, 0});
  x.resize(n + f, 0.0f);
  // Continues the engine into the overlap. The zeros that resize added would otherwise make the
  // engine dip at the start of the folded loop.
  for (std::size_t i = n; i < n + f; ++i) x[i] = x[i - n];  // the engine already loops
  const double clank = Snap(9, loop_s);
  // The track clank makes 18 whole periods per loop. Going on past loop_s puts a clank in the
  // overlap at the same place as the one at time 0, so the beat holds over the seam.
  for (double t = 0; t < loop_s + 0.2; t += 1.0 / clank) {
    Buf c = Click(rng, rate, 0.08, 0.002, {{1500, 6, 1.0}, {620, 5, 0.8}});
    MixAt(x, c, Samples(t, rate), 0.8);
  }
  Osc o;
  double sq = Snap(2100, loop_s);
  // The squeal swells and fades once per loop.
  Buf squeal = Gen(n + f, rate, [&](double t) { return o.Sine(sq, rate) * (0.5 + 0.5 * std::sin(kTwoPi * t / loop_s)); });
  MixAt(x, squeal, 0, 0.04);
  // The last clicks can grow the buffer; this cuts it back to the length the fold expects.
  x.resize(n + f);
  FoldLoop(x, n, f);
  Normalize(x, -3.0);
  return x;
}

// roar lp/hp/level, whine hz/level, buzz hz/level, rumble, crackle.
Buf Su25Around(Rng& r, int rate) { return JetLoop(r, rate, {1200, 60, 1.0, 1900, 0.25, 0, 0, 0.5, 0}); }
Buf Su25Front(Rng& r, int rate) { return JetLoop(r, rate, {2500, 400, 0.5, 2240, 0.8, 140, 0.3, 0.2, 0}); }
Buf Su25Back(Rng& r, int rate) { return JetLoop(r, rate, {600, 40, 1.0, 0, 0, 0, 0, 0.8, 0.5}); }
Buf A10Around(Rng& r, int rate) { return JetLoop(r, rate, {1400, 60, 0.8, 2000, 0.5, 0, 0, 0.4, 0}); }
Buf A10Front(Rng& r, int rate) { return JetLoop(r, rate, {2800, 500, 0.4, 2850, 1.0, 95, 0.25, 0.15, 0}); }
Buf A10Back(Rng& r, int rate) { return JetLoop(r, rate, {700, 40, 1.0, 1400, 0.1, 0, 0, 0.6, 0.1}); }
Buf F2Around(Rng& r, int rate) { return JetLoop(r, rate, {1500, 50, 1.0, 2300, 0.2, 0, 0, 0.7, 0.2}); }
Buf F2Front(Rng& r, int rate) { return JetLoop(r, rate, {3000, 500, 0.5, 2700, 0.7, 180, 0.35, 0.2, 0}); }
Buf F2Back(Rng& r, int rate) { return JetLoop(r, rate, {900, 30, 1.0, 0, 0, 0, 0, 1.0, 0.8}); }
Buf AfterBurner(Rng& r, int rate) { return JetLoop(r, rate, {1800, 30, 1.0, 0, 0, 0, 0, 1.0, 1.0}); }

// The numbers are blade rate, propeller level, whine pitch and level, roar level and low-pass.
Buf CarrierAround(Rng& r, int rate) { return PropLoop(r, rate, {68, 1.0, 1700, 0.2, 0.6, 1200}); }
Buf CarrierFront(Rng& r, int rate) { return PropLoop(r, rate, {68, 1.2, 1700, 0.5, 0.4, 2000}); }
Buf CarrierBack(Rng& r, int rate) { return PropLoop(r, rate, {68, 0.7, 0, 0, 0.8, 450}); }

// slap hz/level/lp, whine hz/level, tail hz/level, roar.
Buf Ka50Main(Rng& r, int rate) { return RotorLoop(r, rate, {22, 1.0, 900, 1500, 0.1, 0, 0, 0.3}); }
Buf Ka50Around(Rng& r, int rate) { return RotorLoop(r, rate, {22, 0.6, 700, 1500, 0.35, 0, 0, 0.6}); }
Buf Ka50Front(Rng& r, int rate) { return RotorLoop(r, rate, {22, 0.3, 600, 2300, 0.8, 0, 0, 0.4}); }
// 19.5 Hz makes 39 whole slaps in two seconds, so Snap leaves it as it is. This is the one rotor
// recipe here with a tail rotor tone.
Buf Ah64Main(Rng& r, int rate) { return RotorLoop(r, rate, {19.5, 1.0, 1000, 1600, 0.2, 94, 0.3, 0.4}); }

Buf Dash(Rng& rng, int rate) {
  const double loop_s = 2.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  Buf grind = LoopNoise(rng, rate, m, 1600, 300, 0.1, loop_s);
  BandPass(grind, rate, 800, 0.8);
  double wheel = Snap(12, loop_s);
  // The grinding pulses at 12 Hz, 24 whole cycles per loop.
  Shape(grind, rate, [&](double t) { return 0.75 + 0.25 * std::sin(kTwoPi * wheel * t); });
  Buf x(m, 0.0f);
  MixAt(x, grind, 0, 1.0 / std::max(Rms(grind), 1e-6));
  Buf low = Brown(m, rng);
  LowPass(low, rate, 200, 2);
  MixAt(x, low, 0, 0.8 / std::max(Rms(low), 1e-6));
  Osc o;
  double w = Snap(600, loop_s);
  Buf motor = Gen(m, rate, [&](double) { return o.Harmonics(w, rate, {1.0, 0.3}); });
  MixAt(x, motor, 0, 0.3);
  FoldLoop(x, n, f);
  Normalize(x, -3.0);
  return x;
}

Buf RadarLoop(Rng& rng, int rate) {
  const double loop_s = 4.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  Osc o;
  // The hum is not snapped because 50 Hz already makes 200 whole cycles in 4 s.
  Buf x = Gen(m, rate, [&](double) { return o.Harmonics(50, rate, {1.0, 0.6, 0.4, 0.2}); });
  Scale(x, 0.3);
  Buf sweep = White(m, rng);
  BandPass(sweep, rate, 700, 1.5);
  // One sweep every two seconds: the negative half of the cosine is cut to 0, and the fourth power
  // narrows the rest to a short swell. It is at its loudest at time 0, and both the sweep and its
  // overlap agree there.
  Shape(sweep, rate, [&](double t) { return 0.2 + 0.8 * std::pow(std::max(0.0, std::cos(kTwoPi * t / 2.0)), 4); });
  MixAt(x, sweep, 0, 0.5 / std::max(Rms(sweep), 1e-6) * 0.3);
  // A tick every 0.2 s, carried on into the overlap so the first tick of the loop is not faded in
  // alone.
  for (double t = 0; t < loop_s + 0.2; t += 0.2)
    MixAt(x, Click(rng, rate, 0.02, 0.0005, {{1500, 8, 1.0}}), Samples(t, rate), 0.3);
  x.resize(m);
  FoldLoop(x, n, f);
  Normalize(x, -4.0);
  return x;
}

Buf Train(Rng& rng, int rate) {
  const double loop_s = 4.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  Buf x = PistonLoop(rng, rate, {30, 0.9, 800, 0.8, 900, 0, 0});
  // PistonLoop returns two seconds and the copy below fills the rest. It must run upwards, because
  // samples beyond 4 s are read from ones it has already written.
  x.resize(m, 0.0f);
  // The two-second engine loop repeats twice and overlaps the fold.
  for (std::size_t i = Samples(2.0, rate); i < m; ++i) x[i] = x[i - Samples(2.0, rate)];
  Scale(x, 0.6);
  for (double t = 0; t < loop_s + 0.2; t += 1.0) {
    // Two clacks 0.13 s apart stand for the two axles of a bogie over one rail joint, once a
    // second. The pair at 4 s falls in the overlap and matches the one at time 0.
    for (double d : {0.0, 0.13}) {
      Buf c = Click(rng, rate, 0.1, 0.002, {{1100, 5, 1.0}, {2500, 6, 0.6}, {300, 2, 0.8}});
      MixAt(x, c, Samples(t + d, rate), 1.2);
    }
  }
  Buf roll = White(m, rng);
  LowPass(roll, rate, 1500, 2);
  MixAt(x, roll, 0, 0.08);
  x.resize(m);
  FoldLoop(x, n, f);
  Normalize(x, -3.0);
  return x;
}

// An air-raid wail that rises and falls once per loop; its mean pitch
// gives whole cycles, so the phase closes.
Buf Siren(Rng&, int rate) {
  const double loop_s = 4.0;
  Osc o;
  double chop = Snap(8, loop_s);
  Buf x = Gen(Samples(loop_s, rate), rate, [&](double t) {
    // The cosine averages to 0 over the loop, so the mean is 600 Hz and the phase advances by 2400
    // whole cycles. Changing 450, 300 or loop_s must keep the product of mean and length whole, as
    // there is no cross-fade here.
    double hz = 450 + 300 * (0.5 - 0.5 * std::cos(kTwoPi * t / loop_s));
    return o.Harmonics(hz, rate, {1.0, 0.5, 0.25}) * (0.8 + 0.2 * std::sin(kTwoPi * chop * t));
  });
  Normalize(x, -3.0);
  return x;
}

Buf Zuzi12Around(Rng& rng, int rate) {
  const double loop_s = 4.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  Osc servo, hum;
  double hum_hz = Snap(36, loop_s);
  Buf x = Gen(m, rate, [&](double t) {
    // The pitch swings by 3 percent, twice per loop. The swings cancel, so the servo covers 5200
    // whole cycles in 4 s and meets itself.
    double hz = 1300 * (1.0 + 0.03 * std::sin(kTwoPi * 2 * t / loop_s));
    return 0.25 * servo.Harmonics(hz, rate, {1.0, 0.3}) + hum.Saw(hum_hz, rate, 800);
  });
  Buf hiss = LoopNoise(rng, rate, m, 3500, 2000, 0.3, loop_s);
  MixAt(x, hiss, 0, 0.05 / std::max(Rms(hiss), 1e-6));
  FoldLoop(x, n, f);
  Normalize(x, -3.0);
  return x;
}

// ---- cockpit start-up ---------------------------------------------------------

Buf InsideCockpit(Rng& rng, int rate) {
  const double len = 3.0;
  Osc o;
  // This is a one-shot and not a loop, so nothing is snapped; the ends are faded instead.
  Buf x = Gen(Samples(len, rate), rate, [&](double) { return o.Harmonics(400, rate, {0.3, 0.1, 0.15, 0.05}); });
  Buf fan = White(x.size(), rng);
  LowPass(fan, rate, 1200, 2);
  MixAt(x, fan, 0, 0.5 / std::max(Rms(fan), 1e-6) * 0.2);
  Buf wind = White(x.size(), rng);
  BandPass(wind, rate, 500, 1.0);
  MixAt(x, wind, 0, 0.3 / std::max(Rms(wind), 1e-6) * 0.2);
  // The fade-in comes before Finish, so the peak is measured on the sound as it will be heard.
  FadeIn(x, rate, 0.3);
  return Finish(x, rate, -8.0, 0.6);
}

Buf TurbineLoop(Rng& rng, int rate, double whine_hz, double fan_hz, double roar_lp) {
  const double loop_s = 2.0;
  const std::size_t n = Samples(loop_s, rate), f = Samples(0.2, rate), m = n + f;
  Osc w, b;
  // A fan_hz of 0 must bypass Snap, which would raise it to one cycle per loop and turn the saw
  // on.
  double wh = Snap(whine_hz, loop_s), fh = fan_hz > 0 ? Snap(fan_hz, loop_s) : 0.0;
  Buf x = Gen(m, rate, [&](double) {
    return 0.3 * w.Harmonics(wh, rate, {1.0, 0.25, 0.1}) + (fh > 0 ? 0.15 * b.Saw(fh, rate, 1500) : 0.0);
  });
  Buf roar = LoopNoise(rng, rate, m, roar_lp, 80, 0.08, loop_s);
  MixAt(x, roar, 0, 0.25 / std::max(Rms(roar), 1e-6));
  FoldLoop(x, n, f);
  Normalize(x, -3.0);
  return x;
}

Buf SpoolDown(Rng& rng, int rate, double whine_hz, double roar_lp) {
  const double len = 3.0;
  Osc o;
  Buf x = Gen(Samples(len, rate), rate, [&](double t) {
    // The pitch starts at whine_hz, where the matching loop leaves off, and falls towards 15
    // percent of it. From 1850 Hz it is near 860 Hz after 0.9 s.
    double hz = whine_hz * (0.15 + 0.85 * std::exp(-t / 0.9));
    return 0.3 * o.Harmonics(hz, rate, {1.0, 0.25, 0.1}) * std::exp(-t / 1.2);
  });
  Buf roar = White(x.size(), rng);
  // The roar closes and fades sooner than the whine, so the end is a lone falling tone.
  SweepLowPass(roar, rate, [&](double t) { return 200 + roar_lp * std::exp(-t / 0.6); });
  Shape(roar, rate, [](double t) { return std::exp(-t / 0.5); });
  MixAt(x, roar, 0, 0.25 / std::max(Rms(roar), 1e-6) * 0.5);
  return Finish(x, rate, -3.0, 0.3);
}

Buf Apu01(Rng& r, int rate) { return TurbineLoop(r, rate, 1850, 0, 2200); }
// Uses the same pitch and roar values as Apu01. Keep the two in step, or the change from loop to
// spool-down will jump.
Buf Apu01End(Rng& r, int rate) { return SpoolDown(r, rate, 1850, 2200); }
Buf BootEngine01(Rng& r, int rate) { return TurbineLoop(r, rate, 1180, 60, 900); }
// Paired with BootEngine01 in the same way, through 1180 and 900.
Buf BootEngine01End(Rng& r, int rate) { return SpoolDown(r, rate, 1180, 900); }

// Maps each output file to its sample rate and the function that makes it. File names must be
// unique, because FindEffect returns the first match. Several boot entries share functions with
// the main set, so editing Pon or Warning, for example, changes both files. The rate shapes the
// sound as well as the size, since filters and partials are limited by it.
constexpr EffectRecipe kRecipes[] = {
    {"noise.wav", kRate, RadioNoise},
    {"wind_loop.wav", kRate, WindLoop},
    {"storm.wav", kRate, Storm},
    {"eddemo/eddm_kenso_loop.wav", kRate, KensoLoop},
    {"eddemo/eddm_kansei01.wav", kRate, Kansei01},
    {"eddemo/eddm_kansei02.wav", kRate, Kansei02},
    {"eddemo/eddm_kansei03.wav", kRate, Kansei03},
    {"eddemo/camera_shutter.wav", kRate, CameraShutter},
    {"select.wav", kRate, Select},
    {"resupply.wav", kRate, Resupply},
    {"pon.wav", kRate, Pon},
    {"warning.wav", kRate, Warning},
    {"radar_search.wav", kRate, RadarSearch},
    {"radar_threat.wav", kRate, RadarThreat},
    {"AreaOverAlarm01.wav", kRate, AreaOver01},
    {"AreaOverAlarm02.wav", kRate, AreaOver02},
    {"ir_seeker_tone.wav", kRate, IrSeeker},  // pitched by the seeker: 16800..40000 Hz
    {"switch01.wav", kRate, Switch01},
    {"switch02.wav", kRate, Switch02},
    {"switch03.wav", kRate, Switch03},
    {"switch04.wav", k8k, Switch04},
    {"beep01.wav", kRate, Beep01},
    {"beep02.wav", kRate, Beep02},
    {"jump.wav", kRate, Jump},
    {"jump_cancel.wav", kRate, JumpCancel},
    {"zoom.wav", kRate, Zoom},
    {"gun01.wav", kRate, Gun01},
    {"gun02.wav", kRate, Gun02},
    {"gun03.wav", kRate, Gun03},
    {"gau8.wav", kRate, Gau8},
    {"gau8_land.wav", kRate, Gau8Land},
    {"missile.wav", kRate, Missile},
    {"exp01.wav", kRate, Exp01},
    {"exp02.wav", kRate, Exp02},
    {"exp03.wav", kRate, Exp03},
    {"exp04.wav", kRate, Exp04},
    {"exp05.wav", kRate, Exp05},
    {"exp06.wav", kRate, Exp06},
    {"damage01.wav", kRate, Damage01},
    {"damage02.wav", kRate, Damage02},
    {"damage03.wav", kRate, Damage03},
    {"damage04.wav", kRate, Damage04},
    {"no_damage01.wav", kRate, NoDamage01},
    {"no_damage02.wav", kRate, NoDamage02},
    {"no_damage03.wav", kRate, NoDamage03},
    {"engine01.wav", k8k, Engine01},
    {"engine02.wav", k8k, Engine02},
    {"tank_engine_around.wav", k8k, TankAround},
    {"tank_engine_move.wav", k8k, TankMove},
    {"Su25AroundEngine.wav", k8k, Su25Around},
    {"Su25FrontEngine.wav", k8k, Su25Front},
    {"Su25BackEngine.wav", k8k, Su25Back},
    {"CarrierAroundEngine.wav", k8k, CarrierAround},
    {"CarrierFrontEngine.wav", k8k, CarrierFront},
    {"CarrierBackEngine.wav", k8k, CarrierBack},
    {"ka50EngineMain.wav", k8k, Ka50Main},
    {"ka50EngineAround.wav", k8k, Ka50Around},
    {"ka50EngineFront.wav", k8k, Ka50Front},
    {"Ah64EngineMain.wav", k8k, Ah64Main},
    {"flare.wav", kRate, Flare},
    {"foot01.wav", kRate, Foot01},
    {"foot02.wav", kRate, Foot02},
    {"dash01.wav", k8k, Dash},
    {"land.wav", kRate, Land},
    {"radar.wav", k8k, RadarLoop},
    {"launch_alert.wav", kRate, LaunchAlert},
    {"train.wav", k8k, Train},
    {"bush01.wav", 16000, Bush01},
    {"bush02.wav", 16000, Bush02},
    {"eval1.wav", kRate, Eval1},
    {"eval2.wav", kRate, Eval2},
    {"eval3.wav", kRate, Eval3},
    {"eval4.wav", kRate, Eval4},
    {"eval5.wav", kRate, Eval5},
    {"eval6.wav", kRate, Eval6},
    {"land_exp.wav", kRate, LandExp},
    {"exp_echo.wav", kRate, ExpEcho},
    {"mlrs_fire.wav", kRate, MlrsFire},
    {"A10AroundEngine.wav", k8k, A10Around},
    {"A10FrontEngine.wav", k8k, A10Front},
    {"A10BackEngine.wav", k8k, A10Back},
    {"thunder01.wav", kRate, [](Rng& r, int rate) { return Thunder(r, rate, 3.0, 1.0, 300, 4, 0.005); }},
    {"thunder02.wav", kRate, [](Rng& r, int rate) { return Thunder(r, rate, 3.0, 0.5, 220, 3, 0.01); }},
    {"thunder03.wav", kRate, [](Rng& r, int rate) { return Thunder(r, rate, 3.0, 0.0, 150, 3, 0.4); }},
    {"thunder04.wav", kRate, [](Rng& r, int rate) { return Thunder(r, rate, 2.6, 0.8, 260, 5, 0.005); }},
    {"thunder05.wav", kRate, [](Rng& r, int rate) { return Thunder(r, rate, 3.0, 0.0, 120, 2, 0.3); }},
    {"mission intro.wav", kRate, MissionIntro},
    {"F2AroundEngine.wav", k8k, F2Around},
    {"F2FrontEngine.wav", k8k, F2Front},
    {"F2BackEngine.wav", k8k, F2Back},
    {"gun07.wav", kRate, Gun07},
    {"gun08.wav", kRate, Gun08},
    {"siren.wav", k8k, Siren},
    {"after_burner.wav", k8k, AfterBurner},
    {"body_hit01.wav", kRate, BodyHit},
    {"alert.wav", kRate, Alert},
    {"glance_off01.wav", kRate, Glance01},
    {"glance_off02.wav", kRate, Glance02},
    {"gun06.wav", kRate, Gun06},
    {"eddemo/120mm_delay1.wav", kRate, Gun120Delay},
    {"eddemo/zuzi12around.wav", k8k, Zuzi12Around},
    {"grenade.wav", kRate, Grenade},
    // The cockpit start-up scene's own set; it never changes their pitch.
    {"boot/inside_cockpit.wav", kRate, InsideCockpit},
    {"boot/switch01.wav", kRate, Switch01},
    {"boot/switch02.wav", kRate, Switch02},
    {"boot/apu01.wav", kRate, Apu01},
    {"boot/apu01_end.wav", kRate, Apu01End},
    {"boot/engine01.wav", kRate, BootEngine01},
    {"boot/engine01_end.wav", kRate, BootEngine01End},
    {"boot/radar_threat.wav", kRate, RadarThreat},
    {"boot/radar_search.wav", kRate, RadarSearch},
    {"boot/pon.wav", kRate, Pon},
    {"boot/warning.wav", kRate, Warning},
    {"boot/launch_alert.wav", kRate, LaunchAlert},
    {"boot/ir_seeker_tone.wav", kRate, IrSeeker},
};

}  // namespace

// Linear search for an exact match, including case and the folder part such as "boot/". The
// pointer refers to the static table, so it stays valid and must not be freed; an unknown name
// gives nullptr, which the caller has to check.
const EffectRecipe* FindEffect(std::string_view file) {
  for (const EffectRecipe& r : kRecipes)
    if (r.file == file) return &r;
  return nullptr;
}

}  // namespace sg
