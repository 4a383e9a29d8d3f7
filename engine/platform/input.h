// Input turned into engine events at the edge: the platform (or the scripted
// driver, or a test) adds pointer and key events as they happen, and
// NewFrame folds the queued ones into this frame's state. Positions are in
// output pixels, y down, origin top-left.
//
// A press and release queued in the same frame both show up (a fast tap is
// not lost): pointerPressedThisFrame() and pointerReleasedThisFrame() are both
// true and pointerDown() is false afterwards. The ordered events of the frame
// stay available for the UI event system.
//
// Depends on: engine/core/math.h.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace vt {

struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, Back };
  Kind kind = Kind::PointerMove;
  Vec2 position;  // pixels; unused for Back
};

class Input {
 public:
  static void AddPointerEvent(Vec2 pixelPos, bool down);
  static void AddPointerMove(Vec2 pixelPos);
  static void AddBackKey();

  // Moves the queued events into this frame (Platform::PumpEvents calls it).
  static void NewFrame();
  // Forgets every state and queued event (tests).
  static void Reset();

  static Vec2 pointerPosition();
  static bool pointerDown();
  static bool pointerPressedThisFrame();
  static bool pointerReleasedThisFrame();
  static bool backPressedThisFrame();
  // This frame's events in the order they happened.
  static const std::vector<InputEvent>& events();
};

}  // namespace vt
