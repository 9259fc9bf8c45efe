#include "Control/cub_object_factory.h"

#include <algorithm>
#include <memory>
#include <new>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Control/Textures/cub_texture_recipes.h"
#include "Control/cub_type_table.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"
#include "kit/kit.h"

namespace {

constexpr const char kSource[] = "Control/cub_object_factory";
constexpr const char kUnknownType[] = "不明なオブジェクトのインスタンスを生成しようとしました。";
constexpr const char kTableFull[] = "画像の読み込み数がサイズオーバーしました";
constexpr const char kNoMemory[] = "メモリアロケーションに失敗しました。";

// Far-sight raises the draw distance of numbered objects to this.
constexpr std::int32_t kFarSightDistance = 200000;
constexpr int kFarSightFlag = 11;

constexpr std::int32_t kShockWave = 31007;
// Higher above the ground than this, a ground effect is not made at all.
constexpr std::int32_t kGroundEffectReach = 3000;
constexpr std::int32_t kTiltSpan = 500;

// The effects and bullets whose groups are loaded before play, in this order.
constexpr std::int32_t kPreloadedTypes[] = {
    31000, 31001, 31002, 31003, 31004, 31005, 31006, 31007, 31008, 31009, 31010,
    31014, 31015, 32000, 32001, 32002, 32014, 32003, 32004, 32005, 32006, 32007,
    32008, 32010, 32011, 33000, 33001, 33002, 38000, 38001, 38002, 38003, 40000,
    40001, 40002, 40004, 40005, 40006, 40007, 40008, 32012, 32015,
};

// Objects numbered for what they report, whatever their collision class:
// radar sites, the UAV, aircraft, trains, the globe, dispensers, flares.
bool IsNumberedTypeId(std::int32_t id) {
  switch (id) {
    case 32:
    case 33:
    case 36:
    case 37:
    case 38:
    case 43:
    case 8999:
    case 11000:
    case 11001:
    case 12037:
    case 12038:
    case 12039:
    case 30998:
    case 32006:
    case 33002:
    case 33105:
      return true;
    default:
      return (id >= 9989 && id <= 9994) || (id >= 10000 && id <= 10004);
  }
}

}  // namespace

int LoadGraphWithFallback(const std::string& file_name) {
  int handle = LoadGraph(file_name.c_str(), 0);
  if (handle != -1) return handle;
  // Only the lower-case extension is retried, as the game spells its names.
  if (file_name.size() <= 3 || file_name.compare(file_name.size() - 3, 3, "bmp") != 0) return -1;
  std::string other = file_name;
  other.replace(other.size() - 3, 3, "png");
  handle = LoadGraph(other.c_str(), 0);
  if (handle != -1) return handle;
  other.replace(other.size() - 3, 3, "jpg");
  return LoadGraph(other.c_str(), 0);
}

void LoadGraphGrid(const std::string& file_name, std::int32_t /*total*/, std::int32_t columns,
                   std::int32_t rows, std::int32_t width, std::int32_t height, int* out) {
  const int source = LoadGraphWithFallback(file_name);
  for (std::int32_t c = 0; c < columns; ++c)
    for (std::int32_t r = 0; r < rows; ++r)
      out[r * columns + c] =
          source == -1 ? -1 : DerivationGraph(c * width, r * height, width, height, source);
  // The tiles keep the picture alive without its own handle.
  DeleteGraph(source, 0);
}

CubObjectFactory_CL::CubObjectFactory_CL() = default;

CubObjectFactory_CL::~CubObjectFactory_CL() {
  while (CacheHead) {
    CubTextureCacheNode* next = CacheHead->next;
    delete CacheHead;
    CacheHead = next;
  }
  CacheTail = nullptr;
}

void CubObjectFactory_CL::ClearTextures() {
  // The nodes go with the handles they point to, never one without the other.
  for (std::uint32_t i = 0; i < HandleCount; ++i) {
    DeleteGraph(Handles[i], 0);
    Handles[i] = 0;
  }
  HandleCount = 0;
  while (CacheHead) {
    CubTextureCacheNode* next = CacheHead->next;
    delete CacheHead;
    CacheHead = next;
  }
  CacheTail = nullptr;
}

