// ScrollRect: a scroll view. Its content (usually a child of the viewport with
// a layout group and a content size fitter) follows the finger while dragged,
// glides on after release (inertia), and springs back when pulled past an
// end (elastic) or stops hard there (clamped).
//
// Set-up: the scroll object carries the ScrollRect and a raycast target (an
// Image, possibly fully transparent) so drags between entries are caught;
// the viewport carries a RectMask; the content is a direct child of the
// viewport. A content shorter than the viewport rests at its top (vertical)
// or left (horizontal).
//
// Content and viewport are weak references: a panel that empties the viewport
// or rebuilds its list simply leaves the scroll view without content (it
// rests) until a new one is set.
//
// Motion runs on the unscaled frame time, so a list still settles while the
// game clock is paused under a dialog.
//
// Depends on: rect_transform.h, pointer_events.h (a press stops a glide),
// selectable.h (Listeners), engine/time/clock.h.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace vt {

class ScrollRect : public Component, public DragHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  ComponentRef<RectTransform> content;
  ComponentRef<RectTransform> viewport;  // none: the scroll object itself
  bool horizontal = false;
  bool vertical = true;
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;        // seconds the spring takes to pull back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  // Tells the normalised position whenever the content moved.
  Listeners<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = {0, 0}; }

  // 0..1 per axis: x 0 = left end shown, y 1 = top end shown.
  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

  // How far the content must move (viewport units) to sit inside its bounds.
  Vec2 OutOfBounds();

  // A press on a list in flight stops it; that press clicks nothing.
  bool CatchPress() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform& View();
  // Content and viewport edges in the viewport's own space.
  Rect ContentBounds(RectTransform& c);
  Rect ViewBounds();
  // The anchored positions of the content that keep it inside its ends,
  // per axis from lo to hi (equal when the content is shorter than the view).
  void Ends(RectTransform& c, Vec2& lo, Vec2& hi);
  // The nearest position inside the ends: exactly an end when outside.
  Vec2 Clamp(RectTransform& c, Vec2 anchored);
  void MoveContentTo(RectTransform& c, Vec2 anchored);
  Vec2 ToViewUnits(Vec2 canvasDelta);

  Vec2 velocity_{0, 0};
  Vec2 drag_target_{0, 0};  // where the finger would put the content with no ends
  Vec2 last_position_{0, 0};
  bool dragging_ = false;
};

}  // namespace vt
