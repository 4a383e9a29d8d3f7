// ScrollRect motion: following drags, rubber-band overstretch, inertia and the
// spring back into bounds.
//
// Depends on: scroll_rect.h, engine/time/clock.h.
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/time/clock.h"

namespace vt {

namespace {

// Overstretch shown for a pull of `over` units past an end: it starts at half
// the finger's travel and never reaches half the viewport, so an end always
// feels like an end.
float Rubber(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  float x = std::fabs(over) / viewSize;
  return std::copysign(0.5f * viewSize * x / (x + 1), over);
}

// A critically damped spring towards target over roughly smoothTime seconds;
// updates the velocity in place.
float Spring(float current, float target, float& velocity, float smoothTime, float dt) {
  float omega = 2.0f / std::max(smoothTime, 1e-4f);
  float x = omega * dt;
  float decay = 1.0f / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

// Below this speed (canvas units per second, one unit a frame) a glide is
// too slow to see, so a tap on it is an ordinary tap.
constexpr float kInFlightSpeed = 60;

}  // namespace

RectTransform& ScrollRect::View() {
  RectTransform* v = viewport.get();
  return v ? *v : ui::RectOf(gameObject());
}

Vec2 ScrollRect::ToViewUnits(Vec2 d) {
  Vec2 s = View().transform().lossyScale();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

Rect ScrollRect::ViewBounds() { return View().rect(); }

Rect ScrollRect::ContentBounds(RectTransform& c) {
  RectTransform& view = View();
  auto corners = c.canvasCorners();
  view.canvasCorners();  // brings the viewport's Transform up to date
  Vec2 lo = view.transform().InverseTransformPoint(corners[0]);
  Vec2 hi = lo;
  for (Vec2 corner : corners) {
    Vec2 p = view.transform().InverseTransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::from_min_max(lo, hi);
}

void ScrollRect::Ends(RectTransform& content, Vec2& lo, Vec2& hi) {
  Rect v = ViewBounds();
  Vec2 a = content.anchoredPosition();
  // Content edges relative to its anchored position: its lower-left corner is
  // at a + base_lo, its upper-right at a + base_hi.
  Vec2 base_lo, base_hi;
  const Transform& ct = content.transform();
  if (content.gameObject().parent() == &View().gameObject() && ct.localRotation() == 0) {
    // The usual set-up, content right under the viewport and not turned:
    // worked out without the current position, so the ends are exact numbers
    // and a list comes to rest exactly on them.
    content.Sync();
    Rect r = content.rect();
    Vec2 ref = content.AnchorReference();
    Vec2 s = ct.localScale();
    base_lo = ref + Vec2{r.x * s.x, r.y * s.y};
    base_hi = ref + Vec2{(r.x + r.w) * s.x, (r.y + r.h) * s.y};
  } else {
    Rect c = ContentBounds(content);
    base_lo = Vec2{c.x, c.y} - a;
    base_hi = Vec2{c.x + c.w, c.y + c.h} - a;
  }
  float cw = base_hi.x - base_lo.x, ch = base_hi.y - base_lo.y;
  float left_end = v.x - base_lo.x;             // content's left edge on the view's
  float right_end = v.x + v.w - base_hi.x;      // content's right edge on the view's
  float top_end = v.y + v.h - base_hi.y;        // content's top on the view's top
  float bottom_end = v.y - base_lo.y;           // content's bottom on the view's bottom
  lo = a;
  hi = a;
  if (horizontal) {
    lo.x = cw <= v.w ? left_end : right_end;
    hi.x = left_end;
  }
  if (vertical) {
    lo.y = top_end;
    hi.y = ch <= v.h ? top_end : bottom_end;
  }
}

Vec2 ScrollRect::Clamp(RectTransform& c, Vec2 a) {
  Vec2 lo, hi;
  Ends(c, lo, hi);
  return {std::clamp(a.x, lo.x, hi.x), std::clamp(a.y, lo.y, hi.y)};
}

Vec2 ScrollRect::OutOfBounds() {
  RectTransform* c = content.get();
  if (!c) return {};
  Vec2 a = c->anchoredPosition();
  return Clamp(*c, a) - a;
}

void ScrollRect::MoveContentTo(RectTransform& c, Vec2 anchored) {
  Vec2 old = c.anchoredPosition();
  if (!horizontal) anchored.x = old.x;
  if (!vertical) anchored.y = old.y;
  if (anchored == old) return;
  c.setAnchoredPosition(anchored);
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() {
  RectTransform* c = content.get();
  if (!c) return {0, 1};
  Vec2 lo, hi;
  Ends(*c, lo, hi);
  Vec2 a = c->anchoredPosition();
  Vec2 n{0, 1};
  if (hi.x > lo.x) n.x = (hi.x - a.x) / (hi.x - lo.x);
  if (hi.y > lo.y) n.y = (hi.y - a.y) / (hi.y - lo.y);
  return n;
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 lo, hi;
  Ends(*c, lo, hi);
  float nx = clamp01(n.x), ny = clamp01(n.y);
  // Weighted so that 0 and 1 land exactly on the ends.
  Vec2 a{(1 - nx) * hi.x + nx * lo.x, (1 - ny) * hi.y + ny * lo.y};
  StopMovement();
  MoveContentTo(*c, a);
}

bool ScrollRect::CatchPress() {
  bool inFlight = !dragging_ && velocity_.length() >= kInFlightSpeed;
  StopMovement();
  return inFlight;
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  RectTransform* c = content.get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {0, 0};
  drag_target_ = c->anchoredPosition();
  last_position_ = drag_target_;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  drag_target_ += ToViewUnits(e.delta);
  Vec2 pos = drag_target_;
  Vec2 inside = Clamp(*c, pos);
  Rect v = ViewBounds();
  if (movementType == Movement::Elastic) {
    // Past an end the content shows only a rubber-band share of the pull.
    if (inside.x != pos.x) pos.x = inside.x - Rubber(inside.x - pos.x, v.w);
    if (inside.y != pos.y) pos.y = inside.y - Rubber(inside.y - pos.y, v.h);
  } else if (movementType == Movement::Clamped) {
    pos = inside;
  }
  MoveContentTo(*c, pos);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) {
    // Nothing to move; a glide must not carry over to the next content.
    dragging_ = false;
    StopMovement();
    return;
  }
  float dt = Clock::unscaledDeltaTime();
  if (dt <= 0) return;

  Vec2 pos = c->anchoredPosition();
  if (dragging_) {
    // Follow the finger's speed smoothly so a flick ends with a sensible glide.
    Vec2 measured = (pos - last_position_) / dt;
    velocity_ = lerp(velocity_, measured, std::min(1.0f, dt * 10));
    last_position_ = pos;
    return;
  }
  Vec2 inside = Clamp(*c, pos);
  if (inside == pos && velocity_ == Vec2{0, 0}) return;
  float* vel[2] = {&velocity_.x, &velocity_.y};
  float* p[2] = {&pos.x, &pos.y};
  float target[2] = {inside.x, inside.y};
  bool on[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!on[axis]) {
      *vel[axis] = 0;
      continue;
    }
    if (movementType == Movement::Elastic && target[axis] != *p[axis]) {
      *p[axis] = Spring(*p[axis], target[axis], *vel[axis], elasticity, dt);
      if (std::fabs(*vel[axis]) < 1 && std::fabs(target[axis] - *p[axis]) < 0.5f) {
        *p[axis] = target[axis];
        *vel[axis] = 0;
      }
    } else if (inertia) {
      *vel[axis] *= std::pow(decelerationRate, dt);
      if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
      *p[axis] += *vel[axis] * dt;
    } else {
      *vel[axis] = 0;
    }
  }
  if (movementType == Movement::Clamped) {
    Vec2 fixed = Clamp(*c, pos);
    if (fixed.x != pos.x) velocity_.x = 0;
    if (fixed.y != pos.y) velocity_.y = 0;
    pos = fixed;
  }
  MoveContentTo(*c, pos);
}

}  // namespace vt
