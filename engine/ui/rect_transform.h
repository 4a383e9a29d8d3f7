// RectTransform: the placed rectangle of a UI element.
//
// A UI element is an ordinary GameObject that carries a RectTransform. The
// element's rectangle is given relative to its parent's rectangle:
//   size            = parentSize × (anchorMax − anchorMin) + sizeDelta
//   pivot position  = anchor reference point + anchoredPosition
// where the anchor reference point is the point between the two anchor corners
// picked by the pivot. With both anchors equal the element has a fixed size
// (sizeDelta); with anchors at (0,0)–(1,1) and sizeDelta (0,0) it covers its
// parent exactly.
//
// The object's Transform keeps working as usual: the RectTransform writes the
// pivot position into Transform::localPosition (relative to the parent's
// pivot), and rotation and scale are the Transform's own. So transform().position()
// of a UI element is its pivot in canvas units (origin at the bottom-left of the
// canvas, y up), tweens of scale work on the Transform, and moving the Transform
// directly (setPosition to follow another element) is picked up as a new
// anchored position the next time the RectTransform is asked.
//
// Depends on: engine/scene/game_object.h, engine/core/math.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {

class Graphic;
class Canvas;
class CanvasGroup;
class RectMask;
class GraphicRaycaster;
class LayoutElement;
class ContentSizeFitter;
class RectTransform;

// The UI components an element carries, as the layout, drawing and
// hit-testing passes need them every frame. Looking components up by type
// each time is the biggest cost of those passes, so an element finds them
// once and keeps them; components are only ever added, so a change in their
// count is the one sign to look again.
struct UiParts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  LayoutElement* layoutElement = nullptr;
  ContentSizeFitter* fitter = nullptr;
  bool hasLayoutGroup = false;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
 public:
  RectTransform();

  Vec2 anchorMin() const { return anchor_min_; }
  Vec2 anchorMax() const { return anchor_max_; }
  void setAnchorMin(Vec2 a);
  void setAnchorMax(Vec2 a);
  // Both anchors at once; keeps the anchored position and size delta.
  void setAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p);

  Vec2 anchoredPosition();
  void setAnchoredPosition(Vec2 p);
  void setAnchoredX(float x) { setAnchoredPosition({x, anchoredPosition().y}); }
  void setAnchoredY(float y) { setAnchoredPosition({anchoredPosition().x, y}); }
  Vec2 sizeDelta() const { return size_delta_; }
  void setSizeDelta(Vec2 s);

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin();
  Vec2 offsetMax();
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // The rectangle in the element's own space: origin at the pivot, so x = −pivot.x × width.
  Rect rect() const;
  Vec2 size() const;
  // Makes the size along axis exactly `size`, whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fixed-size placement in one call: both anchors at `anchor`, pivot, size, anchored position.
  void Place(Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 anchoredPos);
  // Covers the parent, inset by `inset` on every side.
  void Stretch(float inset = 0);

  // Corners in canvas units: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> canvasCorners();
  // The axis-aligned box around the corners, in canvas units.
  Rect canvasRect();
  // True when the canvas point lies inside the (possibly rotated or scaled) rectangle.
  bool ContainsCanvasPoint(Vec2 canvasPoint);

  // The rectangle of the parent element in the parent's own space (empty when
  // the parent is no UI element).
  Rect parentRect() const;
  // Writes the pivot position into the Transform from the current parent size.
  // The layout pass calls it for every element each frame; the setters call it too.
  void Sync();
  // Where the pivot sits at anchored position (0, 0), in the parent's space.
  Vec2 AnchorReference() const;

  const UiParts& parts() const;
  // The parent element's RectTransform, or nullptr.
  RectTransform* parentRectTransform() const;

 private:
  void AdoptExternalMove();
  // Every write of the anchors or the size delta goes through here, so the
  // sizes kept by size() know when to look again.
  void SetSizeInputs(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta);

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchored_position_{0, 0};
  Vec2 size_delta_{100, 100};
  // What Sync last wrote into the Transform, to notice moves made through it.
  Vec2 last_written_{0, 0};
  Vec2 last_reference_{0, 0};
  bool synced_ = false;
  mutable UiParts parts_;
  mutable size_t parts_count_ = static_cast<size_t>(-1);
  mutable uint64_t parent_id_ = 0;  // ids are never reused, unlike addresses
  mutable RectTransform* parent_rt_ = nullptr;
  // The last size worked out, and under which parent and change count (see
  // rect_transform.cpp); 0 never matches.
  mutable Vec2 size_{0, 0};
  mutable uint64_t size_stamp_ = 0;
  mutable const RectTransform* size_parent_ = nullptr;
};

namespace ui {

// The element's UI components (see UiParts); all empty for a non-UI object.
UiParts PartsOf(const GameObject& obj);
// The element's RectTransform, added when missing.
RectTransform& RectOf(GameObject& obj);
// Makes a UI element (a GameObject with a RectTransform) under parent.
GameObject& NewElement(std::string name, GameObject* parent);
// Shorthand for NewElement followed by Place.
GameObject& NewElement(std::string name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 anchoredPos = {0, 0});

}  // namespace ui
}  // namespace vt
