// Anchors, pivots and the canvas mapping: the placement every panel layout
// stands on, where a wrong sign moves things quietly off screen.
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace vt::testing {
namespace {

void ExpectTransformRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPos, sizeDelta;
  Rect expected;  // canvas units, inside a parent covering x 250..650, y 700..900
};

const PlacementCase kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {400, 775, 100, 50}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {260, 830, 100, 50}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 40}, {585, 705, 60, 40}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {250, 700, 400, 200}},
    {"stretched and inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {260, 720, 380, 160}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {250, 860, 400, 30}},
    {"pivot at lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {450, 800, 100, 50}},
    {"middle half", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 20}, {350, 790, 200, 20}},
    {"moved stretch", {0, 0}, {1, 1}, {0, 0}, {15, -5}, {0, 0}, {265, 695, 400, 200}},
};

// The child's placement must not depend on where the parent keeps its pivot.
TEST_F(UiTest, AnchorsAndPivotsPlaceTheRectangleWhateverTheParentPivot) {
  for (Vec2 parentPivot : {Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{1, 1}, Vec2{0.2f, 0.7f}}) {
    GameObject& parent = ui::NewElement("parent", canvas);
    Vec2 size{400, 200};
    ui::RectOf(parent).Place({0.5f, 0.5f}, parentPivot, size, (parentPivot - Vec2{0.5f, 0.5f}).scaled(size));
    for (const auto& c : kPlacements) {
      GameObject& child = ui::NewElement(c.name, &parent);
      RectTransform& rt = ui::RectOf(child);
      rt.setAnchors(c.anchorMin, c.anchorMax);
      rt.setPivot(c.pivot);
      rt.setSizeDelta(c.sizeDelta);
      rt.setAnchoredPosition(c.anchoredPos);
      std::string what = std::string(c.name) + " with parent pivot " + std::to_string(parentPivot.x) + "," +
                         std::to_string(parentPivot.y);
      ExpectTransformRect(rt.canvasRect(), c.expected, what);
      // The pivot's world position is the Transform's, for code that follows elements.
      Rect r = c.expected;
      Vec2 pivotAt{r.x + c.pivot.x * r.w, r.y + c.pivot.y * r.h};
      EXPECT_NEAR(child.transform().position().x, pivotAt.x, 1e-3) << what;
      EXPECT_NEAR(child.transform().position().y, pivotAt.y, 1e-3) << what;
    }
    GameObject::Destroy(parent);
    World::Instance().FlushDestroyed();
  }
}

TEST_F(UiTest, ResizingTheParentKeepsAnchoredPositionsAndStretches) {
  GameObject& parent = ui::NewElement("parent", canvas, {0.5f, 0.5f}, {400, 200});
  GameObject& fill = ui::NewElement("fill", &parent);
  ui::RectOf(fill).Stretch(10);
  GameObject& corner = ui::NewElement("corner", &parent);
  ui::RectOf(corner).Place({1, 1}, {1, 1}, {50, 50}, {-5, -5});

  ui::RectOf(parent).setSizeDelta({600, 400});
  ui::UpdateLayout();
  ExpectTransformRect(ui::RectOf(fill).canvasRect(), {160, 610, 580, 380}, "stretched child");
  ExpectTransformRect(ui::RectOf(corner).canvasRect(), {695, 945, 50, 50}, "corner child");
  EXPECT_EQ(ui::RectOf(corner).anchoredPosition(), (Vec2{-5, -5}));
}

// Sizes are kept between changes; each thing a stretched grandchild's size
// hangs on must reach it at once, without a layout pass in between.
TEST_F(UiTest, AStretchedSizeFollowsEveryChangeUpItsChain) {
  GameObject& wide = ui::NewElement("wide", canvas, {0.5f, 0.5f}, {600, 300});
  GameObject& narrow = ui::NewElement("narrow", canvas, {0.5f, 0.5f}, {200, 100});
  GameObject& middle = ui::NewElement("middle", &wide);
  ui::RectOf(middle).Stretch(10);
  GameObject& leaf = ui::NewElement("leaf", &middle);
  ui::RectOf(leaf).Stretch(0);
  GameObject& bare = GameObject::Create("bare", canvas);
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec2 leafSize;
  };
  const Step steps[] = {
      {"as made", [] {}, {580, 280}},
      {"grandparent resized", [&] { ui::RectOf(wide).setSizeDelta({400, 300}); }, {380, 280}},
      {"parent moved to another grandparent", [&] { middle.SetParent(&narrow); }, {180, 80}},
      {"parent's anchors changed", [&] { ui::RectOf(middle).setAnchors({0, 0}, {0.5f, 1}); }, {80, 80}},
      {"parent's inset changed through an edge", [&] { ui::RectOf(middle).setOffsetMin({0, 0}); }, {90, 90}},
      {"parent under an object that is no element", [&] { middle.SetParent(&bare); }, {-10, -10}},
      {"that object becomes an element of the default size", [&] { ui::RectOf(bare); }, {40, 90}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_NEAR(ui::RectOf(leaf).size().x, step.leafSize.x, 1e-3);
    EXPECT_NEAR(ui::RectOf(leaf).size().y, step.leafSize.y, 1e-3);
  }
}

