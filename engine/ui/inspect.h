// Inspection of the UI for the scripted driver, tests and tools: where an
// element is on screen, whether a person could see it, what the pointer would
// hit at a point, label texts, and a JSON dump of the visible tree.
//
// A tap by path goes: CheckTap(element) → if ok, inject a press and release at
// its screenPoint through vt::Input, so it passes through real hit-testing;
// otherwise print its message.
//
// Depends on: rect_transform.h, canvas.h, graphic.h, label.h, event_system.h, layout.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {
class Label;
}

namespace vt::ui {

enum class Visibility {
  Visible,
  Inactive,      // the object or a parent is switched off (or destroyed)
  Transparent,   // opacity 0 through a canvas group, or a leaf whose own colour is clear
  Collapsed,     // scaled or sized to nothing
  OffScreen,     // wholly outside the canvas area or outside its clip
  NotUI,         // no RectTransform, or not under any canvas
};
std::string_view VisibilityName(Visibility v);

// The element's rectangle in output pixels (x, y top-left, y down), after the
// layout pass. Nullopt for an object that is not a UI element under a canvas.
std::optional<vt::Rect> ScreenRectOf(GameObject& obj);
Visibility VisibilityOf(GameObject& obj);

// The top-most raycast target at a screen point, or nullptr.
GameObject* HitAt(Vec2 screenPx);

struct TapCheck {
  bool ok = false;
  Vec2 screenPoint;              // the centre of the element
  GameObject* hit = nullptr;     // what the pointer hits there
  std::string message;           // why a tap would not reach the element
};
// Whether a tap at the element's centre reaches it: the hit is the element,
// something inside it, or something whose tap goes to the same handler.
TapCheck CheckTap(GameObject& target);

// The label on obj, else the first active label below it (a button's caption).
Label* LabelOf(GameObject& obj);
// Its text without rich-text tags; nullopt when there is no label.
std::optional<std::string> LabelTextOf(GameObject& obj);

// Every visible element of every canvas as JSON: name, path, screen rect,
// active flag, label text, sorting order of canvases.
std::string DumpTree();

}  // namespace vt::ui
