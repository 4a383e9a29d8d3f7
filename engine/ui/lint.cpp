// The UI lint. See lint.h for what it reports and why.
//
// Index:
//   [screen]    the drawing order flattened, and where the top screen starts
//   [text]      fit, masks, glyphs, broken bytes, "#ERROR#"
//   [contrast]  the plain colour behind a label and the ratio against it
//   [targets]   tappable size and cover
//   [lint]      the pass and its report
#include "engine/ui/lint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/inspect.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layers.h"

namespace vt::ui {
namespace {

// Layout rounds to fractions of a unit; a hair over the box is not a finding.
constexpr float kSlack = 0.5f;

std::string Round(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string Size(Vec2 s) { return Round(s.x) + " × " + Round(s.y); }

std::string Hex(Color c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(clamp01(v) * 255)); };
  char out[8];
  std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// A short quote of a label's text for messages.
std::string Quote(const std::string& text) {
  constexpr size_t kMax = 40;
  if (text.size() <= kMax) return "\"" + text + "\"";
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return "\"" + text.substr(0, cut) + "…\"";
}

bool Inside(const vt::Rect& inner, const vt::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// ---------------------------------------------------------------------------
// [screen]
// ---------------------------------------------------------------------------

struct Drawn {
  const LayerNode* node = nullptr;
  const Layer* layer = nullptr;
};

std::vector<Drawn> Flatten(const std::vector<Layer>& layers) {
  std::vector<Drawn> out;
  for (const Layer& layer : layers)
    for (const LayerNode& node : layer.nodes) out.push_back({&node, &layer});
  return out;
}

bool TakesPointer(const Drawn& d) {
  return d.layer->raycastOn && d.node->blocksRaycasts && d.node->graphic->raycastTarget() &&
         d.node->graphic->countsAsUI();
}

// Where the screen the player is looking at starts: the last element that
// takes the pointer over the whole canvas. Everything drawn before it is
// under a modal mask or a full-screen panel.
size_t TopScreenStart(const std::vector<Drawn>& drawn) {
  Vec2 canvas = CanvasSize();
  size_t start = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (!TakesPointer(drawn[i])) continue;
    if (Inside({0, 0, canvas.x, canvas.y}, RectOf(*drawn[i].node->obj).canvasRect())) start = i;
  }
  return start;
}

class Report {
 public:
  void Add(const char* kind, const GameObject& obj, const std::string& what) {
    findings_.push_back({kind, obj.path(), obj.path() + ": " + what});
  }
  std::vector<LintFinding> Take() { return std::move(findings_); }

