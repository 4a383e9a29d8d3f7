// The drawing layers of the UI for one pass: every active canvas becomes a
// layer holding its graphics in hierarchy order (nested canvases are layers of
// their own), with the opacity, raycast blocking and clip rectangle each
// graphic inherits. Drawing walks the layers forwards, hit-testing backwards,
// so both always agree on what is on top.
//
// Internal to engine/ui; the renderer pass and the event system share it.
//
// Depends on: canvas.h, graphic.h.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace vt::ui {

struct LayerNode {
  GameObject* obj = nullptr;
  Graphic* graphic = nullptr;
  float opacity = 1;
  bool blocksRaycasts = true;
  std::optional<vt::Rect> clip;  // canvas units; the pointer and drawing stay inside
};

struct Layer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool raycastOn = false;
  std::vector<LayerNode> nodes;
};

// Layers sorted for drawing (increasing sorting order, ties in hierarchy order).
std::vector<Layer> BuildLayers();

// The top-most raycast target at a canvas point, or nullptr.
GameObject* RaycastLayers(const std::vector<Layer>& layers, Vec2 canvasPoint);

}  // namespace vt::ui
