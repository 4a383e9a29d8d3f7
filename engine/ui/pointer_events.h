// What the event system tells UI components about the pointer, and the small
// interfaces a component implements to hear it.
//
// A component receives an event by inheriting the matching handler interface.
// The event system sends each event to the nearest object, starting at the
// element under the pointer and walking up through its parents, that has a
// component handling that kind of event. So a button inside a scroll view
// handles the click, while the scroll view (the nearest drag handler) gets the
// drag.
//
// Depends on: engine/core/math.h.
#pragma once

#include "engine/core/math.h"

namespace vt {

class GameObject;

struct PointerEvent {
  Vec2 position;          // canvas units, now
  Vec2 screenPosition;    // output pixels, now
  Vec2 pressPosition;     // canvas units, where the pointer went down
  Vec2 delta;             // canvas units moved since the last event of this press
  GameObject* hit = nullptr;      // the element under the pointer now (may be none)
  GameObject* pressed = nullptr;  // the element hit when the pointer went down
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // Sent to the object that got the down, when the pointer is released or when
  // a drag takes the press over.
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // Down and up on the same handler with no drag in between.
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // A press at or under the handler, before anything else hears of it. A
  // handler that is moving on its own (a list gliding after a fling) stops
  // and answers true: that press only caught it and clicks nothing.
  virtual bool CatchPress() { return false; }
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace vt
