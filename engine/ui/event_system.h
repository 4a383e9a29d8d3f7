// The UI event system: turns the primary pointer and the back key into UI
// events once per frame.
//
//   down   the top-most raycast target under the pointer is hit; the nearest
//          PointerDownHandler at or above it gets OnPointerDown.
//   drag   once the pointer has moved kDragThreshold canvas units from where it
//          went down, the press is no tap any more: no click follows, and the
//          down handler gets its OnPointerUp at once. The nearest DragHandler
//          at or above the pressed element, if any, then gets OnBeginDrag,
//          OnDrag each frame it moves, OnEndDrag on release.
//   catch  a press on a DragHandler still moving on its own (a gliding list)
//          stops it (CatchPress) and neither presses nor clicks the element
//          under the finger; the press may still drag.
//   up     the down handler gets OnPointerUp.
//   click  when no drag began and the nearest PointerClickHandler above the
//          element under the released pointer is the one above the pressed
//          element.
//   back   the back key (Escape, Android back) goes to the back listeners, the
//          last added first, until one answers true (the top dialog closes).
//
// Gameplay code that reacts to any press (the trash-bin hand) asks
// PressThisFrame(), which also tells whether the press landed on the UI.
//
// Depends on: ui_layers.h, pointer_events.h, canvas.h; engine/platform/input.h
// (DispatchEvents reads the pointer from it).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

namespace vt::ui {

// Canvas units the pointer must travel before a press becomes a drag: about
// 2 mm on a phone, more than a finger wobbles on a tap, less than any swipe.
constexpr float kDragThreshold = 12;

// The pointer's state for one frame, in output pixels.
struct PointerFrame {
  Vec2 screenPosition;
  bool down = false;             // held at the end of the frame
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool backPressed = false;
};

struct PressInfo {
  bool pressed = false;       // the primary pointer went down this frame
  bool overUI = false;        // ... on a UI element (not on a catcher below the panels)
  Vec2 canvasPosition;
  Vec2 screenPosition;
  ObjectRef target;            // the element hit, if any and still there
};

// One frame of UI input from vt::Input: the UIEvents frame phase. It walks
// the frame's input events in order, so a press and release that arrive in
// the same frame at different points (a scripted tap, a fast finger) are
// routed exactly as they happened.
void DispatchEvents();
// The same from an ordered list of events (what DispatchEvents reads).
void ProcessInputEvents(const std::vector<InputEvent>& events);
// The same from an explicit pointer state (tests, tools). Each of these brings
// the layout up to date first.
void ProcessPointer(const PointerFrame& frame);

const PressInfo& PressThisFrame();
bool BackPressedThisFrame();

// The element the pointer would hit at a screen point, or nullptr.
GameObject* RaycastScreen(Vec2 screenPx);
GameObject* RaycastCanvas(Vec2 canvasPoint);

// Back key listeners. A listener answers true when it used the key; the
// search stops there.
int AddBackListener(std::function<bool()> listener);
void RemoveBackListener(int id);
// The same as AddBackListener, under the name panels read best:
//   backId_ = vt::ui::OnBack([this] { Hide(); return true; });
inline int OnBack(std::function<bool()> listener) { return AddBackListener(std::move(listener)); }

// Forgets the press in progress and the back listeners (World::Reset, tests).
void ResetEvents();

}  // namespace vt::ui
