// A headless kit on the virtual clock, started and ended around each test.
#pragma once

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

class HeadlessKit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness::StartHeadlessKit());
  }
  void TearDown() override {
    DxLib_End();
    kit::test::Reset();
  }
};
