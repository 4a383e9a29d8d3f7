// Automatic layout: vertical, horizontal and grid layout groups, the content
// size fitter (scroll content that grows with its entries) and LayoutElement
// (a child's own preferred size or its opt-out).
//
// The layout pass (UpdateLayout) runs before hit-testing and before drawing,
// top-down over every canvas: each root canvas is sized to the canvas area,
// then at each element a fitter sizes the element from what its content
// prefers, a layout group places the element's active children, and every
// RectTransform writes its pivot into its Transform. Code that needs the
// final positions within the same frame (to move a highlight onto a laid-out
// button) calls UpdateLayout itself.
//
// Group placement: children are put in sibling order; inactive children and
// children whose LayoutElement ignores layout are skipped. A group sets each
// child's anchors to its top-left corner and moves it; with controlChildWidth
// / controlChildHeight the group also sets that size: along the group's own
// direction to the child's preferred size, across it to the full inner size.
//
// Depends on: rect_transform.h, canvas.h, graphic.h (preferred sizes).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A child's own say in layout: a preferred size (a negative value: no say on
// that axis) or leaving the layout altogether.
class LayoutElement : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  Alignment childAlignment = Alignment::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;

  // Places the active children inside this element's rect.
  virtual void Arrange() = 0;
  // The size this element needs to hold its children.
  virtual Vec2 Preferred() = 0;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  void Arrange() override;
  Vec2 Preferred() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  void Arrange() override;
  Vec2 Preferred() override;
};

// Cells of one size filled row by row from the top-left. With a fixed column
// count the rows wrap there; otherwise as many columns as fit the width.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 cellSpacing{0, 0};
  int fixedColumns = 0;  // 0: as many as fit

  void Arrange() override;
  Vec2 Preferred() override;
  int columns();
};

// Sizes its element to its preferred size on the axes asked for (the scroll
// list's content grows with its entries). The size changes around the pivot.
class ContentSizeFitter : public Component {
 public:
  bool fitWidth = false;
  bool fitHeight = true;
};

namespace ui {

// The preferred size of an element: its LayoutElement's, its layout group's,
// its graphic's (a label's text), or its current size.
Vec2 PreferredSize(GameObject& obj);
// The layout pass over every canvas.
void UpdateLayout();
// The layout pass below one element only.
void UpdateLayout(GameObject& root);

}  // namespace ui
}  // namespace vt
