// The UI test fixture: frames run through vt::Frame with the UI event phase
// fed from a scripted pointer.
#include "ui_fixture.h"

namespace vt::testing {

void UiTest::SetUp() {
  World::Reset();
  Clock::Reset();
  Frame::ClearPhases();
  ui::ResetEvents();
  ui::SetOutputSize({540, 960});
  // The callback captures this fixture, so TearDown has to clear the phases before the object goes
  // away. It reads next_ while the frame runs, which is why the pointer helpers fill next_ first
  // and call RunFrame last.
  Frame::SetPhase(FramePhase::UIEvents, [this] {
    ui::ProcessPointer(next_);
    // The edge flags last one frame, while down and screenPosition stay: after Down, a MoveTo or
    // Frames goes on with the pointer held and no second press.
    next_.pressedThisFrame = next_.releasedThisFrame = next_.backPressed = false;
  });
  canvas = &MakeCanvas("Canvas");
}

void UiTest::TearDown() {
  Frame::ClearPhases();
  World::Reset();
  ui::ResetEvents();
}

GameObject& UiTest::MakeCanvas(const char* name, int sortingOrder) {
  GameObject& c = ui::NewElement(name, nullptr);
  c.AddComponent<Canvas>().setSortingOrder(sortingOrder);
  c.AddComponent<GraphicRaycaster>();
  ui::UpdateLayout();
  return c;
}

GameObject& UiTest::MakeBox(const char* name, GameObject& parent, Vec2 size, Vec2 pos) {
  GameObject& b = ui::NewElement(name, &parent, {0.5f, 0.5f}, size, pos);
  b.AddComponent<Image>();
  return b;
}

Button& UiTest::MakeButton(const char* name, GameObject& parent, Vec2 size, Vec2 pos, int* clicks) {
  GameObject& b = MakeBox(name, parent, size, pos);
  Button& button = b.AddComponent<Button>();
  // The listener keeps the caller's pointer, so the counter must outlive the button's last click;
  // with null no listener is added.
  if (clicks) button.onClick.AddListener([clicks] { ++*clicks; });
  return button;
}

void UiTest::RunFrame() { Frame::Step(); }

void UiTest::Down(Vec2 p) {
  next_.screenPosition = ui::CanvasToScreen(p);
  next_.down = true;
  next_.pressedThisFrame = true;
  RunFrame();
}

void UiTest::MoveTo(Vec2 p) {
  next_.screenPosition = ui::CanvasToScreen(p);
  RunFrame();
}

void UiTest::Up(Vec2 p) {
  next_.screenPosition = ui::CanvasToScreen(p);
  next_.down = false;
  next_.releasedThisFrame = true;
  RunFrame();
}

void UiTest::Tap(Vec2 p) {
  next_.screenPosition = ui::CanvasToScreen(p);
  // Both edges are set but down is false, the state at the frame's end, so no Up has to follow.
  next_.down = false;
  next_.pressedThisFrame = true;
  next_.releasedThisFrame = true;
  RunFrame();
}

void UiTest::Frames(int n) {
  for (int i = 0; i < n; ++i) RunFrame();
}

}  // namespace vt::testing
