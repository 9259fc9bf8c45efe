/*
 * Builds the terrain, sky and background objects for the type ids it knows. Each function checks
 * the id, makes its object under a unique_ptr, fetches textures from the factory, initialises and
 * shows or hides it, and then hands it to the root's object manager as a ground. Near and far
 * terrains get their map tables only after that hand-over, and the near ones also get backdrop
 * colours. Any other id ends in Unknown, which does not come back. CubTerrainTypeEntries ties the
 * id ranges to these functions, so a range there and the check inside its function have to agree.
 */
#include "Control/cub_terrain_creation.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "Control/cub_object_factory.h"
#include "Control/cub_object_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_back_ground.h"
#include "Object/cub_loop_sky.h"
#include "Object/cub_near_back_ground.h"
#include "Object/cub_stream_effect_ground.h"
#include "Object/cub_stream_far_ground.h"
#include "Object/cub_stream_ground.h"
#include "Object/cub_terrain_maps.h"

namespace {

constexpr const char kSource[] = "Control/cub_object_factory";
constexpr const char kUnknownType[] = "不明なオブジェクトのインスタンスを生成しようとしました。";

// Map 6 carries a second tile table for the recordings made before it changed.
constexpr int kTwoTableMap = 6;
// Compared with the root's LogicVersion: 104 still gets the alternative tiles of map 6, 105 gets
// the normal ones.
constexpr std::int32_t kFirstTileTableVersion = 105;

struct Rgb {
  std::uint8_t r, g, b;
};

// Red lands in the lowest byte, then green, then blue: {130, 150, 100} becomes 0x649682.
std::uint32_t Pack(Rgb c) {
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
         static_cast<std::uint32_t>(c.b) << 16;
}

struct Backdrop {
  Rgb colours[4];
  std::int32_t groundStrip, skyStrip;
};

// One row per near terrain id, holding what CubCreateStreamGround needs. The far rings read the
// map number from the same rows.
struct NearTerrain {
  std::int32_t id;
  int map;
  Backdrop backdrop;
  bool hidden;
  std::int32_t reports;  // 0: the id itself
};

constexpr Backdrop kBlack = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0, 0};
// Shared by terrain 20008 and the effect terrain 23008, which both lie on map 10.
constexpr Backdrop kDusk = {{{165, 157, 148}, {165, 157, 148}, {80, 80, 80}, {180, 180, 180}}, 0, 1};

// FindNear searches row by row, so the order is free. Rows 20000 to 20013 must all stay present,
// because the far rings 22000 to 22013 look them up and use the result unchecked.
constexpr NearTerrain kNearTerrains[] = {
    {20000, 2, {{{130, 150, 100}, {110, 130, 80}, {200, 140, 110}, {100, 120, 170}}, 2, 4}, false, 0},
    {20001, 3, {{{130, 150, 100}, {110, 130, 80}, {175, 199, 252}, {81, 131, 249}}, 2, 7}, false, 0},
    {20002, 4, {{{120, 120, 120}, {130, 130, 130}, {0, 0, 0}, {40, 40, 40}}, 2, 7}, false, 0},
    {20003, 5, {{{75, 60, 40}, {65, 50, 30}, {240, 110, 50}, {250, 180, 130}}, 2, 7}, false, 0},
    {20004, 6, {{{90, 80, 45}, {140, 130, 70}, {150, 100, 60}, {10, 7, 5}}, 2, 1}, false, 0},
    {20005, 7, {{{200, 200, 205}, {220, 220, 225}, {200, 200, 205}, {220, 220, 225}}, 2, 2}, false, 0},
    {20006, 8, {{{100, 100, 90}, {100, 100, 90}, {175, 199, 252}, {81, 131, 249}}, 2, 2}, false, 0},
    {20007, 9, kBlack, false, 0},
    {20008, 10, kDusk, false, 0},
    {20009, 11, {{{160, 120, 100}, {116, 110, 94}, {230, 65, 17}, {247, 196, 128}}, 1, 3}, false, 0},
    {20010, 12, kBlack, false, 0},
    {20011, 13, kBlack, false, 0},
    {20012, 14, kBlack, false, 0},
    {20013, 15, {{{65, 105, 205}, {57, 97, 198}, {6, 10, 20}, {65, 155, 255}}, 0, 0}, false, 0},
    {21996, 17, kBlack, true, 0},
    {21997, 16, kBlack, false, 0},
    {21998, 1, kBlack, true, 21999},
    {21999, 1, {{{65, 105, 205}, {57, 97, 198}, {6, 10, 20}, {65, 155, 255}}, 2, 8}, false, 0},
};

constexpr std::int32_t kEffectTerrain = 23008;
// The effect terrain borrows the tile textures of near terrain 20008; its own id supplies the
// overlay pictures.
constexpr std::int32_t kEffectTileGroup = 20008;
constexpr int kEffectMap = 10;
constexpr std::uint32_t kEffectFrames = 3;