 private:
  std::vector<LintFinding> findings_;
};

// ---------------------------------------------------------------------------
// [text]
// ---------------------------------------------------------------------------

void CheckFit(Label& label, Report& report) {
  Vec2 wants = label.preferredSize();
  Vec2 box = label.rectTransform().size();
  if (wants.x <= box.x + kSlack && wants.y <= box.y + kSlack) return;
  report.Add("text-overflow", label.gameObject(),
             Quote(label.plainText()) + " needs " + Size(wants) + ", its box is " + Size(box));
}

// A mask on a scroll view's viewport cuts entries at its edges as the list
// moves; that is what it is for.
bool IsScrollViewport(const GameObject& obj) {
  if (obj.GetComponent<ScrollRect>()) return true;
  return obj.parent() != nullptr && obj.parent()->GetComponent<ScrollRect>() != nullptr;
}

void CheckMasks(Label& label, Report& report) {
  vt::Rect box = RectOf(label.gameObject()).canvasRect();
  for (GameObject* p = label.gameObject().parent(); p != nullptr; p = p->parent()) {
    auto* mask = p->GetComponent<RectMask>();
    if (mask == nullptr || !mask->enabled() || IsScrollViewport(*p)) continue;
    if (Inside(box, RectOf(*p).canvasRect())) continue;
    report.Add("masked-text", label.gameObject(), Quote(label.plainText()) + " is cut by the mask of " + p->path());
    return;
  }
}

// Decodes UTF-8; false at the first byte sequence that is not UTF-8.
bool Decode(const std::string& s, std::vector<uint32_t>& out) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

void CheckCharacters(Label& label, Report& report) {
  std::string text = label.plainText();
  if (text.find("#ERROR#") != std::string::npos)
    report.Add("error-text", label.gameObject(), Quote(text) + " shows a missing text key");
  std::vector<uint32_t> cps;
  if (!Decode(text, cps)) {
    report.Add("broken-text", label.gameObject(), "the text holds bytes that are not UTF-8");
    return;
  }
  // The label's own layout knows which characters the font lacks, once each.
  std::vector<uint32_t> missing;
  Decode(label.missingGlyphs(), missing);
  for (uint32_t cp : missing) {
    if (cp < 0x20) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    report.Add("missing-glyph", label.gameObject(), std::string("the font has no ") + code + " in " + Quote(text));
  }
}

// ---------------------------------------------------------------------------
// [contrast]
// ---------------------------------------------------------------------------

double Luminance(Color c) {
  auto channel = [](float v) {
    double s = clamp01(v);
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

Color Over(Color below, Color above, float alpha) {
  Color c = lerp(below, above, clamp01(alpha));
  c.a = 1;
  return c;
}

// The opaque colour behind a canvas point under element `index`, or nothing
// when a picture (or anything but a plain colour) is there.
std::optional<Color> PlainBackdrop(const std::vector<Drawn>& drawn, size_t index, Vec2 point) {
  std::vector<std::pair<Color, float>> translucent;  // top first
  std::optional<Color> base;
  for (size_t j = index; j-- > 0;) {
    const LayerNode& n = *drawn[j].node;
    if (dynamic_cast<Label*>(n.graphic)) continue;  // text between does not fill
    if (!RectOf(*n.obj).canvasRect().contains(point) || (n.clip && !n.clip->contains(point))) continue;
    if (dynamic_cast<DragCatcher*>(n.graphic)) continue;  // draws nothing
    auto* image = dynamic_cast<Image*>(n.graphic);
    if (image == nullptr || image->sprite() || (image->type() == Image::Type::Filled && image->fillAmount() < 1))
      return std::nullopt;
    Color c = image->color() * image->tint();
    float alpha = c.a * n.opacity;
    if (alpha <= 0) continue;
    if (alpha >= 0.999f) {
      base = c;
      break;
    }
    translucent.emplace_back(c, alpha);
  }
  if (!base) {
    // Nothing plain below: the world shows through, or the clear colour.
    if (!SpriteRenderer::DrawOrder().empty()) return std::nullopt;
    base = Color::black();
  }
  Color bg = *base;
  for (auto it = translucent.rbegin(); it != translucent.rend(); ++it) bg = Over(bg, it->first, it->second);
  bg.a = 1;
  return bg;
}

void CheckContrast(const std::vector<Drawn>& drawn, size_t index, Label& label, Report& report) {
  Vec2 centre = RectOf(label.gameObject()).canvasRect().center();
  std::optional<Color> bg = PlainBackdrop(drawn, index, centre);
  if (!bg) return;
  float opacity = drawn[index].node->opacity;
  Color own = label.color() * label.tint();
  std::vector<Color> colours;
  bool plainRun = false;
  for (const TextRun& run : ParseRichText(label.text())) {
    if (run.text.find_first_not_of(" \n") == std::string::npos) continue;
    if (run.hasColor) colours.push_back(run.color * label.tint());
    else plainRun = true;
  }
  // The label's own alpha applies to every run, its own colour's included.
  if (plainRun) colours.insert(colours.begin(), own.with_alpha(1));
  std::set<std::string> told;
  for (Color c : colours) {
    Color shown = Over(*bg, c, c.a * own.a * opacity);
    double ratio = ContrastRatio(shown, *bg);
    if (ratio >= kMinContrast || !told.insert(Hex(c)).second) continue;
    char r[16];
    std::snprintf(r, sizeof r, "%.2f", ratio);
    report.Add("low-contrast", label.gameObject(),
               "text " + Hex(c) + " on " + Hex(*bg) + " has contrast " + r + ":1, below 4.5:1");
  }
}

// ---------------------------------------------------------------------------
// [targets]
// ---------------------------------------------------------------------------

// An element a tap is meant for: an enabled click handler that is not a
// catcher below the panels, and, for buttons and toggles, interactable.
bool IsTappable(const GameObject& obj) {
  for (const auto& c : obj.components()) {
    if (!c->isActiveAndEnabled() || !dynamic_cast<PointerClickHandler*>(c.get())) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->countsAsUI()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->IsInteractable()) continue;
    return true;
  }
  return false;
}

bool IsAncestor(const GameObject& maybe, const GameObject& of) {
  for (GameObject* p = of.parent(); p != nullptr; p = p->parent())
    if (p == &maybe) return true;
  return false;
}

void CheckSize(GameObject& obj, Report& report) {
  vt::Rect r = RectOf(obj).canvasRect();
  if (r.w + kSlack >= kMinTapSize && r.h + kSlack >= kMinTapSize) return;
  report.Add("small-target", obj, Size(r.size()) + " canvas units; a finger needs 80 × 80");
}

// Samples a grid over the part of the element that is on the canvas and not
// clipped; a sample is covered when a tap there reaches something the
// element does not belong to.
void CheckCover(const std::vector<Layer>& layers, const Drawn& d, Report& report) {
  constexpr int kGrid = 5;
  GameObject& obj = *d.node->obj;
  vt::Rect r = RectOf(obj).canvasRect();
  Vec2 canvas = CanvasSize();
  // A backdrop over the whole canvas (a pop-up's mask) is there to catch the
  // taps that miss the content above it; being mostly covered is its job.
  if (Inside({0, 0, canvas.x, canvas.y}, r)) return;
  Vec2 lo{std::max(r.x, 0.0f), std::max(r.y, 0.0f)};
  Vec2 hi{std::min(r.x + r.w, canvas.x), std::min(r.y + r.h, canvas.y)};
  if (d.node->clip) {
    lo = {std::max(lo.x, d.node->clip->x), std::max(lo.y, d.node->clip->y)};
    hi = {std::min(hi.x, d.node->clip->x + d.node->clip->w), std::min(hi.y, d.node->clip->y + d.node->clip->h)};
  }
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  int covered = 0;
  std::map<GameObject*, int> by;
  for (int i = 0; i < kGrid; ++i) {
    for (int k = 0; k < kGrid; ++k) {
      Vec2 p{lerp(lo.x, hi.x, (i + 0.5f) / kGrid), lerp(lo.y, hi.y, (k + 0.5f) / kGrid)};
      GameObject* hit = RaycastLayers(layers, p);
      if (hit == nullptr || TapReaches(obj, hit) || IsAncestor(*hit, obj)) continue;
      ++covered;
      ++by[hit];
    }
  }
  if (covered * 2 <= kGrid * kGrid) return;
  auto most = std::max_element(by.begin(), by.end(), [](auto& a, auto& b) { return a.second < b.second; });
  report.Add("covered-target", obj,
             "taps on " + std::to_string(covered) + " of " + std::to_string(kGrid * kGrid) + " points land on " +
                 most->first->path());
}

}  // namespace

// ---------------------------------------------------------------------------
// [lint]
// ---------------------------------------------------------------------------

double ContrastRatio(Color a, Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<LintFinding> Lint() {
  UpdateLayout();
  std::vector<Layer> layers = BuildLayers();
  std::vector<Drawn> drawn = Flatten(layers);
  Report report;
  std::set<GameObject*> targets;
  for (size_t i = TopScreenStart(drawn); i < drawn.size(); ++i) {
    GameObject& obj = *drawn[i].node->obj;
    if (VisibilityLaidOut(obj) != Visibility::Visible || drawn[i].node->opacity <= 0) continue;
    if (auto* label = dynamic_cast<Label*>(drawn[i].node->graphic); label && !label->text().empty()) {
      CheckFit(*label, report);
      CheckMasks(*label, report);
      CheckCharacters(*label, report);
      CheckContrast(drawn, i, *label, report);
    }
    if (!TakesPointer(drawn[i]) || !IsTappable(obj) || !targets.insert(&obj).second) continue;
    CheckSize(obj, report);
    CheckCover(layers, drawn[i], report);
  }
  return report.Take();
}

std::string FormatFindings(const std::vector<LintFinding>& findings) {
  std::string out;
  for (const LintFinding& f : findings) out += "\n  " + f.kind + ": " + f.message;
  return out;
}

}  // namespace vt::ui
