// The shared pop-in and pop-out as the game's panels drive it: its numbers,
// both interruptions, and the fades that stand in for it with reduced motion.
#include "game/ui/ui_common_anim.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/panel.h"
#include "engine/ui/selectable.h"

namespace {

class UICommonAnimTest : public ::testing::Test {
 protected:
  // Clock, frame phases and world are cleared first, so nothing left running by an earlier test
  // can move this panel. The fixed step makes durations countable: 0.3 s is exactly 18 frames. The
  // panel starts inactive so that a test can see ShowAnim activate it, and the animation object is
  // made last because it needs the finished mask and content.
  void SetUp() override {
    vt::World::Reset();
    vt::Clock::Reset();
    vt::Frame::ClearPhases();
    vt::Frame::SetFixedStep(1.0 / 60.0);
    vt::ui::SetReducedMotion(false);
    vt::GameObject& screen = vt::ui::NewElement("UIRoot", nullptr);
    screen.AddComponent<vt::Canvas>();
    panel = &vt::ui::AddPanel(screen, {.name = "UIPanelTest", .box = {600, 600}});
    panel->SetActive(false);
    mask = panel->Find("img_mask")->GetComponent<vt::Image>();
    content = panel->Find("tran_root");
    anim = UICommonAnim(*panel, *mask, *content);
  }
  void TearDown() override {
    // Reduced motion is a global setting, so it is put back even when a test stops early with it
    // on.
    vt::ui::SetReducedMotion(false);
    vt::World::Reset();
  }

  void Seconds(double s) { vt::Frame::StepFrames(static_cast<int>(s * 60 + 0.5)); }
  float Scale() const { return content->transform().localScale().x; }
  // Content without a canvas group counts as fully opaque.
  float ContentAlpha() const {
    auto* group = content->GetComponent<vt::CanvasGroup>();
    return group ? group->alpha() : 1;
  }
  bool MaskTakesTaps() const { return anim.btn_mask()->interactable(); }

  vt::GameObject* panel = nullptr;
  vt::Image* mask = nullptr;
  vt::GameObject* content = nullptr;
  UICommonAnim anim;
};

TEST_F(UICommonAnimTest, PopInSpringsToFullSizeAndPopOutDeactivatesBeforeTheMaskHasFaded) {
  ASSERT_NE(anim.btn_mask(), nullptr) << "the mask's button is found";
  anim.ShowAnim();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Scale(), 0);
  EXPECT_TRUE(MaskTakesTaps());
  float widest = 0;
  // These 18 frames are the whole 0.3 s pop-in; the widest scale has to be gathered on the way, as
  // the last frame is back at 1.
  for (int frame = 0; frame < 18; ++frame) {
    vt::Frame::Step();
    widest = std::max(widest, Scale());
  }
  EXPECT_GT(widest, 1.0f) << "out-back overshoots before it settles";
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(mask->alpha(), 0.7f);

  anim.HideAnim();
  EXPECT_FALSE(MaskTakesTaps()) << "at once, so a second tap on the background does nothing";
  // Rounds to 11 of the shrink's 12 frames, so the panel is still active. The next 0.04 s adds 2
  // frames and reaches 13, past the shrink but short of the mask fade's 18.
  Seconds(0.18);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(0.04);
  EXPECT_FALSE(panel->activeSelf()) << "deactivated once the 0.2 s shrink ends";
  EXPECT_GT(mask->alpha(), 0) << "while the 0.3 s mask fade is still under way";
}

TEST_F(UICommonAnimTest, EachInterruptionStartsTheOtherAnimationFromItsOwnStart) {
  // Hidden halfway through the pop-in: the content jumps to full size, then shrinks.
  anim.ShowAnim();
  Seconds(0.1);
  ASSERT_LT(Scale(), 1);
  anim.HideAnim();
  EXPECT_FLOAT_EQ(Scale(), 1);
  // Runs 6 of the shrink's 12 frames, leaving its deactivation pending when the panel is shown
  // again.
  Seconds(0.1);
  EXPECT_LT(Scale(), 1);
  EXPECT_GT(Scale(), 0);

  // Shown again halfway through the pop-out: from scale 0, and never deactivated.
  anim.ShowAnim();
  EXPECT_EQ(Scale(), 0);
  EXPECT_TRUE(MaskTakesTaps());
  // The old shrink had 6 frames left, so 30 frames would reveal a deactivation that had survived
  // the second ShowAnim.
  Seconds(0.5);
  EXPECT_TRUE(panel->activeSelf()) << "the cancelled pop-out's deactivation never runs";
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(mask->alpha(), 0.7f);
}

TEST_F(UICommonAnimTest, ReducedMotionFadesTheContentAtFullSizeInstead) {
  vt::ui::SetReducedMotion(true);
  anim.ShowAnim();
  EXPECT_FLOAT_EQ(Scale(), 1) << "nothing grows";
  EXPECT_EQ(ContentAlpha(), 0);
  // The extra 0.02 s is a little over one frame, enough to pass the end of the fade even after
  // rounding.
  Seconds(vt::ui::kReducedMotionSeconds + 0.02);
  EXPECT_FLOAT_EQ(ContentAlpha(), 1);

  anim.HideAnim();
  // Three frames in, the fade-out has begun but the panel is not yet deactivated.
  Seconds(0.05);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_LT(ContentAlpha(), 1);
  anim.ShowAnim();  // interrupted: fades in again from clear, not deactivated
  EXPECT_EQ(ContentAlpha(), 0);
  Seconds(0.3);
  EXPECT_TRUE(panel->activeSelf());
  anim.HideAnim();
  Seconds(vt::ui::kReducedMotionSeconds + 0.02);
  EXPECT_FALSE(panel->activeSelf());

  // Back to full motion after a fade-out: the content is not left see-through.
  vt::ui::SetReducedMotion(false);
  // No frame runs before the checks below, so ShowAnim itself must restore the alpha that the
  // fade-out lowered, as well as set the scale to 0.
  anim.ShowAnim();
  EXPECT_EQ(ContentAlpha(), 1);
  EXPECT_EQ(Scale(), 0);
}

}  // namespace
