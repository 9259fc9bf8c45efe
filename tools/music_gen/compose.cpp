#include "tools/music_gen/compose.h"

#include <array>
#include <vector>

namespace mg {

namespace {

// A melody note: start and length in sixteenths from the start of its phrase.
struct Note {
  double at;
  int midi;
  double len;
};

// ---- calm and wide: 80 bpm, D major, 16 bars (48 s) ----
//
// Eight chords of two bars under a slow pad, a bell arpeggio that keeps the
// whole loop moving, a round bass, and a flute melody over the second half
// only, so the loop breathes: the melody ends on E and the first bar returns
// to D without it.
Stereo CalmWide(int rate, std::uint64_t seed) {
  Loop loop(rate, 80.0, 16);
  loop.SetEcho(3, 0.42, 2800);  // dotted eighth
  loop.SetHall(0.88, 0.35);
  Rng rng(seed);

  struct Chord {
    int bass;
    std::array<int, 4> pad;
  };
  static constexpr Chord kChords[8] = {
      {38, {57, 61, 64, 66}},  // Dmaj9
      {47, {57, 62, 64, 66}},  // Bm11
      {43, {59, 62, 66, 69}},  // Gmaj9
      {45, {57, 62, 64, 69}},  // Asus4
      {42, {57, 61, 64, 66}},  // Dmaj9 over F#
      {40, {59, 62, 66, 67}},  // Em9
      {43, {59, 62, 66, 69}},  // Gmaj9
      {45, {57, 62, 64, 67}},  // A7sus4, back to D
  };
  const double bar = 16 * loop.StepSeconds();

  for (int c = 0; c < 8; ++c) {
    const Chord& ch = kChords[c];
    const double at = c * 32.0;
    // Pads hold the full two bars and swell into the next chord.
    for (int k = 0; k < 4; ++k) {
      const double pan = -0.3 + 0.2 * k;
      loop.Add(at, Pad(rate, MidiHz(ch.pad[k]), 2 * bar, 1.2, 2.2, 1500, rng),
               {.gain = 0.22, .pan = pan, .reverb = 0.6});
    }
    // Root on one, fifth on the and of three of the second bar.
    loop.Add(at, SoftBass(rate, MidiHz(ch.bass), bar * 1.4), {.gain = 0.17});
    loop.Add(at + 16, SoftBass(rate, MidiHz(ch.bass), bar * 0.6), {.gain = 0.15});
    loop.Add(at + 26, SoftBass(rate, MidiHz(ch.bass + 7), bar * 0.3), {.gain = 0.12});
    // Bells in eighths, climbing then falling through the chord an octave up.
    static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 3, 2};
    for (int e = 0; e < 16; ++e) {
      const int midi = ch.pad[kOrder[e % 8]] + 12 + (e == 12 ? 12 : 0);
      const double accent = e % 4 == 0 ? 1.0 : 0.75;
      loop.Add(at + 2 * e, Bell(rate, MidiHz(midi), 1.4 * accent),
               {.gain = 0.11 * accent, .pan = e % 2 ? 0.45 : -0.45, .delay = 0.5, .reverb = 0.4});
    }
  }

  // The melody, one phrase per chord, over bars 9..16.
  static const std::vector<Note> kPhrases[8] = {
      {{0, 69, 4}, {4, 74, 4}, {8, 76, 8}, {16, 78, 12}, {28, 76, 4}},
      {{0, 74, 8}, {8, 73, 4}, {12, 71, 4}, {16, 74, 16}},
      {{0, 71, 4}, {4, 74, 4}, {8, 78, 8}, {16, 81, 8}, {24, 79, 4}, {28, 78, 4}},
      {{0, 76, 16}, {16, 74, 4}, {20, 76, 12}},
      {{0, 78, 8}, {8, 76, 4}, {12, 74, 4}, {16, 73, 8}, {24, 69, 8}},
      {{0, 71, 12}, {12, 74, 4}, {16, 78, 16}},
      {{0, 79, 8}, {8, 78, 4}, {12, 76, 4}, {16, 74, 12}, {28, 71, 4}},
      {{0, 76, 12}, {12, 74, 4}, {16, 76, 16}},
  };
  for (int p = 0; p < 8; ++p)
    for (const Note& n : kPhrases[p])
      loop.Add(128 + p * 32 + n.at, FluteLead(rate, MidiHz(n.midi), n.len * loop.StepSeconds() * 0.95, rng),
               {.gain = 0.14, .pan = 0.1, .delay = 0.35, .reverb = 0.5});