// Handled apart because the far rings' "id minus 2000" rule would give 22999, which has no row.
constexpr std::int32_t kFarRingOfMapOne = 24999;

// The returned pointer leads into the constant table and stays valid for the whole run; an unknown
// id gives null.
const NearTerrain* FindNear(std::int32_t id) {
  for (const NearTerrain& t : kNearTerrains)
    if (t.id == id) return &t;
  return nullptr;
}

// Reports the id only if there is a factory with a root, but ends the process either way. The
// callers have no return of their own after it, so CubEndProcess must not return.
[[noreturn]] void Unknown(const CubCreation& creation) {
  CubSystemManager_CL* root = creation.factory ? creation.factory->Root : nullptr;
  if (root) root->FatalValue(kUnknownType, kSource, 29617, creation.typeId);
  CubEndProcess();
}

// Needs a creation with a factory; the root it returns may still be null, which TablesOf allows
// for.
CubSystemManager_CL* RootOf(const CubCreation& creation) { return creation.factory->Root; }

// The map's tables; map 6 hands recordings older than the change its second tiles.
struct MapTables {
  const std::uint8_t* tiles;
  const std::int32_t* heights;
  std::uint32_t width, height;
};

// Only the tiles depend on the version: map 6 under version 104 pairs tiles_alt with the same
// heights and size as under 105. Without a root, or without a second table, the normal tiles are
// used.
MapTables TablesOf(int number, const CubCreation& creation) {
  const CubTerrainMap& map = CubGetTerrainMap(number);
  MapTables t{map.tiles, map.heights, map.width, map.height};
  const CubSystemManager_CL* root = RootOf(creation);
  if (number == kTwoTableMap && map.tiles_alt && root &&
      root->LogicVersion < kFirstTileTableVersion)
    t.tiles = map.tiles_alt;
  return t;
}

void ApplyBackdrop(CubGround_CL* ground, const Backdrop& b) {
  ground->SetColors(Pack(b.colours[0]), Pack(b.colours[1]), Pack(b.colours[2]),
                    Pack(b.colours[3]), b.groundStrip, b.skyStrip);
}

// Registration takes the object over from the case.
template <class T>
T* RegisterGround(const CubCreation& creation, std::unique_ptr<T> object) {
  // The unique_ptr gives the object up before Register sees it, so it is not deleted here as well.
  // The raw pointer serves the caller for the remaining set-up.
  T* raw = object.release();
  RootOf(creation)->ObjectManager.Register(raw, CubRegisterKind::Ground);
  return raw;
}

// Both background kinds copy this whole table into their PanelTable, so that array must hold at
// least twelve entries.
constexpr std::uint8_t kPanelOrder[12] = {0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

constexpr std::int32_t kDarkeningBackground = 39908;
constexpr std::int32_t kFollowingRing = 39954;
constexpr double kFollowingRingScale = 150.0;
constexpr std::int32_t kSkyCellSize = 600;

}  // namespace

CubObjBase_CL* CubCreateStreamGround(CubCreation& creation) {
  const NearTerrain* row = FindNear(creation.typeId);
  if (!row) Unknown(creation);
  auto ground = std::make_unique<CubStreamGround_CL>();
  // The object may carry another id than the one asked for: 21998 is built from its own row but
  // calls itself 21999.
  ground->TypeId = row->reports != 0 ? row->reports : row->id;
  // Textures go by the requested id, not the reported one, so 21998 asks for group 21998.
  const int* table = creation.factory->GetTextures(creation.typeId);
  ground->InitGround(RootOf(creation), creation.pose, creation.angles, table);
  // True for 21996 and 21998, which are registered and given their map like the others but start
  // out hidden.
  if (row->hidden) {
    ground->Hide();
  } else {
    ground->Show();
  }
  CubStreamGround_CL* g = RegisterGround(creation, std::move(ground));
  const MapTables map = TablesOf(row->map, creation);
  g->SetMap(map.tiles, map.heights, map.width, map.height);
  ApplyBackdrop(g, row->backdrop);
  creation.object = g;
  return g;
}

CubObjBase_CL* CubCreateStreamEffectGround(CubCreation& creation) {
  if (creation.typeId != kEffectTerrain) Unknown(creation);
  auto ground = std::make_unique<CubStreamEffectGround_CL>();
  const int* table = creation.factory->GetTextures(kEffectTileGroup);
  ground->InitGround(RootOf(creation), creation.pose, creation.angles, table);
  ground->TypeId = kEffectTerrain;
  // The ground thus holds two texture tables: the tiles of 20008 given to InitGround, and these
  // overlay frames under 23008.
  ground->OverlayTextures = creation.factory->GetTextures(kEffectTerrain);
  ground->OverlayFrameCount = kEffectFrames;
  ground->Show();
  CubStreamEffectGround_CL* g = RegisterGround(creation, std::move(ground));
  const MapTables map = TablesOf(kEffectMap, creation);
  g->SetMap(map.tiles, map.heights, map.width, map.height);
  ApplyBackdrop(g, kDusk);
  creation.object = g;
  return g;
}

