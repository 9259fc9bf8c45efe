/*
 * Turns a voice file name or a mission number into samples, spoken by an external espeak-ng
 * process or, failing that, made from noise. Make maps the name to a voice id or an ending line,
 * picks the speaker's settings and has Speak run the program, read its WAV back, shorten the
 * pauses and resample. Radio then colours the words like a transmitter, while narration skips that
 * step. Both makers share the failure latch, the two counters and one temporary WAV, so calls on
 * one VoiceMaker must not overlap.
 */
#include "tools/sound_gen/voices.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Control/Sound/cub_sound_files.h"

// POSIX leaves this declaration to the program; Speak hands it on so the child runs in the same
// environment.
extern char** environ;

namespace sg {
namespace {

// Who speaks decides the voice; the field units sound rougher than the post.
enum class Speaker { kGhost, kRorar1, kRorar2, kSupply, kFriendly };

// The variant, speed and pitch go to espeak-ng as -v, -s and -p; the noise and drive are used
// afterwards by Radio.
struct Voice {
  const char* variant;
  int speed, pitch;
  double noise;   // hiss under the words, relative
  double drive;   // how hard the transmitter is pushed
};

Voice VoiceOf(Speaker s) {
  switch (s) {
    case Speaker::kGhost: return {"ja+m3", 185, 35, 0.02, 2.0};
    case Speaker::kRorar1: return {"ja+m1", 195, 48, 0.035, 2.5};
    case Speaker::kRorar2: return {"ja+m7", 200, 58, 0.04, 2.5};
    case Speaker::kSupply: return {"ja+m2", 190, 44, 0.05, 3.0};
    case Speaker::kFriendly: return {"ja+m4", 210, 62, 0.05, 3.0};
  }
  // Reached only by a value without a case above, so a new Speaker needs its own case to get its
  // own voice.
  return {"ja", 170, 50, 0.03, 2.5};
}

// The words of every radio message, in kana: espeak-ng's Japanese voice reads
// kana but not kanji. Particles are written as spoken (は as わ, へ as え).
// The call signs are read as the crews say them: rorar1 "ろーらーわん",
// the wingman "つー", Supply 03 "さぷらいぜろすりー", LZ "えるぜっと".
// The four messages with a bearing and a distance come in three parts that
// the digits and the distance are spoken between.
struct Message {
  Speaker speaker;
  const char* words;
  // Stays null for a message in one piece; LineOfVoice asks for the later parts only of messages
  // 6, 7, 24 and 25.
  const char* before_distance = nullptr;  // second part, after the bearing digits
  const char* after_distance = nullptr;   // third part, after the distance
};

constexpr Speaker G = Speaker::kGhost, P = Speaker::kRorar1, W = Speaker::kRorar2,
                  S = Speaker::kSupply, F = Speaker::kFriendly;

// The position in this table is the message number that LineOfVoice computes, so inserting or
// removing a line shifts the words of all the later voices. The last index, 93, belongs to voice
// 120.
const Message kMessages[94] = {
    {P, "ごーすと、ろーらーわん。れーだーこんたくと。しきべつをもとむ。"},
    {P, "ごーすと、ろーらーわん。れーだーこんたくと。しきべつをこう。"},
    {P, "ごーすと、ろーらーわん。れーだーにきえいをたんちした。しきべつをこう。"},
    {G, "ろーらーわん、ごーすと。こうげきもくひょうとみとむ。ぶきしようをきょかする。"},
    {G, "ろーらーわん、ごーすと。とうがいもくひょうわてきせいりょく。ぶきしようをきょかする。"},
    {G, "ろーらーわん、ごーすと。そちらのもくひょうわてきだ。こうせんをきょかする。"},
    {G, "ろーらーわん、ごーすと。こうげきもくひょうをかくにん。ほうい", "きょり", "ぶきしようをきょかする。"},
    {G, "ろーらーわん、ごーすと。こうげきもくひょうをかくにん。ほうい", "きょり", "こうせんをきょかする。"},
    {P, "ごーすと、ろーらーわん。こうげきもくひょうえのゆうどうをもとむ。"},
    {G, "ろーらーわん、ごーすと。てききえいなし。"},
    {G, "ろーらーわん、ごーすと。きょういもくひょうわくりあ。"},  // 10
    {G, "ろーらーわん、ごーすと。じょうきょうをほうこくせよ。"},
    {P, "ごーすと、ろーらーわん。しゅうへんにてききえいなし。"},
    {P, "ごーすと、ろーらーわん。のーじょい。ねがてぃぶこんたくと。"},
    {G, "ぜんき、ごーすと。むせんふうさかいじょ。こうせんをかいしせよ。"},
    {G, "ぜんき、ごーすと。むせんふうさかいじょ。かっこはんだんにてこうげきかいし。"},
    {G, "ぜんき、ごーすと。むせんふうさかいじょ。かいてきごわ、かっこはんだんにてこうせんせよ。"},
    {G, "ろーらーわん、ごーすと。うぇいぽいんとにふっきせよ。"},
    {G, "こちらごーすと、てきのこうげきをうけている。しきゅうえんごをこう。"},
    {G, "こちらごーすと、げんざいてきとこうせんしている。えんごをもとむ。"},
    {F, "ろーらーわん、うつな！こちらにひだんしている！"},  // 20
    {F, "ろーらーわん、どこをねらっている！"},
    {F, "ろーらーわん、うちかたやめろ！もくひょうをかくにんせよ。"},
    {F, "ろーらーわん、こうげきちゅうし！ゆうぐんにそんがいがでている。"},
    {G, "ろーらーわん、ゆうぐんがこうげきをうけている。ほうい", "きょり", "ただちにえんごせよ。"},
    {G, "ろーらーわん、ゆうぐんがこうせんちゅう。ほうい", "きょり", "えんごせよ。"},
    {G, "ゆうぐんにそんがい、たいは。"},
    {G, "ゆうぐんせんとうしゃりょう、たいは。"},
    {G, "ゆうぐんほこうしゃりょう、たいは。"},
    {G, "ゆうぐんき、げきつい。"},
    {G, "ゆうぐんしゃりょう、たいは。"},  // 30
    {G, "ゆうぐんしせつ、たいは。"},
    {S, "さぷらいぜろすりー、まもなくさくせんくいきにしんにゅうする。えんごよろしく。"},
    {S, "さぷらいぜろすりー、まもなくえるぜっとにとうちゃくする。"},
    {S, "さぷらいぜろすりー、えるぜっとにてっきをかくにん。こうかできない。なんとかしてくれ！"},
    {S, "さぷらいぜろすりー、えるぜっとのあんぜんがかくほできない。じょうくうにてたいきする。"},
    {S, "さぷらいぜろすりー、ほきゅうさぎょうをかいしする。"},
    {S, "さぷらいぜろすりー、えるぜっとにこうか。ほきゅうさぎょうをかいしする。"},
    {S, "さぷらいぜろすりー、ほきゅうさぎょうをかんりょう、きとうする。"},
    {S, "さぷらいぜろすりー、これよりりだつする。"},
    {S, "さぷらいぜろすりー、ひだんした！きたいがもたない！"},  // 40
    {S, "さぷらいぜろすりー、やられた！だっしゅつする！"},
    {W, "ろーらーつー、こうかかんりょう。"},
    {W, "つー、こうかよし。"},
    {W, "つー、いちについた。"},
    {W, "ろーらーつー、えんげーじ。"},
    {W, "つー、かいてきした。"},
    {W, "ろーらーつー、てきのこうげきをうけている。えんごをたのむ。"},
    {W, "ろーらーわん、ろーらーつー。しきゅうえんごをこう。"},
    {W, "ろーらーわん、うちかたやめ！みかただ！"},
    {W, "ろーらーわん、うつな！ばかやろう、みかただ！"},  // 50
    {W, "つー、ひだんした！だっしゅつする！"},
    {W, "つー、やられた！だっしゅつする！"},
    {W, "つー、くそ、だめだ！"},
    {W, "つー、てき、げきは。"},
    {W, "つー、いどうもくひょうをはかい。"},
    {W, "つー、てきほこうしゃりょう、げきは。"},
    {W, "つー、てきこうくうき、げきつい。"},
    {W, "つー、てきしゃりょう、げきは。"},
    {W, "つー、ちじょうもくひょうをはかい。"},
    {G, "てきげきはをかくにん。"},  // 60
    {G, "いどうもくひょうのげきはをかくにん。"},
    {G, "てきほこうしゃりょうのげきはをかくにん。"},
    {G, "てきこうくうきのげきついをかくにん。"},
    {G, "てきしゃりょうのげきはをかくにん。"},
    {G, "ちじょうもくひょうのはかいをかくにん。"},
    {G, "ぜんき、ごーすと。さくせんじかんがのこりすくない。"},
    {P, "ごーすと、ろーらーわん。しじきのさくせんこうどうのへんこうをようせいする。"},
    {G, "ろーらーわん、ごーすと。さくせんこうどうのへんこうをきょかする。"},
    {G, "ろーらーわん、ごーすと。ようせいをじゅりした。"},
    {P, "ごーすと、ろーらーわん。しえんこうげきをこう。"},  // 70
    {G, "ろーらーわん、ごーすと。しえんこうげきをかいしする。もくひょうにれーだーをしょうしゃ、ゆうどうせよ。"},
    {G, "ろーらーわん、ごーすと。しえんこうげきをかいしする。れーだーしょうしゃにてもくひょうをしじせよ。"},
    {P, "ろーらーつー、えんごしろ。"},
    {P, "ろーらーつー、くろーずあっぷ ふぉーめーしょん。"},
    {P, "ろーらーつー、うしろをたのむ。"},
    {P, "ろーらーつー、うしろわまかせた。"},
    {W, "つー、りょうかい。えんごする。"},
    {W, "つー、りょうかい。"},
    {P, "ろーらーつー、しじざひょうにてたいきしろ。"},
    {P, "ろーらーつー、しじざひょうをせいあつしろ。"},  // 80
    {W, "つー、りょうかい。いちにつく。"},
    {W, "つー、りょうかいした。"},
    {G, "ぜんき、ごーすと。こうげきもくひょうの、さくせんくいきえのせっきんをかくにん。"},
    {G, "ろーらーわん、ごーすと。しえんこうげきをおこなう。れーだーにてゆうどうせよ。"},
    {G, "ろーらーわん、ごーすと。まもなくこうげききがさくせんくいきにしんにゅうする。ばくげきもくひょうをれーだーでしじしろ。"},
    {G, "ろーらーわん、ごーすと。ざひょうをかくにんした。もくひょうふきんからたいひしろ。"},
    {G, "ろーらーわん、ごーすと。もくひょうをかくにんできない。ばくげきもくひょうをれーだーでしじしろ。"},
    {G, "こちらごーすと。すてらわんわんが、まもなくさくせんくいきをつうかする。"},
    {G, "こちらごーすと。すてらつーわんが、さくせんくいきをつうか。"},
    {G, "こちらごーすと。すてらすりーわんが、さくせんくいきをつうか。"},  // 90
    {G, "ぜんき、ごーすと。てきぶたいがさくせんくいきにせっきんちゅう、けいかいせよ。"},
    {G, "こちらごーすと。こうげきもくひょうがまもなくさくせんくいきにしんにゅうする。"},
    {G, "ぜんき、ごーすと。てき、だいきぼぶたいのせっきんをかくにん。さくせんくいきのせいあつをほうき、ぜんきてったいせよ。"},
};

// Bearings are read digit by digit the way the forces do (まる for zero).
constexpr std::array<const char*, 10> kDigits = {"まる", "ひと", "ふた", "さん", "よん",
                                                 "ご",   "ろく", "なな", "はち", "きゅう"};
// Runs from 500 to 3500 in steps of 500, so voice 12 says 500 and voice 18 says 3500.
constexpr std::array<const char*, 7> kDistances = {"ごひゃく",     "せん",     "せんごひゃく",    "にせん",
                                                   "にせんごひゃく", "さんぜん", "さんぜんごひゃく"};

struct Line {
  Speaker speaker;
  const char* words;  // nullptr: not known
};

// The words of voice id v, following the sound manager's message layout.
Line LineOfVoice(int v) {
  // Voices 2 to 11 are the digits 0 to 9: voice 5 reads kDigits[3], "さん".
  if (v >= 2 && v <= 11) return {Speaker::kGhost, kDigits[static_cast<std::size_t>(v - 2)]};
  if (v >= 12 && v <= 18) return {Speaker::kGhost, kDistances[static_cast<std::size_t>(v - 12)]};
  // The message number is not checked here; the id ranges below keep it within 0 to 93.
  auto parts = [](int msg, int part) {
    const Message& m = kMessages[msg];
    return Line{m.speaker, part == 0 ? m.words : part == 1 ? m.before_distance : m.after_distance};
  };
  if (v >= 19 && v <= 24) return parts(v - 19, 0);
  // Three ids in a row share one message: voice 29 gives message 6 + 4 / 3 = 7 and part 4 % 3 = 1,
  // the word before the distance.
  if (v >= 25 && v <= 30) return parts(6 + (v - 25) / 3, (v - 25) % 3);
  if (v >= 31 && v <= 46) return parts(v - 23, 0);
  if (v >= 47 && v <= 52) return parts(24 + (v - 47) / 3, (v - 47) % 3);
  // The offset grows from 19 to 23 to 27 because each three-part pair uses six ids for two
  // messages, four more than plain lines would.
  if (v >= 53 && v <= 120) return parts(v - 27, 0);
  // Ids 0 and 1 and those above 120 have no words; Make deals with 0 and 1 before it asks.
  return {Speaker::kGhost, nullptr};
}

// The ending's lines: the units talk their way home at dusk, in keeping with
// the captions of the closing scene. The last is the hangar dog.
struct EndingLine {
  const char* file;  // below ./Res/Sound/
  Speaker speaker;
  const char* words;
};

// Found by file name and not by position, so the order is free and gaps in the numbers do no harm.
const EndingLine kEndingLines[] = {
    {"edvoice/500.wav", G, "ぜんき、ごーすと。さくせんしゅうりょう。きとうせよ。"},
    {"edvoice/501.wav", P, "ごーすと、ろーらーわん。りょうかい。これよりきとうする。"},
    {"edvoice/502.wav", W, "ろーらーわん、つー。ついていく。"},
    {"edvoice/505.wav", S, "さぷらいぜろすりー。ほきゅうぶたいも、きとうをかいしする。"},
    {"edvoice/507.wav", G, "てきのしんこうわ、くいとめられた。よくやった。"},
    {"edvoice/510.wav", P, "ながいたたかいだった。"},
    {"edvoice/513.wav", W, "ああ。だが、まだおわりじゃない。"},
    {"edvoice/600.wav", G, "ほんぶよりれんらく。ぜんせんのてきぶたいわ、てったいをかいし。"},
    {"edvoice/601.wav", P, "このきたいにも、ずいぶんむりをさせた。"},
    {"edvoice/602.wav", W, "せいびはんが、まちくたびれているぞ。"},
    {"edvoice/603.wav", F, "こちらせんしゃたい。ふしょうしゃなし。きとうする。"},
    {"edvoice/604.wav", G, "たおれたきたいの、かいしゅうをいそげ。"},
    {"edvoice/605.wav", P, "ここで、おおくのきたいがやくめをおえた。"},
    {"edvoice/700.wav", G, "ほこうせんとうしゃのじだいわ、まだはじまったばかりだ。"},
    {"edvoice/701.wav", P, "つぎわ、どこのせんじょうだ。"},
    {"edvoice/702.wav", G, "めいれいわ、おってつたえる。いまわやすめ。"},
    {"edvoice/703.wav", W, "ゆうひが、きれいだな。"},
    {"edvoice/704.wav", P, "ああ。ひさしぶりに、そらをみたきがする。"},
    {"edvoice/800.wav", G, "ぜんき、きちにとうちゃく。ごくろうだった。"},
    {"edvoice/801.wav", P, "ろーらーわん、しゅうりょう。"},
    {"edvoice/pet.wav", F, "わんわん。"},
};

// Compares the text of the names and returns a pointer into the static table, which the caller
// must not free.
const EndingLine* EndingLineOf(std::string_view file) {
  for (const EndingLine& line : kEndingLines)
    if (file == line.file) return &line;
  return nullptr;
}

// The index in kCubVoiceFiles is the voice id, and the first match wins. Table entries must be at
// least 12 characters long, or substr throws.
int VoiceIdOf(std::string_view file) {
  for (int v = 0; v < kCubVoiceFileCount; ++v)
    if (std::string_view(kCubVoiceFiles[v]).substr(12) == file) return v;  // past "./Res/Sound/"
  return -1;
}


// The transmitter: a telephone band, pushed into saturation, with hiss.
Buf Radio(Buf x, int rate, Rng& rng, double noise, double drive) {
  // The band is cut before the clipping so that rumble below it does not use up the drive.
  HighPass(x, rate, 320, 2);
  LowPass(x, rate, 2900, 2);
  PeakEq(x, rate, 1600, 1.2, 5.0);
  SoftClip(x, drive);
  LowPass(x, rate, 3000, 1);  // the clipping's overtones stay inside the band
  // The level is set before the hiss goes in, so the noise value means the same against the words
  // whatever the drive did.
  Normalize(x, -1.0);
  Buf hiss = White(x.size(), rng);
  HighPass(hiss, rate, 400);
  LowPass(hiss, rate, 3200);
  Normalize(hiss, 0.0);
  MixAt(x, hiss, 0, noise);
  return x;
}

// The fade scales with the length: 0.12 s passes 0.03 s to Decay and 0.06 s passes 0.015 s, so a
// short squelch dies away in proportion.
Buf Squelch(int rate, Rng& rng, double len) {
  Buf x = White(Samples(len, rate), rng);
  BandPass(x, rate, 1800, 0.8);
  Normalize(x, 0.0);
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = static_cast<float>(x[i] * Decay(static_cast<double>(i) / rate, 0, 0.002, len / 4));
  return x;
}

// Words nobody wrote down: a garbled voice-like burst between two clicks.
Buf Burst(int rate, Rng& rng, double len) {
  const std::size_t n = Samples(len, rate);
  Buf x = White(n, rng);
  // These centres are only placeholders, because the loop retunes both filters at sample 0.
  Biquad f1 = Biquad::BandPass(rate, 600, 4), f2 = Biquad::BandPass(rate, 1500, 5);
  double syl = rng.Range(4.0, 6.0), ph = rng.Uniform() * kTwoPi;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    // Retuning once in 128 samples saves working out the filters for each sample. The first centre
    // wanders between 200 and 800 Hz and the second between 900 and 1900 Hz, at different speeds,
    // which imitates changing vowels.
    if (i % 128 == 0) {
      f1.Retune(Biquad::BandPass(rate, 500 + 300 * std::sin(kTwoPi * 1.3 * t + ph), 4));
      f2.Retune(Biquad::BandPass(rate, 1400 + 500 * std::sin(kTwoPi * 0.9 * t + 2 * ph), 5));
    }
    // The absolute sine peaks syl times a second, which gives four to six syllables; the 0.15
    // added below keeps some sound between them.
    double env = std::pow(std::fabs(std::sin(std::numbers::pi * syl * t + ph)), 1.5);
    // Fades in over 50 ms and out over 80 ms. The max with zero below keeps the gain from turning
    // negative.
    double edge = std::min({1.0, t / 0.05, (len - t) / 0.08});
    x[i] = static_cast<float>((f1.Run(x[i]) + 0.6 * f2.Run(x[i])) * (0.15 + env) * std::max(edge, 0.0));
  }
  Buf out = Radio(x, rate, rng, 0.08, 3.0);
  // The order of these calls matters for repeatable output, since they draw from the same
  // generator as the burst.
  Buf head = Squelch(rate, rng, 0.06), tail = Squelch(rate, rng, 0.12);
  Buf all = head;
  Scale(all, 0.5);
  // The burst starts halfway through the 0.06 s click, so the two overlap by about 30 ms; the tail
  // then starts where the mix ends.
  MixAt(all, out, head.size() / 2);
  MixAt(all, tail, all.size(), 0.4);
  Normalize(all, -3.0);
  return all;
}

// espeak-ng pauses long at every full stop; radio talk does not.
Buf ShortenPauses(const Buf& x, int rate, double threshold, double max_gap) {
  const std::size_t keep = Samples(max_gap, rate);
  Buf out;
  out.reserve(x.size());
  std::size_t quiet = 0;
  double env = 0;
  for (float v : x) {
    // The envelope jumps up at once and falls by 0.5% a sample, so zero crossings inside a word do
    // not count as silence. From full scale it takes 919 samples to fall below 1%.
    env = std::max(static_cast<double>(std::fabs(v)), env * 0.995);
    quiet = env < threshold ? quiet + 1 : 0;
    // The first keep quiet samples of a pause pass and the rest are dropped until the envelope
    // rises again, so a pause shorter than that stays as it was.
    if (quiet <= keep) out.push_back(v);
  }
  return out;
}

// Cuts both ends up to the first and last sample that reaches the threshold. If none does, a runs
// to the end, the second loop stops at once and the result is empty.
Buf TrimSilence(const Buf& x, double threshold) {
  std::size_t a = 0, b = x.size();
  while (a < b && std::fabs(x[a]) < threshold) ++a;
  while (b > a && std::fabs(x[b - 1]) < threshold) --b;
  return Buf(x.begin() + static_cast<std::ptrdiff_t>(a), x.begin() + static_cast<std::ptrdiff_t>(b));
}

}  // namespace

