// Rich-text parsing and text layout.
//
// Index:
//   [utf8]      decoding, with bad bytes shown as the replacement character
//   [parse]     <color=#RRGGBB[AA]>, <size=N> and their closing tags
//   [classes]   which characters are CJK, spaces, opening or closing punctuation
//   [breaking]  greedy line filling with the break rules of text.h
//   [placing]   lines, alignment and pen positions in units; the measured size
//   [glyphs]    glyph quads in output pixels
//
// Depends on: text.h (the glyph cache in glyph_cache.cpp), engine/core/utf8.h.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/utf8.h"
#include "engine/render/text.h"

namespace vt {
namespace {

// [utf8] ---------------------------------------------------------------------

// Decodes one character at text[i], advancing i. Malformed sequences become
// U+FFFD, the replacement character (the bundled font draws it; a font that
// lacks it shows "?").
uint32_t next_codepoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
  if (extra == 0) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      i += k;  // the lead byte and the continuations seen so far make one "?"
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}


// [parse] --------------------------------------------------------------------

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool parse_hex_color(std::string_view v, Color& out) {
  if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
  int channels[4] = {0, 0, 0, 255};
  for (size_t k = 0; k + 1 < v.size(); k += 2) {
    int hi = hex_digit(v[k + 1]), lo = hex_digit(v[k + 2]);
    if (hi < 0 || lo < 0) return false;
    channels[k / 2] = hi * 16 + lo;
  }
  out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  return true;
}

// A positive number, integer or decimal, nothing else.
bool parse_size(std::string_view v, float& out) {
  if (v.empty() || v.size() > 12) return false;
  int dots = 0;
  for (char c : v) {
    if (c == '.') {
      dots++;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  if (dots > 1 || v == ".") return false;
  out = std::strtof(std::string(v).c_str(), nullptr);
  return out > 0;
}

struct StyleStack {
  std::vector<Color> colors;
  std::vector<float> sizes;
};

// Applies the tag at text[i] (text[i] is '<') when it is one we know and it is
// well formed; answers the tag's length, or 0 to show it as plain text.
size_t apply_tag(std::string_view text, size_t i, StyleStack& st) {
  size_t close = text.find('>', i);
  if (close == std::string_view::npos) return 0;
  std::string_view tag = text.substr(i + 1, close - i - 1);
  size_t length = close - i + 1;
  if (tag == "/color") {
    if (st.colors.empty()) return 0;
    st.colors.pop_back();
    return length;
  }
  if (tag == "/size") {
    if (st.sizes.empty()) return 0;
    st.sizes.pop_back();
    return length;
  }
  if (tag.starts_with("color=")) {
    Color c;
    if (!parse_hex_color(tag.substr(6), c)) return 0;
    st.colors.push_back(c);
    return length;
  }
  if (tag.starts_with("size=")) {
    float size = 0;
    if (!parse_size(tag.substr(5), size)) return 0;
    st.sizes.push_back(size);
    return length;
  }
  return 0;
}

// [classes] ------------------------------------------------------------------

bool is_cjk(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, kana, CJK punctuation, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);
}

bool is_space(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// May not start a line.
bool is_closing(uint32_t c) {
  static const char32_t kClosing[] = U"，。、！？；：）》」』】〕〉”’…・·．,.!?;:)]}%";
  for (char32_t k : kClosing)
    if (k && k == c) return true;
  return false;
}

// May not end a line.
bool is_opening(uint32_t c) {
  static const char32_t kOpening[] = U"（《「『【〔〈“‘([{";
  for (char32_t k : kOpening)
    if (k && k == c) return true;
  return false;
}

// [breaking] -----------------------------------------------------------------

// A character as layout sees it: sizes and advances in canvas units.
struct Char {
  uint32_t cp = 0;
  int run = 0;
  float size = 0;
  float advance = 0;
};

// Whether a line may end between chars[i - 1] and chars[i].
bool can_break_before(const std::vector<Char>& chars, size_t i) {
  uint32_t prev = chars[i - 1].cp, cur = chars[i].cp;
  if (is_space(cur)) return false;  // spaces hang at the end of the line
  if (is_closing(cur) || is_opening(prev)) return false;
  if (is_space(prev)) return true;
  return is_cjk(prev) || is_cjk(cur);
}

struct LineRange {
  size_t begin = 0;
  size_t end = 0;  // one past the last character drawn
};

// Trailing spaces neither count for the width nor get drawn.
size_t trim_end(const std::vector<Char>& chars, size_t begin, size_t end) {
  while (end > begin && is_space(chars[end - 1].cp)) --end;
  return end;
}

std::vector<LineRange> break_lines(const std::vector<Char>& chars, float wrapWidth) {
  std::vector<LineRange> lines;
  size_t start = 0;
  while (true) {
    float x = 0;
    size_t last_break = 0;  // 0: no break point on this line yet
    size_t end = chars.size();
    size_t next = chars.size();
    bool more = false;
    for (size_t i = start; i < chars.size(); ++i) {
      if (chars[i].cp == '\n') {
        end = i;
        next = i + 1;
        more = true;
        break;
      }
      if (i > start && can_break_before(chars, i)) last_break = i;
      float w = x + chars[i].advance;
      if (wrapWidth > 0 && w > wrapWidth && i > start && !is_space(chars[i].cp)) {
        end = last_break > start ? last_break : i;
        // A forced cut still keeps closing punctuation off the line start and
        // opening punctuation off the line end, when one character can move.
        if (end == i && i - 1 > start && (is_closing(chars[i].cp) || is_opening(chars[i - 1].cp))) end = i - 1;
        next = end;
        while (next < chars.size() && is_space(chars[next].cp)) ++next;
        more = next < chars.size();
        break;
      }
      x = w;
    }
    lines.push_back({start, trim_end(chars, start, end)});
    if (!more) break;
    start = next;
  }
  return lines;
}

}  // namespace

// [parse] public ---------------------------------------------------------------

std::vector<TextRun> ParseRichText(std::string_view richText) {
  std::vector<TextRun> runs;
  StyleStack st;
  auto current = [&st] {
    TextRun r;
    r.hasColor = !st.colors.empty();
    if (r.hasColor) r.color = st.colors.back();
    r.size = st.sizes.empty() ? 0 : st.sizes.back();
    return r;
  };
  // A run takes its style when it begins, so a tag just closes the run so far
  // and starts the next one.
  TextRun run = current();
  for (size_t i = 0; i < richText.size();) {
    size_t taken = richText[i] == '<' ? apply_tag(richText, i, st) : 0;
    if (taken == 0) {
      run.text += richText[i++];
      continue;
    }
    if (!run.text.empty()) runs.push_back(run);
    run = current();
    i += taken;
  }
  if (!run.text.empty()) runs.push_back(run);
  return runs;
}

std::string StripRichText(std::string_view richText) {
  std::string out;
  for (const TextRun& r : ParseRichText(richText)) out += r.text;
  return out;
}

// [placing] --------------------------------------------------------------------

namespace {

// Measures every character of the runs; what the font lacks is noted once.
std::vector<Char> measure_chars(const std::vector<TextRun>& runs, float baseSize, std::string& missing) {
  GlyphCache& cache = GlyphCache::Instance();
  std::vector<Char> chars;
  std::vector<uint32_t> noted;
  for (size_t r = 0; r < runs.size(); ++r) {
    float size = runs[r].size > 0 ? runs[r].size : baseSize;
    const std::string& t = runs[r].text;
    for (size_t i = 0; i < t.size();) {
      uint32_t cp = next_codepoint(t, i);
      if (cp == '\r') continue;
      if (cp == '\t') cp = ' ';
      Char c{cp, static_cast<int>(r), size, 0};
      if (cp != '\n') {
        GlyphCache::Measure m = cache.MeasureChar(cp);
        c.advance = m.advance * size;
        if (!m.provided && std::find(noted.begin(), noted.end(), cp) == noted.end()) {
          noted.push_back(cp);
          AppendUtf8(missing, cp);
        }
      }
      chars.push_back(c);
    }
  }
  return chars;
}

struct LineBox {
  LineRange range;
  float width = 0;
  float ascent = 0;
  float height = 0;
};

// A line is as tall as its largest character; an empty one as the size in
// force where it is.
LineBox measure_line(const std::vector<Char>& chars, LineRange range, float baseSize, float lineSpacing,
                     GlyphCache::EmMetrics em) {
  LineBox box{range};
  float size = range.begin < chars.size() ? chars[range.begin].size : baseSize;
  for (size_t i = range.begin; i < range.end; ++i) {
    box.width += chars[i].advance;
    size = std::max(size, chars[i].size);
  }
  box.ascent = em.ascent * size;
  box.height = em.lineSkip * size * lineSpacing;
  return box;
}

float align_offset(float spare, bool centre, bool end) { return centre ? spare * 0.5f : end ? spare : 0; }

}  // namespace

TextLayout LayoutText(std::string_view richText, const TextStyle& style) {
  TextLayout layout;
  std::vector<TextRun> runs = ParseRichText(richText);
  float base_size = std::max(style.fontSize, 0.01f);
  std::vector<Char> chars = measure_chars(runs, base_size, layout.missing);
  float wrap = std::max(style.wrapWidth, 0.0f);
  GlyphCache::EmMetrics em = GlyphCache::Instance().FontEmMetrics();

  std::vector<LineBox> boxes;
  float widest = 0;
  float total_height = 0;
  for (const LineRange& range : break_lines(chars, wrap)) {
    boxes.push_back(measure_line(chars, range, base_size, style.lineSpacing, em));
    widest = std::max(widest, boxes.back().width);
    total_height += boxes.back().height;
  }

  float box_w = wrap > 0 ? wrap : widest;
  float box_h = style.boxHeight > 0 ? style.boxHeight : total_height;
  float y = align_offset(box_h - total_height, style.valign == VAlign::Middle, style.valign == VAlign::Bottom);
  for (const LineBox& b : boxes) {
    float x = align_offset(box_w - b.width, style.halign == HAlign::Center, style.halign == HAlign::Right);
    TextLine line{"", b.width, y, b.height};
    for (size_t i = b.range.begin; i < b.range.end; ++i) {
      const Char& c = chars[i];
      AppendUtf8(line.text, c.cp);
      if (!is_space(c.cp)) {
        const TextRun& run = runs[c.run];
        layout.chars.push_back({c.cp, x, y + b.ascent, c.size, run.hasColor, run.color});
      }
      x += c.advance;
    }
    layout.lines.push_back(std::move(line));
    y += b.height;
  }
  layout.size = Vec2{widest, total_height};
  return layout;
}

// [glyphs] ---------------------------------------------------------------------

void PlaceGlyphs(TextLayout& layout, float pixelScale) {
  layout.pixelScale = pixelScale = pixelScale > 0 ? pixelScale : 1;
  layout.glyphs.clear();
  layout.glyphs.reserve(layout.chars.size());
  GlyphCache& cache = GlyphCache::Instance();
  int ascent_px = 0;
  int ascent_of = -1;  // the pixel size ascent_px belongs to; runs change size rarely
  for (const PlacedChar& c : layout.chars) {
    int px = std::max(1, static_cast<int>(std::lround(c.size * pixelScale)));
    const GlyphCache::Entry* glyph = cache.Find(px, c.codepoint);
    if (!glyph || glyph->page < 0) continue;
    if (px != ascent_of) {
      ascent_px = cache.FontMetrics(px).ascent;
      ascent_of = px;
    }
    // Whole pixels for the pen and the baseline keep the bitmaps unfiltered;
    // the canvas position decides where, the bitmap only how it looks.
    float pen = std::round(c.x * pixelScale);
    float baseline = std::round(c.baseline * pixelScale);
    GlyphQuad q;
    q.pixels = Rect{pen + static_cast<float>(glyph->offsetX), baseline - static_cast<float>(ascent_px - glyph->offsetY),
                    static_cast<float>(glyph->width), static_cast<float>(glyph->height)};
    q.uv = glyph->uv;
    q.page = glyph->page;
    q.hasColor = c.hasColor;
    q.color = c.color;
    layout.glyphs.push_back(q);
  }
}

TextLayout LayoutText(std::string_view richText, const TextStyle& style, float pixelScale) {
  TextLayout layout = LayoutText(richText, style);
  PlaceGlyphs(layout, pixelScale);
  return layout;
}

}  // namespace vt
