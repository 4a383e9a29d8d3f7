// Canvases and what shapes drawing and hit-testing of a subtree: Canvas
// (sorting order), GraphicRaycaster (the switchable hit-tester), CanvasGroup
// (opacity, interactable, blocks raycasts) and RectMask (clipping). Also the
// mapping between canvas units and output pixels.
//
// The canvas: 900 units wide, height = 900 × output height / output width, so
// a 9:16 window gives 900 × 1600 and taller phones give more height. A window
// wider than 9:16 (a tablet, a landscape desktop window) keeps the 900 × 1600
// portrait canvas, fitted to the window's height and centred with bars on both
// sides, so layouts never get squashed. Canvas space has its origin at the
// bottom-left of the canvas, y up; screen space is output pixels, origin
// top-left, y down.
//
// Sorting: every Canvas makes a drawing layer. A root canvas (no canvas above
// it) covers the whole canvas area. A canvas nested inside another always uses
// its own sorting order, so a panel's canvas decides where the panel is drawn.
// Layers are drawn in increasing sorting order (ties: hierarchy order) and
// hit-tested in the reverse order.
//
// Depends on: rect_transform.h, engine/scene/game_object.h.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {

class RectTransform;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder() const { return sorting_order_; }
  void setSortingOrder(int order) { sorting_order_ = order; }
  // The nearest canvas strictly above this one, or nullptr for a root canvas.
  Canvas* parentCanvas() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  // The hit-tester that serves this canvas: its own GraphicRaycaster, else the
  // one of the canvas above it. Nullptr when there is none.
  class GraphicRaycaster* raycaster() const;

  // Every Canvas alive, in creation order (the layer builder walks it).
  static const std::vector<Canvas*>& All();

 private:
  int sorting_order_ = 0;
};

// Switching it off (set_enabled(false)) makes its canvas, and nested canvases
// without a raycaster of their own, ignore the pointer. Drawing is unaffected.
class GraphicRaycaster : public Component {};

// Opacity multiplies down the tree. interactable = false greys out and
// disables every button and toggle below; blocksRaycasts = false lets the
// pointer pass through every element below (they are never hit).
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = clamp01(a); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void setBlocksRaycasts(bool on) { blocks_raycasts_ = on; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
};

// Clips the drawing of its children to its own rectangle (axis-aligned in
// screen space) and ignores the pointer outside it. The scroll view's viewport
// carries one.
class RectMask : public Component {};

namespace ui {

// What the canvas looks like on the output right now.
struct CanvasView {
  Vec2 outputPx{540, 960};   // drawable size in pixels
  Vec2 canvasSize{900, 1600};
  float scale = 0.6f;        // output pixels per canvas unit
  Vec2 offsetPx{0, 0};       // where the canvas' top-left corner sits on the output
};

constexpr float kCanvasWidth = 900;
constexpr float kMinCanvasHeight = 1600;

// The app runner (or a test) tells the UI the drawable size; everything else
// derives from it.
void SetOutputSize(Vec2 px);
const CanvasView& View();
Vec2 CanvasSize();
Vec2 CanvasToScreen(Vec2 canvasPoint);
Vec2 ScreenToCanvas(Vec2 screenPx);
// Canvas rectangle (lower-left, y up) to a pixel rectangle whose x, y is the
// top-left corner (y down), the convention of the renderer.
Rect CanvasRectToScreen(const Rect& canvasRect);

// A screen point in the local space of an element (origin at its pivot, in
// its own units): where to put a child centred on the pivot so that it sits
// under the point, e.g. a tutorial pointer over a world object.
Vec2 ScreenToLocal(RectTransform& rt, Vec2 screenPx);
// The element's pivot on screen, in output pixels.
Vec2 ScreenPositionOf(RectTransform& rt);

// Product of the CanvasGroup alphas from obj up to the root.
float GroupAlpha(const GameObject& obj);
// False when a CanvasGroup on obj or above says not interactable.
bool GroupsAllowInteraction(const GameObject& obj);
// False when a CanvasGroup on obj or above does not block raycasts.
bool GroupsBlockRaycasts(const GameObject& obj);
// The nearest switched-on canvas on obj or above it.
Canvas* CanvasOf(const GameObject& obj);

}  // namespace ui
}  // namespace vt
