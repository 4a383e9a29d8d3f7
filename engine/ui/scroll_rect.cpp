// ScrollRect motion: following drags, rubber-band overstretch, inertia and the
// spring back into bounds.
//
// Depends on: scroll_rect.h, event_system.h, engine/time/clock.h.
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/time/clock.h"
#include "engine/ui/event_system.h"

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

bool IsAncestorOrSelf(const GameObject& a, const GameObject* b) {
  for (const GameObject* o = b; o; o = o->parent()) {
    if (o == &a) return true;
  }
  return false;
}

}  // namespace

RectTransform& ScrollRect::View() { return viewport ? *viewport : ui::RectOf(gameObject()); }

Vec2 ScrollRect::ToViewUnits(Vec2 d) {
  Vec2 s = View().transform().lossyScale();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

Rect ScrollRect::ViewBounds() { return View().rect(); }

Rect ScrollRect::ContentBounds() {
  if (!content) return {};
  RectTransform& view = View();
  auto corners = content->canvasCorners();
  view.canvasCorners();  // brings the viewport's Transform up to date
  Vec2 lo = view.transform().InverseTransformPoint(corners[0]);
  Vec2 hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = view.transform().InverseTransformPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::from_min_max(lo, hi);
}

Vec2 ScrollRect::OffsetFor(Rect c) {
  Rect v = ViewBounds();
  Vec2 off{0, 0};
  if (horizontal) {
    if (c.w <= v.w || c.x > v.x) {
      off.x = v.x - c.x;
    } else if (c.x + c.w < v.x + v.w) {
      off.x = (v.x + v.w) - (c.x + c.w);
    }
  }
  if (vertical) {
    float ctop = c.y + c.h, vtop = v.y + v.h;
    if (c.h <= v.h || ctop < vtop) {
      off.y = vtop - ctop;
    } else if (c.y > v.y) {
      off.y = v.y - c.y;
    }
  }
  return off;
}

Vec2 ScrollRect::OutOfBounds() { return OffsetFor(ContentBounds()); }

void ScrollRect::MoveContentTo(Vec2 anchored) {
  if (!content) return;
  Vec2 old = content->anchoredPosition();
  if (!horizontal) anchored.x = old.x;
  if (!vertical) anchored.y = old.y;
  if (anchored == old) return;
  content->setAnchoredPosition(anchored);
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() {
  Rect c = ContentBounds();
  Rect v = ViewBounds();
  Vec2 n{0, 1};
  if (c.w > v.w) n.x = (v.x - c.x) / (c.w - v.w);
  if (c.h > v.h) n.y = (v.y - c.y) / (c.h - v.h);
  return n;
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
  if (!content) return;
  Rect c = ContentBounds();
  Rect v = ViewBounds();
  Vec2 shift{0, 0};
  if (c.w > v.w) shift.x = (v.x - clamp01(n.x) * (c.w - v.w)) - c.x;
  if (c.h > v.h) shift.y = (v.y - clamp01(n.y) * (c.h - v.h)) - c.y;
  StopMovement();
  MoveContentTo(content->anchoredPosition() + shift);
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {0, 0};
  drag_target_ = content->anchoredPosition();
  last_position_ = drag_target_;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  drag_target_ += ToViewUnits(e.delta);
  Vec2 now = content->anchoredPosition();
  Rect bounds = ContentBounds();
  Vec2 shift = drag_target_ - now;
  bounds.x += shift.x;
  bounds.y += shift.y;
  Vec2 off = OffsetFor(bounds);
  Vec2 pos = drag_target_;
  Rect v = ViewBounds();
  if (movementType == Movement::Elastic) {
    if (off.x != 0) pos.x += off.x - Rubber(off.x, v.w);
    if (off.y != 0) pos.y += off.y - Rubber(off.y, v.h);
  } else if (movementType == Movement::Clamped) {
    pos += off;
  }
  MoveContentTo(pos);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Clock::unscaledDeltaTime();
  if (dt <= 0) return;
  const ui::PressInfo& press = ui::PressThisFrame();
  if (press.pressed && IsAncestorOrSelf(gameObject(), press.target)) StopMovement();  // a tap catches a glide

  Vec2 pos = content->anchoredPosition();
  if (dragging_) {
    // Follow the finger's speed smoothly so a flick ends with a sensible glide.
    Vec2 measured = (pos - last_position_) / dt;
    velocity_ = lerp(velocity_, measured, std::min(1.0f, dt * 10));
    last_position_ = pos;
    return;
  }
  Vec2 off = OutOfBounds();
  if (off == Vec2{0, 0} && velocity_ == Vec2{0, 0}) return;
  float* vel[2] = {&velocity_.x, &velocity_.y};
  float* p[2] = {&pos.x, &pos.y};
  float o[2] = {off.x, off.y};
  bool on[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!on[axis]) {
      *vel[axis] = 0;
      continue;
    }
    if (movementType == Movement::Elastic && o[axis] != 0) {
      float target = *p[axis] + o[axis];
      *p[axis] = Spring(*p[axis], target, *vel[axis], elasticity, dt);
      if (std::fabs(*vel[axis]) < 1 && std::fabs(target - *p[axis]) < 0.5f) {
        *p[axis] = target;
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
    Vec2 shift = pos - content->anchoredPosition();
    Rect b = ContentBounds();
    b.x += shift.x;
    b.y += shift.y;
    Vec2 fix = OffsetFor(b);
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
    pos += fix;
  }
  MoveContentTo(pos);
}

}  // namespace vt
