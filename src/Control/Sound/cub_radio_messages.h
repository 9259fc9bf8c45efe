// The 94 radio messages as data: who goes first, which voices speak them and
// the subtitle the HUD shows while they are spoken.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kCubRadioMessageCount = 94;
inline constexpr int kCubRadioRowBytes = 14;
// Ends every voice sequence; no voice file has this id.
inline constexpr std::uint8_t kCubVoiceEnd = 121;

// Priority class of a message id; a greater class is spoken first.
constexpr std::uint8_t CubRadioClass(std::int32_t id) {
  if ((id >= 14 && id <= 16) || id == 36 || id == 37 || id == 42 || id == 43 || id == 66 ||
      (id >= 83 && id <= 93))
    return 3;
  if ((id >= 32 && id <= 35) || id == 38 || id == 39 || (id >= 70 && id <= 72)) return 2;
  if ((id >= 18 && id <= 31) || id == 40 || id == 41 || (id >= 47 && id <= 53)) return 1;
  return 0;
}

using CubRadioRow = std::array<std::uint8_t, kCubRadioRowBytes>;

namespace cub_radio_detail {

// Voice of a plain message: the three runs of files follow the message ids,
// with the bearing messages 6, 7, 24 and 25 built from three parts each.
constexpr std::uint8_t MessageVoice(int id) {
  if (id <= 5) return static_cast<std::uint8_t>(19 + id);
  if (id <= 23) return static_cast<std::uint8_t>(23 + id);
  return static_cast<std::uint8_t>(27 + id);
}

constexpr std::array<CubRadioRow, kCubRadioMessageCount> BuildRows() {
  std::array<CubRadioRow, kCubRadioMessageCount> rows{};
  for (int id = 0; id < kCubRadioMessageCount; ++id) {
    CubRadioRow& row = rows[static_cast<std::size_t>(id)];
    std::uint8_t first = 0;
    switch (id) {
      case 6: first = 25; break;
      case 7: first = 28; break;
      case 24: first = 47; break;
      case 25: first = 50; break;
      default: break;
    }
    row[0] = 1;  // the radio click
    if (first == 0) {
      row[1] = MessageVoice(id);
      row[2] = kCubVoiceEnd;
    } else {
      // Bytes 2-4 take the bearing digits and 6 the distance band.
      row[1] = first;
      row[5] = static_cast<std::uint8_t>(first + 1);
      row[7] = static_cast<std::uint8_t>(first + 2);
      row[8] = kCubVoiceEnd;
    }
  }
  return rows;
}

}  // namespace cub_radio_detail

// One row per message id: click, message voices, end code, zero-filled.
inline constexpr std::array<CubRadioRow, kCubRadioMessageCount> kCubRadioSequences =
    cub_radio_detail::BuildRows();

static_assert(kCubRadioSequences[26][1] == 53 && kCubRadioSequences[93][1] == 120);
static_assert(kCubRadioSequences[8][1] == 31 && kCubRadioSequences[23][1] == 46);

// True for a message whose voices and subtitle carry a bearing and a distance.
constexpr bool CubRadioHasBearing(std::int32_t id) {
  return id == 6 || id == 7 || id == 24 || id == 25;
}

// The subtitle format of a message id in code page 932; "" for an unknown id.
// "%03d" is the bearing and "%d" the distance band of the bearing messages.
const char* CubRadioSubtitleFormat(std::int32_t id);

// Copies at most size - 1 bytes of a code page 932 text and ends it with a
// NUL, stopping before a double-byte character that would not fit whole.
// Returns the bytes copied.
std::size_t CubCopyTextCapped(char* out, std::size_t size, const char* text);
