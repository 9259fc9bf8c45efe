/*
 * Pushes fill the chunk at Last and link another only when it is full; pops run backwards and free
 * a further chunk once it is empty.
 */
#include "Control/cub_array.h"

#include <new>

CubArray_CL::~CubArray_CL() { Clear(); }

void CubArray_CL::Push(void* pointer) {
  // An empty slot is null, so null cannot be told apart from nothing.
  if (!pointer) return;
  if (Last->Used == kChunkSlots) {
    Chunk* chunk = new (std::nothrow) Chunk;
    if (!chunk) return;
    Last->Next = chunk;
    Last = chunk;
  }
  Last->Slots[Last->Used++] = pointer;
  ++Count;
}

void* CubArray_CL::Pop() {
  if (Count == 0) return nullptr;
  --Count;
  void* taken = nullptr;
  if (Last->Used > 0) {
    taken = Last->Slots[--Last->Used];
    Last->Slots[Last->Used] = nullptr;
  }
  if (Last != &First && Last->Used == 0) {
    // Chunks link forward only, so the one before Last is found by walking. First is a member and
    // must never be deleted.
    Chunk* before = &First;
    while (before->Next != Last) before = before->Next;
    delete Last;
    before->Next = nullptr;
    Last = before;
  }
  return taken;
}

void CubArray_CL::Clear() {
  Chunk* chunk = First.Next;
  while (chunk) {
    Chunk* next = chunk->Next;
    delete chunk;
    chunk = next;
  }
  First = Chunk{};
  Last = &First;
  Count = 0;
}
