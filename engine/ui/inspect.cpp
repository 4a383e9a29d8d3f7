// UI inspection for the scripted driver: screen rects, visibility, hit
// checks, label texts and the JSON dump of the visible tree.
//
// Depends on: inspect.h, canvas.h, graphic.h, label.h, event_system.h,
// layout.h, lint.h, nlohmann-json.
#include "engine/ui/inspect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/lint.h"
#include "engine/ui/rect_transform.h"

namespace vt::ui {

namespace {

// Answers where a UI object sits on screen, whether it shows and what a tap would reach, reading
// rects that a layout pass has settled. ScreenRectOf, VisibilityOf, HitAt and DumpTree run that
// pass themselves; VisibilityLaidOut leaves it to its caller, so the dump lays out once and then
// tests node after node. CheckTap chains the queries: visibility first, then the centre point, the
// hit there, and whether that hit leads to the target's click handler. Visibility is judged in
// canvas units, while the rects and points handed out are in output pixels.
bool Overlap(const vt::Rect& a, const vt::Rect& b) {
  // Strict comparisons, so rects that only share an edge do not overlap: with a spanning x 0 to 10
  // and b starting at 10, 10 < 10 fails.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool InsideOrSelf(const GameObject& outer, const GameObject* o) {
  for (; o; o = o->parent()) {
    if (o == &outer) return true;
  }
  return false;
}

// Climbs from the object itself to the nearest one with an active handler; a disabled handler is
// passed over and the search goes on upwards.
GameObject* ClickHolder(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<PointerClickHandler*>(c.get())) return o;
    }
  }
  return nullptr;
}

std::string Describe(const GameObject* o) { return o ? "\"" + o->path() + "\"" : "nothing"; }

}  // namespace

std::string_view VisibilityName(Visibility v) {
  switch (v) {
    case Visibility::Visible: return "visible";
    case Visibility::Inactive: return "inactive";
    case Visibility::Transparent: return "transparent";
    case Visibility::Collapsed: return "collapsed";
    case Visibility::OffScreen: return "off screen";
    case Visibility::NotUI: return "not a UI element";
  }
  return "?";
}

// Tells nothing about visibility: an inactive or transparent element under a canvas still gets a
// rect.
std::optional<vt::Rect> ScreenRectOf(GameObject& obj) {
  if (!obj.GetComponent<RectTransform>() || !CanvasOf(obj)) return std::nullopt;
  UpdateLayout();
  return CanvasRectToScreen(RectOf(obj).canvasRect());
}

// The first reason found wins, so an inactive element that is also transparent reports Inactive.
Visibility VisibilityLaidOut(GameObject& obj) {
  if (!obj.GetComponent<RectTransform>() || !CanvasOf(obj)) return Visibility::NotUI;
  if (!obj.activeInHierarchy() || obj.destroyed()) return Visibility::Inactive;
  float opacity = GroupAlpha(obj);
  // A clear hit area (a row that takes taps for its children) is visible
  // through what it holds; only a leaf shows nothing when its own colour is clear.
  if (auto* g = obj.GetComponent<Graphic>(); g && obj.children().empty()) opacity *= g->alpha();
  if (opacity <= 0) return Visibility::Transparent;
  vt::Rect r = RectOf(obj).canvasRect();
  // One thin axis is enough, and a negative size counts as collapsed too.
  if (r.w <= 0.01f || r.h <= 0.01f) return Visibility::Collapsed;
  Vec2 canvas = CanvasSize();
  if (!Overlap(r, {0, 0, canvas.x, canvas.y})) return Visibility::OffScreen;
  // Starts at the parent, so a mask on the object does not clip the object itself. Partial overlap
  // with a mask passes, so a half-scrolled row stays Visible.
  for (GameObject* o = obj.parent(); o; o = o->parent()) {
    if (auto* m = o->GetComponent<RectMask>(); m && m->enabled() && !Overlap(r, RectOf(*o).canvasRect())) {
      return Visibility::OffScreen;
    }
  }
  return Visibility::Visible;
}

