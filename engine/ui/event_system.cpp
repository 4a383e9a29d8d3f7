// The UI event system: press, drag, release and click routing, the back key
// listeners and the per-frame press report.
//
// Depends on: event_system.h, ui_layers.h, layout.h (layout before hit-testing).
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_layers.h"

namespace vt::ui {

namespace {

struct BackListener {
  int id;
  std::function<bool()> fn;
};

struct State {
  bool active = false;      // a press is in progress
  bool dragging = false;
  bool wandered = false;    // moved past the drag threshold: no click any more
  bool upSent = false;      // the down handler already got its OnPointerUp
  ObjectRef pressed;        // element hit at the press
  ObjectRef downHolder;
  ObjectRef clickHolder;
  ObjectRef dragHolder;
  Vec2 pressPosition;
  Vec2 lastPosition;
  PressInfo press;
  bool back = false;
  std::vector<BackListener> backListeners;
  int lastBackId = 0;
};

State& S() {
  static State* s = [] {
    auto* state = new State;  // outlives static destruction, like the other engine singletons
    // A world torn down takes its panels, and so their back listeners and any
    // press on them, with it.
    World::SetResetHook("ui.events", [] { ResetEvents(); });
    return state;
  }();
  return *s;
}

// The handler of kind H on obj: the first enabled component implementing it.
template <class H>
H* HandlerOn(GameObject* obj) {
  if (!obj || obj->destroyed()) return nullptr;
  for (const auto& c : obj->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) return h;
  }
  return nullptr;
}

// The nearest object at or above from that handles H.
template <class H>
GameObject* HolderOf(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent()) {
    if (HandlerOn<H>(o)) return o;
  }
  return nullptr;
}

PointerEvent MakeEvent(Vec2 canvasPos, Vec2 screenPos, GameObject* hit) {
  State& s = S();
  PointerEvent e;
  e.position = canvasPos;
  e.screenPosition = screenPos;
  e.pressPosition = s.pressPosition;
  e.delta = canvasPos - s.lastPosition;
  e.hit = hit;
  e.pressed = s.pressed.get();
  e.dragging = s.dragging;
  return e;
}

void SendUp(const PointerEvent& e) {
  State& s = S();
  if (s.upSent) return;
  s.upSent = true;
  if (auto* h = HandlerOn<PointerUpHandler>(s.downHolder.get())) h->OnPointerUp(e);
}

void Press(Vec2 canvasPos, Vec2 screenPos) {
  State& s = S();
  GameObject* hit = RaycastCanvas(canvasPos);
  s.active = true;
  s.dragging = false;
  s.wandered = false;
  s.upSent = false;
  s.pressed = hit;
  s.pressPosition = canvasPos;
  s.lastPosition = canvasPos;
  s.downHolder = HolderOf<PointerDownHandler>(hit);
  s.clickHolder = HolderOf<PointerClickHandler>(hit);
  s.dragHolder = HolderOf<DragHandler>(hit);
  Graphic* g = hit ? PartsOf(*hit).graphic : nullptr;
  s.press = {true, g && g->countsAsUI(), canvasPos, screenPos, ObjectRef(hit)};
  if (auto* d = HandlerOn<DragHandler>(s.dragHolder.get()); d && d->CatchPress()) {
    // The finger stopped a gliding list: the entry under it is not pressed,
    // though the same press may go on to drag the list.
    s.downHolder.reset();
    s.clickHolder.reset();
    s.upSent = true;
    return;
  }
  if (auto* h = HandlerOn<PointerDownHandler>(s.downHolder.get())) h->OnPointerDown(MakeEvent(canvasPos, screenPos, hit));
}

