// The bench: what a sleep does to health, satiety and the clock (heal or
// weather harm, the night's length read off the clock), which danger the
// warning names, the win on the last night and a death outranking it, and
// the heal-rate text.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/core/const.h"
#include "game/core/game_types.h"
#include "game/services/ui_panel_chair.h"
#include "game/services/ui_panel_warning.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/services/run_panels_fixture.h"

namespace {

// Day indexes of the shipped week with their weather's health per hour.
constexpr int32_t kClearDay = 1;    // none
constexpr int32_t kDrizzleDay = 2;  // -1
constexpr int32_t kStormDay = 4;    // -2
constexpr int32_t kLastDay = 6;     // -1

class ChairTest : public RunPanelsTest {
 protected:
  UIPanelChair& OpenChair() { return ShowPanel<UIPanelChair>(UIPanelType::UIPanelChair); }
  bool Shown(UIPanelType type) {
    IUIPanel* panel = ui().GetUIPanelInstance(type);
    // The instance can be null, and PanelObject dereferences it, so the null check has to come
    // first.
    return panel && PanelObject(type).activeSelf();
  }
  // Marks the record dead on a game over, as the game flow does.
  void DieOnGameOver() {
    // Kept in a member so that the subscription lasts beyond this call, for the rest of the test.
    deaths_ = EventManager::Instance().Subscribe(GameEventType::GameOver, [](const vt::Args& args) {
      SaveDataManager::Instance().Die(std::any_cast<DeathReason>(args.at(0)));
    });
  }

 private:
  EventManager::Subscription deaths_;
};

TEST_F(ChairTest, ASleepHealsOrHarmsCostsSatietyAndMovesTheClock) {
  struct Case {
    const char* what;
    int32_t day, hour, hp, max_hp, healing;
    bool disable_hp_rec, untilTomorrow;
    int32_t hpAfter, satietyAfter, hourAfter, dayAfter;
    bool damaged;  // DealHealthInfect rather than Heal
  };
  // The rows fit 2 health per hour plus healing, and 2 satiety lost per hour. A six-hour nap gives
  // 10 + 6 × 2 = 22 health and 50 - 12 = 38 satiety; with healing 3 it gives 10 + 6 × 5 = 40. The
  // night from 22:00 lasts 8 hours, so 10 + 16 = 26 and 50 - 16 = 34. Weather is added per hour,
  // and a total of exactly 0 counts as harm.
  const Case cases[] = {
      {"nap, healing 0", kClearDay, 12, 10, 60, 0, false, false, 22, 38, 18, kClearDay, false},
      {"nap, kept under the ceiling", kClearDay, 12, 20, 25, 0, false, false, 25, 38, 18, kClearDay, false},
      {"nap, healing 3", kClearDay, 12, 10, 60, 3, false, false, 40, 38, 18, kClearDay, false},
      {"nap, no recovery: a change of 0 is harm", kClearDay, 12, 10, 60, 3, true, false, 10, 38, 18, kClearDay, true},
      {"nap in a storm, healing 0: 12 - 12", kStormDay, 12, 10, 60, 0, false, false, 10, 38, 18, kStormDay, true},
      {"nap in drizzle: 12 - 6", kDrizzleDay, 12, 10, 60, 0, false, false, 16, 38, 18, kDrizzleDay, false},
      {"nap past midnight keeps the day", kClearDay, 22, 10, 60, 0, false, false, 22, 38, 4, kClearDay, false},
      {"night from 22:00 is 8 hours", kClearDay, 22, 10, 60, 0, false, true, 26, 34, 6, kClearDay + 1, false},
      {"night from 03:00 is 3 hours", kClearDay, 3, 10, 60, 0, false, true, 16, 44, 6, kClearDay + 1, false},
      {"night from 06:00 is 24 hours", kClearDay, 6, 10, 60, 0, false, true, 58, 2, 6, kClearDay + 1, false},
  };
  // Win is recorded too, so a win posted on one of these ordinary days would break the comparison
  // below.
  Record({GameEventType::Damaged, GameEventType::Heal, GameEventType::HourPass, GameEventType::Win,
          GameEventType::TutorEnterCheck});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData& run = NewRun();
    run.day_idx = c.day;
    run.time_hour = c.hour;
    run.playerStatus.hp = c.hp;
    run.playerStatus.max_hp = c.max_hp;
    run.playerStatus.satiety = 50;
    run.playerStatus.max_satiety = 60;
    run.playerStatus.healing = c.healing;
    run.playerStatus.disable_hp_rec = c.disable_hp_rec;
    UIPanelChair& chair = OpenChair();
    // Drops what the opening and earlier cases posted, so that only the sleep's own events are
    // compared.
    posted.clear();
    // Called directly rather than through the button, so no warning can come in between.
    chair.PerformSleep(c.untilTomorrow);
    const SaveData& after = *SaveDataManager::Instance().data;
    EXPECT_EQ(after.playerStatus.hp, c.hpAfter);
    EXPECT_EQ(after.playerStatus.satiety, c.satietyAfter);
    EXPECT_EQ(after.time_hour, c.hourAfter);
    EXPECT_EQ(after.day_idx, c.dayAfter);
    // Heal is expected after a harmful sleep as well; the harm only adds a Damaged in front of it.
    std::vector<GameEventType> expected = {GameEventType::Heal, GameEventType::HourPass,
                                           GameEventType::TutorEnterCheck};
    if (c.damaged) expected.insert(expected.begin(), GameEventType::Damaged);
    EXPECT_EQ(posted, expected);
    EXPECT_FALSE(chair.shown());
    // Lets the bench finish closing before the next case opens it again.
    Seconds(0.5);
  }
}

