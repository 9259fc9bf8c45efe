/*
 * Checks a pointer stack that stores its entries in a linked list of ten-slot chunks, the first
 * embedded in the stack itself. The fixture pushes addresses of its own ints and walks the list,
 * so tests can compare the entry count with the chunks in use.
 */
#include <gtest/gtest.h>

#include "Control/cub_array.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class ArrayTest : public ::testing::Test {
 protected:
  // Distinct non-null pointers that are never dereferenced.
  void* Item(int i) { return &items_[i]; }
  void PushItems(int count) {
    for (int i = 0; i < count; ++i) stack_.Push(Item(i));
  }
  // Starts at the embedded First chunk, so even an empty stack counts 1.
  int ChunkCount() const {
    int n = 0;
    for (const CubArray_CL::Chunk* c = &stack_.First; c; c = c->Next) ++n;
    return n;
  }

  int items_[40] = {};
  CubArray_CL stack_;
};

TEST_F(ArrayTest, TenPointersStayInTheFirstChunk) {
  PushItems(10);
  EXPECT_EQ(stack_.GetCount(), 10);
  EXPECT_EQ(stack_.Last, &stack_.First);
  EXPECT_EQ(ChunkCount(), 1);

  stack_.Push(Item(10));
  EXPECT_EQ(ChunkCount(), 2);
  EXPECT_NE(stack_.Last, &stack_.First);
  EXPECT_EQ(stack_.Last->Used, 1);
  EXPECT_EQ(stack_.First.Used, 10);

  // Taking the only entry of the second chunk drops that chunk at once.
  EXPECT_EQ(stack_.Pop(), Item(10));
  EXPECT_EQ(ChunkCount(), 1);
  EXPECT_EQ(stack_.Last, &stack_.First);
  EXPECT_EQ(stack_.First.Next, nullptr);
  EXPECT_EQ(stack_.GetCount(), 10);
}

TEST_F(ArrayTest, PopsInReverseOrderAcrossChunks) {
  stack_.Push(Item(0));
  stack_.Push(Item(1));
  EXPECT_EQ(stack_.Pop(), Item(1));
  EXPECT_EQ(stack_.Pop(), Item(0));

  PushItems(25);
  EXPECT_EQ(ChunkCount(), 3);
  for (int i = 24; i >= 0; --i) {
    ASSERT_EQ(stack_.Pop(), Item(i)) << i;
    ASSERT_EQ(stack_.GetCount(), i);
    // This is i / 10 rounded up: 20 left gives 29 / 10 = 2, while 0 left still keeps the embedded
    // chunk.
    ASSERT_EQ(ChunkCount(), i == 0 ? 1 : (i + 9) / 10);
  }
  EXPECT_EQ(stack_.Pop(), nullptr);
}

TEST_F(ArrayTest, PopOnAnEmptyStackAnswersNull) {
  EXPECT_EQ(stack_.Pop(), nullptr);
  EXPECT_EQ(stack_.GetCount(), 0);
  stack_.Push(Item(3));
  EXPECT_EQ(stack_.Pop(), Item(3));
  EXPECT_EQ(stack_.Pop(), nullptr);
  EXPECT_EQ(stack_.GetCount(), 0);
}

TEST_F(ArrayTest, NullIsNotPushed) {
  // Pop answers null when empty, so a stored null could not be told apart from that.
  stack_.Push(nullptr);
  EXPECT_EQ(stack_.GetCount(), 0);
  EXPECT_EQ(stack_.First.Used, 0);
}

TEST_F(ArrayTest, ClearFreesTheExtraChunksAndTheStackStaysUsable) {
  PushItems(25);
  stack_.Clear();
  EXPECT_EQ(stack_.GetCount(), 0);
  EXPECT_EQ(ChunkCount(), 1);
  EXPECT_EQ(stack_.Last, &stack_.First);
  EXPECT_EQ(stack_.First.Used, 0);
  for (void* slot : stack_.First.Slots) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(stack_.Pop(), nullptr);

  // Ten entries refill the first chunk and two need a new one, so the third pop below crosses
  // back.
  PushItems(12);
  EXPECT_EQ(ChunkCount(), 2);
  EXPECT_EQ(stack_.Pop(), Item(11));
  EXPECT_EQ(stack_.Pop(), Item(10));
  EXPECT_EQ(stack_.Pop(), Item(9));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
