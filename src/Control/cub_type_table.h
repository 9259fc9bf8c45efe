// What the factory needs to know of each object type id: the class it builds,
// how that class is initialised, the id it reports, its texture group, scale
// and list kind, and the settings of the case around the common protocol.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "Control/cub_object_manager.h"
#include "Object/cub_obj_3d.h"
#include "Object/cub_obj_base.h"
#include "Object/cub_obj_billbord.h"
#include "Object/cub_types.h"

class CubObjectFactory_CL;
class CubSystemManager_CL;
struct CubTypeEntry;

// One creation in progress, handed to the entry's construction and hooks.
struct CubCreation {
  CubObjectFactory_CL* factory = nullptr;
  const CubTypeEntry* entry = nullptr;
  std::int32_t typeId = 0;
  std::int32_t owner = 0;
  CubPose pose;  // what Init receives; a hook before Init may move it
  CubAngles angles;
  std::int32_t reports = 0;        // the id the object reports
  std::int32_t textureOffset = 0;  // entries skipped at the start of the group's table
  CubObjBase_CL* object = nullptr;
};

// Which first operation initialises the class.
enum class CubInitKind : std::uint8_t { Base, Model3d, Billboard };

// How an entry makes and initialises its class.
struct CubClassOps {
  CubObjBase_CL* (*construct)(const CubCreation& creation) = nullptr;
  void (*init)(CubObjBase_CL* object, CubSystemManager_CL* system, CubPose pose, CubAngles angles,
               const int* texture_table) = nullptr;
  CubInitKind kind = CubInitKind::Base;
};

namespace cub_type_table_detail {

// A class reporting different ids for different cases keeps them in a
// `ReportedId` field; the factory fills it from the entry at construction.
template <class T>
CubObjBase_CL* Construct(const CubCreation& creation) {
  T* object = new T();
  if constexpr (requires(T & t) { t.ReportedId = std::int32_t{}; })
    object->ReportedId = creation.reports;
  return object;
}

template <class T>
constexpr CubInitKind InitKindOf() {
  if constexpr (std::is_base_of_v<CubObjBillbord_CL, T>)
    return CubInitKind::Billboard;
  else if constexpr (std::is_base_of_v<CubObj3d_CL, T>)
    return CubInitKind::Model3d;
  else
    return CubInitKind::Base;
}

template <class T>
void Initialise(CubObjBase_CL* object, CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                const int* texture_table) {
  T* o = static_cast<T*>(object);
  if constexpr (InitKindOf<T>() == CubInitKind::Billboard)
    o->InitBillboard(system, pose, angles, texture_table);
  else if constexpr (InitKindOf<T>() == CubInitKind::Model3d)
    o->Init3d(system, pose, angles, texture_table);
  else
    o->Init(system, pose, angles);
}

}  // namespace cub_type_table_detail

template <class T>
constexpr CubClassOps CubClass() {
  static_assert(std::is_base_of_v<CubObjBase_CL, T>);
  return {&cub_type_table_detail::Construct<T>, &cub_type_table_detail::Initialise<T>,
          cub_type_table_detail::InitKindOf<T>()};
}

// Where the texture group comes from.
enum class CubGroupRule : std::uint8_t {
  OwnId,         // the type id
  Fixed,         // `group`
  Owner,         // the owner argument
  OwnerOrFixed,  // the owner argument, `group` when it is 0
};

using CubCreationHook = void (*)(CubCreation& creation);

// The facts of the type ids first..last.
struct CubTypeEntry {
  std::int32_t first = 0;
  std::int32_t last = 0;  // 0 or below `first`: the single id `first`
  CubClassOps make = {};
  std::optional<std::int32_t> reports = std::nullopt;  // empty: the type id itself
  CubGroupRule groupRule = CubGroupRule::OwnId;
  std::int32_t group = 0;
  std::optional<double> scale = std::nullopt;   // empty: the class default stays
  std::int32_t kind = CubRegisterKind::Append;  // the object manager's list kind
  bool registers = true;                        // false: an assembling case registers it
  // Unregistered, and made by a scene script rather than its assembling
  // case: in no list, so the factory keeps it until the scene's reset.
  bool keptAlone = false;
  // Before the textures and Init: fields Init must see, moved poses, texture
  // offsets, companions created first.
  CubCreationHook beforeInit = nullptr;
  // After SetScale, before registration: the case's further settings.
  CubCreationHook settle = nullptr;
  // After registration: late settings and companions created after.
  CubCreationHook afterRegister = nullptr;
  // Replaces the whole protocol (jointed machines, terrain); returns the object
  // to number and hand back.
  CubObjBase_CL* (*assemble)(CubCreation& creation) = nullptr;
  // Numbers the case's hooks set (sizes, base ids, flag kinds).
  std::int32_t values[2] = {0, 0};

  std::int32_t Last() const { return last >= first ? last : first; }
  std::int32_t GroupFor(std::int32_t type_id, std::int32_t owner) const;
};

namespace CubTypeTable {

// The entry of a type id, null for an unknown id. Test entries come first.
const CubTypeEntry* Find(std::int32_t type_id);

// The built-in table, ascending and without overlaps.
std::span<const CubTypeEntry> BuiltIn();

}  // namespace CubTypeTable

// Puts entries in front of the built-in table while it lives (tests). An entry
// that makes nothing (no class, no assembler) takes its ids out of the table.
class CubScopedTypeEntries {
 public:
  explicit CubScopedTypeEntries(std::span<const CubTypeEntry> entries);
  ~CubScopedTypeEntries();
  CubScopedTypeEntries(const CubScopedTypeEntries&) = delete;
  CubScopedTypeEntries& operator=(const CubScopedTypeEntries&) = delete;

 private:
  std::span<const CubTypeEntry> entries_;
};
