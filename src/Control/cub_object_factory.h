// Creates every object by its type id and caches the texture groups.
//
// For now: the texture variant and the flush and reset entry points the
// director calls at scene changes.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

// The picture loader of textures, scenes, HUDs and menus: a name ending in
// exactly "bmp" that cannot be loaded is tried as PNG, then as JPEG.
int LoadGraphWithFallback(const char* file_name);

class CubObjectFactory_CL {
 public:
  CubObjectFactory_CL() = default;
  virtual ~CubObjectFactory_CL() = default;

  void Reset(CubSystemManager_CL* root) {
    Root = root;
    TextureVariant = 0;
  }
  void FlushTextures(bool /*force*/) {}
  void PreloadEffects() {}

  CubSystemManager_CL* Root = nullptr;
  std::int32_t TextureVariant = 0;
};
