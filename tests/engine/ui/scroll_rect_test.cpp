// Scroll view motion: ends hold (elastic or clamped), a fling glides and
// comes to rest, and the normalised position maps to the list's ends.
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace vt::testing {
namespace {

class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject& view = MakeBox("scroll", *canvas, {400, 400});  // covers y 600..1000
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<ScrollRect>();
    GameObject& c = ui::NewElement("content", &view);
    content = &ui::RectOf(c);
    content->Place({0.5f, 1}, {0.5f, 1}, {400, 1000}, {0, 0});
    scroll->content = content;
  }
  float y() { return content->anchoredPosition().y; }
  // Drags by dy in steps of `step` per frame.
  void DragBy(float dy, float step) {
    Vec2 p{450, 800};
    Down(p);
    for (float done = 0; done < std::fabs(dy); done += step) {
      p.y += dy > 0 ? step : -step;
      MoveTo(p);
    }
    Up(p);
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, PullingPastTheTopStretchesLessThanTheFingerAndSpringsBack) {
  Down({450, 800});
  MoveTo({450, 700});
  MoveTo({450, 600});  // 200 units down, past the top end
  EXPECT_LT(y(), 0);
  EXPECT_GT(y(), -100) << "overstretch resists the finger";
  Up({450, 600});
  Frames(120);
  EXPECT_EQ(y(), 0) << "settles exactly on the end, not near it";
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollTest, AFlingGlidesThenComesToRestInsideTheEnds) {
  DragBy(300, 30);
  float released = y();
  Frames(2);
  EXPECT_GT(y(), released) << "inertia carries on after release";
  Frames(600);
  float rest = y();
  Frames(30);
  EXPECT_EQ(y(), rest) << "the glide stops";
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  EXPECT_GE(rest, 0);
  EXPECT_LE(rest, 600);

  // A hard fling past the bottom end comes back to it.
  DragBy(900, 90);
  Frames(600);
  EXPECT_EQ(y(), 600);

  // A tap catches a glide.
  scroll->setNormalizedPosition({0, 1});
  DragBy(200, 40);
  Tap({450, 800});
  float caught = y();
  Frames(10);
  EXPECT_EQ(y(), caught);
}

TEST_F(ScrollTest, ClampedNeverLeavesTheEnds) {
  scroll->movementType = ScrollRect::Movement::Clamped;
  DragBy(1500, 100);
  EXPECT_EQ(y(), 600);
  Frames(60);
  EXPECT_EQ(y(), 600);
  DragBy(-2000, 100);
  EXPECT_EQ(y(), 0);
}

TEST_F(ScrollTest, NormalisedPositionMapsToTheEnds) {
  scroll->setNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(y(), 600) << "0 shows the bottom end";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(y(), 300);
  scroll->setVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(y(), 0);

  // Content shorter than the view rests at the top whatever was asked.
  content->setSizeDelta({400, 100});
  content->setAnchoredY(-150);
  Frames(120);
  EXPECT_EQ(y(), 0);
}

TEST_F(ScrollTest, Sideways) {
  scroll->vertical = false;
  scroll->horizontal = true;
  scroll->movementType = ScrollRect::Movement::Clamped;
  content->Place({0, 0.5f}, {0, 0.5f}, {1000, 400}, {0, 0});  // its left edge on the view's
  Down({450, 800});
  for (int i = 1; i <= 10; ++i) MoveTo({450 - 150.0f * i, 800});
  Up({-1050, 800});
  EXPECT_EQ(content->anchoredPosition().x, -600) << "the right end stops it";
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);
  scroll->setNormalizedPosition({0, 0});
  EXPECT_EQ(content->anchoredPosition().x, 0);
  EXPECT_EQ(content->anchoredPosition().y, 0) << "the other axis is left alone";
}

// A panel refreshing its list empties the viewport (the content goes with
// it) or drops the viewport itself while the list may still be gliding. The
// scroll view must let go of what is gone and take a new content later.
TEST_F(ScrollTest, ContentOrViewportDestroyedMidGlideIsLetGo) {
  for (bool dropViewport : {false, true}) {
    SCOPED_TRACE(dropViewport ? "viewport destroyed" : "viewport emptied");
    GameObject& view = ui::NewElement("viewport", &scroll->gameObject(), {0.5f, 0.5f}, {400, 400});
    GameObject& c = ui::NewElement("content", &view);
    ui::RectOf(c).Place({0.5f, 1}, {0.5f, 1}, {400, 1000}, {0, 0});
    scroll->viewport = &ui::RectOf(view);
    scroll->content = &ui::RectOf(c);
    DragBy(300, 30);
    ASSERT_NE(scroll->velocity(), (Vec2{0, 0})) << "still gliding";

    if (dropViewport) {
      GameObject::Destroy(view);
    } else {
      for (GameObject* child : std::vector<GameObject*>(view.children())) GameObject::Destroy(*child);
    }
    Frames(30);  // objects are freed at the end of the first frame; the rest must not touch them
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1})) << "no content: the rest position";

    // A new list under the scroll object scrolls again.
    GameObject& fresh = ui::NewElement("content", &scroll->gameObject());
    RectTransform& rt = ui::RectOf(fresh);
    rt.Place({0.5f, 1}, {0.5f, 1}, {400, 1000}, {0, 0});
    if (dropViewport) scroll->viewport = nullptr;
    scroll->content = &rt;
    DragBy(100, 20);
    EXPECT_GT(rt.anchoredPosition().y, 50);
    GameObject::Destroy(fresh);
    Frames(1);
  }
}

}  // namespace
}  // namespace vt::testing
