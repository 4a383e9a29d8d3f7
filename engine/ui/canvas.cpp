// Canvas registry, group helpers and the canvas ↔ screen mapping.
//
// Depends on: canvas.h.
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace vt {

namespace {

std::vector<Canvas*>& CanvasRegistry() {
  static std::vector<Canvas*> all;
  return all;
}

ui::CanvasView& ViewState() {
  static ui::CanvasView view;
  return view;
}

}  // namespace

// Canvases register from the constructor, not from Awake: an inactive panel's
// canvas must still be known so that its sorting order can be read.
Canvas::Canvas() { CanvasRegistry().push_back(this); }

Canvas::~Canvas() {
  auto& all = CanvasRegistry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::All() { return CanvasRegistry(); }

Canvas* Canvas::parentCanvas() const {
  GameObject* p = gameObject().parent();
  return p ? ui::CanvasOf(*p) : nullptr;
}

GraphicRaycaster* Canvas::raycaster() const {
  for (const Canvas* c = this; c; c = c->parentCanvas()) {
    if (auto* r = ui::PartsOf(c->gameObject()).raycaster) return r;
  }
  return nullptr;
}

namespace ui {

void SetOutputSize(Vec2 px) {
  CanvasView& v = ViewState();
  if (px.x <= 0 || px.y <= 0) return;  // a minimised window reports nothing useful
  v.outputPx = px;
  float height = kCanvasWidth * px.y / px.x;
  if (height >= kMinCanvasHeight) {
    v.canvasSize = {kCanvasWidth, height};
    v.scale = px.x / kCanvasWidth;
    v.offsetPx = {0, 0};
    return;
  }
  // Wider than 9:16: the portrait canvas fitted by height, bars left and right.
  v.canvasSize = {kCanvasWidth, kMinCanvasHeight};
  v.scale = px.y / kMinCanvasHeight;
  v.offsetPx = {(px.x - kCanvasWidth * v.scale) * 0.5f, 0};
}

const CanvasView& View() { return ViewState(); }

Vec2 CanvasSize() { return ViewState().canvasSize; }

Vec2 CanvasToScreen(Vec2 c) {
  const CanvasView& v = ViewState();
  return {v.offsetPx.x + c.x * v.scale, v.offsetPx.y + (v.canvasSize.y - c.y) * v.scale};
}

Vec2 ScreenToCanvas(Vec2 px) {
  const CanvasView& v = ViewState();
  return {(px.x - v.offsetPx.x) / v.scale, v.canvasSize.y - (px.y - v.offsetPx.y) / v.scale};
}

Rect CanvasRectToScreen(const Rect& r) {
  Vec2 top_left = CanvasToScreen({r.x, r.y + r.h});
  float s = ViewState().scale;
  return {top_left.x, top_left.y, r.w * s, r.h * s};
}

Vec2 ScreenToLocal(RectTransform& rt, Vec2 screenPx) {
  rt.canvasCorners();  // brings the chain of Transforms up to date
  return rt.transform().InverseTransformPoint(ScreenToCanvas(screenPx));
}

Vec2 ScreenPositionOf(RectTransform& rt) {
  rt.canvasCorners();
  return CanvasToScreen(rt.transform().position());
}

float GroupAlpha(const GameObject& obj) {
  float a = 1;
  for (const GameObject* o = &obj; o; o = o->parent()) {
    if (auto* g = PartsOf(*o).group; g && g->enabled()) a *= g->alpha();
  }
  return a;
}

bool GroupsAllowInteraction(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    if (auto* g = PartsOf(*o).group; g && g->enabled() && !g->interactable()) return false;
  }
  return true;
}

bool GroupsBlockRaycasts(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    if (auto* g = PartsOf(*o).group; g && g->enabled() && !g->blocksRaycasts()) return false;
  }
  return true;
}

Canvas* CanvasOf(const GameObject& obj) {
  // A switched-off canvas is no layer of its own (the tutorial lifts an
  // element onto one and drops it again this way).
  for (const GameObject* o = &obj; o; o = o->parent()) {
    if (auto* c = PartsOf(*o).canvas; c && c->enabled()) return c;
  }
  return nullptr;
}

}  // namespace ui
}  // namespace vt
