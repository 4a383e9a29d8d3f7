// Localised text: the language rule, lookups, and the composite formatting
// the game's texts use.
#include <gtest/gtest.h>

#include "game/config/config_manager.h"
#include "game/config/config_tables.h"
#include "game/core/i18n_data_manager.h"

namespace {

using Language = i18nDataManager::Language;

// Checks the localised texts from three sides: which language the manager settles on, how a key
// becomes a text, and how composite formats are filled in. The lookup tests go through GetText and
// the rows SetUp writes straight into the configuration table, while the formatting tests call the
// static Format and need no row. Manager and tables are shared by the whole process, so the
// manager is reset before and after each test and TearDown resets the tables too.
class I18nTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts().Reset();
    AddText("ui.chair.02", "睡 {0} 小时", "Sleep {0} hours");
    AddText("plain", "没有占位", "No holes {here}}");
    AddText("rich", "<color=#F41C1C>{0}</color>", "<color=#F41C1C>{0:0.0}</color>/{1}");
  }
  void TearDown() override {
    texts().Reset();
    ConfigManager::ResetAll();
  }
  static i18nDataManager& texts() { return i18nDataManager::Instance(); }
  static void AddText(const std::string& key, const std::string& zh, const std::string& en) {
    i18nCfgMgr::Instance().mDict[key] = i18nCfg{key, zh, en};
  }
};

TEST_F(I18nTest, LanguageRuleOverThePreferredLocales) {
  struct Case {
    std::vector<std::string> locales;
    Language lang;
  };
  // The first locale alone decides: ja_JP ahead of zh_CN gives English. Its language part is
  // matched in either case and with either separator, so ZH_hk and zh-Hant are both Chinese, while
  // zu_ZA shares only the z. An empty list and an empty name both fall to English.
  const Case cases[] = {
      {{"zh_CN"}, Language::zh_cn},     {{"zh_TW"}, Language::zh_cn},  {{"zh-Hant"}, Language::zh_cn},
      {{"zh"}, Language::zh_cn},        {{"ZH_hk"}, Language::zh_cn},  {{"ja_JP", "zh_CN"}, Language::eng},
      {{"en_US"}, Language::eng},       {{"zu_ZA"}, Language::eng},    {{}, Language::eng},
      {{""}, Language::eng},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locales.empty() ? "(none)" : c.locales.front());
    EXPECT_EQ(i18nDataManager::LanguageForLocales(c.locales), c.lang);
  }
}

TEST_F(I18nTest, LanguageIsDecidedOnceAndCanBeForced) {
  int asked = 0;
  std::vector<std::string> locales = {"zh_TW"};
  // The lambda captures by reference, so the later switch to ja_JP would show if the provider were
  // asked again.
  texts().SetLocaleProvider([&] {
    ++asked;
    return locales;
  });
  EXPECT_EQ(texts().GetText("ui.chair.02", {int32_t{3}}), "睡 3 小时");
  locales = {"ja_JP"};
  EXPECT_EQ(texts().GetText("ui.chair.02", {int32_t{3}}), "睡 3 小时") << "the system language is read once";
  EXPECT_EQ(asked, 1);

  EXPECT_TRUE(texts().SetLanguageOverride("en"));
  EXPECT_EQ(texts().GetText("ui.chair.02", {int32_t{3}}), "Sleep 3 hours");
  EXPECT_FALSE(texts().SetLanguageOverride("fr"));
  EXPECT_EQ(texts().lang(), Language::eng) << "an unknown name changes nothing";
  // Lifting the override brings back the language decided earlier, zh_cn from zh_TW, although the
  // provider would now answer ja_JP.
  EXPECT_TRUE(texts().SetLanguageOverride(std::nullopt));
  EXPECT_EQ(texts().lang(), Language::zh_cn);
}

