// Hit-testing order and pointer routing: what is on top gets the tap, groups
// and switched-off hit-testers let it through, a drag is never a click.
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace vt::testing {
namespace {

const Vec2 kCentre{450, 800};

TEST_F(UiTest, TopMostTargetWinsAcrossCanvasesSiblingsAndNestedCanvases) {
  GameObject& below = MakeBox("below", *canvas, {300, 300});
  GameObject& above = MakeBox("above", *canvas, {300, 300});
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &above) << "later sibling is drawn on top";

  above.setSiblingIndex(0);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &below);

  // A second root canvas with a higher order covers the first one entirely.
  GameObject& popup = MakeCanvas("Popup", 5);
  GameObject& dialog = MakeBox("dialog", popup, {100, 100});
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &dialog);
  EXPECT_EQ(ui::RaycastCanvas(kCentre + Vec2{120, 0}), &below) << "outside the dialog";

  // A panel's own canvas with a higher order lifts it above the other root.
  GameObject& panel = MakeBox("panel", *canvas, {100, 100});
  // It has no hit-tester of its own and is served by the root canvas' one.
  panel.AddComponent<Canvas>().setSortingOrder(3);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &dialog) << "order 3 stays below the popup's 5";
  panel.GetComponent<Canvas>()->setSortingOrder(6);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &panel);
}

TEST_F(UiTest, GroupsRaycastersMasksAndFlagsDecideWhatCanBeHit) {
  GameObject& back = MakeBox("back", *canvas, {600, 600});
  GameObject& front = MakeBox("front", *canvas, {200, 200});
  CanvasGroup& group = front.AddComponent<CanvasGroup>();

  group.setAlpha(0);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &front) << "invisible but still blocking";
  group.setBlocksRaycasts(false);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &back);
  group.setBlocksRaycasts(true);
  front.GetComponent<Image>()->setRaycastTarget(false);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &back);
  front.GetComponent<Image>()->setRaycastTarget(true);

  // Switching the root's hit-tester off silences its canvas and the nested
  // canvases that lean on it, but not a nested canvas with its own (the
  // tutorial highlights one element this way).
  GameObject& lifted = MakeBox("lifted", back, {50, 50}, {200, 0});
  lifted.AddComponent<Canvas>().setSortingOrder(1002);
  canvas->GetComponent<GraphicRaycaster>()->set_enabled(false);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), nullptr);
  EXPECT_EQ(ui::RaycastCanvas(kCentre + Vec2{200, 0}), nullptr);
  lifted.AddComponent<GraphicRaycaster>();
  EXPECT_EQ(ui::RaycastCanvas(kCentre + Vec2{200, 0}), &lifted);
  canvas->GetComponent<GraphicRaycaster>()->set_enabled(true);

  // A mask hides what lies outside it from the pointer too.
  GameObject& view = MakeBox("view", *canvas, {100, 100}, {-200, 0});
  view.AddComponent<RectMask>();
  GameObject& entry = MakeBox("entry", view, {100, 300});
  EXPECT_EQ(ui::RaycastCanvas({250, 800}), &entry);
  EXPECT_EQ(ui::RaycastCanvas({250, 900}), &back) << "the entry's part outside the mask";

  // Labels let taps through to what is beneath them.
  GameObject& caption = ui::NewElement("caption", canvas, {0.5f, 0.5f}, {200, 200});
  caption.AddComponent<Label>().setText("x");
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &front);

  front.SetActive(false);
  EXPECT_EQ(ui::RaycastCanvas(kCentre), &back);
}

