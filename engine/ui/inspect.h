// Inspection of the UI for the scripted driver, tests and tools: where an
// element is on screen, whether a person could see it, what the pointer would
// hit at a point, label texts, and a JSON dump of the visible tree.
//
// A tap by path goes: CheckTap(element) → if ok, inject a press and release at
// the point it answers through vt::Input, so it passes through real
// hit-testing; otherwise print its error.
//
// Depends on: rect_transform.h, canvas.h, graphic.h, label.h, event_system.h,
// layout.h, lint.h (the dump carries the lint findings), engine/core/result.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/result.h"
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
// The same without running the layout pass first, for callers that ran it.
Visibility VisibilityLaidOut(GameObject& obj);

// The top-most raycast target at a screen point, or nullptr.
GameObject* HitAt(Vec2 screenPx);

// Whether a tap at the element's centre reaches it: the hit is the element,
// something inside it, or something whose tap goes to the same handler.
// Answers that centre in output pixels, or why a tap would not reach it.
Result<Vec2> CheckTap(GameObject& target);
// Whether a tap at `hit` goes where a tap on `target` should (the test
// CheckTap makes at the centre; the lint samples more points with it).
bool TapReaches(GameObject& target, GameObject* hit);

// The label on obj, else the first active label below it (a button's caption).
Label* LabelOf(GameObject& obj);
// Its text without rich-text tags; nullopt when there is no label.
std::optional<std::string> LabelTextOf(GameObject& obj);

// Every visible element of every canvas as JSON: name, path, screen rect,
// active flag, label text, sorting order of canvases, and the lint findings
// of the screen (lint.h) under "lint".
std::string DumpTree();

}  // namespace vt::ui
