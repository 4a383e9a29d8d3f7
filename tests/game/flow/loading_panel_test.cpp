// The loading panel's bar and tip line.
#include "game/flow/loading_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "game/config/config_tables.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

class LoadingPanelTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    vt::World::Reset();
    vt::Clock::Reset();
    vt::Frame::SetFixedStep(1.0 / 60.0);
    vt::Assets::Clear();
    vt::Assets::SetDataFolder(VT_DATA_DIR "/");
    BuildLoadingPanel();
    ASSERT_NE(LoadingPanel::Instance(), nullptr);
  }
  void TearDown() override {
    vt::World::Reset();
    vt::Assets::Clear();
    vt::Assets::SetDataFolder("");
    SurvivalTest::TearDown();
  }
  LoadingPanel& panel() { return *LoadingPanel::Instance(); }
};

TEST_F(LoadingPanelTest, TheBarMovesToItsShareOverAFifthOfASecond) {
  panel().Show();
  panel().UpdateProgress(0.5f);
  vt::Frame::StepSeconds(0.1);
  EXPECT_GT(panel().barWidth(), 0);
  EXPECT_LT(panel().barWidth(), 349);
  vt::Frame::StepSeconds(0.15);
  EXPECT_NEAR(panel().barWidth(), 349, 0.01);

  // A new step starts from where the bar stands; Complete jumps to its end.
  panel().UpdateProgress(1.0f);
  vt::Frame::Step();
  EXPECT_GT(panel().barWidth(), 349);
  panel().Complete();
  EXPECT_FLOAT_EQ(panel().barWidth(), LoadingPanel::bar_max_width);
  EXPECT_FALSE(panel().gameObject().activeSelf());

  // Shown again mid-animation: empty, and the old animation does not return.
  panel().Show();
  panel().UpdateProgress(0.5f);
  panel().Show();
  vt::Frame::StepSeconds(0.3);
  EXPECT_TRUE(panel().gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel().barWidth(), 0);
}

// Frames stop waiting for the display exactly while the panel covers the
// screen; a headless run still draws every frame it is asked for.
TEST_F(LoadingPanelTest, FramesAreFastOnlyWhileThePanelIsUp) {
  vt::Platform& platform = vt::Platform::Instance();
  EXPECT_TRUE(platform.fastFrames()) << "the panel is up from the first frame";
  EXPECT_TRUE(platform.DueToDraw());
  panel().Complete();
  EXPECT_FALSE(platform.fastFrames());
  panel().Show();
  EXPECT_TRUE(platform.fastFrames());
  vt::World::Reset();
  EXPECT_FALSE(platform.fastFrames()) << "a panel torn down leaves the frames as they were";
}

TEST_F(LoadingPanelTest, TipsComeFromTheBoardOnlyOnceTheConfigurationIsRead) {
  AddText("tips.test.only", "Only tip");
  BoardTipsCfg row;
  row.ID = 1;
  row.tips = "tips.test.only";
  BoardTipsCfgMgr::Instance().mDict[1] = row;
  panel().Show();
  EXPECT_EQ(panel().lbl_tips->text(), LoadingFirstTip());
  panel().OnConfigFileLoaded();
  EXPECT_EQ(panel().lbl_tips->text(), "Only tip");

  // With no tips at all the line keeps what it shows.
  BoardTipsCfgMgr::Instance().mDict.clear();
  panel().lbl_tips->setText("kept");
  panel().Show();
  EXPECT_EQ(panel().lbl_tips->text(), "kept");
}

}  // namespace