TEST_F(UiTest, ClicksNeedDownAndUpOnTheSameButtonWithoutADrag) {
  int a = 0, b = 0;
  Button& btnA = MakeButton("a", *canvas, {200, 100}, {0, 0}, &a);
  MakeButton("b", *canvas, {200, 100}, {0, 300}, &b);

  Tap(kCentre);
  EXPECT_EQ(a, 1) << "press and release in one frame";

  Down(kCentre);
  EXPECT_TRUE(btnA.pressed());
  EXPECT_EQ(btnA.targetGraphic()->tint(), btnA.tints().pressed);
  MoveTo(kCentre + Vec2{5, 3});  // a wobble under the threshold
  Up(kCentre + Vec2{5, 3});
  EXPECT_EQ(a, 2);
  EXPECT_FALSE(btnA.pressed());
  EXPECT_EQ(btnA.targetGraphic()->tint(), btnA.tints().normal);

  Down(kCentre);
  Up(kCentre + Vec2{0, 300});  // released over the other button
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);

  btnA.setInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(btnA.targetGraphic()->tint(), btnA.tints().disabled);
  btnA.setInteractable(true);

  CanvasGroup& group = btnA.gameObject().AddComponent<CanvasGroup>();
  group.setInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(a, 2) << "a non-interactable group disables the buttons in it";
}

TEST_F(UiTest, ButtonsShowTheirStatePicturesOrTints) {
  Button& btn = MakeButton("btn", *canvas, {200, 100}, {0, 0}, nullptr);
  Image& image = *btn.gameObject().GetComponent<Image>();
  auto normal = std::make_shared<Sprite>(), pressed = std::make_shared<Sprite>();
  btn.sprites().normal = normal;
  btn.sprites().pressed = pressed;
  btn.RefreshLook();
  EXPECT_EQ(image.sprite(), normal);
  Down(kCentre);
  EXPECT_EQ(image.sprite(), pressed);
  EXPECT_EQ(image.tint(), btn.tints().normal) << "its own picture, untinted";
  Up(kCentre);
  EXPECT_EQ(image.sprite(), normal);
  btn.setInteractable(false);
  EXPECT_EQ(image.sprite(), normal) << "no disabled picture: the normal one, greyed";
  EXPECT_EQ(image.tint(), btn.tints().disabled);
}

TEST_F(UiTest, ListenersCanBeAddedRemovedAndReplacedEvenWhileRunning) {
  int calls = 0;
  Button& btn = MakeButton("btn", *canvas, {200, 100}, {0, 0}, nullptr);
  int first = btn.onClick.AddListener([&] { calls += 1; });
  btn.onClick.AddListener([&] { calls += 10; });
  btn.Press();
  EXPECT_EQ(calls, 11);
  btn.onClick.RemoveListener(first);
  btn.Press();
  EXPECT_EQ(calls, 21);
  // A handler that rebinds its own button (as panels do on every opening).
  btn.onClick.SetListener([&] {
    calls += 100;
    btn.onClick.SetListener([&] { calls += 1000; });
  });
  btn.Press();
  btn.Press();
  EXPECT_EQ(calls, 1121);
  btn.onClick.RemoveAllListeners();
  btn.Press();
  EXPECT_EQ(calls, 1121);
}

// A finger that slides past the drag threshold meant a swipe, even over a
// plain button with nothing draggable under it, and even when it comes back
// or the whole slide arrives within one frame.
TEST_F(UiTest, APressThatTravelsPastTheThresholdIsNoClick) {
  int clicks = 0;
  Button& btn = MakeButton("btn", *canvas, {300, 200}, {0, 0}, &clicks);
  Vec2 away = kCentre + Vec2{ui::kDragThreshold + 2, 0};  // still on the button

  Down(kCentre);
  MoveTo(away);
  EXPECT_FALSE(btn.pressed()) << "the press is over once it turned into a swipe";
  MoveTo(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 0);

  ui::ProcessInputEvents({{InputEvent::Kind::PointerDown, ui::CanvasToScreen(kCentre)},
                          {InputEvent::Kind::PointerUp, ui::CanvasToScreen(away)}});
  EXPECT_EQ(clicks, 0) << "a fast slide within one frame";

  Tap(kCentre);
  EXPECT_EQ(clicks, 1) << "an honest tap still clicks";
}

