// A headless kit on the virtual clock, started and ended around each test.
#pragma once

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_test.h"

class HeadlessKit : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::test::Reset();
    kit::test::SetHeadless(true);
    kit::test::UseVirtualClock(0);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override {
    DxLib_End();
    kit::test::Reset();
  }
};
