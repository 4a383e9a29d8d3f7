// Label: a text element. Rich text ("<color=#RRGGBB>…</color>",
// "<size=N>…</size>", nested), alignment in its rect, optional wrapping at the
// rect's width (line breaks between CJK characters and at spaces, done by the
// text layout of engine/render/text.h).
//
// The layout is in canvas units, so a label breaks its lines the same on
// every screen. It is cached and rebuilt only when something it depends on
// changes: the text, font size, alignment, line spacing, wrap width or box
// height. A new output pixel scale (a window resize) only places the glyphs
// again, rasterised at the new size. Glyphs themselves live in the renderer's
// glyph cache, so a label is never rasterised again once shown.
//
// Labels are not raycast targets by default: text over a button or over the
// town map should not swallow the tap meant for what is beneath it.
//
// Depends on: graphic.h, engine/render/text.h.
#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/ui/graphic.h"

namespace vt {

class Label : public Graphic {
 public:
  Label();

  const std::string& text() const { return text_; }
  void setText(std::string t);
  float fontSize() const { return font_size_; }
  void setFontSize(float s);
  HAlign halign() const { return halign_; }
  VAlign valign() const { return valign_; }
  void setAlignment(HAlign h, VAlign v);
  bool wrap() const { return wrap_; }
  void setWrap(bool on);
  float lineSpacing() const { return line_spacing_; }
  void setLineSpacing(float s);

  // The text as shown, tags removed (for the scripted driver and tests).
  std::string plainText() const;
  // Lines, positions and size in canvas units, rebuilt only when stale;
  // its glyphs are those of the last scale drawn, if any.
  const TextLayout& Layout();
  // The same with glyphs placed for pixelScale output pixels per unit.
  const TextLayout& Layout(float pixelScale);
  // The size the text takes in canvas units (widest line, all lines): what
  // checks compare with the rect to find text that does not fit.
  Vec2 textSize() { return Layout().size; }
  // Every character the font lacks (drawn as "?"), once each, UTF-8; empty
  // when the font has them all.
  const std::string& missingGlyphs() { return Layout().missing; }
  // How many times the lines were laid out (tests check caching).
  int layoutCount() const { return layout_count_; }

  // Unwrapped: the text's own size. Wrapped: the rect's width and the height
  // the text needs at that width.
  Vec2 preferredSize() override;
  void Draw(const DrawItem& item) override;

 private:
  struct Key {
    std::string text;
    float fontSize = 0, wrapWidth = 0, boxHeight = 0, lineSpacing = 0;
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey();

  std::string text_;
  float font_size_ = 32;
  HAlign halign_ = HAlign::Left;
  VAlign valign_ = VAlign::Top;
  bool wrap_ = false;
  float line_spacing_ = 1;
  TextLayout layout_;
  Key layout_key_;
  bool has_layout_ = false;
  float glyph_scale_ = 0;  // the scale layout_.glyphs were placed for; 0: none
  int layout_count_ = 0;
};

}  // namespace vt
