// Makes every music file the game plays below ./music/: one synthesised,
// seamless loop per row of kMusicTracks, encoded to Ogg Vorbis.
//
//   music_gen OUT_DIR
//
// OUT_DIR is the game folder's music directory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/music_gen/compose.h"
#include "tools/music_gen/music_tracks.h"
#include "tools/music_gen/vorbis_out.h"

namespace fs = std::filesystem;

namespace {

// Modest quality (about 64 kbit/s): synth loops need no more, and the
// encoder stays quick.
constexpr float kQuality = 0.0f;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: music_gen OUT_DIR\n");
    return 2;
  }
  const fs::path out_dir = argv[1];
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (ec) {
    std::fprintf(stderr, "music_gen: cannot create %s\n", out_dir.c_str());
    return 1;
  }

  const std::string_view prefix = mg::kMusicPrefix;
  for (int i = 0; i < mg::kMusicTrackCount; ++i) {
    const mg::MusicTrack& track = mg::kMusicTracks[i];
    const std::string_view path = track.file;
    if (!path.starts_with(prefix)) {
      std::fprintf(stderr, "music_gen: %s is not below %s\n", track.file, mg::kMusicPrefix);
      return 1;
    }
    const fs::path target = out_dir / std::string(path.substr(prefix.size()));
    const fs::path temp = target.string() + ".part";
    const mg::Stereo pcm = mg::Compose(track.style, mg::kMusicRate, track.seed);
    // Written aside and renamed, so a stopped build never leaves half a file.
    if (pcm.size() == 0 || !mg::WriteOggVorbis(temp.string(), pcm, mg::kMusicRate, kQuality, 1000 + i)) {
      std::fprintf(stderr, "music_gen: cannot write %s\n", temp.c_str());
      return 1;
    }
    fs::rename(temp, target, ec);
    if (ec) {
      std::fprintf(stderr, "music_gen: cannot write %s\n", target.c_str());
      return 1;
    }
  }
  std::printf("music_gen: %d tracks in %s\n", mg::kMusicTrackCount, out_dir.c_str());
  return 0;
}