CubObjBase_CL* CubCreateStreamFarGround(CubCreation& creation) {
  int map_number = 0;
  if (creation.typeId == kFarRingOfMapOne) {
    map_number = 1;
  } else if (creation.typeId >= 22000 && creation.typeId <= 22013) {
    // The near terrain 2000 below supplies the map: 22005 finds row 20005 and so uses map 7.
    map_number = FindNear(creation.typeId - 2000)->map;
  } else {
    // Does not return, so the starting value 0 never reaches TablesOf as a map number.
    Unknown(creation);
  }
  auto ground = std::make_unique<CubStreamFarGround_CL>();
  ground->TypeId = creation.typeId;
  const int* table = creation.factory->GetTextures(creation.typeId);
  ground->InitGround(RootOf(creation), creation.pose, creation.angles, table);
  ground->Show();
  CubStreamFarGround_CL* g = RegisterGround(creation, std::move(ground));
  const MapTables map = TablesOf(map_number, creation);
  g->SetMap(map.tiles, map.heights, map.width, map.height);
  // Unlike the near terrains, a far ring gets no backdrop colours here.
  creation.object = g;
  return g;
}

CubObjBase_CL* CubCreateLoopSky(CubCreation& creation) {
  const std::int32_t id = creation.typeId;
  // These three ids match the sky entries in CubTerrainTypeEntries; 25002 to 25008 are refused.
  if (id != 25001 && id != 25009 && id != 25010) Unknown(creation);
  auto sky = std::make_unique<CubLoopSky_CL>();
  const int* table = creation.factory->GetTextures(id);
  sky->InitSky(RootOf(creation), creation.pose, creation.angles, table);
  sky->Show();
  CubLoopSky_CL* s = RegisterGround(creation, std::move(sky));
  s->SetCellSize(kSkyCellSize, kSkyCellSize);
  creation.object = s;
  return s;
}

CubObjBase_CL* CubCreateBackGround(CubCreation& creation) {
  const std::int32_t id = creation.typeId;
  if (!((id >= 39900 && id <= 39914) || id == 39990)) Unknown(creation);
  auto background = std::make_unique<CubBackGround_CL>();
  // The quads take their pictures from the panel table when Init3d builds them.
  std::copy(std::begin(kPanelOrder), std::end(kPanelOrder), background->PanelTable);
  const int* table = creation.factory->GetTextures(id);
  background->Init3d(RootOf(creation), creation.pose, creation.angles, table);
  background->Show();
  CubBackGround_CL* b = RegisterGround(creation, std::move(background));
  // Of all the backgrounds only 39908 has the flag raised.
  if (id == kDarkeningBackground) b->DarkeningFlag = 1;
  creation.object = b;
  return b;
}

CubObjBase_CL* CubCreateNearBackGround(CubCreation& creation) {
  const std::int32_t id = creation.typeId;
  if (id < 39950 || id > 39963) Unknown(creation);
  auto ring = std::make_unique<CubNearBackGround_CL>();
  // Filled before Init3d for the same reason as in CubCreateBackGround.
  std::copy(std::begin(kPanelOrder), std::end(kPanelOrder), ring->PanelTable);
  const int* table = creation.factory->GetTextures(id);
  ring->Init3d(RootOf(creation), creation.pose, creation.angles, table);
  ring->Show();
  // Ring 39954 alone gets its own scale and the follow flag, after Init3d and before registration.
  if (id == kFollowingRing) {
    ring->SetScale(kFollowingRingScale);
    ring->FollowFlag = 1;
  }
  CubNearBackGround_CL* r = RegisterGround(creation, std::move(ring));
  creation.object = r;
  return r;
}

std::span<const CubTypeEntry> CubTerrainTypeEntries() {
  constexpr std::int32_t kGround = CubRegisterKind::Ground;
  // Static, because the returned span only points at the array and the caller reads it after this
  // function has ended.
  static const CubTypeEntry entries[] = {
      {.first = 20000, .last = 20013, .kind = kGround, .assemble = &CubCreateStreamGround},
      {.first = 21996, .last = 21999, .kind = kGround, .assemble = &CubCreateStreamGround},
      {.first = 22000, .last = 22013, .kind = kGround, .assemble = &CubCreateStreamFarGround},
      {.first = 23008, .kind = kGround, .assemble = &CubCreateStreamEffectGround},
      {.first = 24999, .kind = kGround, .assemble = &CubCreateStreamFarGround},
      {.first = 25001, .kind = kGround, .assemble = &CubCreateLoopSky},
      {.first = 25009, .last = 25010, .kind = kGround, .assemble = &CubCreateLoopSky},
      {.first = 39900, .last = 39914, .kind = kGround, .assemble = &CubCreateBackGround},
      {.first = 39950, .last = 39963, .kind = kGround, .assemble = &CubCreateNearBackGround},
      {.first = 39990, .kind = kGround, .assemble = &CubCreateBackGround},
  };
  return entries;
}
