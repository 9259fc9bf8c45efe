// A private mission being made, in memory only. What the fields mean is not
// settled yet; a new mission gets its defaults, every other field is zero.
#pragma once

#include <cstdint>

struct CubPrivateMissionRecord {
  char Name[36] = {};
  std::int32_t Value1 = 0;
  std::uint8_t Bytes[4] = {};
  std::uint8_t Byte5 = 0;
  std::uint8_t Byte6 = 0;
  std::int32_t Value2 = 0;
};
