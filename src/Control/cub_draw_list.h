// The frame's list of visible objects and terrain cells, keyed by distance
// from the camera and drawn farthest first, so that nearer things paint over
// farther ones.
//
// Entries are a fixed array taken in index order: no allocation per frame.
// When the array is full the list keeps the nearest candidates. Besides the
// `next` chain, a few express lanes skip over runs of entries, so placing an
// entry costs about the logarithm of the list's length rather than the length.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubCamera_CL;
class CubObjBase_CL;
class CubSystemManager_CL;

struct CubDrawEntry {
  std::uint32_t key = 0;  // distance from the camera
  CubObjBase_CL* object = nullptr;
  std::uint8_t collisionClass = 0;
  std::uint8_t column = 0;  // terrain cell; 0 for other objects
  std::uint8_t row = 0;
  CubDrawEntry* next = nullptr;  // the next nearer entry
};

class CubDrawList_CL {
 public:
  static constexpr std::int32_t kCapacity = 10000;

  // What a terrain object (collision class 64 or 128) offers so that its cells
  // are drawn one by one among the other entries.
  class CellDrawer {
   public:
    virtual void DrawCell(std::int32_t column, std::int32_t row) = 0;

   protected:
    ~CellDrawer() = default;
  };

  CubDrawList_CL();
  CubDrawList_CL(const CubDrawList_CL&) = delete;
  CubDrawList_CL& operator=(const CubDrawList_CL&) = delete;

  // Empties the list; a null owner keeps the one remembered.
  void Reset(CubSystemManager_CL* root = nullptr);
  // Adds a visible object, or the cells of a terrain object.
  void AddObject(CubCamera_CL* camera, CubObjBase_CL* object);
  // Links the filled entry in after every entry of a greater or equal key.
  void Insert(std::int32_t index);
  // Drops the entries of an object deleted before the list is drawn.
  void Forget(const CubObjBase_CL* object);
  void DrawAll();

  CubDrawEntry Entries[kCapacity];
  CubDrawEntry* Head = nullptr;  // the farthest entry
  std::int32_t Count = 0;
  CubSystemManager_CL* Root = nullptr;
  std::uint8_t WireView = 0;  // objects draw their quads as outlines
  unsigned int WireViewColor = 0;

 private:
  void Add(std::uint32_t key, CubObjBase_CL* object, std::uint8_t collision_class,
           std::uint8_t column, std::uint8_t row);
  void AddCells(const CubPose& camera, CubObjBase_CL* object, std::int32_t points_per_side,
                std::uint32_t bias, bool test_distance);

  // Express lanes above `next`: lane k of an entry links to the next entry in
  // draw order that rises to lane k. An entry's height is fixed by a hash of
  // how many entries were placed since the reset, never by the game's random
  // draws, so a frame's order and the replays stay as they were.
  static constexpr int kLanes = 6;
  CubDrawEntry* lanes_[kCapacity][kLanes] = {};
  CubDrawEntry* laneHeads_[kLanes] = {};
  std::uint8_t heights_[kCapacity] = {};
  std::uint32_t placed_ = 0;
};