void CubObjectFactory_CL::Reset(CubSystemManager_CL* root) {
  Root = root;
  ClearTextures();
  NextObjectId = 1;
  TextureVariant = 0;
}

void CubObjectFactory_CL::FreeKeptObjects() {
  // Taken out first: a destructor that asks the factory sees the list empty.
  std::vector<std::unique_ptr<CubObjBase_CL>> kept = std::move(KeptObjects);
  KeptObjects.clear();
}

void CubObjectFactory_CL::FlushTextures(bool force) {
  if (force || HandleCount >= kFlushThreshold) ClearTextures();
  NextObjectId = 1;
}

std::int32_t CubObjectFactory_CL::TableRoom(const int* table) const {
  const int* begin = Handles.data();
  const int* end = begin + HandleCount;
  if (!table || table < begin || table >= end) return 0;
  // Groups lie one after another in the table: the next group's start ends this one.
  for (const CubTextureCacheNode* node = CacheHead; node; node = node->next)
    if (node->first && node->first > table && node->first < end) end = node->first;
  return static_cast<std::int32_t>(end - table);
}

int* CubObjectFactory_CL::PushTexture(int handle) {
  if (HandleCount >= kHandleSlots) {
    if (Root) Root->Fatal(kTableFull, kSource, 573);
    CubEndProcess();
  }
  Handles[HandleCount] = handle;
  return &Handles[HandleCount++];
}

int* CubObjectFactory_CL::PushTextures(const int* handles, std::int32_t count) {
  const std::uint32_t n = count > 0 ? static_cast<std::uint32_t>(count) : 0;
  // One short of PushTexture: a run never takes the last slot.
  if (HandleCount + n >= kHandleSlots) {
    if (Root) Root->Fatal(kTableFull, kSource, 603);
    CubEndProcess();
  }
  int* first = &Handles[HandleCount];
  std::copy_n(handles, n, first);
  HandleCount += n;
  return first;
}

const int* CubObjectFactory_CL::GetTextures(std::int32_t group) {
  for (CubTextureCacheNode* node = CacheHead; node; node = node->next)
    if (node->group == group) return node->first;

  auto* node = new (std::nothrow) CubTextureCacheNode{group, nullptr, nullptr};
  if (!node) {
    if (Root) Root->Fatal(kNoMemory, kSource, 669);
    CubEndProcess();
  }
  if (CacheTail) {
    CacheTail->next = node;
  } else {
    CacheHead = node;
  }
  CacheTail = node;

  // A group without a recipe stays in the list, so it is looked up only once.
  const CubTextureRecipe* recipe = CubTextureRecipes::Find(group);
  if (!recipe) return nullptr;

  CubTextureInputs inputs;
  inputs.group = group;
  inputs.variant = TextureVariant;
  if (Root) {
    inputs.colourScheme = Root->Director.MachineColour;
    inputs.mission = Root->Director.MissionNumber;
    inputs.bootColour = Root->BlueCockpit;
    inputs.logicVersion = Root->LogicVersion;
  }
  CubRecipeRun run(*this, inputs);
  for (const CubTextureStep& step : recipe->steps) run.RunStep(step);
  node->first = run.First();
  return node->first;
}

