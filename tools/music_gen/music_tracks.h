// Every music file the game plays below ./music/, with the piece written for
// it. The names are the ones the game and its scene scripts open; music_gen
// writes one Ogg Vorbis loop for each row, and the tests check the built game
// folder against the same rows.
#pragma once

#include <cstdint>

namespace mg {

enum class MusicStyle {
  kCalmWide,  // menus and the mission select: slow pads, bells, a soft melody
  kDriving,   // flights: four-on-the-floor drums, pulsing bass, a bold lead
};

struct MusicTrack {
  const char* file;     // as the game opens it
  MusicStyle style;
  std::uint64_t seed;   // noise and phases; fixed so every build is identical
};

inline constexpr MusicTrack kMusicTracks[] = {
    {"./music/mission select.ogg", MusicStyle::kCalmWide, 0x5E1EC7},  // the mission select screen
    {"./music/training.ogg", MusicStyle::kDriving, 0x7A1E1},          // Senario01000, the training flight
    {"./music/briefing.ogg", MusicStyle::kCalmWide, 0xB81EF},         // the briefings 2001-2011
    {"./music/mission_day.ogg", MusicStyle::kDriving, 0xDA7},          // the missions by day
    {"./music/mission_night.ogg", MusicStyle::kCalmWide, 0x4167},      // the night missions 3, 8, 11
    {"./music/mission_storm.ogg", MusicStyle::kDriving, 0x5708},       // mission 9, rain and storm
    {"./music/survival.ogg", MusicStyle::kDriving, 0x5A4B1E},        // the survival stages 12-14
    {"./music/mission clear.ogg", MusicStyle::kCalmWide, 0xC1EA4},    // the outcome scenes 100, 200, 300
    {"./music/mission failed.ogg", MusicStyle::kCalmWide, 0xFA11ED},  // the other outcome scenes
    {"./music/ending.ogg", MusicStyle::kCalmWide, 0xE0D1},            // the ending's closing scene 90000
    {"./music/credit.ogg", MusicStyle::kCalmWide, 0xC4ED17},          // the ending's credits 90010
};

inline constexpr int kMusicTrackCount = static_cast<int>(sizeof(kMusicTracks) / sizeof(kMusicTracks[0]));
inline constexpr const char* kMusicPrefix = "./music/";

// The loops play back at this rate, in stereo.
inline constexpr int kMusicRate = 44100;

}  // namespace mg
