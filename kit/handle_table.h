// Integer handles over a slot table. A handle carries its slot and a
// generation, so a handle kept after deletion never reaches a newer object.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace kit::detail {

template <typename T>
class HandleTable {
 public:
  int Add(T value) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(entries_.size());
      if (slot >= kMaxSlots) return -1;
      entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.value = std::move(value);
    e.generation = (e.generation + 1) & kGenerationMask;
    if (e.generation == 0) e.generation = 1;
    return Encode(slot, e.generation);
  }

  T* Get(int handle) {
    if (handle < 0) return nullptr;
    std::uint32_t slot = static_cast<std::uint32_t>(handle) & kSlotMask;
    std::uint32_t gen = static_cast<std::uint32_t>(handle) >> kSlotBits;
    if (slot >= entries_.size()) return nullptr;
    Entry& e = entries_[slot];
    if (!e.value || e.generation != gen) return nullptr;
    return &*e.value;
  }

  bool Remove(int handle) {
    if (!Get(handle)) return false;
    std::uint32_t slot = static_cast<std::uint32_t>(handle) & kSlotMask;
    entries_[slot].value.reset();
    free_.push_back(slot);
    return true;
  }

  // Visits live handles in slot order.
  template <typename F>
  void ForEach(F&& f) {
    for (std::uint32_t s = 0; s < entries_.size(); ++s)
      if (entries_[s].value) f(Encode(s, entries_[s].generation), *entries_[s].value);
  }

  // Removes every object; generations are kept, so no old handle comes back to life.
  void Clear() {
    for (std::uint32_t s = 0; s < entries_.size(); ++s) {
      if (entries_[s].value) {
        entries_[s].value.reset();
        free_.push_back(s);
      }
    }
  }

 private:
  static constexpr std::uint32_t kSlotBits = 20;
  static constexpr std::uint32_t kMaxSlots = 1u << kSlotBits;
  static_assert(kMaxSlots == static_cast<std::uint32_t>(kKitHandleCapacity));
  static constexpr std::uint32_t kSlotMask = kMaxSlots - 1;
  static constexpr std::uint32_t kGenerationMask = 0x3FF;  // keeps handles positive

  static int Encode(std::uint32_t slot, std::uint32_t gen) {
    return static_cast<int>((gen << kSlotBits) | slot);
  }

  struct Entry {
    std::optional<T> value;
    std::uint32_t generation = 0;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
};

}  // namespace kit::detail