CubObjBase_CL* CubObjectFactory_CL::CreateObject(std::int32_t type_id, CubPose pose,
                                                 CubAngles angles, std::int32_t owner) {
  // Nothing is made before an unknown id is reported.
  const CubTypeEntry* entry = CubTypeTable::Find(type_id);
  if (!entry) {
    if (Root) Root->FatalValue(kUnknownType, kSource, 29617, type_id);
    CubEndProcess();
  }

  struct DepthGuard {
    std::int32_t& depth;
    explicit DepthGuard(std::int32_t& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } depth_guard(CreationDepth);

  CubCreation c;
  c.factory = this;
  c.entry = entry;
  c.typeId = type_id;
  c.owner = owner;
  c.pose = pose;
  c.angles = angles;
  c.reports = entry->reports.value_or(type_id);

  CubObjBase_CL* object = nullptr;
  if (entry->assemble) {
    object = entry->assemble(c);
  } else {
    // Owned here until the object manager or the assembling case takes it.
    std::unique_ptr<CubObjBase_CL> made(entry->make.construct(c));
    c.object = made.get();
    if (entry->beforeInit) entry->beforeInit(c);
    const int* table = GetTextures(entry->GroupFor(type_id, owner));
    if (table) table += c.textureOffset;
    entry->make.init(c.object, Root, c.pose, c.angles, table);
    c.object->Show();
    if (entry->scale) c.object->SetScale(*entry->scale);
    // Init resets what the case sets, so the settings come after it.
    if (entry->settle) entry->settle(c);
    object = made.release();
    if (entry->registers) Root->ObjectManager.Register(object, entry->kind);
    else if (entry->keptAlone && CreationDepth == 1) KeptObjects.emplace_back(object);
    if (entry->afterRegister) entry->afterRegister(c);
  }

  // Read after every nested creation: a companion gets a smaller id than its maker.
  Number(object);
  if (Root) Root->Director.GameGui.OwnerNumbered(object);
  if (creation_observer_)
    creation_observer_(CubCreationRecord{type_id, owner, pose, angles, object});
  return object;
}

bool CubObjectFactory_CL::Keeps(const CubObjBase_CL* object) const {
  return std::any_of(KeptObjects.begin(), KeptObjects.end(),
                     [&](const std::unique_ptr<CubObjBase_CL>& kept) { return kept.get() == object; });
}

void CubObjectFactory_CL::Number(CubObjBase_CL* object) {
  if (!object) return;
  const std::uint8_t cls = object->GetCollisionClass();
  const bool numbered = cls == kCollisionUnit || cls == kCollisionTarget ||
                        cls == kCollisionProjectile || IsNumberedTypeId(object->GetTypeId());
  if (!numbered) {
    object->ObjectId = -1;
    return;
  }
  object->ObjectId = NextObjectId++;
  if (!Root || Root->Director.HiddenFlags[kFarSightFlag] == 0) return;
  object->AlwaysVisible = 1;
  if (static_cast<std::uint32_t>(object->DrawDistance) <
      static_cast<std::uint32_t>(kFarSightDistance)) {
    object->DrawDistance = kFarSightDistance;
    object->DetailDistance = kFarSightDistance;
  }
  // The parts go with the body, or the machine is drawn without them. Also
  // when the body was widened already: a root made through its own case was
  // numbered there, before it had any parts.
  if (CubJointManager_CL* joints = object->GetJointManager())
    joints->WidenPartsDrawDistance(kFarSightDistance);
}

CubObjBase_CL* CubObjectFactory_CL::CreateOnGround(std::int32_t type_id, CubPose pose,
                                                   CubAngles angles) {
  if (type_id != kShockWave) return CreateObject(type_id, pose, angles, 0);

  const CubGround_CL* ground = Root ? Root->ObjectManager.GetGround() : nullptr;
  if (ground) {
    const std::int32_t h = ground->HeightAt(pose.x, pose.y, pose.z);
    if (pose.y < h - kGroundEffectReach) return nullptr;
    pose.y = h - 1;
  }
  pose.y += 10;
  // Without a ground the wave lies as on level ground.
  std::int32_t dx = 0, dz = 0;
  if (ground) {
    dx = ground->HeightAt(pose.x + kTiltSpan, 0, pose.z) -
         ground->HeightAt(pose.x - kTiltSpan, 0, pose.z);
    dz = ground->HeightAt(pose.x, 0, pose.z + kTiltSpan) -
         ground->HeightAt(pose.x, 0, pose.z - kTiltSpan);
  }
  const std::int32_t third = CubCommonCalc_CL::GetVectorAngle(1000, dx) + 18000;
  const std::int32_t first = 18000 - CubCommonCalc_CL::GetVectorAngle(1000, dz);

  CubAngles level{angles.pitch, 0, angles.roll};
  CubObjBase_CL* object = CreateObject(kShockWave, pose, level, 0);
  object->SetAngles(CubAngles{first, 0, third});
  return object;
}

void CubObjectFactory_CL::PreloadEffects() {
  CubPose far_away;
  far_away.x = far_away.y = far_away.z = -1000000;
  // Every id goes through CreateObject: a missing one must stop the mission
  // with the factory's report, not shift the ids of everything made after.
  for (std::int32_t type_id : kPreloadedTypes)
    CreateObject(type_id, far_away, CubAngles{}, 0)->Hide();
}
