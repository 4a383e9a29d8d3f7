// UI property tweens: each drives its property to the end, and all of an
// element's tweens stop together by its object.
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace vt::testing {
namespace {

TEST_F(UiTest, UiTweensReachTheirEndsAndStopTogetherByObject) {
  GameObject& obj = MakeBox("box", *canvas, {100, 100});
  RectTransform& rt = ui::RectOf(obj);
  Image& img = *obj.GetComponent<Image>();
  CanvasGroup& group = obj.AddComponent<CanvasGroup>();
  DOAnchorPos(rt, {40, -20}, 0.5f);
  DOSizeDelta(rt, {300, 50}, 0.5f);
  DOColor(img, Color::hex(0xd9694a), 0.5f);
  DOFade(group, 0, 0.5f);
  Frames(31);
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{40, -20}));
  EXPECT_EQ(rt.sizeDelta(), (Vec2{300, 50}));
  Color want = Color::hex(0xd9694a);
  EXPECT_NEAR(img.color().r, want.r, 1e-6);
  EXPECT_NEAR(img.color().g, want.g, 1e-6);
  EXPECT_NEAR(img.color().b, want.b, 1e-6);
  EXPECT_EQ(group.alpha(), 0);

  // A shake that loops forever, and a fade, stopped at once and jumped to their ends.
  DOAnchorPosX(rt, -2, 0.1f).SetRelative().SetLoops(-1, LoopType::Yoyo);
  DOFade(img, 0.25f, 1);
  DOFillAmount(img, 0.5f, 1);
  Frames(3);
  EXPECT_TRUE(Tweens::IsTweening(&obj));
  Tweens::Kill(&obj, true);
  EXPECT_FALSE(Tweens::IsTweening(&obj));
  EXPECT_FLOAT_EQ(img.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 38) << "one pass of the shake";
}

}  // namespace
}  // namespace vt::testing
