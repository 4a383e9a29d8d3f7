// Rich-text parsing and text layout.
//
// Index:
//   [utf8]      decoding, with bad bytes shown as "?"
//   [parse]     <color=#RRGGBB[AA]>, <size=N> and their closing tags
//   [classes]   which characters are CJK, spaces, opening or closing punctuation
//   [breaking]  greedy line filling with the break rules of text.h
//   [placing]   glyph quads, alignment and the measured size
//
// Depends on: text.h (the glyph cache in glyph_cache.cpp).
#include <cmath>
#include <cstdlib>

#include "engine/render/text.h"

namespace vt {
namespace {

// [utf8] ---------------------------------------------------------------------

// Decodes one character at text[i], advancing i. Malformed sequences become
// U+FFFD, which the glyph cache draws as "?".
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

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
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

struct Char {
  uint32_t cp = 0;
  int run = 0;
  int pixelSize = 0;
  const GlyphCache::Entry* glyph = nullptr;
  int advance() const { return glyph ? glyph->advance : 0; }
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

std::vector<LineRange> break_lines(const std::vector<Char>& chars, float wrapPx) {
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
      float w = x + static_cast<float>(chars[i].advance());
      if (wrapPx > 0 && w > wrapPx && i > start && !is_space(chars[i].cp)) {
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

TextLayout LayoutText(std::string_view richText, const TextStyle& style, float pixelScale) {
  TextLayout layout;
  layout.pixelScale = pixelScale = pixelScale > 0 ? pixelScale : 1;
  GlyphCache& cache = GlyphCache::Instance();
  std::vector<TextRun> runs = ParseRichText(richText);
  int base_px = std::max(1, static_cast<int>(std::lround(style.fontSize * pixelScale)));

  std::vector<Char> chars;
  for (size_t r = 0; r < runs.size(); ++r) {
    int px = runs[r].size > 0 ? std::max(1, static_cast<int>(std::lround(runs[r].size * pixelScale))) : base_px;
    const std::string& t = runs[r].text;
    for (size_t i = 0; i < t.size();) {
      uint32_t cp = next_codepoint(t, i);
      if (cp == '\r') continue;
      if (cp == '\t') cp = ' ';
      Char c{cp, static_cast<int>(r), px, nullptr};
      if (cp != '\n') c.glyph = cache.Find(px, cp);
      chars.push_back(c);
    }
  }

  float wrap_px = style.wrapWidth > 0 ? style.wrapWidth * pixelScale : 0;
  std::vector<LineRange> ranges = break_lines(chars, wrap_px);

  struct Placed {
    LineRange range;
    float width = 0;
    int ascent = 0;
    int height = 0;
  };
  std::vector<Placed> placed;
  float widest = 0;
  float total_height = 0;
  for (const LineRange& range : ranges) {
    Placed p{range};
    // An empty line is as tall as the size in force where it is.
    int line_px = range.begin < chars.size() ? chars[range.begin].pixelSize : base_px;
    for (size_t i = range.begin; i < range.end; ++i) {
      p.width += static_cast<float>(chars[i].advance());
      line_px = std::max(line_px, chars[i].pixelSize);
    }
    GlyphCache::Metrics m = cache.FontMetrics(line_px);
    p.ascent = m.ascent;
    p.height = static_cast<int>(std::lround(m.lineSkip * style.lineSpacing));
    widest = std::max(widest, p.width);
    total_height += static_cast<float>(p.height);
    placed.push_back(p);
  }

  float box_w = wrap_px > 0 ? wrap_px : widest;
  float box_h = style.boxHeight > 0 ? style.boxHeight * pixelScale : total_height;
  float y = style.valign == VAlign::Top      ? 0
            : style.valign == VAlign::Middle ? std::round((box_h - total_height) * 0.5f)
                                             : std::round(box_h - total_height);
  for (const Placed& p : placed) {
    float x = style.halign == HAlign::Left     ? 0
              : style.halign == HAlign::Center ? std::round((box_w - p.width) * 0.5f)
                                               : std::round(box_w - p.width);
    TextLine line;
    line.top = y / pixelScale;
    line.height = static_cast<float>(p.height) / pixelScale;
    line.width = p.width / pixelScale;
    for (size_t i = p.range.begin; i < p.range.end; ++i) {
      const Char& c = chars[i];
      append_utf8(line.text, c.cp);
      if (c.glyph && c.glyph->page >= 0) {
        // Smaller runs sit on the line's baseline.
        int own_ascent = cache.FontMetrics(c.pixelSize).ascent;
        GlyphQuad q;
        q.pixels = Rect{x + c.glyph->offsetX, y + static_cast<float>(p.ascent - own_ascent + c.glyph->offsetY),
                        static_cast<float>(c.glyph->width), static_cast<float>(c.glyph->height)};
        q.uv = c.glyph->uv;
        q.page = c.glyph->page;
        q.hasColor = runs[c.run].hasColor;
        q.color = runs[c.run].color;
        layout.glyphs.push_back(q);
      }
      x += static_cast<float>(c.advance());
    }
    layout.lines.push_back(line);
    y += static_cast<float>(p.height);
  }
  layout.size = Vec2{widest / pixelScale, total_height / pixelScale};
  return layout;
}

}  // namespace vt