TEST_F(I18nTest, LookupsAndUnformattedTexts) {
  texts().SetLanguageOverride("en");
  EXPECT_EQ(texts().GetText("no.such.key"), "#ERROR#");
  EXPECT_EQ(texts().GetText(""), "#ERROR#");
  // A text that names an argument that was not passed comes back as written.
  EXPECT_EQ(texts().GetText("ui.chair.02"), "Sleep {0} hours");
  // Rich-text tags pass through; "{0:0.0}" formats, "{1}" takes a string.
  EXPECT_EQ(texts().GetText("rich", {2.25f, std::string("10")}), "<color=#F41C1C>2.3</color>/10");
  texts().SetLanguageOverride("zh");
  EXPECT_EQ(texts().GetText("plain", {int32_t{1}, int32_t{2}}), "没有占位") << "extra arguments are ignored";
}

TEST_F(I18nTest, CompositeFormatting) {
  struct Case {
    const char* format;
    vt::Args args;
    const char* out;
  };
  // Rounding works on the shortest decimal digits, halves away from zero: the double 1.005 is
  // stored just below that value, yet gives 1.01, and -2.5 gives -3. A value that rounds to zero
  // loses its sign, so -0.4 gives 0. Without a format, a float shows only the digits that identify
  // it: 123456789.0f is stored as 123456792 and prints 123456790.
  const Case cases[] = {
      {"{0}", {int32_t{-12}}, "-12"},
      {"{0}", {1.5f}, "1.5"},
      {"{0}", {static_cast<long long>(-40)}, "-40"},
      {"{0:00}", {static_cast<uint8_t>(9)}, "09"},
      {"{0}", {2.0f}, "2"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {1.0f / 3.0f}, "0.33333334"},
      {"{0}", {-0.25}, "-0.25"},
      {"{0}", {1e-5f}, "1E-05"},
      {"{0}", {123456789.0f}, "123456790"},
      {"{0}", {1e10f}, "1E+10"},
      {"{0}", {std::string("文字")}, "文字"},
      {"{0}", {"literal"}, "literal"},
      {"{0:0}", {2.5f}, "3"},
      {"{0:0}", {-2.5f}, "-3"},
      {"{0:0}", {0.4f}, "0"},
      {"{0:0}", {-0.4f}, "0"},
      {"{0:0.0}", {int32_t{5}}, "5.0"},
      {"{0:0.0}", {0.15f}, "0.2"},
      {"{0:0.0}", {0.05f}, "0.1"},
      {"{0:0.0}", {9.96f}, "10.0"},
      {"{0:0.00}", {1.005}, "1.01"},
      {"{0:0.##}", {1.5f}, "1.5"},
      {"{0:#,##0}", {int32_t{1234567}}, "1,234,567"},
      {"{0:00}", {int32_t{7}}, "07"},
      {"{0:0%}", {0.33f}, "33%"},
      {"{0:+0;-0}", {int32_t{3}}, "+3"},
      {"{0:+0;-0}", {int32_t{-3}}, "-3"},
      {"{0:0;(0);zero}", {0.0f}, "zero"},
      {"{0:F1}", {2.25}, "2.3"},
      {"{0:F0}", {int32_t{4}}, "4"},
      {"{0:D3}", {int32_t{-7}}, "-007"},
      {"{0:N0}", {int32_t{12345}}, "12,345"},
      {"{0,4}|{1,-3}|", {int32_t{12}, std::string("ab")}, "  12|ab |"},
      {"{{{0}}}", {int32_t{1}}, "{1}"},
      {"{1}{0}{1}", {int32_t{1}, int32_t{2}}, "212"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(i18nDataManager::Format(c.format, c.args).value_or("(failed)"), c.out);
  }
}

TEST_F(I18nTest, MalformedFormatsAndUnknownArguments) {
  // The last two are well formed but point past the single argument; the long index does not fit
  // 32 bits and must fail, not wrap round to a valid one.
  for (const char* format : {"{", "}", "{0", "{x}", "{0,}", "{0:0.0", "a } b", "{1}", "{99999999999}"}) {
    SCOPED_TRACE(format);
    EXPECT_FALSE(i18nDataManager::Format(format, {int32_t{1}}));
  }
  EXPECT_FALSE(i18nDataManager::Format("{0}", {std::vector<int>{1}})) << "an argument of a kind with no text form";
  EXPECT_FALSE(i18nDataManager::Format("{0:D2}", {1.5f})) << "D is for integers only";
}

}  // namespace
