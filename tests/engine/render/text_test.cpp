// Rich-text parsing, line breaking (CJK, spaces, punctuation), alignment and
// the glyph cache. Layout uses the whole face the bundled font is cut from, so
// widths are measured from the font itself rather than assumed, and characters
// no text of the game has are there too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/text.h"

namespace vt {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { GlyphCache::Instance().SetFontPath(GlyphCache::kSystemFont); }

  static TextStyle Style(float wrap = 0) {
    TextStyle s;
    s.fontSize = 20;
    s.wrapWidth = wrap;
    return s;
  }
  static float Width(const std::string& text) { return LayoutText(text, Style(), 1).size.x; }
  static std::vector<std::string> Lines(const std::string& text, float wrap) {
    std::vector<std::string> out;
    for (const TextLine& l : LayoutText(text, Style(wrap), 1).lines) out.push_back(l.text);
    return out;
  }
};

TEST_F(TextTest, ParsesColourAndSizeTagsAndShowsEverythingElseAsText) {
  const Color red{1, 0, 0, 1};
  const Color green{0, 1, 0, 1};
  struct Case {
    const char* input;
    std::vector<TextRun> expected;
  };
  const std::vector<Case> cases = {
      {"plain", {{"plain", false, {}, 0}}},
      {"<color=#FF0000>12</color>/30", {{"12", true, red, 0}, {"/30", false, {}, 0}}},
      {"<size=40>a<color=#00FF00>b</color>c</size>d",
       {{"a", false, {}, 40}, {"b", true, green, 40}, {"c", false, {}, 40}, {"d", false, {}, 0}}},
      {"<color=#ff000080>x", {{"x", true, {1, 0, 0, 128 / 255.0f}, 0}}},  // left open: runs to the end
      {"<b>x</b>", {{"<b>x</b>", false, {}, 0}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", false, {}, 0}}},
      {"<color=#F00>x", {{"<color=#F00>x", false, {}, 0}}},
      {"a</size>b", {{"a</size>b", false, {}, 0}}},
      {"<size=-3>x<size=>y", {{"<size=-3>x<size=>y", false, {}, 0}}},
      {"1 < 2 <color=#FF0000", {{"1 < 2 <color=#FF0000", false, {}, 0}}},
      {"<color=#FF0000></color>", {}},
  };
  for (const Case& c : cases) {
    std::vector<TextRun> runs = ParseRichText(c.input);
    ASSERT_EQ(runs.size(), c.expected.size()) << c.input;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.expected[i].text) << c.input;
      EXPECT_EQ(runs[i].hasColor, c.expected[i].hasColor) << c.input;
      if (runs[i].hasColor) {
        EXPECT_NEAR(runs[i].color.r, c.expected[i].color.r, 1e-4) << c.input;
        EXPECT_NEAR(runs[i].color.g, c.expected[i].color.g, 1e-4) << c.input;
        EXPECT_NEAR(runs[i].color.a, c.expected[i].color.a, 1e-4) << c.input;
      }
      EXPECT_EQ(runs[i].size, c.expected[i].size) << c.input;
    }
  }
  EXPECT_EQ(StripRichText("<color=#1F9000>+5</color> 饱食度"), "+5 饱食度");
}

TEST_F(TextTest, BreaksLinesBetweenCjkCharactersAtSpacesAndAroundPunctuation) {
  const float w = Width("中");  // every ideograph and full-width mark is one em here
  ASSERT_GT(w, 0);
  ASSERT_FLOAT_EQ(Width("，"), w);
  const float hello_world = Width("hello world");
  const float abcde = Width("abcde");
  struct Case {
    std::string text;
    float wrap;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"一二三四五六七", 3.5f * w, {"一二三", "四五六", "七"}},
      // The comma may not start a line, so the character before it comes along.
      {"一二三，四五", 3.5f * w, {"一二", "三，四", "五"}},
      // An opening bracket stays with what follows it.
      {"一二（三）四", 3.5f * w, {"一二", "（三）", "四"}},
      {"hello world again", hello_world + 1, {"hello world", "again"}},
      {"hello   world", Width("world") + 1, {"hello", "world"}},
      // Latin next to CJK breaks at the boundary, not inside the word.
      {"ab中文cd", Width("ab中文c") - 1, {"ab中文", "cd"}},
      // A word wider than the line is cut between letters.
      {"abcdefghij", abcde + 0.5f, {"abcde", "fghij"}},
      // Cut inside a word, a bracket still does not end the line.
      {"abcd(efgh", abcde + 0.5f, {"abcd", "(efgh"}},
      {"一\n\n二", 0, {"一", "", "二"}},
      {"没有宽度限制的一行", 0, {"没有宽度限制的一行"}},
      {"获得<color=#1F9000>金币</color>五十", 3.5f * w, {"获得金", "币五十"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.wrap), c.lines) << c.text;
}

