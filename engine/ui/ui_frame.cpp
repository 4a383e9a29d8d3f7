// The UI frame phases: event dispatch from vt::Input, and drawing every
// canvas through the renderer.
//
// Depends on: ui_frame.h, event_system.h, layout.h, ui_layers.h,
// engine/platform/input.h, engine/platform/platform.h, engine/render/renderer.h.
#include "engine/ui/ui_frame.h"

#include <cmath>

#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_layers.h"

namespace vt::ui {

namespace {

void FollowOutputSize() {
  Platform& p = Platform::Instance();
  if (p.initialized()) SetOutputSize(p.outputSize());
}

bool Overlaps(const vt::Rect& a, const vt::Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

DrawItem MakeDrawItem(const LayerNode& node) {
  RectTransform& rt = RectOf(*node.obj);
  auto c = rt.canvasCorners();
  DrawItem item;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    item.corners[i] = CanvasToScreen(c[i]);
    lo = {std::min(lo.x, item.corners[i].x), std::min(lo.y, item.corners[i].y)};
    hi = {std::max(hi.x, item.corners[i].x), std::max(hi.y, item.corners[i].y)};
  }
  item.rotation = node.obj->transform().rotation();
  float turned = std::fmod(std::fabs(item.rotation), 360.0f);
  item.axisAligned = turned < 0.01f || turned > 359.99f;
  Vec2 scale = node.obj->transform().lossyScale();
  if (item.axisAligned && scale.x > 0 && scale.y > 0) {  // a mirrored element keeps its corner order
    // Upright elements snap their edges to whole pixels: crisp borders, and
    // neighbours that share an edge neither overlap nor leave a gap.
    lo = {std::round(lo.x), std::round(lo.y)};
    hi = {std::round(hi.x), std::round(hi.y)};
    item.corners = {Vec2{lo.x, hi.y}, lo, Vec2{hi.x, lo.y}, hi};
  }
  item.box = vt::Rect::from_min_max(lo, hi);
  item.opacity = node.opacity;
  item.pixelScale = View().scale * std::fabs(scale.y);
  return item;
}

}  // namespace

void DispatchEvents() {
  FollowOutputSize();
  ProcessInputEvents(Input::events());
}

void RenderAll() {
  FollowOutputSize();
  UpdateLayout();
  Renderer& r = Renderer::Instance();
  for (const Layer& layer : BuildLayers()) {
    const std::optional<vt::Rect>* current = nullptr;
    bool pushed = false;
    for (const LayerNode& node : layer.nodes) {
      if (node.opacity <= 0) continue;
      if (!current || *current != node.clip) {
        if (pushed) r.PopClip();
        pushed = false;
        if (node.clip) {
          r.PushClip(CanvasRectToScreen(*node.clip));
          pushed = true;
        }
        current = &node.clip;
      }
      // Elements wholly outside their clip cost nothing (most of a long list).
      if (node.clip && !Overlaps(*node.clip, RectOf(*node.obj).canvasRect())) continue;
      node.graphic->Draw(MakeDrawItem(node));
    }
    if (pushed) r.PopClip();
  }
}

}  // namespace vt::ui