Visibility VisibilityOf(GameObject& obj) {
  UpdateLayout();
  return VisibilityLaidOut(obj);
}

GameObject* HitAt(Vec2 screenPx) {
  UpdateLayout();
  return RaycastScreen(screenPx);
}

bool TapReaches(GameObject& target, GameObject* hit) {
  if (hit == nullptr) return false;
  if (InsideOrSelf(target, hit)) return true;
  GameObject* holder = ClickHolder(&target);
  // With a caption as target and its button's background as hit, both climb to the button and
  // match. The null test stops two objects without any handler from matching as nullptr ==
  // nullptr.
  return holder != nullptr && ClickHolder(hit) == holder;
}

Result<Vec2> CheckTap(GameObject& target) {
  Visibility v = VisibilityOf(target);
  if (v != Visibility::Visible) return Fail("\"" + target.path() + "\" is " + std::string(VisibilityName(v)));
  // Dereferencing is fine here because Visible rules out NotUI, which covers the same two
  // conditions that make ScreenRectOf return nullopt.
  Vec2 point = ScreenRectOf(target)->center();
  GameObject* hit = HitAt(point);
  if (TapReaches(target, hit)) return point;
  return Fail("a tap on \"" + target.path() + "\" would hit " + Describe(hit) + " instead");
}

Label* LabelOf(GameObject& obj) {
  if (auto* l = obj.GetComponent<Label>()) return l;
  return obj.GetComponentInChildren<Label>();
}

std::optional<std::string> LabelTextOf(GameObject& obj) {
  Label* l = LabelOf(obj);
  if (!l) return std::nullopt;
  return l->plainText();
}

namespace {

// Appends one node to the array `out`, and its children to a nested array. An inactive object
// drops its whole subtree, but transparent, collapsed or off-screen ones stay, marked by
// "visibility".
void DumpNode(GameObject& obj, nlohmann::json& out) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  nlohmann::json node;
  node["name"] = obj.name();
  node["path"] = obj.path();
  node["active"] = obj.activeSelf();
  if (obj.GetComponent<RectTransform>()) {
    vt::Rect r = CanvasRectToScreen(RectOf(obj).canvasRect());
    // Hundredths of a pixel: readable dumps that compare equal across runs.
    auto px = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
    // For example, 12.3456 becomes round(1234.56) / 100 = 12.35.
    node["rect"] = {px(r.x), px(r.y), px(r.w), px(r.h)};
    node["visibility"] = std::string(VisibilityName(VisibilityLaidOut(obj)));
  }
  if (auto* c = obj.GetComponent<Canvas>()) node["sortingOrder"] = c->sortingOrder();
  if (auto* l = obj.GetComponent<Label>()) node["text"] = l->plainText();
  nlohmann::json kids = nlohmann::json::array();
  for (GameObject* child : obj.children()) DumpNode(*child, kids);
  if (!kids.empty()) node["children"] = std::move(kids);
  out.push_back(std::move(node));
}

}  // namespace

std::string DumpTree() {
  UpdateLayout();
  nlohmann::json roots = nlohmann::json::array();
  for (Canvas* c : Canvas::All()) {
    // Only root canvases start a walk; a canvas nested below one shows up inside that tree with
    // its own sortingOrder.
    if (c->isActiveAndEnabled() && c->isRootCanvas()) DumpNode(c->gameObject(), roots);
  }
  nlohmann::json doc;
  doc["canvas"] = {CanvasSize().x, CanvasSize().y};
  doc["output"] = {View().outputPx.x, View().outputPx.y};
  doc["roots"] = std::move(roots);
  nlohmann::json findings = nlohmann::json::array();
  for (const LintFinding& f : Lint()) findings.push_back({{"kind", f.kind}, {"path", f.path}, {"message", f.message}});
  doc["lint"] = std::move(findings);
  // Names and texts come from data; a broken byte becomes U+FFFD instead of an exception.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vt::ui