// The folder must exist before the first Speak, which does not create it.
VoiceMaker::VoiceMaker(std::string espeak, std::string temp_dir)
    : espeak_(std::move(espeak)), temp_dir_(std::move(temp_dir)) {}

// Returns false without starting anything when no program was given or an earlier run failed. *out
// is written only on success.
bool VoiceMaker::Speak(const std::string& voice, int speed, int pitch, const std::string& text, Buf* out) {
  if (espeak_.empty() || espeak_failed_) return false;
  const std::string wav = temp_dir_ + "/speech.wav";
  // Removes any old WAV, so a run that exits cleanly but writes nothing cannot pass off the
  // previous line as its own.
  std::remove(wav.c_str());
  const std::string s = std::to_string(speed), p = std::to_string(pitch);
  // The arguments go straight to the program without a shell, so the text needs no quoting; -b 1
  // tells it the text is UTF-8.
  std::vector<std::string> args = {espeak_, "-b", "1", "-v", voice, "-s", s, "-p", p, "-w", wav, text};
  // The pointers lead into the strings of args, so args must not change until the spawn has
  // returned. The list must end in a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, espeak_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // When the spawn fails there is no child, so waitpid must not run; the order of the tests sees
  // to that. A child ended by a signal counts as a failure too.
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    espeak_failed_ = true;  // missing or broken: every voice falls back to a burst
    return false;
  }
  auto w = ReadWav(wav);
  std::remove(wav.c_str());
  // Less than a tenth of a second, or a peak under 0.05, counts as no speech. This sets no latch,
  // so only this line becomes a burst and the next one tries the program again.
  if (!w || w->samples.size() < static_cast<std::size_t>(w->rate / 10) || Peak(w->samples) < 0.05) return false;
  // The threshold follows the recording's own peak, so trimming works alike for loud and soft
  // voices: a peak of 0.5 gives 0.005.
  const double quiet = Peak(w->samples) * 0.01;
  Buf x = ShortenPauses(TrimSilence(w->samples, quiet), w->rate, quiet, 0.16);
  *out = Resample(x, w->rate, kVoiceRate);
  return true;
}

