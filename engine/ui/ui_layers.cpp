// Builds the UI's drawing layers and hit-tests them.
//
// Depends on: ui_layers.h, canvas.h, graphic.h, rect_transform.h.
#include "engine/ui/ui_layers.h"

#include <algorithm>

namespace vt::ui {

namespace {

// Walk takes this by value, so what one element adds reaches its descendants but not its siblings.
struct Inherited {
  float opacity = 1;
  bool blocks = true;
  std::optional<vt::Rect> clip;
};

// An empty a means no clip so far, so b is taken whole. Rectangles that don't meet give zero size,
// not a negative one: x spans 0..10 and 20..30 give lo 20 and hi 10, and hi is raised to 20.
std::optional<vt::Rect> Intersect(const std::optional<vt::Rect>& a, const vt::Rect& b) {
  if (!a) return b;
  Vec2 lo{std::max(a->x, b.x), std::max(a->y, b.y)};
  Vec2 hi{std::min(a->x + a->w, b.x + b.w), std::min(a->y + a->h, b.y + b.h)};
  if (hi.x < lo.x) hi.x = lo.x;
  if (hi.y < lo.y) hi.y = lo.y;
  return vt::Rect::from_min_max(lo, hi);
}

bool Visible(const GameObject& obj) { return obj.activeInHierarchy() && !obj.destroyed(); }

class Builder {
 public:
  std::vector<Layer> layers;

  void StartLayer(Canvas& canvas, const Inherited& from) {
    // Kept as an index because a nested canvas met during Walk appends to layers, which may
    // reallocate and would leave a reference dangling.
    size_t index = layers.size();
    layers.push_back({});
    layers[index].canvas = &canvas;
    layers[index].sortingOrder = canvas.sortingOrder();
    GraphicRaycaster* r = canvas.raycaster();
    layers[index].raycastOn = r && r->enabled();
    Walk(canvas.gameObject(), from, index);
  }

 private:
  void Walk(GameObject& obj, Inherited ctx, size_t layer) {
    UiParts parts = PartsOf(obj);
    if (auto* group = parts.group; group && group->enabled()) {
      ctx.opacity *= group->alpha();
      ctx.blocks = ctx.blocks && group->blocksRaycasts();
    }
    if (auto* g = parts.graphic; g && g->enabled() && parts.rect) {
      layers[layer].nodes.push_back({&obj, g, ctx.opacity, ctx.blocks, ctx.clip});
    }
    // The mask clips the children, not the mask's own graphic (its background).
    if (auto* mask = parts.mask; mask && mask->enabled() && parts.rect) {
      ctx.clip = Intersect(ctx.clip, parts.rect->canvasRect());
    }
    for (GameObject* child : obj.children()) {
      if (!Visible(*child)) continue;
      if (auto* nested = PartsOf(*child).canvas; nested && nested->enabled()) {
        // A nested canvas gets its own layer but keeps the opacity, blocking and clip gathered
        // above it. A disabled one is walked as an ordinary element of the current layer.
        StartLayer(*nested, ctx);
        continue;
      }
      Walk(*child, ctx, layer);
    }
  }
};

}  // namespace

std::vector<Layer> BuildLayers() {
  Builder b;
  for (Canvas* c : Canvas::All()) {
    // Nested canvases are skipped here because Walk reaches them through their parents.
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    b.StartLayer(*c, Inherited{});
  }
  // The sort must be stable: a nested layer is appended after its parent's, so on equal orders it
  // draws above all the parent's graphics.
  std::stable_sort(b.layers.begin(), b.layers.end(),
                   [](const Layer& x, const Layer& y) { return x.sortingOrder < y.sortingOrder; });
  return std::move(b.layers);
}

GameObject* RaycastLayers(const std::vector<Layer>& layers, Vec2 p) {
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!layer->raycastOn) continue;
    for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
      if (!node->blocksRaycasts || !node->graphic->raycastTarget()) continue;
      if (node->clip && !node->clip->contains(p)) continue;
      if (node->graphic->Raycast(p)) return node->obj;
    }
  }
  return nullptr;
}

}  // namespace vt::ui
