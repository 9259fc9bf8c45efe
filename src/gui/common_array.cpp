#include "gui/common_array.h"

#include "Control/cub_system_manager.h"
#include "main.h"

namespace {

int LastUsedSlot(const CommonArray_CL::Chunk& c) {
  for (int s = CommonArray_CL::kChunkSlots - 1; s >= 0; --s)
    if (c.slots[s]) return s;
  return -1;
}

}  // namespace

CommonArray_CL::~CommonArray_CL() { Clear(); }

bool CommonArray_CL::Locate(std::uint32_t n, Chunk** chunk, int* slot) const {
  if (n >= total_) return false;
  std::uint32_t i = 0;
  for (const Chunk* c = &first_; c; c = c->next) {
    const auto count = static_cast<std::uint32_t>(c->count);
    if (n < i + count) {
      for (int s = 0; s < kChunkSlots; ++s) {
        if (!c->slots[s]) continue;
        if (i == n) {
          *chunk = const_cast<Chunk*>(c);
          *slot = s;
          return true;
        }
        ++i;
      }
      break;  // the chunk's count claims more pointers than its slots hold
    }
    i += count;
  }
  // Counts that disagree with the slots mean the list is corrupt: stop loudly
  // rather than hand out a wrong pointer.
  static constexpr char kMessage[] = "CommonArray_CL: chunk counts disagree with their slots";
  if (CubSystemManager_CL* root = CurrentRoot())
    root->FatalLog(kMessage, "gui/common_array", __LINE__);
  else
    CubLastFatalReport() = {"gui/common_array", __LINE__, kMessage};
  CubEndProcess();
}

void* CommonArray_CL::Get(std::uint32_t n) const {
  Chunk* c = nullptr;
  int s = 0;
  return Locate(n, &c, &s) ? c->slots[s] : nullptr;
}

void CommonArray_CL::Add(void* p) {
  ++total_;
  if (tail_->slots[kChunkSlots - 1]) {
    Chunk* c = new Chunk();
    c->slots[0] = p;
    c->count = 1;
    tail_->next = c;
    tail_ = c;
    return;
  }
  tail_->slots[LastUsedSlot(*tail_) + 1] = p;
  ++tail_->count;
}

void CommonArray_CL::Insert(std::uint32_t n, void* p) {
  Chunk* q = nullptr;
  int s = 0;
  if (n >= total_ || !Locate(n, &q, &s)) {
    Add(p);
    return;
  }
  // Take the run of pointers from slot s up to the first hole that balances
  // it; they move one slot up, or into a new chunk when they reach the end.
  void* taken[kChunkSlots];
  int taken_count = 0;
  int balance = 0;
  int stop = -1;
  for (int k = s; k < kChunkSlots; ++k) {
    if (q->slots[k]) {
      taken[taken_count++] = q->slots[k];
      q->slots[k] = nullptr;
      ++balance;
    } else {
      --balance;
    }
    if (balance == 0) {
      stop = k;
      break;
    }
  }
  if (stop >= 0) {
    for (int t = 0; t < taken_count; ++t) q->slots[stop - taken_count + 1 + t] = taken[t];
  } else {
    Chunk* c = new Chunk();
    for (int t = 0; t < taken_count; ++t) c->slots[t] = taken[t];
    c->count = taken_count;
    c->next = q->next;
    q->next = c;
    if (tail_ == q) tail_ = c;
    q->count -= taken_count;
  }
  q->slots[s] = p;
  ++q->count;
  ++total_;
}

void* CommonArray_CL::Remove(std::uint32_t n) {
  Chunk* q = nullptr;
  int s = 0;
  if (!Locate(n, &q, &s)) return nullptr;
  void* p = q->slots[s];
  q->slots[s] = nullptr;
  --q->count;
  --total_;
  // An emptied chunk other than the first leaves the chain, so the tail
  // always holds the last pointer for Pop.
  if (q->count == 0 && q != &first_) {
    Chunk* before = &first_;
    while (before->next != q) before = before->next;
    before->next = q->next;
    if (tail_ == q) tail_ = before;
    delete q;
  }
  return p;
}

void* CommonArray_CL::Pop() {
  if (total_ == 0) return nullptr;
  --total_;
  const int s = LastUsedSlot(*tail_);
  void* p = tail_->slots[s];
  tail_->slots[s] = nullptr;
  --tail_->count;
  if (tail_ != &first_ && tail_->count == 0) {
    Chunk* before = &first_;
    while (before->next != tail_) before = before->next;
    delete tail_;
    before->next = nullptr;
    tail_ = before;
  }
  return p;
}

void CommonArray_CL::Clear() {
  Chunk* c = first_.next;
  while (c) {
    Chunk* next = c->next;
    delete c;
    c = next;
  }
  first_ = Chunk();
  tail_ = &first_;
  total_ = 0;
}
