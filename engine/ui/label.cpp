// Label: cached text layout, preferred size and drawing.
//
// Depends on: label.h, engine/render/renderer.h.
#include "engine/ui/label.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace vt {

// Keeps a text layout in canvas units and draws it at the output scale. Setters only store values;
// the next Layout() call notices a change by comparing keys, so several changes cost one rebuild.
// Drawing adds a second cached step that places glyphs for the pixel scale.
Label::Label() {
  setColor(Color::black());
  setRaycastTarget(false);
}

void Label::setText(std::string t) { text_ = std::move(t); }
void Label::setFontSize(float s) { font_size_ = s; }
void Label::setAlignment(HAlign h, VAlign v) {
  halign_ = h;
  valign_ = v;
}
void Label::setWrap(bool on) { wrap_ = on; }
void Label::setLineSpacing(float s) { line_spacing_ = s; }

std::string Label::plainText() const { return StripRichText(text_); }

Label::Key Label::CurrentKey() {
  Vec2 size = rectTransform().size();
  Key k;
  k.text = text_;
  k.fontSize = font_size_;
  // Zero stands for no wrapping, so widening an unwrapped label keeps its cached lines; a wrapped
  // one never goes below 1.
  k.wrapWidth = wrap_ ? std::max(1.0f, size.x) : 0;
  k.boxHeight = size.y;
  k.lineSpacing = line_spacing_;
  k.h = halign_;
  k.v = valign_;
  return k;
}

const TextLayout& Label::Layout() {
  Key k = CurrentKey();
  if (has_layout_ && k == layout_key_) return layout_;
  TextStyle style;
  style.fontSize = font_size_;
  style.color = color();
  style.halign = halign_;
  style.valign = valign_;
  style.wrapWidth = k.wrapWidth;
  style.lineSpacing = line_spacing_;
  style.boxHeight = k.boxHeight;
  layout_ = LayoutText(text_, style);
  layout_key_ = std::move(k);
  has_layout_ = true;
  // Fresh lines have no placed glyphs, so this forces placement even when the scale is unchanged.
  glyph_scale_ = 0;
  ++layout_count_;
  return layout_;
}

const TextLayout& Label::Layout(float pixelScale) {
  Layout();
  if (glyph_scale_ == pixelScale) return layout_;
  PlaceGlyphs(layout_, pixelScale);
  glyph_scale_ = pixelScale;
  return layout_;
}

Vec2 Label::preferredSize() {
  const TextLayout& l = Layout();
  if (!wrap_) return l.size;
  // The height follows from the current width, so callers must set the width first.
  return {rectTransform().size().x, l.size.y};
}

void Label::Draw(const DrawItem& item) {
  if (text_.empty()) return;
  float opacity = item.opacity * color().a * tint().a;
  if (opacity <= 0 || item.pixelScale <= 0.01f) return;
  // Rotation is not applied to text; the glyphs stay upright at the rect.
  const TextLayout& l = Layout(item.pixelScale);
  Vec2 top_left{item.box.x, item.box.y};
  if (!wrap_) {
    // Without a wrap width the layout is as wide as its text; place it in the rect.
    float spare = item.box.w - l.size.x * item.pixelScale;
    // A 200 px box with 60 units of text at scale 2 leaves 80 spare, a shift of 40. Text wider
    // than the box gives a negative shift and spills over both sides.
    if (halign_ == HAlign::Center) top_left.x += std::round(spare * 0.5f);
    if (halign_ == HAlign::Right) top_left.x += spare;
  }
  Color c = color() * tint();
  // Alpha already went into opacity above.
  c.a = 1;
  Renderer::Instance().DrawText(l, top_left, c, opacity);
}

}  // namespace vt
