// Layout groups, the content size fitter and the layout pass.
//
// Depends on: layout.h, rect_transform.h, canvas.h, graphic.h.
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace vt {

namespace {

// 0 = left/upper, 0.5 = centre, 1 = right/lower.
float AlignX(Alignment a) { return static_cast<int>(a) % 3 * 0.5f; }
float AlignY(Alignment a) { return static_cast<int>(a) / 3 * 0.5f; }

std::vector<GameObject*> LaidOutChildren(const GameObject& obj) {
  std::vector<GameObject*> out;
  for (GameObject* c : obj.children()) {
    if (!c->activeSelf() || c->destroyed()) continue;
    if (auto* le = ui::PartsOf(*c).layoutElement; le && le->ignoreLayout) continue;
    out.push_back(c);
  }
  return out;
}

// Puts a child's top-left corner at (x, y) below and right of the parent's
// top-left corner, with the given size, whatever its pivot.
void PlaceChild(GameObject& child, float x, float y, Vec2 size) {
  RectTransform& rt = ui::RectOf(child);
  rt.setAnchors({0, 1}, {0, 1});
  rt.setSizeDelta(size);
  Vec2 p = rt.pivot();
  rt.setAnchoredPosition({x + p.x * size.x, -(y + (1 - p.y) * size.y)});
}

// Shared by the vertical and horizontal groups: `along` is the axis the
// children follow (0 = x, 1 = y).
struct LinearLayout {
  const LayoutGroup& g;
  int along;

  static float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

  // Child sizes as the group will set them, given the inner size.
  std::vector<Vec2> ChildSizes(const std::vector<GameObject*>& kids, Vec2 inner) const {
    bool control_along = along == 0 ? g.controlChildWidth : g.controlChildHeight;
    bool control_across = along == 0 ? g.controlChildHeight : g.controlChildWidth;
    int across = 1 - along;
    std::vector<Vec2> sizes;
    for (GameObject* c : kids) {
      RectTransform& rt = ui::RectOf(*c);
      Vec2 s = rt.size();
      if (control_across) {
        At(s, across) = At(inner, across);
        // The across size first: a label's preferred height depends on its width.
        rt.SetSizeWithCurrentAnchors(across == 0 ? Axis::Horizontal : Axis::Vertical, At(s, across));
      }
      if (control_along) {
        Vec2 pref = ui::PreferredSize(*c);
        At(s, along) = At(pref, along);
      }
      sizes.push_back(s);
    }
    return sizes;
  }

  Vec2 Preferred(GameObject& obj) const {
    auto kids = LaidOutChildren(obj);
    Vec2 inner = ui::RectOf(obj).size() - Vec2{g.padding.left + g.padding.right, g.padding.top + g.padding.bottom};
    // Sizing the children across here too lets a wrapped label report the
    // height it will really have, not the height at its old width.
    auto sizes = ChildSizes(kids, inner);
    Vec2 total{0, 0};
    int across = 1 - along;
    for (Vec2 s : sizes) {
      At(total, along) += At(s, along);
      At(total, across) = std::max(At(total, across), At(s, across));
    }
    if (!sizes.empty()) At(total, along) += g.spacing * static_cast<float>(sizes.size() - 1);
    return total + Vec2{g.padding.left + g.padding.right, g.padding.top + g.padding.bottom};
  }

  void Arrange(GameObject& obj) const {
    auto kids = LaidOutChildren(obj);
    Vec2 inner = ui::RectOf(obj).size() - Vec2{g.padding.left + g.padding.right, g.padding.top + g.padding.bottom};
    auto sizes = ChildSizes(kids, inner);
    float length = 0;
    for (Vec2 s : sizes) length += At(s, along);
    if (!sizes.empty()) length += g.spacing * static_cast<float>(sizes.size() - 1);
    float align_along = along == 0 ? AlignX(g.childAlignment) : AlignY(g.childAlignment);
    float align_across = along == 0 ? AlignY(g.childAlignment) : AlignX(g.childAlignment);
    float cursor = (At(inner, along) - length) * align_along;
    int across = 1 - along;
    for (size_t i = 0; i < kids.size(); ++i) {
      Vec2 s = sizes[i];
      float offset_across = (At(inner, across) - At(s, across)) * align_across;
      float x = along == 0 ? cursor : offset_across;
      float y = along == 0 ? offset_across : cursor;
      PlaceChild(*kids[i], g.padding.left + x, g.padding.top + y, s);
      cursor += At(s, along) + g.spacing;
    }
  }
};

}  // namespace

void VerticalLayoutGroup::Arrange() { LinearLayout{*this, 1}.Arrange(gameObject()); }
Vec2 VerticalLayoutGroup::Preferred() { return LinearLayout{*this, 1}.Preferred(gameObject()); }
void HorizontalLayoutGroup::Arrange() { LinearLayout{*this, 0}.Arrange(gameObject()); }
Vec2 HorizontalLayoutGroup::Preferred() { return LinearLayout{*this, 0}.Preferred(gameObject()); }

int GridLayoutGroup::columns() {
  if (fixedColumns > 0) return fixedColumns;
  float inner = ui::RectOf(gameObject()).size().x - padding.left - padding.right;
  float pitch = cellSize.x + cellSpacing.x;
  // A cell with no width would fit without end; one column is the sane answer.
  if (!(pitch > 0)) return 1;
  float fit = std::floor((inner + cellSpacing.x) / pitch);
  if (!(fit >= 1)) return 1;
  return static_cast<int>(std::min(fit, 10000.0f));
}

Vec2 GridLayoutGroup::Preferred() {
  int n = static_cast<int>(LaidOutChildren(gameObject()).size());
  int cols = columns();
  int rows = (n + cols - 1) / cols;
  int used_cols = std::min(n, cols);
  float w = used_cols * cellSize.x + std::max(0, used_cols - 1) * cellSpacing.x;
  float h = rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y;
  if (fixedColumns <= 0) w = ui::RectOf(gameObject()).size().x - padding.left - padding.right;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
  auto kids = LaidOutChildren(gameObject());
  if (kids.empty()) return;
  int cols = columns();
  int n = static_cast<int>(kids.size());
  int rows = (n + cols - 1) / cols;
  int used_cols = std::min(n, cols);
  Vec2 inner = ui::RectOf(gameObject()).size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  Vec2 block{used_cols * cellSize.x + (used_cols - 1) * cellSpacing.x, rows * cellSize.y + (rows - 1) * cellSpacing.y};
  float x0 = padding.left + (inner.x - block.x) * AlignX(childAlignment);
  float y0 = padding.top + (inner.y - block.y) * AlignY(childAlignment);
  for (int i = 0; i < n; ++i) {
    float x = x0 + (i % cols) * (cellSize.x + cellSpacing.x);
    float y = y0 + (i / cols) * (cellSize.y + cellSpacing.y);
    PlaceChild(*kids[i], x, y, cellSize);
  }
}

namespace ui {

namespace {

// An element may carry several groups with all but one switched off.
LayoutGroup* ActiveGroup(const GameObject& obj) {
  for (const auto& c : obj.components()) {
    auto* g = dynamic_cast<LayoutGroup*>(c.get());
    if (g && g->enabled()) return g;
  }
  return nullptr;
}

}  // namespace

Vec2 PreferredSize(GameObject& obj) {
  UiParts parts = PartsOf(obj);
  Vec2 base;
  if (LayoutGroup* group = parts.hasLayoutGroup ? ActiveGroup(obj) : nullptr) {
    base = group->Preferred();
  } else if (auto* g = parts.graphic; g && g->enabled()) {
    base = g->preferredSize();
  } else {
    base = RectOf(obj).size();
  }
  if (auto* le = parts.layoutElement) {
    if (le->preferredWidth >= 0) base.x = le->preferredWidth;
    if (le->preferredHeight >= 0) base.y = le->preferredHeight;
  }
  return base;
}

namespace {

void Visit(GameObject& obj) {
  UiParts parts = PartsOf(obj);
  if (auto* rt = parts.rect) {
    if (auto* fit = parts.fitter; fit && fit->enabled()) {
      Vec2 pref = PreferredSize(obj);
      if (fit->fitWidth) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, pref.x);
      if (fit->fitHeight) rt->SetSizeWithCurrentAnchors(Axis::Vertical, pref.y);
    }
    rt->Sync();
    if (LayoutGroup* group = parts.hasLayoutGroup ? ActiveGroup(obj) : nullptr) group->Arrange();
  }
  for (GameObject* c : obj.children()) {
    if (c->activeSelf() && !c->destroyed()) Visit(*c);
  }
}

// A root canvas always covers the canvas area; its pivot sits at the centre,
// so canvas coordinates run from (0, 0) at the bottom-left.
void DriveRootCanvas(GameObject& obj) {
  GameObject* parent = obj.parent();
  if (parent && parent->GetComponent<RectTransform>()) return;
  Vec2 size = CanvasSize();
  RectOf(obj).Place({0, 0}, {0.5f, 0.5f}, size, size * 0.5f);
}

}  // namespace

void UpdateLayout(GameObject& root) {
  if (!root.activeInHierarchy() || root.destroyed()) return;
  Visit(root);
}

void UpdateLayout() {
  for (Canvas* c : Canvas::All()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    DriveRootCanvas(c->gameObject());
    Visit(c->gameObject());
  }
}

}  // namespace ui
}  // namespace vt