// A list gliding after a fling: the first tap only stops it, the next one
// presses the entry under the finger.
TEST_F(UiTest, ATapOnAGlidingListStopsItAndClicksNothing) {
  GameObject& scroll = MakeBox("scroll", *canvas, {400, 400});
  scroll.AddComponent<RectMask>();
  ScrollRect& sr = scroll.AddComponent<ScrollRect>();
  GameObject& content = ui::NewElement("content", &scroll);
  RectTransform& rt = ui::RectOf(content);
  rt.Place({0.5f, 1}, {0.5f, 1}, {400, 3000}, {0, 0});
  sr.content = &rt;
  int clicks = 0;
  Button& entry = MakeButton("entry", content, {400, 3000}, {0, 0}, &clicks);
  ui::RectOf(entry.gameObject()).Stretch();

  Down(kCentre);
  for (int i = 1; i <= 5; ++i) MoveTo(kCentre + Vec2{0, 40.0f * i});
  Up(kCentre + Vec2{0, 200});
  ASSERT_GT(sr.velocity().length(), 300) << "the fling left the list gliding";

  Down(kCentre);
  EXPECT_FALSE(entry.pressed()) << "the entry does not light up under a catching finger";
  Up(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(sr.velocity(), (Vec2{0, 0}));
  float caught = rt.anchoredPosition().y;
  Frames(10);
  EXPECT_EQ(rt.anchoredPosition().y, caught);

  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

// A button inside a scroll view: a short press clicks it, a longer move
// scrolls and cancels the press.
TEST_F(UiTest, DragsBubbleToTheScrollViewAndCancelTheButton) {
  GameObject& scroll = MakeBox("scroll", *canvas, {400, 400});
  scroll.AddComponent<RectMask>();
  ScrollRect& sr = scroll.AddComponent<ScrollRect>();
  GameObject& content = ui::NewElement("content", &scroll);
  ui::RectOf(content).Place({0.5f, 1}, {0.5f, 1}, {400, 1000}, {0, 0});
  sr.content = &ui::RectOf(content);
  int clicks = 0;
  Button& btn = MakeButton("btn", content, {300, 100}, {0, 0}, &clicks);
  ui::RectOf(btn.gameObject()).Place({0.5f, 1}, {0.5f, 1}, {300, 100}, {0, -50});
  Vec2 onButton{450, 1000 - 100};

  Down(onButton);
  EXPECT_TRUE(btn.pressed());
  MoveTo(onButton + Vec2{0, ui::kDragThreshold + 40});
  EXPECT_FALSE(btn.pressed()) << "the drag took the press over";
  EXPECT_TRUE(sr.dragging());
  EXPECT_GT(ui::RectOf(content).anchoredPosition().y, ui::kDragThreshold + 39)
      << "the content follows from the press point, threshold included";
  Up(onButton + Vec2{0, 60});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(sr.dragging());
}

TEST_F(UiTest, CatcherBelowThePanelsGetsClicksAndDragsButIsNotUI) {
  GameObject& map = MakeCanvas("MapInput", -10);
  GameObject& catcherObj = ui::NewElement("catcher", &map);
  ui::RectOf(catcherObj).Stretch();
  DragCatcher& catcher = catcherObj.AddComponent<DragCatcher>();
  std::vector<std::string> log;
  Vec2 dragged{0, 0};
  catcher.onClick = [&](const PointerEvent&) { log.push_back("click"); };
  catcher.onBeginDrag = [&](const PointerEvent&) { log.push_back("begin"); };
  catcher.onDrag = [&](const PointerEvent& e) { dragged += e.delta; };
  catcher.onEndDrag = [&](const PointerEvent&) { log.push_back("end"); };
  int hud = 0;
  MakeButton("hud", *canvas, {100, 100}, {0, 700}, &hud);

  Tap({100, 100});
  EXPECT_TRUE(ui::PressThisFrame().pressed);
  EXPECT_FALSE(ui::PressThisFrame().overUI) << "the map's catcher does not count as UI";
  Down({100, 100});
  MoveTo({150, 100});
  MoveTo({200, 130});
  Up({200, 130});
  EXPECT_EQ(log, (std::vector<std::string>{"click", "begin", "end"}));
  EXPECT_EQ(dragged, (Vec2{100, 30})) << "the whole way from the press point";

  Tap({450, 1500});
  EXPECT_EQ(hud, 1);
  EXPECT_TRUE(ui::PressThisFrame().overUI);
  Frames(1);
  EXPECT_FALSE(ui::PressThisFrame().pressed) << "only in the frame of the press";
}

// Several pointer events can land in one frame (a scripted tap, a fast
// finger); they are routed in the order they happened, not folded together.
TEST_F(UiTest, EventsOfOneFrameAreRoutedInOrder) {
  int a = 0, b = 0;
  MakeButton("a", *canvas, {200, 100}, {0, 0}, &a);
  MakeButton("b", *canvas, {200, 100}, {0, 300}, &b);
  using K = InputEvent::Kind;
  Vec2 onA = ui::CanvasToScreen(kCentre), onB = ui::CanvasToScreen(kCentre + Vec2{0, 300});
  ui::ProcessInputEvents({{K::PointerDown, onA}, {K::PointerUp, onA}, {K::PointerDown, onB}, {K::PointerUp, onB}});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(ui::PressThisFrame().target.get()->name(), "a") << "the frame reports its first press";
  ui::ProcessInputEvents({{K::PointerDown, onA}, {K::PointerUp, onB}});
  EXPECT_EQ(a, 1) << "down on one button and up on another is no click";
  EXPECT_EQ(b, 1);
}

TEST_F(UiTest, BackKeyGoesToTheLastListenerThatTakesIt) {
  std::vector<int> order;
  // Ids keep counting across tests and world resets, so only their order is known here.
  int top = 0;
  int bottom = ui::AddBackListener([&] { order.push_back(1); return true; });
  int passes = ui::AddBackListener([&] { order.push_back(2); return false; });
  top = ui::AddBackListener([&] { order.push_back(3); ui::RemoveBackListener(top); return true; });
  EXPECT_LT(bottom, passes);
  EXPECT_LT(passes, top);
  ui::ProcessPointer({{0, 0}, false, false, false, true});
  ui::ProcessPointer({{0, 0}, false, false, false, true});
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(ui::BackPressedThisFrame());

  // A reset never hands out an old id again: a stale remove from a panel that
  // is gone must not take the back key from the one that replaced it.
  ui::ResetEvents();
  order.clear();
  int fresh = ui::AddBackListener([&] { order.push_back(4); return true; });
  EXPECT_GT(fresh, top);
  ui::RemoveBackListener(bottom);
  ui::ProcessPointer({{0, 0}, false, false, false, true});
  EXPECT_EQ(order, (std::vector<int>{4}));
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

TEST_F(UiTest, AButtonWhoseTargetGraphicWasDestroyedFallsBackToItsOwn) {
  int clicks = 0;
  Button& button = MakeButton("btn", *canvas, {200, 100}, {0, 0}, &clicks);
  GameObject& elsewhere = MakeBox("look", *canvas, {50, 50}, {300, 0});
  button.setTargetGraphic(elsewhere.GetComponent<Graphic>());
  GameObject::Destroy(elsewhere);
  Frame::Step();  // the target's object is freed at the end of the frame

  // Changing the look reads the target; it must not reach the freed object.
  button.setInteractable(false);
  button.setInteractable(true);
  EXPECT_EQ(button.targetGraphic(), button.gameObject().GetComponent<Graphic>());
  button.Press();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vt::testing
