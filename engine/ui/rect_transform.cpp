// RectTransform: anchors, pivot, anchored position and size of a UI element,
// kept in step with the object's Transform.
//
// Depends on: rect_transform.h, engine/scene/game_object.h; canvas.h,
// graphic.h, layout.h (the component types UiParts names).
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace vt {

namespace {

RectTransform* FindRectTransform(const GameObject& obj) {
  const auto& comps = obj.components();
  // Elements are made with their RectTransform first; try that before a search.
  if (!comps.empty()) {
    if (auto* rt = dynamic_cast<RectTransform*>(comps.front().get())) return rt;
  }
  return obj.GetComponent<RectTransform>();
}


bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

// Grows whenever anything a size depends on may have changed anywhere: an
// element's anchors or size delta, a new element, an object moved to another
// parent. A size computed at the same count (under the same parent) is still
// good, so the layout pass asks each chain of parents once instead of once
// per descendant.
uint64_t g_size_inputs_changed = 1;

uint64_t SizeStamp() { return g_size_inputs_changed + GameObject::hierarchyChanges(); }

}  // namespace

RectTransform::RectTransform() { ++g_size_inputs_changed; }

void RectTransform::SetSizeInputs(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta) {
  if (anchorMin == anchor_min_ && anchorMax == anchor_max_ && sizeDelta == size_delta_) return;
  anchor_min_ = anchorMin;
  anchor_max_ = anchorMax;
  size_delta_ = sizeDelta;
  ++g_size_inputs_changed;
}

void RectTransform::setAnchorMin(Vec2 a) {
  AdoptExternalMove();
  SetSizeInputs(a, anchor_max_, size_delta_);
  Sync();
}

void RectTransform::setAnchorMax(Vec2 a) {
  AdoptExternalMove();
  SetSizeInputs(anchor_min_, a, size_delta_);
  Sync();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  AdoptExternalMove();
  SetSizeInputs(min, max, size_delta_);
  Sync();
}

void RectTransform::setPivot(Vec2 p) {
  AdoptExternalMove();
  pivot_ = p;
  Sync();
}

Vec2 RectTransform::anchoredPosition() {
  AdoptExternalMove();
  return anchored_position_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  anchored_position_ = p;
  synced_ = true;
  Sync();
}

void RectTransform::setSizeDelta(Vec2 s) {
  AdoptExternalMove();
  SetSizeInputs(anchor_min_, anchor_max_, s);
  Sync();
}

Vec2 RectTransform::offsetMin() { return anchoredPosition() - size_delta_.scaled(pivot_); }

Vec2 RectTransform::offsetMax() { return anchoredPosition() + size_delta_.scaled(Vec2{1, 1} - pivot_); }

// Moving one corner keeps the other corner where it is, as dragging an edge would.
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 max = offsetMax();
  SetSizeInputs(anchor_min_, anchor_max_, max - v);
  setAnchoredPosition(v + size_delta_.scaled(pivot_));
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  SetSizeInputs(anchor_min_, anchor_max_, v - min);
  setAnchoredPosition(min + size_delta_.scaled(pivot_));
}

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* p = gameObject().parent();
  if (!p) return nullptr;
  if (p->id() == parent_id_ && parent_rt_) return parent_rt_;
  parent_rt_ = FindRectTransform(*p);
  // A parent without one may get one later: only a found one is kept.
  parent_id_ = parent_rt_ ? p->id() : 0;
  return parent_rt_;
}

const UiParts& RectTransform::parts() const {
  const auto& comps = gameObject().components();
  if (comps.size() == parts_count_) return parts_;
  parts_ = UiParts{};
  parts_.rect = const_cast<RectTransform*>(this);
  for (const auto& c : comps) {
    Component* k = c.get();
    if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(k);
    if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(k);
    if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(k);
    if (!parts_.mask) parts_.mask = dynamic_cast<RectMask*>(k);
    if (!parts_.raycaster) parts_.raycaster = dynamic_cast<GraphicRaycaster*>(k);
    if (!parts_.layoutElement) parts_.layoutElement = dynamic_cast<LayoutElement*>(k);
    if (!parts_.fitter) parts_.fitter = dynamic_cast<ContentSizeFitter*>(k);
    if (dynamic_cast<LayoutGroup*>(k)) parts_.hasLayoutGroup = true;
  }
  parts_count_ = comps.size();
  return parts_;
}

