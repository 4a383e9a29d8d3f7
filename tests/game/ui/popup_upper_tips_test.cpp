// The sliding notice: where it is along its 2.7 s, that it goes away, that a
// missing icon leaves the text alone, that notices overlap, and the fade that
// replaces the slide with reduced motion.
#include "game/ui/popup_upper_tips.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/routines.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "game/core/asset_manager.h"
#include "game/ui/ui_hooks.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

class PopupUpperTipsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A run's loading caches the template; the notice is made from the cache.
    vt::RoutineHandle load =
        vt::Routines::Start(AssetManager::Instance().GetObjectAsync<ObjectTemplate>(PopupUpperTips::kTemplate));
    for (int i = 0; i < 60 && vt::Routines::IsRunning(load); ++i) Frames(1);
    ASSERT_TRUE(AssetManager::Instance().IsCached(PopupUpperTips::kTemplate));
    popupRoot = &vt::ui::AddElement(*root, {.name = "popup_root"});
    UIHooks::popupRoot = [this] { return popupRoot; };
  }
  // Needs a living notice, since it dereferences the reference; once the notice is destroyed the
  // reference itself tests false.
  static float Y(vt::ObjectRef notice) { return vt::ui::RectOf(*notice.get()).anchoredPosition().y; }
  static vt::GameObject& Icon(vt::ObjectRef notice) { return *notice.get()->Find("img_icon"); }

  vt::GameObject* popupRoot = nullptr;
};

// The 2.7 s are 162 frames: 24 sliding in, 120 at rest and 18 sliding out. The waits below add
// 117, 12 and 9 frames to the first 24, so the checks fall on frames 141, 153 and 162.
TEST_F(PopupUpperTipsTest, ANoticeSlidesDownStaysAndSlidesBackThenGoes) {
  vt::ObjectRef notice = PopupUpperTips::Show("icon_character_01", "New character unlocked!");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice.get()->parent(), popupRoot);
  EXPECT_EQ(notice.get()->GetComponent<PopupUpperTips>()->lbl_tips->text(), "New character unlocked!");
  EXPECT_FLOAT_EQ(Y(notice), PopupUpperTips::kHiddenY);

  // A smaller y is further down, so the minimum over the slide catches the overshoot that the
  // final position no longer shows.
  float lowest = 0;
  for (int frame = 0; frame < 24; ++frame) {  // the 0.4 s slide in
    Frames(1);
    lowest = std::min(lowest, Y(notice));
  }
  EXPECT_LT(lowest, PopupUpperTips::kShownY) << "out-back overshoots on the way down";
  EXPECT_FLOAT_EQ(Y(notice), PopupUpperTips::kShownY);
  EXPECT_TRUE(Icon(notice).activeSelf()) << "the icon arrived";
  // Stops at frame 141, three frames before the rest ends at 144.
  Seconds(1.95);
  EXPECT_FLOAT_EQ(Y(notice), PopupUpperTips::kShownY) << "two seconds still";
  Seconds(0.2);
  EXPECT_GT(Y(notice), PopupUpperTips::kShownY) << "on its way back up";
  Seconds(0.15);
  EXPECT_FALSE(notice) << "destroyed once back up, 2.7 s after it was shown";
}

// The first second ends at frame 60, well inside the rest. The next 1.8 s reach frame 168, past
// the end at 162, so a failed icon load must not keep the notice alive.
TEST_F(PopupUpperTipsTest, AnIconThatCannotBeLoadedLeavesTheTextShowing) {
  vt::ObjectRef notice = PopupUpperTips::Show("icon_that_is_not_there", "Tutorial complete");
  ASSERT_TRUE(notice);
  Seconds(1);
  EXPECT_EQ(notice.get()->GetComponent<PopupUpperTips>()->lbl_tips->text(), "Tutorial complete");
  EXPECT_FLOAT_EQ(Y(notice), PopupUpperTips::kShownY);
  EXPECT_FALSE(Icon(notice).activeSelf()) << "no white square where the icon would be";
  Seconds(1.8);
  EXPECT_FALSE(notice);
}

// When the second notice appears the first is 1 s old. After 1.75 s more, the first has had 2.75 s
// and is gone, while the second is 1.75 s old and still at rest, which lasts until 2.4 s.
TEST_F(PopupUpperTipsTest, NoticesShownCloseTogetherRunOnTheirOwn) {
  vt::ObjectRef first = PopupUpperTips::Show("icon_character_01", "one");
  Seconds(1);
  vt::ObjectRef second = PopupUpperTips::Show("icon_character_02", "two");
  Seconds(1.75);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_FLOAT_EQ(Y(second), PopupUpperTips::kShownY);

  UIHooks::popupRoot = nullptr;
  EXPECT_EQ(PopupUpperTips::Show("icon_character_01", "nowhere"), nullptr) << "no popup root: nothing, no crash";
}

// The setting is changed before Show because the notice takes its starting place and alpha at
// once, before a frame has run. The later checks fall at 0.5 s, 2.6 s and 2.75 s, on both sides of
// the 2.7 s end.
TEST_F(PopupUpperTipsTest, WithReducedMotionANoticeFadesInPlaceForAsLong) {
  vt::ui::SetReducedMotion(true);
  vt::ObjectRef notice = PopupUpperTips::Show("icon_character_01", "calm");
  ASSERT_TRUE(notice);
  // Looks the group up again at each call, so it may be used only while the notice exists.
  auto alpha = [&] { return notice.get()->GetComponent<vt::CanvasGroup>()->alpha(); };
  EXPECT_FLOAT_EQ(Y(notice), PopupUpperTips::kShownY) << "no slide";
  EXPECT_EQ(alpha(), 0);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(Y(notice), PopupUpperTips::kShownY);
  Seconds(2.1);
  EXPECT_TRUE(notice) << "it lasts as long as a sliding one";
  Seconds(0.15);
  EXPECT_FALSE(notice);
}

}  // namespace
