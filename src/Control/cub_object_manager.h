// Owner of every object of the running scene.
//
// Objects are kept in lists by the kind they were registered under: the main
// list (updated every frame), the ground list, and two 30 x 30 grids of static
// scenery over the map, so that per-frame work and searches only touch the
// cells near a point. One pass per frame updates the objects, deletes those
// flagged for removal and fills the draw list. The manager is the only place
// where objects are deleted.
#pragma once

#include <cstdint>

#include "Object/cub_ground.h"
#include "Object/cub_obj_base.h"

class CubSystemManager_CL;

// The list kind under which the object manager keeps an object.
namespace CubRegisterKind {
inline constexpr std::int32_t Append = 0;         // main list
inline constexpr std::int32_t Player = 1;         // units list, first in the main list, side 0
inline constexpr std::int32_t Ground = 2;         // terrain, sky and backgrounds
inline constexpr std::int32_t StaticVisible = 3;  // grid A: only near and ahead of the camera
inline constexpr std::int32_t StaticAlways = 4;   // grid B: every frame, collisions, sight
inline constexpr std::int32_t EnemyUnit = 5;      // units and main list, side 1
inline constexpr std::int32_t FriendlyUnit = 6;   // units and main list, side 0
}  // namespace CubRegisterKind

// A node of the units list.
struct CubUnitListNode {
  CubObjBase_CL* object = nullptr;
  CubUnitListNode* next = nullptr;
  CubUnitListNode* prev = nullptr;
};

// A node of the main list, the ground list or a grid cell. Units carry the
// node of their units-list entry so that both go together.
struct CubObjectListNode {
  CubObjBase_CL* object = nullptr;
  CubObjectListNode* next = nullptr;
  CubObjectListNode* prev = nullptr;
  CubUnitListNode* unit = nullptr;
};

struct CubObjectList {
  CubObjectListNode* first = nullptr;
  CubObjectListNode* last = nullptr;
};

struct CubUnitList {
  CubUnitListNode* first = nullptr;
  CubUnitListNode* last = nullptr;
};

class CubObjectManager_CL {
 public:
  static constexpr int kGridSize = 30;
  static constexpr std::int32_t kCellSize = 25000;
  static constexpr int kRingSize = 200;
  static constexpr int kMaxVisibleCells = 13;

  CubObjectManager_CL() = default;
  virtual ~CubObjectManager_CL();
  CubObjectManager_CL(const CubObjectManager_CL&) = delete;
  CubObjectManager_CL& operator=(const CubObjectManager_CL&) = delete;

  // Deletes every object, frees every node and remembers the owner.
  virtual void Reset(CubSystemManager_CL* root);

  // Takes ownership of the object and files it under the kind; a kind above 6
  // is fatal.
  void Register(CubObjBase_CL* object, std::int32_t kind);
  void Update();
  void Draw();

  CubObjBase_CL* GetPlayer() const { return PlayerNode ? PlayerNode->object : nullptr; }
  CubGround_CL* GetGround() const;
  CubObjBase_CL* FindById(std::int32_t id) const;
  CubObjBase_CL* FindByTypeId(std::int32_t type_id) const;
  // The enemy unit seen within the last 15 frames that is nearest the camera.
  CubObjBase_CL* FindSpottedEnemy() const;

  // Flags every object of the main, ground and grid lists (not the spare
  // cell B) and empties the ring; the passes delete them later.
  void ClearAll();
  void RemoveAllButPlayer();
  // Keeps at most 200 such objects alive: the 201st flags the oldest.
  void TrackCappedObject(CubObjBase_CL* object);

  void SetFlir(std::uint8_t on) { FlirFlag = on; }
  // Replay views that drive the camera see the world without night vision.
  std::uint8_t IsFlirOn() const;

  CubObjectList* GetGridCellA(std::int32_t column, std::int32_t row);
  CubObjectList* GetGridCellB(std::int32_t column, std::int32_t row);
  static void GridColumnRowOf(const CubPose& position, std::int32_t* column, std::int32_t* row);
  static bool IsOutsideGrid(std::int32_t column, std::int32_t row);
  // The grid A cells the pass runs this frame, closed by a null entry.
  void GatherVisibleCells(CubObjectList* (&out)[kMaxVisibleCells + 1]);

  // ---- collision and sight searches (grid B for collisions and sight, grid A
  // for counting) ----
  static constexpr int kNearCellSlots = 4;
  static constexpr std::int32_t kSmokeScreenType = 40021;
  // The 2 x 2 grid B cells around the position; a null slot ends the list.
  void CollectNearCells(const CubPose& position, CubObjectList* (&out)[kNearCellSlots + 1]);
  // 0 blocked by the ground or an object, 1 only smoke screens crossed, 255 clear.
  std::uint8_t CheckLineOfSight(const CubPose& from, const CubPose& to);
  // Grid A objects near the point; type_id and min_height 0 filter nothing.
  std::int32_t CountNearbyStatics(const CubPose& point, std::int32_t max_distance,
                                  std::int32_t type_id, std::int32_t min_height);
  // The y of the world box's (possibly sloped) top above the point.
  static std::int32_t HeightInCell(const CubBoundingBox& box, const CubPose& point);
  // The highest point of the obstacle's top under the footprint's four corners.
  static std::int32_t GetLowestGroundUnderBox(const CubBoundingBox& obstacle,
                                              const CubBoundingBox& footprint);

  // ---- fields ----
  CubSystemManager_CL* Owner = nullptr;
  CubObjectList GridA[kGridSize][kGridSize];  // [row][column]
  CubObjectList SpareA;                       // every position outside grid A
  CubObjectList GridB[kGridSize][kGridSize];
  CubObjectList SpareB;
  CubObjBase_CL* CappedRing[kRingSize] = {};
  std::int32_t CappedIndex = 0;
  std::uint8_t FlirFlag = 0;
  CubObjectList MainList;
  CubObjectList GroundList;
  CubObjectListNode* PlayerNode = nullptr;
  CubUnitList Units;
  // Set and cleared by the computer-driven command vehicle; the manager only
  // clears them on reset.
  CubObjBase_CL* CommandVehicle = nullptr;
  std::uint8_t CommandVehicleFlag = 0;
  // Raised by large explosions; the sky and ground brighten while it runs.
  std::uint8_t FlashCountdown = 0;

 private:
  // Step 9 of the pass: the collisions of this frame.
  void CollisionPass();
  // Tests one main-list mover against everything it can meet.
  void CollideMover(CubObjBase_CL* mover);
  // Runs the responses of a pair whose boxes touch; a's world box is the one
  // taken when its turn began.
  void CollideIfTouching(CubObjBase_CL* a, const CubBoundingBox& a_box, CubObjBase_CL* b);
  // The grid A and grid B passes: flagged objects go, the others update and
  // are drawn without a distance test.
  void RunCell(CubObjectList* cell);
  // Unlinks the node (and its units-list node), forgets every reference the
  // manager keeps to the object, then deletes it.
  void DeleteNode(CubObjectList* list, CubObjectListNode* node);
  void DeleteAll(CubObjectList* list);
  // Empties every list; Reset adds the factory's kept roots.
  void DeleteAllObjects(CubSystemManager_CL* root);
  void FlagAll(const CubObjectList& list);
  void AddToDrawList(CubObjBase_CL* object);
  // The ground list's layers (bands, sky, backdrop ring), each left out of
  // the rows a later one paints over whole.
  void DrawGroundLayers();
  static constexpr int kScreenRows = 480;
};
