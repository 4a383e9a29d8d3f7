// The input state the frame reads: queued edge events folded once per frame.
//
// Depends on: input.h.
#include "engine/platform/input.h"

namespace vt {
namespace {

// down and position carry over from frame to frame; pressed, released and back describe only the
// batch that NewFrame folded last.
struct InputState {
  std::vector<InputEvent> queued;
  std::vector<InputEvent> frame;
  Vec2 position;
  bool down = false;
  bool pressed = false;
  bool released = false;
  bool back = false;
};

// Built on the first call, so events may be added before any setup. It has no lock: adding and
// folding must not overlap on two threads.
InputState& inputState() {
  static InputState s;
  return s;
}

}  // namespace

void Input::AddPointerEvent(Vec2 pixelPos, bool down) {
  inputState().queued.push_back({down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, pixelPos});
}

void Input::AddPointerMove(Vec2 pixelPos) { inputState().queued.push_back({InputEvent::Kind::PointerMove, pixelPos}); }

void Input::AddBackKey() { inputState().queued.push_back({InputEvent::Kind::Back, {}}); }

void Input::NewFrame() {
  InputState& s = inputState();
  // After the swap, queued holds the previous frame's events, so without the clear they would be
  // replayed next frame.
  s.frame.swap(s.queued);
  s.queued.clear();
  s.pressed = s.released = s.back = false;
  // Later events win: down at (10,10), then up at (40,10), leaves pressed and released true, down
  // false and position (40,10).
  for (const InputEvent& e : s.frame) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        s.pressed = true;
        s.down = true;
        s.position = e.position;
        break;
      case InputEvent::Kind::PointerUp:
        s.released = true;
        s.down = false;
        s.position = e.position;
        break;
      case InputEvent::Kind::PointerMove:
        s.position = e.position;
        break;
      case InputEvent::Kind::Back:
        s.back = true;
        break;
    }
  }
}

void Input::Reset() { inputState() = InputState{}; }

Vec2 Input::pointerPosition() { return inputState().position; }
bool Input::pointerDown() { return inputState().down; }
bool Input::pointerPressedThisFrame() { return inputState().pressed; }
bool Input::pointerReleasedThisFrame() { return inputState().released; }
bool Input::backPressedThisFrame() { return inputState().back; }
// The reference shows the new batch after the next NewFrame; copy the events to keep them longer.
const std::vector<InputEvent>& Input::events() { return inputState().frame; }

}  // namespace vt
