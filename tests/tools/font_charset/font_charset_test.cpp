// The character list the bundled font is cut to, and the cut font itself: the
// scanner must find every literal the code could draw (and nothing a comment
// says), and the shipped font must have a glyph for every character of every
// text, in both languages, naming the text when it has not.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/text.h"
#include "tools/font_charset/font_charset.h"

namespace font_charset {
namespace {

using Literal = std::pair<std::string, std::string>;  // where, text

std::vector<Literal> Scan(const std::string& source) {
  std::vector<Literal> out;
  for (const ShownText& t : SourceLiterals("f.cpp", source)) out.emplace_back(t.where, t.text);
  return out;
}

TEST(FontCharsetTest, FindsEveryLiteralOfTheCodeAndNothingInComments) {
  struct Case {
    const char* name;
    std::string source;
    std::vector<Literal> literals;
  };
  const std::vector<Case> cases = {
      {"plain and prefixed", "f(\"a\"); g(u8\"金币\"); h(L\"x\"sv);",
       {{"f.cpp:1", "a"}, {"f.cpp:1", "金币"}, {"f.cpp:1", "x"}}},
      {"escapes decode", R"(s("\"q\" \\ \x41\u00d7\U0001F600\101\n");)",
       {{"f.cpp:1", "\"q\" \\ A×\U0001F600A\n"}}},
      {"comments hide quotes", "// it's \"not\" text\n/* don't \"x\"\n */ t(\"yes\");", {{"f.cpp:3", "yes"}}},
      {"a comment marker inside a literal is text", "s(\"a // b /* c\"); t(\"d\");",
       {{"f.cpp:1", "a // b /* c"}, {"f.cpp:1", "d"}}},
      {"raw string with a delimiter", "r(R\"x(a \")\" b)x\"); n(\"after\");",
       {{"f.cpp:1", "a \")\" b"}, {"f.cpp:1", "after"}}},
      {"raw string over lines keeps the count", "u8R\"(one\ntwo \\n)\"\n\"three\"",
       {{"f.cpp:1", "one\ntwo \\n"}, {"f.cpp:3", "three"}}},
      {"digit separators are no character literals",
       "int n = 1'000'000 + 0xFF'FF; char c = 'x'; auto w = U'字'; s(\"z\");",
       {{"f.cpp:1", "x"}, {"f.cpp:1", "字"}, {"f.cpp:1", "z"}}},
      {"a quote in a character literal", "c = '\"'; d = '\\''; s(\"e\");",
       {{"f.cpp:1", "\""}, {"f.cpp:1", "'"}, {"f.cpp:1", "e"}}},
      {"line continuation inside a literal", "\"a\\\nb\" \"c\"", {{"f.cpp:1", "ab"}, {"f.cpp:2", "c"}}},
      {"empty and unterminated literals", "\"\" \"open\n\"next\"", {{"f.cpp:1", "open"}, {"f.cpp:2", "next"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Scan(c.source), c.literals);
  }
}

TEST(FontCharsetTest, CharsetIsPrintableAsciiAndEveryDrawnCharacterOnce) {
  const std::vector<ShownText> texts = {
      {"a", "金金\n\t×"}, {"b", std::string("\xEF\xBB\xBF") + "x\xFF\xE4\xB8" + "b"}, {"c", "\U0001F600"}};
  const std::vector<uint32_t> chars = Charset(texts);
  std::vector<uint32_t> wanted;
  for (uint32_t c = 0x20; c < 0x7F; ++c) wanted.push_back(c);
  // Malformed bytes are passed over, a byte-order mark is a character.
  for (uint32_t c : {0xD7u, 0x91D1u, 0xFEFFu, 0x1F600u}) wanted.push_back(c);
  EXPECT_EQ(chars, wanted);
  EXPECT_EQ(Codepoints(EncodeUtf8(chars)), chars);
}

TEST(FontCharsetTest, MissingGlyphsAreNamedOnceAtTheFirstTextThatNeedsThem) {
  const std::vector<ShownText> texts = {{"one", "ab\nc"}, {"two", "cbd"}, {"three", "d"}};
  const std::vector<MissingGlyph> missing =
      FindMissing(texts, [](uint32_t cp) { return cp == 'a' || cp == 'b'; });
  ASSERT_EQ(missing.size(), 2u);  // the line break is never drawn, so never missing
  EXPECT_EQ(missing[0].codepoint, uint32_t('c'));
  EXPECT_EQ(missing[0].where, "one");
  EXPECT_EQ(missing[1].codepoint, uint32_t('d'));
  EXPECT_EQ(missing[1].where, "two");
}

// The shipped texts and font, as the build cooked them.
class ShippedFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::GlyphCache& cache = vt::GlyphCache::Instance();
    previous_ = cache.fontPath();
    cache.SetFontPath(std::string(VT_DATA_DIR) + "/" + vt::GlyphCache::kBundledFont);
    ASSERT_TRUE(cache.MeasureChar('A').provided) << "the bundled font does not open";
  }
  void TearDown() override { vt::GlyphCache::Instance().SetFontPath(previous_); }

  static std::vector<MissingGlyph> Missing(const std::vector<ShownText>& texts) {
    return FindMissing(texts, [](uint32_t cp) { return vt::GlyphCache::Instance().MeasureChar(cp).provided; });
  }

  std::string previous_;
};

TEST_F(ShippedFontTest, DrawsEveryTextOfBothLanguagesAndOfTheCode) {
  const std::filesystem::path source(VT_SOURCE_DIR);
  Inputs inputs;
  inputs.configData = std::string(VT_DATA_DIR) + "/Config/Config.data";
  inputs.root = source;
  inputs.codeFolders = {source / "game", source / "engine"};
  for (const auto& entry : std::filesystem::directory_iterator(source / "data" / "settings")) {
    if (entry.path().extension() == ".json") inputs.textFiles.push_back(entry.path());
  }
  const vt::Result<std::vector<ShownText>> texts = GatherTexts(inputs);
  ASSERT_TRUE(texts) << texts.error();
  size_t chinese = 0, english = 0, code = 0;
  for (const ShownText& t : *texts) {
    chinese += t.where.ends_with(" zh_cn");
    english += t.where.ends_with(" eng");
    code += t.where.starts_with("game/");
  }
  EXPECT_GT(chinese, 300u);
  EXPECT_EQ(chinese, english);
  EXPECT_GT(code, 300u);
  for (const MissingGlyph& m : Missing(*texts)) {
    char code_point[16];
    std::snprintf(code_point, sizeof code_point, "U+%04X", m.codepoint);
    ADD_FAILURE() << m.where << ": " << code_point << " \"" << EncodeUtf8({m.codepoint}) << "\" has no glyph in "
                  << vt::GlyphCache::kBundledFont << ", in: " << m.text;
  }
}

TEST_F(ShippedFontTest, IsCutToTheGameCharactersSoANewOneIsCaught) {
  // 龘 is in the whole face but in no text of the game: a table row that
  // brought it in without the font being cut again would draw "?".
  const std::vector<MissingGlyph> missing = Missing({{"i18nCfg \"new.key\" zh_cn", "new 龘"}});
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].codepoint, 0x9F98u);
  EXPECT_EQ(missing[0].where, "i18nCfg \"new.key\" zh_cn");
  vt::GlyphCache::Instance().SetFontPath(vt::GlyphCache::kSystemFont);
  EXPECT_TRUE(vt::GlyphCache::Instance().MeasureChar(0x9F98).provided) << "the whole face lacks it";
}

}  // namespace
}  // namespace font_charset
