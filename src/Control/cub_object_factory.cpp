#include "Control/cub_object_factory.h"

#include <string>

#include "kit/kit.h"

int LoadGraphWithFallback(const char* file_name) {
  int handle = LoadGraph(file_name, 0);
  if (handle != -1) return handle;
  std::string other(file_name);
  // Only the lower-case extension is retried, as the game spells its names.
  if (other.size() <= 3 || other.compare(other.size() - 3, 3, "bmp") != 0) return -1;
  other.replace(other.size() - 3, 3, "png");
  handle = LoadGraph(other.c_str(), 0);
  if (handle != -1) return handle;
  other.replace(other.size() - 3, 3, "jpg");
  return LoadGraph(other.c_str(), 0);
}
