// Makes every sound file the game opens below ./Res/Sound/, from the same
// tables the game loads them by.
//
//   sound_gen OUT_DIR [--espeak PROGRAM]
//
// OUT_DIR is the game folder's Res/Sound. Without --espeak, or when the
// program cannot run, voices become radio bursts: the build never fails on it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Control/Sound/cub_sound_files.h"
#include "tools/sound_gen/dsp.h"
#include "tools/sound_gen/effects.h"
#include "tools/sound_gen/voices.h"

namespace fs = std::filesystem;

namespace {

// The trailing slash matters: cutting this prefix from "./Res/Sound/gun01.wav" leaves "gun01.wav".
// If a leading slash were left over, the path join in main would drop the output folder and write
// below the root.
constexpr std::string_view kPrefix = "./Res/Sound/";

// Takes the name with kPrefix already cut off. "edvoice/500.wav" does not begin with "voice/", so
// both tests are needed; a name that matches neither, like "boot/apu01.wav", must have an effect
// recipe.
bool IsVoice(std::string_view file) { return file.starts_with("voice/") || file.starts_with("edvoice/"); }

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, espeak;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // An --espeak with no value after it falls through to the usage text, and so does a second
    // folder name.
    if (a == "--espeak" && i + 1 < argc) espeak = argv[++i];
    else if (out_dir.empty() && !a.starts_with("--")) out_dir = a;
    else {
      std::fprintf(stderr, "usage: sound_gen OUT_DIR [--espeak PROGRAM]\n");
      return 2;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: sound_gen OUT_DIR [--espeak PROGRAM]\n");
    return 2;
  }

  // Every file once, whichever table names it.
  std::vector<std::string_view> files;
  // The set only answers whether a name is new; files keeps the order of the tables. Both hold
  // views of the table strings, not copies.
  std::set<std::string_view> seen;
  auto add = [&](const char* const* table, int count) {
    for (int i = 0; i < count; ++i)
      if (seen.insert(table[i]).second) files.push_back(table[i]);
  };
  add(kCubSoundEffectFiles, kCubSoundEffectFileCount);
  add(kCubVoiceFiles, kCubVoiceFileCount);
  add(kCubEndingVoiceFiles, kCubEndingVoiceFileCount);
  add(kCubBootSoundFiles, kCubBootSoundFileCount);

  std::error_code ec;
  // The process id keeps two runs at the same time apart, because VoiceMaker writes its speech
  // under one fixed name in this folder.
  std::string temp = (fs::temp_directory_path(ec) / ("sound_gen." + std::to_string(getpid()))).string();
  fs::create_directories(temp, ec);
  sg::VoiceMaker voices(espeak, temp);

  int written = 0;
  for (std::string_view path : files) {
    if (!path.starts_with(kPrefix)) {
      std::fprintf(stderr, "sound_gen: %.*s is not below %.*s\n", static_cast<int>(path.size()), path.data(),
                   static_cast<int>(kPrefix.size()), kPrefix.data());
      return 1;
    }
    const std::string_view file = path.substr(kPrefix.size());
    sg::Buf samples;
    int rate = 0;
    if (IsVoice(file)) {
      samples = voices.Make(file);
      rate = sg::kVoiceRate;
    } else if (const sg::EffectRecipe* r = sg::FindEffect(file)) {
      // A fresh generator seeded from the name makes a file's noise independent of the other
      // files, so adding or reordering table entries does not change it.
      sg::Rng rng(sg::SeedOf(file));
      samples = r->make(rng, r->rate);
      rate = r->rate;
    } else {
      std::fprintf(stderr, "sound_gen: no recipe for %.*s\n", static_cast<int>(file.size()), file.data());
      return 1;
    }
    const fs::path target = fs::path(out_dir) / std::string(file);
    // The error code is not read here: a folder that cannot be made shows up as a failed WriteWav.
    fs::create_directories(target.parent_path(), ec);
    if (samples.empty() || !sg::WriteWav(target.string(), samples, rate)) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", target.string().c_str());
      return 1;
    }
    ++written;
  }
  // Missions count from 1, so mission 3 becomes voice/na403.wav.
  for (int m = 1; m <= sg::kNarrationCount; ++m) {
    char name[32];
    std::snprintf(name, sizeof name, "voice/na4%02d.wav", m);
    const fs::path target = fs::path(out_dir) / name;
    fs::create_directories(target.parent_path(), ec);
    if (!sg::WriteWav(target.string(), voices.MakeNarration(m), sg::kVoiceRate)) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", target.string().c_str());
      return 1;
    }
    ++written;
  }
  fs::remove_all(temp, ec);

  // Effects, the blank voice and the key-up voice count as written but as neither spoken nor
  // burst, so the numbers need not add up.
  std::printf("sound_gen: %d files in %s; %d voices spoken, %d radio bursts%s\n", written, out_dir.c_str(),
              voices.spoken(), voices.bursts(),
              voices.espeak_failed() || espeak.empty() ? " (no espeak-ng: voices are bursts)" : "");
  return 0;
}