Rect RectTransform::parentRect() const {
  RectTransform* parent = parentRectTransform();
  return parent ? parent->rect() : Rect{};
}

Vec2 RectTransform::size() const {
  RectTransform* parent = parentRectTransform();
  const uint64_t stamp = SizeStamp();
  if (size_stamp_ == stamp && size_parent_ == parent) return size_;
  Vec2 ps = parent ? parent->size() : Vec2{0, 0};
  Vec2 span = anchor_max_ - anchor_min_;
  size_ = Vec2{ps.x * span.x, ps.y * span.y} + size_delta_;
  size_stamp_ = stamp;
  size_parent_ = parent;
  return size_;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float wanted) {
  AdoptExternalMove();
  Rect pr = parentRect();
  Vec2 delta = size_delta_;
  if (axis == Axis::Horizontal) {
    delta.x = wanted - pr.w * (anchor_max_.x - anchor_min_.x);
  } else {
    delta.y = wanted - pr.h * (anchor_max_.y - anchor_min_.y);
  }
  SetSizeInputs(anchor_min_, anchor_max_, delta);
  Sync();
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 anchoredPos) {
  SetSizeInputs(anchor, anchor, size);
  pivot_ = pivot;
  setAnchoredPosition(anchoredPos);
}

void RectTransform::Stretch(float inset) {
  SetSizeInputs({0, 0}, {1, 1}, {-2 * inset, -2 * inset});
  setAnchoredPosition({0, 0});
}

// The point between the anchor corners picked by the pivot, in the parent's
// space (whose origin is the parent's pivot).
Vec2 RectTransform::AnchorReference() const {
  Rect pr = parentRect();
  Vec2 along{lerp(anchor_min_.x, anchor_max_.x, pivot_.x), lerp(anchor_min_.y, anchor_max_.y, pivot_.y)};
  return {pr.x + along.x * pr.w, pr.y + along.y * pr.h};
}

// Someone moved the Transform directly (setPosition, a tween on the local
// position): the new place becomes the anchored position, so that it survives
// the next Sync instead of being snapped back.
void RectTransform::AdoptExternalMove() {
  if (!synced_) return;
  Vec2 local = transform().localPosition();
  if (Near(local, last_written_)) return;
  anchored_position_ = local - last_reference_;
  last_written_ = local;
}

void RectTransform::Sync() {
  AdoptExternalMove();
  synced_ = true;
  last_reference_ = AnchorReference();
  last_written_ = last_reference_ + anchored_position_;
  transform().setLocalPosition(last_written_);
}

std::array<Vec2, 4> RectTransform::canvasCorners() {
  // Every ancestor must have written its pivot before the points are mapped up.
  for (RectTransform* rt = parentRectTransform(); rt; rt = rt->parentRectTransform()) rt->Sync();
  Sync();
  Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y}), t.TransformPoint({r.x, r.y + r.h}),
          t.TransformPoint({r.x + r.w, r.y + r.h}), t.TransformPoint({r.x + r.w, r.y})};
}

Rect RectTransform::canvasRect() {
  auto c = canvasCorners();
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::from_min_max(lo, hi);
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) {
  canvasCorners();  // brings the chain up to date
  Vec2 s = transform().lossyScale();
  if (s.x == 0 || s.y == 0) return false;  // scaled to nothing: a closing pop-up
  Vec2 local = transform().InverseTransformPoint(canvasPoint);
  return rect().contains(local);
}

namespace ui {

UiParts PartsOf(const GameObject& obj) {
  RectTransform* rt = FindRectTransform(obj);
  return rt ? rt->parts() : UiParts{};
}

RectTransform& RectOf(GameObject& obj) {
  if (auto* rt = FindRectTransform(obj)) return *rt;
  return obj.AddComponent<RectTransform>();
}

GameObject& NewElement(std::string name, GameObject* parent) {
  GameObject& obj = GameObject::Create(std::move(name), parent);
  obj.AddComponent<RectTransform>().Sync();
  return obj;
}

GameObject& NewElement(std::string name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 anchoredPos) {
  GameObject& obj = NewElement(std::move(name), parent);
  obj.GetComponent<RectTransform>()->Place(anchor, {0.5f, 0.5f}, size, anchoredPos);
  return obj;
}

}  // namespace ui
}  // namespace vt
