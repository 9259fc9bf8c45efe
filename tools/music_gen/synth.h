// The music generator's instruments and effects: band-limited oscillators,
// filters, note voices, drums from noise bursts, and a loop mixer whose notes
// and echoes wrap round the loop point so the end runs into the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace mg {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Mono = std::vector<float>;
struct Stereo {
  Mono l, r;
  explicit Stereo(std::size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
  std::size_t size() const { return l.size(); }
};

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();  // 0..1
  double Bipolar() { return 2.0 * Uniform() - 1.0; }

 private:
  std::uint64_t state_;
};

double MidiHz(double note);

// RBJ biquad, direct form I.
class Biquad {
 public:
  static Biquad LowPass(double rate, double hz, double q = 0.7071);
  static Biquad HighPass(double rate, double hz, double q = 0.7071);
  static Biquad BandPass(double rate, double hz, double q);
  float Run(float x);
  // New coefficients, same state: for swept filters.
  void Retune(const Biquad& o) { b0_ = o.b0_, b1_ = o.b1_, b2_ = o.b2_, a1_ = o.a1_, a2_ = o.a2_; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Saw with polyBLEP edges; phase 0..1.
class Saw {
 public:
  explicit Saw(double phase = 0) : phase_(phase) {}
  float Next(double hz, double rate);

 private:
  double phase_;
};

// ---- pitched voices; `hold` is how long the key is down, in seconds ----

// Three detuned saws a side, different on each side, under a soft low-pass.
Stereo Pad(int rate, double hz, double hold, double attack, double release, double cutoff, Rng& rng);
// Two-operator FM: a glassy electric-piano bell.
Mono Bell(int rate, double hz, double brightness);
// Round bass: sine with a little filtered saw.
Mono SoftBass(int rate, double hz, double hold);
// Saw plus sub-octave square under an enveloped resonant low-pass.
Mono DriveBass(int rate, double hz, double hold);
// Breathy sine-and-triangle lead with delayed vibrato.
Mono FluteLead(int rate, double hz, double hold, Rng& rng);
// Detuned saws and a square through a low-pass, with vibrato.
Mono SawLead(int rate, double hz, double hold);
// Short filtered saw for sixteenth-note arpeggios.
Mono Pluck(int rate, double hz);

// ---- drums, each hit from its own noise ----
Mono Kick(int rate, double punch);
Mono Snare(int rate, Rng& rng);
Mono Hat(int rate, double length, Rng& rng);
Mono Shaker(int rate, Rng& rng);
Mono Crash(int rate, Rng& rng);
Mono Tom(int rate, double hz);

// ---- the loop ----

enum class Bus { kDry, kDelay, kReverb };

struct Send {
  double gain = 1.0;
  double pan = 0.0;     // -1 left .. 1 right
  double delay = 0.0;   // share sent to the ping-pong echo
  double reverb = 0.0;  // share sent to the hall
  bool pump = false;    // ducked on every beat under the kick
};

// Sixteenth-note grid over a loop of whole bars. Everything added wraps at
// the loop length, and the effects run over two turns of the loop keeping
// the second, so their tails also fall into the start.
class Loop {
 public:
  Loop(int rate, double bpm, int bars);
  int rate() const { return rate_; }
  std::size_t length() const { return length_; }
  std::size_t step() const { return step_; }
  int steps() const { return steps_; }
  double StepSeconds() const { return static_cast<double>(step_) / rate_; }
  std::size_t At(double step) const;

  void Add(double at_step, const Mono& note, const Send& send);
  void Add(double at_step, const Stereo& note, const Send& send);

  void SetPump(double depth, double seconds) { pump_depth_ = depth, pump_time_ = seconds; }
  void SetEcho(double steps, double feedback, double damp_hz) {
    echo_steps_ = steps, echo_feedback_ = feedback, echo_damp_hz_ = damp_hz;
  }
  void SetHall(double room, double damp) { hall_room_ = room, hall_damp_ = damp; }

  // Dry plus effects, normalised and gently saturated.
  Stereo Mix(double delay_return, double reverb_return) const;

 private:
  double PumpGain(std::size_t i) const;

  int rate_;
  std::size_t step_;
  int steps_;
  std::size_t length_;
  Stereo dry_, delay_, reverb_;
  double pump_depth_ = 0, pump_time_ = 0.1;
  double echo_steps_ = 3, echo_feedback_ = 0.35, echo_damp_hz_ = 3000;
  double hall_room_ = 0.84, hall_damp_ = 0.3;
};

}  // namespace mg
