// Jointed machines put together from their parts: one recipe per assembling
// factory id gives the root, the owners, the parts in creation order with
// their joint paths, attach points, mirroring, parent objects and scales,
// the settings of the root and its ground shadow.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "Control/cub_type_table.h"

class CubObjBase_CL;

// The one-byte flags of the machine classes that a recipe sets to 1.
enum class CubMachineFlag : std::uint8_t {
  PantherVariant,      // CubPanther_CL::VariantFlag
  M16Variant,          // CubKervM16_CL::VariantFlag
  JagdPantherVariant,  // CubJagdPanther_CL::VariantFlag
  ValiantVariant,      // CubValiant_CL::VariantFlag
  RollerFeet,          // CubV19e1Body_CL::RollerFeetFlag
  SecondWingman,       // CubKervZuzi12Wingman_CL::SecondWingmanFlag
};

// The bytes of the machine classes that a recipe sets; the unit settings
// (state flags, sensor and engagement ranges) go to `CubGameObject_CL`.
class CubMachineSettings_CL {
 public:
  virtual ~CubMachineSettings_CL() = default;
  virtual void SetMachineFlag(CubMachineFlag flag) = 0;  // the flag becomes 1
  virtual void SetSizeClass(std::uint8_t size_class) = 0;
};

// One part of a recipe.
struct CubAssemblyPart {
  std::uint32_t path = 0;  // joint path; the joint parent is the path without its last digit
  std::int32_t typeId = 0;  // 0: the drone camera, built in place
  std::int32_t attachPoint = 0;
  bool mirrored = false;
  bool rootParent = false;  // parent object is the root, whatever the joint parent
  double scale = 0;         // 0: the recipe's part scale
};

using CubAssemblyHook = void (*)(CubCreation& creation);

inline constexpr std::int32_t kAssemblyOwnerIsType = -1;  // the owner is the factory id

struct CubAssemblyRecipe {
  std::int32_t first = 0, last = 0;  // factory ids
  std::int32_t rootPart = 0;         // 0: the entry's class, built in place
  std::int32_t rootOwner = 0;
  std::int32_t partsOwner = 0;
  std::optional<double> partScale;  // empty: the parts keep their own cases' scales
  std::span<const CubAssemblyPart> parts;
  CubAssemblyHook firstGroup = nullptr;   // right after registration
  CubAssemblyHook secondGroup = nullptr;  // right after the root node exists
  double shadowScale = 0;                 // 0: no shadow
  const char* failureWord = "";
  std::int32_t failureLine = 0;
};

// The settings of the V19E1 size classes 46 to 50.
struct CubSizeClass {
  std::int32_t typeId = 0;
  double scale = 0;  // the root's and every part's
  std::uint32_t hitPoints = 0;
  std::uint32_t sensorRanges[3] = {};  // cone range, cone half-angle, all-round range
  std::optional<std::uint32_t> engagementRange;
  std::int32_t drawDistance = 0;  // also the detail distance, root and parts
};

namespace CubMachineAssembly {

// The assemble hook of every assembling type table entry: builds the root,
// its joint tree and shadow, and returns the root for numbering.
CubObjBase_CL* Assemble(CubCreation& creation);

std::span<const CubAssemblyRecipe> Recipes();

const CubAssemblyRecipe* FindRecipe(std::int32_t type_id);
const CubSizeClass* FindSizeClass(std::int32_t type_id);

}  // namespace CubMachineAssembly