TEST_F(TextTest, MeasuresAlignsAndScalesToOutputPixels) {
  TextStyle s = Style(200);
  s.halign = HAlign::Right;
  TextLayout right = LayoutText("ab", s, 1);
  ASSERT_FALSE(right.glyphs.empty());
  // Right-aligned text ends at the box edge (the last glyph's right side, within its bearing).
  EXPECT_NEAR(right.glyphs.back().pixels.x + right.glyphs.back().pixels.w, 200, 3);
  s.halign = HAlign::Center;
  TextLayout centred = LayoutText("ab", s, 1);
  EXPECT_NEAR(centred.glyphs[0].pixels.x, right.glyphs[0].pixels.x / 2, 1.5);

  // Twice the pixel scale: the same size in units, glyphs rasterised twice as big.
  TextLayout one = LayoutText("字", Style(), 1);
  TextLayout two = LayoutText("字", Style(), 2);
  EXPECT_EQ(one.size, two.size);
  EXPECT_NEAR(two.glyphs[0].pixels.h, one.glyphs[0].pixels.h * 2, 2);

  // A bigger <size> run makes its line taller.
  EXPECT_GT(LayoutText("a<size=40>b</size>", Style(), 1).size.y, LayoutText("ab", Style(), 1).size.y);

  // Coloured glyphs keep their tag; the rest follow the label's colour.
  TextLayout tagged = LayoutText("a<color=#F41C1C>b</color>", Style(), 1);
  ASSERT_EQ(tagged.glyphs.size(), 2u);
  EXPECT_FALSE(tagged.glyphs[0].hasColor);
  EXPECT_TRUE(tagged.glyphs[1].hasColor);
}

TEST_F(TextTest, GlyphCacheRasterisesEachGlyphOncePerPixelSize) {
  GlyphCache& cache = GlyphCache::Instance();
  const std::string text = "拾荒者的第七天 Day 7";
  LayoutText(text, Style(120), 1);
  uint64_t after_first = cache.rasterisedCount();
  TextLayout again = LayoutText(text, Style(60), 1);
  EXPECT_EQ(cache.rasterisedCount(), after_first) << "a second layout must rasterise nothing new";
  EXPECT_GT(again.lines.size(), 1u);
  LayoutText(text, Style(), 1.5f);  // another pixel size: new glyphs
  EXPECT_GT(cache.rasterisedCount(), after_first);
  // Every quad points into an existing page.
  for (const GlyphQuad& g : again.glyphs) EXPECT_LT(static_cast<size_t>(g.page), cache.pageCount());
}

TEST_F(TextTest, AtlasPagesFillWithoutOverlapsAndSpillToNewPages) {
  GlyphCache& cache = GlyphCache::Instance();
  cache.Clear();
  // 400 distinct ideographs at 90 px cannot share one 512 × 512 page.
  std::string text;
  for (uint32_t cp = 0x4E00; cp < 0x4E00 + 400; ++cp) {
    text += static_cast<char>(0xE0 | (cp >> 12));
    text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (cp & 0x3F));
  }
  TextLayout layout = LayoutText(text, Style(), 4.5f);
  EXPECT_GT(cache.pageCount(), 1u);
  std::vector<std::vector<Rect>> used(cache.pageCount());
  for (const GlyphQuad& g : layout.glyphs) {
    ASSERT_LT(static_cast<size_t>(g.page), cache.pageCount());
    EXPECT_GE(g.uv.x, 0);
    EXPECT_GE(g.uv.y, 0);
    EXPECT_LE(g.uv.x + g.uv.w, 1);
    EXPECT_LE(g.uv.y + g.uv.h, 1);
    for (const Rect& other : used[g.page]) {
      bool apart = g.uv.x + g.uv.w <= other.x || other.x + other.w <= g.uv.x || g.uv.y + g.uv.h <= other.y ||
                   other.y + other.h <= g.uv.y;
      ASSERT_TRUE(apart) << "two glyphs share atlas pixels";
    }
    used[g.page].push_back(g.uv);
  }
}

TEST_F(TextTest, ReportsEveryCharacterTheFontLacksOnce) {
  struct Case {
    std::string text;
    std::string missing;
  };
  const std::vector<Case> cases = {
      {"拾荒者 Day 7，<color=#1F9000>+5</color>", ""},
      {"雨\U0001F327天\U0001F327 <size=40>\u2603</size>", "\U0001F327\u2603"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayout l = LayoutText(c.text, Style(), 1);
    EXPECT_EQ(l.missing, c.missing);
    // What is missing still takes the room of the "?" drawn in its place.
    EXPECT_EQ(l.glyphs.size(), l.chars.size());
  }
}

TEST_F(TextTest, SurvivesBrokenUtf8AndAMissingFont) {
  TextLayout broken = LayoutText(std::string("a\xE4\xB8") + "b\xFF", Style(), 1);
  EXPECT_EQ(broken.lines.size(), 1u);
  EXPECT_EQ(broken.glyphs.size(), 4u);  // a, ?, b, ?

  // A font that will not open is said once, naming the file, however many
  // sizes are asked for.
  std::vector<std::string> errors;
  log::set_sink([&errors](log::Level level, std::string_view, std::string_view message) {
    if (level == log::Level::Error) errors.emplace_back(message);
  });
  GlyphCache::Instance().SetFontPath("/nonexistent/font.ttc");
  TextLayout none = LayoutText("文字<size=40>大</size>", Style(), 1);
  LayoutText("文字", Style(), 2);
  log::set_sink(nullptr);
  EXPECT_TRUE(none.glyphs.empty());
  EXPECT_EQ(none.missing, "文字大") << "with no font every character is missing";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/font.ttc"), std::string::npos);
  GlyphCache::Instance().SetFontPath(GlyphCache::kSystemFont);
}

}  // namespace
}  // namespace vt
