// Writing rules for the shipped texts that the exporter cannot judge alone
// but a player notices: one quote style per language, item names that read
// right beside the count label, and attribute names written in lower case
// inside an English sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "game/config/sheet_export.h"

namespace {

std::vector<i18nCfg> ShippedTexts() {
  const std::filesystem::path path = std::filesystem::path(VT_SOURCE_DIR) / "data" / "tables" / "i18nCfg.tsv";
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SheetReport report;
  Sheet<i18nCfg> sheet = ParseSheet<i18nCfg>(path.string(), text, report);
  EXPECT_TRUE(report.errors().empty());
  EXPECT_FALSE(sheet.rows.empty());
  return sheet.rows;
}

// The text with its rich-text tags taken out, so a tag does not hide what
// precedes a word.
std::string WithoutTags(const std::string& text) { return std::regex_replace(text, std::regex("<[^>]*>"), ""); }

TEST(ShippedTextsTest, EachLanguageQuotesOneWay) {
  // Curly double quotes in both languages; a straight or single quote
  // opening a phrase is the other style. (An apostrophe follows a letter.)
  // std::regex matches bytes, so characters outside ASCII are alternatives,
  // never members of a bracket class.
  const std::regex other_quotes_zh(R"("|'|‘|’|「|」|『|』)");
  const std::regex other_quotes_en(R"("|‘|’|(^|\s|\(|“)')");
  for (const i18nCfg& row : ShippedTexts()) {
    SCOPED_TRACE(row.ID);
    EXPECT_FALSE(std::regex_search(row.zh_cn, other_quotes_zh)) << row.zh_cn;
    EXPECT_FALSE(std::regex_search(row.eng, other_quotes_en)) << row.eng;
  }
}

TEST(ShippedTextsTest, ItemNamesCarryNoCountOfTheirOwn) {
  // Lists show a count beside the name ("{0}个", "x{0}"): a name that counts
  // itself reads "3 一块剩蛋糕".
  const std::regex counted_zh("^(一|二|两|三|四|五|六|七|八|九|十|几)(个|块|卷|片|张|瓶|根|条|包|袋|盒|串|杯|碗|把|只|双)");
  const std::regex counted_en("^((A|An|One|Two|Some) |(Coil|Piece|Slice|Bunch|Pair|Roll|Bit|Scrap) of )");
  for (const i18nCfg& row : ShippedTexts()) {
    if (!row.ID.starts_with("item.name.")) continue;
    SCOPED_TRACE(row.ID);
    EXPECT_FALSE(std::regex_search(row.zh_cn, counted_zh)) << row.zh_cn;
    EXPECT_FALSE(std::regex_search(row.eng, counted_en)) << row.eng;
  }
}

TEST(ShippedTextsTest, AttributeNamesAreLowerCaseInsideAnEnglishSentence) {
  const std::vector<i18nCfg> rows = ShippedTexts();
  std::vector<std::string> names;
  for (const i18nCfg& row : rows) {
    if (row.ID.starts_with("effect.name.")) names.push_back(row.eng);
  }
  ASSERT_FALSE(names.empty());
  for (const i18nCfg& row : rows) {
    SCOPED_TRACE(row.ID);
    const std::string text = WithoutTags(row.eng);
    for (const std::string& name : names) {
      for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        size_t before = at;
        while (before > 0 && text[before - 1] == ' ') --before;
        // At the start, or after a sentence or a heading ends, the capital is right.
        const bool starts = before == 0 || std::string_view(".!?:").find(text[before - 1]) != std::string_view::npos;
        EXPECT_TRUE(starts) << "\"" << name << "\" mid-sentence in: " << row.eng;
      }
    }
  }
  // Texts the game fills with an attribute's name (a heading, so capitalised)
  // must place that hole where a capital is right.
  const std::pair<const char*, const char*> filled_with_a_name[] = {
      {"ui.panel.warning.02", "{0}"}, {"char.unlock.tips.01", "{0}"}};
  for (const auto& [key, hole] : filled_with_a_name) {
    SCOPED_TRACE(key);
    const std::string wanted = key;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const i18nCfg& r) { return r.ID == wanted; });
    ASSERT_NE(row, rows.end());
    const std::string text = WithoutTags(row->eng);
    const size_t at = text.find(hole);
    ASSERT_NE(at, std::string::npos);
    EXPECT_TRUE(at == 0 || std::string_view(".!?:").find(text[text.find_last_not_of(' ', at - 1)]) != std::string_view::npos)
        << "the attribute's name lands mid-sentence in: " << row->eng;
  }
}

}  // namespace