// Game code moves UI elements through their Transform too (to follow another
// element); the move must stick and show up as the anchored position.
TEST_F(UiTest, MovingTheTransformBecomesTheAnchoredPosition) {
  GameObject& a = ui::NewElement("a", canvas, {0, 1}, {100, 100}, {100, -100});
  a.transform().setPosition({300, 1200});
  ui::UpdateLayout();
  EXPECT_EQ(a.transform().position(), (Vec2{300, 1200}));
  EXPECT_EQ(ui::RectOf(a).anchoredPosition(), (Vec2{300, 1200 - 1600}));
  ui::RectOf(a).setAnchoredY(-50);
  EXPECT_EQ(a.transform().position(), (Vec2{300, 1550}));
}

TEST_F(UiTest, SizeHelpersAndOffsetsKeepTheOtherEdges) {
  GameObject& parent = ui::NewElement("parent", canvas, {0.5f, 0.5f}, {400, 200});
  GameObject& bar = ui::NewElement("bar", &parent);
  RectTransform& rt = ui::RectOf(bar);
  rt.Stretch();
  rt.SetSizeWithCurrentAnchors(Axis::Vertical, 30);
  EXPECT_NEAR(rt.size().y, 30, 1e-4);
  EXPECT_NEAR(rt.size().x, 400, 1e-4);

  rt.Stretch();
  rt.setOffsetMin({20, 10});  // lower-left corner moves in, upper-right stays
  ExpectTransformRect(rt.canvasRect(), {270, 710, 380, 190}, "after offsetMin");
  rt.setOffsetMax({-30, 0});
  ExpectTransformRect(rt.canvasRect(), {270, 710, 350, 190}, "after offsetMax");
}

TEST_F(UiTest, ScaleAndRotationApplyToCornersAndHits) {
  GameObject& panel = ui::NewElement("panel", canvas, {0.5f, 0.5f}, {400, 400});
  GameObject& bar = ui::NewElement("bar", &panel, {0.5f, 0.5f}, {200, 20});
  panel.transform().setLocalScale({0.5f, 0.5f});
  ExpectTransformRect(ui::RectOf(bar).canvasRect(), {400, 795, 100, 10}, "scaled");

  panel.transform().setLocalScale({1, 1});
  bar.transform().setLocalRotation(90);
  EXPECT_TRUE(ui::RectOf(bar).ContainsCanvasPoint({450, 890}));
  EXPECT_FALSE(ui::RectOf(bar).ContainsCanvasPoint({540, 800}));

  panel.transform().setLocalScale({0, 0});  // a pop-up closed down to nothing
  EXPECT_FALSE(ui::RectOf(bar).ContainsCanvasPoint({450, 800}));
}

struct ViewCase {
  Vec2 output;
  Vec2 canvasSize;
  float scale;
  Vec2 offset;
};

TEST(CanvasView, FollowsTheOutputShape) {
  const ViewCase cases[] = {
      {{540, 960}, {900, 1600}, 0.6f, {0, 0}},        // 9:16, the default window
      {{1080, 2400}, {900, 2000}, 1.2f, {0, 0}},      // a tall phone: more height
      {{1280, 720}, {900, 1600}, 0.45f, {437.5f, 0}},  // landscape: portrait canvas with bars
      {{768, 1024}, {900, 1600}, 0.64f, {96, 0}},      // a tablet: bars as well
  };
  for (const auto& c : cases) {
    ui::SetOutputSize(c.output);
    const ui::CanvasView& v = ui::View();
    EXPECT_EQ(v.canvasSize, c.canvasSize) << c.output.x << "x" << c.output.y;
    EXPECT_NEAR(v.scale, c.scale, 1e-5);
    EXPECT_NEAR(v.offsetPx.x, c.offset.x, 1e-3);
    // The canvas' top-left is the output's top-left after the bar; y flips.
    Vec2 topLeft = ui::CanvasToScreen({0, c.canvasSize.y});
    EXPECT_NEAR(topLeft.x, c.offset.x, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    Vec2 back = ui::ScreenToCanvas(ui::CanvasToScreen({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
  ui::SetOutputSize({0, 0});  // a minimised window reports nothing: the view stays
  EXPECT_EQ(ui::View().outputPx, (Vec2{768, 1024}));
  ui::SetOutputSize({540, 960});
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

// The tutorial puts a pointer over a world object by turning its screen point
// into a local point of the pointer's parent; turned and scaled parents included.
TEST_F(UiTest, ScreenPointsMapIntoAnElementsOwnSpace) {
  GameObject& holder = ui::NewElement("holder", canvas, {0.5f, 0.5f}, {200, 200}, {100, 0});
  holder.transform().setLocalRotation(90);
  holder.transform().setLocalScale({2, 2});
  Vec2 screen = ui::CanvasToScreen({550, 860});  // 60 units above the holder's pivot at (550, 800)
  Vec2 local = ui::ScreenToLocal(ui::RectOf(holder), screen);
  EXPECT_NEAR(local.x, 30, 1e-3) << "up on the canvas is +x for a parent turned by 90°, halved by its scale";
  EXPECT_NEAR(local.y, 0, 1e-3);

  GameObject& pointer = ui::NewElement("pointer", &holder, {0.5f, 0.5f}, {10, 10});
  ui::RectOf(pointer).setAnchoredPosition(local);
  Vec2 back = ui::ScreenPositionOf(ui::RectOf(pointer));
  EXPECT_NEAR(back.x, screen.x, 1e-3);
  EXPECT_NEAR(back.y, screen.y, 1e-3);
}

}  // namespace
}  // namespace vt::testing
