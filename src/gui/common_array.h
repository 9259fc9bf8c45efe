// An ordered list of non-owning pointers kept in a chain of 30-slot chunks.
// A null slot is a hole; holes may lie between used slots and are skipped.
#pragma once

#include <cstdint>

class CommonArray_CL {
 public:
  static constexpr int kChunkSlots = 30;

  struct Chunk {
    void* slots[kChunkSlots] = {};
    std::int32_t count = 0;  // used (non-null) slots
    Chunk* next = nullptr;
  };

  CommonArray_CL() = default;
  virtual ~CommonArray_CL();
  CommonArray_CL(const CommonArray_CL&) = delete;
  CommonArray_CL& operator=(const CommonArray_CL&) = delete;

  std::uint32_t Count() const { return total_; }
  void* Get(std::uint32_t n) const;
  void Add(void* p);
  void Insert(std::uint32_t n, void* p);
  void* Remove(std::uint32_t n);
  void* Pop();
  void Clear();

  // The chunk and slot of the n-th pointer; false when n is not below Count.
  bool Locate(std::uint32_t n, Chunk** chunk, int* slot) const;

  // For tests: the chunks in the chain.
  const Chunk* FirstChunk() const { return &first_; }
  const Chunk* TailChunk() const { return tail_; }

 private:
  Chunk first_;
  Chunk* tail_ = &first_;
  std::uint32_t total_ = 0;
};
