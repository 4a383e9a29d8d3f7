// The shipped ad and share settings read cleanly, and a damaged file is
// refused with the file and the field named.
#include "game/ads/ad_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

TEST(AdSettingsTest, TheShippedFileHasIdsAndTaglinesOfTheRightShape) {
  vt::Result<AdSettings> read = LoadAdSettings(AdSettingsPath(VT_DATA_DIR));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->mediation_extra.size(), 2u);
  EXPECT_EQ(read->share_img, "share_img");
  EXPECT_GT(read->house_ad_seconds, 0);
}

TEST(AdSettingsTest, ADamagedFileNamesTheFileAndTheField) {
  // The base document, which each case damages in one field. Text lengths count characters, not
  // bytes: this title has 21 characters but takes 63 bytes in UTF-8.
  nlohmann::json good = nlohmann::json::parse(R"({
    "pangle_app_id": "1234567", "pangle_ad_id": "123456789",
    "mediation_extra": [["a", "1"], ["b", "2"]], "wechat_app_id": "wx0123456789abcdef",
    "java_package": "com.example", "store_url": "https://example.test",
    "share_title": "一二三四五六七八九十一二三四五六七八九十一", "share_desc": "一二三四五六七八九十一二三四五六七八九",
    "share_img": "share_img", "house_ad_seconds": 5, "house_ad_load_delay": 1 })");
  // The base must parse first, or a case could be refused for a reason other than its own field.
  ASSERT_TRUE(ParseAdSettings(good.dump(), "ads.json"));

  struct Case {
    const char* field;
    nlohmann::json value;  // null: the field is removed
    const char* expected;
  };
  // The two house_ad_seconds rows reach different checks: the text "5" is refused for its type,
  // the number 0 for its range.
  const Case cases[] = {
      {"pangle_app_id", "123456", "ads.json: field pangle_app_id: not a 7-digit number"},
      {"pangle_ad_id", "12345678x", "ads.json: field pangle_ad_id: not a 9-digit number"},
      {"wechat_app_id", nullptr, "ads.json: field wechat_app_id: missing"},
      {"share_title", "太短", "ads.json: field share_title: not 21 characters"},
      {"share_desc", 19, "ads.json: field share_desc: not a non-empty text"},
      {"mediation_extra", nlohmann::json::array({{"a", "1"}}), "ads.json: field mediation_extra: needs exactly two"},
      {"house_ad_seconds", "5", "ads.json: field house_ad_seconds: not a number of seconds"},
      {"house_ad_seconds", 0, "ads.json: field house_ad_seconds: must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A fresh copy for each case keeps one row's damage out of the next.
    nlohmann::json doc = good;
    if (c.value.is_null()) {
      doc.erase(c.field);
    } else {
      doc[c.field] = c.value;
    }
    vt::Result<AdSettings> read = ParseAdSettings(doc.dump(), "ads.json");
    ASSERT_FALSE(read);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the message may go on after the expected part.
    EXPECT_EQ(read.error().rfind(c.expected, 0), 0u) << read.error();
  }
  // Text that does not parse has no field to name, so the message holds just the file and the
  // reason.
  vt::Result<AdSettings> broken = ParseAdSettings("{ not json", "ads.json");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error(), "ads.json: not a JSON object");
  // Only the path is looked for here, which leaves the rest of the wording free.
  vt::Result<AdSettings> missing = LoadAdSettings("/nonexistent/ads.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("/nonexistent/ads.json"), std::string::npos);
}

}  // namespace
