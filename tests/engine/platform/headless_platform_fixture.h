// A test fixture with the headless platform open on a small screen (64 × 48):
// a real software renderer to upload textures to and draw into.
//
// Depends on: engine/platform/platform.h, GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace vt::testing {

class HeadlessPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformConfig config;
    config.headless = true;
    config.windowWidth = 64;
    config.windowHeight = 48;
    ASSERT_TRUE(Platform::Instance().Init(config));
  }
  void TearDown() override { Platform::Instance().Shutdown(); }
};

}  // namespace vt::testing
