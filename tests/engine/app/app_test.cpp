// The app runner hands the process back as it found it: a headless run
// switches art and sounds to keep only their sizes, and the next run in the
// same process (a test, a second start) must not inherit that.
#include "engine/app/app.h"

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/render/sprite.h"
#include "engine/time/frame.h"

namespace vt {
namespace {

TEST(AppTest, ShutdownPutsBackTheSwitchesAHeadlessRunFlipped) {
  sound::UseSilentDriver();
  const double step = Frame::fixedStep();
  ASSERT_FALSE(Texture::artWaitsForFirstDraw());
  ASSERT_TRUE(sound::wantsSamples()) << "the silent driver mixes decoded samples unless told not to";

  AppConfig config;
  config.headless = true;
  config.dataFolder = VT_DATA_DIR;
  config.fixedStep = 0.1;
  config.seed = 1;  // not the clock: later tests in this process draw from the same generator
  ASSERT_TRUE(App::Init(config));
  EXPECT_TRUE(Texture::artWaitsForFirstDraw());
  EXPECT_FALSE(sound::wantsSamples());
  EXPECT_DOUBLE_EQ(Frame::fixedStep(), 0.1);
  Platform::Instance().SetScripted(true);  // as a scenario script's driver does
  App::Shutdown();

  EXPECT_FALSE(Platform::Instance().scripted());
  EXPECT_FALSE(Texture::artWaitsForFirstDraw());
  EXPECT_TRUE(sound::wantsSamples());
  EXPECT_DOUBLE_EQ(Frame::fixedStep(), step);
}

}  // namespace
}  // namespace vt