TEST_F(ChairTest, ADangerousSleepAsksFirstNamingHealthBeforeSatiety) {
  struct Case {
    const char* what;
    int32_t day, hp, satiety;
    bool disable_hp_rec;
    const char* named;  // "": no warning, the sleep runs at once
  };
  // The nap costs 12 satiety: from 12 it leaves 0, which is still allowed, and from 10 it falls
  // short by 2. In the last row the storm takes 6 × 2 = 12 health from 5 with no recovery against
  // it, so both dangers hold and only health may be named.
  const Case cases[] = {
      {"safe", kClearDay, 10, 20, false, ""},
      {"12 satiety lost from 10", kClearDay, 20, 10, false, "Satiety"},
      {"satiety left at exactly 0 is safe", kClearDay, 20, 12, false, ""},
      {"starving and fatally cold: health first", kStormDay, 5, 10, true, "Health"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData& run = NewRun();
    run.day_idx = c.day;
    run.time_hour = 12;
    run.playerStatus.hp = c.hp;
    run.playerStatus.satiety = c.satiety;
    run.playerStatus.disable_hp_rec = c.disable_hp_rec;
    UIPanelChair& chair = OpenChair();
    Tap(chair.gameObject(), "tran_root/btn_sleep");
    // If this press slept again, the clock would pass 18 and wrap to 0, which the hour check below
    // would catch.
    chair.btn_sleep->Press();  // a second tap while it goes
    Seconds(0.5);
    const bool asked = *c.named != '\0';
    EXPECT_EQ(Shown(UIPanelType::UIPanelWarning), asked);
    // While the warning is open the clock must still stand at 12, since nothing may happen before
    // the answer.
    EXPECT_EQ(SaveDataManager::Instance().data->time_hour, asked ? 12 : 18) << "one sleep at most";
    if (!asked) continue;
    EXPECT_TRUE(chair.shown()) << "the bench waits behind the warning";
    auto& warning = *dynamic_cast<UIPanelWarning*>(ui().GetUIPanelInstance(UIPanelType::UIPanelWarning));
    // The first argument selects the danger: 1 for the health row, 3 for the satiety row.
    EXPECT_EQ(warning.lbl_desc->text(), UIPanelWarning::WarningText(c.named[0] == 'H' ? 1 : 3,
                                                                   WarningDetectAction::Sleep));
    Tap(warning.gameObject(), "tran_root/btn_yes");
    Seconds(0.5);
    EXPECT_EQ(SaveDataManager::Instance().data->time_hour, 18) << "going ahead sleeps";
    EXPECT_FALSE(chair.shown());
  }
}

TEST_F(ChairTest, TheLastNightWinsAndLeavesTheBenchOpenUnlessItKills) {
  DieOnGameOver();
  struct Case {
    const char* what;
    int32_t hp;
    bool disable_hp_rec;
    bool won;
  };
  // From midnight the night lasts 6 hours. At -1 per hour and no recovery, 1 health cannot last;
  // with recovery the change is 12 - 6 = +6, so 20 health is enough.
  const Case cases[] = {{"alive", 20, false, true}, {"killed by the cold", 1, true, false}};
  Record({GameEventType::Win, GameEventType::GameOver});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData& run = NewRun();
    run.day_idx = kLastDay;
    run.time_hour = 0;
    run.playerStatus.hp = c.hp;
    run.playerStatus.disable_hp_rec = c.disable_hp_rec;
    UIPanelChair& chair = OpenChair();
    posted.clear();
    chair.PerformSleep(true);
    // The day moves past the last one in both rows, so the day index alone does not tell a win
    // from a death.
    EXPECT_EQ(SaveDataManager::Instance().data->day_idx, kLastDay + 1);
    // Exactly one event may come: a death on the last night must not post Win as well.
    EXPECT_EQ(posted, std::vector<GameEventType>{c.won ? GameEventType::Win : GameEventType::GameOver});
    EXPECT_EQ(chair.shown(), c.won);
    // After a win the bench is still open, so it is closed by hand before the next case.
    chair.Hide();
    Seconds(0.5);
  }
}

TEST_F(ChairTest, TheRateTextCarriesTheHealPerHourAndTodaysWeather) {
  struct Case {
    int32_t day, healing;
    bool disable_hp_rec;
    std::string expected;
  };
  // The weather gets a line of its own and is not taken off the rate: the drizzle row still reads
  // 2.0 per hour. On a clear day the line is absent.
  const std::string cold = "\n" + Const::Colored(Const::UNI_RED, "Weather: -1 health per hour, asleep or not.");
  const Case cases[] = {
      {kClearDay, 0, false, "Sleeping restores 2.0 health per hour."},
      {kClearDay, 3, false, "Sleeping restores 5.0 health per hour."},
      {kClearDay, 3, true, "Sleeping restores 0.0 health per hour."},
      {kDrizzleDay, 0, false, "Sleeping restores 2.0 health per hour." + cold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SaveData& run = NewRun();
    run.day_idx = c.day;
    run.playerStatus.healing = c.healing;
    run.playerStatus.disable_hp_rec = c.disable_hp_rec;
    UIPanelChair& chair = OpenChair();
    EXPECT_EQ(chair.lbl_sub_title->text(), c.expected);
    EXPECT_EQ(chair.lbl_sleep->text(), "Nap for 6 hours");
    chair.Hide();
    Seconds(0.5);
  }
}

}  // namespace