Buf VoiceMaker::Make(std::string_view file) {
  // Seeded from the name, so the same file gets the same noise in each run. Speak does not draw
  // from it, so a fallback burst does not depend on why the speech failed.
  Rng rng(SeedOf(file));
  const int v = VoiceIdOf(file);
  if (v == 0) return Buf(Samples(0.1, kVoiceRate), 0.0f);  // blank: silence
  if (v == 1) {
    // The key-up that opens every message: a click and a breath of squelch.
    Buf x = Squelch(kVoiceRate, rng, 0.18);
    Buf click(Samples(0.004, kVoiceRate), 0.0f);
    // A straight ramp from 1 down to almost -1 over 4 ms, heard as a click.
    for (std::size_t i = 0; i < click.size(); ++i) click[i] = static_cast<float>(1.0 - 2.0 * static_cast<double>(i) / click.size());
    MixAt(x, click, 0, 0.8);
    x = Radio(x, kVoiceRate, rng, 0.05, 2.0);
    Normalize(x, -4.0);
    return x;
  }
  const EndingLine* ending = EndingLineOf(file);
  // A voice id takes precedence over an ending line. A name found in neither table gets no words
  // and so ends as a burst.
  const Line line = v >= 0 ? LineOfVoice(v) : ending ? Line{ending->speaker, ending->words} : Line{Speaker::kGhost, nullptr};
  if (line.words) {
    const Voice vo = VoiceOf(line.speaker);
    Buf speech;
    if (Speak(vo.variant, vo.speed, vo.pitch, line.words, &speech)) {
      ++spoken_;
      // Short lead-in and tail so the words never start on the click.
      Buf x(Samples(0.04, kVoiceRate), 0.0f);
      // The padding goes in before Radio, so the hiss also covers the silence around the words.
      MixAt(x, speech, x.size());
      x.resize(x.size() + Samples(0.08, kVoiceRate), 0.0f);
      return Radio(x, kVoiceRate, rng, vo.noise, vo.drive);
    }
  }
  ++bursts_;
  // Digits and distances stay short even as bursts; whole lines run longer.
  double len = (v >= 2 && v <= 18) ? 0.35 : rng.Range(0.8, 1.6);
  return Burst(kVoiceRate, rng, len);
}

Buf VoiceMaker::MakeNarration(int mission) {
  // Adding the mission number gives each narration its own seed.
  Rng rng(SeedOf("narration") + static_cast<std::uint64_t>(mission));
  Buf speech;
  // The range test comes first, because the array index below is only valid for missions from 1 to
  // kNarrationCount; other numbers get a burst.
  if (mission >= 1 && mission <= kNarrationCount &&
      Speak("ja+m3", 165, 40, reinterpret_cast<const char*>(CubMissionNarration[mission - 1]), &speech)) {
    ++spoken_;
    Buf x(Samples(0.2, kVoiceRate), 0.0f);
    MixAt(x, speech, x.size());
    x.resize(x.size() + Samples(0.3, kVoiceRate), 0.0f);
    // Narration is only levelled and padded, without the band limits, clipping and hiss of the
    // radio lines.
    Normalize(x, -3.0);
    return x;
  }
  ++bursts_;
  return Burst(kVoiceRate, rng, 2.0);
}

}  // namespace sg
