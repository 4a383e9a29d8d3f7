// Builders for UI elements: one call per element, its settings named with
// designated initializers, so a layout reads like a description of the panel:
//
//   ui::AddLabel(row, {.name = "lbl_name", .text = name, .size = 30, .color = kInk,
//                      .halign = HAlign::Left, .anchor = ui::kMidLeft, .box = {380, 60}, .pos = {20, 0}});
//   ui::AddButton(root, {.name = "btn_close", .sprite = "icon_close", .anchor = ui::kTopRight,
//                        .box = {84, 84}, .pos = {-24, -24}});
//
// Every description ends with the same placement fields, in this order (C++
// wants designators in declaration order):
//   anchor  where in the parent the element hangs: a point (kTopLeft … kBottomRight)
//           or a stretch (kStretch covers the parent; kStretchTop is a full-width
//           strip along the top …)
//   pivot   the element's own point that sits at the anchor; by default the
//           anchor's, so `.anchor = kTop, .pos = {0, -50}` puts the top edge 50
//           units below the parent's top
//   box     the size; along a stretched axis what is added to the parent's size
//           (0 covers it, −40 leaves 20 on each side)
//   pos     the offset from the anchor (canvas units, y up)
//
// Names follow the game's field names (lbl_, btn_, img_, tran_), so panels bind
// them by path (bind.h) and scripts tap them.
//
// Depends on: rect_transform.h, graphic.h, label.h, selectable.h, canvas.h,
// layout.h, scroll_rect.h (in the .cpp), engine/render/text.h (alignments).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/text.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace vt {
class Label;
class Button;
}  // namespace vt

namespace vt::ui {

// The two anchor corners of an element, as fractions of the parent's rectangle.
struct Anchors {
  Vec2 min;
  Vec2 max;
};

inline constexpr Anchors kTopLeft{{0, 1}, {0, 1}};
inline constexpr Anchors kTopCenter{{0.5f, 1}, {0.5f, 1}};
inline constexpr Anchors kTopRight{{1, 1}, {1, 1}};
inline constexpr Anchors kMidLeft{{0, 0.5f}, {0, 0.5f}};
inline constexpr Anchors kCenter{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchors kMidRight{{1, 0.5f}, {1, 0.5f}};
inline constexpr Anchors kBottomLeft{{0, 0}, {0, 0}};
inline constexpr Anchors kBottomCenter{{0.5f, 0}, {0.5f, 0}};
inline constexpr Anchors kBottomRight{{1, 0}, {1, 0}};
inline constexpr Anchors kStretch{{0, 0}, {1, 1}};
inline constexpr Anchors kStretchTop{{0, 1}, {1, 1}};
inline constexpr Anchors kStretchMid{{0, 0.5f}, {1, 0.5f}};
inline constexpr Anchors kStretchBottom{{0, 0}, {1, 0}};
inline constexpr Anchors kStretchLeft{{0, 0}, {0, 1}};
inline constexpr Anchors kStretchRight{{1, 0}, {1, 1}};

// "The pivot is the anchor's point": the default of every description.
inline constexpr Vec2 kPivotAtAnchor{-1, -1};

// A plain element: a container to group or lay out children.
struct ElementDesc {
  std::string name;
  Anchors anchor = kStretch;
  Vec2 pivot = kPivotAtAnchor;
  Vec2 box{0, 0};
  Vec2 pos{0, 0};
};

// An image: a sprite by asset key (loaded on a later frame) or, without a key,
// the plain colour.
struct ImageDesc {
  std::string name;
  std::string sprite;
  Color color = Color::white();
  Image::Type type = Image::Type::Sliced;
  bool raycast = true;  // false: taps go through to what is below
  bool preserveAspect = false;
  Anchors anchor = kStretch;
  Vec2 pivot = kPivotAtAnchor;
  Vec2 box{0, 0};
  Vec2 pos{0, 0};
};

struct LabelDesc {
  std::string name = "lbl";
  std::string text;
  float size = 32;
  Color color = Color::white();
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = false;
  Anchors anchor = kStretch;
  Vec2 pivot = kPivotAtAnchor;
  Vec2 box{0, 0};
  Vec2 pos{0, 0};
};

// A button: a sliced sprite with optional pressed and disabled pictures, and
// a caption label "lbl" inside it when text is given.
struct ButtonDesc {
  std::string name;
  std::string sprite;
  std::string pressedSprite;
  std::string disabledSprite;
  Image::Type type = Image::Type::Sliced;
  std::string text;
  float textSize = 30;
  Color textColor = Color::white();
  Anchors anchor = kCenter;
  Vec2 pivot = kPivotAtAnchor;
  Vec2 box{0, 0};
  Vec2 pos{0, 0};
};

// A pop-up panel's frame: the panel object covering its parent, with its own
// canvas (sorting order) and hit-tester; "img_mask", a full-screen dimming
// layer that takes every tap outside the content (it carries a button the
// panel may bind to close); and "tran_root", the content that pops in and out,
// with a sliced background picture.
struct PanelDesc {
  std::string name;
  int sortingOrder = 0;
  // Starts clear; the pop-in fades it to 0.7 opacity.
  Color maskColor = Color::black().with_alpha(0);
  std::string sprite;  // the content's background; empty: none
  Anchors anchor = kCenter;
  Vec2 pivot = kPivotAtAnchor;
  Vec2 box{0, 0};  // of the content
  Vec2 pos{0, 0};
};

// A vertical scroll list: "<name>" (the scroll view, catching drags between
// entries), "<name>/viewport" (clips), "<name>/viewport/content" (the entries,
// stacked top-down with spacing, growing with them).
struct ScrollListDesc {
  std::string name;
  float spacing = 8;
  float inset = 12;  // between the view's edge and the entries
  std::string sprite;  // the view's background; empty: an invisible catcher
  Anchors anchor = kStretch;
  Vec2 pivot = kPivotAtAnchor;
  Vec2 box{0, 0};
  Vec2 pos{0, 0};
};

GameObject& AddElement(GameObject& parent, const ElementDesc& desc);
Image& AddImage(GameObject& parent, const ImageDesc& desc);
Label& AddLabel(GameObject& parent, const LabelDesc& desc);
Button& AddButton(GameObject& parent, const ButtonDesc& desc);
// Answers the panel object; its content is panel.Find("tran_root").
GameObject& AddPanel(GameObject& parent, const PanelDesc& desc);
// Answers the content, where the entries go (list.h fills it).
GameObject& AddScrollList(GameObject& parent, const ScrollListDesc& desc);

// Places an existing element the way the descriptions do.
void Place(GameObject& obj, Anchors anchor, Vec2 pivot, Vec2 box, Vec2 pos);

}  // namespace vt::ui
