#include "Control/cub_object_manager.h"

#include <memory>
#include <new>
#include <vector>

#include "Control/cub_system_manager.h"
#include "Object/cub_back_ground.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

namespace {

constexpr const char* kSource = "Control/cub_object_manager";
constexpr const char* kNoMemory = "メモリアロケーションに失敗しました。";
constexpr const char* kUnknownKind = "不明な種別でオブジェクトを登録しようとしました。";

// Cells ahead of the camera by heading sector, as (column, row) offsets.
struct CellOffset {
  std::int8_t column, row;
};
constexpr int kSectorCells = 12;
constexpr CellOffset kSectors[8][kSectorCells] = {
    // below 23 or above 337 degrees
    {{-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {-1, 0},
     {1, 0}},
    // 23..67
    {{2, 2}, {1, 2}, {0, 2}, {-1, 2}, {2, 1}, {1, 1}, {0, 1}, {-1, 1}, {2, 0}, {1, 0}, {2, -1},
     {1, -1}},
    // 68..112
    {{2, 2}, {2, 1}, {2, 0}, {2, -1}, {2, -2}, {1, 2}, {1, 1}, {1, 0}, {1, -1}, {1, -2}, {0, 1},
     {0, -1}},
    // 113..157
    {{2, -2}, {1, -2}, {0, -2}, {-1, -2}, {2, -1}, {1, -1}, {0, -1}, {-1, -1}, {2, 0}, {1, 0},
     {2, 1}, {1, 1}},
    // 158..202
    {{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1},
     {-1, 0}, {1, 0}},
    // 203..247
    {{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0},
     {-2, 1}, {-1, 1}},
    // 248..292
    {{-2, 2}, {-2, 1}, {-2, 0}, {-2, -1}, {-2, -2}, {-1, 2}, {-1, 1}, {-1, 0}, {-1, -1}, {-1, -2},
     {0, 1}, {0, -1}},
    // 293..337
    {{-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {-2, 0}, {-1, 0}, {-2, -1},
     {-1, -1}},
};

int SectorOf(std::int32_t degrees) {
  if (degrees < 23 || degrees > 337) return 0;
  if (degrees <= 67) return 1;
  if (degrees <= 112) return 2;
  if (degrees <= 157) return 3;
  if (degrees <= 202) return 4;
  if (degrees <= 247) return 5;
  if (degrees <= 292) return 6;
  return 7;
}

template <typename List, typename Node>
void LinkLast(List* list, Node* node) {
  node->next = nullptr;
  node->prev = list->last;
  if (list->last) {
    list->last->next = node;
  } else {
    list->first = node;
  }
  list->last = node;
}

template <typename List, typename Node>
void LinkFirst(List* list, Node* node) {
  node->prev = nullptr;
  node->next = list->first;
  if (list->first) {
    list->first->prev = node;
  } else {
    list->last = node;
  }
  list->first = node;
}

template <typename List, typename Node>
void Unlink(List* list, Node* node) {
  if (node->prev) {
    node->prev->next = node->next;
  } else {
    list->first = node->next;
  }
  if (node->next) {
    node->next->prev = node->prev;
  } else {
    list->last = node->prev;
  }
  node->next = node->prev = nullptr;
}

void StartFrame(CubObjBase_CL* object) {
  object->StartOfFramePose = object->GetPose();
  object->Update();
}

}  // namespace

// The root's factory, made after the manager, is gone by now and freed the
// roots it kept itself.
CubObjectManager_CL::~CubObjectManager_CL() { DeleteAllObjects(Owner); }

void CubObjectManager_CL::Reset(CubSystemManager_CL* root) {
  DeleteAllObjects(root);
  // Roots a scene script made alone lie in no list; the factory held them.
  if (root) root->ObjectFactory.FreeKeptObjects();
}

void CubObjectManager_CL::DeleteAllObjects(CubSystemManager_CL* root) {
  // Forget every reference first, so that a destructor that asks the manager
  // something sees it already empty.
  PlayerNode = nullptr;
  for (auto& slot : CappedRing) slot = nullptr;
  CappedIndex = 0;
  FlirFlag = 0;
  CommandVehicle = nullptr;
  CommandVehicleFlag = 0;
  FlashCountdown = 0;
  Owner = root;

  DeleteAll(&MainList);
  DeleteAll(&GroundList);
  for (auto& row : GridA)
    for (auto& cell : row) DeleteAll(&cell);
  DeleteAll(&SpareA);
  for (auto& row : GridB)
    for (auto& cell : row) DeleteAll(&cell);
  DeleteAll(&SpareB);
  // Every unit node hung off a main-list node and went with it.
  Units = CubUnitList{};
}

void CubObjectManager_CL::DeleteAll(CubObjectList* list) {
  CubObjectListNode* node = list->first;
  *list = CubObjectList{};
  while (node) {
    CubObjectListNode* next = node->next;
    delete node->object;
    delete node->unit;
    delete node;
    node = next;
  }
}

void CubObjectManager_CL::Register(CubObjBase_CL* object, std::int32_t kind) {
  if (!object) return;
  auto fatal = [&](const char* message, int line) {
    if (Owner) Owner->FatalValue(message, kSource, line, object->GetTypeId());
    CubEndProcess();
  };
  // Held until linked, so that a fatal report that unwinds (tests) leaks nothing.
  std::unique_ptr<CubObjectListNode> node(new (std::nothrow) CubObjectListNode);
  if (!node) fatal(kNoMemory, 1494);
  if (object->LodPoints[0] != -1) object->LodListFlag = 1;
  if (kind < 0 || kind > CubRegisterKind::FriendlyUnit) fatal(kUnknownKind, 1704);
  node->object = object;

  if (kind == CubRegisterKind::Player || kind == CubRegisterKind::EnemyUnit ||
      kind == CubRegisterKind::FriendlyUnit) {
    object->Side = kind == CubRegisterKind::EnemyUnit ? 1 : 0;
    auto* unit = new (std::nothrow) CubUnitListNode;
    if (!unit) fatal(kNoMemory, 1521);
    unit->object = object;
    LinkLast(&Units, unit);
    node->unit = unit;
  }

  switch (kind) {
    case CubRegisterKind::StaticVisible:
    case CubRegisterKind::StaticAlways: {
      const CubPose pose = object->GetPose();
      std::int32_t column = 0, row = 0;
      GridColumnRowOf(pose, &column, &row);
      CubObjectList* cell = kind == CubRegisterKind::StaticVisible ? GetGridCellA(column, row)
                                                                   : GetGridCellB(column, row);
      const std::int32_t version = Owner ? Owner->LogicVersion : CubSystemManager_CL::kLogicVersion;
      if (kind == CubRegisterKind::StaticAlways && version >= 105) {
        // Machines do not step up onto the lower of two statics on one spot.
        for (CubObjectListNode* n = cell->first; n; n = n->next) {
          const CubPose other = n->object->GetPose();
          if (other.x != pose.x || other.z != pose.z) continue;
          if (other.y > pose.y) {
            n->object->StackedFlag = 1;
          } else {
            object->StackedFlag = 1;
          }
        }
      }
      LinkLast(cell, node.release());
      break;
    }
    case CubRegisterKind::Player:
      PlayerNode = node.get();
      LinkFirst(&MainList, node.release());
      break;
    case CubRegisterKind::Ground:
      LinkLast(&GroundList, node.release());
      break;
    default:
      LinkLast(&MainList, node.release());
      break;
  }
}

void CubObjectManager_CL::DeleteNode(CubObjectList* list, CubObjectListNode* node) {
  Unlink(list, node);
  if (node == PlayerNode) PlayerNode = nullptr;
  if (node->unit) {
    Unlink(&Units, node->unit);
    delete node->unit;
  }
  // The ring may still hold the object when something other than the ring
  // flagged it; a stale slot would be flagged again after it is freed.
  for (auto& slot : CappedRing)
    if (slot == node->object) slot = nullptr;
  // The command vehicle clears this itself; a vehicle that did not must not
  // leave the manager pointing at freed memory.
  if (CommandVehicle == node->object) CommandVehicle = nullptr;
  // The player's radar holds this frame's picks by pointer until its next scan.
  if (CubPlayer_CL* player = CubPlayerOf(GetPlayer())) {
    if (player->RadarLockObject == node->object) player->RadarLockObject = nullptr;
    if (player->RadarCandidate == node->object) player->RadarCandidate = nullptr;
  }
  CubObjBase_CL* object = node->object;
  delete node;
  delete object;
}

void CubObjectManager_CL::AddToDrawList(CubObjBase_CL* object) {
  Owner->DrawList.AddObject(&Owner->Camera, object);
}

void CubObjectManager_CL::Update() {
  if (!Owner) return;
  if (FlashCountdown) --FlashCountdown;

  for (CubObjectListNode* node = MainList.first; node;) {
    CubObjBase_CL* object = node->object;
    if (!object->IsAttached()) StartFrame(object);
    // Read after the update: it may have appended objects behind this one.
    CubObjectListNode* next = node->next;
    if (object->IsRemoved()) {
      DeleteNode(&MainList, node);
    } else {
      // A part is shown while its root is within the root's draw distance.
      const CubObjBase_CL* judge = object;
      if (object->IsAttached()) {
        if (const CubObjBase_CL* root = object->GetRootParent()) judge = root;
      }
      if (judge->GetPose().distance <= judge->DrawDistance) AddToDrawList(object);
    }
    node = next;
  }

  CubObjectList* cells[kMaxVisibleCells + 1] = {};
  GatherVisibleCells(cells);
  // A fast-forwarding replay leaves the scenery ahead alone, deletions too.
  if (Owner->FrameSkip == 0) {
    for (int i = 0; cells[i]; ++i) RunCell(cells[i]);
  }

  for (auto& row : GridB)
    for (auto& cell : row) RunCell(&cell);

  for (CubObjectListNode* node = GroundList.first; node;) {
    CubObjBase_CL* object = node->object;
    if (object->IsRemoved()) {
      CubObjectListNode* next = node->next;
      DeleteNode(&GroundList, node);
      node = next;
      continue;
    }
    StartFrame(object);
    const std::uint8_t cls = object->GetCollisionClass();
    if (cls == kCollisionTerrain || cls == kCollisionFarTerrain) AddToDrawList(object);
    node = node->next;
  }

  Owner->SoundManager.UpdateFrame();

  for (CubObjectListNode* node = MainList.first; node; node = node->next) node->object->PostUpdate();

  CollisionPass();
}

void CubObjectManager_CL::RunCell(CubObjectList* cell) {
  for (CubObjectListNode* node = cell->first; node;) {
    CubObjBase_CL* object = node->object;
    if (object->IsRemoved()) {
      CubObjectListNode* next = node->next;
      DeleteNode(cell, node);
      node = next;
      continue;
    }
    StartFrame(object);
    AddToDrawList(object);
    node = node->next;
  }
}

void CubObjectManager_CL::Draw() {
  if (!Owner) return;
  if (!Owner->Camera.IsLocked() && FlirFlag == 1) {
    SetDrawBright(0, Owner->Director.MissionNumber == 6 ? 20 : 50, 0);
  } else {
    SetDrawBright(254, 254, 254);
  }
  DrawGroundLayers();
  Owner->DrawList.DrawAll();
}

void CubObjectManager_CL::DrawGroundLayers() {
  // The backdrop ring paints over all but a few rows of the sky and the bands
  // drawn before it: those layers are drawn only in the rows left showing.
  // The ring is drawn unblended from its start, as every draw-list entry is,
  // so that what it covers is known before it is drawn.
  struct Layer {
    CubObjBase_CL* object;
    bool paints_over;
    int top = 0, bottom = kScreenRows;  // the rows it may draw in
  };
  std::vector<Layer> layers;
  for (CubObjectListNode* node = GroundList.first; node; node = node->next)
    layers.push_back({node->object, dynamic_cast<CubBackGround_CL*>(node->object) != nullptr});
  kit::ScreenRows hidden;
  for (size_t i = layers.size(); i-- > 0;) {
    Layer& layer = layers[i];
    while (layer.top < kScreenRows && hidden[layer.top]) ++layer.top;
    while (layer.bottom > layer.top && hidden[layer.bottom - 1]) --layer.bottom;
    if (layer.paints_over && i > 0) {
      hidden |= kit::RowsPaintedOver([&layer] {
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        layer.object->Draw();
      });
    }
  }
  for (const Layer& layer : layers) {
    kit::KeepToRows(layer.top, layer.bottom);
    if (layer.paints_over) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    layer.object->Draw();
  }
  kit::KeepToRows(0, kScreenRows);
}

CubGround_CL* CubObjectManager_CL::GetGround() const {
  CubObjectListNode* chosen = GroundList.first;
  for (CubObjectListNode* node = GroundList.first; node; node = node->next) {
    if (node->object->GetCollisionClass() == kCollisionTerrain) {
      chosen = node;
      break;
    }
  }
  // Every caller asks the answer for heights: an object that is no ground
  // (a sky or backdrop first in the list) answers null, never a false ground.
  return chosen ? dynamic_cast<CubGround_CL*>(chosen->object) : nullptr;
}

CubObjBase_CL* CubObjectManager_CL::FindById(std::int32_t id) const {
  if (id == 0) return nullptr;
  for (CubObjectListNode* node = MainList.first; node; node = node->next)
    if (node->object->ObjectId == id) return node->object;
  return nullptr;
}

CubObjBase_CL* CubObjectManager_CL::FindByTypeId(std::int32_t type_id) const {
  for (CubObjectListNode* node = MainList.first; node; node = node->next)
    if (node->object->GetTypeId() == type_id) return node->object;
  return nullptr;
}

CubObjBase_CL* CubObjectManager_CL::FindSpottedEnemy() const {
  const std::int32_t now = Owner ? Owner->FrameCounter : 0;
  const auto since = static_cast<std::uint32_t>(now - 15);
  CubObjBase_CL* best = nullptr;
  for (CubUnitListNode* node = Units.first; node; node = node->next) {
    CubObjBase_CL* unit = node->object;
    if (unit->Side != 1) continue;
    if (static_cast<std::uint32_t>(unit->LastSpottedFrame) < since) continue;
    if (!best || unit->PreviousPose.distance < best->PreviousPose.distance) best = unit;
  }
  return best;
}

void CubObjectManager_CL::FlagAll(const CubObjectList& list) {
  for (CubObjectListNode* node = list.first; node; node = node->next) node->object->Remove();
}

void CubObjectManager_CL::ClearAll() {
  FlagAll(MainList);
  FlagAll(GroundList);
  for (const auto& row : GridA)
    for (const auto& cell : row) FlagAll(cell);
  for (const auto& row : GridB)
    for (const auto& cell : row) FlagAll(cell);
  FlagAll(SpareA);
  for (auto& slot : CappedRing) slot = nullptr;
  CappedIndex = 0;
}

void CubObjectManager_CL::RemoveAllButPlayer() {
  for (CubObjectListNode* node = MainList.first; node; node = node->next)
    if (node != PlayerNode) node->object->Remove();
}

void CubObjectManager_CL::TrackCappedObject(CubObjBase_CL* object) {
  if (CappedRing[CappedIndex]) CappedRing[CappedIndex]->Remove();
  CappedRing[CappedIndex] = object;
  CappedIndex = (CappedIndex + 1) % kRingSize;
}

std::uint8_t CubObjectManager_CL::IsFlirOn() const {
  if (Owner && Owner->Camera.IsLocked()) return 0;
  return FlirFlag;
}

CubObjectList* CubObjectManager_CL::GetGridCellA(std::int32_t column, std::int32_t row) {
  return IsOutsideGrid(column, row) ? &SpareA : &GridA[row][column];
}

CubObjectList* CubObjectManager_CL::GetGridCellB(std::int32_t column, std::int32_t row) {
  return IsOutsideGrid(column, row) ? &SpareB : &GridB[row][column];
}

void CubObjectManager_CL::GridColumnRowOf(const CubPose& position, std::int32_t* column,
                                          std::int32_t* row) {
  *column = position.x / kCellSize + kGridSize / 2;
  *row = position.z / kCellSize + kGridSize / 2;
}

bool CubObjectManager_CL::IsOutsideGrid(std::int32_t column, std::int32_t row) {
  return column < 0 || column >= kGridSize || row < 0 || row >= kGridSize;
}

void CubObjectManager_CL::GatherVisibleCells(CubObjectList* (&out)[kMaxVisibleCells + 1]) {
  int count = 0;
  for (auto& entry : out) entry = nullptr;
  if (!Owner) return;
  CubPose eye;
  CubAngles angles;
  Owner->Camera.GetPose(&eye, &angles);
  std::int32_t column = 0, row = 0;
  GridColumnRowOf(eye, &column, &row);

  CubPose ahead;
  ahead.z = -1000;
  CubCamera_CL::RotateVector(&ahead, angles.pitch, angles.heading, angles.roll);
  CubAngles look;
  CubCamera_CL::CalcLookAngles(ahead, CubPose{}, &look);
  const CellOffset* offsets = kSectors[SectorOf(look.heading / 100)];

  bool spare_listed = false;
  if (IsOutsideGrid(column, row)) {
    out[count++] = &SpareA;
    spare_listed = true;
  } else {
    out[count++] = &GridA[row][column];
  }
  for (int i = 0; i < kSectorCells; ++i) {
    const std::int32_t c = column + offsets[i].column;
    const std::int32_t r = row + offsets[i].row;
    if (!IsOutsideGrid(c, r)) {
      out[count++] = &GridA[r][c];
    } else if (!spare_listed) {
      out[count++] = &SpareA;
      spare_listed = true;
    }
  }
}
