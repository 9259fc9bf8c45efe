// The one place where objects of the world come into being: CreateObject
// builds, initialises, registers and numbers an object by its type id, and the
// texture cache loads each texture group once per flush period.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Object/cub_types.h"

class CubObjBase_CL;
class CubSystemManager_CL;

// The picture loader of textures, scenes, HUDs and menus: a name ending in
// exactly "bmp" that cannot be loaded is tried as PNG, then as JPEG. -1 on failure.
int LoadGraphWithFallback(const std::string& file_name);

// Cuts a picture into columns x rows tiles of width x height, row by row into
// out[row * columns + column]; every entry is -1 when the picture is missing.
// The tile total is the caller's count of tiles it goes on to use.
void LoadGraphGrid(const std::string& file_name, std::int32_t total, std::int32_t columns,
                   std::int32_t rows, std::int32_t width, std::int32_t height, int* out);

// One loaded texture group: where its run of handles begins (null for a group
// without a recipe).
struct CubTextureCacheNode {
  std::int32_t group = 0;
  int* first = nullptr;
  CubTextureCacheNode* next = nullptr;
};

// What a creation observer sees of every CreateObject call.
struct CubCreationRecord {
  std::int32_t typeId = 0;
  std::int32_t owner = 0;
  CubPose pose;
  CubAngles angles;
  CubObjBase_CL* object = nullptr;
};

class CubObjectFactory_CL {
 public:
  static constexpr std::uint32_t kHandleSlots = 10000;
  // A scene change finds this many handles loaded and empties the table.
  static constexpr std::uint32_t kFlushThreshold = 700;

  CubObjectFactory_CL();
  virtual ~CubObjectFactory_CL();
  CubObjectFactory_CL(const CubObjectFactory_CL&) = delete;
  CubObjectFactory_CL& operator=(const CubObjectFactory_CL&) = delete;

  void Reset(CubSystemManager_CL* root);
  void FlushTextures(bool force);

  // The object of the type at the pose; the object manager owns it. An unknown
  // type id is fatal.
  CubObjBase_CL* CreateObject(std::int32_t type_id, CubPose pose, CubAngles angles,
                              std::int32_t owner);
  // A ground effect laid on and tilted with the ground; null when it would be
  // created high above it.
  CubObjBase_CL* CreateOnGround(std::int32_t type_id, CubPose pose, CubAngles angles);
  // Loads the texture groups of the effects and bullets before play.
  void PreloadEffects();

  // The group's texture table, loaded at its first request; null when the
  // group has no recipe.
  const int* GetTextures(std::int32_t group);
  // The handles of the group holding `table`, counted from `table` to the
  // group's end; 0 for a table the factory does not hold.
  std::int32_t TableRoom(const int* table) const;
  int* PushTexture(int handle);
  int* PushTextures(const int* handles, std::int32_t count);

  // Frees the roots kept since the last reset (see KeptObjects).
  void FreeKeptObjects();
  std::size_t KeptObjectCount() const { return KeptObjects.size(); }
  bool Keeps(const CubObjBase_CL* object) const;

  // Receives every creation, nested ones included, once the object is numbered.
  void SetCreationObserver(std::function<void(const CubCreationRecord&)> observer) {
    creation_observer_ = std::move(observer);
  }

  // ---- fields ----
  CubSystemManager_CL* Root = nullptr;
  std::array<int, kHandleSlots> Handles{};
  std::uint32_t HandleCount = 0;
  std::int32_t NextObjectId = 1;
  CubTextureCacheNode* CacheHead = nullptr;
  CubTextureCacheNode* CacheTail = nullptr;
  // Chooses among a group's pictures; set by the scenario, cleared at mission start.
  std::int32_t TextureVariant = 0;

 private:
  void ClearTextures();
  void Number(CubObjBase_CL* object);

  std::function<void(const CubCreationRecord&)> creation_observer_;
  // Creations under way: above 1, an assembling case is making its parts.
  std::int32_t CreationDepth = 0;
  // Roots that no list holds, made outside their assembling case.
  std::vector<std::unique_ptr<CubObjBase_CL>> KeptObjects;
};
