// One replay file of the browser's local list, chained both ways.
#pragma once

#include <cstdint>
#include <string>

struct CubLocalReplayEntry {
  std::string name;  // file name without folder, as the folder listing gives it
  std::uint8_t uploaded = 0;  // the service lists it as this user's upload
  CubLocalReplayEntry* previous = nullptr;
  CubLocalReplayEntry* next = nullptr;
};
