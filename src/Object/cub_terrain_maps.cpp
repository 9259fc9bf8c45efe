// Unpacks the terrain maps once into static tables.
#include "Object/cub_terrain_maps.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

using cub_terrain_detail::PackedTerrainMap;

// Collects six bits per character and emits a byte whenever eight are there. "TQ==" gives 19 and
// 16, so 1232 >> 4 = 77; the four bits left over are dropped.
std::vector<std::uint8_t> FromBase64(const char* text) {
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char* p = text; *p != '\0' && *p != '='; ++p) {
    const char ch = *p;
    int value;
    if (ch >= 'A' && ch <= 'Z') {
      value = ch - 'A';
    } else if (ch >= 'a' && ch <= 'z') {
      value = ch - 'a' + 26;
    } else if (ch >= '0' && ch <= '9') {
      value = ch - '0' + 52;
    } else if (ch == '+') {
      value = 62;
    } else if (ch == '/') {
      value = 63;
    } else {
      // Characters outside the alphabet, such as line breaks, are skipped without adding bits.
      continue;
    }
    // Old bits fall off the top of the 32-bit word; fewer than eight pending bits are ever still
    // needed.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  return out;
}

// Control byte n below 128: n + 1 bytes follow as they are; from 128: the next
// byte repeats n - 126 times. Output stops at `size`; a short input leaves zeros.
std::vector<std::uint8_t> Unrun(const std::vector<std::uint8_t>& in, std::size_t size) {
  std::vector<std::uint8_t> out;
  out.reserve(size);
  std::size_t i = 0;
  while (i < in.size() && out.size() < size) {
    const unsigned control = in[i++];
    if (control < 128) {
      for (unsigned k = 0; k <= control && i < in.size() && out.size() < size; ++k) out.push_back(in[i++]);
    } else if (i < in.size()) {
      const std::uint8_t value = in[i++];
      // Control 128 repeats the value twice, control 255 repeats it 129 times.
      for (unsigned k = 0; k < control - 126 && out.size() < size; ++k) out.push_back(value);
    }
  }
  out.resize(size, 0);
  return out;
}

// Undoes the packing in reverse order: base64, byte runs, then variable-length deltas. With width
// 0 there are no cells, so the loop and its division by the width never run.
std::vector<std::int32_t> UnpackHeights(const char* text, std::uint32_t width, std::size_t cells) {
  std::vector<std::int32_t> out(cells, 0);
  // Every value takes at most five LEB128 bytes.
  const std::vector<std::uint8_t> bytes = Unrun(FromBase64(text), cells * 5);
  std::size_t at = 0;
  for (std::size_t i = 0; i < cells && at < bytes.size(); ++i) {
    std::uint32_t zig = 0;
    // Seven bits per byte, lowest first: 0xAC 0x02 gives 44 + 256 = 300.
    for (int shift = 0; at < bytes.size() && shift < 35; shift += 7) {
      const std::uint8_t byte = bytes[at++];
      zig |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    // Zigzag puts the sign in the lowest bit: 3 becomes -2 and 4 becomes 2.
    const std::int32_t delta = static_cast<std::int32_t>(zig >> 1) ^ -static_cast<std::int32_t>(zig & 1);
    // The delta counts from the left neighbour, in column 0 from the cell above, and for the very
    // first cell from 0.
    const std::int32_t ref = i % width != 0 ? out[i - 1] : (i != 0 ? out[i - width] : 0);
    out[i] = ref + delta;
  }
  return out;
}

// The vectors own the tables and view points into them, so a copied DecodedMap would still view
// the tables of its source.
struct DecodedMap {
  std::vector<std::uint8_t> tiles, tiles_alt;
  std::vector<std::int32_t> heights;
  CubTerrainMap view{0, 0, nullptr, nullptr, nullptr};
};

bool Decode(std::array<DecodedMap, kCubTerrainMapCount>* maps) {
  for (int k = 0; k < kCubTerrainMapCount; ++k) {
    const PackedTerrainMap& packed = cub_terrain_detail::kPackedTerrainMaps[k];
    DecodedMap& map = (*maps)[static_cast<std::size_t>(k)];
    const std::size_t cells = static_cast<std::size_t>(packed.width) * packed.height;
    map.tiles = packed.tiles ? Unrun(FromBase64(packed.tiles), cells) : std::vector<std::uint8_t>(cells, 0);
    if (packed.tiles_alt) map.tiles_alt = Unrun(FromBase64(packed.tiles_alt), cells);
    map.heights = packed.heights ? UnpackHeights(packed.heights, packed.width, cells)
                                 : std::vector<std::int32_t>(cells, 0);
    // The pointers are taken after the vectors are filled; resizing one later could leave its
    // pointer dangling.
    map.view = {packed.width, packed.height, map.tiles.data(),
                packed.tiles_alt ? map.tiles_alt.data() : nullptr, map.heights.data()};
  }
  return true;
}

}  // namespace

const CubTerrainMap& CubGetTerrainMap(int number) {
  // Static locals are set up in order on the first call, so the array exists before Decode fills
  // it. It lives until the program ends, and so do the returned references and tables.
  static std::array<DecodedMap, kCubTerrainMapCount> maps;
  static const bool decoded = Decode(&maps);
  static const CubTerrainMap empty{0, 0, nullptr, nullptr, nullptr};
  (void)decoded;
  if (number < 1 || number > kCubTerrainMapCount) return empty;
  return maps[static_cast<std::size_t>(number - 1)].view;
}
