// Text: rich-text parsing, layout with line breaking, and the glyph cache.
//
// Rich text: "<color=#RRGGBB>…</color>" (also #RRGGBBAA) and "<size=N>…</size>"
// (N in the same units as the style's font size), nested. A tag that is not
// one of these, or is malformed, or closes nothing, is shown as plain text.
// Tags left open run to the end of the text. "\n" breaks the line.
//
// Line breaking: between any two CJK characters, at spaces (the space at the
// break is dropped), before a CJK character after Latin text and after one
// before Latin text; a line never starts with closing punctuation such as
// "，。！？）" nor ends with opening punctuation such as "（“" while another
// break point is available. A word wider than the line is cut between letters.
//
// Two steps, so a label wraps the same on every screen:
//   LayoutText(text, style)   lines, widths, heights and every character's
//                             pen position, in canvas units, from the font's
//                             unhinted metrics. Nothing here depends on the
//                             output resolution.
//   PlaceGlyphs(layout, s)    glyph quads in output pixels at s pixels per
//                             unit, rasterised at that pixel size (so text is
//                             sharp on every screen) and put where the canvas
//                             layout says, rounded to whole pixels.
// LayoutText(text, style, s) does both.
//
// Depends on: engine/core/math.h, sprite.h, engine/platform/font_face.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace vt {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32;
  Color color = Color::black();
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  float wrapWidth = 0;    // 0: no wrapping; otherwise also the box width for alignment
  float lineSpacing = 1;  // multiplies the font's line distance
  float boxHeight = 0;    // height vertical alignment works in; 0: the measured height
};

// One span of parsed rich text with the style in force.
struct TextRun {
  std::string text;       // UTF-8, tags removed
  bool hasColor = false;  // a <color> tag is in force
  Color color;
  float size = 0;         // 0: the style's font size
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view richText);
// The text with every recognised tag removed.
std::string StripRichText(std::string_view richText);

struct GlyphQuad {
  Rect pixels;  // x, y top-left, relative to the layout's top-left
  Rect uv;      // in the atlas page, 0..1, x, y top-left
  int page = 0;
  bool hasColor = false;  // false: drawn in the label's colour
  Color color;
};

struct TextLine {
  std::string text;  // the characters on the line (for tests and inspection)
  float width = 0;   // units
  float top = 0;     // units from the layout's top
  float height = 0;  // units
};

// A character with ink, where the layout put it (spaces are left out).
struct PlacedChar {
  uint32_t codepoint = 0;
  float x = 0;         // pen position, units from the layout's left
  float baseline = 0;  // units from the layout's top
  float size = 0;      // font size in units
  bool hasColor = false;
  Color color;
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<PlacedChar> chars;
  Vec2 size;            // measured size in units (widest line, all lines)
  std::string missing;  // every character the font lacks (drawn as "?"), once each, UTF-8
  // Filled by PlaceGlyphs for one output scale; empty until then.
  std::vector<GlyphQuad> glyphs;
  float pixelScale = 0;
};

// Lines and positions in canvas units; glyphs left empty.
TextLayout LayoutText(std::string_view richText, const TextStyle& style);
// Rasterises (through the glyph cache) and places the layout's glyphs for
// pixelScale output pixels per unit, replacing any placed before.
void PlaceGlyphs(TextLayout& layout, float pixelScale);
// Both steps at once.
TextLayout LayoutText(std::string_view richText, const TextStyle& style, float pixelScale);

// The glyph cache: every (pixel size, character) is rasterised once into an
// atlas page and kept for the process. Pages are 512 × 512 white texels
// whose alpha is the coverage; the draw colour tints them. Small pages, as
// many as the texts need: an English screen's glyphs fill one, and a page
// holds its texels twice (on the device and for writing into).
//
// It also answers the resolution-independent measures layout works from:
// advances and line metrics in ems (multiply by the font size in units), read
// once per character from one unhinted face at a large fixed size.
class GlyphCache {
 public:
  struct Entry {
    int advance = 0;  // pixels
    int offsetX = 0;  // from the pen to the bitmap's left edge
    int offsetY = 0;  // from the line top to the bitmap's top edge
    int width = 0;
    int height = 0;
    int page = -1;  // -1: nothing to draw (a space)
    Rect uv;
  };
  struct Metrics {
    int ascent = 0;
    int lineSkip = 0;
  };

  static GlyphCache& Instance();
  ~GlyphCache();

  // The font the build cuts to the game's characters, under the data folder.
  static constexpr const char* kBundledFont = "fonts/vellumtide.ttf";
  // The whole face it is cut from, as the desktop's package installs it: used
  // only when the bundled font is missing, and by tests that draw characters
  // no text of the game has.
  static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // The font to use; by default the bundled one (kBundledFont).
  void SetFontPath(std::string path);
  std::string fontPath() const;
  // The glyph of codepoint at pixelSize, rasterised on first use. A character
  // the font lacks is drawn as "?"; nullptr only when no font opens.
  const Entry* Find(int pixelSize, uint32_t codepoint);
  Metrics FontMetrics(int pixelSize);

  // What layout measures with, the same at every output size: multiply by
  // the font size in canvas units. With no font, one em high and nothing wide.
  struct EmMetrics {
    float ascent = 1;
    float lineSkip = 1;
  };
  struct Measure {
    float advance = 0;      // ems
    bool provided = false;  // false: the font lacks it (measured and drawn as "?") or no font opens
  };
  EmMetrics FontEmMetrics();
  Measure MeasureChar(uint32_t codepoint);

  // Glyphs rasterised so far (tests check a second layout adds none).
  uint64_t rasterisedCount() const;
  std::shared_ptr<Texture> page(int index) const;
  size_t pageCount() const;
  // Forgets every glyph, page and opened font (a new font path, tests).
  void Clear();

 private:
  GlyphCache();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