void Move(Vec2 canvasPos, Vec2 screenPos) {
  State& s = S();
  if (!s.active) return;
  if (!s.dragging) {
    if (s.wandered || (canvasPos - s.pressPosition).length() < kDragThreshold) return;
    // A finger that travels this far meant to swipe, not to tap, whether or
    // not anything under it can be dragged: the press ends without a click.
    s.wandered = true;
    s.clickHolder.reset();
    PointerEvent e = MakeEvent(canvasPos, screenPos, nullptr);
    if (!s.dragHolder) {
      SendUp(e);
      return;
    }
    s.dragging = true;
    if (s.downHolder.id() != s.dragHolder.id()) SendUp(e);
    // The first OnDrag counts from the press point, so the distance travelled
    // to pass the threshold is not lost: a list follows the finger exactly.
    e.delta = {0, 0};
    if (auto* h = HandlerOn<DragHandler>(s.dragHolder.get())) h->OnBeginDrag(e);
    s.lastPosition = s.pressPosition;
  }
  if (canvasPos == s.lastPosition) return;
  PointerEvent e = MakeEvent(canvasPos, screenPos, nullptr);
  s.lastPosition = canvasPos;
  if (auto* h = HandlerOn<DragHandler>(s.dragHolder.get())) h->OnDrag(e);
}

void Release(Vec2 canvasPos, Vec2 screenPos) {
  State& s = S();
  if (!s.active) return;
  GameObject* hit = RaycastCanvas(canvasPos);
  PointerEvent e = MakeEvent(canvasPos, screenPos, hit);
  SendUp(e);
  if (!s.dragging && s.clickHolder && HolderOf<PointerClickHandler>(hit) == s.clickHolder.get()) {
    if (auto* h = HandlerOn<PointerClickHandler>(s.clickHolder.get())) h->OnPointerClick(e);
  }
  if (s.dragging) {
    if (auto* h = HandlerOn<DragHandler>(s.dragHolder.get())) h->OnEndDrag(e);
  }
  s.active = false;
  s.dragging = false;
  s.pressed.reset();
  s.downHolder.reset();
  s.clickHolder.reset();
  s.dragHolder.reset();
}

void Back() {
  // Listeners may remove themselves (a dialog that closes): walk a copy.
  std::vector<BackListener> copy = S().backListeners;
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
    if (it->fn && it->fn()) return;
  }
}

}  // namespace

void ProcessPointer(const PointerFrame& f) {
  State& s = S();
  s.press = PressInfo{};
  s.back = f.backPressed;
  UpdateLayout();
  Vec2 canvasPos = ScreenToCanvas(f.screenPosition);
  if (f.pressedThisFrame) {
    // A release we never saw (focus lost mid-press) ends the old press first.
    if (s.active) Release(canvasPos, f.screenPosition);
    Press(canvasPos, f.screenPosition);
  }
  Move(canvasPos, f.screenPosition);
  if (f.releasedThisFrame || (s.active && !f.down)) Release(canvasPos, f.screenPosition);
  if (f.backPressed) Back();
}

void ProcessInputEvents(const std::vector<InputEvent>& events) {
  State& s = S();
  s.press = PressInfo{};
  s.back = false;
  UpdateLayout();
  for (const InputEvent& e : events) {
    Vec2 canvasPos = ScreenToCanvas(e.position);
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        if (s.active) Release(canvasPos, e.position);
        if (!s.press.pressed) {
          Press(canvasPos, e.position);
        } else {
          // A second press in one frame keeps the first one's report.
          PressInfo first = s.press;
          Press(canvasPos, e.position);
          s.press = first;
        }
        break;
      case InputEvent::Kind::PointerMove:
        Move(canvasPos, e.position);
        break;
      case InputEvent::Kind::PointerUp:
        Move(canvasPos, e.position);
        Release(canvasPos, e.position);
        break;
      case InputEvent::Kind::Back:
        s.back = true;
        Back();
        break;
    }
  }
}

const PressInfo& PressThisFrame() { return S().press; }
bool BackPressedThisFrame() { return S().back; }

GameObject* RaycastCanvas(Vec2 canvasPoint) { return RaycastLayers(BuildLayers(), canvasPoint); }
GameObject* RaycastScreen(Vec2 screenPx) { return RaycastCanvas(ScreenToCanvas(screenPx)); }

int AddBackListener(std::function<bool()> listener) {
  State& s = S();
  s.backListeners.push_back({++s.lastBackId, std::move(listener)});
  return s.lastBackId;
}

void RemoveBackListener(int id) {
  std::erase_if(S().backListeners, [id](const BackListener& b) { return b.id == id; });
}

void ResetEvents() {
  State& s = S();
  int last = s.lastBackId;
  s = State{};
  s.lastBackId = last;  // ids are never reused
}

}  // namespace vt::ui
