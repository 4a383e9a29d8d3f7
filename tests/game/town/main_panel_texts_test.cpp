// The main panel's texts: the clock line, the low-value red, and the weather
// tip's effect list, which ends at the first entry with effect id 0.
#include <gtest/gtest.h>

#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/survival/save_data_manager.h"
#include "game/town/main_panel_texts.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

using MainPanelTextTest = DialogTest;

TEST_F(MainPanelTextTest, TheClockAlwaysWritesTheHourWithTwoDigits) {
  const WeekCfg* day1 = WeekCfgMgr::Instance().GetDataByindex(0);
  ASSERT_NE(day1, nullptr);
  struct Case {
    int32_t hour;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {0, "en", "Day 1 00:00"}, {6, "en", "Day 1 06:00"}, {9, "zh", "第1天 09:00"}, {23, "en", "Day 1 23:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SetLanguage(c.lang);
    EXPECT_EQ(MainPanelText::TimeText(day1, c.hour), c.expected);
  }
}

TEST_F(MainPanelTextTest, OnlyAValueBelowAThirdOfItsCeilingIsRed) {
  const std::string red = "<color=#" + Const::ToHex(Const::UNI_RED) + ">";
  EXPECT_EQ(red, "<color=#F41C1C>");
  struct Case {
    int32_t value;
    int32_t ceiling;
    std::string expected;
  };
  const Case cases[] = {
      {8, 25, red + "8</color>/25"},  // 0.32
      {9, 25, "9/25"},                 // 0.36
      {1, 3, "1/3"},                   // exactly a third is not below it
      {0, 25, red + "0</color>/25"},
      {-2, 25, red + "0</color>/25"},  // a fatal night overshoots: shown empty, not in debt
      {25, 25, "25/25"},
      {3, 0, red + "3</color>/0"},  // a broken ceiling from a hand-edited save counts as low, never divides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(MainPanelText::StatusText(c.value, c.ceiling), c.expected);
  }
}

TEST_F(MainPanelTextTest, TheWeatherTipListsTheDaysEffectsUpToTheFirstEffectIdZero) {
  SaveDataManager::Instance().CreateNewRoundData(1);
  WeekCfg week;
  week.weather_name = "weather.name.04";
  week.weather_desc = "weather.desc.04";
  const std::string head = "Thunderstorm: Thunder and lightning. Every hour outside is a hard one.\n";
  struct Case {
    std::vector<std::pair<int32_t, float>> effects;
    std::string list;
  };
  const Case cases[] = {
      {{}, ""},
      {{{11, -2.5f}}, "Health per hour-3 "},  // floored
      {{{11, -2}, {3, 4}}, "Health per hour-2 Satiety4 "},
      {{{11, -2}, {0, 0}, {3, 4}}, "Health per hour-2 "},
      {{{0, 1}, {11, -2}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    week.effect.clear();
    for (const auto& [id, value] : c.effects) week.effect[id] = value;
    EXPECT_EQ(MainPanelText::WeatherTipText(week), head + "<color=#F41C1C>" + c.list + "</color>");
  }
}

}  // namespace
