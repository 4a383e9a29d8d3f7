// The tapped-button pulse: a punch that ends at rest and restarts from rest,
// its click, that rebinding the button's action keeps it, that a disabled
// button does neither, and the dim that replaces it with reduced motion.
#include "game/ui/button_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/selectable.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

class ButtonEffectTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    button = &vt::ui::AddButton(*root, {.name = "btn_buy", .sprite = "ui_button_primary", .box = {300, 110}});
    button->gameObject().AddComponent<ButtonEffect>();
    button->onClick.AddListener([this] { ++actions; });
  }
  float Scale() const { return button->transform().localScale().x; }
  // The widest the button gets over the next n frames.
  float WidestOver(int frames) {
    float widest = Scale();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      widest = std::max(widest, Scale());
    }
    return widest;
  }

  vt::Button* button = nullptr;
  int actions = 0;
};

TEST_F(ButtonEffectTest, ATapPunchesTheScaleBackToRestAndClicks) {
  Tap(*root, "btn_buy");
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(EffectPlayers(), 1u);
  EXPECT_GT(WidestOver(12), 1.05f);
  EXPECT_LE(WidestOver(0), 1.2f + 1e-4f);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(Scale(), 1) << "exactly at rest after 0.2 s";

  // A panel binding the button's action anew keeps the pulse and its click.
  button->onClick.SetListener([this] { actions += 10; });
  Tap(*root, "btn_buy");
  EXPECT_EQ(actions, 11);
  EXPECT_EQ(EffectPlayers(), 1u) << "a new click (the first one's player is gone with its clip)";
  EXPECT_NE(Scale(), 1);
}

TEST_F(ButtonEffectTest, ASecondTapRestartsThePulseFromRest) {
  button->Press();
  Frames(4);
  ASSERT_NE(Scale(), 1);
  button->Press();
  EXPECT_FLOAT_EQ(Scale(), 1) << "the running pulse jumps to its end first";
  EXPECT_LE(WidestOver(12), 1.2f + 1e-4f) << "so the new one does not swing around an offset";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(ButtonEffectTest, ADisabledButtonNeitherPulsesNorClicks) {
  button->setInteractable(false);
  TapAt({450, 800});
  Seconds(0.1);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(EffectPlayers(), 0u);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(ButtonEffectTest, WithReducedMotionTheButtonDimsInsteadOfSpringing) {
  vt::ui::SetReducedMotion(true);
  button->Press();
  EXPECT_EQ(EffectPlayers(), 1u) << "it still clicks";
  float dimmest = 1;
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1);
    dimmest = std::min(dimmest, button->gameObject().GetComponent<vt::CanvasGroup>()->alpha());
  }
  EXPECT_LT(dimmest, 0.8f);
  EXPECT_FLOAT_EQ(button->gameObject().GetComponent<vt::CanvasGroup>()->alpha(), 1);
}

}  // namespace
