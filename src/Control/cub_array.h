// A last-in, first-out stack of non-null pointers that grows in chunks of 10
// slots; the first chunk lives inside the object, so a stack of up to 10
// pointers allocates nothing. It does not own what the pointers point to.
#pragma once

#include <cstdint>

class CubArray_CL {
 public:
  static constexpr int kChunkSlots = 10;

  struct Chunk {
    void* Slots[kChunkSlots] = {};
    std::int32_t Used = 0;
    Chunk* Next = nullptr;
  };

  CubArray_CL() = default;
  virtual ~CubArray_CL();
  CubArray_CL(const CubArray_CL&) = delete;
  CubArray_CL& operator=(const CubArray_CL&) = delete;

  // A null pointer, or a chunk that cannot be allocated, leaves the stack as it was.
  void Push(void* pointer);
  // The pointer pushed last, or null when the stack is empty.
  void* Pop();
  // Frees every further chunk and empties the stack.
  void Clear();
  std::int32_t GetCount() const { return Count; }

  Chunk First;
  Chunk* Last = &First;
  std::int32_t Count = 0;
};