  // Light percussion: a shaker throughout, a soft kick and rim in the second half.
  for (int s = 0; s < loop.steps(); s += 2) {
    const double accent = s % 4 == 2 ? 1.0 : 0.55;
    loop.Add(s, Shaker(rate, rng), {.gain = 0.2 * accent, .pan = 0.35, .reverb = 0.2});
  }
  for (int b = 8; b < 16; ++b) {
    loop.Add(b * 16, Kick(rate, 0.2), {.gain = 0.35});
    loop.Add(b * 16 + 10, Kick(rate, 0.1), {.gain = 0.22});
    loop.Add(b * 16 + 12, Hat(rate, 0.05, rng), {.gain = 0.1, .pan = -0.3, .reverb = 0.5});
  }
  loop.Add(0, Crash(rate, rng), {.gain = 0.05, .pan = -0.4, .reverb = 0.6});  // marks the top of the loop

  return loop.Mix(0.35, 0.45);
}

// ---- driving: 140 bpm, E minor, 24 bars (41 s) ----
//
// An eight-bar chord cycle played three times: first drums, bass and a
// pulsing arpeggio, then a saw lead for two passes, doubled an octave down on
// the second. A tom fill in the last bar throws back to the top.
Stereo Driving(int rate, std::uint64_t seed) {
  Loop loop(rate, 140.0, 24);
  loop.SetEcho(3, 0.3, 3500);
  loop.SetHall(0.78, 0.4);
  loop.SetPump(0.55, 0.09);
  Rng rng(seed);

  struct Chord {
    int root;  // bass note
    std::array<int, 3> pad;
  };
  static constexpr Chord kCycle[8] = {
      {40, {64, 67, 71}},  // Em
      {36, {64, 67, 72}},  // C
      {38, {62, 66, 69}},  // D
      {35, {62, 66, 71}},  // Bm
      {40, {64, 67, 71}},  // Em
      {36, {64, 67, 72}},  // C
      {33, {64, 69, 72}},  // Am
      {35, {63, 66, 71}},  // B
  };
  const double step = loop.StepSeconds();

  for (int b = 0; b < 24; ++b) {
    const Chord& ch = kCycle[b % 8];
    const double at = b * 16.0;
    for (int k = 0; k < 3; ++k)
      loop.Add(at, Pad(rate, MidiHz(ch.pad[k]), 16 * step, 0.05, 0.5, 2200, rng),
               {.gain = 0.17, .pan = -0.3 + 0.3 * k, .reverb = 0.35, .pump = true});
    // Eighths on the root with an octave jump on the and of two and four.
    for (int e = 0; e < 8; ++e) {
      const int midi = ch.root + (e == 3 || e == 7 ? 12 : 0);
      loop.Add(at + 2 * e, DriveBass(rate, MidiHz(midi), 1.6 * step), {.gain = e % 2 ? 0.3 : 0.36});
    }
    // Sixteenth arpeggio: root, fifth, octave, tenth-ish, bouncing.
    static constexpr int kArp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const double arp_gain = b < 8 ? 0.3 : 0.2;
    for (int s = 0; s < 16; ++s) {
      const int midi = ch.pad[kArp[s % 8]] + (s >= 8 && s % 4 == 2 ? 12 : 0);
      loop.Add(at + s, Pluck(rate, MidiHz(midi)),
               {.gain = arp_gain * (s % 4 == 0 ? 1.0 : 0.7), .pan = s % 2 ? 0.5 : -0.5, .delay = 0.3,
                .reverb = 0.15, .pump = true});
    }

    // Drums.
    const bool fill = b == 23;
    for (int beat = 0; beat < 4; ++beat) loop.Add(at + 4 * beat, Kick(rate, 1.0), {.gain = 0.55});
    loop.Add(at + 4, Snare(rate, rng), {.gain = 0.55, .pan = 0.05, .reverb = 0.25});
    if (!fill) loop.Add(at + 12, Snare(rate, rng), {.gain = 0.55, .pan = 0.05, .reverb = 0.25});
    for (int s = 0; s < 16; ++s) {
      if (fill && s >= 12) break;
      const bool open = s == 14 && b % 2 == 1;
      const double g = s % 4 == 2 ? 0.24 : s % 2 ? 0.1 : 0.15;
      loop.Add(at + s, Hat(rate, open ? 0.16 : 0.028, rng), {.gain = open ? 0.15 : g, .pan = 0.3, .reverb = 0.05});
    }
    if (b % 8 == 7 && !fill) {  // a snare pickup into each new cycle
      loop.Add(at + 14, Snare(rate, rng), {.gain = 0.33, .pan = 0.05, .reverb = 0.25});
      loop.Add(at + 15, Snare(rate, rng), {.gain = 0.42, .pan = 0.05, .reverb = 0.25});
    }
    if (b % 8 == 0) loop.Add(at, Crash(rate, rng), {.gain = 0.22, .pan = -0.35, .reverb = 0.3});
  }
  // The last bar's fill: toms falling across the fourth beat.
  static constexpr double kToms[4] = {196, 165, 131, 98};
  for (int k = 0; k < 4; ++k)
    loop.Add(23 * 16 + 12 + k, Tom(rate, kToms[k]), {.gain = 0.45, .pan = 0.4 - 0.25 * k, .reverb = 0.3});

  // Eight bars of melody, one bar a row.
  static const std::vector<Note> kMelody[8] = {
      {{0, 76, 4}, {4, 71, 2}, {6, 76, 2}, {8, 78, 4}, {12, 79, 4}},
      {{0, 79, 6}, {6, 78, 2}, {8, 76, 8}},
      {{0, 74, 4}, {4, 69, 2}, {6, 74, 2}, {8, 76, 4}, {12, 78, 4}},
      {{0, 78, 12}, {12, 74, 2}, {14, 78, 2}},
      {{0, 79, 4}, {4, 78, 2}, {6, 76, 2}, {8, 83, 8}},
      {{0, 84, 6}, {6, 83, 2}, {8, 79, 8}},
      {{0, 81, 4}, {4, 79, 4}, {8, 76, 4}, {12, 81, 4}},
      {{0, 75, 6}, {6, 76, 2}, {8, 78, 8}},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (int b = 0; b < 8; ++b)
      for (const Note& n : kMelody[b]) {
        const double at = (8 + pass * 8 + b) * 16.0 + n.at, hold = n.len * step * 0.9;
        loop.Add(at, SawLead(rate, MidiHz(n.midi), hold), {.gain = 0.34, .pan = -0.08, .delay = 0.3, .reverb = 0.3});
        if (pass == 1)
          loop.Add(at, SawLead(rate, MidiHz(n.midi - 12), hold), {.gain = 0.18, .pan = 0.15, .reverb = 0.2});
      }

  return loop.Mix(0.3, 0.3);
}

}  // namespace

Stereo Compose(MusicStyle style, int rate, std::uint64_t seed) {
  switch (style) {
    case MusicStyle::kCalmWide: return CalmWide(rate, seed);
    case MusicStyle::kDriving: return Driving(rate, seed);
  }
  return Stereo();
}

}  // namespace mg
