#include "Control/cub_type_table.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The known type ids, ascending. The type id table fills this.
constexpr std::array<CubTypeEntry, 0> kBuiltIn{};

std::vector<std::span<const CubTypeEntry>>& Scoped() {
  static std::vector<std::span<const CubTypeEntry>> scoped;
  return scoped;
}

}  // namespace

std::int32_t CubTypeEntry::GroupFor(std::int32_t type_id, std::int32_t owner) const {
  switch (groupRule) {
    case CubGroupRule::OwnId:
      return type_id;
    case CubGroupRule::Fixed:
      return group;
    case CubGroupRule::Owner:
      return owner;
    case CubGroupRule::OwnerOrFixed:
      return owner != 0 ? owner : group;
  }
  return type_id;
}

namespace CubTypeTable {

std::span<const CubTypeEntry> BuiltIn() { return kBuiltIn; }

const CubTypeEntry* Find(std::int32_t type_id) {
  const auto& scoped = Scoped();
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it)
    for (const CubTypeEntry& e : *it)
      if (type_id >= e.first && type_id <= e.Last()) return &e;
  std::span<const CubTypeEntry> table = BuiltIn();
  auto it = std::lower_bound(table.begin(), table.end(), type_id,
                             [](const CubTypeEntry& e, std::int32_t id) { return e.Last() < id; });
  if (it != table.end() && type_id >= it->first) return &*it;
  return nullptr;
}

}  // namespace CubTypeTable

CubScopedTypeEntries::CubScopedTypeEntries(std::span<const CubTypeEntry> entries)
    : entries_(entries) {
  Scoped().push_back(entries_);
}

CubScopedTypeEntries::~CubScopedTypeEntries() {
  auto& scoped = Scoped();
  for (auto it = scoped.rbegin(); it != scoped.rend(); ++it) {
    if (it->data() == entries_.data() && it->size() == entries_.size()) {
      scoped.erase(std::next(it).base());
      break;
    }
  }
}
